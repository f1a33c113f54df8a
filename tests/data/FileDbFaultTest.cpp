// Faults in the file layer under the engine's write and read paths: for every k, the k-th
// read, write, seek, truncate, sync or rename fails (once or from then on) or comes up short,
// or the power goes at the k-th write or sync. Every operation that answered success must
// have done what it said, and the file must reopen with intact chains and its other rows
// untouched.

#include "ChainCheck.h"
#include "FileDbTestSupport.h"

#include "data/FileDbInternal.h"
#include "data/FileDbLimits.h"
#include "platform/FaultFileDriver.h"
#include "platform/MessageBox.h"
#include "support/FaultSweep.h"
#include "StagingLimits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

using namespace filedb_test;

namespace {

using Rows = std::map<std::string, std::string>;

Rows readRows(vokDb& db)
{
    return keyValueRows(db, u"t");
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
    };
}

std::vector<std::uint8_t> makeFixture(const std::string& name)
{
    Database database(name + "-fixture");
    database.addTable(u"t", { { u"k", 10 }, { u"v", 12 } });
    database.addRows(u"t", { { { u"k", u"1" }, { u"v", u"one" } }, { { u"k", u"2" }, { u"v", u"two" } }, { { u"k", u"3" }, { u"v", u"three" } } });
    EXPECT_EQ(database.db.CloseDatabase(), 1);
    return database.dataBytes();
}

TEST(FileDbFaultTest, NoFailureIsReportedAsSuccess)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver boxesGuard(boxes);
    const std::vector<std::uint8_t> fixture = makeFixture("fault");
    DatabaseFiles files("fault-run");
    vokString path = files.path("shop.vdb");
    for (const Scenario& scenario : scenarios()) {
        SCOPED_TRACE(scenario.name);
        for (const auto& sweep : testing_support::kStandardSweeps) {
            int failures = 0;
            testing_support::sweepFaults(sweep, plat::FaultOperations::All, [&](testing_support::FaultRun& run) {
                writeBytes(files.hostPath("shop.vdb"), fixture);
                bool succeeded = false;
                {
                    vokDb db;
                    ASSERT_EQ(db.OpenDatabase(path, 0, vokString()), 1);
                    succeeded = run.underFault([&] { return scenario.run(db); });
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
                if (!run.injected()) {
                    EXPECT_TRUE(succeeded) << "the run without a fault succeeds";
                }
            });
            EXPECT_GT(failures, 0) << sweep.name << ": the faults reached an error path";
        }
    }
}

// Reading goes through the file only at open, which checks the whole file and keeps it: a fault
// there refuses the open with a text, and the file opens once the fault is gone.
TEST(FileDbFaultTest, ReadFaultsAtOpenAreReported)
{
    const std::vector<std::uint8_t> fixture = makeFixture("read");
    DatabaseFiles files("fault-read");
    writeBytes(files.hostPath("shop.vdb"), fixture);
    vokString path = files.path("shop.vdb");
    for (const auto& sweep : testing_support::kStandardSweeps) {
        testing_support::sweepFaults(sweep, plat::FaultOperations::Read | plat::FaultOperations::Seek,
            [&](testing_support::FaultRun& run) {
                vokDb db;
                int opened = run.underFault([&] { return db.OpenDatabase(path, 0, vokString()); });
                vokString text;
                db.GetLastErrorText(&text);
                if (opened) {
                    EXPECT_EQ(readRows(db), kStart);
                } else {
                    EXPECT_EQ(utf8(text).rfind("Error opening the database file: ", 0), 0u) << utf8(text);
                    EXPECT_EQ(utf8(text).find("damaged"), std::string::npos) << "a read error is no damage";
                }
                (void)db.CloseDatabase();
                EXPECT_TRUE(readBytes(files.hostPath("shop.vdb")) == fixture);
                if (!run.injected()) {
                    EXPECT_EQ(opened, 1);
                }
            });
    }
}

