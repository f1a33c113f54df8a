#include "support/TempRoot.h"

#include "platform/Errors.h"
#include "platform/FaultFileDriver.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

using namespace plat;

namespace {

HANDLE openRows()
{
    return CreateFileW(u"c:\\rows.dat", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
        OPEN_ALWAYS, 0, 0);
}

}

TEST(FaultFileDriver, CountdownStrikesTheKthMatchingCall)
{
    TempRoot root("fault-countdown");
    FaultFileDriver faults(fileDriver());
    ScopedFileDriver guard(faults);
    HANDLE file = openRows();
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    struct Case {
        const char* name;
        FaultPersistence persistence;
        std::vector<bool> expected; // success of writes 1..5
        int injected;
    };
    const Case cases[] = {
        { "once", FaultPersistence::Once, { true, true, false, true, true }, 1 },
        { "persistent", FaultPersistence::Persistent, { true, true, false, false, false }, 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        faults.arm({ FaultOperations::Write, 3, FaultKind::Fail, c.persistence });
        std::vector<bool> results;
        for (int i = 0; i < 5; ++i) {
            DWORD moved = 0;
            // Reads and seeks do not count towards a write fault.
            EXPECT_NE(SetFilePointer(file, 0, nullptr, FILE_END), INVALID_SET_FILE_POINTER);
            results.push_back(WriteFile(file, "ab", 2, &moved, nullptr));
        }
        EXPECT_EQ(results, c.expected);
        EXPECT_EQ(faults.injectedCount(), c.injected);
    }
    faults.disarm();
    EXPECT_TRUE(CloseHandle(file));
}

TEST(FaultFileDriver, ShortTransfers)
{
    TempRoot root("fault-short");
    root.write("c/rows.dat", "0123456789");
    FaultFileDriver faults(fileDriver());
    ScopedFileDriver guard(faults);
    HANDLE file = openRows();
    ASSERT_NE(file, INVALID_HANDLE_VALUE);

    faults.arm({ FaultOperations::Read, 1, FaultKind::Shorten, FaultPersistence::Once });
    char buffer[10] {};
    DWORD moved = 0;
    // A short read looks like the end of the file: the call succeeds with fewer bytes.
    EXPECT_TRUE(ReadFile(file, buffer, 10, &moved, nullptr));
    EXPECT_EQ(moved, 5u);

    faults.arm({ FaultOperations::Write, 1, FaultKind::Shorten, FaultPersistence::Once });
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_BEGIN), 0u);
    EXPECT_FALSE(WriteFile(file, "abcd", 4, &moved, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    EXPECT_EQ(moved, 2u);

    faults.arm({ FaultOperations::Seek, 1, FaultKind::Fail, FaultPersistence::Once });
    EXPECT_EQ(SetFilePointer(file, 3, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), ERROR_IO_DEVICE);
    EXPECT_EQ(faults.injectedCount(), 1);
    EXPECT_EQ(SetFilePointer(file, 3, nullptr, FILE_BEGIN), 3u);
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(root.read("c/rows.dat"), "ab23456789");
}

TEST(FaultFileDriver, GuardRestoresThePreviousDriver)
{
    FileDriver& before = fileDriver();
    {
        FaultFileDriver faults(before);
        ScopedFileDriver guard(faults);
        EXPECT_EQ(&fileDriver(), &faults);
        {
            FaultFileDriver inner(faults);
            ScopedFileDriver innerGuard(inner);
            EXPECT_EQ(&fileDriver(), &inner);
        }
        EXPECT_EQ(&fileDriver(), &faults);
    }
    EXPECT_EQ(&fileDriver(), &before);
}

// Syncs, truncations and renames (a second name counts as one) fail like the other calls.
TEST(FaultFileDriver, SyncTruncateAndRenameFail)
{
    TempRoot root("fault-more");
    root.write("c/rows.dat", "0123456789");
    FaultFileDriver faults(fileDriver());
    ScopedFileDriver guard(faults);
    struct Case {
        const char* name;
        FaultOperations operation;
        std::function<BOOL()> call;
    };
    const Case cases[] = {
        { "sync", FaultOperations::Sync, [] {
             HANDLE file = openRows();
             BOOL synced = FlushFileBuffers(file);
             (void)CloseHandle(file);
             return synced;
         } },
        { "truncate", FaultOperations::Truncate, [] {
             HANDLE file = CreateFileW(u"c:\\rows.dat", GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, 0);
             if (file == INVALID_HANDLE_VALUE)
                 return FALSE;
             (void)CloseHandle(file);
             return TRUE;
         } },
        { "rename", FaultOperations::Rename, [] { return MoveFileExW(u"c:\\rows.dat", u"c:\\moved.dat", 0); } },
        { "second name", FaultOperations::Rename, [] { return CreateHardLinkW(u"c:\\linked.dat", u"c:\\rows.dat", nullptr); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = faults.callCount(c.operation);
        faults.arm({ c.operation, 1, FaultKind::Fail, FaultPersistence::Once });
        EXPECT_FALSE(c.call());
        EXPECT_EQ(GetLastError(), ERROR_IO_DEVICE);
        EXPECT_EQ(faults.injectedCount(), 1);
        EXPECT_EQ(faults.callCount(c.operation), calls + 1);
        faults.disarm();
        EXPECT_EQ(root.read("c/rows.dat"), "0123456789") << "the file is as it was";
        EXPECT_FALSE(std::filesystem::exists(root.folder() / "c" / "moved.dat"));
        EXPECT_FALSE(std::filesystem::exists(root.folder() / "c" / "linked.dat"));
    }
    EXPECT_TRUE(CreateHardLinkW(u"c:\\linked.dat", u"c:\\rows.dat", nullptr));
    EXPECT_EQ(root.read("c/linked.dat"), "0123456789");
    EXPECT_FALSE(CreateHardLinkW(u"c:\\linked.dat", u"c:\\rows.dat", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
}

// At the cut every write since the file's last sync reaches the disk whole, not at all, or as
// its first sectors; what was synced stays. The call that meets the cut does not happen, and
// nothing passes until the driver is disarmed.
TEST(FaultFileDriver, PowerCutKeepsWhatWasSynced)
{
    TempRoot root("fault-power");
    const std::string synced(2 * 4096, 'A');
    std::set<std::string> fates;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        root.write("c/rows.dat", "");
        FaultFileDriver faults(fileDriver());
        ScopedFileDriver guard(faults);
        int cuts = 0;
        // The cut comes at the fifth write or sync: the write of 8 KiB, the sync and the writes
        // of B and C pass, the write of D meets it.
        faults.armPowerCut({ 5, seed, 4096, [&] { ++cuts; } });
        HANDLE file = openRows();
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD moved = 0;
        ASSERT_TRUE(WriteFile(file, synced.data(), static_cast<DWORD>(synced.size()), &moved, nullptr));
        ASSERT_TRUE(FlushFileBuffers(file));
        std::string b(6000, 'B');
        ASSERT_EQ(SetFilePointer(file, 0, nullptr, FILE_BEGIN), 0u);
        ASSERT_TRUE(WriteFile(file, b.data(), static_cast<DWORD>(b.size()), &moved, nullptr));
        std::string c(6000, 'C');
        ASSERT_NE(SetFilePointer(file, 0, nullptr, FILE_END), INVALID_SET_FILE_POINTER);
        ASSERT_TRUE(WriteFile(file, c.data(), static_cast<DWORD>(c.size()), &moved, nullptr));
        EXPECT_FALSE(WriteFile(file, "D", 1, &moved, nullptr)) << "the power is gone";
        EXPECT_TRUE(faults.powerWasCut());
        EXPECT_EQ(cuts, 1);
        EXPECT_FALSE(FlushFileBuffers(file));
        EXPECT_TRUE(CloseHandle(file)) << "closing still passes";
        faults.disarm();

        std::string after = root.read("c/rows.dat");
        ASSERT_GE(after.size(), synced.size());
        ASSERT_LE(after.size(), synced.size() + c.size());
        // B covered sector 0 and part of sector 1; C went after the end.
        std::string sector0 = after.substr(0, 4096);
        EXPECT_TRUE(sector0 == std::string(4096, 'A') || sector0 == std::string(4096, 'B'));
        std::string sector1 = after.substr(4096, 4096);
        EXPECT_TRUE(sector1 == std::string(4096, 'A') || sector1 == std::string(6000 - 4096, 'B') + std::string(8192 - 6000, 'A'));
        if (sector0[0] == 'A') {
            EXPECT_EQ(sector1[0], 'A') << "a torn write keeps its first sectors only";
        }
        std::string tail = after.substr(synced.size());
        EXPECT_TRUE(tail.empty() || tail == c.substr(0, tail.size()) || tail == std::string(tail.size(), '\0'));
        fates.insert(std::string(1, sector0[0]) + sector1[0] + (tail.empty() ? "-" : tail.substr(0, 1) == "C" ? "C" : "0"));
    }
    EXPECT_TRUE(fates.count("AA-")) << "both writes dropped";
    EXPECT_TRUE(fates.count("BBC")) << "both writes kept";
    EXPECT_TRUE(fates.count("BA-") || fates.count("BAC")) << "a write torn after its first sector";
}

// Two files trade names in one step, or neither moves; a file's writes since its last sync
// follow it to its new name, so that a cut puts back the file under that name.
TEST(FaultFileDriver, AnExchangeTradesTheFilesAndTheirUnsyncedWrites)
{
    TempRoot root("fault-exchange");
    std::set<std::string> fates;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        auto first = root.write("c/first.dat", "first");
        auto second = root.write("c/second.dat", "second");
        FaultFileDriver faults(fileDriver());
        ScopedFileDriver guard(faults);
        EXPECT_NE(fileDriver().rename(first, root.folder() / "c" / "none.dat", RenameMode::Exchange), 0);
        EXPECT_EQ(root.read("c/first.dat"), "first");

        faults.armPowerCut({ 2, seed, 4096, {} });
        HANDLE file = CreateFileW(u"c:\\second.dat", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, 0);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD moved = 0;
        ASSERT_EQ(SetFilePointer(file, 0, nullptr, FILE_END), 6u);
        ASSERT_TRUE(WriteFile(file, " and more", 9, &moved, nullptr));
        ASSERT_EQ(fileDriver().rename(first, second, RenameMode::Exchange), 0);
        EXPECT_EQ(root.read("c/first.dat"), "second and more");
        EXPECT_EQ(root.read("c/second.dat"), "first");
        EXPECT_FALSE(WriteFile(file, "!", 1, &moved, nullptr)) << "the power goes";
        EXPECT_TRUE(CloseHandle(file));
        const std::string traded = root.read("c/first.dat");
        EXPECT_TRUE(traded == "second" || traded == "second and more") << traded;
        EXPECT_EQ(root.read("c/second.dat"), "first");
        fates.insert(traded);
    }
    EXPECT_TRUE(fates.count("second")) << "the cut dropped the unsynced write under the file's new name";
}

// A plan's `keep` chooses the sectors of each write the disk keeps, any of them: a later sector
// may stand while the first is lost, over the bytes the last sync left or past the end as a
// hole of zeros.
TEST(FaultFileDriver, APowerCutMayKeepAnySectorsOfAWrite)
{
    TempRoot root("fault-scatter");
    const std::string synced(1024, 'A');
    struct Case {
        std::vector<bool> keep; // for the write of B over sectors 0 .. 3 (512 bytes each)
        std::string expected;
    };
    const Case cases[] = {
        { { false, true, true, true }, std::string(512, 'A') + std::string(1536, 'B') },
        { { true, false, false, true }, std::string(512, 'B') + std::string(512, 'A') + std::string(512, '\0') + std::string(512, 'B') },
        { { false, false, true, false }, std::string(1024, 'A') + std::string(512, 'B') },
        { {}, synced },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.size());
        root.write("c/rows.dat", "");
        FaultFileDriver faults(fileDriver());
        ScopedFileDriver guard(faults);
        std::vector<PendingWrite> seen;
        PowerCutPlan plan { 4, 1, 512, {} };
        plan.keep = [&](const PendingWrite& write) {
            seen.push_back(write);
            return c.keep;
        };
        faults.armPowerCut(plan);
        HANDLE file = openRows();
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD moved = 0;
        ASSERT_TRUE(WriteFile(file, synced.data(), static_cast<DWORD>(synced.size()), &moved, nullptr));
        ASSERT_TRUE(FlushFileBuffers(file));
        const std::string b(2048, 'B');
        ASSERT_EQ(SetFilePointer(file, 0, nullptr, FILE_BEGIN), 0u);
        ASSERT_TRUE(WriteFile(file, b.data(), static_cast<DWORD>(b.size()), &moved, nullptr));
        EXPECT_FALSE(FlushFileBuffers(file)) << "the power goes at the fourth write or sync";
        EXPECT_TRUE(CloseHandle(file));
        faults.disarm();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].offset, 0u);
        EXPECT_EQ(seen[0].size, 2048u);
        EXPECT_EQ(seen[0].sectors, 4u);
        EXPECT_EQ(root.read("c/rows.dat"), c.expected);
    }
}

