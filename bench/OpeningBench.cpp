// The cost of an opening. The file database engine against SQLite: a database of one day table
// of 10,000, 100,000 and 1,000,000 rows (the station data's item sales, 200 rows a day) closed
// cleanly, opened anew (SQLite reading its schema); and the first filtered month after an
// opening of the 1,000,000 rows, every field of every row read (SQLite with an index on the
// date). The program itself: from its start to the login card on the headless screen, on a
// database with no day rows against one with a year of station data. Prints each case's goal.

#include "data/vokDb.h"
#include "framework/DateHelpers.h"
#include "framework/vokApplication.h"
#include "platform/HeadlessDriver.h"
#include "platform/Profile.h"
#include "schema/DatabaseSchema.h"
#include "shell/Startup.h"
#include "shell/mainFrame.h"

#include "StationData.h"
#include "TimesReporter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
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

void coldOpening_FileEngine(benchmark::State& state, int rows)
{
    const vokString path = enginePath(rows);
    for (auto _ : state) {
        auto db = std::make_unique<vokDb>();
        const auto start = std::chrono::steady_clock::now();
        if (db->OpenDatabase(path, 0, vokString()) != 1) {
            state.SkipWithError("the database could not be opened");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        (void)db->CloseDatabase();
    }
}

void coldOpening_SQLite(benchmark::State& state, int rows)
{
    const std::string path = sqlitePath(rows);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        sqlite3* db = nullptr;
        sqlite3_stmt* statement = nullptr;
        // The schema is read at the first statement.
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK
            || sqlite3_prepare_v2(db, "SELECT sdate FROM store_item_sales LIMIT 1", -1, &statement, nullptr) != SQLITE_OK) {
            state.SkipWithError("the database could not be opened");
            break;
        }
        sqlite3_finalize(statement);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        sqlite3_close(db);
    }
}

// June of kYear after an opening; every field of every row read.
constexpr int kMonthRows = 30 * kRowsPerDay;

void firstFilteredMonth_FileEngine(benchmark::State& state)
{
    const vokString path = enginePath(1000000);
    std::vector<vokString> columns;
    for (const std::string& column : kColumns)
        columns.push_back(vokString::fromUtf8(column));
    for (auto _ : state) {
        // The time runs from the open to the last field read (the engine's object is made and
        // destroyed outside it, as SQLite's close is).
        auto engine = std::make_unique<vokDb>();
        vokDb& db = *engine;
        const auto start = std::chrono::steady_clock::now();
        int id = 0;
        int rows = 0;
        bool read = db.OpenDatabase(path, 0, vokString()) == 1 && db.CreateRecordset(&id)
            && db.RecordsetAddFilterColumn(id, u"sdate", u">=", u"20090601", 0, 0)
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
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        (void)db.CloseDatabase();
        engine.reset();
        if (rows != kMonthRows)
            state.SkipWithError(("wrong row count " + std::to_string(rows)).c_str());
    }
}

void firstFilteredMonth_SQLite(benchmark::State& state)
{
    const std::string path = sqlitePath(1000000);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        sqlite3* db = nullptr;
        sqlite3_stmt* query = nullptr;
        int rows = 0;
        if (sqlite3_open(path.c_str(), &db) == SQLITE_OK
            && sqlite3_prepare_v2(db, "SELECT * FROM store_item_sales WHERE sdate >= '20090601' AND sdate <= '20090630'", -1,
                   &query, nullptr)
                == SQLITE_OK) {
            while (sqlite3_step(query) == SQLITE_ROW) {
                for (int column = 2; column < 2 + static_cast<int>(kColumns.size()); ++column)
                    benchmark::DoNotOptimize(sqlite3_column_text16(query, column));
                ++rows;
            }
        }
        sqlite3_finalize(query);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        sqlite3_close(db);
        if (rows != kMonthRows)
            state.SkipWithError(("wrong row count " + std::to_string(rows)).c_str());
    }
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

// From the start of the program on a database to the moment its loop is idle on the login card.
void programStart(benchmark::State& state, const char16_t* database)
{
    plat::HeadlessDriver driver;
    plat::DisplayDriverScope scope(driver);
    (void)plat::WritePrivateProfileStringW(u"Connection", u"ConnectionString", database, kApplicationIniPath);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::optional<double> seconds;
        int ended = runApplication(nullptr, [&] {
            auto frame = std::make_unique<mainFrame>();
            mainFrame* shown = frame.get();
            driver.whenIdle([&seconds, &start, shown] {
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                shown->close();
            });
            return frame;
        });
        if (!seconds) {
            state.SkipWithError(("the program did not reach its login card (" + std::to_string(ended) + ")").c_str());
            break;
        }
        state.SetIterationTime(*seconds);
    }
    theApplication.setDatabase(nullptr);
}

void programStart_Empty(benchmark::State& state)
{
    programStart(state, kEmptyDatabase);
}

void programStart_Year(benchmark::State& state)
{
    programStart(state, kYearDatabase);
}

void printRatios(const TimesReporter& reporter)
{
    auto line = [&](const std::string& ours, const std::string& peer, const char* goal) {
        auto minimum = [&](const std::string& name) { return reporter.minimum(name); };
        auto median = [&](const std::string& name) { return reporter.median(name); };
        auto a = minimum(ours);
        auto b = minimum(peer);
        auto c = median(ours);
        auto d = median(peer);
        if (!a || !b || !c || !d)
            return;
        std::printf("%s: %.2f / %.2f ms min, %.2f / %.2f ms median; ratio min %.2f, median %.2f (goal: %s)\n", ours.c_str(), *a, *b,
            *c, *d, *a / *b, *c / *d, goal);
    };
    for (int rows : kSizes) {
        std::string size = "_" + std::to_string(rows);
        auto opening = reporter.minimum("coldOpening_FileEngine" + size);
        auto median = reporter.median("coldOpening_FileEngine" + size);
        if (opening && median)
            std::printf("cold opening at %d rows: file engine %.2f ms min, %.2f ms median (goal: at most 10 ms at 1,000,000 rows)\n",
                rows, *opening, *median);
        line("coldOpening_FileEngine" + size, "coldOpening_SQLite" + size, "the tables' structures alone");
    }
    line("firstFilteredMonth_FileEngine", "firstFilteredMonth_SQLite", "at most 2");
    line("programStart_Year", "programStart_Empty", "at most 1.2");
}

}

int main(int argc, char** argv)
{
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
    for (int rows : kSizes) {
        std::string size = "_" + std::to_string(rows);
        benchmark::RegisterBenchmark(("coldOpening_FileEngine" + size).c_str(), coldOpening_FileEngine, rows)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Repetitions(5);
        benchmark::RegisterBenchmark(("coldOpening_SQLite" + size).c_str(), coldOpening_SQLite, rows)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Repetitions(5);
    }
    benchmark::RegisterBenchmark("firstFilteredMonth_FileEngine", firstFilteredMonth_FileEngine)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Repetitions(5);
    benchmark::RegisterBenchmark("firstFilteredMonth_SQLite", firstFilteredMonth_SQLite)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Repetitions(5);
    benchmark::RegisterBenchmark("programStart_Empty", programStart_Empty)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5)->Repetitions(5);
    benchmark::RegisterBenchmark("programStart_Year", programStart_Year)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5)->Repetitions(5);
    benchmark::Initialize(&argc, argv);
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    std::error_code ignored;
    std::filesystem::remove_all(s_root, ignored);
    return 0;
}
