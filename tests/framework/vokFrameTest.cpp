/*
 * Runs frames against a headless driver and checks their placement, life cycle, painting, icon and
 * menu commands. A test queues steps with whenIdle and then calls frame.run(); the steps run in
 * the order they were queued, one each time the message loop has nothing left to do, so a step
 * sees the full effect of the one before it. A frame makes its native window when it is
 * constructed, so the screen size and forced failures must be set before that. Content is added
 * through the build callback when the loop starts, and a later step has to close the frame or
 * run() would not return.
 */
#include "framework/vokFrame.h"

#include "WindowTestSupport.h"
#include "framework/vokMenu.h"
#include "framework/vokMenuBar.h"
#include "framework/vokMenuItem.h"
#include "platform/MenuInternal.h"
#include "platform/MessageBox.h"
#include "platform/Icon.h"
#include "platform/UserInternal.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <utility>

#include <gtest/gtest.h>

using namespace plat;

namespace {

// Paints its rectangle in one colour through the window's drawing surface.
class SolidComponent : public vokComponent {
public:
    // There may be no surface to paint on, and then the call is not counted. Otherwise the
    // component's whole rectangle is filled, and repaintComponent follows the drawing so that the
    // new content is passed on.
    void paint() override
    {
        vokGraphics* graphics = getGraphics(this);
        if (!graphics)
            return;
        ++paints;
        vokRect rect(m_x, m_y, m_width, m_height);
        (void)graphics->setBackgroundColor(vokColor(200, 30, 40));
        (void)graphics->fillRect(&rect);
        repaintComponent(this);
    }
    int paints { 0 };
};

class TestFrame : public vokFrame {
public:
    // Calls the test's callback, if there is one, with the frame itself. The callback must be set
    // before run(), and the count shows whether and how often the frame asked for its content.
    void buildUI(WindowEvent&) override
    {
        ++builds;
        if (build)
            build(*this);
    }
    void windowOpened(WindowEvent&) override { ++opened; }
    void windowClosed(WindowEvent&) override { ++closed; }
    bool canClose(WindowEvent&) override { return allowClose; }
    void actionPerformed(ActionEvent& event) override { commands.push_back(event.sourceId); }

    // Writes the placement members directly. They have to be set before run(), because the frame
    // is placed when it opens.
    void setFlags(int fullWidth, int fullHeight, int centred, int centreHorizontally, int centreVertically)
    {
        m_fullWidth = fullWidth;
        m_fullHeight = fullHeight;
        m_centered = centred;
        m_centerHorizontally = centreHorizontally;
        m_centerVertically = centreVertically;
    }
    // The rectangle the frame keeps for itself, which can differ from that of the native window: a
    // maximised window covers the screen while these numbers stay smaller.
    vokRect bounds() const { return vokRect(m_x, m_y, m_width, m_height); }

    std::function<void(TestFrame&)> build;
    int builds { 0 };
    int opened { 0 };
    int closed { 0 };
    bool allowClose { true };
    std::vector<int> commands;
};

// A click on the first title of the window's menu bar.
void clickFirstTitle(HeadlessDriver& driver, HWND window)
{
    RECT title;
    RECT outer;
    ASSERT_TRUE(menuBarItemRect(window, 0, &title));
    GetWindowRect(window, &outer);
    driver.click(outer.left + title.left + 5, outer.top + 5);
}

class vokFrameTest : public WindowTest {
protected:
    void SetUp() override { defaultMessageBoxes().clear(); }
    // The base class cleans up first and the queue is emptied after that, so messages caused by
    // its cleanup are taken too. GetMessageW answers 0 for the quit message, which ends the loop;
    // left in the queue, it would end the next test's run at once.
    void TearDown() override
    {
        WindowTest::TearDown();
        // A frame destroyed without its loop leaves a quit message behind.
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        }
        defaultMessageBoxes().clear();
    }
};

struct PlacementCase {
    const char* name;
    int screenWidth;
    int screenHeight;
    int width;
    int height;
    bool maximised;
    int flags[5]; // full width, full height, centred, centre horizontally, centre vertically
    vokRect expected;
    // True when the native window must cover the whole screen. The expected rectangle is then
    // checked against the frame's own bounds only.
    bool shownMaximised;
};

}

