// FileDbBench: the file database engine against SQLite on the same work, in the same run.
//
// Cases (each engine case beside its SQLite peer):
//  - FilteredRead: an open of a table of 100,000 rows of about 300 characters in 12 columns with
//    one equality filter that keeps 1%, 10 fields of each kept row read; SQLite with an index on
//    the filtered column, as the engine makes one.
//  - FullScan, FullScan1M: an unfiltered open reading one field of every row of that table and
//    of one of 1,000,000 rows, in this process with the files in the page cache (warm). The
//    scan in a fresh process is FileDbMemoryBench's.
//  - AddRows: 10,000 rows added in one unit, against SQLite in WAL mode with synchronous=FULL
//    (durable at COMMIT as the engine is at its answer); the syncs of a unit are counted beside
//    the time, the engine's through its file driver, SQLite's through a VFS over its default.
//    Each peer gets the values made before the timed part, in the form its interface takes:
//    the engine UTF-16 texts (vokString), SQLite the UTF-8 strings it binds.
//  - RowAdded, Invoice: two durable units against SQLite WAL (synchronous=FULL): one row added
//    to a table of 100,000 rows like the customer table, and an invoice of 5 lines (its number
//    drawn from a counter row, the header, the lines and a stock move for each line) in one
//    transaction. The peers run unit by unit in an order drawn anew for each unit; each
//    repetition's syncs count against its own units. The row case's values are made before
//    the timed part, as AddRows's.
// SQLite's statements are prepared once per repetition, outside the timings.
//
// Running: build/FileDbBench (about 1.5 minutes on a loaded machine). Every case runs 5
// repetitions, all cases' in random order (--benchmark_enable_random_interleaving, on unless
// the command line says otherwise); --benchmark_repetitions=N sets the count,
// --benchmark_filter=REGEX picks cases (name the peer too, e.g. 'AddRows'). The end prints the
// table: each case's ratio of the fastest repetitions and of the medians, and its goal.

#include "framework/FileHelpers.h"

#include "BenchSupport.h"
#include "TimesReporter.h"
#include "data/vokDb.h"
#include "platform/FileDriver.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kLargeRows = 1000000;
constexpr int kAddedRows = 10000;
constexpr int kCategories = 100;

// The ten columns written by the benchmark, after the built-in locationid (20) and isactive (1)
// and the CreatedDate (8) that every added row gets: 300 characters in all.
struct Column {
    const char* name;
    int size;
};
constexpr std::array<Column, 9> kColumns { {
    { "custkey", 10 },
    { "name", 40 },
    { "address", 60 },
    { "city", 30 },
    { "state", 2 },
    { "zip", 10 },
    { "phone", 20 },
    { "email", 50 },
    { "category", 49 },
} };

std::string valueOf(int row, std::size_t column)
{
    const Column& definition = kColumns[column];
    std::string value;
    if (std::string(definition.name) == "category")
        return "cat" + std::to_string(row % kCategories);
    value = std::string(definition.name) + std::to_string(row * 7 + static_cast<int>(column));
    while (static_cast<int>(value.size()) < definition.size - 2)
        value += static_cast<char>('a' + (row + value.size()) % 26);
    return value.substr(0, definition.size);
}

vokString wide(const std::string& text)
{
    return vokString(text.c_str());
}

// ---- File engine ------------------------------------------------------------------------------

class FileEngine {
public:
    FileEngine()
    {
        vokString path(u"C:\\bench\\bench.vdb");
        createDirectoryPath(path);
        db.CreateDatabase(vokString(), path, vokString());
        db.OpenDatabase(path, 0, vokString());
        createTable(u"customer");
        addRows(u"customer", 0, kRows);
        createTable(u"customer1m");
        for (int first = 0; first < kLargeRows; first += kRows)
            addRows(u"customer1m", first, kRows);
    }
    ~FileEngine() { db.CloseDatabase(); }

    void createTable(const char16_t* table)
    {
        db.AppendTable(table);
        db.AppendColumn(table, u"CreatedDate", 4, 100, 8, 0, 0, 0, 0, 0, vokString());
        for (const Column& column : kColumns)
            db.AppendColumn(table, wide(column.name), 4, 100, column.size, 0, 0, 0, 0, 0, vokString());
    }

