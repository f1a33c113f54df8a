#include "reports/ReportQuery.h"

#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "support/BusinessDatabase.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

class ReportRequestTest : public testing::TestWithParam<Engine> { };

// A refused request answers false with the database's own error text and leaves no result of an
// earlier request behind; an answered one replaces it.
TEST_P(ReportRequestTest, ARefusedRequestGivesTheDatabasesErrorAndNoResult)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    vokDatabase* database = &db.database();
    struct Case {
        const char* name;
        const char16_t* table;
        const char16_t* column;
        bool answered;
    };
    const Case cases[] = {
        { "a table the database lacks", u"no_such_table", u"amount", false },
        { "a column the table lacks", u"paidouts", u"no_such_column", false },
        { "a table and column it has", u"paidouts", u"amount", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SumsResult sums;
        sums.groups.push_back(SumsGroup { u"stale", 9, { 9 } });
        vokString error = u"stale";
        bool summed = askSums(database, SumsRequest { c.table, {}, { c.column }, SumAs::Decimal, {} }, sums, error);
        EXPECT_EQ(summed, c.answered);
        LastRowResult last;
        last.found = true;
        last.values = { u"stale" };
        vokString lastError = u"stale";
        bool read = askLastRow(database, LastRowRequest { c.table, {}, u"sdate", { c.column } }, last, lastError);
        EXPECT_EQ(read, c.answered);
        if (c.answered) {
            ASSERT_EQ(sums.groups.size(), 1u);
            EXPECT_EQ(sums.groups[0].rows, 0);
            EXPECT_EQ(sums.groups[0].sums, std::vector<std::int64_t> { 0 });
            EXPECT_FALSE(last.found);
            continue;
        }
        vokString databaseError;
        (void)database->GetLastErrorText(&databaseError);
        EXPECT_GT(error.length(), 0);
        EXPECT_NE(error.toUtf8(), "stale");
        EXPECT_EQ(lastError.toUtf8(), databaseError.toUtf8());
        EXPECT_TRUE(sums.groups.empty());
        EXPECT_FALSE(last.found);
        EXPECT_TRUE(last.values.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ReportRequestTest, testing::ValuesIn(allEngines()), engineName);

TEST(ReportRequestWithoutDatabaseTest, NoDatabaseIsAnError)
{
    SumsResult sums;
    vokString error;
    EXPECT_FALSE(askSums(nullptr, SumsRequest { u"paidouts", {}, { u"amount" }, SumAs::Decimal, {} }, sums, error));
    EXPECT_EQ(error.toUtf8(), "No database is open.");
    LastRowResult last;
    vokString lastError;
    EXPECT_FALSE(askLastRow(nullptr, LastRowRequest { u"paidouts", {}, u"sdate", { u"amount" } }, last, lastError));
    EXPECT_EQ(lastError.toUtf8(), "No database is open.");
}

TEST(SumUnitsTest, MillionthsAsANumberAndAsAWholeNumberKeptToInt)
{
    struct Case {
        std::int64_t units;
        double number;
        int whole;
    };
    const std::int64_t beyond = (static_cast<std::int64_t>(INT_MAX) + 5) * kSumUnitsPerOne;
    const Case cases[] = {
        { 0, 0.0, 0 },
        { 1500000, 1.5, 1 },
        { -2750000, -2.75, -2 },
        { 12345678901, 12345.678901, 12345 },
        { beyond, static_cast<double>(INT_MAX) + 5, INT_MAX },
        { -beyond, -(static_cast<double>(INT_MAX) + 5), INT_MIN },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        EXPECT_DOUBLE_EQ(sumAsDouble(c.units), c.number);
        EXPECT_EQ(sumAsInt(c.units), c.whole);
    }
}

}
