#include "common/Shared_TwainDialog.h"

#include "framework/vokApplication.h"
#include "platform/FaultFileDriver.h"
#include "platform/HeadlessDriver.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/UserInternal.h"
#include "support/SetupScreenSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// The test backend cancels its reader thread as soon as the frame's last bytes are read; a reader
// cancelled before it freed its buffer leaves the buffer behind. The leak checker leaves that to
// its suppression of the backend only if it can still name the backend at exit, so the backend
// stays loaded for the whole process instead of going with each session's end.
bool keepTestBackendLoaded()
{
    static const bool s_kept = [] {
        void* library = dlopen("libsane.so.1", RTLD_NOW | RTLD_NOLOAD);
        if (!library)
            return false;
        Dl_info info {};
        void* entry = dlsym(library, "sane_init");
        bool found = entry && dladdr(entry, &info) != 0 && info.dli_fname;
        std::filesystem::path backend;
        if (found)
            backend = std::filesystem::path(info.dli_fname).parent_path() / "sane" / "libsane-test.so.1";
        (void)dlclose(library);
        void* kept = found ? dlopen(backend.c_str(), RTLD_NOW | RTLD_NODELETE) : nullptr;
        // The handle may go: the library stays.
        if (kept)
            (void)dlclose(kept);
        return kept != nullptr;
    }();
    return s_kept;
}

// SANE's test scanner, configured while the guard lives: a small grey picture, the same under a
// name longer than a source identity holds (as network and multi-function devices have), or no
// scanner at all. The scanner library keeps the configuration folder it saw first for the whole
// process, so every guard writes the same folder.
class TestScanner {
public:
    enum class Kind { Picture,
        LongName,
        NoScanner };
    static constexpr char kLongName[] = "net:scanhost.invalid:mfp:/usb/Office_Scanner_8600?serial=CN1234567890";

    // The settings, lines of the test backend's configuration, override its defaults.
    explicit TestScanner(Kind kind, const std::string& settings = {})
        : m_folder(testing_support::testRoot() / "sane-config")
    {
        EXPECT_TRUE(keepTestBackendLoaded()) << "no test backend in the folder \"sane\" next to the scanner library";
        std::filesystem::create_directories(m_folder);
        // Without the test backend the library lists no scanner.
        std::ofstream(m_folder / "dll.conf") << (kind == Kind::NoScanner ? "" : "test\n");
        // An alias renames the test scanner.
        std::ofstream(m_folder / "dll.aliases")
            << (kind == Kind::LongName ? std::string("alias \"") + kLongName + "\" test:0\n" : std::string());
        std::ofstream conf(m_folder / "test.conf");
        // The backend keeps a setting from one start to the next unless it is given again.
        conf << "number_of_devices 1\nmode Gray\ndepth 8\nresolution 50.0\ntl_x 0.0\ntl_y 0.0\nbr_x 10.0\nbr_y 10.0\n"
             << "three-pass false\ntest-picture \"Solid black\"\n"
             << settings;
        const char* previous = std::getenv("SANE_CONFIG_DIR");
        if (previous)
            m_previous = previous;
        setenv("SANE_CONFIG_DIR", m_folder.c_str(), 1);
    }
    ~TestScanner()
    {
        if (m_previous)
            setenv("SANE_CONFIG_DIR", m_previous->c_str(), 1);
        else
            unsetenv("SANE_CONFIG_DIR");
        // No scanner once the guard is gone.
        std::ofstream(m_folder / "dll.conf") << "";
        std::ofstream(m_folder / "dll.aliases") << "";
    }
    TestScanner(const TestScanner&) = delete;
    TestScanner& operator=(const TestScanner&) = delete;

private:
    std::filesystem::path m_folder;
    std::optional<std::string> m_previous;
};

std::filesystem::path hostPath(const vokString& windowsPath)
{
    std::optional<plat::HostPath> host = plat::mapPath(windowsPath.getBuffer());
    return host ? host->path : std::filesystem::path();
}

std::string fileStart(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string start(2, '\0');
    in.read(start.data(), 2);
    return in ? start : std::string();
}

class Shared_TwainDialogTest : public testing::Test, protected setup_test::ScreenDriving {
protected:
    void SetUp() override { theApplication.init(u"GASSTATION", u"c:\\vokGas", u"c:\\vokgas\\images"); }
    void TearDown() override { closeWindows(); }

    void run(Shared_TwainDialog& dialog, std::vector<std::function<void()>> steps) { runDialog(dialog, std::move(steps)); }
};

