/*
 * Condenses a business date's rows into summary lines, one table or pair of tables per function.
 * Fuel and propane figures come as column sums from sumDate, while the other summaries visit the
 * rows and add them up in entries found by key and kind. Names are put on the lines only after the
 * rows are read, through one NameTables per summary. Each function empties the caller's summary
 * first, so a table that cannot be read leaves its lines out instead of keeping old ones.
 */
#include "station/DaySummaries.h"

#include "common/TableResults.h"
#include "framework/vokDatabase.h"
#include "station/DateRow.h"
#include "station/DayClosingEntries.h"
#include "station/NameTables.h"
#include "station/StationInternal.h"

#include <cstdint>
#include <iterator>
#include <vector>

namespace {

// The kinds keep item 5 and department 5 apart when both stand in one list.
constexpr char16_t kItemKind[] = u"ITEM";
constexpr char16_t kDepartmentKind[] = u"DEPARTMENT";

// The entry of a key and kind, made at the end of the list when it is new, so that the
// entries stay in the order of each key's first row.
DaySummaryLine& entryFor(DaySummary& summary, const vokString& key, const vokString& kind)
{
    for (DaySummaryLine& line : summary.lines) {
        if (line.key.equals(key) && line.kind.equals(kind))
            return line;
    }
    DaySummaryLine line;
    line.key = key;
    line.kind = kind;
    summary.lines.push_back(line);
    return summary.lines.back();
}

// The name an entry shows: the first active record's of its number, or the number itself when
// there is none (or the table cannot be read). Each name table is read once per summary.
vokString nameOf(NameTables& names, const char16_t* table, const char16_t* numberColumn, const char16_t* textColumn,
    const vokString& key)
{
    const NameLookup* lookup = nullptr;
    vokString name;
    // The && matters here: lookup is set only when get succeeds, and find is not reached
    // otherwise.
    return names.get(table, numberColumn, textColumn, 1, lookup) && lookup->find(key, name) ? name : key;
}

vokString itemName(NameTables& names, const vokString& key)
{
    return nameOf(names, u"inventory", u"identityitemno", u"itemdescription", key);
}

vokString departmentName(NameTables& names, const vokString& key)
{
    return nameOf(names, u"department", u"identitydeptno", u"deptdescription", key);
}

vokString supplierName(NameTables& names, const vokString& key)
{
    return nameOf(names, u"suppliers", u"identitysupplierno", u"suppliername", key);
}

}

// The two lines are independent: if fuel cannot be read, propane is still listed. A date that
// reads well but has no rows gets its line all the same, with 0.
void computeFuelSalesSummary(vokDatabase* database, const vokString& date, DaySummary& summary)
{
    summary.lines.clear();
    std::int64_t dollars = 0;
    if (sumFuelDollars(database, date, dollars)) {
        DaySummaryLine line;
        line.label = u"FUEL";
        line.amount = sumAsDouble(dollars);
        summary.lines.push_back(line);
    }
    if (sumPropaneDollars(database, date, dollars)) {
        DaySummaryLine line;
        line.label = u"PROPANE";
        line.amount = sumAsDouble(dollars);
        summary.lines.push_back(line);
    }
}

// The grades are added as whole millionths, so no rounding creeps in: 10.10 and 0.20 are 10100000
// + 200000 = 10300000. On failure dollars keeps the value it had.
Status sumFuelDollars(vokDatabase* database, const vokString& date, std::int64_t& dollars)
{
    std::vector<std::int64_t> grades;
    if (Status status = sumDate(database, u"fuel_sales", date,
            { u"plusdollarssold", u"regulardollarssold", u"superdollarssold", u"dieseldollarssold" }, grades);
        !status)
        return status;
    dollars = grades[0] + grades[1] + grades[2] + grades[3];
    return Status();
}

Status sumPropaneDollars(vokDatabase* database, const vokString& date, std::int64_t& dollars)
{
    std::vector<std::int64_t> propane;
    if (Status status = sumDate(database, u"propane_sales", date, { u"dollarssold" }, propane); !status)
        return status;
    dollars = propane[0];
    return Status();
}

void computeFuelPurchasesSummary(vokDatabase* database, const vokString& date, DaySummary& summary)
{
    struct Grade {
        const char16_t* label;
        const char16_t* gallons;
        const char16_t* amount;
    };
    static constexpr Grade kGrades[] = {
        { u"Regular", u"regnetgallons", u"regamount" },
        { u"Plus", u"plusnetgallons", u"plusamount" },
        { u"Super", u"supernetgallons", u"superamount" },
        { u"Diesel", u"dieselnetgallons", u"dieselamount" },
        { u"Propane", u"propanenetgallons", u"propaneamount" },
    };
    summary.lines.clear();
    std::vector<vokString> columns;
    // Gallons and amount alternate, so grade n has its gallons at 2n and its amount at 2n + 1;
    // Super, the grade at index 2, is read from sums 4 and 5. The loop below relies on this order.
    for (const Grade& grade : kGrades) {
        columns.emplace_back(grade.gallons);
        columns.emplace_back(grade.amount);
    }
    std::vector<std::int64_t> sums;
    if (!sumDate(database, u"fuel_purchases", date, std::move(columns), sums))
        return;
    for (std::size_t grade = 0; grade < std::size(kGrades); ++grade) {
        DaySummaryLine line;
        line.label = kGrades[grade].label;
        line.quantity = sumAsDouble(sums[2 * grade]);
        line.amount = sumAsDouble(sums[2 * grade + 1]);
        line.hasQuantity = true;
        summary.lines.push_back(line);
    }
}

