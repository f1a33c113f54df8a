#include "platform/OdbcConnection.h"
#include "platform/OdbcStatement.h"

#include "support/PostgresServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

using plat::OdbcConnection;
using plat::OdbcStatement;

namespace {

std::u16string widen(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// The rows of a query, every field as text.
std::vector<std::vector<std::u16string>> rowsOf(const OdbcConnection& connection, std::u16string_view sql)
{
    std::vector<std::vector<std::u16string>> rows;
    OdbcStatement statement;
    EXPECT_TRUE(statement.execute(connection, sql)) << std::string(statement.lastError().begin(), statement.lastError().end());
    while (statement.fetch()) {
        std::vector<std::u16string> row(static_cast<std::size_t>(statement.columnCount()));
        for (int column = 0; column < statement.columnCount(); ++column)
            EXPECT_TRUE(statement.text(column, row[static_cast<std::size_t>(column)]));
        rows.push_back(std::move(row));
    }
    EXPECT_TRUE(statement.atEnd());
    return rows;
}

}

TEST(OdbcConnectionTest, RejectedConnectionStringGivesTheDriversText)
{
    OdbcConnection connection;
    EXPECT_FALSE(connection.open(u"Driver=NoSuchDriverAnywhere;Server=127.0.0.1"));
    EXPECT_FALSE(connection.isOpen());
    EXPECT_FALSE(connection.lastError().empty());
    EXPECT_FALSE(connection.execute(u"SELECT 1"));
}

TEST(OdbcConnectionTest, WrongPasswordIsRefused)
{
    VOKGAS_REQUIRE_POSTGRES(server);
    testing_support::PostgresServer wrong = server;
    wrong.password += "x";
    OdbcConnection connection;
    EXPECT_FALSE(connection.open(widen(wrong.connectionString(server.database))));
    EXPECT_NE(connection.lastError().find(u"password"), std::u16string::npos);
}

TEST(OdbcConnectionTest, FieldsComeBackAsText)
{
    VOKGAS_REQUIRE_POSTGRES(server);
    OdbcConnection connection;
    ASSERT_TRUE(connection.open(widen(server.connectionString(server.database))));
    EXPECT_EQ(connection.dbmsName(), u"PostgreSQL");
    auto rows = rowsOf(connection,
        u"SELECT 42 AS n, 'it''s' AS t, NULL AS z, repeat('x', 5000) AS big, '\u00e9\u20ac\U0001F600' AS w, 2.5::numeric AS d");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], u"42");
    EXPECT_EQ(rows[0][1], u"it's");
    EXPECT_EQ(rows[0][2], u"");
    EXPECT_EQ(rows[0][3], std::u16string(5000, u'x'));
    EXPECT_EQ(rows[0][4], u"\u00e9\u20ac\U0001F600");
    EXPECT_EQ(rows[0][5], u"2.5");
}

TEST(OdbcConnectionTest, ColumnsAreDescribedAndFoundIgnoringCase)
{
    VOKGAS_REQUIRE_POSTGRES(server);
    OdbcConnection connection;
    ASSERT_TRUE(connection.open(widen(server.connectionString(server.database))));
    ASSERT_TRUE(connection.execute(u"CREATE TEMP TABLE t (vokuid VARCHAR(30), name VARCHAR(7))"));
    // No row, a row (read field by field) and rows (read a block at a time) describe alike.
    for (int rows : { 0, 1, 3 }) {
        SCOPED_TRACE(rows);
        auto name = [](int row) { return u"n" + std::u16string(1, static_cast<char16_t>(u'0' + row)); };
        ASSERT_TRUE(connection.execute(u"DELETE FROM t"));
        for (int row = 0; row < rows; ++row)
            ASSERT_TRUE(connection.execute(u"INSERT INTO t VALUES ('k', '" + name(row) + u"')"));
        OdbcStatement statement;
        ASSERT_TRUE(statement.execute(connection, u"SELECT * FROM t"));
        ASSERT_EQ(statement.columnCount(), 2);
        EXPECT_EQ(statement.findColumn(u"NAME"), 1);
        EXPECT_EQ(statement.findColumn(u"missing"), -1);
        EXPECT_EQ(statement.columnName(1), u"name");
        EXPECT_EQ(statement.columnSize(0), 30u);
        EXPECT_EQ(statement.columnSize(1), 7u);
        for (int row = 0; row < rows; ++row) {
            ASSERT_TRUE(statement.fetch());
            EXPECT_EQ(statement.view(1), name(row));
        }
        EXPECT_FALSE(statement.fetch());
        EXPECT_TRUE(statement.atEnd());
    }
}

