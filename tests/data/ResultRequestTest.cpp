// Sums and last rows asked of the database: the values a summed text counts, and the answers of
// each back end, which must equal those of the recordset walk every back end inherits.

#include "AdoTestServer.h"
#include "FileDbTestSupport.h"
#include "data/LocationsInternal.h"
#include "data/vokDb.h"
#include "data/vokDbADO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Pins the reading of texts by hand-worked values. Later tests use sumMillionths to work out what
// they expect, so a change of its rules has to show here first.
TEST(SumMillionths, ReadsTheNumberATextStartsWith)
{
    struct Case {
        const char16_t* text;
        SumAs as;
        std::int64_t millionths;
    };
    // Decimals are kept to six places and the seventh rounds away from zero: 1.2345675 gives
    // 1234568 and its negative -1234568, while a seventh digit of 4 leaves 1234567. Whole numbers
    // are cut at the point, so 12.9 and -12.9 give 12 and -12. A text that starts with no number
    // counts as zero.
    const Case cases[] = {
        { u"12.34", SumAs::Decimal, 12340000 },
        { u"  -0.5", SumAs::Decimal, -500000 },
        { u"+7", SumAs::Decimal, 7000000 },
        { u".25", SumAs::Decimal, 250000 },
        { u"3.", SumAs::Decimal, 3000000 },
        { u"1.2345675", SumAs::Decimal, 1234568 }, // the seventh decimal rounds
        { u"-1.2345675", SumAs::Decimal, -1234568 },
        { u"1.2345674", SumAs::Decimal, 1234567 },
        { u"12abc", SumAs::Decimal, 12000000 },
        { u"abc", SumAs::Decimal, 0 },
        { u"", SumAs::Decimal, 0 },
        { u"12.9", SumAs::WholeNumber, 12000000 },
        { u"-12.9", SumAs::WholeNumber, -12000000 },
        { u" 40", SumAs::WholeNumber, 40000000 },
        { u"x40", SumAs::WholeNumber, 0 },
        { u"99999999999", SumAs::WholeNumber, 2147483647LL * kMillionthsPerOne }, // saturates as toInt
    };
    for (const Case& c : cases) {
        std::u16string text(c.text);
        EXPECT_EQ(sumMillionths(text.data(), text.size(), c.as), c.millionths) << std::string(text.begin(), text.end());
    }
}

// name, grade, day, gallons, amount
const std::vector<std::array<const char16_t*, 5>> kRows = {
    { u"a", u"REG", u"20260102", u"10.5", u"20.10" },
    { u"b", u"reg", u"20260102", u"3", u"6.005" },
    { u"c", u"PLUS", u"20260103", u"2.75", u"-1.10" },
    { u"d", u"REG", u"20260105", u"", u"x" },
    { u"e", u"PLUS", u"20260103", u"4", u"8" },
    { u"f", u"DSL", u"20260201", u"100", u"300" },
};

// Adds rows of name, grade, sdate, gallons, amount in one update.
void addDaySales(vokDatabase& db, const std::vector<std::array<const char16_t*, 5>>& rows, int transaction = -1)
{
    // Values are matched to columns by position, so a row's order must be that of the names below.
    // An ASSERT that fails here ends only this function; a caller that must not go on has to ask
    // HasFatalFailure itself.
    int id = 0;
    ASSERT_EQ(db.CreateRecordset(&id), 1);
    ASSERT_EQ(db.RecordsetNew(id, u"daysales"), 1);
    for (const auto& row : rows) {
        ASSERT_EQ(db.RecordsetAddRow(id, transaction), 1);
        int column = 0;
        for (const char16_t* name : { u"name", u"grade", u"sdate", u"gallons", u"amount" })
            ASSERT_EQ(db.RecordsetSetFieldValue(id, name, row[column++], transaction), 1);
    }
    ASSERT_EQ(db.RecordsetUpdate(id, transaction), 1);
    ASSERT_EQ(db.RecordsetClose(id), 1);
}

// Every column is text, amounts and dates included, which is what lets row d hold an empty gallons
// and an amount of "x". The expected answers of most tests below are worked out from these six
// rows, so a change to kRows changes them too.
void seed(vokDatabase& db)
{
    const vokString table = u"daysales";
    ASSERT_EQ(db.AppendTable(table), 1);
    for (const char16_t* column : { u"name", u"grade", u"sdate", u"gallons", u"amount" })
        ASSERT_EQ(db.AppendColumn(table, column, 4, 100, 15, 0, 0, 0, 0, 0, vokString()), 1);
    addDaySales(db, kRows);
}

// With `numeric` 0 the two sides are compared as texts, with 1 as the whole numbers they start
// with.
ResultFilter where(const char16_t* column, const char16_t* op, const char16_t* value, int numeric = 0)
{
    return ResultFilter { column, op, value, numeric };
}

// The defaults ask for decimal sums over daysales with no grouping. An empty `group` gives one
// total for all rows that pass.
SumsRequest sums(std::vector<ResultFilter> filters, std::vector<vokString> columns, SumAs as = SumAs::Decimal,
    const char16_t* group = u"", const char16_t* table = u"daysales")
{
    return SumsRequest { table, std::move(filters), std::move(columns), as, group };
}

// Writes each group as its key in brackets, its row count and its sums in millionths, ended by
// ';'. The six seeded rows give "[] 6 120250000 333005000;" for gallons and amount: 120.25 and
// 333.005. A result without groups gives an empty text.
std::string describe(const SumsResult& result)
{
    std::string text;
    for (const SumsGroup& group : result.groups) {
        text += "[" + narrow(group.key) + "] " + std::to_string(group.rows);
        for (std::int64_t sum : group.sums)
            text += " " + std::to_string(sum);
        text += ";";
    }
    return text;
}

// One request and the answer it must give, in the form that describe writes.
struct SumsCase {
    const char* name;
    SumsRequest request;
    std::string answer;
};

// January holds rows a to e. Read as whole numbers their gallons are 10 + 3 + 2 + 0 + 4 = 19 and
// their amounts 20 + 6 - 1 + 0 + 8 = 33. When no row passes, an ungrouped request still answers
// one group of zeros, but a grouped one answers no group. The number comparison reads 3.5 as 3, so
// 10.5, 4 and 100 pass; compared as texts only "4" would.
std::vector<SumsCase> sumsCases()
{
    const std::vector<vokString> both = { u"gallons", u"amount" };
    const std::vector<ResultFilter> january = { where(u"sdate", u">=", u"20260101"), where(u"sdate", u"<=", u"20260131") };
    return {
        { "every row", sums({}, both), "[] 6 120250000 333005000;" },
        { "a period", sums(january, both), "[] 5 20250000 33005000;" },
        { "whole numbers", sums(january, both, SumAs::WholeNumber), "[] 5 19000000 33000000;" },
        { "no row passes", sums({ where(u"sdate", u"=", u"20250101") }, both), "[] 0 0 0;" },
        { "grouped, keys as stored", sums(january, { u"gallons" }, SumAs::Decimal, u"grade"),
            "[PLUS] 2 6750000;[REG] 2 10500000;[reg] 1 3000000;" },
        { "grouped, none passes", sums({ where(u"sdate", u">", u"2027") }, { u"gallons" }, SumAs::Decimal, u"grade"), "" },
        { "a number comparison", sums({ where(u"gallons", u">", u"3.5", 1) }, { u"amount" }), "[] 3 328100000;" },
    };
}

// The file engine, and PostgreSQL when its test server runs.
class ResultRequestTest : public ::testing::Test {
protected:
    // The file engine is tested on every machine, the SQL back end only where a server answers.
    // The file is named after the running test, so tests do not share one. Both engines get the
    // same rows, which lets one expected answer serve for both.
    void SetUp() override
    {
        m_file = std::make_unique<filedb_test::Database>(
            std::string("results-") + testing::UnitTest::GetInstance()->current_test_info()->name());
        seed(m_file->db);
        m_engines.push_back(&m_file->db);
        if (auto server = testing_support::postgresServer()) {
            m_scratch = std::make_unique<AdoScratchDatabase>(*server);
            ASSERT_TRUE(m_scratch->ok());
            openPostgres(m_server, *m_scratch);
            seed(m_server);
            m_engines.push_back(&m_server);
        }
    }

