/*
 * Runs the file helpers on real files below a temporary root, where the folder c stands for drive
 * C, and compares their results with what the host file system then holds. The fixture also
 * captures the log, because part of the contract is which failures are logged and which are
 * silent. Tables of cases cover the opening, text, extension and folder helpers, while a fault
 * driver placed over the real one brings about the short writes and failed seeks that a healthy
 * disk would not give.
 */
#include "framework/FileHelpers.h"

#include "platform/ApplicationLog.h"
#include "platform/Environment.h"
#include "platform/FaultFileDriver.h"
#include "platform/FileDriver.h"
#include "platform/Files.h"
#include "support/TempRoot.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

struct RecordingLog final : plat::LogSink {
    // The text is copied, because a view need not outlive the call.
    void write(std::u16string_view text) override { lines.emplace_back(text); }
    std::vector<std::u16string> lines;
};

// A fresh root with drive C, the log captured.
class FileHelpersTest : public testing::Test {
protected:
    FileHelpersTest()
        : m_logGuard(m_log)
    {
    }

    std::filesystem::path host(const std::string& relative) const { return m_root.folder() / relative; }
    void write(const std::string& relative, const std::string& bytes) const { m_root.write(relative, bytes); }
    std::string read(const std::string& relative) const { return m_root.read(relative); }

    TempRoot m_root { "file-helpers" };
    RecordingLog m_log;
    // Must stay declared after m_log: members are destroyed in reverse order, so the guard goes
    // before the log it was built on.
    plat::ScopedLogSink m_logGuard;
};

}

