#include "platform/PosixFileDriver.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <string_view>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

// Opens again after the name moved to another file between the open and its lock, nested.
constexpr int kMostReopens = 8;
thread_local int t_reopens = 0;

FileStatus toStatus(const struct stat& info)
{
    FileStatus status;
    status.identity = { static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino) };
    status.isDirectory = S_ISDIR(info.st_mode);
    status.size = static_cast<std::uint64_t>(info.st_size);
    status.modifiedSeconds = info.st_mtim.tv_sec;
    status.modifiedNanoseconds = static_cast<std::int32_t>(info.st_mtim.tv_nsec);
    status.changedSeconds = info.st_ctim.tv_sec;
    status.changedNanoseconds = static_cast<std::int32_t>(info.st_ctim.tv_nsec);
    status.permissions = info.st_mode & 07777;
    return status;
}

int fsyncFolder(int folder)
{
    return ::fsync(folder) < 0 ? -errno : 0;
}

// The folders that hold both names of a rename or a link.
int openParents(const std::filesystem::path& first, const std::filesystem::path& second, BeneathResolution resolution,
    ParentFolder& firstParent, ParentFolder& secondParent)
{
    int result = openParent(first, resolution, firstParent);
    return result != 0 ? result : openParent(second, resolution, secondParent);
}

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};
using Directory = std::unique_ptr<DIR, DirectoryCloser>;

// The folder open for reading its entries: 0, or -errno.
int openDirectory(const std::filesystem::path& folder, BeneathResolution resolution, Directory& directory)
{
    int descriptor = openBeneath(folder, O_RDONLY | O_DIRECTORY, 0, resolution);
    if (descriptor < 0)
        return descriptor;
    directory.reset(::fdopendir(descriptor));
    if (!directory) {
        int error = errno;
        ::close(descriptor);
        return -error;
    }
    return 0;
}

// The entries of the open folder but "." and "..", read straight from the kernel: 0, or -errno.
int readNames(int folder, std::vector<std::string>& names)
{
    alignas(struct dirent64) char buffer[32768];
    while (true) {
        const ssize_t count = ::getdents64(folder, buffer, sizeof buffer);
        if (count < 0)
            return -errno;
        if (count == 0)
            return 0;
        for (ssize_t at = 0; at < count;) {
            const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..")
                names.emplace_back(name);
            at += entry->d_reclen;
        }
    }
}

int openFlags(const FileOpenRequest& request)
{
    int flags = O_CLOEXEC;
    switch (request.access) {
    case FileAccess::None:
    case FileAccess::Read:
        flags |= O_RDONLY;
        break;
    case FileAccess::Write:
        flags |= O_WRONLY;
        break;
    case FileAccess::ReadWrite:
        flags |= O_RDWR;
        break;
    }
    if (request.writeThrough)
        flags |= O_DSYNC;
    if (request.device)
        flags |= O_NOCTTY;
    return flags;
}

}

int PosixFileDriver::open(const std::filesystem::path& path, const FileOpenRequest& request, OpenedFile& opened)
{
    opened = {};
    int flags = openFlags(request);
    auto permissions = request.permissions;
    int descriptor = -1;
    bool created = false;
    HeldRoot held;
    if (request.device || request.creation == FileCreation::OpenExisting) {
        descriptor = openBeneath(path, flags, 0, m_resolution, held);
    } else {
        // Create-new first, so that the caller learns whether the file existed; an open that
        // truncates does so only after the sharing checks have passed.
        descriptor = openBeneath(path, flags | O_CREAT | O_EXCL, permissions, m_resolution, held);
        created = descriptor >= 0;
        if (descriptor == -EEXIST && request.creation == FileCreation::OpenOrCreate)
            descriptor = openBeneath(path, flags, 0, m_resolution, held);
    }
    if (descriptor < 0)
        return descriptor;

    struct stat info { };
    if (::fstat(descriptor, &info) < 0) {
        int error = errno;
        ::close(descriptor);
        return -error;
    }
    if (S_ISDIR(info.st_mode)) {
        ::close(descriptor);
        return -EISDIR;
    }
    // A device is locked only when opened without sharing, which other processes then see.
    bool locks = request.device ? request.lock == FileLock::Exclusive : request.lock != FileLock::None;
    if (locks) {
        int operation = (request.lock == FileLock::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
        if (::flock(descriptor, operation) < 0) {
            int error = errno;
            ::close(descriptor);
            // The lock's error is the answer; an empty file that stays behind holds nothing.
            if (created)
                (void)remove(path);
            return -(error == EWOULDBLOCK ? EBUSY : error);
        }
        // The lock holds the file opened, which may have lost its name to another file between
        // the open and the lock (a swap by the holder before): writes to it would be lost, so
        // the file that has the name now is opened instead.
        struct stat now { };
        if (!request.device && !created
            && (statusNow(held, path, now) != 0 || toStatus(now).identity != toStatus(info).identity)) {
            ::close(descriptor);
            if (t_reopens >= kMostReopens)
                return -EBUSY;
            ++t_reopens;
            int result = open(path, request, opened);
            --t_reopens;
            return result;
        }
    }
    opened.descriptor = descriptor;
    opened.identity = toStatus(info).identity;
    opened.created = created;
    return 0;
}

namespace {

// Reads up to count through `move` (a read of the bytes left, given how many are done), again
// after an interruption, until the end of the file; the count read, else -errno.
template <typename Move>
std::int64_t readWhole(void* buffer, std::size_t count, Move move)
{
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t moved = move(bytes + done, count - done, done);
        if (moved < 0) {
            if (errno == EINTR)
                continue;
            return -errno;
        }
        if (moved == 0)
            break;
        done += static_cast<std::size_t>(moved);
    }
    return static_cast<std::int64_t>(done);
}

}

