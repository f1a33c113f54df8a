#include "data/vokDbADO.h"

#include "data/BackendFactory.h"

#include "AdoTestServer.h"
#include "data/vokDbADOInternal.h"
#include "framework/DateHelpers.h"
#include "framework/LocationRecord.h"
#include "framework/vokApplication.h"
#include "platform/FaultFileDriver.h"
#include "platform/MessageBox.h"
#include "platform/OdbcConnection.h"
#include "support/FaultSweep.h"
#include "support/ServerRelay.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

struct Row {
    std::vector<std::pair<vokString, vokString>> fields;
};

class vokDbADOTest : public ::testing::Test {
public:
    void SetUp() override
    {
        auto server = testing_support::postgresServer();
        if (!server)
            GTEST_SKIP() << "no PostgreSQL test server (scripts/services/postgres.sh start did not run)";
        m_database = std::make_unique<AdoScratchDatabase>(*server);
        ASSERT_TRUE(m_database->ok()) << "the scratch database could not be created";
        connect(*server);
    }

    virtual void connect(const testing_support::PostgresServer&) { openPostgres(db, *m_database); }

    // people(name 20, city 20, code 5) with the given rows, written through the back end.
    void makePeople(const std::vector<std::vector<const char16_t*>>& rows)
    {
        makeTable(db, u"people", { { u"name", 20 }, { u"city", 20 }, { u"code", 5 } });
        addRows(u"people", { u"name", u"city", u"code" }, rows);
    }

    // Rows written through the back end; a null value leaves its column unset.
    void addRows(const vokString& table, const std::vector<const char16_t*>& columns,
        const std::vector<std::vector<const char16_t*>>& rows)
    {
        int id = 0;
        ASSERT_EQ(db.CreateRecordset(&id), 1);
        ASSERT_EQ(db.RecordsetNew(id, table), 1);
        for (const auto& row : rows) {
            ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
            for (std::size_t i = 0; i < row.size(); ++i) {
                if (row[i]) {
                    ASSERT_EQ(db.RecordsetSetFieldValue(id, columns[i], row[i], -1), 1);
                }
            }
        }
        ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
        ASSERT_EQ(db.RecordsetClose(id), 1);
    }

    // Opens a recordset on the table with the filters (column, operator, value).
    int open(const vokString& table, const std::vector<std::array<const char16_t*, 3>>& filters = {}, int valueIsColumn = 0)
    {
        int id = 0;
        EXPECT_EQ(db.CreateRecordset(&id), 1);
        for (const auto& filter : filters)
            EXPECT_EQ(db.RecordsetAddFilterColumn(id, filter[0], filter[1], filter[2], 0, valueIsColumn), 1);
        EXPECT_EQ(db.RecordsetOpen(id, table), 1);
        return id;
    }

    // One column of every live row, in recordset order.
    std::vector<std::string> column(int id, const vokString& name)
    {
        std::vector<std::string> values;
        if (!db.RecordsetMoveFirst(id))
            return values;
        do {
            vokString value;
            EXPECT_EQ(db.RecordsetGetFieldValue(id, name, &value), 1);
            values.push_back(narrow(value));
        } while (db.RecordsetMoveNext(id));
        return values;
    }

    std::vector<std::string> sorted(std::vector<std::string> values)
    {
        std::sort(values.begin(), values.end());
        return values;
    }

    std::string lastError()
    {
        vokString text;
        db.GetLastErrorText(&text);
        return narrow(text);
    }

    std::string recordsetError(int id)
    {
        vokString text;
        db.RecordsetGetLastErrorText(id, &text);
        return narrow(text);
    }

    std::unique_ptr<AdoScratchDatabase> m_database;
    vokDbADO db;
};

// The result statements the server keeps planned on the back end's own connection: how many,
// and how often a kept plan ran as it was made and how often it was planned for its values.
struct KeptPlans {
    int statements { 0 };
    int generic { 0 };
    int custom { 0 };
};

KeptPlans keptPlans(vokDbADO& db)
{
    KeptPlans plans;
    EXPECT_EQ(db.OpenQuery(u"SELECT generic_plans, custom_plans FROM pg_prepared_statements WHERE name LIKE 'vok_result_%'"), 1);
    while (db.FetchNextQueryRow()) {
        vokString generic;
        vokString custom;
        EXPECT_EQ(db.GetQueryFieldValue(u"generic_plans", &generic), 1);
        EXPECT_EQ(db.GetQueryFieldValue(u"custom_plans", &custom), 1);
        ++plans.statements;
        plans.generic += generic.toInt();
        plans.custom += custom.toInt();
    }
    db.CloseQuery();
    return plans;
}

int countLines(const std::string& prefix)
{
    int count = 0;
    for (const std::string& line : AdoLogCapture::lines())
        count += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

}

TEST(vokDbADOConnectionTest, RejectedConnectionStringLeavesTheDriversText)
{
    vokDbADO db;
    EXPECT_EQ(db.OpenDatabase(u"Driver=NoSuchDriverAnywhere;Server=127.0.0.1", 0, vokString()), 0);
    EXPECT_EQ(db.IsConnected(), 0);
    vokString text;
    EXPECT_EQ(db.GetLastErrorText(&text), 1);
    EXPECT_GT(text.length(), 0);
    // Nothing that needs the server works, and nothing records a text for that.
    int id = 0;
    EXPECT_EQ(db.CreateRecordset(&id), 0);
    EXPECT_EQ(db.ExecuteSQL(u"SELECT 1", 0), 0);
    EXPECT_EQ(db.BeginTransaction(-1), 0);
    EXPECT_EQ(db.RecordsetLockAll(id), 0);
    EXPECT_EQ(db.CloseDatabase(), 1);
}

// The server's own tools rebuild, back up and restore its databases: each call says so and
// answers failure, connected or not.
TEST(vokDbADOConnectionTest, MaintenanceIsLeftToTheServerAndSaysSo)
{
    struct Case {
        const char* name;
        std::function<int(vokDbADO&)> call;
        const char16_t* caption;
        const char* text;
    };
    const Case cases[] = {
        { "rebuild", [](vokDbADO& db) { return db.RebuildDatabase(); }, u"Rebuild Database",
            "A SQL database is rebuilt with the database server's own tools; this program does not rebuild it." },
        { "backup", [](vokDbADO& db) { return db.BackupDatabase(u"C"); }, u"Backup Database",
            "A SQL database is backed up with the database server's own tools; this program does not back it up." },
        { "restore", [](vokDbADO& db) { return db.RestoreDatabase(vokString()); }, u"Restore Database",
            "A SQL database is restored with the database server's own tools; this program does not restore it." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plat::ScriptedMessageBoxes boxes;
        plat::ScopedMessageBoxDriver guard(boxes);
        vokDbADO db;
        EXPECT_EQ(c.call(db), 0);
        vokString text;
        EXPECT_EQ(db.GetLastErrorText(&text), 1);
        EXPECT_EQ(narrow(text), c.text);
        ASSERT_EQ(boxes.asked().size(), 1u);
        EXPECT_EQ(boxes.asked()[0].caption, c.caption);
        EXPECT_EQ(narrow(vokString(std::u16string(boxes.asked()[0].text).c_str())), c.text);
    }
}

// The export copies nothing, so it answers failure with a text that says why, and shows no box
// (the export dialog shows its own).
TEST(vokDbADOConnectionTest, TheExportIsNotReportedAsDone)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver guard(boxes);
    vokDbADO db;
    EXPECT_EQ(db.ExportToSQLDatabase(u"Driver=x;Server=127.0.0.1", u"shop"), 0);
    vokString text;
    EXPECT_EQ(db.GetLastErrorText(&text), 1);
    EXPECT_EQ(narrow(text), "This program does not export a database to another server.");
    EXPECT_TRUE(boxes.asked().empty());
}

// The connection is one for the process, so another object can close it under this one: then
// transactions and queries fail with a text that says why, and an open connects anew.
TEST_F(vokDbADOTest, AConnectionClosedUnderTheObjectAnswersFailure)
{
    makePeople({ { u"Ann", u"Oslo", u"1" } });
    {
        vokDbADO other;
        ASSERT_EQ(other.OpenDatabase(m_database->connectionString(), 0, vokString()), 1);
        ASSERT_EQ(other.CloseDatabase(), 1);
    }
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver guard(boxes);
    const std::string closed = "The connection to the database server is closed.";
    struct Case {
        const char* name;
        std::function<int()> call;
    };
    const Case cases[] = {
        { "begin", [&] { return db.BeginTransaction(-1); } },
        { "commit", [&] { return db.CommitTransaction(-1); } },
        { "rollback", [&] { return db.RollbackTransaction(-1); } },
        { "query", [&] { return db.OpenQuery(u"SELECT name FROM people"); } },
        { "recordset",
            [&] {
                int id = 0;
                return db.CreateRecordset(&id) == 1 && db.RecordsetOpen(id, u"people") == 1 ? 1 : 0;
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), 0);
        EXPECT_EQ(lastError(), closed);
    }
    EXPECT_EQ(boxes.asked().size(), 2u) << "a query that cannot run shows its box, as any failed query does";
    ASSERT_EQ(db.OpenDatabase(m_database->connectionString(), 0, vokString()), 1);
    EXPECT_EQ(db.BeginTransaction(-1), 1);
    EXPECT_EQ(db.RollbackTransaction(-1), 1);
    EXPECT_EQ(column(open(u"people"), u"name"), (std::vector<std::string> { "Ann" }));
}

TEST_F(vokDbADOTest, ConnectionAnswers)
{
    EXPECT_EQ(db.IsSqlDatabase(), 1);
    EXPECT_EQ(db.IsConnected(), 1);
    // A second open keeps the connection; a second connect is refused.
    EXPECT_EQ(db.OpenDatabase(u"Driver=NoSuchDriverAnywhere", 0, vokString()), 1);
    EXPECT_EQ(db.Connect(m_database->connectionString()), 0);
    EXPECT_EQ(db.IsConnected(), 1);
    EXPECT_EQ(db.RecordsetLockCurrentRecord(12345), 0) << "no such recordset";
    EXPECT_EQ(db.SetDebugging(7), 7);
    EXPECT_EQ(db.BeginTransaction(-1), 1);
    EXPECT_EQ(db.CommitTransaction(-1), 1);
    EXPECT_EQ(db.BeginTransaction(-1), 1);
    EXPECT_EQ(db.RollbackTransaction(-1), 1);
    EXPECT_EQ(db.CloseDatabase(), 1);
    EXPECT_EQ(db.IsConnected(), 0);
    EXPECT_EQ(db.RecordsetLockCurrentRecord(12345), 0);
}

TEST_F(vokDbADOTest, ExecuteSqlTrimsLogsAndReportsTheServersText)
{
    AdoLogCapture log;
    EXPECT_EQ(db.ExecuteSQL(u"   CREATE TABLE plain (v VARCHAR(5))   ", 0), 1);
    ASSERT_FALSE(AdoLogCapture::lines().empty());
    EXPECT_EQ(AdoLogCapture::lines().back(), "CREATE TABLE plain (v VARCHAR(5))");

    EXPECT_EQ(db.ExecuteSQL(u"  SELECT * FROM missing_table ", 0), 0);
    std::string text = lastError();
    EXPECT_EQ(text.rfind("Error executing : SELECT FROM missing_table : ", 0), 0u) << text;
    EXPECT_NE(text.find("missing_table\" does not exist"), std::string::npos) << text;
    EXPECT_EQ(AdoLogCapture::lines().back(), text);
}

