// The SDL driver on an X display of the test's own (Xvfb, no window manager): what the X windows
// carry and show as the window manager of User.cpp shows its windows.

#include "platform/SdlDriver.h"

#include "platform/Gdi.h"
#include "platform/User.h"
#include "platform/UserInternal.h"
#include "support/TestSupport.h"
#include "support/XvfbScreen.h"
#include "support/XvfbServer.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Xlib last: its macros (None, Status, ...) would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace plat;

namespace {

constexpr COLORREF kPainted = RGB(200, 30, 40);

LRESULT paintingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        HBRUSH brush = CreateSolidBrush(kPainted);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int g_presses = 0;

LRESULT pressCountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN)
        ++g_presses;
    return paintingProc(window, message, wParam, lParam);
}

// What reached the window from the keyboard: its characters, and the last key it saw go up.
std::u16string g_typed;
WPARAM g_lastKeyUp = 0;

LRESULT typingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CHAR)
        g_typed += static_cast<char16_t>(wParam);
    else if (message == WM_KEYUP)
        g_lastKeyUp = wParam;
    return paintingProc(window, message, wParam, lParam);
}

::Window xWindowOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 ? info.info.x11.window : 0;
}

// One X server and one driver for the whole suite: SDL keeps its connection to the first display
// for the life of the process.
class SdlDriverDisplayTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (access("/usr/bin/Xvfb", X_OK) != 0)
            return;
        s_server = new testing_support::XvfbServer;
        if (!s_server->start(testing_support::makeTempDir("sdl-display") / "xvfb")
            || setenv("DISPLAY", s_server->display().c_str(), 1) != 0)
            return;
        s_driver = SdlDriver::open().release();
        if (s_driver)
            s_display = XOpenDisplay(s_server->display().c_str());
    }
    static void TearDownTestSuite()
    {
        if (s_display)
            XCloseDisplay(s_display);
        delete s_driver;
        delete s_server;
        s_display = nullptr;
        s_driver = nullptr;
        s_server = nullptr;
    }
    void SetUp() override
    {
        if (!s_server)
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_NE(s_driver, nullptr) << "SDL found no display on " << s_server->display();
        ASSERT_NE(s_display, nullptr);
        m_scope = std::make_unique<DisplayDriverScope>(*s_driver);
        ASSERT_TRUE(ensureWindowClass(u"PaintedWindow", paintingProc, 0));
    }
    void TearDown() override
    {
        for (HWND window : windowsInZOrder())
            DestroyWindow(window);
        m_scope.reset();
    }

    // Runs the loop for a moment: what the display reported, and the paints it asked for.
    static void pumpPending()
    {
        static bool s_due = false;
        s_due = false;
        UINT_PTR timer = SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR, DWORD) { s_due = true; });
        MSG message;
        while (!s_due && GetMessageW(&message, nullptr, 0, 0) > 0)
            DispatchMessageW(&message);
        KillTimer(nullptr, timer);
    }

    bool shown(HWND window) const
    {
        SDL_Window* sdl = s_driver->sdlWindow(window);
        return sdl && (SDL_GetWindowFlags(sdl) & SDL_WINDOW_SHOWN);
    }

    COLORREF screenAt(INT x, INT y) const
    {
        XSync(s_display, False);
        ScreenImage image;
        return readScreen(s_server->frameBuffer(), image) ? image.at(x, y) : RGB(1, 2, 3);
    }

    static inline testing_support::XvfbServer* s_server { nullptr };
    static inline SdlDriver* s_driver { nullptr };
    static inline ::Display* s_display { nullptr };
    std::unique_ptr<DisplayDriverScope> m_scope;
};

}

