#pragma once

// The window manager's state, which its files (User*.cpp) share: the windows and their classes,
// the message queue, timers, focus, capture, caret, cursor and key state. No other file includes
// it; what the drivers and tests see is in UserInternal.h.

#include "platform/DisplayDriver.h"
#include "platform/User.h"

#include <cairo.h>

#include <bitset>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat::user_state {

constexpr INT kDoubleClickSize = 4;
constexpr UINT_PTR kFirstWindowHandle = 0x100;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfaceHolder = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct WindowClass {
    std::u16string name;
    WNDCLASSEXW info;
    ATOM atom { 0 };
};

struct Window {
    HWND handle { nullptr };
    std::u16string className;
    UINT classStyle { 0 };
    WNDPROC proc { nullptr };
    DWORD style { 0 };
    std::u16string text;
    HWND owner { nullptr };
    HMENU menu { nullptr };
    LONG_PTR userData { 0 };
    RECT rect;
    RECT restoreRect;
    bool visible { false };
    bool enabled { true };
    bool maximized { false };
    bool hasUpdate { false };
    bool eraseUpdate { false };
    RECT update;
    bool destroying { false };
    SurfaceHolder surface;
    // The window's own device context, made by the first GetDC.
    HDC dc { nullptr };
    // Set by WM_SETICON, owned by the caller.
    HICON bigIcon { nullptr };
    HICON smallIcon { nullptr };
};

using KeyState = std::bitset<256>;

struct QueuedMessage {
    MSG message;
    std::optional<KeyState> keys;
};

struct Timer {
    HWND window { nullptr };
    UINT_PTR id { 0 };
    UINT elapse { 0 };
    TIMERPROC proc { nullptr };
    std::uint64_t due { 0 };
};

struct Caret {
    HWND owner { nullptr };
    INT width { 0 };
    INT height { 0 };
    INT x { 0 };
    INT y { 0 };
    int hideCount { 0 };
};

struct LastPress {
    HWND window { nullptr };
    InputEvent::Button button { InputEvent::Button::Left };
    std::uint64_t time { 0 };
    POINT point;
    bool wasDouble { false };
};

struct State {
    std::vector<WindowClass> classes;
    ATOM nextAtom { 0xC000 };
    std::map<UINT_PTR, std::unique_ptr<Window>> windows;
    UINT_PTR nextHandle { kFirstWindowHandle };
    std::vector<HWND> zOrder;
    std::deque<QueuedMessage> posted;
    bool quitPosted { false };
    INT quitCode { 0 };
    std::vector<Timer> timers;
    UINT_PTR nextThreadTimerId { 1 };
    HWND focus { nullptr };
    HWND capture { nullptr };
    Caret caret;
    POINT cursor;
    HCURSOR cursorShape { reinterpret_cast<HCURSOR>(kIdcArrow) };
    KeyState liveKeys;
    KeyState messageKeys;
    LastPress lastPress;
    int failRegistrations { 0 };
    int failCreations { 0 };
};

inline INT width(const RECT& r) { return r.right - r.left; }
inline INT height(const RECT& r) { return r.bottom - r.top; }

// The one state, made on first use and never destroyed.
State& state();

// The window of the handle; null for a handle that is no window.
Window* findWindow(HWND handle);

// The registered class of that name, whatever its case; null when there is none.
WindowClass* findClass(LPCWSTR name);

// The window's menu bar band lies above its client rectangle.
INT bandOf(const Window& window);

// The outer rectangle, band included, of a client rectangle of the window.
RECT withBand(const Window& window, RECT client);

// The client rectangle of a window whose outer rectangle, band included, is given.
RECT clientOf(const Window& window, INT x, INT y, INT w, INT h);

// The whole client area needs painting.
void invalidateAll(Window& window, bool erase);

// Queues the messages that an input event of the display makes.
void translate(const InputEvent& event);

// When the next timer falls due; none without timers.
std::optional<std::uint64_t> nextTimerDue();

// The WM_TIMER of the timer most overdue, which is set going again; false when none is due.
bool takeDueTimer(MSG* message);

// The WM_PAINT of the lowest visible window that has an update region; false when none has.
bool takePaint(MSG* message);

}
