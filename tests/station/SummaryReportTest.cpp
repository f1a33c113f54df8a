/*
 * Checks each section of the summary report, and the report put together from them, against
 * hand-computed tables. The fixture fills the tables with July 2009 rows that include inactive,
 * unknown and out-of-period cases; a test may add rows of its own, computes a section or the whole
 * report for a day or a month, and compares the cells as text and the totals as numbers. Row order
 * is part of what is compared. Days for which the fixture stores nothing, such as 20090720, let a
 * test see its own rows alone while still using the fixture's names. The last test swaps in a
 * database that fails on one table.
 */
#include "station/SummaryReport.h"

#include "support/StationReportsTestSupport.h"

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Turns the cells into UTF-8 strings so that a whole section compares with a literal table in one
// check, and a mismatch prints readable text. Nothing is sorted or trimmed: a blank cell and a "0"
// stay different.
Rows rowsOf(const SummarySection& section)
{
    Rows rows;
    for (const auto& cells : section.rows) {
        std::vector<std::string> row;
        for (const vokString& cell : cells)
            row.push_back(cell.toUtf8());
        rows.push_back(row);
    }
    return rows;
}

// A sale line carries no amount, so the expected amounts are quantity times unit price. It carries
// its own tax rate as well, which leaves the taxcodes table to supply just the name of a code.
StationRow itemSale(const char* date, const char* item, const char* quantity, const char* price, const char* tax,
    const char* rate)
{
    return { { "sdate", date }, { "identityitemno", item }, { "quantity", quantity }, { "unitprice", price },
        { "identitytaxno", tax }, { "taxrate", rate } };
}

