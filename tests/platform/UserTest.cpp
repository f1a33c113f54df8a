/*
 * Runs the window, message, input, timer, caret, cursor and message box calls on a HeadlessDriver,
 * which supplies scripted input and its own clock. Each test of the fixture creates windows whose
 * procedure logs every message into g_log, queues input on the driver, pumps the queue and then
 * compares the log. Modal boxes block in their own loop, so their tests hand the driver whenIdle
 * actions before opening the box. The log is global, and SetUp clears it before each test.
 */
#include "platform/User.h"
#include "platform/HeadlessDriver.h"
#include "platform/UserInternal.h"
#include "platform/UserMessageBox.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plat;

namespace {

// One message as it reached the window procedure or the timer callback.
struct Logged {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Sampled on delivery, because by the time a test reads the log the key state has moved on.
    bool shiftAtMessage;
};

// Global because the window procedure and the callbacks are plain functions with no way to the
// fixture.
std::vector<Logged> g_log;
bool g_closeOnTimer = false;
int g_ticks = 0;

LRESULT loggingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Logged before any handling, so messages sent from within a call come after the one that
    // caused them.
    g_log.push_back(Logged { window, message, wParam, lParam, GetKeyState(VK_SHIFT) < 0 });
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        // BeginPaint marks the window as painted. Without it WM_PAINT would come again and again,
        // and pump would not end.
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    // Gives SendMessageW a result to check that depends on its argument: 21 comes back as 42.
    if (message == WM_USER)
        return static_cast<LRESULT>(wParam * 2);
    return DefWindowProcW(window, message, wParam, lParam);
}

class UserTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        // The class stays registered after a test, so only the first test of a process registers
        // it.
        if (!GetClassInfoExW(GetModuleHandleW(nullptr), u"TestWindow", nullptr)) {
            WNDCLASSEXW windowClass;
            // Without this style a window gets a second plain press instead of WM_LBUTTONDBLCLK.
            windowClass.style = CS_DBLCLKS;
            windowClass.lpfnWndProc = loggingProc;
            windowClass.lpszClassName = u"TestWindow";
            ASSERT_NE(RegisterClassExW(&windowClass), 0);
        }
    }
    void TearDown() override
    {
        // Destroying an owner takes its owned windows along, so a later handle in the walk may
        // already be dead; DestroyWindow then just answers FALSE.
        for (HWND window : windowsInZOrder())
            DestroyWindow(window);
        EXPECT_EQ(windowCount(), 0u);
    }

    HWND makeWindow(INT x, INT y, INT w, INT h, HWND owner = nullptr)
    {
        // WS_POPUP has no frame, so the client area starts exactly at x, y and the tests can work
        // out client coordinates by subtraction. The lower-case class name also relies on class
        // names matching without regard to case.
        HWND window = CreateWindowExW(0, u"testwindow", u"T", WS_POPUP, x, y, w, h, owner, nullptr, nullptr, nullptr);
        EXPECT_NE(window, nullptr);
        ShowWindow(window, SW_SHOW);
        return window;
    }

    // Runs the queue until it has nothing more and answers what GetMessageW gave last.
    BOOL pump()
    {
        MSG message;
        for (;;) {
            BOOL got = GetMessageW(&message, nullptr, 0, 0);
            // FALSE means WM_QUIT was taken, while -1 means the driver had nothing left to deliver
            // or wait for. Tests tell the two endings apart by this value.
            if (got <= 0)
                return got;
            // Turns key presses into WM_CHAR messages; without it the log would lack the
            // characters of Tab and Control+A.
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    // Answers copies, so a test may clear g_log and still use the result.
    std::vector<Logged> messages(UINT message) const
    {
        std::vector<Logged> found;
        for (const auto& entry : g_log) {
            if (entry.message == message)
                found.push_back(entry);
        }
        return found;
    }

    // Declared before the scope that refers to it, and so destroyed after it. TearDown runs before
    // both go, while the driver is still in place for destroying windows.
    HeadlessDriver m_driver;
    DisplayDriverScope m_scope { m_driver };
};

TEST_F(UserTest, SendIsSynchronousPostIsQueuedAndQuitEndsTheLoop)
{
    HWND window = makeWindow(0, 0, 100, 100);
    // The send calls the procedure directly and is logged at once, without any pumping.
    EXPECT_EQ(SendMessageW(window, WM_USER, 21, 0), 42);
    ASSERT_EQ(messages(WM_USER).size(), 1u);
    PostMessageW(window, WM_USER + 1, 7, 0);
    // The quit waits behind the message posted before it, and its 3 arrives as wParam.
    PostQuitMessage(3);
    EXPECT_EQ(messages(WM_USER + 1).size(), 0u);
    MSG message;
    EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), TRUE);
    EXPECT_EQ(message.message, WM_USER + 1u);
    DispatchMessageW(&message);
    EXPECT_EQ(messages(WM_USER + 1).size(), 1u);
    // Paint comes after posted messages, the quit before it.
    EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), FALSE);
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 3u);
    // A quit is handed out once. The loop can go on afterwards, and the paint pending since the
    // window was shown comes next.
    EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), TRUE);
    EXPECT_EQ(message.message, WM_PAINT);
}