    void addRows(const char16_t* table, int first, int count)
    {
        vokString value;
        addRows(table, first, count, [&](int row, std::size_t column) -> const vokString& {
            value = wide(valueOf(row, column));
            return value;
        });
    }

    // The rows first .. first + count - 1, each column's value given by `value`, in one unit.
    void addRows(const char16_t* table, int first, int count, const std::function<const vokString&(int, std::size_t)>& value)
    {
        std::vector<vokString> names;
        for (const Column& column : kColumns)
            names.push_back(wide(column.name));
        int id = 0;
        db.CreateRecordset(&id);
        db.RecordsetNew(id, table);
        for (int row = first; row < first + count; ++row) {
            db.RecordsetAddRow(id, -1);
            db.RecordsetSetFieldValue(id, u"isactive", u"Y", -1);
            for (std::size_t column = 0; column < kColumns.size(); ++column)
                db.RecordsetSetFieldValue(id, names[column], value(row, column), -1);
        }
        db.RecordsetUpdate(id, -1);
        db.RecordsetClose(id);
    }

    vokDb db;
};

// ---- SQLite -----------------------------------------------------------------------------------

class Sqlite {
public:
    explicit Sqlite(const std::filesystem::path& file)
    {
        std::filesystem::remove(file);
        sqlite3_open(file.c_str(), &db);
        createTable("customer");
        addRows("customer", 0, kRows);
        sqlite3_exec(db, "CREATE INDEX customer_category ON customer (category)", nullptr, nullptr, nullptr);
        createTable("customer1m");
        addRows("customer1m", 0, kLargeRows);
    }
    ~Sqlite() { sqlite3_close(db); }

    void createTable(const std::string& table)
    {
        std::string sql = "CREATE TABLE " + table + " (locationid TEXT, isactive TEXT, CreatedDate TEXT";
        for (const Column& column : kColumns)
            sql += std::string(", ") + column.name + " TEXT";
        sql += ")";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }

    void addRows(const std::string& table, int first, int count)
    {
        std::string value;
        addRows(table, first, count, [&](int row, std::size_t column) -> const std::string& {
            value = valueOf(row, column);
            return value;
        });
    }

    // As the engine's: the rows first .. first + count - 1 in one transaction.
    void addRows(const std::string& table, int first, int count, const std::function<const std::string&(int, std::size_t)>& value)
    {
        std::string sql = "INSERT INTO " + table + " VALUES ('1', 'Y', '20240101'";
        for (std::size_t column = 0; column < kColumns.size(); ++column)
            sql += ", ?";
        sql += ")";
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr);
        for (int row = first; row < first + count; ++row) {
            for (std::size_t column = 0; column < kColumns.size(); ++column) {
                const std::string& text = value(row, column);
                sqlite3_bind_text(insert, static_cast<int>(column) + 1, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            }
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }

    sqlite3* db { nullptr };
};

FileEngine* s_engine = nullptr;
Sqlite* s_sqlite = nullptr;
std::filesystem::path s_root;

void checkCount(benchmark::State& state, int count, int expected)
{
    if (count != expected)
        state.SkipWithError(("wrong row count " + std::to_string(count)).c_str());
}

void FilteredRead_FileEngine(benchmark::State& state)
{
    vokDb& db = s_engine->db;
    const char16_t* fields[] = { u"custkey", u"name", u"address", u"city", u"state", u"zip", u"phone", u"email", u"category", u"isactive" };
    for (auto _ : state) {
        int id = 0;
        db.CreateRecordset(&id);
        db.RecordsetAddFilterColumn(id, u"category", u"=", u"cat42", 0, 0);
        db.RecordsetOpen(id, u"customer");
        int count = 0;
        if (db.RecordsetMoveFirst(id)) {
            do {
                for (const char16_t* field : fields) {
                    vokString value;
                    db.RecordsetGetFieldValue(id, field, &value);
                    benchmark::DoNotOptimize(value);
                }
                ++count;
            } while (db.RecordsetMoveNext(id));
        }
        db.RecordsetClose(id);
        checkCount(state, count, kRows / kCategories);
    }
}

void FilteredRead_SQLite(benchmark::State& state)
{
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(s_sqlite->db, "SELECT * FROM customer WHERE category = ?", -1, &query, nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(query, 1, "cat42", -1, SQLITE_STATIC);
        int count = 0;
        while (sqlite3_step(query) == SQLITE_ROW) {
            for (int column = 1; column <= 10; ++column)
                benchmark::DoNotOptimize(sqlite3_column_text16(query, column));
            ++count;
        }
        sqlite3_reset(query);
        checkCount(state, count, kRows / kCategories);
    }
    sqlite3_finalize(query);
}

// An unfiltered open of the table of `rows` rows, reading one field of every row.
void fullScanFileEngine(benchmark::State& state, const char16_t* table, int rows)
{
    vokDb& db = s_engine->db;
    for (auto _ : state) {
        int id = 0;
        db.CreateRecordset(&id);
        db.RecordsetOpen(id, table);
        int count = 0;
        if (db.RecordsetMoveFirst(id)) {
            do {
                vokString value;
                db.RecordsetGetFieldValue(id, u"name", &value);
                benchmark::DoNotOptimize(value);
                ++count;
            } while (db.RecordsetMoveNext(id));
        }
        db.RecordsetClose(id);
        checkCount(state, count, rows);
    }
}

void fullScanSqlite(benchmark::State& state, const char* sql, int rows)
{
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(s_sqlite->db, sql, -1, &query, nullptr);
    for (auto _ : state) {
        int count = 0;
        while (sqlite3_step(query) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text16(query, 4));
            ++count;
        }
        sqlite3_reset(query);
        checkCount(state, count, rows);
    }
    sqlite3_finalize(query);
}