// Tests that add rows for a fixture date get them summed with the rows below. Changing a row here
// therefore changes the figures expected in several tests.
class SummaryReportTest : public StationReportsTest {
protected:
    // The rows go in afresh for each test, after the base class has prepared the database.
    void SetUp() override
    {
        StationReportsTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be checked here before rows are added to a database that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Item 2 is inactive and items 4 and 99 have no row here, yet other tables refer to them:
        // the report then shows the key in place of the name. Rows without isActive count as
        // active, as Cola's name in the results shows.
        add("inventory",
            {
                { { "identityitemno", "1" }, { "itemdescription", "Cola" }, { "identitydeptno", "10" } },
                { { "identityitemno", "2" }, { "itemdescription", "Chips" }, { "isActive", "N" } },
                { { "identityitemno", "3" }, { "itemdescription", "Gum" } },
            });
        add("department",
            {
                { { "identitydeptno", "10" }, { "deptdescription", "Grocery" } },
                { { "identitydeptno", "20" }, { "deptdescription", "Tobacco" }, { "isActive", "N" } },
            });
        // Code 3 is inactive, so its line keeps the tax but has a blank name. Code 2, used by one
        // sale at rate 0, is left out of this table.
        add("taxcodes",
            {
                { { "identitysalestaxno", "1" }, { "taxname", "State Tax" } },
                { { "identitysalestaxno", "3" }, { "taxname", "Old Tax" }, { "isActive", "N" } },
                { { "identitysalestaxno", "4" }, { "taxname", "Tiny" } },
            });
        // The sales of 1 and 31 July lie on the edges of the month and must count in it. Those of
        // 30 June and 1 August have a quantity of 100, so that a period one day too wide shows up
        // plainly in the sums.
        add("store_item_sales",
            {
                itemSale("20090715", "1", "3", "1.99", "1", "6"),
                itemSale("20090715", "1", "2", "1.99", "1", "6"),
                itemSale("20090715", "2", "1", "0.50", "2", "0"),
                itemSale("20090715", "99", "1", "1.00", "3", "10"),
                itemSale("20090701", "3", "1", "0.10", "1", "6"),
                itemSale("20090731", "1", "1", "1.00", "1", "6"),
                itemSale("20090801", "1", "100", "1.00", "1", "6"),
                itemSale("20090630", "1", "100", "1.00", "1", "6"),
            });
        // The 999 is a decoy: an item purchase is worth quantity times unit price, 10 x 1.00 =
        // 10.00. For a department purchase the stored amount counts. The row without isDepartment
        // is taken as an item purchase.
        add("store_purchases",
            {
                { { "sdate", "20090715" }, { "identityitemno", "1" }, { "quantity", "10" }, { "unitprice", "1.00" },
                    { "amount", "999" }, { "isDepartment", "N" } },
                { { "sdate", "20090715" }, { "identityitemno", "3" }, { "quantity", "5" }, { "unitprice", "0.20" } },
                { { "sdate", "20090715" }, { "identitydeptno", "10" }, { "amount", "100" }, { "isDepartment", "Y" } },
                { { "sdate", "20090715" }, { "identitydeptno", "10" }, { "amount", "25.5" }, { "isDepartment", "Y" } },
                { { "sdate", "20090801" }, { "identitydeptno", "10" }, { "amount", "500" }, { "isDepartment", "Y" } },
            });
        add("store_department_sales",
            {
                { { "sdate", "20090715" }, { "identitydeptno", "10" }, { "salesamount", "300" } },
                { { "sdate", "20090715" }, { "identitydeptno", "20" }, { "salesamount", "40" } },
                { { "sdate", "20090715" }, { "identitydeptno", "77" }, { "salesamount", "12.5" } },
                { { "sdate", "20090731" }, { "identitydeptno", "10" }, { "salesamount", "0.25" } },
            });
        // An adjustment is the package revenue less the unit revenue. The first row gives 5 / 2 x
        // 3.00 - 5 x 1.75 = -1.25. The second has 0 units per package, so its package part is 0
        // and it gives -4 x 2.50 = -10.00. Together item 3 shows -11.25, and item 4, without
        // package fields, shows -1.00.
        add("price_adjustments",
            {
                { { "sdate", "20090715" }, { "identityitemno", "3" }, { "soldunits", "5" }, { "unitprice", "1.75" },
                    { "unitsperpackage", "2" }, { "packageprice", "3.00" } },
                { { "sdate", "20090715" }, { "identityitemno", "3" }, { "soldunits", "4" }, { "unitprice", "2.50" },
                    { "unitsperpackage", "0" }, { "packageprice", "3.00" } },
                { { "sdate", "20090715" }, { "identityitemno", "4" }, { "soldunits", "1" }, { "unitprice", "1" } },
            });
        add("suppliers",
            {
                { { "identitysupplierno", "5" }, { "suppliername", "Ice Co" } },
                { { "identitysupplierno", "6" }, { "suppliername", "Gone Co" }, { "isActive", "N" } },
            });
        // Vendor "005" has to find supplier "5", so keys that are numbers match by value and not
        // by spelling. The empty amount must still give a row, with 0.00. The row of 1 July is
        // stored last and is expected last in the month.
        add("paidouts",
            {
                { { "sdate", "20090715" }, { "identityvendorno", "5" }, { "description", "Bags" }, { "amount", "12.5" } },
                { { "sdate", "20090715" }, { "identityvendorno", "005" }, { "description", "Ice" }, { "amount", "7" } },
                { { "sdate", "20090715" }, { "identityvendorno", "6" }, { "description", "Misc" }, { "amount", "" } },
                { { "sdate", "20090701" }, { "identityvendorno", "5" }, { "description", "Early" }, { "amount", "1" } },
            });
        // Unlike items and departments, an inactive asset type keeps its name in the report:
        // Checks is shown. An asset without a type, number 9 below, gets a blank name and not its
        // key.
        add("assettypes",
            {
                { { "identityassetno", "1" }, { "assettype", "Cash" } },
                { { "identityassetno", "2" }, { "assettype", "Checks" }, { "isActive", "N" } },
            });
        add("assets",
            {
                { { "sdate", "20090715" }, { "identityassetno", "1" }, { "amount", "250" } },
                { { "sdate", "20090715" }, { "identityassetno", "2" }, { "amount", "95" } },
                { { "sdate", "20090715" }, { "identityassetno", "9" }, { "amount", "20" } },
                { { "sdate", "20090716" }, { "identityassetno", "1" }, { "amount", "260" } },
            });
        add("customers",
            {
                { { "identitycustomerno", "1" }, { "customername", "Ann" } },
                { { "identitycustomerno", "2" }, { "customername", "Bob" }, { "isActive", "N" } },
            });
        // The voided row of 50 must reach neither the rows nor the total: 10 + 5 + 3 = 18.
        // Customer "0001" is matched to "1", and the inactive customer 2 leaves a blank name
        // beside an amount that still counts.
        add("account_sales",
            {
                { { "sdate", "20090715" }, { "identitycustomerno", "1" }, { "itemdescription", "Diesel" }, { "amount", "10" } },
                { { "sdate", "20090715" }, { "identitycustomerno", "2" }, { "itemdescription", "Gas" }, { "amount", "5" } },
                { { "sdate", "20090715" }, { "identitycustomerno", "1" }, { "itemdescription", "Void" }, { "amount", "50" },
                    { "isActive", "N" } },
                { { "sdate", "20090715" }, { "identitycustomerno", "0001" }, { "itemdescription", "Wash" }, { "amount", "3" } },
            });
    }
};

using Compute = Status (*)(const SummaryPeriod&, SummarySection&);

