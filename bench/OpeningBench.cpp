// OpeningBench: the cost of an opening, the file database engine against SQLite in the same run.
//
// Cases (file engine beside SQLite, on one day table of the station data's item sales, 200
// rows a day, with SQLite indexed on the date):
//  - Opening/<rows>/warm|cold: a database of 10,000, 100,000 and 1,000,000 rows closed cleanly,
//    opened anew (SQLite reading its schema at its first statement). A cold case first syncs
//    the database's files (data, index, journal, write file and log; SQLite's file and its
//    journal) and drops their pages from the page cache; a warm case leaves them cached.
//  - FirstMonth/warm|cold: the first filtered month (June) after a clean opening of the
//    1,000,000 rows, every field of every row read, the opening timed with it.
//  - UncleanOpening, UncleanFirstMonth (warm): the 1,000,000 rows left by a killed process: a
//    child opens the database, writes a unit (one row of December 31st) and is killed with
//    SIGKILL; then the opening, and the opening with the first month. SQLite's child is killed
//    alike after its commit (rollback journal: nothing is left to recover).
//  - OpenClose/quiet|traffic (warm): a clean opening and close of the 1,000,000 rows, quiet and
//    with other disk traffic (a thread writing 1 MB to a file of its own and syncing it, in a
//    loop).
//  - ProgramStart/Year|Empty: the program from its start to the login card on the headless
//    screen, on a database with a year of station data against one with no day rows: one start
//    a repetition, the repetitions interleaved; ProgramStartBackToBack runs 5 starts a
//    repetition back to back.
// Besides, the system calls of a clean opening and close: counted by strace -f in a child (the
// first opening of a process and a second one; skipped when strace is not installed), and the
// calls the engine makes of its file driver; and those of a program start on each database
// (the second start of a child, the first paying what a process sets up once).
//
// Running: build/OpeningBench (about 2 minutes). 5 repetitions of every case (ProgramStart
// 30, ProgramStartBackToBack 30), all cases' in random order (--benchmark_enable_random_interleaving, on unless the
// command line says otherwise); --benchmark_repetitions=N sets the count of the cases that do
// not set their own, --benchmark_filter=REGEX picks cases (e.g. 'Unclean'). The end prints the
// table: each case's ratio of the fastest repetitions and of the medians, and its goal.

#include "data/vokDb.h"
#include "framework/DateHelpers.h"
#include "framework/vokApplication.h"
#include "platform/HeadlessDriver.h"
#include "platform/Profile.h"
#include "schema/DatabaseSchema.h"
#include "shell/Startup.h"
#include "shell/mainFrame.h"

#include "BenchSupport.h"
#include "StationData.h"
#include "TimesReporter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace station_data;

constexpr int kRowsPerDay = 200;
constexpr int kSizes[] = { 10000, 100000, 1000000 };
const std::vector<std::string> kColumns { "sdate", "identityitemno", "quantity", "unitprice", "amount", "identitytaxno", "taxrate" };

std::filesystem::path s_root;

// Day rows ending with the last day of kYear: `rows` of them, 200 a day.
std::vector<std::vector<std::string>> itemSales(int rows)
{
    Numbers numbers;
    std::vector<std::vector<std::string>> result;
    result.reserve(static_cast<std::size_t>(rows));
    vokString day = makeDateText(kYear, 12, 31);
    int days = (rows + kRowsPerDay - 1) / kRowsPerDay;
    for (int back = 1; back < days; ++back)
        getPreviousDay(day);
    for (int row = 0; row < rows; ++row) {
        if (row > 0 && row % kRowsPerDay == 0)
            getNextDay(day);
        int item = 1 + row % kRowsPerDay;
        int quantity = 1 + numbers.next(5);
        double price = 0.5 + numbers.next(500) / 100.0;
        result.push_back({ day.toUtf8(), std::to_string(item), std::to_string(quantity), decimal(price), decimal(quantity * price),
            std::to_string(1 + item % 3), "6" });
    }
    return result;
}

vokString enginePath(int rows)
{
    return vokString::fromUtf8("c:\\bench\\sales" + std::to_string(rows) + ".vdb");
}

std::string sqlitePath(int rows)
{
    return (s_root / ("sales" + std::to_string(rows) + ".sqlite")).string();
}

// Where the engine keeps the database of `rows` rows on the host.
std::filesystem::path engineHostPath(int rows)
{
    return s_root / "c" / "bench" / ("sales" + std::to_string(rows) + ".vdb");
}

