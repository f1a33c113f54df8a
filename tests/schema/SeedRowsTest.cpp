/*
 * Compares what seedDatabase leaves in three tables with the rows the fixture expects. The
 * parameterised suite runs its tests on the in-memory fake and on the file engine; the plain suite
 * holds the fake directly, because it needs the call counts and the switches that make calls fail.
 * Both build the schema before a test starts, so seeding meets empty tables unless the test adds a
 * row or removes a table first. Whole vectors are compared, so the order of the rows counts as
 * well as their content.
 */
#include "DatabaseRows.h"
#include "FakeDatabase.h"
#include "SchemaFixture.h"
#include "TestDatabase.h"

#include "schema/DatabaseSchema.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const std::vector<std::string> kSeededTables { "identitykeys", "application_tasks", "states" };

// The first expected row supplies the names, so the rows of a table must list the same columns in
// the same order, and there must be at least one row.
std::vector<std::string> columnsOf(const std::string& table)
{
    std::vector<std::string> columns;
    const std::vector<ExpectedSeedRow> rows = expectedSeedRowsOf(table);
    for (const auto& [column, value] : rows.front().values)
        columns.push_back(column);
    return columns;
}

// The seeded columns of every row of a table, as the fixture writes them.
std::vector<RowValues> seededRows(vokDatabase& database, const std::string& table)
{
    std::vector<RowValues> rows;
    for (auto& row : readRows(database, table, columnsOf(table))) {
        // The values are put back into the fixture's column order, because comparing vectors of
        // pairs depends on that order.
        RowValues values;
        for (const std::string& column : columnsOf(table))
            values.emplace_back(column, row[column]);
        rows.push_back(values);
    }
    return rows;
}

std::vector<RowValues> fixtureRows(const std::string& table)
{
    std::vector<RowValues> rows;
    for (const ExpectedSeedRow& row : expectedSeedRowsOf(table))
        rows.push_back(row.values);
    return rows;
}

// Counts rather than finds, so that a name seeded twice is noticed too.
int countOf(const std::vector<std::string>& values, const std::string& value)
{
    return static_cast<int>(std::count(values.begin(), values.end(), value));
}

// Checks the form only: 20240517 passes, and so would 99999999. The size test also rejects an
// empty string, for which all_of alone would return true.
bool isDate(const std::string& text)
{
    return text.size() == 8 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Seeding a freshly built database of each back end.
class SeedRowsTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        setApplicationDatabaseProvider(nullptr);
        buildDatabaseSchema(database);
    }

    // Must stay above the reference, which is bound to this object; members are initialised in the
    // order of their declaration.
    TestDatabase test { GetParam() };
    vokDatabase& database { test.database() };
};

// Failures that only the in-memory database can be told to make.
class SeedRowsFaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setApplicationDatabaseProvider(nullptr);
        buildDatabaseSchema(database);
    }

    // Held by its concrete type, so that tests can reach the tables, the call counts and the
    // failure switches.
    FakeDatabase database;
};

}

INSTANTIATE_TEST_SUITE_P(Backends, SeedRowsTest, ::testing::Values(Backend::Fake, Backend::FileEngine),
    [](const ::testing::TestParamInfo<Backend>& info) { return backendName(info.param); });

TEST_P(SeedRowsTest, NewDatabaseGetsEveryFixtureRowInOrder)
{
    // Pinning the sizes keeps a fixture that lost rows from passing just because the seeding lost
    // the same ones.
    ASSERT_EQ(expectedSeedRowsOf("identitykeys").size(), 28u);
    ASSERT_EQ(expectedSeedRowsOf("application_tasks").size(), 80u);
    ASSERT_EQ(expectedSeedRowsOf("states").size(), 51u);

    seedDatabase(database);
    for (const std::string& table : kSeededTables) {
        SCOPED_TRACE(table);
        EXPECT_EQ(seededRows(database, table), fixtureRows(table));
        for (const std::string& created : readColumn(database, table, "CreatedDate"))
            EXPECT_TRUE(isDate(created)) << created;
    }
}

TEST_P(SeedRowsTest, SecondRunAddsNothing)
{
    seedDatabase(database);
    seedDatabase(database);
    for (const std::string& table : kSeededTables)
        EXPECT_EQ(seededRows(database, table), fixtureRows(table)) << table;
}

TEST_F(SeedRowsFaultTest, SecondRunWritesNothing)
{
    seedDatabase(database);
    const int updates = database.countOf("RecordsetUpdate");
    seedDatabase(database);
    EXPECT_EQ(database.countOf("RecordsetUpdate"), updates);
    // The count covers both runs, so 28 + 80 + 51 = 159 added rows means that the second run added
    // none.
    EXPECT_EQ(database.countOf("RecordsetAddRow"), 28 + 80 + 51);
}