TEST_F(vokDbADOTest, StatementLogMasksTheValues)
{
    makePeople({ { u"Smith", u"Boston", u"1" } });
    AdoLogCapture log;
    EXPECT_EQ(db.ExecuteSQL(u"INSERT INTO people(name,city) VALUES ('hunter2','it''s secret')", 0), 1);
    ASSERT_EQ(db.ExecuteSQL(u"UPDATE people SET vokuid='k1' WHERE name='hunter2'", 0), 1);
    int id = open(u"people", { { { u"name", u"=", u"hunter2" } } });
    ASSERT_EQ(db.RecordsetMoveFirst(id), 1);
    EXPECT_EQ(db.RecordsetSetFieldValue(id, u"city", u"pa55word", -1), 1);
    EXPECT_EQ(db.RecordsetUpdate(id, -1), 1);
    // A refused statement is logged masked too.
    EXPECT_EQ(db.ExecuteSQL(u"INSERT INTO nowhere VALUES ('topsecret')", 0), 0);
    ASSERT_GE(AdoLogCapture::lines().size(), 3u);
    for (const std::string& line : AdoLogCapture::lines()) {
        for (const char* secret : { "hunter2", "secret", "pa55word", "topsecret" })
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    EXPECT_EQ(countLines("INSERT INTO people(name,city) VALUES ('***','***')"), 1);
    // The values themselves arrived.
    EXPECT_EQ(queryOnServer(*m_database, "SELECT city FROM people WHERE name='hunter2'"),
        std::vector<std::string> { "pa55word" });
}

TEST_F(vokDbADOTest, QueryInterface)
{
    EXPECT_EQ(db.FetchNextQueryRow(), 0);
    ASSERT_EQ(db.OpenQuery(u"SELECT x AS n, 'v' || x AS t FROM generate_series(1, 3) AS x"), 1);
    EXPECT_EQ(db.OpenQuery(u"SELECT 1"), 0);
    std::vector<int> answers;
    std::vector<std::string> texts;
    for (int i = 0; i < 4; ++i) {
        answers.push_back(db.FetchNextQueryRow());
        vokString value;
        if (answers.back() == 1) {
            EXPECT_EQ(db.GetQueryFieldValue(u"T", &value), 1);
            texts.push_back(narrow(value));
        }
    }
    EXPECT_EQ(answers, (std::vector<int> { 1, 1, 1, 0 }));
    EXPECT_EQ(texts, (std::vector<std::string> { "v1", "v2", "v3" }));
    EXPECT_EQ(db.CloseQuery(), 1);
    vokString value;
    EXPECT_EQ(db.GetQueryFieldValue(u"n", &value), 0);
    ASSERT_EQ(db.OpenQuery(u"SELECT 1 AS n WHERE false"), 1);
    EXPECT_EQ(db.FetchNextQueryRow(), 0);
    EXPECT_EQ(db.CloseQuery(), 1);
    // A refused query answers 0 with the server's text, which a box shows.
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver install(boxes);
    EXPECT_EQ(db.OpenQuery(u"SELECT * FROM missing_table"), 0);
    EXPECT_NE(lastError().find("missing_table"), std::string::npos);
    ASSERT_EQ(boxes.asked().size(), 1u);
    EXPECT_EQ(boxes.asked()[0].caption, u"Database Error");
    EXPECT_EQ(ado::viewOf(vokString(boxes.asked()[0].text.c_str())), ado::viewOf(vokString::fromUtf8(lastError())));
    EXPECT_EQ(db.OpenQuery(u"SELECT 1 AS n"), 1);
    EXPECT_EQ(db.CloseQuery(), 1);
}

TEST_F(vokDbADOTest, AppendTableAndColumnBuildTextColumns)
{
    ASSERT_EQ(db.AppendTable(u"things"), 1);
    EXPECT_EQ(db.AppendColumn(u"things", u"amount", 3, 100, 0, 0, 0, 0, 0, 0, vokString()), 1);
    EXPECT_EQ(db.AppendColumn(u"things", u"label", 4, 100, 40, 0, 0, 0, 0, 0, vokString()), 1);
    EXPECT_EQ(db.AppendColumn(u"things", u"empty", 4, 100, 0, 0, 0, 0, 0, 0, vokString()), 0);
    std::vector<ColumnInformation> columns;
    ASSERT_EQ(db.ListColumns(u"things", &columns), 1);
    std::vector<std::pair<std::string, int>> described;
    for (const ColumnInformation& column : columns)
        described.emplace_back(narrow(column.name), column.size);
    EXPECT_EQ(described,
        (std::vector<std::pair<std::string, int>> {
            { "vokuid", 30 }, { "lastupdatedate", 8 }, { "locationid", 20 }, { "isactive", 1 }, { "amount", 15 },
            { "label", 40 } }));

    // An existing table that has the built-in columns: nothing is sent, and the answer is 1.
    AdoLogCapture log;
    EXPECT_EQ(db.AppendTable(u"things"), 1);
    EXPECT_EQ(lastError(), "Table already exists!");
    EXPECT_EQ(countLines("ALTER TABLE"), 0);
    EXPECT_EQ(countLines("Error executing"), 0);

    // An existing table that lacks them gets them; one that cannot take them is no success.
    ASSERT_TRUE(runOnServer(*m_database, "CREATE TABLE bare (vokuid VARCHAR(30), name VARCHAR(20))"));
    ASSERT_TRUE(runOnServer(*m_database, "CREATE VIEW bare_view AS SELECT vokuid, name FROM bare"));
    EXPECT_EQ(db.AppendTable(u"bare"), 1);
    EXPECT_EQ(countLines("ALTER TABLE"), 3);
    EXPECT_EQ(db.AppendTable(u"bare_view"), 0);
    EXPECT_EQ(lastError().rfind("Error executing : ALTER TABLE bare_view : ERROR:", 0), 0u) << lastError();

    std::vector<vokString> tables;
    ASSERT_EQ(db.getTablesList(&tables), 1);
    EXPECT_NE(std::find_if(tables.begin(), tables.end(), [](const vokString& t) { return t.equals(vokString(u"things")); }),
        tables.end());
    std::vector<vokString> names { u"first" };
    ASSERT_EQ(db.getTableColumnsList(u"things", &names), 1);
    EXPECT_EQ(names.size(), 7u);
    EXPECT_EQ(db.ListColumns(u"no_such_table", &columns), 0);
}

TEST_F(vokDbADOTest, RebuildingASchemaTwiceChangesNothing)
{
    auto build = [&] {
        (void)db.AppendTable(u"stock");
        (void)db.AppendColumn(u"stock", u"item", 4, 100, 30, 0, 0, 0, 0, 0, vokString());
        (void)db.AppendColumn(u"stock", u"qty", 3, 100, 0, 0, 0, 0, 0, 0, vokString());
    };
    build();
    ASSERT_EQ(db.CloseDatabase(), 1);
    openPostgres(db, *m_database);
    // A refused statement of the second build does not stop the ones after it.
    build();
    EXPECT_EQ(db.AppendColumn(u"stock", u"added", 4, 100, 3, 0, 0, 0, 0, 0, vokString()), 1);
    EXPECT_EQ(queryOnServer(*m_database,
                  "SELECT column_name FROM information_schema.columns WHERE table_name='stock' ORDER BY ordinal_position"),
        (std::vector<std::string> { "vokuid", "lastupdatedate", "locationid", "isactive", "item", "qty", "added" }));
}

TEST_F(vokDbADOTest, CreateDatabaseGoesThroughTheSystemDatabase)
{
    EXPECT_EQ(db.CreateDatabase(m_database->connectionString(), u"x", vokString()), 0);
    ASSERT_EQ(db.CloseDatabase(), 1);

    std::string name = m_database->name() + "_made";
    // The user name contains the database name; only the database keyword may change.
    std::string connection = m_database->server().connectionString(name);
    vokDbADO other;
    other.setServerType(u"nonsense");
    EXPECT_EQ(other.CreateDatabase(vokString::fromUtf8(connection), vokString::fromUtf8(name), vokString()), 0);
    other.setServerType(u"postgres");
    ASSERT_EQ(other.CreateDatabase(vokString::fromUtf8(connection), vokString::fromUtf8(name), vokString()), 1)
        << narrow([&] { vokString t; other.GetLastErrorText(&t); return t; }());
    EXPECT_EQ(other.IsConnected(), 0);
    ASSERT_EQ(other.OpenDatabase(vokString::fromUtf8(connection), 0, vokString()), 1);
    std::vector<ColumnInformation> columns;
    ASSERT_EQ(other.ListColumns(u"system_locations_table1234", &columns), 1);
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(narrow(columns[4].name), "locationname");
    EXPECT_EQ(columns[4].size, 100);
    EXPECT_EQ(columns[2].size, 20);
    other.CloseDatabase();
    EXPECT_TRUE(runOnServer(*m_database, "DROP DATABASE " + name + " WITH (FORCE)"));
}

TEST_F(vokDbADOTest, StructureCacheLivesInAPrivateFolder)
{
    makePeople({});
    TableStructure structure;
    ASSERT_EQ(db.GetTableInformation(&structure, u"PEOPLE"), 1);
    EXPECT_EQ(structure.columnCount, 7);
    int size = 0, offset = 0;
    ASSERT_EQ(db.GetColumnSizeAndOffset(&structure, u"City", &size, &offset), 1);
    EXPECT_EQ(size, 20);
    EXPECT_EQ(offset, 30 + 8 + 20 + 1 + 20);

    std::filesystem::path folder = testing_support::testRoot() / "c" / "vokdb";
    struct stat status { };
    ASSERT_EQ(::stat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(std::filesystem::file_size(folder / "tables.dat"), sizeof(TableStructure));

    // A short last record is never a match: the table is read from the server again.
    ASSERT_EQ(db.CloseDatabase(), 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "tables.dat"));
    openPostgres(db, *m_database);
    {
        std::ofstream cut(folder / "tables.dat", std::ios::binary);
        std::vector<char> half(sizeof(TableStructure) / 2, 0);
        cut.write(half.data(), static_cast<std::streamsize>(half.size()));
    }
    ASSERT_EQ(db.GetTableInformation(&structure, u"people"), 1);
    EXPECT_EQ(structure.columnCount, 7);
    EXPECT_EQ(std::filesystem::file_size(folder / "tables.dat"), sizeof(TableStructure) + sizeof(TableStructure) / 2);
}

// A damaged record of the structure cache describes nothing: the table is read from the server.
TEST_F(vokDbADOTest, ADamagedStructureRecordIsNoMatch)
{
    makePeople({ { u"ann", u"oslo", u"1" } });
    std::filesystem::path file = testing_support::testRoot() / "c" / "vokdb" / "tables.dat";
    struct Case {
        const char* name;
        std::function<void(TableStructure&)> damage;
    };
    const Case cases[] = {
        { "too many columns", [](TableStructure& record) { record.columnCount = 100000; } },
        { "no columns", [](TableStructure& record) { record.columnCount = 0; } },
        { "a negative size", [](TableStructure& record) {
             record.columnSizes[1] = -40000;
             record.rowWidth -= 40008;
         } },
        { "a width that is not the sum of the sizes", [](TableStructure& record) { record.rowWidth = 1 << 30; } },
        { "a column without a name", [](TableStructure& record) { record.columnNames[2][0] = 0; } },
        { "a name without its end", [](TableStructure& record) {
             std::fill(std::begin(record.columnNames[3]), std::end(record.columnNames[3]), u'x');
         } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(db.CloseDatabase(), 1);
        openPostgres(db, *m_database);
        TableStructure record;
        ASSERT_EQ(db.GetTableInformation(&record, u"people"), 1);
        ASSERT_EQ(db.CloseDatabase(), 1);
        openPostgres(db, *m_database);
        record.rowWidth = 0;
        for (int column = 0; column < record.columnCount; ++column)
            record.rowWidth += record.columnSizes[column];
        c.damage(record);
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(&record), sizeof record);
        }
        TableStructure structure;
        ASSERT_EQ(db.GetTableInformation(&structure, u"people"), 1);
        EXPECT_EQ(structure.columnCount, 7);
        int id = open(u"people");
        EXPECT_EQ(column(id, u"city"), std::vector<std::string> { "oslo" });
        ASSERT_EQ(db.RecordsetClose(id), 1);
    }
}

TEST_F(vokDbADOTest, WideTablesKeep255Columns)
{
    std::u16string sql = u"CREATE TABLE wide (";
    for (int i = 0; i < 300; ++i)
        sql += (i ? u"," : u"") + std::u16string(u"col") + vokString(i).getBuffer() + u" VARCHAR(2)";
    sql += u")";
    ASSERT_EQ(db.ExecuteSQL(sql.c_str(), 0), 1);
    TableStructure structure;
    int id = 0;
    ASSERT_EQ(db.CreateRecordset(&id), 1);
    ASSERT_EQ(db.RecordsetOpen(id, u"wide"), 1);
    int count = 0;
    ASSERT_EQ(db.RecordsetGetFieldCount(id, &count), 1);
    EXPECT_EQ(count, 255);
    ASSERT_EQ(db.GetTableInformation(&structure, u"wide"), 1);
    EXPECT_EQ(structure.columnCount, 255);
}

// A text column wider than 255 characters keeps the whole of its values.
TEST_F(vokDbADOTest, WideTextColumnsKeepTheirWholeValues)
{
    makeTable(db, u"terms", { { u"termtext", 400 } });
    const std::u16string text(400, u'T');
    addRows(u"terms", { u"termtext" }, { { text.c_str() } });
    int id = 0;
    ASSERT_EQ(db.CreateRecordset(&id), 1);
    ASSERT_EQ(db.RecordsetOpen(id, u"terms"), 1);
    ASSERT_EQ(db.RecordsetMoveFirst(id), 1);
    vokString value;
    ASSERT_EQ(db.RecordsetGetFieldValue(id, u"termtext", &value), 1);
    EXPECT_EQ(value.length(), 400);
    ASSERT_EQ(db.RecordsetClose(id), 1);
}

struct FilterCase {
    const char* name;
    const char16_t* column;
    const char16_t* op;
    const char16_t* value;
    std::vector<std::string> names;
};

TEST_F(vokDbADOTest, FiltersCompareUpperCasedText)
{
    makePeople({ { u"Smith", u"Boston", u"10" }, { u"smythe", u"Austin", u"9" }, { u"O'Neil", u"boston", nullptr },
        { u"Jones", u"Denver", u"20" }, { u"Reno", u"RENO", u"1" } });
    const FilterCase cases[] = {
        { "equal ignores case", u"name", u"=", u"smith", { "Smith" } },
        { "quote in the value", u"name", u"=", u"o'neil", { "O'Neil" } },
        { "not equal lets nulls pass", u"code", u"<>", u"10", { "Jones", "O'Neil", "Reno", "smythe" } },
        { "less is text order; an empty text is no null", u"code", u"<", u"2", { "O'Neil", "Reno", "Smith" } },
        { "greater is text order", u"code", u">", u"10", { "Jones", "smythe" } },
        { "at most", u"code", u"<=", u"10", { "O'Neil", "Reno", "Smith" } },
        { "at least", u"code", u">=", u"9", { "smythe" } },
        { "starts with", u"name", u"startsWith", u"SM", { "Smith", "smythe" } },
        { "percent starts with", u"name", u"%", u"sm", { "Smith", "smythe" } },
        { "operator in capitals", u"name", u"STARTSWITH", u"sm", { "Smith", "smythe" } },
        { "ends with", u"name", u"endsWith", u"th", { "Smith" } },
        { "contains", u"name", u"contains", u"ne", { "Jones", "O'Neil" } },
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        int id = open(u"people", { { { c.column, c.op, c.value } } });
        EXPECT_EQ(sorted(column(id, u"name")), c.names);
        EXPECT_EQ(db.RecordsetClose(id), 1);
    }
    // A value that names a column compares with that column.
    int id = open(u"people", { { { u"name", u"=", u"city" } } }, 1);
    EXPECT_EQ(column(id, u"name"), (std::vector<std::string> { "Reno" }));
    // Several filters must all hold.
    id = open(u"people", { { { u"city", u"=", u"boston" } }, { { u"name", u"startsWith", u"s" } } });
    EXPECT_EQ(column(id, u"name"), (std::vector<std::string> { "Smith" }));
    int count = -1;
    EXPECT_EQ(db.RecordsetGetRowCount(id, &count), 1);
    EXPECT_EQ(count, 1);
}

TEST_F(vokDbADOTest, CurrentLocationFiltersAndFillsRows)
{
    makeTable(db, u"system_locations_table1234", { { u"locationname", 100 } });
    ASSERT_TRUE(runOnServer(*m_database,
        "INSERT INTO system_locations_table1234 (locationid, locationname) VALUES ('1','North'),('2','South')"));
    ASSERT_EQ(db.SetCurrentLocation(u"2"), 1);
    vokString id, name;
    db.GetCurrentLocation(&id, &name);
    EXPECT_EQ(narrow(name), "South");
    std::vector<LocationRecord> locations;
    // The locations table lists every location whichever is current, so any can become current.
    ASSERT_EQ(db.GetLocations(&locations), 1);
    ASSERT_EQ(locations.size(), 2u);
    EXPECT_EQ(narrow(locations[0].locationname), "North");
    EXPECT_EQ(narrow(locations[1].locationname), "South");
    ASSERT_EQ(db.SetCurrentLocation(u"1"), 1);
    db.GetCurrentLocation(&id, &name);
    EXPECT_EQ(narrow(id), "1");
    EXPECT_EQ(narrow(name), "North");
    ASSERT_EQ(db.AddLocation(u"East"), 1);
    ASSERT_EQ(db.GetLocations(&locations), 1);
    ASSERT_EQ(locations.size(), 3u);
    EXPECT_EQ(narrow(locations[2].locationid), "3") << "the new id follows every id";
    ASSERT_EQ(db.SetCurrentLocation(u"2"), 1);
    db.GetCurrentLocation(&id, &name);
    EXPECT_EQ(narrow(name), "South");

    makePeople({ { u"Smith", u"Boston", u"1" } });
    ASSERT_TRUE(runOnServer(*m_database, "INSERT INTO people (name, locationid) VALUES ('Elsewhere', '1')"));
    int rs = open(u"people");
    EXPECT_EQ(column(rs, u"name"), (std::vector<std::string> { "Smith" }));
    EXPECT_EQ(column(rs, u"locationid"), (std::vector<std::string> { "2" }));
    ASSERT_EQ(db.SetCurrentLocation(u"0"), 1);
    db.GetCurrentLocation(&id, &name);
    EXPECT_EQ(narrow(id), "0");
    EXPECT_EQ(narrow(name), "South");
}

TEST_F(vokDbADOTest, RecordsetLifecycleAnswers)
{
    makePeople({ { u"  Padded  ", u"Very long city name beyond twenty", nullptr } });
    int id = 0;
    ASSERT_EQ(db.CreateRecordset(&id), 1);
    int next = 0;
    ASSERT_EQ(db.CreateRecordset(&next), 1);
    EXPECT_EQ(next, id + 1);
    EXPECT_EQ(db.RecordsetClose(next), 1);
    EXPECT_EQ(db.RecordsetClose(next), 0);
    EXPECT_EQ(db.RecordsetOpen(id, u"no_such_table"), 0);
    EXPECT_EQ(recordsetError(id), "Invalid table name");
    ASSERT_EQ(db.RecordsetOpen(id, u"people"), 1);
    EXPECT_EQ(db.RecordsetOpen(id, u"people"), 0);
    EXPECT_EQ(recordsetError(id), "This recordset is already open");
    EXPECT_EQ(column(id, u"name"), (std::vector<std::string> { "Padded" }));
    EXPECT_EQ(column(id, u"city"), (std::vector<std::string> { "Very long city name" }));
    EXPECT_EQ(column(id, u"code"), (std::vector<std::string> { "" }));
    EXPECT_EQ(db.RecordsetIsConnected(id), 1);
    vokString value;
    EXPECT_EQ(db.RecordsetGetFieldValue(id, u"nope", &value), 0);
    EXPECT_EQ(recordsetError(id), "Invalid column name: nope");
    EXPECT_EQ(db.RecordsetClose(id), 1);
    EXPECT_EQ(db.RecordsetIsConnected(id), 0);
    // No row cache file is left.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(testing_support::testRoot() / "c" / "vokdb"))
        files += entry.path().extension() == ".rs" ? 1 : 0;
    EXPECT_EQ(files, 0);
}

TEST_F(vokDbADOTest, UpdateSendsOneStatementPerPendingRow)
{
    makeTable(db, u"notes", { { u"body", 30 }, { u"CreatedDate", 8 } });
    ASSERT_EQ(db.SetCurrentLocation(u"0"), 1);
    AdoLogCapture log;
    int id = 0;
    ASSERT_EQ(db.CreateRecordset(&id), 1);
    ASSERT_EQ(db.RecordsetNew(id, u"notes"), 1);
    ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
    ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
    EXPECT_EQ(db.RecordsetSetFieldValue(id, u"vokuid", u"mine", -1), 0);
    ASSERT_EQ(db.RecordsetDeleteCurrentRow(id, -1), 1);
    ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
    EXPECT_EQ(countLines("INSERT INTO notes("), 1);
    ASSERT_EQ(db.RecordsetMoveFirst(id), 1);
    vokString key, created, location;
    ASSERT_EQ(db.RecordsetGetFieldValue(id, u"vokuid", &key), 1);
    EXPECT_EQ(key.length(), 22);
    EXPECT_EQ(queryOnServer(*m_database, "SELECT vokuid || '|' || CreatedDate || '|' || locationid || '|' || "
                                         "coalesce(body, 'null') FROM notes"),
        std::vector<std::string> { narrow(key) + "|" + narrow(getTodayDate()) + "|0|" });
    ASSERT_EQ(db.RecordsetClose(id), 1);

    // Changed twice, updated after each change: two UPDATE statements, each setting every column.
    id = open(u"notes");
    ASSERT_EQ(db.RecordsetSetFieldValue(id, u"body", u"first", -1), 1);
    ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
    ASSERT_EQ(db.RecordsetSetFieldValue(id, u"body", u"second", -1), 1);
    ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
    EXPECT_EQ(countLines("UPDATE notes SET lastupdatedate='***',locationid='***',isactive='***',body='***',"
                         "createddate='***' WHERE UPPER(vokuid)=UPPER('***')"),
        2);
    EXPECT_EQ(queryOnServer(*m_database, "SELECT body FROM notes"), std::vector<std::string> { "second" });
    // Deleted and updated: one DELETE; a second update sends nothing.
    ASSERT_EQ(db.RecordsetDeleteCurrentRow(id, -1), 1);
    ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
    ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
    EXPECT_EQ(countLines("DELETE FROM notes WHERE UPPER(vokuid)=UPPER('***')"), 1);
    EXPECT_TRUE(queryOnServer(*m_database, "SELECT body FROM notes").empty());
}