TEST_F(vokFrameTest, PlacementFollowsTheScreenAndTheFlags)
{
    // The centred rows fit y = (screen height - height) / 2 - 15, with results up to 30 becoming
    // 0. On 768 rows a height of 300 gives 234 - 15 = 219; on 390 rows it gives 45 - 15 = 30 and
    // so 0; on 392 rows it gives 31, which stays. Horizontally there is no such shift: (1024 -
    // 300) / 2 = 362. Where a flag does not touch an axis, the location 7, 5 shows through.
    const PlacementCase cases[] = {
        { "maximised on 1024 x 768", 1024, 768, 400, 300, true, { 0, 0, 1, 0, 0 }, vokRect(0, 0, 1024, 730), true },
        { "maximised on 1280 x 1024", 1280, 1024, 400, 300, true, { 0, 0, 1, 0, 0 }, vokRect(128, 132, 1024, 730),
            true },
        { "full height", 1280, 1024, 400, 300, false, { 0, 1, 0, 0, 0 }, vokRect(7, 0, 400, 730), false },
        { "full width", 1000, 900, 400, 300, false, { 1, 0, 0, 0, 0 }, vokRect(0, 5, 1000, 300), false },
        { "centred y of 30 goes to 0", 1024, 390, 300, 300, false, { 0, 0, 1, 0, 0 }, vokRect(362, 0, 300, 300),
            false },
        { "centred y of 31 stays", 1024, 392, 300, 300, false, { 0, 0, 1, 0, 0 }, vokRect(362, 31, 300, 300),
            false },
        { "both centre flags centre only y", 1024, 768, 300, 300, false, { 0, 0, 0, 1, 1 }, vokRect(7, 219, 300, 300),
            false },
        { "centre horizontally alone", 1024, 768, 300, 300, false, { 0, 0, 0, 1, 0 }, vokRect(362, 5, 300, 300),
            false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes before the frame is constructed, since construction already creates the window and
        // looks at the screen size.
        m_driver.setScreenSize(c.screenWidth, c.screenHeight);
        TestFrame frame;
        frame.setLocation(7, 5);
        frame.setSize(c.width, c.height);
        if (c.maximised)
            frame.setMaximized();
        frame.setFlags(c.flags[0], c.flags[1], c.flags[2], c.flags[3], c.flags[4]);
        RECT placed {};
        // The native rectangle is read while the window is open, because the window is gone by the
        // time run() returns. The same step closes the frame and so ends the loop.
        m_driver.whenIdle([&] {
            GetWindowRect(frame.getHandle(), &placed);
            frame.close();
        });
        EXPECT_EQ(frame.run(), 0);
        vokRect bounds = frame.bounds();
        EXPECT_EQ(bounds.x, c.expected.x);
        EXPECT_EQ(bounds.y, c.expected.y);
        EXPECT_EQ(bounds.width, c.expected.width);
        EXPECT_EQ(bounds.height, c.expected.height);
        if (c.shownMaximised) {
            EXPECT_EQ(placed.right - placed.left, c.screenWidth);
            EXPECT_EQ(placed.bottom - placed.top, c.screenHeight);
        } else {
            EXPECT_EQ(placed.left, c.expected.x);
            EXPECT_EQ(placed.top, c.expected.y);
            EXPECT_EQ(placed.bottom - placed.top, c.expected.height);
        }
    }
}

TEST_F(vokFrameTest, SmallScreensAreWarnedOnceAtCreation)
{
    // One row less than 768 is enough for the warning. Calling create() on a frame that already
    // has its window answers 1 and must not ask a second time, so exactly one message box is
    // recorded.
    m_driver.setScreenSize(1024, 767);
    {
        TestFrame frame;
        EXPECT_EQ(frame.create(), 1);
        ASSERT_EQ(defaultMessageBoxes().asked().size(), 1u);
        EXPECT_EQ(defaultMessageBoxes().asked()[0].caption, u"Low resolution warning!");
        EXPECT_EQ(defaultMessageBoxes().asked()[0].owner, nullptr);
        EXPECT_NE(defaultMessageBoxes().asked()[0].text.find(u"best run in 1024x768 resolution.\nPlease"),
            std::u16string::npos);
    }
    defaultMessageBoxes().clear();
    // Exactly 1024 x 768 is not warned about. The frame is never run here: construction alone
    // registers it as the main window and creates a window that stays hidden.
    m_driver.setScreenSize(1024, 768);
    TestFrame frame;
    EXPECT_TRUE(defaultMessageBoxes().asked().empty());
    EXPECT_EQ(windowClassName(frame.getHandle()), u"VOKFrame");
    EXPECT_FALSE(IsWindowVisible(frame.getHandle()));
    EXPECT_EQ(theApplication.getMainWindow(), &frame);
}

TEST_F(vokFrameTest, LoopRunsUntilCloseIsAllowed)
{
    TestFrame frame;
    frame.allowClose = false;
    // The close request is refused by canClose, so the loop goes on and reaches the second step.
    // That step allows closing and uses closeWindow, which answers 1 when the window was closed.
    m_driver.whenIdle([&] { m_driver.requestClose(frame.getHandle()); });
    m_driver.whenIdle([&] {
        EXPECT_TRUE(IsWindow(frame.getHandle())) << "canClose said no";
        EXPECT_EQ(frame.closed, 0);
        frame.allowClose = true;
        EXPECT_EQ(frame.closeWindow(), 1);
    });
    EXPECT_EQ(frame.run(), 0);
    EXPECT_EQ(frame.builds, 1);
    EXPECT_EQ(frame.opened, 1);
    EXPECT_EQ(frame.closed, 1);
    EXPECT_FALSE(IsWindow(frame.getHandle()));
    // Both queued steps were used up, so the loop did not end after the refused request.
    EXPECT_EQ(m_driver.pendingIdleSteps(), 0u);
    // Closing again does nothing.
    frame.close();
}

// The window class is registered by the first frame, before a subclass sets its icon path:
// the window still shows the icon of the path it has when it opens.
TEST_F(vokFrameTest, TheIconPathSetAfterConstructionIsTheWindowsIcon)
{
    // The driver letter c: is represented by the folder "c" below the test root, so this is the
    // folder that c:\\frameicons names in the cases below.
    std::filesystem::path folder = testing_support::testRoot() / "c" / "frameicons";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::filesystem::path(VOKGAS_FIXTURES_DIR) / "picture32.gif", folder / "frame.gif",
        std::filesystem::copy_options::overwrite_existing);
    struct Case {
        const char16_t* path;
        bool hasIcon;
    } cases[] = { { u"c:\\frameicons\\frame.gif", true }, { u"c:\\frameicons\\missing.gif", false }, { u"", false } };
    // The path is set after construction but before run(). The icon is read from the open window,
    // and a missing picture or an empty path leaves it without one.
    for (const Case& c : cases) {
        SCOPED_TRACE(vokString(c.path).toUtf8());
        TestFrame frame;
        frame.setIconPath(c.path);
        HICON shown = nullptr;
        m_driver.whenIdle([&] {
            shown = windowIcon(frame.getHandle());
            EXPECT_EQ(frame.closeWindow(), 1);
        });
        EXPECT_EQ(frame.run(), 0);
        ASSERT_EQ(shown != nullptr, c.hasIcon);
        if (shown) {
            EXPECT_EQ(shown->width, 32);
            EXPECT_EQ(shown->pixels.size(), 32u * 32u);
        }
    }
}