void FullScan_FileEngine(benchmark::State& state)
{
    fullScanFileEngine(state, u"customer", kRows);
}

void FullScan_SQLite(benchmark::State& state)
{
    fullScanSqlite(state, "SELECT * FROM customer", kRows);
}

void FullScan1M_FileEngine(benchmark::State& state)
{
    fullScanFileEngine(state, u"customer1m", kLargeRows);
}

void FullScan1M_SQLite(benchmark::State& state)
{
    fullScanSqlite(state, "SELECT * FROM customer1m", kLargeRows);
}

// The syncs SQLite asks of its files, counted by a VFS that forwards every call to the default.
namespace syncs {

sqlite3_vfs* s_inner = nullptr;
sqlite3_vfs s_vfs;
long s_count = 0;

struct File {
    sqlite3_file base;
    sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* inner(sqlite3_file* file)
{
    return reinterpret_cast<File*>(file)->inner();
}

int close(sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); }
int read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return inner(f)->pMethods->xRead(inner(f), b, n, o); }
int write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return inner(f)->pMethods->xWrite(inner(f), b, n, o); }
int truncate(sqlite3_file* f, sqlite3_int64 n) { return inner(f)->pMethods->xTruncate(inner(f), n); }
int sync(sqlite3_file* f, int flags)
{
    ++s_count;
    return inner(f)->pMethods->xSync(inner(f), flags);
}
int size(sqlite3_file* f, sqlite3_int64* n) { return inner(f)->pMethods->xFileSize(inner(f), n); }
int lock(sqlite3_file* f, int l) { return inner(f)->pMethods->xLock(inner(f), l); }
int unlock(sqlite3_file* f, int l) { return inner(f)->pMethods->xUnlock(inner(f), l); }
int reserved(sqlite3_file* f, int* r) { return inner(f)->pMethods->xCheckReservedLock(inner(f), r); }
int control(sqlite3_file* f, int op, void* a) { return inner(f)->pMethods->xFileControl(inner(f), op, a); }
int sector(sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); }
int traits(sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); }
int shmMap(sqlite3_file* f, int r, int s, int e, void volatile** p) { return inner(f)->pMethods->xShmMap(inner(f), r, s, e, p); }
int shmLock(sqlite3_file* f, int o, int n, int fl) { return inner(f)->pMethods->xShmLock(inner(f), o, n, fl); }
void shmBarrier(sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); }
int shmUnmap(sqlite3_file* f, int d) { return inner(f)->pMethods->xShmUnmap(inner(f), d); }
int fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return inner(f)->pMethods->xFetch(inner(f), o, n, p); }
int unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return inner(f)->pMethods->xUnfetch(inner(f), o, p); }

