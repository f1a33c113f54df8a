// Transactions of the file engine and the rollback journal beside its data file: a transaction
// spans tables and is committed or rolled back whole, in the session and on the disk, also
// when the process dies in the middle or a file call fails; a journal that is not this
// database's, or is damaged, is refused before anything is written.

#include "ChainCheck.h"
#include "FileDbTestSupport.h"

#include "platform/FaultFileDriver.h"
#include "platform/MessageBox.h"
#include "support/FaultSweep.h"

#include <gtest/gtest.h>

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
                ASSERT_EQ(database.db.BeginTransaction(1), 1);
                ASSERT_TRUE(documentWrites(database.db)) << database.lastError();
                EXPECT_EQ(allRows(database.db), kDocument) << "the transaction sees its own writes";
                ASSERT_EQ(database.db.RollbackTransaction(1), 1) << database.lastError();
                EXPECT_TRUE(database.dataBytes() == before);
                EXPECT_EQ(allRows(database.db), kSeeded);
                std::vector<vokString> columns;
                ASSERT_EQ(database.db.getTableColumnsList(u"u", &columns), 1);
                EXPECT_EQ(columns.size(), 4u) << "the appended column is gone";
                EXPECT_TRUE(journalHoldsNothing(database));
                // The engine goes on from the file as it is.
                EXPECT_TRUE(addRow(database.db, u"t", u"4", u"four"));
                EXPECT_EQ(tableRows(database.db, u"t"), (Rows { { "1", "one" }, { "2", "two" }, { "4", "four" } }));
            } },
        { "a commit is on the disk and the journal empty",
            [](Database& database) {
                ASSERT_EQ(database.db.BeginTransaction(1), 1);
                ASSERT_TRUE(documentWrites(database.db)) << database.lastError();
                ASSERT_EQ(database.db.CommitTransaction(1), 1) << database.lastError();
                EXPECT_TRUE(journalHoldsNothing(database));
                auto journal = database.files.hostPath("shop.vjr");
                ASSERT_TRUE(std::filesystem::exists(journal));
                EXPECT_EQ(std::filesystem::status(journal).permissions() & std::filesystem::perms::all,
                    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
                    << "the journal is the owner's only";
                ASSERT_EQ(database.db.CloseDatabase(), 1);
                EXPECT_FALSE(std::filesystem::exists(journal)) << "the close removes the empty journal";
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
// the database is opened again, which leaves the table as before).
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
            if (run.underFault([&] { return database.db.CommitTransaction(1); }) == 1) {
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

// A child process begins a transaction, writes the document and dies before the commit; the
// journal it leaves is what a kill leaves.
void dieInTransaction(Database& database, const std::function<bool(vokDb&)>& writes = documentWrites)
{
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        vokDb db;
        if (!db.OpenDatabase(database.path, 0, vokString()) || !db.BeginTransaction(1) || !writes(db))
            _exit(3);
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped with " << WEXITSTATUS(status);
    ASSERT_FALSE(journalHoldsNothing(database)) << "the child left its journal";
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
        for (std::size_t at = 160; at + 16 <= journal.size();) {
            std::int64_t offset = 0;
            std::uint32_t count = 0;
            std::memcpy(&offset, journal.data() + at, sizeof offset);
            std::memcpy(&count, journal.data() + at + 8, sizeof count);
            journaled.insert(static_cast<std::size_t>(offset) / 4096);
            at += 16 + count + 8;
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

TEST(TransactionTest, ADamagedOrForeignJournalIsRefusedAndNothingIsWritten)
{
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* says;
    };
    const Case cases[] = {
        { "a byte of a pre-image changed", [](std::vector<std::uint8_t>& journal) { journal[200] ^= 0x40; },
            "the rollback journal beside it is damaged (an entry that does not match its checksum" },
        { "the header changed", [](std::vector<std::uint8_t>& journal) { journal[9] ^= 0x01; },
            "the rollback journal beside it is damaged (its header does not match its checksum)" },
        { "not a journal", [](std::vector<std::uint8_t>& journal) { std::fill(journal.begin(), journal.end(), 'z'); },
            "the rollback journal beside it is not a journal of this engine" },
        { "a length inside an entry changed",
            [](std::vector<std::uint8_t>& journal) { journal[160 + 8] = 0xFF; journal[160 + 9] = 0xFF; },
            "the rollback journal beside it is damaged (an entry outside the data file at byte 160)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Database database(std::string("bad-journal") + std::to_string(&c - cases));
        seed(database);
        dieInTransaction(database);
        auto journalPath = database.files.hostPath("shop.vjr");
        auto journal = readBytes(journalPath);
        ASSERT_GT(journal.size(), 160u + 2 * (16 + 4096 + 8)) << "more than one pre-image";
        c.damage(journal);
        writeBytes(journalPath, journal);
        auto data = database.dataBytes();
        EXPECT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 0);
        EXPECT_NE(database.lastError().find(c.says), std::string::npos) << database.lastError();
        EXPECT_NE(database.lastError().find("Nothing was written to the database."), std::string::npos);
        EXPECT_TRUE(database.dataBytes() == data);
        EXPECT_TRUE(readBytes(journalPath) == journal);
    }

    // Another database's journal, put beside this one.
    Database other("foreign-journal-source");
    seed(other);
    dieInTransaction(other);
    DatabaseFiles files("foreign-journal");
    Database database("foreign-journal-target");
    seed(database);
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    auto data = database.dataBytes();
    // The same file name, in the other folder, is the same database name: rename the copy.
    std::filesystem::copy_file(other.files.hostPath("shop.vjr"), database.files.hostPath("shop.vjr"));
    auto bytes = readBytes(database.files.hostPath("shop.vjr"));
    bytes[24] = 'q'; // the owner's name, with the header's checksum made to fit again below
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (int index = 0; index < 152; ++index) {
        hash ^= bytes[index];
        hash *= 0x100000001B3ULL;
    }
    std::memcpy(bytes.data() + 152, &hash, sizeof hash);
    writeBytes(database.files.hostPath("shop.vjr"), bytes);
    EXPECT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 0);
    EXPECT_NE(database.lastError().find("belongs to another database (qhop)"), std::string::npos) << database.lastError();
    EXPECT_TRUE(database.dataBytes() == data);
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
            bool committed = run.underFault([&] {
                if (!database.db.BeginTransaction(1))
                    return false;
                if (documentWrites(database.db) && database.db.CommitTransaction(1))
                    return true;
                (void)database.db.RollbackTransaction(1);
                return false;
            });
            Tables inSession = allRows(database.db);
            EXPECT_EQ(inSession, committed ? kDocument : kSeeded);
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