TEST(OdbcConnectionTest, RefusedStatementGivesTheServersText)
{
    VOKGAS_REQUIRE_POSTGRES(server);
    OdbcConnection connection;
    ASSERT_TRUE(connection.open(widen(server.connectionString(server.database))));
    EXPECT_FALSE(connection.execute(u"SELECT * FROM no_such_table_here"));
    EXPECT_NE(connection.lastError().find(u"no_such_table_here"), std::u16string::npos);
    // The connection is still usable after the failure.
    EXPECT_EQ(rowsOf(connection, u"SELECT 1").size(), 1u);
}

TEST(OdbcConnectionTest, TransactionsCommitAndRollBack)
{
    VOKGAS_REQUIRE_POSTGRES(server);
    OdbcConnection connection;
    ASSERT_TRUE(connection.open(widen(server.connectionString(server.database))));
    ASSERT_TRUE(connection.execute(u"CREATE TEMP TABLE t (v VARCHAR(5))"));

    ASSERT_TRUE(connection.beginTransaction());
    EXPECT_FALSE(connection.beginTransaction());
    ASSERT_TRUE(connection.execute(u"INSERT INTO t VALUES ('a')"));
    ASSERT_TRUE(connection.rollback());
    EXPECT_TRUE(rowsOf(connection, u"SELECT v FROM t").empty());

    ASSERT_TRUE(connection.beginTransaction());
    ASSERT_TRUE(connection.execute(u"INSERT INTO t VALUES ('b')"));
    ASSERT_TRUE(connection.commit());
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_FALSE(connection.commit());

    // Auto-commit is back: a statement now stands on its own and there is nothing to roll back.
    ASSERT_TRUE(connection.execute(u"INSERT INTO t VALUES ('c')"));
    EXPECT_FALSE(connection.rollback());
    EXPECT_EQ(rowsOf(connection, u"SELECT v FROM t ORDER BY v").size(), 2u);
}

TEST(OdbcConnectionTest, TableListHasTheDatabasesTables)
{
    VOKGAS_REQUIRE_POSTGRES(server);
    OdbcConnection connection;
    ASSERT_TRUE(connection.open(widen(server.connectionString(server.database))));
    std::u16string table = widen("odbc_tables_" + std::to_string(getpid()));
    ASSERT_TRUE(connection.execute(u"CREATE TABLE " + table + u" (v VARCHAR(5))"));
    OdbcStatement statement;
    ASSERT_TRUE(statement.tables(connection));
    int name = statement.findColumn(u"TABLE_NAME");
    int type = statement.findColumn(u"TABLE_TYPE");
    ASSERT_GE(name, 0);
    ASSERT_GE(type, 0);
    bool found = false;
    while (statement.fetch()) {
        std::u16string value, kind;
        ASSERT_TRUE(statement.text(name, value));
        ASSERT_TRUE(statement.text(type, kind));
        found = found || (value == table && kind == u"TABLE");
    }
    statement.close();
    EXPECT_TRUE(connection.execute(u"DROP TABLE " + table));
    EXPECT_TRUE(found);
}