// The power goes at the k-th write or sync of an operation or of the rows added after it: each
// write since the last sync reaches the disk whole, not at all, or in part. Whatever answered
// success before the cut is in the file; what the cut interrupted left the rows as before or
// as after.
TEST(FileDbFaultTest, PowerCutsKeepWhatWasAcknowledged)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver boxesGuard(boxes);
    const std::vector<std::uint8_t> fixture = makeFixture("power");
    DatabaseFiles files("power-run");
    vokString path = files.path("shop.vdb");
    auto addRow = [](vokDb& db, const std::string& key) {
        int id = 0;
        vokString text = vokString::fromUtf8(key);
        bool done = db.CreateRecordset(&id) && db.RecordsetNew(id, u"t") && db.RecordsetAddRow(id, -1)
            && db.RecordsetSetFieldValue(id, u"k", text, -1) && db.RecordsetSetFieldValue(id, u"v", text, -1)
            && db.RecordsetUpdate(id, -1);
        return db.RecordsetClose(id) && done;
    };
    constexpr int kFollowing = 3;
    for (const Scenario& scenario : scenarios()) {
        int cuts = 0;
        for (int k = 1;; ++k) {
            SCOPED_TRACE(std::string(scenario.name) + ", power cut at write or sync " + std::to_string(k));
            writeBytes(files.hostPath("shop.vdb"), fixture);
            plat::FaultFileDriver faults(plat::fileDriver());
            bool acknowledged = false;
            int following = 0; // rows added after the operation and acknowledged
            {
                plat::ScopedFileDriver guard(faults);
                faults.armPowerCut({ k, static_cast<std::uint32_t>(k * 7919), 512, {} });
                vokDb db;
                ASSERT_EQ(db.OpenDatabase(path, 0, vokString()), 1);
                acknowledged = scenario.run(db) && !faults.powerWasCut();
                while (acknowledged && following < kFollowing && addRow(db, "f" + std::to_string(following + 1)) && !faults.powerWasCut())
                    ++following;
                (void)db.CloseDatabase();
            }
            bool cut = faults.powerWasCut();
            faults.disarm();
            cuts += cut ? 1 : 0;
            vokDb reopened;
            ASSERT_EQ(reopened.OpenDatabase(path, 0, vokString()), 1) << "the file reopens after the cut";
            Rows rows = readRows(reopened);
            Rows expected = acknowledged ? scenario.afterSuccess : kStart;
            for (int row = 1; row <= following; ++row)
                expected["f" + std::to_string(row)] = "f" + std::to_string(row);
            // The add in flight at the cut may have made it.
            std::string next = "f" + std::to_string(following + 1);
            if (acknowledged && following < kFollowing && rows.count(next))
                expected[next] = next;
            if (acknowledged) {
                EXPECT_EQ(rows, expected) << "an acknowledged change was lost";
                EXPECT_TRUE(scenario.check(reopened)) << "an acknowledged change was lost";
            } else {
                EXPECT_TRUE(rows == kStart || rows == scenario.afterSuccess);
            }
            (void)reopened.CloseDatabase();
            if (!cut || testing::Test::HasFailure())
                break;
        }
        EXPECT_GT(cuts, 3) << scenario.name << ": the cuts reached the operation's writes and the later ones";
    }
}

}

