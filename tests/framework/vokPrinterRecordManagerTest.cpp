/*
 * Saves and loads printer lists through the manager and checks the raw bytes of its file. The file
 * starts with a 4-byte count, followed by records of 1096 bytes, each written at its own place.
 * The fixture points the application folder into the test root before it makes the manager, and
 * empties the recorded message boxes, so that a test can tell silent failures from reported ones.
 * Fixture files supply the expected bytes as well as input to damage.
 */
#include "framework/vokPrinterRecordManager.h"

#include "framework/FileHelpers.h"
#include "framework/vokApplication.h"
#include "platform/FaultFileDriver.h"
#include "platform/MessageBox.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<char>;

Bytes readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

vokPrinterRecord printer(const char16_t* name, int receipt, int active, int type, const char16_t* port)
{
    vokPrinterRecord record;
    record.name = name;
    record.receipt = receipt;
    record.active = active;
    record.type = type;
    record.port = port;
    return record;
}

// Two records that differ in every field, so a field that is mixed up or read from the wrong
// record shows.
const vokPrinterRecord kReportPrinter = printer(u"Report Printer", 0, 1, 10, u"LPT1");
const vokPrinterRecord kStationPrinter = printer(u"Station Printer", 1, 1, 11, u"LPT2");

// The application folder c:\vokgas under the test root, without a printers file.
class PrintersFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before the manager is made further down, since the application folder
        // decides which file the manager works on.
        theApplication.init(u"GASSTATION", u"c:\\vokgas", u"c:\\vokgas\\images");
        std::filesystem::create_directories(m_folder);
        std::filesystem::remove(file());
        plat::defaultMessageBoxes().clear();
        // The manager takes its path from the application folder when it is made.
        m_manager = std::make_unique<vokPrinterRecordManager>();
    }

    // The printers file on disk, whatever the case of its name.
    std::filesystem::path file() const
    {
        // Searches the folder and compares in lower case, because a case-sensitive file system
        // tells vokPrinters.dat from vokprinters.dat.
        for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
            std::string name = entry.path().filename().string();
            for (char& c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (name == "vokprinters.dat")
                return entry.path();
        }
        // No such file yet: the path returned serves as the target for a copy, and removing it
        // does nothing.
        return m_folder / "vokprinters.dat";
    }

    // Replaces whatever printers file is there, under the name it already has, so that two files
    // differing only in case never stand side by side.
    void installFixture(const char* name)
    {
        std::filesystem::copy_file(std::filesystem::path(VOKGAS_FIXTURES_DIR) / name, file(),
            std::filesystem::copy_options::overwrite_existing);
    }

    void expectEqual(const vokPrinterRecord& got, const vokPrinterRecord& want)
    {
        EXPECT_EQ(got.name.toUtf8(), want.name.toUtf8());
        EXPECT_EQ(got.receipt, want.receipt);
        EXPECT_EQ(got.active, want.active);
        EXPECT_EQ(got.type, want.type);
        EXPECT_EQ(got.port.toUtf8(), want.port.toUtf8());
    }

    // Where c:\vokgas lies on the host's disk; the tests use this path to reach the file behind
    // the manager's back.
    std::filesystem::path m_folder { testing_support::testRoot() / "c" / "vokgas" };
    std::unique_ptr<vokPrinterRecordManager> m_manager;
};

}

TEST_F(PrintersFileTest, TwoRecordsMakeTheFileByteForByte)
{
    ASSERT_EQ(m_manager->savePrinters({ kReportPrinter, kStationPrinter }), 1);
    Bytes written = readBytes(file());
    // 4 bytes of count and 2 records of 1096 bytes: 4 + 2 * 1096 = 2196.
    EXPECT_EQ(written.size(), 2196u);
    EXPECT_EQ(written, readBytes(std::filesystem::path(VOKGAS_FIXTURES_DIR) / "printers-two.dat"));

    std::vector<vokPrinterRecord> loaded;
    ASSERT_EQ(m_manager->loadPrinters(loaded), 1);
    ASSERT_EQ(loaded.size(), 2u);
    expectEqual(loaded[0], kReportPrinter);
    expectEqual(loaded[1], kStationPrinter);
    EXPECT_TRUE(plat::defaultMessageBoxes().asked().empty());
}

