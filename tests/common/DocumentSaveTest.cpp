#include "common/DocumentSave.h"
#include "data/vokDb.h"
#include "framework/ScopedRecordset.h"
#include "platform/MessageBox.h"

#include "support/FaultSweep.h"
#include "support/SetupScreenSupport.h"
#include "support/TestServerProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace setup_test;

namespace {

using Table = std::vector<std::vector<std::string>>;

// Two tables written as one unit: a pay type and a tax type.
class DocumentSaveTest : public SetupScreenTest {
protected:
    void SetUp() override
    {
        SetupScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        clearTable(u"Payroll_Pay_Type");
        clearTable(u"Payroll_Tax_Types");
        addRow(u"Payroll_Pay_Type", { { u"PayTypeId", u"1" }, { u"PayTypeName", u"Regular" } });
        addRow(u"Payroll_Tax_Types", { { u"TaxId", u"4" }, { u"TaxName", u"Federal" }, { u"TaxRate", u"10.00" } });
    }

    Table stored()
    {
        Table all = rows(u"Payroll_Pay_Type", { u"PayTypeId", u"PayTypeName" });
        for (auto& row : rows(u"Payroll_Tax_Types", { u"TaxId", u"TaxName", u"TaxRate" }))
            all.push_back(row);
        return all;
    }

    // Renames the pay type, adds one and changes the tax rate: three writes to two tables.
    bool writeBoth()
    {
        ScopedRecordset pay(&database());
        if (!pay.open(u"Payroll_Pay_Type") || !pay.moveFirst() || !pay.setField(u"PayTypeName", u"Standard")
            || !pay.addRow() || !pay.setField(u"PayTypeId", u"2") || !pay.setField(u"PayTypeName", u"Overtime")
            || !pay.update())
            return false;
        ScopedRecordset tax(&database());
        return tax.open(u"Payroll_Tax_Types") && tax.moveFirst() && tax.setField(u"TaxRate", u"12.00") && tax.update();
    }

    const Table kBefore = { { "1", "Regular" }, { "4", "Federal", "10.00" } };
    const Table kAfter = { { "1", "Standard" }, { "2", "Overtime" }, { "4", "Federal", "12.00" } };
};

TEST_P(DocumentSaveTest, ACommittedUnitKeepsEveryWrite)
{
    DocumentSave save(&database());
    Status begun = save.begin();
    ASSERT_TRUE(begun) << begun.text().toUtf8();
    ASSERT_TRUE(writeBoth());
    Status committed = save.commit();
    ASSERT_TRUE(committed) << committed.text().toUtf8();
    EXPECT_TRUE(save.finished());
    EXPECT_EQ(stored(), kAfter);
}

// A failure, or a unit that ends uncommitted, takes back every write of both tables; the
// failure's reason stays the database's last error after the rollback.
TEST_P(DocumentSaveTest, AFailedOrAbandonedUnitTakesEveryWriteBack)
{
    {
        DocumentSave save(&database());
        ASSERT_TRUE(save.begin());
        ASSERT_TRUE(writeBoth());
        Status failed = save.fail(Status::failure(u"The tax rate is refused."));
        EXPECT_FALSE(failed.ok());
        EXPECT_EQ(failed.text().toUtf8(), "The tax rate is refused.") << "the rollback adds no note";
        vokString last;
        ASSERT_EQ(database().GetLastErrorText(&last), 1);
        EXPECT_EQ(last.toUtf8(), "The tax rate is refused.");
        Status committed = save.commit();
        EXPECT_FALSE(committed) << "a failed unit commits nothing";
        EXPECT_EQ(committed.text().toUtf8(), "The tax rate is refused.");
    }
    EXPECT_EQ(stored(), kBefore);
    {
        DocumentSave save(&database());
        ASSERT_TRUE(save.begin());
        ASSERT_TRUE(writeBoth());
    }
    EXPECT_EQ(stored(), kBefore) << "the destructor rolls back";

    DocumentSave save(&database());
    ASSERT_TRUE(save.begin());
    ASSERT_TRUE(writeBoth());
    Status failed = save.failWith(u"The types could not be saved.");
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.text().toUtf8().rfind("The types could not be saved.", 0), 0u) << failed.text().toUtf8();
    EXPECT_EQ(stored(), kBefore);

    DocumentSave again(&database());
    ASSERT_TRUE(again.begin()) << "a rolled back unit leaves the database free for the next";
    ASSERT_TRUE(writeBoth());
    Status committed = again.commit();
    ASSERT_TRUE(committed) << committed.text().toUtf8();
    EXPECT_EQ(stored(), kAfter);
}