TEST_F(UserTest, CreationSendsCreateDestroySendsDestroyAndOwnedWindowsGoFirst)
{
    HWND owner = makeWindow(0, 0, 100, 100);
    HWND owned = makeWindow(10, 10, 50, 50, owner);
    EXPECT_EQ(GetParent(owned), owner);
    EXPECT_EQ(messages(WM_CREATE).size(), 2u);
    g_log.clear();
    // Only the owner is named here, yet both windows go, and the owned one gets WM_DESTROY first.
    EXPECT_TRUE(DestroyWindow(owner));
    auto destroyed = messages(WM_DESTROY);
    ASSERT_EQ(destroyed.size(), 2u);
    EXPECT_EQ(destroyed[0].window, owned);
    EXPECT_EQ(destroyed[1].window, owner);
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_FALSE(IsWindow(owned));
    // Handles are never reused, so a stale one stays dead.
    HWND next = makeWindow(0, 0, 10, 10);
    EXPECT_NE(next, owner);
    EXPECT_FALSE(DestroyWindow(owner));
    EXPECT_FALSE(KillTimer(owner, 1));
}

TEST_F(UserTest, InvalidationPaintsOnceAndDisabledWindowsStillPaint)
{
    HWND window = makeWindow(0, 0, 100, 100);
    EnableWindow(window, FALSE);
    // The first paint comes from showing the window and arrives although the window is disabled by
    // now.
    EXPECT_EQ(pump(), -1);
    EXPECT_EQ(messages(WM_PAINT).size(), 1u);
    // Two invalidations before a pump merge into one paint, so the count goes from 1 to 2, not 3.
    InvalidateRect(window, nullptr, FALSE);
    InvalidateRect(window, nullptr, FALSE);
    EXPECT_EQ(pump(), -1);
    EXPECT_EQ(messages(WM_PAINT).size(), 2u);
    EXPECT_GE(m_driver.stallCount(), 2);
}

TEST_F(UserTest, MouseGoesToTheWindowUnderThePointerUnlessDisabled)
{
    HWND back = makeWindow(0, 0, 300, 300);
    HWND front = makeWindow(100, 100, 100, 100, back);
    EnableWindow(back, FALSE);
    m_driver.click(150, 160);
    // This point lies only on the disabled window, so its press is dropped and a single press is
    // logged.
    m_driver.click(20, 20);
    pump();
    auto downs = messages(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].window, front);
    // Client coordinates: 150 - 100 = 50 across and 160 - 100 = 60 down.
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 50);
    EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 60);
}