// One expected table: the section function to call, the period to give it and what it must return.
struct SectionCase {
    const char* name;
    Compute compute;
    // True computes July 2009 as a month, false the single day 20090715.
    bool monthly;
    const char* title;
    Rows rows;
    // Holds the totals to check by column name. An empty list, as for the items, means that the
    // case checks no total, not that the section has none.
    std::vector<std::pair<const char16_t*, double>> totals;
};

// The daily and monthly cases share the fixture's rows, so the difference between their tables is
// the effect of the period. For item 1 the month adds the sale of 31 July: quantity 5 + 1 = 6 and
// amount 9.95 + 1.00 = 10.95.
TEST_P(SummaryReportTest, EachSectionForADayAndForAMonth)
{
    // Items appear in the order they are first met, sales before purchases before adjustments,
    // hence 3 and 4 after 99. Tax is summed before rounding: 5 x 1.99 at 6 percent is 0.597, shown
    // as 0.60, and the month adds 0.006 and 0.06 for 0.663, shown as 0.66. Code 2, with no tax at
    // all, gets no line.
    const SectionCase cases[] = {
        { "items, daily", computeItemsSection, false, "Items Sales/Purchases",
            {
                { "1", "Cola", "10", "10.00", "5", "9.95", "" },
                { "2", "2", "0", "0", "1", "0.50", "" },
                { "99", "99", "0", "0", "1", "1.00", "" },
                { "3", "Gum", "5", "1.00", "0", "0", "-11.25" },
                { "4", "4", "0", "0", "0", "0", "-1.00" },
            },
            {} },
        { "items, monthly", computeItemsSection, true, "Items Sales/Purchases",
            {
                { "1", "Cola", "10", "10.00", "6", "10.95", "" },
                { "2", "2", "0", "0", "1", "0.50", "" },
                { "99", "99", "0", "0", "1", "1.00", "" },
                { "3", "Gum", "5", "1.00", "1", "0.10", "-11.25" },
                { "4", "4", "0", "0", "0", "0", "-1.00" },
            },
            {} },
        { "departments, daily", computeDepartmentSection, false, "Department Sales/Purchases",
            {
                { "10", "Grocery", "125.50", "300.00" },
                { "20", "20", "0", "40" },
                { "77", "77", "0", "12.5" },
            },
            { { u"Purchases $", 125.5 }, { u"Sales $", 352.5 } } },
        { "departments, monthly", computeDepartmentSection, true, "Department Sales/Purchases",
            {
                { "10", "Grocery", "125.50", "300.25" },
                { "20", "20", "0", "40" },
                { "77", "77", "0", "12.5" },
            },
            { { u"Purchases $", 125.5 }, { u"Sales $", 352.75 } } },
        { "sales tax, daily", computeSalesTaxSection, false, "Sales Tax",
            {
                { "1", "State Tax", "0.60" },
                { "3", "", "0.10" },
            },
            { { u"Amount", 0.70 } } },
        { "sales tax, monthly", computeSalesTaxSection, true, "Sales Tax",
            {
                { "1", "State Tax", "0.66" },
                { "3", "", "0.10" },
            },
            { { u"Amount", 0.76 } } },
        { "paid-outs, daily", computePaidoutsSection, false, "Paidouts",
            {
                { "Ice Co", "Bags", "12.50" },
                { "Ice Co", "Ice", "7.00" },
                { "6", "Misc", "0.00" },
            },
            { { u"Amount", 19.5 } } },
        { "paid-outs, monthly", computePaidoutsSection, true, "Paidouts",
            {
                { "Ice Co", "Bags", "12.50" },
                { "Ice Co", "Ice", "7.00" },
                { "6", "Misc", "0.00" },
                { "Ice Co", "Early", "1.00" },
            },
            { { u"Amount", 20.5 } } },
        { "assets, daily", computeAssetsSection, false, "Assets",
            {
                { "Cash", "250.00" },
                { "Checks", "95.00" },
                { "", "20.00" },
            },
            { { u"Amount", 365.0 } } },
        { "assets, monthly: one row per entry", computeAssetsSection, true, "Assets",
            {
                { "Cash", "250.00" },
                { "Checks", "95.00" },
                { "", "20.00" },
                { "Cash", "260.00" },
            },
            { { u"Amount", 625.0 } } },
        { "account sales, daily", computeAccountSalesSection, false, "Account Sales",
            {
                { "Ann", "Diesel", "10.00" },
                { "", "Gas", "5.00" },
                { "Ann", "Wash", "3.00" },
            },
            { { u"Amount", 18.0 } } },
    };
    for (const SectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        SummaryPeriod period = c.monthly ? monthlySummaryPeriod(2009, 7) : dailySummaryPeriod(u"20090715");
        SummarySection section;
        Status status;
        // The status is assigned inside the assertion so that its text can be streamed when the
        // computation fails. The assertion is fatal because the rows of a failed section would
        // only add misleading mismatches.
        ASSERT_TRUE((status = c.compute(period, section)).ok()) << status.text().toUtf8();
        EXPECT_EQ(utf8(section.title), c.title);
        EXPECT_EQ(rowsOf(section), c.rows);
        // Totals are looked up by column name and compared with a small tolerance, since sums of
        // cents are not exact in binary. The exact comparison is left to the test of totals
        // further down.
        for (const auto& [column, total] : c.totals)
            EXPECT_NEAR(section.total(column), total, 1e-9) << vokString(column).toUtf8();
    }
}

