/*
 * Checks C stdio streams opened by _wfopen on drive-letter paths, along with the directory,
 * removal and path-splitting calls beside them. TempRoot maps such a path to a real file,
 * "c:\shop.log" to "c/shop.log", so a test can write through one side and compare raw bytes on the
 * other. A stream has to be closed before its file is compared, since stdio may still hold the
 * last bytes.
 */
#include "support/TempRoot.h"

#include "platform/Errors.h"
#include "platform/FaultFileDriver.h"
#include "platform/Files.h"
#include "platform/Streams.h"

#include <gtest/gtest.h>

using namespace plat;

TEST(Streams, TextModeWritesAndReadsLineEnds)
{
    TempRoot root("streams-text");
    {
        FileStream log(_wfopen(u"c:\\shop.log", u"wt+"));
        ASSERT_TRUE(log);
        EXPECT_GE(std::fputs("one\ntwo\n", log.get()), 0);
    }
    // The block's end closed the stream and wrote out its buffer. Text mode turned each LF into CR
    // LF, so 8 characters became 10 bytes.
    EXPECT_EQ(root.read("c/shop.log"), "one\r\ntwo\r\n");
    {
        // The name differs in case yet has to reach the same file, and "a" has to add to it.
        FileStream log(_wfopen(u"c:\\SHOP.LOG", u"at"));
        ASSERT_TRUE(log);
        EXPECT_GE(std::fputs("three\n", log.get()), 0);
    }
    EXPECT_EQ(root.read("c/shop.log"), "one\r\ntwo\r\nthree\r\n");

    // A lone CR stays; CR LF becomes LF, also where a read splits the pair.
    root.write("c/message.txt", "a\r\nb\rc\r\n\r\nd\r");
    FileStream text(_wfopen(u"c:\\message.txt", u"rt+"));
    ASSERT_TRUE(text);
    // Must come before the first read. Cut in twos the text begins "a\r", "\nb", so the first CR
    // LF falls across two reads.
    std::setvbuf(text.get(), nullptr, _IOFBF, 2);
    std::string read;
    for (int c = std::fgetc(text.get()); c != EOF; c = std::fgetc(text.get()))
        read += static_cast<char>(c);
    EXPECT_EQ(read, "a\nb\rc\n\nd\r");
}

TEST(Streams, BinaryModeSeeksAndKeepsBytes)
{
    TempRoot root("streams-binary");
    FileStream rows(_wfopen(u"c:\\drec1.vrs", u"wb+"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(std::fwrite("A\nB\r\n", 1, 5, rows.get()), 5u);
    // C requires a seek between writing and reading on an update stream. Offset 2 is the "B", and
    // the three bytes from there end at 5.
    ASSERT_EQ(std::fseek(rows.get(), 2, SEEK_SET), 0);
    char buffer[3] {};
    ASSERT_EQ(std::fread(buffer, 1, 3, rows.get()), 3u);
    EXPECT_EQ(std::string(buffer, 3), "B\r\n");
    EXPECT_EQ(std::ftell(rows.get()), 5);
    rows.reset();
    EXPECT_EQ(root.read("c/drec1.vrs"), "A\nB\r\n");
}

TEST(Streams, OpenFailuresAndModes)
{
    TempRoot root("streams-modes");
    // Cleared so that an older ENOENT cannot satisfy the check.
    errno = 0;
    EXPECT_EQ(_wfopen(u"c:\\missing.txt", u"rt+"), nullptr);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(_wfopen(u"c:\\x.txt", u"q"), nullptr);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(_wfopen(u"c:\\..\\..\\x.txt", u"w"), nullptr);
    root.write("c/held.vdb", "x");
    // Share mode 0 refuses any other open until this handle is closed.
    HANDLE held = CreateFileW(u"c:\\held.vdb", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, 0);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(_wfopen(u"c:\\held.vdb", u"rb"), nullptr);
    EXPECT_TRUE(CloseHandle(held));
    // "rt+" needs write access: a read-only file is not read.
    auto readOnly = root.write("c/readonly.txt", "text");
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
    // Root passes permission checks, so the refusal can be expected only from other users.
    if (geteuid() != 0) {
        EXPECT_EQ(_wfopen(u"c:\\readonly.txt", u"rt+"), nullptr);
    }
    FileStream plain(_wfopen(u"c:\\readonly.txt", u"r"));
    EXPECT_TRUE(plain);
    EXPECT_EQ(_wmkdir(u"c:\\temp"), 0);
    EXPECT_EQ(_wmkdir(u"c:\\temp"), -1);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(_wremove(u"c:\\missing.txt"), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST(Streams, WriteFaultsReachTheStream)
{
    TempRoot root("streams-fault");
    FaultFileDriver faults(fileDriver());
    // Destruction runs backwards: the stream closes while the fault driver is still installed,
    // then the guard ends, then the driver goes.
    ScopedFileDriver guard(faults);
    FileStream rows(_wfopen(u"c:\\drec2.vrs", u"wb+"));
    ASSERT_TRUE(rows);
    // Armed after the open, so that the open itself cannot meet the fault.
    faults.arm({ FaultOperations::Write, 1, FaultKind::Fail, FaultPersistence::Persistent });
    // Four bytes normally stay in the stdio buffer, so the result says nothing yet; the flush
    // carries them to the driver and reports the failure.
    std::fwrite("abcd", 1, 4, rows.get());
    EXPECT_NE(std::fflush(rows.get()), 0);
    EXPECT_GE(faults.injectedCount(), 1);
    faults.disarm();
}

TEST(Streams, SplitPath)
{
    struct Case {
        const char16_t* path;
        const char16_t* drive;
        const char16_t* dir;
        const char16_t* name;
        const char16_t* ext;
    };
    // The four parts joined give the path back: the drive keeps its colon, the directory its last
    // slash, the extension its dot. Only the last dot after the last slash starts an extension, so
    // "d:/a.b/c" has none.
    const Case cases[] = {
        { u"C:\\data\\shop.xyz", u"C:", u"\\data\\", u"shop", u".xyz" },
        { u"shop.vdb", u"", u"", u"shop", u".vdb" },
        { u"c:shop", u"c:", u"", u"shop", u"" },
        { u"d:/a.b/c", u"d:", u"/a.b/", u"c", u"" },
        { u"x\\archive.tar.gz", u"", u"x\\", u"archive.tar", u".gz" },
        { u"c:\\folder\\", u"c:", u"\\folder\\", u"", u"" },
    };
    for (const auto& c : cases) {
        WCHAR drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
        _wsplitpath(c.path, drive, dir, name, ext);
        EXPECT_EQ(std::u16string(drive), c.drive);
        EXPECT_EQ(std::u16string(dir), c.dir);
        EXPECT_EQ(std::u16string(name), c.name);
        EXPECT_EQ(std::u16string(ext), c.ext);
    }
    // "C:\" takes three characters and a terminator, so 4 is just enough and 3 fails.
    WCHAR cwd[4];
    EXPECT_EQ(_wgetcwd(cwd, 4), cwd);
    EXPECT_EQ(std::u16string(cwd), u"C:\\");
    EXPECT_EQ(_wgetcwd(cwd, 3), nullptr);
}