    std::unique_ptr<filedb_test::Database> m_file;
    std::unique_ptr<AdoScratchDatabase> m_scratch;
    // Declared after m_scratch and so destroyed before it: the connection goes before the scratch
    // database it was opened on.
    vokDbADO m_server;
    // Points at the members above and owns nothing.
    std::vector<vokDatabase*> m_engines;
};

TEST_F(ResultRequestTest, SumsMatchTheRowsOnEveryEngine)
{
    for (vokDatabase* db : m_engines) {
        SCOPED_TRACE(db->IsSqlDatabase() ? "SQL back end" : "file engine");
        for (const SumsCase& c : sumsCases()) {
            SCOPED_TRACE(c.name);
            SumsResult asked;
            SumsResult walked;
            ASSERT_EQ(db->GetSums(c.request, &asked), 1);
            // Naming the base class switches virtual dispatch off, so this runs the inherited
            // recordset walk on the same connection, whatever override the engine has. Comparing
            // both with the written answer also catches an error the two have in common.
            ASSERT_EQ(db->vokDatabase::GetSums(c.request, &walked), 1);
            EXPECT_EQ(describe(asked), c.answer);
            EXPECT_EQ(describe(walked), c.answer);
        }
    }
}

// The last row is the one with the greatest key, and among equal keys the one later in the table.
// Before 20260105 rows c and e share 20260103, so e is the answer.
TEST_F(ResultRequestTest, LastRowByAColumn)
{
    struct Case {
        const char* name;
        std::vector<ResultFilter> filters;
        bool found;
        std::vector<std::string> values;
    };
    // Where nothing is found the result still holds one empty value for each column asked.
    const Case cases[] = {
        { "latest overall", {}, true, { "f", "20260201" } },
        { "before a day, ties in table order", { where(u"sdate", u"<", u"20260105") }, true, { "e", "20260103" } },
        { "at or before a day", { where(u"sdate", u"<=", u"20260105") }, true, { "d", "20260105" } },
        { "none before", { where(u"sdate", u"<", u"20260102") }, false, { "", "" } },
    };
    for (vokDatabase* db : m_engines) {
        SCOPED_TRACE(db->IsSqlDatabase() ? "SQL back end" : "file engine");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            LastRowRequest request { u"daysales", c.filters, u"sdate", { u"name", u"sdate" } };
            // False asks the engine's own override, true the inherited walk.
            for (bool walk : { false, true }) {
                LastRowResult result;
                ASSERT_EQ(walk ? db->vokDatabase::GetLastRow(request, &result) : db->GetLastRow(request, &result), 1);
                EXPECT_EQ(result.found, c.found);
                std::vector<std::string> values;
                for (const vokString& value : result.values)
                    values.push_back(narrow(value));
                EXPECT_EQ(values, c.values);
            }
        }
    }
}

// Each request names one thing that does not exist: the table, a summed column, the group column
// or a filter's column. Each must return 0 with an error text, rather than count the unknown
// column as empty.
TEST_F(ResultRequestTest, AMissingTableOrColumnFailsWithAText)
{
    const SumsRequest requests[] = {
        sums({}, { u"gallons" }, SumAs::Decimal, u"", u"nosuchtable"),
        sums({}, { u"nosuchcolumn" }),
        sums({}, { u"gallons" }, SumAs::Decimal, u"nosuchcolumn"),
        sums({ where(u"nosuchcolumn", u"=", u"1") }, { u"gallons" }),
    };
    for (vokDatabase* db : m_engines) {
        SCOPED_TRACE(db->IsSqlDatabase() ? "SQL back end" : "file engine");
        for (const SumsRequest& request : requests) {
            SCOPED_TRACE(narrow(request.table) + " " + narrow(request.groupColumn));
            SumsResult result;
            EXPECT_EQ(db->GetSums(request, &result), 0);
            vokString text;
            (void)db->GetLastErrorText(&text);
            EXPECT_GT(text.length(), 0);
        }
        // A failed request must leave `found` false, so a caller that reads only the result does
        // not take it for a row.
        LastRowResult last;
        EXPECT_EQ(db->GetLastRow({ u"daysales", {}, u"nosuchcolumn", { u"name" } }, &last), 0);
        EXPECT_FALSE(last.found);
        const RowsRequest rowRequests[] = {
            { u"nosuchtable", {}, { u"name" } },
            { u"daysales", {}, { u"name", u"nosuchcolumn" } },
            { u"daysales", { where(u"nosuchcolumn", u"=", u"1") }, { u"name" } },
        };
        for (const RowsRequest& request : rowRequests) {
            SCOPED_TRACE(narrow(request.table) + " rows");
            RowsResult rows;
            EXPECT_EQ(db->GetRows(request, &rows), 0);
            // A failed request hands over no part of an answer, even where another column asked
            // for does exist.
            EXPECT_EQ(rows.rows(), 0u);
            vokString text;
            (void)db->GetLastErrorText(&text);
            EXPECT_GT(text.length(), 0);
        }
    }
}

// ---- Cases a back end answering with its own statements must get right ----

using Row = std::vector<std::u16string>;

using Columns = std::vector<std::pair<const char16_t*, int>>;

// Adds rows to a table, written in one update.
void addRows(vokDatabase& db, const char16_t* table, const Columns& columns, const std::vector<Row>& rows)
{
    // Each row needs at least as many values as there are columns, because they are paired by
    // index. The columns may be just some of the table's: the location and voided-row tests name a
    // built-in column here that addTable was not given.
    int id = 0;
    ASSERT_EQ(db.CreateRecordset(&id), 1);
    ASSERT_EQ(db.RecordsetNew(id, table), 1);
    for (const Row& row : rows) {
        ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
        for (std::size_t column = 0; column < columns.size(); ++column)
            ASSERT_EQ(db.RecordsetSetFieldValue(id, columns[column].first, row[column].c_str(), -1), 1);
    }
    ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
    ASSERT_EQ(db.RecordsetClose(id), 1);
}

// Appends a table of text columns with its rows.
void addTable(vokDatabase& db, const char16_t* table, const Columns& columns, const std::vector<Row>& rows)
{
    // The columns must exist before the rows are written. With no rows this makes an empty table,
    // for tests that fill it through addRows with further columns.
    ASSERT_EQ(db.AppendTable(table), 1);
    for (const auto& [name, size] : columns)
        ASSERT_EQ(db.AppendColumn(table, name, 4, 100, size, 0, 0, 0, 0, 0, vokString()), 1);
    addRows(db, table, columns, rows);
}

const char* engineName(vokDatabase* db)
{
    return db->IsSqlDatabase() ? "SQL back end" : "file engine";
}

// The engine's answer, after checking that the walk gives the same.
std::string askedAndWalked(vokDatabase* db, const SumsRequest& request)
{
    // Uses EXPECT throughout, since an ASSERT can only stand in a function that returns nothing.
    // After a failure the engine's answer is still returned, so the caller's comparison reports it
    // as well.
    SumsResult asked;
    SumsResult walked;
    EXPECT_EQ(db->GetSums(request, &asked), 1);
    EXPECT_EQ(db->vokDatabase::GetSums(request, &walked), 1);
    EXPECT_EQ(describe(asked), describe(walked));
    return describe(asked);
}

std::string lastRowAskedAndWalked(vokDatabase* db, const LastRowRequest& request)
{
    LastRowResult asked;
    LastRowResult walked;
    EXPECT_EQ(db->GetLastRow(request, &asked), 1);
    EXPECT_EQ(db->vokDatabase::GetLastRow(request, &walked), 1);
    // The values are joined even when no row was found, so a value left over in an unfound result
    // makes the two texts differ.
    auto text = [](const LastRowResult& result) {
        std::string joined = result.found ? "found" : "none";
        for (const vokString& value : result.values)
            joined += " " + narrow(value);
        return joined;
    };
    EXPECT_EQ(text(asked), text(walked));
    return text(asked);
}

// The rows of the engine's answer, fields joined by '|' and rows ended by ';', after checking
// that the walk gives the same.
std::string rowsAskedAndWalked(vokDatabase* db, const RowsRequest& request)
{
    // Nothing is escaped: a field that holds '|' or ';' is written as it is, and an expected
    // answer has to spell it the same way.
    auto text = [](const RowsResult& result) {
        std::string joined;
        for (std::size_t row = 0; row < result.rows(); ++row) {
            for (std::size_t column = 0; column < result.columns; ++column)
                joined += (column ? "|" : "") + result.text(row, column).toUtf8();
            joined += ";";
        }
        return joined;
    };
    RowsResult asked;
    RowsResult walked;
    EXPECT_EQ(db->GetRows(request, &asked), 1);
    EXPECT_EQ(db->vokDatabase::GetRows(request, &walked), 1);
    // Checked apart from the text, because an answer without rows would look the same with a wrong
    // column count.
    EXPECT_EQ(asked.columns, request.columns.size());
    EXPECT_EQ(text(asked), text(walked));
    return text(asked);
}

