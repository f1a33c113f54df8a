// Crash safety, for real: a child process runs a seeded random workload on a database and
// dies at a random moment, killed with SIGKILL, or at a power cut: its file driver drops or
// tears every write since the last sync and the child ends there. Some operations are
// transactions over two tables (a row added to each, a row of the first changed). After each
// death the database must reopen, every chain must be intact, every write the child saw
// succeed must be there, the operation in flight must be whole or absent, and a rebuild must
// keep every row and bring back none. The journal a death left must take nothing back beside
// another database of the same name, nor beside an older copy of the data file. The seed is printed (VOKGAS_CRASH_SEED replays it);
// the number of deaths is fixed, whatever the time they take.

#include "ChainCheck.h"
#include "CrashChild.h"
#include "FileDbTestSupport.h"
#include "JournalTrials.h"

#include "platform/FaultFileDriver.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include <unistd.h>

using namespace filedb_test;

namespace {

constexpr int kKills = 220;
constexpr int kPowerCuts = 150;
constexpr int kRebuildEvery = 10;
constexpr int kBackupEvery = 7;
constexpr int kMaxColumns = 60;

// What the database holds as far as the child's acknowledged writes tell.
struct Model {
    std::map<long, std::string> rows; // key -> value
    std::map<long, std::string> others; // the second table's rows, key -> value
    std::set<std::string> columns;
    long nextKey { 1 };
};

// One operation: what the child is about to do, announced before it starts.
struct Intent {
    char kind { 0 }; // 'A' add, 'S' set, 'D' delete, 'C' append column, 'T' transaction
    long key { 0 };
    std::string value;
    long other { 0 }; // 'T': the existing row it changes
};

bool addRow(vokDb& db, const char16_t* table, long key, const vokString& value)
{
    int id = 0;
    bool done = db.CreateRecordset(&id) && db.RecordsetNew(id, table) && db.RecordsetAddRow(id, -1)
        && db.RecordsetSetFieldValue(id, u"k", vokString(static_cast<int>(key)), -1)
        && db.RecordsetSetFieldValue(id, u"v", value, -1) && db.RecordsetUpdate(id, -1);
    (void)db.RecordsetClose(id);
    return done;
}

void announce(int fd, const std::string& line)
{
    (void)!write(fd, line.data(), line.size());
}

bool openRow(vokDb& db, int* id, long key)
{
    if (!db.CreateRecordset(id))
        return false;
    if (!db.RecordsetAddFilterColumn(*id, u"k", u"=", vokString(static_cast<int>(key)), 1, 0)
        || !db.RecordsetOpen(*id, u"t") || !db.RecordsetMoveFirst(*id)) {
        (void)db.RecordsetClose(*id);
        return false;
    }
    return true;
}

// The child: runs operations until it dies. Each line it writes is "I kind key value" before
// an operation and "K" once the operation has answered success. At a power cut its driver
// ends it at the cut's write or sync.
// What an acknowledged operation did.
void apply(Model* model, const Intent& intent)
{
    if (intent.kind == 'A' || intent.kind == 'S') {
        model->rows[intent.key] = intent.value;
    } else if (intent.kind == 'T') {
        model->rows[intent.key] = intent.value;
        model->rows[intent.other] = intent.value;
        model->others[intent.key] = intent.value;
    } else if (intent.kind == 'D') {
        model->rows.erase(intent.key);
    } else {
        model->columns.insert(intent.value);
    }
}

[[noreturn]] void runWorkload(const vokString& path, Model model, unsigned seed, int fd, Death death)
{
    plat::FaultFileDriver faults(plat::fileDriver());
    plat::ScopedFileDriver guard(faults);
    if (death == Death::PowerCut)
        faults.armPowerCut({ static_cast<int>(seed % 250) + 1, seed, 4096, [] { raise(SIGKILL); } });
    vokDb db;
    if (!db.OpenDatabase(path, 0, vokString()))
        _exit(3);
    announce(fd, "R\n");
    std::mt19937 random(seed);
    for (;;) {
        int choice = static_cast<int>(random() % 100);
        Intent intent;
        std::vector<long> keys;
        for (const auto& [key, value] : model.rows)
            keys.push_back(key);
        if (choice < 45 || keys.size() < 5) {
            intent = { 'A', model.nextKey++, "v" + std::to_string(random() % 100000) };
        } else if (choice < 60) {
            intent = { 'T', model.nextKey++, "t" + std::to_string(random() % 100000), keys[random() % keys.size()] };
        } else if (choice < 80) {
            intent = { 'S', keys[random() % keys.size()], "s" + std::to_string(random() % 100000) };
        } else if (choice < 97 || model.columns.size() >= kMaxColumns) {
            intent = { 'D', keys[random() % keys.size()], "" };
        } else {
            intent = { 'C', 0, "c" + std::to_string(model.columns.size() + 1) };
        }
        announce(fd, std::string("I ") + intent.kind + " " + std::to_string(intent.key) + " " + intent.value + " " + std::to_string(intent.other) + "\n");
        bool done = false;
        int id = 0;
        vokString value = vokString::fromUtf8(intent.value);
        switch (intent.kind) {
        case 'A':
            done = addRow(db, u"t", intent.key, value);
            break;
        case 'T':
            done = db.BeginTransaction(1) && addRow(db, u"t", intent.key, value) && addRow(db, u"u", intent.key, value)
                && openRow(db, &id, intent.other) && db.RecordsetSetFieldValue(id, u"v", value, -1)
                && db.RecordsetUpdate(id, -1);
            (void)db.RecordsetClose(id);
            done = done && db.CommitTransaction(1);
            break;
        case 'S':
            done = openRow(db, &id, intent.key) && db.RecordsetSetFieldValue(id, u"v", value, -1) && db.RecordsetUpdate(id, -1);
            (void)db.RecordsetClose(id);
            break;
        case 'D':
            done = openRow(db, &id, intent.key) && db.RecordsetDeleteCurrentRow(id, -1) && db.RecordsetUpdate(id, -1);
            (void)db.RecordsetClose(id);
            break;
        case 'C':
            done = db.AppendColumn(u"t", value, 4, 100, 4, 0, 0, 0, 0, 0, vokString());
            break;
        }
        if (!done)
            _exit(4);
        announce(fd, "K\n");
        apply(&model, intent);
    }
}

std::map<long, std::string> readRows(vokDb& db, const char16_t* table = u"t")
{
    std::map<long, std::string> rows;
    int id = 0;
    EXPECT_EQ(db.CreateRecordset(&id), 1);
    EXPECT_EQ(db.RecordsetOpen(id, table), 1);
    if (db.RecordsetMoveFirst(id)) {
        do {
            vokString key;
            vokString value;
            EXPECT_EQ(db.RecordsetGetFieldValue(id, u"k", &key), 1);
            EXPECT_EQ(db.RecordsetGetFieldValue(id, u"v", &value), 1);
            EXPECT_EQ(rows.count(key.toInt()), 0u) << "key " << key.toInt() << " twice";
            rows[key.toInt()] = value.toUtf8();
        } while (db.RecordsetMoveNext(id));
    }
    EXPECT_EQ(db.RecordsetClose(id), 1);
    return rows;
}

std::set<std::string> readColumns(vokDb& db)
{
    std::vector<vokString> names;
    EXPECT_EQ(db.getTableColumnsList(u"t", &names), 1);
    std::set<std::string> columns;
    for (const vokString& name : names) {
        if (name.startsWith(u"c", true))
            columns.insert(name.toUtf8());
    }
    return columns;
}

// Both tables' rows, as text.
std::string describeRows(vokDb& db)
{
    std::string text;
    for (const char16_t* table : { u"t", u"u" }) {
        text += "|";
        for (const auto& [key, value] : readRows(db, table))
            text += std::to_string(key) + "=" + value + " ";
    }
    return text;
}

void runCrashLoop(Death death, int deaths)
{
    const char* mode = death == Death::Kill ? "crash loop" : "power-cut loop";
    unsigned seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    if (const char* given = std::getenv("VOKGAS_CRASH_SEED"))
        seed = static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    std::printf("%s seed %u (VOKGAS_CRASH_SEED=%u replays it)\n", mode, seed, seed);
    std::fflush(stdout);
    testing::Test::RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);

    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver boxesGuard(boxes);
    Database database(death == Death::Kill ? "crash" : "power");
    database.addTable(u"t", { { u"k", 10 }, { u"v", 12 } });
    database.addTable(u"u", { { u"k", 10 }, { u"v", 12 } });
    const vokString path = database.path;
    const auto dataFile = database.files.hostPath("shop.vdb");
    const std::string seeded = describeRows(database.db);
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    Backup backup { readBytes(dataFile), seeded };
    // Another "shop", in a folder of its own, with more rows.
    Database other(death == Death::Kill ? "crash-other" : "power-other");
    other.addTable(u"t", { { u"k", 10 }, { u"v", 12 } });
    other.addTable(u"u", { { u"k", 10 }, { u"v", 12 } });
    for (long key = 1; key <= 30; ++key)
        ASSERT_TRUE(addRow(other.db, u"t", key, u"other"));
    const std::string otherHolds = describeRows(other.db);
    ASSERT_EQ(other.db.CloseDatabase(), 1);
    JournalTrials trials;

