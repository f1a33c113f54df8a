#include "support/TempRoot.h"

#include "platform/Errors.h"
#include "platform/FaultFileDriver.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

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