// The answer of one row, not grouped, whose sum is `millionths`.
std::string oneRowSumming(std::int64_t millionths)
{
    return "[] 1 " + std::to_string(millionths) + ";";
}

// Sends odd texts through real tables, so that the SQL back end's statements have to read them as
// the recordset walk does.
TEST_F(ResultRequestTest, TextsCountAsTheirLeadingNumber)
{
    struct Case {
        const char16_t* text;
        std::int64_t decimal;
        std::int64_t whole;
    };
    // Both readings have limits. A whole number stops at 2147483647 and -2147483648. A decimal's
    // whole part stops at 922337203685 with its decimals still added, so 99999999999999999999.25
    // gives 922337203685250000. Each reading treats the point its own way: 1.9999995 rounds up to
    // 2000000 as a decimal but is cut to 1 as a whole number. An exponent is not read, so 1e3
    // counts as 1.
    const Case cases[] = {
        { u"1e3", 1000000, 1000000 },
        { u" 12abc", 12000000, 12000000 },
        { u"", 0, 0 },
        { u"-", 0, 0 },
        { u"+", 0, 0 },
        { u".", 0, 0 },
        { u"+.5", 500000, 0 },
        { u"-.5", -500000, 0 },
        { u"3.", 3000000, 3000000 },
        { u"\t7", 7000000, 7000000 },
        { u"12 34", 12000000, 12000000 },
        { u"1,5", 1000000, 1000000 },
        { u"0.0000005", 1, 0 },
        { u"-0.0000005", -1, 0 },
        { u"0.00000049", 0, 0 },
        { u"1.9999995", 2000000, 1000000 },
        { u"-12.34567849", -12345678, -12000000 },
        { u"0012.500", 12500000, 12000000 },
        { u"2147483648", 2147483648000000, 2147483647000000 },
        { u"-2147483649", -2147483649000000, -2147483648000000 },
        { u"99999999999999999999.25", 922337203685250000, 2147483647000000 },
        { u"-99999999999999999999", -922337203685000000, -2147483648000000 },
        { u"abc", 0, 0 },
        { u"\u0661\u0662", 0, 0 },
        { u"NaN", 0, 0 },
        { u"Infinity", 0, 0 },
        { u"0x1A", 0, 0 },
        { u"- 5", 0, 0 },
        { u"1-2", 1000000, 1000000 },
        { u"5-", 5000000, 5000000 },
        { u"--5", 0, 0 },
        { u"-5.", -5000000, -5000000 },
        { u"1.2.3", 1200000, 1000000 },
        { u"-0.25", -250000, 0 },
        { u"12345678901.5", 12345678901500000, 2147483647000000 },
        { u"123456789012.5", 123456789012500000, 2147483647000000 },
        { u"922337203686", 922337203685000000, 2147483647000000 },
        { u"-999999999", -999999999000000, -999999999000000 },
        { u"-9999999999", -9999999999000000, -2147483648000000 },
        { u"+7", 7000000, 7000000 },
        { u" -12.5", -12500000, -12000000 },
        { u"0007.5", 7500000, 7000000 },
        { u"-0", 0, 0 },
        { u"-2147483648", -2147483648000000, -2147483648000000 },
        { u"2147483647.99", 2147483647990000, 2147483647000000 },
        { u"1_000", 1000000, 1000000 },
        { u"7e2.5", 7000000, 7000000 },
    };
    // Rows are named r0, r1 and so on, since the texts cannot pick out a row: one of them is
    // empty, and a filter may treat blanks and letter case in its own way.
    std::vector<Row> rows;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        rows.push_back({ u"r" + std::u16string(vokString(static_cast<long>(i)).getBuffer()), cases[i].text });
    for (vokDatabase* db : m_engines) {
        SCOPED_TRACE(engineName(db));
        addTable(*db, u"oddtexts", { { u"name", 10 }, { u"amount", 40 } }, rows);
        // A failed ASSERT inside addTable returned only from that helper. Without this check the
        // loop would run against a table that is missing or half filled.
        if (HasFatalFailure())
            return;
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(narrow(cases[i].text));
            // One row at a time, so that a wrong reading is reported with its own text and cannot
            // be evened out by another row's error.
            std::vector<ResultFilter> one = { where(u"name", u"=", rows[i][0].c_str()) };
            EXPECT_EQ(askedAndWalked(db, sums(one, { u"amount" }, SumAs::Decimal, u"", u"oddtexts")), oneRowSumming(cases[i].decimal));
            EXPECT_EQ(askedAndWalked(db, sums(one, { u"amount" }, SumAs::WholeNumber, u"", u"oddtexts")), oneRowSumming(cases[i].whole));
            // The SQL back end's fields show a text without the blanks before it; the file engine keeps them.
            std::string shown = narrow(cases[i].text);
            // The min covers a text with nothing but blanks or nothing at all: find_first_not_of
            // then gives npos, and the whole text is erased. A tab is no blank here, so "\t7"
            // stays as it is.
            if (db->IsSqlDatabase())
                shown.erase(0, std::min(shown.size(), shown.find_first_not_of(' ')));
            EXPECT_EQ(lastRowAskedAndWalked(db, { u"oddtexts", one, u"name", { u"amount" } }), "found " + shown);
        }
        // All of them at once, and one group per text as a field shows it.
        for (SumAs as : { SumAs::Decimal, SumAs::WholeNumber })
            (void)askedAndWalked(db, sums({}, { u"amount" }, as, u"", u"oddtexts"));
        (void)askedAndWalked(db, sums({}, { u"amount", u"name" }, SumAs::WholeNumber, u"amount", u"oddtexts"));
    }
}

// No request carries a location: the one set on the connection narrows sums, groups, last rows and
// plain rows alike. With location 7 only a and c count, so the amounts are 10 + 5 = 15.
TEST_F(ResultRequestTest, OnlyTheCurrentLocationCounts)
{
    for (vokDatabase* db : m_engines) {
        SCOPED_TRACE(engineName(db));
        // A created file database has the locations table already.
        if (db->IsSqlDatabase())
            appendLocationsTable(*db);
        addRows(*db, kLocationsTable, { { u"locationid", 20 }, { u"locationname", 100 } }, { { u"7", u"Far" } });
        // Every table has the location column.
        addTable(*db, u"located", { { u"name", 10 }, { u"amount", 10 } }, {});
        // Location "07" is the telling row: it equals 7 as a number but not as a text, and must
        // stay out. Row d has an empty location and stays out too.
        addRows(*db, u"located", { { u"name", 10 }, { u"amount", 10 }, { u"locationid", 20 } },
            { { u"a", u"10", u"7" }, { u"b", u"20", u"3" }, { u"c", u"5", u"7" }, { u"d", u"1", u"" }, { u"e", u"100", u"07" } });
        if (HasFatalFailure())
            return;
        ASSERT_EQ(db->SetCurrentLocation(u"7"), 1);
        vokString id, name;
        // Read back before anything is asked, so a location that did not take effect is reported
        // as such and not as a wrong sum.
        ASSERT_EQ(db->GetCurrentLocation(&id, &name), 1);
        ASSERT_EQ(narrow(id), "7");
        EXPECT_EQ(askedAndWalked(db, sums({}, { u"amount" }, SumAs::Decimal, u"", u"located")), "[] 2 15000000;");
        EXPECT_EQ(askedAndWalked(db, sums({}, { u"amount" }, SumAs::Decimal, u"name", u"located")),
            "[a] 1 10000000;[c] 1 5000000;");
        // Texts sort as texts: "5" follows "10".
        EXPECT_EQ(lastRowAskedAndWalked(db, { u"located", {}, u"amount", { u"name" } }), "found c");
        // The key column and the returned column differ here: c is the greatest name after b, and
        // its amount is 5.
        EXPECT_EQ(lastRowAskedAndWalked(db, { u"located", { where(u"name", u">", u"b") }, u"name", { u"amount" } }), "found 5");
        EXPECT_EQ(rowsAskedAndWalked(db, { u"located", {}, { u"name", u"amount" } }), "a|10;c|5;");
    }
}