TEST_F(vokDbADOTest, RefusedStatementRollsTheUpdateBack)
{
    makePeople({});
    ASSERT_TRUE(runOnServer(*m_database, "ALTER TABLE people ADD CONSTRAINT no_bad CHECK (name <> 'bad')"));
    int id = open(u"people");
    for (const char16_t* name : { u"good", u"bad", u"fine" }) {
        ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
        ASSERT_EQ(db.RecordsetSetFieldValue(id, u"name", name, -1), 1);
    }
    EXPECT_EQ(db.RecordsetUpdate(id, -1), 0);
    EXPECT_EQ(recordsetError(id).rfind("Error executing : INSERT INTO people : ", 0), 0u) << recordsetError(id);
    EXPECT_TRUE(queryOnServer(*m_database, "SELECT name FROM people").empty());

    // Every row is still pending: once the server accepts them, all three go.
    ASSERT_TRUE(runOnServer(*m_database, "ALTER TABLE people DROP CONSTRAINT no_bad"));
    EXPECT_EQ(db.RecordsetUpdate(id, -1), 1);
    EXPECT_EQ(sorted(queryOnServer(*m_database, "SELECT name FROM people")),
        (std::vector<std::string> { "bad", "fine", "good" }));
    AdoLogCapture log;
    EXPECT_EQ(db.RecordsetUpdate(id, -1), 1);
    EXPECT_EQ(countLines("INSERT"), 0);
}

// A statement of the caller's transaction runs under a savepoint; one that cannot be released
// after it (here the statement released it itself) leaves the transaction unable to keep
// anything: the statement answers 0 with the server's reason, and the commit fails.
TEST_F(vokDbADOTest, AStatementWhoseSavepointCannotBeReleasedFailsTheTransaction)
{
    makePeople({});
    ASSERT_EQ(db.BeginTransaction(-1), 1);
    ASSERT_EQ(db.ExecuteSQL(u"INSERT INTO people(name) VALUES ('first')", 0), 1);
    EXPECT_EQ(db.ExecuteSQL(u"RELEASE SAVEPOINT vok_statement", 0), 0);
    vokString text;
    db.GetLastErrorText(&text);
    EXPECT_NE(narrow(text).find("vok_statement"), std::string::npos) << narrow(text);
    EXPECT_EQ(db.CommitTransaction(-1), 0);
    EXPECT_TRUE(queryOnServer(*m_database, "SELECT name FROM people").empty());
}

TEST_F(vokDbADOTest, HostileTextArrivesAsData)
{
    makeTable(db, u"people", { { u"name", 40 }, { u"city", 40 } });
    const char16_t* values[] = { u"it's", u"back\\slash", u"\\'", u"semi;colon", u"-- comment", u"/* c */ x",
        u"'; DROP TABLE people; --", u"?", u"{fn NOW()}", u"%_", u"\u00e9\u20ac\U0001F600", u"$$x$$" };
    int id = open(u"people");
    for (const char16_t* value : values) {
        ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
        ASSERT_EQ(db.RecordsetSetFieldValue(id, u"name", value, -1), 1);
        ASSERT_EQ(db.RecordsetSetFieldValue(id, u"city", value, -1), 1);
    }
    ASSERT_EQ(db.RecordsetUpdate(id, -1), 1) << recordsetError(id);
    ASSERT_EQ(db.RecordsetClose(id), 1);
    std::vector<std::string> expected;
    for (const char16_t* value : values)
        expected.push_back(narrow(value));
    EXPECT_EQ(sorted(queryOnServer(*m_database, "SELECT name FROM people")), sorted(expected));

    for (const char16_t* value : values) {
        SCOPED_TRACE(narrow(value));
        for (const char16_t* op : { u"=", u"startsWith", u"endsWith", u"contains", u"<>" }) {
            SCOPED_TRACE(narrow(op));
            id = open(u"people", { { { u"city", op, value } } });
            int count = 0;
            ASSERT_EQ(db.RecordsetGetRowCount(id, &count), 1);
            if (vokString(op).compare(u"<>") == 0) {
                EXPECT_EQ(count, static_cast<int>(std::size(values)) - 1);
            } else {
                EXPECT_GE(count, 1);
            }
            if (vokString(op).compare(u"=") == 0) {
                EXPECT_EQ(column(id, u"name"), std::vector<std::string> { narrow(value) });
            }
            ASSERT_EQ(db.RecordsetClose(id), 1);
        }
    }
    EXPECT_EQ(queryOnServer(*m_database, "SELECT count(*) FROM people"), std::vector<std::string> { "12" });
}

TEST_F(vokDbADOTest, ValuesThatCannotBeQuotedAreRefused)
{
    makePeople({ { u"Smith", nullptr, nullptr } });
    vokString withNul(u"ab");
    withNul.setCharAt(1, 0);
    vokString loneSurrogate(u"a?");
    loneSurrogate.setCharAt(1, 0xD800);
    for (const vokString& value : { withNul, loneSurrogate }) {
        int id = open(u"people");
        ASSERT_EQ(db.RecordsetMoveFirst(id), 1);
        EXPECT_EQ(db.RecordsetSetFieldValue(id, u"name", value, -1), 0);
        EXPECT_EQ(recordsetError(id), "Invalid column value");
        ASSERT_EQ(db.RecordsetClose(id), 1);
        ASSERT_EQ(db.CreateRecordset(&id), 1);
        ASSERT_EQ(db.RecordsetAddFilterColumn(id, u"name", u"=", value, 0, 0), 1);
        EXPECT_EQ(db.RecordsetOpen(id, u"people"), 0);
        EXPECT_EQ(db.RecordsetIsConnected(id), 0);
        ASSERT_EQ(db.RecordsetClose(id), 1);
    }
    EXPECT_EQ(db.ExecuteSQL(vokString(u"SELECT '") + withNul + u"'", 0), 0);
}

TEST_F(vokDbADOTest, RowSlotsNeedACurrentRow)
{
    makePeople({});
    int id = open(u"people");
    vokString value;
    EXPECT_EQ(db.RecordsetGetFieldValue(id, u"name", &value), 0);
    EXPECT_EQ(recordsetError(id), "Current record not set!");
    EXPECT_EQ(db.RecordsetSetFieldValue(id, u"name", u"x", -1), 0);
    EXPECT_EQ(recordsetError(id), "Current record not set!");
    EXPECT_EQ(db.RecordsetDeleteCurrentRow(id, -1), 0);
    EXPECT_EQ(recordsetError(id), "Invalid row number!");
    EXPECT_EQ(db.RecordsetMoveFirst(id), 0);
    int bookmark = 5;
    EXPECT_EQ(db.RecordsetGetBookmark(id, &bookmark), 0);
}

TEST_F(vokDbADOTest, DeleteTrimAndMoves)
{
    makePeople({ { u"a", nullptr, nullptr }, { u"b", nullptr, nullptr }, { u"c", nullptr, nullptr },
        { u"d", nullptr, nullptr }, { u"e", nullptr, nullptr } });
    int id = open(u"people");
    ASSERT_EQ(db.RecordsetSort(id, u"name", 1), 1);
    ASSERT_EQ(db.RecordsetTrimToSize(id, 2), 1);
    EXPECT_EQ(column(id, u"name"), (std::vector<std::string> { "a", "b" }));
    ASSERT_EQ(db.RecordsetMoveLast(id), 1);
    EXPECT_EQ(db.RecordsetMoveNext(id), 0);
    int bookmark = -1;
    ASSERT_EQ(db.RecordsetGetBookmark(id, &bookmark), 1);
    EXPECT_EQ(bookmark, 1);
    ASSERT_EQ(db.RecordsetDeleteCurrentRow(id, -1), 1);
    vokString value;
    ASSERT_EQ(db.RecordsetGetFieldValue(id, u"name", &value), 1);
    EXPECT_EQ(narrow(value), "b");
    ASSERT_EQ(db.RecordsetMovePrev(id), 1);
    EXPECT_EQ(db.RecordsetMovePrev(id), 0);
    // Only a is left: positions count the live rows.
    EXPECT_EQ(db.RecordsetSetBookmark(id, 4), 0);
    EXPECT_EQ(db.RecordsetSetBookmark(id, 1), 0);
    ASSERT_EQ(db.RecordsetSetBookmark(id, 0), 1);
    ASSERT_EQ(db.RecordsetGetFieldValue(id, u"name", &value), 1);
    EXPECT_EQ(narrow(value), "a");
    ASSERT_EQ(db.RecordsetDeleteAll(id, -1), 1);
    EXPECT_EQ(db.RecordsetMoveFirst(id), 0);
    int count = -1;
    ASSERT_EQ(db.RecordsetGetRowCount(id, &count), 1);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
    EXPECT_TRUE(queryOnServer(*m_database, "SELECT name FROM people").empty());
}

struct PositionCase {
    const char* name;
    // Deleted one after the other, each by its position at that moment.
    std::vector<int> deletedPositions;
    bool update;
    std::vector<std::string> live;
};

// A grid reads and writes rows by position: bookmark p for p below the row count.
TEST_F(vokDbADOTest, PositionsCountOnlyTheLiveRows)
{
    const PositionCase cases[] = {
        { "first row deleted", { 0 }, false, { "b", "c", "d" } },
        { "first row deleted and the update written", { 0 }, true, { "b", "c", "d" } },
        { "middle and last rows deleted and written", { 1, 2 }, true, { "a", "c" } },
        { "every row deleted", { 0, 0, 0, 0 }, true, {} },
    };
    int index = 0;
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.name);
        vokString table = vokString(u"positions") + vokString(++index);
        makeTable(db, table, { { u"name", 20 } });
        addRows(table, { u"name" }, { { u"a" }, { u"b" }, { u"c" }, { u"d" } });
        int id = open(table);
        // The rows come in the server's order; sorting fixes it.
        ASSERT_EQ(db.RecordsetSort(id, u"name", 1), 1);
        for (int position : c.deletedPositions) {
            ASSERT_EQ(db.RecordsetSetBookmark(id, position), 1);
            ASSERT_EQ(db.RecordsetDeleteCurrentRow(id, -1), 1);
            // The deleted row stays current but has no position.
            int bookmark = -1;
            EXPECT_EQ(db.RecordsetGetBookmark(id, &bookmark), 0);
        }
        if (c.update) {
            ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
            EXPECT_EQ(sorted(queryOnServer(*m_database, "SELECT name FROM " + narrow(table))), c.live);
        }
        int count = -1;
        ASSERT_EQ(db.RecordsetGetRowCount(id, &count), 1);
        ASSERT_EQ(count, static_cast<int>(c.live.size()));
        std::vector<std::string> read;
        for (int position = 0; position < count; ++position) {
            vokString value;
            int bookmark = -1;
            ASSERT_EQ(db.RecordsetSetBookmark(id, position), 1);
            ASSERT_EQ(db.RecordsetGetFieldValue(id, u"name", &value), 1);
            ASSERT_EQ(db.RecordsetGetBookmark(id, &bookmark), 1);
            EXPECT_EQ(bookmark, position);
            read.push_back(narrow(value));
        }
        EXPECT_EQ(read, c.live);
        EXPECT_EQ(db.RecordsetSetBookmark(id, count), 0);
        EXPECT_EQ(column(id, u"name"), c.live);

        // The selection takes the same positions and leaves the deleted rows out.
        int selected = -1;
        if (count > 0) {
            ASSERT_EQ(db.RecordsetSelectRow(id, count - 1, 1), 1);
            EXPECT_EQ(db.RecordsetIsRowSelected(id, count - 1), 1);
            ASSERT_EQ(db.RecordsetSelectRowsRange(id, 0, count - 1, 1), 1);
            ASSERT_EQ(db.RecordsetGetSelectedRowCount(id, &selected), 1);
            EXPECT_EQ(selected, count);
        }
        EXPECT_EQ(db.RecordsetSelectRow(id, count, 1), 0);
        EXPECT_EQ(recordsetError(id), "Invalid row number!");
        EXPECT_EQ(db.RecordsetSelectRowsRange(id, 0, count, 1), 0);
        EXPECT_EQ(recordsetError(id), count > 0 ? "Invalid end row for the range!" : "Invalid start row for the range!");
        ASSERT_EQ(db.RecordsetSelectAllRows(id, 1), 1);
        ASSERT_EQ(db.RecordsetGetSelectedRowCount(id, &selected), 1);
        EXPECT_EQ(selected, count);
        ASSERT_EQ(db.RecordsetClose(id), 1);
    }
}

TEST_F(vokDbADOTest, ACallersErrorTextBecomesTheLastError)
{
    ASSERT_EQ(db.SetLastError(u"No stick reading before 20240101"), 1);
    EXPECT_EQ(lastError(), "No stick reading before 20240101");
    // The back end's own next failure replaces it.
    EXPECT_EQ(db.ExecuteSQL(u"SELECT * FROM no_such_table", 0), 0);
    EXPECT_EQ(lastError().rfind("Error executing : SELECT FROM no_such_table : ", 0), 0u) << lastError();
}

// The table names and column counts of the records of the structure cache file.
std::vector<std::pair<std::string, int>> cachedStructures()
{
    std::ifstream file(testing_support::testRoot() / "c" / "vokdb" / "tables.dat", std::ios::binary);
    std::vector<std::pair<std::string, int>> records;
    TableStructure structure;
    while (file.read(reinterpret_cast<char*>(&structure), sizeof(structure)))
        records.emplace_back(narrow(vokString(std::u16string(structure.tableName, TableStructure::kTableNameCharacters).c_str())),
            structure.columnCount);
    return records;
}

struct AppendedColumnCase {
    const char* name;
    // Made by another program with only a key and a name, else through the back end.
    bool madeElsewhere;
    std::function<void(vokDbADO&, const vokString& table)> change;
    const char16_t* column;
    int columns;
};

TEST_F(vokDbADOTest, AnAppendedColumnIsUsableAtOnce)
{
    const AppendedColumnCase cases[] = {
        { "a column appended", false,
            [](vokDbADO& db, const vokString& table) {
                EXPECT_EQ(db.AppendColumn(table, u"phone", 4, 100, 12, 0, 0, 0, 0, 0, vokString()), 1);
            },
            u"phone", 8 },
        { "an existing table completed with its built-in columns", true,
            [](vokDbADO& db, const vokString& table) { EXPECT_EQ(db.AppendTable(table), 1); }, u"isactive", 5 },
    };
    int index = 0;
    for (const AppendedColumnCase& c : cases) {
        SCOPED_TRACE(c.name);
        ++index;
        vokString table = vokString(u"people") + vokString(index);
        vokString other = vokString(u"places") + vokString(index);
        makeTable(db, other, { { u"town", 20 } });
        if (c.madeElsewhere) {
            ASSERT_TRUE(runOnServer(*m_database, "CREATE TABLE " + narrow(table) + " (vokuid VARCHAR(30), name VARCHAR(20))"));
        } else {
            makeTable(db, table, { { u"name", 20 }, { u"city", 20 }, { u"code", 5 } });
        }
        // The table is described before the change, and only the cache file keeps it once the
        // other table has been used.
        int before = open(table);
        ASSERT_EQ(db.RecordsetAddRow(before, -1), 1);
        ASSERT_EQ(db.RecordsetSetFieldValue(before, u"name", u"old", -1), 1);
        ASSERT_EQ(db.RecordsetClose(open(other)), 1);

        c.change(db, table);

        int id = open(table);
        ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
        ASSERT_EQ(db.RecordsetSetFieldValue(id, u"name", u"new", -1), 1);
        EXPECT_EQ(db.RecordsetSetFieldValue(id, c.column, u"Y", -1), 1) << recordsetError(id);
        ASSERT_EQ(db.RecordsetUpdate(id, -1), 1) << recordsetError(id);
        EXPECT_EQ(queryOnServer(*m_database, "SELECT " + narrow(c.column) + " FROM " + narrow(table) + " WHERE name = 'new'"),
            std::vector<std::string> { "Y" });
        TableStructure structure;
        ASSERT_EQ(db.GetTableInformation(&structure, table), 1);
        EXPECT_EQ(structure.columnCount, c.columns);

        // The recordset opened before keeps its rows' layout; the new column lies beyond them.
        EXPECT_EQ(db.RecordsetSetFieldValue(before, c.column, u"Y", -1), 0);
        EXPECT_EQ(recordsetError(before), "Invalid column name: " + narrow(c.column));
        ASSERT_EQ(db.RecordsetUpdate(before, -1), 1) << recordsetError(before);
        EXPECT_EQ(sorted(queryOnServer(*m_database, "SELECT name FROM " + narrow(table))),
            (std::vector<std::string> { "new", "old" }));

        // The cache file holds whole records, and the only one with the table's name has the
        // new column.
        std::vector<std::pair<std::string, int>> records;
        for (const auto& record : cachedStructures()) {
            if (record.first == narrow(table))
                records.push_back(record);
        }
        EXPECT_EQ(records, (std::vector<std::pair<std::string, int>> { { narrow(table), c.columns } }));
        EXPECT_EQ(std::filesystem::file_size(testing_support::testRoot() / "c" / "vokdb" / "tables.dat") % sizeof(TableStructure),
            0u);
        ASSERT_EQ(db.RecordsetClose(before), 1);
        ASSERT_EQ(db.RecordsetClose(id), 1);
    }
}