// A save overwrites from the start and does not shorten the file. The second save touches the
// count and the first record, 1100 bytes, and the second record's 1096 bytes stay behind it.
TEST_F(PrintersFileTest, ASecondShorterSaveLeavesTheOldBytesAfterItsRecords)
{
    ASSERT_EQ(m_manager->savePrinters({ kReportPrinter, kStationPrinter }), 1);
    ASSERT_EQ(m_manager->savePrinters({ kReportPrinter }), 1);
    EXPECT_EQ(readBytes(file()), readBytes(std::filesystem::path(VOKGAS_FIXTURES_DIR) / "printers-stale.dat"));
    EXPECT_EQ(m_manager->savePrinters({}), 1) << "an empty list writes nothing";
    EXPECT_EQ(readBytes(file()).size(), 2196u);
}

TEST_F(PrintersFileTest, OnlyTheCountSaysWhichRecordsAreValid)
{
    installFixture("printers-stale.dat");
    // Filled beforehand to show that loading replaces the list; appending would give three
    // records.
    std::vector<vokPrinterRecord> loaded { kStationPrinter, kStationPrinter };
    ASSERT_EQ(m_manager->loadPrinters(loaded), 1);
    ASSERT_EQ(loaded.size(), 1u);
    expectEqual(loaded[0], kReportPrinter);
}

TEST_F(PrintersFileTest, UnusualFilesLoadAsTheyStand)
{
    // The count is stored low byte first, so FF FF FF FF is -1 and FF FF FF 7F is 2147483647. Zero
    // and negative counts load as an empty list and succeed. A count larger than the file can
    // serve answers 0 but keeps the complete records read so far, here both.
    struct Case {
        const char* name;
        std::vector<unsigned char> count;
        int result;
        std::size_t records;
    };
    const Case cases[] = {
        { "a count of 0", { 0, 0, 0, 0 }, 1, 0 },
        { "a negative count", { 0xFF, 0xFF, 0xFF, 0xFF }, 1, 0 },
        { "a count past the end of the file", { 0xFF, 0xFF, 0xFF, 0x7F }, 0, 2 },
        { "three records counted, two there", { 3, 0, 0, 0 }, 0, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        installFixture("printers-two.dat");
        {
            // Opened for reading and writing so that the file is not truncated: only the four
            // count bytes change and both records stay. The surrounding block closes the stream,
            // and so flushes it, before the load.
            std::fstream out(file(), std::ios::binary | std::ios::in | std::ios::out);
            out.write(reinterpret_cast<const char*>(c.count.data()), 4);
        }
        std::vector<vokPrinterRecord> loaded;
        EXPECT_EQ(m_manager->loadPrinters(loaded), c.result);
        EXPECT_EQ(loaded.size(), c.records);
    }
    std::filesystem::remove(file());
    // Starts with one record, to show that a failed load empties the list too.
    std::vector<vokPrinterRecord> loaded { kReportPrinter };
    EXPECT_EQ(m_manager->loadPrinters(loaded), 0) << "no file";
    EXPECT_TRUE(loaded.empty());
    EXPECT_TRUE(plat::defaultMessageBoxes().asked().empty()) << "loading is silent";
}

TEST_F(PrintersFileTest, FieldsAreCutAndFlagsReadByTheirFirstCharacter)
{
    vokPrinterRecord longOne = printer(u"", 1, 0, 10, u"");
    // Both texts exceed their fields: the name keeps 511 characters of 600 and the port 29 of 40.
    longOne.name.fill(u'n', 600);
    longOne.port.fill(u'p', 40);
    ASSERT_EQ(m_manager->savePrinters({ longOne }), 1);
    Bytes bytes = readBytes(file());
    ASSERT_EQ(bytes.size(), 4u + 1096u);
    // Offsets count from the record's start, after the 4 count bytes. 511 characters of two bytes
    // fill 0 to 1021, the terminator sits at 1022, and the flags follow at 1024 (receipt) and 1028
    // (active).
    EXPECT_EQ(bytes[4 + 1022], 0) << "the name's terminator";
    EXPECT_EQ(bytes[4 + 1020], 'n');
    EXPECT_EQ(bytes[4 + 1024], 'Y');
    EXPECT_EQ(bytes[4 + 1028], 'N');

    // A small y reads as clear.
    bytes[4 + 1028] = 'y';
    // The temporary stream truncates the file, writes it all again and closes at the end of the
    // statement, before the load reads it.
    std::ofstream(file(), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::vector<vokPrinterRecord> loaded;
    ASSERT_EQ(m_manager->loadPrinters(loaded), 1);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].name.length(), 511);
    EXPECT_EQ(loaded[0].port.length(), 29);
    EXPECT_EQ(loaded[0].receipt, 1);
    EXPECT_EQ(loaded[0].active, 0);
}

