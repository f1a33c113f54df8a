// File calls of the SQL back end's caches. Windows paths "X:\a\b" live under the root folder
// ($VOKGAS_ROOT/x/a/b); the cache folder and its files are readable by the user only.

#include "data/vokDbADOInternal.h"

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace ado {

namespace {

std::filesystem::path rootFolder()
{
    if (const char* root = std::getenv("VOKGAS_ROOT"); root && *root)
        return root;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "vokgas";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : "/tmp") / ".local/share/vokgas";
}

// The host path of a Windows path; names are kept in lower case.
std::string hostPath(const vokString& path)
{
    std::string narrow = path.toUtf8();
    std::string result;
    std::size_t start = 0;
    if (narrow.size() >= 2 && narrow[1] == ':') {
        result = rootFolder().string() + "/" + static_cast<char>(std::tolower(static_cast<unsigned char>(narrow[0])));
        start = 2;
    } else {
        result = rootFolder().string() + "/c";
    }
    for (std::size_t i = start; i < narrow.size(); ++i) {
        char c = narrow[i];
        if (c == '\\')
            c = '/';
        result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return result;
}

int openWith(plat::HANDLE* handle, const vokString& path, int flags)
{
    int descriptor = ::open(hostPath(path).c_str(), flags | O_RDWR | O_CLOEXEC, 0600);
    *handle = descriptor < 0 ? plat::INVALID_HANDLE_VALUE : descriptor;
    if (descriptor < 0) {
        log(vokString::fromUtf8(std::string("Cannot open ") + hostPath(path) + ": " + std::strerror(errno)));
        return 0;
    }
    return 1;
}

}

bool createCacheFolder()
{
    std::error_code error;
    std::filesystem::path folder = hostPath(kCacheFolder);
    std::filesystem::create_directories(folder, error);
    if (error)
        return false;
    // Row and structure caches hold table data: only the user may look into the folder.
    return ::chmod(folder.c_str(), 0700) == 0;
}

int createFile(plat::HANDLE* handle, const vokString& path, int failIfExists)
{
    return openWith(handle, path, O_CREAT | (failIfExists ? O_EXCL : O_TRUNC));
}

int openFile(plat::HANDLE* handle, const vokString& path, int createIfMissing)
{
    return openWith(handle, path, createIfMissing ? O_CREAT : 0);
}

int closeFile(plat::HANDLE handle)
{
    if (handle == plat::INVALID_HANDLE_VALUE)
        return 0;
    return ::close(handle) == 0 ? 1 : 0;
}

int getFileSize(plat::HANDLE handle)
{
    struct stat status {};
    if (handle == plat::INVALID_HANDLE_VALUE || ::fstat(handle, &status) != 0)
        return -1;
    return static_cast<int>(status.st_size);
}

int seekFile(plat::HANDLE handle, int position)
{
    if (handle == plat::INVALID_HANDLE_VALUE || position < 0)
        return 0;
    return ::lseek(handle, position, SEEK_SET) == position ? 1 : 0;
}

int readFile(plat::HANDLE handle, void* buffer, int count)
{
    if (handle == plat::INVALID_HANDLE_VALUE || count < 0)
        return 0;
    auto* bytes = static_cast<char*>(buffer);
    int done = 0;
    while (done < count) {
        ssize_t moved = ::read(handle, bytes + done, static_cast<std::size_t>(count - done));
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved <= 0)
            return 0;
        done += static_cast<int>(moved);
    }
    return 1;
}

int writeFile(plat::HANDLE handle, const void* buffer, int count)
{
    if (handle == plat::INVALID_HANDLE_VALUE || count < 0)
        return 0;
    const auto* bytes = static_cast<const char*>(buffer);
    int done = 0;
    while (done < count) {
        ssize_t moved = ::write(handle, bytes + done, static_cast<std::size_t>(count - done));
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved <= 0)
            return 0;
        done += static_cast<int>(moved);
    }
    return 1;
}

int deleteFile(const vokString& path)
{
    return ::unlink(hostPath(path).c_str()) == 0 ? 1 : 0;
}

bool fileExists(const vokString& path)
{
    struct stat status {};
    return ::stat(hostPath(path).c_str(), &status) == 0;
}

}