namespace {

using filedb_test::SmallStagingLimit;
using filedb_test::Spilling;

// A unit whose staged writes outgrow its limit writes its runs into the journal as it goes and
// commits with one sync, of the journal: with the close mark's, two syncs in all. Where units do
// not spill (as in earlier versions) it syncs its journal before its commit, the data file taking
// the writes so far, and its commit empties the journal with a third sync. A death at any write
// or sync of it, a kill (every write kept) or a power cut (any sectors of the writes since each
// file's last sync kept), leaves it whole or absent, and whole once acknowledged, also when the
// program dies right after the answer.
TEST(FileDbFaultTest, AUnitOverItsStagingLimitStaysWholeOrAbsent)
{
    SmallStagingLimit limit;
    const std::vector<std::uint8_t> fixture = makeFixture("staging-limit");
    DatabaseFiles files("staging-limit-run");
    const vokString path = files.path("shop.vdb");
    constexpr int kAdded = 100; // about 40 KiB of records
    auto unit = [](vokDb& db) {
        int id = 0;
        bool done = db.BeginTransaction(1) && openRow(db, &id, u"2") && db.RecordsetSetFieldValue(id, u"v", u"deux", -1)
            && db.RecordsetUpdate(id, -1);
        (void)db.RecordsetClose(id);
        done = done && db.CreateRecordset(&id) && db.RecordsetNew(id, u"t");
        for (int key = 100; done && key < 100 + kAdded; ++key)
            done = db.RecordsetAddRow(id, -1) && db.RecordsetSetFieldValue(id, u"k", vokString(key), -1)
                && db.RecordsetSetFieldValue(id, u"v", u"added", -1);
        done = done && db.RecordsetUpdate(id, -1);
        (void)db.RecordsetClose(id);
        if (done)
            return db.CommitTransaction(1) == 1;
        (void)db.RollbackTransaction(1);
        return false;
    };
    Rows after = with(kStart, "2", "deux");
    for (int key = 100; key < 100 + kAdded; ++key)
        after[std::to_string(key)] = "added";
    // Kills keep every write; power cuts the sectors a seed picks.
    struct Case {
        const char* name;
        bool spill;
        bool kill;
    };
    const Case cases[] = {
        { "runs spilled into the journal, killed", true, true },
        { "runs spilled into the journal, power cut", true, false },
        { "pre-images synced first, killed", false, true },
        { "pre-images synced first, power cut", false, false },
    };
    for (const Case& test : cases) {
        Spilling spilling(test.spill);
        int cuts = 0;
        for (int k = 1;; ++k) {
            SCOPED_TRACE(std::string(test.name) + " at write or sync " + std::to_string(k));
            writeBytes(files.hostPath("shop.vdb"), fixture);
            std::filesystem::remove(files.hostPath("shop.vjr"));
            plat::FaultFileDriver faults(plat::fileDriver());
            bool acknowledged = false;
            int syncs = 0;
            std::vector<std::uint8_t> dataAtAnswer;
            std::vector<std::uint8_t> journalAtAnswer;
            {
                plat::ScopedFileDriver guard(faults);
                plat::PowerCutPlan plan { k, static_cast<std::uint32_t>(k * 7919), 512, {} };
                if (test.kill)
                    plan.keep = [](const plat::PendingWrite& write) { return std::vector<bool>(write.sectors, true); };
                faults.armPowerCut(plan);
                vokDb db;
                ASSERT_EQ(db.OpenDatabase(path, 0, vokString()), 1);
                acknowledged = unit(db) && !faults.powerWasCut();
                syncs = faults.callCount(plat::FaultOperations::Sync);
                // The files as a death right after the answer leaves them.
                if (acknowledged) {
                    dataAtAnswer = readBytes(files.hostPath("shop.vdb"));
                    journalAtAnswer = readBytes(files.hostPath("shop.vjr"));
                }
                (void)db.CloseDatabase();
            }
            const bool cut = faults.powerWasCut();
            faults.disarm();
            if (!cut && acknowledged) {
                writeBytes(files.hostPath("shop.vdb"), dataAtAnswer);
                writeBytes(files.hostPath("shop.vjr"), journalAtAnswer);
            }
            vokDb reopened;
            ASSERT_EQ(reopened.OpenDatabase(path, 0, vokString()), 1) << "the file reopens after the cut";
            Rows rows = readRows(reopened);
            if (acknowledged)
                EXPECT_EQ(rows, after) << "an acknowledged unit was lost";
            else
                EXPECT_TRUE(rows == kStart || rows == after) << "the unit is neither whole nor absent";
            (void)reopened.CloseDatabase();
            if (!cut || testing::Test::HasFailure()) {
                EXPECT_TRUE(acknowledged) << "the run without a cut succeeds";
                if (test.spill)
                    EXPECT_EQ(syncs, 2) << "the close mark's sync and the commit's";
                else
                    EXPECT_GE(syncs, 4) << "the close mark's, the journal's before the commit, and its emptying after it";
                break;
            }
            ++cuts;
        }
        EXPECT_GT(cuts, 5);
        if (testing::Test::HasFailure())
            return;
    }
}

// A row whose write failed stays changed: the next update writes it, once, and a rebuild
// afterwards does not bring back the copy that the failed update left outside the chain.
TEST(FileDbFaultTest, AFailedUpdateCanBeRepeated)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver boxesGuard(boxes);
    for (const auto& sweep : { testing_support::kFailOnce, testing_support::kShortenOnce }) {
        testing_support::sweepFaults(sweep, plat::FaultOperations::Write, [&](testing_support::FaultRun& run) {
            Database database(std::string("fault-retry-") + (sweep.kind == plat::FaultKind::Shorten ? "short" : "fail")
                + std::to_string(run.operation()));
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
            int first = run.underFault([&] { return database.db.RecordsetUpdate(id, -1); });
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
        });
    }
}

