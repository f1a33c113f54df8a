#include "reports/ReportQuery.h"

#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "support/BusinessDatabase.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>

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
    // Two ways to be refused and one to be answered. The answered case runs on a table without
    // rows, so it also fixes what an empty table gives: one group of zero rows for the sums, no
    // row found, and zero rows listed.
    const Case cases[] = {
        { "a table the database lacks", u"no_such_table", u"amount", false },
        { "a column the table lacks", u"paidouts", u"no_such_column", false },
        { "a table and column it has", u"paidouts", u"amount", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SumsResult sums;
        // The stale group, row and error texts stand for an earlier request's outcome. Without
        // them a call that left its outputs untouched would look the same as one that cleared
        // them.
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
        RowsResult rows;
        rows.columns = 1;
        rows.add(u"stale");
        vokString rowsError = u"stale";
        EXPECT_EQ(askRows(database, RowsRequest { c.table, {}, { c.column } }, rows, rowsError), c.answered);
        if (c.answered) {
            EXPECT_EQ(rows.columns, 1u);
            EXPECT_EQ(rows.rows(), 0u);
            // A sum without grouping gives one group even over no rows. This has to be an ASSERT,
            // since the next lines index groups[0] and would read past an empty vector.
            ASSERT_EQ(sums.groups.size(), 1u);
            EXPECT_EQ(sums.groups[0].rows, 0);
            EXPECT_EQ(sums.groups[0].sums, std::vector<std::int64_t> { 0 });
            EXPECT_FALSE(last.found);
            // The checks below concern refusals only; an answered request is not asked what became
            // of its error text.
            continue;
        }
        // Fetched after all three requests have run. The texts from askLastRow and askRows must
        // equal it, while the one from askSums, made first, only has to be non-empty and no longer
        // the stale word.
        vokString databaseError;
        (void)database->GetLastErrorText(&databaseError);
        EXPECT_GT(error.length(), 0);
        EXPECT_NE(error.toUtf8(), "stale");
        EXPECT_EQ(lastError.toUtf8(), databaseError.toUtf8());
        EXPECT_EQ(rowsError.toUtf8(), databaseError.toUtf8());
        EXPECT_EQ(rows.rows(), 0u);
        EXPECT_TRUE(sums.groups.empty());
        EXPECT_FALSE(last.found);
        EXPECT_TRUE(last.values.empty());
    }
}

// Each engine that allEngines lists gets its own run of the test, with engineName supplying the
// suffix of the test's name.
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
    RowsResult rows;
    vokString rowsError;
    EXPECT_FALSE(askRows(nullptr, RowsRequest { u"paidouts", {}, { u"amount" } }, rows, rowsError));
    EXPECT_EQ(rowsError.toUtf8(), "No database is open.");
}

TEST(DecimalValueTest, ReadsWhatToDoubleReadsBitForBit)
{
    // Covers signs, a point at either end, leading zeros, lengths around 15 and 16 digits, and
    // text that is no plain decimal, such as exponents, hex, spaces and a non-ASCII digit.
    // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so the rounding must agree
    // too.
    const char16_t* texts[] = { u"0", u"12", u"-12", u"+7", u"1.99", u"0.1", u"0.3", u"-0.0", u"-0", u"5.", u".25", u"+.5",
        u"-.5", u"3.333", u"8.25", u"123456789012345", u"1234567890123456", u"12345678901234.5", u"0.123456789012345",
        u"0.1234567890123456", u"9007199254740993", u"000000000000000001.5", u"999999999999999", u"", u".", u"-", u"+",
        u" 12", u"12 ", u"1e3", u"1E-2", u"0x1A", u"inf", u"nan", u"12abc", u"1.2.3", u"1,5", u"--5", u"\u0661", u"2.5e",
        u"4.00", u"0.005", u"1.005", u"2.675" };
    for (const char16_t* text : texts) {
        vokString value(text);
        SCOPED_TRACE(value.toUtf8());
        double expected = value.toDouble();
        double read = decimalValue(value);
        // Bytes are compared because == would accept 0.0 for -0.0 and would reject a NaN that
        // matches.
        EXPECT_EQ(std::memcmp(&expected, &read, sizeof(double)), 0) << expected << " read as " << read;
    } // Digits of every length up to 15 with the point anywhere, from a fixed sequence.
    std::uint64_t state = 20090101;
    int differ = 0;
    for (int i = 0; i < 200000; ++i) {
        // Unsigned arithmetic wraps at 2^64 by definition, so the fixed start value gives the same
        // texts on every run and a failure can be repeated.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        int digits = 1 + static_cast<int>((state >> 33) % 15);
        std::u16string text = (state >> 20) % 4 == 0 ? u"-" : u"";
        std::uint64_t number = state >> 7;
        // Digits are taken from the low end of the number and appended, so the text holds them in
        // reverse; only their variety matters.
        for (int d = 0; d < digits; ++d, number /= 10)
            text += static_cast<char16_t>(u'0' + number % 10);
        // The point goes 0 to digits places from the end. For "-123" that ranges from "-123." to
        // "-.123", so it never lands before the sign.
        text.insert(text.size() - static_cast<std::size_t>((state >> 40) % static_cast<std::uint64_t>(digits + 1)), 1, u'.');
        vokString value(text.c_str());
        double expected = value.toDouble();
        double read = decimalValue(value);
        // The counter rises on every mismatch, but only the first five are reported in detail; the
        // check after the loop still sees the total.
        if (std::memcmp(&expected, &read, sizeof(double)) != 0 && ++differ <= 5)
            ADD_FAILURE() << value.toUtf8() << ": " << expected << " read as " << read;
    }
    EXPECT_EQ(differ, 0);
}

TEST(SumUnitsTest, MillionthsAsANumberAndAsAWholeNumberKeptToInt)
{
    struct Case {
        std::int64_t units;
        double number;
        int whole;
    };
    // Widening before the addition matters, as INT_MAX + 5 would overflow an int.
    const std::int64_t beyond = (static_cast<std::int64_t>(INT_MAX) + 5) * kSumUnitsPerOne;
    // The whole number drops the fraction toward zero, so -2750000 gives -2 and not -3. Sums
    // outside the int range stop at INT_MAX or INT_MIN, while the double keeps the full value.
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
