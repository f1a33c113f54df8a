#include "station/DaySummaries.h"

#include "common/DEPARTMENTINFO.h"
#include "common/DepartmentLookup.h"
#include "common/INVENTORYINFO.h"
#include "common/ItemLookup.h"
#include "common/SUPPLIERINFO.h"
#include "common/SupplierLoader.h"
#include "station/DayClosingEntries.h"
#include "station/StationInternal.h"

namespace {

constexpr char16_t kItemKind[] = u"ITEM";
constexpr char16_t kDepartmentKind[] = u"DEPARTMENT";

// Visits every row of the table whose sdate is the date; false when the table cannot be read.
template <class Visit>
bool readDateRows(vokDatabase* database, const char16_t* table, const vokString& date, Visit visit)
{
    ScopedRecordset rows(database);
    if (!rows.addFilter(u"sdate", u"=", date) || !rows.open(table))
        return false;
    for (bool more = rows.moveFirst(); more; more = rows.moveNext())
        visit(rows);
    return true;
}

double number(ScopedRecordset& rows, const char16_t* column)
{
    return rows.field(column).toDouble();
}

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

// The name an entry shows: the active record's, or the number itself when there is none.
vokString itemName(const vokString& key)
{
    INVENTORYINFO item;
    return loadInventoryItem(key, item) ? item.itemName : key;
}

vokString departmentName(const vokString& key)
{
    DEPARTMENTINFO department;
    return loadDepartment(key, department) ? department.name : key;
}

vokString supplierName(const vokString& key)
{
    SUPPLIERINFO supplier;
    return loadSupplier(key, supplier) ? supplier.name : key;
}

}

void computeFuelSalesSummary(vokDatabase* database, const vokString& date, DaySummary& summary)
{
    summary.lines.clear();
    double fuel = 0.0;
    bool fuelRead = readDateRows(database, u"fuel_sales", date, [&fuel](ScopedRecordset& rows) {
        fuel += number(rows, u"plusdollarssold") + number(rows, u"regulardollarssold")
            + number(rows, u"superdollarssold") + number(rows, u"dieseldollarssold");
    });
    if (fuelRead) {
        DaySummaryLine line;
        line.label = u"FUEL";
        line.amount = fuel;
        summary.lines.push_back(line);
    }
    double propane = 0.0;
    bool propaneRead = readDateRows(database, u"propane_sales", date,
        [&propane](ScopedRecordset& rows) { propane += number(rows, u"dollarssold"); });
    if (propaneRead) {
        DaySummaryLine line;
        line.label = u"PROPANE";
        line.amount = propane;
        summary.lines.push_back(line);
    }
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
    double gallons[5] {};
    double amounts[5] {};
    bool read = readDateRows(database, u"fuel_purchases", date, [&](ScopedRecordset& rows) {
        for (int grade = 0; grade < 5; ++grade) {
            gallons[grade] += number(rows, kGrades[grade].gallons);
            amounts[grade] += number(rows, kGrades[grade].amount);
        }
    });
    if (!read)
        return;
    for (int grade = 0; grade < 5; ++grade) {
        DaySummaryLine line;
        line.label = kGrades[grade].label;
        line.quantity = gallons[grade];
        line.amount = amounts[grade];
        line.hasQuantity = true;
        summary.lines.push_back(line);
    }
}

void computeStoreSalesSummary(vokDatabase* database, const vokString& date, DaySummary& summary)
{
    summary.lines.clear();
    DaySummary items;
    (void)readDateRows(database, u"store_item_sales", date, [&items](ScopedRecordset& rows) {
        double quantity = number(rows, u"quantity");
        DaySummaryLine& entry = entryFor(items, rows.field(u"identityitemno"), vokString());
        entry.quantity += quantity;
        entry.amount += number(rows, u"unitprice") * quantity;
    });
    for (DaySummaryLine& line : items.lines) {
        line.label = itemName(line.key);
        line.hasQuantity = true;
        summary.lines.push_back(line);
    }
    DaySummary departments;
    (void)readDateRows(database, u"store_department_sales", date, [&departments](ScopedRecordset& rows) {
        entryFor(departments, rows.field(u"identitydeptno"), vokString()).amount += number(rows, u"salesamount");
    });
    for (DaySummaryLine& line : departments.lines) {
        line.label = departmentName(line.key);
        summary.lines.push_back(line);
    }
}

void computeStorePurchasesSummary(vokDatabase* database, const vokString& date, DaySummary& summary)
{
    summary.lines.clear();
    (void)readDateRows(database, u"store_purchases", date, [&summary](ScopedRecordset& rows) {
        if (isFlagSet(rows.field(u"isDepartment"))) {
            entryFor(summary, rows.field(u"identitydeptno"), kDepartmentKind).amount += number(rows, u"amount");
            return;
        }
        double quantity = number(rows, u"quantity");
        DaySummaryLine& entry = entryFor(summary, rows.field(u"identityitemno"), kItemKind);
        entry.amount += quantity * number(rows, u"unitprice");
        entry.quantity += quantity;
    });
    for (DaySummaryLine& line : summary.lines) {
        line.label = line.kind.equals(kDepartmentKind) ? departmentName(line.key) : itemName(line.key);
        line.hasQuantity = true;
    }
}

void computeAssetsSummary(vokDatabase* database, const vokString& date, DaySummary& summary)
{
    summary.lines.clear();
    (void)readDateRows(database, u"assets", date, [&summary](ScopedRecordset& rows) {
        entryFor(summary, rows.field(u"identityassetno"), vokString()).amount += number(rows, u"amount");
    });
    for (DaySummaryLine& line : summary.lines)
        line.label = line.key;
}

void computePaidoutsSummary(vokDatabase* database, const vokString& date, DaySummary& summary)
{
    summary.lines.clear();
    (void)readDateRows(database, u"paidouts", date, [&summary](ScopedRecordset& rows) {
        entryFor(summary, rows.field(u"identityvendorno"), vokString()).amount += number(rows, u"amount");
    });
    for (DaySummaryLine& line : summary.lines)
        line.label = supplierName(line.key);
}

void computePriceAdjustmentsSummary(vokDatabase* database, const vokString& date, DaySummary& summary)
{
    summary.lines.clear();
    (void)readDateRows(database, u"price_adjustments", date, [&summary](ScopedRecordset& rows) {
        entryFor(summary, rows.field(u"identityitemno"), vokString()).amount += computePriceAdjustment(
            rows.field(u"soldunits"), rows.field(u"unitsperpackage"), rows.field(u"unitprice"), rows.field(u"packageprice"));
    });
    for (DaySummaryLine& line : summary.lines)
        line.label = itemName(line.key);
}

double computePriceAdjustment(const vokString& soldUnits, const vokString& unitsPerPackage,
    const vokString& unitPrice, const vokString& packagePrice)
{
    return computePackageAdjustment(soldUnits, unitsPerPackage, unitPrice, packagePrice).amount;
}
