/*
 * Builds three item reports and one vendor report as rows of a FixedReport. Each compute function
 * resets the report, declares its columns, checks its arguments, reads the list of items or
 * suppliers into memory, and only then reads the figures and adds the rows. The two quantity
 * reports share computeItemSalesReport, which gets the figures of all items from one call, while
 * the profit and vendor reports make one call per entry. A failure can come after some rows were
 * added, so the returned Status, not the report, tells whether there is something to show.
 */
#include "businessreports/ProductReports.h"

#include "businessreports/FixedReport.h"
#include "businessreports/FixedReportInternal.h"
#include "businessreports/ItemSalesQueries.h"
#include "common/INVENTORYINFO.h"
#include "common/ItemLookup.h"
#include "framework/MoneyText.h"

#include <map>

namespace {

// The identifying texts of every active item, read before any of its figures so that the item
// table is closed while the figures are read.
Status readItems(std::vector<ITEMSALESINFO>& items)
{
    return readActiveRows(u"inventory", {}, [&](ScopedRecordset& row) {
        // Only the three texts are set; the figures keep their 0.0, which is what an item without
        // sales later shows.
        ITEMSALESINFO item;
        item.itemNumber = row.field(u"identityitemno");
        item.sku = row.field(u"scancode");
        item.description = row.field(u"itemdescription");
        items.push_back(item);
    });
}

// Picks both the query that supplies the figures and the column ids that each row fills.
enum class Shown {
    QuantityAndAmount,
    QuantityOnly,
};

// Adds one row per active item, sold or not. The caller must reset the report and declare its
// columns first, because this function only appends rows.
Status computeItemSalesReport(
    const vokString& firstDate, const vokString& lastDate, Shown shown, FixedReport& report)
{
    std::vector<ITEMSALESINFO> items;
    Status status;
    // The dates are checked before the item table is read, and the first failure ends the chain
    // and is the status returned.
    if (!(status = checkReportDates(firstDate, lastDate)) || !(status = readItems(items)))
        return status;
    // Quantities alone are sums of a column, asked for all items at once; amounts are sums of
    // price times quantity, added up line by line in one read of the period's lines.
    std::map<int, double> sold;
    // Only the map that belongs to shown is filled; the other stays empty. With no items neither
    // query runs and the report has columns but no rows.
    std::map<int, ItemPeriodSales> sales;
    if (!items.empty()
        && !(status = shown == Shown::QuantityOnly ? readSoldQuantities(firstDate, lastDate, sold)
                                                   : readPeriodItemSales(firstDate, lastDate, sales)))
        return status;
    for (ITEMSALESINFO& item : items) {
        // The number as a condition on it would compare it; a damaged one matches no line.
        vokString number;
        const bool numbered = reportRecordNumber(item.itemNumber, u"item number", number).ok();
        if (numbered && shown == Shown::QuantityOnly) {
            // No entry means no sale in the period, so the item is listed with 0 rather than left
            // out.
            auto found = sold.find(number.toInt());
            item.soldQuantity = found == sold.end() ? 0.0 : found->second;
        } else if (auto found = sales.find(number.toInt()); numbered && found != sales.end()) {
            // A damaged number fails the test above in both reports, so its row keeps the zeros.
            item.salesAmount = found->second.amount;
            item.soldQuantity = found->second.quantity;
        }
        std::vector<vokString>& row = report.addRow();
        report.set(row, u"identityitemno", item.itemNumber);
        report.set(row, u"scancode", item.sku);
        report.set(row, u"itemdescription", item.description);
        const vokString quantity = reportQuantity(item.soldQuantity);
        // The ids must match the caller's column list: the popularity report calls its column
        // soldquantity, the summary calls it quantity.
        if (shown == Shown::QuantityOnly) {
            report.set(row, u"soldquantity", quantity);
        } else {
            report.set(row, u"quantity", quantity);
            report.set(row, u"amount", moneyText(item.salesAmount));
        }
    }
    return Status();
}

}

Status computeSalesSummaryByProductReport(const vokString& firstDate, const vokString& lastDate, FixedReport& report)
{
    report = FixedReport();
    report.title = u"Sales Summary by Product";
    report.columns = {
        { u"identityitemno", u"Item No.", 1, kReportCentred, 20 },
        { u"scancode", u"SKU", 1, kReportCentred, 20 },
        { u"itemdescription", u"Description", 4, kReportCentred, 60 },
        { u"quantity", u"Quantity", 1, kReportRight, 20 },
        { u"amount", u"Amount", 1, kReportRight, 20 },
    };
    return computeItemSalesReport(firstDate, lastDate, Shown::QuantityAndAmount, report);
}

Status computeProductPopularityReport(const vokString& firstDate, const vokString& lastDate, FixedReport& report)
{
    report = FixedReport();
    report.title = u"Product Popularity Report";
    report.columns = {
        { u"identityitemno", u"Item#", 1, kReportCentred, 20 },
        { u"scancode", u"SKU", 1, kReportCentred, 20 },
        { u"itemdescription", u"Description", 2, kReportCentred, 60 },
        { u"soldquantity", u"Sold Quantity", 1, kReportRight, 20 },
    };
    return computeItemSalesReport(firstDate, lastDate, Shown::QuantityOnly, report);
}

