/*
 * Checks the Win32-style file calls on real files below a temporary root, where `c:\f.dat` is the
 * file `c/f.dat`. A test sets up files through the `TempRoot`, acts through the platform calls,
 * then looks at the disk through the root again, so that a wrong result cannot hide behind the
 * calls being tested. The last error is part of what is expected, and is read before another
 * platform call can change it. Some tests run twice, with the real driver and with a
 * `FaultFileDriver` around it, to show that callers see the same results from both.
 */
#include "support/TempRoot.h"

#include "platform/Errors.h"
#include "platform/FaultFileDriver.h"
#include "platform/FileTimes.h"
#include "platform/Files.h"
#include "support/FaultSweep.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>

using namespace plat;

namespace {

constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;

// The defaults open an existing file for reading and writing, shared with everyone, so a test
// names only what it varies. The order here is share, disposition, access, while `CreateFileW`
// takes access first; the `DWORD` parameters would let a swap compile.
HANDLE openFile(const char16_t* path, DWORD share = kShareAll, DWORD disposition = OPEN_EXISTING,
    DWORD access = kReadWrite)
{
    return CreateFileW(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_RANDOM_ACCESS, 0);
}

// Returns the whole file wherever the file pointer stood, and leaves the pointer after the last
// byte read. The handle must be open for reading. Cutting the string to `moved` makes a short read
// show as a shorter string and not as trailing zeros.
std::string readAll(HANDLE file)
{
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD moved = 0;
    EXPECT_NE(SetFilePointer(file, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_TRUE(ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &moved, nullptr));
    bytes.resize(moved);
    return bytes;
}

// Runs `body` on c:\rows.dat holding "0123456789", opened for reading, through the real driver
// and then through a wrapper of it (`wrapped`), each in a root of its own.
void onRowsFile(const std::string& name, const std::function<void(HANDLE file, bool wrapped)>& body)
{
    for (const bool wrapped : { false, true }) {
        SCOPED_TRACE(wrapped ? "wrapped" : "real driver");
        TempRoot root(wrapped ? name + "-wrapped" : name);
        root.write("c/rows.dat", "0123456789");
        // The wrapper takes the driver in force before the guard installs the wrapper itself. The
        // guard is declared after it and so is destroyed first, which puts the old driver back
        // while the wrapper still exists. On the first pass the guard stays empty and the wrapper
        // is not used.
        FaultFileDriver wrapper(fileDriver());
        std::optional<ScopedFileDriver> guard;
        if (wrapped)
            guard.emplace(wrapper);
        HANDLE file = openFile(u"c:\\rows.dat", kShareAll, OPEN_EXISTING, GENERIC_READ);
        // A failed assertion leaves only this helper, without the second pass; the calling test
        // goes on after it.
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        // The body has to close the handle, as nothing here does. The root and the guard last
        // until it returns, so it may open the file again and reach the same driver.
        body(file, wrapped);
    }
}

}

TEST(Files, CreationDispositions)
{
    // `exists` says whether the file is there before the open. `contentAfter` is an empty string
    // for a file that must exist with no bytes, and null for one that must not exist at all.
    struct Case {
        const char* name;
        DWORD disposition;
        bool exists;
        bool opens;
        DWORD lastError;
        const char* contentAfter;
    };
    // A successful open also sets the last error: the two "always" dispositions report
    // `ERROR_ALREADY_EXISTS` when the file was there, which is how a caller learns whether it was
    // created. `CREATE_NEW` on an existing file fails with a different code, `ERROR_FILE_EXISTS`,
    // and leaves the content alone.
    const Case cases[] = {
        { "create new, missing", CREATE_NEW, false, true, ERROR_SUCCESS, "" },
        { "create new, existing", CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old" },
        { "create always, missing", CREATE_ALWAYS, false, true, ERROR_SUCCESS, "" },
        { "create always, existing", CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "" },
        { "open existing, missing", OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr },
        { "open existing, existing", OPEN_EXISTING, true, true, ERROR_SUCCESS, "old" },
        { "open always, missing", OPEN_ALWAYS, false, true, ERROR_SUCCESS, "" },
        { "open always, existing", OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old" },
        { "truncate existing, missing", TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr },
        { "truncate existing, existing", TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a root without the file of the case before, or the "missing" cases would
        // find one.
        TempRoot root("dispositions");
        if (c.exists)
            root.write("c/f.dat", "old");
        HANDLE file = openFile(u"c:\\f.dat", kShareAll, c.disposition);
        EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens);
        // This has to come before `CloseHandle`, which may set the last error itself.
        EXPECT_EQ(GetLastError(), c.lastError);
        if (file != INVALID_HANDLE_VALUE) {
            EXPECT_TRUE(CloseHandle(file));
        }
        if (c.contentAfter) {
            EXPECT_EQ(root.read("c/f.dat"), c.contentAfter);
        } else {
            EXPECT_FALSE(std::filesystem::exists(root.folder() / "c" / "f.dat"));
        }
    }
}

TEST(Files, MissingFolderIsAMissingPath)
{
    TempRoot root("missing-folder");
    EXPECT_EQ(openFile(u"c:\\nofolder\\f.dat", kShareAll, OPEN_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    std::filesystem::create_directories(root.folder() / "c" / "folder");
    // A folder that exists is refused as a file with `ERROR_ACCESS_DENIED`, not reported as
    // missing.
    EXPECT_EQ(openFile(u"c:\\folder", kShareAll, OPEN_EXISTING, GENERIC_READ), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // The parent folder exists here, so the closing backslash alone makes the name invalid, even
    // for a disposition that would create the file.
    EXPECT_EQ(openFile(u"c:\\folder\\name\\", kShareAll, OPEN_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
}

TEST(Files, ShareModesWithinTheProcess)
{
    TempRoot root("share");
    root.write("c/data.vdb", "data");
    // Two opens agree only if each one's access is allowed by the other's share mode. In
    // "read-sharing reader then writer" the second open shares everything, but the first allows
    // only readers, so it fails. In "reader then exclusive" the second shares nothing while the
    // first is already reading, so it fails too.
    struct Case {
        const char* name;
        DWORD firstShare;
        DWORD firstAccess;
        DWORD secondShare;
        DWORD secondAccess;
        bool secondOpens;
    };
    const Case cases[] = {
        { "shared then shared", kShareAll, kReadWrite, kShareAll, kReadWrite, true },
        { "shared then exclusive", kShareAll, kReadWrite, 0, kReadWrite, false },
        { "reader then exclusive", kShareAll, GENERIC_READ, 0, kReadWrite, false },
        { "exclusive then shared", 0, kReadWrite, kShareAll, kReadWrite, false },
        { "exclusive then reader", 0, kReadWrite, kShareAll, GENERIC_READ, false },
        { "exclusive then exclusive", 0, kReadWrite, 0, kReadWrite, false },
        { "read-sharing reader then reader", FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ, GENERIC_READ, true },
        { "read-sharing reader then writer", FILE_SHARE_READ, GENERIC_READ, kShareAll, kReadWrite, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HANDLE first = openFile(u"c:\\data.vdb", c.firstShare, OPEN_EXISTING, c.firstAccess);
        ASSERT_NE(first, INVALID_HANDLE_VALUE);
        // Another spelling of the same file is the same file.
        HANDLE second = openFile(u"C:\\DATA.VDB", c.secondShare, OPEN_EXISTING, c.secondAccess);
        EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.secondOpens);
        if (second != INVALID_HANDLE_VALUE) {
            EXPECT_TRUE(CloseHandle(second));
        } else {
            EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
        }
        EXPECT_TRUE(CloseHandle(first));
    }
    // Once closed, an exclusive open works again.
    HANDLE exclusive = openFile(u"c:\\data.vdb", 0);
    // This handle stays open through the refusals that follow, since it is what causes them. The
    // same delete that fails while it is open succeeds once it is closed.
    ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
    // A create-always that is refused must not have emptied the file.
    EXPECT_EQ(openFile(u"c:\\data.vdb", kShareAll, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    // Reading through the handle that was open all along shows that the sharing check comes before
    // the truncation.
    EXPECT_EQ(readAll(exclusive), "data");
    // Nor may it be deleted or moved away while open.
    EXPECT_FALSE(DeleteFileW(u"c:\\data.vdb"));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_FALSE(MoveFileExW(u"c:\\data.vdb", u"c:\\moved.vdb", 0));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_TRUE(CloseHandle(exclusive));
    EXPECT_TRUE(DeleteFileW(u"c:\\data.vdb"));
}

TEST(Files, ReadsWritesAndPositions)
{
    TempRoot root("positions");
    HANDLE file = openFile(u"c:\\rows.dat", kShareAll, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD moved = 0;
    ASSERT_TRUE(WriteFile(file, "0123456789", 10, &moved, nullptr));
    EXPECT_EQ(moved, 10u);
    // A move by zero from the current position changes nothing and returns the position, here 10
    // after ten bytes written.
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 10u);
    EXPECT_EQ(SetFilePointer(file, 4, nullptr, FILE_BEGIN), 4u);
    char buffer[16] {};
    ASSERT_TRUE(ReadFile(file, buffer, 3, &moved, nullptr));
    EXPECT_EQ(std::string(buffer, moved), "456");
    // The read of three bytes at 4 left the pointer at 7, but `FILE_END` counts from the size: 10
    // - 2 is 8.
    EXPECT_EQ(SetFilePointer(file, -2, nullptr, FILE_END), 8u);
    // At the end a read succeeds with what there was.
    ASSERT_TRUE(ReadFile(file, buffer, 16, &moved, nullptr));
    EXPECT_EQ(std::string(buffer, moved), "89");
    ASSERT_TRUE(ReadFile(file, buffer, 16, &moved, nullptr));
    EXPECT_EQ(moved, 0u);
    // Past the end, writing fills the gap with zeros.
    EXPECT_EQ(SetFilePointer(file, 12, nullptr, FILE_BEGIN), 12u);
    ASSERT_TRUE(WriteFile(file, "x", 1, &moved, nullptr));
    // The ten bytes, a gap at 10 and 11, and the "x" at 12 make 13.
    EXPECT_EQ(GetFileSize(file, nullptr), 13u);
    // The refused seek must leave the pointer at 13, where the write ended; the step back by one
    // that follows relies on it and arrives at 12.
    EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
    // A 32-bit position cannot pass 4 GB; with the high part it can name one.
    EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_CURRENT), 12u);
    // The high part counts units of 4 GB, so this names position 4294967296 + 5. The low half
    // comes back as the return value and the high half through the pointer.
    LONG high = 1;
    EXPECT_EQ(SetFilePointer(file, 5, &high, FILE_BEGIN), 5u);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_TRUE(CloseHandle(file));
    // The file still has 13 bytes, so a seek far past the end does not lengthen it. The explicit
    // length is needed because the literal holds zeros, at which the plain constructor would stop.
    EXPECT_EQ(root.read("c/rows.dat"), std::string("0123456789\0\0x", 13));

    // The end moves to the file pointer, shorter or longer.
    file = openFile(u"c:\\rows.dat", kShareAll, OPEN_EXISTING);
    EXPECT_EQ(SetFilePointer(file, 4, nullptr, FILE_BEGIN), 4u);
    ASSERT_TRUE(SetEndOfFile(file));
    EXPECT_EQ(GetFileSize(file, nullptr), 4u);
    // The cut at 4 dropped the bytes "45", and growing to 6 must bring back zeros in their place,
    // not the old content.
    EXPECT_EQ(SetFilePointer(file, 6, nullptr, FILE_BEGIN), 6u);
    ASSERT_TRUE(SetEndOfFile(file));
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(root.read("c/rows.dat"), std::string("0123\0\0", 6));

    HANDLE reader = openFile(u"c:\\rows.dat", kShareAll, OPEN_EXISTING, GENERIC_READ);
    // The share mode allows writing, but the handle's own access is read only, and that decides
    // for the write and for the end of the file alike.
    EXPECT_FALSE(WriteFile(reader, "y", 1, &moved, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(SetEndOfFile(reader));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(CloseHandle(reader));
    // Closed handles and made-up ones are invalid.
    EXPECT_FALSE(CloseHandle(reader));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(ReadFile(INVALID_HANDLE_VALUE, buffer, 1, &moved, nullptr));
    EXPECT_EQ(GetFileSize(0, nullptr), INVALID_FILE_SIZE);
}

// A write at an offset lands there, in place or past the end (the gap zeros), on a handle that
// may write only; through the real driver's positional write and through a driver that wraps it
// without taking that call (its seek and write) alike.
TEST(Files, WritesAtAnOffset)
{
    for (const bool wrapped : { false, true }) {
        SCOPED_TRACE(wrapped ? "wrapped" : "real driver");
        TempRoot root(wrapped ? "at-offset-wrapped" : "at-offset");
        FaultFileDriver wrapper(fileDriver());
        std::optional<ScopedFileDriver> guard;
        if (wrapped)
            guard.emplace(wrapper);
        HANDLE file = openFile(u"c:\\rows.dat", kShareAll, CREATE_NEW);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD moved = 0;
        ASSERT_TRUE(WriteFile(file, "0123456789", 10, &moved, nullptr));
        // Two bytes at 3 replace "34", giving "012ab56789". The "z" at 12 then leaves zeros at 10
        // and 11, for 13 bytes in all.
        ASSERT_TRUE(WriteFileAt(file, "ab", 2, &moved, 3));
        EXPECT_EQ(moved, 2u);
        ASSERT_TRUE(WriteFileAt(file, "z", 1, &moved, 12));
        EXPECT_EQ(GetFileSize(file, nullptr), 13u);
        // Nothing to write succeeds and moves nothing.
        ASSERT_TRUE(WriteFileAt(file, "q", 0, &moved, 1));
        // The write before left `moved` at 1, so a zero shows that the empty write does set the
        // count.
        EXPECT_EQ(moved, 0u);
        EXPECT_EQ(readAll(file), std::string("012ab56789\0\0z", 13));
        EXPECT_TRUE(CloseHandle(file));

        HANDLE reader = openFile(u"c:\\rows.dat", kShareAll, OPEN_EXISTING, GENERIC_READ);
        EXPECT_FALSE(WriteFileAt(reader, "y", 1, &moved, 0));
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
        EXPECT_TRUE(CloseHandle(reader));
        // The same handle is refused for its access while open and as invalid once closed, so the
        // two errors can be told apart.
        EXPECT_FALSE(WriteFileAt(reader, "y", 1, &moved, 0));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_EQ(root.read("c/rows.dat"), std::string("012ab56789\0\0z", 13));
    }
}
// A read at an offset takes the bytes from there, fewer where the file ends first and none past
// its end, on a handle that may read only; through the real driver and a wrapping one alike.
TEST(Files, ReadsAtAnOffset)
{
    onRowsFile("read-at", [](HANDLE file, bool) {
        struct Case {
            std::int64_t offset;
            DWORD wanted;
            std::string expected;
        };
        // The file has ten bytes. Five wanted at 8 give the two that remain, and 10, exactly at
        // the end, gives none, just as 40 does. Each of these reads succeeds, so the end of the
        // file shows only in the count.
        for (const Case& c : { Case { 3, 4, "3456" }, Case { 0, 2, "01" }, Case { 8, 5, "89" }, Case { 10, 3, "" }, Case { 40, 1, "" } }) {
            SCOPED_TRACE(c.offset);
            char buffer[8] {};
            // A count that starts at 99 cannot be taken for a result, so a read that leaves it
            // unset is noticed.
            DWORD moved = 99;
            ASSERT_TRUE(ReadFileAt(file, buffer, c.wanted, &moved, c.offset));
            EXPECT_EQ(std::string(buffer, moved), c.expected);
        }
        DWORD moved = 0;
        char buffer[4] {};
        // A negative offset is an error, unlike one past the end, which reads nothing and
        // succeeds.
        EXPECT_FALSE(ReadFileAt(file, buffer, 2, &moved, -1));
        EXPECT_TRUE(CloseHandle(file));
        EXPECT_FALSE(ReadFileAt(file, buffer, 2, &moved, 0));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

        // The first handle is closed by now; this one may only write, so the read fails for its
        // access and not for a bad handle.
        HANDLE writer = openFile(u"c:\\rows.dat", kShareAll, OPEN_EXISTING, GENERIC_WRITE);
        ASSERT_NE(writer, INVALID_HANDLE_VALUE);
        EXPECT_FALSE(ReadFileAt(writer, buffer, 2, &moved, 0));
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
        EXPECT_TRUE(CloseHandle(writer));
    });
}

// The hint of how a file will be read is taken by the real driver, refused by one that takes
// none, and changes nothing a read returns either way.
TEST(Files, TheReadAheadHintChangesNoRead)
{
    onRowsFile("read-ahead", [](HANDLE file, bool wrapped) {
        for (const bool readAhead : { false, true }) {
            SCOPED_TRACE(readAhead ? "read ahead" : "no read ahead");
            // A refused hint is no failure for the reader: the full read after it must succeed in
            // both passes.
            EXPECT_EQ(setReadAhead(file, readAhead), wrapped ? FALSE : TRUE) << "the wrapper takes no hint";
            EXPECT_EQ(readAll(file), "0123456789");
        }
        EXPECT_TRUE(CloseHandle(file));
        // A closed handle gives the same error in both passes, whether or not the driver takes
        // hints.
        EXPECT_FALSE(setReadAhead(file, false));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    });
}

TEST(Files, CopyMoveAndDelete)
{
    TempRoot root("copy-move");
    root.write("c/a.txt", "alpha");
    root.write("c/b.txt", "beta");
    // The last argument makes the copy fail if the target exists. With `FALSE` below, the same
    // target is replaced, and the source is found although its name is spelled in capitals.
    EXPECT_FALSE(CopyFileW(u"c:\\a.txt", u"c:\\b.txt", TRUE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_EQ(root.read("c/b.txt"), "beta");
    EXPECT_TRUE(CopyFileW(u"c:\\A.TXT", u"c:\\b.txt", FALSE));
    EXPECT_EQ(root.read("c/b.txt"), "alpha");
    EXPECT_TRUE(CopyFileW(u"c:\\a.txt", u"c:\\New.txt", TRUE));
    EXPECT_EQ(root.read("c/new.txt"), "alpha");
    EXPECT_FALSE(CopyFileW(u"c:\\missing.txt", u"c:\\x.txt", TRUE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    // The copy left "alpha" in both files. Putting "beta" back lets the move show that it really
    // replaced the target.
    root.write("c/b.txt", "beta");
    // Without `MOVEFILE_REPLACE_EXISTING` a move does not touch an existing target. Its error is
    // `ERROR_ALREADY_EXISTS`, where the refused copy gave `ERROR_FILE_EXISTS`, so a caller that
    // checks for one code must know which call it made.
    EXPECT_FALSE(MoveFileExW(u"c:\\a.txt", u"c:\\b.txt", MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(MoveFileExW(u"c:\\a.txt", u"c:\\b.txt", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(root.read("c/b.txt"), "alpha");
    EXPECT_FALSE(std::filesystem::exists(root.folder() / "c" / "a.txt"));
    EXPECT_FALSE(MoveFileExW(u"c:\\a.txt", u"c:\\c.txt", 0));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    EXPECT_TRUE(DeleteFileW(u"C:\\B.txt"));
    EXPECT_FALSE(DeleteFileW(u"c:\\b.txt"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    ASSERT_TRUE(CreateDirectoryW(u"c:\\folder", nullptr));
    // Folder names also match without regard to case. A missing parent is a path error, as only
    // the last folder of a path is created.
    EXPECT_FALSE(CreateDirectoryW(u"c:\\FOLDER", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_FALSE(CreateDirectoryW(u"c:\\no\\folder", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(DeleteFileW(u"c:\\folder"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST(Files, FindListsOneFolder)
{
    TempRoot root("find");
    root.write("c/data/Beta.TXT", "12345");
    root.write("c/data/alpha.dat", "");
    std::filesystem::create_directories(root.folder() / "c" / "data" / "sub");
    struct Entry {
        std::u16string name;
        bool folder;
        DWORD size;
    };
    // Collects what a search yields, or nothing if it cannot start. The search must end with
    // `ERROR_NO_MORE_FILES`, which tells the end of the list from a failure midway, and that is
    // read before `FindClose` can change it.
    auto list = [](const char16_t* pattern) {
        std::vector<Entry> entries;
        WIN32_FIND_DATAW data;
        HANDLE search = FindFirstFileW(pattern, &data);
        if (search == INVALID_HANDLE_VALUE)
            return entries;
        do {
            entries.push_back({ data.cFileName, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0, data.nFileSizeLow });
        } while (FindNextFileW(search, &data));
        EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
        EXPECT_TRUE(FindClose(search));
        return entries;
    };
    // `*.*` matches every name, "sub" without a dot included. The order ignores case: by character
    // code "Beta.TXT" would come before "alpha.dat", as 'B' is 66 and 'a' is 97.
    auto all = list(u"C:\\DATA\\*.*");
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0].name, u".");
    EXPECT_EQ(all[1].name, u"..");
    EXPECT_EQ(all[2].name, u"alpha.dat");
    EXPECT_EQ(all[3].name, u"Beta.TXT");
    EXPECT_EQ(all[3].size, 5u);
    EXPECT_FALSE(all[3].folder);
    EXPECT_EQ(all[4].name, u"sub");
    EXPECT_TRUE(all[4].folder);
    auto texts = list(u"c:\\data\\*.txt");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].name, u"Beta.TXT");
    EXPECT_EQ(list(u"c:\\data\\?lpha.*").size(), 1u);
    // The drive's root has no "." or "..".
    auto top = list(u"c:\\*.*");
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].name, u"data");

    WIN32_FIND_DATAW data;
    // A path that ends in a backslash has no pattern to look for and finds no file. A missing
    // folder is a path error, while a folder without a match is a file error.
    EXPECT_EQ(FindFirstFileW(u"c:\\data\\", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(FindFirstFileW(u"c:\\nothing\\*.*", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(FindFirstFileW(u"c:\\data\\*.none", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(Files, LastWriteTimeReachesLocalTime)
{
    TempRoot root("times");
    auto path = root.write("c/t.txt", "t");
    // 2024-01-31 23:59:58.250 UTC.
    struct timespec times[2] = { { 1706745598, 250000000 }, { 1706745598, 250000000 } };
    // `utimensat` takes the access time first and the modification time second; both are set
    // alike. The 250000000 nanoseconds must come through as 250 milliseconds.
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(u"c:\\t.txt", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(FindClose(search));
    SYSTEMTIME utc;
    ASSERT_TRUE(FileTimeToSystemTime(&data.ftLastWriteTime, &utc));
    EXPECT_EQ(utc.wYear, 2024);
    EXPECT_EQ(utc.wMonth, 1);
    EXPECT_EQ(utc.wDay, 31);
    // Days count from Sunday as 0, so 3 is a Wednesday.
    EXPECT_EQ(utc.wDayOfWeek, 3);
    EXPECT_EQ(utc.wHour, 23);
    EXPECT_EQ(utc.wMinute, 59);
    EXPECT_EQ(utc.wSecond, 58);
    EXPECT_EQ(utc.wMilliseconds, 250);
    SYSTEMTIME local;
    // A null zone means the current one. The expected values come from `localtime_r` for the same
    // second, so the test holds in whatever zone it runs.
    ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local));
    std::time_t seconds = 1706745598;
    std::tm expected {};
    localtime_r(&seconds, &expected);
    EXPECT_EQ(local.wYear, expected.tm_year + 1900);
    EXPECT_EQ(local.wDay, expected.tm_mday);
    EXPECT_EQ(local.wHour, expected.tm_hour);
    EXPECT_EQ(local.wMilliseconds, 250);
    // A `FILETIME` counts from the start of 1601, not from 1970, so zero is 1 January 1601, a
    // Monday.
    FILETIME epoch { 0, 0 };
    ASSERT_TRUE(FileTimeToSystemTime(&epoch, &utc));
    EXPECT_EQ(utc.wYear, 1601);
    EXPECT_EQ(utc.wDayOfWeek, 1);
}

TEST(Files, SystemMessagesAreReadable)
{
    LPWSTR text = nullptr;
    // With `FORMAT_MESSAGE_ALLOCATE_BUFFER` the call allocates the text and stores its address
    // through the buffer argument, hence the cast of `&text` and the size of 0. The caller owns
    // the text and releases it with `LocalFree`.
    DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
            | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, ERROR_SHARING_VIOLATION, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPWSTR>(&text), 0,
        nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::u16string(text, length),
        u"The process cannot access the file because it is being used by another process.\r\n");
    LocalFree(text);
    WCHAR small[8];
    // A text that does not fit is not cut short: the call returns 0 and says why in the last
    // error.
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_PATH_OUTSIDE_ROOT, 0, small, 8, nullptr), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    WCHAR large[128];
    // A code without a text still gives a message, with the number in decimal: 0x12345 is 74565.
    ASSERT_GT(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 0x12345, 0, large, 128, nullptr), 0u);
    EXPECT_EQ(std::u16string(large), u"Unknown error 74565.\r\n");
}

TEST(Files, CopyFaultSweepLeavesNoHalfCopy)
{
    TempRoot root("copy-fault");
    root.write("c/a.dat", std::string(200000, 'a'));
    testing_support::sweepFaults(testing_support::kShortenOnce, FaultOperations::All, [&](testing_support::FaultRun& run) {
        // The copy is told to fail if the target exists, so the result of the run before has to go
        // first.
        std::filesystem::remove(root.folder() / "c" / "b.dat");
        BOOL copied = run.underFault([] { return CopyFileW(u"c:\\a.dat", u"c:\\b.dat", TRUE); });
        if (copied) {
            EXPECT_EQ(root.read("c/b.dat"), root.read("c/a.dat"));
        } else {
            // A failed copy must report an error and take away what it had written. A copy that
            // succeeds despite a fault is accepted too, as long as its content is complete.
            EXPECT_NE(GetLastError(), ERROR_SUCCESS);
            EXPECT_FALSE(std::filesystem::exists(root.folder() / "c" / "b.dat"));
        }
        // Without this, a copy that failed in every run would pass the sweep, since failing
        // cleanly is allowed when a fault struck.
        if (!run.injected()) {
            EXPECT_TRUE(copied);
        }
    });
}