TEST_F(FileHelpersTest, OpeningFunctions)
{
    struct Case {
        const char* name;
        int (*open)(plat::HANDLE*, vokString, int);
        int flag;
        bool exists;
        int result;
        const char* contentAfter; // null: no file
        const char16_t* logged; // null: nothing logged
    };
    // The flag's meaning depends on the function. For createFile, 1 refuses an existing file and 0
    // empties it; for the two open functions, 1 creates a missing file and 0 fails on it.
    const Case cases[] = {
        { "create new over existing", createFile, 1, true, 0, "old", u"C:\\Shop.vdb: The file exists." },
        { "create new", createFile, 1, false, 1, "", nullptr },
        { "create over existing empties", createFile, 0, true, 1, "", nullptr },
        { "open missing", openFile, 0, false, 0, nullptr, u"C:\\Shop.vdb: The system cannot find the file specified." },
        { "open or create missing", openFile, 1, false, 1, "", nullptr },
        { "open existing", openFile, 0, true, 1, "old", nullptr },
        { "exclusive existing", openFileExclusive, 0, true, 1, "old", nullptr },
        { "exclusive missing", openFileExclusive, 0, false, 0, nullptr,
            u"C:\\Shop.vdb: The system cannot find the file specified." },
        { "exclusive or create", openFileExclusive, 1, false, 1, "", nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the file, or what the case before left would decide the result.
        std::filesystem::remove(host("c/shop.vdb"));
        m_log.lines.clear();
        if (c.exists)
            write("c/shop.vdb", "old");
        // The start value shows that a failed opening sets the handle itself: left at 12345, it
        // would not equal INVALID_HANDLE_VALUE and the check for result 0 would fail.
        plat::HANDLE handle = 12345;
        EXPECT_EQ(c.open(&handle, u"C:\\Shop.vdb", c.flag), c.result);
        EXPECT_EQ(handle == plat::INVALID_HANDLE_VALUE, c.result == 0);
        // Closing gives 1 for an open handle and 0 for the invalid one, so the case's result
        // serves here too.
        EXPECT_EQ(closeFile(handle), c.result);
        if (c.contentAfter) {
            EXPECT_EQ(read("c/shop.vdb"), c.contentAfter);
        } else {
            EXPECT_FALSE(std::filesystem::exists(host("c/shop.vdb")));
        }
        if (c.logged) {
            ASSERT_EQ(m_log.lines.size(), 1u);
            EXPECT_EQ(m_log.lines[0], c.logged);
        } else {
            EXPECT_TRUE(m_log.lines.empty());
        }
    }
}

TEST_F(FileHelpersTest, ExclusiveOpenFailsWhileAnyHandleIsOpen)
{
    write("c/shop.vdb", "data");
    // The reader shares both reading and writing, so the refusal below comes from the exclusive
    // opening and not from the reader's own share mode.
    plat::HANDLE reader = plat::CreateFileW(u"c:\\shop.vdb", plat::GENERIC_READ,
        plat::FILE_SHARE_READ | plat::FILE_SHARE_WRITE, nullptr, plat::OPEN_EXISTING, 0, 0);
    ASSERT_NE(reader, plat::INVALID_HANDLE_VALUE);
    plat::HANDLE exclusive = 0;
    EXPECT_EQ(openFileExclusive(&exclusive, u"c:\\shop.vdb", 0), 0);
    EXPECT_EQ(exclusive, plat::INVALID_HANDLE_VALUE);
    ASSERT_EQ(m_log.lines.size(), 1u);
    EXPECT_EQ(m_log.lines[0], u"c:\\shop.vdb: The process cannot access the file because it is being used by another process.");
    EXPECT_EQ(closeFile(reader), 1);
    ASSERT_EQ(openFileExclusive(&exclusive, u"c:\\shop.vdb", 0), 1);
    plat::HANDLE shared = 0;
    // The other direction: while the exclusive handle is open, an ordinary opening fails as well.
    EXPECT_EQ(openFile(&shared, u"c:\\shop.vdb", 0), 0);
    EXPECT_EQ(closeFile(exclusive), 1);
}

TEST_F(FileHelpersTest, PositionsReadsAndWrites)
{
    plat::HANDLE handle = 0;
    ASSERT_EQ(createFile(&handle, u"c:\\rows.dat", 1), 1);
    std::string record(392, 'r');
    EXPECT_EQ(writeFile(handle, record.data(), 392), 1);
    EXPECT_EQ(getFileSize(handle), 392);
    int end = 0;
    EXPECT_EQ(seekToEnd(handle, &end), 1);
    EXPECT_EQ(end, 392);
    // 292 bytes asked 100 bytes before the end: a failure, with the 100 bytes delivered.
    EXPECT_EQ(seekFile(handle, 292), 1);
    std::string buffer(292, '\0');
    EXPECT_EQ(readFile(handle, buffer.data(), 292), 0);
    EXPECT_EQ(buffer.substr(0, 100), std::string(100, 'r'));
    EXPECT_EQ(rewindFile(handle), 1);
    // From the start, 292 of the 392 bytes are there, so the read that just failed now succeeds.
    EXPECT_EQ(readFile(handle, buffer.data(), 292), 1);
    EXPECT_EQ(seekFile(handle, -1), 0);
    EXPECT_EQ(lockFileRegion(handle, 0, 10), 1);
    // This also covers the short read and the refused negative position above: both report failure
    // by their result alone.
    EXPECT_TRUE(m_log.lines.empty());

    // The invalid handle is an absent file: nothing is called, nothing logged.
    const plat::HANDLE none = plat::INVALID_HANDLE_VALUE;
    EXPECT_EQ(closeFile(none), 0);
    // -1 rather than 0, which is the size of an empty file.
    EXPECT_EQ(getFileSize(none), -1);
    EXPECT_EQ(seekFile(none, 0), 0);
    EXPECT_EQ(rewindFile(none), 0);
    EXPECT_EQ(seekToEnd(none, &end), 0);
    EXPECT_EQ(readFile(none, buffer.data(), 1), 0);
    EXPECT_EQ(writeFile(none, buffer.data(), 1), 0);
    EXPECT_EQ(lockFileRegion(none, 0, 1), 0);
    EXPECT_TRUE(m_log.lines.empty());

    plat::FaultFileDriver faults(plat::fileDriver());
    plat::ScopedFileDriver guard(faults);
    faults.arm({ plat::FaultOperations::Write, 1, plat::FaultKind::Shorten, plat::FaultPersistence::Once });
    EXPECT_EQ(writeFile(handle, record.data(), 100), 0);
    // The fault has to persist, because two seeks follow: a fault used up by seekFile would let
    // rewindFile succeed.
    faults.arm({ plat::FaultOperations::Seek, 1, plat::FaultKind::Fail, plat::FaultPersistence::Persistent });
    EXPECT_EQ(seekFile(handle, 0), 0);
    EXPECT_TRUE(m_log.lines.empty());
    // Unlike seekFile, rewindFile logs its failure. The message has no path in front, as the
    // helper is given just a handle.
    EXPECT_EQ(rewindFile(handle), 0);
    ASSERT_EQ(m_log.lines.size(), 1u);
    EXPECT_EQ(m_log.lines[0], u"The request could not be performed because of an I/O device error.");
    faults.disarm();
    EXPECT_EQ(closeFile(handle), 1);
}

// Sizes are read whole: a file past what a 32-bit position reaches reads as the largest size
// one does, never as a negative or wrapped one.
TEST_F(FileHelpersTest, LargeFilesDoNotWrap)
{
    write("c/large.dat", "");
    const std::filesystem::path file = host("c/large.dat");
    // 0xC0000000 would be negative as a signed 32-bit number, and 0x100000000 + 392 cut to 32 bits
    // would read as 392. Both must give 0x7FFFFFFF instead.
    for (std::uintmax_t size : { std::uintmax_t { 0xC0000000 }, std::uintmax_t { 0x100000000 } + 392 }) {
        SCOPED_TRACE(size);
        std::filesystem::resize_file(file, size);
        plat::HANDLE handle = 0;
        ASSERT_EQ(openFile(&handle, u"c:\\large.dat", 0), 1);
        EXPECT_EQ(getFileSize(handle), 0x7FFFFFFF);
        EXPECT_EQ(closeFile(handle), 1);
    }
    std::filesystem::remove(file);
}

TEST_F(FileHelpersTest, WholeFiles)
{
    write("c/a.txt", "alpha");
    write("c/b.txt", "beta");
    EXPECT_EQ(copyFile(u"c:\\a.txt", u"c:\\b.txt"), 0);
    EXPECT_EQ(copyFile(u"c:\\a.txt", u"c:\\c.txt"), 1);
    EXPECT_EQ(read("c/c.txt"), "alpha");
    // With 1 as the last argument an existing target is refused, with 0 it is replaced. The
    // refused move must leave c.txt in place, since the second move needs it.
    EXPECT_EQ(moveFile(u"c:\\c.txt", u"c:\\b.txt", 1), 0);
    EXPECT_EQ(read("c/b.txt"), "beta");
    EXPECT_EQ(moveFile(u"c:\\c.txt", u"c:\\b.txt", 0), 1);
    EXPECT_EQ(read("c/b.txt"), "alpha");
    EXPECT_EQ(deleteFile(u"c:\\b.txt"), 1);
    EXPECT_EQ(deleteFile(u"c:\\b.txt"), 0);
}

TEST_F(FileHelpersTest, FileExtension)
{
    struct Case {
        const char16_t* path;
        const char16_t* extension;
    };
    // The extension is what follows the last dot of the whole text, and backslashes do not end the
    // search, hence "d\file" for a dot in a folder name.
    const Case cases[] = {
        { u"picture.JPG", u"JPG" },
        { u"archive.tar.gz", u"gz" },
        { u"name.", u"" },
        { u"c:\\dir.d\\file", u"d\\file" },
        { u"noextension", u"" },
        { u"", u"" },
    };
    for (const auto& c : cases)
        EXPECT_TRUE(getFileExtension(c.path).equals(c.extension));
}

TEST_F(FileHelpersTest, ReadTextFile)
{
    struct Case {
        const char* name;
        std::string bytes;
        int maximum;
        const char16_t* text;
    };
    // The NUL case passes its length of 5, or the string would end at "ab" before it reached the
    // file.
    const Case cases[] = {
        { "cut at the maximum", "abcdefg", 5, u"abcde" },
        { "line ends", "one\r\ntwo\r\n", 10000, u"one\ntwo\n" },
        { "ends at NUL", std::string("ab\0cd", 5), 10, u"ab" },
        { "8-bit", "caf\xE9", 10, u"caf\u00e9" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write("c/message.txt", c.bytes);
        // The old text shows that the result replaces what was there and, for the missing file
        // below, that a failed read empties it.
        vokString text(u"old");
        // The result counts characters after conversion, not bytes read: "one\r\ntwo\r\n" has 10
        // bytes but gives 8.
        EXPECT_EQ(readTextFile(u"c:\\message.txt", text, c.maximum), std::char_traits<char16_t>::length(c.text));
        EXPECT_TRUE(text.equals(c.text));
    }
    vokString text(u"old");
    EXPECT_EQ(readTextFile(u"c:\\missing.txt", text, 10), 0);
    EXPECT_EQ(text.length(), 0);
}

TEST_F(FileHelpersTest, CreateDirectoryPath)
{
    struct Case {
        const char16_t* path;
        std::vector<std::string> created;
        std::vector<std::string> absent;
    };
    // A part with a dot is not made into a folder: pic.jpg is left out, and a.b stops the path
    // there. A last part without a dot is made even when no backslash follows it.
    const Case cases[] = {
        { u"c:\\vokgas\\images\\pic.jpg", { "c/vokgas", "c/vokgas/images" }, { "c/vokgas/images/pic.jpg" } },
        { u"c:\\temp\\scans\\", { "c/temp", "c/temp/scans" }, {} },
        { u"c:\\MorvaneBackups", { "c/morvanebackups" }, {} },
        { u"c:\\a.b\\c\\", {}, { "c/a.b", "c/a" } },
    };
    for (const auto& c : cases) {
        // The result is 1 even where no folder is made, so the checks on the host folders carry
        // the test.
        EXPECT_EQ(createDirectoryPath(c.path), 1);
        for (const auto& folder : c.created)
            EXPECT_TRUE(std::filesystem::is_directory(host(folder))) << folder;
        for (const auto& folder : c.absent)
            EXPECT_FALSE(std::filesystem::exists(host(folder))) << folder;
    }
    // The drive itself is never made.
    EXPECT_EQ(createDirectoryPath(u"q:\\x\\"), 1);
    EXPECT_FALSE(std::filesystem::exists(host("q")));
}

TEST_F(FileHelpersTest, ListDrives)
{
    std::filesystem::create_directories(host("d"));
    // The three entries put in beforehand must be gone afterwards, as the listing replaces the
    // vector's content.
    std::vector<vokDirectoryEntry> entries(3);
    EXPECT_EQ(listDrives(entries), 1);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].getName().equals(u"C:\\"));
    EXPECT_TRUE(entries[0].getPath().equals(u"C:\\"));
    EXPECT_EQ(entries[0].kind, 1);
    EXPECT_EQ(entries[0].modified.length(), 0);
    EXPECT_EQ(entries[0].size, 0);
    EXPECT_TRUE(entries[1].getName().equals(u"D:\\"));
}