TEST_F(PrintersFileTest, SaveFailuresAreShownWithTheirTexts)
{
    // While this handle holds the file open, the manager cannot open it. It has to be closed again
    // before the cases below, which need the open to succeed.
    plat::HANDLE held = plat::INVALID_HANDLE_VALUE;
    ASSERT_EQ(openFile(&held, u"c:\\vokgas\\vokPrinters.dat", 1), 1);
    EXPECT_EQ(m_manager->savePrinters({ kReportPrinter }), 0);
    (void)closeFile(held);
    ASSERT_EQ(plat::defaultMessageBoxes().asked().size(), 1u);
    EXPECT_EQ(plat::defaultMessageBoxes().asked()[0].text, u"Error opening printer file");
    EXPECT_EQ(plat::defaultMessageBoxes().asked()[0].caption, u"vokPrinter.savePrinters");

    // The countdown picks which call of its kind fails. A save seeks and writes once for the count
    // and once for each record, so 1 hits the count and 2 the first record. A failure at the count
    // ends the save; a failure at a record is reported and the save goes on to the next one.
    struct Case {
        const char* name;
        plat::FaultOperations operation;
        int countdown;
        const char16_t* text;
        bool secondRecordWritten;
    };
    const Case cases[] = {
        { "the count's seek", plat::FaultOperations::Seek, 1, u"File seek error - 1", false },
        { "the count's write", plat::FaultOperations::Write, 1, u"File write error - 1", false },
        { "the first record's seek", plat::FaultOperations::Seek, 2, u"File seek error - 2", true },
        { "the first record's write", plat::FaultOperations::Write, 2, u"File write error - 2", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the 2196 bytes of an earlier case would still be there and the size check
        // would say nothing.
        std::filesystem::remove(file());
        plat::defaultMessageBoxes().clear();
        // Wraps the driver in use and lives longer than the inner block, so its counter can still
        // be read once the normal driver is back.
        plat::FaultFileDriver faults(plat::fileDriver());
        {
            plat::ScopedFileDriver installed(faults);
            // Fails a single time; later operations pass, which is what lets the second record be
            // written.
            faults.arm({ c.operation, c.countdown, plat::FaultKind::Fail, plat::FaultPersistence::Once });
            EXPECT_EQ(m_manager->savePrinters({ kReportPrinter, kStationPrinter }), 0);
        }
        EXPECT_EQ(faults.injectedCount(), 1);
        ASSERT_EQ(plat::defaultMessageBoxes().asked().size(), 1u);
        EXPECT_EQ(plat::defaultMessageBoxes().asked()[0].text, c.text);
        Bytes bytes = readBytes(file());
        // The second record goes to offset 4 + 1096 = 1100 by a seek of its own, so the file
        // reaches 2196 bytes even when the first record is not written.
        EXPECT_EQ(bytes.size() == 2196u, c.secondRecordWritten) << "the next record still goes to its place";
    }
}
