#include "framework/FileHelpers.h"

#include "framework/PathSeparator.h"
#include "framework/vokApplication.h"
#include "platform/ApplicationLog.h"
#include "platform/Errors.h"
#include "platform/FileTimes.h"
#include "platform/Files.h"
#include "platform/Streams.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr plat::DWORD kShareAll = plat::FILE_SHARE_READ | plat::FILE_SHARE_WRITE;
constexpr plat::DWORD kDriveBufferLength = 1023;

// The system's text for the last error, after the file it concerns when known, to the
// application log as one line; nothing is shown.
void logLastError(std::u16string_view file)
{
    plat::LPWSTR text = nullptr;
    plat::DWORD length = plat::FormatMessageW(plat::FORMAT_MESSAGE_ALLOCATE_BUFFER | plat::FORMAT_MESSAGE_FROM_SYSTEM
            | plat::FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, plat::GetLastError(), plat::MAKELANGID(plat::LANG_NEUTRAL, plat::SUBLANG_DEFAULT),
        reinterpret_cast<plat::LPWSTR>(&text), 0, nullptr);
    if (length && text) {
        std::u16string line = file.empty() ? std::u16string() : std::u16string(file) + u": ";
        std::u16string_view message(text, length);
        while (!message.empty() && (message.back() == u'\r' || message.back() == u'\n'))
            message.remove_suffix(1);
        plat::writeApplicationLog(line.append(message));
    }
    plat::LocalFree(text);
}

int openWith(plat::HANDLE* handle, const vokString& path, plat::DWORD share, plat::DWORD disposition)
{
    *handle = plat::CreateFileW(path.getBuffer(), plat::GENERIC_READ | plat::GENERIC_WRITE, share, nullptr,
        disposition, plat::FILE_ATTRIBUTE_NORMAL | plat::FILE_FLAG_RANDOM_ACCESS, plat::INVALID_HANDLE_VALUE);
    if (*handle == plat::INVALID_HANDLE_VALUE) {
        logLastError(path.getBuffer());
        return 0;
    }
    return 1;
}

bool moveTo(plat::HANDLE handle, int position, plat::DWORD method)
{
    plat::DWORD moved = plat::SetFilePointer(handle, position, nullptr, method);
    return !(moved == plat::INVALID_SET_FILE_POINTER && plat::GetLastError() != plat::ERROR_SUCCESS);
}

bool createsHere(const vokString& prefix, bool dotSeen)
{
    return prefix.length() > 0 && !prefix.endsWith(u":", true) && !dotSeen;
}

vokDirectoryEntry fillDirectoryEntry(const plat::WIN32_FIND_DATAW& data, const vokString& folder)
{
    vokDirectoryEntry entry;
    entry.name = vokString(data.cFileName);
    entry.kind = (data.dwFileAttributes & plat::FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
    entry.size = static_cast<std::int32_t>(data.nFileSizeLow);
    plat::SYSTEMTIME universal;
    plat::SYSTEMTIME local;
    if (plat::FileTimeToSystemTime(&data.ftLastWriteTime, &universal)
        && plat::SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) {
        entry.modified.format(u"%02d/%02d/%04d  %02d:%02d:%02d:%03d", int(local.wMonth), int(local.wDay),
            int(local.wYear), int(local.wHour), int(local.wMinute), int(local.wSecond), int(local.wMilliseconds));
    }
    entry.path = folder + entry.name;
    return entry;
}

}

int createFile(plat::HANDLE* handle, vokString path, int failIfExists)
{
    return openWith(handle, path, kShareAll, failIfExists ? plat::CREATE_NEW : plat::CREATE_ALWAYS);
}

int openFile(plat::HANDLE* handle, vokString path, int createIfMissing)
{
    return openWith(handle, path, kShareAll, createIfMissing ? plat::OPEN_ALWAYS : plat::OPEN_EXISTING);
}

int openFileExclusive(plat::HANDLE* handle, vokString path, int createIfMissing)
{
    return openWith(handle, path, 0, createIfMissing ? plat::OPEN_ALWAYS : plat::OPEN_EXISTING);
}

int closeFile(plat::HANDLE handle)
{
    if (handle == plat::INVALID_HANDLE_VALUE)
        return 0;
    return plat::CloseHandle(handle) ? 1 : 0;
}

int getFileSize(plat::HANDLE handle)
{
    std::int64_t size = 0;
    if (handle == plat::INVALID_HANDLE_VALUE || !plat::GetFileSizeEx(handle, &size))
        return -1;
    // Read whole, then held to what a 32-bit position reaches: a larger file never wraps into a
    // small or negative size.
    return static_cast<int>(std::min<std::int64_t>(size, 0x7FFFFFFF));
}

int seekFile(plat::HANDLE handle, int position)
{
    if (handle == plat::INVALID_HANDLE_VALUE)
        return 0;
    return moveTo(handle, position, plat::FILE_BEGIN) ? 1 : 0;
}

int rewindFile(plat::HANDLE handle)
{
    if (handle == plat::INVALID_HANDLE_VALUE)
        return 0;
    if (!moveTo(handle, 0, plat::FILE_BEGIN)) {
        logLastError({});
        return 0;
    }
    return 1;
}

