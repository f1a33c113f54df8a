#pragma once

// What the benches share besides the reporter: the default of repetitions in random order, the
// drop of a database's cached pages before a cold case, a file driver that counts every call
// the engine makes of it, and the table of ratios each bench prints at its end.

#include "platform/FileDriver.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// The command line with repetitions and their random interleaving added unless it names them:
// every repetition of every case then runs in an order drawn anew, so that no case always
// follows its peer. The vector owns the added texts; pass arguments() and count() on.
class Arguments {
public:
    Arguments(int argc, char** argv, int repetitions)
    {
        m_arguments.assign(argv, argv + argc);
        auto given = [&](std::string_view flag) {
            return std::any_of(m_arguments.begin(), m_arguments.end(),
                [&](const char* argument) { return std::string_view(argument).rfind(flag, 0) == 0; });
        };
        m_repetitions = repetitions;
        for (const char* argument : m_arguments)
            if (std::string_view text(argument); text.rfind("--benchmark_repetitions=", 0) == 0)
                m_repetitions = std::max(1, std::atoi(argument + text.find('=') + 1));
        if (!given("--benchmark_repetitions"))
            add("--benchmark_repetitions=" + std::to_string(repetitions));
        if (!given("--benchmark_enable_random_interleaving"))
            add("--benchmark_enable_random_interleaving=true");
        for (const std::string& text : m_added)
            m_arguments.push_back(const_cast<char*>(text.c_str()));
        m_count = static_cast<int>(m_arguments.size());
        m_arguments.push_back(nullptr);
    }
    int* count() { return &m_count; }
    // The repetitions of every case: the command line's, else the default.
    int repetitions() const { return m_repetitions; }
    char** arguments() { return m_arguments.data(); }

private:
    // Every text is added before a pointer to it is taken.
    void add(std::string text) { m_added.push_back(std::move(text)); }
    std::vector<std::string> m_added;
    std::vector<char*> m_arguments;
    int m_count { 0 };
    int m_repetitions { 1 };
};

// The files of a file database beside its data file, and SQLite's beside its own.
inline std::vector<std::filesystem::path> engineFiles(const std::filesystem::path& dataFile)
{
    std::vector<std::filesystem::path> files { dataFile };
    for (const char* extension : { ".vix", ".vjr", ".vwr", ".log" }) {
        std::filesystem::path other = dataFile;
        files.push_back(other.replace_extension(extension));
    }
    return files;
}

inline std::vector<std::filesystem::path> sqliteFiles(const std::filesystem::path& file)
{
    return { file, file.string() + "-journal", file.string() + "-wal", file.string() + "-shm" };
}

// Syncs each file that exists and drops its pages from the page cache, so that the next read
// of it goes to the disk: what a cold case starts from. False when a file could not be dropped.
inline bool dropCachedPages(const std::vector<std::filesystem::path>& files)
{
    bool dropped = true;
    for (const std::filesystem::path& file : files) {
        int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            continue; // not there: nothing cached
        dropped = ::fdatasync(descriptor) == 0 && ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED) == 0 && dropped;
        ::close(descriptor);
    }
    return dropped;
}

// Forwards every call to the driver it wraps and counts the calls of each kind.
class CountingFileDriver final : public plat::FileDriver {
public:
    enum Call { Open,
        Read,
        Write,
        Seek,
        Truncate,
        Sync,
        StartSync,
        Size,
        Close,
        Remove,
        Rename,
        Link,
        List,
        Status,
        MakeDirectory,
        SyncFolder,
        Map,
        Advise,
        kCalls };

    explicit CountingFileDriver(plat::FileDriver& inner)
        : m_inner(inner)
    {
    }

    int count(Call call) const { return m_counts[call]; }
    int total() const
    {
        int sum = 0;
        for (int value : m_counts)
            sum += value;
        return sum;
    }
    void reset() { m_counts.fill(0); }
    // "open 3, read 12, ..." for the kinds that were called.
    std::string text() const
    {
        static constexpr const char* kNames[] = { "open", "read", "write", "seek", "truncate", "sync", "startSync", "size", "close",
            "remove", "rename", "link", "list", "status", "makeDirectory", "syncFolder", "map", "advise" };
        static_assert(std::size(kNames) == kCalls);
        std::string result;
        for (int call = 0; call < kCalls; ++call)
            if (m_counts[call])
                result += (result.empty() ? "" : ", ") + std::string(kNames[call]) + " " + std::to_string(m_counts[call]);
        return result.empty() ? "none" : result;
    }

