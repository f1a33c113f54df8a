/*
 * Runs the program's start-up inside the test process, with a headless display and a frame that
 * closes itself, and checks the exit code, the message boxes, the log, the ini file and the
 * application's settings. A test writes the ini file and, where needed, a database, calls
 * runApplication, and then reads what the frame noted in its static members. The application
 * object, the recorded boxes and the program folder outlive a single test, so SetUp and TearDown
 * put them back.
 */
#include "shell/Startup.h"

#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "framework/vokFrame.h"
#include "platform/ApplicationLog.h"
#include "platform/HeadlessDriver.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/User.h"
#include "platform/UserInternal.h"
#include "support/SeededDatabase.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

namespace {

constexpr char16_t kDefaultDatabase[] = u"C:\\vokGas\\vokGas.vdb";
constexpr char16_t kLogPath[] = u"c:\\vokGas\\vokApplicationLog.txt";

// Closes itself once its loop is idle, and records what it saw of the start-up.
class ClosingFrame final : public vokFrame {
public:
    explicit ClosingFrame(plat::HeadlessDriver& driver)
        : m_driver(driver)
    {
    }
    // Looks at the connection at the moment the frame goes, which shows whether the database was
    // closed before the frame was destroyed.
    ~ClosingFrame() override
    {
        vokDatabase* database = theApplication.getDatabase();
        connectedAtDestruction = database && database->IsConnected();
    }
    void buildUI(WindowEvent&) override
    {
        ++builds;
        vokDatabase* database = theApplication.getDatabase();
        connectedWhileRunning = database && database->IsConnected();
        // A line from inside the run, by which a test can tell that the log of this start is being
        // written.
        plat::writeApplicationLog(u"frame built");
        // The close is queued and not called here, so the frame finishes building and its loop
        // really runs before it ends.
        m_driver.whenIdle([this] { close(); });
    }
    void actionPerformed(ActionEvent&) override { }

    // Static, because runApplication has already destroyed the frame when the test reads them.
    static inline int builds { 0 };
    static inline bool connectedWhileRunning { false };
    // Starts as true, the opposite of what is expected, so a destructor that never ran cannot pass
    // for a closed database.
    static inline bool connectedAtDestruction { true };

private:
    plat::HeadlessDriver& m_driver;
};

class StartupTest : public testing::Test {
protected:
    void SetUp() override
    {
        // These boxes belong to the whole process, so answers or records of an earlier test could
        // still be in them.
        plat::defaultMessageBoxes().clear();
        ClosingFrame::builds = 0;
        ClosingFrame::connectedWhileRunning = false;
        ClosingFrame::connectedAtDestruction = true;
        std::error_code ignored;
        // Every test starts from an empty program folder.
        if (std::optional<plat::HostPath> folder = plat::mapPath(u"c:\\vokgas")) {
            // Takes the ini file, the log and the database of the test before with it; errors are
            // ignored, as the folder may not exist yet.
            std::filesystem::remove_all(folder->path, ignored);
            std::filesystem::create_directories(folder->path, ignored);
        }
    }
    void TearDown() override
    {
        theApplication.setMainWindow(nullptr);
        // The database object goes while the platform still serves it.
        theApplication.setDatabase(nullptr);
        for (plat::HWND window : plat::windowsInZOrder())
            plat::DestroyWindow(window);
        plat::defaultMessageBoxes().clear();
    }

    // An ASSERT in a helper leaves only the helper, so a failed write is reported but the test
    // goes on.
    static void setIni(const char16_t* section, const char16_t* key, const char16_t* value)
    {
        ASSERT_TRUE(plat::WritePrivateProfileStringW(section, key, value, kApplicationIniPath));
    }
    // A missing key reads as empty, the same as a key without a value; a value longer than 63
    // characters would be cut.
    static std::u16string ini(const char16_t* section, const char16_t* key)
    {
        std::array<char16_t, 64> buffer {};
        plat::GetPrivateProfileStringW(section, key, u"", buffer.data(), buffer.size(), kApplicationIniPath);
        return buffer.data();
    }
    // Leaves a closed database with one generalsetup row at the default path, so that
    // runApplication has to find and open it by itself.
    static void createDefaultDatabase(const char16_t* lookAndFeel)
    {
        vokDb database;
        ASSERT_TRUE(createSeededDatabase(database, kDefaultDatabase));
        int id = 0;
        ASSERT_EQ(database.CreateRecordset(&id), 1);
        ASSERT_EQ(database.RecordsetOpen(id, u"generalsetup"), 1);
        ASSERT_EQ(database.RecordsetAddRow(id, 0), 1);
        ASSERT_EQ(database.RecordsetSetFieldValue(id, u"lookandfeel", lookAndFeel, 0), 1);
        // The row is added and filled in the recordset first; this call writes it.
        ASSERT_EQ(database.RecordsetUpdate(id, 0), 1);
        (void)database.RecordsetClose(id);
        ASSERT_EQ(database.CloseDatabase(), 1);
    }
    int start()
    {
        // The frame is made only when runApplication calls the function, so a start that fails
        // earlier creates none.
        return runApplication(nullptr, [this] { return std::make_unique<ClosingFrame>(m_driver); });
    }

