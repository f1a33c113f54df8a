// The SQL back end's log line and cache folder. The folder is made for the user only, so that
// the row and structure caches in it are readable by nobody else.

#include "data/vokDbADOInternal.h"

#include "platform/ApplicationLog.h"
#include "platform/Errors.h"
#include "platform/Files.h"

namespace ado {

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

void closeCacheFile(plat::HANDLE file)
{
    if (file != plat::INVALID_HANDLE_VALUE)
        plat::CloseHandle(file);
}

void removeCacheFile(const vokString& path)
{
    plat::DeleteFileW(path.getBuffer());
}

void discardRowFile(vokRecordsetInfo& info)
{
    closeCacheFile(info.file);
    removeCacheFile(info.fileName);
    info.file = plat::INVALID_HANDLE_VALUE;
}

}