// Code 4 is used by no sale of the fixture, and the day has no other sales, so the one row can
// come from these lines alone.
TEST_P(SummaryReportTest, SalesTaxIsRoundedOncePerCode)
{
    // Three lines of 0.006 make 0.018: 0.02, where rounding every line would give 0.03.
    add("store_item_sales",
        {
            itemSale("20090720", "1", "1", "0.10", "4", "6"),
            itemSale("20090720", "1", "1", "0.10", "4", "6"),
            itemSale("20090720", "1", "1", "0.10", "4", "6"),
        });
    SummarySection section;
    Status status;
    ASSERT_TRUE((status = computeSalesTaxSection(dailySummaryPeriod(u"20090720"), section)).ok());
    // The parentheses around the expected table keep the commas inside its braces from being read
    // as further macro arguments.
    EXPECT_EQ(rowsOf(section), (Rows { { "4", "Tiny", "0.02" } }));
    EXPECT_NEAR(section.total(u"Amount"), 0.02, 1e-9);
}

// With neither rows nor fuel settings for the day, the fuel section still lists its four grades
// with zeros, while the other sections stay empty but present. The blended column is blank and not
// "0", because without a blend setting no grade gives gallons to Plus.
TEST_P(SummaryReportTest, AnEmptyDayHasEverySectionWithoutRowsAndTheFuelGradesInOrder)
{
    SummaryReport report;
    Status status;
    ASSERT_TRUE((status = computeSummaryReport(dailySummaryPeriod(u"20090102"), report)).ok()) << status.text().toUtf8();
    EXPECT_EQ(utf8(report.title), "Daily Summary Report for 20090102");
    std::vector<std::string> titles;
    for (const SummarySection& section : report.sections)
        titles.push_back(utf8(section.title));
    EXPECT_EQ(titles,
        (std::vector<std::string> { "Fuel Reconciliation", "Items Sales/Purchases", "Department Sales/Purchases",
            "Sales Tax", "Paidouts", "Assets", "Account Sales" }));
    // Fatal, because the checks after it index the sections by position.
    ASSERT_EQ(report.sections.size(), 7u);
    EXPECT_EQ(rowsOf(report.sections[0]),
        (Rows {
            { "Plus", "0", "0", "0", "", "0", "0", "0" },
            { "Regular", "0", "0", "0", "", "0", "0", "0" },
            { "Super", "0", "0", "0", "", "0", "0", "0" },
            { "Diesel", "0", "0", "0", "", "0", "0", "0" },
        }));
    for (std::size_t i = 1; i < report.sections.size(); ++i)
        EXPECT_TRUE(report.sections[i].rows.empty()) << utf8(report.sections[i].title);
    // The month title is fixed text, while the daily one carries the date.
    SummaryReport monthly;
    ASSERT_TRUE((status = computeSummaryReport(monthlySummaryPeriod(2009, 7), monthly)).ok());
    EXPECT_EQ(utf8(monthly.title), "MONTH REPORT");
}

