#include "common/ItemLookup.h"

#include "common/INVENTORYINFO.h"
#include "common/ProductCodes.h"
#include "common/RecordsetInternal.h"
#include "common/RowLookup.h"
#include "common/TableResults.h"
#include "common/TaxCodeLookup.h"
#include "framework/MessageBoxes.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr char16_t kInventoryTable[] = u"inventory";
constexpr char16_t kItemNumber[] = u"identityitemno";
constexpr char16_t kStockCount[] = u"currentinventory";

vokDatabase* applicationDatabase()
{
    return theApplication.getDatabase();
}

// Everything but the item number from the product's current row, and the tax rate of its code.
// False when the product's tax rate cannot be read: a line priced without its tax is no line.
bool copyProductRow(ScopedRecordset& row, INVENTORYINFO& record)
{
    record.sku = row.field(u"scancode");
    record.departmentNumber = row.field(u"identitydeptno");
    record.categoryNumber = row.field(u"identitycategoryno");
    record.isService = row.flag(u"isService") ? 1 : 0;
    record.itemName = row.field(u"itemdescription");
    record.sortOrder = row.field(u"sortorder");
    record.lastVendorNumber = row.field(u"lastvendorno");
    record.make = row.field(u"make");
    record.style = row.field(u"style");
    record.weight = row.field(u"weight");
    record.size = row.field(u"itemsize");
    record.salesTaxCode = row.field(u"identitysalestaxno");
    record.taxable = row.flag(u"taxable") ? 1 : 0;
    record.location = row.field(u"location");
    record.isPackage = row.flag(u"groupitem") ? 1 : 0;
    record.commissionable = row.flag(u"commissionable") ? 1 : 0;
    record.allowModifiers = row.flag(u"allowModifiers") ? 1 : 0;
    record.commissionRate = row.field(u"commissionrate");
    record.commissionMethod = row.field(u"CommissionMethod");
    record.pictureFile = row.field(u"picturefilename");
    record.unitPrice = row.field(u"unitprice");
    record.lastCost = row.field(u"lastcost");
    record.returnPrice = row.field(u"returnprice");
    record.discountPrice1 = row.field(u"discountedunitprice1");
    record.discountPrice2 = row.field(u"discountedunitprice2");
    record.discountPrice3 = row.field(u"discountedunitprice3");
    record.initialInventory = row.field(u"initialinventory");
    record.currentInventory = row.field(kStockCount);
    record.minimumQuantity = row.field(u"minquantity");
    record.maximumQuantity = row.field(u"maxquantity");
    record.reorderLevel = row.field(u"reorderlevel_aboveminimum");
    return readTaxCodeRate(record.salesTaxCode, record.taxRate);
}

// Adds the change to the stock count of the recordset's current product row: the count is read
// after the row's lock is taken and written before it is given up, so that no other program's
// change falls between the read and the write.
bool changeStockCount(ScopedRecordset& row, double change)
{
    if (!row.lockCurrentRow())
        return false;
    double count = row.field(kStockCount).toDouble() + change;
    if (!std::isfinite(count))
        return false;
    bool written = row.setField(kStockCount, common_internal::wholeCountText(count)) && row.update();
    // A lock that cannot be released here goes when the recordset closes, so its answer is
    // passed over.
    (void)row.unlockCurrentRow();
    return written;
}

enum class ActiveOnly {
    No,
    Yes,
};

enum class DepartmentLines {
    Counted,
    Skipped,
};
}

int loadInventoryItem(vokString number, INVENTORYINFO& record)
{
    return findInventoryItem(number, record) == RowLookup::Found ? 1 : 0;
}

RowLookup findInventoryItem(const vokString& number, INVENTORYINFO& record)
{
    ScopedRecordset row(applicationDatabase());
    RowLookup found = lookUpActiveRow(row, kInventoryTable, kItemNumber, number);
    if (found != RowLookup::Found)
        return found;
    INVENTORYINFO read = record;
    read.itemNumber = number;
    if (!copyProductRow(row, read))
        return RowLookup::Failed;
    record = read;
    return RowLookup::Found;
}