TEST_F(vokFrameTest, WithoutANativeWindowRunAnswersZeroAtOnce)
{
    // Makes the next window creation fail, which is the one in the frame's constructor. The handle
    // stays null, and run() returns without building any content or waiting for messages.
    failNextWindowCreations(1);
    TestFrame frame;
    EXPECT_EQ(frame.getHandle(), nullptr);
    EXPECT_EQ(frame.run(), 0);
    EXPECT_EQ(frame.builds, 0);
}

TEST_F(vokFrameTest, PaintBuildsTheClientAreaInTheBuffersAndCopiesItOnce)
{
    TestFrame frame;
    SolidComponent solid;
    // Asked without a component, the frame hands out its window surface. A component in the open
    // frame gets the second buffer, as the first step checks.
    EXPECT_EQ(frame.getGraphics(nullptr), &frame.getWindowSurface());
    frame.build = [&solid](TestFrame& self) {
        self.getContentPane()->addColumn(-1);
        self.getContentPane()->addRow(-1);
        self.getContentPane()->add(&solid, 0, 0, 1, 1, 0);
    };
    frame.setSize(600, 400);
    int firstWidth = 0;
    m_driver.whenIdle([&] {
        EXPECT_EQ(frame.getBufferWidth(), 600);
        EXPECT_EQ(frame.getBufferHeight(), 400);
        EXPECT_EQ(frame.getGraphics(&solid), &frame.getSecondBuffer());
        EXPECT_EQ(m_driver.pixel(frame.getHandle(), 300, 200), RGB(200, 30, 40));
        firstWidth = frame.getBufferWidth();
        // Growing the window must grow the buffers and paint again. The next step looks at pixel
        // 650, 420, which lies outside the old 600 x 400 and so can only have the colour if the
        // new area was painted.
        MoveWindow(frame.getHandle(), 0, 0, 700, 450, TRUE);
    });
    m_driver.whenIdle([&] {
        EXPECT_EQ(frame.getBufferWidth(), 700);
        EXPECT_EQ(m_driver.pixel(frame.getHandle(), 650, 420), RGB(200, 30, 40));
        // At 200 x 100 the window fits into the existing buffers, so they keep their 700 x 450. At
        // least three paints are expected in the end, one for each of the three sizes.
        MoveWindow(frame.getHandle(), 0, 0, 200, 100, TRUE);
    });
    m_driver.whenIdle([&] {
        EXPECT_EQ(frame.getBufferWidth(), 700) << "shrinking keeps the buffers";
        EXPECT_EQ(frame.getBufferHeight(), 450);
        frame.close();
    });
    EXPECT_EQ(frame.run(), 0);
    EXPECT_EQ(firstWidth, 600);
    EXPECT_GE(solid.paints, 3);
}

