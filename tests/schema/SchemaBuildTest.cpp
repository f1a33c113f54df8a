/*
 * Runs the schema build against FakeDatabase and compares what it recorded with the fixture files.
 * The first tests pin the full list of definitions and the fixture's own totals; the others cover
 * the order of the build's parts, a repeated build, a partly filled older table and a database
 * that refuses everything. The provider of the application's database is global state, so the test
 * fixture class clears it around each test.
 */
#include "FakeDatabase.h"
#include "SchemaFixture.h"

#include "schema/DatabaseSchema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace {

// Brings names to one case, since the database treats names that differ only in case as the same.
std::string lower(std::string text)
{
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The upgrade step reads the application's database; these tests point it at nothing unless a
// test says otherwise.
class SchemaBuildTest : public ::testing::Test {
protected:
    // Cleared on both sides: a provider left over from elsewhere cannot reach this test, and
    // TearDown also runs when an ASSERT ends the test early, so a pointer to a destroyed local
    // database is not used by the next one.
    void SetUp() override { setApplicationDatabaseProvider(nullptr); }
    void TearDown() override { setApplicationDatabaseProvider(nullptr); }
};

// The provider function takes no arguments, so the database it returns has to come from this
// pointer. Set it before the build starts.
FakeDatabase* s_upgradeDatabase { nullptr };
vokDatabase* upgradeDatabase() { return s_upgradeDatabase; }

}

TEST_F(SchemaBuildTest, DefinesEveryTableAndColumnInOrderWithAllArguments)
{
    FakeDatabase database;
    buildDatabaseSchema(database);

    const std::vector<std::string> tables = expectedTables();
    // Pins the fixture itself. Without a fixed count, a fixture that lost a table would agree with
    // a schema that lost the same one.
    ASSERT_EQ(tables.size(), 85u);
    EXPECT_EQ(database.appendedTables, tables);

    const std::vector<ExpectedColumn> expected = expectedColumns();
    // Has to be an ASSERT, because the loop below indexes both lists with the same i.
    ASSERT_EQ(database.appendedColumns.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ExpectedColumn& want = expected[i];
        const AppendColumnCall& call = database.appendedColumns[i];
        SCOPED_TRACE(want.table + "." + want.column);
        EXPECT_EQ(call.table, want.table);
        EXPECT_EQ(call.column, want.column);
        // Type 3 is a number column and type 4 a text column.
        EXPECT_EQ(call.type, want.numeric ? 3 : 4);
        EXPECT_EQ(call.displayWidth, want.displayWidth);
        EXPECT_EQ(call.size, want.size);
        EXPECT_EQ(call.precision, 0);
        EXPECT_EQ(call.scale, want.scale);
        EXPECT_EQ(call.isKey, want.isKey);
        EXPECT_EQ(call.isUnique, 0);
        EXPECT_EQ(call.isProtected, 0);
        EXPECT_EQ(call.title, "");
    }

    // Each table's definitions follow its AppendTable directly.
    std::vector<std::string> callOrder;
    // The log holds only operation names, so the table of the nth AppendColumn entry is looked up
    // as the nth recorded column call. This works because each call adds to both lists.
    std::size_t column = 0;
    for (const std::string& operation : database.operations) {
        if (operation == "AppendTable")
            callOrder.push_back("table");
        else if (operation == "AppendColumn")
            callOrder.push_back(database.appendedColumns[column++].table);
    }
    // Starts empty, so a column defined before the first table fails. After that each "table"
    // entry moves on to the next expected name, and the column entries that follow must carry it
    // until the next "table".
    std::string current;
    std::size_t table = 0;
    for (const std::string& entry : callOrder) {
        if (entry == "table")
            current = tables[table++];
        else
            ASSERT_EQ(entry, current);
    }
}