// Fields come back as the stored texts, so "20.10" keeps its last zero and d's "x" stays. The sums
// over the same rows would read them as numbers.
TEST_F(ResultRequestTest, RowsInTheTablesOrderAsTheFieldsShowThem)
{
    struct Case {
        const char* name;
        RowsRequest request;
        std::string answer;
    };
    const std::vector<ResultFilter> january = { where(u"sdate", u">=", u"20260101"), where(u"sdate", u"<=", u"20260131") };
    // Columns are answered in the order asked for, and one may be asked twice. A grade filter of
    // "reg" passes a, b and d, although grouping by grade keeps REG and reg apart.
    const Case cases[] = {
        { "every row", { u"daysales", {}, { u"name", u"grade", u"gallons", u"amount" } },
            "a|REG|10.5|20.10;b|reg|3|6.005;c|PLUS|2.75|-1.10;d|REG||x;e|PLUS|4|8;f|DSL|100|300;" },
        { "a period of one grade, letter case ignored", { u"daysales", { january[0], january[1], where(u"grade", u"=", u"reg") }, { u"amount", u"name" } },
            "20.10|a;6.005|b;x|d;" },
        { "a number comparison", { u"daysales", { where(u"gallons", u">", u"3.5", 1) }, { u"name" } }, "a;e;f;" },
        { "a column twice", { u"daysales", { where(u"name", u"=", u"c") }, { u"sdate", u"name", u"sdate" } },
            "20260103|c|20260103;" },
        { "no row passes", { u"daysales", { where(u"sdate", u"=", u"20250101") }, { u"name" } }, "" },
    };
    for (vokDatabase* db : m_engines) {
        SCOPED_TRACE(engineName(db));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(rowsAskedAndWalked(db, c.request), c.answer);
        }
        // No column asked: the table and the filters are still checked.
        RowsResult none;
        EXPECT_EQ(db->GetRows({ u"daysales", {}, {} }, &none), 1);
        // Zero although all six rows pass the empty filter: without columns there is nothing to
        // hand over.
        EXPECT_EQ(none.rows(), 0u);
    }
}

// An engine that fetches a row as one joined text must split it back into the right fields. Row r6
// is nothing but the joining character and r7 ends with it, so a plain split would find too many
// fields.
TEST_F(ResultRequestTest, RowsOfOddTextsAndVoidedRows)
{
    // name, text, isactive: texts holding the character the SQL back end joins fields with,
    // blanks, characters beyond the 16-bit range, and rows voided in either letter case.
    const std::vector<Row> rows = {
        { u"r1", u"plain", u"" },
        { u"r2", u"a\x01b", u"Y" },
        { u"r3", u"  padded  ", u"N" },
        { u"r4", u"", u"n" },
        { u"r5", u"\U0001F600 smile", u"" },
        { u"r6", u"\x01", u"Y" },
        { u"r7", u"tail\x01", u"" },
        { u"R8", u"x,y;z|w", u"" },
    };
    for (vokDatabase* db : m_engines) {
        SCOPED_TRACE(engineName(db));
        // Every table has the isactive column.
        addTable(*db, u"oddrows", { { u"name", 10 }, { u"text", 40 } }, {});
        // r3 and r4 are voided by "N" and "n"; an empty mark, as in r1, does not void a row.
        addRows(*db, u"oddrows", { { u"name", 10 }, { u"text", 40 }, { u"isactive", 1 } }, rows);
        if (HasFatalFailure())
            return;
        // The SQL back end's fields show a text without the blanks around it; the file engine
        // keeps them.
        std::string padded = db->IsSqlDatabase() ? "padded" : "  padded  ";
        EXPECT_EQ(rowsAskedAndWalked(db, { u"oddrows", {}, { u"name", u"text" } }),
            "r1|plain;r2|a\x01b;r3|" + padded + ";r4|;r5|\xF0\x9F\x98\x80 smile;r6|\x01;r7|tail\x01;R8|x,y;z|w;");
        // The same rows with the columns swapped, so that the odd text is once the last field and
        // once the first. A splitting that works on one side only fails in one of the two.
        EXPECT_EQ(rowsAskedAndWalked(db, { u"oddrows", {}, { u"text", u"name" } }),
            "plain|r1;a\x01b|r2;" + padded + "|r3;|r4;\xF0\x9F\x98\x80 smile|r5;\x01|r6;tail\x01|r7;x,y;z|w|R8;");
        // The filter spells the column isActive while it was written as isactive: names of columns
        // match without regard to letter case. The value does too, so "N" keeps out r3 and also r4
        // with its "n".
        EXPECT_EQ(rowsAskedAndWalked(db, { u"oddrows", { where(u"isActive", u"<>", u"N") }, { u"name" } }),
            "r1;r2;r5;r6;r7;R8;");
        // R8 passes only because letter case is ignored: as stored, 'R' comes before 'r' and it
        // would fall below "r5".
        EXPECT_EQ(rowsAskedAndWalked(db, { u"oddrows", { where(u"name", u">=", u"r5") }, { u"name", u"isactive" } }),
            "r5|;r6|Y;r7|;R8|;");
    }
}

// Which rows pass, told by one group per name.
std::string names(const std::string& described)
{
    std::string passed;
    for (std::size_t at = described.find('['); at != std::string::npos; at = described.find('[', at + 1))
        passed += described.substr(at + 1, described.find(']', at) - at - 1) + " ";
    return passed;
}

// With `numeric` 1 the stored text and the filter's value are both read as whole numbers before
// they are compared, by the rules that the sums follow.
TEST_F(ResultRequestTest, NumberComparisonsReadWholeNumbers)
{
    struct Case {
        const char16_t* op;
        const char16_t* value;
        int numeric;
        std::string passing;
    };
    // The value "x" reads as 0 and therefore finds the empty text and "abc". Both ends stop at the
    // limits: 2147483648 in r05 counts as 2147483647 and passes ">=", and r10 passes "<=" in the
    // same way. The last two cases compare texts: "007" is not "7", and only "abc" sorts after
    // "5".
    const Case cases[] = {
        { u"=", u"12", 1, "r01 r08 r09 r11 " },
        { u"=", u"0", 1, "r03 r04 " },
        { u"=", u"x", 1, "r03 r04 " },
        { u"<", u"0", 1, "r02 r10 " },
        { u">=", u"2147483647", 1, "r05 " },
        { u"<=", u"-2147483648", 1, "r10 " },
        { u"<>", u"12", 1, "r02 r03 r04 r05 r06 r07 r10 " },
        { u">", u"6abc", 1, "r01 r05 r07 r08 r09 r11 " },
        { u"=", u" +5 ", 1, "r06 " },
        { u"=", u"007", 1, "r07 " },
        { u"=", u"7", 0, "" },
        { u">", u"5", 0, "r04 " },
    };
    // The names have two digits so that the groups, which come in the order of their keys, follow
    // the order of the rows.
    const std::vector<Row> rows = {
        { u"r01", u" 12abc" },
        { u"r02", u"-3" },
        { u"r03", u"" },
        { u"r04", u"abc" },
        { u"r05", u"2147483648" },
        { u"r06", u"+5" },
        { u"r07", u"007" },
        { u"r08", u"12" },
        { u"r09", u"12.9" },
        { u"r10", u"-2147483649" },
        { u"r11", u"\t12" },
    };
    for (vokDatabase* db : m_engines) {
        SCOPED_TRACE(engineName(db));
        addTable(*db, u"numbered", { { u"name", 10 }, { u"qty", 20 } }, rows);
        if (HasFatalFailure())
            return;
        for (const Case& c : cases) {
            SCOPED_TRACE(narrow(c.op) + " " + narrow(c.value) + (c.numeric ? " as numbers" : " as texts"));
            // Grouping by the unique name makes the answer list the rows that passed; a plain
            // total could be right with the wrong rows.
            std::string answer = askedAndWalked(
                db, sums({ where(u"qty", c.op, c.value, c.numeric) }, { u"qty" }, SumAs::WholeNumber, u"name", u"numbered"));
            EXPECT_EQ(names(answer), c.passing);
        }
    }
}

