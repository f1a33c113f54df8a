// The file database engine's peak memory over a large file: a table of 1,000,000 rows of about
// 450 characters (a file of about 1.2 GB) built once in a temporary folder, then, each in a
// process of its own, an open alone, an open and a month's filtered read (about 21,000 rows,
// five fields each), and an open and an unfiltered read of one field of every row. Each
// process's peak resident memory is reported against the goal.

#include "framework/FileHelpers.h"

#include "data/vokDb.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 1000000;
constexpr int kRowsPerUpdate = 50000;
constexpr int kDays = 4 * 365;
constexpr double kGoalMegabytes = 256;

struct Column {
    const char* name;
    int size;
};
constexpr std::array<Column, 6> kColumns { {
    { "sdate", 8 },
    { "category", 10 },
    { "amount", 12 },
    { "name", 40 },
    { "address", 60 },
    { "note", 300 },
} };

const char16_t* const kPath = u"C:\\bench\\memory.vdb";

// The date of a row: rows come in date order, about 685 a day over four years from 2021.
std::string dateOf(int row)
{
    int day = static_cast<int>(static_cast<long long>(row) * kDays / kRows);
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

std::string valueOf(int row, std::size_t column)
{
    const Column& definition = kColumns[column];
    switch (column) {
    case 0:
        return dateOf(row);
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

bool build()
{
    vokDb db;
    vokString path(kPath);
    createDirectoryPath(path);
    if (!db.CreateDatabase(vokString(), path, vokString()) || !db.OpenDatabase(path, 0, vokString()) || !db.AppendTable(u"sales"))
        return false;
    db.AppendColumn(u"sales", u"CreatedDate", 4, 100, 8, 0, 0, 0, 0, 0, vokString());
    std::vector<vokString> names;
    for (const Column& column : kColumns) {
        db.AppendColumn(u"sales", wide(column.name), 4, 100, column.size, 0, 0, 0, 0, 0, vokString());
        names.push_back(wide(column.name));
    }
    for (int first = 0; first < kRows; first += kRowsPerUpdate) {
        int id = 0;
        db.CreateRecordset(&id);
        db.RecordsetNew(id, u"sales");
        for (int row = first; row < first + kRowsPerUpdate; ++row) {
            db.RecordsetAddRow(id, -1);
            db.RecordsetSetFieldValue(id, u"isactive", u"Y", -1);
            for (std::size_t column = 0; column < kColumns.size(); ++column)
                db.RecordsetSetFieldValue(id, names[column], wide(valueOf(row, column)), -1);
        }
        bool stored = db.RecordsetUpdate(id, -1) == 1;
        db.RecordsetClose(id);
        if (!stored)
            return false;
    }
    return db.CloseDatabase() == 1;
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

// One case in this process: 0 when it read the rows it should.
int runCase(const std::string& name)
{
    vokDb db;
    if (!db.OpenDatabase(kPath, 0, vokString()))
        return 3;
    int id = 0;
    int count = 0;
    int expected = 0;
    if (name == "month") {
        db.CreateRecordset(&id);
        db.RecordsetAddFilterColumn(id, u"sdate", u">=", u"20230301", 0, 0);
        db.RecordsetAddFilterColumn(id, u"sdate", u"<=", u"20230331", 0, 0);
        db.RecordsetOpen(id, u"sales");
        count = readRows(db, id, { u"sdate", u"category", u"amount", u"name", u"isactive" });
        db.RecordsetClose(id);
        for (int row = 0; row < kRows; ++row) {
            std::string date = dateOf(row);
            expected += date >= "20230301" && date <= "20230331";
        }
    } else if (name == "scan") {
        db.CreateRecordset(&id);
        db.RecordsetOpen(id, u"sales");
        count = readRows(db, id, { u"name" });
        db.RecordsetClose(id);
        expected = kRows;
    }
    db.CloseDatabase();
    return count == expected ? 0 : 4;
}

// Runs a case in a new process; its peak resident memory in MB, or a negative value.
double peakOfCase(const char* self, const char* name)
{
    pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        execl(self, self, "--case", name, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage {};
    if (wait4(child, &status, 0, &usage) != child)
        return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::printf("%s: the case failed (status %d)\n", name, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        return -1;
    }
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

}

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--case") == 0)
        return runCase(argv[2]);

    std::string pattern = (std::filesystem::temp_directory_path() / "vokgas-memory-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return 2;
    std::filesystem::path root = pattern;
    setenv("VOKGAS_ROOT", pattern.c_str(), 1);
    auto started = std::chrono::steady_clock::now();
    bool built = build();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::error_code ignored;
    auto size = std::filesystem::file_size(root / "c" / "bench" / "memory.vdb", ignored);
    std::printf("built %d rows in %.1f s, data file %.2f GB\n", kRows, seconds, static_cast<double>(size) / 1e9);
    int result = built ? 0 : 1;
    if (built) {
        std::vector<char> self(4096);
        ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
        struct Case {
            const char* name;
            const char* text;
        };
        for (const Case& c : { Case { "open", "an open" }, Case { "month", "an open and a month's filtered read" },
                 Case { "scan", "an open and a read of every row" } }) {
            double peak = length > 0 ? peakOfCase(self.data(), c.name) : -1;
            if (peak < 0) {
                result = 1;
                continue;
            }
            std::printf("peak memory, %s: %.1f MB (goal: at most %.0f MB)\n", c.text, peak, kGoalMegabytes);
        }
    } else {
        std::printf("the database could not be built\n");
    }
    std::filesystem::remove_all(root, ignored);
    return result;
}
