/*
 * Checks that upgradeDetailDates copies a header's date into detail rows with the same key whose
 * own date is shorter than eight characters. The shared fixture builds the schema and then
 * registers a provider, through which the upgrade finds the test's database. One suite runs on
 * both back ends; the other needs the operation log, the table list and the connection switch of
 * FakeDatabase. Rows go in through addRow and the results come back through readColumn.
 */
#include "DatabaseRows.h"
#include "FakeDatabase.h"
#include "TestDatabase.h"

#include "framework/vokApplication.h"
#include "schema/DatabaseSchema.h"

#include <gtest/gtest.h>

namespace {

// testDatabase takes no arguments, so this pointer tells it which database to return. A test can
// redirect the upgrade by changing the pointer alone.
vokDatabase* s_database { nullptr };
vokDatabase* testDatabase() { return s_database; }

// Names a header table, its detail table and the key column that both have, so one set of cases
// can serve each pair.
struct DocumentPair {
    const char* header;
    const char* detail;
    const char* key;
};

const DocumentPair kPairs[] = {
    { "layaway_header", "layaway", "identitylayawayno" },
    { "returns_header", "returns", "identityinvoiceno" },
    { "invoice_header", "invoice_detail", "identityinvoiceno" },
    { "purchase_order_header", "purchase_order", "identityorderno" },
};

// A freshly built database that the upgrade step sees as the application's.
template <typename Base>
class UpgradeFixture : public Base {
protected:
    // buildDatabaseSchema runs the upgrade too, so no provider may be registered while the schema
    // is built. The pointer is set before the provider that reads it.
    void SetUp() override
    {
        setApplicationDatabaseProvider(nullptr);
        buildDatabaseSchema(database());
        s_database = &database();
        setApplicationDatabaseProvider(testDatabase);
    }
    // The provider is removed before the pointer is cleared, and both happen while the fixture's
    // database still exists.
    void TearDown() override
    {
        setApplicationDatabaseProvider(nullptr);
        s_database = nullptr;
    }
    // The database is a member of the derived fixture. SetUp may call this because the whole
    // object has been constructed by then, which would not hold in the constructor of the base.
    virtual vokDatabase& database() = 0;
};

// The test parameter selects the back end, and each test gets a new TestDatabase.
class DetailDateUpgradeTest : public UpgradeFixture<::testing::TestWithParam<Backend>> {
protected:
    vokDatabase& database() override { return m_test.database(); }
    TestDatabase m_test { GetParam() };
};

// What only the in-memory database can count or take away.
class DetailDateUpgradeFaultTest : public UpgradeFixture<::testing::Test> {
protected:
    vokDatabase& database() override { return m_database; }
    FakeDatabase m_database;
};

}

INSTANTIATE_TEST_SUITE_P(Backends, DetailDateUpgradeTest, ::testing::Values(Backend::Fake, Backend::FileEngine),
    [](const ::testing::TestParamInfo<Backend>& info) { return backendName(info.param); });