struct NumberFilterCase {
    const char* name;
    const char16_t* column;
    const char16_t* op;
    const char16_t* value;
    int valueIsColumn;
    std::vector<std::string> names;
};

TEST_F(vokDbADOTest, FiltersComparedAsNumbersReadTheLeadingNumber)
{
    makeTable(db, u"readings", { { u"name", 20 }, { u"code", 15 }, { u"other", 15 } });
    addRows(u"readings", { u"name", u"code", u"other" },
        {
            { u"zeros", u"007", u"7" },
            { u"blank", u" 7", nullptr },
            { u"plus", u"+7x", nullptr },
            { u"seven", u"7", nullptr },
            { u"seventy", u"70", u"0070" },
            { u"word", u"abc", nullptr },
            { u"empty", u"", nullptr },
            { u"null", nullptr, nullptr },
            { u"minus", u"-3", u"-3x" },
            { u"huge", u"99999999999", nullptr },
            { u"max", u"2147483647", nullptr },
        });
    ASSERT_TRUE(runOnServer(*m_database, "UPDATE readings SET code = NULL, other = NULL WHERE name = 'null'"));
    ASSERT_EQ(queryOnServer(*m_database, "SELECT code FROM readings WHERE name = 'blank'"), std::vector<std::string> { " 7" });

    const NumberFilterCase cases[] = {
        { "equal", u"code", u"=", u"7", 0, { "blank", "plus", "seven", "zeros" } },
        { "equal with leading zeros", u"code", u"=", u"007", 0, { "blank", "plus", "seven", "zeros" } },
        { "a value is only its number", u"code", u"=", u"7' OR '1'='1", 0, { "blank", "plus", "seven", "zeros" } },
        { "not equal", u"code", u"<>", u"7", 0, { "empty", "huge", "max", "minus", "null", "seventy", "word" } },
        { "greater is number order", u"code", u">", u"9", 0, { "huge", "max", "seventy" } },
        { "at least", u"code", u">=", u"70", 0, { "huge", "max", "seventy" } },
        { "less", u"code", u"<", u"0", 0, { "minus" } },
        { "a text without a number is 0", u"code", u"<=", u"abc", 0, { "empty", "minus", "null", "word" } },
        { "equal to 0", u"code", u"=", u"0", 0, { "empty", "null", "word" } },
        { "negative", u"code", u"=", u"-3", 0, { "minus" } },
        { "numbers beyond the range read as its end", u"code", u"=", u"2147483647", 0, { "huge", "max" } },
        { "a column the table lacks passes",
            u"nosuch", u"=", u"5", 0,
            { "blank", "empty", "huge", "max", "minus", "null", "plus", "seven", "seventy", "word", "zeros" } },
        { "a value naming a column", u"code", u"=", u"other", 1, { "empty", "minus", "null", "seventy", "word", "zeros" } },
        { "a value naming a column the table lacks", u"code", u"=", u"nosuch", 1, { "empty", "null", "word" } },
        { "a value naming no column stays out of the statement", u"code", u"=", u"other) OR (1=1", 1,
            { "empty", "null", "word" } },
        { "an operator compared as text stays text", u"code", u"startsWith", u"7", 0, { "blank", "seven", "seventy" } },
    };
    int id = 0;
    for (const NumberFilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(db.CreateRecordset(&id), 1);
        ASSERT_EQ(db.RecordsetAddFilterColumn(id, c.column, c.op, c.value, 1, c.valueIsColumn), 1);
        ASSERT_EQ(db.RecordsetOpen(id, u"readings"), 1) << lastError();
        EXPECT_EQ(sorted(column(id, u"name")), c.names);
        ASSERT_EQ(db.RecordsetClose(id), 1);
    }

    // Mixed with conditions on text, and with the location's, in either order.
    ASSERT_EQ(db.SetCurrentLocation(u"0"), 1);
    ASSERT_TRUE(runOnServer(*m_database, "UPDATE readings SET locationid = '0' WHERE name <> 'max'"));
    const std::vector<std::array<const char16_t*, 4>> mixed[] = {
        { { u"code", u">", u"9", u"number" }, { u"name", u"startsWith", u"h", u"text" } },
        { { u"code", u"=", u"007", u"number" }, { u"name", u"<>", u"seven", u"text" }, { u"code", u"<", u"8", u"number" } },
        { { u"code", u">", u"9", u"number" } },
    };
    // The current location leaves max out.
    const std::vector<std::string> found[] = { { "huge" }, { "blank", "plus", "zeros" }, { "huge", "seventy" } };
    for (std::size_t i = 0; i < std::size(mixed); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(db.CreateRecordset(&id), 1);
        for (const auto& filter : mixed[i]) {
            int number = std::u16string_view(filter[3]) == u"number" ? 1 : 0;
            ASSERT_EQ(db.RecordsetAddFilterColumn(id, filter[0], filter[1], filter[2], number, 0), 1);
        }
        ASSERT_EQ(db.RecordsetOpen(id, u"readings"), 1) << lastError();
        EXPECT_EQ(sorted(column(id, u"name")), found[i]);
        ASSERT_EQ(db.RecordsetClose(id), 1);
    }
}

TEST_F(vokDbADOTest, FindSortAndSelection)
{
    makePeople({ { u"b", nullptr, nullptr }, { nullptr, nullptr, nullptr }, { u"A", u"1", nullptr },
        { u"a", u"2", nullptr } });
    int id = 0;
    ASSERT_EQ(db.CreateRecordset(&id), 1);
    ASSERT_EQ(db.RecordsetOpen(id, u"people"), 1);
    // The rows come in the server's order; sort them by city first to fix it.
    ASSERT_EQ(db.RecordsetSort(id, u"city", 1), 1);
    ASSERT_EQ(db.RecordsetSort(id, u"name", 1), 1);
    EXPECT_EQ(column(id, u"name"), (std::vector<std::string> { "", "A", "a", "b" }));
    ASSERT_EQ(db.RecordsetSort(id, u"name", 0), 1);
    int bookmark = -1;
    ASSERT_EQ(db.RecordsetGetBookmark(id, &bookmark), 1);
    EXPECT_EQ(bookmark, 0);
    EXPECT_EQ(column(id, u"name"), (std::vector<std::string> { "b", "a", "A", "" }));
    EXPECT_EQ(db.RecordsetSort(id, u"nope", 1), 0);

    ASSERT_EQ(db.RecordsetFindRow(id, u"city", u"2"), 1);
    vokString value;
    ASSERT_EQ(db.RecordsetGetFieldValue(id, u"name", &value), 1);
    EXPECT_EQ(narrow(value), "a");
    EXPECT_EQ(db.RecordsetFindRow(id, u"name", u"bb"), 0);

    int selected = -1;
    ASSERT_EQ(db.RecordsetSelectRow(id, 1, 1), 1);
    ASSERT_EQ(db.RecordsetSelectRow(id, 1, 1), 1);
    ASSERT_EQ(db.RecordsetGetSelectedRowCount(id, &selected), 1);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(db.RecordsetIsRowSelected(id, 1), 1);
    EXPECT_EQ(db.RecordsetIsRowSelected(id, 4), 0);
    EXPECT_EQ(recordsetError(id), "Invalid row!");
    EXPECT_EQ(db.RecordsetSelectRowsRange(id, 3, 1, 1), 0);
    EXPECT_EQ(recordsetError(id), "starting row is greater than the ending row!");
    EXPECT_EQ(db.RecordsetSelectRowsRange(id, 0, 4, 1), 0);
    EXPECT_EQ(recordsetError(id), "Invalid end row for the range!");
    ASSERT_EQ(db.RecordsetSelectRowsRange(id, 2, 3, 1), 1);
    ASSERT_EQ(db.RecordsetGetSelectedRowCount(id, &selected), 1);
    EXPECT_EQ(selected, 2);
    ASSERT_EQ(db.RecordsetSelectRow(id, 2, 0), 1);
    ASSERT_EQ(db.RecordsetGetSelectedRowCount(id, &selected), 1);
    EXPECT_EQ(selected, 1);
    ASSERT_EQ(db.RecordsetSelectAllRows(id, 1), 1);
    ASSERT_EQ(db.RecordsetGetSelectedRowCount(id, &selected), 1);
    EXPECT_EQ(selected, 4);
    ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
    ASSERT_EQ(db.RecordsetGetSelectedRowCount(id, &selected), 1);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(db.RecordsetIsRowSelected(id, 0), 1);
    EXPECT_EQ(db.RecordsetMoveToFirstSelectedRow(id), 0);

    int count = 0, size = 0;
    vokString name, type;
    ASSERT_EQ(db.RecordsetGetFieldCount(id, &count), 1);
    EXPECT_EQ(count, 7);
    ASSERT_EQ(db.RecordsetGetFieldInfo(id, 4, &name, &type, &size), 1);
    EXPECT_EQ(narrow(name), "name");
    EXPECT_EQ(narrow(type), "0");
    EXPECT_EQ(size, 20);
    EXPECT_EQ(db.RecordsetGetFieldSize(id, 7, &size), 0);
    EXPECT_EQ(recordsetError(id), "Invalid column#.");
}

TEST_F(vokDbADOTest, FindAndSortWithoutConnectionSayWhy)
{
    ASSERT_EQ(db.CloseDatabase(), 1);
    EXPECT_EQ(db.RecordsetFindRow(1, u"a", u"b"), 0);
    EXPECT_EQ(lastError(), "RecordsetOpen: No database connection has been established!");
}

// A failure inside the caller's transaction fails the whole unit: the calls after it still run
// (a read, another write), but the commit takes everything back and answers the first failure.
TEST_F(vokDbADOTest, AFailureInsideTheCallersTransactionFailsTheUnit)
{
    makePeople({ { u"ann", u"york", u"1" } });
    ASSERT_TRUE(runOnServer(*m_database, "ALTER TABLE people ADD CONSTRAINT no_bad CHECK (name <> 'bad')"));
    struct Case {
        const char* name;
        std::function<int(vokDbADOTest&)> failure;
        const char* reason;
    };
    const Case cases[] = {
        { "a refused write", [](vokDbADOTest& t) {
             int id = t.open(u"people");
             EXPECT_EQ(t.db.RecordsetAddRow(id, -1), 1);
             EXPECT_EQ(t.db.RecordsetSetFieldValue(id, u"name", u"bad", -1), 1);
             int answer = t.db.RecordsetUpdate(id, -1);
             EXPECT_EQ(t.db.RecordsetClose(id), 1);
             return answer;
         },
            "Error executing : INSERT INTO people : ERROR: new row for relation \"people\" violates check constraint \"no_bad\"" },
        { "a query the server refuses", [](vokDbADOTest& t) { return t.db.OpenQuery(u"SELECT nothing FROM people"); },
            "ERROR: column \"nothing\" does not exist" },
        { "a statement the server refuses", [](vokDbADOTest& t) { return t.db.ExecuteSQL(u"SELECT nothing FROM people", 0); },
            "Error executing : SELECT FROM people : ERROR: column \"nothing\" does not exist" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::ScriptedMessageBoxes boxes;
        plat::ScopedMessageBoxDriver guard(boxes);
        ASSERT_EQ(db.BeginTransaction(-1), 1);
        int id = open(u"people");
        ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
        ASSERT_EQ(db.RecordsetSetFieldValue(id, u"name", u"before", -1), 1);
        ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
        EXPECT_EQ(c.failure(*this), 0);
        ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
        ASSERT_EQ(db.RecordsetSetFieldValue(id, u"name", u"after", -1), 1);
        EXPECT_EQ(db.RecordsetUpdate(id, -1), 1) << recordsetError(id);
        EXPECT_EQ(column(open(u"people"), u"name"), (std::vector<std::string> { "ann", "before", "after" }));
        EXPECT_EQ(db.CommitTransaction(-1), 0);
        EXPECT_EQ(lastError().rfind(c.reason, 0), 0u) << lastError();
        EXPECT_EQ(queryOnServer(*m_database, "SELECT name FROM people"), std::vector<std::string> { "ann" });
        // The rows are pending again, and the next unit sends them.
        ASSERT_EQ(db.BeginTransaction(-1), 1);
        ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
        ASSERT_EQ(db.CommitTransaction(-1), 1);
        EXPECT_EQ(sorted(queryOnServer(*m_database, "SELECT name FROM people")),
            (std::vector<std::string> { "after", "ann", "before" }));
        ASSERT_TRUE(runOnServer(*m_database, "DELETE FROM people WHERE name <> 'ann'"));
        ASSERT_EQ(db.RecordsetClose(id), 1);
    }
}

// Rows sent inside the caller's transaction are on the server only once it commits: taken back,
// they are pending again, and the next update sends them.
TEST_F(vokDbADOTest, RowsOfARolledBackTransactionArePendingAgain)
{
    makePeople({ { u"ann", u"york", u"1" }, { u"bob", u"leeds", u"2" }, { u"cy", u"hull", u"3" } });
    int id = open(u"people");
    ASSERT_EQ(db.RecordsetFindRow(id, u"name", u"bob"), 1);
    ASSERT_EQ(db.RecordsetSetFieldValue(id, u"city", u"bath", -1), 1);
    ASSERT_EQ(db.RecordsetFindRow(id, u"name", u"cy"), 1);
    ASSERT_EQ(db.RecordsetDeleteCurrentRow(id, -1), 1);
    ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
    ASSERT_EQ(db.RecordsetSetFieldValue(id, u"name", u"dee", -1), 1);
    ASSERT_EQ(db.RecordsetSetFieldValue(id, u"city", u"ely", -1), 1);
    for (bool commits : { false, true }) {
        SCOPED_TRACE(commits ? "committed" : "rolled back");
        ASSERT_EQ(db.BeginTransaction(-1), 1);
        ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
        // A sort in between moves the rows, and what is known about them moves along.
        ASSERT_EQ(db.RecordsetSort(id, u"name", 0), 1);
        ASSERT_EQ(commits ? db.CommitTransaction(-1) : db.RollbackTransaction(-1), 1);
        if (!commits) {
            EXPECT_EQ(sorted(queryOnServer(*m_database, "SELECT name || ':' || city FROM people")),
                (std::vector<std::string> { "ann:york", "bob:leeds", "cy:hull" }));
        }
    }
    EXPECT_EQ(sorted(queryOnServer(*m_database, "SELECT name || ':' || city FROM people")),
        (std::vector<std::string> { "ann:york", "bob:bath", "dee:ely" }));
    AdoLogCapture log;
    EXPECT_EQ(db.RecordsetUpdate(id, -1), 1);
    EXPECT_EQ(countLines("INSERT"), 0);
    EXPECT_EQ(countLines("UPDATE"), 0);
    EXPECT_EQ(countLines("DELETE"), 0);
}

namespace {

// A back end whose location filter is refused.
class LocationFilterRefused : public vokDbADO {
public:
    int RecordsetAddFilterColumn(int id, vokString column, vokString comparison, vokString value, int asNumber, int isColumn) override
    {
        if (column.compare(u"locationid") == 0)
            return 0;
        return vokDbADO::RecordsetAddFilterColumn(id, column, comparison, value, asNumber, isColumn);
    }
};

}

// A recordset that cannot be held to the current location is not opened: it would show, and let
// a document change, every location's rows. The caller's unit fails with it.
TEST(vokDbADOLocationTest, ARecordsetThatCannotBeHeldToTheLocationIsNotOpened)
{
    auto server = testing_support::postgresServer();
    if (!server)
        GTEST_SKIP() << "no PostgreSQL test server (scripts/services/postgres.sh start did not run)";
    AdoScratchDatabase database(*server);
    ASSERT_TRUE(database.ok());
    LocationFilterRefused db;
    openPostgres(db, database);
    makeTable(db, u"people", { { u"name", 20 } });
    ASSERT_TRUE(runOnServer(database, "INSERT INTO people (vokuid, name, locationid) VALUES ('a', 'here', '0'), ('b', 'there', '1')"));
    ASSERT_EQ(db.SetCurrentLocation(u"0"), 1);
    ASSERT_EQ(db.BeginTransaction(-1), 1);
    const std::string refused = "The recordset cannot be held to the current location, so it was not opened.";
    for (bool opening : { true, false }) {
        SCOPED_TRACE(opening ? "open" : "new");
        int id = 0;
        ASSERT_EQ(db.CreateRecordset(&id), 1);
        EXPECT_EQ(opening ? db.RecordsetOpen(id, u"people") : db.RecordsetNew(id, u"people"), 0);
        vokString text;
        db.RecordsetGetLastErrorText(id, &text);
        EXPECT_EQ(narrow(text), refused);
        EXPECT_EQ(db.RecordsetMoveFirst(id), 0) << "no row is shown";
        EXPECT_EQ(db.RecordsetClose(id), 1);
    }
    EXPECT_EQ(db.CommitTransaction(-1), 0);
    vokString text;
    db.GetLastErrorText(&text);
    EXPECT_EQ(narrow(text), refused);
    db.CloseDatabase();
}

// A change whose row another program deleted is not made, and the update says so.
TEST_F(vokDbADOTest, AChangeOfARowDeletedElsewhereFails)
{
    makePeople({ { u"ann", u"york", u"1" }, { u"bob", u"leeds", u"2" } });
    int id = open(u"people");
    ASSERT_EQ(db.RecordsetFindRow(id, u"name", u"bob"), 1);
    ASSERT_EQ(db.RecordsetSetFieldValue(id, u"city", u"bath", -1), 1);
    ASSERT_EQ(db.RecordsetFindRow(id, u"name", u"ann"), 1);
    ASSERT_EQ(db.RecordsetSetFieldValue(id, u"city", u"ely", -1), 1);
    ASSERT_TRUE(runOnServer(*m_database, "DELETE FROM people WHERE name = 'bob'"));
    EXPECT_EQ(db.RecordsetUpdate(id, -1), 0);
    EXPECT_EQ(recordsetError(id), "RecordsetUpdate: the row to be changed is no longer in the table people; another "
                                  "user may have deleted it.");
    EXPECT_EQ(lastError(), recordsetError(id));
    EXPECT_EQ(queryOnServer(*m_database, "SELECT name || ':' || city FROM people"),
        std::vector<std::string> { "ann:york" })
        << "the update is one unit";
    // A row deleted here as well as there is gone either way.
    ASSERT_EQ(db.RecordsetFindRow(id, u"name", u"bob"), 1);
    ASSERT_EQ(db.RecordsetDeleteCurrentRow(id, -1), 1);
    EXPECT_EQ(db.RecordsetUpdate(id, -1), 1);
    EXPECT_EQ(queryOnServer(*m_database, "SELECT name || ':' || city FROM people"),
        std::vector<std::string> { "ann:ely" });
}

TEST(vokDbADOConnectionTest, WithoutSqlTheFactoryMakesTheFileEngine)
{
    std::unique_ptr<vokDatabase> database = createBackend(0, u"POSTGRES");
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database->IsSqlDatabase(), 0);
}