    int open(const std::filesystem::path& path, const plat::FileOpenRequest& request, plat::OpenedFile& opened) override
    {
        ++m_counts[Open];
        return m_inner.open(path, request, opened);
    }
    std::int64_t read(int descriptor, void* buffer, std::size_t count) override
    {
        ++m_counts[Read];
        return m_inner.read(descriptor, buffer, count);
    }
    std::int64_t write(int descriptor, const void* buffer, std::size_t count) override
    {
        ++m_counts[Write];
        return m_inner.write(descriptor, buffer, count);
    }
    // A positional write counts as a write, and no seek.
    std::int64_t writeAt(int descriptor, const void* buffer, std::size_t count, std::int64_t offset) override
    {
        ++m_counts[Write];
        return m_inner.writeAt(descriptor, buffer, count, offset);
    }
    // A positional read counts as a read, and no seek.
    std::int64_t readAt(int descriptor, void* buffer, std::size_t count, std::int64_t offset) override
    {
        ++m_counts[Read];
        return m_inner.readAt(descriptor, buffer, count, offset);
    }
    std::int64_t seek(int descriptor, std::int64_t offset, plat::SeekOrigin origin) override
    {
        ++m_counts[Seek];
        return m_inner.seek(descriptor, offset, origin);
    }
    int truncate(int descriptor, std::uint64_t size) override
    {
        ++m_counts[Truncate];
        return m_inner.truncate(descriptor, size);
    }
    int sync(int descriptor) override
    {
        ++m_counts[Sync];
        return m_inner.sync(descriptor);
    }
    int startSync(int descriptor) override
    {
        ++m_counts[StartSync];
        return m_inner.startSync(descriptor);
    }
    std::int64_t size(int descriptor) override
    {
        ++m_counts[Size];
        return m_inner.size(descriptor);
    }
    // The engine runs as on the real driver: with its mapped views and hints.
    int map(int descriptor, std::int64_t offset, std::size_t count, const void** view) override
    {
        ++m_counts[Map];
        return m_inner.map(descriptor, offset, count, view);
    }
    void unmap(const void* view, std::size_t count) override { m_inner.unmap(view, count); }
    int advise(int descriptor, plat::FileAccessPattern pattern) override
    {
        ++m_counts[Advise];
        return m_inner.advise(descriptor, pattern);
    }
    int close(int descriptor) override
    {
        ++m_counts[Close];
        return m_inner.close(descriptor);
    }
    int remove(const std::filesystem::path& path) override
    {
        ++m_counts[Remove];
        return m_inner.remove(path);
    }
    int rename(const std::filesystem::path& from, const std::filesystem::path& to, plat::RenameMode mode) override
    {
        ++m_counts[Rename];
        return m_inner.rename(from, to, mode);
    }
    int link(const std::filesystem::path& existing, const std::filesystem::path& name) override
    {
        ++m_counts[Link];
        return m_inner.link(existing, name);
    }
    int list(const std::filesystem::path& folder, std::vector<plat::DirectoryItem>& items) override
    {
        ++m_counts[List];
        return m_inner.list(folder, items);
    }
    int listNames(const std::filesystem::path& folder, std::vector<std::string>& names) override
    {
        ++m_counts[List];
        return m_inner.listNames(folder, names);
    }
    int listNamesWithStatus(const std::filesystem::path& folder, std::vector<std::string>& names, plat::FileStatus& status) override
    {
        ++m_counts[List];
        return m_inner.listNamesWithStatus(folder, names, status);
    }
    int status(const std::filesystem::path& path, plat::FileStatus& status) override
    {
        ++m_counts[Status];
        return m_inner.status(path, status);
    }
    int makeDirectory(const std::filesystem::path& path, std::uint32_t permissions) override
    {
        ++m_counts[MakeDirectory];
        return m_inner.makeDirectory(path, permissions);
    }
    int syncFolder(const std::filesystem::path& folder) override
    {
        ++m_counts[SyncFolder];
        return m_inner.syncFolder(folder);
    }

private:
    plat::FileDriver& m_inner;
    std::array<int, kCalls> m_counts {};
};

// The lines every bench ends with: each case of the table, its ratios of the fastest
// repetitions and of the medians, and its goal.
class RatioTable {
public:
    void add(std::string name, std::optional<double> minimum, std::optional<double> median, std::string goal, std::string note = {})
    {
        m_rows.push_back(Row { std::move(name), minimum, median, std::move(goal), std::move(note) });
    }
    // The ratio of two optional figures; none when either is missing or the peer's is 0.
    static std::optional<double> quotient(std::optional<double> ours, std::optional<double> peer)
    {
        if (!ours || !peer || *peer <= 0)
            return std::nullopt;
        return *ours / *peer;
    }
    void print(const char* title) const
    {
        std::printf("\n%s\n| case | min / median | goal |\n|---|---|---|\n", title);
        auto shown = [](std::optional<double> value) {
            char text[32];
            if (!value)
                return std::string("-");
            std::snprintf(text, sizeof text, "%.2f", *value);
            return std::string(text);
        };
        for (const Row& row : m_rows)
            std::printf("| %s | %s / %s%s%s | %s |\n", row.name.c_str(), shown(row.minimum).c_str(), shown(row.median).c_str(),
                row.note.empty() ? "" : "; ", row.note.c_str(), row.goal.c_str());
        std::fflush(stdout);
    }

private:
    struct Row {
        std::string name;
        std::optional<double> minimum;
        std::optional<double> median;
        std::string goal;
        std::string note;
    };
    std::vector<Row> m_rows;
};

// The fastest and the median of a list of times (the mean of the middle two of an even count).
inline std::optional<double> minimumOf(const std::vector<double>& times)
{
    if (times.empty())
        return std::nullopt;
    return *std::min_element(times.begin(), times.end());
}

inline std::optional<double> medianOf(std::vector<double> times)
{
    if (times.empty())
        return std::nullopt;
    std::sort(times.begin(), times.end());
    std::size_t middle = times.size() / 2;
    return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

}