// One document per case, in each of the four header/detail pairs.
TEST_P(DetailDateUpgradeTest, FillsIncompleteDetailDatesFromTheHeader)
{
    // The two active flags show that rows marked "N" take part in the upgrade like the others,
    // both as header and as detail.
    struct Case {
        const char* name;
        const char* headerDate;
        const char* headerActive;
        const char* detailDate;
        const char* detailActive;
        const char* expected;
    };
    // A detail date counts as complete from eight characters on, and a header date must have at
    // least eight to be copied. So "2024010" in the detail is replaced, but the same seven
    // characters in the header leave the detail empty.
    const Case cases[] = {
        { "empty detail date", "20240105", "Y", "", "Y", "20240105" },
        { "short detail date", "20240105", "Y", "2024", "Y", "20240105" },
        { "seven characters", "20240105", "Y", "2024010", "Y", "20240105" },
        { "complete detail date kept", "20240105", "Y", "20231231", "Y", "20231231" },
        { "short header date", "2024010", "Y", "", "Y", "" },
        { "empty header date", "", "Y", "1", "Y", "1" },
        { "long header date copied whole", "2024010512", "Y", "", "Y", "2024010512" },
        { "hidden header", "20240105", "N", "", "Y", "20240105" },
        { "hidden detail", "20240105", "Y", "", "N", "20240105" },
    };
    for (const DocumentPair& pair : kPairs) {
        // The numbers start again at 100 for each pair, which is possible because each pair has
        // its own tables. The nine cases take 100 to 108.
        int key = 100;
        for (const Case& c : cases) {
            std::string number = std::to_string(key++);
            ASSERT_TRUE(addRow(database(), pair.header,
                { { pair.key, number }, { "sdate", c.headerDate }, { "isactive", c.headerActive } }));
            ASSERT_TRUE(addRow(database(), pair.detail,
                { { pair.key, number }, { "sdate", c.detailDate }, { "isactive", c.detailActive } }));
        }
    }

    upgradeDetailDates();

    for (const DocumentPair& pair : kPairs) {
        std::vector<std::string> dates = readColumn(database(), pair.detail, "sdate");
        // The sizes must agree before dates[i] is read. The comparison by index also relies on the
        // rows coming back in the order in which they were added.
        ASSERT_EQ(dates.size(), std::size(cases)) << pair.detail;
        for (std::size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(dates[i], cases[i].expected) << pair.detail << ": " << cases[i].name;
    }
}

TEST_P(DetailDateUpgradeTest, FirstHeaderOfAKeyWinsAndOtherKeysStayUntouched)
{
    // Two headers share key 5. The details must take 20240101 from the first one and not 20240202
    // from the second.
    ASSERT_TRUE(addRow(database(), "invoice_header", { { "identityinvoiceno", "5" }, { "sdate", "20240101" } }));
    ASSERT_TRUE(addRow(database(), "invoice_header", { { "identityinvoiceno", "5" }, { "sdate", "20240202" } }));
    ASSERT_TRUE(addRow(database(), "invoice_detail", { { "identityinvoiceno", "5" } }));
    ASSERT_TRUE(addRow(database(), "invoice_detail", { { "identityinvoiceno", "5" }, { "sdate", "" } }));
    ASSERT_TRUE(addRow(database(), "invoice_detail", { { "identityinvoiceno", "6" } }));
    // As a number this key would equal 5. The expected empty date shows that keys are compared as
    // text.
    ASSERT_TRUE(addRow(database(), "invoice_detail", { { "identityinvoiceno", "05" } }));

    upgradeDetailDates();
    EXPECT_EQ(readColumn(database(), "invoice_detail", "sdate"),
        (std::vector<std::string> { "20240101", "20240101", "", "" }));
}

TEST_F(DetailDateUpgradeFaultTest, SecondRunAndCompleteDocumentsWriteNothing)
{
    ASSERT_TRUE(addRow(m_database, "returns_header", { { "identityinvoiceno", "9" }, { "sdate", "20240301" } }));
    ASSERT_TRUE(addRow(m_database, "returns", { { "identityinvoiceno", "9" } }));
    ASSERT_TRUE(addRow(m_database, "returns", { { "identityinvoiceno", "9" } }));
    ASSERT_TRUE(addRow(m_database, "layaway_header", { { "identitylayawayno", "3" }, { "sdate", "20240301" } }));
    ASSERT_TRUE(addRow(m_database, "layaway", { { "identitylayawayno", "3" }, { "sdate", "20240302" } }));

    // addRow calls RecordsetUpdate as well, so the count is taken after the rows are in and only
    // the difference is checked.
    int updates = m_database.countOf("RecordsetUpdate");
    upgradeDetailDates();
    // Both lines of the return are written by one update; the complete layaway line by none.
    EXPECT_EQ(m_database.countOf("RecordsetUpdate"), updates + 1);
    EXPECT_EQ(readColumn(m_database, "returns", "sdate"), (std::vector<std::string> { "20240301", "20240301" }));

    // The first run has completed the dates, so a second one must find nothing to write.
    updates = m_database.countOf("RecordsetUpdate");
    upgradeDetailDates();
    EXPECT_EQ(m_database.countOf("RecordsetUpdate"), updates);
}

TEST_F(DetailDateUpgradeFaultTest, MissingOrUnreachableDatabaseChangesNothing)
{
    // This pair is ready to be upgraded, so a run that wrongly reached m_database would show in
    // the detail date.
    ASSERT_TRUE(addRow(m_database, "invoice_header", { { "identityinvoiceno", "5" }, { "sdate", "20240101" } }));
    ASSERT_TRUE(addRow(m_database, "invoice_detail", { { "identityinvoiceno", "5" } }));

    // Header tables that are missing are passed over.
    std::erase_if(m_database.tables, [](const FakeDatabase::Table& table) {
        return table.name.toUtf8() == "layaway_header" || table.name.toUtf8() == "returns_header";
    });
    // The start-up rebuild: the application's database exists but is not connected yet.
    FakeDatabase unconnected;
    // An unconnected FakeDatabase refuses CreateRecordset, and the upgrade must not try to open a
    // table after that.
    unconnected.connected = false;
    s_database = &unconnected;
    upgradeDetailDates();
    EXPECT_EQ(unconnected.countOf("RecordsetOpen"), 0);
    // Without a provider the upgrade turns to the database of theApplication, which this test does
    // not set.
    setApplicationDatabaseProvider(nullptr);
    upgradeDetailDates();
    EXPECT_EQ(readColumn(m_database, "invoice_detail", "sdate"), std::vector<std::string> { "" });

    s_database = &m_database;
    setApplicationDatabaseProvider(testDatabase);
    // With the right database back in place, the invoice pair is upgraded although two of the
    // header tables are gone.
    upgradeDetailDates();
    EXPECT_EQ(readColumn(m_database, "invoice_detail", "sdate"), std::vector<std::string> { "20240101" });
    // Failed opens are included in this balance: a recordset must be closed even when its header
    // table is missing.
    EXPECT_EQ(m_database.countOf("CreateRecordset") - m_database.countOf("RecordsetClose"), 0);
}

TEST_P(DetailDateUpgradeTest, RebuildOnTheApplicationDatabaseUpgradesIt)
{
    ASSERT_TRUE(addRow(database(), "purchase_order_header", { { "identityorderno", "1" }, { "sdate", "20240101" } }));
    ASSERT_TRUE(addRow(database(), "purchase_order", { { "identityorderno", "1" } }));
    // Building over an existing schema keeps its rows. This time a provider is registered, so the
    // upgrade inside the build reaches them.
    buildDatabaseSchema(database());
    EXPECT_EQ(readColumn(database(), "purchase_order", "sdate"), std::vector<std::string> { "20240101" });
}

TEST_P(DetailDateUpgradeTest, WithoutAProviderTheApplicationsDatabaseIsUpgraded)
{
    ASSERT_TRUE(addRow(database(), "layaway_header", { { "identitylayawayno", "4" }, { "sdate", "20240404" } }));
    ASSERT_TRUE(addRow(database(), "layaway", { { "identitylayawayno", "4" } }));
    setApplicationDatabaseProvider(nullptr);
    theApplication.setDatabase(&database());
    upgradeDetailDates();
    // theApplication outlives the fixture, so it must not keep a pointer to the fixture's
    // database.
    theApplication.setDatabase(nullptr);
    EXPECT_EQ(readColumn(database(), "layaway", "sdate"), std::vector<std::string> { "20240404" });
}
