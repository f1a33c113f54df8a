/*
 * Checks computeShortOverFigures, which sets what a day's sales should have brought in against the
 * assets recorded for that day and gives the difference. The fixture fills the tables that both
 * days share, the first test adds one day's rows, and the results are compared first line by line
 * and then as formatted totals. A last test works without the fixture and makes one table at a
 * time unreadable, to see whose error comes back.
 */
#include "station/ShortOver.h"

#include "support/StationReportsTestSupport.h"

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

Lines linesOf(const std::vector<ShortOverListLine>& lines)
{
    Lines out;
    for (const ShortOverListLine& line : lines)
        out.emplace_back(utf8(line.description), utf8(line.amount));
    return out;
}

class ShortOverTest : public StationReportsTest {
protected:
    void SetUp() override
    {
        StationReportsTest::SetUp();
        // A fatal failure or a skip in GoogleTest leaves only the function it happens in, so the
        // base SetUp may have given up and still return here. Without this check the rows below
        // would be added after a setup that did not finish.
        if (IsSkipped() || HasFatalFailure())
            return;
        add("department",
            {
                { { "identitydeptno", "10" }, { "deptdescription", "Grocery" } },
                { { "identitydeptno", "20" }, { "deptdescription", "Lottery" }, { "reportedseparately", "y" } },
                { { "identitydeptno", "30" }, { "deptdescription", "Tobacco" }, { "reportedseparately", "Y" } },
            });
        // Tobacco has an active item, so it is not listed apart.
        add("inventory", { { { "identityitemno", "1" }, { "identitydeptno", "30" } } });
        add("assettypes", { { { "identityassetno", "1" }, { "assettype", "Cash" } } });
    }
};

TEST_P(ShortOverTest, TheWorkedDayAndAnEmptyDay)
{
    // The propane dollars count with the fuel, as the day panel's Fuel Sales group adds them.
    add("fuel_sales",
        {
            { { "sdate", "20090715" }, { "regulardollarssold", "1000" }, { "dieseldollarssold", "80" } },
            { { "sdate", "20090715" }, { "superdollarssold", "20" } },
        });
    add("propane_sales", { { { "sdate", "20090715" }, { "gallonssold", "40" }, { "dollarssold", "100" } } });
    add("store_item_sales", { { { "sdate", "20090715" }, { "quantity", "3" }, { "unitprice", "100" } } });
    // Department 30 stays in the department total, 80 + 30 = 110. Department 20 gets a line of its
    // own with 40, a lower-case y being enough for that.
    add("store_department_sales",
        {
            { { "sdate", "20090715" }, { "identitydeptno", "10" }, { "salesamount", "80" } },
            { { "sdate", "20090715" }, { "identitydeptno", "20" }, { "salesamount", "40" } },
            { { "sdate", "20090715" }, { "identitydeptno", "30" }, { "salesamount", "30" } },
        });
    add("paidouts", { { { "sdate", "20090715" }, { "amount", "50" } } });
    // Packages count in fractions: 5 units in twos are 2.5 packages, each 2 x 1.00 - 1.50 = 0.50
    // cheaper, so 1.25 comes off. The second row has no package size and takes nothing off.
    add("price_adjustments",
        {
            { { "sdate", "20090715" }, { "soldunits", "5" }, { "unitprice", "1.00" }, { "unitsperpackage", "2" },
                { "packageprice", "1.50" } },
            { { "sdate", "20090715" }, { "soldunits", "5" }, { "unitprice", "1.00" }, { "unitsperpackage", "" } },
        });
    // Asset 7 has no row in assettypes, so its number stands where the name would. Amounts are
    // listed as stored, 95 and not 95.00.
    add("assets",
        {
            { { "sdate", "20090715" }, { "identityassetno", "1" }, { "amount", "1500.00" } },
            { { "sdate", "20090715" }, { "identityassetno", "7" }, { "amount", "95" } },
        });
    struct Case {
        const char* name;
        const char* date;
        Lines should;
        Lines have;
        const char* figures[3];
    };
    // 1200 + 300 + 110 + 40 - 50 - 1.25 = 1598.75 should be there and 1500 + 95 = 1595 is, which
    // leaves -3.75: a shortage is negative. On the empty day the sales lines remain, deductions
    // read -0.00, and no asset is listed.
    const Case cases[] = {
        { "the worked day", "20090715",
            { { "Fuel Sales", "1200.00" }, { "Store Sales By Item", "300.00" }, { "Store Sales By Department", "110.00" },
                { "Lottery", "40.00" }, { "MONEY OUT", "-50.00" }, { "PRICE ADJUSTMENTS", "-1.25" } },
            { { "Cash", "1500.00" }, { "7", "95" } }, { "1598.75", "1595.00", "-3.75" } },
        { "an empty day", "20090716",
            { { "Fuel Sales", "0.00" }, { "Store Sales By Item", "0.00" }, { "Store Sales By Department", "0.00" },
                { "Lottery", "0.00" }, { "MONEY OUT", "-0.00" }, { "PRICE ADJUSTMENTS", "-0.00" } },
            {}, { "0.00", "0.00", "0.00" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShortOverResult result;
        Status status;
        // Assigned inside the assertion so that the failure message can show the status text.
        ASSERT_TRUE((status = computeShortOverFigures(c.date, result)).ok()) << utf8(status.text());
        EXPECT_EQ(linesOf(result.shouldHaveLines), c.should);
        EXPECT_EQ(linesOf(result.actuallyHaveLines), c.have);
        EXPECT_EQ(utf8(formatShortOverFigure(result.shouldHave)), c.figures[0]);
        EXPECT_EQ(utf8(formatShortOverFigure(result.have)), c.figures[1]);
        EXPECT_EQ(utf8(formatShortOverFigure(result.shortOver)), c.figures[2]);
    }
}

STATION_REPORTS_ENGINES(ShortOverTest);

TEST(ShortOverFailureTest, AnUnreadableTableGivesTheDatabasesError)
{
    for (const char* table : { "fuel_sales", "propane_sales", "department", "assets", "assettypes" }) {
        SCOPED_TRACE(table);
        FailingDatabase db(table);
        ASSERT_TRUE(db.ready());
        ShortOverResult result;
        Status status;
        EXPECT_FALSE((status = computeShortOverFigures(u"20090715", result)).ok());
        EXPECT_EQ(utf8(status.text()), std::string("Table ") + table + " is damaged.");
    }
}

}