// An SQL server sorts by its own collation, while the walk sorts by the recordset's rules. Each
// group of rows has a different last row if one of those rules is not followed.
TEST_F(ResultRequestTest, LastRowKeysSortAsTheRecordsetSortsThem)
{
    struct Case {
        const char* name;
        const char16_t* group;
        std::string last;
    };
    const Case cases[] = {
        { "equal keys but for case: the later row", u"ties", "found t2" },
        { "letters compare as lower case", u"fold", "found f1" },
        { "only A to Z fold", u"latin", "found l1" },
        { "a key that begins another sorts first, whatever follows", u"pad", "found p2" },
        { "an empty key sorts first, before characters below a blank", u"empty", "found e1" },
        { "blanks around keys do not count", u"blank", "found b1" },
        { "UTF-16 order", u"wide", "found w1" },
        { "dates", u"dates", "found d3" },
    };
    // The choice of keys matters. '_' lies between 'A' and 'a', so f1 is last only when letters
    // are lowered. Lowering É as well would tie l1 with l2 and let the later l2 win. In "empty",
    // three blanks count as an empty key; taken as they are they would sort after \x1f. In "wide",
    // U+1D11E starts with the unit D834, below E000, though its code point is the higher one.
    const std::vector<Row> rows = {
        { u"t1", u"ties", u"b" },
        { u"t2", u"ties", u"B" },
        { u"t3", u"ties", u"a" },
        { u"f1", u"fold", u"Ax" },
        { u"f2", u"fold", u"_x" },
        { u"l1", u"latin", u"\u00E9" },
        { u"l2", u"latin", u"\u00C9" },
        { u"p1", u"pad", u"a" },
        { u"p2", u"pad", u"a\x01" },
        { u"e1", u"empty", u"\x1f" },
        { u"e2", u"empty", u"" },
        { u"e3", u"empty", u"   " },
        { u"b1", u"blank", u" z" },
        { u"b2", u"blank", u"y  " },
        { u"w1", u"wide", u"\uE000" },
        { u"w2", u"wide", u"\U0001D11E" },
        { u"w3", u"wide", u"a" },
        { u"d1", u"dates", u"20260105" },
        { u"d2", u"dates", u"20260103" },
        { u"d3", u"dates", u"20260105" },
    };
    for (vokDatabase* db : m_engines) {
        SCOPED_TRACE(engineName(db));
        addTable(*db, u"ordered", { { u"name", 10 }, { u"grp", 10 }, { u"tag", 10 } }, rows);
        if (HasFatalFailure())
            return;
        // The group is picked by a filter, so one table serves all cases and each request has only
        // its own few rows to sort.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(lastRowAskedAndWalked(db, { u"ordered", { where(u"grp", u"=", c.group) }, u"tag", { u"name" } }), c.last);
        }
    }
}

// A filter's value must reach the comparison as it was given, whatever it would mean inside a
// statement or a pattern.
TEST_F(ResultRequestTest, QuotesAndPatternCharactersAreValues)
{
    struct Case {
        const char16_t* op;
        const char16_t* value;
        std::string answer;
    };
    // The amounts are powers of two, so each sum tells which rows passed: everything but "it's" is
    // 63 - 2 = 61. As a pattern, '%' would match all six rows, but only "100%" with its 8 may
    // count. A doubled quote is two quotes, so "it''s" finds nothing.
    const Case cases[] = {
        { u"=", u"O'Brien", "[] 1 1000000;" },
        { u"=", u"o'brien", "[] 1 1000000;" },
        { u"<>", u"it's", "[] 5 61000000;" },
        { u"=", u"a\\b", "[] 1 4000000;" },
        { u"=", u"it''s", "[] 0 0;" },
        { u"startsWith", u"O'", "[] 1 1000000;" },
        { u"contains", u"%", "[] 1 8000000;" },
        { u"endsWith", u"_y", "[] 1 16000000;" },
        { u"=", u"'; DELETE FROM quoted; --", "[] 0 0;" },
        { u"=", u"", "[] 0 0;" },
    };
    for (vokDatabase* db : m_engines) {
        SCOPED_TRACE(engineName(db));
        addTable(*db, u"quoted", { { u"name", 40 }, { u"amount", 10 } },
            { { u"O'Brien", u"1" }, { u"it's", u"2" }, { u"a\\b", u"4" }, { u"100%", u"8" }, { u"x_y", u"16" }, { u"plain", u"32" } });
        if (HasFatalFailure())
            return;
        for (const Case& c : cases) {
            SCOPED_TRACE(narrow(c.op) + " " + narrow(c.value));
            EXPECT_EQ(askedAndWalked(db, sums({ where(u"name", c.op, c.value) }, { u"amount" }, SumAs::Decimal, u"", u"quoted")),
                c.answer);
        }
        // Asked after all the cases: the full 63 shows that the value spelling a DELETE was
        // compared and not carried out.
        EXPECT_EQ(askedAndWalked(db, sums({}, { u"amount" }, SumAs::Decimal, u"", u"quoted")), "[] 6 63000000;");
    }
}

// The expected answer is added up in the test from the same texts that are stored, so it does not
// depend on either way of asking the database.
TEST_F(ResultRequestTest, ThousandsOfRows)
{
    const char16_t* grades[] = { u"REG", u"PLUS", u"DSL", u"reg", u"Reg", u"" };
    std::vector<Row> rows;
    // A fixed start gives the same rows in each run, so a failure can be repeated. The arithmetic
    // wraps at 32 bits, which is well defined for an unsigned type.
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) % 100000u; };
    for (int i = 0; i < 3000; ++i) {
        // The number holds month and day: i = 0 gives 101 and i = 9 gives 1010. Below October the
        // month has one digit and the text seven characters, so a zero goes in after the year:
        // 2026101 becomes 20260101. Days stay within 1 to 28, which each month has.
        std::u16string day = u"2026" + std::u16string(vokString(static_cast<long>(101 + i % 12 * 100 + i % 28)).getBuffer());
        if (day.size() == 7)
            day.insert(4, u"0");
        std::uint32_t amount = next();
        // The decimals are not padded: 5007 becomes "5.7". That does no harm, since the expected
        // sum is read from this text and not from the number.
        std::u16string text = (amount % 7 == 0 ? u"-" : u"") + std::u16string(vokString(static_cast<long>(amount / 1000)).getBuffer())
            + u"." + std::u16string(vokString(static_cast<long>(amount % 1000)).getBuffer());
        // Comes last so that it replaces the whole text, sign included. These rows still count as
        // rows but add nothing to the sum.
        if (amount % 11 == 0)
            text = u"n/a";
        rows.push_back({ std::u16string(vokString(static_cast<long>(i)).getBuffer()), grades[next() % 6], day, text });
    }
    // What the rows say, added up here.
    std::map<std::u16string, std::pair<std::int64_t, std::int64_t>> expected;
    // Both start empty, which sorts before any date, so the first row of the period is always
    // taken.
    std::u16string lastDay;
    std::u16string lastName;
    for (const Row& row : rows) {
        // Dates of eight digits sort as texts in the order of time, so this passes the same rows
        // as the two filters of `period`.
        if (row[2] < u"20260301" || row[2] > u"20260831")
            continue;
        auto& [count, total] = expected[row[1]];
        ++count;
        total += sumMillionths(row[3].data(), row[3].size(), SumAs::Decimal);
        // With ">=" the later of two rows of the same day wins, as it must in GetLastRow; ">"
        // would keep the first.
        if (row[2] >= lastDay) {
            lastDay = row[2];
            lastName = row[0];
        }
    }
    // The map hands out its keys in the order of their UTF-16 units, the empty grade first and
    // REG, Reg and reg apart. The engines must give their groups in that same order for the texts
    // to match.
    std::string answer;
    for (const auto& [grade, sum] : expected)
        answer += "[" + narrow(grade.c_str()) + "] " + std::to_string(sum.first) + " " + std::to_string(sum.second) + ";";
    const std::vector<ResultFilter> period = { where(u"sdate", u">=", u"20260301"), where(u"sdate", u"<=", u"20260831") };
    for (vokDatabase* db : m_engines) {
        SCOPED_TRACE(engineName(db));
        addTable(*db, u"manyrows", { { u"name", 10 }, { u"grade", 10 }, { u"sdate", 8 }, { u"amount", 15 } }, rows);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(askedAndWalked(db, sums(period, { u"amount" }, SumAs::Decimal, u"grade", u"manyrows")), answer);
        EXPECT_EQ(lastRowAskedAndWalked(db, { u"manyrows", period, u"sdate", { u"name", u"sdate" } }),
            "found " + narrow(lastName.c_str()) + " " + narrow(lastDay.c_str()));
    }
}

const std::vector<vokString> kBothColumns = { u"gallons", u"amount" };

