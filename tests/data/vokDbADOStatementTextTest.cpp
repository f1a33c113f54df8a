// The texts of the statements the SQL back end sends for filters of each kind, as the ODBC
// driver receives them: a filter must reach the server as the same text every time, so that the
// server keeps one plan per shape and quotes every value as it did.

#include "AdoTestServer.h"
#include "data/vokDbADO.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// The texts sent while a capture is under way; null otherwise.
std::vector<std::u16string>* s_sent = nullptr; // not owned

}

// Every statement the back end runs passes here on its way to the driver manager.
extern "C" short SQLExecDirectW(void* statement, unsigned short* text, int length)
{
    using Next = short (*)(void*, unsigned short*, int);
    static const Next next = reinterpret_cast<Next>(dlsym(RTLD_NEXT, "SQLExecDirectW"));
    if (!next)
        return -1;
    if (s_sent && text) {
        std::size_t size = 0;
        if (length >= 0)
            size = static_cast<std::size_t>(length);
        else
            while (text[size] != 0)
                ++size;
        s_sent->emplace_back(reinterpret_cast<const char16_t*>(text), size);
    }
    return next(statement, text, length);
}

namespace {

std::string shown(std::u16string_view text)
{
    std::string narrowed;
    for (char16_t character : text)
        narrowed += character < 128 ? static_cast<char>(character) : '?';
    return narrowed;
}

// The conditions of the statements sent that begin with `start`: each the text after `start`.
std::vector<std::string> conditionsSent(const std::vector<std::u16string>& sent, std::u16string_view start)
{
    std::vector<std::string> conditions;
    for (const std::u16string& text : sent) {
        if (text.starts_with(start))
            conditions.push_back(shown(std::u16string_view(text).substr(start.size())));
    }
    return conditions;
}

// A filter as RecordsetAddFilterColumn takes it.
struct Filter {
    const char16_t* column;
    const char16_t* op;
    const char16_t* value;
    int asNumber { 0 };
    int valueIsColumn { 0 };
};

class StatementTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto server = testing_support::postgresServer();
        if (!server)
            GTEST_SKIP() << "no PostgreSQL test server";
        m_scratch = std::make_unique<AdoScratchDatabase>(*server);
        ASSERT_TRUE(m_scratch->ok());
        openPostgres(m_db, *m_scratch);
        // Room for few blanks around a date or a code, for many around a name.
        makeTable(m_db, u"readings", { { u"name", 30 }, { u"code", 8 }, { u"sdate", 8 }, { u"qty", 6 }, { u"other", 8 } });
    }

    void TearDown() override { s_sent = nullptr; }

    // The conditions of the statement a recordset opened with the filters reads its rows by.
    std::vector<std::string> openedWith(const std::vector<Filter>& filters)
    {
        int id = 0;
        EXPECT_EQ(m_db.CreateRecordset(&id), 1);
        for (const Filter& filter : filters)
            EXPECT_EQ(m_db.RecordsetAddFilterColumn(id, filter.column, filter.op, filter.value, filter.asNumber, filter.valueIsColumn), 1);
        std::vector<std::u16string> sent;
        s_sent = &sent;
        EXPECT_EQ(m_db.RecordsetOpen(id, u"readings"), 1);
        s_sent = nullptr;
        EXPECT_EQ(m_db.RecordsetClose(id), 1);
        return conditionsSent(sent, u"SELECT *, ctid AS vokgas_place_of_the_row_in_its_table from readings");
    }

    // The conditions of the statement a rows request reads its rows by.
    std::vector<std::string> rowsWith(const std::vector<ResultFilter>& filters)
    {
        std::vector<std::u16string> sent;
        s_sent = &sent;
        RowsResult rows;
        EXPECT_EQ(m_db.GetRows({ u"readings", filters, { u"name" } }, &rows), 1);
        s_sent = nullptr;
        return conditionsSent(sent, u"SELECT COALESCE(name, '') FROM readings");
    }

    std::unique_ptr<AdoScratchDatabase> m_scratch;
    vokDbADO m_db;
};

constexpr const char* kFolded = "'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz')";

std::string folded(const std::string& column)
{
    return "translate(btrim(COALESCE(" + column + ", '')), " + kFolded;
}

