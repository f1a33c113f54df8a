#include "station/FuelReconciliation.h"

#include "support/StationReportsTestSupport.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

using Grades = std::array<int, 4>;

StationRow fuelTypes(const char* blended)
{
    return { { "reg_startinginventory", "5000" }, { "plus_startinginventory", "3000" },
        { "super_startinginventory", "2000" }, { "diesel_startinginventory", "1000.9" }, { "plus_is_blended", blended },
        { "plus_lowgradepercent", "60" }, { "plus_highgradepercent", "40" } };
}

StationRow stick(const char* date, const char* regular, const char* plus, const char* super, const char* diesel)
{
    return { { "sdate", date }, { "regularstickreading", regular }, { "plusstickreading", plus },
        { "superstickreading", super }, { "dieselstickreading", diesel } };
}

StationRow sale(const char* date, const char* regular, const char* plus, const char* super, const char* diesel)
{
    return { { "sdate", date }, { "regulargallonssold", regular }, { "plusgallonssold", plus },
        { "supergallonssold", super }, { "dieselgallonssold", diesel } };
}

StationRow purchase(const char* date, const char* regular, const char* plus, const char* super, const char* diesel)
{
    return { { "sdate", date }, { "regnetgallons", regular }, { "plusnetgallons", plus }, { "supernetgallons", super },
        { "dieselnetgallons", diesel } };
}

struct SoldOfADay {
    Grades sold { -1, -1, -1, -1 };
    int regularBlended { -1 };
    int superBlended { -1 };
    int blended { -1 };
};

SoldOfADay soldOn(const char16_t* date)
{
    SoldOfADay day;
    EXPECT_EQ(getFuelGallonsSoldOnDate(date, day.sold[0], day.sold[1], day.sold[2], day.sold[3], day.regularBlended,
                  day.superBlended, day.blended),
        1);
    return day;
}

class FuelReconciliationTest : public StationReportsTest {
protected:
    void SetUp() override
    {
        StationReportsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        add("fueltypes", { fuelTypes("N") });
        // The reading of the 3rd is entered after that of the 5th.
        add("stickreading",
            {
                stick("20090701", "4000", "2500", "1800", "900"),
                stick("20090705", "1234.9", "", "1500", "800"),
                stick("20090703", "4100", "2600", "1700", "850"),
            });
        add("fuel_sales",
            {
                sale("20090701", "2.5", "101", "abc", "10"),
                sale("20090701", "2.5", "", "7", "-3"),
                sale("20090702", "100", "50", "25", "12"),
                sale("20090801", "999", "999", "999", "999"),
            });
        add("fuel_purchases",
            {
                purchase("20090701", "1000.7", "200", "", "300"),
                purchase("20090702", "10", "20", "30", "40"),
                purchase("20090630", "999", "999", "999", "999"),
            });
    }
};

