/*
 * Stores, loads and voids purchase orders and stores receipts. Each write runs between begin and
 * commit of a DocumentSave, and every failure in between leaves through failWith or fail, so
 * header, lines and last costs stand or fall together. Orders and receipts share writeLine for
 * their row fields, although they go to different tables. Values handed back to the caller are set
 * only once the work has succeeded, apart from a drawn order number, which is kept for the next
 * try.
 */
#include "inventory/PurchaseDocuments.h"

#include "common/DocumentSave.h"
#include "common/DocumentStock.h"
#include "common/IdentityKeys.h"
#include "common/ItemLookup.h"
#include "common/RowLookup.h"
#include "framework/DateHelpers.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"
#include "inventory/InventoryInternal.h"

using inventory_internal::databaseError;
using inventory_internal::failureText;

namespace {

constexpr char16_t kHeaders[] = u"purchase_order_header";
constexpr char16_t kLines[] = u"purchase_order";
constexpr char16_t kReceipts[] = u"received_inventory";
constexpr char16_t kOrderNumber[] = u"identityorderno";
constexpr char16_t kItemNumber[] = u"identityitemno";

// The fields of one stored purchasing line, in the order they are written.
bool writeLine(ScopedRecordset& row, const PurchaseLine& line, const vokString& employee, const vokString& supplier,
    const vokString& orderNumber, const vokString& date)
{
    // Fills the current row only; the caller adds or selects the row beforehand and calls update
    // afterwards. Receipts pass an empty order number, and the field is then left unset rather
    // than written empty.
    return row.setField(u"identityemployeeno", employee) && row.setField(u"identitysupplierno", supplier)
        && (orderNumber.length() == 0 || row.setField(kOrderNumber, orderNumber))
        && row.setField(kItemNumber, line.itemNumber) && row.setField(u"scancode", line.sku)
        && row.setField(u"weight", vokString()) && row.setField(u"itemdescription", line.description)
        && row.setField(u"sdate", date) && row.setField(u"quantity", line.quantity)
        && row.setField(u"unitprice", line.price) && row.setField(u"isActive", u"Y");
}

// The line prices become the products' last costs. A line whose product has been deleted since
// it was entered has no cost to keep; any other failure fails the unit.
Status updateLastCosts(const std::vector<PurchaseLine>& lines, const vokString& date)
{
    for (const PurchaseLine& line : lines) {
        // The lookup comes first because a deleted product must be told apart from a failed write:
        // an old order can still be saved after one of its products is gone.
        RowLookup product = findStockItem(line.itemNumber);
        if (product == RowLookup::Missing)
            continue;
        if (product == RowLookup::Failed)
            return Status::failure(
                failureText(vokString(u"Item ") + line.sku + u" could not be looked up.", databaseError()));
        if (updateItemLastCost(line.itemNumber, line.price, date) != 1)
            return Status::failure(failureText(
                vokString(u"The last cost of item ") + line.sku + u" could not be written.", databaseError()));
    }
    return Status();
}

}

Status savePurchaseOrder(PurchaseOrderRecord& order, vokString& pendingNumber)
{
    // An empty number and "0" both count as new. Only a new order is refused without lines; a
    // stored one may be saved with all its lines removed.
    bool isNew = order.orderNumber.toInt() == 0;
    if (isNew && order.lines.empty())
        return Status::failure(u"Order does not contain any items.");
    vokDatabase* database = theApplication.getDatabase();
    if (!database)
        return Status::failure(u"No database is open.");
    vokString date = getTodayDate();
    vokString number = order.orderNumber;
    if (isNew) {
        // Drawn before the unit of writes begins. If 57 is drawn and the save then fails,
        // pendingNumber still holds 57 and the next attempt uses it again instead of leaving a
        // gap.
        if (Status drawn = drawDocumentNumber(database, u"IDENTITYORDERNO", pendingNumber, number); !drawn)
            return Status::failure(failureText(u"No new order number could be drawn.", drawn));
    }
    vokString employee = theApplication.getEmployeeNumber();

    DocumentSave save(database);
    if (Status status = save.begin(); !status)
        return Status::failure(failureText(u"The order could not be saved.", status));

    ScopedRecordset header(database);
    ScopedRecordset lines(database);
    // Both tables are opened inside the unit, under the same number, before anything is changed.
    // For a new order they normally hold no rows yet.
    if (!header.openNumbered(kHeaders, kOrderNumber, number) || !lines.openNumbered(kLines, kOrderNumber, number))
        return save.failWith(u"The order could not be saved.");
    // A header that cannot be read must not pass for a missing one, or a second header would be
    // added under the same number.
    RowLookup storedHeader = firstRow(header);
    if (storedHeader == RowLookup::Failed)
        return save.failWith(u"The order could not be saved.");
    bool hasHeader = storedHeader == RowLookup::Found;
    // A stored order keeps the date of its first save. The lines, the header and the last costs
    // below all use this value, so it has to be settled before any of them is written.
    if (hasHeader && !isNew)
        date = header.field(u"sdate");

    // The lines first and the header last. The stored lines are reused in order, missing ones
    // appended, surplus ones deleted.
    Status written = lines.rewriteRows(static_cast<int>(order.lines.size()), [&](int index) {
        return writeLine(lines, order.lines[static_cast<std::size_t>(index)], employee, order.supplierNumber, number, date);
    });
    // Both results matter: rewriteRows reports on filling the rows, and update on writing them.
    if (!written || !lines.update())
        return save.failWith(u"The order's lines could not be saved.");

    // A row is added only when no header was found, so saving again changes the one that exists.
    if (!hasHeader && !header.addRow())
        return save.failWith(u"The order could not be saved.");
    if (!header.setField(kOrderNumber, number) || !header.setField(u"identityemployeeno", employee)
        || !header.setField(u"identitysupplierno", order.supplierNumber) || !header.setField(u"sdate", date)
        || !header.setField(u"isActive", u"Y") || !header.update())
        return save.failWith(u"The order could not be saved.");

    // The order's own date goes along, not today's. Saving an order of 20240105 again therefore
    // does not replace a last cost dated 20240210. The status already names the item, so it is
    // passed on without another message.
    if (Status kept = updateLastCosts(order.lines, date); !kept)
        return save.fail(kept);
    if (Status status = save.commit(); !status)
        return Status::failure(failureText(u"The order could not be saved.", status));
    // The caller's record changes only after the commit, so a failed save leaves it as it was
    // entered. Emptying pendingNumber makes the next new order draw its own number.
    order.orderNumber = number;
    order.date = date;
    order.employeeNumber = employee;
    pendingNumber = vokString();
    return Status();
}

