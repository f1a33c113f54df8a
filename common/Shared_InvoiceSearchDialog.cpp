/*
 * Configures the shared search dialog for invoices entirely in its constructor, so a caller only
 * has to show it and ask for the selection.
 */
#include "common/Shared_InvoiceSearchDialog.h"

Shared_InvoiceSearchDialog::Shared_InvoiceSearchDialog()
{
    setTitle(u"Please select an Invoice");
    setTableName(u"invoice_header");
    addResultColumn(u"identityinvoiceno", u"Invoice\nNo", 100, 1);
    addResultColumn(u"sdate", u"InvoiceDate", 100, 1);
    addResultColumn(u"identitycustomerno", u"CustomerNo", 100, 1);
    addResultColumn(u"CreatedDate", u"Created\nDate", 100, 7);
    addFilterColumn(u"identityinvoiceno", u"Invoice No");
    addFilterColumn(u"identitycustomerno", u"Customer No");
    addFilterColumn(u"sdate", u"Invoice Date");
    // Key and display are the same column, so getSelection hands back the invoice number in both.
    setKeyAndDisplayColumns(u"identityinvoiceno", u"identityinvoiceno");
}

Shared_InvoiceSearchDialog::~Shared_InvoiceSearchDialog() = default;