const sqlite3_io_methods s_methods { 3, close, read, write, truncate, sync, size, lock, unlock, reserved, control, sector, traits,
    shmMap, shmLock, shmBarrier, shmUnmap, fetch, unfetch };

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    sqlite3_file* wrapped = inner(file);
    int result = s_inner->xOpen(s_inner, name, wrapped, flags, outFlags);
    file->pMethods = wrapped->pMethods ? &s_methods : nullptr;
    return result;
}

// Becomes the default VFS (its other calls are the default's own).
void install()
{
    s_inner = sqlite3_vfs_find(nullptr);
    s_vfs = *s_inner;
    s_vfs.szOsFile = static_cast<int>(sizeof(File)) + s_inner->szOsFile;
    s_vfs.zName = "sync-counting";
    s_vfs.xOpen = open;
    sqlite3_vfs_register(&s_vfs, 1);
}

}

// ---- Durable units ----------------------------------------------------------------------------

int s_addedTable = 0;

// The values of the rows a unit adds, made once before the timed parts, in the form a peer's
// interface takes (vokString for the engine, std::string for SQLite): row by row, column by column.
template <typename Text>
const std::vector<Text>& addedValues()
{
    static const std::vector<Text> values = [] {
        std::vector<Text> made;
        made.reserve(static_cast<std::size_t>(kAddedRows) * kColumns.size());
        for (int row = 0; row < kAddedRows; ++row) {
            for (std::size_t column = 0; column < kColumns.size(); ++column) {
                if constexpr (std::is_same_v<Text, vokString>)
                    made.push_back(wide(valueOf(row, column)));
                else
                    made.push_back(valueOf(row, column));
            }
        }
        return made;
    }();
    return values;
}

template <typename Text>
std::function<const Text&(int, std::size_t)> preparedValue()
{
    const std::vector<Text>& values = addedValues<Text>();
    return [&values](int row, std::size_t column) -> const Text& { return values[static_cast<std::size_t>(row) * kColumns.size() + column]; };
}

// 10,000 rows added in one unit to a new table; the syncs of the unit are counted beside the
// time (the engine's through its file driver, SQLite's through the VFS), each repetition's
// against its own units.
void AddRows_FileEngine(benchmark::State& state)
{
    bench::CountingFileDriver counter(plat::fileDriver());
    plat::ScopedFileDriver guard(counter);
    int syncs = 0;
    int startedSyncs = 0;
    int truncates = 0;
    const auto value = preparedValue<vokString>();
    for (auto _ : state) {
        state.PauseTiming();
        vokString table = wide("added" + std::to_string(++s_addedTable));
        s_engine->createTable(table.getBuffer());
        counter.reset();
        state.ResumeTiming();
        s_engine->addRows(table.getBuffer(), 0, kAddedRows, value);
        state.PauseTiming();
        syncs += counter.count(bench::CountingFileDriver::Sync);
        startedSyncs += counter.count(bench::CountingFileDriver::StartSync);
        truncates += counter.count(bench::CountingFileDriver::Truncate);
        state.ResumeTiming();
    }
    const auto units = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["syncs"] = syncs / units;
    state.counters["started_syncs"] = startedSyncs / units;
    state.counters["truncates"] = truncates / units;
}

sqlite3* s_walAdded = nullptr; // WAL, synchronous=FULL

