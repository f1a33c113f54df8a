#include "platform/ScratchFolder.h"

#include "platform/Environment.h"
#include "platform/Errors.h"
#include "platform/FileDriver.h"
#include "platform/Files.h"
#include "platform/FilesInternal.h"
#include "platform/Paths.h"
#include "platform/Unicode.h"

#include <cerrno>
#include <map>
#include <mutex>
#include <random>
#include <sys/random.h>
#include <unistd.h>

namespace plat {

namespace {

constexpr std::string_view kPrefix = "vokgas-";
// A folder still being made carries this ending; one older than an hour was abandoned.
constexpr std::string_view kUnfinished = ".new";
constexpr std::int64_t kAbandonedSeconds = 3600;
constexpr char kLockName[] = "lock";
constexpr std::uint32_t kOwnerOnlyFolder = 0700;
constexpr std::uint32_t kOwnerOnlyFile = 0600;
constexpr int kNameAttempts = 8;

struct OwnFolder {
    std::filesystem::path host;
    std::u16string windows;
    int lock { -1 };
};

std::string randomName()
{
    unsigned char bytes[8] {};
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        std::random_device device;
        for (unsigned char& byte : bytes)
            byte = static_cast<unsigned char>(device());
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string name(kPrefix);
    for (unsigned char byte : bytes) {
        name += kDigits[byte >> 4];
        name += kDigits[byte & 0xF];
    }
    return name;
}

// Removes the files of a folder, then the folder when that left it empty. Folders inside are
// left alone: nothing this process makes has any, and a link's target is not ours to empty.
void removeFolder(FileDriver& driver, const std::filesystem::path& folder)
{
    std::vector<DirectoryItem> items;
    if (driver.list(folder, items) == 0) {
        for (const auto& item : items) {
            if (!item.status.isDirectory)
                driver.remove(folder / item.name);
        }
    }
    driver.remove(folder);
}

bool hasPrefix(const std::string& name)
{
    return name.size() > kPrefix.size() && name.compare(0, kPrefix.size(), kPrefix) == 0;
}

bool isUnfinished(const std::string& name)
{
    return name.size() > kUnfinished.size()
        && name.compare(name.size() - kUnfinished.size(), kUnfinished.size(), kUnfinished) == 0;
}

// Removes the folders of processes that are gone: their lock can be had.
void removeLeftovers(FileDriver& driver, const std::filesystem::path& parent)
{
    std::vector<DirectoryItem> items;
    if (driver.list(parent, items) != 0)
        return;
    std::int64_t now = static_cast<std::int64_t>(::time(nullptr));
    for (const auto& item : items) {
        if (!item.status.isDirectory || !hasPrefix(item.name))
            continue;
        std::filesystem::path folder = parent / item.name;
        if (isUnfinished(item.name)) {
            if (now - item.status.modifiedSeconds > kAbandonedSeconds)
                removeFolder(driver, folder);
            continue;
        }
        FileOpenRequest request;
        request.access = FileAccess::Read;
        request.lock = FileLock::Exclusive;
        OpenedFile opened;
        int result = driver.open(folder / kLockName, request, opened);
        if (result == 0) {
            removeFolder(driver, folder);
            driver.close(opened.descriptor);
        } else if (result == -ENOENT) {
            // A finished folder always has its lock: this one was never a live process's.
            removeFolder(driver, folder);
        }
    }
}

class OwnFolders {
public:
    ~OwnFolders()
    {
        // A child forked without a new program shares the parent's folders: they stay.
        if (::getpid() != m_owner)
            return;
        auto& driver = fileDriver();
        for (auto& [parent, folder] : m_folders) {
            removeFolder(driver, folder.host);
            driver.close(folder.lock);
        }
    }

    std::optional<std::u16string> folderIn(std::u16string_view parentText)
    {
        auto parent = parseWindowsPath(parentText);
        if (!parent)
            return std::nullopt;
        parent->trailingSeparator = false;
        std::u16string windowsParent = parent->text();
        auto host = mapWindowsPath(*parent);
        if (!host)
            return std::nullopt;

        std::lock_guard lock(m_mutex);
        adoptAfterFork();
        auto& driver = fileDriver();
        auto found = m_folders.find(*host);
        if (found != m_folders.end()) {
            FileStatus status;
            if (driver.status(found->second.host, status) == 0 && status.isDirectory)
                return found->second.windows;
            // Someone removed it: a new one takes its place.
            driver.close(found->second.lock);
            m_folders.erase(found);
        }
        if (!parent->components.empty() && !CreateDirectoryW(windowsParent.c_str(), nullptr)
            && GetLastError() != ERROR_ALREADY_EXISTS)
            return std::nullopt;
        removeLeftovers(driver, *host);
        auto made = make(driver, *host, windowsParent);
        if (!made)
            return std::nullopt;
        std::u16string windows = made->windows;
        m_folders.emplace(*host, std::move(*made));
        return windows;
    }

private:
    void adoptAfterFork()
    {
        if (::getpid() == m_owner)
            return;
        // The descriptors came with the fork; the parent keeps its own, and its locks with them.
        for (auto& [parent, folder] : m_folders)
            fileDriver().close(folder.lock);
        m_folders.clear();
        m_owner = ::getpid();
    }

    // Made under an unfinished name, locked, then renamed: a finished name is always locked
    // while its process lives.
    static std::optional<OwnFolder> make(FileDriver& driver, const std::filesystem::path& parent,
        const std::u16string& windowsParent)
    {
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            std::string name = randomName();
            std::filesystem::path unfinished = parent / (name + std::string(kUnfinished));
            int result = driver.makeDirectory(unfinished, kOwnerOnlyFolder);
            if (result == -EEXIST)
                continue;
            if (result != 0) {
                failWithDriverResult(result);
                return std::nullopt;
            }
            FileOpenRequest request;
            request.access = FileAccess::ReadWrite;
            request.creation = FileCreation::CreateNew;
            request.lock = FileLock::Exclusive;
            request.permissions = kOwnerOnlyFile;
            OpenedFile opened;
            result = driver.open(unfinished / kLockName, request, opened);
            if (result == 0) {
                std::filesystem::path finished = parent / name;
                result = driver.rename(unfinished, finished, RenameMode::FailIfExists);
                if (result == 0) {
                    std::u16string windows = windowsParent;
                    if (windows.back() != u'\\')
                        windows += u'\\';
                    windows += fromUtf8(name).value_or(std::u16string());
                    windows += u'\\';
                    return OwnFolder { finished, windows, opened.descriptor };
                }
                driver.close(opened.descriptor);
            }
            removeFolder(driver, unfinished);
            if (result != -EEXIST) {
                failWithDriverResult(result);
                return std::nullopt;
            }
        }
        SetLastError(ERROR_ALREADY_EXISTS);
        return std::nullopt;
    }

    std::mutex m_mutex;
    std::map<std::filesystem::path, OwnFolder> m_folders;
    pid_t m_owner { ::getpid() };
};

OwnFolders& ownFolders()
{
    // The driver and the environment are made first, so that they outlive the folders at exit.
    (void)fileDriver();
    (void)rootFolder();
    static OwnFolders s_folders;
    return s_folders;
}

}

std::optional<std::u16string> processScratchFolder(std::u16string_view folder)
{
    return ownFolders().folderIn(folder);
}

}
