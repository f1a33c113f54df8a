/*
 * Works out what items sold, what the sold goods cost and the resulting profit. Sales are the
 * active lines of the invoice and layaway tables together; costs come from the received inventory.
 * The read functions do the work and answer a Status, and readItemProfit chains them: its sold
 * quantity becomes the quantity to be costed. The int functions at the end wrap them for callers
 * that expect 1 or 0 and look up the reason in the database's last error.
 */
#include "businessreports/ItemSalesQueries.h"

#include "businessreports/FixedReportInternal.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"

#include <algorithm>
#include <cstdint>

namespace {

using Compare = ScopedRecordset::Compare;

// Starts the search for the lowest price and is therefore also the answer when no receipt is
// found. That case is a success, so callers have to compare the price and not just the result.
constexpr double kNoSupplierPrice = 999999.0;

// 1 or 0, leaving the reason of a failure where callers without its text find it: the
// database's last error.
int keepError(const Status& status)
{
    if (!status) {
        if (vokDatabase* database = theApplication.getDatabase())
            database->SetLastError(status.text());
    }
    return status ? 1 : 0;
}
}

// Two units at 5.00 on an invoice and one at 4.00 on a layaway give an amount of 14.00 and a
// quantity of 3. After a failed read the outputs may hold the sums of the other table alone, so
// they count only with a successful status.
Status readItemSales(const vokString& itemNumber, const vokString& firstDate, const vokString& lastDate,
    double& amount, double& quantity)
{
    amount = 0.0;
    quantity = 0.0;
    vokString number;
    Status status;
    // The chain stops at the first refusal and keeps its reason; both outputs are 0 by then.
    if (!(status = reportRecordNumber(itemNumber, u"item number", number))
        || !(status = checkReportDates(firstDate, lastDate)))
        return status;
    double units = 0.0;
    for (const char16_t* table : { u"invoice_detail", u"layaway" }) {
        Status read = readActiveRows(table,
            { { u"identityitemno", u"=", number, Compare::AsNumber }, { u"sdate", u">=", firstDate },
                { u"sdate", u"<=", lastDate } },
            [&](ScopedRecordset& line) {
                const double lineQuantity = line.field(u"quantity").toDouble();
                amount += line.field(u"unitprice").toDouble() * lineQuantity;
                units += lineQuantity;
            });
        // The second table is read even if the first failed, and the first failure is the one
        // reported.
        if (!read && status)
            status = read;
    }
    quantity = units;
    return status;
}

// Reads each table once for all items instead of querying item by item.
Status readPeriodItemSales(
    const vokString& firstDate, const vokString& lastDate, std::map<int, ItemPeriodSales>& sales)
{
    sales.clear();
    if (Status status = checkReportDates(firstDate, lastDate); !status)
        return status;
    for (const char16_t* table : { u"invoice_detail", u"layaway" }) {
        Status read = readActiveRows(
            table, { { u"sdate", u">=", firstDate }, { u"sdate", u"<=", lastDate } }, [&](ScopedRecordset& line) {
                // The first line of an item creates its entry with zeros. Item numbers whose texts
                // read as the same whole number share one entry.
                ItemPeriodSales& item = sales[line.field(u"identityitemno").toInt()];
                const double lineQuantity = line.field(u"quantity").toDouble();
                item.amount += line.field(u"unitprice").toDouble() * lineQuantity;
                item.quantity += lineQuantity;
            });
        if (!read) {
            // Drops the first table's sums when the second fails, so a caller never gets half of
            // the sales.
            sales.clear();
            return read;
        }
    }
    return Status();
}

Status readSoldQuantities(
    const vokString& firstDate, const vokString& lastDate, std::map<int, double>& quantities)
{
    quantities.clear();
    if (Status status = checkReportDates(firstDate, lastDate); !status)
        return status;
    // The sums of both tables are added as integers and converted once at the end, so no rounding
    // error builds up; as doubles, 0.1 and 0.2 would already give 0.30000000000000004. The output
    // is filled only after both tables were read and stays empty on failure.
    std::map<int, std::int64_t> millionths;
    for (const char16_t* table : { u"invoice_detail", u"layaway" }) {
        std::map<int, NumberGroup> items;
        if (Status status = readPeriodSumsByNumber(table, firstDate, lastDate, u"quantity", u"identityitemno", items);
            !status)
            return status;
        for (const auto& [number, item] : items) {
            if (!item.sums.empty())
                millionths[number] += item.sums.front();
        }
    }
    for (const auto& [number, sold] : millionths)
        quantities[number] = sumAsDouble(sold);
    return Status();
}