std::int64_t PosixFileDriver::read(int descriptor, void* buffer, std::size_t count)
{
    return readWhole(buffer, count, [&](char* bytes, std::size_t left, std::size_t) { return ::read(descriptor, bytes, left); });
}

std::int64_t PosixFileDriver::readAt(int descriptor, void* buffer, std::size_t count, std::int64_t offset)
{
    if (offset < 0)
        return -EINVAL;
    return readWhole(buffer, count, [&](char* bytes, std::size_t left, std::size_t done) {
        return ::pread(descriptor, bytes, left, static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
    });
}

namespace {

// Writes the whole count through `move` (a write of the bytes left, given how many are done),
// again after an interruption; the count written when a later write fails, else -errno.
template <typename Move>
std::int64_t writeWhole(const void* buffer, std::size_t count, Move move)
{
    const auto* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t moved = move(bytes + done, count - done, done);
        if (moved < 0) {
            if (errno == EINTR)
                continue;
            return done ? static_cast<std::int64_t>(done) : -errno;
        }
        if (moved == 0)
            break;
        done += static_cast<std::size_t>(moved);
    }
    return static_cast<std::int64_t>(done);
}

}

std::int64_t PosixFileDriver::write(int descriptor, const void* buffer, std::size_t count)
{
    return writeWhole(buffer, count, [&](const char* bytes, std::size_t left, std::size_t) { return ::write(descriptor, bytes, left); });
}