TEST_F(SdlDriverDisplayTest, AnOwnedWindowKeepsItsOwnerAfterItsFirstPaint)
{
    HWND owner = CreateWindowExW(0, u"PaintedWindow", u"Owner", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr,
        nullptr, nullptr, nullptr);
    ShowWindow(owner, SW_SHOW);
    UpdateWindow(owner);
    HWND dialog = CreateWindowExW(0, u"PaintedWindow", u"Dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
        100, 100, 300, 200, owner, nullptr, nullptr, nullptr);
    {
        ScopedOwnerDisable modal(owner);
        ShowWindow(dialog, SW_SHOW);
        UpdateWindow(dialog);
        pumpPending();
        ASSERT_TRUE(shown(dialog));
        ::Window dialogX = xWindowOf(s_driver->sdlWindow(dialog));
        ::Window ownerX = xWindowOf(s_driver->sdlWindow(owner));
        ASSERT_NE(dialogX, 0u);
        ::Window transientFor = 0;
        EXPECT_NE(XGetTransientForHint(s_display, dialogX, &transientFor), 0) << "the dialog names no owner";
        EXPECT_EQ(transientFor, ownerX);

        Atom state = XInternAtom(s_display, "_NET_WM_STATE", False);
        Atom modalAtom = XInternAtom(s_display, "_NET_WM_STATE_MODAL", False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        bool marked = false;
        if (XGetWindowProperty(s_display, dialogX, state, 0, 16, False, AnyPropertyType, &type, &format, &count, &left,
                &data)
                == Success
            && data) {
            for (unsigned long i = 0; i < count; ++i)
                marked = marked || reinterpret_cast<const Atom*>(data)[i] == modalAtom;
            XFree(data);
        }
        EXPECT_TRUE(marked) << "the dialog of a disabled owner is not marked modal";
    }
}

TEST_F(SdlDriverDisplayTest, APopupShowsWithItsFirstPaintNeverBlank)
{
    HWND popup = CreateWindowExW(
        0, u"PaintedWindow", u"", WS_POPUP, 200, 150, 160, 120, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(popup, SW_SHOWNA);
    // Not painted yet: nothing of it is on the screen.
    EXPECT_FALSE(shown(popup)) << "the popup is on the screen before its first paint";
    EXPECT_NE(screenAt(260, 200), RGB(255, 255, 255));
    UpdateWindow(popup);
    EXPECT_TRUE(shown(popup));
    EXPECT_EQ(screenAt(260, 200), kPainted) << "the first paint is not what the screen shows";
}

TEST_F(SdlDriverDisplayTest, APressOnADisabledOwnerRaisesItsModalWindowOnTheDisplay)
{
    HWND owner = CreateWindowExW(0, u"PaintedWindow", u"Owner", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr,
        nullptr, nullptr, nullptr);
    ShowWindow(owner, SW_SHOW);
    UpdateWindow(owner);
    HWND dialog = CreateWindowExW(0, u"PaintedWindow", u"Dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, 100, 100, 300,
        200, owner, nullptr, nullptr, nullptr);
    ScopedOwnerDisable modal(owner);
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
    pumpPending();
    ::Window ownerX = xWindowOf(s_driver->sdlWindow(owner));
    ::Window dialogX = xWindowOf(s_driver->sdlWindow(dialog));
    // Another client raises the owner above the dialog, as a window manager does on a click.
    XRaiseWindow(s_display, ownerX);
    XSync(s_display, False);
    auto topmost = [this, ownerX, dialogX] {
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        ::Window top = 0;
        if (XQueryTree(s_display, DefaultRootWindow(s_display), &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count; ++i) {
                if (children[i] == ownerX || children[i] == dialogX)
                    top = children[i];
            }
            XFree(children);
        }
        return top;
    };
    ASSERT_EQ(topmost(), ownerX);
    std::string click = "DISPLAY=" + s_server->display() + " xdotool mousemove 20 300 click 1 >/dev/null 2>&1";
    if (access("/usr/bin/xdotool", X_OK) != 0)
        GTEST_SKIP() << "xdotool is not installed";
    ASSERT_EQ(std::system(click.c_str()), 0);
    // Up to a minute, for a loaded machine.
    bool raised = false;
    for (Uint64 end = SDL_GetTicks64() + 60000; !raised && SDL_GetTicks64() < end;) {
        pumpPending();
        raised = topmost() == dialogX;
        if (!raised)
            SDL_Delay(20);
    }
    EXPECT_TRUE(raised) << "the dialog stays below its owner";
    EXPECT_EQ(windowsInZOrder().back(), dialog);
    EXPECT_EQ(GetFocus(), dialog);
}

// A busy program reads the focus that moved to a window and the click on it together: the click
// still reaches the window.
TEST_F(SdlDriverDisplayTest, AClickReadTogetherWithTheFocusReachesTheWindow)
{
    if (access("/usr/bin/xdotool", X_OK) != 0)
        GTEST_SKIP() << "xdotool is not installed";
    ASSERT_TRUE(ensureWindowClass(u"PressCountingWindow", pressCountingProc, 0));
    HWND clicked = CreateWindowExW(0, u"PressCountingWindow", u"Clicked", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400,
        nullptr, nullptr, nullptr, nullptr);
    HWND other = CreateWindowExW(0, u"PaintedWindow", u"Other", WS_OVERLAPPEDWINDOW, 700, 0, 300, 200, nullptr,
        nullptr, nullptr, nullptr);
    for (HWND window : { clicked, other }) {
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
    }
    for (Uint64 end = SDL_GetTicks64() + 60000; !(shown(clicked) && shown(other)) && SDL_GetTicks64() < end;)
        pumpPending();
    ASSERT_TRUE(shown(clicked) && shown(other));
    pumpPending();
    g_presses = 0;

    // The focus moves and the click comes while the program reads nothing.
    XSetInputFocus(s_display, xWindowOf(s_driver->sdlWindow(clicked)), RevertToParent, CurrentTime);
    XSync(s_display, False);
    std::string click = "DISPLAY=" + s_server->display() + " xdotool mousemove 50 200 click 1 >/dev/null 2>&1";
    ASSERT_EQ(std::system(click.c_str()), 0);
    XSync(s_display, False);
    for (Uint64 end = SDL_GetTicks64() + 60000; g_presses == 0 && SDL_GetTicks64() < end;)
        pumpPending();
    EXPECT_EQ(g_presses, 1) << "the click was lost";
}

// A busy program reads several keys together: what is typed is judged by the keys held when it
// was typed, not when it is read. A letter typed just before Ctrl is still typed; what is typed
// with Ctrl held (Ctrl+1 makes the text "1") stays the control keys' business.
TEST_F(SdlDriverDisplayTest, TypedTextIsJudgedByTheKeysHeldWhenItWasTypedNotWhenItIsRead)
{
    if (access("/usr/bin/xdotool", X_OK) != 0)
        GTEST_SKIP() << "xdotool is not installed";
    ASSERT_TRUE(ensureWindowClass(u"TypingWindow", typingProc, 0));
    HWND typing = CreateWindowExW(0, u"TypingWindow", u"Typing", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr,
        nullptr, nullptr, nullptr);
    ShowWindow(typing, SW_SHOW);
    UpdateWindow(typing);
    for (Uint64 end = SDL_GetTicks64() + 60000; !shown(typing) && SDL_GetTicks64() < end;)
        pumpPending();
    ASSERT_TRUE(shown(typing));
    SetFocus(typing);
    XSetInputFocus(s_display, xWindowOf(s_driver->sdlWindow(typing)), RevertToParent, CurrentTime);
    XSync(s_display, False);
    pumpPending();
    g_typed.clear();

    // Each round's keys go in while the program reads nothing; then it reads up to the round's
    // last key going up.
    struct Round {
        std::vector<std::string> keys;
        WPARAM lastUp;
        std::u16string typed;
        const char* fault;
    };
    const Round rounds[] = {
        { { "type D", "keydown ctrl", "key 1" }, '1', u"D", "the letter before Ctrl was lost, or Ctrl+1 typed 1" },
        { { "keyup ctrl", "type e" }, 'E', u"De", "a letter after Ctrl's release was lost" },
        { { "key ctrl+1", "type f" }, 'F', u"Def", "Ctrl+1 read with Ctrl's release typed 1" },
    };
    for (const Round& round : rounds) {
        g_lastKeyUp = 0;
        for (const std::string& step : round.keys) {
            std::string command = "DISPLAY=" + s_server->display() + " xdotool " + step + " >/dev/null 2>&1";
            ASSERT_EQ(std::system(command.c_str()), 0) << step;
        }
        XSync(s_display, False);
        for (Uint64 end = SDL_GetTicks64() + 60000; g_lastKeyUp != round.lastUp && SDL_GetTicks64() < end;)
            pumpPending();
        ASSERT_EQ(g_lastKeyUp, round.lastUp) << "the keys did not reach the window";
        EXPECT_EQ(g_typed, round.typed) << round.fault;
    }
}