// The cells after the grade are starting inventory, purchased, sold, used for blending, expected
// inventory, stick reading and difference. For Regular on the day, 5000 + 8000 - 3000 - 600 = 9400
// is expected, and the reading of 9350 makes the difference -50.
TEST_P(SummaryReportTest, FuelReconciliationForADayAndAMonthWithBlendedPlus)
{
    // A blended Plus is drawn from the other two grades: 1000 gallons sold take 60 percent, 600,
    // from Regular and 40 percent, 400, from Super. Plus itself therefore has a blank expected
    // inventory and difference.
    add("fueltypes",
        { { { "reg_startinginventory", "5000" }, { "plus_startinginventory", "3000" }, { "super_startinginventory", "2000" },
            { "diesel_startinginventory", "1000" }, { "plus_is_blended", "Y" }, { "plus_lowgradepercent", "60" },
            { "plus_highgradepercent", "40" } } });
    add("fuel_purchases", { { { "sdate", "20090715" }, { "regnetgallons", "8000" } } });
    // The fraction in the diesel sale shows that gallons are cut to whole numbers before they are
    // subtracted: 100.5 counts as 100, leaving 1000 - 100 = 900. Cutting only the result, 899.5,
    // would give 899.
    add("fuel_sales",
        {
            { { "sdate", "20090715" }, { "regulargallonssold", "3000" }, { "plusgallonssold", "1000" },
                { "supergallonssold", "500" }, { "dieselgallonssold", "100.5" } },
            { { "sdate", "20090701" }, { "regulargallonssold", "100" } },
        });
    // The single reading is of the 15th, and the monthly case must find it although the month ends
    // on the 31st. Super's 1150.75 is cut to 1150 and not rounded up, so its difference is 1150 -
    // 1100 = 50.
    add("stickreading",
        { { { "sdate", "20090715" }, { "regularstickreading", "9350" }, { "plusstickreading", "2100" },
            { "superstickreading", "1150.75" }, { "dieselstickreading", "880" } } });
    struct Case {
        const char* name;
        SummaryPeriod period;
        Rows rows;
    };
    // The month adds the 100 gallons of 1 July, so Regular is expected at 9300 and its difference
    // turns from -50 to 50. On 2 July the sale of the day before does not lower the starting
    // inventory, and with no reading yet the difference is the whole expected inventory, negative.
    const Case cases[] = {
        { "daily", dailySummaryPeriod(u"20090715"),
            {
                { "Plus (BLENDED)", "3000", "0", "1000", "", "", "2100", "" },
                { "Regular", "5000", "8000", "3000", "600", "9400", "9350", "-50" },
                { "Super", "2000", "0", "500", "400", "1100", "1150", "50" },
                { "Diesel", "1000", "0", "100", "", "900", "880", "-20" },
            } },
        { "monthly: the reading of the month's end, the sales of the month", monthlySummaryPeriod(2009, 7),
            {
                { "Plus (BLENDED)", "3000", "0", "1000", "", "", "2100", "" },
                { "Regular", "5000", "8000", "3100", "600", "9300", "9350", "50" },
                { "Super", "2000", "0", "500", "400", "1100", "1150", "50" },
                { "Diesel", "1000", "0", "100", "", "900", "880", "-20" },
            } },
        { "a day before any reading", dailySummaryPeriod(u"20090702"),
            {
                { "Plus (BLENDED)", "3000", "0", "0", "", "", "0", "" },
                { "Regular", "5000", "0", "0", "0", "5000", "0", "-5000" },
                { "Super", "2000", "0", "0", "0", "2000", "0", "-2000" },
                { "Diesel", "1000", "0", "0", "", "1000", "0", "-1000" },
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SummarySection section;
        Status status;
        ASSERT_TRUE((status = computeFuelReconSection(c.period, section)).ok());
        EXPECT_EQ(rowsOf(section), c.rows);
    }
}

// The three amounts are 1, 2 and 4, so a wrong total tells which rows were taken in: 6 for 2009,
// for instance, would mean that 1 March was counted.
TEST_P(SummaryReportTest, FebruaryRunsToItsLastDay)
{
    add("assets",
        {
            { { "sdate", "20080229" }, { "identityassetno", "1" }, { "amount", "1" } },
            { { "sdate", "20090228" }, { "identityassetno", "1" }, { "amount", "2" } },
            { { "sdate", "20090301" }, { "identityassetno", "1" }, { "amount", "4" } },
        });
    struct Case {
        int year;
        double total;
    };
    for (const Case& c : { Case { 2008, 1.0 }, Case { 2009, 2.0 } }) {
        SCOPED_TRACE(c.year);
        SummaryPeriod period = monthlySummaryPeriod(c.year, 2);
        // 2008 is a leap year, so the period has to end on the 29th there and on the 28th in 2009.
        EXPECT_EQ(utf8(period.last), c.year == 2008 ? "20080229" : "20090228");
        SummarySection section;
        Status status;
        ASSERT_TRUE((status = computeAssetsSection(period, section)).ok());
        EXPECT_NEAR(section.total(u"Amount"), c.total, 1e-9);
    }
}

// Combines four rules in one monthly report: keys differing only in case are one key, odd
// characters in a text survive, voided rows are left out, and so are rows of another location.
TEST_P(SummaryReportTest, KeysOfMixedCaseOddTextsVoidedRowsAndOtherLocations)
{
    // Only the current location's rows count, names included; the fixture's rows have none.
    // A created file database has the locations table already; the test server's has none.
    const vokString locations = u"system_locations_table1234";
    if (database().IsSqlDatabase()) {
        // Every table has the location column.
        ASSERT_EQ(database().AppendTable(locations), 1);
        ASSERT_EQ(database().AppendColumn(locations, u"locationname", 4, 100, 100, 0, 0, 0, 0, 0, vokString()), 1);
    }
    add("system_locations_table1234", { { { "locationid", "7" }, { "locationname", "Seven" } } });
    // This has to come before the rows below are added: those without a locationid of their own
    // are expected in the report, while the fixture's rows, added earlier, are not. That is why
    // tax code 1 has a blank name here.
    ASSERT_EQ(database().SetCurrentLocation(u"7"), 1);
    StationRow elsewhere = { { "locationid", "3" } };
    // Appends the extra fields to a copy of the row, since the row is taken by value; used to
    // place a row at location 3.
    auto at = [](StationRow row, const StationRow& more) {
        row.insert(row.end(), more.begin(), more.end());
        return row;
    };
    add("customers", { { { "identitycustomerno", "8" }, { "customername", "Zed" } } });
    add("suppliers", { { { "identitysupplierno", "8" }, { "suppliername", "Ice" } } });
    // Rows "a1" and "A1" add up to 2 + 4 = 6 units and 6 x 1.25 = 7.50. The row at 9.99 belongs to
    // the other location and the one of 1 August to another month, so neither may change that. Tax
    // codes "T" and "t" merge in the same way.
    add("store_item_sales",
        {
            itemSale("20090715", "a1", "2", "1.25", "1", "6"),
            itemSale("20090716", "A1", "4", "1.25", "1", "6"),
            itemSale("20090716", "b2", "2.5", "1.00", "T", "8.25"),
            at(itemSale("20090716", "a1", "1", "9.99", "1", "6"), elsewhere),
            itemSale("20090717", "c3", "1", "0.10", "t", "6"),
            itemSale("20090801", "a1", "1", "1.00", "1", "6"),
        });
    // The purchase for d1 lies at the other location. If it were counted, d1 would have its own
    // purchase amount of 50 instead of "0".
    add("store_purchases",
        { { { "sdate", "20090715" }, { "identitydeptno", "D2" }, { "amount", "3.333" }, { "isDepartment", "Y" } },
            at({ { "sdate", "20090715" }, { "identitydeptno", "d1" }, { "amount", "50" }, { "isDepartment", "Y" } },
                elsewhere) });
    add("store_department_sales",
        {
            { { "sdate", "20090715" }, { "identitydeptno", "d1" }, { "salesamount", "12.5" } },
            { { "sdate", "20090716" }, { "identitydeptno", "D1" }, { "salesamount", "0.25" } },
            { { "sdate", "20090716" }, { "identitydeptno", "d2" }, { "salesamount", "7" } },
        });
    add("paidouts",
        { { { "sdate", "20090715" }, { "identityvendorno", "8" }, { "description", "Bags" }, { "amount", "1.5" } },
            at({ { "sdate", "20090715" }, { "identityvendorno", "8" }, { "description", "There" }, { "amount", "2" } },
                elsewhere) });
    // The control character and the " | " must come through unchanged, which would fail if rows
    // were joined into one string and split again at such a character. Both "N" and "n" void a
    // row.
    add("account_sales",
        {
            { { "sdate", "20090715" }, { "identitycustomerno", "8" }, { "itemdescription", "Tab\x01Sep | x" }, { "amount", "4.5" } },
            { { "sdate", "20090715" }, { "identitycustomerno", "8" }, { "itemdescription", "Voided" }, { "amount", "9" },
                { "isActive", "N" } },
            { { "sdate", "20090715" }, { "identitycustomerno", "8" }, { "itemdescription", "Voided too" }, { "amount", "1" },
                { "isActive", "n" } },
            at({ { "sdate", "20090715" }, { "identitycustomerno", "8" }, { "itemdescription", "There" }, { "amount", "2" } },
                elsewhere),
        });
    SummaryReport report;
    Status status;
    ASSERT_TRUE((status = computeSummaryReport(monthlySummaryPeriod(2009, 7), report)).ok()) << status.text().toUtf8();
    ASSERT_EQ(report.sections.size(), 7u);
    // A key's rows are one line under the text of its first row; a line of one row shows its
    // quantity as stored.
    EXPECT_EQ(rowsOf(report.sections[1]),
        (Rows {
            { "a1", "a1", "0", "0", "6", "7.50", "" },
            { "b2", "b2", "0", "0", "2.5", "2.50", "" },
            { "c3", "c3", "0", "0", "1", "0.10", "" },
        }));
    // The purchases come first; a sale to a department met there is added to its "0".
    EXPECT_EQ(rowsOf(report.sections[2]),
        (Rows {
            { "D2", "D2", "3.33", "7.00" },
            { "d1", "d1", "0", "12.75" },
        }));
    // 7.00 for D2 and 12.75 for d1, where 12.75 is 12.5 + 0.25 from "d1" and "D1".
    EXPECT_NEAR(report.sections[2].total(u"Sales $"), 19.75, 1e-9);
    // 0.15 + 0.30; 0.20625 + 0.006.
    EXPECT_EQ(rowsOf(report.sections[3]), (Rows { { "1", "", "0.45" }, { "T", "", "0.21" } }));
    EXPECT_EQ(rowsOf(report.sections[4]), (Rows { { "Ice", "Bags", "1.50" } }));
    EXPECT_EQ(rowsOf(report.sections[6]), (Rows { { "Zed", "Tab\x01Sep | x", "4.50" } }));
}

// Every total is its column's cells read as numbers, to the last bit: the rounded figures of
// lines summed under one key, amounts at an exact half (which rounds to even), beyond a billion
// cents, negative, signed, blank-led, and stored texts that are no number or begin with one.
TEST_P(SummaryReportTest, EachTotalIsItsCellsAsShownReadAsNumbers)
{
    // Department 10 shows 6.12 although its raw amounts add up to 6.133: cents are rounded along
    // the way, and 0.125 goes in as 0.12. Text after a leading number is ignored, so "4x" counts
    // as 4, and -0.004 must show as 0.00 without a minus sign.
    add("store_purchases",
        {
            { { "sdate", "20090720" }, { "identitydeptno", "10" }, { "amount", "0.125" }, { "isDepartment", "Y" } },
            { { "sdate", "20090720" }, { "identitydeptno", "10" }, { "amount", "2.675" }, { "isDepartment", "Y" } },
            { { "sdate", "20090720" }, { "identitydeptno", "10" }, { "amount", "3.333" }, { "isDepartment", "Y" } },
            { { "sdate", "20090720" }, { "identitydeptno", "20" }, { "amount", "12345678.905" }, { "isDepartment", "Y" } },
            { { "sdate", "20090720" }, { "identitydeptno", "20" }, { "amount", "-0.005" }, { "isDepartment", "Y" } },
            { { "sdate", "20090720" }, { "identitydeptno", "30" }, { "amount", "-0.004" }, { "isDepartment", "Y" } },
            { { "sdate", "20090720" }, { "identitydeptno", "40" }, { "amount", "4x" }, { "isDepartment", "Y" } },
            { { "sdate", "20090720" }, { "identitydeptno", "40" }, { "amount", " +1.015" }, { "isDepartment", "Y" } },
            { { "sdate", "20090720" }, { "identitydeptno", "50" }, { "amount", "" }, { "isDepartment", "Y" } },
        });
    // Department 60 keeps the text "2.5e1" in its cell, yet it must enter the total as 25. For
    // department 70 "abc" counts as 0, and 1.115, stored in binary just below the half, gives
    // 1.11.
    add("store_department_sales",
        {
            { { "sdate", "20090720" }, { "identitydeptno", "10" }, { "salesamount", "0.1" } },
            { { "sdate", "20090720" }, { "identitydeptno", "10" }, { "salesamount", "0.2" } },
            { { "sdate", "20090720" }, { "identitydeptno", "60" }, { "salesamount", "2.5e1" } },
            { { "sdate", "20090720" }, { "identitydeptno", "70" }, { "salesamount", "abc" } },
            { { "sdate", "20090720" }, { "identitydeptno", "70" }, { "salesamount", "1.115" } },
            { { "sdate", "20090720" }, { "identitydeptno", "80" }, { "salesamount", "-.5" } },
            { { "sdate", "20090720" }, { "identitydeptno", "90" }, { "salesamount", "99999999.995" } },
        });
    // The rate "x" is no number and counts as 0, so the third line adds no tax to code 4: 7 x 1.49
    // at 8.875 percent is about 0.9257, shown as 0.93. Code 1 has 3 x 0.335 at 6.5 percent, about
    // 0.065, shown as 0.07.
    add("store_item_sales",
        {
            itemSale("20090720", "1", "3", "0.335", "1", "6.5"),
            itemSale("20090720", "3", "7", "1.49", "4", "8.875"),
            itemSale("20090720", "1", "1", "0.10", "4", "x"),
        });
    // Which way a half goes depends on its binary value: 0.005 lies just above it and becomes
    // 0.01, while -1.255 is slightly nearer to zero and becomes -1.25.
    add("paidouts",
        {
            { { "sdate", "20090720" }, { "identityvendorno", "5" }, { "description", "A" }, { "amount", "0.005" } },
            { { "sdate", "20090720" }, { "identityvendorno", "5" }, { "description", "B" }, { "amount", "-1.255" } },
            { { "sdate", "20090720" }, { "identityvendorno", "5" }, { "description", "C" }, { "amount", "7 dollars" } },
        });
    add("assets",
        {
            { { "sdate", "20090720" }, { "identityassetno", "1" }, { "amount", "0.1" } },
            { { "sdate", "20090720" }, { "identityassetno", "1" }, { "amount", "0.2" } },
            { { "sdate", "20090720" }, { "identityassetno", "9" }, { "amount", "1e10" } },
        });
    add("account_sales",
        {
            { { "sdate", "20090720" }, { "identitycustomerno", "1" }, { "itemdescription", "A" }, { "amount", "2.345" } },
            { { "sdate", "20090720" }, { "identitycustomerno", "1" }, { "itemdescription", "B" }, { "amount", "-" } },
        });
    SummaryReport report;
    Status status;
    ASSERT_TRUE((status = computeSummaryReport(dailySummaryPeriod(u"20090720"), report)).ok()) << status.text().toUtf8();
    ASSERT_EQ(report.sections.size(), 7u);
    EXPECT_EQ(rowsOf(report.sections[1]),
        (Rows { { "1", "Cola", "0", "0", "4", "1.11", "" }, { "3", "Gum", "0", "0", "7", "10.43", "" } }));
    // A department's first sale shows as stored; the purchases and a sum of sales as rounded.
    EXPECT_EQ(rowsOf(report.sections[2]),
        (Rows {
            { "10", "Grocery", "6.12", "0.30" },
            { "20", "20", "12345678.89", "0" },
            { "30", "30", "0.00", "0" },
            { "40", "40", "5.01", "0" },
            { "50", "50", "0.00", "0" },
            { "60", "60", "0", "2.5e1" },
            { "70", "70", "0", "1.11" },
            { "80", "80", "0", "-.5" },
            { "90", "90", "0", "99999999.995" },
        }));
    EXPECT_EQ(rowsOf(report.sections[3]), (Rows { { "1", "State Tax", "0.07" }, { "4", "Tiny", "0.93" } }));
    EXPECT_EQ(rowsOf(report.sections[4]), (Rows { { "Ice Co", "A", "0.01" }, { "Ice Co", "B", "-1.25" }, { "Ice Co", "C", "7.00" } }));
    EXPECT_EQ(rowsOf(report.sections[5]), (Rows { { "Cash", "0.10" }, { "Cash", "0.20" }, { "", "10000000000.00" } }));
    EXPECT_EQ(rowsOf(report.sections[6]), (Rows { { "Ann", "A", "2.35" }, { "Ann", "B", "0.00" } }));
    // Recomputes each total from the displayed cells, so a total taken from the unrounded amounts
    // would be caught. The rows are added from top to bottom because the order of additions can
    // change the last bit of a double.
    for (const SummarySection& section : report.sections) {
        SCOPED_TRACE(utf8(section.title));
        ASSERT_EQ(section.totals.size(), section.columns.size());
        for (std::size_t c = 0; c < section.columns.size(); ++c) {
            double shown = 0.0;
            for (const auto& cells : section.rows)
                shown += cells[c].toDouble();
            // Compared exactly, without a tolerance. A column that keeps no total must hold 0.0 in
            // its place, which keeps totals and columns aligned by index.
            EXPECT_EQ(section.totals[c], section.columns[c].keepsTotal ? shown : 0.0) << utf8(section.columns[c].name);
        }
    }
}

// The parameterized tests above need this instantiation to get the values they run with.
STATION_REPORTS_ENGINES(SummaryReportTest);

// Not parameterized, as it brings its own database. One failed query must not end the report: with
// fuel_sales failing, the first section is missing and the six after it are still computed.
TEST(SummaryReportFailureTest, AFailedQueryLeavesItsSectionOutWithTheDatabasesError)
{
    struct Case {
        const char* table;
        const char* missing;
    };
    // Each table here is needed by one section alone, so exactly one title may disappear. With
    // store_item_sales, which feeds both items and sales tax, the count of six would not hold. The
    // taxcodes and suppliers cases show that a failed lookup of names also drops its section.
    const Case cases[] = {
        { "fuel_sales", "Fuel Reconciliation" },
        { "price_adjustments", "Items Sales/Purchases" },
        { "store_department_sales", "Department Sales/Purchases" },
        { "taxcodes", "Sales Tax" },
        { "suppliers", "Paidouts" },
        { "assets", "Assets" },
        { "account_sales", "Account Sales" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // The report functions take no database argument, so this object has to live until the
        // report has been computed.
        FailingDatabase db(c.table);
        ASSERT_TRUE(db.ready());
        SummaryReport report;
        Status status;
        EXPECT_FALSE((status = computeSummaryReport(monthlySummaryPeriod(2009, 7), report)).ok());
        // The returned status must carry the database's own message, naming the damaged table,
        // even though later sections succeeded after the failure.
        EXPECT_EQ(utf8(status.text()), std::string("Table ") + c.table + " is damaged.");
        ASSERT_EQ(report.sections.size(), 6u);
        for (const SummarySection& section : report.sections)
            EXPECT_NE(utf8(section.title), c.missing);
    }
}

}
