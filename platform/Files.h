#pragma once

// The Win32 file calls, over the installed file driver. Handles are 32-bit values, -1 invalid.
// Share modes hold within the process (a table of open files) and across processes (an
// advisory lock on every open). Positions are 32-bit unless the high part is asked for.

#include "platform/Win32Types.h"

#include <cstddef>
#include <cstdint>

namespace plat {

struct SECURITY_ATTRIBUTES;
struct OVERLAPPED;

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;

constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;
constexpr DWORD FILE_SHARE_DELETE = 0x4;

constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x2;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x4;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD FILE_FLAG_WRITE_THROUGH = 0x80000000;
constexpr DWORD FILE_FLAG_RANDOM_ACCESS = 0x10000000;
constexpr DWORD FILE_FLAG_SEQUENTIAL_SCAN = 0x08000000;

constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x2;
constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes { 0 };
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh { 0 };
    DWORD nFileSizeLow { 0 };
    DWORD dwReserved0 { 0 };
    DWORD dwReserved1 { 0 };
    WCHAR cFileName[MAX_PATH] {};
    WCHAR cAlternateFileName[14] {};
};

// Opens a file or a port. CREATE_ALWAYS and TRUNCATE_EXISTING empty the file only after the
// share check passed. An existing file opened by CREATE_ALWAYS or OPEN_ALWAYS leaves
// ERROR_ALREADY_EXISTS as the last error of a successful call.
HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode, SECURITY_ATTRIBUTES* security,
    DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);

// As CreateFileW; a file it creates gets these permission bits (before the umask).
HANDLE createFileWithPermissions(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode, DWORD creationDisposition,
    DWORD flagsAndAttributes, std::uint32_t permissions);

// At the end of the file ReadFile succeeds with fewer bytes; a write that moves fewer bytes
// than asked fails (ERROR_DISK_FULL) with the count that did move.
BOOL ReadFile(HANDLE file, void* buffer, DWORD bytesToRead, DWORD* bytesRead, OVERLAPPED* overlapped);
BOOL WriteFile(HANDLE file, const void* buffer, DWORD bytesToWrite, DWORD* bytesWritten, OVERLAPPED* overlapped);
// As WriteFile at `offset`, in one call; the file pointer afterwards is not promised.
BOOL WriteFileAt(HANDLE file, const void* buffer, DWORD bytesToWrite, DWORD* bytesWritten, std::int64_t offset);
// As ReadFile at `offset`, in one call; the file pointer afterwards is not promised.
BOOL ReadFileAt(HANDLE file, void* buffer, DWORD bytesToRead, DWORD* bytesRead, std::int64_t offset);
DWORD SetFilePointer(HANDLE file, LONG distanceToMove, LONG* distanceToMoveHigh, DWORD moveMethod);
DWORD GetFileSize(HANDLE file, DWORD* fileSizeHigh);
// The whole size, in one 64-bit value.
BOOL GetFileSizeEx(HANDLE file, std::int64_t* fileSize);
// Ends the file at its file pointer: longer files lose what lies beyond, shorter ones grow
// with zeros.
BOOL SetEndOfFile(HANDLE file);
// The file's bytes and size reach the disk before the call returns.
BOOL FlushFileBuffers(HANDLE file);
// Starts writing the file's bytes to the disk without waiting, so that a later
// FlushFileBuffers has less to wait for.
BOOL startFlushFileBuffers(HANDLE file);
// The folder's names (files created or deleted in it) reach the disk before the call returns.
BOOL flushFolder(LPCWSTR folderName);
BOOL CloseHandle(HANDLE object);
// Whether the host may read the file ahead of its reads (FileAccessPattern): false asks it to
// read from the disk only what each read asks for. A hint; FALSE when the handle is not open or
// the driver takes none.
BOOL setReadAhead(HANDLE file, bool readAhead);

class FileDriver;

// A read-only view of part of a file open for reading, shared with the file (see
// FileDriver::map); empty when the file or its driver cannot be mapped, and the caller reads
// instead. The view must not outlive the bytes it shows: let it go before the file is cut.
class FileView {
public:
    // The count bytes from offset, a multiple of kAlignment.
    static constexpr std::int64_t kAlignment = 64 * 1024;
    static FileView map(HANDLE file, std::int64_t offset, std::size_t count);
    // Pages of views that their file no longer held when touched (cut by another program): each
    // read as zeros. A reader that sees the count change lets its views go and reads instead.
    static std::uint64_t lostPages();

    FileView() = default;
    FileView(FileView&& other) noexcept;
    FileView& operator=(FileView&& other) noexcept;
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;
    ~FileView();

    const std::uint8_t* data() const { return static_cast<const std::uint8_t*>(m_view); }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_view == nullptr; }

private:
    FileDriver* m_driver { nullptr };
    const void* m_view { nullptr };
    std::size_t m_size { 0 };
};

BOOL DeleteFileW(LPCWSTR fileName);
BOOL CopyFileW(LPCWSTR existingFileName, LPCWSTR newFileName, BOOL failIfExists);
BOOL MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags);
// A second name for an existing file; fails when the new name exists. The new name's folder
// reaches the disk before the call returns.
BOOL CreateHardLinkW(LPCWSTR fileName, LPCWSTR existingFileName, SECURITY_ATTRIBUTES* security);
BOOL CreateDirectoryW(LPCWSTR pathName, SECURITY_ATTRIBUTES* security);

// Searches one folder; the last component is a pattern of * and ? ("*.*" matches every name).
// Entries come sorted ignoring case, "." and ".." first in folders other than a drive's root.
HANDLE FindFirstFileW(LPCWSTR fileName, WIN32_FIND_DATAW* findData);
BOOL FindNextFileW(HANDLE findFile, WIN32_FIND_DATAW* findData);
BOOL FindClose(HANDLE findFile);

// "C:\", "D:\" ... for each drive folder under the root, each ending in a NUL, then one NUL.
DWORD GetLogicalDriveStringsW(DWORD bufferLength, LPWSTR buffer);

}
