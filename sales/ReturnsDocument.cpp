/*
 * Stores, loads and voids customer returns, and supplies the customer, the receipt line and the
 * sums that go with a return. Stock runs opposite to a sale: saving a return adds its quantities,
 * voiding takes them out again. Saving one that is already stored first reverses what its stored
 * lines moved, then rewrites the lines and the header, then moves the new quantities. Saving and
 * voiding each run inside one DocumentSave, where a failed step ends through failWith. The loading
 * and lookup functions answer 1 for found and 0 otherwise.
 */
#include "sales/ReturnsDocument.h"

#include "common/DocumentSave.h"
#include "common/DocumentStock.h"
#include "common/IdentityKeys.h"
#include "common/ItemLookup.h"
#include "common/RowLookup.h"
#include "framework/DateHelpers.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "sales/SalesInternal.h"

#include <utility>

namespace {

constexpr char16_t kHeaders[] = u"returns_header";
constexpr char16_t kLines[] = u"returns";
// Also the column by which lookupReceiptLine finds the sold lines in invoice_detail.
constexpr char16_t kNumber[] = u"identityinvoiceno";
constexpr char16_t kItemNumber[] = u"identityitemno";

using Compare = ScopedRecordset::Compare;
using sales_internal::failureText;

// A stored line's product and the whole units it moved.
struct StockMove {
    // Item number and quantity drive the move; the sku is kept only to name the item when the move
    // fails.
    vokString itemNumber;
    vokString sku;
    int quantity { 0 };
};

// Moves the stock of every line, the sign given; a product deleted since has no count to move.
bool moveStock(const std::vector<StockMove>& moves, int sign, vokString& failedSku)
{
    for (const StockMove& move : moves) {
        // Stops at the first failure, with the earlier moves already made, so the caller must roll
        // the unit back. failedSku is written only in that case.
        if (!moveDocumentStock(move.itemNumber, sign * move.quantity)) {
            failedSku = move.sku;
            return false;
        }
    }
    return true;
}

// The stock moves of the lines of an open recordset, read from its first row to its last.
bool storedMoves(ScopedRecordset& lines, std::vector<StockMove>& moves)
{
    return forEachRow(lines, [&] {
        vokString quantity;
        StockMove move;
        // A line whose item or quantity cannot be read fails the whole walk, because leaving it
        // out would put the stock count wrong without notice.
        if (!lines.getField(kItemNumber, move.itemNumber) || !lines.getField(u"quantity", quantity))
            return false;
        move.sku = lines.field(u"scancode");
        move.quantity = documentStockQuantity(quantity);
        moves.push_back(move);
        return true;
    });
}

bool writeLine(ScopedRecordset& row, const ReturnLine& line, const ReturnDocument& document, const vokString& number,
    const vokString& employee, const vokString& date)
{
    const std::pair<const char16_t*, vokString> values[] = {
        { kNumber, number },
        { u"identityemployeeno", employee },
        { u"identitycustomerno", document.customerNumber },
        { kItemNumber, line.itemNumber },
        { u"scancode", line.sku },
        { u"weight", vokString() },
        { u"itemdescription", line.description },
        { u"sdate", date },
        { u"quantity", line.quantity },
        { u"unitprice", line.price },
        { u"taxrate", line.taxRate },
        { u"discountamount", line.discountAmount },
        { u"discountpercent", line.discountPercent },
        { u"isActive", u"Y" },
    };
    // Stops at the first column that is refused; storing the row is left to the caller's update.
    for (const auto& [column, value] : values) {
        if (!row.setField(column, value))
            return false;
    }
    return true;
}

vokString stockFailure(const vokString& sku)
{
    return vokString(u"The stock count of item ") + sku + u" could not be changed.";
}

}

