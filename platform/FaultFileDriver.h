#pragma once

// A driver that wraps another and makes its k-th read, write or seek fail or come up short,
// once or from then on, counting what it injected. Every other call passes straight through.

#include "platform/FileDriver.h"

namespace plat {

enum class FaultOperations : std::uint8_t {
    Read = 1,
    Write = 2,
    Seek = 4,
    All = 7,
};

enum class FaultKind : std::uint8_t {
    Fail, // the call fails with EIO
    Shorten, // a read or write moves half of the count (a seek fails)
};

enum class FaultPersistence : std::uint8_t {
    Once,
    Persistent,
};

struct FaultPlan {
    FaultOperations operations { FaultOperations::All };
    int countdown { 1 }; // the first matching call that fails; 1 = the next one
    FaultKind kind { FaultKind::Fail };
    FaultPersistence persistence { FaultPersistence::Once };
};

class FaultFileDriver final : public FileDriver {
public:
    explicit FaultFileDriver(FileDriver& inner);

    void arm(const FaultPlan& plan);
    void disarm();
    [[nodiscard]] int injectedCount() const { return m_injected; }

    [[nodiscard]] int open(const std::filesystem::path& path, const FileOpenRequest& request, OpenedFile& opened) override;
    [[nodiscard]] std::int64_t read(int descriptor, void* buffer, std::size_t count) override;
    [[nodiscard]] std::int64_t write(int descriptor, const void* buffer, std::size_t count) override;
    [[nodiscard]] std::int64_t seek(int descriptor, std::int64_t offset, SeekOrigin origin) override;
    [[nodiscard]] int truncate(int descriptor, std::uint64_t size) override;
    [[nodiscard]] int sync(int descriptor) override;
    [[nodiscard]] std::int64_t size(int descriptor) override;
    [[nodiscard]] int close(int descriptor) override;
    [[nodiscard]] int remove(const std::filesystem::path& path) override;
    [[nodiscard]] int rename(const std::filesystem::path& from, const std::filesystem::path& to, RenameMode mode) override;
    [[nodiscard]] int list(const std::filesystem::path& folder, std::vector<DirectoryItem>& items) override;
    [[nodiscard]] int status(const std::filesystem::path& path, FileStatus& status) override;
    [[nodiscard]] int makeDirectory(const std::filesystem::path& path, std::uint32_t permissions) override;

private:
    // True when this call of the given operation is to be spoiled.
    [[nodiscard]] bool strikes(FaultOperations operation);

    FileDriver& m_inner;
    FaultPlan m_plan;
    bool m_armed { false };
    bool m_fired { false };
    int m_injected { 0 };
};

}