// Lists only items whose number is sound and whose row is found, so it can have fewer rows than
// the other item reports. The first failed read ends the whole report.
Status computeProfitsReport(const vokString& firstDate, const vokString& lastDate, FixedReport& report)
{
    report = FixedReport();
    report.title = u"Profits Report";
    report.columns = {
        { u"identityitemno", u"Item No.", 1, kReportCentred, 20 },
        { u"scancode", u"Item Sku", 1, kReportCentred, 20 },
        { u"itemdescription", u"Item Name", 2, kReportCentred, 80 },
        { u"saleamount", u"Item Sales", 1, kReportRight, 20 },
        { u"cost", u"Item Cost", 1, kReportRight, 20 },
        { u"profit", u"Item Profits", 1, kReportRight, 20 },
    };
    std::vector<ITEMSALESINFO> items;
    Status status;
    if (!(status = checkReportDates(firstDate, lastDate)) || !(status = readItems(items)))
        return status;
    for (const ITEMSALESINFO& item : items) {
        // A damaged item number finds no item row.
        vokString number;
        if (!reportRecordNumber(item.itemNumber, u"item number", number))
            continue;
        // Declared inside the loop so that each item starts from zeros and empty texts and nothing
        // of the previous item carries over.
        ITEMSALESINFO figures;
        bool found = false;
        if (!(status = readItemProfit(item.itemNumber, firstDate, lastDate, figures, found)))
            return status;
        if (!found)
            continue;
        // The texts come from the same read as the figures, not from the list made earlier.
        std::vector<vokString>& row = report.addRow();
        report.set(row, u"identityitemno", figures.itemNumber);
        report.set(row, u"scancode", figures.sku);
        report.set(row, u"itemdescription", figures.description);
        report.set(row, u"saleamount", moneyText(figures.salesAmount));
        report.set(row, u"cost", moneyText(figures.cost));
        report.set(row, u"profit", moneyText(figures.profit));
    }
    return Status();
}

// One row per active supplier, whether or not it delivered the item. Unlike a damaged number in
// the item lists, a damaged itemNumber here refuses the whole report before any read.
Status computeProductCostByVendorReport(const vokString& itemNumber, FixedReport& report)
{
    report = FixedReport();
    report.title = u"Product Cost by Vendor";
    report.columns = {
        { u"vendorno", u"Vendor#", 1, kReportCentred, 20 },
        { u"vendorname", u"Vendor Name", 3, kReportCentred, 60 },
        { u"cost", u"Cost", 1, kReportCentred, 20 },
    };
    vokString number;
    if (Status status = reportRecordNumber(itemNumber, u"item number", number); !status)
        return status;
    INVENTORYINFO product;
    loadInventoryItem(itemNumber, product);
    report.lines.push_back({ 8, vokString(), vokString(u"Product Name: ") + product.itemName });
    // The suppliers are collected first, so the price of each is read after the walk through their
    // table has ended.
    std::vector<VENDORCOSTINFO> vendors;
    Status status = readActiveRows(u"suppliers", {}, [&](ScopedRecordset& row) {
        VENDORCOSTINFO vendor;
        vendor.supplierNumber = row.field(u"identitysupplierno");
        vendor.supplierName = row.field(u"suppliername");
        vendors.push_back(vendor);
    });
    if (!status)
        return status;
    for (VENDORCOSTINFO& vendor : vendors) {
        // A damaged supplier number delivered nothing: the query leaves the price of no delivery.
        vokString supplier;
        const bool numbered = reportRecordNumber(vendor.supplierNumber, u"supplier number", supplier).ok();
        // The price is asked for even when the number is damaged; a failure then is passed over
        // and the row still appears. For a sound number a failure ends the report.
        if (!(status = readItemSupplierCost(itemNumber, vendor.supplierNumber, vendor.unitPrice)) && numbered)
            return status;
        std::vector<vokString>& row = report.addRow();
        report.set(row, u"vendorno", vendor.supplierNumber);
        report.set(row, u"vendorname", vendor.supplierName);
        report.set(row, u"cost", moneyText(vendor.unitPrice));
    }
    // A fresh Status is needed: status may still hold the passed-over failure of a last supplier
    // with a damaged number.
    return Status();
}

void showSalesSummaryByProductReport(vokWindow* parent, const vokString& firstDate, const vokString& lastDate)
{
    // The compute function is handed over uncalled, with its arguments after it; computeAndShow is
    // the one shared path for all four reports.
    computeAndShow(parent, computeSalesSummaryByProductReport, firstDate, lastDate);
}

void showProfitsReport(vokWindow* parent, const vokString& firstDate, const vokString& lastDate)
{
    computeAndShow(parent, computeProfitsReport, firstDate, lastDate);
}

void showProductPopularityReport(vokWindow* parent, const vokString& firstDate, const vokString& lastDate)
{
    computeAndShow(parent, computeProductPopularityReport, firstDate, lastDate);
}

void showProductCostByVendorReport(vokWindow* parent, const vokString& itemNumber)
{
    computeAndShow(parent, computeProductCostByVendorReport, itemNumber);
}
