#include "station/ShortOver.h"

#include "common/TableResults.h"
#include "framework/MoneyText.h"
#include "framework/PlainDecimal.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "station/DaySummaries.h"
#include "station/NameTables.h"

#include <set>

namespace {

// The sums of the columns over the rows of the date, in one group or one per key of a column.
Status sumDay(const char16_t* table, const vokString& date, std::vector<vokString> columns, const char16_t* groupColumn,
    SumsResult& result)
{
    SumsRequest request { table, { ResultFilter { u"sdate", u"=", date, 0 } }, std::move(columns), SumAs::Decimal,
        groupColumn };
    TableResults results(theApplication.getDatabase());
    return results.sums(request, result);
}

// Every sum of the result added up.
std::int64_t allSums(const SumsResult& result)
{
    std::int64_t millionths = 0;
    for (const SumsGroup& group : result.groups)
        for (std::int64_t sum : group.sums)
            millionths += sum;
    return millionths;
}

// The texts of the columns over the rows of the date in a table, in the table's order; a failure
// when it cannot be read.
Status readDay(const char16_t* table, const vokString& date, std::vector<vokString> columns, RowsResult& rows)
{
    RowsRequest request { table, { ResultFilter { u"sdate", u"=", date, 0 } }, std::move(columns) };
    TableResults results(theApplication.getDatabase());
    return results.rows(request, rows);
}

// The store's sales by item over the date.
Status sumItemSales(const vokString& date, double& items)
{
    RowsResult sales;
    if (Status status = readDay(u"store_item_sales", date, { u"quantity", u"unitprice" }, sales); !status)
        return status;
    for (std::size_t row = 0; row < sales.rows(); ++row)
        items += decimalValue(sales.value(row, 0)) * decimalValue(sales.value(row, 1));
    return Status();
}

// The department lines: the first for the departments without a line of their own, then one for
// each department flagged to be reported on its own that has no active item.
Status departmentLines(std::vector<ShortOverLine>& lines)
{
    lines = { ShortOverLine { u"0", u"Store Sales By Department", 0.0 } };
    // The department numbers of the active items, asked for as the groups of a count.
    SumsResult itemsByDepartment;
    TableResults results(theApplication.getDatabase());
    SumsRequest request { u"inventory", { activeRowsFilter() }, {}, SumAs::Decimal, u"identitydeptno" };
    if (Status status = results.sums(request, itemsByDepartment); !status)
        return status;
    std::set<int> departmentsWithItems;
    for (const SumsGroup& group : itemsByDepartment.groups)
        departmentsWithItems.insert(numericKey(group.key));
    ScopedRecordset departments(theApplication.getDatabase());
    Status status;
    if (!(status = departments.addFilter(u"isActive", u"<>", u"N")) || !(status = departments.open(u"department")))
        return status;
    for (bool more = departments.moveFirst(); more; more = departments.moveNext()) {
        if (!departments.flag(u"reportedseparately"))
            continue;
        vokString number = departments.field(u"identitydeptno");
        if (departmentsWithItems.count(numericKey(number)) == 0)
            lines.push_back(ShortOverLine { number, departments.field(u"deptdescription"), 0.0 });
    }
    return Status();
}

// The store's sales by department over the date, each on its line (on the first when its
// department has none).
Status sumDepartmentSales(const vokString& date, std::vector<ShortOverLine>& lines)
{
    SumsResult sales;
    if (Status status = sumDay(u"store_department_sales", date, { u"salesamount" }, u"identitydeptno", sales); !status)
        return status;
    std::vector<std::int64_t> millionths(lines.size(), 0);
    for (const SumsGroup& group : sales.groups) {
        std::size_t target = 0;
        for (std::size_t line = 0; line < lines.size(); ++line)
            if (lines[line].key.compare(group.key) == 0) {
                target = line;
                break;
            }
        millionths[target] += group.sums.front();
    }
    for (std::size_t line = 0; line < lines.size(); ++line)
        lines[line].amount = sumAsDouble(millionths[line]);
    return Status();
}

// What the day's price adjustments took off: the units sold at the unit price less the packages
// they make at the package price.
Status sumPriceAdjustments(const vokString& date, double& adjusted)
{
    RowsResult adjustments;
    if (Status status = readDay(
            u"price_adjustments", date, { u"unitsperpackage", u"soldunits", u"unitprice", u"packageprice" }, adjustments);
        !status)
        return status;
    for (std::size_t row = 0; row < adjustments.rows(); ++row) {
        double perPackage = decimalValue(adjustments.value(row, 0));
        if (!(perPackage > 0))
            continue;
        double sold = decimalValue(adjustments.value(row, 1));
        adjusted += sold * decimalValue(adjustments.value(row, 2))
            - sold / perPackage * decimalValue(adjustments.value(row, 3));
    }
    return Status();
}

// The day's assets, each by its type's name (its number when the type has none).
Status readAssets(const vokString& date, ShortOverResult& result)
{
    NameLookup assetTypes;
    RowsResult assets;
    Status status;
    if (!(status = assetTypes.load(u"assettypes", u"identityassetno", u"assettype", 0))
        || !(status = readDay(u"assets", date, { u"identityassetno", u"amount" }, assets)))
        return status;
    for (std::size_t row = 0; row < assets.rows(); ++row) {
        vokString number = assets.text(row, 0);
        vokString description = number;
        assetTypes.find(number, description);
        vokString amount = assets.text(row, 1);
        result.actuallyHaveLines.push_back(ShortOverListLine { description, amount });
        result.have += amount.toDouble();
    }
    return Status();
}

}

vokString formatShortOverFigure(double value)
{
    return moneyText(value);
}

Status computeShortOverFigures(const vokString& date, ShortOverResult& result)
{
    result = ShortOverResult();
    result.date = date;
    auto addShould = [&](const vokString& description, const vokString& amount) {
        result.shouldHaveLines.push_back(ShortOverListLine { description, amount });
    };

    // The dollars of the four grades and of propane, as the day panel's Fuel Sales group totals them.
    std::int64_t gradeDollars = 0;
    std::int64_t propaneDollars = 0;
    vokDatabase* database = theApplication.getDatabase();
    Status status;
    if (!(status = sumFuelDollars(database, date, gradeDollars))
        || !(status = sumPropaneDollars(database, date, propaneDollars)))
        return status;
    double fuel = sumAsDouble(gradeDollars + propaneDollars);
    addShould(u"Fuel Sales", moneyText(fuel));
    result.shouldHave = fuel;

    double items = 0.0;
    if (!(status = sumItemSales(date, items)))
        return status;
    addShould(u"Store Sales By Item", moneyText(items));
    result.shouldHave += items;

    std::vector<ShortOverLine> lines;
    if (!(status = departmentLines(lines)) || !(status = sumDepartmentSales(date, lines)))
        return status;
    for (const ShortOverLine& line : lines) {
        addShould(line.description, moneyText(line.amount));
        result.shouldHave += line.amount;
    }

    SumsResult paidouts;
    if (!(status = sumDay(u"paidouts", date, { u"amount" }, u"", paidouts)))
        return status;
    double paid = sumAsDouble(allSums(paidouts));
    addShould(u"MONEY OUT", vokString(u"-") + moneyText(paid));
    result.shouldHave -= paid;

    double adjusted = 0.0;
    if (!(status = sumPriceAdjustments(date, adjusted)))
        return status;
    addShould(u"PRICE ADJUSTMENTS", vokString(u"-") + moneyText(adjusted));
    result.shouldHave -= adjusted;

    if (!(status = readAssets(date, result)))
        return status;
    result.shortOver = result.have - result.shouldHave;
    return Status();
}
