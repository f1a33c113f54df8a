// FileDbMemoryBench: the file database engine over large files, each case in a fresh process,
// against SQLite over the same rows.
//
// The data: a table of 1,000,000 and one of 4,000,000 rows of 80 characters in 5 columns
// besides the 3 every row has (a date among them; rows in date order, about 685 a day over four years from 2021),
// in a file database and in an SQLite database each, built once in a temporary folder.
// Cases, each run in a process of its own (the program runs itself), which reports its time
// and its memory (peak resident set, and its growth over what the process held before the
// opening):
//  - scan-<engine|sqlite>-<1m|4m>: an opening and an unfiltered read of one field of every
//    row, the files in the page cache (warm);
//  - scan-<engine|sqlite>-1m-cold: the same after the database's files were synced and their
//    pages dropped from the page cache;
//  - open-engine-1m, month-engine-1m: an opening alone, and an opening with a month's filtered
//    read (about 21,000 rows, five fields each).
// Every repetition runs all the cases in an order drawn anew; the end prints the table: each
// case's ratio to its SQLite peer (of the fastest repetitions / of the medians) and its goal.
//
// Running: build/FileDbMemoryBench (about 3 minutes; the files take about 3 GB in $TMPDIR).
// --repetitions=N (default 9: a fresh process's scan varies with the machine's load, and fewer
// leave the fastest repetition to chance) sets the count, --filter=TEXT runs only the cases whose name
// holds TEXT (e.g. --filter=1m skips the 4,000,000 rows and their build). --keep=FOLDER builds
// the files in FOLDER and leaves them there, so that a case can be run again alone (under a
// profiler): VOKGAS_ROOT=FOLDER build/FileDbMemoryBench --case scan-engine-1m 1000000.

#include "framework/FileHelpers.h"

#include "data/vokDb.h"

#include "BenchSupport.h"

#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRowsPerUpdate = 50000;
constexpr int kDays = 4 * 365;
constexpr int kMillion = 1000000;

struct Column {
    const char* name;
    int size;
};
constexpr std::array<Column, 5> kColumns { {
    { "sdate", 8 },
    { "category", 10 },
    { "amount", 12 },
    { "name", 30 },
    { "city", 20 },
} };

vokString enginePath(int rows)
{
    return vokString::fromUtf8("C:\\bench\\memory" + std::to_string(rows / kMillion) + "m.vdb");
}

std::filesystem::path root()
{
    return std::filesystem::path(std::getenv("VOKGAS_ROOT"));
}

std::filesystem::path engineHostPath(int rows)
{
    return root() / "c" / "bench" / ("memory" + std::to_string(rows / kMillion) + "m.vdb");
}

std::filesystem::path sqlitePath(int rows)
{
    return root() / ("memory" + std::to_string(rows / kMillion) + "m.sqlite");
}

// The date of a row: rows come in date order over four years from 2021, whatever their count.
std::string dateOf(int row, int rows)
{
    int day = static_cast<int>(static_cast<long long>(row) * kDays / rows);
    static constexpr int kMonthDays[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    int year = 2021 + day / 365;
    day %= 365;
    int month = 0;
    while (day >= kMonthDays[month])
        day -= kMonthDays[month++];
    char text[48];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year, month + 1, day + 1);
    return text;
}

std::string valueOf(int row, int rows, std::size_t column)
{
    const Column& definition = kColumns[column];
    switch (column) {
    case 0:
        return dateOf(row, rows);
    case 1:
        return "cat" + std::to_string(row % 50);
    case 2:
        return std::to_string(row % 9973) + "." + std::to_string(row % 100);
    default:
        break;
    }
    std::string value = std::string(definition.name) + std::to_string(row);
    while (static_cast<int>(value.size()) < definition.size - 2)
        value += static_cast<char>('a' + (row + value.size()) % 26);
    return value;
}

vokString wide(const std::string& text)
{
    return vokString(text.c_str());
}