// Rows added after a failed add land whole after the table's last whole record: a write that
// went part of the way leaves nothing of itself at the end of the file.
TEST(FileDbFaultTest, RowsAddedAfterAFailedAddAreWholeAndTheFileReopens)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver boxesGuard(boxes);
    auto addThree = [](vokDb& db, int first) {
        int id = 0;
        bool done = db.CreateRecordset(&id) && db.RecordsetNew(id, u"t");
        for (int key = first; done && key < first + 3; ++key)
            done = db.RecordsetAddRow(id, -1) && db.RecordsetSetFieldValue(id, u"k", vokString(key), -1)
                && db.RecordsetSetFieldValue(id, u"v", u"new", -1);
        done = done && db.RecordsetUpdate(id, -1);
        return db.RecordsetClose(id) && done;
    };
    for (const auto& sweep : { testing_support::kShortenOnce, testing_support::kFailOnce }) {
        testing_support::sweepFaults(sweep, plat::FaultOperations::All, [&](testing_support::FaultRun& run) {
            Database database(std::string("fault-append-") + (sweep.kind == plat::FaultKind::Shorten ? "short" : "fail")
                + std::to_string(run.operation()));
            database.addTable(u"t", { { u"k", 10 }, { u"v", 12 } });
            database.addRows(u"t", { { { u"k", u"1" }, { u"v", u"one" } } });
            bool first = run.underFault([&] { return addThree(database.db, 10); });
            bool second = addThree(database.db, 20);
            EXPECT_TRUE(second || !first) << "a write after a success is taken";
            Rows expected { { "1", "one" } };
            for (const char* key : { "20", "21", "22" })
                expected[key] = "new";
            Rows withFirst = expected;
            for (const char* key : { "10", "11", "12" })
                withFirst[key] = "new";
            Rows rows = readRows(database.db);
            ASSERT_EQ(database.db.CloseDatabase(), 1);
            ASSERT_EQ(chainProblems(database.dataBytes()), "");
            vokDb reopened;
            ASSERT_EQ(reopened.OpenDatabase(database.path, 0, vokString()), 1) << "the file reopens";
            EXPECT_EQ(readRows(reopened), rows) << "the reopened file holds what the session showed";
            if (second) {
                EXPECT_TRUE(first ? rows == withFirst : (rows == expected || rows == withFirst));
            }
            (void)reopened.CloseDatabase();
        });
    }
}

// Many rows added in a transaction, more than two pages of the staging: when a write of the
// update fails or comes up short, nothing of it stays but whole records, so that the repeated
// update lands each row whole and once after the table's last record.
TEST(FileDbFaultTest, ALongAddThatFailsPartWayLeavesNothingOfItself)
{
    // The writes of a unit this long reach the file before its commit, where faults strike them.
    SmallStagingLimit limit;
    constexpr int kAdded = 150; // about 140 KiB of records: more than two pages of the staging
    constexpr std::size_t kRecordSize = 292 + 2 * (20 + 1 + 10 + 300);
    const std::u16string fill(290, u'w');
    for (const auto& sweep : { testing_support::kFailOnce, testing_support::kShortenOnce }) {
        testing_support::sweepFaults(sweep, plat::FaultOperations::Write, [&](testing_support::FaultRun& run) {
            Database database(std::string("fault-long-") + (sweep.kind == plat::FaultKind::Shorten ? "short" : "fail")
                + std::to_string(run.operation()));
            database.addTable(u"t", { { u"k", 10 }, { u"v", 300 } });
            database.addRows(u"t", { { { u"k", u"1" }, { u"v", u"one" } } });
            const std::size_t sizeBefore = database.dataBytes().size();
            Rows start { { "1", "one" } };
            Rows added = start;
            ASSERT_EQ(database.db.BeginTransaction(7), 1);
            int id = 0;
            ASSERT_EQ(database.db.CreateRecordset(&id), 1);
            ASSERT_EQ(database.db.RecordsetNew(id, u"t"), 1);
            for (int key = 100; key < 100 + kAdded; ++key) {
                std::u16string value = vokString(key).getBuffer() + fill;
                ASSERT_EQ(database.db.RecordsetAddRow(id, 7), 1);
                ASSERT_EQ(database.db.RecordsetSetFieldValue(id, u"k", vokString(key), 7), 1);
                ASSERT_EQ(database.db.RecordsetSetFieldValue(id, u"v", value.c_str(), 7), 1);
                added[std::to_string(key)] = std::to_string(key) + std::string(fill.size(), 'w');
            }
            int first = run.underFault([&] { return database.db.RecordsetUpdate(id, 7); });
            if (!first) {
                EXPECT_EQ(database.db.RecordsetUpdate(id, 7), 1) << database.lastError();
            }
            ASSERT_EQ(database.db.RecordsetClose(id), 1);
            bool committed = database.db.CommitTransaction(7) == 1;
            if (!committed)
                (void)database.db.RollbackTransaction(7);
            Rows rows = readRows(database.db);
            EXPECT_EQ(rows, committed ? added : start);
            ASSERT_EQ(database.db.CloseDatabase(), 1);
            std::vector<std::uint8_t> bytes = database.dataBytes();
            EXPECT_EQ(chainProblems(bytes), "");
            // Whole records only: the rows, and once more (marked deleted) when the run was
            // written whole and only its link failed.
            std::size_t grown = bytes.size() - sizeBefore;
            EXPECT_EQ(grown % kRecordSize, 0u) << "nothing of a failed write stays";
            EXPECT_LE(grown, (committed ? 2 : 1) * kAdded * kRecordSize);
            vokDb reopened;
            ASSERT_EQ(reopened.OpenDatabase(database.path, 0, vokString()), 1) << "the file reopens";
            EXPECT_EQ(readRows(reopened), rows) << "the reopened file holds what the session showed";
            (void)reopened.CloseDatabase();
        });
    }
}