int loadInventoryItemByScanCode(vokString scanCode, INVENTORYINFO& record)
{
    return findInventoryItemByScanCode(scanCode, record) == RowLookup::Found ? 1 : 0;
}

RowLookup findInventoryItemByScanCode(const vokString& scanCode, INVENTORYINFO& record)
{
    if (isShippingCode(scanCode))
        return RowLookup::Missing;
    ScopedRecordset row(applicationDatabase());
    if (!row.addFilter(u"scancode", u"=", scanCode) || !row.addFilter(u"isActive", u"<>", u"N")
        || !row.open(kInventoryTable))
        return RowLookup::Failed;
    RowLookup found = firstRow(row);
    if (found != RowLookup::Found)
        return found;
    INVENTORYINFO read = record;
    read.sku = scanCode;
    read.itemNumber = row.field(kItemNumber);
    if (!copyProductRow(row, read))
        return RowLookup::Failed;
    record = read;
    return RowLookup::Found;
}

int adjustItemStock(vokString number, int quantity)
{
    bool isPackage = false;
    {
        ScopedRecordset product(applicationDatabase());
        if (!product.openActiveRow(kInventoryTable, kItemNumber, number))
            return 0;
        isPackage = product.flag(u"groupitem");
        if (!isPackage)
            return changeStockCount(product, quantity) ? 1 : 0;
    }

    // A package moves its members' stock, one level deep; its own count stays as it is.
    ScopedRecordset members(applicationDatabase());
    if (!members.created())
        return 0;
    if (Status status = members.openNumbered(u"inventory_groups", u"identitygroupno", number); !status) {
        showWarningBox(
            nullptr, vokString(u"Error saving changes: ") + status.text(), u"Database Update Error");
        return 0;
    }
    bool allWritten = true;
    bool walked = forEachRow(members, [&] {
        vokString member;
        vokString memberQuantity;
        if (!members.getField(kItemNumber, member) || !members.getField(u"quantity", memberQuantity))
            return false;
        // An inactive or missing member is no stock to move; one that cannot be looked up is a
        // count that is not written.
        ScopedRecordset product(applicationDatabase());
        RowLookup found = lookUpActiveRow(product, kInventoryTable, kItemNumber, member);
        if (found == RowLookup::Failed || (found == RowLookup::Found && !changeStockCount(product, memberQuantity.toDouble() * quantity)))
            allWritten = false;
        return true;
    });
    return walked && allWritten ? 1 : 0;
}

int updateItemLastCost(vokString number, vokString cost, vokString date)
{
    ScopedRecordset product(applicationDatabase());
    if (!product.openActiveRow(kInventoryTable, kItemNumber, number))
        return 0;
    // The stored date is compared under the lock, so that a later cost another program writes
    // meanwhile is not replaced by an earlier one.
    if (!product.lockCurrentRow())
        return 0;
    if (date.compare(product.field(u"lastcostdate")) < 0)
        return 1;
    return product.setField(u"lastcost", cost) && product.setField(u"lastcostdate", date) && product.update() ? 1 : 0;
}