    // Declared before the scope that refers to it, so it is destroyed after that scope has ended.
    plat::HeadlessDriver m_driver;
    plat::DisplayDriverScope m_scope { m_driver };
};

TEST_F(StartupTest, MissingDatabaseShowsTheConnectionErrorAndEndsWithoutTheFrame)
{
    setIni(u"Connection", u"ConnectionString", u"C:\\nowhere\\missing.vdb");
    // Queued before the start, because the box is asked while runApplication is still running.
    plat::defaultMessageBoxes().pushAnswer(plat::IDOK);
    // A failed connection is told to the user in the box and still ends with 0, unlike a main
    // window that cannot be made, which ends with 1.
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(ClosingFrame::builds, 0);
    const auto& boxes = plat::defaultMessageBoxes().asked();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, u"Connection Error");
    EXPECT_EQ(boxes[0].type & plat::MB_ICONMASK, plat::MB_ICONEXCLAMATION);
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_FALSE(boxes[0].text.empty());
    // The application keeps its database object after the run, so its last error can be compared
    // with the text of the box.
    vokString error;
    (void)theApplication.getDatabase()->GetLastErrorText(&error);
    EXPECT_EQ(boxes[0].text, std::u16string(error.getBuffer()));
    // One line per event, each ending in one CR LF; the failed open names its file.
    std::string log = readWindowsFile(kLogPath);
    // A doubled CR or an empty line would mean that a line end was written twice.
    EXPECT_EQ(log.find("\r\r"), std::string::npos) << log;
    EXPECT_EQ(log.find("\n\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find(": C:\\nowhere\\missing.vdb: The system cannot find the path specified.\r\n"), std::string::npos)
        << log;
}

TEST_F(StartupTest, EmptyIniRunsTheFrameOnTheDefaultFileDatabaseAndClosesItFirst)
{
    createDefaultDatabase(u"5");
    // An older log, to show below that a start begins a new one instead of adding to it.
    ASSERT_TRUE(writeWindowsFile(kLogPath, "an earlier start\n"));
    setIni(u"Connection", u"ConnectionString", u"");
    EXPECT_EQ(start(), 0);
    EXPECT_TRUE(plat::defaultMessageBoxes().asked().empty());
    EXPECT_EQ(ClosingFrame::builds, 1);
    EXPECT_TRUE(ClosingFrame::connectedWhileRunning);
    EXPECT_FALSE(ClosingFrame::connectedAtDestruction);
    // The "5" stored as text in generalsetup arrives as a number.
    EXPECT_EQ(theApplication.getLookAndFeel(), 5);
    EXPECT_EQ(theApplication.getEditionId().toUtf8(), "GASSTATION");
    EXPECT_EQ(getGasStationEditionId().toUtf8(), "GASSTATION");
    EXPECT_EQ(theApplication.getImagesDirectory().toUtf8(), "c:\\vokgas\\images");
    std::string log = readWindowsFile(kLogPath);
    EXPECT_EQ(log.find("an earlier start"), std::string::npos);
    EXPECT_NE(log.find("frame built"), std::string::npos);
}


// A main window that cannot be made ends the program with a failure, said on stderr and in the
// log, and the database is closed all the same.
TEST_F(StartupTest, AMainWindowThatCannotBeMadeEndsWithAFailureThatSaysWhy)
{
    createDefaultDatabase(u"3");
    struct Case {
        const char* name;
        MainFrameFactory makeFrame;
    };
    // The refusal is set inside the factory, just before the frame is made, so it meets the
    // frame's window and not one created earlier in the start. The second case hands back no frame
    // at all.
    const Case cases[] = {
        { "the window is refused", [this] {
             plat::failNextWindowCreations(1);
             return std::make_unique<ClosingFrame>(m_driver);
         } },
        { "no frame at all", [] { return std::unique_ptr<vokFrame>(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        int exitCode = runApplication(nullptr, c.makeFrame);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(exitCode, 1);
        EXPECT_EQ(ClosingFrame::builds, 0);
        // The object must still exist here: the connection is closed, but the database is not
        // dropped before TearDown.
        EXPECT_FALSE(theApplication.getDatabase()->IsConnected());
        EXPECT_TRUE(plat::defaultMessageBoxes().asked().empty());
        const std::string reason = "The main window could not be made";
        // On stderr the reason has to come first, behind the program's name; in the log it may
        // stand anywhere.
        EXPECT_EQ(said.rfind("vokgas: " + reason, 0), 0u) << said;
        EXPECT_NE(readWindowsFile(kLogPath).find(reason), std::string::npos) << readWindowsFile(kLogPath);
    }
}
TEST_F(StartupTest, TheImagesFolderComesFromTheIniWhenItNamesOne)
{
    struct Case {
        const char16_t* value; // null: no key
        const char* folder;
    };
    // A missing, empty or blank value gives the default folder. One slash at the end is dropped in
    // either style, and the rest stays as written, spaces and capitals included.
    const Case cases[] = {
        { nullptr, "c:\\vokgas\\images" },
        { u"", "c:\\vokgas\\images" },
        { u"  ", "c:\\vokgas\\images" },
        { u"D:\\Station Pictures", "D:\\Station Pictures" },
        { u"d:\\pictures\\", "d:\\pictures" },
        { u"d:/pictures/", "d:/pictures" },
    };
    createDefaultDatabase(u"3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // A null value removes the key, so the first case really has none.
        ASSERT_TRUE(plat::WritePrivateProfileStringW(u"IMAGES", u"ImageFolder", c.value, kApplicationIniPath));
        // The setting is read once directly and once through a whole start, so both ways must
        // agree.
        EXPECT_EQ(readImagesFolderSetting(kApplicationIniPath).toUtf8(), c.folder);
        EXPECT_EQ(start(), 0);
        EXPECT_EQ(theApplication.getImagesDirectory().toUtf8(), c.folder);
    }
}

TEST_F(StartupTest, RebuildFlagIsClearedOnlyForAnSqlDatabase)
{
    createDefaultDatabase(u"3");
    setIni(u"CONNECTIONTYPE", u"RebuildDatabase", u"Y");
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(ClosingFrame::builds, 1);
    // The default database is a file, so the flag is left as it was.
    EXPECT_EQ(ini(u"CONNECTIONTYPE", u"RebuildDatabase"), u"Y");

    // An SQL server that cannot be reached: nothing is built, the flag goes back, the connection
    // error ends the program.
    setIni(u"CONNECTIONTYPE", u"SqlDb", u"Y");
    setIni(u"Connection", u"ConnectionString", u"Driver=NoSuchDriver;Server=192.0.2.1;Database=vokgas");
    plat::defaultMessageBoxes().pushAnswer(plat::IDOK);
    EXPECT_EQ(start(), 0);
    // Still the 1 of the first start: the second one made no frame.
    EXPECT_EQ(ClosingFrame::builds, 1);
    EXPECT_EQ(ini(u"CONNECTIONTYPE", u"RebuildDatabase"), u"N");
    // Exactly one box, so the rebuild that could not be done adds no message of its own.
    ASSERT_EQ(plat::defaultMessageBoxes().asked().size(), 1u);
    EXPECT_EQ(plat::defaultMessageBoxes().asked()[0].caption, u"Connection Error");
}

TEST(ConnectApplicationDatabaseTest, NullDatabaseAnswersZeroWithoutABox)
{
    // This test has no fixture, so it clears the shared boxes itself.
    plat::defaultMessageBoxes().clear();
    EXPECT_EQ(connectApplicationDatabase(nullptr, kApplicationIniPath), 0);
    EXPECT_TRUE(plat::defaultMessageBoxes().asked().empty());
}

}
