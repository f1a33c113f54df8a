// Faults in the file layer under the engine's write and read paths: for every k, the k-th
// read, write or seek fails (once or from then on) or comes up short. Every operation that
// answered success must have done what it said, and the file must reopen with intact chains
// and its other rows untouched.

#include "ChainCheck.h"
#include "FileDbTestSupport.h"

#include "platform/FaultFileDriver.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace filedb_test;

namespace {

using Rows = std::map<std::string, std::string>;

Rows readRows(vokDb& db)
{
    Rows rows;
    int id = 0;
    if (!db.CreateRecordset(&id))
        return rows;
    if (db.RecordsetOpen(id, u"t") && db.RecordsetMoveFirst(id)) {
        do {
            vokString key;
            vokString value;
            if (db.RecordsetGetFieldValue(id, u"k", &key) && db.RecordsetGetFieldValue(id, u"v", &value))
                rows[key.toUtf8()] = value.toUtf8();
        } while (db.RecordsetMoveNext(id));
    }
    (void)db.RecordsetClose(id);
    return rows;
}

bool openRow(vokDb& db, int* id, const char16_t* key)
{
    return db.CreateRecordset(id) && db.RecordsetAddFilterColumn(*id, u"k", u"=", key, 0, 0) && db.RecordsetOpen(*id, u"t")
        && db.RecordsetMoveFirst(*id);
}

struct Scenario {
    const char* name;
    // Runs the operations; true when every one answered success.
    std::function<bool(vokDb&)> run;
    // The rows expected once every operation answered success.
    Rows afterSuccess;
    // Further checks of a successful run on the reopened database.
    std::function<bool(vokDb&)> check;
};

const Rows kStart { { "1", "one" }, { "2", "two" }, { "3", "three" } };

Rows with(Rows rows, const std::string& key, const std::string& value)
{
    if (value.empty())
        rows.erase(key);
    else
        rows[key] = value;
    return rows;
}

std::vector<Scenario> scenarios()
{
    auto always = [](vokDb&) { return true; };
    return {
        { "add a row",
            [](vokDb& db) {
                int id = 0;
                bool done = db.CreateRecordset(&id) && db.RecordsetNew(id, u"t") && db.RecordsetAddRow(id, -1)
                    && db.RecordsetSetFieldValue(id, u"k", u"9", -1) && db.RecordsetSetFieldValue(id, u"v", u"nine", -1)
                    && db.RecordsetUpdate(id, -1);
                return db.RecordsetClose(id) && done;
            },
            with(kStart, "9", "nine"), always },
        { "change a row",
            [](vokDb& db) {
                int id = 0;
                bool done = openRow(db, &id, u"2") && db.RecordsetSetFieldValue(id, u"v", u"deux", -1) && db.RecordsetUpdate(id, -1);
                return db.RecordsetClose(id) && done;
            },
            with(kStart, "2", "deux"), always },
        { "delete a row",
            [](vokDb& db) {
                int id = 0;
                bool done = openRow(db, &id, u"3") && db.RecordsetDeleteCurrentRow(id, -1) && db.RecordsetUpdate(id, -1);
                return db.RecordsetClose(id) && done;
            },
            with(kStart, "3", ""), always },
        { "append a column",
            [](vokDb& db) { return db.AppendColumn(u"t", u"extra", 4, 100, 6, 0, 0, 0, 0, 0, vokString()) == 1; }, kStart,
            [](vokDb& db) {
                std::vector<vokString> columns;
                return db.getTableColumnsList(u"t", &columns) && !columns.empty() && columns.back().equals(u"extra");
            } },
        { "append a table", [](vokDb& db) { return db.AppendTable(u"other") == 1; }, kStart,
            [](vokDb& db) {
                std::vector<vokString> columns;
                return db.getTableColumnsList(u"other", &columns) == 1;
            } },
        { "read the rows", [](vokDb& db) { return readRows(db) == kStart; }, kStart, always },
    };
}

TEST(FileDbFaultTest, NoFailureIsReportedAsSuccess)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver boxesGuard(boxes);
    std::vector<std::uint8_t> fixture;
    {
        Database database("fault-fixture");
        database.addTable(u"t", { { u"k", 10 }, { u"v", 12 } });
        database.addRows(u"t", { { { u"k", u"1" }, { u"v", u"one" } }, { { u"k", u"2" }, { u"v", u"two" } }, { { u"k", u"3" }, { u"v", u"three" } } });
        ASSERT_EQ(database.db.CloseDatabase(), 1);
        fixture = database.dataBytes();
    }
    struct Sweep {
        const char* name;
        plat::FaultKind kind;
        plat::FaultPersistence persistence;
    };
    const Sweep sweeps[] = {
        { "fail once", plat::FaultKind::Fail, plat::FaultPersistence::Once },
        { "fail from then on", plat::FaultKind::Fail, plat::FaultPersistence::Persistent },
        { "shorten once", plat::FaultKind::Shorten, plat::FaultPersistence::Once },
    };
    DatabaseFiles files("fault-run");
    vokString path = files.path("shop.vdb");
    for (const Scenario& scenario : scenarios()) {
        for (const Sweep& sweep : sweeps) {
            int k = 1;
            int failures = 0;
            for (;; ++k) {
                SCOPED_TRACE(std::string(scenario.name) + ", " + sweep.name + ", operation " + std::to_string(k));
                writeBytes(files.hostPath("shop.vdb"), fixture);
                plat::FaultFileDriver faults(plat::fileDriver());
                bool succeeded = false;
                {
                    vokDb db;
                    ASSERT_EQ(db.OpenDatabase(path, 0, vokString()), 1);
                    plat::ScopedFileDriver guard(faults);
                    faults.arm({ plat::FaultOperations::All, k, sweep.kind, sweep.persistence });
                    succeeded = scenario.run(db);
                    faults.disarm();
                    (void)db.CloseDatabase();
                }
                failures += succeeded ? 0 : 1;
                ASSERT_EQ(chainProblems(readBytes(files.hostPath("shop.vdb"))), "");
                vokDb reopened;
                ASSERT_EQ(reopened.OpenDatabase(path, 0, vokString()), 1) << "the file reopens";
                Rows rows = readRows(reopened);
                if (succeeded) {
                    EXPECT_EQ(rows, scenario.afterSuccess) << "a success that did not happen";
                    EXPECT_TRUE(scenario.check(reopened)) << "a success that did not happen";
                } else {
                    // A failed operation may or may not have taken effect, but touches nothing else.
                    EXPECT_TRUE(rows == kStart || rows == scenario.afterSuccess);
                }
                (void)reopened.CloseDatabase();
                if (faults.injectedCount() == 0) {
                    EXPECT_TRUE(succeeded) << "the run without a fault succeeds";
                    break;
                }
                if (testing::Test::HasFailure())
                    return;
            }
            if (std::string(scenario.name) != "read the rows" || sweep.persistence == plat::FaultPersistence::Persistent) {
                EXPECT_GT(failures, 0) << scenario.name << ", " << sweep.name << ": the faults reached an error path";
            }
        }
    }
}

}