// Rows are fetched a block at a time into buffers sized from the columns' descriptions. Fields
// longer than any such buffer (a varchar, a numeric and an array of no declared size hold any
// length) come whole, between short and null fields of the same block, and over many blocks.
TEST(OdbcConnectionTest, LongFieldsComeWholeBetweenShortOnes)
{
    VOKGAS_REQUIRE_POSTGRES(server);
    OdbcConnection connection;
    ASSERT_TRUE(connection.open(widen(server.connectionString(server.database))));
    ASSERT_TRUE(connection.execute(u"CREATE TEMP TABLE t (n INT, v VARCHAR, w NUMERIC, s VARCHAR(3), a INT[])"));
    ASSERT_TRUE(connection.execute(u"INSERT INTO t SELECT n,"
                                   u" CASE WHEN n % 5 = 0 THEN NULL WHEN n % 7 = 0 THEN repeat('x', 5000) || n"
                                   u" WHEN n % 13 = 0 THEN repeat('\u00e9\U0001F600', 1500) ELSE 'v' || n END,"
                                   u" CASE WHEN n % 11 = 0 THEN (repeat('1', 90) || n)::numeric ELSE n END,"
                                   u" CASE WHEN n % 4 = 0 THEN NULL ELSE '\U0001F600' || (n % 10) END,"
                                   u" ARRAY(SELECT generate_series(1, n % 50 * 30))"
                                   u" FROM generate_series(1, 1000) AS n"));
    OdbcStatement statement;
    ASSERT_TRUE(statement.execute(connection, u"SELECT n, v, w, s, a FROM t ORDER BY n"));
    // The long values pass what the columns are described to hold.
    EXPECT_LT(statement.columnSize(1), 5000u);
    EXPECT_LT(statement.columnSize(2), 90u);
    EXPECT_LT(statement.columnSize(4), 1000u);
    int rows = 0;
    while (statement.fetch()) {
        int n = ++rows;
        SCOPED_TRACE(n);
        std::u16string number = widen(std::to_string(n));
        std::u16string v;
        if (n % 5 == 0) {
            v = u"";
        } else if (n % 7 == 0) {
            v = std::u16string(5000, u'x') + number;
        } else if (n % 13 == 0) {
            for (int i = 0; i < 1500; ++i)
                v += u"\u00e9\U0001F600";
        } else {
            v = u"v" + number;
        }
        std::u16string w = n % 11 == 0 ? std::u16string(90, u'1') + number : number;
        std::u16string s = n % 4 == 0 ? u"" : u"\U0001F600" + widen(std::to_string(n % 10));
        std::u16string a = u"{";
        for (int i = 1; i <= n % 50 * 30; ++i)
            a += (i > 1 ? u"," : u"") + widen(std::to_string(i));
        a += u"}";
        std::u16string expected[] = { number, v, w, s, a };
        for (int column = 0; column < 5; ++column) {
            std::u16string text;
            ASSERT_TRUE(statement.text(column, text));
            EXPECT_EQ(text.size(), expected[column].size()) << "column " << column;
            EXPECT_TRUE(text == expected[column]) << "column " << column;
            EXPECT_TRUE(statement.view(column) == expected[column]) << "column " << column;
        }
    }
    EXPECT_TRUE(statement.atEnd());
    EXPECT_EQ(rows, 1000);
}

// Nulls of every kind of column read as empty in any row of a block, and leave nothing of the
// rows around them: each field equals its twin sent as text, which is read on its own. The row's
// place is a column of no known size.
TEST(OdbcConnectionTest, NullsInABlockReadAsEmpty)
{
    VOKGAS_REQUIRE_POSTGRES(server);
    OdbcConnection connection;
    ASSERT_TRUE(connection.open(widen(server.connectionString(server.database))));
    ASSERT_TRUE(connection.execute(u"CREATE TEMP TABLE t (n INT, a VARCHAR(5), b INT, c DATE, d NUMERIC(12,2), e VARCHAR)"));
    ASSERT_TRUE(connection.execute(u"INSERT INTO t SELECT n,"
                                   u" CASE WHEN n % 2 = 0 THEN NULL ELSE 'a' || (n % 1000) END,"
                                   u" CASE WHEN n % 3 = 0 THEN NULL ELSE n * 7 END,"
                                   u" CASE WHEN n % 4 = 1 THEN NULL ELSE DATE '2024-01-01' + n END,"
                                   u" CASE WHEN n % 5 = 2 THEN NULL ELSE n / 4.0 END,"
                                   u" CASE WHEN n % 6 < 5 THEN NULL ELSE 'e' || n END"
                                   u" FROM generate_series(1, 700) AS n"));
    constexpr int kColumns = 6;
    // A column is null where n % every == rest; rest -1: where n % every < every - 1; 0 never.
    constexpr int kNullEvery[kColumns][2] = { { 2, 0 }, { 3, 0 }, { 4, 1 }, { 5, 2 }, { 6, -1 }, { 0, 0 } };
    OdbcStatement statement;
    ASSERT_TRUE(statement.execute(connection,
        u"SELECT n, a, b, c, d, e, ctid, a::text, b::text, c::text, d::text, e::text, ctid::text FROM t ORDER BY n"));
    int rows = 0;
    while (statement.fetch()) {
        int n = ++rows;
        SCOPED_TRACE(n);
        EXPECT_EQ(statement.view(0), widen(std::to_string(n)));
        for (int column = 0; column < kColumns; ++column) {
            int every = kNullEvery[column][0];
            int rest = kNullEvery[column][1];
            bool null = every != 0 && (rest >= 0 ? n % every == rest : n % every < every - 1);
            std::u16string field;
            std::u16string twin;
            ASSERT_TRUE(statement.text(1 + column, field));
            ASSERT_TRUE(statement.text(1 + kColumns + column, twin));
            EXPECT_EQ(field.empty(), null) << "column " << column;
            EXPECT_TRUE(field == twin) << "column " << column;
        }
    }
    EXPECT_TRUE(statement.atEnd());
    EXPECT_EQ(rows, 700);
}