// Adds one row of daysales inside the caller's transaction 1.
void addRowInTransaction(vokDatabase& db, const std::vector<std::pair<const char16_t*, const char16_t*>>& fields)
{
    // Columns that are not named are left unset. The caller must have begun transaction 1 and must
    // end it; nothing is committed here.
    int id = 0;
    ASSERT_EQ(db.CreateRecordset(&id), 1);
    ASSERT_EQ(db.RecordsetNew(id, u"daysales"), 1);
    ASSERT_EQ(db.RecordsetAddRow(id, 1), 1);
    for (const auto& [column, value] : fields)
        ASSERT_EQ(db.RecordsetSetFieldValue(id, column, value, 1), 1);
    ASSERT_EQ(db.RecordsetUpdate(id, 1), 1);
    ASSERT_EQ(db.RecordsetClose(id), 1);
}

// What the SQL back end's statements must never let through or lose.
class ResultStatementTest : public ::testing::Test {
protected:
    // A skip in SetUp also keeps the test's body from running, so the tests can use m_db without
    // asking whether there is a server.
    void SetUp() override
    {
        auto server = testing_support::postgresServer();
        if (!server)
            GTEST_SKIP() << "no PostgreSQL test server";
        m_scratch = std::make_unique<AdoScratchDatabase>(*server);
        ASSERT_TRUE(m_scratch->ok());
        openPostgres(m_db, *m_scratch);
        seed(m_db);
    }

    // Declared first so that it outlives m_db, which is connected to it.
    std::unique_ptr<AdoScratchDatabase> m_scratch;
    vokDbADO m_db;
};

// Table names, column names and operators cannot be passed as bound values, so they have to be
// checked before they enter a statement. Each request must fail with an error text.
TEST_F(ResultStatementTest, NamesAndOperatorsFromTheRequestNeverChangeTheStatement)
{
    // The fifth request holds nothing but an unknown operator: "!=" is refused although PostgreSQL
    // itself would take it. The others carry further SQL in the table, the summed column, the
    // group column, the operator and the filter's column.
    const SumsRequest requests[] = {
        sums({}, { u"amount" }, SumAs::Decimal, u"", u"daysales; DELETE FROM daysales"),
        sums({}, { u"amount) FROM daysales; DELETE FROM daysales; --" }),
        sums({}, { u"amount" }, SumAs::Decimal, u"grade; DELETE FROM daysales"),
        sums({ where(u"sdate", u"= '' OR 1=1 OR sdate =", u"x") }, { u"amount" }),
        sums({ where(u"sdate", u"!=", u"x") }, { u"amount" }),
        sums({ where(u"sdate = sdate or sdate", u"=", u"x") }, { u"amount" }),
    };
    for (const SumsRequest& request : requests) {
        SumsResult result;
        EXPECT_EQ(m_db.GetSums(request, &result), 0);
        vokString text;
        (void)m_db.GetLastErrorText(&text);
        EXPECT_GT(text.length(), 0);
    }
    LastRowResult last;
    EXPECT_EQ(m_db.GetLastRow({ u"daysales", {}, u"sdate DESC, 1", { u"name" } }, &last), 0);
    // The count is asked on the server, past the code under test: all six seeded rows must still
    // be there.
    EXPECT_EQ(queryOnServer(*m_scratch, "SELECT COUNT(*) FROM daysales"), (std::vector<std::string> { "6" }));
}

// The database can store more of a text than a recordset's field shows. Sums, groups and last rows
// must work with the shown part, or the engine and the walk would disagree. The long texts are
// therefore written straight on the server.
TEST_F(ResultStatementTest, AFieldKeepsNoMoreThanARecordsetHolds)
{
    ASSERT_EQ(m_db.AppendColumn(u"daysales", u"notes", 4, 100, 1200, 0, 0, 0, 0, 0, vokString()), 1);
    // 999 characters are kept: the 5 past them and the text past the cut do not count.
    std::string zeros(998, '0');
    // 998 zeros and "15" are 1000 characters, so the field ends after the 1: the text counts as 1
    // and not as 15. In row b the cut falls right after the 2, so together they give 3.
    ASSERT_TRUE(runOnServer(*m_scratch, "UPDATE daysales SET notes = '" + zeros + "15' WHERE name = 'a'"));
    ASSERT_TRUE(runOnServer(*m_scratch, "UPDATE daysales SET notes = '" + zeros + "2 tail' WHERE name = 'b'"));
    for (SumAs as : { SumAs::Decimal, SumAs::WholeNumber }) {
        EXPECT_EQ(askedAndWalked(&m_db, sums({}, { u"notes" }, as)), "[] 6 3000000;");
        // Alone, a text of digits only that the field cuts.
        EXPECT_EQ(askedAndWalked(&m_db, sums({ where(u"name", u"=", u"a") }, { u"notes" }, as)), "[] 1 1000000;");
    }
    // The keys are cut as well: the two long ones show 999 characters. The four rows without notes
    // form the empty group, with 2.75 + 0 + 4 + 100 = 106.75 gallons.
    std::string grouped = askedAndWalked(&m_db, sums({}, { u"gallons" }, SumAs::Decimal, u"notes"));
    EXPECT_EQ(grouped, "[] 4 106750000;[" + zeros + "1] 1 10500000;[" + zeros + "2] 1 3000000;");
    // A field keeps UTF-16 characters: four letters, one of them a surrogate pair, hold five.
    ASSERT_EQ(m_db.AppendColumn(u"daysales", u"code", 4, 100, 4, 0, 0, 0, 0, 0, vokString()), 1);
    // Each text is four characters but five UTF-16 units, because the first needs two. The field
    // keeps four units, which drops the last letter; the "abc" and "abd" rows then share one key
    // and form one group of 10.5 + 3 + 2.75 = 16.25.
    ASSERT_TRUE(runOnServer(*m_scratch, "UPDATE daysales SET code = chr(119070) || 'abc' WHERE name IN ('a', 'c')"));
    ASSERT_TRUE(runOnServer(*m_scratch, "UPDATE daysales SET code = chr(119070) || 'abd' WHERE name = 'b'"));
    EXPECT_EQ(askedAndWalked(&m_db, sums({}, { u"gallons" }, SumAs::Decimal, u"code")),
        "[] 3 104000000;[𝄞ab] 3 16250000;");
    EXPECT_EQ(lastRowAskedAndWalked(&m_db, { u"daysales", { where(u"name", u"<", u"d") }, u"name", { u"code" } }),
        "found 𝄞ab");
}

// In PostgreSQL a statement that fails makes the server refuse every later one until the
// transaction, or a savepoint in it, is rolled back. A request that fails must therefore not leave
// the caller's transaction in that state.
TEST_F(ResultStatementTest, AFailedRequestLeavesTheCallersTransactionUsable)
{
    ASSERT_EQ(m_db.BeginTransaction(1), 1);
    addRowInTransaction(m_db, { { u"amount", u"1000" } });
    SumsResult result;
    EXPECT_EQ(m_db.GetSums(sums({}, { u"amount" }, SumAs::Decimal, u"", u"nosuchtable"), &result), 0);
    EXPECT_EQ(m_db.GetSums(sums({}, { u"nosuchcolumn" }), &result), 0);
    RowsResult rows;
    EXPECT_EQ(m_db.GetRows({ u"daysales", {}, { u"nosuchcolumn" } }, &rows), 0);
    // Asked right after three failures and still inside the transaction: it must succeed and count
    // the uncommitted row, 333.005 + 1000 = 1333.005 over seven rows.
    ASSERT_EQ(m_db.GetSums(sums({}, { u"amount" }), &result), 1);
    EXPECT_EQ(describe(result), "[] 7 1333005000;");
    // The rows of the transaction are read inside it.
    ASSERT_EQ(m_db.GetRows({ u"daysales", { where(u"amount", u"=", u"1000") }, { u"amount" } }, &rows), 1);
    EXPECT_EQ(rows.rows(), 1u);
    ASSERT_EQ(m_db.CommitTransaction(1), 1);
    // Shows that the commit really kept the added row. In an aborted transaction PostgreSQL
    // answers a commit by rolling back, and the count would be 6.
    EXPECT_EQ(queryOnServer(*m_scratch, "SELECT COUNT(*) FROM daysales"), (std::vector<std::string> { "7" }));
}

