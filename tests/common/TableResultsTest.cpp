/*
 * Checks TableResults against a real database on each engine, then with no database at all, and
 * finally the conversion of sums held as whole millionths. The database test sends the same table
 * and column through sums, lastRow and rows, each time into result objects that already hold
 * made-up data, so that a leftover shows up as a failure. Outcomes come back as a Status, whose
 * text is compared with the error the database itself reports.
 */
#include "common/TableResults.h"

#include "CommonTestSupport.h"

#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

class TableResultsTest : public testing::TestWithParam<Engine> { };

// A refused request answers false with the database's own error text and leaves no result of an
// earlier request behind; an answered one replaces it.
TEST_P(TableResultsTest, ARefusedRequestGivesTheDatabasesErrorAndNoResult)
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
    // The order matters: the answered case comes last, so the shared object has already met two
    // refusals when it must succeed with empty error texts.
    const Case cases[] = {
        { "a table the database lacks", u"no_such_table", u"amount", false },
        { "a column the table lacks", u"paidouts", u"no_such_column", false },
        { "a table and column it has", u"paidouts", u"amount", true },
    };
    // One object for all: an answered request after refused ones keeps no error of theirs.
    TableResults results(database);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SumsResult sums;
        // The 9s differ from the single group of zeros expected on success and from the empty list
        // expected on refusal, so an untouched result fails either way.
        sums.groups.push_back(SumsGroup { u"stale", 9, { 9 } });
        Status summed = results.sums(SumsRequest { c.table, {}, { c.column }, SumAs::Decimal, {} }, sums);
        EXPECT_EQ(summed.ok(), c.answered);
        vokString error = summed.text();
        LastRowResult last;
        last.found = true;
        last.values = { u"stale" };
        Status read = results.lastRow(LastRowRequest { c.table, {}, u"sdate", { c.column } }, last);
        EXPECT_EQ(read.ok(), c.answered);
        vokString lastError = read.text();
        RowsResult rows;
        rows.columns = 1;
        rows.add(u"stale");
        Status rowsRead = results.rows(RowsRequest { c.table, {}, { c.column } }, rows);
        EXPECT_EQ(rowsRead.ok(), c.answered);
        vokString rowsError = rowsRead.text();
        // The table holds no rows here, yet the request still counts as answered: sums gives one
        // group with 0 rows and a sum of 0, while lastRow finds nothing and rows stays empty.
        if (c.answered) {
            EXPECT_EQ(error.length(), 0);
            EXPECT_EQ(lastError.length(), 0);
            EXPECT_EQ(rowsError.length(), 0);
            EXPECT_EQ(rows.columns, 1u);
            EXPECT_EQ(rows.rows(), 0u);
            ASSERT_EQ(sums.groups.size(), 1u);
            EXPECT_EQ(sums.groups[0].rows, 0);
            EXPECT_EQ(sums.groups[0].sums, std::vector<std::int64_t> { 0 });
            EXPECT_FALSE(last.found);
            continue;
        }
        // Read after all three requests, so this is the text of the latest failure; lastRow and
        // rows must both match it, while the text from sums only has to be non-empty.
        vokString databaseError;
        (void)database->GetLastErrorText(&databaseError);
        EXPECT_GT(error.length(), 0);
        EXPECT_EQ(lastError.toUtf8(), databaseError.toUtf8());
        EXPECT_EQ(rowsError.toUtf8(), databaseError.toUtf8());
        EXPECT_EQ(rows.rows(), 0u);
        EXPECT_TRUE(sums.groups.empty());
        EXPECT_FALSE(last.found);
        EXPECT_TRUE(last.values.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, TableResultsTest, testing::ValuesIn(allEngines()), engineName);

TEST(TableResultsWithoutDatabaseTest, NoDatabaseIsAnError)
{
    TableResults results(nullptr);
    SumsResult sums;
    LastRowResult last;
    RowsResult rows;
    ColumnSum sum;
    const Status failures[] = { results.sums(SumsRequest { u"paidouts", {}, { u"amount" }, SumAs::Decimal, {} }, sums),
        results.lastRow(LastRowRequest { u"paidouts", {}, u"sdate", { u"amount" } }, last),
        results.rows(RowsRequest { u"paidouts", {}, { u"amount" } }, rows),
        results.columnSum(u"paidouts", {}, u"amount", sum) };
    for (const Status& failure : failures) {
        EXPECT_FALSE(failure.ok());
        EXPECT_EQ(failure.text().toUtf8(), "No database is open.");
    }
}

TEST(SumMillionthsTest, MillionthsAsANumberAndAsAWholeNumberKeptToInt)
{
    struct Case {
        std::int64_t millionths;
        double number;
        int whole;
    };
    // Widened to 64 bits before the addition, because INT_MAX + 5 would overflow an int.
    const std::int64_t beyond = (static_cast<std::int64_t>(INT_MAX) + 5) * kMillionthsPerOne;
    // The whole number drops the fraction towards zero, so -2750000 gives -2 and not -3. Values
    // outside int stop at its limits: INT_MAX + 5 gives INT_MAX, while the double keeps the full
    // value.
    const Case cases[] = {
        { 0, 0.0, 0 },
        { 1500000, 1.5, 1 },
        { -2750000, -2.75, -2 },
        { 12345678901, 12345.678901, 12345 },
        { beyond, static_cast<double>(INT_MAX) + 5, INT_MAX },
        { -beyond, -(static_cast<double>(INT_MAX) + 5), INT_MIN },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.millionths);
        EXPECT_DOUBLE_EQ(sumAsDouble(c.millionths), c.number);
        EXPECT_EQ(sumAsInt(c.millionths), c.whole);
    }
}

}
