/*
 * Checks reading and writing of ini files through the Win32 profile calls, on real files below a
 * temporary root where the folder "c" plays drive c:. A typical test writes exact bytes, makes a
 * call on kIni, and then compares either the value read back or the whole file byte for byte.
 * Together the cases fix which file, section and line is meant when several match, how values are
 * trimmed and cut, and that a write leaves other bytes alone. A fault sweep adds that a failed
 * write leaves the old file whole.
 */
#include "support/TempRoot.h"
#include "support/TestSupport.h"

#include "platform/Errors.h"
#include "platform/FaultFileDriver.h"
#include "platform/Profile.h"
#include "support/FaultSweep.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <vector>

using namespace plat;

namespace {

// Spelled with a capital G while most tests store vokgas.ini, so they also rely on the name being
// matched without regard to case.
constexpr const char16_t* kIni = u"c:\\vokgas\\vokGas.ini";

// The buffer starts full of '#', so text that was never written or terminated shows up in the
// comparison. The result stops at the first NUL, while count receives the length the call
// reported, which lets a test compare the two.
std::u16string readValue(const char16_t* section, const char16_t* key, const char16_t* fallback = u"default",
    DWORD size = 260, DWORD* count = nullptr)
{
    std::u16string buffer(size, u'#');
    DWORD copied = GetPrivateProfileStringW(section, key, fallback, buffer.data(), size, kIni);
    if (count)
        *count = copied;
    return std::u16string(buffer.c_str());
}

// Holds the awkward forms on purpose: blanks around '=', an empty value, paired and unpaired
// quotes, a key repeated in another case, a section name padded with blanks, and a second section
// differing from the first only in case.
const char kSettings[] = "; connection settings\r\n"
                         "[CONNECTIONTYPE]\r\n"
                         "SqlDb = y \r\n"
                         "SqlDialect=\r\n"
                         "Quoted=\"  spaced  \"\r\n"
                         "Single='x'\r\n"
                         "Half=\"x\r\n"
                         "sqldb=second\r\n"
                         "\r\n"
                         "[ Connection ]\r\n"
                         "ConnectionString=C:\\vokGas\\vokGas.vdb\r\n"
                         "[connectiontype]\r\n"
                         "Multiuser=Y\r\n";

}

TEST(Profile, ReadsValuesIgnoringCase)
{
    TempRoot root("profile-read");
    root.write("c/vokgas/vokgas.ini", kSettings);
    struct Case {
        const char16_t* section;
        const char16_t* key;
        const char16_t* fallback;
        const char16_t* expected;
    };
    // An empty value still counts as found, so SqlDialect gives "" and not the fallback. One
    // matching pair of quotes is dropped and the blanks inside it stay, whereas the lone quote of
    // Half is kept as text. Blanks around the names asked for are ignored, a fallback loses its
    // trailing blanks, and a null fallback reads as "".
    const Case cases[] = {
        { u"CONNECTIONTYPE", u"SqlDb", u"N", u"y" },
        { u"connectionType", u"SQLDB", u"N", u"y" },
        { u"CONNECTIONTYPE", u"SqlDialect", u"fallback", u"" },
        { u"CONNECTIONTYPE", u"Quoted", u"", u"  spaced  " },
        { u"CONNECTIONTYPE", u"Single", u"", u"x" },
        { u"CONNECTIONTYPE", u"Half", u"", u"\"x" },
        { u"Connection", u"ConnectionString", u"", u"C:\\vokGas\\vokGas.vdb" },
        { u" Connection\t", u"\tConnectionString ", u"", u"C:\\vokGas\\vokGas.vdb" },
        // Only the first of two sections of one name counts.
        { u"CONNECTIONTYPE", u"Multiuser", u"N", u"N" },
        { u"CONNECTIONTYPE", u"Missing", u"127.0.0.1", u"127.0.0.1" },
        { u"Nowhere", u"SqlDb", u"dflt  ", u"dflt" },
        { u"Nowhere", u"SqlDb", nullptr, u"" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key, c.key + std::char_traits<char16_t>::length(c.key)));
        EXPECT_EQ(readValue(c.section, c.key, c.fallback), c.expected);
    }
}

