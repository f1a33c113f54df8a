#include "platform/PosixFileDriver.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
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

std::int64_t PosixFileDriver::read(int descriptor, void* buffer, std::size_t count)
{
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t moved = ::read(descriptor, bytes + done, count - done);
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

std::int64_t PosixFileDriver::write(int descriptor, const void* buffer, std::size_t count)
{
    const auto* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t moved = ::write(descriptor, bytes + done, count - done);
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
    Directory directory;
    if (int opened = openDirectory(folder, m_resolution, directory); opened != 0)
        return opened;
    while (true) {
        errno = 0;
        struct dirent* entry = ::readdir(directory.get());
        if (!entry)
            return errno != 0 ? -errno : 0;
        std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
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