void AddRows_SQLiteWAL(benchmark::State& state)
{
    long syncs = 0;
    const auto value = preparedValue<std::string>();
    for (auto _ : state) {
        state.PauseTiming();
        std::string table = "added" + std::to_string(++s_addedTable);
        sqlite3* main = s_sqlite->db;
        s_sqlite->db = s_walAdded;
        s_sqlite->createTable(table);
        const long before = syncs::s_count;
        state.ResumeTiming();
        s_sqlite->addRows(table, 0, kAddedRows, value);
        state.PauseTiming();
        syncs += syncs::s_count - before;
        s_sqlite->db = main;
        state.ResumeTiming();
    }
    state.counters["syncs"] = static_cast<double>(syncs) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// A durable unit of each peer, the two run in an order drawn anew for every unit, so that both
// meet the disk as it is at the moment (a loaded machine's syncs vary by the second) and neither
// always follows the other: the time of each unit over all repetitions, and the syncs a unit of
// each repetition (its syncs against its own units).
struct Paired {
    std::vector<double> engine; // milliseconds, one a unit
    std::vector<double> sqlite;
    std::vector<double> engineSyncs; // a unit, one a repetition
    std::vector<double> sqliteSyncs;
};
std::map<std::string, Paired> s_paired;
std::mt19937 s_order { std::random_device {}() };

double milliseconds(std::chrono::steady_clock::duration time)
{
    return std::chrono::duration<double, std::milli>(time).count();
}

// The benchmark's time is the engine's; SQLite's is kept beside it for the ratio lines.
void runPaired(benchmark::State& state, const std::string& name, const std::function<bool()>& engineUnit,
    const std::function<bool()>& sqliteUnit)
{
    bench::CountingFileDriver counter(plat::fileDriver());
    plat::ScopedFileDriver guard(counter);
    Paired& paired = s_paired[name];
    const long sqliteBefore = syncs::s_count;
    long units = 0;
    for (auto _ : state) {
        auto timed = [](const std::function<bool()>& unit, std::vector<double>& times) {
            auto start = std::chrono::steady_clock::now();
            bool done = unit();
            times.push_back(milliseconds(std::chrono::steady_clock::now() - start));
            return done;
        };
        bool done = s_order() % 2 ? timed(engineUnit, paired.engine) && timed(sqliteUnit, paired.sqlite)
                                  : timed(sqliteUnit, paired.sqlite) && timed(engineUnit, paired.engine);
        if (!done) {
            state.SkipWithError("a unit was not saved");
            break;
        }
        ++units;
        state.SetIterationTime(paired.engine.back() / 1000);
    }
    const auto count = static_cast<double>(std::max(units, 1L));
    paired.engineSyncs.push_back(counter.count(bench::CountingFileDriver::Sync) / count);
    paired.sqliteSyncs.push_back(static_cast<double>(syncs::s_count - sqliteBefore) / count);
    state.counters["syncs"] = paired.engineSyncs.back();
    state.counters["sqlite_syncs"] = paired.sqliteSyncs.back();
}

constexpr int kInvoiceLines = 5;

// The invoice's tables in the engine: a counter row, headers, lines, stock moves.
void createInvoiceTables(vokDb& db)
{
    auto table = [&](const char16_t* name, std::initializer_list<std::pair<const char16_t*, int>> columns) {
        db.AppendTable(name);
        for (const auto& [column, size] : columns)
            db.AppendColumn(name, column, 4, 100, size, 0, 0, 0, 0, 0, vokString());
    };
    table(u"counter", { { u"name", 20 }, { u"value", 10 } });
    table(u"invoice", { { u"number", 10 }, { u"custkey", 10 }, { u"name", 40 }, { u"total", 12 } });
    table(u"invoiceline", { { u"number", 10 }, { u"line", 4 }, { u"item", 20 }, { u"quantity", 8 }, { u"price", 12 } });
    table(u"stockmove", { { u"item", 20 }, { u"quantity", 8 }, { u"number", 10 } });
    int id = 0;
    db.CreateRecordset(&id);
    db.RecordsetNew(id, u"counter");
    db.RecordsetAddRow(id, -1);
    db.RecordsetSetFieldValue(id, u"name", u"invoice", -1);
    db.RecordsetSetFieldValue(id, u"value", u"0", -1);
    db.RecordsetUpdate(id, -1);
    db.RecordsetClose(id);
}

void createInvoiceTables(sqlite3* db)
{
    sqlite3_exec(db,
        "CREATE TABLE counter (name TEXT, value INTEGER);"
        "CREATE TABLE invoice (number TEXT, custkey TEXT, name TEXT, total TEXT);"
        "CREATE TABLE invoiceline (number TEXT, line TEXT, item TEXT, quantity TEXT, price TEXT);"
        "CREATE TABLE stockmove (item TEXT, quantity TEXT, number TEXT);"
        "INSERT INTO counter VALUES ('invoice', 0);",
        nullptr, nullptr, nullptr);
}

int s_invoice = 0;

// One invoice: the number drawn from the counter, the header, the lines and their stock moves,
// committed together.
bool saveInvoice(vokDb& db)
{
    ++s_invoice;
    bool done = db.BeginTransaction(1) == 1;
    int id = 0;
    db.CreateRecordset(&id);
    db.RecordsetAddFilterColumn(id, u"name", u"=", u"invoice", 0, 0);
    vokString value;
    done = done && db.RecordsetOpen(id, u"counter") && db.RecordsetMoveFirst(id) && db.RecordsetGetFieldValue(id, u"value", &value);
    vokString number(static_cast<long>(value.toInt() + 1));
    done = done && db.RecordsetSetFieldValue(id, u"value", number, -1) && db.RecordsetUpdate(id, -1);
    db.RecordsetClose(id);
    auto add = [&](const char16_t* table, int rows, const std::function<void(int)>& fill) {
        int rowset = 0;
        db.CreateRecordset(&rowset);
        bool added = db.RecordsetNew(rowset, table);
        for (int row = 0; row < rows && added; ++row) {
            added = db.RecordsetAddRow(rowset, -1);
            fill(rowset);
        }
        added = added && db.RecordsetUpdate(rowset, -1);
        db.RecordsetClose(rowset);
        return added;
    };
    done = done && add(u"invoice", 1, [&](int rowset) {
        db.RecordsetSetFieldValue(rowset, u"number", number, -1);
        db.RecordsetSetFieldValue(rowset, u"custkey", wide(valueOf(s_invoice, 0)), -1);
        db.RecordsetSetFieldValue(rowset, u"name", wide(valueOf(s_invoice, 1)), -1);
        db.RecordsetSetFieldValue(rowset, u"total", u"123.45", -1);
    });
    int line = 0;
    done = done && add(u"invoiceline", kInvoiceLines, [&](int rowset) {
        db.RecordsetSetFieldValue(rowset, u"number", number, -1);
        db.RecordsetSetFieldValue(rowset, u"line", vokString(static_cast<long>(++line)), -1);
        db.RecordsetSetFieldValue(rowset, u"item", wide(valueOf(s_invoice + line, 6)), -1);
        db.RecordsetSetFieldValue(rowset, u"quantity", u"2", -1);
        db.RecordsetSetFieldValue(rowset, u"price", u"24.69", -1);
    });
    line = 0;
    done = done && add(u"stockmove", kInvoiceLines, [&](int rowset) {
        db.RecordsetSetFieldValue(rowset, u"item", wide(valueOf(s_invoice + ++line, 6)), -1);
        db.RecordsetSetFieldValue(rowset, u"quantity", u"-2", -1);
        db.RecordsetSetFieldValue(rowset, u"number", number, -1);
    });
    if (!done) {
        db.RollbackTransaction(1);
        return false;
    }
    return db.CommitTransaction(1) == 1;
}

// SQLite's invoice statements, prepared once for all the units of a repetition.
class SqliteInvoice {
public:
    explicit SqliteInvoice(sqlite3* db)
    {
        const char* texts[] = { "BEGIN IMMEDIATE", "UPDATE counter SET value = value + 1 WHERE name = 'invoice'",
            "SELECT value FROM counter WHERE name = 'invoice'", "INSERT INTO invoice VALUES (?, ?, ?, '123.45')",
            "INSERT INTO invoiceline VALUES (?, ?, ?, '2', '24.69')", "INSERT INTO stockmove VALUES (?, '-2', ?)", "COMMIT",
            "ROLLBACK" };
        for (std::size_t i = 0; i < m_statements.size(); ++i)
            sqlite3_prepare_v2(db, texts[i], -1, &m_statements[i], nullptr);
    }
    ~SqliteInvoice()
    {
        for (sqlite3_stmt* statement : m_statements)
            sqlite3_finalize(statement);
    }
    SqliteInvoice(const SqliteInvoice&) = delete;
    SqliteInvoice& operator=(const SqliteInvoice&) = delete;

    // One invoice, as the engine's: the number drawn from the counter, the header, the lines
    // and their stock moves, committed together.
    bool save()
    {
        ++s_invoice;
        bool done = step(Begin, {}) && step(Count, {});
        sqlite3_stmt* query = m_statements[Number];
        std::string number = sqlite3_step(query) == SQLITE_ROW ? std::to_string(sqlite3_column_int(query, 0)) : "0";
        sqlite3_reset(query);
        done = done && step(Header, { number, valueOf(s_invoice, 0), valueOf(s_invoice, 1) });
        for (int line = 1; line <= kInvoiceLines && done; ++line)
            done = step(Line, { number, std::to_string(line), valueOf(s_invoice + line, 6) });
        for (int line = 1; line <= kInvoiceLines && done; ++line)
            done = step(Move, { valueOf(s_invoice + line, 6), number });
        if (!done) {
            (void)step(Rollback, {});
            return false;
        }
        return step(Commit, {});
    }

private:
    enum Statement { Begin,
        Count,
        Number,
        Header,
        Line,
        Move,
        Commit,
        Rollback };

    bool step(Statement which, const std::vector<std::string>& values)
    {
        sqlite3_stmt* statement = m_statements[which];
        for (std::size_t i = 0; i < values.size(); ++i)
            sqlite3_bind_text(statement, static_cast<int>(i) + 1, values[i].c_str(), static_cast<int>(values[i].size()), SQLITE_TRANSIENT);
        bool done = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
        return done;
    }

    std::array<sqlite3_stmt*, 8> m_statements {};
};

// SQLite in WAL mode, durable at COMMIT, on its own file.
sqlite3* openWal(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    std::filesystem::remove(file);
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    return db;
}

sqlite3* s_wal = nullptr;

// One row added, durable at the answer, to a table of kRows rows like the customer table (the
// engine's of its own, SQLite's in its WAL database).
void RowAdded(benchmark::State& state)
{
    std::string sql = "INSERT INTO customer VALUES ('1', 'Y', '20240101'";
    for (std::size_t column = 0; column < kColumns.size(); ++column)
        sql += ", ?";
    sql += ")";
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(s_wal, sql.c_str(), -1, &insert, nullptr);
    // Each peer's unit adds the next of the prepared rows, in its interface's form.
    const auto engineValue = preparedValue<vokString>();
    const auto sqliteValue = preparedValue<std::string>();
    std::vector<vokString> names;
    for (const auto& column : kColumns)
        names.push_back(wide(column.name));
    int engineRow = 0;
    int sqliteRow = 0;
    auto engineUnit = [&] {
        vokDb& db = s_engine->db;
        const int row = engineRow++ % kAddedRows;
        int id = 0;
        db.CreateRecordset(&id);
        db.RecordsetNew(id, u"rowadded");
        db.RecordsetAddRow(id, -1);
        db.RecordsetSetFieldValue(id, u"isactive", u"Y", -1);
        for (std::size_t column = 0; column < kColumns.size(); ++column)
            db.RecordsetSetFieldValue(id, names[column], engineValue(row, column), -1);
        bool saved = db.RecordsetUpdate(id, -1) == 1;
        db.RecordsetClose(id);
        return saved;
    };
    auto sqliteUnit = [&] {
        const int row = sqliteRow++ % kAddedRows;
        for (std::size_t column = 0; column < kColumns.size(); ++column) {
            const std::string& value = sqliteValue(row, column);
            sqlite3_bind_text(insert, static_cast<int>(column) + 1, value.c_str(), static_cast<int>(value.size()), SQLITE_STATIC);
        }
        bool saved = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
        return saved;
    };
    runPaired(state, "RowAdded", engineUnit, sqliteUnit);
    sqlite3_finalize(insert);
}

void Invoice(benchmark::State& state)
{
    SqliteInvoice sqlite(s_wal);
    runPaired(
        state, "Invoice", [] { return saveInvoice(s_engine->db); }, [&] { return sqlite.save(); });
}

void printRatios(const TimesReporter& reporter)
{
    bench::RatioTable table;
    auto syncsOf = [&](const std::string& name, const char* counter) {
        auto median = bench::medianOf(reporter.counter(name, counter));
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", median.value_or(-1));
        return std::string(text);
    };
    struct Case {
        const char* name;
        const char* peer;
        const char* title;
        const char* goal;
    };
    const Case cases[] = {
        { "FilteredRead", "SQLite", "filtered read of 1% of 100,000 rows vs SQLite (indexed)", "none set" },
        { "FullScan", "SQLite", "full scan, 100,000 rows, warm, same process, vs SQLite", "at most 0.7" },
        { "FullScan1M", "SQLite", "full scan, 1M rows, warm, same process, vs SQLite (the fresh process: FileDbMemoryBench)", "at most 1.0" },
        { "AddRows", "SQLiteWAL", "AddRows, 10,000 rows in one unit, vs SQLite in WAL mode (synchronous=FULL)",
            "<= 0.8 of SQLite in WAL mode, 1 sync" },
    };
    for (const Case& c : cases) {
        std::string engine = std::string(c.name) + "_FileEngine";
        std::string peer = std::string(c.name) + "_" + c.peer;
        std::string note;
        if (std::string(c.name) == "AddRows")
            note = "syncs a unit (median of the repetitions): engine " + syncsOf(engine, "syncs") + " (and "
                + syncsOf(engine, "started_syncs") + " started, " + syncsOf(engine, "truncates") + " truncates), SQLite WAL "
                + syncsOf(peer, "syncs");
        table.add(c.title, bench::RatioTable::quotient(reporter.minimum(engine), reporter.minimum(peer)),
            bench::RatioTable::quotient(reporter.median(engine), reporter.median(peer)), c.goal, note);
    }
    struct Unit {
        const char* name;
        const char* title;
        const char* goal;
    };
    for (const Unit& c : { Unit { "RowAdded", "one row added durably vs SQLite WAL (synchronous=FULL)", "median <= 1.0" },
             Unit { "Invoice", "an invoice unit of 5 lines (header, lines, stock moves) vs SQLite WAL",
                 "kept: about 0.8, 1 sync" } }) {
        auto found = s_paired.find(c.name);
        if (found == s_paired.end() || found->second.engine.empty() || found->second.sqlite.empty())
            continue;
        const Paired& paired = found->second;
        char note[160];
        std::snprintf(note, sizeof note, "%zu units each; median %.3f / %.3f ms; syncs a unit %.1f / %.1f", paired.engine.size(),
            bench::medianOf(paired.engine).value_or(0), bench::medianOf(paired.sqlite).value_or(0),
            bench::medianOf(paired.engineSyncs).value_or(-1), bench::medianOf(paired.sqliteSyncs).value_or(-1));
        table.add(c.title, bench::RatioTable::quotient(bench::minimumOf(paired.engine), bench::minimumOf(paired.sqlite)),
            bench::RatioTable::quotient(bench::medianOf(paired.engine), bench::medianOf(paired.sqlite)), c.goal, note);
    }
    table.print("FileDbBench: the file engine against SQLite (ratio of the fastest repetitions / of the medians)");
}

}