    Model model;
    auto start = std::chrono::steady_clock::now();
    int runs = 0;
    int interrupted = 0;
    int transactionsWhole = 0;
    int transactionsAbsent = 0;
    for (; runs < deaths; ++runs) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", death " + std::to_string(runs + 1));
        unsigned childSeed = static_cast<unsigned>(random());
        ChildRun run = runChildUntilDeath([&](int fd) { runWorkload(path, model, childSeed, fd, death); }, death, 20000);
        ASSERT_TRUE(run.failure.empty()) << run.failure;
        const std::string& received = run.received;

        // Replay what the child acknowledged; the last operation without its "K" was in flight.
        std::optional<Intent> inFlight;
        std::istringstream stream(received);
        std::string line;
        while (std::getline(stream, line)) {
            if (line.rfind("I ", 0) == 0) {
                Intent intent;
                intent.kind = line[2];
                std::istringstream fields(line.substr(4));
                fields >> intent.key >> intent.value >> intent.other;
                inFlight = intent;
                if (intent.kind == 'A' || intent.kind == 'T')
                    model.nextKey = std::max(model.nextKey, intent.key + 1);
            } else if (line == "K" && inFlight) {
                apply(&model, *inFlight);
                inFlight.reset();
            }
        }
        if (inFlight)
            ++interrupted;
        tryJournalElsewhere(database.files, other.files, otherHolds, backup, describeRows, trials);

        // The open takes back what the journal holds of the operation in flight: a write torn
        // at the power cut is among it.
        vokDb db;
        ASSERT_EQ(db.OpenDatabase(path, 0, vokString()), 1) << "the database reopens";
        ASSERT_EQ(chainProblems(readBytes(dataFile)), "") << "chains damaged";
        auto rows = readRows(db);
        auto others = readRows(db, u"u");
        auto columns = readColumns(db);

        // Every acknowledged write is there; only the operation in flight may go either way, and
        // then whole (a write torn at a power cut included).
        Model before = model;
        if (inFlight && inFlight->kind != 'C') {
            Model after = model;
            apply(&after, *inFlight);
            bool asAfter = rows == after.rows && others == after.others;
            if (asAfter)
                before = after;
            if (inFlight->kind == 'T')
                asAfter ? ++transactionsWhole : ++transactionsAbsent;
        }
        EXPECT_EQ(rows, before.rows) << "the first table is neither as before nor as after the operation in flight";
        EXPECT_EQ(others, before.others) << "the second table is neither as before nor as after the operation in flight";
        for (const std::string& column : model.columns)
            EXPECT_EQ(columns.count(column), 1u) << "column " << column;
        if (inFlight && inFlight->kind == 'C' && columns.count(inFlight->value))
            model.columns.insert(inFlight->value);
        EXPECT_EQ(columns, model.columns);
        model.rows = rows;
        model.others = others;

        if ((runs + 1) % kRebuildEvery == 0) {
            // Nothing an operation cut short wrote is left for the rebuild to adopt.
            boxes.pushAnswer(plat::IDYES);
            boxes.pushAnswer(plat::IDYES);
            ASSERT_EQ(db.RebuildDatabase(), 1);
            EXPECT_EQ(readRows(db), rows) << "the rebuild changed the first table";
            EXPECT_EQ(readRows(db, u"u"), others) << "the rebuild changed the second table";
            EXPECT_EQ(readColumns(db), columns);
            ASSERT_EQ(chainProblems(readBytes(dataFile)), "");
        }
        // Now and then the copy the next deaths' journals are tried beside.
        if ((runs + 1) % kBackupEvery == 0)
            backup = { readBytes(dataFile), describeRows(db) };
        ASSERT_EQ(db.CloseDatabase(), 1);
        if (testing::Test::HasFailure())
            break;
    }
    std::printf("%s: %d deaths (%d inside an operation; transactions in flight: %d whole, %d absent), %zu rows, %zu added "
                "columns, journals refused beside the other database %d and beside the backup %d times, %.1f s\n",
        mode, runs, interrupted, transactionsWhole, transactionsAbsent, model.rows.size(), model.columns.size(),
        trials.refusedBesideOther, trials.refusedBesideBackup,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    EXPECT_GT(trials.refusedBesideOther, 0) << "no journal was tried beside the other database";
    EXPECT_GT(trials.refusedBesideBackup, 0) << "no journal was tried beside the backup";
}

TEST(CrashLoopTest, KilledWorkloadsLoseNothingAcknowledged)
{
    runCrashLoop(Death::Kill, kKills);
}

TEST(CrashLoopTest, PowerCutsLoseNothingAcknowledged)
{
    runCrashLoop(Death::PowerCut, kPowerCuts);
}

}