TEST(vokDbADOConnectionTest, ServerTypeComesFromTheIni)
{
    std::filesystem::path folder = testing_support::testRoot() / "c" / "vokgas";
    std::filesystem::create_directories(folder);
    const std::pair<const char*, const char*> cases[] = { { "POSTGRES", "POSTGRES" }, { "", "DB2" },
        { "sqlserver", "sqlserver" } };
    for (const auto& [dialect, expected] : cases) {
        SCOPED_TRACE(dialect);
        std::ofstream(folder / "vokgas.ini") << "[CONNECTIONTYPE]\nSqlDb=Y\nSqlDialect=" << dialect << "\n";
        vokApplication::setDatabaseFactory(createBackend);
        vokApplication application;
        application.openDatabase(u"c:\\vokgas\\vokGas.ini");
        vokApplication::setDatabaseFactory(nullptr);
        auto* server = dynamic_cast<vokDbADO*>(application.getDatabase());
        ASSERT_NE(server, nullptr);
        EXPECT_EQ(narrow(server->getServerType()), expected);
    }
}

TEST_F(vokDbADOTest, BackslashesStayDataWhereTheServerDefaultsToEscapes)
{
    ASSERT_EQ(db.CloseDatabase(), 1);
    ASSERT_TRUE(runOnServer(*m_database, "ALTER DATABASE " + m_database->name() + " SET standard_conforming_strings = off"));
    ASSERT_EQ(queryOnServer(*m_database, "SHOW standard_conforming_strings"), std::vector<std::string> { "off" });
    openPostgres(db, *m_database);
    makeTable(db, u"paths", { { u"path", 40 } });
    int id = open(u"paths");
    ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
    ASSERT_EQ(db.RecordsetSetFieldValue(id, u"path", u"c:\\temp\\' OR '1'='1", -1), 1);
    ASSERT_EQ(db.RecordsetUpdate(id, -1), 1) << recordsetError(id);
    ASSERT_EQ(db.RecordsetClose(id), 1);
    EXPECT_EQ(queryOnServer(*m_database, "SELECT replace(path, E'\\\\', '/') FROM paths"),
        std::vector<std::string> { "c:/temp/' OR '1'='1" });
    id = open(u"paths", { { { u"path", u"=", u"c:\\temp\\' OR '1'='1" } } });
    int count = 0;
    ASSERT_EQ(db.RecordsetGetRowCount(id, &count), 1);
    EXPECT_EQ(count, 1);
}

namespace {

int rowCacheFiles()
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(testing_support::testRoot() / "c" / "vokdb"))
        files += entry.path().extension() == ".rs" ? 1 : 0;
    return files;
}

// Lowers the rows a recordset keeps in memory for the life of the scope.
class MemoryRowsLimit {
public:
    explicit MemoryRowsLimit(std::size_t bytes) { ado::memoryRowsLimit() = bytes; }
    ~MemoryRowsLimit() { ado::memoryRowsLimit() = m_saved; }
    MemoryRowsLimit(const MemoryRowsLimit&) = delete;
    MemoryRowsLimit& operator=(const MemoryRowsLimit&) = delete;

private:
    std::size_t m_saved { ado::memoryRowsLimit() };
};

}

TEST_F(vokDbADOTest, RowsStayInMemoryUpToTheLimitThenMoveToTheRowCacheFile)
{
    makePeople({});
    ASSERT_TRUE(runOnServer(*m_database,
        "INSERT INTO people (vokuid, name) SELECT 'k' || n, 'person ' || (51 - n) FROM generate_series(1, 50) AS n"));
    int before = rowCacheFiles();
    int id = open(u"people");
    EXPECT_EQ(rowCacheFiles(), before) << "50 rows stay in memory";
    ASSERT_EQ(db.RecordsetClose(id), 1);

    // A limit below the rows: the load moves them to the file part-way, and every slot reads
    // and changes them there as it did in memory.
    MemoryRowsLimit limit(4096);
    id = open(u"people");
    EXPECT_EQ(rowCacheFiles(), before + 1);
    int count = 0;
    ASSERT_EQ(db.RecordsetGetRowCount(id, &count), 1);
    EXPECT_EQ(count, 50);
    ASSERT_EQ(db.RecordsetSort(id, u"name", 1), 1);
    std::vector<std::string> names = column(id, u"name");
    ASSERT_EQ(names.size(), 50u);
    EXPECT_EQ(names.front(), "person 1");
    EXPECT_EQ(names.back(), "person 9");
    ASSERT_EQ(db.RecordsetMoveFirst(id), 1);
    ASSERT_EQ(db.RecordsetSetFieldValue(id, u"name", u"first", -1), 1);
    vokString value;
    ASSERT_EQ(db.RecordsetGetFieldValue(id, u"name", &value), 1);
    EXPECT_EQ(value.toUtf8(), "first");
    ASSERT_EQ(db.RecordsetClose(id), 1);
    EXPECT_EQ(rowCacheFiles(), before);
}

TEST_F(vokDbADOTest, RowsWhoseCacheWriteFailsAreDropped)
{
    makePeople({});
    ASSERT_TRUE(runOnServer(*m_database,
        "INSERT INTO people (vokuid, name) SELECT 'k' || n, 'person ' || n FROM generate_series(1, 50) AS n"));
    // The rows go to the row cache file from the first.
    MemoryRowsLimit limit(0);
    struct Case {
        const char* name;
        plat::FaultPersistence persistence;
        int rows;
    };
    // The first write is the whole batch; when it fails the rows are written one by one.
    for (const Case& c : { Case { "one failed write", plat::FaultPersistence::Once, 50 },
             Case { "every write fails", plat::FaultPersistence::Persistent, 0 } }) {
        SCOPED_TRACE(c.name);
        plat::FaultFileDriver faults(plat::fileDriver());
        plat::ScopedFileDriver install(faults);
        faults.arm({ plat::FaultOperations::Write, 1, plat::FaultKind::Fail, c.persistence });
        int id = open(u"people");
        faults.disarm();
        EXPECT_GE(faults.injectedCount(), 1);
        int count = -1;
        ASSERT_EQ(db.RecordsetGetRowCount(id, &count), 1);
        EXPECT_EQ(count, c.rows);
        if (c.rows > 0) {
            EXPECT_EQ(sorted(column(id, u"name")).front(), "person 1");
        }
        ASSERT_EQ(db.RecordsetClose(id), 1);
    }
}

// An update that cannot read a row of the row cache file sends nothing and says so: the row may
// hold a change.
TEST_F(vokDbADOTest, AnUnreadableRowFailsTheUpdate)
{
    makePeople({ { u"ann", u"oslo", u"1" }, { u"bob", u"rome", u"2" } });
    MemoryRowsLimit limit(0);
    for (plat::FaultPersistence persistence : { plat::FaultPersistence::Once, plat::FaultPersistence::Persistent }) {
        SCOPED_TRACE(persistence == plat::FaultPersistence::Once ? "the first read fails" : "every read fails");
        int id = open(u"people");
        ASSERT_EQ(db.RecordsetMoveFirst(id), 1);
        do {
            ASSERT_EQ(db.RecordsetSetFieldValue(id, u"code", u"9", -1), 1);
        } while (db.RecordsetMoveNext(id));
        {
            plat::FaultFileDriver faults(plat::fileDriver());
            plat::ScopedFileDriver install(faults);
            faults.arm({ plat::FaultOperations::Read, 1, plat::FaultKind::Fail, persistence });
            EXPECT_EQ(db.RecordsetUpdate(id, -1), 0);
            EXPECT_GE(faults.injectedCount(), 1);
        }
        EXPECT_EQ(recordsetError(id), "RecordsetUpdate: File Read Error");
        EXPECT_EQ(sorted(queryOnServer(*m_database, "SELECT code FROM people")), (std::vector<std::string> { "1", "2" }));
        // Every change is still pending.
        EXPECT_EQ(db.RecordsetUpdate(id, -1), 1);
        EXPECT_EQ(sorted(queryOnServer(*m_database, "SELECT code FROM people")), (std::vector<std::string> { "9", "9" }));
        ASSERT_TRUE(runOnServer(*m_database, "UPDATE people SET code = CASE name WHEN 'ann' THEN '1' ELSE '2' END"));
        ASSERT_EQ(db.RecordsetClose(id), 1);
    }
}

// A new row comes with the current location and the day's date, or not at all: a row cache file
// that fails at any call of the add leaves no row without them.
TEST_F(vokDbADOTest, ANewRowIsAddedWithItsLocationAndDateOrNotAtAll)
{
    makeTable(db, u"notes", { { u"body", 30 }, { u"CreatedDate", 8 } });
    ASSERT_EQ(db.SetCurrentLocation(u"0"), 1);
    MemoryRowsLimit limit(0);
    const std::string stamped = narrow(getTodayDate()) + "|0|new";
    int refused = 0;
    testing_support::sweepFaults(testing_support::kFailOnce, plat::FaultOperations::Read | plat::FaultOperations::Write,
        [&](testing_support::FaultRun& run) {
            int id = 0;
            ASSERT_EQ(db.CreateRecordset(&id), 1);
            ASSERT_EQ(db.RecordsetNew(id, u"notes"), 1);
            const bool added = run.underFault([&] { return db.RecordsetAddRow(id, -1); }) == 1;
            int count = -1;
            ASSERT_EQ(db.RecordsetGetRowCount(id, &count), 1);
            EXPECT_EQ(count, added ? 1 : 0);
            if (added) {
                ASSERT_EQ(db.RecordsetSetFieldValue(id, u"body", u"new", -1), 1);
            } else {
                ++refused;
                EXPECT_EQ(db.RecordsetSetFieldValue(id, u"body", u"new", -1), 0) << "no row is current";
            }
            ASSERT_EQ(db.RecordsetUpdate(id, -1), 1) << recordsetError(id);
            ASSERT_EQ(db.RecordsetClose(id), 1);
            std::vector<std::string> stored = queryOnServer(*m_database,
                "SELECT coalesce(CreatedDate, '') || '|' || coalesce(locationid, '') || '|' || coalesce(body, '') FROM notes");
            ASSERT_TRUE(runOnServer(*m_database, "DELETE FROM notes"));
            ASSERT_EQ(stored, added ? std::vector<std::string> { stamped } : std::vector<std::string> {});
        });
    EXPECT_GT(refused, 0);
}

// A rollback that cannot mark its rows pending again in the row cache file leaves that to the
// next update, which then sends them; while they cannot be marked, the update sends nothing and
// says why. A sort in between moves them along.
TEST_F(vokDbADOTest, RowsARollbackCouldNotMarkPendingAreSentByTheNextUpdate)
{
    makePeople({ { u"ann", u"york", u"1" }, { u"bob", u"leeds", u"2" } });
    MemoryRowsLimit limit(0);
    const char* rows = "SELECT name || ':' || COALESCE(city, '') FROM people";
    struct Case {
        const char* name;
        bool sortFirst;
        bool nextUpdateFails;
    };
    for (const Case& c : { Case { "the rollback cannot mark them", false, false }, Case { "sorted before the next update", true, false },
             Case { "the next update cannot mark them either", false, true } }) {
        SCOPED_TRACE(c.name);
        int id = open(u"people");
        ASSERT_EQ(db.RecordsetFindRow(id, u"name", u"bob"), 1);
        ASSERT_EQ(db.RecordsetSetFieldValue(id, u"city", u"bath", -1), 1);
        ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
        ASSERT_EQ(db.RecordsetSetFieldValue(id, u"name", u"abe", -1), 1);
        ASSERT_EQ(db.BeginTransaction(-1), 1);
        ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
        {
            plat::FaultFileDriver faults(plat::fileDriver());
            plat::ScopedFileDriver install(faults);
            faults.arm({ plat::FaultOperations::Write, 1, plat::FaultKind::Fail, plat::FaultPersistence::Persistent });
            ASSERT_EQ(db.RollbackTransaction(-1), 1);
            EXPECT_GE(faults.injectedCount(), 1);
            if (c.nextUpdateFails) {
                EXPECT_EQ(db.RecordsetUpdate(id, -1), 0);
                EXPECT_NE(recordsetError(id).find("cannot be marked pending again"), std::string::npos) << recordsetError(id);
            }
        }
        EXPECT_EQ(sorted(queryOnServer(*m_database, rows)), (std::vector<std::string> { "ann:york", "bob:leeds" }));
        if (c.sortFirst) {
            ASSERT_EQ(db.RecordsetSort(id, u"name", 1), 1);
        }
        ASSERT_EQ(db.RecordsetUpdate(id, -1), 1) << recordsetError(id);
        EXPECT_EQ(sorted(queryOnServer(*m_database, rows)), (std::vector<std::string> { "abe:", "ann:york", "bob:bath" }));
        ASSERT_EQ(db.RecordsetClose(id), 1);
        ASSERT_TRUE(runOnServer(*m_database, "DELETE FROM people WHERE name = 'abe'"));
        ASSERT_TRUE(runOnServer(*m_database, "UPDATE people SET city = 'leeds' WHERE name = 'bob'"));
    }
}

