/*
 * Repeats the schema checks on the real file engine, where the result is read back through the
 * engine's own queries or as the raw bytes of the file. The tests cover a new database, a second
 * build with seeding, an older table that lacks columns, and texts that must fit their columns. A
 * byte comparison needs the database closed before the file is read and reopened before it is used
 * again.
 */
#include "DatabaseRows.h"

#include "SchemaFixture.h"
#include "TestDatabase.h"

#include "data/vokDb.h"
#include "framework/TableStructure.h"
#include "framework/vokString.h"
#include "platform/Paths.h"
#include "schema/DatabaseSchema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

namespace {

// Turns a zero-terminated UTF-16 name from a TableStructure into UTF-8, so it can be compared with
// the fixture's text.
std::string nameOf(const char16_t* characters)
{
    return vokString(characters).toUtf8();
}

// Gives an empty string when the path cannot be mapped or the file cannot be opened, so a caller
// must rule out empty content before comparing two results. Binary mode keeps line-end bytes as
// they are.
std::string fileContent(const std::string& windowsPath)
{
    std::optional<plat::HostPath> host = plat::mapPath(vokString::fromUtf8(windowsPath).getBuffer());
    if (!host)
        return {};
    std::ifstream stream(host->path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

class SchemaFileEngineTest : public ::testing::Test {
protected:
    // With no provider set, a build has no application database for its upgrade step. A test that
    // wants the step sets one itself.
    void SetUp() override { setApplicationDatabaseProvider(nullptr); }
    void TearDown() override { setApplicationDatabaseProvider(nullptr); }
};

}

TEST_F(SchemaFileEngineTest, NewDatabaseHoldsEveryTableAndColumnOfTheFixture)
{
    TestDatabase test(Backend::FileEngine);
    vokDatabase& database = test.database();
    ASSERT_TRUE(database.IsConnected());
    buildDatabaseSchema(database);

    // The engine lists its tables newest first.
    std::vector<vokString> listed;
    ASSERT_TRUE(database.getTablesList(&listed));
    std::vector<std::string> created;
    // Walks the list backwards to get creation order, which is the order of the fixture.
    for (auto it = listed.rbegin(); it != listed.rend(); ++it)
        created.push_back(it->toUtf8());
    // This table is there before the build's own, so it comes first: 1 + 85 gives the 86 asserted
    // below.
    std::vector<std::string> expected { "system_locations_table1234" };
    for (const std::string& table : expectedTables())
        expected.push_back(table);
    ASSERT_EQ(expected.size(), 86u);
    EXPECT_EQ(created, expected);

    for (const std::string& table : expectedTables()) {
        SCOPED_TRACE(table);
        auto structure = std::make_unique<TableStructure>();
        ASSERT_TRUE(database.GetTableInformation(structure.get(), vokString::fromUtf8(table)));
        const std::vector<ExpectedColumn> columns = expectedColumnsOf(table);
        // The two extra columns are locationid and isactive, which the fixture leaves out:
        // customers has 47 fixture columns and so 49 here. Being an ASSERT, it also guards the
        // indexing below.
        ASSERT_EQ(structure->columnCount, static_cast<int>(columns.size()) + 2);
        EXPECT_EQ(nameOf(structure->columnNames[0]), "locationid");
        EXPECT_EQ(structure->columnSizes[0], 20);
        EXPECT_EQ(nameOf(structure->columnNames[1]), "isactive");
        EXPECT_EQ(structure->columnSizes[1], 1);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const ExpectedColumn& want = columns[i];
            SCOPED_TRACE(want.column);
            EXPECT_EQ(nameOf(structure->columnNames[i + 2]), want.column);
            // A number column is declared with size 0, but the engine reports 15 for it.
            EXPECT_EQ(structure->columnSizes[i + 2], want.numeric ? 15 : want.size);
            EXPECT_EQ(structure->numericFlags[i + 2], want.numeric ? 1 : 0);
        }
    }
}

TEST_F(SchemaFileEngineTest, SecondBuildAndSeedingChangeNoByteAndLoseNoRow)
{
    TestDatabase test(Backend::FileEngine);
    vokDatabase& database = test.database();
    buildDatabaseSchema(database);
    seedDatabase(database);
    ASSERT_TRUE(addRow(database, "customers", { { "identitycustomerno", "7" }, { "customername", "Ada" } }));
    ASSERT_TRUE(addRow(database, "invoice_header", { { "identityinvoiceno", "3" }, { "sdate", "20240105" } }));
    // The detail's date differs from its header's, so a second build that copied one onto the
    // other would change the file and fail the comparison.
    ASSERT_TRUE(addRow(database, "invoice_detail", { { "identityinvoiceno", "3" }, { "sdate", "20240106" } }));
    ASSERT_TRUE(test.close());
    const std::string before = fileContent(test.path());
    // Two unreadable files would both give an empty string and compare equal, so this keeps the
    // last check meaningful.
    ASSERT_FALSE(before.empty());

    ASSERT_TRUE(test.reopen());
    vokDatabase* application = &database;
    // A lambda without captures can still read a static local, which is how the provider gets at
    // this test's database. Unlike the first build, the second one therefore has an application
    // database for its upgrade step.
    static vokDatabase* s_application;
    s_application = application;
    setApplicationDatabaseProvider([] { return s_application; });
    buildDatabaseSchema(database);
    vokString lastError;
    (void)database.GetLastErrorText(&lastError);
    // Read before seeding, which may leave another text. It shows that the second build really
    // attempted its definitions.
    EXPECT_EQ(lastError.toUtf8(), "Column already exists!");
    seedDatabase(database);
    ASSERT_TRUE(test.close());
    // EXPECT_TRUE on the comparison keeps a failure from printing both files in full, as EXPECT_EQ
    // would.
    EXPECT_TRUE(fileContent(test.path()) == before);
}

TEST_F(SchemaFileEngineTest, OlderTableGetsExactlyItsMissingColumnsAndKeepsItsRows)
{
    TestDatabase test(Backend::FileEngine);
    vokDatabase& database = test.database();
    // An older fueltanks, stored in another letter case, with two of its columns and a row.
    ASSERT_TRUE(database.AppendTable("FuelTanks"));
    ASSERT_TRUE(database.AppendColumn("FuelTanks", "tanklocation", 4, 100, 20, 0, 0, 0, 0, 0, vokString()));
    ASSERT_TRUE(database.AppendColumn("FuelTanks", "TankNumber", 4, 100, 20, 0, 0, 0, 0, 0, vokString()));
    ASSERT_TRUE(addRow(database, "fueltanks", { { "tanknumber", "T1" }, { "tanklocation", "north" } }));

    buildDatabaseSchema(database);
    std::vector<vokString> listed;
    ASSERT_TRUE(database.getTablesList(&listed));
    // The comparison ignores case, so it finds the stored "FuelTanks". A second table created as
    // "fueltanks" would make the count 2.
    EXPECT_EQ(std::count_if(listed.begin(), listed.end(),
                  [](const vokString& name) { return name.compare(vokString("fueltanks")) == 0; }),
        1);

    std::vector<vokString> names;
    ASSERT_TRUE(database.getTableColumnsList("fueltanks", &names));
    std::vector<std::string> got;
    for (const vokString& name : names)
        got.push_back(name.toUtf8());
    std::vector<std::string> want { "locationid", "isactive", "tanklocation", "TankNumber" };
    for (const ExpectedColumn& column : expectedColumnsOf("fueltanks")) {
        if (column.column != "tanklocation" && column.column != "tanknumber")
            want.push_back(column.column);
    }
    EXPECT_EQ(got, want);
    auto rows = readRows(database, "fueltanks", { "tanknumber", "tanklocation", "tankvolume" });
    // Must stop the test on failure, since rows[0] is read next.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["tanknumber"], "T1");
    EXPECT_EQ(rows[0]["tanklocation"], "north");
    // The column was added after the row was written, so the old row has no value for it and reads
    // as empty.
    EXPECT_EQ(rows[0]["tankvolume"], "");
}

TEST_F(SchemaFileEngineTest, TextsKeepTheirFullLengthWhereScreensCopyThemAcross)
{
    TestDatabase test(Backend::FileEngine);
    vokDatabase& database = test.database();
    buildDatabaseSchema(database);
    // A job title fills its column; the employee's copy of it must keep it whole.
    const std::string title = "Assistant Manager II";
    // Guards the test data: a shorter title would still pass if the employee's column were too
    // narrow.
    ASSERT_EQ(title.size(), 20u);
    ASSERT_TRUE(addRow(database, "employment_positions", { { "position", title } }));
    ASSERT_TRUE(addRow(database, "employee", { { "identityemployeeno", "2" }, { "workposition", title } }));
    EXPECT_EQ(readColumn(database, "employment_positions", "position"), std::vector<std::string> { title });
    EXPECT_EQ(readColumn(database, "employee", "workposition"), std::vector<std::string> { title });
    // The widest text column keeps all of its characters.
    const std::string term(400, 'x');
    ASSERT_TRUE(addRow(database, "consentterms", { { "termtext", term } }));
    // Compares the whole text, so losing even the last of the 400 characters fails.
    EXPECT_EQ(readColumn(database, "consentterms", "termtext"), std::vector<std::string> { term });
}