std::int64_t PosixFileDriver::writeAt(int descriptor, const void* buffer, std::size_t count, std::int64_t offset)
{
    if (offset < 0)
        return -EINVAL;
    return writeWhole(buffer, count, [&](const char* bytes, std::size_t left, std::size_t done) {
        return ::pwrite(descriptor, bytes, left, static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
    });
}

std::int64_t PosixFileDriver::seek(int descriptor, std::int64_t offset, SeekOrigin origin)
{
    int whence = origin == SeekOrigin::Begin ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR
                                                                                        : SEEK_END;
    off_t position = ::lseek(descriptor, static_cast<off_t>(offset), whence);
    return position < 0 ? -errno : static_cast<std::int64_t>(position);
}

int PosixFileDriver::truncate(int descriptor, std::uint64_t size)
{
    return ::ftruncate(descriptor, static_cast<off_t>(size)) < 0 ? -errno : 0;
}

int PosixFileDriver::sync(int descriptor)
{
    // The bytes and the size, not the times: what a reader needs after a power cut.
    return ::fdatasync(descriptor) < 0 ? -errno : 0;
}

int PosixFileDriver::startSync(int descriptor)
{
    return ::sync_file_range(descriptor, 0, 0, SYNC_FILE_RANGE_WRITE) < 0 ? -errno : 0;
}

std::int64_t PosixFileDriver::size(int descriptor)
{
    struct stat info { };
    if (::fstat(descriptor, &info) < 0)
        return -errno;
    return static_cast<std::int64_t>(info.st_size);
}

namespace {

// The views mapped now, for the handler of SIGBUS: a view's page that its file no longer holds
// (another program cut the file) faults when touched; the handler lays a page of zeros over it
// and counts it, so that the process goes on and its reader learns that bytes were lost. The
// handler touches only these lock-free atomics and async-signal-safe calls.
struct GuardedView {
    std::atomic<bool> taken { false };
    std::atomic<std::uintptr_t> start { 0 }; // 0 while the slot guards nothing
    std::atomic<std::uintptr_t> end { 0 };
};
static_assert(std::atomic<std::uintptr_t>::is_always_lock_free);
constexpr std::size_t kGuardedViews = 64;
GuardedView s_guarded[kGuardedViews];
std::atomic<std::uint64_t> s_lostPages { 0 };
std::uintptr_t s_pageSize = 4096;
struct sigaction s_previous { };
std::once_flag s_guardInstalled;
bool s_guarding = false; // the handler is the one SIGBUS reaches

extern "C" void onBusError(int signalNumber, siginfo_t* info, void* context)
{
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (GuardedView& view : s_guarded) {
        const std::uintptr_t start = view.start.load();
        if (start == 0 || address < start || address >= view.end.load())
            continue;
        int savedErrno = errno;
        void* page = reinterpret_cast<void*>(address & ~(s_pageSize - 1));
        bool laid = ::mmap(page, s_pageSize, PROT_READ, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) != MAP_FAILED;
        errno = savedErrno;
        if (laid) {
            s_lostPages.fetch_add(1);
            return;
        }
        break;
    }
    // Not a view's fault: the handler there was before takes it, or the fault, met again with
    // the default action, ends the process as it would have.
    if ((s_previous.sa_flags & SA_SIGINFO) && s_previous.sa_sigaction) {
        s_previous.sa_sigaction(signalNumber, info, context);
        return;
    }
    if (s_previous.sa_handler != SIG_DFL && s_previous.sa_handler != SIG_IGN) {
        s_previous.sa_handler(signalNumber);
        return;
    }
    struct sigaction fallback { };
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(SIGBUS, &fallback, nullptr);
}

void installGuard()
{
    long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pageSize > 0)
        s_pageSize = static_cast<std::uintptr_t>(pageSize);
    struct sigaction action { };
    action.sa_sigaction = onBusError;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    if (::sigaction(SIGBUS, &action, &s_previous) != 0)
        return;
    // A runtime that keeps SIGBUS to itself may take the call and not the handler.
    struct sigaction installed { };
    s_guarding = ::sigaction(SIGBUS, nullptr, &installed) == 0 && (installed.sa_flags & SA_SIGINFO) && installed.sa_sigaction == onBusError;
}

GuardedView* guard(const void* view, std::size_t count)
{
    std::call_once(s_guardInstalled, installGuard);
    if (!s_guarding)
        return nullptr;
    for (GuardedView& slot : s_guarded) {
        if (slot.taken.exchange(true))
            continue;
        const auto start = reinterpret_cast<std::uintptr_t>(view);
        slot.end.store(start + count);
        slot.start.store(start);
        return &slot;
    }
    return nullptr;
}

void unguard(const void* view)
{
    for (GuardedView& slot : s_guarded) {
        if (slot.start.load() != reinterpret_cast<std::uintptr_t>(view))
            continue;
        slot.start.store(0);
        slot.end.store(0);
        slot.taken.store(false);
        return;
    }
}

}

std::uint64_t lostMappedPages()
{
    return s_lostPages.load();
}

int PosixFileDriver::map(int descriptor, std::int64_t offset, std::size_t count, const void** view)
{
    // The view's pages are entered at once, in one call, rather than a fault at a time as they
    // are touched; pages the file no longer holds are left out and fault as before.
    void* mapped = ::mmap(nullptr, count, PROT_READ, MAP_SHARED | MAP_POPULATE, descriptor, static_cast<off_t>(offset));
    if (mapped == MAP_FAILED)
        return -errno;
    // Without a guard a cut of the file could end the process: the caller reads instead.
    if (!guard(mapped, count)) {
        ::munmap(mapped, count);
        return -ENOTSUP;
    }
    // Views serve reads that go through a file one stretch after another.
    ::madvise(mapped, count, MADV_SEQUENTIAL);
    *view = mapped;
    return 0;
}

void PosixFileDriver::unmap(const void* view, std::size_t count)
{
    unguard(view);
    ::munmap(const_cast<void*>(view), count);
}

int PosixFileDriver::advise(int descriptor, FileAccessPattern pattern)
{
    // posix_fadvise answers the error itself, without errno.
    return -::posix_fadvise(descriptor, 0, 0, pattern == FileAccessPattern::Random ? POSIX_FADV_RANDOM : POSIX_FADV_NORMAL);
}

int PosixFileDriver::close(int descriptor)
{
    return ::close(descriptor) < 0 ? -errno : 0;
}

int PosixFileDriver::remove(const std::filesystem::path& path)
{
    ParentFolder parent;
    int result = openParent(path, m_resolution, parent);
    if (result != 0)
        return result;
    if (::unlinkat(parent.folder.get(), parent.name.c_str(), 0) == 0)
        return 0;
    if (errno != EISDIR)
        return -errno;
    return ::unlinkat(parent.folder.get(), parent.name.c_str(), AT_REMOVEDIR) < 0 ? -errno : 0;
}