// The data file's pages held to the fewest, so that a write reads back from the file what the
// unit wrote to it before.
struct SmallPageCache {
    SmallPageCache() { filedb::setPageCacheMemoryLimit(0); }
    ~SmallPageCache() { filedb::setPageCacheMemoryLimit(filedb::kPageCacheMemoryLimit); }
};

// An add that fails inside a transaction leaves its records outside the chain, marked deleted so
// that a rebuild does not adopt them. When the mark cannot be written the transaction does not
// commit, and says why: the rows of the failed add never come back. The add is long enough for
// its first run of records to reach the file, and leave the cache, before a later run fails.
TEST(FileDbFaultTest, AFailedAddWhoseRecordsCannotBeMarkedDeletedFailsItsTransaction)
{
    SmallStagingLimit limit;
    SmallPageCache cache;
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver boxesGuard(boxes);
    constexpr int kAdded = 1300; // about 1.2 MiB of records: two runs
    const Rows start { { "1", "one" } };
    const std::u16string fill(290, u'w');
    int refused = 0;
    for (const auto& sweep : { testing_support::kFailFromThenOn, testing_support::kFailOnce }) {
        testing_support::sweepFaults(sweep, plat::FaultOperations::Read | plat::FaultOperations::Write | plat::FaultOperations::Seek,
            [&](testing_support::FaultRun& run) {
                Database database(std::string("fault-abandon-") + std::to_string(static_cast<int>(sweep.persistence)) + "-"
                    + std::to_string(run.operation()));
                database.addTable(u"t", { { u"k", 10 }, { u"v", 300 } });
                database.addRows(u"t", { { { u"k", u"1" }, { u"v", u"one" } } });
                ASSERT_EQ(database.db.BeginTransaction(7), 1);
                int id = 0;
                ASSERT_EQ(database.db.CreateRecordset(&id), 1);
                ASSERT_EQ(database.db.RecordsetNew(id, u"t"), 1);
                for (int key = 100; key < 100 + kAdded; ++key) {
                    ASSERT_EQ(database.db.RecordsetAddRow(id, 7), 1);
                    ASSERT_EQ(database.db.RecordsetSetFieldValue(id, u"k", vokString(key), 7), 1);
                    ASSERT_EQ(database.db.RecordsetSetFieldValue(id, u"v", fill.c_str(), 7), 1);
                }
                const bool added = run.underFault([&] { return database.db.RecordsetUpdate(id, 7); }) == 1;
                ASSERT_EQ(database.db.RecordsetClose(id), 1);
                if (added) {
                    EXPECT_EQ(database.db.RollbackTransaction(7), 1);
                    return;
                }
                // The caller commits what else its unit wrote.
                if (database.db.CommitTransaction(7) != 1 && database.lastError().find("could not be marked deleted") != std::string::npos) {
                    ++refused;
                    EXPECT_NE(database.lastError().find("File Write Error"), std::string::npos) << database.lastError();
                    EXPECT_NE(database.lastError().find("nothing was saved"), std::string::npos) << database.lastError();
                }
                Rows rows = readRows(database.db);
                EXPECT_TRUE(rows == start) << rows.size() << " rows: nothing of the failed add is in the table";
                boxes.pushAnswer(plat::IDYES);
                boxes.pushAnswer(plat::IDYES);
                ASSERT_EQ(database.db.RebuildDatabase(), 1) << database.lastError();
                EXPECT_EQ(readRows(database.db).size(), rows.size()) << "the rebuild brings back no row of the failed add";
            });
    }
    EXPECT_GT(refused, 0) << "a mark that could not be written failed the commit";
}