Status saveReturnDocument(ReturnDocument& document, vokString& pendingNumber)
{
    // A number whose text reads as 0 marks a return that has not been stored yet.
    bool isNew = document.number.toInt() == 0;
    // Only a new return needs lines. A stored one may be saved with none, which deletes its stored
    // lines and takes their quantities out of stock.
    if (isNew && document.lines.empty())
        return Status::failure(kBlankReturnText);
    vokDatabase* database = theApplication.getDatabase();
    if (!database)
        return Status::failure(u"No database is open.");
    vokString number = document.number;
    if (isNew) {
        // Drawn before the unit begins, so a rollback does not give it back; pendingNumber holds
        // it for the next try. A stored return keeps its own number.
        if (Status drawn = drawDocumentNumber(database, u"IDENTITYINVOICENO", pendingNumber, number); !drawn)
            return Status::failure(failureText(u"No new return number could be drawn.", drawn));
    }
    // Date and employee go into every line and the header, so saving a stored return again
    // replaces the earlier ones with today and the current employee.
    vokString date = getTodayDate();
    vokString employee = theApplication.getEmployeeNumber();
    const vokString what = u"The return could not be saved.";

    DocumentSave save(database);
    if (Status status = save.begin(); !status)
        return Status::failure(failureText(what, status));

    ScopedRecordset lines(database);
    // Taken from the database and not from the document, whose quantities may have been edited
    // since it was loaded. It has to be read before rewriteRows replaces those rows.
    std::vector<StockMove> before;
    if (!lines.openNumbered(kLines, kNumber, number) || !storedMoves(lines, before))
        return save.failWith(what);
    // The two lists are moved separately: a line stored with 3 and now holding 5 moves -3 and then
    // 5, so stock ends 2 higher. Changed, added and removed lines need no matching this way.
    std::vector<StockMove> after;
    for (const ReturnLine& line : document.lines)
        after.push_back({ line.itemNumber, line.sku, documentStockQuantity(line.quantity) });

    // What the stored lines put into stock leaves it before they are rewritten.
    vokString failedSku;
    if (!moveStock(before, -1, failedSku))
        return save.failWith(stockFailure(failedSku));

    // The stored lines are reused in order, missing ones appended, surplus ones deleted; the
    // header goes last.
    Status written = lines.rewriteRows(static_cast<int>(document.lines.size()), [&](int index) {
        return writeLine(lines, document.lines[static_cast<std::size_t>(index)], document, number, employee, date);
    });
    if (!written || !lines.update())
        return save.failWith(what);

    {
        ScopedRecordset header(database);
        if (!header.openNumbered(kHeaders, kNumber, number))
            return save.failWith(what);
        RowLookup stored = firstRow(header);
        // Only a header known to be missing is added; a failed read ends the save, so it cannot
        // lead to a second header.
        if (stored == RowLookup::Failed || (stored == RowLookup::Missing && !header.addRow()))
            return save.failWith(what);
        const std::pair<const char16_t*, vokString> values[] = {
            { kNumber, number },
            { u"identityemployeeno", employee },
            { u"identitycustomerno", document.customerNumber },
            { u"sdate", date },
            { u"isActive", u"Y" },
        };
        for (const auto& [column, value] : values) {
            if (!header.setField(column, value))
                return save.failWith(what);
        }
        if (!header.update())
            return save.failWith(what);
    }

    // The returned goods are back in the store once their lines are stored.
    if (!moveStock(after, 1, failedSku))
        return save.failWith(stockFailure(failedSku));
    if (Status status = save.commit(); !status)
        return Status::failure(failureText(what, status));
    // The caller's document changes only after the commit, so after a failed save a new return
    // still counts as new.
    document.number = number;
    document.date = date;
    document.employeeNumber = employee;
    pendingNumber = vokString();
    return Status();
}

int loadReturnDocument(const vokString& number, ReturnDocument& document)
{
    vokDatabase* database = theApplication.getDatabase();
    ReturnDocument loaded;
    {
        ScopedRecordset header(database);
        // Unlike a layaway, a return is found by its header, so one without lines still loads.
        if (!header.openNumbered(kHeaders, kNumber, number) || !header.moveFirst())
            return 0;
        loaded.number = number;
        loaded.employeeNumber = header.field(u"identityemployeeno");
        loaded.customerNumber = header.field(u"identitycustomerno");
        loaded.date = header.field(u"sdate");
    }
    ScopedRecordset lines(database);
    // A return whose lines cannot be read is not shown as one without lines: a save would then
    // delete them.
    if (!lines.openNumbered(kLines, kNumber, number))
        return 0;
    if (lines.moveFirst()) {
        do {
            ReturnLine line;
            line.itemNumber = lines.field(kItemNumber);
            line.sku = lines.field(u"scancode");
            line.description = lines.field(u"itemdescription");
            line.quantity = lines.field(u"quantity");
            line.price = lines.field(u"unitprice");
            line.taxRate = lines.field(u"taxrate");
            line.discountPercent = lines.field(u"discountpercent");
            line.discountAmount = lines.field(u"discountamount");
            loaded.lines.push_back(line);
        } while (lines.moveNext());
    }
    // Handed over only when header and lines have both been read; on 0 the caller's document is
    // unchanged.
    document = std::move(loaded);
    return 1;
}