int PosixFileDriver::rename(const std::filesystem::path& from, const std::filesystem::path& to, RenameMode mode)
{
    ParentFolder source;
    ParentFolder target;
    if (int result = openParents(from, to, m_resolution, source, target); result != 0)
        return result;
    unsigned flags = RENAME_NOREPLACE;
    if (mode == RenameMode::ReplaceExisting)
        flags = 0;
    else if (mode == RenameMode::Exchange)
        flags = RENAME_EXCHANGE;
    if (::renameat2(source.folder.get(), source.name.c_str(), target.folder.get(), target.name.c_str(), flags) < 0)
        return -errno;
    int synced = fsyncFolder(target.folder.get());
    if (synced == 0 && from.parent_path() != to.parent_path())
        synced = fsyncFolder(source.folder.get());
    return synced;
}

int PosixFileDriver::link(const std::filesystem::path& existing, const std::filesystem::path& name)
{
    ParentFolder source;
    ParentFolder target;
    if (int result = openParents(existing, name, m_resolution, source, target); result != 0)
        return result;
    // Without AT_SYMLINK_FOLLOW: a link is named itself, never what it leads to.
    if (::linkat(source.folder.get(), source.name.c_str(), target.folder.get(), target.name.c_str(), 0) < 0)
        return -errno;
    return fsyncFolder(target.folder.get());
}

int PosixFileDriver::list(const std::filesystem::path& folder, std::vector<DirectoryItem>& items)
{
    items.clear();
    Directory directory;
    if (int opened = openDirectory(folder, m_resolution, directory); opened != 0)
        return opened;
    const int descriptor = ::dirfd(directory.get());
    bool confined = isUnderRoot(folder);
    while (true) {
        errno = 0;
        struct dirent* entry = ::readdir(directory.get());
        if (!entry) {
            if (errno != 0)
                return -errno;
            break;
        }
        std::string name = entry->d_name;
        struct stat info { };
        // Entries that vanish between the listing and the status are left out, and so are
        // links that lead outside the root.
        if (::fstatat(descriptor, name.c_str(), &info, confined ? AT_SYMLINK_NOFOLLOW : 0) < 0)
            continue;
        if (confined && S_ISLNK(info.st_mode)) {
            FileStatus linked;
            if (status(folder / name, linked) != 0)
                continue;
            items.push_back({ name, linked });
            continue;
        }
        items.push_back({ name, toStatus(info) });
    }
    return 0;
}

int PosixFileDriver::listNames(const std::filesystem::path& folder, std::vector<std::string>& names)
{
    names.clear();
    UniqueDescriptor descriptor(openBeneath(folder, O_RDONLY | O_DIRECTORY, 0, m_resolution));
    if (!descriptor.valid())
        return descriptor.get();
    return readNames(descriptor.get(), names);
}

int PosixFileDriver::listNamesWithStatus(const std::filesystem::path& folder, std::vector<std::string>& names, FileStatus& status)
{
    names.clear();
    UniqueDescriptor descriptor(openBeneath(folder, O_RDONLY | O_DIRECTORY, 0, m_resolution));
    if (!descriptor.valid())
        return descriptor.get();
    struct stat info { };
    if (::fstat(descriptor.get(), &info) < 0)
        return -errno;
    status = toStatus(info);
    return readNames(descriptor.get(), names);
}

int PosixFileDriver::status(const std::filesystem::path& path, FileStatus& status)
{
    int descriptor = openBeneath(path, O_PATH, 0, m_resolution);
    if (descriptor < 0)
        return descriptor;
    struct stat info { };
    int result = ::fstat(descriptor, &info) < 0 ? -errno : 0;
    ::close(descriptor);
    if (result == 0)
        status = toStatus(info);
    return result;
}

int PosixFileDriver::makeDirectory(const std::filesystem::path& path, std::uint32_t permissions)
{
    ParentFolder parent;
    int result = openParent(path, m_resolution, parent);
    if (result != 0)
        return result;
    return ::mkdirat(parent.folder.get(), parent.name.c_str(), static_cast<mode_t>(permissions)) < 0 ? -errno : 0;
}

int PosixFileDriver::syncFolder(const std::filesystem::path& folder)
{
    int descriptor = openBeneath(folder, O_RDONLY | O_DIRECTORY, 0, m_resolution);
    if (descriptor < 0)
        return descriptor;
    int result = fsyncFolder(descriptor);
    ::close(descriptor);
    return result;
}

}