// A write that the disk takes only in part (the disk is full), at every write of each write path
// in turn: whatever fails says that the disk is full, in its last error or in every error box
// it shows, and leaves the data file as it was once the database is opened again.
TEST(FileDbFaultTest, EveryWriteThatFailsOnAFullDiskSaysTheDiskIsFull)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver boxesGuard(boxes);
    auto changeRow = [](vokDb& db, bool remove) {
        int id = 0;
        bool done = openRow(db, &id, u"1")
            && (remove ? db.RecordsetDeleteCurrentRow(id, -1) : db.RecordsetSetFieldValue(id, u"v", u"uno", -1))
            && db.RecordsetUpdate(id, -1);
        return db.RecordsetClose(id) && done;
    };
    struct Case {
        const char* name;
        std::function<bool(vokDb&)> run;
        bool toldInBoxes; // else in the last error
    };
    const Case cases[] = {
        { "add a row",
            [](vokDb& db) {
                int id = 0;
                bool done = db.CreateRecordset(&id) && db.RecordsetNew(id, u"t") && db.RecordsetAddRow(id, -1)
                    && db.RecordsetSetFieldValue(id, u"k", u"9", -1) && db.RecordsetUpdate(id, -1);
                return db.RecordsetClose(id) && done;
            },
            false },
        { "change a row", [&](vokDb& db) { return changeRow(db, false); }, false },
        { "delete a row", [&](vokDb& db) { return changeRow(db, true); }, false },
        { "append a column", [](vokDb& db) { return db.AppendColumn(u"t", u"extra", 4, 100, 6, 0, 0, 0, 0, 0, vokString()) == 1; },
            false },
        { "append a table", [](vokDb& db) { return db.AppendTable(u"other") == 1; }, false },
        { "back up", [](vokDb& db) { return db.BackupDatabase(u"C") == 1; }, true },
        { "rebuild", [](vokDb& db) { return db.RebuildDatabase() == 1; }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int failures = 0;
        testing_support::sweepFaults({ "disk full", plat::FaultKind::Shorten, plat::FaultPersistence::Persistent },
            plat::FaultOperations::Write, [&](testing_support::FaultRun& run) {
                Database database(std::string("disk-full-") + std::to_string(&c - cases) + "-" + std::to_string(run.operation()));
                database.addTable(u"t", { { u"k", 10 }, { u"v", 12 } });
                database.addRows(u"t", { { { u"k", u"1" }, { u"v", u"one" } } });
                auto before = database.dataBytes();
                boxes.clear();
                bool done = run.underFault([&] { return c.run(database.db); });
                if (done)
                    return;
                ++failures;
                if (c.toldInBoxes) {
                    int errors = 0;
                    for (const auto& box : boxes.asked()) {
                        std::string caption = utf8(vokString(box.caption.c_str()));
                        if (caption != "Error!" && caption != "Error rebuilding database")
                            continue;
                        ++errors;
                        std::string text = utf8(vokString(box.text.c_str()));
                        EXPECT_NE(text.find("the disk is full"), std::string::npos) << text;
                    }
                    EXPECT_GT(errors, 0) << "the failure was shown";
                } else {
                    EXPECT_NE(database.lastError().find("the disk is full"), std::string::npos) << database.lastError();
                }
                // What the full disk kept the rollback from putting back, the next open does.
                if (database.db.IsConnected()) {
                    ASSERT_EQ(database.db.CloseDatabase(), 1);
                }
                ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
                EXPECT_TRUE(withoutCloseMark(database.dataBytes()) == withoutCloseMark(before)) << "nothing of the failed operation is left";
            });
        EXPECT_GT(failures, 0);
    }
}

// A sync the disk does not confirm fails the operation, and the engine takes no further write
// until the database is opened again: a second sync could answer success without the writes.
// A new database counts as made only once its header is on the disk: a create whose sync the
// disk does not confirm fails and leaves no file.
TEST(FileDbFaultTest, ACreateTheDiskDoesNotConfirmLeavesNoDatabase)
{
    DatabaseFiles files("create-sync");
    const vokString path = files.path("shop.vdb");
    plat::FaultFileDriver faults(plat::fileDriver());
    vokDb db;
    int created = 0;
    {
        plat::ScopedFileDriver guard(faults);
        faults.arm({ plat::FaultOperations::Sync, 1, plat::FaultKind::Fail, plat::FaultPersistence::Once });
        created = db.CreateDatabase(vokString(), path, vokString());
    }
    EXPECT_EQ(faults.injectedCount(), 1);
    EXPECT_EQ(created, 0);
    vokString text;
    db.GetLastErrorText(&text);
    EXPECT_EQ(utf8(text), "Error creating the new database file - Write Error: " + utf8(path));
    EXPECT_FALSE(std::filesystem::exists(files.hostPath("shop.vdb")));
    EXPECT_EQ(db.CreateDatabase(vokString(), path, vokString()), 1) << "a later create makes it";
}