TEST_P(SeedRowsTest, ExistingNamesCountAsPresentIgnoringCaseAndSpaces)
{
    struct Case {
        const char* name;
        const char* storedName;
        int addedRows; // identity key rows the seeding adds beside the stored one
        int invoiceRows;
    };
    // A stored name that matches stands in for its seed row: 1 + 27 = 28 rows, none spelled in
    // plain capitals. One that does not match leaves the full list to be added: 1 + 28 = 29 rows.
    const Case cases[] = {
        { "lower case", "identityinvoiceno", 27, 0 },
        { "surrounding spaces", "  IDENTITYINVOICENO  ", 27, 0 },
        { "tab is no space", "\tIDENTITYINVOICENO", 28, 1 },
        { "empty name", "", 28, 1 },
        { "other name", "MYOWNKEY", 28, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hides the fixture's member of the same name. Each case needs its own database, or the
        // rows seeded by the case before would count as present.
        TestDatabase test(GetParam());
        vokDatabase& fresh = test.database();
        buildDatabaseSchema(fresh);
        ASSERT_TRUE(addRow(fresh, "identitykeys", { { "keyname", c.storedName }, { "keyvalue", "57" } }));
        seedDatabase(fresh);
        std::vector<std::string> names = readColumn(fresh, "identitykeys", "keyname");
        ASSERT_EQ(static_cast<int>(names.size()), 1 + c.addedRows);
        EXPECT_EQ(names.front(), c.storedName);
        EXPECT_EQ(readColumn(fresh, "identitykeys", "keyvalue").front(), "57");
        EXPECT_EQ(countOf(names, "IDENTITYINVOICENO"), c.invoiceRows);
    }
}

TEST_P(SeedRowsTest, StatesAreSeededOnlyIntoAnEmptyTable)
{
    // One stored state holds back the whole list, unlike the identity keys, where each absent name
    // is added.
    ASSERT_TRUE(addRow(database, "states", { { "abbreviation", "ON" }, { "statename", "Ontario" } }));
    seedDatabase(database);
    EXPECT_EQ(readColumn(database, "states", "abbreviation"), std::vector<std::string> { "ON" });
}

TEST_P(SeedRowsTest, StateListHasEveryStateAndTheDistrict)
{
    seedDatabase(database);
    std::vector<std::string> codes = readColumn(database, "states", "abbreviation");
    EXPECT_EQ(codes.size(), 51u);
    for (const char* code : { "KS", "KY", "LA", "DC", "WY" })
        EXPECT_EQ(countOf(codes, code), 1) << code;
    // The seeded statename holds the abbreviation, so both columns read alike.
    EXPECT_EQ(readColumn(database, "states", "statename"), codes);
}

TEST_F(SeedRowsFaultTest, MissingTableSkipsOnlyItsOwnLists)
{
    std::erase_if(database.tables, [](const FakeDatabase::Table& table) { return table.name.toUtf8() == "identitykeys"; });
    seedDatabase(database);
    EXPECT_EQ(seededRows(database, "application_tasks"), fixtureRows("application_tasks"));
    EXPECT_EQ(seededRows(database, "states"), fixtureRows("states"));
}

TEST_F(SeedRowsFaultTest, FailedAddRowPassesOverOneNameAndTheNextRunAddsIt)
{
    // The first added row is the one for IDENTITYADDRESSNO, so 28 - 1 = 27 names remain. The
    // second run appends it, which moves it from first place to last.
    database.failingAddRowCalls = { 1 };
    seedDatabase(database);
    std::vector<std::string> names = readColumn(database, "identitykeys", "keyname");
    EXPECT_EQ(names.size(), 27u);
    EXPECT_EQ(countOf(names, "IDENTITYADDRESSNO"), 0);
    EXPECT_EQ(countOf(names, "IDENTITYSHIPCODENO"), 1);

    seedDatabase(database);
    names = readColumn(database, "identitykeys", "keyname");
    EXPECT_EQ(names.size(), 28u);
    EXPECT_EQ(names.back(), "IDENTITYADDRESSNO");
}

TEST_F(SeedRowsFaultTest, RecordsetFailuresEndTheirListQuietly)
{
    database.failingOpenTables = { "application_tasks" };
    seedDatabase(database);
    EXPECT_EQ(seededRows(database, "identitykeys"), fixtureRows("identitykeys"));
    EXPECT_EQ(seededRows(database, "states"), fixtureRows("states"));
    // Cleared before reading back, since the read has to open the same table.
    database.failingOpenTables.clear();
    EXPECT_TRUE(readColumn(database, "application_tasks", "application_task_name").empty());
    // Every opened or failed recordset was closed again.
    EXPECT_EQ(database.countOf("CreateRecordset") - database.countOf("RecordsetClose"), 0);

    FakeDatabase refusing;
    buildDatabaseSchema(refusing);
    refusing.failCreateRecordset = true;
    seedDatabase(refusing);
    // A refused recordset does not stop the seeding: it makes five attempts in all, and opens or
    // closes nothing it did not get.
    EXPECT_EQ(refusing.countOf("CreateRecordset"), 5);
    EXPECT_EQ(refusing.countOf("RecordsetOpen"), 0);
    EXPECT_EQ(refusing.countOf("RecordsetClose"), 0);
}