enum class Cache { Warm,
    Cold };

bool dropEngineCache(int rows)
{
    return bench::dropCachedPages(bench::engineFiles(engineHostPath(rows)));
}

bool dropSqliteCache(int rows)
{
    return bench::dropCachedPages(bench::sqliteFiles(sqlitePath(rows)));
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool makeEngineDatabase(int rows, const std::vector<std::vector<std::string>>& sales)
{
    vokDb db;
    vokString path = enginePath(rows);
    if (db.CreateDatabase(vokString(), path, vokString()) != 1 || db.OpenDatabase(path, 0, vokString()) != 1)
        return false;
    bool made = db.AppendTable(u"store_item_sales") == 1;
    for (const std::string& column : kColumns)
        made = made && db.AppendColumn(u"store_item_sales", vokString::fromUtf8(column), 4, 100, 12, 0, 0, 0, 0, 0, vokString()) == 1;
    TableRows table { "store_item_sales", kColumns, {} };
    table.rows.assign(sales.begin(), sales.begin() + rows);
    made = made && load(db, { table });
    // A filtered read of a month, so that the close keeps the date's index.
    int id = 0;
    made = made && db.CreateRecordset(&id) && db.RecordsetAddFilterColumn(id, u"sdate", u">=", u"20090601", 0, 0)
        && db.RecordsetAddFilterColumn(id, u"sdate", u"<=", u"20090630", 0, 0) && db.RecordsetOpen(id, u"store_item_sales");
    (void)db.RecordsetClose(id);
    return db.CloseDatabase() == 1 && made;
}

bool makeSqliteDatabase(int rows, const std::vector<std::vector<std::string>>& sales)
{
    std::filesystem::remove(sqlitePath(rows));
    sqlite3* db = nullptr;
    if (sqlite3_open(sqlitePath(rows).c_str(), &db) != SQLITE_OK)
        return false;
    std::string create = "CREATE TABLE store_item_sales (locationid TEXT, isactive TEXT";
    std::string insert = "INSERT INTO store_item_sales VALUES ('1', 'Y'";
    for (const std::string& column : kColumns) {
        create += ", " + column + " TEXT";
        insert += ", ?";
    }
    bool made = sqlite3_exec(db, (create + ")").c_str(), nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_exec(db, "CREATE INDEX store_item_sales_sdate ON store_item_sales (sdate)", nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* statement = nullptr;
    made = made && sqlite3_prepare_v2(db, (insert + ")").c_str(), -1, &statement, nullptr) == SQLITE_OK;
    for (int row = 0; made && row < rows; ++row) {
        for (std::size_t column = 0; column < kColumns.size(); ++column)
            sqlite3_bind_text(statement, static_cast<int>(column + 1), sales[row][column].c_str(), -1, SQLITE_TRANSIENT);
        made = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    made = made && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return made;
}

// ---- Openings ------------------------------------------------------------------------------

void opening_FileEngine(benchmark::State& state, int rows, Cache cache)
{
    const vokString path = enginePath(rows);
    for (auto _ : state) {
        if (cache == Cache::Cold && !dropEngineCache(rows)) {
            state.SkipWithError("the cached pages could not be dropped");
            break;
        }
        auto db = std::make_unique<vokDb>();
        const auto start = std::chrono::steady_clock::now();
        if (db->OpenDatabase(path, 0, vokString()) != 1) {
            state.SkipWithError("the database could not be opened");
            break;
        }
        state.SetIterationTime(secondsSince(start));
        (void)db->CloseDatabase();
    }
}

// SQLite's opening: the schema is read at the first statement.
bool openSqlite(const std::string& path, sqlite3** db)
{
    sqlite3_stmt* statement = nullptr;
    bool opened = sqlite3_open(path.c_str(), db) == SQLITE_OK
        && sqlite3_prepare_v2(*db, "SELECT sdate FROM store_item_sales LIMIT 1", -1, &statement, nullptr) == SQLITE_OK;
    sqlite3_finalize(statement);
    return opened;
}

void opening_SQLite(benchmark::State& state, int rows, Cache cache)
{
    const std::string path = sqlitePath(rows);
    for (auto _ : state) {
        if (cache == Cache::Cold && !dropSqliteCache(rows)) {
            state.SkipWithError("the cached pages could not be dropped");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        sqlite3* db = nullptr;
        bool opened = openSqlite(path, &db);
        state.SetIterationTime(secondsSince(start));
        sqlite3_close(db);
        if (!opened) {
            state.SkipWithError("the database could not be opened");
            break;
        }
    }
}

// June of kYear; every field of every row read.
constexpr int kMonthRows = 30 * kRowsPerDay;
constexpr int kLargest = 1000000;

// The month read after an opening; the number of rows read, -1 when the opening failed.
int openAndReadMonth(vokDb& db)
{
    std::vector<vokString> columns;
    for (const std::string& column : kColumns)
        columns.push_back(vokString::fromUtf8(column));
    int id = 0;
    int rows = 0;
    if (db.OpenDatabase(enginePath(kLargest), 0, vokString()) != 1)
        return -1;
    bool read = db.CreateRecordset(&id) && db.RecordsetAddFilterColumn(id, u"sdate", u">=", u"20090601", 0, 0)
        && db.RecordsetAddFilterColumn(id, u"sdate", u"<=", u"20090630", 0, 0) && db.RecordsetOpen(id, u"store_item_sales");
    if (read && db.RecordsetMoveFirst(id)) {
        do {
            for (const vokString& column : columns) {
                vokString value;
                db.RecordsetGetFieldValue(id, column, &value);
                benchmark::DoNotOptimize(value);
            }
            ++rows;
        } while (db.RecordsetMoveNext(id));
    }
    (void)db.RecordsetClose(id);
    return rows;
}

int openAndReadMonth(sqlite3** db)
{
    sqlite3_stmt* query = nullptr;
    int rows = 0;
    if (sqlite3_open(sqlitePath(kLargest).c_str(), db) != SQLITE_OK
        || sqlite3_prepare_v2(*db, "SELECT * FROM store_item_sales WHERE sdate >= '20090601' AND sdate <= '20090630'", -1, &query,
               nullptr)
            != SQLITE_OK)
        return -1;
    while (sqlite3_step(query) == SQLITE_ROW) {
        for (int column = 2; column < 2 + static_cast<int>(kColumns.size()); ++column)
            benchmark::DoNotOptimize(sqlite3_column_text16(query, column));
        ++rows;
    }
    sqlite3_finalize(query);
    return rows;
}

// Leaves the database of 1,000,000 rows as a killed process leaves it: a child opens it,
// writes a unit and is killed with SIGKILL once the unit is answered. False when the child did
// not get that far.
bool leaveUnclean(const char* peer)
{
    int ready[2];
    if (pipe(ready) != 0)
        return false;
    pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        ::close(ready[0]);
        std::string descriptor = std::to_string(ready[1]);
        execl("/proc/self/exe", "OpeningBench", "--unclean-child", peer, descriptor.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ::close(ready[1]);
    char answer = 0;
    bool written = ::read(ready[0], &answer, 1) == 1 && answer == '1';
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    (void)waitpid(child, &status, 0);
    return written;
}

// The child's side: opens, writes one row of December 31st as one unit, says so, and waits
// for its end.
int uncleanChild(const std::string& peer, int descriptor)
{
    bool written = false;
    vokDb engine;
    sqlite3* sqlite = nullptr;
    if (peer == "engine") {
        int id = 0;
        written = engine.OpenDatabase(enginePath(kLargest), 0, vokString()) == 1 && engine.CreateRecordset(&id)
            && engine.RecordsetNew(id, u"store_item_sales") == 1 && engine.RecordsetAddRow(id, -1) == 1
            && engine.RecordsetSetFieldValue(id, u"sdate", u"20091231", -1) == 1
            && engine.RecordsetSetFieldValue(id, u"identityitemno", u"1", -1) == 1 && engine.RecordsetUpdate(id, -1) == 1;
    } else {
        written = sqlite3_open(sqlitePath(kLargest).c_str(), &sqlite) == SQLITE_OK
            && sqlite3_exec(sqlite, "INSERT INTO store_item_sales (sdate, identityitemno) VALUES ('20091231', '1')", nullptr,
                   nullptr, nullptr)
                == SQLITE_OK;
    }
    char answer = written ? '1' : '0';
    if (::write(descriptor, &answer, 1) != 1 || !written)
        return 1;
    for (;;)
        pause(); // killed here, the database open
}

void firstMonth_FileEngine(benchmark::State& state, Cache cache)
{
    for (auto _ : state) {
        if (cache == Cache::Cold && !dropEngineCache(kLargest)) {
            state.SkipWithError("the cached pages could not be dropped");
            break;
        }
        // The time runs from the open to the last field read (the engine's object is made and
        // destroyed outside it, as SQLite's close is).
        auto engine = std::make_unique<vokDb>();
        const auto start = std::chrono::steady_clock::now();
        int rows = openAndReadMonth(*engine);
        state.SetIterationTime(secondsSince(start));
        (void)engine->CloseDatabase();
        if (rows != kMonthRows) {
            state.SkipWithError(("wrong row count " + std::to_string(rows)).c_str());
            break;
        }
    }
}

void firstMonth_SQLite(benchmark::State& state, Cache cache)
{
    for (auto _ : state) {
        if (cache == Cache::Cold && !dropSqliteCache(kLargest)) {
            state.SkipWithError("the cached pages could not be dropped");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        sqlite3* db = nullptr;
        int rows = openAndReadMonth(&db);
        state.SetIterationTime(secondsSince(start));
        sqlite3_close(db);
        if (rows != kMonthRows) {
            state.SkipWithError(("wrong row count " + std::to_string(rows)).c_str());
            break;
        }
    }
}

// After an unclean end: the opening alone, or with the first month. The database is closed
// cleanly after each timing, so the clean cases find it clean.
void unclean_FileEngine(benchmark::State& state, bool month)
{
    for (auto _ : state) {
        if (!leaveUnclean("engine")) {
            state.SkipWithError("the killed child did not write its unit");
            break;
        }
        auto engine = std::make_unique<vokDb>();
        const auto start = std::chrono::steady_clock::now();
        int rows = month ? openAndReadMonth(*engine) : (engine->OpenDatabase(enginePath(kLargest), 0, vokString()) == 1 ? 0 : -1);
        state.SetIterationTime(secondsSince(start));
        (void)engine->CloseDatabase();
        if (rows != (month ? kMonthRows : 0)) {
            state.SkipWithError(("the opening failed or read " + std::to_string(rows) + " rows").c_str());
            break;
        }
    }
}

void unclean_SQLite(benchmark::State& state, bool month)
{
    for (auto _ : state) {
        if (!leaveUnclean("sqlite")) {
            state.SkipWithError("the killed child did not write its unit");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        sqlite3* db = nullptr;
        int rows = month ? openAndReadMonth(&db) : (openSqlite(sqlitePath(kLargest), &db) ? 0 : -1);
        state.SetIterationTime(secondsSince(start));
        sqlite3_close(db);
        if (rows != (month ? kMonthRows : 0)) {
            state.SkipWithError(("the opening failed or read " + std::to_string(rows) + " rows").c_str());
            break;
        }
    }
}

// Other disk traffic while it lives: a thread writing 1 MB to a file of its own and syncing
// it, in a loop.
class DiskTraffic {
public:
    explicit DiskTraffic(bool on)
    {
        if (!on)
            return;
        m_thread = std::thread([this] {
            std::string path = (s_root / "traffic.bin").string();
            int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            std::vector<char> block(1 << 20, 'x');
            while (descriptor >= 0 && !m_stop.load()) {
                bool written = ::pwrite(descriptor, block.data(), block.size(), 0) == static_cast<ssize_t>(block.size());
                if (!written || ::fdatasync(descriptor) != 0)
                    break;
                ++m_syncs;
            }
            if (descriptor >= 0)
                ::close(descriptor);
        });
        // The writer is at work before the first timing.
        while (m_syncs.load() == 0 && !m_stop.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~DiskTraffic()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    DiskTraffic(const DiskTraffic&) = delete;
    DiskTraffic& operator=(const DiskTraffic&) = delete;
    long syncs() const { return m_syncs.load(); }

private:
    std::atomic<bool> m_stop { false };
    std::atomic<long> m_syncs { 0 };
    std::thread m_thread;
};

void openClose_FileEngine(benchmark::State& state, bool traffic)
{
    DiskTraffic writer(traffic);
    const vokString path = enginePath(kLargest);
    for (auto _ : state) {
        auto db = std::make_unique<vokDb>();
        const auto start = std::chrono::steady_clock::now();
        bool done = db->OpenDatabase(path, 0, vokString()) == 1 && db->CloseDatabase() == 1;
        state.SetIterationTime(secondsSince(start));
        if (!done) {
            state.SkipWithError("the database could not be opened and closed");
            break;
        }
    }
    state.counters["traffic_syncs"] = static_cast<double>(writer.syncs());
}

void openClose_SQLite(benchmark::State& state, bool traffic)
{
    DiskTraffic writer(traffic);
    const std::string path = sqlitePath(kLargest);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        sqlite3* db = nullptr;
        bool opened = openSqlite(path, &db);
        bool closed = sqlite3_close(db) == SQLITE_OK;
        state.SetIterationTime(secondsSince(start));
        if (!opened || !closed) {
            state.SkipWithError("the database could not be opened and closed");
            break;
        }
    }
    state.counters["traffic_syncs"] = static_cast<double>(writer.syncs());
}

// ---- System calls of a clean opening and close -----------------------------------------------

// A call strace shows and this process makes nowhere else: the bounds of what is counted.
void mark(const char* name)
{
    std::string path = std::string("/vokgas-bench-mark/") + name;
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor >= 0)
        ::close(descriptor);
}

// The child run under strace: two clean openings and closes, each between marks.
int syscallsChild(const std::string& peer)
{
    for (const char* cycle : { "first", "second" }) {
        mark((std::string(cycle) + "-begin").c_str());
        if (peer == "engine") {
            auto db = std::make_unique<vokDb>();
            bool done = db->OpenDatabase(enginePath(kLargest), 0, vokString()) == 1 && db->CloseDatabase() == 1;
            db.reset();
            if (!done)
                return 1;
        } else {
            sqlite3* db = nullptr;
            bool done = openSqlite(sqlitePath(kLargest), &db);
            done = sqlite3_close(db) == SQLITE_OK && done;
            if (!done)
                return 1;
        }
        mark((std::string(cycle) + "-end").c_str());
    }
    return 0;
}

// What strace saw between two marks: the calls, and those that create, truncate, write or sync.
struct SystemCalls {
    int total { 0 };
    int creating { 0 }; // opens with O_CREAT (of a file that may exist), mkdir, link, rename
    int truncating { 0 }; // ftruncate, truncate, opens with O_TRUNC
    int writing { 0 }; // the write calls
    int syncing { 0 }; // fsync, fdatasync, sync_file_range
    std::map<std::string, int> byName;

    std::string text() const
    {
        std::vector<std::pair<int, std::string>> names;
        for (const auto& [name, count] : byName)
            names.push_back({ -count, name });
        std::sort(names.begin(), names.end());
        std::ostringstream out;
        out << total << " calls (" << creating << " with O_CREAT or creating, " << truncating << " truncating, " << writing << " writing, "
            << syncing << " syncing; most:";
        for (std::size_t i = 0; i < names.size() && i < 6; ++i)
            out << " " << names[i].second << " " << -names[i].first;
        out << ")";
        return out.str();
    }
};

std::optional<SystemCalls> systemCallsOf(const std::string& trace, const std::string& cycle)
{
    std::ifstream file(trace);
    SystemCalls calls;
    bool inside = false;
    bool seen = false;
    for (std::string line; std::getline(file, line);) {
        if (line.find("/vokgas-bench-mark/" + cycle + "-begin") != std::string::npos) {
            inside = seen = true;
            continue;
        }
        if (line.find("/vokgas-bench-mark/" + cycle + "-end") != std::string::npos)
            break;
        if (!inside || line.find("<... ") != std::string::npos || line.find("+++ ") != std::string::npos
            || line.find("--- ") != std::string::npos)
            continue;
        // "PID name(arguments) = result"
        std::size_t begin = line.find_first_not_of("0123456789 ");
        std::size_t end = line.find('(', begin);
        if (begin == std::string::npos || end == std::string::npos)
            continue;
        std::string name = line.substr(begin, end - begin);
        ++calls.total;
        ++calls.byName[name];
        bool opens = name == "openat" || name == "open" || name == "creat";
        if ((opens && line.find("O_CREAT") != std::string::npos) || name == "creat" || name == "mkdir" || name == "mkdirat"
            || name == "link" || name == "linkat" || name.rfind("rename", 0) == 0)
            ++calls.creating;
        if ((opens && line.find("O_TRUNC") != std::string::npos) || name == "ftruncate" || name == "truncate")
            ++calls.truncating;
        if (name == "write" || name == "pwrite64" || name == "writev" || name == "pwritev" || name == "pwritev2")
            ++calls.writing;
        if (name == "fsync" || name == "fdatasync" || name == "sync_file_range")
            ++calls.syncing;
    }
    if (!seen)
        return std::nullopt;
    return calls;
}

// The two cycles of a peer under strace -f; none when strace cannot run.
std::optional<std::pair<SystemCalls, SystemCalls>> traceOpenings(const std::string& peer)
{
    std::string trace = (s_root / ("strace-" + peer + ".txt")).string();
    std::string command = "strace -f -qq -o '" + trace + "' /proc/" + std::to_string(getpid()) + "/exe --syscalls-child " + peer
        + " >/dev/null 2>&1";
    if (std::system("command -v strace >/dev/null 2>&1") != 0 || std::system(command.c_str()) != 0)
        return std::nullopt;
    auto first = systemCallsOf(trace, "first");
    auto second = systemCallsOf(trace, "second");
    if (!first || !second)
        return std::nullopt;
    return std::make_pair(*first, *second);
}

// The engine's calls of its file driver in a clean opening and close, in this process.
std::string driverCallsOfOpening()
{
    bench::CountingFileDriver counter(plat::fileDriver());
    plat::ScopedFileDriver guard(counter);
    auto db = std::make_unique<vokDb>();
    bool done = db->OpenDatabase(enginePath(kLargest), 0, vokString()) == 1 && db->CloseDatabase() == 1;
    db.reset();
    return done ? std::to_string(counter.total()) + " (" + counter.text() + ")" : "the opening failed";
}

// ---- The program's start ---------------------------------------------------------------------

const char16_t* const kEmptyDatabase = u"C:\\vokGas\\empty.vdb";
const char16_t* const kYearDatabase = u"C:\\vokGas\\year.vdb";

bool makeProgramDatabase(const char16_t* path, bool withYear)
{
    vokDb db;
    if (db.CreateDatabase(vokString(), path, vokString()) != 1 || db.OpenDatabase(path, 0, vokString()) != 1)
        return false;
    buildDatabaseSchema(db);
    seedDatabase(db);
    bool loaded = !withYear || load(db, generate(1));
    return db.CloseDatabase() == 1 && loaded;
}

// The program run from its start until its loop is idle on the login card, where it is closed:
// the seconds to that moment, none when it did not get there (`ended` its answer).
std::optional<double> startToLoginCard(plat::HeadlessDriver& driver, int* ended)
{
    const auto start = std::chrono::steady_clock::now();
    std::optional<double> seconds;
    *ended = runApplication(nullptr, [&] {
        auto frame = std::make_unique<mainFrame>();
        mainFrame* shown = frame.get();
        driver.whenIdle([&seconds, &start, shown] {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            shown->close();
        });
        return frame;
    });
    return seconds;
}

// From the start of the program on a database to the moment its loop is idle on the login card.
void programStart(benchmark::State& state, const char16_t* database)
{
    plat::HeadlessDriver driver;
    plat::DisplayDriverScope scope(driver);
    (void)plat::WritePrivateProfileStringW(u"Connection", u"ConnectionString", database, kApplicationIniPath);
    for (auto _ : state) {
        int ended = 0;
        std::optional<double> seconds = startToLoginCard(driver, &ended);
        if (!seconds) {
            state.SkipWithError(("the program did not reach its login card (" + std::to_string(ended) + ")").c_str());
            break;
        }
        state.SetIterationTime(*seconds);
    }
    theApplication.setDatabase(nullptr);
}

// The child run under strace: two starts of the program on the database, the second between
// marks (the first pays what a process sets up once: fonts, the time zone).
int startChild(const std::string& database)
{
    plat::HeadlessDriver driver;
    plat::DisplayDriverScope scope(driver);
    const vokString path = vokString::fromUtf8(database);
    if (!plat::WritePrivateProfileStringW(u"Connection", u"ConnectionString", path.getBuffer(), kApplicationIniPath))
        return 1;
    int ended = 0;
    bool reached = startToLoginCard(driver, &ended).has_value();
    mark("start-begin");
    reached = startToLoginCard(driver, &ended).has_value() && reached;
    mark("start-end");
    theApplication.setDatabase(nullptr);
    return reached ? 0 : 1;
}

// The system calls of a second start of the program on each database; empty when strace cannot
// run.
std::string traceProgramStarts()
{
    std::string text;
    for (const char16_t* database : { kYearDatabase, kEmptyDatabase }) {
        const std::string name = vokString(database).toUtf8();
        const std::string trace = (s_root / "strace-start.txt").string();
        const std::string command = "strace -f -qq -o '" + trace + "' /proc/" + std::to_string(getpid()) + "/exe --start-child '"
            + name + "' >/dev/null 2>&1";
        if (std::system("command -v strace >/dev/null 2>&1") != 0 || std::system(command.c_str()) != 0)
            return std::string();
        auto calls = systemCallsOf(trace, "start");
        if (!calls)
            return std::string();
        text += (text.empty() ? "" : "; ") + name + ": " + calls->text();
    }
    return text;
}

void printRatios(const TimesReporter& reporter, const std::string& systemCalls, const std::string& startCalls)
{
    bench::RatioTable table;
    auto add = [&](const std::string& title, const std::string& ours, const std::string& peer, const std::string& goal,
                   bool withTimes = true) {
        std::string note;
        auto a = reporter.minimum(ours);
        auto b = reporter.minimum(peer);
        if (withTimes && a && b) {
            char text[96];
            std::snprintf(text, sizeof text, "min %.2f / %.2f ms", *a, *b);
            note = text;
        }
        table.add(title, bench::RatioTable::quotient(a, b), bench::RatioTable::quotient(reporter.median(ours), reporter.median(peer)),
            goal, note);
    };
    for (const char* cache : { "warm", "cold" })
        for (int rows : kSizes) {
            std::string suffix = "/" + std::to_string(rows) + "/" + cache;
            add(std::string("clean opening, ") + std::to_string(rows) + " rows, " + cache + ", vs SQLite", "Opening/FileEngine" + suffix,
                "Opening/SQLite" + suffix, rows == kLargest ? "kept: flat from 10k rows; <= 10 ms" : "kept: flat");
        }
    for (const char* cache : { "warm", "cold" })
        add(std::string("first month after a clean opening, 1M rows, ") + cache + ", vs SQLite",
            std::string("FirstMonth/FileEngine/") + cache, std::string("FirstMonth/SQLite/") + cache, "kept: flat; <= 2 x SQLite");
    add("opening after an unclean end (kill -9), 1M rows, warm, vs SQLite", "UncleanOpening/FileEngine", "UncleanOpening/SQLite",
        "<= 10 ms");
    add("first month after an unclean end, 1M rows, warm, vs SQLite", "UncleanFirstMonth/FileEngine", "UncleanFirstMonth/SQLite",
        "<= 2 x SQLite");
    add("clean opening and close, quiet, warm, vs SQLite", "OpenClose/FileEngine/quiet", "OpenClose/SQLite/quiet", "<= 2 x SQLite");
    add("clean opening and close, other disk traffic, warm, vs SQLite", "OpenClose/FileEngine/traffic", "OpenClose/SQLite/traffic",
        "<= 2 x SQLite also with other disk traffic");
    table.add("clean opening and close, system calls", std::nullopt, std::nullopt,
        "<= 30 system calls, nothing created, truncated or written before the first write", systemCalls);
    add("program start to the login card, a year of data / empty, interleaved", "ProgramStart/Year", "ProgramStart/Empty", "<= 1.1");
    add("program start to the login card, a year of data / empty, back to back", "ProgramStartBackToBack/Year",
        "ProgramStartBackToBack/Empty", "<= 1.1");
    table.add("program start to the login card, system calls of a second start", std::nullopt, std::nullopt,
        "reported: what a year of data adds", startCalls);
    table.print("OpeningBench: ratio of the fastest repetitions / of the medians (times in ms: engine / peer)");
    auto opening = reporter.minimum("UncleanOpening/FileEngine");
    auto median = reporter.median("UncleanOpening/FileEngine");
    if (opening && median)
        std::printf("opening after an unclean end, 1M rows: file engine %.2f ms min, %.2f ms median (goal: at most 10 ms)\n", *opening,
            *median);
    opening = reporter.minimum("Opening/FileEngine/1000000/cold");
    median = reporter.median("Opening/FileEngine/1000000/cold");
    if (opening && median)
        std::printf("clean cold opening, 1M rows: file engine %.2f ms min, %.2f ms median (goal: at most 10 ms)\n", *opening, *median);
}

}

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--unclean-child") == 0) {
        if (const char* root = std::getenv("VOKGAS_ROOT"))
            s_root = root;
        return uncleanChild(argv[2], std::atoi(argv[3]));
    }
    if (argc == 3 && std::strcmp(argv[1], "--syscalls-child") == 0) {
        if (const char* root = std::getenv("VOKGAS_ROOT"))
            s_root = root;
        return syscallsChild(argv[2]);
    }
    if (argc == 3 && std::strcmp(argv[1], "--start-child") == 0)
        return startChild(argv[2]);
    std::string pattern = (std::filesystem::temp_directory_path() / "vokgas-opening-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return 2;
    s_root = pattern;
    setenv("VOKGAS_ROOT", pattern.c_str(), 1);
    std::filesystem::create_directories(s_root / "c" / "bench");
    std::filesystem::create_directories(s_root / "c" / "vokgas");
    std::vector<std::vector<std::string>> sales = itemSales(kSizes[2]);
    for (int rows : kSizes) {
        if (!makeEngineDatabase(rows, sales) || !makeSqliteDatabase(rows, sales)) {
            std::cout << "the databases of " << rows << " rows could not be made\n";
            return 1;
        }
    }
    if (!makeProgramDatabase(kEmptyDatabase, false) || !makeProgramDatabase(kYearDatabase, true)) {
        std::cout << "the program's databases could not be made\n";
        return 1;
    }
    // The system calls first, on the files as the build left them (closed cleanly).
    std::string systemCalls = "engine's file driver calls: " + driverCallsOfOpening();
    auto engineCalls = traceOpenings("engine");
    auto sqliteCalls = traceOpenings("sqlite");
    if (engineCalls && sqliteCalls)
        systemCalls += "; strace: engine first " + engineCalls->first.text() + ", second " + engineCalls->second.text()
            + "; SQLite first " + sqliteCalls->first.text() + ", second " + sqliteCalls->second.text();
    else
        systemCalls += "; strace could not run: no system call counts";
    std::cout << "clean opening and close, system calls: " << systemCalls << "\n";
    std::string startCalls = traceProgramStarts();
    if (startCalls.empty())
        startCalls = "strace could not run: no system call counts";
    std::cout << "program start to the login card, system calls of a second start: " << startCalls << "\n";

    auto manual = [](benchmark::internal::Benchmark* b) { return b->Unit(benchmark::kMillisecond)->UseManualTime(); };
    for (Cache cache : { Cache::Warm, Cache::Cold }) {
        std::string suffix = cache == Cache::Warm ? "/warm" : "/cold";
        for (int rows : kSizes) {
            std::string size = "/" + std::to_string(rows);
            manual(benchmark::RegisterBenchmark(("Opening/FileEngine" + size + suffix).c_str(), opening_FileEngine, rows, cache))
                ->Iterations(10);
            manual(benchmark::RegisterBenchmark(("Opening/SQLite" + size + suffix).c_str(), opening_SQLite, rows, cache))->Iterations(10);
        }
        manual(benchmark::RegisterBenchmark(("FirstMonth/FileEngine" + suffix).c_str(), firstMonth_FileEngine, cache))->Iterations(5);
        manual(benchmark::RegisterBenchmark(("FirstMonth/SQLite" + suffix).c_str(), firstMonth_SQLite, cache))->Iterations(5);
    }
    manual(benchmark::RegisterBenchmark("UncleanOpening/FileEngine", unclean_FileEngine, false))->Iterations(2);
    manual(benchmark::RegisterBenchmark("UncleanOpening/SQLite", unclean_SQLite, false))->Iterations(2);
    manual(benchmark::RegisterBenchmark("UncleanFirstMonth/FileEngine", unclean_FileEngine, true))->Iterations(2);
    manual(benchmark::RegisterBenchmark("UncleanFirstMonth/SQLite", unclean_SQLite, true))->Iterations(2);
    for (bool traffic : { false, true }) {
        std::string suffix = traffic ? "/traffic" : "/quiet";
        manual(benchmark::RegisterBenchmark(("OpenClose/FileEngine" + suffix).c_str(), openClose_FileEngine, traffic))->Iterations(20);
        manual(benchmark::RegisterBenchmark(("OpenClose/SQLite" + suffix).c_str(), openClose_SQLite, traffic))->Iterations(20);
    }
    // A start takes some 20 ms and the machine's load moves it by half as much again: enough
    // repetitions that the minimum and the median are each case's, not the load's.
    manual(benchmark::RegisterBenchmark("ProgramStart/Empty", programStart, kEmptyDatabase))->Iterations(1)->Repetitions(30);
    manual(benchmark::RegisterBenchmark("ProgramStart/Year", programStart, kYearDatabase))->Iterations(1)->Repetitions(30);
    manual(benchmark::RegisterBenchmark("ProgramStartBackToBack/Empty", programStart, kEmptyDatabase))->Iterations(5)->Repetitions(30);
    manual(benchmark::RegisterBenchmark("ProgramStartBackToBack/Year", programStart, kYearDatabase))->Iterations(5)->Repetitions(30);
    bench::Arguments arguments(argc, argv, 5);
    benchmark::Initialize(arguments.count(), arguments.arguments());
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter, systemCalls, startCalls);
    std::error_code ignored;
    std::filesystem::remove_all(s_root, ignored);
    return 0;
}