// A close whose mark cannot be written keeps every row and says so; the next open checks the
// whole file instead of trusting the mark.
TEST(FileDbFaultTest, ACloseWithoutItsMarkSaysSoAndLosesNothing)
{
    Database database("close-mark");
    database.addTable(u"t", { { u"k", 10 }, { u"v", 12 } });
    database.addRows(u"t", { { { u"k", u"1" }, { u"v", u"one" } } });
    plat::FaultFileDriver faults(plat::fileDriver());
    {
        plat::ScopedFileDriver guard(faults);
        faults.arm({ plat::FaultOperations::Write, 1, plat::FaultKind::Fail, plat::FaultPersistence::Persistent });
        EXPECT_EQ(database.db.CloseDatabase(), 1);
    }
    EXPECT_GT(faults.injectedCount(), 0);
    EXPECT_EQ(database.lastError().rfind("The database file was closed without its close mark (", 0), 0u) << database.lastError();
    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
    EXPECT_EQ(readRows(database.db), (Rows { { "1", "one" } }));
}

TEST(FileDbFaultTest, AFailedSyncStopsWritingUntilReopened)
{
    Database database("sync-failure");
    database.addTable(u"t", { { u"k", 10 }, { u"v", 12 } });
    plat::FaultFileDriver faults(plat::fileDriver());
    {
        plat::ScopedFileDriver guard(faults);
        faults.arm({ plat::FaultOperations::Sync, 1, plat::FaultKind::Fail, plat::FaultPersistence::Once });
        EXPECT_EQ(database.db.AppendColumn(u"t", u"w", 4, 100, 3, 0, 0, 0, 0, 0, vokString()), 0);
        EXPECT_EQ(faults.injectedCount(), 1);
    }
    const std::string text = "File Sync Error: the disk did not confirm the last writes to the database file. "
                             "Close the database and open it again before saving anything else.";
    // The unit's only sync is its journal's, at the commit: the disk may have kept it.
    EXPECT_EQ(database.lastError(), "File Sync Error: the disk did not confirm the rollback journal, so the next open may take "
                                    "the changes back: whether they were saved shows when the database is opened again. "
                                    "Close the database and open it again before saving anything else.");
    int id = 0;
    ASSERT_EQ(database.db.CreateRecordset(&id), 1);
    ASSERT_EQ(database.db.RecordsetNew(id, u"t"), 1);
    ASSERT_EQ(database.db.RecordsetAddRow(id, -1), 1);
    ASSERT_EQ(database.db.RecordsetSetFieldValue(id, u"k", u"1", -1), 1);
    auto before = database.dataBytes();
    EXPECT_EQ(database.db.RecordsetUpdate(id, -1), 0);
    EXPECT_EQ(database.lastError(), "RecordsetUpdate: " + text);
    EXPECT_EQ(database.db.AppendTable(u"other"), 0);
    EXPECT_TRUE(database.dataBytes() == before) << "nothing more is written";
    ASSERT_EQ(database.db.RecordsetClose(id), 1);

    ASSERT_EQ(database.db.CloseDatabase(), 1);
    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
    database.addRows(u"t", { { { u"k", u"2" } } });
    EXPECT_EQ(readRows(database.db), (Rows { { "2", "" } }));
}

}