TEST_F(StatementTextTest, RecordsetFiltersOfEachKind)
{
    const std::string name = folded("name");
    const std::string sdate = "btrim(COALESCE(sdate, ''))";
    const std::string codeTwelve = "code IN ('12', '12 ', '12  ', '12   ', '12    ', '12     ', '12      ', ' 12', ' 12 ', ' 12  ', "
                                   "' 12   ', ' 12    ', ' 12     ', '  12', '  12 ', '  12  ', '  12   ', '  12    ', '   12', "
                                   "'   12 ', '   12  ', '   12   ', '    12', '    12 ', '    12  ', '     12', '     12 ', "
                                   "'      12')";
    struct Case {
        const char* what;
        std::vector<Filter> filters;
        std::string conditions;
    };
    const Case cases[] = {
        { "no filter", {}, "" },
        { "a text with case, trimmed and folded", { { u"name", u"=", u"  Ann " } }, " WHERE " + name + "='ann'" },
        { "a quote doubled", { { u"name", u"<>", u"O'Brien" } }, " WHERE " + name + "<>'o''brien'" },
        { "an order with case", { { u"name", u"<", u"M" } }, " WHERE " + name + " COLLATE \"C\"<'m'" },
        { "a value without case in a narrow column", { { u"code", u"=", u"12" } }, " WHERE " + codeTwelve + "" },
        { "a value without case in a wide column", { { u"name", u"=", u"2026" } },
            " WHERE name = ANY (ARRAY(SELECT repeat(' ', a) || '2026' || repeat(' ', b) FROM generate_series(0, 26) AS a, "
            "generate_series(0, 26) AS b WHERE a + b <= 26)) and btrim(COALESCE(name, ''))='2026'" },
        { "a period", { { u"sdate", u">=", u"20260101" }, { u"sdate", u"<=", u"20260131" } },
            " WHERE (sdate >= '20260101' and sdate <= '20260131        ' or (sdate >= ' ' and sdate < '!')) and " + sdate
                + " COLLATE \"C\">='20260101' and " + sdate + " COLLATE \"C\"<='20260131'" },
        { "a lower bound only", { { u"sdate", u">", u"20260101" } },
            " WHERE (sdate >= '20260101' or (sdate >= ' ' and sdate < '!')) and " + sdate + " COLLATE \"C\">'20260101'" },
        { "an upper bound only", { { u"sdate", u"<=", u"20260131" } },
            " WHERE (sdate <= '20260131        ' or sdate IS NULL) and " + sdate + " COLLATE \"C\"<='20260131'" },
        { "a period of one day", { { u"sdate", u">=", u"20260105" }, { u"sdate", u"<=", u"20260105" } },
            " WHERE sdate IN ('20260105')" },
        { "starts, ends and contains", { { u"name", u"startsWith", u"Ab" }, { u"name", u"endsWith", u"z'" }, { u"name", u"contains", u"%_" } },
            " WHERE strpos(" + name + ", 'ab') = 1 and right(" + name + ", length('z''')) = 'z''' and strpos(" + name
                + ", '%_') > 0" },
        { "empty and blank values", { { u"name", u"startsWith", u"" }, { u"name", u"contains", u"   " }, { u"code", u"=", u"  " } },
            " WHERE translate(btrim(COALESCE(code, '')), " + std::string(kFolded) + "=''" },
        { "a value that is a column", { { u"name", u"=", u"other", 0, 1 }, { u"code", u"<>", u"nosuchcolumn", 0, 1 } },
            " WHERE " + name + "=" + folded("other") + " and " + folded("code") + "<>''" },
        { "a column the table does not have", { { u"nosuchcolumn", u"=", u"x" }, { u"name", u"=", u"x" } },
            " WHERE " + name + "='x'" },
        { "numbers narrowed to their digits", { { u"qty", u"=", u"-42", 1 }, { u"qty", u"=", u"0", 1 }, { u"qty", u">", u"5", 1 } },
            " WHERE qty LIKE '%42%'" },
        { "a number and a text", { { u"qty", u"=", u"7", 1 }, { u"code", u"<>", u"7" } },
            " WHERE qty LIKE '%7%' and btrim(COALESCE(code, ''))<>'7'" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(openedWith(c.filters), std::vector<std::string> { c.conditions });
    }
}

TEST_F(StatementTextTest, RowsRequestFiltersOfEachKind)
{
    struct Case {
        const char* what;
        std::vector<ResultFilter> filters;
        std::string conditions;
    };
    // The server reads a whole number as toInt does.
    const std::string qty = "CASE WHEN (translate(qty, '0123456789', '') IN ('', '.') OR left(qty, 1) = '-' AND "
                            "translate(qty, '0123456789', '') IN ('-', '-.')) AND qty NOT IN ('', '.', '-', '-.') AND "
                            "(strpos(qty, '.') = 0 OR length(qty) - strpos(qty, '.') <= 6) AND length(qty) <= 9 THEN "
                            "trunc(CAST(qty AS numeric)) ELSE LEAST(GREATEST(COALESCE(CAST(substring(qty from "
                            "'^[ \\t-\\r]*([-+]?[0-9]+)') AS numeric), 0), -2147483648), 2147483647) END";
    const Case cases[] = {
        { "no filter", {}, " ORDER BY ctid" },
        { "a whole number read by the server", { { u"qty", u">=", u" -3x", 1 } }, " WHERE " + qty + ">=-3 ORDER BY ctid" },
        { "a text and a number", { { u"name", u"contains", u"it's" }, { u"qty", u"=", u"42", 1 } },
            " WHERE strpos(" + folded("name") + ", 'it''s') > 0 and " + qty + "=42 ORDER BY ctid" },
        { "a period", { { u"sdate", u">=", u"20260101" }, { u"sdate", u"<", u"20260201" }, { u"qty", u"<>", u"", 1 } },
            " WHERE (sdate >= '20260101' and sdate <= '20260201        ' or (sdate >= ' ' and sdate < '!')) and "
            "btrim(COALESCE(sdate, '')) COLLATE \"C\">='20260101' and btrim(COALESCE(sdate, '')) COLLATE \"C\"<'20260201' and "
                + qty + "<>0 ORDER BY ctid" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rowsWith(c.filters), std::vector<std::string> { c.conditions });
    }
}

}