int loadPurchaseOrder(const vokString& number, PurchaseOrderRecord& order)
{
    vokDatabase* database = theApplication.getDatabase();
    // Filled apart from the caller's record, which is replaced only when header and lines have
    // both been read; on 0 it keeps its former content.
    PurchaseOrderRecord loaded;
    {
        // The block closes the header's recordset before the lines are opened.
        ScopedRecordset header(database);
        if (!header.openNumbered(kHeaders, kOrderNumber, number) || !header.moveFirst())
            return 0;
        loaded.orderNumber = number;
        loaded.employeeNumber = header.field(u"identityemployeeno");
        loaded.supplierNumber = header.field(u"identitysupplierno");
        loaded.date = header.field(u"sdate");
    }
    // An order whose lines cannot be read is not shown as one without lines: a save would then
    // delete them.
    ScopedRecordset lines(database);
    // Returning true tells forEachRow to go on to the next row.
    bool read = lines.openNumbered(kLines, kOrderNumber, number) && forEachRow(lines, [&] {
        PurchaseLine line;
        line.itemNumber = lines.field(kItemNumber);
        line.description = lines.field(u"itemdescription");
        line.quantity = lines.field(u"quantity");
        line.price = lines.field(u"unitprice");
        line.sku = lines.field(u"scancode");
        loaded.lines.push_back(line);
        return true;
    });
    if (!read)
        return 0;
    order = loaded;
    return 1;
}

Status voidPurchaseOrder(const vokString& number)
{
    vokDatabase* database = theApplication.getDatabase();
    DocumentSave save(database);
    if (Status status = save.begin(); !status)
        return Status::failure(failureText(u"The order could not be voided.", status));
    {
        ScopedRecordset header(database);
        if (!header.addFilter(kOrderNumber, u"=", number, ScopedRecordset::Compare::AsNumber) || !header.open(kHeaders))
            return save.failWith(u"The order could not be voided.");
        RowLookup stored = firstRow(header);
        // A missing header is no failure: the unit goes on and voids any lines stored under the
        // number. Only a failed read or write ends it here.
        if (stored == RowLookup::Failed
            || (stored == RowLookup::Found && (!header.setField(u"isActive", u"N") || !header.update())))
            return save.failWith(u"The order could not be voided.");
    }
    ScopedRecordset lines(database);
    if (!lines.openNumbered(kLines, kOrderNumber, number))
        return save.failWith(u"The order's lines could not be voided.");
    // The callback only marks the rows; the single update after the loop writes them.
    if (!forEachRow(lines, [&] { return lines.setField(u"isActive", u"N").ok(); }))
        return save.failWith(u"The order's lines could not be voided.");
    if (!lines.update())
        return save.failWith(u"The order's lines could not be voided.");
    if (Status status = save.commit(); !status)
        return Status::failure(failureText(u"The order could not be voided.", status));
    return Status();
}

Status saveReceivedInventory(const ReceiptRecord& receipt)
{
    // Answered before the database is asked for, so an empty receipt succeeds even when none is
    // open.
    if (receipt.lines.empty())
        return Status();
    vokDatabase* database = theApplication.getDatabase();
    DocumentSave save(database);
    if (Status status = save.begin(); !status)
        return Status::failure(failureText(u"Error saving items to the database.", status));
    ScopedRecordset rows(database);
    if (!rows.open(kReceipts))
        return save.failWith(u"Error saving items to the database.");

    // Date and employee are read once, so all rows of a receipt carry the same day even if
    // midnight passes during the save.
    vokString date = getTodayDate();
    vokString employee = theApplication.getEmployeeNumber();
    for (const PurchaseLine& line : receipt.lines) {
        if (!rows.addRow() || !writeLine(rows, line, employee, receipt.supplierNumber, vokString(), date))
            return save.failWith(u"Error saving items to the database.");
    }
    // One update covers all the added rows, and the commit below makes them permanent.
    if (!rows.update())
        return save.failWith(u"Error saving items to the database.");
    if (Status status = save.commit(); !status)
        return Status::failure(failureText(u"Error saving items to the database.", status));
    return Status();
}