namespace {

// A sync the disk does not confirm, of either file or at any point of a unit (one operation, or a
// transaction): the unit fails, the next write is refused until the database is opened again,
// and a power cut then leaves the unit as the answer said. A unit is answered 1 only once its
// journal holds it synced; the failed sync of that one write leaves the unit to the next open
// and says so, every other failed sync takes it back.
TEST(FileDbFaultTest, AUnitIsAnsweredOnlyOnceItsJournalCannotTakeItBack)
{
    const std::vector<std::uint8_t> fixture = makeFixture("journal-sync");
    DatabaseFiles files("journal-sync-run");
    const vokString path = files.path("shop.vdb");
    auto addRow = [](vokDb& db, const char16_t* key) {
        int id = 0;
        bool done = db.CreateRecordset(&id) && db.RecordsetNew(id, u"t") && db.RecordsetAddRow(id, -1)
            && db.RecordsetSetFieldValue(id, u"k", key, -1) && db.RecordsetSetFieldValue(id, u"v", key, -1)
            && db.RecordsetUpdate(id, -1);
        return db.RecordsetClose(id) && done;
    };
    const std::pair<const char*, std::function<bool(vokDb&)>> units[] = {
        { "one operation", [&](vokDb& db) { return addRow(db, u"9"); } },
        { "a transaction",
            [&](vokDb& db) {
                int id = 0;
                bool done = db.BeginTransaction(1) && addRow(db, u"9") && openRow(db, &id, u"2")
                    && db.RecordsetSetFieldValue(id, u"v", u"9", -1) && db.RecordsetUpdate(id, -1);
                (void)db.RecordsetClose(id);
                if (done)
                    return db.CommitTransaction(1) == 1;
                (void)db.RollbackTransaction(1);
                return false;
            } },
    };
    for (const auto& [name, unit] : units) {
        int undecided = 0;
        for (int k = 1;; ++k) {
            SCOPED_TRACE(std::string(name) + ", sync " + std::to_string(k) + " fails");
            writeBytes(files.hostPath("shop.vdb"), fixture);
            std::filesystem::remove(files.hostPath("shop.vjr"));
            plat::FaultFileDriver faults(plat::fileDriver());
            bool answered = false;
            bool injected = false;
            bool decided = true;
            bool nextTaken = false;
            {
                plat::ScopedFileDriver guard(faults);
                faults.armPowerCut({ 1 << 30, static_cast<std::uint32_t>(k * 7919), 512, {} });
                vokDb db;
                ASSERT_EQ(db.OpenDatabase(path, 0, vokString()), 1);
                faults.arm({ plat::FaultOperations::Sync, k, plat::FaultKind::Fail, plat::FaultPersistence::Once });
                answered = unit(db);
                injected = faults.injectedCount() > 0;
                vokString text;
                db.GetLastErrorText(&text);
                decided = utf8(text).find("whether they were saved shows when the database is opened again") == std::string::npos;
                nextTaken = addRow(db, u"10");
                faults.cutPowerNow();
                (void)db.CloseDatabase();
            }
            faults.disarm();
            if (!injected) {
                EXPECT_TRUE(answered) << "the run without a fault succeeds";
                break;
            }
            EXPECT_FALSE(answered) << "a unit one of whose syncs failed answered success";
            EXPECT_FALSE(nextTaken) << "a write was taken after a failed sync";
            undecided += decided ? 0 : 1;
            vokDb reopened;
            ASSERT_EQ(reopened.OpenDatabase(path, 0, vokString()), 1);
            Rows rows = readRows(reopened);
            Rows after = with(kStart, "9", "9");
            if (name[0] == 'a')
                after = with(after, "2", "9");
            if (decided)
                EXPECT_EQ(rows, kStart) << "a unit that failed left something";
            else
                EXPECT_TRUE(rows == kStart || rows == after) << "the unit is neither whole nor absent";
            (void)reopened.CloseDatabase();
        }
        EXPECT_EQ(undecided, 1) << name << ": only the sync of the unit's journal leaves it to the next open";
    }
}

std::vector<std::string> rowList(vokDb& db)
{
    return keyValueList(db, u"t");
}

}

// After a failed update the engine goes on with the rows the file holds: what it shows in the
// same session is what a new open finds.
TEST(FileDbFaultTest, AfterAFailedUpdateTheSessionShowsWhatTheFileHolds)
{
    const std::vector<std::uint8_t> fixture = makeFixture("session");
    DatabaseFiles files("fault-session");
    vokString path = files.path("shop.vdb");
    for (const auto& sweep : testing_support::kStandardSweeps) {
        testing_support::sweepFaults(sweep, plat::FaultOperations::All, [&](testing_support::FaultRun& run) {
            writeBytes(files.hostPath("shop.vdb"), fixture);
            std::vector<std::string> inSession;
            {
                vokDb db;
                ASSERT_EQ(db.OpenDatabase(path, 0, vokString()), 1);
                (void)run.underFault([&] {
                    // Rows 1, 2, 3 in file order: the second changes, the third goes, a fourth comes.
                    int id = 0;
                    if (!db.CreateRecordset(&id) || !db.RecordsetOpen(id, u"t") || !db.RecordsetMoveFirst(id)
                        || !db.RecordsetMoveNext(id))
                        return false;
                    bool ok = db.RecordsetSetFieldValue(id, u"v", u"deux", -1) && db.RecordsetMoveNext(id)
                        && db.RecordsetDeleteCurrentRow(id, -1) && db.RecordsetAddRow(id, -1)
                        && db.RecordsetSetFieldValue(id, u"k", u"9", -1) && db.RecordsetSetFieldValue(id, u"v", u"nine", -1)
                        && db.RecordsetUpdate(id, -1);
                    (void)db.RecordsetClose(id);
                    return ok;
                });
                inSession = rowList(db);
                (void)db.CloseDatabase();
            }
            vokDb reopened;
            ASSERT_EQ(reopened.OpenDatabase(path, 0, vokString()), 1);
            EXPECT_EQ(rowList(reopened), inSession);
            (void)reopened.CloseDatabase();
        });
    }
}
