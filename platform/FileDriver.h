#pragma once

// The one seam through which every file operation of the platform reaches the host. The Win32
// file calls are thin functions over the installed driver; tests wrap it to inject faults.
//
// Results: a negative value is -errno. read and write move the whole count unless the end of
// the file or an error stops them, so a short count means exactly that. A path under the root
// folder that a link or ".." would take outside it fails with kLeavesRoot. Writes reach the
// disk only at sync (or, for the folders, at rename and link): until then a power cut may drop
// them.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ScopedInstall.h"

namespace plat {

inline constexpr int kLeavesRoot = -EREMOTE;

enum class FileAccess : std::uint8_t {
    None = 0,
    Read = 1,
    Write = 2,
    ReadWrite = 3,
};

enum class FileCreation : std::uint8_t {
    OpenExisting,
    CreateNew,
    OpenOrCreate,
};

// The advisory lock that other processes see: exclusive for an open that shares nothing,
// shared for the others.
enum class FileLock : std::uint8_t {
    None,
    Shared,
    Exclusive,
};

// How a file's bytes will be read, for the host's reading ahead: Normal lets it read beyond
// what a read asks for, Random asks it to read only that.
enum class FileAccessPattern : std::uint8_t {
    Normal,
    Random,
};

struct FileOpenRequest {
    FileAccess access { FileAccess::Read };
    FileCreation creation { FileCreation::OpenExisting };
    FileLock lock { FileLock::None };
    bool writeThrough { false };
    bool device { false }; // a port: no creation, no lock, no controlling terminal
    std::uint32_t permissions { 0644 }; // for a created file, before the umask
};

// The identity of an open file, the same for every path and handle that reach it.
struct FileIdentity {
    std::uint64_t device { 0 };
    std::uint64_t inode { 0 };
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
    friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

struct OpenedFile {
    int descriptor { -1 };
    FileIdentity identity;
    bool created { false };
};

enum class SeekOrigin : std::uint8_t {
    Begin,
    Current,
    End,
};

struct FileStatus {
    FileIdentity identity;
    bool isDirectory { false };
    std::uint64_t size { 0 };
    std::int64_t modifiedSeconds { 0 }; // since 1970-01-01 UTC
    std::int32_t modifiedNanoseconds { 0 };
    // When the entry itself last changed (its names, for a folder); no call sets it back.
    std::int64_t changedSeconds { 0 };
    std::int32_t changedNanoseconds { 0 };
    std::uint32_t permissions { 0 };
};

struct DirectoryItem {
    std::string name; // as the host stores it
    FileStatus status;
};

enum class RenameMode : std::uint8_t {
    FailIfExists,
    ReplaceExisting,
    // Both names exist and trade their files in one step.
    Exchange,
};

class FileDriver {
public:
    virtual ~FileDriver() = default;

    [[nodiscard]] virtual int open(const std::filesystem::path& path, const FileOpenRequest& request, OpenedFile& opened) = 0;
    [[nodiscard]] virtual std::int64_t read(int descriptor, void* buffer, std::size_t count) = 0;
    [[nodiscard]] virtual std::int64_t write(int descriptor, const void* buffer, std::size_t count) = 0;
    [[nodiscard]] virtual std::int64_t seek(int descriptor, std::int64_t offset, SeekOrigin origin) = 0;
    // Writes at `offset` as a seek there and a write would; where the file's position is after it
    // is not promised. The real driver writes in one call; a driver that wraps another and does not
    // take this one gets the seek and the write through its own.
    [[nodiscard]] virtual std::int64_t writeAt(int descriptor, const void* buffer, std::size_t count, std::int64_t offset)
    {
        const std::int64_t moved = seek(descriptor, offset, SeekOrigin::Begin);
        if (moved != offset)
            return moved < 0 ? moved : -EIO;
        return write(descriptor, buffer, count);
    }
    // Reads at `offset` as a seek there and a read would, with the same promises as writeAt.
    [[nodiscard]] virtual std::int64_t readAt(int descriptor, void* buffer, std::size_t count, std::int64_t offset)
    {
        const std::int64_t moved = seek(descriptor, offset, SeekOrigin::Begin);
        if (moved != offset)
            return moved < 0 ? moved : -EIO;
        return read(descriptor, buffer, count);
    }
    [[nodiscard]] virtual int truncate(int descriptor, std::uint64_t size) = 0;
    // The file's bytes and its size reach the disk before the call returns.
    [[nodiscard]] virtual int sync(int descriptor) = 0;
    // Starts writing the file's bytes to the disk and returns at once: a later sync has less
    // to wait for. Nothing is promised about what reaches the disk.
    [[nodiscard]] virtual int startSync(int descriptor) = 0;
    [[nodiscard]] virtual std::int64_t size(int descriptor) = 0;
    // A read-only view of count bytes of the file from offset (a multiple of 64 KiB), shared with
    // the file: it shows every later write to it. Touching a byte the file no longer holds
    // faults, so a caller maps only what the file holds and lets go before it cuts the file.
    // A driver that cannot map, as the default, answers -ENOTSUP: the caller reads instead.
    [[nodiscard]] virtual int map(int descriptor, std::int64_t offset, std::size_t count, const void** view);
    virtual void unmap(const void* view, std::size_t count);
    // A hint of how the file will be read from now on (nothing else changes). A driver that
    // takes no hint, as the default, answers -ENOTSUP.
    [[nodiscard]] virtual int advise(int descriptor, FileAccessPattern pattern);
    [[nodiscard]] virtual int close(int descriptor) = 0;
    // A file, or a folder that is empty; a link itself, never what it leads to.
    [[nodiscard]] virtual int remove(const std::filesystem::path& path) = 0;
    // Write-through: the folders of both names reach the disk before the call returns.
    [[nodiscard]] virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to, RenameMode mode) = 0;
    // A second name for an existing file (never replacing one); the new name's folder reaches
    // the disk before the call returns.
    [[nodiscard]] virtual int link(const std::filesystem::path& existing, const std::filesystem::path& name) = 0;
    [[nodiscard]] virtual int list(const std::filesystem::path& folder, std::vector<DirectoryItem>& items) = 0;
    // The names list() would answer and more: every entry's, without asking each one's status
    // (those that vanish, or are links that lead outside the root, are among them).
    [[nodiscard]] virtual int listNames(const std::filesystem::path& folder, std::vector<std::string>& names);
    // listNames, with the folder's status as it was before its names were read (-ENOTDIR when
    // the path is no folder).
    [[nodiscard]] virtual int listNamesWithStatus(const std::filesystem::path& folder, std::vector<std::string>& names, FileStatus& status);
    [[nodiscard]] virtual int status(const std::filesystem::path& path, FileStatus& status) = 0;
    [[nodiscard]] virtual int makeDirectory(const std::filesystem::path& path, std::uint32_t permissions) = 0;
    // The folder's names (files created or removed in it) reach the disk before the call returns.
    [[nodiscard]] virtual int syncFolder(const std::filesystem::path& folder) = 0;
};

// The installed driver; the real one unless a test installed another.
[[nodiscard]] FileDriver& fileDriver();

// Installs a driver until the guard ends; the previous one comes back.
class ScopedFileDriver : public ScopedInstall<FileDriver> {
public:
    explicit ScopedFileDriver(FileDriver& driver);
};

}