// A plan may count renames and syncs of folders as well: the power then goes at one, which does
// not happen, and the writes since the last sync meet their fate as at any cut.
TEST(FaultFileDriver, APowerCutMayComeAtARename)
{
    TempRoot root("fault-rename-cut");
    auto first = root.write("c/first.dat", "first");
    FaultFileDriver faults(fileDriver());
    ScopedFileDriver guard(faults);
    PowerCutPlan plan { 2, 1, 4096, {} };
    plan.counted = FaultOperations::Write | FaultOperations::Sync | FaultOperations::Rename;
    plan.keep = [](const PendingWrite&) { return std::vector<bool> { true }; };
    faults.armPowerCut(plan);
    HANDLE file = CreateFileW(u"c:\\first.dat", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, 0);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD moved = 0;
    ASSERT_EQ(SetFilePointer(file, 0, nullptr, FILE_END), 5u);
    ASSERT_TRUE(WriteFile(file, "!", 1, &moved, nullptr));
    EXPECT_NE(fileDriver().rename(first, root.folder() / "c" / "second.dat", RenameMode::FailIfExists), 0);
    EXPECT_TRUE(faults.powerWasCut());
    EXPECT_TRUE(CloseHandle(file));
    faults.disarm();
    EXPECT_EQ(root.read("c/first.dat"), "first!") << "the write the plan kept";
    EXPECT_FALSE(std::filesystem::exists(root.folder() / "c" / "second.dat")) << "the rename met the cut";
}