void computeStoreSalesSummary(vokDatabase* database, const vokString& date, DaySummary& summary)
{
    summary.lines.clear();
    // Items and departments are collected in lists of their own because both use an empty kind; in
    // one list an item and a department with the same number would merge. It also puts all items
    // before the departments.
    DaySummary items;
    readDateRows(database, u"store_item_sales", date, { u"identityitemno", u"quantity", u"unitprice" },
        [&items](const DateRow& row) {
            double quantity = row.number(1);
            DaySummaryLine& entry = entryFor(items, row[0], vokString());
            entry.quantity += quantity;
            // The price is multiplied row by row, since one item can be sold at several prices on
            // a date: 2 at 1.50 and 1 at 2.00 make a quantity of 3 and an amount of 5.00.
            entry.amount += row.number(2) * quantity;
        });
    NameTables names;
    // The loop sets the label on the collected line itself and then copies that line into the
    // caller's summary.
    for (DaySummaryLine& line : items.lines) {
        line.label = itemName(names, line.key);
        line.hasQuantity = true;
        summary.lines.push_back(line);
    }
    DaySummary departments;
    readDateRows(database, u"store_department_sales", date, { u"identitydeptno", u"salesamount" },
        [&departments](const DateRow& row) { entryFor(departments, row[0], vokString()).amount += row.number(1); });
    for (DaySummaryLine& line : departments.lines) {
        line.label = departmentName(names, line.key);
        summary.lines.push_back(line);
    }
}

void computeStorePurchasesSummary(vokDatabase* database, const vokString& date, DaySummary& summary)
{
    summary.lines.clear();
    readDateRows(database, u"store_purchases", date,
        { u"isDepartment", u"identitydeptno", u"amount", u"identityitemno", u"quantity", u"unitprice" },
        [&summary](const DateRow& row) {
            // The flag decides which columns count: a department row gives its number and a ready
            // amount, an item row its number, quantity and unit price. Both kinds share one list,
            // in the order of their first rows.
            if (isFlagSet(row[0])) {
                entryFor(summary, row[1], kDepartmentKind).amount += row.number(2);
                return;
            }
            double quantity = row.number(4);
            DaySummaryLine& entry = entryFor(summary, row[3], kItemKind);
            entry.amount += quantity * row.number(5);
            entry.quantity += quantity;
        });
    NameTables names;
    for (DaySummaryLine& line : summary.lines) {
        // The kind is needed once more here, because the key alone does not tell which name table
        // it belongs to.
        line.label = line.kind.equals(kDepartmentKind) ? departmentName(names, line.key) : itemName(names, line.key);
        line.hasQuantity = true;
    }
}

void computeAssetsSummary(vokDatabase* database, const vokString& date, DaySummary& summary)
{
    summary.lines.clear();
    readDateRows(database, u"assets", date, { u"identityassetno", u"amount" },
        [&summary](const DateRow& row) { entryFor(summary, row[0], vokString()).amount += row.number(1); });
    // No name table is read for assets, so the line shows the asset number itself.
    for (DaySummaryLine& line : summary.lines)
        line.label = line.key;
}

void computePaidoutsSummary(vokDatabase* database, const vokString& date, DaySummary& summary)
{
    summary.lines.clear();
    readDateRows(database, u"paidouts", date, { u"identityvendorno", u"amount" },
        [&summary](const DateRow& row) { entryFor(summary, row[0], vokString()).amount += row.number(1); });
    NameTables names;
    for (DaySummaryLine& line : summary.lines)
        line.label = supplierName(names, line.key);
}

void computePriceAdjustmentsSummary(vokDatabase* database, const vokString& date, DaySummary& summary)
{
    summary.lines.clear();
    readDateRows(database, u"price_adjustments", date,
        { u"identityitemno", u"soldunits", u"unitsperpackage", u"unitprice", u"packageprice" },
        [&summary](const DateRow& row) {
            // Each row is computed alone before it is added, because packages are counted per
            // sale. Two rows of 2 units with 3 per package hold no whole package and add 0,
            // although 4 units in one row would make one package and a rest of 1.
            entryFor(summary, row[0], vokString()).amount += computePriceAdjustment(row[1], row[2], row[3], row[4]);
        });
    NameTables names;
    for (DaySummaryLine& line : summary.lines)
        line.label = itemName(names, line.key);
}

// A row whose units per package are not positive adds 0, the amount that computePackageAdjustment
// returns when it computes nothing. Sharing that function keeps the summary in step with the
// figures it gives elsewhere.
double computePriceAdjustment(const vokString& soldUnits, const vokString& unitsPerPackage,
    const vokString& unitPrice, const vokString& packagePrice)
{
    return computePackageAdjustment(soldUnits, unitsPerPackage, unitPrice, packagePrice).amount;
}