bool buildEngine(int rows)
{
    vokDb db;
    vokString path = enginePath(rows);
    createDirectoryPath(path);
    if (!db.CreateDatabase(vokString(), path, vokString()) || !db.OpenDatabase(path, 0, vokString()) || !db.AppendTable(u"sales"))
        return false;
    db.AppendColumn(u"sales", u"CreatedDate", 4, 100, 8, 0, 0, 0, 0, 0, vokString());
    std::vector<vokString> names;
    for (const Column& column : kColumns) {
        db.AppendColumn(u"sales", wide(column.name), 4, 100, column.size, 0, 0, 0, 0, 0, vokString());
        names.push_back(wide(column.name));
    }
    for (int first = 0; first < rows; first += kRowsPerUpdate) {
        int id = 0;
        db.CreateRecordset(&id);
        db.RecordsetNew(id, u"sales");
        for (int row = first; row < first + kRowsPerUpdate; ++row) {
            db.RecordsetAddRow(id, -1);
            db.RecordsetSetFieldValue(id, u"isactive", u"Y", -1);
            for (std::size_t column = 0; column < kColumns.size(); ++column)
                db.RecordsetSetFieldValue(id, names[column], wide(valueOf(row, rows, column)), -1);
        }
        bool stored = db.RecordsetUpdate(id, -1) == 1;
        db.RecordsetClose(id);
        if (!stored)
            return false;
    }
    return db.CloseDatabase() == 1;
}

bool buildSqlite(int rows)
{
    std::filesystem::remove(sqlitePath(rows));
    sqlite3* db = nullptr;
    if (sqlite3_open(sqlitePath(rows).c_str(), &db) != SQLITE_OK)
        return false;
    std::string create = "CREATE TABLE sales (locationid TEXT, isactive TEXT, CreatedDate TEXT";
    std::string insert = "INSERT INTO sales VALUES ('1', 'Y', '20240101'";
    for (const Column& column : kColumns) {
        create += std::string(", ") + column.name + " TEXT";
        insert += ", ?";
    }
    sqlite3_stmt* statement = nullptr;
    bool built = sqlite3_exec(db, (create + ")").c_str(), nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, (insert + ")").c_str(), -1, &statement, nullptr) == SQLITE_OK;
    for (int row = 0; built && row < rows; ++row) {
        for (std::size_t column = 0; column < kColumns.size(); ++column) {
            std::string value = valueOf(row, rows, column);
            sqlite3_bind_text(statement, static_cast<int>(column) + 1, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        }
        built = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    built = built && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    return sqlite3_close(db) == SQLITE_OK && built;
}

// Reads the fields of every row the recordset shows; the number of rows.
int readRows(vokDb& db, int id, const std::vector<const char16_t*>& fields)
{
    int count = 0;
    if (db.RecordsetMoveFirst(id)) {
        do {
            for (const char16_t* field : fields) {
                vokString value;
                db.RecordsetGetFieldValue(id, field, &value);
            }
            ++count;
        } while (db.RecordsetMoveNext(id));
    }
    return count;
}

// A case as the parent knows it.
struct Case {
    std::string name; // what the child runs
    std::string title;
    int rows;
};

// A figure of this process's memory in kB: "VmRSS" (resident now) or "VmHWM" (its peak).
long memoryKilobytes(const std::string& figure)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(figure + ":", 0) == 0)
            return std::atol(line.c_str() + figure.size() + 1);
    return -1;
}