int seekToEnd(plat::HANDLE handle, int* position)
{
    if (handle == plat::INVALID_HANDLE_VALUE)
        return 0;
    plat::DWORD moved = plat::SetFilePointer(handle, 0, nullptr, plat::FILE_END);
    if (moved == plat::INVALID_SET_FILE_POINTER && plat::GetLastError() != plat::ERROR_SUCCESS)
        return 0;
    if (position)
        *position = static_cast<int>(moved);
    return 1;
}

int readFile(plat::HANDLE handle, void* buffer, int count)
{
    if (handle == plat::INVALID_HANDLE_VALUE || count < 0)
        return 0;
    plat::DWORD moved = 0;
    auto wanted = static_cast<plat::DWORD>(count);
    return plat::ReadFile(handle, buffer, wanted, &moved, nullptr) && moved >= wanted ? 1 : 0;
}

int writeFile(plat::HANDLE handle, const void* buffer, int count)
{
    if (handle == plat::INVALID_HANDLE_VALUE || count < 0)
        return 0;
    plat::DWORD moved = 0;
    auto wanted = static_cast<plat::DWORD>(count);
    return plat::WriteFile(handle, buffer, wanted, &moved, nullptr) && moved >= wanted ? 1 : 0;
}

int lockFileRegion(plat::HANDLE handle, int offset, int length)
{
    return handle == plat::INVALID_HANDLE_VALUE ? 0 : 1;
}

int deleteFile(vokString path)
{
    return plat::DeleteFileW(path.getBuffer()) ? 1 : 0;
}

int copyFile(vokString source, vokString target)
{
    return plat::CopyFileW(source.getBuffer(), target.getBuffer(), plat::TRUE) ? 1 : 0;
}

int moveFile(vokString source, vokString target, int failIfExists)
{
    plat::DWORD flags = plat::MOVEFILE_WRITE_THROUGH | (failIfExists ? 0 : plat::MOVEFILE_REPLACE_EXISTING);
    return plat::MoveFileExW(source.getBuffer(), target.getBuffer(), flags) ? 1 : 0;
}

vokString getFileExtension(vokString path)
{
    for (int index = path.length() - 1; index >= 0; --index) {
        if (path.charAt(index) == u'.')
            return path.mid(index + 1, path.length() - index - 1);
    }
    return vokString();
}

int readTextFile(vokString path, vokString& text, int maximumCount)
{
    text = vokString();
    plat::FileStream file(plat::_wfopen(path.getBuffer(), u"rt+"));
    if (!file)
        return 0;
    std::u16string characters;
    for (int count = 0; count < maximumCount; ++count) {
        int character = std::fgetc(file.get());
        if (character == EOF)
            break;
        // The C library's text mode gives each byte as one character.
        characters.push_back(static_cast<char16_t>(static_cast<unsigned char>(character)));
    }
    // The text ends at the first NUL.
    text = vokString(characters.c_str());
    return text.length();
}

int createDirectoryPath(vokString path)
{
    vokString prefix;
    bool dotSeen = false;
    for (int index = 0; index < path.length(); ++index) {
        char16_t character = path.charAt(index);
        if (character == u'\\' && createsHere(prefix, dotSeen))
            plat::CreateDirectoryW(prefix.getBuffer(), nullptr);
        if (character == u'.')
            dotSeen = true;
        prefix += character;
    }
    if (createsHere(prefix, dotSeen))
        plat::CreateDirectoryW(prefix.getBuffer(), nullptr);
    return 1;
}

int createDirectory(vokString path)
{
    return plat::CreateDirectoryW(path.getBuffer(), nullptr) ? 1 : 0;
}

int listDrives(std::vector<vokDirectoryEntry>& entries)
{
    entries.clear();
    plat::WCHAR buffer[kDriveBufferLength + 1] {};
    plat::DWORD length = plat::GetLogicalDriveStringsW(kDriveBufferLength, buffer);
    if (length == 0 || length > kDriveBufferLength)
        return 1;
    plat::DWORD start = 0;
    for (plat::DWORD index = 0; index <= length; ++index) {
        if (index < length && buffer[index] != u'\0')
            continue;
        if (index > start) {
            vokDirectoryEntry entry;
            entry.kind = 1;
            entry.name = vokString(std::u16string(buffer + start, buffer + index).c_str());
            entry.path = entry.name;
            entries.push_back(entry);
        }
        start = index + 1;
    }
    return 1;
}

int listDirectory(std::vector<vokDirectoryEntry>& entries, vokString folder)
{
    entries.clear();
    vokString path = folder;
    if (path.length() > 0 && !path.endsWith(u"\\", true))
        path += getPathSeparator();
    // A folder whose name holds a dot (c:\my.data) is searched like any other.
    vokString pattern = path + u"*.*";
    plat::WIN32_FIND_DATAW data;
    plat::HANDLE search = plat::FindFirstFileW(pattern.getBuffer(), &data);
    if (search == plat::INVALID_HANDLE_VALUE)
        return 0;
    do {
        std::u16string_view name(data.cFileName);
        if (name == u"." || name == u"..")
            continue;
        entries.push_back(fillDirectoryEntry(data, path));
    } while (plat::FindNextFileW(search, &data));
    plat::FindClose(search);
    return 1;
}
