// RebuildBench: the rebuild of a file database of 100,000 rows (compaction into a synced build
// file, the swap that makes the old file the backup, and the open's check after it) against a
// plain copy of the same data file, which syncs nothing, and the same copy synced (cp +
// fdatasync, the floor of a durable rebuild), in the same run. The files are in the page cache
// (warm): the rebuild's source was just copied into place, the copies read the same source.
//
// Running: build/RebuildBench (under a minute). 5 repetitions of every case, all cases' in
// random order (--benchmark_enable_random_interleaving, on unless the command line says
// otherwise); --benchmark_repetitions=N sets the count, --benchmark_filter=REGEX picks cases.
// The end prints each ratio of the fastest repetitions and of the medians, and its goal.

#include "TimesReporter.h"
#include "data/vokDb.h"
#include "platform/MessageBox.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kRows = 100000;
const char16_t* const kPath = u"C:\\bench\\rebuild.vdb";

std::filesystem::path root()
{
    return std::filesystem::path(std::getenv("VOKGAS_ROOT"));
}

std::filesystem::path hostDataFile()
{
    return root() / "c" / "bench" / "rebuild.vdb";
}

std::filesystem::path pristine()
{
    return root() / "pristine.vdb";
}

// A database of kRows rows of 5 columns, a tenth of them deleted, built once per run.
void buildDatabase()
{
    static bool built = false;
    if (built)
        return;
    built = true;
    std::filesystem::create_directories(root() / "c" / "bench");
    vokDb db;
    if (!db.CreateDatabase(vokString(), kPath, vokString()) || !db.OpenDatabase(kPath, 0, vokString()))
        std::abort();
    (void)db.AppendTable(u"item");
    const std::pair<const char16_t*, int> columns[] = { { u"code", 10 }, { u"name", 40 }, { u"city", 30 }, { u"price", 10 } };
    for (auto [name, size] : columns)
        (void)db.AppendColumn(u"item", name, 4, 100, size, 0, 0, 0, 0, 0, vokString());
    int id = 0;
    if (!db.CreateRecordset(&id) || !db.RecordsetNew(id, u"item"))
        std::abort();
    for (int row = 0; row < kRows; ++row) {
        (void)db.RecordsetAddRow(id, -1);
        (void)db.RecordsetSetFieldValue(id, u"code", vokString(row), -1);
        (void)db.RecordsetSetFieldValue(id, u"name", u"A customer name of some length", -1);
        (void)db.RecordsetSetFieldValue(id, u"city", u"Springfield", -1);
        (void)db.RecordsetSetFieldValue(id, u"price", u"12.50", -1);
        if (row % 10 == 9)
            (void)db.RecordsetDeleteCurrentRow(id, -1);
    }
    if (!db.RecordsetUpdate(id, -1))
        std::abort();
    (void)db.RecordsetClose(id);
    (void)db.CloseDatabase();
    std::filesystem::copy_file(hostDataFile(), pristine(), std::filesystem::copy_options::overwrite_existing);
}

void removeBackups()
{
    std::error_code ignored;
    std::filesystem::remove_all(root() / "c" / "morvanebackups", ignored);
}

void BM_Rebuild(benchmark::State& state)
{
    buildDatabase();
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver guard(boxes);
    vokDb db;
    if (!db.OpenDatabase(kPath, 0, vokString()))
        std::abort();
    for (auto _ : state) {
        state.PauseTiming();
        (void)db.CloseDatabase();
        std::filesystem::copy_file(pristine(), hostDataFile(), std::filesystem::copy_options::overwrite_existing);
        removeBackups();
        (void)db.OpenDatabase(kPath, 0, vokString());
        boxes.pushAnswer(plat::IDYES);
        boxes.pushAnswer(plat::IDYES);
        state.ResumeTiming();
        if (!db.RebuildDatabase())
            state.SkipWithError("the rebuild failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(pristine()));
    (void)db.CloseDatabase();
    removeBackups();
}
BENCHMARK(BM_Rebuild)->Unit(benchmark::kMillisecond)->Iterations(5);

// The peer: a plain copy of the same data file.
void BM_PlainFileCopy(benchmark::State& state)
{
    buildDatabase();
    auto target = root() / "copy.vdb";
    for (auto _ : state) {
        std::filesystem::copy_file(pristine(), target, std::filesystem::copy_options::overwrite_existing);
        benchmark::DoNotOptimize(target);
    }
    std::filesystem::remove(target);
}
BENCHMARK(BM_PlainFileCopy)->Unit(benchmark::kMillisecond)->Iterations(5);

// A copy of the data file, synced before it counts as done: the floor of a durable rebuild.
void BM_SyncedFileCopy(benchmark::State& state)
{
    buildDatabase();
    auto target = root() / "copy.vdb";
    for (auto _ : state) {
        std::filesystem::copy_file(pristine(), target, std::filesystem::copy_options::overwrite_existing);
        int descriptor = ::open(target.c_str(), O_WRONLY);
        bool synced = descriptor >= 0 && ::fdatasync(descriptor) == 0;
        if (descriptor >= 0)
            ::close(descriptor);
        if (!synced) {
            state.SkipWithError("the copy could not be synced");
            break;
        }
    }
    std::error_code ignored;
    std::filesystem::remove(target, ignored);
}
BENCHMARK(BM_SyncedFileCopy)->Unit(benchmark::kMillisecond)->Iterations(5);
}

int main(int argc, char** argv)
{
    std::string folder = (std::filesystem::temp_directory_path() / "vokgas-bench-XXXXXX").string();
    if (!mkdtemp(folder.data()))
        return 2;
    setenv("VOKGAS_ROOT", folder.c_str(), 1);
    bench::Arguments arguments(argc, argv, 5);
    benchmark::Initialize(arguments.count(), arguments.arguments());
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::RatioTable table;
    auto ratio = [&](const char* title, const char* ours, const char* peer, const char* goal) {
        table.add(title, bench::RatioTable::quotient(reporter.minimum(ours), reporter.minimum(peer)),
            bench::RatioTable::quotient(reporter.median(ours), reporter.median(peer)), goal);
    };
    ratio("rebuild of 100,000 rows vs a plain copy of the data file (warm)", "BM_Rebuild", "BM_PlainFileCopy", "none set");
    ratio("rebuild of 100,000 rows vs a synced copy (cp + fdatasync, warm)", "BM_Rebuild", "BM_SyncedFileCopy",
        "kept: about 0.8; at most 1.5");
    table.print("RebuildBench: ratio of the fastest repetitions / of the medians");
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
