#pragma once

// A store purchase invoice: its header (table store_purchases_header, one row per invoice) and
// its lines (store_purchases, one row per line; a department line carries only its amount, an
// item line its quantity, unit price and amount). Purchases carry no taxes and the lines no
// employee number.

#include "framework/vokString.h"
#include "station/StoreLines.h"

#include <vector>

class vokDatabase;

struct StorePurchaseHeader {
    vokString invoiceNo; // identityinvoiceno
    vokString supplierNo; // identitysupplierno
    vokString supplierInvoiceNo; // supplier_invoiceno
    vokString date; // sdate
};

// The header of that number; false when it cannot be read or there is none.
bool readStorePurchaseHeader(vokDatabase* database, const vokString& invoiceNo, StorePurchaseHeader& header);

// The invoice's lines in the order the database delivers them; a line is a department line
// when isDepartment is "Y" in any case. None when the table cannot be read.
void readStorePurchaseLines(vokDatabase* database, const vokString& invoiceNo, std::vector<StoredStoreLine>& lines);

// What a save left written.
enum class InvoiceWrite {
    Written, // the header and the lines
    Nothing,
};

// Writes the header, added when the number has none (the supplier is set only then), stamped
// with the employee number, and rewrites the invoice's lines from the lines in their order, the
// invoice's rows reused in the order delivered and the surplus deleted. The two tables form one
// unit (see DocumentSave). An invoice without a number writes nothing.
InvoiceWrite writeStorePurchaseInvoice(vokDatabase* database, const StorePurchaseHeader& header,
    const vokString& employeeNumber, const std::vector<StoreLine>& lines);

// Removes the invoice's header and lines as one unit. False on failure, with the database's
// error; an invoice without a number removes nothing.
bool deleteStorePurchaseInvoice(vokDatabase* database, const vokString& invoiceNo);
