#pragma once

// A driver that wraps another and spoils its calls for tests, in two ways:
//  - faults: the k-th read, write, seek, truncate, sync, rename (link counts as a rename) or
//    sync of a folder fails or comes up short, once or from then on, and the driver counts
//    what it injected;
//  - power cuts: the driver remembers every write since its file's last sync, and at the k-th
//    write or sync (or rename, link or sync of a folder, where the plan counts them) the power
//    goes. That call does not happen; each remembered write reaches the file whole, not at
//    all, or torn (its first sectors only, or the sectors the plan's `keep` chooses, any of
//    them), and each truncate since the sync happened or not, as after a real power cut; from
//    then on every call fails until the driver is disarmed.
// Every other call passes straight through. The driver also counts the calls of each kind.

#include "platform/FileDriver.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace plat {

enum class FaultOperations : std::uint8_t {
    Read = 1,
    Write = 2,
    Seek = 4,
    Truncate = 8,
    Sync = 16,
    Rename = 32,
    SyncFolder = 64,
    All = 127,
};

constexpr FaultOperations operator|(FaultOperations left, FaultOperations right)
{
    return static_cast<FaultOperations>(static_cast<int>(left) | static_cast<int>(right));
}

enum class FaultKind : std::uint8_t {
    Fail, // the call fails with EIO
    Shorten, // a read or write moves half of the count (any other call fails)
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

// A write since its file's last sync, as the power cut finds it: the file, where the write went,
// its count of bytes and of the sectors it touches, and its place among the cut's writes.
struct PendingWrite {
    std::filesystem::path path;
    std::uint64_t offset { 0 };
    std::size_t size { 0 };
    std::size_t sectors { 0 };
    std::size_t index { 0 };
};

struct PowerCutPlan {
    int countdown { 1 }; // the write or sync at which the power goes; 1 = the next one
    std::uint32_t seed { 1 }; // decides the fate of every write since its file's last sync
    std::uint32_t sectorSize { 4096 }; // a torn write keeps whole sectors of this size
    // Runs right after the cut, for instance to end the process as a power cut would.
    std::function<void()> afterCut;
    // The calls the countdown counts: writes and syncs of watched files always; renames and
    // links (Rename) and syncs of folders (SyncFolder) when named here.
    FaultOperations counted { FaultOperations::Write | FaultOperations::Sync };
    // When set, the sectors of each write the disk keeps, one flag per sector in file order
    // (missing flags keep nothing); the seed then decides only the truncates.
    std::function<std::vector<bool>(const PendingWrite&)> keep {};
};

class FaultFileDriver final : public FileDriver {
public:
    explicit FaultFileDriver(FileDriver& inner);

    void arm(const FaultPlan& plan);
    // Files opened from now on are watched; the ones already open are not.
    void armPowerCut(const PowerCutPlan& plan);
    // The power goes now, as it would at the next write or sync of an armed cut.
    void cutPowerNow();
    void disarm();
    [[nodiscard]] int injectedCount() const { return m_injected; }
    // The calls of the given kinds so far, armed or not.
    [[nodiscard]] int callCount(FaultOperations operations) const;
    [[nodiscard]] bool powerWasCut() const { return m_cut; }

    [[nodiscard]] int open(const std::filesystem::path& path, const FileOpenRequest& request, OpenedFile& opened) override;
    [[nodiscard]] std::int64_t read(int descriptor, void* buffer, std::size_t count) override;
    [[nodiscard]] std::int64_t write(int descriptor, const void* buffer, std::size_t count) override;
    [[nodiscard]] std::int64_t seek(int descriptor, std::int64_t offset, SeekOrigin origin) override;
    [[nodiscard]] int truncate(int descriptor, std::uint64_t size) override;
    [[nodiscard]] int sync(int descriptor) override;
    [[nodiscard]] int startSync(int descriptor) override;
    [[nodiscard]] std::int64_t size(int descriptor) override;
    [[nodiscard]] int close(int descriptor) override;
    [[nodiscard]] int remove(const std::filesystem::path& path) override;
    [[nodiscard]] int rename(const std::filesystem::path& from, const std::filesystem::path& to, RenameMode mode) override;
    [[nodiscard]] int link(const std::filesystem::path& existing, const std::filesystem::path& name) override;
    [[nodiscard]] int list(const std::filesystem::path& folder, std::vector<DirectoryItem>& items) override;
    [[nodiscard]] int status(const std::filesystem::path& path, FileStatus& status) override;
    [[nodiscard]] int makeDirectory(const std::filesystem::path& path, std::uint32_t permissions) override;
    [[nodiscard]] int syncFolder(const std::filesystem::path& folder) override;

private:
    // A write since the file's last sync: where it went, what it replaced, what it wrote. A cut
    // (a truncate) ends the file at offset and replaced the bytes after it.
    struct Unsynced {
        std::uint64_t offset { 0 };
        std::string before; // the bytes it replaced, as far as the file reached then
        std::string bytes;
        bool cut { false };
    };
    // A watched file: its name and the size and writes since its last sync.
    struct Watched {
        std::filesystem::path path;
        std::uint64_t syncedSize { 0 };
        std::vector<Unsynced> writes;
    };

    // Counts the call; true when this call of the given operation is to be spoiled.
    [[nodiscard]] bool strikes(FaultOperations operation);
    // True when the power goes at this write or sync; the cut has then happened.
    [[nodiscard]] bool cutsPower();
    void cutPower();
    // Puts a watched file back as the disk would hold it after the cut.
    void settle(const Watched& file, std::uint32_t& random, std::size_t& index);
    // True when the power goes at this rename, link or sync of a folder.
    [[nodiscard]] bool cutsPowerAt(FaultOperations operation);

    FileDriver& m_inner;
    FaultPlan m_plan;
    bool m_armed { false };
    bool m_fired { false };
    int m_injected { 0 };
    std::array<int, 7> m_calls {};

    PowerCutPlan m_power;
    bool m_watching { false };
    bool m_cut { false };
    std::map<int, Watched> m_open; // by descriptor
    std::vector<Watched> m_closed; // closed with writes not yet synced
};

}