// Costs the sold quantity from the latest receipts up to the date backwards, and what they do not
// cover at the fallback price. For 10 sold, a newest receipt of 4 at 3.00, an older one of 5 at
// 2.00 and a fallback of 1.50: 12.00 leaves 6, another 10.00 leaves 1, and 1.50 brings the cost to
// 23.50.
Status readItemCostOfSales(const vokString& itemNumber, const vokString& date, double fallbackPrice, double quantity,
    double& cost)
{
    cost = 0.0;
    // Nothing sold costs nothing; this comes before the checks, so the item number and date are
    // not looked at.
    if (quantity <= 0)
        return Status();
    vokString number;
    Status status;
    if (!(status = reportRecordNumber(itemNumber, u"item number", number)) || !(status = checkReportDate(date)))
        return status;
    struct Receipt {
        vokString date;
        double price;
        double quantity;
    };
    // The receipts are collected first because they arrive in the database's order, while the
    // costing needs them by date.
    std::vector<Receipt> receipts;
    status = readActiveRows(u"received_inventory",
        { { u"identityitemno", u"=", number, Compare::AsNumber }, { u"sdate", u"<=", date } },
        [&](ScopedRecordset& receipt) {
            receipts.push_back({ receipt.field(u"sdate"), receipt.field(u"unitprice").toDouble(),
                receipt.field(u"quantity").toDouble() });
        });
    if (!status)
        return status;
    // Newest first.
    std::stable_sort(receipts.begin(), receipts.end(),
        [](const Receipt& first, const Receipt& second) { return first.date.compare(second.date) > 0; });
    double remaining = quantity;
    for (const Receipt& receipt : receipts) {
        // The exact comparison works because the branch that uses up the rest assigns 0.0 instead
        // of subtracting.
        if (remaining == 0.0)
            break;
        // A receipt that matches the rest exactly takes the other branch and ends the walk.
        if (receipt.quantity < remaining) {
            cost += receipt.price * receipt.quantity;
            remaining -= receipt.quantity;
        } else {
            cost += receipt.price * remaining;
            remaining = 0.0;
        }
    }
    if (remaining > 0.0)
        cost += remaining * fallbackPrice;
    return Status();
}

// Answers the lowest price among all active receipts of the item from that supplier, whatever
// their date.
Status readItemSupplierCost(const vokString& itemNumber, const vokString& supplierNumber, double& price)
{
    price = kNoSupplierPrice;
    vokString item;
    vokString supplier;
    Status status;
    if (!(status = reportRecordNumber(itemNumber, u"item number", item))
        || !(status = reportRecordNumber(supplierNumber, u"supplier number", supplier)))
        return status;
    double best = kNoSupplierPrice;
    status = readActiveRows(u"received_inventory",
        { { u"identityitemno", u"=", item, Compare::AsNumber },
            { u"identitysupplierno", u"=", supplier, Compare::AsNumber } },
        [&](ScopedRecordset& receipt) { best = std::min(best, receipt.field(u"unitprice").toDouble()); });
    price = best;
    return status;
}

// An item without an active row is a success with found false. The caller's row is written only at
// the very end, so it stays as it was in that case and after any failure.
Status readItemProfit(const vokString& itemNumber, const vokString& firstDate, const vokString& lastDate,
    ITEMSALESINFO& row, bool& found)
{
    found = false;
    vokString number;
    Status status;
    if (!(status = reportRecordNumber(itemNumber, u"item number", number))
        || !(status = checkReportDates(firstDate, lastDate)))
        return status;
    int rows = 0;
    vokString sku;
    vokString description;
    vokString lastCost;
    status = readActiveRows(
        u"inventory", { { u"identityitemno", u"=", number, Compare::AsNumber } }, [&](ScopedRecordset& item) {
            // Should several active rows carry the number, the first one read supplies the texts
            // and the cost.
            if (rows++)
                return;
            sku = item.field(u"scancode");
            description = item.field(u"itemdescription");
            lastCost = item.field(u"lastcost");
        });
    if (!status || !rows)
        return status;
    ITEMSALESINFO result;
    result.itemNumber = itemNumber;
    result.sku = sku;
    result.description = description;
    // The costing needs the quantity the first call has just stored, so the order matters. It
    // counts receipts up to the last day of the period, with the item's last cost as the fallback
    // price.
    if (!(status = readItemSales(itemNumber, firstDate, lastDate, result.salesAmount, result.soldQuantity))
        || !(status = readItemCostOfSales(itemNumber, lastDate, lastCost.toDouble(), result.soldQuantity, result.cost)))
        return status;
    result.profit = result.salesAmount - result.cost;
    row = result;
    found = true;
    return Status();
}

int getItemSales(const vokString& itemNumber, const vokString& firstDate, const vokString& lastDate, double& amount,
    double& quantity)
{
    return keepError(readItemSales(itemNumber, firstDate, lastDate, amount, quantity));
}

int getItemCostOfSales(const vokString& itemNumber, const vokString& date, double fallbackPrice, double quantity,
    double& cost)
{
    return keepError(readItemCostOfSales(itemNumber, date, fallbackPrice, quantity, cost));
}

int getItemSupplierCost(const vokString& itemNumber, const vokString& supplierNumber, double& price)
{
    return keepError(readItemSupplierCost(itemNumber, supplierNumber, price));
}

// Answers 0 both for a failure and for an item without an active row; in the second case keepError
// records no reason.
int loadItemProfit(const vokString& itemNumber, const vokString& firstDate, const vokString& lastDate, ITEMSALESINFO& row)
{
    bool found = false;
    return keepError(readItemProfit(itemNumber, firstDate, lastDate, row, found)) && found ? 1 : 0;
}