// Facts about the whole schema, checked on the fixture so that a slip in transcribing it shows.
TEST_F(SchemaBuildTest, ExpectedSchemaHoldsItsKnownTotals)
{
    const std::vector<ExpectedColumn> columns = expectedColumns();
    std::map<std::string, int> perTable;
    std::set<std::string> seen;
    int narrowNumbers = 0, wideTexts = 0, keys = 0;
    std::vector<std::string> scaled;
    for (const ExpectedColumn& column : columns) {
        SCOPED_TRACE(column.table + "." + column.column);
        ++perTable[column.table];
        // The second part of insert's result is false when the name was there already. Lower case
        // makes "CreatedDate" and "createddate" in one table count as a duplicate, as the database
        // would refuse the second.
        EXPECT_TRUE(seen.insert(lower(column.table) + "." + lower(column.column)).second) << "duplicate";
        EXPECT_LE(column.column.size(), 32u);
        EXPECT_LE(column.table.size(), 32u);
        for (const char* builtIn : { "locationid", "isactive", "vokuid", "lastupdatedate" })
            EXPECT_NE(lower(column.column), builtIn);
        // Checks both directions: a text column without a size fails, and so does a number column
        // with one.
        EXPECT_EQ(column.size == 0, column.numeric);
        // Holds in one direction only: width 80 implies a number, but a number column may have
        // another width.
        if (column.displayWidth == 80) {
            ++narrowNumbers;
            EXPECT_TRUE(column.numeric);
        }
        if (column.displayWidth == 150 || column.displayWidth == 200) {
            ++wideTexts;
            EXPECT_TRUE(column.table == "employee" || column.table == "categories");
        }
        // Sums the flags as integers. A key field that cannot be read comes back from the fixture
        // reader as -1 and so moves the total away from 92.
        keys += column.isKey;
        if (column.scale != 0)
            scaled.push_back(column.table + "." + column.column);
    }
    EXPECT_EQ(perTable.size(), 85u);
    EXPECT_EQ(narrowNumbers, 56);
    EXPECT_EQ(wideTexts, 11);
    EXPECT_EQ(keys, 92);
    EXPECT_EQ(scaled, (std::vector<std::string> { "userroles.identityroleid", "userrole_attributes.identityroleid" }));
    EXPECT_EQ(perTable["customers"], 47);
    EXPECT_EQ(perTable["returns"], 14);
    EXPECT_EQ(perTable["shippings"], 14);

    // Every shared and payroll table starts with CreatedDate; the gas-station tables and the
    // company profile have none.
    const std::vector<std::string> tables = expectedTables();
    // Indexes 0 to 65 are the payroll and shared tables, 66 to 84 the gas-station ones. A table
    // inserted in the middle shifts this border and the 66 has to move with it.
    for (std::size_t i = 0; i < tables.size(); ++i) {
        SCOPED_TRACE(tables[i]);
        bool dated = i < 66 && tables[i] != "companyprofile";
        std::vector<ExpectedColumn> own = expectedColumnsOf(tables[i]);
        // An expected table has at least one column, since its name is taken from the column list,
        // so front() is valid.
        EXPECT_EQ(own.front().column == "CreatedDate", dated);
        // Catches what the check on the first column misses: a CreatedDate further down in a table
        // that should have none.
        EXPECT_EQ(std::count_if(own.begin(), own.end(), [](const ExpectedColumn& c) { return c.column == "CreatedDate"; }),
            dated ? 1 : 0);
    }
}

// Lets the provider return the very database being built, so the upgrade step's recordset calls
// land in the same log as the table definitions and their order can be compared.
TEST_F(SchemaBuildTest, UpgradeStepRunsAfterTheLastSharedTable)
{
    FakeDatabase database;
    s_upgradeDatabase = &database;
    setApplicationDatabaseProvider(upgradeDatabase);
    buildDatabaseSchema(database);

    // Each of the four header tables is walked once, between language_settings and stations.
    auto firstRecordset = std::find(database.operations.begin(), database.operations.end(), "CreateRecordset");
    ASSERT_NE(firstRecordset, database.operations.end());
    // Counts the tables defined before the first recordset. With 66 of them, the last has index 65
    // in appendedTables.
    int tablesBefore = static_cast<int>(std::count(database.operations.begin(), firstRecordset, "AppendTable"));
    EXPECT_EQ(tablesBefore, 66);
    EXPECT_EQ(database.appendedTables[tablesBefore - 1], "language_settings");
    // Searches from the back. Calling base() on the reverse iterator gives the position just after
    // the last RecordsetClose, so the range checked next includes that entry.
    auto lastRecordset = std::find(database.operations.rbegin(), database.operations.rend(), "RecordsetClose").base();
    EXPECT_EQ(std::count(firstRecordset, lastRecordset, "AppendTable"), 0);
    EXPECT_EQ(database.countOf("CreateRecordset"), 4);
    EXPECT_EQ(database.countOf("RecordsetClose"), 4);
    s_upgradeDatabase = nullptr;
}