// A sort that fails at a call of the row cache file leaves the rows as they were, or, where they
// cannot be put back, a recordset whose update sends nothing: no pending change is lost, and no
// row is sent twice.
TEST_F(vokDbADOTest, ASortThatFailsLeavesTheRowsAsTheyWere)
{
    makePeople({});
    constexpr const char* kRows = "('b', 'bob', 'leeds', '2'), ('a', 'ann', 'york', '1')";
    ASSERT_TRUE(runOnServer(*m_database, std::string("INSERT INTO people (vokuid, name, city, code) VALUES ") + kRows));
    MemoryRowsLimit limit(0);
    const char* rows = "SELECT name || ':' || COALESCE(city, '') FROM people";
    const std::vector<std::string> before { "ann:york", "bob:leeds" };
    const std::vector<std::string> after { "abe:", "ann:york", "bob:bath" };
    int failed = 0;
    int refused = 0;
    for (const auto& sweep : { testing_support::kFailOnce, testing_support::kFailFromThenOn }) {
        testing_support::sweepFaults(sweep, plat::FaultOperations::Read | plat::FaultOperations::Write,
            [&](testing_support::FaultRun& run) {
                int id = open(u"people");
                ASSERT_EQ(db.RecordsetFindRow(id, u"name", u"bob"), 1);
                ASSERT_EQ(db.RecordsetSetFieldValue(id, u"city", u"bath", -1), 1);
                ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
                ASSERT_EQ(db.RecordsetSetFieldValue(id, u"name", u"abe", -1), 1);
                const std::vector<std::string> unsorted = column(id, u"name");
                const bool sortedRows = run.underFault([&] { return db.RecordsetSort(id, u"name", 1); }) == 1;
                const std::vector<std::string> names = column(id, u"name");
                const bool updated = db.RecordsetUpdate(id, -1) == 1;
                const std::string error = recordsetError(id);
                if (sortedRows) {
                    EXPECT_EQ(names, (std::vector<std::string> { "abe", "ann", "bob" }));
                } else {
                    ++failed;
                    if (updated) {
                        EXPECT_EQ(names, unsorted) << "the rows stay as they were";
                    }
                }
                ASSERT_EQ(db.RecordsetClose(id), 1);
                std::vector<std::string> stored = sorted(queryOnServer(*m_database, rows));
                ASSERT_TRUE(runOnServer(*m_database, "DELETE FROM people"));
                ASSERT_TRUE(runOnServer(*m_database, std::string("INSERT INTO people (vokuid, name, city, code) VALUES ") + kRows));
                if (!updated) {
                    ++refused;
                    EXPECT_FALSE(sortedRows);
                    EXPECT_NE(error.find("no longer the recordset's"), std::string::npos) << error;
                }
                ASSERT_EQ(stored, updated ? after : before);
            });
    }
    EXPECT_GT(failed, refused) << "sorts that failed and put the rows back";
    EXPECT_GT(refused, 0) << "sorts that could not put the rows back";
}

TEST_F(vokDbADOTest, RowsComeInTheTableOrderWhenAnIndexFindsThemOutOfIt)
{
    makePeople({});
    // The codes fall as the rows are stored, and the updated rows move to the table's end: the
    // index on code gives the rows in neither order.
    ASSERT_TRUE(runOnServer(*m_database,
        "INSERT INTO people (vokuid, name, code) SELECT 'k' || n, 'person ' || n, lpad((500 - n)::text, 3, '0') "
        "FROM generate_series(1, 300) AS n"));
    ASSERT_TRUE(runOnServer(*m_database, "UPDATE people SET city = 'moved' WHERE vokuid IN ('k7', 'k150', 'k299')"));
    ASSERT_TRUE(runOnServer(*m_database, "CREATE INDEX people_code ON people (code)"));
    ASSERT_TRUE(runOnServer(*m_database, "ANALYZE people"));
    ASSERT_EQ(db.ExecuteSQL(u"SET enable_seqscan = off", 0), 1);
    ASSERT_EQ(db.ExecuteSQL(u"SET enable_bitmapscan = off", 0), 1);
    struct Case {
        const char* name;
        std::size_t memoryLimit;
        int numberFilter;
        const char* where;
    };
    for (const Case& c : { Case { "in memory", ado::memoryRowsLimit(), 0, "code >= '250'" },
             Case { "in the row cache file", 0, 0, "code >= '250'" },
             Case { "with a number filter", ado::memoryRowsLimit(), 1, "code >= '250' AND code::int <> 260" },
             Case { "every row", ado::memoryRowsLimit(), 0, "true" } }) {
        SCOPED_TRACE(c.name);
        MemoryRowsLimit limit(c.memoryLimit);
        std::vector<std::string> expected = queryOnServer(*m_database,
            std::string("SELECT name FROM people WHERE ") + c.where + " ORDER BY ctid");
        ASSERT_GT(expected.size(), 200u);
        int id = 0;
        ASSERT_EQ(db.CreateRecordset(&id), 1);
        if (std::string(c.where) != "true") {
            ASSERT_EQ(db.RecordsetAddFilterColumn(id, u"code", u">=", u"250", 0, 0), 1);
        }
        if (c.numberFilter) {
            ASSERT_EQ(db.RecordsetAddFilterColumn(id, u"code", u"<>", u"260", 1, 0), 1);
        }
        ASSERT_EQ(db.RecordsetOpen(id, u"people"), 1);
        EXPECT_EQ(column(id, u"name"), expected);
        ASSERT_EQ(db.RecordsetClose(id), 1);
    }
    ASSERT_EQ(db.ExecuteSQL(u"RESET enable_seqscan", 0), 1);
    ASSERT_EQ(db.ExecuteSQL(u"RESET enable_bitmapscan", 0), 1);
}

namespace {

// A second program on the same database: a connection of its own, which can hold a transaction
// open across statements.
class OtherProgram {
public:
    explicit OtherProgram(const AdoScratchDatabase& database)
    {
        std::string text = database.server().connectionString(database.name());
        m_open = m_connection.open(std::u16string(text.begin(), text.end()));
    }
    bool run(const std::string& sql) { return m_open && m_connection.execute(std::u16string(sql.begin(), sql.end())); }
    bool begin() { return m_open && m_connection.beginTransaction(); }
    bool commit() { return m_open && m_connection.commit(); }

private:
    plat::OdbcConnection m_connection;
    bool m_open { false };
};

}

TEST_F(vokDbADOTest, ARowLockIsTheServersAndReadsTheRowAsTheServerHasIt)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver guard(boxes);
    makePeople({ { u"ann", u"oslo", u"1" }, { u"bob", u"rome", u"2" } });
    OtherProgram other(*m_database);
    int id = open(u"people", { { u"name", u"=", u"ann" } });
    ASSERT_EQ(db.RecordsetMoveFirst(id), 1);
    EXPECT_EQ(db.RecordsetIsCurrentRowLocked(id), 0);

    // A change the other program commits after the open is what the locked row holds.
    ASSERT_TRUE(other.run("UPDATE people SET code='7' WHERE name='ann'"));
    ASSERT_EQ(db.RecordsetLockCurrentRecord(id), 1);
    EXPECT_EQ(db.RecordsetLockCurrentRecord(id), 1) << "a second lock of the same row";
    EXPECT_EQ(db.RecordsetIsCurrentRowLocked(id), 1);
    vokString code;
    ASSERT_EQ(db.RecordsetGetFieldValue(id, u"code", &code), 1);
    EXPECT_EQ(narrow(code), "7");

    // While the lock is held the other program cannot write the row, only other rows.
    ASSERT_TRUE(other.run("SET lock_timeout = '200ms'"));
    EXPECT_FALSE(other.run("UPDATE people SET code='9' WHERE name='ann'"));
    EXPECT_TRUE(other.run("UPDATE people SET code='8' WHERE name='bob'"));

    // The write commits and so ends the lock.
    ASSERT_EQ(db.RecordsetSetFieldValue(id, u"code", u"70", -1), 1);
    ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
    EXPECT_EQ(db.RecordsetIsCurrentRowLocked(id), 0);
    EXPECT_TRUE(other.run("UPDATE people SET city='bonn' WHERE name='ann'"));
    ASSERT_EQ(db.RecordsetClose(id), 1);
    EXPECT_EQ(queryOnServer(*m_database, "SELECT code || city FROM people WHERE name='ann'"),
        std::vector<std::string> { "70bonn" });
    EXPECT_TRUE(boxes.asked().empty());
}

TEST_F(vokDbADOTest, ALockStaysWithItsRowWhenTheRowsAreSorted)
{
    makePeople({ { u"ann", u"oslo", u"1" }, { u"bob", u"rome", u"2" } });
    int id = open(u"people");
    ASSERT_EQ(db.RecordsetFindRow(id, u"name", u"bob"), 1);
    ASSERT_EQ(db.RecordsetLockCurrentRecord(id), 1);
    ASSERT_EQ(db.RecordsetSort(id, u"name", 0), 1);
    vokString name;
    ASSERT_EQ(db.RecordsetGetFieldValue(id, u"name", &name), 1);
    ASSERT_EQ(narrow(name), "bob");
    EXPECT_EQ(db.RecordsetIsCurrentRowLocked(id), 1);
    ASSERT_EQ(db.RecordsetMoveNext(id), 1);
    EXPECT_EQ(db.RecordsetIsCurrentRowLocked(id), 0);
    ASSERT_EQ(db.RecordsetClose(id), 1);
}

TEST_F(vokDbADOTest, ARowLockedElsewhereIsRefusedAtOnceAndNothingElseSuffers)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver guard(boxes);
    makePeople({ { u"ann", u"oslo", u"1" }, { u"bob", u"rome", u"2" } });
    OtherProgram other(*m_database);
    ASSERT_TRUE(other.begin());
    ASSERT_TRUE(other.run("SELECT * FROM people WHERE name='ann' FOR UPDATE"));

    int id = open(u"people");
    ASSERT_EQ(db.RecordsetMoveFirst(id), 1);
    EXPECT_EQ(db.RecordsetLockCurrentRecord(id), 0);
    EXPECT_NE(recordsetError(id).find("lock"), std::string::npos) << recordsetError(id);
    EXPECT_EQ(db.RecordsetIsCurrentRowLocked(id), 0);
    EXPECT_TRUE(boxes.asked().empty()) << "a refused lock shows nothing";

    // The other row can be locked, and a refused lock beside a held one keeps the held one.
    ASSERT_EQ(db.RecordsetMoveNext(id), 1);
    ASSERT_EQ(db.RecordsetLockCurrentRecord(id), 1);
    ASSERT_EQ(db.RecordsetMoveFirst(id), 1);
    EXPECT_EQ(db.RecordsetLockCurrentRecord(id), 0);
    ASSERT_EQ(db.RecordsetMoveNext(id), 1);
    EXPECT_EQ(db.RecordsetIsCurrentRowLocked(id), 1);
    ASSERT_EQ(db.RecordsetSetFieldValue(id, u"city", u"pisa", -1), 1);
    ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);

    ASSERT_TRUE(other.commit());
    ASSERT_EQ(db.RecordsetMoveFirst(id), 1);
    EXPECT_EQ(db.RecordsetLockCurrentRecord(id), 1) << "free once the other program is done";
    EXPECT_EQ(db.RecordsetUnlockCurrentRecord(id), 1);
    EXPECT_EQ(db.RecordsetIsCurrentRowLocked(id), 0);
    EXPECT_TRUE(other.run("SET lock_timeout = '200ms'"));
    EXPECT_TRUE(other.run("UPDATE people SET code='5' WHERE name='ann'")) << "the unlock released the row";
    ASSERT_EQ(db.RecordsetClose(id), 1);
    EXPECT_EQ(queryOnServer(*m_database, "SELECT city FROM people WHERE name='bob'"), std::vector<std::string> { "pisa" });
}

TEST_F(vokDbADOTest, OnlyARowAsTheServerHasItCanBeLockedAndACloseReleasesIt)
{
    makePeople({ { u"ann", u"oslo", u"1" } });
    OtherProgram other(*m_database);
    ASSERT_TRUE(other.run("SET lock_timeout = '200ms'"));
    int id = open(u"people");
    ASSERT_EQ(db.RecordsetMoveFirst(id), 1);
    ASSERT_EQ(db.RecordsetSetFieldValue(id, u"city", u"lima", -1), 1);
    EXPECT_EQ(db.RecordsetLockCurrentRecord(id), 0) << "a changed row";
    ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
    EXPECT_EQ(db.RecordsetLockCurrentRecord(id), 0) << "a new row";
    ASSERT_EQ(db.RecordsetClose(id), 1);

    id = open(u"people");
    ASSERT_EQ(db.RecordsetMoveFirst(id), 1);
    ASSERT_EQ(db.RecordsetLockCurrentRecord(id), 1);
    EXPECT_FALSE(other.run("UPDATE people SET code='2'"));
    ASSERT_EQ(db.RecordsetClose(id), 1);
    EXPECT_TRUE(other.run("UPDATE people SET code='2'")) << "the close released the lock";
    EXPECT_EQ(queryOnServer(*m_database, "SELECT code || city FROM people"), std::vector<std::string> { "2oslo" });
}

namespace {

// The back end reaches the server through a relay the test cuts, as a server that dies cuts every
// connection; the test's own reads go to the server directly.
class vokDbADOLostServerTest : public vokDbADOTest {
public:
    void connect(const testing_support::PostgresServer& server) override
    {
        m_relay = std::make_unique<ServerRelay>(static_cast<std::uint16_t>(std::stoi(server.port)));
        ASSERT_NE(m_relay->port(), 0);
        testing_support::PostgresServer relayed = server;
        relayed.port = std::to_string(m_relay->port());
        db.setServerType(u"POSTGRES");
        ASSERT_EQ(db.OpenDatabase(vokString::fromUtf8(relayed.connectionString(m_database->name())), 0, vokString()), 1);
        makeTable(db, u"stock", { { u"item", 20 }, { u"onhand", 10 } });
    }

    // One row written through a recordset, inside the caller's transaction when one is open.
    int write(const char16_t* item, const char16_t* onhand)
    {
        int id = 0;
        EXPECT_EQ(db.CreateRecordset(&id), 1);
        EXPECT_EQ(db.RecordsetNew(id, u"stock"), 1);
        EXPECT_EQ(db.RecordsetAddRow(id, -1), 1);
        EXPECT_EQ(db.RecordsetSetFieldValue(id, u"item", item, -1), 1);
        EXPECT_EQ(db.RecordsetSetFieldValue(id, u"onhand", onhand, -1), 1);
        int answer = db.RecordsetUpdate(id, -1);
        EXPECT_EQ(db.RecordsetClose(id), 1);
        return answer;
    }

    // A look-up of an item, as a document's stock move makes it.
    int lookUp(const char16_t* item)
    {
        int id = 0;
        EXPECT_EQ(db.CreateRecordset(&id), 1);
        EXPECT_EQ(db.RecordsetAddFilterColumn(id, u"item", u"=", item, 0, 0), 1);
        int answer = db.RecordsetOpen(id, u"stock");
        EXPECT_EQ(db.RecordsetClose(id), 1);
        return answer;
    }

    std::vector<std::string> items() { return sorted(queryOnServer(*m_database, "SELECT item FROM stock")); }

    std::unique_ptr<ServerRelay> m_relay;
};

constexpr const char* kLost = "The connection to the database server was lost: ";
constexpr const char* kNotKnown = "whether the transaction was saved is not known. Look for it before entering it again.";
}