// A commit that fails ends the unit with the database's own reason: the writes are taken back
// (not reported as left behind), and the next unit starts and commits. The file engine fails the
// journal's write, the one that makes the unit durable; the server a check deferred to the commit.
TEST_P(DocumentSaveTest, AFailedCommitTakesEveryWriteBackAndSaysWhy)
{
    if (GetParam() == Engine::Postgres) {
        (void)m_database->query("CREATE OR REPLACE FUNCTION refuse_commit() RETURNS trigger LANGUAGE plpgsql AS "
                                "$$BEGIN RAISE EXCEPTION 'the commit is refused'; END$$");
        (void)m_database->query("CREATE CONSTRAINT TRIGGER refuse_commit AFTER UPDATE ON Payroll_Tax_Types "
                                "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION refuse_commit()");
    }
    bool committed = true;
    vokString reason;
    {
        DocumentSave save(&database());
        ASSERT_TRUE(save.begin());
        ASSERT_TRUE(writeBoth());
        if (GetParam() == Engine::File) {
            plat::FaultFileDriver faults(plat::fileDriver());
            testing_support::FaultRun run(
                faults, { plat::FaultOperations::Write, 1, plat::FaultKind::Fail, plat::FaultPersistence::Once });
            committed = run.underFault([&] {
                Status status = save.commit();
                reason = status.text();
                return status.ok();
            });
            EXPECT_TRUE(run.injected());
        } else {
            Status status = save.commit();
            committed = status.ok();
            reason = status.text();
            (void)m_database->query("DROP TRIGGER refuse_commit ON Payroll_Tax_Types");
        }
        EXPECT_TRUE(save.finished());
    }
    EXPECT_FALSE(committed);
    EXPECT_GT(reason.length(), 0);
    EXPECT_EQ(reason.toUtf8().find("could not be rolled back"), std::string::npos) << reason.toUtf8();
    EXPECT_EQ(stored(), kBefore);
    DocumentSave again(&database());
    Status begun = again.begin();
    ASSERT_TRUE(begun) << begun.text().toUtf8();
    ASSERT_TRUE(writeBoth());
    Status recommitted = again.commit();
    ASSERT_TRUE(recommitted) << recommitted.text().toUtf8();
    EXPECT_EQ(stored(), kAfter);
}

// One unit at a time: a second one started inside it fails with a reason, and the first one
// still commits.
TEST_P(DocumentSaveTest, AUnitInsideAnotherIsRefused)
{
    DocumentSave outer(&database());
    ASSERT_TRUE(outer.begin());
    {
        DocumentSave inner(&database());
        Status begun = inner.begin();
        EXPECT_FALSE(begun);
        EXPECT_GT(begun.text().length(), 0);
    }
    ASSERT_TRUE(writeBoth());
    Status committed = outer.commit();
    ASSERT_TRUE(committed) << committed.text().toUtf8();
    EXPECT_EQ(stored(), kAfter);

    DocumentSave none(nullptr);
    Status begun = none.begin();
    EXPECT_FALSE(begun);
    EXPECT_EQ(begun.text().toUtf8(), "No database is open.");
}

