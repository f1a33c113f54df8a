// The file database engine against SQLite on the same work: a table of 100,000 rows of about
// 300 characters in 12 columns; an open with one equality filter that keeps 1% reading 10
// fields of each kept row, SQLite with an index on the filtered column as the engine makes one;
// an unfiltered open reading one field of every row, of that table and of one of 1,000,000
// rows; 10,000 rows added in one update. SQLite works on a file database at its default
// synchronous setting: both make the added rows reach the disk before they answer, the engine
// at RecordsetUpdate and SQLite at COMMIT. Prints the ratios of the mean, the minimum and the
// median over the repetitions, and their goals, at the end.

#include "framework/FileHelpers.h"

#include "data/vokDb.h"
#include "TimesReporter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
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
                db.RecordsetSetFieldValue(id, names[column], wide(valueOf(row, column)), -1);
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
        std::string sql = "INSERT INTO " + table + " VALUES ('1', 'Y', '20240101'";
        for (std::size_t column = 0; column < kColumns.size(); ++column)
            sql += ", ?";
        sql += ")";
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr);
        for (int row = first; row < first + count; ++row) {
            for (std::size_t column = 0; column < kColumns.size(); ++column) {
                std::string value = valueOf(row, column);
                sqlite3_bind_text(insert, static_cast<int>(column) + 1, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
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
    for (auto _ : state) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(s_sqlite->db, "SELECT * FROM customer WHERE category = ?", -1, &query, nullptr);
        sqlite3_bind_text(query, 1, "cat42", -1, SQLITE_STATIC);
        int count = 0;
        while (sqlite3_step(query) == SQLITE_ROW) {
            for (int column = 1; column <= 10; ++column)
                benchmark::DoNotOptimize(sqlite3_column_text16(query, column));
            ++count;
        }
        sqlite3_finalize(query);
        checkCount(state, count, kRows / kCategories);
    }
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
    for (auto _ : state) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(s_sqlite->db, sql, -1, &query, nullptr);
        int count = 0;
        while (sqlite3_step(query) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text16(query, 4));
            ++count;
        }
        sqlite3_finalize(query);
        checkCount(state, count, rows);
    }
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

int s_addedTable = 0;

void AddRows_FileEngine(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        vokString table = wide("added" + std::to_string(++s_addedTable));
        s_engine->createTable(table.getBuffer());
        state.ResumeTiming();
        s_engine->addRows(table.getBuffer(), 0, kAddedRows);
    }
}

void AddRows_SQLite(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::string table = "added" + std::to_string(++s_addedTable);
        s_sqlite->createTable(table);
        state.ResumeTiming();
        s_sqlite->addRows(table, 0, kAddedRows);
    }
}

void printRatios(const TimesReporter& reporter)
{
    struct Case {
        const char* name;
        const char* goal;
    };
    const Case cases[] = { { "FilteredRead", "none set" }, { "FullScan", "at most 0.7" }, { "FullScan1M", "at most 1.0" },
        { "AddRows", "at most 0.7" } };
    for (const Case& c : cases) {
        std::string engine = std::string(c.name) + "_FileEngine";
        std::string sqlite = std::string(c.name) + "_SQLite";
        auto quotient = [](std::optional<double> a, std::optional<double> b) { return a && b && *b > 0 ? *a / *b : -1.0; };
        auto mean = reporter.time(engine);
        auto peer = reporter.time(sqlite);
        if (mean && peer)
            std::printf("%s: file engine %.1f ms, SQLite %.1f ms, ratio %.2f, min %.2f, median %.2f (goal: %s)\n", c.name,
                *mean, *peer, *mean / *peer, quotient(reporter.minimum(engine), reporter.minimum(sqlite)),
                quotient(reporter.median(engine), reporter.median(sqlite)), c.goal);
    }
}

}

BENCHMARK(FilteredRead_FileEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(FilteredRead_SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK(FullScan_FileEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(FullScan_SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK(FullScan1M_FileEngine)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(FullScan1M_SQLite)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(AddRows_FileEngine)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(AddRows_SQLite)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vokgas-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return 2;
    s_root = pattern;
    setenv("VOKGAS_ROOT", pattern.c_str(), 1);
    benchmark::Initialize(&argc, argv);
    {
        FileEngine engine;
        Sqlite sqlite(s_root / "bench.sqlite");
        s_engine = &engine;
        s_sqlite = &sqlite;
        TimesReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        printRatios(reporter);
    }
    std::filesystem::remove_all(s_root);
    return 0;
}
