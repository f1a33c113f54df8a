/*
 * Keeps the slot for the installed file driver and the fallbacks for calls a driver may leave out.
 * fileDriver() consults the slot at each call and uses one shared PosixFileDriver while it is
 * null; ScopedFileDriver passes that slot to ScopedInstall.
 */
#include "platform/FileDriver.h"

#include "platform/PosixFileDriver.h"

#include <cerrno>

namespace plat {

namespace {

FileDriver* s_current { nullptr };

FileDriver& posixDriver()
{
    static PosixFileDriver s_driver;
    return s_driver;
}

}

int FileDriver::map(int, std::int64_t, std::size_t, const void**)
{
    return -ENOTSUP;
}

void FileDriver::unmap(const void*, std::size_t)
{
}

int FileDriver::advise(int, FileAccessPattern)
{
    return -ENOTSUP;
}

int FileDriver::listNames(const std::filesystem::path& folder, std::vector<std::string>& names)
{
    names.clear();
    std::vector<DirectoryItem> items;
    int result = list(folder, items);
    for (auto& item : items)
        names.push_back(std::move(item.name));
    return result;
}

int FileDriver::listNamesWithStatus(const std::filesystem::path& folder, std::vector<std::string>& names, FileStatus& status)
{
    names.clear();
    // The parameter hides the method of the same name, hence this->. Reading status first means a
    // change during the listing cannot be mistaken for one already seen.
    if (int result = this->status(folder, status); result != 0)
        return result;
    return status.isDirectory ? listNames(folder, names) : -ENOTDIR;
}

FileDriver& fileDriver()
{
    return s_current ? *s_current : posixDriver();
}

ScopedFileDriver::ScopedFileDriver(FileDriver& driver)
    : ScopedInstall(s_current, driver)
{
}

}
