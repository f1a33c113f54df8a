// A frame on a real X display: Xvfb runs the display, xdotool types and clicks, and the SDL
// driver turns what X reports into the platform's messages. The screen is saved as
// "xvfb-frame.png" in the test's working folder.

#include "framework/vokFrame.h"

#include "framework/vokApplication.h"
#include "framework/vokDialog.h"
#include "framework/vokMenu.h"
#include "framework/vokMenuBar.h"
#include "framework/vokMenuItem.h"
#include "framework/vokTablePanel.h"
#include "platform/MenuInternal.h"
#include "platform/SdlDriver.h"
#include "support/TestSupport.h"
#include "support/XvfbScreen.h"
#include "support/XvfbServer.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace plat;

namespace {

constexpr int kCommandDialog = 101;
constexpr int kCommandExit = 102;
// Both titles are pasted between ^ and $ in a quoted search pattern for xdotool, so they must stay
// free of pattern characters and single quotes.
constexpr char kFrameTitle[] = "Display test";
constexpr char kDialogTitle[] = "Modal dialog";

using testing_support::XvfbServer;

// Records what the display delivers to the frame's one component.
// The counts are read by the script's thread while the run goes on.
class Pad : public vokComponent {
public:
    // Appends the character before raising the count. The script's thread looks only at
    // typedCount; the string itself is not atomic and is read after the run, when no more keys
    // arrive.
    void charTyped(KeyEvent& event) override
    {
        typed += static_cast<char16_t>(event.key);
        ++typedCount;
    }
    void mousePressed(MouseEvent&) override { ++presses; }
    void mouseDoubleClicked(MouseEvent&) override { ++doubleClicks; }
    std::u16string typed;
    std::atomic<int> typedCount { 0 };
    std::atomic<int> presses { 0 };
    std::atomic<int> doubleClicks { 0 };
};

class ModalDialog : public vokDialog {
public:
    void buildUI(WindowEvent&) override { setEscapeKeySwitch(1); }
    // Runs once the dialog is on the screen, inside the modal loop, which is the time to see
    // whether the owner is disabled. The flag opened is set last, because the script reads the
    // centre as soon as it sees that flag.
    void windowOpened(WindowEvent&) override
    {
        ownerDisabled = !IsWindowEnabled(GetParent(getHandle()));
        RECT rect;
        GetWindowRect(getHandle(), &rect);
        centreX = (rect.left + rect.right) / 2;
        centreY = (rect.top + rect.bottom) / 2;
        opened = true;
    }
    // Escape ends up here. Closing the dialog is what lets showModal return in the frame's
    // actionPerformed; without it the script would wait in vain for the dialog to vanish.
    void onCancelKey() override
    {
        ++cancelKeys;
        close();
    }
    void actionPerformed(ActionEvent&) override { }
    bool ownerDisabled { false };
    std::atomic<bool> opened { false };
    std::atomic<int> centreX { 0 };
    std::atomic<int> centreY { 0 };
    std::atomic<int> cancelKeys { 0 };
};

class DisplayFrame : public vokFrame {
public:
    // The menu gets the dialog command as its first item, which is the one the script clicks. The
    // pad takes the only cell of the content pane, so a click in the middle of the window lands on
    // it.
    void buildUI(WindowEvent&) override
    {
        file.addItem(vokMenuItem(u"Open Dialog", kCommandDialog));
        EXPECT_EQ(file.addSeparator(), 1);
        file.addItem(vokMenuItem(u"LBL_Exit", kCommandExit));
        bar.addMenu(file);
        setMenuBar(&bar);
        getContentPane()->addColumn(-1);
        getContentPane()->addRow(-1);
        getContentPane()->add(&pad, 0, 0, 1, 1, 0);
    }
    // Turns the window's place into screen coordinates for xdotool. The title's rectangle is
    // relative to the window, so the window's left edge is added: with the window at 240 and a
    // title from 0 to 40, titleX is 260 and itemX is 270. As in the dialog, opened comes last,
    // after the numbers it announces.
    void windowOpened(WindowEvent&) override
    {
        RECT outer;
        RECT title;
        GetWindowRect(getHandle(), &outer);
        menuBarItemRect(getHandle(), 0, &title);
        left = outer.left;
        top = outer.top;
        titleX = outer.left + (title.left + title.right) / 2;
        itemX = outer.left + title.left + 30;
        width = outer.right - outer.left;
        height = outer.bottom - outer.top;
        opened = true;
    }
    // The command is recorded first, because showModal does not return until the dialog has
    // closed. During that time messages are handled by the dialog's loop, nested inside this call.
    void actionPerformed(ActionEvent& event) override
    {
        commands.push_back(event.sourceId);
        if (event.sourceId == kCommandDialog) {
            dialog.setTitle(vokString::fromUtf8(kDialogTitle));
            dialog.setSize(300, 200);
            EXPECT_EQ(dialog.showModal(this), 1);
        } else if (event.sourceId == kCommandExit) {
            close();
        }
    }
    vokMenuBar bar;
    vokMenu file { u"File", 1000 };
    Pad pad;
    ModalDialog dialog;
    std::vector<int> commands;
    std::atomic<bool> opened { false };
    std::atomic<int> left { 0 };
    std::atomic<int> top { 0 };
    std::atomic<int> titleX { 0 };
    std::atomic<int> itemX { 0 };
    std::atomic<int> width { 0 };
    std::atomic<int> height { 0 };
};

// Shared by the script's thread and the timer callback: the script raises the flag and the
// callback counts its ticks. The frame pointer is set only while the frame exists, and the
// callback checks it before use.
std::atomic<bool> g_scriptDone { false };
std::atomic<int> g_ticks { 0 };
DisplayFrame* g_frame { nullptr };

// Runs from the message loop, so the frame is closed on its own thread and not on the script's.
// With a tick every 100 ms, 1800 ticks make 180 seconds. Once the script is done the left side of
// the test is true and the ticks are no longer counted.
void closeWhenDone(HWND, UINT, UINT_PTR, DWORD)
{
    // The script ends the run; a stuck run ends after three minutes.
    if ((g_scriptDone || ++g_ticks > 1800) && g_frame)
        g_frame->close();
}

// The arguments pass through the shell, so quoting in them counts. True means that xdotool ran and
// exited with 0. The child process finds the display through the DISPLAY variable that the test
// sets.
bool xdotool(const std::string& arguments)
{
    return std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

// The first line that xdotool prints.
std::string xdotoolLine(const std::string& arguments)
{
    std::string line;
    if (FILE* pipe = ::popen(("xdotool " + arguments + " 2>/dev/null").c_str(), "r")) {
        char buffer[256];
        if (std::fgets(buffer, sizeof buffer, pipe))
            line = buffer;
        (void)::pclose(pipe);
    }
    // Without a newline find gives npos and the whole text is kept. If the command failed or
    // printed nothing, the answer is an empty string, which the callers take as "no such window".
    return line.substr(0, line.find('\n'));
}

using testing_support::waitUntil;

// This process's visible X window with exactly that title, or "".
std::string shownWindow(const std::string& title)
{
    // The --all switch demands that process and title both match; otherwise one of the two would
    // be enough. The single quotes keep the shell away from the pattern and from the space in the
    // title.
    return xdotoolLine(
        "search --all --onlyvisible --pid " + std::to_string(getpid()) + " --name '^" + title + "$'");
}

// Whether a drop-down menu shows: a visible window of this process without a title.
bool menuShown()
{
    std::string ids;
    if (FILE* pipe = ::popen(("xdotool search --onlyvisible --pid " + std::to_string(getpid()) + " 2>/dev/null").c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            ids += buffer;
        (void)::pclose(pipe);
    }
    // Takes the ids line by line: "12\n34\n" gives 12 and 34, and then start equals the size and
    // the loop ends. The first window whose name comes back empty settles the answer.
    for (std::size_t start = 0; start < ids.size();) {
        std::size_t end = ids.find('\n', start);
        std::string id = ids.substr(start, end - start);
        if (!id.empty() && xdotoolLine("getwindowname " + id).empty())
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

// Waits until the X window with that title shows and has the display's keyboard focus.
bool waitForFocus(const std::string& title)
{
    // Both commands print the window id as decimal text, so comparing the strings is enough. The
    // empty check keeps a missing window from matching an empty focus answer.
    return waitUntil([&] {
        std::string id = shownWindow(title);
        return !id.empty() && xdotoolLine("getwindowfocus -f") == id;
    });
}

}

TEST(vokFrameDisplayTest, FrameMenusDialogAndInputOnARealDisplay)
{
    if (access("/usr/bin/Xvfb", X_OK) != 0 || access("/usr/bin/xdotool", X_OK) != 0)
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    // Destruction runs in reverse order of declaration, so the driver scope ends before the
    // driver, and the driver goes before the server whose display it uses.
    XvfbServer server;
    // The screen's file is the test's own: servers of other test runs keep theirs elsewhere.
    std::filesystem::path folder = testing_support::makeTempDir("xvfb-screen");
    ASSERT_TRUE(server.start(folder)) << "Xvfb did not start";
    // Must come before the driver is opened, since SDL takes the X display from this variable. The
    // xdotool processes started later inherit it too.
    ASSERT_EQ(setenv("DISPLAY", server.display().c_str(), 1), 0);
    std::unique_ptr<SdlDriver> driver = SdlDriver::open();
    ASSERT_NE(driver, nullptr) << "SDL found no display on " << server.display();
    DisplayDriverScope scope(*driver);
    EXPECT_EQ(driver->screenWidth(), 1280);
    EXPECT_EQ(driver->screenHeight(), 1024);

    std::string screenshot = (std::filesystem::current_path() / "xvfb-frame.png").string();
    COLORREF bandPixel = 0;
    bool saved = false;
    // The globals outlive a test, so they are reset here; a flag left from an earlier run in the
    // same process would close the new frame at the first tick.
    g_scriptDone = false;
    g_ticks = 0;
    {
        DisplayFrame frame;
        g_frame = &frame;
        frame.setTitle(vokString::fromUtf8(kFrameTitle));
        frame.setSize(800, 600);
        // The script needs a thread of its own because frame.run() blocks this one. It may start
        // before the window exists, so its first step waits for opened.
        std::thread script([&frame, &server, &screenshot, &bandPixel, &saved] {
            // Each step waits for what the display shows after the one before.
            auto run = [&] {
                if (!waitUntil([&] { return frame.opened.load(); }) || !waitForFocus(kFrameTitle))
                    return;
                int top = frame.top;
                // The click goes ten pixels below the window's top edge, inside the menu bar band.
                // The next one, on the first item, goes twenty pixels lower: with top at 200 they
                // are at 210 and 230.
                xdotool("mousemove --sync " + std::to_string(frame.titleX) + " " + std::to_string(top + 10) + " click 1");
                if (!waitUntil(menuShown))
                    return;
                xdotool("mousemove --sync " + std::to_string(frame.itemX) + " " + std::to_string(top + 20 + 10)
                    + " click 1");
                if (!waitUntil([&] { return frame.dialog.opened.load(); }) || !waitForFocus(kDialogTitle))
                    return;
                xdotool("mousemove --sync " + std::to_string(frame.dialog.centreX) + " "
                    + std::to_string(frame.dialog.centreY));
                xdotool("key Escape");
                // The dialog has to be gone and the focus back on the frame before going on,
                // because the keys typed later go to whichever window has the focus.
                if (!waitUntil([] { return shownWindow(kDialogTitle).empty(); }) || !waitForFocus(kFrameTitle))
                    return;
                std::string centre
                    = std::to_string(frame.left + frame.width / 2) + " " + std::to_string(top + frame.height / 2);
                // Two clicks 120 ms apart have to arrive as one double click. The checks after the
                // run expect exactly one, and at least one plain press.
                xdotool("mousemove --sync " + centre + " click --repeat 2 --delay 120 1");
                if (!waitUntil([&] { return frame.pad.doubleClicks.load() > 0; }))
                    return;
                xdotool("type --delay 80 Hi");
                if (!waitUntil([&] { return frame.pad.typedCount.load() >= 2; }))
                    return;
                // The screen once two reads of it a moment apart are the same.
                ScreenImage previous;
                ScreenImage image;
                (void)waitUntil([&] {
                    // The first read is compared with a still empty image, so a match takes at
                    // least two reads. A failed read never counts as the same.
                    bool same = readScreen(server.frameBuffer(), image) && image.pixels == previous.pixels;
                    previous = image;
                    return same;
                });
                // Also picks out the colour at a point two pixels in from the frame's top left
                // corner, which lies in the menu bar band.
                saved = saveScreen(server.frameBuffer(), screenshot, &bandPixel, frame.left + 2, top + 2);
            };
            run();
            // Set even when a step gave up early, so the timer still closes the frame and the
            // checks below report the failure without waiting for the tick limit.
            g_scriptDone = true;
        });
        // Without a window the timer gets a generated id, which KillTimer needs later. The
        // callback is called while this thread handles messages, in the dialog's modal loop as
        // well.
        UINT_PTR timer = SetTimer(nullptr, 0, 100, closeWhenDone);
        int result = frame.run();
        KillTimer(nullptr, timer);
        // The script uses the frame and the locals by reference, so it has to end before they go.
        // Only after the join may saved, bandPixel and the other plain values be read here.
        script.join();
        g_frame = nullptr;
        EXPECT_EQ(result, 0);
        EXPECT_LT(g_ticks, 1800) << "the run did not end by itself";

        // Only the dialog command may appear: the script never clicks the Exit item, and the frame
        // is closed by the timer.
        EXPECT_EQ(frame.commands, (std::vector<int> { kCommandDialog }));
        EXPECT_TRUE(frame.dialog.opened);
        EXPECT_TRUE(frame.dialog.ownerDisabled);
        EXPECT_EQ(frame.dialog.cancelKeys.load(), 1);
        EXPECT_TRUE(frame.dialog.isClosed());
        EXPECT_EQ(frame.pad.doubleClicks.load(), 1);
        EXPECT_GE(frame.pad.presses.load(), 1);
        EXPECT_EQ(frame.pad.typed, u"Hi");
    }
    EXPECT_TRUE(saved) << "no screenshot at " << screenshot;
    EXPECT_EQ(bandPixel, RGB(236, 233, 216)) << "the menu bar band is on the screen";
    std::printf("screenshot: %s\n", screenshot.c_str());
}