TEST_F(Shared_TwainDialogTest, OkBeforeAScanIsRefusedAndTheMissingFolderIsMade)
{
    std::error_code ignored;
    std::filesystem::remove_all(hostPath(u"c:\\temp"), ignored);
    Shared_TwainDialog dialog;
    EXPECT_TRUE(std::filesystem::is_directory(hostPath(u"c:\\temp")));
    run(dialog, { [&] {
        dialog.getOkButton().fireAction();
        EXPECT_FALSE(dialog.isClosed());
        dialog.onEnterKey();
        EXPECT_FALSE(dialog.isClosed());
    } });
    EXPECT_EQ(dialog.getResult(), 0);
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Nothing scanned: No picture has been scanned yet",
                           "Nothing scanned: No picture has been scanned yet" }));
}

TEST_F(Shared_TwainDialogTest, EachScanGoesToANewPrivateFileAndOkHandsItOver)
{
    std::vector<vokString> paths;
    // The second scanner's name is longer than the source's identity holds: it scans all the same.
    for (TestScanner::Kind kind : { TestScanner::Kind::Picture, TestScanner::Kind::LongName }) {
        SCOPED_TRACE(kind == TestScanner::Kind::LongName ? "long scanner name" : "short scanner name");
        TestScanner scanner(kind);
        Shared_TwainDialog dialog;
        run(dialog, {
            [&] { dialog.getScanButton().fireAction(); },
            [&] {
                EXPECT_EQ(dialog.isScanned(), 1);
                // One dialog scans once.
                EXPECT_FALSE(dialog.getScanButton().isEnabled());
                EXPECT_EQ(dialog.getPicture().getImage().toUtf8(), dialog.getPictureFilePath().toUtf8());
                dialog.getOkButton().fireAction();
            },
        });
        EXPECT_EQ(boxes(), std::vector<std::string> {});
        EXPECT_EQ(dialog.getResult(), 1);
        paths.push_back(dialog.getPictureFilePath());
    }
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_NE(paths[0].toUtf8(), paths[1].toUtf8());
    for (const vokString& path : paths) {
        SCOPED_TRACE(path.toUtf8());
        EXPECT_TRUE(path.startsWith(u"c:\\temp\\", false));
        EXPECT_TRUE(path.endsWith(u".bmp", false));
        std::filesystem::path file = hostPath(path);
        EXPECT_EQ(fileStart(file), "BM");
        // The folder is the program's own: only its user may enter it.
        auto permissions = std::filesystem::status(file.parent_path()).permissions();
        EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);
        EXPECT_NE(file.parent_path(), hostPath(u"c:\\temp"));
    }
}

