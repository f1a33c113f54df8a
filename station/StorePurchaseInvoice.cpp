#include "station/StorePurchaseInvoice.h"

#include "station/StationInternal.h"

namespace {

bool openInvoice(ScopedRecordset& rows, const char16_t* table, const vokString& invoiceNo)
{
    return rows.addFilter(u"identityinvoiceno", u"=", invoiceNo) && rows.open(table);
}

bool stageHeader(ScopedRecordset& rows, const StorePurchaseHeader& header, const vokString& employeeNumber)
{
    if (!openInvoice(rows, u"store_purchases_header", header.invoiceNo))
        return false;
    bool stored = rows.moveFirst();
    if (!stored
        && !(rows.addRow() && rows.setField(u"identitysupplierno", header.supplierNo)
            && rows.setField(u"identityinvoiceno", header.invoiceNo)))
        return false;
    return rows.setField(u"sdate", header.date) && rows.setField(u"identityemployeeno", employeeNumber)
        && rows.setField(u"supplier_invoiceno", header.supplierInvoiceNo);
}

bool stageLine(ScopedRecordset& rows, const StorePurchaseHeader& header, const StoreLine& line)
{
    bool department = line.isDepartment;
    return rows.setField(u"sdate", header.date) && rows.setField(u"identityinvoiceno", header.invoiceNo)
        && rows.setField(u"identitydeptno", department ? line.key : vokString())
        && rows.setField(u"identityitemno", department ? vokString() : line.key)
        && rows.setField(u"quantity", department ? vokString() : vokString(line.quantity))
        && rows.setField(u"unitprice", department ? vokString() : line.unitPrice) && rows.setField(u"amount", line.amount)
        && rows.setField(u"isDepartment", flagText(department ? 1 : 0));
}

}

bool readStorePurchaseHeader(vokDatabase* database, const vokString& invoiceNo, StorePurchaseHeader& header)
{
    ScopedRecordset rows(database);
    if (!openInvoice(rows, u"store_purchases_header", invoiceNo) || !rows.moveFirst())
        return false;
    header = StorePurchaseHeader();
    header.invoiceNo = invoiceNo;
    header.supplierNo = rows.field(u"identitysupplierno");
    header.supplierInvoiceNo = rows.field(u"supplier_invoiceno");
    header.date = rows.field(u"sdate");
    return true;
}

void readStorePurchaseLines(vokDatabase* database, const vokString& invoiceNo, std::vector<StoredStoreLine>& lines)
{
    lines.clear();
    ScopedRecordset rows(database);
    if (!openInvoice(rows, u"store_purchases", invoiceNo))
        return;
    for (bool more = rows.moveFirst(); more; more = rows.moveNext()) {
        StoredStoreLine line;
        line.isDepartment = isFlagSet(rows.field(u"isDepartment"));
        line.key = rows.field(line.isDepartment ? u"identitydeptno" : u"identityitemno");
        line.quantity = rows.field(u"quantity");
        line.unitPrice = rows.field(u"unitprice");
        line.amount = rows.field(u"amount");
        lines.push_back(line);
    }
}

InvoiceWrite writeStorePurchaseInvoice(vokDatabase* database, const StorePurchaseHeader& header,
    const vokString& employeeNumber, const std::vector<StoreLine>& lines)
{
    // An empty number would select the rows that have none.
    if (header.invoiceNo.length() == 0)
        return InvoiceWrite::Nothing;
    DocumentSave unit(database);
    if (!unit.begin())
        return InvoiceWrite::Nothing;
    ScopedRecordset headerRow(database);
    ScopedRecordset lineRows(database);
    bool staged = stageHeader(headerRow, header, employeeNumber) && openInvoice(lineRows, u"store_purchases", header.invoiceNo)
        && stageRows(lineRows, static_cast<int>(lines.size()),
            [&](int index) { return stageLine(lineRows, header, lines[static_cast<std::size_t>(index)]); });
    if (!staged || !headerRow.update() || !lineRows.update() || !unit.commit())
        return InvoiceWrite::Nothing;
    return InvoiceWrite::Written;
}

bool deleteStorePurchaseInvoice(vokDatabase* database, const vokString& invoiceNo)
{
    if (invoiceNo.length() == 0)
        return false;
    DocumentSave unit(database);
    if (!unit.begin())
        return false;
    ScopedRecordset headerRows(database);
    ScopedRecordset lineRows(database);
    if (!openInvoice(headerRows, u"store_purchases_header", invoiceNo) || !deleteEveryRow(headerRows)
        || !openInvoice(lineRows, u"store_purchases", invoiceNo) || !deleteEveryRow(lineRows))
        return false;
    return lineRows.update() && headerRows.update() && unit.commit();
}
