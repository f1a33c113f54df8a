// Transactions of the file engine and the rollback journal beside its data file: a transaction
// spans tables and is committed or rolled back whole, in the session and on the disk, also
// when the process dies in the middle or a file call fails; a journal that is not this
// database's, or is damaged, is refused before anything is written.

#include "ChainCheck.h"
#include "FileDbTestSupport.h"

#include "data/FileDbInternal.h"
#include "data/FileDbLimits.h"

#include "platform/FaultFileDriver.h"
#include "platform/MessageBox.h"
#include "support/FaultSweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

using namespace filedb_test;

namespace {

using Rows = std::map<std::string, std::string>;
// Rows of every table, by table.
using Tables = std::map<std::string, Rows>;

Rows tableRows(vokDb& db, const char16_t* table)
{
    return keyValueRows(db, table);
}

Tables allRows(vokDb& db)
{
    std::vector<vokString> names;
    Tables tables;
    if (!db.getTablesList(&names))
        return tables;
    for (const vokString& name : names) {
        if (name.toUtf8().rfind("system_", 0) != 0)
            tables[name.toUtf8()] = tableRows(db, name.getBuffer());
    }
    return tables;
}

bool addRow(vokDb& db, const char16_t* table, const char16_t* key, const char16_t* value)
{
    int id = 0;
    bool done = db.CreateRecordset(&id) && db.RecordsetNew(id, table) && db.RecordsetAddRow(id, -1)
        && db.RecordsetSetFieldValue(id, u"k", key, -1) && db.RecordsetSetFieldValue(id, u"v", value, -1)
        && db.RecordsetUpdate(id, -1);
    return db.RecordsetClose(id) && done;
}

// Changes (or, with a null value, deletes) the row of a key.
bool changeRow(vokDb& db, const char16_t* table, const char16_t* key, const char16_t* value)
{
    int id = 0;
    bool done = db.CreateRecordset(&id) && db.RecordsetAddFilterColumn(id, u"k", u"=", key, 0, 0)
        && db.RecordsetOpen(id, table) && db.RecordsetMoveFirst(id)
        && (value ? db.RecordsetSetFieldValue(id, u"v", value, -1) : db.RecordsetDeleteCurrentRow(id, -1))
        && db.RecordsetUpdate(id, -1);
    return db.RecordsetClose(id) && done;
}

// Two tables with rows, the database open.
void seed(Database& database)
{
    database.addTable(u"t", { { u"k", 10 }, { u"v", 12 } });
    database.addTable(u"u", { { u"k", 10 }, { u"v", 12 } });
    database.addRows(u"t", { { { u"k", u"1" }, { u"v", u"one" } }, { { u"k", u"2" }, { u"v", u"two" } } });
    database.addRows(u"u", { { { u"k", u"1" }, { u"v", u"uno" } } });
}

// The writes of a document over several tables: rows added to both, one changed, one deleted,
// a column and a table appended.
bool documentWrites(vokDb& db)
{
    return addRow(db, u"t", u"3", u"three") && addRow(db, u"u", u"3", u"tres") && changeRow(db, u"t", u"1", u"uno!")
        && changeRow(db, u"t", u"2", nullptr) && changeRow(db, u"u", u"1", u"un")
        && db.AppendColumn(u"u", u"w", 4, 100, 5, 0, 0, 0, 0, 0, vokString()) && db.AppendTable(u"x");
}

const Tables kSeeded { { "t", { { "1", "one" }, { "2", "two" } } }, { "u", { { "1", "uno" } } } };
const Tables kDocument { { "t", { { "1", "uno!" }, { "3", "three" } } }, { "u", { { "1", "un" }, { "3", "tres" } } }, { "x", {} } };

bool journalHoldsNothing(const Database& database)
{
    auto journal = database.files.hostPath("shop.vjr");
    return !std::filesystem::exists(journal) || std::filesystem::file_size(journal) == 0;
}

// The text of a commit the next open decides: its journal could not be emptied, or its commit
// record voided, as far as the disk confirmed.
bool undecided(Database& database)
{
    return database.lastError().find("whether they were saved shows when the database is opened again") != std::string::npos;
}

TEST(TransactionTest, BeginCommitAndRollbackAnswerAsTheSqlBackEnd)
{
    struct Case {
        const char* name;
        std::function<void(Database&)> run;
    };
    const Case cases[] = {
        { "commit and rollback without a transaction are refused",
            [](Database& database) {
                EXPECT_EQ(database.db.CommitTransaction(1), 0);
                EXPECT_EQ(database.lastError(), "CommitTransaction: No transaction is open on this database.");
                EXPECT_EQ(database.db.RollbackTransaction(1), 0);
                EXPECT_EQ(database.lastError(), "RollbackTransaction: No transaction is open on this database.");
            } },
        { "a nested or second transaction is refused and the first goes on",
            [](Database& database) {
                ASSERT_EQ(database.db.BeginTransaction(7), 1);
                EXPECT_EQ(database.db.BeginTransaction(7), 0);
                EXPECT_EQ(database.lastError(), "BeginTransaction: Transaction 7 is already open on this database; a "
                                                "transaction cannot be started inside or beside another.");
                EXPECT_EQ(database.db.BeginTransaction(8), 0);
                EXPECT_TRUE(addRow(database.db, u"t", u"3", u"three"));
                ASSERT_EQ(database.db.CommitTransaction(7), 1) << database.lastError();
                EXPECT_EQ(database.db.CommitTransaction(7), 0) << "the transaction is over";
                EXPECT_EQ(tableRows(database.db, u"t").count("3"), 1u);
            } },
        { "a rollback restores the file byte for byte and the session with it",
            [](Database& database) {
                auto before = database.dataBytes();
                const auto journalBefore = readBytes(database.files.hostPath("shop.vjr"));
                ASSERT_EQ(database.db.BeginTransaction(1), 1);
                ASSERT_TRUE(documentWrites(database.db)) << database.lastError();
                EXPECT_EQ(allRows(database.db), kDocument) << "the transaction sees its own writes";
                ASSERT_EQ(database.db.RollbackTransaction(1), 1) << database.lastError();
                EXPECT_TRUE(database.dataBytes() == before);
                EXPECT_EQ(allRows(database.db), kSeeded);
                std::vector<vokString> columns;
                ASSERT_EQ(database.db.getTableColumnsList(u"u", &columns), 1);
                EXPECT_EQ(columns.size(), 4u) << "the appended column is gone";
                EXPECT_TRUE(readBytes(database.files.hostPath("shop.vjr")) == journalBefore)
                    << "the writes waited for the commit: neither file saw them";
                // The engine goes on from the file as it is.
                EXPECT_TRUE(addRow(database.db, u"t", u"4", u"four"));
                EXPECT_EQ(tableRows(database.db, u"t"), (Rows { { "1", "one" }, { "2", "two" }, { "4", "four" } }));
            } },
        { "a commit is on the disk, and its journal, left by a death right after it, takes nothing back",
            [](Database& database) {
                ASSERT_EQ(database.db.BeginTransaction(1), 1);
                ASSERT_TRUE(documentWrites(database.db)) << database.lastError();
                ASSERT_EQ(database.db.CommitTransaction(1), 1) << database.lastError();
                auto journal = database.files.hostPath("shop.vjr");
                ASSERT_TRUE(std::filesystem::exists(journal));
                EXPECT_EQ(std::filesystem::status(journal).permissions() & std::filesystem::perms::all,
                    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
                    << "the journal is the owner's only";
                const auto spent = readBytes(journal);
                const auto committed = database.dataBytes();
                ASSERT_FALSE(spent.empty()) << "the commit answered without emptying its journal";
                ASSERT_EQ(database.db.CloseDatabase(), 1);
                EXPECT_FALSE(std::filesystem::exists(journal)) << "the close removes the spent journal";
                writeBytes(journal, spent);
                ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
                EXPECT_TRUE(withoutCloseMark(database.dataBytes()) == withoutCloseMark(committed));
                EXPECT_TRUE(journalHoldsNothing(database));
                EXPECT_EQ(allRows(database.db), kDocument);
                ASSERT_EQ(database.db.CloseDatabase(), 1);
                ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
                EXPECT_EQ(allRows(database.db), kDocument);
                EXPECT_EQ(chainProblems(database.dataBytes()), "");
            } },
        { "rows a rollback took away leave the recordsets that only showed them",
            [](Database& database) {
                ASSERT_EQ(database.db.BeginTransaction(1), 1);
                ASSERT_TRUE(addRow(database.db, u"t", u"5", u"five"));
                int id = 0;
                ASSERT_EQ(database.db.CreateRecordset(&id), 1);
                ASSERT_EQ(database.db.RecordsetOpen(id, u"t"), 1);
                ASSERT_EQ(database.column(id, u"k"), (std::vector<std::string> { "1", "2", "5" }));
                ASSERT_EQ(database.db.RollbackTransaction(1), 1);
                int count = 0;
                ASSERT_EQ(database.db.RecordsetGetFilteredCount(id, &count), 1);
                EXPECT_EQ(count, 2);
                EXPECT_EQ(database.db.RecordsetUpdate(id, -1), 1) << database.lastError();
                (void)database.db.RecordsetClose(id);
                EXPECT_EQ(allRows(database.db), kSeeded);
            } },
        { "a close rolls an open transaction back",
            [](Database& database) {
                ASSERT_EQ(database.db.BeginTransaction(1), 1);
                ASSERT_TRUE(documentWrites(database.db));
                ASSERT_EQ(database.db.CloseDatabase(), 1);
                ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
                EXPECT_EQ(allRows(database.db), kSeeded);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Database database(std::string("transaction") + std::to_string(&c - cases));
        seed(database);
        c.run(database);
    }
}

// A recordset over "t" writes inside a transaction: row 3 added, row 1 changed and row 2 deleted;
// then row 3 changed and written again, and row 1 changed once more without a write.
bool writeInTransaction(vokDb& db, int id)
{
    auto set = [&](const char16_t* key, const char16_t* value) {
        return db.RecordsetFindRow(id, u"k", key) && db.RecordsetSetFieldValue(id, u"v", value, -1);
    };
    return db.BeginTransaction(1) && db.RecordsetAddRow(id, -1) && db.RecordsetSetFieldValue(id, u"k", u"3", -1)
        && db.RecordsetSetFieldValue(id, u"v", u"three", -1) && set(u"1", u"uno!") && db.RecordsetFindRow(id, u"k", u"2")
        && db.RecordsetDeleteCurrentRow(id, -1) && db.RecordsetUpdate(id, -1) && set(u"3", u"three!")
        && db.RecordsetUpdate(id, -1) && set(u"1", u"uno!!");
}

// The rows a recordset shows, as "k=v" in move order.
std::vector<std::string> shownRows(Database& database, int id)
{
    std::vector<std::string> rows = database.column(id, u"k");
    std::vector<std::string> values = database.column(id, u"v");
    if (values.size() != rows.size())
        return { "keys and values differ" };
    for (std::size_t index = 0; index < rows.size(); ++index)
        rows[index] += "=" + values[index];
    return rows;
}

using List = std::vector<std::string>;
const List kSeededList { "1=one", "2=two" };
const List kPendingList { "1=uno!!", "3=three!" };

// The recordset after its transaction was taken back: its rows pending as the user left them,
// the table as before. One update stores them once, when the engine takes writes.
void expectPendingAgain(Database& database, int id, const List& shown)
{
    EXPECT_EQ(shownRows(database, id), shown);
    EXPECT_EQ(database.db.RecordsetHasChanged(id), 1);
    EXPECT_EQ(keyValueList(database.db, u"t"), kSeededList) << "nothing of the transaction is stored";
}

// After the update that followed.
void expectStoredOnce(Database& database, int id)
{
    EXPECT_EQ(keyValueList(database.db, u"t"), kPendingList);
    EXPECT_EQ(database.db.RecordsetHasChanged(id), 0);
    ASSERT_EQ(database.db.RecordsetUpdate(id, -1), 1) << database.lastError();
    EXPECT_EQ(keyValueList(database.db, u"t"), kPendingList) << "a second update stores nothing again";
    ASSERT_EQ(database.db.RecordsetClose(id), 1);
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
    EXPECT_EQ(keyValueList(database.db, u"t"), kPendingList);
    EXPECT_EQ(chainProblems(database.dataBytes()), "");
}

TEST(TransactionTest, RowsWrittenInATransactionThatIsRolledBackArePendingAgain)
{
    struct Case {
        const char* name;
        std::function<bool(vokDb&, int)> beforeRollback;
        List shown;
    };
    const Case cases[] = {
        { "rolled back", [](vokDb&, int) { return true; }, kPendingList },
        // The rows are known by their place, which a sort changes.
        { "sorted, then rolled back", [](vokDb& db, int id) { return db.RecordsetSort(id, u"k", 0) == 1; },
            List { "3=three!", "1=uno!!" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Database database(std::string("pending-after-rollback") + std::to_string(&c - cases));
        seed(database);
        int id = database.open(u"t");
        ASSERT_TRUE(writeInTransaction(database.db, id)) << database.lastError();
        ASSERT_TRUE(c.beforeRollback(database.db, id));
        ASSERT_EQ(database.db.RollbackTransaction(1), 1) << database.lastError();
        expectPendingAgain(database, id, c.shown);
        ASSERT_EQ(database.db.RecordsetUpdate(id, -1), 1) << database.lastError();
        expectStoredOnce(database, id);
    }
}

// A commit that fails at any file call takes the transaction back: the rows are pending again.
// The next update stores them once, unless a sync failed (the engine then takes no writes until
// the database is opened again, which leaves the table as before). When the sync of the emptied
// journal failed, the next open keeps the transaction or takes it back, whole.
TEST(TransactionTest, RowsWrittenInATransactionWhoseCommitFailsArePendingAgain)
{
    int retried = 0;
    for (const auto& sweep : testing_support::kStandardSweeps) {
        testing_support::sweepFaults(sweep, plat::FaultOperations::All, [&](testing_support::FaultRun& run) {
            Database database(std::string("pending-after-commit-") + std::to_string(static_cast<int>(sweep.kind))
                + std::to_string(static_cast<int>(sweep.persistence)) + "-" + std::to_string(run.operation()));
            seed(database);
            int id = database.open(u"t");
            ASSERT_TRUE(writeInTransaction(database.db, id)) << database.lastError();
            const int committed = run.underFault([&] { return database.db.CommitTransaction(1); });
            if (!committed && undecided(database)) {
                EXPECT_EQ(database.db.RecordsetUpdate(id, -1), 0) << "no write until the database is opened again";
                ASSERT_EQ(database.db.RecordsetClose(id), 1);
                ASSERT_EQ(database.db.CloseDatabase(), 1);
                ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
                List rows = keyValueList(database.db, u"t");
                EXPECT_TRUE(rows == kSeededList || rows == (List { "1=uno!", "3=three!" })) << testing::PrintToString(rows);
                return;
            }
            if (committed) {
                EXPECT_EQ(keyValueList(database.db, u"t"), (List { "1=uno!", "3=three!" }));
                // The committed rows are done with: a later rollback leaves them stored.
                ASSERT_EQ(database.db.BeginTransaction(2), 1);
                ASSERT_EQ(database.db.RollbackTransaction(2), 1);
                EXPECT_EQ(shownRows(database, id), kPendingList);
                ASSERT_EQ(database.db.RecordsetUpdate(id, -1), 1) << database.lastError();
                expectStoredOnce(database, id);
                return;
            }
            expectPendingAgain(database, id, kPendingList);
            if (database.db.RecordsetUpdate(id, -1) == 1) {
                ++retried;
                expectStoredOnce(database, id);
                return;
            }
            EXPECT_NE(database.lastError().find("File Sync Error"), std::string::npos) << database.lastError();
            expectPendingAgain(database, id, kPendingList);
            ASSERT_EQ(database.db.RecordsetClose(id), 1);
            ASSERT_EQ(database.db.CloseDatabase(), 1);
            ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
            EXPECT_EQ(keyValueList(database.db, u"t"), kSeededList);
        });
    }
    EXPECT_GT(retried, 0) << "no failed commit left the engine taking writes";
}

// The writes of the commit that reach the data file before a death: its journal's, then the
// data file's first few (the change count and the last run of blocks); every write after them
// fails, as if the process had died there.
constexpr int kWritesBeforeDeath = 3;

// Commits the transaction with every file write from the death on failing, so that the files are
// as a death in the middle of the commit left them.
void commitUntilDeath(plat::FaultFileDriver& faults, vokDb& db)
{
    faults.arm({ plat::FaultOperations::Write | plat::FaultOperations::Truncate | plat::FaultOperations::Sync, kWritesBeforeDeath + 1,
        plat::FaultKind::Fail, plat::FaultPersistence::Persistent });
    (void)db.CommitTransaction(1);
}

// Every write of a unit outgrows its staging, and units do not spill into the journal, as in
// earlier versions: the unit syncs pre-images to the journal before its commit, and a death in it
// leaves a journal of the third format that takes the unit back.
struct StagingOutgrown {
    StagingOutgrown()
    {
        filedb::setUnitStagingLimit(0);
        filedb::setUnitsSpill(false);
    }
    ~StagingOutgrown()
    {
        filedb::setUnitStagingLimit(filedb::kUnitStagingLimit);
        filedb::setUnitsSpill(true);
    }
};

// A child process begins a transaction, writes the document and dies in the middle of its
// commit, after the journal and some of the data file's writes; what it leaves is what a kill
// leaves.
void dieInTransaction(Database& database, const std::function<bool(vokDb&)>& writes = documentWrites)
{
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        StagingOutgrown outgrown;
        plat::FaultFileDriver faults(plat::fileDriver());
        plat::ScopedFileDriver guard(faults);
        vokDb db;
        if (!db.OpenDatabase(database.path, 0, vokString()) || !db.BeginTransaction(1) || !writes(db))
            _exit(3);
        commitUntilDeath(faults, db);
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped with " << WEXITSTATUS(status);
    ASSERT_FALSE(journalHoldsNothing(database)) << "the child left its journal";
}

constexpr std::size_t kJournalHeader = 512;

// Where each record of a journal starts and ends, and whether it is an entry, the commit record
// or closes a sync.
struct JournalRecord {
    std::size_t at;
    std::size_t end;
    bool sync;
    bool commit;
};

std::vector<JournalRecord> journalRecords(const std::vector<std::uint8_t>& journal)
{
    std::vector<JournalRecord> records;
    for (std::size_t at = kJournalHeader; at + 16 <= journal.size();) {
        std::int64_t offset = 0;
        std::uint32_t count = 0;
        std::memcpy(&offset, journal.data() + at, sizeof offset);
        std::memcpy(&count, journal.data() + at + 8, sizeof count);
        bool sync = offset == -1;
        bool commit = offset == -2;
        std::size_t end = at + (sync ? 24 : commit ? 32 + 8 * std::size_t { count }
                                                   : 16 + count + 8);
        if (end > journal.size())
            break;
        records.push_back({ at, end, sync, commit });
        at = end;
    }
    return records;
}

TEST(TransactionTest, AJournalLeftByAKillIsRolledBackAtTheNextOpenAndAtTheRebuild)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver boxesGuard(boxes);
    {
        Database database("killed-open");
        seed(database);
        ASSERT_EQ(database.db.CloseDatabase(), 1);
        auto before = database.dataBytes();
        ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
        dieInTransaction(database);
        ASSERT_FALSE(database.dataBytes() == before) << "the child wrote to the data file";
        ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
        EXPECT_TRUE(database.dataBytes() == before);
        EXPECT_TRUE(journalHoldsNothing(database));
        EXPECT_EQ(allRows(database.db), kSeeded);
    }
    {
        // The file is damaged besides (an end marker): the open takes the journal back,
        // then refuses the file, and the rebuild recovers the rows as they were before.
        Database database("killed-rebuild");
        seed(database);
        ASSERT_EQ(database.db.CloseDatabase(), 1);
        auto seeded = database.dataBytes();
        ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
        // Rows added to both tables: the journal holds only the blocks of their links.
        dieInTransaction(database, [](vokDb& db) { return addRow(db, u"t", u"3", u"three") && addRow(db, u"u", u"3", u"tres"); });
        auto bytes = database.dataBytes();
        // A record end marker in a block the journal does not hold, so that its damage stays.
        auto journal = readBytes(database.files.hostPath("shop.vjr"));
        std::set<std::size_t> journaled;
        for (const JournalRecord& record : journalRecords(journal)) {
            std::int64_t offset = 0;
            std::memcpy(&offset, journal.data() + record.at, sizeof offset);
            if (!record.sync && !record.commit)
                journaled.insert(static_cast<std::size_t>(offset) / 4096);
        }
        std::size_t marker = 0;
        for (std::u16string end : { u"<VOKRECORDHDREND>", u"<VOKDBTABLEEND>" }) {
            for (std::size_t at = 0; at + end.size() * 2 <= seeded.size() && !marker; ++at) {
                if (std::memcmp(seeded.data() + at, end.data(), end.size() * 2) == 0 && !journaled.count(at / 4096)
                    && !journaled.count((at + end.size() * 2) / 4096))
                    marker = at;
            }
        }
        ASSERT_NE(marker, 0u) << journaled.size() << " blocks journaled of " << seeded.size() << " bytes";
        bytes[marker] = 'X';
        writeBytes(database.files.hostPath("shop.vdb"), bytes);
        ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 0);
        EXPECT_NE(database.lastError().find("a rebuild of the database may recover its data"), std::string::npos)
            << database.lastError();
        EXPECT_TRUE(journalHoldsNothing(database));
        boxes.pushAnswer(plat::IDYES);
        boxes.pushAnswer(plat::IDYES);
        ASSERT_EQ(database.db.RebuildDatabase(), 1) << database.lastError();
        Tables rows = allRows(database.db);
        EXPECT_EQ(rows["t"].count("3"), 0u) << "nothing of the transaction is adopted";
        EXPECT_EQ(rows["u"], (Rows { { "1", "uno" } }));
        EXPECT_EQ(rows.count("x"), 0u);
    }
}

// The power goes in the middle of a transaction's commit: the journal holds the pre-images its
// sync confirmed, the data file what the disk kept of the writes after it.
void cutPowerInTransaction(Database& database, const std::function<bool(vokDb&)>& writes = documentWrites)
{
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    plat::FaultFileDriver faults(plat::fileDriver());
    {
        StagingOutgrown outgrown;
        plat::ScopedFileDriver guard(faults);
        faults.armPowerCut({ 1 << 30, 7, 512, {} });
        vokDb db;
        ASSERT_EQ(db.OpenDatabase(database.path, 0, vokString()), 1);
        ASSERT_EQ(db.BeginTransaction(1), 1);
        ASSERT_TRUE(writes(db));
        commitUntilDeath(faults, db);
        faults.cutPowerNow();
        (void)db.CloseDatabase();
    }
    faults.disarm();
    ASSERT_FALSE(journalHoldsNothing(database)) << "the cut left the journal";
}

// Puts the journal beside the database, whose open must refuse it saying why, and change
// neither file.
void expectRefused(Database& database, const std::vector<std::uint8_t>& journal, const std::string& says)
{
    const auto journalPath = database.files.hostPath("shop.vjr");
    writeBytes(journalPath, journal);
    const auto data = database.dataBytes();
    EXPECT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 0);
    const std::string text = database.lastError();
    EXPECT_NE(text.find(says), std::string::npos) << text;
    EXPECT_NE(text.find("Neither file was changed"), std::string::npos) << text;
    EXPECT_TRUE(database.dataBytes() == data) << "the data file is untouched";
    EXPECT_TRUE(readBytes(journalPath) == journal) << "the journal is kept";
    if (database.db.IsConnected()) {
        (void)database.db.CloseDatabase();
        writeBytes(database.files.hostPath("shop.vdb"), data);
    }
}

using Death = std::function<void(Database&)>;
const std::pair<const char*, Death> kDeaths[] = {
    { "kill", [](Database& database) { dieInTransaction(database); } },
    { "power cut", [](Database& database) { cutPowerInTransaction(database); } },
};

// A journal takes its changes back only in the file it was written for, in the state it was
// written for: beside another database of the same name (with more rows), or beside the data
// file put back from an older backup, it is refused and kept, and neither file changes.
TEST(TransactionTest, AJournalIsAppliedOnlyToTheFileAndStateItWasWrittenFor)
{
    for (const auto& [name, die] : kDeaths) {
        SCOPED_TRACE(name);
        const std::string tag = name[0] == 'k' ? "kill" : "cut";
        Database other("bound-other-" + tag);
        seed(other);
        for (int key = 10; key < 40; ++key)
            ASSERT_TRUE(addRow(other.db, u"t", vokString(key).getBuffer(), u"other"));
        const Tables otherRows = allRows(other.db);
        ASSERT_EQ(other.db.CloseDatabase(), 1);

        Database database("bound-" + tag);
        seed(database);
        ASSERT_EQ(database.db.CloseDatabase(), 1);
        const auto backup = database.dataBytes();
        ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
        for (int key = 3; key < 9; ++key)
            ASSERT_TRUE(addRow(database.db, u"t", vokString(key).getBuffer(), u"later"));
        const Tables before = allRows(database.db);
        die(database);
        const auto journal = readBytes(database.files.hostPath("shop.vjr"));
        const auto crashed = database.dataBytes();

        expectRefused(other, journal, "was written for another database file (C:\\bound-" + tag + "\\shop.vdb)");
        std::filesystem::remove(other.files.hostPath("shop.vjr"));
        ASSERT_EQ(other.db.OpenDatabase(other.path, 0, vokString()), 1) << other.lastError();
        EXPECT_EQ(allRows(other.db), otherRows);
        ASSERT_EQ(other.db.CloseDatabase(), 1);

        writeBytes(database.files.hostPath("shop.vdb"), backup);
        expectRefused(database, journal, "was written for another state of this database");

        // A copy of a later state, with more rows, as many changes on as the journal's unit had
        // made: the changes of other units.
        writeBytes(database.files.hostPath("shop.vdb"), crashed);
        ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
        EXPECT_EQ(allRows(database.db), before) << "beside its own file the journal takes the changes back";
        std::int64_t start = 0;
        std::memcpy(&start, journal.data() + 32, sizeof start);
        const auto records = journalRecords(journal);
        const auto syncs = std::count_if(records.begin(), records.end(), [](const JournalRecord& record) { return record.sync; });
        for (int key = 50; numberAt(database.dataBytes(), 1110) < start + syncs; ++key)
            ASSERT_TRUE(addRow(database.db, u"t", vokString(key).getBuffer(), u"copy"));
        ASSERT_EQ(numberAt(database.dataBytes(), 1110), start + syncs);
        ASSERT_EQ(database.db.CloseDatabase(), 1);
        const auto later = database.dataBytes();
        expectRefused(database, journal, "was written for another state of this database");
        EXPECT_TRUE(database.dataBytes() == later);
    }
}

// A file made before ids (its header's stamps all 0 bytes) opens and takes writes. Its first unit
// gives it an id, on the disk before the journal that names it, so that the journal of that
// unit, left by a kill, takes the unit back, and is refused beside another such file.
TEST(TransactionTest, AFileMadeBeforeIdsGetsOneAtItsFirstWrite)
{
    auto madeBeforeIds = [](Database& database) {
        ASSERT_EQ(database.db.CloseDatabase(), 1);
        auto bytes = database.dataBytes();
        std::fill(bytes.begin() + 1030, bytes.begin() + 1190, 0);
        writeBytes(database.files.hostPath("shop.vdb"), bytes);
    };
    Database second("before-ids-other");
    seed(second);
    madeBeforeIds(second);
    Database database("before-ids");
    seed(database);
    madeBeforeIds(database);
    const auto before = database.dataBytes();
    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << "it opens as before";
    EXPECT_EQ(allRows(database.db), kSeeded);

    dieInTransaction(database);
    const auto journal = readBytes(database.files.hostPath("shop.vjr"));
    const long long id = numberAt(database.dataBytes(), 1030);
    EXPECT_GT(id, 0) << "the killed unit gave the file its id first";
    expectRefused(second, journal, "was written for another database file");

    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
    EXPECT_EQ(allRows(database.db), kSeeded);
    auto after = database.dataBytes();
    EXPECT_EQ(numberAt(after, 1030), id);
    std::fill(after.begin() + 1030, after.begin() + 1190, 0);
    EXPECT_TRUE(withoutCloseMark(after) == withoutCloseMark(before)) << "all but the header's stamps and close mark is as before";
    ASSERT_TRUE(addRow(database.db, u"t", u"3", u"three"));
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    EXPECT_EQ(numberAt(database.dataBytes(), 1030), id) << "the id stays";
}

// The little-endian number at `at` of a journal's bytes.
template <typename Number>
Number numberIn(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    Number number {};
    std::memcpy(&number, bytes.data() + at, sizeof number);
    return number;
}

// Units that commit with one sync stay in the journal until the data file is synced. Beside a
// data file that lacks the last of them (as a power cut after the journal's sync leaves it) the
// next open completes the series: every unit is there, and the journal is emptied; beside one
// that holds them all it takes nothing. Beside the file as it was before the opening, or with a
// unit damaged, the journal is refused and neither file changes; bytes after its last unit (a
// next one cut short) are passed over.
TEST(TransactionTest, KeptUnitsLeftByADeathAreWrittenWholeAtTheNextOpen)
{
    Database database("kept-units");
    seed(database);
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    const auto backup = database.dataBytes();
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        plat::FaultFileDriver faults(plat::fileDriver());
        plat::ScopedFileDriver guard(faults);
        vokDb db;
        if (!db.OpenDatabase(database.path, 0, vokString()) || !addRow(db, u"t", u"3", u"three") || !addRow(db, u"u", u"2", u"dos"))
            _exit(3);
        writeBytes(database.files.hostPath("shop.before"), database.dataBytes());
        if (!db.BeginTransaction(1) || !documentWrites(db) || !db.CommitTransaction(1))
            _exit(4);
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped with " << WEXITSTATUS(status);
    const auto journalPath = database.files.hostPath("shop.vjr");
    const auto journal = readBytes(journalPath);
    ASSERT_GE(journal.size(), kJournalHeader);
    ASSERT_EQ(std::string(journal.begin(), journal.begin() + 8), "VOKJRNL7") << "a journal of kept units";
    const auto lacking = readBytes(database.files.hostPath("shop.before"));

    writeBytes(database.files.hostPath("shop.vdb"), backup);
    expectRefused(database, journal, "was written for another state of this database");
    // The first unit's bytes damaged: the file shows changes the journal no longer holds whole.
    std::vector<std::uint8_t> damaged = journal;
    damaged[kJournalHeader + 40] ^= 0x20;
    writeBytes(database.files.hostPath("shop.vdb"), lacking);
    expectRefused(database, damaged, "is damaged or cut short");

    Tables after = kDocument;
    after["t"]["3"] = "three";
    after["u"]["2"] = "dos";
    // Where the units end: each is its mark (24 bytes), its runs (offset, count, count stored,
    // bytes), its end (-5, count of runs, number, length) and a checksum. The same series with
    // every run's bytes as they are is what the version before wrote (the sixth format).
    std::size_t unitsEnd = kJournalHeader;
    std::vector<std::uint8_t> sixth(journal.begin(), journal.begin() + kJournalHeader);
    sixth[7] = '6';
    std::size_t compactRuns = 0;
    while (unitsEnd + 24 <= journal.size() && numberIn<std::int64_t>(journal, unitsEnd) == -4) {
        sixth.insert(sixth.end(), journal.begin() + static_cast<std::ptrdiff_t>(unitsEnd), journal.begin() + static_cast<std::ptrdiff_t>(unitsEnd) + 24);
        std::size_t at = unitsEnd + 24;
        while (at + 16 <= journal.size() && numberIn<std::int64_t>(journal, at) != -5) {
            const auto count = numberIn<std::uint32_t>(journal, at + 8);
            const auto stored = numberIn<std::uint32_t>(journal, at + 12);
            const std::size_t held = stored != 0 ? stored : count;
            ASSERT_LE(at + 16 + held, journal.size());
            std::vector<std::uint8_t> bytes(journal.begin() + static_cast<std::ptrdiff_t>(at) + 16,
                journal.begin() + static_cast<std::ptrdiff_t>(at + 16 + held));
            if (stored != 0) {
                ++compactRuns;
                bytes.assign(count, 0);
                ASSERT_TRUE(filedb::expandRun(journal.data() + at + 16, stored, bytes.data(), count));
            }
            sixth.insert(sixth.end(), journal.begin() + static_cast<std::ptrdiff_t>(at), journal.begin() + static_cast<std::ptrdiff_t>(at) + 12);
            sixth.insert(sixth.end(), 4, 0);
            sixth.insert(sixth.end(), bytes.begin(), bytes.end());
            at += 16 + held;
        }
        sixth.insert(sixth.end(), journal.begin() + static_cast<std::ptrdiff_t>(at), journal.begin() + static_cast<std::ptrdiff_t>(at) + 24);
        sixth.resize(sixth.size() + 8);
        unitsEnd = at + 24 + 8;
    }
    EXPECT_GT(compactRuns, 0u) << "runs of UTF-16 text and padding are held in compact form";
    filedb::sealKeptUnits(&sixth);
    // Beside the file that lacks the last unit, the journal completes it.
    auto completes = [&](const std::vector<std::uint8_t>& earlier, const char* what) {
        SCOPED_TRACE(what);
        writeBytes(journalPath, earlier);
        writeBytes(database.files.hostPath("shop.vdb"), lacking);
        ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
        EXPECT_EQ(allRows(database.db), after) << "every unit of the journal is in the file";
        EXPECT_TRUE(journalHoldsNothing(database));
        EXPECT_EQ(chainProblems(database.dataBytes()), "");
        ASSERT_EQ(database.db.CloseDatabase(), 1);
    };
    // A next unit cut short, and the zeros the journal grew by, are passed over.
    for (const std::vector<std::uint8_t>& tail : { std::vector<std::uint8_t> {}, std::vector<std::uint8_t>(37, 0x5A) }) {
        std::vector<std::uint8_t> longer = journal;
        ASSERT_LE(unitsEnd + tail.size(), longer.size());
        std::copy(tail.begin(), tail.end(), longer.begin() + static_cast<std::ptrdiff_t>(unitsEnd));
        completes(longer, tail.empty() ? "the journal as it was left" : "with a next unit cut short");
        // The file holds the series now: the same journal takes nothing and changes nothing.
        const auto completed = database.dataBytes();
        writeBytes(journalPath, journal);
        ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
        EXPECT_EQ(allRows(database.db), after);
        ASSERT_EQ(database.db.CloseDatabase(), 1);
        EXPECT_TRUE(withoutCloseMark(database.dataBytes()) == withoutCloseMark(completed));
    }
    // A run in compact form damaged (a token of no kind) is refused as any damaged unit is.
    for (std::size_t at = kJournalHeader + 24; numberIn<std::int64_t>(journal, at) != -5;) {
        const auto stored = numberIn<std::uint32_t>(journal, at + 12);
        if (stored != 0) {
            std::vector<std::uint8_t> badToken = journal;
            badToken[at + 16] |= 0xC0;
            filedb::sealKeptUnits(&badToken);
            writeBytes(database.files.hostPath("shop.vdb"), lacking);
            expectRefused(database, badToken, "is damaged or cut short");
            break;
        }
        at += 16 + numberIn<std::uint32_t>(journal, at + 8);
    }
    // The series as the version before wrote it is completed alike.
    completes(sixth, "the sixth format");

    // The same series as an earlier version wrote it (the fifth format: its checksums folded in
    // one lane) is completed alike; its checksums are not the sixth's.
    std::vector<std::uint8_t> fifth = sixth;
    fifth[7] = '5';
    const auto unsealed = fifth;
    filedb::sealKeptUnits(&fifth);
    EXPECT_TRUE(fifth != unsealed) << "the fifth format folds its checksums otherwise";
    completes(fifth, "the fifth format");
    // A unit of the fifth format damaged is refused as the sixth's is.
    fifth[kJournalHeader + 40] ^= 0x20;
    writeBytes(database.files.hostPath("shop.vdb"), lacking);
    expectRefused(database, fifth, "is damaged or cut short");

    // The same series as an earlier version wrote it (the fourth format: each unit's count of
    // runs and length in its mark, and no end) is completed alike.
    std::vector<std::uint8_t> fourth(sixth.begin(), sixth.begin() + kJournalHeader);
    fourth[7] = '4';
    for (std::size_t at = kJournalHeader; at < sixth.size();) {
        const std::size_t runs = at + 24;
        std::size_t end = runs;
        while (numberIn<std::int64_t>(sixth, end) != -5)
            end += 16 + numberIn<std::uint32_t>(sixth, end + 8);
        // Its end's count, number and length, under the mark of the fourth format.
        std::vector<std::uint8_t> mark(sixth.begin() + static_cast<std::ptrdiff_t>(end), sixth.begin() + static_cast<std::ptrdiff_t>(end) + 24);
        const std::int64_t kept = -3;
        std::memcpy(mark.data(), &kept, sizeof kept);
        fourth.insert(fourth.end(), mark.begin(), mark.end());
        fourth.insert(fourth.end(), sixth.begin() + static_cast<std::ptrdiff_t>(runs), sixth.begin() + static_cast<std::ptrdiff_t>(end));
        fourth.resize(fourth.size() + 8);
        at = end + 24 + 8;
    }
    filedb::sealKeptUnits(&fourth);
    completes(fourth, "the fourth format");
}

// A run's compact form gives back exactly its bytes: text of UTF-16 characters below 256 takes
// about half, zeros almost nothing, and bytes it would not shorten stay as they are. A form that is
// not one of that many bytes (a token of no kind, one past the chunks or the bytes stored, bytes
// left over or missing) is refused.
TEST(TransactionTest, ARunInCompactFormExpandsToItsBytesAndNothingElse)
{
    auto utf16 = [](std::u16string_view text) {
        std::vector<std::uint8_t> bytes(text.size() * 2);
        std::memcpy(bytes.data(), text.data(), bytes.size());
        return bytes;
    };
    std::vector<std::uint8_t> record = utf16(u"<VOKRECORDHDRSTART>customer");
    record.resize(300, 0);
    const auto row = utf16(u"name1234abcdefghijklmnopqrstuvwxyz0123456789 address 17, city");
    record.insert(record.end(), row.begin(), row.end());
    std::vector<std::uint8_t> noise(4099);
    std::uint32_t seed = 12345;
    for (std::uint8_t& byte : noise) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(seed >> 16);
    }
    std::vector<std::uint8_t> mixed = record;
    mixed.insert(mixed.end(), noise.begin(), noise.begin() + 100);
    mixed.insert(mixed.end(), 2000, 0);
    mixed.insert(mixed.end(), row.begin(), row.end());
    std::vector<std::uint8_t> wide = utf16(u"\u00e9t\u00e9 \u20ac 100 \u00fcber");
    wide.resize(64 * 1024, 0);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::size_t atMost; // stored bytes, 0: kept as they are
    };
    const Case cases[] = {
        { "a record: text and padding", record, record.size() / 2 },
        { "zeros of a whole page", std::vector<std::uint8_t>(64 * 1024, 0), 64 * 1024 / 16 / 64 },
        { "text, noise, zeros and text", mixed, mixed.size() - 1000 },
        { "text with a character of 256 or more, and zeros", wide, 100 },
        { "noise", noise, 0 },
        { "fewer bytes than a chunk", std::vector<std::uint8_t>(15, 0), 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> stored { 0xAB };
        const std::size_t size = filedb::compactRun(c.bytes.data(), c.bytes.size(), &stored);
        EXPECT_EQ(stored.size(), 1 + size) << "the form is appended, after what the buffer held";
        EXPECT_EQ(stored[0], 0xAB);
        if (c.atMost == 0) {
            EXPECT_EQ(size, 0u) << "kept as they are";
            continue;
        }
        EXPECT_GT(size, 0u);
        EXPECT_LE(size, c.atMost);
        std::vector<std::uint8_t> back(c.bytes.size(), 0x77);
        ASSERT_TRUE(filedb::expandRun(stored.data() + 1, size, back.data(), back.size()));
        EXPECT_TRUE(back == c.bytes) << "the bytes come back as they were";
        std::vector<std::uint8_t> other(c.bytes.size() + 16);
        EXPECT_FALSE(filedb::expandRun(stored.data() + 1, size, other.data(), other.size())) << "not the form of more bytes";
        EXPECT_FALSE(filedb::expandRun(stored.data() + 1, size, other.data(), c.bytes.size() - 16)) << "nor of fewer";
        EXPECT_FALSE(filedb::expandRun(stored.data() + 1, size - 1, other.data(), c.bytes.size())) << "nor cut short";
    }

    // Hand-made forms of 40 bytes (two chunks and 8 bytes after them).
    std::vector<std::uint8_t> tail(8, 0x11);
    auto form = [&](std::vector<std::uint8_t> tokens) {
        tokens.insert(tokens.end(), tail.begin(), tail.end());
        return tokens;
    };
    std::vector<std::uint8_t> narrow = form({ 0x01, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p' });
    std::vector<std::uint8_t> into(40);
    ASSERT_TRUE(filedb::expandRun(narrow.data(), narrow.size(), into.data(), into.size()));
    EXPECT_EQ(into[0], 'a');
    EXPECT_EQ(into[1], 0);
    EXPECT_EQ(into[30], 'p');
    EXPECT_EQ(into[32], 0x11);
    const struct {
        const char* name;
        std::vector<std::uint8_t> stored;
    } refused[] = {
        { "a token of no kind", form({ 0xC1 }) },
        { "more chunks than the run has", form({ 0x42 }) },
        { "chunks stored past the form's end", form({ 0x81, 1, 2, 3 }) },
        { "too few bytes after the chunks", { 0x41, 1, 2 } },
        { "bytes left over", form({ 0x41, 0x00 }) },
        { "no token at all", {} },
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(filedb::expandRun(c.stored.data(), c.stored.size(), into.data(), into.size()));
    }
}

// A journal is checked whole before a byte of it is applied: one that lacks any record the data
// file's writes relied on, or is damaged anywhere in them, is refused and kept, the data file
// untouched. What follows the last sync the writes relied on (the records of a sync that a crash
// cut short) is passed over. A journal the data file cannot take whole stays for the next open.
TEST(TransactionTest, AJournalIsAppliedWholeOrNotAtAll)
{
    for (const auto& [name, die] : kDeaths) {
        SCOPED_TRACE(name);
        Database database(std::string("whole-journal-") + (name[0] == 'k' ? "kill" : "cut"));
        seed(database);
        die(database);
        const auto journalPath = database.files.hostPath("shop.vjr");
        const auto journal = readBytes(journalPath);
        const auto records = journalRecords(journal);
        ASSERT_FALSE(records.empty());
        ASSERT_TRUE(records.back().sync && records.back().end == journal.size()) << "the journal ends with a sync";

        struct Damage {
            std::string name;
            std::vector<std::uint8_t> journal;
            std::string says;
            bool ofTheRecords; // else of the header
        };
        std::vector<Damage> damages;
        auto damaged = [&](std::string what, const std::function<void(std::vector<std::uint8_t>&)>& change, std::string says,
                           bool ofTheRecords = true) {
            std::vector<std::uint8_t> copy = journal;
            change(copy);
            damages.push_back({ std::move(what), std::move(copy), std::move(says), ofTheRecords });
        };
        const std::string cutShort = "cut short";
        damaged(
            "the header changed", [](auto& bytes) { bytes[9] ^= 0x01; }, "its header does not match its checksum", false);
        damaged(
            "not a journal", [](auto& bytes) { std::fill(bytes.begin(), bytes.end(), 'z'); }, "is not a rollback journal of this program", false);
        damaged(
            "a journal of the first format", [](auto& bytes) { bytes[7] = '1'; }, "earlier version of the program", false);
        damaged(
            "a byte of a pre-image changed", [&](auto& bytes) { bytes[records[0].at + 100] ^= 0x40; }, "an entry that does not match its checksum");
        // The sector that holds the first sync record.
        const std::size_t sector = std::find_if(records.begin(), records.end(), [](const JournalRecord& record) { return record.sync; })->at / 512 * 512;
        damaged(
            "a lost sector", [&](auto& bytes) { std::fill(bytes.begin() + sector, bytes.begin() + std::min(sector + 512, bytes.size()), 0); }, cutShort);
        for (std::size_t index = 0; index < records.size(); ++index) {
            const JournalRecord& record = records[index];
            damaged(
                "record " + std::to_string(index) + " removed",
                [&](auto& bytes) { bytes.erase(bytes.begin() + record.at, bytes.begin() + record.end); }, cutShort);
            damaged(
                "cut after record " + std::to_string(index), [&](auto& bytes) { bytes.resize(record.at); }, cutShort);
        }
        for (std::size_t at = 1; at < journal.size(); at += 997)
            damaged(
                "cut at byte " + std::to_string(at), [&](auto& bytes) { bytes.resize(at); }, cutShort);
        const auto data = database.dataBytes();
        // After a kill every write the journal's syncs covered may have reached the data file,
        // so every record is needed. (After a power cut the disk may have dropped the change
        // count with the writes after it, and damage on top of that goes beyond what the count
        // tells.)
        for (const Damage& damage : damages) {
            SCOPED_TRACE(damage.name);
            if (name[0] == 'k' || !damage.ofTheRecords)
                expectRefused(database, damage.journal, damage.says);
        }

        // The records of a next sync, cut short before it was confirmed, and bytes the disk
        // kept of them, are passed over.
        std::vector<std::uint8_t> next(journal.begin() + records[0].at, journal.begin() + records[0].end);
        std::uint32_t sequence = 0;
        for (const JournalRecord& record : records)
            sequence += record.sync || record.commit ? 0 : 1;
        ++sequence;
        std::memcpy(next.data() + 12, &sequence, sizeof sequence);
        next.resize(next.size() / 2);
        for (const auto& tail : { next, std::vector<std::uint8_t>(700, 0), std::vector<std::uint8_t>(37, 0x5A) }) {
            std::vector<std::uint8_t> longer = journal;
            longer.insert(longer.end(), tail.begin(), tail.end());
            writeBytes(journalPath, longer);
            writeBytes(database.files.hostPath("shop.vdb"), data);
            ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
            EXPECT_EQ(allRows(database.db), kSeeded);
            ASSERT_EQ(database.db.CloseDatabase(), 1);
        }

        // The data file fails to take the journal: the open says so, and the next one takes it.
        int failed = 0;
        for (const auto& sweep : { testing_support::kFailOnce, testing_support::kShortenOnce }) {
            testing_support::sweepFaults(sweep, plat::FaultOperations::Write | plat::FaultOperations::Truncate | plat::FaultOperations::Sync,
                [&](testing_support::FaultRun& run) {
                    writeBytes(journalPath, journal);
                    writeBytes(database.files.hostPath("shop.vdb"), data);
                    if (!run.underFault([&] { return database.db.OpenDatabase(database.path, 0, vokString()); })) {
                        ++failed;
                        if (!journalHoldsNothing(database)) {
                            EXPECT_NE(database.lastError().find("it was kept, and the next open of the database applies it again"), std::string::npos)
                                << database.lastError();
                        }
                        ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
                    }
                    EXPECT_EQ(allRows(database.db), kSeeded);
                    ASSERT_EQ(database.db.CloseDatabase(), 1);
                });
        }
        EXPECT_GT(failed, 0);
    }
}

// The journal's name reaches the disk with its folder when the journal is made and when the close
// removes it. When the folder's sync fails, the unit that needed the journal fails, and the engine
// takes no write until the database is opened again.
TEST(TransactionTest, TheJournalsNameIsSyncedWithItsFolder)
{
    Database database("journal-name");
    seed(database);
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    const auto journal = database.files.hostPath("shop.vjr");
    {
        plat::FaultFileDriver counter(plat::fileDriver());
        plat::ScopedFileDriver guard(counter);
        ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
        ASSERT_TRUE(addRow(database.db, u"t", u"3", u"three"));
        EXPECT_EQ(counter.callCount(plat::FaultOperations::SyncFolder), 1) << "the new journal's name";
        ASSERT_TRUE(addRow(database.db, u"t", u"4", u"four"));
        EXPECT_EQ(counter.callCount(plat::FaultOperations::SyncFolder), 1) << "one journal for the opening";
        ASSERT_EQ(database.db.CloseDatabase(), 1);
        EXPECT_FALSE(std::filesystem::exists(journal));
        EXPECT_EQ(counter.callCount(plat::FaultOperations::SyncFolder), 2) << "the journal's removal";
    }
    {
        plat::FaultFileDriver faults(plat::fileDriver());
        plat::ScopedFileDriver guard(faults);
        ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
        faults.arm({ plat::FaultOperations::SyncFolder, 1, plat::FaultKind::Fail, plat::FaultPersistence::Once });
        EXPECT_FALSE(addRow(database.db, u"t", u"5", u"five"));
        EXPECT_EQ(faults.injectedCount(), 1);
        EXPECT_FALSE(addRow(database.db, u"t", u"6", u"six"));
        EXPECT_NE(database.lastError().find("File Sync Error"), std::string::npos) << database.lastError();
        ASSERT_EQ(database.db.CloseDatabase(), 1);
    }
    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
    EXPECT_EQ(tableRows(database.db, u"t"), (Rows { { "1", "one" }, { "2", "two" }, { "3", "three" }, { "4", "four" } }));
}

// A failure at any file call inside a transaction over several tables: the caller rolls back,
// and the database is as before, in the session and after a new open, row by row.
TEST(TransactionTest, AFaultAnywhereInATransactionLeavesTheDatabaseAsBefore)
{
    for (const auto& sweep : testing_support::kStandardSweeps) {
        testing_support::sweepFaults(sweep, plat::FaultOperations::All, [&](testing_support::FaultRun& run) {
            Database database(std::string("transaction-fault-") + std::to_string(static_cast<int>(sweep.kind))
                + std::to_string(static_cast<int>(sweep.persistence)) + "-" + std::to_string(run.operation()));
            seed(database);
            bool decided = true;
            bool committed = run.underFault([&] {
                if (!database.db.BeginTransaction(1))
                    return false;
                if (!documentWrites(database.db)) {
                    (void)database.db.RollbackTransaction(1);
                    return false;
                }
                if (database.db.CommitTransaction(1))
                    return true;
                decided = !undecided(database);
                return false;
            });
            // A commit the next open decides shows its writes until then as the file holds them:
            // the writes, or none once its journal's record was voided.
            Tables inSession = allRows(database.db);
            if (decided)
                EXPECT_EQ(inSession, committed ? kDocument : kSeeded);
            else
                EXPECT_TRUE(inSession == kDocument || inSession == kSeeded);
            // The next save goes through once the disk is well (what a rollback could not put
            // back goes first), but after a failed sync only once the database is opened again.
            if (addRow(database.db, u"t", u"9", u"nine"))
                inSession["t"]["9"] = "nine";
            else
                EXPECT_NE(database.lastError().find("File Sync Error"), std::string::npos) << database.lastError();
            EXPECT_EQ(allRows(database.db), inSession);
            ASSERT_EQ(database.db.CloseDatabase(), 1);
            vokDb reopened;
            ASSERT_EQ(reopened.OpenDatabase(database.path, 0, vokString()), 1) << "the file reopens";
            EXPECT_EQ(allRows(reopened), inSession);
            EXPECT_EQ(chainProblems(database.dataBytes()), "");
            (void)reopened.CloseDatabase();
        });
    }
}

}