// A column of no bounded size is fetched in blocks through a buffer of a moderate size: a field
// that fills the buffer, passes it by a character, or ends in a character of two units across
// its end comes whole, in every row of the block.
TEST(OdbcConnectionTest, TextFieldsAroundTheBufferOfAnUnboundedColumnComeWhole)
{
    VOKGAS_REQUIRE_POSTGRES(server);
    OdbcConnection connection;
    ASSERT_TRUE(connection.open(widen(server.connectionString(server.database))));
    struct Case {
        int characters; // of 'x', before the end
        const char16_t* end;
    };
    const Case cases[] = { { 0, u"" }, { 1, u"" }, { 511, u"" }, { 512, u"" }, { 513, u"" }, { 510, u"\U0001F600" },
        { 511, u"\U0001F600" }, { 512, u"\U0001F600" }, { 1024, u"" }, { 1025, u"\u00e9" }, { 9000, u"" } };
    constexpr int kRows = 300;
    std::u16string values;
    for (const Case& value : cases)
        values += std::u16string(values.empty() ? u"(" : u", (") + widen(std::to_string(value.characters)) + u", '" + value.end + u"')";
    ASSERT_TRUE(connection.execute(u"CREATE TEMP TABLE c (k INT, e TEXT)"));
    ASSERT_TRUE(connection.execute(u"INSERT INTO c VALUES " + values));
    OdbcStatement statement;
    ASSERT_TRUE(statement.execute(connection,
        u"SELECT n, repeat('x', k) || e || n FROM generate_series(0, " + widen(std::to_string(kRows - 1))
            + u") AS n, c ORDER BY n, k, e"));
    // The cases in the statement's order.
    std::vector<Case> ordered(std::begin(cases), std::end(cases));
    std::sort(ordered.begin(), ordered.end(), [](const Case& a, const Case& b) {
        return a.characters != b.characters ? a.characters < b.characters : std::u16string_view(a.end) < std::u16string_view(b.end);
    });
    int read = 0;
    for (int n = 0; n < kRows; ++n) {
        for (const Case& value : ordered) {
            SCOPED_TRACE(testing::Message() << "row " << n << ", " << value.characters << " characters");
            ASSERT_TRUE(statement.fetch());
            std::u16string expected = std::u16string(static_cast<std::size_t>(value.characters), u'x') + value.end + widen(std::to_string(n));
            EXPECT_EQ(statement.view(0), widen(std::to_string(n)));
            EXPECT_EQ(statement.view(1).size(), expected.size());
            EXPECT_TRUE(statement.view(1) == expected);
            ++read;
        }
    }
    EXPECT_FALSE(statement.fetch());
    EXPECT_TRUE(statement.atEnd());
    EXPECT_EQ(read, kRows * static_cast<int>(std::size(cases)));
}