TEST(Profile, ReadsTheFileWhateverTheCaseOfItsName)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> files; // below the root, with their value
        const char16_t* expected;
    };
    // The order of choice is the all lower-case name, then the name as given, then any other
    // spelling. The last two cases need both files side by side, which takes a file system that
    // tells upper from lower case.
    const Case cases[] = {
        { "lower case", { { "c/vokgas/vokgas.ini", "lower" } }, u"lower" },
        { "as the program names it", { { "c/vokgas/vokGas.ini", "given" } }, u"given" },
        { "folder and file in other cases", { { "c/VOKGAS/VokGas.INI", "other" } }, u"other" },
        { "the lower-case file first", { { "c/vokgas/VOKGAS.INI", "upper" }, { "c/vokgas/vokgas.ini", "lower" } }, u"lower" },
        { "then the name as given", { { "c/vokgas/VOKGAS.INI", "upper" }, { "c/vokgas/vokGas.ini", "given" } }, u"given" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh root for each case, as a file left from an earlier one could win the choice.
        TempRoot root("profile-case");
        for (const auto& [name, value] : c.files)
            root.write(name, std::string("[Connection]\r\nConnectionString=") + value + "\r\n");
        EXPECT_EQ(readValue(u"Connection", u"ConnectionString"), c.expected);
        // A read that finds its file reports success here, in contrast to the missing file further
        // down.
        EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    }
}

TEST(Profile, BufferOf260CutsTo259)
{
    TempRoot root("profile-cut");
    // Longer than the buffer of 260, of which one place goes to the terminator: 259 characters
    // arrive, and the returned count leaves the terminator out.
    std::string longValue(300, 'v');
    root.write("c/vokgas/vokgas.ini", "[Connection]\nConnectionString=" + longValue + "\n");
    DWORD count = 0;
    EXPECT_EQ(readValue(u"Connection", u"ConnectionString", u"", 260, &count), std::u16string(259, u'v'));
    EXPECT_EQ(count, 259u);
    // A fallback that is too long is cut by the same rule as a value from the file.
    EXPECT_EQ(readValue(u"Connection", u"Missing", std::u16string(300, u'd').c_str(), 260, &count).size(), 259u);
    // With room for the terminator alone, the text is empty and the count zero.
    EXPECT_EQ(readValue(u"Connection", u"ConnectionString", u"", 1, &count), u"");
    EXPECT_EQ(count, 0u);
}

TEST(Profile, MissingFileGivesTheDefault)
{
    TempRoot root("profile-missing");
    DWORD count = 0;
    EXPECT_EQ(readValue(u"Connection", u"ServerIPAddress", u"127.0.0.1", 260, &count), u"127.0.0.1");
    EXPECT_EQ(count, 9u);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // A path outside the root is no file either.
    WCHAR buffer[16];
    EXPECT_EQ(GetPrivateProfileStringW(u"a", u"b", u"d", buffer, 16, u"c:\\..\\..\\etc\\x.ini"), 1u);
    EXPECT_EQ(std::u16string(buffer), u"d");
}

