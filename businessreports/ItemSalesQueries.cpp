#include "businessreports/ItemSalesQueries.h"

#include "businessreports/FixedReportInternal.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"

#include <algorithm>
#include <cstdint>

namespace {

using Compare = ScopedRecordset::Compare;

constexpr double kNoSupplierPrice = 999999.0;

// Leaves the reason where callers without an error text find it: the database's last error.
int keepError(int result, const vokString& error)
{
    if (result != 1) {
        if (vokDatabase* database = theApplication.getDatabase())
            database->SetLastError(error);
    }
    return result;
}
}

int readItemSales(const vokString& itemNumber, const vokString& firstDate, const vokString& lastDate, double& amount,
    double& quantity, vokString& error)
{
    amount = 0.0;
    quantity = 0.0;
    vokString number;
    if (!reportRecordNumber(itemNumber, u"item number", number, error) || !checkReportDates(firstDate, lastDate, error))
        return 0;
    double units = 0.0;
    int read = 1;
    for (const char16_t* table : { u"invoice_detail", u"layaway" }) {
        vokString tableError;
        int ok = readActiveRows(
            table,
            { { u"identityitemno", u"=", number, Compare::AsNumber }, { u"sdate", u">=", firstDate },
                { u"sdate", u"<=", lastDate } },
            [&](ScopedRecordset& line) {
                const double lineQuantity = line.field(u"quantity").toDouble();
                amount += line.field(u"unitprice").toDouble() * lineQuantity;
                units += lineQuantity;
            },
            tableError);
        if (!ok && read) {
            error = tableError;
            read = 0;
        }
    }
    quantity = units;
    return read;
}

int readPeriodItemSales(
    const vokString& firstDate, const vokString& lastDate, std::map<int, ItemPeriodSales>& sales, vokString& error)
{
    sales.clear();
    if (!checkReportDates(firstDate, lastDate, error))
        return 0;
    for (const char16_t* table : { u"invoice_detail", u"layaway" }) {
        if (!readActiveRows(
                table, { { u"sdate", u">=", firstDate }, { u"sdate", u"<=", lastDate } },
                [&](ScopedRecordset& line) {
                    ItemPeriodSales& item = sales[line.field(u"identityitemno").toInt()];
                    const double lineQuantity = line.field(u"quantity").toDouble();
                    item.amount += line.field(u"unitprice").toDouble() * lineQuantity;
                    item.quantity += lineQuantity;
                },
                error)) {
            sales.clear();
            return 0;
        }
    }
    return 1;
}

int readSoldQuantities(
    const vokString& firstDate, const vokString& lastDate, std::map<int, double>& quantities, vokString& error)
{
    quantities.clear();
    if (!checkReportDates(firstDate, lastDate, error))
        return 0;
    std::map<int, std::int64_t> units;
    for (const char16_t* table : { u"invoice_detail", u"layaway" }) {
        std::map<int, NumberGroup> items;
        if (!readPeriodSumsByNumber(table, firstDate, lastDate, u"quantity", u"identityitemno", items, error))
            return 0;
        for (const auto& [number, item] : items) {
            if (!item.sums.empty())
                units[number] += item.sums.front();
        }
    }
    for (const auto& [number, sold] : units)
        quantities[number] = sumAsDouble(sold);
    return 1;
}

int readItemCostOfSales(const vokString& itemNumber, const vokString& date, double fallbackPrice, double quantity,
    double& cost, vokString& error)
{
    cost = 0.0;
    if (quantity <= 0)
        return 1;
    vokString number;
    if (!reportRecordNumber(itemNumber, u"item number", number, error) || !checkReportDate(date, error))
        return 0;
    struct Receipt {
        vokString date;
        double price;
        double quantity;
    };
    std::vector<Receipt> receipts;
    if (!readActiveRows(
            u"received_inventory",
            { { u"identityitemno", u"=", number, Compare::AsNumber }, { u"sdate", u"<=", date } },
            [&](ScopedRecordset& receipt) {
                receipts.push_back({ receipt.field(u"sdate"), receipt.field(u"unitprice").toDouble(),
                    receipt.field(u"quantity").toDouble() });
            },
            error))
        return 0;
    // Newest first.
    std::stable_sort(receipts.begin(), receipts.end(),
        [](const Receipt& first, const Receipt& second) { return first.date.compare(second.date) > 0; });
    double remaining = quantity;
    for (const Receipt& receipt : receipts) {
        if (remaining == 0.0)
            break;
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
    return 1;
}

int readItemSupplierCost(const vokString& itemNumber, const vokString& supplierNumber, double& price, vokString& error)
{
    price = kNoSupplierPrice;
    vokString item;
    vokString supplier;
    if (!reportRecordNumber(itemNumber, u"item number", item, error)
        || !reportRecordNumber(supplierNumber, u"supplier number", supplier, error))
        return 0;
    double best = kNoSupplierPrice;
    int read = readActiveRows(
        u"received_inventory",
        { { u"identityitemno", u"=", item, Compare::AsNumber },
            { u"identitysupplierno", u"=", supplier, Compare::AsNumber } },
        [&](ScopedRecordset& receipt) { best = std::min(best, receipt.field(u"unitprice").toDouble()); }, error);
    price = best;
    return read;
}

int readItemProfit(const vokString& itemNumber, const vokString& firstDate, const vokString& lastDate,
    ITEMSALESINFO& row, vokString& error)
{
    vokString number;
    if (!reportRecordNumber(itemNumber, u"item number", number, error) || !checkReportDates(firstDate, lastDate, error))
        return -1;
    int found = 0;
    vokString sku;
    vokString description;
    vokString lastCost;
    if (!readActiveRows(
            u"inventory", { { u"identityitemno", u"=", number, Compare::AsNumber } },
            [&](ScopedRecordset& item) {
                if (found++)
                    return;
                sku = item.field(u"scancode");
                description = item.field(u"itemdescription");
                lastCost = item.field(u"lastcost");
            },
            error))
        return -1;
    if (!found)
        return 0;
    ITEMSALESINFO result;
    result.itemNumber = itemNumber;
    result.sku = sku;
    result.description = description;
    if (!readItemSales(itemNumber, firstDate, lastDate, result.salesAmount, result.soldQuantity, error)
        || !readItemCostOfSales(itemNumber, lastDate, lastCost.toDouble(), result.soldQuantity, result.cost, error))
        return -1;
    result.profit = result.salesAmount - result.cost;
    row = result;
    return 1;
}

int getItemSales(const vokString& itemNumber, const vokString& firstDate, const vokString& lastDate, double& amount,
    double& quantity)
{
    vokString error;
    return keepError(readItemSales(itemNumber, firstDate, lastDate, amount, quantity, error), error);
}

int getItemCostOfSales(const vokString& itemNumber, const vokString& date, double fallbackPrice, double quantity,
    double& cost)
{
    vokString error;
    return keepError(readItemCostOfSales(itemNumber, date, fallbackPrice, quantity, cost, error), error);
}

int getItemSupplierCost(const vokString& itemNumber, const vokString& supplierNumber, double& price)
{
    vokString error;
    return keepError(readItemSupplierCost(itemNumber, supplierNumber, price, error), error);
}

int loadItemProfit(const vokString& itemNumber, const vokString& firstDate, const vokString& lastDate, ITEMSALESINFO& row)
{
    vokString error;
    int found = readItemProfit(itemNumber, firstDate, lastDate, row, error);
    keepError(found == -1 ? 0 : 1, error);
    return found == 1 ? 1 : 0;
}