// A write of the file engine that fails at any point of the unit leaves both tables as before;
// a unit that answers success holds all of it.
TEST_P(DocumentSaveTest, AFaultAtAnyWriteLeavesBothTablesWholeOrAsBefore)
{
    if (GetParam() != Engine::File)
        GTEST_SKIP() << "the server's rollback is tested above";
    for (const auto& sweep : testing_support::kStandardSweeps) {
        int failures = 0;
        testing_support::sweepFaults(sweep, plat::FaultOperations::Write, [&](testing_support::FaultRun& run) {
            clearTable(u"Payroll_Pay_Type");
            clearTable(u"Payroll_Tax_Types");
            addRow(u"Payroll_Pay_Type", { { u"PayTypeId", u"1" }, { u"PayTypeName", u"Regular" } });
            addRow(u"Payroll_Tax_Types", { { u"TaxId", u"4" }, { u"TaxName", u"Federal" }, { u"TaxRate", u"10.00" } });
            vokString reason;
            bool done = run.underFault([&] {
                DocumentSave save(&database());
                bool ok = save.begin() && writeBoth() && save.commit();
                if (!ok)
                    reason = save.fail().text();
                return ok;
            });
            if (!done) {
                ++failures;
                EXPECT_GT(reason.length(), 0) << "a failure tells why";
                // A disk that kept failing may have kept the rollback from writing: the next
                // open of the database takes the unit back.
                if (sweep.persistence == plat::FaultPersistence::Persistent) {
                    ASSERT_TRUE(m_database->reopen());
                }
            }
            EXPECT_EQ(stored(), done ? kAfter : kBefore) << reason.toUtf8();
        });
        EXPECT_GT(failures, 0) << sweep.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DocumentSaveTest, testing::ValuesIn(allEngines()), engineName);

// A file database of its own folder of the test root with the table doc (name), holding "a".
vokString docDatabase(const std::string& folder)
{
    std::filesystem::create_directories(std::filesystem::path(std::getenv("VOKGAS_ROOT")) / "c" / folder);
    vokString path = vokString::fromUtf8("C:\\" + folder + "\\shop.vdb");
    vokDb local;
    EXPECT_EQ(local.CreateDatabase(vokString(), path, vokString()), 1);
    EXPECT_EQ(local.OpenDatabase(path, 0, vokString()), 1);
    EXPECT_EQ(local.AppendTable(u"doc"), 1);
    EXPECT_EQ(local.AppendColumn(u"doc", u"name", 4, 100, 10, 0, 0, 0, 0, 0, vokString()), 1);
    ScopedRecordset row(&local);
    EXPECT_TRUE(row.openEmpty(u"doc") && row.addRow() && row.setField(u"name", u"a") && row.update());
    (void)row.close();
    EXPECT_EQ(local.CloseDatabase(), 1);
    return path;
}

std::vector<std::string> docNames(vokDatabase& database)
{
    std::vector<std::string> names;
    ScopedRecordset rows(&database);
    if (!rows.open(u"doc"))
        return { "(doc cannot be read)" };
    for (bool more = rows.moveFirst(); more; more = rows.moveNext())
        names.push_back(rows.field(u"name").toUtf8());
    return names;
}

// Through the database server: a server that keeps units takes a failed save back whole. An
// older server that does not know them makes the save go write by write: the save still starts
// and commits, and a failed one says that its writes stay.
TEST(DocumentSaveThroughServerTest, AFailedSaveIsTakenBackWholeOnlyWhereTheServerKeepsUnits)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver boxesGuard(boxes);
    struct Case {
        const char* name;
        filedb_test::ServerUnits units;
        bool oneUnit;
        std::vector<std::string> afterTheFailure;
    };
    const Case cases[] = {
        { "a server that keeps units", filedb_test::ServerUnits::Kept, true, { "a" } },
        { "an older server", filedb_test::ServerUnits::NotKnown, false, { "a", "b" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vokString path = docDatabase(c.oneUnit ? "docunits" : "docnounits");
        filedb_test::TestServerProcess server(c.units);
        ASSERT_TRUE(server.ready());
        vokDb client;
        ASSERT_EQ(client.OpenDatabase(path, 1, u"srv"), 1);
        {
            DocumentSave save(&client);
            Status begun = save.begin();
            ASSERT_TRUE(begun) << begun.text().toUtf8();
            EXPECT_EQ(client.keepsTransactions(), c.oneUnit);
            EXPECT_EQ(save.takesWritesBack(), c.oneUnit);
            ScopedRecordset row(&client);
            ASSERT_TRUE(row.openEmpty(u"doc") && row.addRow() && row.setField(u"name", u"b") && row.update());
            std::string reason = save.fail(Status::failure(u"The document is refused.")).text().toUtf8();
            EXPECT_EQ(reason.rfind("The document is refused.", 0), 0u) << reason;
            EXPECT_EQ(reason.find("could not be rolled back: the database server takes no transactions") != std::string::npos,
                !c.oneUnit)
                << reason;
        }
        EXPECT_EQ(docNames(client), c.afterTheFailure);
        DocumentSave save(&client);
        Status begun = save.begin();
        ASSERT_TRUE(begun) << begun.text().toUtf8();
        ScopedRecordset row(&client);
        ASSERT_TRUE(row.openEmpty(u"doc") && row.addRow() && row.setField(u"name", u"c") && row.update());
        (void)row.close();
        Status committed = save.commit();
        ASSERT_TRUE(committed) << committed.text().toUtf8();
        std::vector<std::string> names = c.afterTheFailure;
        names.push_back("c");
        EXPECT_EQ(docNames(client), names);
    }
    EXPECT_TRUE(boxes.asked().empty());
}
}