namespace {

struct MovementTable {
    const char16_t* table;
    ActiveOnly activeOnly;
    const char16_t* column;
    DepartmentLines departmentLines;
};

enum class Movement {
    Purchased,
    Returned,
    Sold,
};

std::vector<MovementTable> movementTables(Movement movement)
{
    switch (movement) {
    case Movement::Purchased:
        return { { u"received_inventory", ActiveOnly::Yes, u"quantity", DepartmentLines::Counted },
            { u"store_purchases", ActiveOnly::No, u"quantity", DepartmentLines::Skipped } };
    case Movement::Returned:
        return { { u"returns", ActiveOnly::Yes, u"quantity", DepartmentLines::Counted } };
    case Movement::Sold:
        break;
    }
    const char16_t* invoiceColumn = getEditionCode() == 2 ? u"shippedquantity" : u"quantity";
    return { { u"invoice_detail", ActiveOnly::Yes, invoiceColumn, DepartmentLines::Counted },
        { u"layaway", ActiveOnly::Yes, u"quantity", DepartmentLines::Counted },
        { u"store_item_sales", ActiveOnly::No, u"quantity", DepartmentLines::Counted } };
}

// The sum of the table's quantity column over the rows that count.
SumsRequest movementRequest(const MovementTable& movements)
{
    SumsRequest request;
    request.table = movements.table;
    if (movements.activeOnly == ActiveOnly::Yes)
        request.filters.push_back(activeRowsFilter());
    // A department line holds "Y" in isDepartment, in any case.
    if (movements.departmentLines == DepartmentLines::Skipped)
        request.filters.push_back({ u"isDepartment", u"<>", u"Y", 0 });
    request.columns.push_back(movements.column);
    return request;
}

// Each movement table is added in turn, a table that cannot be read adding nothing; ok when every
// one was read, else the first table's failure.
Status movementTotal(const vokString& number, Movement movement, double& total)
{
    std::int64_t millionths = 0;
    Status read;
    for (const MovementTable& movements : movementTables(movement)) {
        SumsRequest request = movementRequest(movements);
        request.filters.push_back({ kItemNumber, u"=", number, 1 });
        ColumnSum sum;
        TableResults results(applicationDatabase());
        Status status = results.columnSum(request.table, request.filters, movements.column, sum);
        if (status) {
            millionths += sum.millionths;
            continue;
        }
        if (read)
            read = status;
    }
    total = sumAsDouble(millionths);
    return read;
}

// The plain forms count a table that cannot be read as 0, which the log says with the reason.
void logLeftOutTable(const vokString& number, const Status& read)
{
    if (!read)
        vokApplication::log(vokString(u"The quantities of product ") + number
            + u" leave out a table that could not be read: " + read.text());
}

}

void getItemPurchasedQuantity(vokString number, double& total)
{
    logLeftOutTable(number, readItemPurchasedQuantity(number, total));
}

void getItemReturnedQuantity(vokString number, double& total)
{
    logLeftOutTable(number, readItemReturnedQuantity(number, total));
}

void getItemSoldQuantity(vokString number, double& total)
{
    logLeftOutTable(number, readItemSoldQuantity(number, total));
}

Status readItemPurchasedQuantity(const vokString& number, double& total)
{
    return movementTotal(number, Movement::Purchased, total);
}

Status readItemReturnedQuantity(const vokString& number, double& total)
{
    return movementTotal(number, Movement::Returned, total);
}

Status readItemSoldQuantity(const vokString& number, double& total)
{
    return movementTotal(number, Movement::Sold, total);
}

Status getItemMovementTotals(std::map<int, ItemMovementTotals>& totals)
{
    totals.clear();
    struct Millionths {
        std::int64_t purchased { 0 };
        std::int64_t returned { 0 };
        std::int64_t sold { 0 };
    };
    std::map<int, Millionths> millionths;
    const struct {
        Movement movement;
        std::int64_t Millionths::*sum;
    } kinds[] = {
        { Movement::Purchased, &Millionths::purchased },
        { Movement::Sold, &Millionths::sold },
        { Movement::Returned, &Millionths::returned },
    };
    for (const auto& kind : kinds) {
        for (const MovementTable& movements : movementTables(kind.movement)) {
            SumsRequest request = movementRequest(movements);
            request.groupColumn = kItemNumber;
            SumsResult sums;
            TableResults results(applicationDatabase());
            if (Status status = results.sums(request, sums); !status)
                return status;
            for (const auto& [number, group] : groupsByNumber(sums)) {
                if (!group.sums.empty())
                    millionths[number].*kind.sum += group.sums.front();
            }
        }
    }
    for (const auto& [number, item] : millionths)
        totals[number] = { sumAsDouble(item.purchased), sumAsDouble(item.returned), sumAsDouble(item.sold) };
    return Status();
}