TEST(Profile, WritingKeepsTheOtherLines)
{
    TempRoot root("profile-write");
    root.write("c/vokgas/vokgas.ini", kSettings);
    // The three writes take three paths. A new key goes below the section's last entry, ahead of
    // the blank line; an existing key gets its new value but keeps its own spelling, SqlDialect;
    // an unknown section is added at the end of the file.
    ASSERT_TRUE(WritePrivateProfileStringW(u"connectiontype", u"REBUILDDATABASE", u"N", kIni));
    ASSERT_TRUE(WritePrivateProfileStringW(u"CONNECTIONTYPE", u"sqldialect", u"POSTGRES", kIni));
    ASSERT_TRUE(WritePrivateProfileStringW(u"Mail", u"Server", u"localhost", kIni));
    EXPECT_EQ(root.read("c/vokgas/vokgas.ini"),
        "; connection settings\r\n"
        "[CONNECTIONTYPE]\r\n"
        "SqlDb = y \r\n"
        "SqlDialect=POSTGRES\r\n"
        "Quoted=\"  spaced  \"\r\n"
        "Single='x'\r\n"
        "Half=\"x\r\n"
        "sqldb=second\r\n"
        "REBUILDDATABASE=N\r\n"
        "\r\n"
        "[ Connection ]\r\n"
        "ConnectionString=C:\\vokGas\\vokGas.vdb\r\n"
        "[connectiontype]\r\n"
        "Multiuser=Y\r\n"
        "[Mail]\r\n"
        "Server=localhost\r\n");
    // Deleting a key deletes every line of it in the section: none comes back.
    ASSERT_TRUE(WritePrivateProfileStringW(u"CONNECTIONTYPE", u"SqlDb", nullptr, kIni));
    // Both "SqlDb = y" and "sqldb=second" have to go; with only the first removed, this would read
    // "second".
    EXPECT_EQ(readValue(u"CONNECTIONTYPE", u"SqlDb", u"gone"), u"gone");
    // A null key removes the section with its header and all its entries.
    ASSERT_TRUE(WritePrivateProfileStringW(u"Connection", nullptr, nullptr, kIni));
    EXPECT_EQ(readValue(u"Connection", u"ConnectionString", u"gone"), u"gone");
    // The first [CONNECTIONTYPE] still stands with its other keys, so the later copy that holds
    // Multiuser remains hidden.
    EXPECT_EQ(readValue(u"connectiontype", u"Multiuser", u"?"), u"?");
    // Deleting what is not there changes nothing and succeeds.
    EXPECT_TRUE(WritePrivateProfileStringW(u"Nowhere", u"x", nullptr, kIni));
}

TEST(Profile, NewFilesAreTheOwnersOnly)
{
    TempRoot root("profile-new");
    // Only the folder is made, so the write must create the file. It does so under the lower-case
    // name, although kIni says vokGas.ini.
    std::filesystem::create_directories(root.folder() / "c" / "vokgas");
    ASSERT_TRUE(WritePrivateProfileStringW(u"CONNECTIONTYPE", u"RebuildDatabase", u"Y", kIni));
    auto path = root.folder() / "c" / "vokgas" / "vokgas.ini";
    EXPECT_EQ(root.read("c/vokgas/vokgas.ini"), "[CONNECTIONTYPE]\r\nRebuildDatabase=Y\r\n");
    auto permissions = std::filesystem::status(path).permissions();
    // The mask keeps just the read, write and execute bits, which must be 0600.
    EXPECT_EQ(permissions & std::filesystem::perms::all,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(readValue(u"connectiontype", u"rebuilddatabase"), u"Y");
    // A file's own permissions survive a write.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read);
    ASSERT_TRUE(WritePrivateProfileStringW(u"CONNECTIONTYPE", u"RebuildDatabase", u"N", kIni));
    // A new file would get 0600, so the group bit can only be there because the old file's mode
    // was carried over.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::group_read,
        std::filesystem::perms::group_read);
}

TEST(Profile, EncodingsAreReadAndKept)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string after;
    };
    // Puts the byte order mark FF FE first, then each unit with its low byte ahead: U+00E9 becomes
    // E9 00.
    auto utf16 = [](std::u16string_view text) {
        std::string bytes = "\xFF\xFE";
        for (char16_t character : text) {
            bytes.push_back(static_cast<char>(character & 0xFF));
            bytes.push_back(static_cast<char>(character >> 8));
        }
        return bytes;
    };
    // The added line follows the file in encoding and line end. The letter U+00E8 is stored as E8
    // 00 in UTF-16, C3 A8 in UTF-8 and E8 in 8-bit text. The file without a final line end gets
    // one between the two entries but still none at the end. In the 8-bit case, E9 followed by a
    // carriage return is no valid UTF-8.
    const Case cases[] = {
        { "utf-16", utf16(u"[Company]\r\nName=Caf\u00e9\r\n"), utf16(u"[Company]\r\nName=Caf\u00e9\r\nCity=S\u00e8te\r\n") },
        { "utf-8 with mark", "\xEF\xBB\xBF[Company]\nName=Caf\xC3\xA9\n",
            "\xEF\xBB\xBF[Company]\nName=Caf\xC3\xA9\nCity=S\xC3\xA8te\n" },
        { "utf-8", "[Company]\nName=Caf\xC3\xA9", "[Company]\nName=Caf\xC3\xA9\nCity=S\xC3\xA8te" },
        { "8-bit", "[Company]\r\nName=Caf\xE9\r\n", "[Company]\r\nName=Caf\xE9\r\nCity=S\xE8te\r\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempRoot root("profile-encoding");
        root.write("c/vokgas/vokgas.ini", c.bytes);
        EXPECT_EQ(readValue(u"company", u"name"), u"Caf\u00e9");
        ASSERT_TRUE(WritePrivateProfileStringW(u"Company", u"City", u"S\u00e8te", kIni));
        EXPECT_EQ(root.read("c/vokgas/vokgas.ini"), c.after);
    }
}

