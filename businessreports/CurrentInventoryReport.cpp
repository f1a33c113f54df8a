/*
 * Works out the stock of each active item that is not a package and shows it as a report. It
 * collects the items first, then gets the movement totals of all items in one call and joins the
 * two in memory by item number. A failure in either read is returned instead of a report with
 * wrong counts.
 */
#include "businessreports/CurrentInventoryReport.h"

#include "businessreports/FixedReport.h"
#include "businessreports/FixedReportInternal.h"
#include "common/ItemLookup.h"

#include <map>

Status computeCurrentInventoryReport(FixedReport& report)
{
    report = FixedReport();
    report.title = u"Current Inventory";
    report.columns = {
        { u"itemno", u"Item#", 10, kReportCentred, 20 },
        { u"itemname", u"Item Name", 20, kReportCentred, 80 },
        { u"initialinventory", u"Initial", 10, kReportCentred, 20 },
        { u"purchases", u"Purchases", 10, kReportRight, 20 },
        { u"sales", u"Sales", 10, kReportRight, 20 },
        { u"returns", u"Returns", 10, kReportRight, 20 },
        { u"currentinventory", u"Current", 10, kReportRight, 20 },
    };
    // Keeps the three texts needed after the item table is closed; the initial count stays text
    // until the rows are built.
    struct Item {
        vokString number;
        vokString name;
        vokString initial;
    };
    std::vector<Item> items;
    // The items are read first, and the movements of all of them once the item table is closed.
    Status status = readActiveRows(u"inventory", {}, [&](ScopedRecordset& row) {
        vokString package = row.field(u"groupitem");
        // The flag is trimmed before the comparison, so a value padded with blanks still marks a
        // package.
        if (package.trim().equals(vokString(u"Y")))
            return;
        items.push_back({ row.field(u"identityitemno"), row.field(u"itemdescription"), row.field(u"initialinventory") });
    });
    // Without items the status is a success, and the report goes back with its columns and no
    // rows, sparing the movement query.
    if (!status || items.empty())
        return status;
    // A movement table that cannot be read would show wrong counts: no report then.
    std::map<int, ItemMovementTotals> movements;
    if (Status status = getItemMovementTotals(movements); !status)
        return status;
    for (const Item& item : items) {
        ItemMovementTotals moved;
        // An item that never moved has no entry and keeps the totals of a fresh
        // ItemMovementTotals.
        if (auto found = movements.find(item.number.toInt()); found != movements.end())
            moved = found->second;
        double initial = item.initial.toDouble();
        // Returns go back into stock: 10 at the start, 5 purchased, 3 sold and 1 returned leave
        // 13.
        double current = initial + moved.purchased - moved.sold + moved.returned;
        std::vector<vokString>& row = report.addRow();
        report.set(row, u"itemno", item.number);
        report.set(row, u"itemname", item.name);
        report.set(row, u"initialinventory", reportQuantity(initial));
        report.set(row, u"purchases", reportQuantity(moved.purchased));
        report.set(row, u"sales", reportQuantity(moved.sold));
        report.set(row, u"returns", reportQuantity(moved.returned));
        report.set(row, u"currentinventory", reportQuantity(current));
    }
    return Status();
}

void showCurrentInventoryReport(vokWindow* parent)
{
    computeAndShow(parent, computeCurrentInventoryReport);
}
