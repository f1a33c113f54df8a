#pragma once

#include "platform/BeneathRoot.h"
#include "platform/FileDriver.h"

namespace plat {

// The real driver: POSIX calls, flock for the locks that other processes see. Paths under the
// root folder are resolved beneath it (BeneathRoot.h); tests pick the resolution.
class PosixFileDriver final : public FileDriver {
public:
    explicit PosixFileDriver(BeneathResolution resolution = BeneathResolution::Kernel)
        : m_resolution(resolution)
    {
    }

    [[nodiscard]] int open(const std::filesystem::path& path, const FileOpenRequest& request, OpenedFile& opened) override;
    [[nodiscard]] std::int64_t read(int descriptor, void* buffer, std::size_t count) override;
    [[nodiscard]] std::int64_t write(int descriptor, const void* buffer, std::size_t count) override;
    [[nodiscard]] std::int64_t writeAt(int descriptor, const void* buffer, std::size_t count, std::int64_t offset) override;
    [[nodiscard]] std::int64_t readAt(int descriptor, void* buffer, std::size_t count, std::int64_t offset) override;
    [[nodiscard]] std::int64_t seek(int descriptor, std::int64_t offset, SeekOrigin origin) override;
    [[nodiscard]] int truncate(int descriptor, std::uint64_t size) override;
    [[nodiscard]] int sync(int descriptor) override;
    [[nodiscard]] int startSync(int descriptor) override;
    [[nodiscard]] std::int64_t size(int descriptor) override;
    [[nodiscard]] int map(int descriptor, std::int64_t offset, std::size_t count, const void** view) override;
    void unmap(const void* view, std::size_t count) override;
    [[nodiscard]] int advise(int descriptor, FileAccessPattern pattern) override;
    [[nodiscard]] int close(int descriptor) override;
    [[nodiscard]] int remove(const std::filesystem::path& path) override;
    [[nodiscard]] int rename(const std::filesystem::path& from, const std::filesystem::path& to, RenameMode mode) override;
    [[nodiscard]] int link(const std::filesystem::path& existing, const std::filesystem::path& name) override;
    [[nodiscard]] int list(const std::filesystem::path& folder, std::vector<DirectoryItem>& items) override;
    [[nodiscard]] int listNames(const std::filesystem::path& folder, std::vector<std::string>& names) override;
    [[nodiscard]] int listNamesWithStatus(const std::filesystem::path& folder, std::vector<std::string>& names, FileStatus& status) override;
    [[nodiscard]] int status(const std::filesystem::path& path, FileStatus& status) override;
    [[nodiscard]] int makeDirectory(const std::filesystem::path& path, std::uint32_t permissions) override;
    [[nodiscard]] int syncFolder(const std::filesystem::path& folder) override;

private:
    BeneathResolution m_resolution { BeneathResolution::Kernel };
};

// Pages of views the real driver mapped that their file no longer held when touched (another
// program cut it): each reads as zeros from then on. A reader that sees the count change lets its
// views go and reads.
[[nodiscard]] std::uint64_t lostMappedPages();

}
