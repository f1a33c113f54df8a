#include "station/FuelReconReports.h"
#include "station/SummaryReport.h"

#include "support/StationReportsTestSupport.h"

namespace {

class FuelReconReportsTest : public StationReportsTest {
protected:
    void setUpFuel(const char* blended)
    {
        add("fueltypes",
            { { { "reg_startinginventory", "5000" }, { "plus_startinginventory", "3000" },
                { "super_startinginventory", "2000" }, { "diesel_startinginventory", "1000" },
                { "plus_is_blended", blended }, { "plus_lowgradepercent", "60" }, { "plus_highgradepercent", "40" } } });
        add("fuel_purchases", { { { "sdate", "20080202" }, { "regnetgallons", "8000" } } });
        add("fuel_sales",
            {
                { { "sdate", "20080201" }, { "regulargallonssold", "1000" }, { "plusgallonssold", "500" } },
                { { "sdate", "20080202" }, { "regulargallonssold", "2000" }, { "plusgallonssold", "500" } },
                { { "sdate", "20080301" }, { "regulargallonssold", "7" } },
            });
        add("stickreading",
            {
                { { "sdate", "20080201" }, { "regularstickreading", "3690" }, { "plusstickreading", "2400" } },
                { { "sdate", "20080229" }, { "regularstickreading", "9350" }, { "plusstickreading", "2000" } },
            });
    }
};

TEST_P(FuelReconReportsTest, AMonthHasARowForEachOfItsDaysWithARunningDifference)
{
    setUpFuel("N");
    struct Case {
        int year;
        int month;
        std::size_t days;
    };
    for (const Case& c : { Case { 2008, 2, 29 }, Case { 2009, 2, 28 }, Case { 2009, 7, 31 }, Case { 2009, 4, 30 },
             Case { 9999, 12, 31 } }) {
        SCOPED_TRACE(c.year * 100 + c.month);
        MonthlyFuelRecon month;
        Status status;
        ASSERT_TRUE((status = computeMonthlyFuelRecon(u"Diesel", c.year, c.month, month)).ok());
        EXPECT_EQ(month.rows.size(), c.days);
        EXPECT_EQ(utf8(month.title), "LBL_Diesel_Grade_Recon_Report");
    }
    MonthlyFuelRecon month;
    Status status;
    ASSERT_TRUE((status = computeMonthlyFuelRecon(u"Regular", 2008, 2, month)).ok());
    ASSERT_EQ(month.rows.size(), 29u);
    struct Day {
        std::size_t index;
        const char* date;
        const char* starting;
        const char* sales;
        const char* purchases;
        const char* ending;
        const char* stick;
        const char* diff;
        const char* mtd;
    };
    const Day days[] = {
        { 0, "02/01/2008", "5000", "1000", "0", "4000", "3690", "-310", "-310" },
        { 1, "02/02/2008", "3690", "2000", "8000", "9690", "3690", "-6000", "-6310" },
        { 2, "02/03/2008", "3690", "0", "0", "3690", "3690", "0", "-6310" },
        { 28, "02/29/2008", "3690", "0", "0", "3690", "9350", "5660", "-650" },
    };
    long sum = 0;
    for (const MonthlyFuelReconRow& row : month.rows)
        sum += row.diff.toInt();
    EXPECT_EQ(sum, -650) << "the last MTD is the sum of the differences";
    for (const Day& d : days) {
        SCOPED_TRACE(d.date);
        const MonthlyFuelReconRow& row = month.rows[d.index];
        EXPECT_EQ(utf8(row.date), d.date);
        EXPECT_EQ(utf8(row.starting), d.starting);
        EXPECT_EQ(utf8(row.sales), d.sales);
        EXPECT_EQ(utf8(row.blendedSales), "");
        EXPECT_EQ(utf8(row.purchases), d.purchases);
        EXPECT_EQ(utf8(row.ending), d.ending);
        EXPECT_EQ(utf8(row.actualEnding), d.stick);
        EXPECT_EQ(utf8(row.diff), d.diff);
        EXPECT_EQ(utf8(row.mtdDiff), d.mtd);
    }
}

TEST_P(FuelReconReportsTest, BlendedPlusHasNoDifferencesAndRegularGivesItsShare)
{
    setUpFuel("Y");
    MonthlyFuelRecon plus;
    Status status;
    ASSERT_TRUE((status = computeMonthlyFuelRecon(u"Plus", 2008, 2, plus)).ok());
    EXPECT_EQ(utf8(plus.rows[0].sales), "");
    EXPECT_EQ(utf8(plus.rows[0].ending), "");
    EXPECT_EQ(utf8(plus.rows[0].actualEnding), "2400");
    EXPECT_EQ(utf8(plus.rows[0].diff), "");
    EXPECT_EQ(utf8(plus.rows[0].mtdDiff), "");
    MonthlyFuelRecon regular;
    ASSERT_TRUE((status = computeMonthlyFuelRecon(u"Regular", 2008, 2, regular)).ok());
    EXPECT_EQ(utf8(regular.rows[0].blendedSales), "300");
    EXPECT_EQ(utf8(regular.rows[0].ending), "3700");
    EXPECT_EQ(utf8(regular.rows[0].diff), "-10");
    MonthlyFuelRecon none;
    EXPECT_FALSE((status = computeMonthlyFuelRecon(u"", 2008, 2, none)).ok());
    EXPECT_EQ(utf8(status.text()), "Please select a fuel grade first!");
}

TEST_P(FuelReconReportsTest, MultiGradeOverARange)
{
    setUpFuel("Y");
    struct Case {
        const char* name;
        const char* start;
        const char* end;
        const char* regular[kMultiGradeRowCount];
        const char* plus[kMultiGradeRowCount];
    };
    const Case cases[] = {
        { "the month: starting at its first day, stick at its last",
            "20080201",
            "20080229",
            { "5000", "3000", "600", "8000", "9400", "9350", "-50" },
            { "3000", "1000", "", "0", "2000", "2000", "0" } },
        { "one day", "20080202", "20080202", { "3690", "2000", "300", "8000", "9390", "3690", "-5700" },
            { "2400", "500", "", "0", "1900", "2400", "500" } },
        { "start after end", "20080229", "20080201", { "3690", "0", "0", "0", "3690", "3690", "0" },
            { "2400", "0", "", "0", "2400", "2400", "0" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MultiGradeFuelRecon result;
        Status status;
        ASSERT_TRUE((status = computeMultiGradeFuelRecon(c.start, c.end, result)).ok());
        for (int row = 0; row < kMultiGradeRowCount; ++row) {
            SCOPED_TRACE(vokString(multiGradeRowLabel(row)).toUtf8());
            EXPECT_EQ(utf8(result.cells[row][kRegularGrade]), c.regular[row]);
            EXPECT_EQ(utf8(result.cells[row][kPlusGrade]), c.plus[row]);
        }
        EXPECT_EQ(utf8(result.cells[kBlendedGallonsSoldRow][kDieselGrade]), "");
    }
}

// Damaged rows whose gallons lie beyond int, which the readings keep to its range: the endings
// and differences of every report are those of the figures shown, not wrapped around.
TEST_P(FuelReconReportsTest, FiguresAtTheLimitsOfIntStillAddUp)
{
    replace("fueltypes",
        { { { "reg_startinginventory", "5000" }, { "diesel_startinginventory", "1000" }, { "plus_is_blended", "N" } } });
    replace("stickreading",
        { { { "sdate", "20090701" }, { "regularstickreading", "99999999999" }, { "dieselstickreading", "-99999999999" } } });
    replace("fuel_purchases", { { { "sdate", "20090702" }, { "regnetgallons", "99999999999" } } });
    replace("fuel_sales", { { { "sdate", "20090702" }, { "dieselgallonssold", "99999999999" } } });
    // Regular: 2147483647 + 2147483647 - 0; Diesel: -2147483648 + 0 - 2147483647.
    const char* regularEnding = "4294967294";
    const char* regularDiff = "-2147483647";
    const char* dieselEnding = "-4294967295";
    const char* dieselDiff = "2147483647";

    FuelReconDayRow day;
    ASSERT_EQ(makeFuelReconDayRow(u"20090702", day), 1);
    EXPECT_EQ(utf8(day.grades[kRegularGrade].calculatedEnding), regularEnding);
    EXPECT_EQ(utf8(day.grades[kDieselGrade].calculatedEnding), dieselEnding);

    MultiGradeFuelRecon multi;
    Status status;
    ASSERT_TRUE((status = computeMultiGradeFuelRecon(u"20090702", u"20090702", multi)).ok()) << utf8(status.text());
    EXPECT_EQ(utf8(multi.cells[kCalculatedEndingRow][kRegularGrade]), regularEnding);
    EXPECT_EQ(utf8(multi.cells[kDiffRow][kRegularGrade]), regularDiff);
    EXPECT_EQ(utf8(multi.cells[kCalculatedEndingRow][kDieselGrade]), dieselEnding);
    EXPECT_EQ(utf8(multi.cells[kDiffRow][kDieselGrade]), dieselDiff);

    SummarySection section;
    ASSERT_TRUE((status = computeFuelReconSection(dailySummaryPeriod(u"20090702"), section)).ok()) << utf8(status.text());
    ASSERT_EQ(section.rows.size(), 4u);
    EXPECT_EQ(utf8(section.cell(1, u"Ending")), regularEnding);
    EXPECT_EQ(utf8(section.cell(1, u"DIFF")), regularDiff);
    EXPECT_EQ(utf8(section.cell(3, u"Ending")), dieselEnding);
    EXPECT_EQ(utf8(section.cell(3, u"DIFF")), dieselDiff);

    struct Month {
        const char* grade;
        const char* firstDiff; // the reading less the setup's starting inventory
        const char* secondEnding;
        const char* secondDiff;
        const char* lastMtd;
    };
    for (const Month& m : { Month { "Regular", "2147478647", regularEnding, regularDiff, "-5000" },
             Month { "Diesel", "-2147484648", dieselEnding, dieselDiff, "-1001" } }) {
        SCOPED_TRACE(m.grade);
        MonthlyFuelRecon month;
        ASSERT_TRUE((status = computeMonthlyFuelRecon(vokString::fromUtf8(m.grade), 2009, 7, month)).ok()) << utf8(status.text());
        ASSERT_EQ(month.rows.size(), 31u);
        EXPECT_EQ(utf8(month.rows[0].diff), m.firstDiff);
        EXPECT_EQ(utf8(month.rows[1].ending), m.secondEnding);
        EXPECT_EQ(utf8(month.rows[1].diff), m.secondDiff);
        EXPECT_EQ(utf8(month.rows.back().mtdDiff), m.lastMtd);
    }
}

STATION_REPORTS_ENGINES(FuelReconReportsTest);

}