TEST_F(UserTest, DoubleClickReplacesTheSecondPress)
{
    HWND window = makeWindow(0, 0, 100, 100);
    // Gives four messages: down, up, double click, up. The two single clicks after it add a down
    // and an up each, and must not pair up with it or with each other although they hit the same
    // point.
    m_driver.doubleClick(10, 10);
    m_driver.click(10, 10);
    m_driver.click(10, 10);
    pump();
    std::vector<UINT> buttons;
    for (const auto& entry : g_log) {
        // The down, up and double-click codes of the left button follow one another, so a range
        // test picks out these three.
        if (entry.window == window && entry.message >= WM_LBUTTONDOWN && entry.message <= WM_LBUTTONDBLCLK)
            buttons.push_back(entry.message);
    }
    std::vector<UINT> expected { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_LBUTTONDOWN,
        WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP };
    EXPECT_EQ(buttons, expected);
}

TEST_F(UserTest, CaptureGivesNegativeClientCoordinates)
{
    HWND window = makeWindow(200, 200, 100, 100);
    // With the capture set, the window hears of a pointer outside it: 150 - 200 = -50 and 190 -
    // 200 = -10. The coordinates must be read as signed 16-bit halves.
    SetCapture(window);
    m_driver.moveMouse(150, 190);
    pump();
    auto moves = messages(WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), -50);
    EXPECT_EQ(GET_Y_LPARAM(moves[0].lParam), -10);
    ReleaseCapture();
    // The same move without the capture reaches no window, so the count stays at 1.
    m_driver.moveMouse(150, 190);
    pump();
    EXPECT_EQ(messages(WM_MOUSEMOVE).size(), 1u);
}

TEST_F(UserTest, KeyStateIsTheOneOfTheMessageAndKeysGoToTheFocus)
{
    HWND first = makeWindow(0, 0, 100, 100);
    HWND second = makeWindow(200, 0, 100, 100);
    // The window shown last took the focus; moving it back gives the WM_SETFOCUS checked at the
    // end.
    EXPECT_EQ(GetFocus(), second);
    SetFocus(first);
    // All keys are queued before the pump. Shift must read as down while Tab is handled, whatever
    // its state is when the queue was filled or has emptied.
    m_driver.pressKey(VK_TAB, HeadlessDriver::Shift);
    m_driver.pressKey('A', HeadlessDriver::Control);
    m_driver.typeChar(u'x');
    pump();
    for (const auto& entry : messages(WM_KEYDOWN)) {
        EXPECT_EQ(entry.window, first);
        if (entry.wParam == VK_TAB) {
            EXPECT_TRUE(entry.shiftAtMessage);
        }
    }
    auto chars = messages(WM_CHAR);
    ASSERT_EQ(chars.size(), 3u);
    // Tab gives character 9, and Control+A gives 1, its place in the alphabet.
    EXPECT_EQ(chars[0].wParam, 9u);
    EXPECT_EQ(chars[1].wParam, 1u);
    EXPECT_EQ(chars[2].wParam, u'x');
    EXPECT_FALSE(GetAsyncKeyState(VK_SHIFT) < 0);
    auto focus = messages(WM_SETFOCUS);
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back().window, first);
    // WM_SETFOCUS carries the window that lost the focus in wParam.
    EXPECT_EQ(reinterpret_cast<HWND>(focus.back().wParam), second);
}

void CALLBACK_tick(HWND window, UINT, UINT_PTR id, DWORD)
{
    // A timer with a callback calls it instead of the window procedure, so the tick is logged here
    // in the same form.
    g_log.push_back(Logged { window, WM_TIMER, id, 0, false });
    if (g_closeOnTimer && ++g_ticks == 3)
        PostQuitMessage(0);
}