Status voidReturnDocument(const vokString& number)
{
    vokDatabase* database = theApplication.getDatabase();
    const vokString what = u"The return could not be voided.";
    DocumentSave save(database);
    if (Status status = save.begin(); !status)
        return Status::failure(failureText(what, status));
    {
        ScopedRecordset header(database);
        if (!header.openNumbered(kHeaders, kNumber, number, ScopedRecordset::Rows::All))
            return save.failWith(what);
        // A missing header is accepted, and the lines are voided all the same.
        RowLookup stored = firstRow(header);
        if (stored == RowLookup::Failed
            || (stored == RowLookup::Found && (!header.setField(u"isActive", u"N") || !header.update())))
            return save.failWith(what);
    }
    ScopedRecordset lines(database);
    std::vector<StockMove> moves;
    // The quantities are collected before the rows are marked, in two walks over the same open
    // recordset. Only active lines are opened, so a second void finds none and takes nothing more
    // out of stock.
    if (!lines.openNumbered(kLines, kNumber, number) || !storedMoves(lines, moves)
        || !forEachRow(lines, [&] { return lines.setField(u"isActive", u"N").ok(); }) || !lines.update())
        return save.failWith(what);
    // The returned goods leave the store again.
    vokString failedSku;
    if (!moveStock(moves, -1, failedSku))
        return save.failWith(stockFailure(failedSku));
    if (Status status = save.commit(); !status)
        return Status::failure(failureText(what, status));
    return Status();
}

int readReturnCustomer(const vokString& customerNumber, ReturnCustomer& customer)
{
    // Emptied first, so a customer that is not found leaves no old name or balance behind.
    customer = ReturnCustomer();
    ScopedRecordset row(theApplication.getDatabase());
    if (!row.openActiveRow(u"customers", u"identitycustomerno", customerNumber))
        return 0;
    customer.name = row.field(u"customername");
    customer.balance = row.field(u"customerbalance");
    customer.paymentTerm = row.field(u"paymentterm");
    return 1;
}

int lookupReceiptLine(const vokString& receiptNumber, const vokString& scanCode, ReceiptLine& line)
{
    // Trimmed in a copy, since the parameter is const. A receipt number of blanks alone is
    // answered with 0 before the database is asked.
    vokString receipt = receiptNumber;
    receipt.trim();
    if (receipt.length() == 0)
        return 0;
    ScopedRecordset sold(theApplication.getDatabase());
    // The receipt is compared as a number and the scan code as given. If the item stands on
    // several lines of the receipt, the first row delivered is the one used.
    if (!sold.addFilter(kNumber, u"=", receipt, Compare::AsNumber) || !sold.addFilter(u"scancode", u"=", scanCode)
        || !sold.addFilter(u"isActive", u"<>", u"N") || !sold.open(u"invoice_detail") || !sold.moveFirst())
        return 0;
    ReceiptLine found;
    const std::pair<const char16_t*, vokString ReceiptLine::*> columns[] = {
        { u"unitprice", &ReceiptLine::price },
        { u"taxrate", &ReceiptLine::taxRate },
        { u"taxamount", &ReceiptLine::taxAmount },
        { u"discountamount", &ReceiptLine::discountAmount },
        { u"discountpercent", &ReceiptLine::discountPercent },
    };
    // Each column is read into the member paired with it. One unreadable value gives up the whole
    // line, so a return is never priced from half a receipt line, and the caller's line stays
    // untouched.
    for (const auto& [column, field] : columns) {
        if (!sold.getField(column, found.*field))
            return 0;
    }
    line = found;
    return 1;
}

ReturnTotals computeReturnTotals(const std::vector<RowCells>& rows)
{
    ReturnTotals totals;
    for (const RowCells& cells : rows) {
        // The same row rule as on the invoice screen, so equal cells give equal amounts in both
        // places. Each row's amounts are kept in grid order beside the sums.
        RowAmounts amounts = screenRowAmounts(cells);
        totals.subtotal += amounts.gross;
        totals.tax += amounts.tax;
        totals.discount += amounts.discount;
        totals.total += amounts.total;
        totals.rows.push_back(amounts);
    }
    return totals;
}
