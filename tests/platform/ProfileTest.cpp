#include "support/TempRoot.h"

#include "platform/Errors.h"
#include "platform/FaultFileDriver.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

using namespace plat;

namespace {

constexpr const char16_t* kIni = u"c:\\vokgas\\vokGas.ini";

std::u16string readValue(const char16_t* section, const char16_t* key, const char16_t* fallback = u"default",
    DWORD size = 260, DWORD* count = nullptr)
{
    std::u16string buffer(size, u'#');
    DWORD copied = GetPrivateProfileStringW(section, key, fallback, buffer.data(), size, kIni);
    if (count)
        *count = copied;
    return std::u16string(buffer.c_str());
}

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
    const Case cases[] = {
        { u"CONNECTIONTYPE", u"SqlDb", u"N", u"y" },
        { u"connectionType", u"SQLDB", u"N", u"y" },
        { u"CONNECTIONTYPE", u"SqlDialect", u"fallback", u"" },
        { u"CONNECTIONTYPE", u"Quoted", u"", u"  spaced  " },
        { u"CONNECTIONTYPE", u"Single", u"", u"x" },
        { u"CONNECTIONTYPE", u"Half", u"", u"\"x" },
        { u"Connection", u"ConnectionString", u"", u"C:\\vokGas\\vokGas.vdb" },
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

TEST(Profile, BufferOf260CutsTo259)
{
    TempRoot root("profile-cut");
    std::string longValue(300, 'v');
    root.write("c/vokgas/vokgas.ini", "[Connection]\nConnectionString=" + longValue + "\n");
    DWORD count = 0;
    EXPECT_EQ(readValue(u"Connection", u"ConnectionString", u"", 260, &count), std::u16string(259, u'v'));
    EXPECT_EQ(count, 259u);
    EXPECT_EQ(readValue(u"Connection", u"Missing", std::u16string(300, u'd').c_str(), 260, &count).size(), 259u);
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
    ASSERT_TRUE(WritePrivateProfileStringW(u"CONNECTIONTYPE", u"SqlDb", nullptr, kIni));
    EXPECT_EQ(readValue(u"CONNECTIONTYPE", u"SqlDb", u"gone"), u"second");
    ASSERT_TRUE(WritePrivateProfileStringW(u"Connection", nullptr, nullptr, kIni));
    EXPECT_EQ(readValue(u"Connection", u"ConnectionString", u"gone"), u"gone");
    EXPECT_EQ(readValue(u"connectiontype", u"Multiuser", u"?"), u"?");
    // Deleting what is not there changes nothing and succeeds.
    EXPECT_TRUE(WritePrivateProfileStringW(u"Nowhere", u"x", nullptr, kIni));
}

TEST(Profile, NewFilesAreTheOwnersOnly)
{
    TempRoot root("profile-new");
    std::filesystem::create_directories(root.folder() / "c" / "vokgas");
    ASSERT_TRUE(WritePrivateProfileStringW(u"CONNECTIONTYPE", u"RebuildDatabase", u"Y", kIni));
    auto path = root.folder() / "c" / "vokgas" / "vokgas.ini";
    EXPECT_EQ(root.read("c/vokgas/vokgas.ini"), "[CONNECTIONTYPE]\r\nRebuildDatabase=Y\r\n");
    auto permissions = std::filesystem::status(path).permissions();
    EXPECT_EQ(permissions & std::filesystem::perms::all,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(readValue(u"connectiontype", u"rebuilddatabase"), u"Y");
    // A file's own permissions survive a write.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read);
    ASSERT_TRUE(WritePrivateProfileStringW(u"CONNECTIONTYPE", u"RebuildDatabase", u"N", kIni));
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
    auto utf16 = [](std::u16string_view text) {
        std::string bytes = "\xFF\xFE";
        for (char16_t unit : text) {
            bytes.push_back(static_cast<char>(unit & 0xFF));
            bytes.push_back(static_cast<char>(unit >> 8));
        }
        return bytes;
    };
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
    const Case cases[] = {
        { u"Connection", u"ConnectionString", u"x\r\n[CONNECTIONTYPE]\r\nSqlDb=Y" },
        { u"Connection", u"Key\nSqlDb", u"Y" },
        { u"Connection", u"a=b", u"Y" },
        { u"Connection", u"[x]", u"Y" },
        { u"Conn]ection", u"Key", u"Y" },
        { u"", u"Key", u"Y" },
        { nullptr, u"Key", u"Y" },
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(WritePrivateProfileStringW(c.section, c.key, c.value, kIni));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    EXPECT_EQ(root.read("c/vokgas/vokgas.ini"), kSettings);
}

TEST(Profile, FaultSweepLeavesTheOldFileOrTheNewOne)
{
    TempRoot root("profile-fault");
    FaultFileDriver faults(fileDriver());
    ScopedFileDriver guard(faults);
    for (FaultPersistence persistence : { FaultPersistence::Once, FaultPersistence::Persistent }) {
        for (FaultKind kind : { FaultKind::Fail, FaultKind::Shorten }) {
            for (int countdown = 1;; ++countdown) {
                SCOPED_TRACE(countdown);
                root.write("c/vokgas/vokgas.ini", kSettings);
                faults.arm({ FaultOperations::All, countdown, kind, persistence });
                BOOL written = WritePrivateProfileStringW(u"CONNECTIONTYPE", u"SqlDialect", u"DB2", kIni);
                int injected = faults.injectedCount();
                faults.disarm();
                std::string after = root.read("c/vokgas/vokgas.ini");
                if (written) {
                    std::string expected = kSettings;
                    expected.replace(expected.find("SqlDialect="), 11, "SqlDialect=DB2");
                    EXPECT_EQ(after, expected);
                } else {
                    EXPECT_EQ(after, kSettings);
                }
                // No scratch file is left behind.
                EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.folder() / "c" / "vokgas"), {}), 1);
                if (injected == 0) {
                    EXPECT_TRUE(written);
                    break;
                }
            }
        }
    }
}
