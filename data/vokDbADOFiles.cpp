// File calls of the SQL back end's caches, over the platform's file calls. The cache folder and
// its files are readable by the user only: the folder is made private and every file is created
// with owner-only permissions.

#include "data/vokDbADOInternal.h"

#include "platform/ApplicationLog.h"
#include "platform/Errors.h"
#include "platform/Files.h"

namespace ado {

namespace {

constexpr std::uint32_t kPrivateFile = 0600;

int openWith(plat::HANDLE* handle, const vokString& path, plat::DWORD disposition)
{
    *handle = plat::createFileWithPermissions(path.getBuffer(), plat::GENERIC_READ | plat::GENERIC_WRITE,
        plat::FILE_SHARE_READ | plat::FILE_SHARE_WRITE, disposition,
        plat::FILE_ATTRIBUTE_NORMAL | plat::FILE_FLAG_RANDOM_ACCESS, kPrivateFile);
    if (*handle == plat::INVALID_HANDLE_VALUE) {
        log(vokString(u"Cannot open ") + path);
        return 0;
    }
    return 1;
}

}

void log(const vokString& line)
{
    plat::writeApplicationLog(viewOf(line));
}

bool createCacheFolder()
{
    // New folders under the root are made for the owner only.
    if (plat::CreateDirectoryW(kCacheFolder, nullptr))
        return true;
    return plat::GetLastError() == plat::ERROR_ALREADY_EXISTS;
}

int createFile(plat::HANDLE* handle, const vokString& path, int failIfExists)
{
    return openWith(handle, path, failIfExists ? plat::CREATE_NEW : plat::CREATE_ALWAYS);
}

int openFile(plat::HANDLE* handle, const vokString& path, int createIfMissing)
{
    return openWith(handle, path, createIfMissing ? plat::OPEN_ALWAYS : plat::OPEN_EXISTING);
}

int closeFile(plat::HANDLE handle)
{
    if (handle == plat::INVALID_HANDLE_VALUE)
        return 0;
    return plat::CloseHandle(handle) ? 1 : 0;
}

int getFileSize(plat::HANDLE handle)
{
    if (handle == plat::INVALID_HANDLE_VALUE)
        return -1;
    return static_cast<int>(plat::GetFileSize(handle, nullptr));
}

int seekFile(plat::HANDLE handle, int position)
{
    if (handle == plat::INVALID_HANDLE_VALUE || position < 0)
        return 0;
    return plat::SetFilePointer(handle, position, nullptr, plat::FILE_BEGIN) == static_cast<plat::DWORD>(position)
        ? 1
        : 0;
}

int readFile(plat::HANDLE handle, void* buffer, int count)
{
    plat::DWORD moved = 0;
    if (handle == plat::INVALID_HANDLE_VALUE || count < 0)
        return 0;
    return plat::ReadFile(handle, buffer, static_cast<plat::DWORD>(count), &moved, nullptr)
            && moved == static_cast<plat::DWORD>(count)
        ? 1
        : 0;
}

int writeFile(plat::HANDLE handle, const void* buffer, int count)
{
    plat::DWORD moved = 0;
    if (handle == plat::INVALID_HANDLE_VALUE || count < 0)
        return 0;
    return plat::WriteFile(handle, buffer, static_cast<plat::DWORD>(count), &moved, nullptr)
            && moved == static_cast<plat::DWORD>(count)
        ? 1
        : 0;
}

int deleteFile(const vokString& path)
{
    return plat::DeleteFileW(path.getBuffer()) ? 1 : 0;
}

bool fileExists(const vokString& path)
{
    plat::HANDLE handle = plat::CreateFileW(
        path.getBuffer(), plat::GENERIC_READ, plat::FILE_SHARE_READ | plat::FILE_SHARE_WRITE, nullptr,
        plat::OPEN_EXISTING, plat::FILE_ATTRIBUTE_NORMAL, plat::INVALID_HANDLE_VALUE);
    if (handle == plat::INVALID_HANDLE_VALUE)
        return false;
    plat::CloseHandle(handle);
    return true;
}

}
