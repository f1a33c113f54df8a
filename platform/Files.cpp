/*
 * Carries out Win32-style file calls on top of a file driver that works with host paths and
 * descriptors. Names are mapped to host paths first; opens then go through openHost, which checks
 * share modes against the handle table and registers the new handle. Calls on a file handle copy
 * its table entry under s_mutex and talk to the driver after releasing it. Searches have a table
 * of their own but draw their numbers from the same counter: FindFirstFileW stores a finished
 * result list that FindNextFileW walks until FindClose drops it. Failures are mostly reported the
 * Win32 way, by a return value plus the last error.
 */
#include "platform/Files.h"

#include "platform/Errors.h"
#include "platform/FileDriver.h"
#include "platform/FilesInternal.h"
#include "platform/Paths.h"
#include "platform/PosixFileDriver.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace plat {

namespace {

// Folders from CreateDirectoryW and files from CreateFileW are requested for the owner alone;
// CopyFileW passes on the source's permission bits instead.
constexpr std::uint32_t kFolderPermissions = 0700;
constexpr std::uint32_t kFilePermissions = 0600;
// FILE_SHARE_DELETE is left out, so an open that allows nothing but deletion still asks the driver
// for the exclusive lock.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr std::size_t kCopyChunk = 64 * 1024;
// 100-nanosecond intervals between 1601-01-01 and 1970-01-01.
constexpr std::uint64_t kUnixEpochInFileTime = 116444736000000000ULL;

// What the table keeps for one open. The access and share bits are those the caller passed, since
// later opens are judged by them; the identity, not the name, tells whether two opens concern the
// same file. The struct does not own the descriptor: erasing or copying an entry closes nothing.
struct OpenHandle {
    int descriptor { -1 };
    FileIdentity identity;
    DWORD access { 0 };
    DWORD share { 0 };
    bool port { false };
};

// The results are complete when the search starts, so later changes in the folder do not show up
// in it. `next` indexes the entry FindNextFileW hands out next.
struct Search {
    std::vector<WIN32_FIND_DATAW> results;
    std::size_t next { 0 };
};

// Rule: every handle of the process is in this table with its access and share mode, so
// that an open is checked against every other open of the same file.
std::mutex s_mutex;
std::map<HANDLE, OpenHandle> s_handles;
std::map<HANDLE, Search> s_searches;
HANDLE s_nextHandle { 0x100 };

// Both callers hold s_mutex, which guards the counter and the two tables.
HANDLE allocateHandle()
{
    // Never 0 or -1: callers keep 0 for "no file" and -1 is the invalid handle.
    do {
        // The counter moves before it is used, so the first handle is 0x104; after a wrap 0x100
        // itself comes up. Numbers found in either table are skipped, which keeps a number from
        // meaning a file and a search at once.
        s_nextHandle = s_nextHandle >= 0x7FFFFFF0 ? 0x100 : s_nextHandle + 4;
    } while (s_handles.contains(s_nextHandle) || s_searches.contains(s_nextHandle));
    return s_nextHandle;
}

// Windows' rule: both opens must allow each other's access.
bool sharesWith(const OpenHandle& open, DWORD access, DWORD share)
{
    // The first two tests ask whether the earlier open allows the new access, the last two whether
    // the new open allows the earlier access. Example: a file open for reading with
    // FILE_SHARE_READ refuses a second open for writing, whatever that one shares.
    auto wants = [](DWORD rights, DWORD mask) { return (rights & mask) != 0; };
    if (wants(access, GENERIC_READ) && !(open.share & FILE_SHARE_READ))
        return false;
    if (wants(access, GENERIC_WRITE) && !(open.share & FILE_SHARE_WRITE))
        return false;
    if (wants(open.access, GENERIC_READ) && !(share & FILE_SHARE_READ))
        return false;
    if (wants(open.access, GENERIC_WRITE) && !(share & FILE_SHARE_WRITE))
        return false;
    // An open with neither generic right conflicts with nothing here, because the tests look at
    // wanted rights first.
    return true;
}

// Callers hold s_mutex.
bool isOpenWithoutDeleteSharing(const FileIdentity& identity)
{
    // One open without FILE_SHARE_DELETE is enough to block a deletion or a move, even if other
    // opens of the file allow it. Ports are skipped.
    return std::any_of(s_handles.begin(), s_handles.end(), [&](const auto& entry) {
        return !entry.second.port && entry.second.identity == identity && !(entry.second.share & FILE_SHARE_DELETE);
    });
}

// Copies the entry so that the caller can do slow driver work without holding s_mutex. The copy
// does not keep the descriptor open, so a handle may be closed only when no other call is using
// it.
bool lookUp(HANDLE handle, OpenHandle& open)
{
    std::lock_guard lock(s_mutex);
    auto found = s_handles.find(handle);
    if (found == s_handles.end())
        return false;
    open = found->second;
    return true;
}

// Just the two generic bits count; a request with neither, such as access 0, becomes
// FileAccess::None.
FileAccess accessFor(DWORD access)
{
    bool read = access & GENERIC_READ;
    bool write = access & GENERIC_WRITE;
    if (read && write)
        return FileAccess::ReadWrite;
    if (write)
        return FileAccess::Write;
    return read ? FileAccess::Read : FileAccess::None;
}

// ENOENT means a missing file when the folder exists, else a missing path.
DWORD missingError(const std::filesystem::path& host)
{
    FileStatus status;
    return fileDriver().status(host.parent_path(), status) == 0 && status.isDirectory ? ERROR_FILE_NOT_FOUND
                                                                                      : ERROR_PATH_NOT_FOUND;
}

// Driver failures are negated errno values. Only ENOENT needs the second look at the disk that
// missingError takes; the others translate directly.
DWORD errorForPath(int result, const std::filesystem::path& host)
{
    return result == -ENOENT ? missingError(host) : errorFromDriverResult(result);
}

FILETIME toFileTime(std::int64_t seconds, std::int32_t nanoseconds)
{
    // Times before 1970 are negative: their unsigned form wraps, and adding the epoch wraps it
    // back. One second before 1970 gives 116444736000000000 - 10000000 = 116444735990000000. The
    // maximum holds times before 1601 at tick 0, which would otherwise wrap to a huge count.
    auto ticks = static_cast<std::uint64_t>(std::max<std::int64_t>(seconds * 10000000LL + nanoseconds / 100,
                     -static_cast<std::int64_t>(kUnixEpochInFileTime)))
        + kUnixEpochInFileTime;
    return { static_cast<DWORD>(ticks & 0xFFFFFFFF), static_cast<DWORD>(ticks >> 32) };
}

bool fillFindData(std::u16string_view name, const FileStatus& status, WIN32_FIND_DATAW& data)
{
    // The name needs room for its terminator in cFileName. A longer one is refused, and
    // FindFirstFileW then leaves that entry out.
    if (name.size() >= MAX_PATH)
        return false;
    // Clearing the record also supplies the terminator, as the copy below writes just the
    // characters of the name.
    data = {};
    data.dwFileAttributes = status.isDirectory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    // Read-only is judged by the owner's write bit alone.
    if (!(status.permissions & 0200))
        data.dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
    // The modification time serves for all three times.
    data.ftLastWriteTime = toFileTime(status.modifiedSeconds, status.modifiedNanoseconds);
    data.ftCreationTime = data.ftLastWriteTime;
    data.ftLastAccessTime = data.ftLastWriteTime;
    std::uint64_t size = status.isDirectory ? 0 : status.size;
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFF);
    std::copy(name.begin(), name.end(), data.cFileName);
    return true;
}