TEST(Profile, RefusesTextThatWouldAddLines)
{
    TempRoot root("profile-refuse");
    root.write("c/vokgas/vokgas.ini", kSettings);
    struct Case {
        const char16_t* section;
        const char16_t* key;
        const char16_t* value;
    };
    // Each entry would break the line structure or can't be stored. The first value would open a
    // second [CONNECTIONTYPE] with its own SqlDb, and the key "a=b" would leave "a=b=Y", where the
    // key's end is unclear. A missing or empty section name gives the entry no place, and half a
    // surrogate pair has no valid encoding.
    const Case cases[] = {
        { u"Connection", u"ConnectionString", u"x\r\n[CONNECTIONTYPE]\r\nSqlDb=Y" },
        { u"Connection", u"Key\nSqlDb", u"Y" },
        { u"Connection", u"a=b", u"Y" },
        { u"Connection", u"[x]", u"Y" },
        { u"Conn]ection", u"Key", u"Y" },
        { u"", u"Key", u"Y" },
        { nullptr, u"Key", u"Y" },
        { u"Connection", u"Key", u"half \xD800 a pair" },
        { u"Connection", u"\xDC00", u"Y" },
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(WritePrivateProfileStringW(c.section, c.key, c.value, kIni));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    // None of the refused calls may have touched the file, so one comparison after the loop is
    // enough.
    EXPECT_EQ(root.read("c/vokgas/vokgas.ini"), kSettings);
}

TEST(Profile, FaultSweepLeavesTheOldFileOrTheNewOne)
{
    TempRoot root("profile-fault");
    const testing_support::FaultSweep sweeps[] = {
        testing_support::kFailOnce,
        testing_support::kShortenOnce,
        testing_support::kFailFromThenOn,
        { "shorten from then on", FaultKind::Shorten, FaultPersistence::Persistent },
    };
    for (const auto& sweep : sweeps) {
        testing_support::sweepFaults(sweep, FaultOperations::All, [&](testing_support::FaultRun& run) {
            // The root is shared by all runs, so each one has to start from the original bytes
            // again.
            root.write("c/vokgas/vokgas.ini", kSettings);
            // Only the write itself runs under the fault; preparing the file and reading it back
            // stay outside.
            BOOL written = run.underFault([] { return WritePrivateProfileStringW(u"CONNECTIONTYPE", u"SqlDialect", u"DB2", kIni); });
            std::string after = root.read("c/vokgas/vokgas.ini");
            // The return value must agree with the disk: true means the complete new file, false
            // the old one unchanged, and nothing in between is accepted.
            if (written) {
                std::string expected = kSettings;
                // "SqlDialect=" is 11 characters long, and its value was empty, so replacing those
                // characters gives the whole expected line.
                expected.replace(expected.find("SqlDialect="), 11, "SqlDialect=DB2");
                EXPECT_EQ(after, expected);
            } else {
                EXPECT_EQ(after, kSettings);
            }
            // No scratch file is left behind.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.folder() / "c" / "vokgas"), {}), 1);
            // Without this, a write that failed every time would pass the checks above.
            if (!run.injected()) {
                EXPECT_TRUE(written);
            }
        });
    }
}

namespace {

// Low byte first after the mark, so '[' becomes 5B 00. One of the cases below adds a single stray
// byte to the result.
std::string utf16File(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    for (char16_t character : text) {
        bytes.push_back(static_cast<char>(character & 0xFF));
        bytes.push_back(static_cast<char>(character >> 8));
    }
    return bytes;
}

}

// A section that appears twice is the first one for every call: reads and writes see only
// it, a deleted key or section does not come back from a later copy.
TEST(Profile, DuplicatedSectionsAndKeysTheFirstWins)
{
    const std::string file = "[A]\r\nk=1\r\nk=2\r\n[B]\r\nx=1\r\n[a]\r\nk=3\r\nonly=second\r\n";
    struct Case {
        const char* name;
        const char16_t* key; // null deletes the section
        const char16_t* value; // null deletes the key
        const char16_t* readKey;
        const char16_t* read;
        std::string after;
    };
    // Deleting key k removes k=1 and k=2 but leaves the header [A], which keeps hiding k=3 in the
    // later copy. Deleting the section has to take both copies, because otherwise [a] would become
    // the first one and "only" would suddenly be readable.
    const Case cases[] = {
        { "a key only in the later copy is not read", u"other", u"o", u"only", u"default",
            "[A]\r\nk=1\r\nk=2\r\nother=o\r\n[B]\r\nx=1\r\n[a]\r\nk=3\r\nonly=second\r\n" },
        { "and a write of it goes to the first", u"only", u"first", u"only", u"first",
            "[A]\r\nk=1\r\nk=2\r\nonly=first\r\n[B]\r\nx=1\r\n[a]\r\nk=3\r\nonly=second\r\n" },
        { "the first line of a key is the one written", u"k", u"9", u"k", u"9",
            "[A]\r\nk=9\r\nk=2\r\n[B]\r\nx=1\r\n[a]\r\nk=3\r\nonly=second\r\n" },
        { "a deleted key is gone from the section", u"k", nullptr, u"k", u"default",
            "[A]\r\n[B]\r\nx=1\r\n[a]\r\nk=3\r\nonly=second\r\n" },
        { "a deleted section is gone in every copy", nullptr, nullptr, u"only", u"default", "[B]\r\nx=1\r\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempRoot root("profile-duplicates");
        root.write("c/vokgas/vokgas.ini", file);
        // Of the three lines for k, the first in the first section answers.
        EXPECT_EQ(readValue(u"a", u"k"), u"1");
        ASSERT_TRUE(WritePrivateProfileStringW(u"A", c.key, c.value, kIni));
        EXPECT_EQ(root.read("c/vokgas/vokgas.ini"), c.after);
        EXPECT_EQ(readValue(u"A", c.readKey), c.read);
        EXPECT_EQ(readValue(u"B", u"x"), u"1");
    }
}

// A write changes the bytes of the line it writes and no others, whatever the file holds:
// stray bytes, another line end, an odd last byte, a NUL. What it writes reads back as written.
TEST(Profile, BytesThatAreNotChangedStay)
{
    struct Case {
        const char* name;
        // A std::string and not a pointer, because one case contains a NUL. That case passes its
        // length, 14 bytes before and 19 after the five bytes of "B=2" and its line end are added.
        std::string bytes;
        const char16_t* key;
        const char16_t* value;
        std::string after;
        const char16_t* readKey;
        std::u16string read;
    };
    // Encoding is decided line by line: C3 A9 reads as one letter, while E9 74 E9 is not valid
    // UTF-8 and reads as three 8-bit ones. The pair U+00C3 U+00A9 shows why new text isn't simply
    // stored as 8-bit: its bytes C3 A9 would read back as U+00E9, so C3 83 C2 A9 is written. In
    // the UTF-16 case the new line goes before the odd last byte, which stays at the end.
    const Case cases[] = {
        { "utf-8 with one 8-bit line", "[S]\r\nName=Caf\xC3\xA9\r\nOld=\xE9t\xE9\r\n", u"New", u"\u20ACuro",
            "[S]\r\nName=Caf\xC3\xA9\r\nOld=\xE9t\xE9\r\nNew=\xE2\x82\xAC"
            "uro\r\n",
            u"Name", u"Caf\u00E9" },
        { "the 8-bit line reads as 8-bit", "[S]\r\nName=Caf\xC3\xA9\r\nOld=\xE9t\xE9\r\n", u"New", u"\u20ACuro",
            "[S]\r\nName=Caf\xC3\xA9\r\nOld=\xE9t\xE9\r\nNew=\xE2\x82\xAC"
            "uro\r\n",
            u"Old", u"\u00E9t\u00E9" },
        { "and the new text as written", "[S]\r\nOld=\xE9t\xE9\r\n", u"New", u"\u20ACuro",
            "[S]\r\nOld=\xE9t\xE9\r\nNew=\xE2\x82\xAC"
            "uro\r\n",
            u"New", u"\u20ACuro" },
        { "8-bit text that would read as utf-8 is written as utf-8", "[S]\r\nOld=\xE9\r\n", u"New", u"\u00C3\u00A9",
            "[S]\r\nOld=\xE9\r\nNew=\xC3\x83\xC2\xA9\r\n", u"New", u"\u00C3\u00A9" },
        { "a bad byte after the mark", "\xEF\xBB\xBF[S]\nA=\xFF\n", u"B", u"1", "\xEF\xBB\xBF[S]\nA=\xFF\nB=1\n", u"A",
            u"\u00FF" },
        { "line ends of both kinds", "[S]\r\nA=1\nB=2\r\n", u"A", u"3", "[S]\r\nA=3\nB=2\r\n", u"B", u"2" },
        { "an odd last byte of utf-16", utf16File(u"[S]\r\nA=1\r\n") + "\x41", u"B", u"2",
            utf16File(u"[S]\r\nA=1\r\nB=2\r\n") + "\x41", u"A", u"1" },
        { "a NUL ends the value", std::string("[S]\r\nA=ab\0cd\r\n", 14), u"B", u"2",
            std::string("[S]\r\nA=ab\0cd\r\nB=2\r\n", 19), u"A", u"ab" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempRoot root("profile-bytes");
        root.write("c/vokgas/vokgas.ini", c.bytes);
        ASSERT_TRUE(WritePrivateProfileStringW(u"S", c.key, c.value, kIni));
        EXPECT_EQ(root.read("c/vokgas/vokgas.ini"), c.after);
        DWORD count = 0;
        EXPECT_EQ(readValue(u"S", c.readKey, u"", 260, &count), c.read);
        // For the value with a NUL this demands 2, the length of "ab", and not the 5 units stored
        // on the line.
        EXPECT_EQ(count, c.read.size()) << "the length is that of the text the caller sees";
    }
}

// Inputs the ini fuzzer found, each with the section it wrote to: a written key reads back and
// a deleted one reads as missing.
TEST(Profile, FuzzerFindingsReadWhatWasWritten)
{
    struct Case {
        const char* file;
        const char16_t* section;
    };
    const Case cases[] = {
        // A write trimmed the section's name and a read did not.
        { "profile/blank-before-section-name.ini", u"\t4" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempRoot root("profile-found");
        // Binary mode keeps the recorded bytes exactly as they are.
        std::ifstream in(testing_support::fixturePath(c.file), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // A fixture that can't be opened yields an empty string, and the round trip below could
        // then pass without testing anything.
        ASSERT_FALSE(bytes.empty());
        root.write("c/vokgas/vokgas.ini", bytes);
        ASSERT_TRUE(WritePrivateProfileStringW(c.section, u"FuzzKey", u"fuzz value", kIni));
        EXPECT_EQ(readValue(c.section, u"FuzzKey"), u"fuzz value");
        ASSERT_TRUE(WritePrivateProfileStringW(c.section, u"FuzzKey", nullptr, kIni));
        EXPECT_EQ(readValue(c.section, u"FuzzKey"), u"default");
    }
}