TEST_F(vokFrameTest, MenuCommandsReachTheActionHandler)
{
    TestFrame frame;
    vokMenuBar bar;
    vokMenu file(u"LBL_File", 1000);
    // The separator takes a place of its own: Open is 0, the separator 1 and Exit 2, which is why
    // the click below asks for the rectangle of item 2.
    file.addItem(vokMenuItem(u"LBL_Open", 10050));
    EXPECT_EQ(file.addSeparator(), 1);
    file.addItem(vokMenuItem(u"LBL_Exit", 10057));
    bar.addMenu(file);
    frame.build = [&bar](TestFrame& self) { self.setMenuBar(&bar); };
    // Opening the menu and choosing from it are separate steps, since the drop-down window has to
    // exist before its item rectangle can be asked for.
    m_driver.whenIdle([&] { clickFirstTitle(m_driver, frame.getHandle()); });
    m_driver.whenIdle([&] {
        RECT item;
        ASSERT_TRUE(openMenuItemRect(2, &item));
        m_driver.clickClient(openMenuWindow(), item.left + 5, item.top + 5);
    });
    m_driver.whenIdle([&] {
        EXPECT_EQ(frame.commands, (std::vector<int> { 10057 }));
        // The band took its room from the client area.
        RECT client;
        GetClientRect(frame.getHandle(), &client);
        // The bar was set while the frame was being built, so the client area is shorter than the
        // frame's height by exactly the band.
        EXPECT_EQ(client.bottom, frame.bounds().height - kMenuBandHeight);
        frame.close();
    });
    EXPECT_EQ(frame.run(), 0);
    EXPECT_EQ(frame.commands, (std::vector<int> { 10057 }));
}