TEST_F(FileHelpersTest, ListDirectory)
{
    write("c/data/shop.vdb", "12345");
    std::filesystem::create_directories(host("c/data/images"));
    // 2024-01-31 23:59:58.250 UTC.
    struct timespec times[2] = { { 1706745598, 250000000 }, { 1706745598, 250000000 } };
    // The two times are last access and last modification; 250000000 nanoseconds are the 250
    // milliseconds at the end of the expected text.
    ASSERT_EQ(utimensat(AT_FDCWD, host("c/data/shop.vdb").c_str(), times, 0), 0);
    std::time_t seconds = 1706745598;
    std::tm local {};
    localtime_r(&seconds, &local);
    char expected[64];
    // Built from local time, so the test holds in whatever time zone it runs; in UTC the text is
    // "01/31/2024  23:59:58:250". tm_mon counts from 0 and tm_year from 1900.
    std::snprintf(expected, sizeof expected, "%02d/%02d/%04d  %02d:%02d:%02d:250", local.tm_mon + 1, local.tm_mday,
        local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);

    // A closing backslash must make no difference: the entries' paths get one separator either
    // way.
    for (const char16_t* folder : { u"c:\\data", u"c:\\data\\" }) {
        std::vector<vokDirectoryEntry> entries(1);
        EXPECT_EQ(listDirectory(entries, folder), 1);
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_TRUE(entries[0].name.equals(u"images"));
        EXPECT_EQ(entries[0].kind, 1);
        EXPECT_TRUE(entries[0].path.equals(u"c:\\data\\images"));
        EXPECT_TRUE(entries[1].name.equals(u"shop.vdb"));
        EXPECT_EQ(entries[1].kind, 0);
        EXPECT_EQ(entries[1].size, 5);
        EXPECT_TRUE(entries[1].path.equals(u"c:\\data\\shop.vdb"));
        EXPECT_EQ(entries[1].modified.toUtf8(), expected);
    }
    write("c/my.data/file.txt", "x");
    std::vector<vokDirectoryEntry> entries(1);
    EXPECT_EQ(listDirectory(entries, u"c:\\my.data"), 1) << "a folder name may hold a dot";
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].path.equals(u"c:\\my.data\\file.txt"));
    EXPECT_EQ(listDirectory(entries, u"c:\\missing"), 0);
    // An empty folder text lists the current directory (C:\ here).
    EXPECT_EQ(listDirectory(entries, u""), 1);
    ASSERT_FALSE(entries.empty());
    EXPECT_TRUE(entries[0].name.equals(u"data"));
    // With no folder given, the path is the bare name, without a drive or a leading backslash.
    EXPECT_TRUE(entries[0].path.equals(u"data"));
}
