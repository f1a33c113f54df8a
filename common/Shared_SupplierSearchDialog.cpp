/*
 * Configures the shared search dialog for the suppliers table entirely in its constructor; the
 * base class does the listing and picking.
 */
#include "common/Shared_SupplierSearchDialog.h"

Shared_SupplierSearchDialog::Shared_SupplierSearchDialog()
{
    setTitle(u"Please select a Vendor");
    setTableName(u"suppliers");
    addResultColumn(u"identitysupplierno", u"Supplier\nNo", 100, 1);
    addResultColumn(u"suppliername", u"Supplier\nName", 200, 1);
    addResultColumn(u"suppliercity", u"City", 130, 1);
    addResultColumn(u"supplierstate", u"State", 70, 1);
    addResultColumn(u"suppliertelephone", u"Telephone", 100, 1);
    addResultColumn(u"CreatedDate", u"Created\nDate", 100, 7);
    addFilterColumn(u"suppliername", u"Supplier Name");
    // Zipcode and, further down, address can be searched although the grid has no column for them.
    addFilterColumn(u"supplierzipcode", u"Zipcode");
    addFilterColumn(u"suppliertelephone", u"Telephone");
    addFilterColumn(u"suppliercity", u"City");
    addFilterColumn(u"supplieraddress", u"Address");
    addFilterColumn(u"supplierstate", u"State");
    // The pick returns the supplier number as key and the name as display text.
    setKeyAndDisplayColumns(u"identitysupplierno", u"suppliername");
}

Shared_SupplierSearchDialog::~Shared_SupplierSearchDialog() = default;