// The server dies inside a unit, at each step of it: whatever the caller does after that, the
// commit answers 0 with the reason, and the server holds nothing of the unit.
TEST_F(vokDbADOLostServerTest, AUnitWhoseServerDiedIsNeverReportedSaved)
{
    struct Case {
        const char* name;
        std::function<void(vokDbADOLostServerTest&)> afterTheCut;
        // The commit itself went out over the broken connection: the back end cannot tell that
        // the server never saw it, so the outcome is not known rather than failed.
        bool commitSent;
    };
    const Case cases[] = {
        { "a write fails", [](vokDbADOLostServerTest& t) { EXPECT_EQ(t.write(u"second", u"2"), 0); }, false },
        { "a look-up fails and the caller goes on",
            [](vokDbADOLostServerTest& t) { EXPECT_EQ(t.lookUp(u"first"), 0); }, false },
        { "a sum fails", [](vokDbADOLostServerTest& t) {
             SumsResult sums;
             EXPECT_EQ(t.db.GetSums({ u"stock", {}, { u"onhand" }, SumAs::WholeNumber, vokString() }, &sums), 0);
         },
            false },
        { "nothing more is asked", [](vokDbADOLostServerTest&) {}, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::ScriptedMessageBoxes boxes;
        plat::ScopedMessageBoxDriver guard(boxes);
        m_relay->mend();
        ASSERT_EQ(db.BeginTransaction(-1), 1);
        ASSERT_EQ(write(u"first", u"1"), 1);
        m_relay->cut();
        c.afterTheCut(*this);
        EXPECT_EQ(db.CommitTransaction(-1), 0);
        if (c.commitSent)
            EXPECT_NE(lastError().find(kNotKnown), std::string::npos) << lastError();
        else
            EXPECT_EQ(lastError().rfind(kLost, 0), 0u) << lastError();
        EXPECT_EQ(items(), std::vector<std::string> {});
        EXPECT_EQ(boxes.asked().size(), 1u) << "the loss is told once";
    }
}

// The connection breaks while a commit is under way: before the server has the commit, or once
// the server has kept the unit and before its answer arrives. The back end cannot tell the two
// apart, so both say that whether the unit was saved is not known, in the answer and in the box,
// and neither says that it was not saved. A commit the server refuses, on a connection that stays,
// is a failure.
TEST_F(vokDbADOLostServerTest, ACommitWhoseAnswerIsLostIsNotKnownAndARefusedOneFails)
{
    struct Case {
        const char* name;
        ServerRelay::CutAt at;
        bool callersUnit; // the caller's unit, else an update's own
        std::vector<std::string> stored;
    };
    const Case cases[] = {
        { "the caller's commit never reaches the server", ServerRelay::CutAt::Request, true, {} },
        { "the server keeps the caller's unit and its answer is lost", ServerRelay::CutAt::Answer, true, { "first", "second" } },
        { "an update's own commit never reaches the server", ServerRelay::CutAt::Request, false, {} },
        { "the server keeps an update's own unit and its answer is lost", ServerRelay::CutAt::Answer, false, { "alone" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::ScriptedMessageBoxes boxes;
        plat::ScopedMessageBoxDriver guard(boxes);
        m_relay->mend();
        (void)queryOnServer(*m_database, "DELETE FROM stock");
        int struck = m_relay->struck();
        if (c.callersUnit) {
            ASSERT_EQ(db.BeginTransaction(-1), 1);
            ASSERT_EQ(write(u"first", u"1"), 1);
            ASSERT_EQ(write(u"second", u"2"), 1);
            m_relay->cutAt("COMMIT", c.at);
            EXPECT_EQ(db.CommitTransaction(-1), 0);
        } else {
            m_relay->cutAt("COMMIT", c.at);
            EXPECT_EQ(write(u"alone", u"1"), 0);
        }
        ASSERT_EQ(m_relay->struck(), struck + 1) << "the relay cut at the commit";
        EXPECT_NE(lastError().find(kNotKnown), std::string::npos) << lastError();
        EXPECT_EQ(lastError().find("not been saved"), std::string::npos) << lastError();
        EXPECT_EQ(items(), c.stored);
        ASSERT_EQ(boxes.asked().size(), 1u) << "the loss is told once";
        std::string told = vokString(boxes.asked().front().text.c_str()).toUtf8();
        EXPECT_NE(told.find("is not known"), std::string::npos) << told;
        EXPECT_EQ(told.find("not been saved"), std::string::npos) << told;

        // The next unit goes through a new connection.
        m_relay->mend();
        ASSERT_EQ(db.BeginTransaction(-1), 1);
        EXPECT_EQ(write(u"next", u"1"), 1);
        EXPECT_EQ(db.CommitTransaction(-1), 1);
    }

    m_relay->mend();
    (void)queryOnServer(*m_database, "CREATE FUNCTION refuse_commit() RETURNS trigger LANGUAGE plpgsql AS "
                                     "$$BEGIN RAISE EXCEPTION 'the commit is refused'; END$$");
    (void)queryOnServer(*m_database, "CREATE CONSTRAINT TRIGGER refuse_commit AFTER INSERT ON stock "
                                     "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION refuse_commit()");
    (void)queryOnServer(*m_database, "DELETE FROM stock");
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver guard(boxes);
    ASSERT_EQ(db.BeginTransaction(-1), 1);
    ASSERT_EQ(write(u"refused", u"1"), 1);
    EXPECT_EQ(db.CommitTransaction(-1), 0);
    EXPECT_NE(lastError().find("the commit is refused"), std::string::npos) << lastError();
    EXPECT_EQ(lastError().find("is not known"), std::string::npos) << lastError();
    EXPECT_EQ(items(), std::vector<std::string> {});
    EXPECT_TRUE(boxes.asked().empty());
}

// After the server is back, the next unit works on a new connection; inside the unit that saw the
// loss nothing reconnects, and every call fails with the loss's reason.
TEST_F(vokDbADOLostServerTest, ALostConnectionIsOpenedAgainAtTheNextUnit)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver guard(boxes);
    ASSERT_EQ(db.BeginTransaction(-1), 1);
    ASSERT_EQ(write(u"first", u"1"), 1);
    m_relay->cut();
    EXPECT_EQ(write(u"second", u"2"), 0);
    std::string reason = lastError();
    m_relay->mend();
    int before = m_relay->accepted();
    EXPECT_EQ(lookUp(u"first"), 0);
    EXPECT_EQ(write(u"third", u"3"), 0);
    EXPECT_EQ(lastError(), reason);
    EXPECT_EQ(m_relay->accepted(), before) << "no connection is opened inside the unit";
    EXPECT_EQ(db.CommitTransaction(-1), 0);

    ASSERT_EQ(db.BeginTransaction(-1), 1);
    EXPECT_EQ(write(u"fourth", u"4"), 1);
    EXPECT_EQ(lookUp(u"fourth"), 1);
    EXPECT_EQ(db.CommitTransaction(-1), 1);
    EXPECT_EQ(items(), std::vector<std::string> { "fourth" });
    EXPECT_EQ(boxes.asked().size(), 1u);

    // A server restarted between two units costs neither of them.
    m_relay->cut();
    m_relay->mend();
    ASSERT_EQ(db.BeginTransaction(-1), 1);
    EXPECT_EQ(write(u"fifth", u"5"), 1);
    EXPECT_EQ(db.CommitTransaction(-1), 1);
    // Nor does it cost a write outside a unit once the failed one has shown the loss.
    m_relay->cut();
    m_relay->mend();
    EXPECT_EQ(lookUp(u"fifth"), 0);
    EXPECT_EQ(write(u"sixth", u"6"), 1);
    EXPECT_EQ(items(), (std::vector<std::string> { "fifth", "fourth", "sixth" }));
    EXPECT_EQ(boxes.asked().size(), 2u) << "each loss is told once";

    // While the server stays away every call fails at once with its reason, told no more.
    m_relay->cut();
    EXPECT_EQ(lookUp(u"sixth"), 0);
    EXPECT_EQ(db.BeginTransaction(-1), 0);
    EXPECT_NE(lastError().find("could not be opened again"), std::string::npos) << lastError();
    EXPECT_EQ(write(u"seventh", u"7"), 0);
    EXPECT_EQ(boxes.asked().size(), 3u);
}

// A kept plan goes with its connection: a request through it over the broken connection fails as
// any would (inside the caller's unit, the unit with it), and the connection opened again makes
// the plan anew.
TEST_F(vokDbADOLostServerTest, AKeptPlanIsMadeAgainOnTheConnectionOpenedAgain)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver guard(boxes);
    SumsResult sums;
    auto sum = [&] { return db.GetSums({ u"stock", {}, { u"onhand" }, SumAs::WholeNumber, vokString() }, &sums); };
    ASSERT_EQ(write(u"first", u"4"), 1);
    ASSERT_EQ(sum(), 1) << lastError();
    ASSERT_EQ(keptPlans(db).statements, 1);
    m_relay->cut();
    EXPECT_EQ(sum(), 0);
    EXPECT_EQ(lastError().rfind(kLost, 0), 0u) << lastError();
    m_relay->mend();
    ASSERT_EQ(sum(), 1) << lastError();
    ASSERT_EQ(sums.groups.size(), 1u);
    EXPECT_EQ(sums.groups[0].sums, std::vector<std::int64_t> { 4 * kMillionthsPerOne });
    KeptPlans plans = keptPlans(db);
    EXPECT_EQ(plans.statements, 1);
    EXPECT_EQ(plans.generic, 1) << "the sum on the new connection ran through a plan made there";

    ASSERT_EQ(db.BeginTransaction(-1), 1);
    ASSERT_EQ(write(u"second", u"5"), 1);
    m_relay->cut();
    EXPECT_EQ(sum(), 0);
    EXPECT_EQ(db.CommitTransaction(-1), 0);
    EXPECT_EQ(lastError().rfind(kLost, 0), 0u) << lastError();
    m_relay->mend();
    EXPECT_EQ(items(), std::vector<std::string> { "first" });
    EXPECT_EQ(boxes.asked().size(), 2u) << "each loss is told once";
}

// A refused statement's texts (the last error, the recordset's, the log, a box) name the table and
// the server's reason, and no value of the statement: not the refused row the server details,
// not a value it quotes, not the connection's password.
TEST_F(vokDbADOTest, NoValueOfARefusedStatementReachesItsTexts)
{
    const std::string hash = "9f86d081884c7d659a2feaa0c55ad015";
    makeTable(db, u"bankaccount", { { u"name", 20 }, { u"passwordhash", 40 } });
    ASSERT_TRUE(runOnServer(*m_database, "ALTER TABLE bankaccount ADD CONSTRAINT short_name CHECK (length(name) < 8), "
                                         "ADD CONSTRAINT one_hash UNIQUE (passwordhash)"));
    ASSERT_TRUE(runOnServer(*m_database, "INSERT INTO bankaccount (vokuid, name, passwordhash) VALUES ('k0', 'old', '" + hash + "')"));
    struct Case {
        const char* name;
        std::function<int(vokDbADOTest&)> refused;
        const char* reason;
    };
    const Case cases[] = {
        { "a row the server details", [&](vokDbADOTest& t) {
             int id = t.open(u"bankaccount");
             EXPECT_EQ(t.db.RecordsetAddRow(id, -1), 1);
             EXPECT_EQ(t.db.RecordsetSetFieldValue(id, u"name", u"longer name", -1), 1);
             EXPECT_EQ(t.db.RecordsetSetFieldValue(id, u"passwordhash", vokString::fromUtf8("x" + hash), -1), 1);
             int answer = t.db.RecordsetUpdate(id, -1);
             EXPECT_EQ(t.recordsetError(id), t.lastError());
             EXPECT_EQ(t.db.RecordsetClose(id), 1);
             return answer;
         },
            "Error executing : INSERT INTO bankaccount : ERROR: new row for relation \"bankaccount\" violates check constraint \"short_name\"" },
        { "a key the server details", [&](vokDbADOTest& t) {
             int id = t.open(u"bankaccount");
             EXPECT_EQ(t.db.RecordsetAddRow(id, -1), 1);
             EXPECT_EQ(t.db.RecordsetSetFieldValue(id, u"passwordhash", vokString::fromUtf8(hash), -1), 1);
             int answer = t.db.RecordsetUpdate(id, -1);
             EXPECT_EQ(t.db.RecordsetClose(id), 1);
             return answer;
         },
            "Error executing : INSERT INTO bankaccount : ERROR: duplicate key value violates unique constraint \"one_hash\"" },
        { "a value the server quotes",
            [&](vokDbADOTest& t) { return t.db.ExecuteSQL(vokString::fromUtf8("SELECT CAST('" + hash + "' AS integer)"), 0); },
            "Error executing : SELECT : ERROR: invalid input syntax for type integer: \"***\"" },
        { "a query the server refuses, in its box",
            [&](vokDbADOTest& t) { return t.db.OpenQuery(vokString::fromUtf8("SELECT name FROM bankaccount WHERE passwordhash = CAST('" + hash + "' AS integer)")); },
            "ERROR: invalid input syntax for type integer: \"***\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::ScriptedMessageBoxes boxes;
        plat::ScopedMessageBoxDriver guard(boxes);
        AdoLogCapture log;
        EXPECT_EQ(c.refused(*this), 0);
        EXPECT_EQ(lastError().rfind(c.reason, 0), 0u) << lastError();
        std::vector<std::string> texts = AdoLogCapture::lines();
        texts.push_back(lastError());
        for (const auto& box : boxes.asked())
            texts.push_back(narrow(vokString(std::u16string(box.text).c_str())));
        for (const std::string& text : texts) {
            EXPECT_EQ(text.find(hash.substr(4)), std::string::npos) << text;
            EXPECT_EQ(text.find("longer name"), std::string::npos) << text;
        }
    }
    EXPECT_EQ(queryOnServer(*m_database, "SELECT name FROM bankaccount"), std::vector<std::string> { "old" });

    // A driver's text that repeats the password of the connection string shows it masked.
    testing_support::PostgresServer server = m_database->server();
    server.user = "pw" + hash;
    server.password = server.user;
    vokDbADO other;
    EXPECT_EQ(other.OpenDatabase(vokString::fromUtf8(server.connectionString(m_database->name())), 0, vokString()), 0);
    vokString text;
    (void)other.GetLastErrorText(&text);
    EXPECT_NE(narrow(text).find("authentication failed for user \"***\""), std::string::npos) << narrow(text);
}

// Requests of results on one table, then another, each name and filter their own table's columns,
// and so does a recordset opened after them: a column one table lacks is found in the other,
// and one of the same name is as wide as its own table makes it.
TEST_F(vokDbADOTest, ResultsAndRecordsetsOfTablesInTurnReadTheirOwnColumns)
{
    makeTable(db, u"tanks", { { u"sdate", 10 }, { u"gallons", 8 } });
    makeTable(db, u"pumps", { { u"sdate", 20 }, { u"pumpno", 4 }, { u"sold", 8 } });
    ASSERT_EQ(db.ExecuteSQL(u"INSERT INTO tanks (sdate, gallons) VALUES ('20090301', '100'), ('20090302', '250')", 0), 1);
    ASSERT_EQ(db.ExecuteSQL(u"INSERT INTO pumps (sdate, pumpno, sold) VALUES ('20090302', '1', '7'), "
                            u"('        20090302', '2', '5'), ('20090303', '3', '9')", 0), 1);
    const ResultFilter day { u"sdate", u"=", u"20090302", 0 };
    auto sum = [&](const char16_t* table, const char16_t* column) -> std::string {
        SumsResult sums;
        if (db.GetSums({ table, { day }, { column }, SumAs::WholeNumber, vokString() }, &sums) != 1)
            return "failed: " + lastError();
        return std::to_string(sums.groups.at(0).rows) + " rows, " + std::to_string(sums.groups.at(0).sums.at(0) / kMillionthsPerOne);
    };
    auto rows = [&](const char16_t* table, const char16_t* column) -> std::string {
        RowsResult result;
        if (db.GetRows({ table, { day }, { column } }, &result) != 1)
            return "failed: " + lastError();
        std::string joined;
        for (std::size_t row = 0; row < result.rows(); ++row)
            joined += (row ? "," : "") + narrow(result.text(row, 0));
        return joined;
    };
    auto last = [&](const char16_t* table, const char16_t* column) -> std::string {
        LastRowResult result;
        if (db.GetLastRow({ table, {}, u"sdate", { column } }, &result) != 1)
            return "failed: " + lastError();
        return result.found ? narrow(result.values.at(0)) : "none";
    };
    auto recordset = [&](const char16_t* table, const char16_t* filtered, const char16_t* value) -> std::string {
        int id = open(table, { { filtered, u"=", value } });
        std::vector<std::string> found = sorted(column(id, u"sdate"));
        EXPECT_EQ(db.RecordsetClose(id), 1);
        std::string joined;
        for (const std::string& date : found)
            joined += (joined.empty() ? "" : ",") + date;
        return joined;
    };
    struct Step {
        const char* asked;
        std::function<std::string()> ask;
        std::string answer;
    };
    const Step steps[] = {
        { "the sum of a tank column", [&] { return sum(u"tanks", u"gallons"); }, "1 rows, 250" },
        // The pumps' wider date column holds a date with more blanks before it than the tanks' could.
        { "the sum of a pump column", [&] { return sum(u"pumps", u"sold"); }, "2 rows, 12" },
        { "the rows of a tank column", [&] { return rows(u"tanks", u"gallons"); }, "250" },
        { "the rows of a pump column", [&] { return rows(u"pumps", u"pumpno"); }, "1,2" },
        { "the last row of the tanks", [&] { return last(u"tanks", u"gallons"); }, "250" },
        { "the pumps filtered by a column the tanks lack", [&] { return recordset(u"pumps", u"pumpno", u"3"); }, "20090303" },
        { "the last row of the pumps", [&] { return last(u"pumps", u"pumpno"); }, "3" },
        { "the tanks filtered by a column the pumps lack", [&] { return recordset(u"tanks", u"gallons", u"100"); }, "20090301" },
        { "a column the table lacks", [&] { return sum(u"tanks", u"sold").substr(0, 7); }, "failed:" },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.asked);
        EXPECT_EQ(step.ask(), step.answer);
    }
}

// Searches of dates and numbers find their rows, those stored with blanks around them included,
// through the columns' indexes, and so does the last row by a date: none reads the whole table.
TEST_F(vokDbADOTest, DateAndNumberSearchesUseTheColumnsIndexes)
{
    makeTable(db, u"sales", { { u"sdate", 12 }, { u"identityinvoiceno", 15 } });
    ASSERT_EQ(db.ExecuteSQL(u"INSERT INTO sales (sdate, identityinvoiceno) SELECT to_char(date '2000-01-01' + i, "
                            u"'YYYY-MM-DD'), CAST(i AS varchar) FROM generate_series(1, 20000) AS i", 0), 1);
    ASSERT_EQ(db.ExecuteSQL(u"UPDATE sales SET sdate = ' ' || sdate, identityinvoiceno = identityinvoiceno || ' ' "
                            u"WHERE identityinvoiceno IN ('3653', '3660')", 0), 1);
    ASSERT_EQ(db.ExecuteSQL(u"ANALYZE sales", 0), 1);
    using Search = std::function<std::vector<std::string>()>;
    auto rows = [this](std::vector<std::array<const char16_t*, 3>> filters) -> Search {
        return [this, filters] {
            int id = open(u"sales", filters);
            std::vector<std::string> found = sorted(column(id, u"identityinvoiceno"));
            EXPECT_EQ(db.RecordsetClose(id), 1);
            return found;
        };
    };
    auto last = [this](std::vector<ResultFilter> filters) -> Search {
        return [this, filters] {
            LastRowResult result;
            EXPECT_EQ(db.GetLastRow({ u"sales", filters, u"sdate", { u"identityinvoiceno" } }, &result), 1);
            return result.found ? std::vector<std::string> { narrow(result.values[0]) } : std::vector<std::string> {};
        };
    };
    struct Case {
        const char* name;
        Search search;
        const char* index;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        { "a date", rows({ { u"sdate", u"=", u"2010-01-01" } }), "ix_sales_sdate", { "3653" } },
        { "a period", rows({ { u"sdate", u">=", u"2010-01-01" }, { u"sdate", u"<", u"2010-01-04" } }), "ix_sales_sdate",
            { "3653", "3654", "3655" } },
        { "a period of one day", rows({ { u"sdate", u">=", u"2010-01-01" }, { u"sdate", u"<=", u"2010-01-01" } }),
            "ix_sales_sdate", { "3653" } },
        { "a number", rows({ { u"identityinvoiceno", u"=", u"3660" } }), "ix_sales_identityinvoiceno", { "3660" } },
        { "the last row before a date", last({ { u"sdate", u"<", u"2010-01-01", 0 } }), "ix_sales_sdate", { "3652" } },
        { "the last row at or before a date stored with a blank", last({ { u"sdate", u"<=", u"2010-01-01", 0 } }),
            "ix_sales_sdate", { "3653" } },
        { "the last row of a period", last({ { u"sdate", u">=", u"2010-01-02" }, { u"sdate", u"<=", u"2010-01-08" } }),
            "ix_sales_sdate", { "3660" } },
        { "the latest row", last({}), "ix_sales_sdate", { "20000" } },
    };
    auto count = [&](const std::string& sql) {
        std::vector<std::string> value = queryOnServer(*m_database, sql);
        return value.empty() ? -1 : std::stoi(value[0]);
    };
    auto scans = [&](const char* index) {
        return count(std::string("SELECT idx_scan FROM pg_stat_user_indexes WHERE indexrelname = '") + index + "'");
    };
    auto entriesRead = [&](const char* index) {
        return count(std::string("SELECT idx_tup_read FROM pg_stat_user_indexes WHERE indexrelname = '") + index + "'");
    };
    auto tableReads = [&] { return count("SELECT seq_scan FROM pg_stat_user_tables WHERE relname = 'sales'"); };
    // The server's counts reach the other sessions once this one has handed them on; those of the
    // rows' writing first.
    auto handOn = [&](const std::function<bool()>& arrived) {
        ASSERT_EQ(db.ExecuteSQL(u"SELECT pg_stat_force_next_flush()", 0), 1);
        (void)testing_support::waitUntil(arrived);
    };
    handOn([&] { return count("SELECT n_tup_upd FROM pg_stat_user_tables WHERE relname = 'sales'") == 2; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int before = scans(c.index);
        int entriesBefore = entriesRead(c.index);
        int readsBefore = tableReads();
        ASSERT_GE(before, 0);
        ASSERT_GE(readsBefore, 0);
        EXPECT_EQ(c.search(), c.found);
        handOn([&] { return scans(c.index) != before; });
        EXPECT_GT(scans(c.index), before);
        EXPECT_EQ(tableReads(), readsBefore);
        // A few of the index's entries, not those of every row up to the date.
        EXPECT_LE(entriesRead(c.index) - entriesBefore, 20);
    }
}

// A result request of one shape is planned once on a connection, whatever its values: its dates
// and texts are parameters of the plan the server keeps, and each request answers for its own.
TEST_F(vokDbADOTest, AResultRequestOfOneShapeIsPlannedOnceWhateverItsValues)
{
    makeTable(db, u"sales", { { u"sdate", 10 }, { u"name", 20 }, { u"amount", 10 } });
    addRows(u"sales", { u"sdate", u"name", u"amount" },
        { { u"20090101", u"ann", u"5" }, { u"20090102", u"o'brien", u"7" }, { u"20090103", u"ann", u"11" },
            { u"20090104", u"o'brien", u"13" } });
    auto last = [this](const char16_t* op, const char16_t* date) {
        LastRowResult result;
        EXPECT_EQ(db.GetLastRow({ u"sales", { { u"sdate", op, date, 0 } }, u"sdate", { u"amount" } }, &result), 1)
            << lastError();
        return result.found ? narrow(result.values[0]) : std::string("none");
    };
    auto sum = [this](const char16_t* first, const char16_t* lastDate, const char16_t* name) {
        SumsResult sums;
        EXPECT_EQ(db.GetSums({ u"sales", { { u"sdate", u">=", first, 0 }, { u"sdate", u"<=", lastDate, 0 }, { u"name", u"=", name, 0 } },
                              { u"amount" }, SumAs::WholeNumber, vokString() },
                      &sums),
            1)
            << lastError();
        return sums.groups.size() == 1 && !sums.groups[0].sums.empty() ? sums.groups[0].sums[0] / kMillionthsPerOne : -1;
    };
    EXPECT_EQ(last(u"<", u"20090103"), "7");
    EXPECT_EQ(last(u"<", u"20090105"), "13");
    EXPECT_EQ(last(u"<", u"20090101"), "none");
    EXPECT_EQ(last(u"<=", u"20090101"), "5");
    EXPECT_EQ(sum(u"20090101", u"20090104", u"ann"), 16);
    EXPECT_EQ(sum(u"20090101", u"20090103", u"o'brien"), 7);
    EXPECT_EQ(sum(u"20090102", u"20090104", u"O'Brien "), 20);
    KeptPlans plans = keptPlans(db);
    EXPECT_EQ(plans.statements, 3) << "one for each of: last before, last at or before, sum";
    EXPECT_EQ(plans.generic, 7);
    EXPECT_EQ(plans.custom, 0);
}

// A kept plan the server can no longer run (a column it reads changed type, or the plans were
// dropped) gives way to the statement itself, which answers; inside the caller's unit that
// costs the unit nothing.
TEST_F(vokDbADOTest, AKeptPlanTheServerCannotRunGivesWayToTheStatement)
{
    makeTable(db, u"sales", { { u"sdate", 10 }, { u"amount", 10 } });
    addRows(u"sales", { u"sdate", u"amount" }, { { u"20090101", u"5" }, { u"20090102", u"7" } });
    struct Case {
        const char* name;
        bool inUnit;
        std::function<bool(vokDbADOTest&)> change;
    };
    const Case cases[] = {
        { "a column widened from elsewhere", false,
            [](vokDbADOTest& t) { return runOnServer(*t.m_database, "ALTER TABLE sales ALTER COLUMN amount TYPE varchar(12)"); } },
        { "a column widened inside the unit", true,
            [](vokDbADOTest& t) { return t.db.ExecuteSQL(u"ALTER TABLE sales ALTER COLUMN amount TYPE varchar(14)", 0) == 1; } },
        { "the plans dropped", false, [](vokDbADOTest& t) { return t.db.ExecuteSQL(u"DEALLOCATE ALL", 0) == 1; } },
        { "the plans dropped inside the unit", true, [](vokDbADOTest& t) { return t.db.ExecuteSQL(u"DEALLOCATE ALL", 0) == 1; } },
    };
    int day = 3;
    std::string latest = "7";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A connection of its own: no plan of an earlier case.
        ASSERT_EQ(db.CloseDatabase(), 1);
        openPostgres(db, *m_database);
        auto last = [this](const vokString& before) {
            LastRowResult result;
            EXPECT_EQ(db.GetLastRow({ u"sales", { { u"sdate", u"<", before, 0 } }, u"sdate", { u"amount" } }, &result), 1)
                << lastError();
            return result.found ? narrow(result.values[0]) : std::string("none");
        };
        EXPECT_EQ(last(u"20090102"), "5");
        ASSERT_EQ(keptPlans(db).statements, 1);
        vokString date = vokString::fromUtf8("200901" + std::string(day < 10 ? "0" : "") + std::to_string(day));
        if (c.inUnit) {
            ASSERT_EQ(db.BeginTransaction(-1), 1);
            addRows(u"sales", { u"sdate", u"amount" }, { { date.getBuffer(), u"9" } });
        }
        ASSERT_TRUE(c.change(*this));
        if (c.inUnit)
            latest = "9";
        EXPECT_EQ(last(u"20090120"), latest);
        if (c.inUnit) {
            EXPECT_EQ(db.CommitTransaction(-1), 1) << lastError();
            EXPECT_EQ(queryOnServer(*m_database, "SELECT amount FROM sales WHERE sdate = '" + narrow(date) + "'"),
                std::vector<std::string> { "9" });
            ++day;
        }
        EXPECT_EQ(last(u"20090102"), "5");
    }
}

// A result statement's shape: its string literals become $1, $2, ... in their order, quotes and
// doubled quotes kept with them; a quoted name, even one with a quote in it, stays in the shape.
TEST(vokDbADOShapeTest, LiteralsBecomeParametersInTheirOrder)
{
    struct Case {
        std::u16string sql;
        bool split;
        std::u16string shape;
        std::vector<std::u16string> literals;
    };
    std::u16string many = u"SELECT 1 WHERE";
    std::u16string manyShape = many;
    std::vector<std::u16string> manyLiterals;
    for (int index = 1; index <= 11; ++index) {
        std::string digits = std::to_string(index);
        std::u16string number(digits.begin(), digits.end());
        many += u" a = 'v" + number + u"' or";
        manyShape += u" a = $" + number + u" or";
        manyLiterals.push_back(u"'v" + number + u"'");
    }
    const Case cases[] = {
        { u"SELECT count(*) FROM t", true, u"SELECT count(*) FROM t", {} },
        { u"SELECT a FROM t WHERE b = 'x' and c IN ('', 'it''s')", true, u"SELECT a FROM t WHERE b = $1 and c IN ($2, $3)",
            { u"'x'", u"''", u"'it''s'" } },
        { u"SELECT k COLLATE \"C\" AS \"it's\" FROM t WHERE v = 'y'", true, u"SELECT k COLLATE \"C\" AS \"it's\" FROM t WHERE v = $1",
            { u"'y'" } },
        { u"'''' || ''''''", true, u"$1 || $2", { u"''''", u"''''''" } },
        { u"SELECT 'open", false, u"", {} },
        { u"SELECT 'a''", false, u"", {} },
        { u"SELECT \"open FROM t", false, u"", {} },
        { many, true, manyShape, manyLiterals },
        // Literals at both ends, against a name, and holding what elsewhere would be a separator
        // or a name's quote; a backslash is an ordinary character.
        { u"'a'\"b\"'c'", true, u"$1\"b\"$2", { u"'a'", u"'c'" } },
        { u"x = 'say \"hi\", then; go' AND y = 'C:\\' || '\\'''", true, u"x = $1 AND y = $2 || $3",
            { u"'say \"hi\", then; go'", u"'C:\\'", u"'\\'''" } },
        { u"SELECT \"a\"\"b\", 'v' FROM t", true, u"SELECT \"a\"\"b\", $1 FROM t", { u"'v'" } },
        { u"", true, u"", {} },
        { u"'", false, u"", {} },
        { u"\"", false, u"", {} },
        { u"SELECT 'x'''", true, u"SELECT $1", { u"'x'''" } },
        { u"SELECT '' ''", true, u"SELECT $1 $2", { u"''", u"''" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sql.begin(), c.sql.end()));
        std::u16string shape;
        std::vector<std::u16string_view> literals;
        ASSERT_EQ(ado::parameterized(c.sql, &shape, &literals), c.split);
        if (!c.split)
            continue;
        EXPECT_TRUE(shape == c.shape) << std::string(shape.begin(), shape.end());
        EXPECT_EQ(std::vector<std::u16string>(literals.begin(), literals.end()), c.literals);
    }
}

namespace {

// A text with every character of the given one, a 0 character included.
vokString exactText(std::u16string_view characters)
{
    vokString text;
    for (char16_t character : characters) {
        text += character == 0 ? u'?' : character;
        if (character == 0)
            text.setCharAt(text.length() - 1, 0);
    }
    return text;
}

}

// A structure's column is the name asked for with A-Z in either case and no other letter folded;
// the slot's name ends at its first 0 or fills the slot, and a name longer or shorter is another.
TEST(vokDbADOShapeTest, StructureColumnsAreFoundByTheirWholeName)
{
    auto structure = std::make_unique<TableStructure>();
    std::u16string full(TableStructure::kColumnNameCharacters, u'f');
    const std::u16string slots[] = { u"SDate", u"saleamt", u"\u00c4rger", full, u"" };
    structure->columnCount = static_cast<int>(std::size(slots));
    for (std::size_t index = 0; index < std::size(slots); ++index)
        std::copy(slots[index].begin(), slots[index].end(), structure->columnNames[index]);
    struct Case {
        std::u16string name;
        int column;
    };
    const Case cases[] = {
        { u"sdate", 0 },
        { u"SDATE", 0 },
        { u"sdat", -1 },
        { u"sdates", -1 },
        { u"saleAMT", 1 },
        { u"\u00c4RGER", 2 },
        { u"\u00e4rger", -1 },
        { full, 3 },
        { full.substr(1), -1 },
        { full + u"f", -1 },
        { u"", 4 },
        { std::u16string(u"sdate\0", 6), -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        vokString name = exactText(c.name);
        ASSERT_EQ(name.length(), static_cast<int>(c.name.size()));
        int found = -1;
        for (int column = 0; column < structure->columnCount && found < 0; ++column)
            if (ado::structureColumnIs(*structure, column, name))
                found = column;
        EXPECT_EQ(found, c.column);
    }
}

// A text the server sent becomes a value as a text made of it would: up to its first zero
// character, every other character kept.
TEST(vokDbADOShapeTest, ServerTextsEndAtTheirFirstZero)
{
    struct Case {
        std::u16string sent;
        std::u16string value;
    };
    const Case cases[] = {
        { u"", u"" },
        { u"plain", u"plain" },
        { u"a longer text than a short one keeps", u"a longer text than a short one keeps" },
        { std::u16string(u"ab\0cd", 5), u"ab" },
        { std::u16string(u"\0x", 2), u"" },
        { u"pair \U0001F600", u"pair \U0001F600" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value.begin(), c.value.end()));
        vokString value = ado::fromView(c.sent);
        EXPECT_TRUE(ado::viewOf(value) == c.value) << value.length();
    }
}

// A value becomes a literal with its quotes doubled and every other character as it is; a value
// that cannot be sent faithfully is refused and leaves the statement as it was.
TEST(vokDbADOShapeTest, LiteralsDoubleTheirQuotesAndRefuseWhatCannotBeSent)
{
    struct Case {
        std::u16string value;
        bool quotable;
        std::u16string literal;
    };
    const Case cases[] = {
        { u"", true, u"''" },
        { u"plain", true, u"'plain'" },
        { u"it's", true, u"'it''s'" },
        { u"'", true, u"''''" },
        { u"''a'", true, u"'''''a'''" },
        { u"C:\\dir\\", true, u"'C:\\dir\\'" },
        { u"\"name\"; --", true, u"'\"name\"; --'" },
        { u"pair \U0001F600", true, u"'pair \U0001F600'" },
        { u"lone \xD83D", false, u"" },
        { u"\xDE00 lone", false, u"" },
        { std::u16string(u"zero\0x", 6), false, u"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value.begin(), c.value.end()));
        vokString value = exactText(c.value);
        ASSERT_EQ(value.length(), static_cast<int>(c.value.size()));
        vokString sql(u"x = ");
        EXPECT_EQ(ado::appendLiteral(&sql, value), c.quotable);
        std::u16string expected = u"x = " + c.literal;
        EXPECT_TRUE(ado::viewOf(sql) == expected) << std::string(ado::viewOf(sql).begin(), ado::viewOf(sql).end());
    }
}