// A closed statement leaves its handle to the next statement of the connection. Whatever the one
// before did (rows in blocks, one row read field by field, no result, a refused statement, a
// result left unread, a block of other rows), the next reads only its own rows; and a connection
// opened again starts with handles of its own.
TEST(OdbcConnectionTest, StatementsReadTheirOwnRowsWhateverRanBefore)
{
    VOKGAS_REQUIRE_POSTGRES(server);
    OdbcConnection connection;
    ASSERT_TRUE(connection.open(widen(server.connectionString(server.database))));
    struct Step {
        const char16_t* sql;
        bool succeeds;
        std::vector<std::vector<std::u16string>> rows;
        bool readAll;
    };
    std::vector<std::vector<std::u16string>> wide;
    for (int n = 1; n <= 300; ++n) {
        auto text = [](int value) { return widen(std::to_string(value)); };
        wide.push_back({ text(n), text(n + 1), text(n + 2), u"w" + text(n), text(n * 2) });
    }
    const std::vector<Step> steps = {
        { u"SELECT n, 'r' || n FROM generate_series(1, 3) AS n", true, { { u"1", u"r1" }, { u"2", u"r2" }, { u"3", u"r3" } }, true },
        { u"SELECT 'one', 2", true, { { u"one", u"2" } }, true },
        { u"SELECT n FROM generate_series(10, 600) AS n", true, {}, false },
        { u"SELECT 'a', 'b', 'c' FROM generate_series(1, 2)", true, { { u"a", u"b", u"c" }, { u"a", u"b", u"c" } }, true },
        { u"SELECT * FROM no_such_table_anywhere", false, {}, true },
        { u"SET search_path TO public", true, {}, true },
        { u"SELECT repeat('y', 700), 5", true, { { std::u16string(700, u'y'), u"5" } }, true },
        { u"SELECT n::text || 'z' FROM generate_series(1, 2) AS n", true, { { u"1z" }, { u"2z" } }, true },
        // Blocks of other row sizes and row counts on the kept handles: more rows than a block
        // takes, then a single row, then a block of rows of other columns, left unread, then
        // read whole.
        { u"SELECT n, n + 1, n + 2, 'w' || n, n * 2 FROM generate_series(1, 300) AS n", true, wide, true },
        { u"SELECT 'one', 2", true, { { u"one", u"2" } }, true },
        { u"SELECT repeat('q', 90) || n FROM generate_series(1, 5) AS n", true, {}, false },
        { u"SELECT n, 'v' FROM generate_series(4, 6) AS n", true, { { u"4", u"v" }, { u"5", u"v" }, { u"6", u"v" } }, true },
        { u"SELECT n, n + 1, n + 2, 'w' || n, n * 2 FROM generate_series(1, 300) AS n", true, wide, true },
    };
    for (int round = 0; round < 2; ++round) {
        // The second round runs on the connection opened again.
        if (round == 1) {
            ASSERT_TRUE(connection.open(widen(server.connectionString(server.database))));
        }
        for (std::size_t index = 0; index < steps.size(); ++index) {
            const Step& step = steps[index];
            SCOPED_TRACE(testing::Message() << "round " << round << ", step " << index);
            OdbcStatement statement;
            ASSERT_EQ(statement.execute(connection, step.sql), step.succeeds);
            if (!step.succeeds || !step.readAll) {
                // A result left unread: the first row only.
                EXPECT_TRUE(!step.succeeds || statement.fetch());
                continue;
            }
            std::vector<std::vector<std::u16string>> rows;
            while (statement.fetch()) {
                std::vector<std::u16string>& row = rows.emplace_back();
                for (int column = 0; column < statement.columnCount(); ++column)
                    row.emplace_back(statement.view(column));
            }
            EXPECT_TRUE(statement.atEnd());
            EXPECT_EQ(rows, step.rows);
        }
    }
}

// Two statements open at once read their own rows, fetched in turn; closed, they leave their
// handles to the next two in the other order, each then with the block the other statement had.
TEST(OdbcConnectionTest, StatementsOpenAtOnceKeepTheirOwnBlocks)
{
    VOKGAS_REQUIRE_POSTGRES(server);
    OdbcConnection connection;
    ASSERT_TRUE(connection.open(widen(server.connectionString(server.database))));
    const char16_t* narrow = u"SELECT n FROM generate_series(1, 700) AS n";
    const char16_t* wide = u"SELECT n, 'x' || n, n + 1000, repeat('y', 40) FROM generate_series(1, 300) AS n";
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        OdbcStatement first;
        OdbcStatement second;
        ASSERT_TRUE(first.execute(connection, round % 2 == 0 ? narrow : wide));
        ASSERT_TRUE(second.execute(connection, round % 2 == 0 ? wide : narrow));
        OdbcStatement& narrowStatement = round % 2 == 0 ? first : second;
        OdbcStatement& wideStatement = round % 2 == 0 ? second : first;
        int narrowRows = 0;
        int wideRows = 0;
        for (bool more = true; more;) {
            more = false;
            if (narrowStatement.fetch()) {
                ++narrowRows;
                ASSERT_EQ(narrowStatement.view(0), widen(std::to_string(narrowRows)));
                more = true;
            }
            if (wideStatement.fetch()) {
                ++wideRows;
                std::u16string number = widen(std::to_string(wideRows));
                ASSERT_EQ(wideStatement.view(0), number);
                ASSERT_EQ(wideStatement.view(1), u"x" + number);
                ASSERT_EQ(wideStatement.view(2), widen(std::to_string(wideRows + 1000)));
                ASSERT_EQ(wideStatement.view(3), std::u16string(40, u'y'));
                more = true;
            }
        }
        EXPECT_TRUE(narrowStatement.atEnd());
        EXPECT_TRUE(wideStatement.atEnd());
        EXPECT_EQ(narrowRows, 700);
        EXPECT_EQ(wideRows, 300);
    }
}
