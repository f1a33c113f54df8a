#include "StationTestSupport.h"

#include "station/DaySummaries.h"

#include <cstdio>

namespace {

using Compute = void (*)(vokDatabase*, const vokString&, DaySummary&);

// A line as "label | quantity | amount", the quantity "-" where the line has none.
std::vector<std::string> shown(const DaySummary& summary)
{
    std::vector<std::string> lines;
    for (const DaySummaryLine& line : summary.lines) {
        char numbers[80];
        if (line.hasQuantity)
            std::snprintf(numbers, sizeof numbers, "%.2f | %.2f", line.quantity, line.amount);
        else
            std::snprintf(numbers, sizeof numbers, "- | %.2f", line.amount);
        lines.push_back(utf8(line.label) + " | " + numbers);
    }
    return lines;
}

struct TableRows {
    const char16_t* table;
    std::vector<Fields> rows;
};

class DaySummariesTest : public StationTest {
protected:
    void put(const TableRows& table)
    {
        for (const Fields& row : table.rows)
            addRows(table.table, { row });
    }

    void seedNames()
    {
        addRows(u"inventory",
            { { { u"identityitemno", u"11" }, { u"itemdescription", u"Coffee" }, { u"isActive", u"Y" } },
                { { u"identityitemno", u"12" }, { u"itemdescription", u"Old gum" }, { u"isActive", u"N" } } });
        addRows(u"department", { { { u"identitydeptno", u"4" }, { u"deptdescription", u"Snacks" } } });
        addRows(u"suppliers", { { { u"identitysupplierno", u"30" }, { u"suppliername", u"Acme Oil" } } });
    }
};

const vokString kDay = u"20250314";

TEST_P(DaySummariesTest, EachGroupSumsTheDatesRowsPerKey)
{
    seedNames();
    struct Case {
        const char* name;
        std::vector<TableRows> tables;
        Compute compute;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        { "three pumps give one fuel row of all twelve dollar values; propane rows add up",
            { { u"fuel_sales",
                  { { { u"sdate", u"20250314" }, { u"pumpnumber", u"1" }, { u"regulardollarssold", u"10.5" },
                        { u"plusdollarssold", u"1" }, { u"superdollarssold", u"2" }, { u"dieseldollarssold", u"3" },
                        { u"regulargallonssold", u"99" } },
                      { { u"sdate", u"20250314" }, { u"pumpnumber", u"2" }, { u"regulardollarssold", u"4" },
                          { u"plusdollarssold", u"5" }, { u"superdollarssold", u"6" }, { u"dieseldollarssold", u"7" } },
                      { { u"sdate", u"20250314" }, { u"pumpnumber", u"3" }, { u"regulardollarssold", u"8" },
                          { u"plusdollarssold", u"" }, { u"superdollarssold", u"9x" }, { u"dieseldollarssold", u"1" } },
                      { { u"sdate", u"20250315" }, { u"pumpnumber", u"1" }, { u"regulardollarssold", u"500" } } } },
                { u"propane_sales",
                    { { { u"sdate", u"20250314" }, { u"dollarssold", u"12.25" } },
                        { { u"sdate", u"20250314" }, { u"dollarssold", u"0.75" } } } } },
            computeFuelSalesSummary, { "FUEL | - | 56.50", "PROPANE | - | 13.00" } },
        { "purchases sum net gallons and amounts per grade; propane stays empty",
            { { u"fuel_purchases",
                { { { u"sdate", u"20250314" }, { u"regnetgallons", u"100" }, { u"regamount", u"250.00" },
                      { u"reggrossgallons", u"105" }, { u"dieselnetgallons", u"40.5" }, { u"dieselamount", u"121.50" },
                      { u"propanenetgallons", u"" }, { u"propaneamount", u"" } },
                    { { u"sdate", u"20250314" }, { u"regnetgallons", u"50" }, { u"regamount", u"130.00" },
                        { u"plusnetgallons", u"10" }, { u"plusamount", u"30.00" } },
                    { { u"sdate", u"20250313" }, { u"supernetgallons", u"999" }, { u"superamount", u"999" } } } } },
            computeFuelPurchasesSummary,
            { "Regular | 150.00 | 380.00", "Plus | 10.00 | 30.00", "Super | 0.00 | 0.00", "Diesel | 40.50 | 121.50",
                "Propane | 0.00 | 0.00" } },
        { "an item sold at two prices is one row of price times quantity; departments follow without quantity",
            { { u"store_item_sales",
                  { { { u"sdate", u"20250314" }, { u"identityitemno", u"11" }, { u"unitprice", u"1.50" },
                        { u"quantity", u"2" }, { u"amount", u"999" } },
                      { { u"sdate", u"20250314" }, { u"identityitemno", u"99" }, { u"unitprice", u"2" },
                          { u"quantity", u"1" } },
                      { { u"sdate", u"20250314" }, { u"identityitemno", u"11" }, { u"unitprice", u"1.25" },
                          { u"quantity", u"4" } },
                      { { u"sdate", u"20250314" }, { u"identityitemno", u"12" }, { u"unitprice", u"0.5" },
                          { u"quantity", u"1" } } } },
                { u"store_department_sales",
                    { { { u"sdate", u"20250314" }, { u"identitydeptno", u"4" }, { u"salesamount", u"20" } },
                        { { u"sdate", u"20250314" }, { u"identitydeptno", u"8" }, { u"salesamount", u"5.5" } },
                        { { u"sdate", u"20250314" }, { u"identitydeptno", u"4" }, { u"salesamount", u"1" } } } } },
            computeStoreSalesSummary,
            { "Coffee | 6.00 | 8.00", "99 | 1.00 | 2.00", "12 | 1.00 | 0.50", "Snacks | - | 21.00",
                "8 | - | 5.50" } },
        { "an item line and a department line of the same number stay two rows",
            { { u"store_purchases",
                { { { u"sdate", u"20250314" }, { u"identityitemno", u"4" }, { u"identitydeptno", u"4" },
                      { u"quantity", u"3" }, { u"unitprice", u"2" }, { u"amount", u"1" }, { u"isDepartment", u"N" } },
                    { { u"sdate", u"20250314" }, { u"identityitemno", u"4" }, { u"identitydeptno", u"4" },
                        { u"quantity", u"3" }, { u"unitprice", u"2" }, { u"amount", u"17.5" }, { u"isDepartment", u"y" } },
                    { { u"sdate", u"20250314" }, { u"identityitemno", u"4" }, { u"quantity", u"1" },
                        { u"unitprice", u"2.5" }, { u"isDepartment", u"" } } } } },
            computeStorePurchasesSummary, { "4 | 4.00 | 8.50", "Snacks | 0.00 | 17.50" } },
        { "assets show their number and sum per number",
            { { u"assets",
                { { { u"sdate", u"20250314" }, { u"identityassetno", u"3" }, { u"amount", u"100" } },
                    { { u"sdate", u"20250314" }, { u"identityassetno", u"1" }, { u"amount", u"" } },
                    { { u"sdate", u"20250314" }, { u"identityassetno", u"3" }, { u"amount", u"2.5" } } } } },
            computeAssetsSummary, { "3 | - | 102.50", "1 | - | 0.00" } },
        { "paid-outs to one vendor show as one row under its name",
            { { u"paidouts",
                { { { u"sdate", u"20250314" }, { u"identityvendorno", u"30" }, { u"amount", u"10" } },
                    { { u"sdate", u"20250314" }, { u"identityvendorno", u"31" }, { u"amount", u"-4" } },
                    { { u"sdate", u"20250314" }, { u"identityvendorno", u"30" }, { u"amount", u"5.55" } } } } },
            computePaidoutsSummary, { "Acme Oil | - | 15.55", "31 | - | -4.00" } },
        { "price adjustments sum per item; no whole units per package gives 0",
            { { u"price_adjustments",
                { { { u"sdate", u"20250314" }, { u"identityitemno", u"11" }, { u"soldunits", u"5" },
                      { u"unitsperpackage", u"2" }, { u"unitprice", u"1.00" }, { u"packageprice", u"1.50" } },
                    { { u"sdate", u"20250314" }, { u"identityitemno", u"77" }, { u"soldunits", u"7" },
                        { u"unitsperpackage", u"3" }, { u"unitprice", u"2" }, { u"packageprice", u"5" } },
                    { { u"sdate", u"20250314" }, { u"identityitemno", u"11" }, { u"soldunits", u"4" },
                        { u"unitsperpackage", u"" }, { u"unitprice", u"1" }, { u"packageprice", u"0" } },
                    { { u"sdate", u"20250314" }, { u"identityitemno", u"78" }, { u"soldunits", u"4" },
                        { u"unitsperpackage", u"0.5" }, { u"unitprice", u"1" }, { u"packageprice", u"0" } } } } },
            computePriceAdjustmentsSummary, { "Coffee | - | -1.00", "77 | - | -2.00", "78 | - | 0.00" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const TableRows& table : c.tables)
            put(table);
        DaySummary summary;
        c.compute(&database(), kDay, summary);
        EXPECT_EQ(shown(summary), c.expected);
        // A second computation shows the same rows, not doubled ones.
        c.compute(&database(), kDay, summary);
        EXPECT_EQ(shown(summary), c.expected);
    }
}

TEST_P(DaySummariesTest, ADayWithoutRowsShowsOnlyTheFuelRows)
{
    struct Case {
        const char* name;
        Compute compute;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        { "fuel sales", computeFuelSalesSummary, { "FUEL | - | 0.00", "PROPANE | - | 0.00" } },
        { "fuel purchases", computeFuelPurchasesSummary,
            { "Regular | 0.00 | 0.00", "Plus | 0.00 | 0.00", "Super | 0.00 | 0.00", "Diesel | 0.00 | 0.00",
                "Propane | 0.00 | 0.00" } },
        { "store sales", computeStoreSalesSummary, {} },
        { "store purchases", computeStorePurchasesSummary, {} },
        { "assets", computeAssetsSummary, {} },
        { "paid-outs", computePaidoutsSummary, {} },
        { "price adjustments", computePriceAdjustmentsSummary, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DaySummary summary;
        summary.lines.push_back(DaySummaryLine());
        c.compute(&database(), kDay, summary);
        EXPECT_EQ(shown(summary), c.expected);
    }
}

// Only the server can lose a table under the program.
using DaySummariesServerTest = DaySummariesTest;

TEST_P(DaySummariesServerTest, ATableThatCannotBeReadLeavesItsPartEmpty)
{
    addRows(u"fuel_sales", { { { u"sdate", u"20250314" }, { u"regulardollarssold", u"3" } } });
    addRows(u"store_item_sales", { { { u"sdate", u"20250314" }, { u"identityitemno", u"5" }, { u"unitprice", u"2" }, { u"quantity", u"1" } } });
    (void)m_db->query("DROP TABLE propane_sales");
    (void)m_db->query("DROP TABLE store_department_sales");
    DaySummary summary;
    computeFuelSalesSummary(&database(), kDay, summary);
    EXPECT_EQ(shown(summary), (std::vector<std::string> { "FUEL | - | 3.00" }));
    computeStoreSalesSummary(&database(), kDay, summary);
    EXPECT_EQ(shown(summary), (std::vector<std::string> { "5 | 1.00 | 2.00" }));
}

STATION_ENGINES(DaySummariesTest);
STATION_SERVER(DaySummariesServerTest);

TEST(PriceAdjustmentTest, WholePackagesAtThePackagePriceLessEveryUnitAtTheUnitPrice)
{
    struct Case {
        const char16_t* sold;
        const char16_t* perPackage;
        const char16_t* unitPrice;
        const char16_t* packagePrice;
        double expected;
    };
    const Case cases[] = {
        { u"5", u"2", u"1.00", u"1.50", -1.0 },
        { u"7", u"3", u"2", u"5", -2.0 },
        { u"6", u"3", u"2", u"7", 2.0 },
        { u"2", u"3", u"2", u"5", 0.0 }, // no whole package
        { u"7.9", u"3.9", u"2", u"5", -2.0 }, // whole numbers of both
        { u"5", u"", u"1", u"1", 0.0 },
        { u"5", u"0", u"1", u"1", 0.0 },
        { u"5", u"0.5", u"1", u"1", 0.0 },
        { u"5", u"-2", u"1", u"1", 0.0 },
        { u"-5", u"2", u"1", u"1.5", 1.0 }, // truncation toward zero: -2 packages, rest -1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(vokString(c.sold)) + " in " + utf8(vokString(c.perPackage)));
        EXPECT_DOUBLE_EQ(computePriceAdjustment(c.sold, c.perPackage, c.unitPrice, c.packagePrice), c.expected);
    }
}

}