BENCHMARK(FilteredRead_FileEngine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FilteredRead_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FullScan_FileEngine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FullScan_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FullScan1M_FileEngine)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(FullScan1M_SQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(AddRows_FileEngine)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(AddRows_SQLiteWAL)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RowAdded)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);
BENCHMARK(Invoice)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

int main(int argc, char** argv)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vokgas-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return 2;
    s_root = pattern;
    setenv("VOKGAS_ROOT", pattern.c_str(), 1);
    bench::Arguments arguments(argc, argv, 5);
    benchmark::Initialize(arguments.count(), arguments.arguments());
    syncs::install();
    {
        FileEngine engine;
        Sqlite sqlite(s_root / "bench.sqlite");
        s_engine = &engine;
        s_sqlite = &sqlite;
        createInvoiceTables(engine.db);
        s_wal = openWal(s_root / "units.sqlite");
        s_walAdded = openWal(s_root / "added.sqlite");
        createInvoiceTables(s_wal);
        {
            // The row case adds to a table of the same size in both, of its own: the reads of
            // the customer table, which run between its repetitions, keep their rows.
            engine.createTable(u"rowadded");
            engine.addRows(u"rowadded", 0, kRows);
            sqlite3* main = sqlite.db;
            sqlite.db = s_wal;
            sqlite.createTable("customer");
            sqlite.addRows("customer", 0, kRows);
            sqlite.db = main;
        }
        TimesReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        printRatios(reporter);
        sqlite3_close(s_wal);
        sqlite3_close(s_walAdded);
    }
    std::filesystem::remove_all(s_root);
    return 0;
}