// A whole-number sum that the server first tries with its integer input: a text that input refuses
// is read as every text is, and the caller's transaction goes on.
TEST_F(ResultStatementTest, WholeNumbersOfTextsTheIntegerInputRefusesInsideTheCallersTransaction)
{
    ASSERT_EQ(m_db.BeginTransaction(1), 1);
    // "7.9" and "12abc" are both refused by the server's integer input and have to count as 7 and
    // 12. The totals become 119 + 7 = 126 and 333 + 12 = 345.
    addRowInTransaction(m_db, { { u"grade", u"REG" }, { u"gallons", u"7.9" }, { u"amount", u"12abc" } });
    EXPECT_EQ(askedAndWalked(&m_db, sums({}, kBothColumns, SumAs::WholeNumber)), "[] 7 126000000 345000000;");
    EXPECT_EQ(askedAndWalked(&m_db, sums({}, kBothColumns, SumAs::WholeNumber, u"grade")),
        "[DSL] 1 100000000 300000000;[PLUS] 2 6000000 7000000;[REG] 3 17000000 32000000;[reg] 1 3000000 6000000;");
    EXPECT_EQ(askedAndWalked(&m_db, sums({}, { u"gallons" }, SumAs::WholeNumber)), "[] 7 126000000;");
    // A first try that failed and was made good must leave no trace: the caller would otherwise
    // read an error text after a request that succeeded.
    vokString text;
    (void)m_db.GetLastErrorText(&text);
    EXPECT_EQ(narrow(text).find("integer"), std::string::npos) << narrow(text);
    ASSERT_EQ(m_db.CommitTransaction(1), 1);
    EXPECT_EQ(queryOnServer(*m_scratch, "SELECT COUNT(*) FROM daysales"), (std::vector<std::string> { "7" }));
}
}