TEST_F(UserTest, TimersTickThroughANestedLoopAndStopWhenKilled)
{
    HWND window = makeWindow(0, 0, 100, 100);
    ASSERT_EQ(SetTimer(window, 5, 150, CALLBACK_tick), 5u);
    g_closeOnTimer = true;
    // A nested loop, as a modal run has, receives the ticks.
    std::uint64_t start = m_driver.now();
    // The third tick posts the quit that ends this pump with FALSE. Three periods of 150 ms make
    // at least 450 ms on the driver's clock.
    EXPECT_EQ(pump(), FALSE);
    g_closeOnTimer = false;
    auto ticks = messages(WM_TIMER);
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_EQ(ticks[0].wParam, 5u);
    EXPECT_GE(m_driver.now() - start, 450u);
    EXPECT_TRUE(KillTimer(window, 5));
    g_log.clear();
    // With the timer killed there is no tick left to wait for, so the pump ends with -1.
    EXPECT_EQ(pump(), -1);
    EXPECT_TRUE(messages(WM_TIMER).empty());
}

BOOL CALLBACK_collect(HWND window, LPARAM list)
{
    // The list travels as the LPARAM; answering TRUE keeps the enumeration going.
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

TEST_F(UserTest, EnumWindowsSeesHiddenWindowsAndClientScreenConversion)
{
    HWND shown = makeWindow(30, 40, 100, 100);
    // Never shown, yet it has to be listed.
    HWND hidden = CreateWindowExW(0, u"TestWindow", u"", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    std::vector<HWND> found;
    EnumWindows(CALLBACK_collect, reinterpret_cast<LPARAM>(&found));
    EXPECT_EQ(found.size(), 2u);
    EXPECT_NE(std::find(found.begin(), found.end(), hidden), found.end());
    DWORD process = 0;
    EXPECT_NE(GetWindowThreadProcessId(shown, &process), 0u);
    EXPECT_NE(process, 0u);
    POINT point { 5, -5 };
    ClientToScreen(shown, &point);
    // The window's client area starts at 30, 40, so 5, -5 becomes 35, 35; the way back must give
    // the negative value again.
    EXPECT_EQ(point.x, 35);
    EXPECT_EQ(point.y, 35);
    ScreenToClient(shown, &point);
    EXPECT_EQ(point.x, 5);
    EXPECT_EQ(point.y, -5);
    m_driver.setScreenSize(1280, 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
    EXPECT_EQ(GetSysColor(COLOR_3DFACE), RGB(236, 233, 216));
}

TEST_F(UserTest, CaretBelongsToOneWindowAndShowsAfterShowCaret)
{
    HWND window = makeWindow(0, 0, 100, 100);
    // There is no caret yet, so showing one fails; a new one starts hidden until ShowCaret.
    EXPECT_FALSE(ShowCaret(window));
    ASSERT_TRUE(CreateCaret(window, nullptr, 1, 14));
    EXPECT_FALSE(caretState().visible);
    EXPECT_TRUE(ShowCaret(window));
    SetCaretPos(7, 8);
    CaretState caret = caretState();
    EXPECT_TRUE(caret.visible);
    EXPECT_EQ(caret.x, 7);
    EXPECT_EQ(caret.height, 14);
    EXPECT_TRUE(HideCaret(window));
    EXPECT_FALSE(caretState().visible);
    EXPECT_TRUE(DestroyCaret());
    EXPECT_FALSE(HideCaret(window));
}

struct BoxCase {
    const char* name;
    UINT type;
    // Pressed in this order once the box is waiting for input.
    std::vector<UINT> keys;
    INT expected;
};

TEST_F(UserTest, MessageBoxAnswersKeysAndDisablesItsOwner)
{
    const BoxCase cases[] = {
        { "enter takes the first button", 0x24, { VK_RETURN }, 6 },
        { "escape cancels", 0x23, { VK_ESCAPE }, 2 },
        { "escape on a lone OK answers OK", 0x40, { VK_ESCAPE }, 1 },
        { "escape without cancel does nothing", 0x24, { VK_ESCAPE, VK_RIGHT, VK_RETURN }, 7 },
        { "default button 2", 0x121, { VK_RETURN }, 2 },
    };
    HWND owner = makeWindow(0, 0, 400, 300);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool ownerDisabled = false;
        // Has to be set before the call below, which returns only when the box is answered. The
        // action runs inside the box's own loop, where the owner can be seen disabled.
        m_driver.whenIdle([&] {
            ownerDisabled = !IsWindowEnabled(owner);
            for (UINT key : c.keys)
                m_driver.pressKey(key);
        });
        EXPECT_EQ(runMessageBoxWindow(owner, u"Text", u"Caption", c.type), c.expected);
        EXPECT_TRUE(ownerDisabled);
        EXPECT_TRUE(IsWindowEnabled(owner));
        EXPECT_EQ(GetFocus(), owner);
        // Only the owner is left, so the box window was destroyed before the call returned.
        EXPECT_EQ(windowCount(), 1u);
    }
}

// One guard serves every modal run: it gives back only the owner it disabled, and only once.
TEST_F(UserTest, OwnerDisableGuardGivesBackOnlyWhatItTook)
{
    struct Case {
        const char* name;
        // The guard must then leave the owner disabled, as it was not the one that disabled it.
        bool ownerDisabledBefore;
        bool restoreEarly;
        bool ownerBackAfter;
    };
    const Case cases[] = {
        { "an enabled owner comes back raised and focused", false, false, true },
        { "an owner an outer run holds stays disabled", true, false, false },
        { "restore gives it back once, the end does nothing more", false, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND owner = makeWindow(0, 0, 200, 100);
        // Created later, so it lies above the owner, and a raised owner shows in the order.
        HWND other = makeWindow(50, 50, 200, 100);
        SetFocus(other);
        if (c.ownerDisabledBefore)
            EnableWindow(owner, FALSE);
        {
            ScopedOwnerDisable guard(owner);
            EXPECT_FALSE(IsWindowEnabled(owner));
            if (c.restoreEarly) {
                guard.restore();
                EXPECT_TRUE(IsWindowEnabled(owner));
                // Someone else disables it after the early restore; the guard's end leaves that be.
                EnableWindow(owner, FALSE);
                // Moves only the focus. The owner stays on top from the early restore, which is
                // why the checks below expect focus and order to differ in this case.
                SetFocus(other);
            }
        }
        EXPECT_EQ(IsWindowEnabled(owner) != FALSE, c.ownerBackAfter);
        EXPECT_EQ(GetFocus(), c.ownerBackAfter ? owner : other);
        // Raised when it came back, early or at the end.
        EXPECT_EQ(windowsInZOrder().back(), c.ownerBackAfter || c.restoreEarly ? owner : other);
        DestroyWindow(other);
        DestroyWindow(owner);
    }
    // A handle that names no window, and one destroyed during the run, are left alone.
    ScopedOwnerDisable none(nullptr);
    none.restore();
    HWND gone = makeWindow(0, 0, 100, 100);
    {
        ScopedOwnerDisable guard(gone);
        // The guard ends after its window is gone and must not bring anything back.
        DestroyWindow(gone);
    }
    EXPECT_EQ(windowCount(), 0u);
}

TEST_F(UserTest, APressOnADisabledOwnerBringsItsModalWindowForward)
{
    struct Case {
        const char* name;
        bool ownerGiven; // else the box takes the active window
        bool pressOwner; // else the unrelated window
        bool boxOnTop;
    };
    const Case cases[] = {
        { "a press on the disabled owner raises the box and focuses it", true, true, true },
        { "a press on a window the box does not own leaves it below", true, false, false },
        { "a box given no owner is modal for the active window", false, true, true },
    };
    auto captioned = [](INT x, INT y, INT w, INT h) {
        HWND window = CreateWindowExW(
            0, u"TestWindow", u"Main", WS_OVERLAPPEDWINDOW, x, y, w, h, nullptr, nullptr, nullptr, nullptr);
        ShowWindow(window, SW_SHOW);
        return window;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_log.clear();
        // The two windows do not overlap: this one covers x from 700 to 1000, the owner 0 to 600,
        // so a click at 5, 5 or at 800, 500 has one clear target. The owner is shown last and is
        // therefore the active window that a box without a given owner takes.
        HWND other = captioned(700, 0, 300, 600);
        HWND owner = captioned(0, 0, 600, 400);
        HWND box = nullptr;
        m_driver.whenIdle([&] {
            for (HWND window : windowsInZOrder()) {
                if (windowClassName(window) == kMessageBoxClassName)
                    box = window;
            }
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(GetParent(box), owner);
            // Another window comes above the box, as a window manager would put the one clicked.
            BringWindowToTop(other);
            SetFocus(other);
            ASSERT_EQ(windowsInZOrder().back(), other);
            if (c.pressOwner)
                m_driver.click(5, 5);
            else
                m_driver.click(800, 500);
        });
        // The second action runs after the press queued by the first has been worked off, so it
        // sees the outcome.
        m_driver.whenIdle([&] {
            EXPECT_EQ(windowsInZOrder().back() == box, c.boxOnTop);
            EXPECT_EQ(GetFocus() == box, c.boxOnTop);
            auto presses = messages(WM_LBUTTONDOWN);
            // The disabled owner hears nothing of the press; the other window gets its own.
            ASSERT_EQ(presses.size(), c.pressOwner ? 0u : 1u);
            if (!c.pressOwner) {
                EXPECT_EQ(presses[0].window, other);
            }
            RECT ok;
            ASSERT_TRUE(messageBoxButtonRect(box, 1, &ok));
            // In the case where the box stayed below, the other window could cover its button, so
            // the box is raised before the closing click.
            BringWindowToTop(box);
            m_driver.clickClient(box, ok.left + 5, ok.top + 5);
        });
        // Blocks until the second action has clicked the button with id 1, which is the result.
        EXPECT_EQ(runMessageBoxWindow(c.ownerGiven ? owner : nullptr, u"Saved.", u"Done", 0), 1);
        EXPECT_TRUE(IsWindowEnabled(owner));
        DestroyWindow(other);
        DestroyWindow(owner);
    }
}

TEST_F(UserTest, MessageBoxAnswersAClickOnItsButton)
{
    HWND box = nullptr;
    m_driver.whenIdle([&] {
        for (HWND window : windowsInZOrder()) {
            if (windowClassName(window) == kMessageBoxClassName)
                box = window;
        }
        RECT no;
        // The rectangle is looked up by the button's result id, so the click does not depend on
        // the box's layout; 5 pixels in from the corner is inside the button.
        ASSERT_TRUE(messageBoxButtonRect(box, 7, &no));
        EXPECT_EQ(windowTitle(box), u"Question");
        // The picture has to be taken before the click, which destroys the box.
        EXPECT_TRUE(m_driver.saveWindowPng(box, (testing_support::makeTempDir("box") / "box.png").string()));
        m_driver.clickClient(box, no.left + 5, no.top + 5);
    });
    EXPECT_EQ(runMessageBoxWindow(nullptr, u"Delete the row?", u"Question", 0x24), 7);
    EXPECT_FALSE(IsWindow(box));
}

}

TEST_F(UserTest, SetCursorAnswersThePreviousShape)
{
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(wait, nullptr);
    EXPECT_NE(arrow, wait);
    // An id with no shape behind it answers null instead of falling back to the arrow.
    EXPECT_EQ(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(UINT_PTR { 32515 })), nullptr);
    EXPECT_EQ(GetCursor(), arrow);
    // SetCursor answers the shape it replaced, which lets a caller put it back afterwards, as the
    // last call here does.
    EXPECT_EQ(SetCursor(wait), arrow);
    EXPECT_EQ(GetCursor(), wait);
    EXPECT_EQ(SetCursor(arrow), wait);
    EXPECT_EQ(GetCursor(), arrow);
}