// The payroll tables are the first 14 of the shared ones, so createSharedTables is expected to
// yield all 66, and not just the 52 that follow.
TEST_F(SchemaBuildTest, PayrollTablesComeFirstAndAlone)
{
    FakeDatabase database;
    createPayrollTables(database);
    const std::vector<std::string> tables = expectedTables();
    EXPECT_EQ(database.appendedTables, std::vector<std::string>(tables.begin(), tables.begin() + 14));

    FakeDatabase shared;
    createSharedTables(shared);
    EXPECT_EQ(shared.appendedTables, std::vector<std::string>(tables.begin(), tables.begin() + 66));
}

TEST_F(SchemaBuildTest, SecondBuildAddsNothingAndKeepsRows)
{
    FakeDatabase database;
    buildDatabaseSchema(database);
    database.insertRow("customers", { { "identitycustomerno", "7" }, { "customername", "Ada" } });
    // A full copy, with its own columns and rows, so the second build cannot change what it is
    // compared with.
    const std::vector<FakeDatabase::Table> before = database.tables;

    buildDatabaseSchema(database);
    ASSERT_EQ(database.tables.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(database.tables[i].columns.size(), before[i].columns.size()) << before[i].name.toUtf8();
        EXPECT_EQ(database.tables[i].rows.size(), before[i].rows.size()) << before[i].name.toUtf8();
    }
    EXPECT_EQ(database.storedValue("customers", 0, "customername").toUtf8(), "Ada");
    vokString lastError;
    (void)database.GetLastErrorText(&lastError);
    // Shows that the second build did try to define its columns and was refused, rather than
    // skipping the work.
    EXPECT_EQ(lastError.toUtf8(), "Column already exists!");
}

TEST_F(SchemaBuildTest, TableMissingColumnsGetsExactlyThoseAtTheEnd)
{
    FakeDatabase database;
    // An older fueltanks with two of its columns, in another letter case, holding a row.
    (void)database.AppendTable("FUELTANKS");
    (void)database.AppendColumn("FUELTANKS", "tanklocation", 4, 100, 20, 0, 0, 0, 0, 0, vokString());
    (void)database.AppendColumn("FUELTANKS", "TankNumber", 4, 100, 20, 0, 0, 0, 0, 0, vokString());
    // The row is written as "tanknumber" although the column is stored as "TankNumber", so this
    // also relies on matching that ignores case.
    database.insertRow("fueltanks", { { "tanknumber", "T1" } });

    buildDatabaseSchema(database);
    const FakeDatabase::Table* tanks = database.findTable("fueltanks");
    ASSERT_NE(tanks, nullptr);
    // The build asks for "fueltanks", but the existing table keeps the spelling it was created
    // with.
    EXPECT_EQ(tanks->name.toUtf8(), "FUELTANKS");
    std::vector<std::string> names;
    for (const FakeDatabase::Column& column : tanks->columns)
        names.push_back(column.name.toUtf8());
    // The two columns from AppendTable come first, then the two older ones in their own order and
    // spelling. The missing ones follow in fixture order, because a new column goes to the end.
    std::vector<std::string> want { "locationid", "isactive", "tanklocation", "TankNumber" };
    for (const ExpectedColumn& column : expectedColumnsOf("fueltanks")) {
        if (column.column != "tanklocation" && column.column != "tanknumber")
            want.push_back(column.column);
    }
    EXPECT_EQ(names, want);
    EXPECT_EQ(database.storedValue("fueltanks", 0, "tanknumber").toUtf8(), "T1");
}

// No failed call may stop the build: the counts below show that all definitions were still
// attempted, though none produced a table. Seeding has to get through the same refusals.
TEST_F(SchemaBuildTest, DisconnectedDatabaseGetsNothingAndTheBuildRunsToItsEnd)
{
    FakeDatabase database;
    database.connected = false;
    buildDatabaseSchema(database);
    seedDatabase(database);
    EXPECT_TRUE(database.tables.empty());
    EXPECT_EQ(database.appendedTables.size(), 85u);
    EXPECT_EQ(database.appendedColumns.size(), expectedColumns().size());
}