bool matchesPattern(std::u16string_view name, std::u16string_view pattern)
{
    // `*.*` has to match names without a dot, such as README, which the glob below would refuse.
    if (pattern == u"*.*" || pattern == u"*")
        return true;
    // Iterative glob: remembers the last star to backtrack to.
    std::size_t n = 0, p = 0, star = std::u16string_view::npos, afterStar = 0;
    while (n < name.size()) {
        // A `?` takes exactly one character; letters compare without regard to case.
        if (p < pattern.size() && (pattern[p] == u'?' || foldCase(pattern[p]) == foldCase(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            // A star first stands for nothing. afterStar marks where the rest of the pattern began
            // to match, for a later retry.
            star = p++;
            afterStar = n;
        } else if (star != std::u16string_view::npos) {
            // On a mismatch the last star takes one more character and the rest is tried again.
            // Example: `a*b` on `abcb` matches the first b, runs out of pattern at c, lets the
            // star take b and then c, and ends on the last b.
            p = star + 1;
            n = ++afterStar;
        } else {
            return false;
        }
    }
    // Stars left over match the empty rest, so `log*` accepts `log`.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

// Opens through the driver and registers the handle; the whole Windows open.
HANDLE openHost(const HostPath& host, DWORD access, DWORD share, DWORD disposition, DWORD flags,
    std::uint32_t permissions)
{
    FileOpenRequest request;
    request.access = accessFor(access);
    request.writeThrough = flags & FILE_FLAG_WRITE_THROUGH;
    request.permissions = permissions;
    request.device = host.kind == HostPathKind::Port;
    // Other processes see two kinds of open: one that shares nothing, and the rest. Finer
    // share modes are enforced within the process only.
    request.lock = (share & kShareAll) == 0 ? FileLock::Exclusive : FileLock::Shared;
    switch (disposition) {
    case CREATE_NEW:
        request.creation = FileCreation::CreateNew;
        break;
    // The request says nothing of truncation: an existing file must keep its contents until the
    // share modes have been checked below.
    case CREATE_ALWAYS:
    case OPEN_ALWAYS:
        request.creation = FileCreation::OpenOrCreate;
        break;
    case OPEN_EXISTING:
        request.creation = FileCreation::OpenExisting;
        break;
    case TRUNCATE_EXISTING:
        // Emptying a file needs the write right, so this is refused before anything is opened.
        if (!(access & GENERIC_WRITE)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_HANDLE_VALUE;
        }
        request.creation = FileCreation::OpenExisting;
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    if (request.device && request.creation != FileCreation::OpenExisting) {
        // A port exists or not; opening it never creates a file.
        request.creation = FileCreation::OpenExisting;
    }
    // A trailing separator names a folder. It is refused before the driver call, so that a
    // creating disposition leaves no file behind.
    if (!request.device && host.windows.trailingSeparator) {
        SetLastError(ERROR_INVALID_NAME);
        return INVALID_HANDLE_VALUE;
    }

    auto& driver = fileDriver();
    OpenedFile opened;
    int result = driver.open(host.path, request, opened);
    if (result != 0) {
        if (result == -EEXIST)
            SetLastError(ERROR_FILE_EXISTS);
        else
            SetLastError(errorForPath(result, host.path));
        return INVALID_HANDLE_VALUE;
    }

    // The identity is known only after the driver's open, so the share check follows it. The lock
    // is held from the check to the registration; otherwise two threads could both pass the check
    // before either open was in the table.
    std::unique_lock lock(s_mutex);
    // Ports share as files do: one opened without sharing admits no second open.
    for (const auto& [handle, open] : s_handles) {
        if (open.port == request.device && open.identity == opened.identity && !sharesWith(open, access, share)) {
            // Until the handle is registered nothing else knows the descriptor, so each failure
            // from here on has to close it itself.
            lock.unlock();
            driver.close(opened.descriptor);
            SetLastError(ERROR_SHARING_VIOLATION);
            return INVALID_HANDLE_VALUE;
        }
    }
    // A file this call has just created is already empty. The truncation comes after the share
    // check, so a refused open destroys nothing.
    bool truncates = disposition == TRUNCATE_EXISTING || (disposition == CREATE_ALWAYS && !opened.created);
    if (truncates) {
        int truncated = driver.truncate(opened.descriptor, 0);
        if (truncated != 0) {
            lock.unlock();
            driver.close(opened.descriptor);
            SetLastError(errorFromDriverResult(truncated));
            return INVALID_HANDLE_VALUE;
        }
    }
    HANDLE handle = allocateHandle();
    s_handles[handle] = { opened.descriptor, opened.identity, access, share, request.device };
    // The last error carries news on success too: OPEN_ALWAYS on an existing file returns a good
    // handle with ERROR_ALREADY_EXISTS, on a new one with ERROR_SUCCESS.
    bool existed = !opened.created && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS);
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

// The common part of ReadFile and WriteFile: checks, one driver call, the count moved.
template <typename Move>
BOOL transfer(HANDLE file, DWORD right, DWORD count, DWORD* moved, const void* buffer, Move move)
{
    // The count is cleared before the first check, so a failed call reports 0 bytes and not a
    // stale number.
    DWORD ignored = 0;
    DWORD& done = moved ? *moved : ignored;
    done = 0;
    OpenHandle open;
    if (!lookUp(file, open))
        return failWith(ERROR_INVALID_HANDLE);
    // The right is checked before the count: a write of 0 bytes through a read-only handle still
    // fails, while a permitted one succeeds even with a null buffer.
    if (!(open.access & right))
        return failWith(ERROR_ACCESS_DENIED);
    if (count == 0)
        return TRUE;
    if (!buffer)
        return failWith(ERROR_INVALID_PARAMETER);
    // Runs without s_mutex, so a slow transfer does not hold up other handles. A result of 0 is a
    // success with no bytes moved, which copyContents takes as the end of the file.
    std::int64_t result = move(open.descriptor);
    if (result < 0)
        return failWithDriverResult(result);
    done = static_cast<DWORD>(result);
    return TRUE;
}

// A write through `move`: one that moves fewer bytes than asked fails (ERROR_DISK_FULL) with the
// count that did move.
template <typename Move>
BOOL writeWhole(HANDLE file, const void* buffer, DWORD count, DWORD* written, Move move)
{
    BOOL moved = transfer(file, GENERIC_WRITE, count, written, buffer, move);
    // Example: 4096 bytes asked and 1000 moved gives FALSE with ERROR_DISK_FULL, and *written
    // stays 1000.
    if (moved && written && *written < count)
        return failWith(ERROR_DISK_FULL);
    return moved;
}

// Copies from the current positions of both handles until a read moves nothing. A short write
// comes back from WriteFile as a failure, so the loop needs no retry; the last error is left for
// the caller.
BOOL copyContents(HANDLE source, HANDLE target)
{
    std::vector<char> buffer(kCopyChunk);
    while (true) {
        DWORD moved = 0;
        if (!ReadFile(source, buffer.data(), static_cast<DWORD>(buffer.size()), &moved, nullptr))
            return FALSE;
        if (moved == 0)
            return TRUE;
        DWORD written = 0;
        if (!WriteFile(target, buffer.data(), moved, &written, nullptr))
            return FALSE;
    }
}

}

HANDLE createFileWithPermissions(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode, DWORD creationDisposition,
    DWORD flagsAndAttributes, std::uint32_t permissions)
{
    // An open of an existing file tries the name in lower case first: found, it is what the
    // mapping would answer; else the mapping looks for the name in another case.
    if (creationDisposition == OPEN_EXISTING || creationDisposition == TRUNCATE_EXISTING) {
        // Dispositions that can create a file skip this: where `Readme.txt` exists on a host that
        // tells case apart, the lower-case attempt would create `readme.txt` beside it.
        auto lower = mapPathInLowerCase(wideView(fileName));
        if (lower && lower->kind == HostPathKind::File) {
            HANDLE opened = openHost(*lower, desiredAccess, shareMode, creationDisposition, flagsAndAttributes, permissions);
            // Any failure, not just a missing file, goes on to the full mapping below.
            if (opened != INVALID_HANDLE_VALUE)
                return opened;
        }
    }
    auto host = mapPath(wideView(fileName));
    if (!host)
        return INVALID_HANDLE_VALUE;
    return openHost(*host, desiredAccess, shareMode, creationDisposition, flagsAndAttributes, permissions);
}

// The security attributes and the template handle are ignored, and FILE_FLAG_WRITE_THROUGH is the
// one flag that has an effect.
HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode, SECURITY_ATTRIBUTES*,
    DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE)
{
    return createFileWithPermissions(fileName, desiredAccess, shareMode, creationDisposition, flagsAndAttributes,
        kFilePermissions);
}

// The OVERLAPPED argument is ignored: the read is done when the call returns and names no offset.
// Callers that need one use ReadFileAt.
BOOL ReadFile(HANDLE file, void* buffer, DWORD bytesToRead, DWORD* bytesRead, OVERLAPPED*)
{
    return transfer(file, GENERIC_READ, bytesToRead, bytesRead, buffer, [&](int descriptor) {
        return fileDriver().read(descriptor, buffer, bytesToRead);
    });
}

// The offset goes to the driver with the request, so no separate seek is needed that another
// thread's call could come between.
BOOL ReadFileAt(HANDLE file, void* buffer, DWORD bytesToRead, DWORD* bytesRead, std::int64_t offset)
{
    return transfer(file, GENERIC_READ, bytesToRead, bytesRead, buffer, [&](int descriptor) {
        return fileDriver().readAt(descriptor, buffer, bytesToRead, offset);
    });
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD bytesToWrite, DWORD* bytesWritten, OVERLAPPED*)
{
    return writeWhole(file, buffer, bytesToWrite, bytesWritten, [&](int descriptor) {
        return fileDriver().write(descriptor, buffer, bytesToWrite);
    });
}

// Shares the checks and the short-write rule of WriteFile; the offset travels with the request as
// in ReadFileAt.
BOOL WriteFileAt(HANDLE file, const void* buffer, DWORD bytesToWrite, DWORD* bytesWritten, std::int64_t offset)
{
    return writeWhole(file, buffer, bytesToWrite, bytesWritten, [&](int descriptor) {
        return fileDriver().writeAt(descriptor, buffer, bytesToWrite, offset);
    });
}

// Turns the three ways of moving into one absolute target, checks it, and only then moves the
// position.
DWORD SetFilePointer(HANDLE file, LONG distanceToMove, LONG* distanceToMoveHigh, DWORD moveMethod)
{
    OpenHandle open;
    if (!lookUp(file, open)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return INVALID_SET_FILE_POINTER;
    }
    std::int64_t distance = distanceToMove;
    // With a high part the low part is an unsigned half: a distance of -1 with high part 0 means
    // 4294967295 forward, while without a high part it means one byte back.
    if (distanceToMoveHigh)
        distance = static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<DWORD>(*distanceToMoveHigh)) << 32)
            | static_cast<DWORD>(distanceToMove));
    auto& driver = fileDriver();
    std::int64_t base = 0;
    switch (moveMethod) {
    case FILE_BEGIN:
        break;
    case FILE_CURRENT:
        // A seek by 0 reads the current position without changing it.
        base = driver.seek(open.descriptor, 0, SeekOrigin::Current);
        break;
    case FILE_END:
        base = driver.size(open.descriptor);
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    if (base < 0) {
        SetLastError(errorFromDriverResult(base));
        return INVALID_SET_FILE_POINTER;
    }
    std::int64_t target = base + distance;
    // Example: FILE_END with distance -10 on a 4-byte file gives -6. The call fails and the
    // position stays where it was.
    if (target < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    // Without a high part the position must be a 32-bit one.
    if (!distanceToMoveHigh && target >= static_cast<std::int64_t>(INVALID_SET_FILE_POINTER)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    std::int64_t position = driver.seek(open.descriptor, target, SeekOrigin::Begin);
    if (position < 0) {
        SetLastError(errorFromDriverResult(position));
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceToMoveHigh)
        *distanceToMoveHigh = static_cast<LONG>(static_cast<std::uint64_t>(position) >> 32);
    // A position whose low part reads as the failure value is told apart by the last error.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(static_cast<std::uint64_t>(position) & 0xFFFFFFFF);
}

DWORD GetFileSize(HANDLE file, DWORD* fileSizeHigh)
{
    OpenHandle open;
    if (!lookUp(file, open)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return INVALID_FILE_SIZE;
    }
    std::int64_t size = fileDriver().size(open.descriptor);
    if (size < 0) {
        SetLastError(errorFromDriverResult(size));
        return INVALID_FILE_SIZE;
    }
    if (fileSizeHigh)
        *fileSizeHigh = static_cast<DWORD>(static_cast<std::uint64_t>(size) >> 32);
    // Needed because a file of 4294967295 bytes returns the same value as INVALID_FILE_SIZE; the
    // last error tells the two apart.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(static_cast<std::uint64_t>(size) & 0xFFFFFFFF);
}

// The size comes back whole through the pointer, so the result is not ambiguous as in GetFileSize.
// A null pointer is accepted, but the size is still queried and can still fail.
BOOL GetFileSizeEx(HANDLE file, std::int64_t* fileSize)
{
    OpenHandle open;
    if (!lookUp(file, open))
        return failWith(ERROR_INVALID_HANDLE);
    std::int64_t size = fileDriver().size(open.descriptor);
    if (size < 0)
        return failWithDriverResult(size);
    if (fileSize)
        *fileSize = size;
    return TRUE;
}

// Passes a hint on the expected access pattern to the driver. The handle needs no particular
// right.
BOOL setReadAhead(HANDLE file, bool readAhead)
{
    OpenHandle open;
    if (!lookUp(file, open))
        return failWith(ERROR_INVALID_HANDLE);
    const int advised = fileDriver().advise(open.descriptor, readAhead ? FileAccessPattern::Normal : FileAccessPattern::Random);
    return advised == 0 ? TRUE : failWith(errorFromDriverResult(advised));
}

// Failure shows as an empty view, with no reason given. The handle needs the read right, the count
// must not be 0 and the offset must be a multiple of kAlignment.
FileView FileView::map(HANDLE file, std::int64_t offset, std::size_t count)
{
    FileView view;
    OpenHandle open;
    if (count == 0 || offset < 0 || offset % kAlignment != 0 || !lookUp(file, open) || !(open.access & GENERIC_READ))
        return view;
    FileDriver& driver = fileDriver();
    const void* mapped = nullptr;
    if (driver.map(open.descriptor, offset, count, &mapped) != 0)
        return view;
    // The members are set only once the mapping exists, so the destructor of an empty view unmaps
    // nothing. Driver and size are kept because unmapping needs them.
    view.m_driver = &driver;
    view.m_view = mapped;
    view.m_size = count;
    return view;
}

std::uint64_t FileView::lostPages()
{
    return lostMappedPages();
}

// The source is left empty, so just one of the two views unmaps the memory.
FileView::FileView(FileView&& other) noexcept
    : m_driver(std::exchange(other.m_driver, nullptr))
    , m_view(std::exchange(other.m_view, nullptr))
    , m_size(std::exchange(other.m_size, 0))
{
}

FileView& FileView::operator=(FileView&& other) noexcept
{
    if (this != &other) {
        // `released` takes over the old mapping and unmaps it at the end of this block. Without
        // the self-assignment test, a view moved onto itself would end up empty.
        FileView released(std::move(*this));
        m_driver = std::exchange(other.m_driver, nullptr);
        m_view = std::exchange(other.m_view, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

FileView::~FileView()
{
    if (m_view)
        m_driver->unmap(m_view, m_size);
    m_view = nullptr;
}

BOOL SetEndOfFile(HANDLE file)
{
    OpenHandle open;
    if (!lookUp(file, open))
        return failWith(ERROR_INVALID_HANDLE);
    if (!(open.access & GENERIC_WRITE))
        return failWith(ERROR_ACCESS_DENIED);
    auto& driver = fileDriver();
    // The new length is the current position, so callers place it with SetFilePointer first:
    // position 100 makes the file 100 bytes long.
    std::int64_t position = driver.seek(open.descriptor, 0, SeekOrigin::Current);
    if (position < 0)
        return failWithDriverResult(position);
    int result = driver.truncate(open.descriptor, static_cast<std::uint64_t>(position));
    if (result != 0)
        return failWithDriverResult(result);
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE file)
{
    OpenHandle open;
    if (!lookUp(file, open))
        return failWith(ERROR_INVALID_HANDLE);
    if (!(open.access & GENERIC_WRITE))
        return failWith(ERROR_ACCESS_DENIED);
    int result = fileDriver().sync(open.descriptor);
    if (result != 0)
        return failWithDriverResult(result);
    return TRUE;
}

// Asks the driver to start a sync, and unlike FlushFileBuffers does not require the write right.
BOOL startFlushFileBuffers(HANDLE file)
{
    OpenHandle open;
    if (!lookUp(file, open))
        return failWith(ERROR_INVALID_HANDLE);
    int result = fileDriver().startSync(open.descriptor);
    if (result != 0)
        return failWithDriverResult(result);
    return TRUE;
}

// Takes a folder's name instead of a handle, and so does not consult the handle table.
BOOL flushFolder(LPCWSTR folderName)
{
    auto host = mapPath(wideView(folderName));
    if (!host)
        return FALSE;
    if (host->kind == HostPathKind::Port)
        return failWith(ERROR_ACCESS_DENIED);
    int result = fileDriver().syncFolder(host->path);
    if (result != 0)
        return failWith(errorForPath(result, host->path));
    return TRUE;
}

BOOL CloseHandle(HANDLE object)
{
    int descriptor = -1;
    {
        std::lock_guard lock(s_mutex);
        auto found = s_handles.find(object);
        if (found == s_handles.end())
            return failWith(ERROR_INVALID_HANDLE);
        descriptor = found->second.descriptor;
        // The entry goes before the descriptor is closed: the host may reuse the number at once,
        // and a stale entry would then point at another file. The handle is gone even if the close
        // fails. Search handles are not in this table and need FindClose.
        s_handles.erase(found);
    }
    int result = fileDriver().close(descriptor);
    if (result != 0)
        return failWithDriverResult(result);
    return TRUE;
}

BOOL DeleteFileW(LPCWSTR fileName)
{
    auto host = mapPath(wideView(fileName));
    if (!host)
        return FALSE;
    if (host->kind == HostPathKind::Port)
        return failWith(ERROR_ACCESS_DENIED);
    auto& driver = fileDriver();
    FileStatus status;
    // The status serves twice: it refuses folders, and it gives the identity by which the file is
    // found among the open handles.
    int result = driver.status(host->path, status);
    if (result != 0)
        return failWith(errorForPath(result, host->path));
    if (status.isDirectory)
        return failWith(ERROR_ACCESS_DENIED);
    {
        std::lock_guard lock(s_mutex);
        // Example: a file still open with FILE_SHARE_READ alone cannot be deleted; opened with
        // FILE_SHARE_DELETE as well, it can.
        if (isOpenWithoutDeleteSharing(status.identity))
            return failWith(ERROR_SHARING_VIOLATION);
    }
    result = driver.remove(host->path);
    if (result != 0)
        return failWith(errorForPath(result, host->path));
    return TRUE;
}

BOOL CopyFileW(LPCWSTR existingFileName, LPCWSTR newFileName, BOOL failIfExists)
{
    auto source = mapPath(wideView(existingFileName));
    // The second name is mapped only if the first succeeded, so the last error belongs to the name
    // that failed.
    auto target = source ? mapPath(wideView(newFileName)) : std::nullopt;
    if (!source || !target)
        return FALSE;
    FileStatus status;
    int result = fileDriver().status(source->path, status);
    if (result != 0)
        return failWith(errorForPath(result, source->path));
    if (status.isDirectory)
        return failWith(ERROR_ACCESS_DENIED);
    // This open shares reading but not writing. A copy of a file onto itself is therefore refused
    // when the target is opened, before CREATE_ALWAYS could empty it.
    HANDLE from = openHost(*source, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0, kFilePermissions);
    if (from == INVALID_HANDLE_VALUE)
        return FALSE;
    // The target is shared with nobody while it is being filled. The permission bits are for a
    // target that this open creates.
    HANDLE to = openHost(*target, GENERIC_WRITE, 0, failIfExists ? CREATE_NEW : CREATE_ALWAYS, 0,
        status.permissions & 0777);
    if (to == INVALID_HANDLE_VALUE) {
        // Saved first, since closing the source may set another last error.
        DWORD error = GetLastError();
        CloseHandle(from);
        return failWith(error == ERROR_FILE_EXISTS && failIfExists ? ERROR_FILE_EXISTS : error);
    }
    BOOL copied = copyContents(from, to);
    DWORD error = GetLastError();
    CloseHandle(from);
    // The result of closing the target becomes the result of the copy, because a host may report a
    // late write error only at the close.
    BOOL closed = CloseHandle(to);
    if (!copied) {
        // A half copy is no copy.
        fileDriver().remove(target->path);
        return failWith(error);
    }
    return closed;
}

BOOL MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags)
{
    auto source = mapPath(wideView(existingFileName));
    auto target = source ? mapPath(wideView(newFileName)) : std::nullopt;
    if (!source || !target)
        return FALSE;
    if (source->kind == HostPathKind::Port || target->kind == HostPathKind::Port)
        return failWith(ERROR_ACCESS_DENIED);
    auto& driver = fileDriver();
    FileStatus sourceStatus;
    int result = driver.status(source->path, sourceStatus);
    if (result != 0)
        return failWith(errorForPath(result, source->path));
    // Tested after the status call, so moving a missing file onto itself still fails.
    if (source->path == target->path)
        return TRUE;
    FileStatus targetStatus;
    bool targetExists = driver.status(target->path, targetStatus) == 0;
    bool replace = flags & MOVEFILE_REPLACE_EXISTING;
    if (targetExists && !replace)
        return failWith(ERROR_ALREADY_EXISTS);
    // Even with MOVEFILE_REPLACE_EXISTING a folder is not replaced.
    if (targetExists && targetStatus.isDirectory)
        return failWith(ERROR_ACCESS_DENIED);
    {
        std::lock_guard lock(s_mutex);
        // Both files matter: the source loses its name, and an existing target is replaced.
        if (isOpenWithoutDeleteSharing(sourceStatus.identity)
            || (targetExists && isOpenWithoutDeleteSharing(targetStatus.identity)))
            return failWith(ERROR_SHARING_VIOLATION);
    }
    // The mode repeats the test for an existing target, so that one which appears after the status
    // call is refused as well.
    result = driver.rename(source->path, target->path, replace ? RenameMode::ReplaceExisting : RenameMode::FailIfExists);
    // EXDEV means the two paths lie on different file systems, where a rename cannot work. A file
    // is then copied and its source deleted, if the caller allows it; a folder is not. Should the
    // deletion fail, the call returns FALSE with both files in place.
    if (result == -EXDEV && (flags & MOVEFILE_COPY_ALLOWED) && !sourceStatus.isDirectory) {
        if (!CopyFileW(existingFileName, newFileName, !replace))
            return FALSE;
        return DeleteFileW(existingFileName);
    }
    if (result == -EEXIST)
        return failWith(ERROR_ALREADY_EXISTS);
    if (result != 0)
        return failWith(errorForPath(result, target->path));
    return TRUE;
}

// The new name comes first and the existing one second, the reverse of CopyFileW.
BOOL CreateHardLinkW(LPCWSTR fileName, LPCWSTR existingFileName, SECURITY_ATTRIBUTES*)
{
    auto target = mapPath(wideView(fileName));
    auto source = target ? mapPath(wideView(existingFileName)) : std::nullopt;
    if (!source || !target)
        return FALSE;
    if (source->kind == HostPathKind::Port || target->kind == HostPathKind::Port)
        return failWith(ERROR_ACCESS_DENIED);
    auto& driver = fileDriver();
    FileStatus status;
    int result = driver.status(source->path, status);
    if (result != 0)
        return failWith(errorForPath(result, source->path));
    if (status.isDirectory)
        return failWith(ERROR_ACCESS_DENIED);
    result = driver.link(source->path, target->path);
    if (result == -EEXIST)
        return failWith(ERROR_ALREADY_EXISTS);
    // The source has just been found, so a missing path is looked for on the target's side.
    if (result != 0)
        return failWith(errorForPath(result, target->path));
    return TRUE;
}

BOOL CreateDirectoryW(LPCWSTR pathName, SECURITY_ATTRIBUTES*)
{
    auto host = mapPath(wideView(pathName));
    if (!host)
        return FALSE;
    // A path without components is the root of a drive, which cannot be created.
    if (host->kind == HostPathKind::Port || host->windows.components.empty())
        return failWith(ERROR_ACCESS_DENIED);
    int result = fileDriver().makeDirectory(host->path, kFolderPermissions);
    if (result == -EEXIST)
        return failWith(ERROR_ALREADY_EXISTS);
    // Since the folder itself is expected to be missing, ENOENT here points to its parent. One
    // level is created per call.
    if (result != 0)
        return failWith(result == -ENOENT ? ERROR_PATH_NOT_FOUND : errorFromDriverResult(result));
    return TRUE;
}

HANDLE FindFirstFileW(LPCWSTR fileName, WIN32_FIND_DATAW* findData)
{
    if (!findData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    auto windows = parseWindowsPath(wideView(fileName), PathUse::Search);
    if (!windows)
        return INVALID_HANDLE_VALUE;
    if (windows->components.empty() || windows->trailingSeparator) {
        // A folder name that ends in a separator names no entry.
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // The last component is the pattern and the rest the folder: `C:\logs\*.txt` lists `C:\logs`
    // for `*.txt`.
    std::u16string pattern = windows->components.back();
    windows->components.pop_back();
    auto folder = mapWindowsPath(*windows);
    if (!folder)
        return INVALID_HANDLE_VALUE;
    std::vector<DirectoryItem> items;
    // The whole folder is read and sorted before s_mutex is taken, so a large one does not block
    // other handles.
    int result = fileDriver().list(*folder, items);
    if (result != 0) {
        SetLastError(result == -ENOENT || result == -ENOTDIR ? ERROR_PATH_NOT_FOUND : errorFromDriverResult(result));
        return INVALID_HANDLE_VALUE;
    }

    Search search;
    std::vector<std::pair<std::u16string, FileStatus>> found;
    for (const auto& item : items) {
        auto name = fromUtf8(item.name);
        // Names that no Windows path could reach are left out.
        if (!name || item.name == "." || item.name == ".." || !matchesPattern(*name, pattern))
            continue;
        found.emplace_back(std::move(*name), item.status);
    }
    // Gives an order that does not depend on how the host lists the folder. Case is ignored, as in
    // the pattern match.
    std::sort(found.begin(), found.end(), [](const auto& left, const auto& right) {
        return std::lexicographical_compare(left.first.begin(), left.first.end(), right.first.begin(),
            right.first.end(), [](char16_t a, char16_t b) { return foldCase(a) < foldCase(b); });
    });
    // A drive root gets no dot entries. Elsewhere they are added after the sorting, each at the
    // front, so `..` goes in first and `.` ends up ahead of it. Both carry the folder's own status
    // and must match the pattern too.
    if (!windows->components.empty()) {
        FileStatus folderStatus;
        if (fileDriver().status(*folder, folderStatus) == 0) {
            for (std::u16string_view dots : { std::u16string_view(u".."), std::u16string_view(u".") }) {
                if (matchesPattern(dots, pattern))
                    found.insert(found.begin(), { std::u16string(dots), folderStatus });
            }
        }
    }
    for (const auto& [name, status] : found) {
        WIN32_FIND_DATAW data;
        if (fillFindData(name, status, data))
            search.results.push_back(data);
    }
    if (search.results.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    *findData = search.results.front();
    // Result 0 has just been handed out, so FindNextFileW goes on with 1.
    search.next = 1;
    std::lock_guard lock(s_mutex);
    HANDLE handle = allocateHandle();
    s_searches[handle] = std::move(search);
    SetLastError(ERROR_SUCCESS);
    return handle;
}

BOOL FindNextFileW(HANDLE findFile, WIN32_FIND_DATAW* findData)
{
    // Held for the whole call, because the search is used in place and FindClose on another thread
    // could erase it.
    std::lock_guard lock(s_mutex);
    auto found = s_searches.find(findFile);
    if (found == s_searches.end() || !findData)
        return failWith(found == s_searches.end() ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
    Search& search = found->second;
    // The search stays registered after its last entry; further calls fail the same way until
    // FindClose.
    if (search.next >= search.results.size())
        return failWith(ERROR_NO_MORE_FILES);
    *findData = search.results[search.next++];
    return TRUE;
}

BOOL FindClose(HANDLE findFile)
{
    std::lock_guard lock(s_mutex);
    // Looks among the searches only, so a file handle is refused here and remains open.
    if (s_searches.erase(findFile) == 0)
        return failWith(ERROR_INVALID_HANDLE);
    return TRUE;
}

DWORD GetLogicalDriveStringsW(DWORD bufferLength, LPWSTR buffer)
{
    std::u16string text;
    for (char16_t drive : presentDrives()) {
        // The arithmetic expects lower-case letters. Each drive adds four characters: letter,
        // colon, backslash and terminator.
        text += static_cast<char16_t>(drive - u'a' + u'A');
        text += u":\\";
        text += u'\0';
    }
    auto length = static_cast<DWORD>(text.size());
    // The list ends with one more terminator, which the length does not count. Two drives make a
    // length of 8: a buffer of 8 is too small and the call returns the 9 it needs, while a buffer
    // of 9 is filled and the call returns 8.
    if (!buffer || bufferLength <= length)
        return length + 1;
    std::copy(text.begin(), text.end(), buffer);
    buffer[length] = u'\0';
    SetLastError(ERROR_SUCCESS);
    return length;
}

}