// One case in this process: prints its time in ms, its resident memory before the opening and
// its peak, in kB, and answers 0 when it read the rows it should. (The peak is the process's
// own: the parent's wait4 would report the larger of it and the parent's size at the fork.)
int runCase(const std::string& name, int rows)
{
    const long before = memoryKilobytes("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    int count = 0;
    int expected = 0;
    if (name.rfind("scan-sqlite", 0) == 0) {
        sqlite3* db = nullptr;
        sqlite3_stmt* query = nullptr;
        if (sqlite3_open(sqlitePath(rows).c_str(), &db) != SQLITE_OK
            || sqlite3_prepare_v2(db, "SELECT * FROM sales", -1, &query, nullptr) != SQLITE_OK)
            return 3;
        while (sqlite3_step(query) == SQLITE_ROW) {
            const void* value = sqlite3_column_text16(query, 6);
            count += value != nullptr;
        }
        sqlite3_finalize(query);
        sqlite3_close(db);
        expected = rows;
    } else {
        vokDb db;
        if (!db.OpenDatabase(enginePath(rows), 0, vokString()))
            return 3;
        int id = 0;
        if (name.rfind("month", 0) == 0) {
            db.CreateRecordset(&id);
            db.RecordsetAddFilterColumn(id, u"sdate", u">=", u"20230301", 0, 0);
            db.RecordsetAddFilterColumn(id, u"sdate", u"<=", u"20230331", 0, 0);
            db.RecordsetOpen(id, u"sales");
            count = readRows(db, id, { u"sdate", u"category", u"amount", u"name", u"isactive" });
            db.RecordsetClose(id);
            for (int row = 0; row < rows; ++row) {
                std::string date = dateOf(row, rows);
                expected += date >= "20230301" && date <= "20230331";
            }
        } else if (name.rfind("scan", 0) == 0) {
            db.CreateRecordset(&id);
            db.RecordsetOpen(id, u"sales");
            count = readRows(db, id, { u"name" });
            db.RecordsetClose(id);
            expected = rows;
        }
        db.CloseDatabase();
    }
    const double milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.3f %ld %ld\n", milliseconds, before, memoryKilobytes("VmHWM"));
    std::fflush(stdout);
    return count == expected ? 0 : 4;
}

struct Measured {
    double milliseconds { 0 };
    double peakMegabytes { 0 };
    double growthMegabytes { 0 };
};

// Runs a case in a new process; none when it failed.
std::optional<Measured> measure(const Case& c)
{
    if (c.name.find("cold") != std::string::npos) {
        bool dropped = c.name.find("sqlite") != std::string::npos ? bench::dropCachedPages(bench::sqliteFiles(sqlitePath(c.rows)))
                                                                  : bench::dropCachedPages(bench::engineFiles(engineHostPath(c.rows)));
        if (!dropped)
            std::printf("%s: the cached pages could not be dropped\n", c.name.c_str());
    }
    int output[2];
    if (pipe(output) != 0)
        return std::nullopt;
    pid_t child = fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        ::close(output[0]);
        ::close(output[1]);
        std::string rows = std::to_string(c.rows);
        execl("/proc/self/exe", "FileDbMemoryBench", "--case", c.name.c_str(), rows.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ::close(output[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(output[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::printf("%s: the case failed (status %d)\n", c.name.c_str(), WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        return std::nullopt;
    }
    Measured measured;
    long before = 0;
    long peak = 0;
    if (std::sscanf(text.c_str(), "%lf %ld %ld", &measured.milliseconds, &before, &peak) != 3)
        return std::nullopt;
    measured.peakMegabytes = static_cast<double>(peak) / 1024.0;
    measured.growthMegabytes = static_cast<double>(peak - before) / 1024.0;
    return measured;
}

}

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--case") == 0)
        return runCase(argv[2], std::atoi(argv[3]));

    int repetitions = 9;
    std::string filter;
    std::string kept;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument.rfind("--repetitions=", 0) == 0)
            repetitions = std::max(1, std::atoi(argument.c_str() + 14));
        else if (argument.rfind("--filter=", 0) == 0)
            filter = argument.substr(9);
        else if (argument.rfind("--keep=", 0) == 0)
            kept = argument.substr(7);
        else {
            std::printf("usage: FileDbMemoryBench [--repetitions=N] [--filter=TEXT] [--keep=FOLDER]\n");
            return 2;
        }
    }
    std::vector<Case> cases {
        { "scan-engine-1m", "full scan, 1M rows, fresh process, warm", kMillion },
        { "scan-sqlite-1m", "", kMillion },
        { "scan-engine-1m-cold", "full scan, 1M rows, fresh process, cold", kMillion },
        { "scan-sqlite-1m-cold", "", kMillion },
        { "scan-engine-4m", "full scan, 4M rows, fresh process, warm", 4 * kMillion },
        { "scan-sqlite-4m", "", 4 * kMillion },
        { "open-engine-1m", "an opening, 1M rows", kMillion },
        { "month-engine-1m", "an opening and a month's filtered read, 1M rows", kMillion },
    };
    std::erase_if(cases, [&](const Case& c) { return c.name.find(filter) == std::string::npos; });
    // A scan's peer runs with it.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::string name = cases[i].name;
        auto at = name.find("engine");
        if (name.rfind("scan", 0) != 0 || at == std::string::npos)
            continue;
        std::string peer = name.replace(at, 6, "sqlite");
        if (std::none_of(cases.begin(), cases.end(), [&](const Case& c) { return c.name == peer; }))
            cases.push_back({ peer, "", cases[i].rows });
    }

    std::string pattern = (std::filesystem::temp_directory_path() / "vokgas-memory-bench-XXXXXX").string();
    if (!kept.empty()) {
        std::error_code failed;
        std::filesystem::create_directories(kept, failed);
        pattern = std::filesystem::absolute(kept).string();
    } else if (!mkdtemp(pattern.data())) {
        return 2;
    }
    setenv("VOKGAS_ROOT", pattern.c_str(), 1);
    int result = 0;
    std::vector<int> sizes;
    for (const Case& c : cases)
        if (std::find(sizes.begin(), sizes.end(), c.rows) == sizes.end())
            sizes.push_back(c.rows);
    for (int rows : sizes) {
        auto started = std::chrono::steady_clock::now();
        bool built = buildEngine(rows) && buildSqlite(rows);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::error_code ignored;
        auto gigabytes = [&](const std::filesystem::path& file) {
            return std::filesystem::exists(file) ? static_cast<double>(std::filesystem::file_size(file, ignored)) / 1e9 : 0.0;
        };
        std::printf("built %d rows in %.1f s: data file %.2f GB, SQLite's %.2f GB\n", rows, seconds, gigabytes(engineHostPath(rows)),
            gigabytes(sqlitePath(rows)));
        if (!built) {
            std::printf("the databases of %d rows could not be built: their cases do not run\n", rows);
            result = 1;
            std::erase_if(cases, [&](const Case& c) { return c.rows == rows; });
        }
    }

    std::map<std::string, std::vector<Measured>> runs;
    std::mt19937 order { std::random_device {}() };
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        std::vector<Case> shuffled = cases;
        std::shuffle(shuffled.begin(), shuffled.end(), order);
        for (const Case& c : shuffled) {
            auto measured = measure(c);
            if (!measured) {
                result = 1;
                continue;
            }
            runs[c.name].push_back(*measured);
            std::printf("%s: %.1f ms, peak %.1f MB, growth %.1f MB\n", c.name.c_str(), measured->milliseconds, measured->peakMegabytes,
                measured->growthMegabytes);
            std::fflush(stdout);
        }
    }

    auto figures = [&](const std::string& name, double Measured::*figure) {
        std::vector<double> values;
        for (const Measured& measured : runs[name])
            values.push_back(measured.*figure);
        return values;
    };
    bench::RatioTable table;
    for (const Case& c : cases) {
        if (c.title.empty())
            continue;
        auto times = figures(c.name, &Measured::milliseconds);
        auto peaks = figures(c.name, &Measured::peakMegabytes);
        auto growths = figures(c.name, &Measured::growthMegabytes);
        char note[200];
        if (c.name.rfind("scan", 0) == 0) {
            std::string peer = c.name;
            peer.replace(peer.find("engine"), 6, "sqlite");
            auto peerTimes = figures(peer, &Measured::milliseconds);
            auto peerPeaks = figures(peer, &Measured::peakMegabytes);
            std::snprintf(note, sizeof note, "median %.0f / %.0f ms", bench::medianOf(times).value_or(0),
                bench::medianOf(peerTimes).value_or(0));
            table.add(c.title + ", vs SQLite", bench::RatioTable::quotient(bench::minimumOf(times), bench::minimumOf(peerTimes)),
                bench::RatioTable::quotient(bench::medianOf(times), bench::medianOf(peerTimes)),
                c.name.find("cold") != std::string::npos ? "<= 0.8 (the table's case is warm)" : "<= 0.8: each record read once",
                note);
            if (c.name.find("cold") != std::string::npos)
                continue;
            std::snprintf(note, sizeof note, "engine peak %.1f MB (growth %.1f), SQLite peak %.1f MB", bench::medianOf(peaks).value_or(0),
                bench::medianOf(growths).value_or(0), bench::medianOf(peerPeaks).value_or(0));
            table.add("memory after a full scan, " + std::to_string(c.rows / kMillion) + "M rows, vs SQLite (peak resident)",
                bench::RatioTable::quotient(bench::minimumOf(peaks), bench::minimumOf(peerPeaks)),
                bench::RatioTable::quotient(bench::medianOf(peaks), bench::medianOf(peerPeaks)),
                c.rows == 4 * kMillion ? "<= 96 MB at 4M rows" : "bounded by a cache, not by the number of rows", note);
        } else {
            std::snprintf(note, sizeof note, "peak %.1f MB (growth %.1f), %.1f ms (medians)", bench::medianOf(peaks).value_or(0),
                bench::medianOf(growths).value_or(0), bench::medianOf(times).value_or(0));
            table.add(c.title + ", peak memory", std::nullopt, std::nullopt, "kept: at most 256 MB", note);
        }
    }
    table.print("FileDbMemoryBench: ratio of the fastest repetitions / of the medians (each case a fresh process)");
    std::error_code ignored;
    if (kept.empty())
        std::filesystem::remove_all(pattern, ignored);
    return result;
}