namespace {

// A row whose write failed stays changed: the next update writes it, once, and a rebuild
// afterwards does not bring back the copy that the failed update left outside the chain.
TEST(FileDbFaultTest, AFailedUpdateCanBeRepeated)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver boxesGuard(boxes);
    for (int k = 1;; ++k) {
        SCOPED_TRACE("write " + std::to_string(k));
        Database database("fault-retry" + std::to_string(k));
        database.addTable(u"t", { { u"k", 10 }, { u"v", 12 } });
        database.addRows(u"t", { { { u"k", u"1" }, { u"v", u"one" } } });
        int id = 0;
        ASSERT_EQ(database.db.CreateRecordset(&id), 1);
        ASSERT_EQ(database.db.RecordsetOpen(id, u"t"), 1);
        ASSERT_EQ(database.db.RecordsetAddRow(id, -1), 1);
        ASSERT_EQ(database.db.RecordsetSetFieldValue(id, u"k", u"2", -1), 1);
        ASSERT_EQ(database.db.RecordsetSetFieldValue(id, u"v", u"two", -1), 1);
        ASSERT_EQ(database.db.RecordsetMoveFirst(id), 1);
        ASSERT_EQ(database.db.RecordsetSetFieldValue(id, u"v", u"uno", -1), 1);
        plat::FaultFileDriver faults(plat::fileDriver());
        int first = 0;
        {
            plat::ScopedFileDriver guard(faults);
            faults.arm({ plat::FaultOperations::Write, k, plat::FaultKind::Fail, plat::FaultPersistence::Once });
            first = database.db.RecordsetUpdate(id, -1);
            faults.disarm();
        }
        EXPECT_EQ(database.db.RecordsetHasChanged(id), first ? 0 : 1);
        if (!first) {
            EXPECT_EQ(database.db.RecordsetUpdate(id, -1), 1) << database.lastError();
        }
        ASSERT_EQ(database.db.RecordsetClose(id), 1);
        EXPECT_EQ(readRows(database.db), (Rows { { "1", "uno" }, { "2", "two" } }));
        boxes.pushAnswer(plat::IDYES);
        boxes.pushAnswer(plat::IDYES);
        ASSERT_EQ(database.db.RebuildDatabase(), 1);
        int check = 0;
        int count = 0;
        ASSERT_EQ(database.db.CreateRecordset(&check), 1);
        ASSERT_EQ(database.db.RecordsetOpen(check, u"t"), 1);
        ASSERT_EQ(database.db.RecordsetGetRowCount(check, &count), 1);
        EXPECT_EQ(count, 2) << "each row is there once after the rebuild";
        (void)database.db.RecordsetClose(check);
        EXPECT_EQ(readRows(database.db), (Rows { { "1", "uno" }, { "2", "two" } }));
        if (faults.injectedCount() == 0 || testing::Test::HasFailure())
            break;
    }
}

}