namespace {

// The file engine's own answers beside its walk's: both must say the same, and what the test
// works out by hand.
class FileEngineResultTest : public ::testing::Test {
protected:
    // The helper creates the file and then closes it, so that it can be opened again through
    // LocatedDb, whose setLocation the tests need. Seeding comes after, through the connection
    // under test.
    void SetUp() override
    {
        m_database = std::make_unique<filedb_test::Database>(
            std::string("fileresults-") + testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_EQ(m_database->db.CloseDatabase(), 1);
        ASSERT_EQ(db.OpenDatabase(m_database->path, 0, vokString()), 1);
        seed(db);
    }
    void TearDown() override
    {
        // A test may have closed the database itself.
        if (db.IsConnected())
            db.CloseDatabase();
    }

    std::string sumsOf(const SumsRequest& request) { return askedAndWalked(&db, request); }
    std::string lastOf(const LastRowRequest& request) { return lastRowAskedAndWalked(&db, request); }
    // Inside this fixture's tests the name addRows means this member, which hides the function of
    // the same name that takes a table and its columns.
    void addRows(const std::vector<std::array<const char16_t*, 5>>& rows, int transaction = -1)
    {
        addDaySales(db, rows, transaction);
    }

    std::unique_ptr<filedb_test::Database> m_database;
    filedb_test::LocatedDb db;
};

// The last row of the whole table by date. The tests ask it again after each change, so it shows
// whether an engine still answers from older rows.
const LastRowRequest kLatest { u"daysales", {}, u"sdate", { u"name", u"sdate" } };
const std::vector<vokString> kBoth = { u"gallons", u"amount" };

// A request names no transaction, so on this connection it sees what transaction 7 has written,
// committed or not. The test adds g, changes a and deletes f, then takes all of it back.
TEST_F(FileEngineResultTest, RowsOfAnOpenTransactionCountUntilItsRollback)
{
    const char* everyRow = "[] 6 120250000 333005000;";
    ASSERT_EQ(db.BeginTransaction(7), 1);
    addRows({ { u"g", u"REG", u"20260104", u"1.25", u"2.50" } }, 7);
    int id = 0;
    ASSERT_EQ(db.CreateRecordset(&id), 1);
    ASSERT_EQ(db.RecordsetOpen(id, u"daysales"), 1);
    ASSERT_EQ(db.RecordsetFindRow(id, u"name", u"a"), 1);
    ASSERT_EQ(db.RecordsetSetFieldValue(id, u"gallons", u"20", 7), 1);
    ASSERT_EQ(db.RecordsetFindRow(id, u"name", u"f"), 1);
    ASSERT_EQ(db.RecordsetDeleteCurrentRow(id, 7), 1);
    // From here on the changes are rows of the table; without the update the reads below would
    // still see the seeded values.
    ASSERT_EQ(db.RecordsetUpdate(id, 7), 1);
    ASSERT_EQ(db.RecordsetClose(id), 1);
    // A change staged in a recordset and not updated is no row of the table yet.
    int staged = 0;
    // Left open across the reads below, with 1000 gallons set on b and a new row of 5000. Either
    // value showing up in a sum would mean that staged changes are counted.
    ASSERT_EQ(db.CreateRecordset(&staged), 1);
    ASSERT_EQ(db.RecordsetOpen(staged, u"daysales"), 1);
    ASSERT_EQ(db.RecordsetFindRow(staged, u"name", u"b"), 1);
    ASSERT_EQ(db.RecordsetSetFieldValue(staged, u"gallons", u"1000", 7), 1);
    ASSERT_EQ(db.RecordsetAddRow(staged, 7), 1);
    ASSERT_EQ(db.RecordsetSetFieldValue(staged, u"gallons", u"5000", 7), 1);

    // a 20 + b 3 + c 2.75 + e 4 + g 1.25; f is deleted.
    EXPECT_EQ(sumsOf(sums({}, kBoth)), "[] 6 31000000 35505000;");
    EXPECT_EQ(sumsOf(sums({}, { u"gallons" }, SumAs::Decimal, u"grade")),
        "[PLUS] 2 6750000;[REG] 3 21250000;[reg] 1 3000000;");
    // With f deleted the latest date is d's 20260105. Before that day the added g with 20260104
    // comes ahead of c and e.
    EXPECT_EQ(lastOf(kLatest), "found d 20260105");
    EXPECT_EQ(lastOf({ u"daysales", { where(u"sdate", u"<", u"20260105") }, u"sdate", { u"name" } }), "found g");

    // Closed without an update, which drops the staged changes, so that the rollback has only the
    // written ones to undo.
    ASSERT_EQ(db.RecordsetClose(staged), 1);
    ASSERT_EQ(db.RollbackTransaction(7), 1);
    // The same requests as before the rollback: a has 10.5 gallons again, f is back and g is gone,
    // for last rows as well as for sums.
    EXPECT_EQ(sumsOf(sums({}, kBoth)), everyRow);
    EXPECT_EQ(lastOf(kLatest), "found f 20260201");
    EXPECT_EQ(lastOf({ u"daysales", { where(u"sdate", u"<", u"20260105") }, u"sdate", { u"name" } }), "found e");
}

// Two reasons for a record in the file not to count: it was deleted, or it belongs to another
// location. Both have to hold for every kind of request.
TEST_F(FileEngineResultTest, DeletedRowsAndTheCurrentLocation)
{
    int id = 0;
    ASSERT_EQ(db.CreateRecordset(&id), 1);
    ASSERT_EQ(db.RecordsetOpen(id, u"daysales"), 1);
    ASSERT_EQ(db.RecordsetFindRow(id, u"name", u"c"), 1);
    ASSERT_EQ(db.RecordsetDeleteCurrentRow(id, -1), 1);
    ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
    ASSERT_EQ(db.RecordsetClose(id), 1);

    // Rows added from here on belong to location 3, and none of the seeded rows may show. The
    // gallons of i are stored with blanks around them and still count as 2.5, so the sum is 7 +
    // 2.5 = 9.5.
    db.setLocation(u"3");
    addRows({ { u"h", u"REG", u"20260110", u"7", u"14" }, { u"i", u"DSL", u"20260111", u"  2.5 ", u"5.5" } });
    EXPECT_EQ(sumsOf(sums({}, kBoth)), "[] 2 9500000 19500000;");
    EXPECT_EQ(sumsOf(sums({}, { u"amount" }, SumAs::Decimal, u"grade")), "[DSL] 1 5500000;[REG] 1 14000000;");
    EXPECT_EQ(lastOf(kLatest), "found i 20260111");

    db.setLocation(u"1");
    // c is deleted: a 10.5 + b 3 + e 4 + f 100; h and i are of location 3.
    EXPECT_EQ(sumsOf(sums({}, kBoth)), "[] 5 117500000 334105000;");
    // Of the two PLUS rows c is deleted, which leaves e; the filter's lower case makes no
    // difference.
    EXPECT_EQ(sumsOf(sums({ where(u"grade", u"=", u"plus") }, kBoth)), "[] 1 4000000 8000000;");
    EXPECT_EQ(lastOf({ u"daysales", { where(u"sdate", u"<=", u"20260103") }, u"sdate", { u"name" } }), "found e");
    EXPECT_EQ(rowsAskedAndWalked(&db, { u"daysales", {}, { u"name", u"gallons" } }), "a|10.5;b|3;d|;e|4;f|100;");
    db.setLocation(u"3");
    // The rows keep the blanks around 2.5 that the sum above passed over.
    EXPECT_EQ(rowsAskedAndWalked(&db, { u"daysales", {}, { u"name", u"gallons" } }), "h|7;i|  2.5 ;");
}

TEST_F(FileEngineResultTest, AWholeLongTableShowsEveryRowOfTheLocationThroughEveryChange)
{
    // A recordset over the whole table takes the rows an earlier such read kept, brought up to
    // date; GetRows reads every record. Rows of two locations, then changed every way.
    std::vector<std::u16string> names;
    auto add = [&](int count, int transaction) {
        std::vector<std::array<const char16_t*, 5>> rows;
        // All names are stored before the first pointer is taken. A vector that grows moves its
        // strings, and a short string keeps its characters inside itself, so pointers taken along
        // the way would be left dangling.
        for (int row = 0; row < count; ++row)
            names.push_back(u"n" + std::u16string(vokString(static_cast<long>(names.size())).getBuffer()));
        for (std::size_t at = names.size() - static_cast<std::size_t>(count); at < names.size(); ++at)
            rows.push_back({ names[at].c_str(), u"REG", u"20260301", u"1", u"2" });
        addRows(rows, transaction);
    };
    // The equality of both answers is checked inside rowsAskedAndWalked. The count is taken
    // besides, since two reads that lose the same row would still agree; it works because no name
    // or gallons here holds a ';'.
    auto compare = [&](const char* step, std::size_t expected) {
        SCOPED_TRACE(step);
        std::string both = rowsAskedAndWalked(&db, { u"daysales", {}, { u"name", u"gallons" } });
        EXPECT_EQ(static_cast<std::size_t>(std::count(both.begin(), both.end(), ';')), expected);
    };
    // Changes four rows and deletes three others in one update, so the number of rows falls by
    // exactly three. The bookmarks reach up to 200, so the current location must hold at least
    // that many rows.
    auto change = [&](int transaction) {
        int id = 0;
        ASSERT_EQ(db.CreateRecordset(&id), 1);
        ASSERT_EQ(db.RecordsetOpen(id, u"daysales"), 1);
        for (int bookmark : { 3, 40, 41, 200 }) {
            ASSERT_EQ(db.RecordsetSetBookmark(id, bookmark), 1);
            ASSERT_EQ(db.RecordsetSetFieldValue(id, u"gallons", u"9", transaction), 1);
        }
        for (int bookmark : { 150, 10, 5 }) {
            ASSERT_EQ(db.RecordsetSetBookmark(id, bookmark), 1);
            ASSERT_EQ(db.RecordsetDeleteCurrentRow(id, transaction), 1);
        }
        ASSERT_EQ(db.RecordsetUpdate(id, transaction), 1);
        ASSERT_EQ(db.RecordsetClose(id), 1);
    };
    db.setLocation(u"1");
    add(400, -1);
    db.setLocation(u"3");
    add(300, -1);
    compare("location 3", 300);
    // Going back and forth between locations makes a read start from rows kept for the other one.
    // The changes made under location 1 must leave the 300 rows of location 3 as they were.
    db.setLocation(u"1");
    compare("location 1, with the six seeded rows", 406);
    change(-1);
    compare("rows changed and deleted", 403);
    db.setLocation(u"3");
    compare("location 3 again", 300);
    add(20, -1);
    compare("rows added", 320);
    ASSERT_EQ(db.BeginTransaction(9), 1);
    add(5, 9);
    change(9);
    // 320 rows, 5 added and 3 deleted: 322. After the rollback the count must be back at 320, so
    // rows kept by this read may not be reused unchanged.
    compare("inside a transaction", 322);
    ASSERT_EQ(db.RollbackTransaction(9), 1);
    compare("after its rollback", 320);
}

// Asks for one month at a time out of about two thousand rows, so an engine that finds the period
// by a shorter way than reading everything must still hit its exact borders.
TEST_F(FileEngineResultTest, MonthsOfALongTable)
{
    // Two years of rows, one a day per grade; the amounts in cents of the day number.
    const char16_t* grades[] = { u"REG", u"PLUS", u"DSL" };
    std::vector<std::u16string> texts;
    std::map<std::string, std::pair<long long, long long>> expected; // month -> rows, millionths
    for (int year : { 2025, 2026 }) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 28; ++day) {
                for (int grade = 0; grade < 3; ++grade) {
                    char date[16];
                    std::snprintf(date, sizeof date, "%04d%02d%02d", year, month, day);
                    // One cent is 10000 millionths. Day 5 of PLUS is 5 * 100 + 7 = 507 cents,
                    // stored as "5.07" and counted as 5070000. The padding to two digits matters:
                    // "5.7" would be another amount.
                    long long cents = day * 100 + grade * 7;
                    char amount[32];
                    std::snprintf(amount, sizeof amount, "%lld.%02lld", cents / 100, cents % 100);
                    // Each row puts two entries here, its date and then its amount. The writing
                    // loop below finds them at row * 2 and row * 2 + 1, so the two must be added
                    // together.
                    texts.push_back(std::u16string(date, date + 8));
                    texts.push_back(std::u16string(amount, amount + std::strlen(amount)));
                    auto& figures = expected[std::string(date, 6)];
                    figures.first += 1;
                    figures.second += cents * 10000;
                }
            }
        }
    }
    // The seeded rows: a .. e in January 2026, f in February.
    expected["202601"].first += 5;
    expected["202601"].second += 33005000;
    expected["202602"].first += 1;
    expected["202602"].second += 300000000;
    int id = 0;
    ASSERT_EQ(db.CreateRecordset(&id), 1);
    ASSERT_EQ(db.RecordsetNew(id, u"daysales"), 1);
    for (std::size_t row = 0; row < texts.size() / 2; ++row) {
        ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
        // The grade was the innermost loop above, so the row number modulo 3 gives it back.
        ASSERT_EQ(db.RecordsetSetFieldValue(id, u"grade", grades[row % 3], -1), 1);
        ASSERT_EQ(db.RecordsetSetFieldValue(id, u"sdate", texts[row * 2].c_str(), -1), 1);
        ASSERT_EQ(db.RecordsetSetFieldValue(id, u"amount", texts[row * 2 + 1].c_str(), -1), 1);
        ASSERT_EQ(db.RecordsetSetFieldValue(id, u"name", texts[row * 2].c_str(), -1), 1);
    }
    ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
    ASSERT_EQ(db.RecordsetClose(id), 1);

    for (const auto& [month, figures] : expected) {
        SCOPED_TRACE(month);
        std::u16string first(month.begin(), month.end());
        // Built before `first` gets its own day. The bound 31 serves for every month, because the
        // dates are compared as texts and need not exist.
        std::u16string last = first + u"31";
        first += u"01";
        std::vector<ResultFilter> period = { where(u"sdate", u">=", first.c_str()), where(u"sdate", u"<=", last.c_str()) };
        EXPECT_EQ(sumsOf(sums(period, { u"amount" })),
            "[] " + std::to_string(figures.first) + " " + std::to_string(figures.second) + ";");
        // Three rows share day 28 and DSL was written last of them, so the tie goes to it. The
        // seeded rows lie earlier in their months and cannot win.
        EXPECT_EQ(lastOf({ u"daysales", period, u"sdate", { u"sdate", u"grade" } }), "found " + month + "28 DSL");
    }
    // January 2026 by grade: 28 rows of each grade counting 1 .. 28, and the seeded a .. e.
    EXPECT_EQ(sumsOf(sums({ where(u"sdate", u">", u"202601"), where(u"sdate", u"<", u"202602") }, { u"amount" }, SumAs::WholeNumber,
                  u"grade")),
        "[DSL] 28 406000000;[PLUS] 30 413000000;[REG] 30 426000000;[reg] 1 6000000;");
}

}