// A failed scan never takes a file for a picture: OK is refused and Scan may be tried again.
TEST_F(Shared_TwainDialogTest, AFailedScanIsNotAcceptedAndMayBeTriedAgain)
{
    // A file of the old fixed name lies in the folder; it is never taken for a scan.
    std::filesystem::create_directories(hostPath(u"c:\\temp"));
    std::ofstream(hostPath(u"c:\\temp\\morvfile.bmp"), std::ios::binary) << "BM an old picture";
    struct Case {
        TestScanner::Kind kind;
        const char* settings;
        bool failingWrites;
        const char* scannerBox;
    };
    const Case cases[] = {
        { TestScanner::Kind::NoScanner, "", false, "DARORE: Unable to obtain default data source name (acquire)" },
        { TestScanner::Kind::Picture, "", true, "DARORE: Unable to save the scanned image (acquire)" },
        // Pictures the transfer refuses. A scan started only to be stopped at once hangs a backend
        // that cancels its reader thread while the thread is still setting up.
        { TestScanner::Kind::Picture, "depth 1\n", false, "DARORE: Image compressed or not 8-bit/24-bit (acquire)" },
        { TestScanner::Kind::Picture, "depth 16\n", false, "DARORE: Image compressed or not 8-bit/24-bit (acquire)" },
        { TestScanner::Kind::Picture, "mode Color\ndepth 16\n", false, "DARORE: Image compressed or not 8-bit/24-bit (acquire)" },
        // A picture sent a colour at a time.
        { TestScanner::Kind::Picture, "mode Color\nthree-pass true\n", false, "DARORE: Unable to obtain image information (acquire)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scannerBox) + " " + c.settings);
        m_boxes.clear();
        TestScanner scanner(c.kind, c.settings);
        Shared_TwainDialog dialog;
        plat::FaultFileDriver faults(plat::fileDriver());
        run(dialog, {
            [&] {
                // The picture's file cannot be written whole.
                std::optional<plat::ScopedFileDriver> guard;
                if (c.failingWrites) {
                    guard.emplace(faults);
                    faults.arm({ plat::FaultOperations::Write, 2, plat::FaultKind::Fail, plat::FaultPersistence::Persistent });
                }
                dialog.getScanButton().fireAction();
                faults.disarm();
            },
            [&] {
                EXPECT_EQ(dialog.isScanned(), 0);
                EXPECT_TRUE(dialog.getScanButton().isEnabled());
                EXPECT_EQ(dialog.getPictureFilePath().toUtf8(), "");
                EXPECT_EQ(dialog.getPicture().getImage().toUtf8(), "");
                std::size_t scannerBoxes = m_boxes.asked().size();
                // The scanner says what went wrong.
                EXPECT_EQ(boxes(), (std::vector<std::string> { c.scannerBox }));
                dialog.getOkButton().fireAction();
                EXPECT_FALSE(dialog.isClosed());
                ASSERT_EQ(m_boxes.asked().size(), scannerBoxes + 1);
                EXPECT_EQ(vokString(m_boxes.asked().back().text.c_str()).toUtf8(), "No picture has been scanned yet");
                dialog.getCancelButton().fireAction();
            },
        });
        EXPECT_EQ(dialog.getResult(), 0);
    }
}

TEST_F(Shared_TwainDialogTest, AScanAfterAFailedOneIsAccepted)
{
    Shared_TwainDialog dialog;
    std::optional<TestScanner> scanner(std::in_place, TestScanner::Kind::NoScanner);
    run(dialog, {
        [&] { dialog.getScanButton().fireAction(); },
        [&] {
            EXPECT_EQ(dialog.isScanned(), 0);
            scanner.reset();
            scanner.emplace(TestScanner::Kind::Picture);
            dialog.getScanButton().fireAction();
        },
        [&] {
            EXPECT_EQ(dialog.isScanned(), 1);
            dialog.getOkButton().fireAction();
        },
    });
    EXPECT_EQ(dialog.getResult(), 1);
    EXPECT_EQ(fileStart(hostPath(dialog.getPictureFilePath())), "BM");
}

// The test backend's colour pattern, 19 x 19 pixels: a grey top row, pure red across row 9 from
// the top and pure green across the bottom row, from the fourth pixel on.
TEST_F(Shared_TwainDialogTest, AColourScanIsA24BitBitmapStoredBottomUpInBlueGreenRed)
{
    TestScanner scanner(TestScanner::Kind::Picture, "mode Color\ntest-picture \"Color pattern\"\n");
    Shared_TwainDialog dialog;
    run(dialog, {
                    [&] { dialog.getScanButton().fireAction(); },
                    [&] { dialog.getOkButton().fireAction(); },
                });
    ASSERT_EQ(dialog.getResult(), 1);
    std::ifstream in(hostPath(dialog.getPictureFilePath()), std::ios::binary);
    std::string file { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    constexpr std::size_t kRowBytes = 60; // 19 x 3 bytes padded to 4
    ASSERT_EQ(file.size(), 54 + 19 * kRowBytes);
    auto pixel = [&](std::size_t rowFromBottom, std::size_t x) { return file.substr(54 + rowFromBottom * kRowBytes + 3 * x, 3); };
    EXPECT_EQ(file.substr(28, 2), std::string("\x18\x00", 2)); // 24 bits per pixel
    EXPECT_EQ(pixel(0, 3), std::string("\x00\xff\x00", 3));
    EXPECT_EQ(pixel(9, 3), std::string("\x00\x00\xff", 3));
    EXPECT_EQ(pixel(18, 3), std::string("\x55\x55\x55", 3));
}

TEST_F(Shared_TwainDialogTest, CancelAfterAScanAnswers0AndLeavesTheFile)
{
    TestScanner scanner(TestScanner::Kind::Picture);
    Shared_TwainDialog dialog;
    run(dialog, {
        [&] { dialog.getScanButton().fireAction(); },
        [&] { dialog.onCancelKey(); },
    });
    EXPECT_EQ(dialog.getResult(), 0);
    EXPECT_EQ(boxes(), std::vector<std::string> {});
    EXPECT_EQ(dialog.isScanned(), 1);
    EXPECT_TRUE(std::filesystem::exists(hostPath(dialog.getPictureFilePath()))) << dialog.getPictureFilePath().toUtf8();
}

}