namespace {

// Runs a callback when pressed, as the day panel's Modify cells do: the dialog it opens runs its
// modal loop inside the press, and the button comes up meanwhile.
class PressAction : public vokComponent {
public:
    // The action runs inside the press handler. If it opens a modal dialog, this call does not
    // return until the dialog has closed, and the matching release is handled by the nested loop.
    void mousePressed(MouseEvent&) override
    {
        if (action)
            action();
    }
    std::function<void()> action;
};

// Closes its dialog when a press on it ends, as a Cancel button does.
class CloseOnRelease : public vokComponent {
public:
    void mousePressed(MouseEvent&) override { m_pressed = true; }
    // Only a release that follows a press on this component closes the window. The exchange clears
    // the flag before closing, so one press can close it just once.
    void mouseReleased(MouseEvent&) override
    {
        vokWindow* window = getWindow();
        if (std::exchange(m_pressed, false) && window)
            window->closeWindow();
    }

private:
    bool m_pressed { false };
};

}

// A dialog opened by a press in the frame and closed with Escape, with a click on its Cancel or
// with its close box: the first click on a menu title afterwards drops the menu down, and its item
// sends the command. The frame keeps no capture from the press whose button came up in the
// dialog.
TEST_F(vokFrameTest, TheFirstClickOnTheMenuBarAfterADialogOpensTheMenu)
{
    enum class Closing { Escape, Cancel, CloseBox };
    for (Closing closing : { Closing::Escape, Closing::Cancel, Closing::CloseBox }) {
        SCOPED_TRACE(static_cast<int>(closing));
        TestFrame frame;
        vokMenuBar bar;
        vokMenu file(u"LBL_File", 1000);
        file.addItem(vokMenuItem(u"LBL_Open", 10050));
        bar.addMenu(file);
        PressAction modify;
        CloseOnRelease cancel;
        TestDialog dialog;
        // The cancel component fills the dialog, so the click at 20, 20 in the Cancel case is sure
        // to hit it.
        dialog.build = [&](TestDialog& self) {
            self.setSize(300, 200);
            self.getContentPane()->addColumn(vokTablePanel::kFillSize);
            self.getContentPane()->addRow(vokTablePanel::kFillSize);
            self.getContentPane()->add(&cancel, 0, 0, 1, 1, 0);
        };
        // The dialog is opened with the frame as its owner, from within the frame's press handler.
        // Until it closes, the queued steps are run by the dialog's own loop.
        modify.action = [&] { (void)dialog.showModal(&frame); };
        frame.build = [&](TestFrame& self) {
            self.setMenuBar(&bar);
            self.getContentPane()->addColumn(vokTablePanel::kFillSize);
            self.getContentPane()->addRow(vokTablePanel::kFillSize);
            self.getContentPane()->add(&modify, 0, 0, 1, 1, 0);
        };
        HWND captured = nullptr;
        bool menuShown = false;
        m_driver.whenIdle([&] { m_driver.clickClient(frame.getHandle(), 50, 50); });
        // In the dialog's loop.
        m_driver.whenIdle([&] {
            ASSERT_FALSE(dialog.isClosed());
            switch (closing) {
            case Closing::Escape:
                m_driver.pressKey(VK_ESCAPE);
                break;
            case Closing::Cancel:
                m_driver.clickClient(dialog.getHandle(), 20, 20);
                break;
            case Closing::CloseBox:
                m_driver.requestClose(dialog.getHandle());
                break;
            }
        });
        m_driver.whenIdle([&] {
            EXPECT_TRUE(dialog.isClosed());
            // Read before the title is clicked, because that click could itself change the
            // capture. A capture still held by the frame would draw the click away from the menu
            // bar.
            captured = GetCapture();
            clickFirstTitle(m_driver, frame.getHandle());
        });
        m_driver.whenIdle([&] {
            // The item is clicked only if the menu is really open. If it is not, the flag stays
            // false, no command arrives and the checks after the run report both.
            menuShown = openMenuWindow() != nullptr;
            RECT item;
            if (menuShown && openMenuItemRect(0, &item))
                m_driver.clickClient(openMenuWindow(), item.left + 5, item.top + 5);
        });
        m_driver.whenIdle([&] { frame.close(); });
        EXPECT_EQ(frame.run(), 0);
        EXPECT_EQ(captured, nullptr) << "the frame kept the capture of the press that opened the dialog";
        EXPECT_TRUE(menuShown) << "the first click on the title opened no menu";
        EXPECT_EQ(frame.commands, (std::vector<int> { 10050 }));
        // Takes out whatever is left up to the quit message, so that the frame of the next pass
        // does not find it and stop at once.
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        }
    }
}