TEST_P(FuelReconciliationTest, StartingInventoryAndStickReadingOfADay)
{
    struct Case {
        const char* name;
        const char* date;
        Grades starting;
        Grades ending;
    };
    const Case cases[] = {
        { "before any reading: the grade setup, no reading", "20090630", { 5000, 3000, 2000, 1000 }, { 0, 0, 0, 0 } },
        { "the first reading's day", "20090701", { 5000, 3000, 2000, 1000 }, { 4000, 2500, 1800, 900 } },
        { "a day without a reading", "20090702", { 4000, 2500, 1800, 900 }, { 4000, 2500, 1800, 900 } },
        { "a reading entered late", "20090704", { 4100, 2600, 1700, 850 }, { 4100, 2600, 1700, 850 } },
        { "decimals cut, empty is 0", "20090705", { 4100, 2600, 1700, 850 }, { 1234, 0, 1500, 800 } },
        { "an old reading still carries", "20091231", { 1234, 0, 1500, 800 }, { 1234, 0, 1500, 800 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grades starting { -1, -1, -1, -1 };
        Grades ending { -1, -1, -1, -1 };
        EXPECT_EQ(getStartingFuelInventory(c.date, starting[0], starting[1], starting[2], starting[3]), 1);
        EXPECT_EQ(getActualEndingFuelInventory(c.date, ending[0], ending[1], ending[2], ending[3]), 1);
        EXPECT_EQ(starting, c.starting);
        EXPECT_EQ(ending, c.ending);
    }
}

TEST_P(FuelReconciliationTest, GallonsSoldAndPurchasedOverARange)
{
    struct Case {
        const char* name;
        const char* start;
        const char* end;
        Grades sold;
        Grades purchased;
    };
    const Case cases[] = {
        { "one day: each row cut first, 2.5 + 2.5 is 4", "20090701", "20090701", { 4, 101, 7, 7 }, { 1000, 200, 0, 300 } },
        { "two days", "20090701", "20090702", { 104, 151, 32, 19 }, { 1010, 220, 30, 340 } },
        { "start after end", "20090702", "20090701", { 0, 0, 0, 0 }, { 0, 0, 0, 0 } },
        { "a day without rows", "20090715", "20090715", { 0, 0, 0, 0 }, { 0, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grades sold;
        Grades purchased;
        int regularBlended = -1;
        int superBlended = -1;
        int blended = -1;
        EXPECT_EQ(getFuelGallonsSold(c.start, c.end, sold[0], sold[1], sold[2], sold[3], regularBlended, superBlended, blended), 1);
        EXPECT_EQ(getFuelGallonsPurchased(c.start, c.end, purchased[0], purchased[1], purchased[2], purchased[3]), 1);
        EXPECT_EQ(sold, c.sold);
        EXPECT_EQ(purchased, c.purchased);
        EXPECT_EQ(regularBlended, 0);
        EXPECT_EQ(superBlended, 0);
        EXPECT_EQ(blended, 0);
    }
}

TEST_P(FuelReconciliationTest, BlendedPlusSplitsIntoRegularAndSuper)
{
    struct Case {
        const char* flag;
        int blended;
        int regularShare;
        int superShare;
    };
    // 101 Plus gallons at 60 and 40 per cent: 60.6 and 40.4, cut to 60 and 40.
    const Case cases[] = { { "Y", 1, 60, 40 }, { "y", 1, 60, 40 }, { "N", 0, 0, 0 }, { "", 0, 0, 0 }, { "X", 0, 0, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("plus_is_blended ") + c.flag);
        replace("fueltypes", { fuelTypes(c.flag) });
        SoldOfADay day = soldOn(u"20090701");
        EXPECT_EQ(day.sold[1], 101) << "the Plus figure itself stays whole";
        EXPECT_EQ(day.blended, c.blended);
        EXPECT_EQ(day.regularBlended, c.regularShare);
        EXPECT_EQ(day.superBlended, c.superShare);
    }
}

// A damaged percentage gives a share kept to the range of int, or none when it is not a number;
// the Regular ending is then still its figures' sum.
TEST_P(FuelReconciliationTest, ABlendedShareBeyondIntIsKeptToItsRange)
{
    struct Case {
        const char* percent;
        int share;
        const char* regularEnding; // 5000 + 1000 - 4 - share
    };
    const Case cases[] = {
        { "1e300", 2147483647, "-2147477651" },
        { "-1e300", -2147483647 - 1, "2147489644" },
        { "nan", 0, "5996" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        StationRow setup = fuelTypes("Y");
        for (auto& [column, value] : setup)
            if (column == "plus_lowgradepercent")
                value = c.percent;
        replace("fueltypes", { setup });
        SoldOfADay day = soldOn(u"20090701");
        EXPECT_EQ(day.regularBlended, c.share);
        EXPECT_EQ(day.superBlended, 40);
        FuelReconDayRow row;
        ASSERT_EQ(makeFuelReconDayRow(u"20090701", row), 1);
        EXPECT_EQ(utf8(row.grades[kRegularGrade].calculatedEnding), c.regularEnding);
    }
}

struct DayRowTexts {
    const char* starting;
    const char* sold;
    const char* blendedSold;
    const char* purchased;
    const char* calculatedEnding;
    const char* stickReading;
};

void expectGrade(const FuelReconGradeTexts& texts, const DayRowTexts& expected)
{
    EXPECT_EQ(utf8(texts.starting), expected.starting);
    EXPECT_EQ(utf8(texts.sold), expected.sold);
    EXPECT_EQ(utf8(texts.blendedSold), expected.blendedSold);
    EXPECT_EQ(utf8(texts.purchased), expected.purchased);
    EXPECT_EQ(utf8(texts.calculatedEnding), expected.calculatedEnding);
    EXPECT_EQ(utf8(texts.stickReading), expected.stickReading);
}

TEST_P(FuelReconciliationTest, TheDayRowWithAndWithoutBlending)
{
    struct Case {
        const char* name;
        const char* flag;
        const char* date;
        DayRowTexts grades[4];
    };
    const Case cases[] = {
        { "not blended",
            "N",
            "20090701",
            {
                { "5000", "4", "", "1000", "5996", "4000" },
                { "3000", "101", "", "200", "3099", "2500" },
                { "2000", "7", "", "0", "1993", "1800" },
                { "1000", "7", "", "300", "1293", "900" },
            } },
        { "blended: Plus has no sales or ending, Regular and Super give their shares",
            "Y",
            "20090701",
            {
                { "5000", "4", "60", "1000", "5936", "4000" },
                { "3000", "", "", "200", "", "2500" },
                { "2000", "7", "40", "0", "1953", "1800" },
                { "1000", "7", "", "300", "1293", "900" },
            } },
        { "a day without data",
            "Y",
            "20090720",
            {
                { "1234", "0", "0", "0", "1234", "1234" },
                { "0", "", "", "0", "", "0" },
                { "1500", "0", "0", "0", "1500", "1500" },
                { "800", "0", "", "0", "800", "800" },
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        replace("fueltypes", { fuelTypes(c.flag) });
        FuelReconDayRow row;
        ASSERT_EQ(makeFuelReconDayRow(c.date, row), 1);
        for (int grade = 0; grade < kFuelGradeCount; ++grade) {
            SCOPED_TRACE(grade);
            expectGrade(row.grades[grade], c.grades[grade]);
        }
    }
}

// The rows of a range, made from one read of each table, are the rows of the days one by one.
TEST_P(FuelReconciliationTest, TheRowsOfARangeAreTheDaysOneByOne)
{
    add("stickreading", { stick("20090705", "1300", "2", "3", "4"), stick("", "7", "7", "7", "7") });
    add("fuel_sales", { sale("2009070", "5", "5", "5", "5") });
    for (const char* flag : { "N", "Y" }) {
        SCOPED_TRACE(flag);
        replace("fueltypes", { fuelTypes(flag) });
        std::vector<vokString> dates;
        std::vector<FuelReconDayRow> rows;
        ASSERT_TRUE(makeFuelReconDayRows(u"20090628", u"20090708", dates, rows).ok());
        ASSERT_EQ(dates.size(), 11u);
        ASSERT_EQ(rows.size(), 11u);
        EXPECT_EQ(utf8(dates.front()), "20090628");
        EXPECT_EQ(utf8(dates[3]), "20090701");
        for (std::size_t i = 0; i < dates.size(); ++i) {
            SCOPED_TRACE(utf8(dates[i]));
            FuelReconDayRow day;
            ASSERT_EQ(makeFuelReconDayRow(dates[i], day), 1);
            for (int grade = 0; grade < kFuelGradeCount; ++grade) {
                const FuelReconGradeTexts& a = rows[i].grades[grade];
                const FuelReconGradeTexts& b = day.grades[grade];
                EXPECT_EQ(utf8(a.starting), utf8(b.starting));
                EXPECT_EQ(utf8(a.sold), utf8(b.sold));
                EXPECT_EQ(utf8(a.blendedSold), utf8(b.blendedSold));
                EXPECT_EQ(utf8(a.purchased), utf8(b.purchased));
                EXPECT_EQ(utf8(a.calculatedEnding), utf8(b.calculatedEnding));
                EXPECT_EQ(utf8(a.stickReading), utf8(b.stickReading));
            }
        }
    }
}

// The figures of a range, read in one pass over the readings, are those of the four functions.
TEST_P(FuelReconciliationTest, TheFiguresOfARangeAreThoseOfTheFourFunctions)
{
    const std::pair<const char*, const char*> ranges[] = {
        { "20090601", "20090630" },
        { "20090701", "20090701" },
        { "20090702", "20090705" },
        { "20090705", "20090702" },
        { "20090701", "20091231" },
    };
    for (const char* flag : { "N", "Y" }) {
        replace("fueltypes", { fuelTypes(flag) });
        for (const auto& [start, end] : ranges) {
            SCOPED_TRACE(std::string(flag) + " " + start + ".." + end);
            FuelReconFigures figures;
            Status status;
            ASSERT_TRUE((status = readFuelReconFigures(start, end, figures)).ok());
            Grades starting, ending, sold, purchased;
            int regularBlended = 0, superBlended = 0, blended = 0;
            ASSERT_EQ(getStartingFuelInventory(start, starting[0], starting[1], starting[2], starting[3]), 1);
            ASSERT_EQ(getActualEndingFuelInventory(end, ending[0], ending[1], ending[2], ending[3]), 1);
            ASSERT_EQ(getFuelGallonsSold(start, end, sold[0], sold[1], sold[2], sold[3], regularBlended, superBlended, blended), 1);
            ASSERT_EQ(getFuelGallonsPurchased(start, end, purchased[0], purchased[1], purchased[2], purchased[3]), 1);
            for (int grade = 0; grade < kFuelGradeCount; ++grade) {
                EXPECT_EQ(figures.starting[grade], starting[grade]);
                EXPECT_EQ(figures.actualEnding[grade], ending[grade]);
                EXPECT_EQ(figures.sold[grade], sold[grade]);
                EXPECT_EQ(figures.purchased[grade], purchased[grade]);
            }
            EXPECT_EQ(figures.regularBlended, regularBlended);
            EXPECT_EQ(figures.superBlended, superBlended);
            EXPECT_EQ(figures.plusIsBlended, blended);
        }
    }
}

// A range that starts after readings carries the latest of them in; of readings of one date the
// one entered last counts.
TEST_P(FuelReconciliationTest, ARangeCarriesInTheLatestReadingAndALateEntryOfADateWins)
{
    add("stickreading", { stick("20090703", "4200", "2700", "1750", "860") });
    struct Day {
        const char* date;
        const char* starting;
        const char* sold;
        const char* purchased;
        const char* calculatedEnding;
        const char* stickReading;
        const char* plusStickReading;
    };
    struct Case {
        const char* name;
        const char* first;
        const char* last;
        std::vector<Day> days;
    };
    const Case cases[] = {
        { "before any reading", "20090625", "20090626",
            { { "20090625", "5000", "0", "0", "5000", "0", "0" }, { "20090626", "5000", "0", "0", "5000", "0", "0" } } },
        { "the late entry of the 3rd", "20090702", "20090703",
            { { "20090702", "4000", "100", "10", "3910", "4000", "2500" },
                { "20090703", "4000", "0", "0", "4000", "4200", "2700" } } },
        { "carried in from before the range", "20090704", "20090706",
            { { "20090704", "4200", "0", "0", "4200", "4200", "2700" },
                { "20090705", "4200", "0", "0", "4200", "1234", "0" },
                { "20090706", "1234", "0", "0", "1234", "1234", "0" } } },
        { "after every reading", "20090801", "20090802",
            { { "20090801", "1234", "999", "0", "235", "1234", "0" }, { "20090802", "1234", "0", "0", "1234", "1234", "0" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<vokString> dates;
        std::vector<FuelReconDayRow> rows;
        ASSERT_TRUE(makeFuelReconDayRows(c.first, c.last, dates, rows).ok());
        ASSERT_EQ(dates.size(), c.days.size());
        for (std::size_t i = 0; i < c.days.size(); ++i) {
            const Day& day = c.days[i];
            SCOPED_TRACE(day.date);
            EXPECT_EQ(utf8(dates[i]), day.date);
            const FuelReconGradeTexts& regular = rows[i].grades[kRegularGrade];
            EXPECT_EQ(utf8(regular.starting), day.starting);
            EXPECT_EQ(utf8(regular.sold), day.sold);
            EXPECT_EQ(utf8(regular.purchased), day.purchased);
            EXPECT_EQ(utf8(regular.calculatedEnding), day.calculatedEnding);
            EXPECT_EQ(utf8(regular.stickReading), day.stickReading);
            EXPECT_EQ(utf8(rows[i].grades[kPlusGrade].stickReading), day.plusStickReading);
        }
        // The first day's starting figure and the last day's reading are those of the range.
        FuelReconFigures figures;
        Status status;
        ASSERT_TRUE((status = readFuelReconFigures(c.first, c.last, figures)).ok()) << utf8(status.text());
        EXPECT_EQ(std::to_string(figures.starting[kRegularGrade]), c.days.front().starting);
        EXPECT_EQ(std::to_string(figures.actualEnding[kRegularGrade]), c.days.back().stickReading);
        EXPECT_EQ(std::to_string(figures.actualEnding[kPlusGrade]), c.days.back().plusStickReading);
    }
}

STATION_REPORTS_ENGINES(FuelReconciliationTest);

TEST(FuelReconciliationFailureTest, AnUnreadableTableIsAFailureWithTheDatabasesError)
{
    for (const char* table : { "stickreading", "fueltypes", "fuel_sales", "fuel_purchases" }) {
        SCOPED_TRACE(table);
        FailingDatabase db(table);
        ASSERT_TRUE(db.ready());
        FuelReconFigures figures;
        Status status;
        EXPECT_FALSE((status = readFuelReconFigures(u"20090701", u"20090701", figures)).ok());
        EXPECT_EQ(utf8(status.text()), std::string("Table ") + table + " is damaged.");
        FuelReconDayRow row;
        EXPECT_EQ(makeFuelReconDayRow(u"20090701", row), 0);
        vokString last;
        (void)db.GetLastErrorText(&last);
        EXPECT_EQ(utf8(last), std::string("Table ") + table + " is damaged.");
        std::vector<vokString> dates;
        std::vector<FuelReconDayRow> rows;
        status = makeFuelReconDayRows(u"20090701", u"20090703", dates, rows);
        EXPECT_FALSE(status.ok());
        EXPECT_EQ(utf8(status.text()), std::string("Table ") + table + " is damaged.");
    }
}

// A seeded file database, installed as the application's, that counts the requests naming
// fueltypes, however they are asked.
class SetupReadsDatabase : public InstalledSeededDatabase {
public:
    SetupReadsDatabase()
        : InstalledSeededDatabase(nextPath().getBuffer())
    {
    }
    int reads() const { return m_reads; }

    int RecordsetOpen(int id, vokString table) override
    {
        count(table);
        return vokDb::RecordsetOpen(id, table);
    }
    int GetSums(const SumsRequest& request, SumsResult* result) override
    {
        count(request.table);
        return vokDb::GetSums(request, result);
    }
    int GetLastRow(const LastRowRequest& request, LastRowResult* result) override
    {
        count(request.table);
        return vokDb::GetLastRow(request, result);
    }
    int GetRows(const RowsRequest& request, RowsResult* result) override
    {
        count(request.table);
        return vokDb::GetRows(request, result);
    }

private:
    // A file of its own for each database, so that none opens another's.
    static vokString nextPath()
    {
        static int s_counter { 0 };
        return vokString::fromUtf8("c:\\ft\\setupreads" + std::to_string(++s_counter) + ".vdb");
    }
    void count(const vokString& table)
    {
        if (table.compare(u"fueltypes") == 0)
            ++m_reads;
    }

    int m_reads { 0 };
};

// One computation reads the grade setup once, however many of its figures need it: with no
// reading before the range both the starting inventory and the blending of Plus come from it.
TEST(FuelReconciliationReadsTest, OneComputationReadsTheGradeSetupOnce)
{
    struct Case {
        const char* name;
        std::function<bool()> run; // whether the figures were read
    };
    const Case cases[] = {
        { "a day's row",
            [] {
                FuelReconDayRow row;
                return makeFuelReconDayRow(u"20090701", row) == 1;
            } },
        { "the rows of a range",
            [] {
                std::vector<vokString> dates;
                std::vector<FuelReconDayRow> rows;
                return makeFuelReconDayRows(u"20090701", u"20090703", dates, rows).ok();
            } },
        { "the figures of a range",
            [] {
                FuelReconFigures figures;
                return readFuelReconFigures(u"20090701", u"20090703", figures).ok();
            } },
        { "the starting inventory",
            [] {
                int regular = 0, plus = 0, super = 0, diesel = 0;
                return getStartingFuelInventory(u"20090701", regular, plus, super, diesel) == 1;
            } },
        { "the gallons sold",
            [] {
                int regular = 0, plus = 0, super = 0, diesel = 0, regularBlended = 0, superBlended = 0, blended = 0;
                return getFuelGallonsSold(
                    u"20090701", u"20090703", regular, plus, super, diesel, regularBlended, superBlended, blended);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetupReadsDatabase db;
        ASSERT_TRUE(db.ready());
        EXPECT_TRUE(c.run());
        EXPECT_EQ(db.reads(), 1);
    }
}

}
