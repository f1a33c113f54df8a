/*
 * Keeps a small window system in memory: windows, z-order, message queue, timers, focus, capture
 * and caret live in one State record, while a display driver supplies events and the time and
 * shows the window surfaces. GetMessageW drives it: it takes a posted message, else turns a driver
 * event into posted messages, else makes a quit, paint or timer message, and at last presents the
 * windows and waits. DispatchMessageW and SendMessageW call the window's procedure directly. A
 * procedure may destroy its own window or others, so code that has sent a message must find the
 * window again by its handle before touching it.
 */
#include "platform/User.h"

#include "platform/DisplayDriver.h"
#include "platform/GdiInternal.h"
#include "platform/Menu.h"
#include "platform/MenuInternal.h"
#include "platform/ScreenText.h"
#include "platform/Termination.h"
#include "platform/Unicode.h"
#include "platform/UserInternal.h"

#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <bitset>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plat {

namespace {

constexpr std::uint64_t kDoubleClickTime = 500;
// The full width of the square a second press may land in: translateMouse allows half of it, 2
// pixels, to either side of the first press.
constexpr INT kDoubleClickSize = 4;
// SetTimer raises shorter intervals to this, so a timer that fires moves its due time at least 10
// ahead. With an interval of 0 it would be due at every turn of GetMessageW, which would then
// never get to presenting and waiting.
constexpr UINT kMinimumTimerInterval = 10;
constexpr INT kDefaultWidth = 640;
constexpr INT kDefaultHeight = 480;
constexpr DWORD kThreadId = 1;
// Above zero, so that a null handle can go on meaning no window.
constexpr UINT_PTR kFirstWindowHandle = 0x100;
constexpr int kScreenDpi = 96;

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
    // Stored at creation without WS_VISIBLE and WS_DISABLED; the flags visible and enabled carry
    // those two, and GetWindowLongW merges them back in.
    DWORD style { 0 };
    std::u16string text;
    HWND owner { nullptr };
    HMENU menu { nullptr };
    LONG_PTR userData { 0 };
    // The client rectangle in screen coordinates. The menu band lies above rect.top and is not
    // part of it; withBand and clientOf convert between this and the outer rectangle.
    RECT rect;
    // The client rectangle to return to. It is written when the window becomes maximized and has
    // meaning only while maximized is true.
    RECT restoreRect;
    bool visible { false };
    bool enabled { true };
    bool maximized { false };
    // The rectangle in update is in client coordinates and counts only while this is true;
    // painting and validating clear the flag and leave the old rectangle behind.
    bool hasUpdate { false };
    bool eraseUpdate { false };
    RECT update;
    // Set at the start of DestroyWindow, while the window can still be found, so that a second
    // DestroyWindow from one of its own message handlers answers FALSE instead of starting over.
    bool destroying { false };
    // The pixels of the client area, at least 1 by 1. The device context draws on this surface, so
    // whoever replaces it must point dc at the new one, as resizeSurface does.
    SurfaceHolder surface;
    // The window's own device context, made by the first GetDC.
    HDC dc { nullptr };
    // Set by WM_SETICON, owned by the caller.
    HICON bigIcon { nullptr };
    HICON smallIcon { nullptr };
};

using KeyState = std::bitset<256>;

// A message with the key state of the moment its input was translated. PostMessageW and
// TranslateMessage leave keys empty, and taking such a message leaves State::messageKeys as it
// was.
struct QueuedMessage {
    MSG message;
    std::optional<KeyState> keys;
};

// Identified by window and id together, so two windows may use the same id. A null window marks a
// timer of the thread, whose id SetTimer picks.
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
    // The caret shows only at 0. CreateCaret starts it at 1, so a new caret stays hidden until the
    // first ShowCaret.
    int hideCount { 0 };
};

struct LastPress {
    HWND window { nullptr };
    InputEvent::Button button { InputEvent::Button::Left };
    std::uint64_t time { 0 };
    // In screen coordinates, so the distance test does not depend on where the window lies.
    POINT point;
    bool wasDouble { false };
};

struct State {
    std::vector<WindowClass> classes;
    ATOM nextAtom { 0xC000 };
    std::map<UINT_PTR, std::unique_ptr<Window>> windows;
    UINT_PTR nextHandle { kFirstWindowHandle };
    // Ordered from bottom to top: the last entry is the topmost window. Hit tests and searches for
    // the top window therefore walk it backwards.
    std::vector<HWND> zOrder;
    std::deque<QueuedMessage> posted;
    // Quit is a flag and not a queued message, so that GetMessageW can hold it back until posted
    // messages and input are used up.
    bool quitPosted { false };
    INT quitCode { 0 };
    std::vector<Timer> timers;
    UINT_PTR nextThreadTimerId { 1 };
    HWND focus { nullptr };
    HWND capture { nullptr };
    Caret caret;
    POINT cursor;
    HCURSOR cursorShape { reinterpret_cast<HCURSOR>(kIdcArrow) };
    // Follows the driver's events as they are translated and answers GetAsyncKeyState. messageKeys
    // is the copy that came with the input message taken last and answers GetKeyState, so a
    // handler sees the keys as they were at its message.
    KeyState liveKeys;
    KeyState messageKeys;
    LastPress lastPress;
    // How many of the coming registrations are to fail; each failed one counts it down.
    // failCreations does the same for windows.
    int failRegistrations { 0 };
    int failCreations { 0 };
};

State& state()
{
    // Never destroyed: windows of process-wide objects are destroyed after static destruction
    // has begun.
    static State* s_state = new State;
    return *s_state;
}

// Answers null for a null handle and for a window that is gone; handles come from a counter that
// only rises, so an old one does not come to name a newer window. The pointer stays good until
// DestroyWindow erases the entry, which may happen inside a SendMessageW, so look the handle up
// again after sending.
Window* findWindow(HWND handle)
{
    if (!handle)
        return nullptr;
    auto& windows = state().windows;
    auto it = windows.find(reinterpret_cast<UINT_PTR>(handle));
    return it == windows.end() ? nullptr : it->second.get();
}

// Compares with A-Z folded. The names match only when both end at the same place: "Edit" against
// "EDITOR" stops at index 4, where the second still has a character, and fails. A null name
// matches nothing, not even an empty one.
bool sameName(const std::u16string& a, LPCWSTR b)
{
    if (!b)
        return false;
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (foldCase(a[i]) != foldCase(b[i]))
            return false;
    }
    return i == a.size() && !b[i];
}

std::u16string fromWide(LPCWSTR text)
{
    return text ? std::u16string(text) : std::u16string();
}

WindowClass* findClass(LPCWSTR name)
{
    for (auto& windowClass : state().classes) {
        if (sameName(windowClass.name, name))
            return &windowClass;
    }
    return nullptr;
}

INT width(const RECT& r) { return r.right - r.left; }
INT height(const RECT& r) { return r.bottom - r.top; }

// The window's menu bar band lies above its client rectangle.
INT bandOf(const Window& window) { return menuBandHeight(window.menu); }

// The outer rectangle, band included, of a client rectangle of the window.
RECT withBand(const Window& window, RECT client)
{
    client.top -= bandOf(window);
    return client;
}

// The client rectangle of a window whose outer rectangle, band included, is given.
RECT clientOf(const Window& window, INT x, INT y, INT w, INT h)
{
    INT band = bandOf(window);
    // The height is at least the band, so the client height cannot become negative. With a band of
    // 20, y = 100 and h = 300 give a client from 120 to 400; h = 10 gives 120 to 120.
    return RECT { x, y + band, x + std::max(w, 0), y + std::max(h, band) };
}

// Starts with white and copies the previous pixels to the top left corner, so an enlarged window
// keeps its old picture with white beside and below it until it paints, and a reduced one is
// cropped. The caller still owns previous.
SurfaceHolder makeSurface(INT w, INT h, cairo_surface_t* previous)
{
    SurfaceHolder surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(w, 1), std::max(h, 1)));
    cairo_t* cr = cairo_create(surface.get());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    if (previous) {
        cairo_set_source_surface(cr, previous, 0, 0);
        cairo_paint(cr);
        RECT kept { 0, 0, cairo_image_surface_get_width(previous), cairo_image_surface_get_height(previous) };
        noteCopied(surface.get(), kept, previous, kept);
    }
    cairo_destroy(cr);
    return surface;
}

void resizeSurface(Window& window)
{
    INT w = std::max(width(window.rect), 1);
    INT h = std::max(height(window.rect), 1);
    // A mere move keeps the surface, and with it the pixels and any pointer that windowSurface
    // gave out.
    if (window.surface && cairo_image_surface_get_width(window.surface.get()) == w
        && cairo_image_surface_get_height(window.surface.get()) == h)
        return;
    // The old surface is alive while its pixels are copied; the assignment destroys it only
    // afterwards. The device context must then follow, or drawing would go on into the old
    // surface.
    window.surface = makeSurface(w, h, window.surface.get());
    if (window.dc)
        setDeviceSurface(window.dc, window.surface.get());
}

// Moves the window to the top and then, recursively, the windows it owns. With A owning B and C,
// the order A B C D becomes B C D A, then C D A B, then D A B C: the owned windows keep their
// order among themselves. The recursion ends because an owner must exist before the windows it
// owns and is not changed later.
void raise(HWND handle)
{
    auto& z = state().zOrder;
    auto it = std::find(z.begin(), z.end(), handle);
    if (it == z.end())
        return;
    z.erase(it);
    z.push_back(handle);
    // Owned windows stay above their owner.
    std::vector<HWND> owned;
    // Collected first, because the recursive calls reorder the very vector this loop walks.
    for (HWND other : z) {
        Window* w = findWindow(other);
        if (w && w->owner == handle)
            owned.push_back(other);
    }
    for (HWND child : owned)
        raise(child);
}

void invalidateAll(Window& window, bool erase)
{
    window.hasUpdate = true;
    // A request to erase sticks: a later invalidation without it does not take it back. BeginPaint
    // and ValidateRect clear it.
    window.eraseUpdate = window.eraseUpdate || erase;
    window.update = RECT { 0, 0, width(window.rect), height(window.rect) };
}

WPARAM mouseKeyFlags(const KeyState& keys)
{
    WPARAM flags = 0;
    if (keys[VK_LBUTTON])
        flags |= MK_LBUTTON;
    if (keys[VK_RBUTTON])
        flags |= MK_RBUTTON;
    if (keys[VK_MBUTTON])
        flags |= MK_MBUTTON;
    if (keys[VK_SHIFT])
        flags |= MK_SHIFT;
    if (keys[VK_CONTROL])
        flags |= MK_CONTROL;
    return flags;
}

LPARAM pointParam(INT x, INT y)
{
    // Each coordinate keeps its low 16 bits, so a negative one survives when read back as signed:
    // -5 travels as 0xFFFB. Under capture such coordinates are ordinary.
    return MAKELPARAM(static_cast<WORD>(static_cast<std::uint16_t>(x)), static_cast<WORD>(static_cast<std::uint16_t>(y)));
}

// Searches from the top down and counts the menu band as part of the window; the right and bottom
// edges lie outside. Disabled windows are found too, since they must still cover what lies below
// them; the caller decides what a hit on one means.
HWND windowAt(INT x, INT y)
{
    auto& z = state().zOrder;
    for (auto it = z.rbegin(); it != z.rend(); ++it) {
        Window* w = findWindow(*it);
        if (w && w->visible && x >= w->rect.left && x < w->rect.right && y >= w->rect.top - bandOf(*w)
            && y < w->rect.bottom)
            return *it;
    }
    return nullptr;
}

void postInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam, std::uint64_t time)
{
    auto& s = state();
    QueuedMessage queued;
    queued.message = MSG { window, message, wParam, lParam, static_cast<DWORD>(time), s.cursor };
    // A snapshot: when the message is taken later, the handler sees the keys of this moment even
    // if they have been released since.
    queued.keys = s.liveKeys;
    s.posted.push_back(queued);
}

UINT buttonKey(InputEvent::Button button)
{
    switch (button) {
    case InputEvent::Button::Left:
        return VK_LBUTTON;
    case InputEvent::Button::Right:
        return VK_RBUTTON;
    case InputEvent::Button::Middle:
        return VK_MBUTTON;
    }
    return VK_LBUTTON;
}

UINT buttonMessage(InputEvent::Button button, int kind)
{
    // kind: 0 down, 1 up, 2 double click.
    UINT base = WM_LBUTTONDOWN;
    if (button == InputEvent::Button::Right)
        base = WM_RBUTTONDOWN;
    else if (button == InputEvent::Button::Middle)
        base = WM_MBUTTONDOWN;
    // In the Win32 numbering a button's up and double-click messages follow its down message by 1
    // and 2, as 0x0204, 0x0205 and 0x0206 do for the right button.
    return base + static_cast<UINT>(kind);
}

// Null and vanished handles answer false as well, so callers may pass the focus or a hit test's
// result without checking it first.
bool takesInput(HWND window)
{
    Window* w = findWindow(window);
    return w && w->enabled;
}

// Walks up the chain of owners, so a dialog opened from another dialog also counts as owned by the
// main window. A window does not count as owned by itself.
bool isOwnedBy(const Window& window, HWND owner)
{
    for (Window* above = findWindow(window.owner); above; above = findWindow(above->owner)) {
        if (above->handle == owner)
            return true;
    }
    return false;
}

// A press on a window that a modal window keeps disabled brings the topmost enabled window it
// owns forward instead, with the focus.
void activateOwnedPopup(HWND disabled)
{
    auto& s = state();
    for (auto it = s.zOrder.rbegin(); it != s.zOrder.rend(); ++it) {
        Window* w = findWindow(*it);
        if (w && w->visible && w->enabled && isOwnedBy(*w, disabled)) {
            // Raising the window reorders zOrder and makes the iterator invalid, and SetFocus
            // sends messages that may destroy windows. Only the handle is used from here on, and
            // the loop is left at once.
            HWND popup = w->handle;
            BringWindowToTop(popup);
            if (GetFocus() != popup)
                SetFocus(popup);
            return;
        }
    }
}

void translateMouse(const InputEvent& event, std::uint64_t time)
{
    auto& s = state();
    // Pointer position and button state are recorded before any test for a target, so they stay
    // right even when no window takes the event.
    s.cursor = POINT { event.x, event.y };
    if (event.kind == InputEvent::Kind::ButtonDown)
        s.liveKeys.set(buttonKey(event.button));
    else if (event.kind == InputEvent::Kind::ButtonUp)
        s.liveKeys.reset(buttonKey(event.button));

    // While a window holds the capture, mouse events go to it wherever the pointer is. Otherwise
    // the window under the pointer gets them; a wheel turn over no window goes to the focus.
    HWND target = s.capture ? s.capture : windowAt(event.x, event.y);
    if (event.kind == InputEvent::Kind::Wheel && !target)
        target = s.focus;
    // Input for a disabled window is dropped. A press on one still has an effect: it brings
    // forward a window that the disabled one owns.
    if (!takesInput(target)) {
        if (event.kind == InputEvent::Kind::ButtonDown && target)
            activateOwnedPopup(target);
        return;
    }
    Window* w = findWindow(target);
    INT clientX = event.x - w->rect.left;
    INT clientY = event.y - w->rect.top;
    WPARAM flags = mouseKeyFlags(s.liveKeys);
    // The rectangle begins below the band, so a press at y = 110 on a window whose client starts
    // at 120 gives -10, which means the menu bar. Under capture a negative value is just a pointer
    // above the client area and goes on as a normal message.
    if (!s.capture && clientY < 0) {
        // The menu bar band: only a left press means something there.
        if (event.kind == InputEvent::Kind::ButtonDown && event.button == InputEvent::Button::Left)
            postInput(target, WM_NCLBUTTONDOWN, HTMENU, pointParam(event.x, event.y), time);
        return;
    }

    switch (event.kind) {
    case InputEvent::Kind::MouseMove:
        postInput(target, WM_MOUSEMOVE, flags, pointParam(clientX, clientY), time);
        break;
    case InputEvent::Kind::ButtonDown: {
        LastPress& last = s.lastPress;
        // A double click needs the class style CS_DBLCLKS and a second press of the same button on
        // the same window, soon and near enough. A press after a double one starts afresh: presses
        // on one spot at 1000, 1300 and 1500 give down, double click, down.
        bool isDouble = (w->classStyle & CS_DBLCLKS) && !last.wasDouble && last.window == target
            && last.button == event.button && time - last.time <= kDoubleClickTime
            && std::abs(event.x - last.point.x) <= kDoubleClickSize / 2
            && std::abs(event.y - last.point.y) <= kDoubleClickSize / 2;
        // Written only after isDouble is worked out, because last refers to the stored press that
        // the test compares with.
        last = LastPress { target, event.button, time, POINT { event.x, event.y }, isDouble };
        postInput(target, buttonMessage(event.button, isDouble ? 2 : 0), flags, pointParam(clientX, clientY), time);
        break;
    }
    case InputEvent::Kind::ButtonUp:
        postInput(target, buttonMessage(event.button, 1), flags, pointParam(clientX, clientY), time);
        break;
    case InputEvent::Kind::Wheel:
        // Unlike the other mouse messages sent from here, the wheel message carries screen
        // coordinates. The high word holds the delta as a signed 16-bit value: -120 travels as
        // 0xFF88.
        postInput(target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(flags), static_cast<WORD>(event.wheelDelta)),
            pointParam(event.x, event.y), time);
        break;
    default:
        break;
    }
}

void translate(const InputEvent& event)
{
    auto& s = state();
    std::uint64_t time = event.time;
    switch (event.kind) {
    case InputEvent::Kind::MouseMove:
    case InputEvent::Kind::ButtonDown:
    case InputEvent::Kind::ButtonUp:
    case InputEvent::Kind::Wheel:
        translateMouse(event, time);
        break;
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp: {
        // Alt and F10, and keys pressed while Alt (without Ctrl) is held, are system keys.
        bool system = event.key == VK_MENU || event.key == VK_F10 || (s.liveKeys[VK_MENU] && !s.liveKeys[VK_CONTROL]);
        // Recorded whether or not a window takes the key, so that Ctrl, Alt and Shift stay right.
        // The test for a system key comes first and sees the state before this event. Codes from
        // 256 up have no bit here.
        if (event.key < 256)
            s.liveKeys.set(event.key, event.kind == InputEvent::Kind::KeyDown);
        bool down = event.kind == InputEvent::Kind::KeyDown;
        UINT message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
        // Without a focus, or with a disabled window in focus, the key is dropped.
        if (takesInput(s.focus))
            postInput(s.focus, message, event.key, 1, time);
        break;
    }
    case InputEvent::Kind::Char:
        if (takesInput(s.focus))
            postInput(s.focus, WM_CHAR, event.key, 1, time);
        break;
    case InputEvent::Kind::CloseRequest:
        // A disabled window ignores the request, so an owner cannot be closed from outside while a
        // modal window keeps it disabled.
        if (takesInput(event.window))
            postInput(event.window, WM_CLOSE, 0, 0, time);
        break;
    }
}

// Goes from the bottom window to the top one. When screen text is enabled it is written for hidden
// windows too, not only for those presented.
void presentAll()
{
    bool readBack = screenTextEnabled();
    for (HWND handle : state().zOrder) {
        Window* w = findWindow(handle);
        if (w && w->visible)
            displayDriver().present(handle);
        if (readBack)
            writeScreenText(handle);
    }
}

// The deadline for the driver's wait; empty when there is no timer to wake for.
std::optional<std::uint64_t> nextTimerDue()
{
    std::optional<std::uint64_t> due;
    for (auto& timer : state().timers) {
        if (!due || timer.due < *due)
            due = timer.due;
    }
    return due;
}

bool takeDueTimer(MSG* message)
{
    auto& s = state();
    std::uint64_t now = displayDriver().now();
    Timer* earliest = nullptr;
    for (auto& timer : s.timers) {
        // The timer that has been due longest goes first, so one with a short interval cannot keep
        // the others from their turn.
        if (timer.due <= now && (!earliest || timer.due < earliest->due))
            earliest = &timer;
    }
    if (!earliest)
        return false;
    // Counted from now and not from the old due time, so missed ticks are not made up. A timer of
    // 100 due at 1000 but taken at 1350 is next due at 1450, with one message and not four.
    earliest->due = now + earliest->elapse;
    *message = MSG { earliest->window, WM_TIMER, earliest->id, reinterpret_cast<LPARAM>(earliest->proc),
        static_cast<DWORD>(now), s.cursor };
    return true;
}

// Only reports the update and does not clear it. A procedure must call BeginPaint or ValidateRect,
// otherwise the same window is found again at the next call.
bool takePaint(MSG* message)
{
    auto& s = state();
    for (HWND handle : s.zOrder) {
        Window* w = findWindow(handle);
        if (w && w->visible && w->hasUpdate) {
            *message = MSG { handle, WM_PAINT, 0, 0, static_cast<DWORD>(displayDriver().now()), s.cursor };
            return true;
        }
    }
    return false;
}

bool matchesFilter(const MSG& message, HWND window)
{
    return !window || message.hwnd == window;
}

void sendShowWindow(HWND handle, bool show)
{
    SendMessageW(handle, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
}

void sendSize(HWND handle, WPARAM kind)
{
    Window* w = findWindow(handle);
    if (!w)
        return;
    SendMessageW(handle, WM_SIZE, kind,
        MAKELPARAM(static_cast<WORD>(width(w->rect)), static_cast<WORD>(height(w->rect))));
}

void destroyOwned(HWND owner)
{
    // Collected first, because DestroyWindow erases from the map this loop walks. A handle that
    // has gone by its turn only makes DestroyWindow answer FALSE.
    std::vector<HWND> owned;
    for (auto& [key, window] : state().windows) {
        if (window->owner == owner && !window->destroying)
            owned.push_back(window->handle);
    }
    for (HWND handle : owned)
        DestroyWindow(handle);
}

}

HINSTANCE GetModuleHandleW(LPCWSTR)
{
    // The same non-null number for any name; nothing here reads memory through it.
    static NativeInstance* s_module = reinterpret_cast<NativeInstance*>(static_cast<UINT_PTR>(0x400000));
    return s_module;
}

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass)
{
    auto& s = state();
    if (s.failRegistrations > 0) {
        --s.failRegistrations;
        return 0;
    }
    if (!windowClass || !windowClass->lpfnWndProc || !windowClass->lpszClassName || !windowClass->lpszClassName[0])
        return 0;
    // A name that differs from a registered one only in the case of A-Z counts as the same class
    // and is refused.
    if (findClass(windowClass->lpszClassName))
        return 0;
    WindowClass record;
    record.name = windowClass->lpszClassName;
    record.info = *windowClass;
    // The caller's strings may not outlive this call, so their pointers are dropped. The name is
    // kept as a copy in record.name, and GetClassInfoExW fills in the pointer its own caller
    // passed.
    record.info.lpszClassName = nullptr;
    record.info.lpszMenuName = nullptr;
    record.atom = s.nextAtom++;
    s.classes.push_back(record);
    return record.atom;
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR className, WNDCLASSEXW* windowClass)
{
    WindowClass* record = findClass(className);
    if (!record)
        return FALSE;
    // With a null output the call only tells whether the class exists, which ensureWindowClass
    // uses.
    if (windowClass) {
        *windowClass = record->info;
        windowClass->lpszClassName = className;
    }
    return TRUE;
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE)
{
    auto& classes = state().classes;
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        if (sameName(it->name, className)) {
            // Windows of the class go on working, since each took its own copy of the procedure,
            // style and name. What still asks for the class, such as the icon in windowIcon, no
            // longer finds it.
            classes.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

HCURSOR LoadCursorW(HINSTANCE, LPCWSTR cursorName)
{
    // Cursor names are small numbers carried in a pointer, so the pointers themselves are
    // compared. The same number serves as the cursor handle, which lets SetCursor recognise the
    // wait cursor.
    if (cursorName != IDC_ARROW && cursorName != IDC_WAIT)
        return nullptr;
    return reinterpret_cast<HCURSOR>(const_cast<LPWSTR>(cursorName));
}

HCURSOR SetCursor(HCURSOR cursor)
{
    auto& s = state();
    HCURSOR previous = s.cursorShape;
    if (cursor == previous)
        return previous;
    s.cursorShape = cursor;
    // The driver learns only whether the wait cursor is on; a null cursor counts as not waiting.
    displayDriver().cursorChanged(cursor == reinterpret_cast<HCURSOR>(kIdcWait));
    return previous;
}

HCURSOR GetCursor()
{
    return state().cursorShape;
}

HWND CreateWindowExW(DWORD, LPCWSTR className, LPCWSTR windowName, DWORD style, INT x, INT y, INT w, INT h,
    HWND parent, HMENU menu, HINSTANCE, void* param)
{
    auto& s = state();
    WindowClass* windowClass = findClass(className);
    if (!windowClass)
        return nullptr;
    if (parent && !findWindow(parent))
        return nullptr;
    // Reached only with a known class and a valid owner, so calls that fail earlier do not use up
    // the count.
    if (s.failCreations > 0) {
        --s.failCreations;
        return nullptr;
    }
    auto window = std::make_unique<Window>();
    HWND handle = reinterpret_cast<HWND>(s.nextHandle++);
    window->handle = handle;
    window->className = windowClass->name;
    window->classStyle = windowClass->info.style;
    window->proc = windowClass->info.lpfnWndProc;
    window->style = style & ~(WS_VISIBLE | WS_DISABLED);
    window->text = fromWide(windowName);
    window->owner = parent;
    // Must be set before clientOf below, which takes the height of the band from it.
    window->menu = menu;
    window->enabled = !(style & WS_DISABLED);
    if (x == CW_USEDEFAULT)
        x = y = 0;
    // A default width replaces the height as well, whatever h says, just as a default x above
    // replaces y.
    if (w == CW_USEDEFAULT) {
        w = kDefaultWidth;
        h = kDefaultHeight;
    }
    window->rect = clientOf(*window, x, y, w, h);
    resizeSurface(*window);
    // Registered before WM_CREATE, so that the procedure can already use the handle. Ownership
    // moves to the map here, and from now on the window must be found by its handle.
    s.windows.emplace(reinterpret_cast<UINT_PTR>(handle), std::move(window));
    s.zOrder.push_back(handle);
    displayDriver().windowCreated(handle);

    // The answer -1 refuses the creation. The procedure may also have destroyed the window itself,
    // hence the lookups before showing it and before answering.
    if (SendMessageW(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(param)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    if (findWindow(handle) && (style & WS_VISIBLE))
        ShowWindow(handle, SW_SHOW);
    return findWindow(handle) ? handle : nullptr;
}

// Takes the window apart in a fixed order: owned windows, focus, capture, caret and timers, then
// WM_DESTROY, and only afterwards the queue, menu, device context and record. The handle stays
// usable until the last step, so the procedure can still read its window's data in WM_DESTROY.
BOOL DestroyWindow(HWND handle)
{
    auto& s = state();
    Window* window = findWindow(handle);
    if (!window || window->destroying)
        return FALSE;
    window->destroying = true;
    destroyOwned(handle);

    if (s.focus == handle) {
        // Cleared before the message, so a handler that asks for the focus does not find the dying
        // window.
        s.focus = nullptr;
        SendMessageW(handle, WM_KILLFOCUS, 0, 0);
    }
    if (s.capture == handle)
        s.capture = nullptr;
    if (s.caret.owner == handle)
        s.caret = Caret {};
    std::erase_if(s.timers, [handle](const Timer& timer) { return timer.window == handle; });

    SendMessageW(handle, WM_DESTROY, 0, 0);
    displayDriver().windowDestroyed(handle);
    forgetScreenText(handle);

    // Comes after WM_DESTROY, so that messages the procedure posted to its own window during it go
    // as well.
    std::erase_if(s.posted, [handle](const QueuedMessage& queued) { return queued.message.hwnd == handle; });
    std::erase(s.zOrder, handle);
    // The window's menu goes with it.
    if (Window* gone = findWindow(handle); gone && gone->menu)
        DestroyMenu(gone->menu);
    // The device context goes before the surface it draws on, which is freed with the window's
    // record below.
    if (Window* gone = findWindow(handle); gone && gone->dc)
        DeleteDC(gone->dc);
    if (s.lastPress.window == handle)
        s.lastPress = LastPress {};
    s.windows.erase(reinterpret_cast<UINT_PTR>(handle));
    return TRUE;
}

BOOL IsWindow(HWND handle)
{
    return findWindow(handle) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND handle)
{
    Window* window = findWindow(handle);
    return window && window->visible ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND handle)
{
    Window* window = findWindow(handle);
    return window && window->enabled ? TRUE : FALSE;
}

BOOL IsZoomed(HWND handle)
{
    Window* window = findWindow(handle);
    return window && window->maximized ? TRUE : FALSE;
}

// Answers the previous value. An unknown index, a missing window and a null procedure change
// nothing and answer 0; refusing the null keeps every window with a procedure to call.
LONG_PTR SetWindowLongW(HWND handle, INT index, LONG_PTR value)
{
    Window* window = findWindow(handle);
    if (!window)
        return 0;
    LONG_PTR previous = 0;
    if (index == GWL_USERDATA) {
        previous = window->userData;
        window->userData = value;
    } else if (index == GWL_STYLE) {
        previous = static_cast<LONG_PTR>(window->style);
        window->style = static_cast<DWORD>(value);
    } else if (index == GWL_WNDPROC && value) {
        previous = reinterpret_cast<LONG_PTR>(window->proc);
        window->proc = reinterpret_cast<WNDPROC>(value);
    }
    return previous;
}

LONG_PTR GetWindowLongW(HWND handle, INT index)
{
    Window* window = findWindow(handle);
    if (!window)
        return 0;
    if (index == GWL_USERDATA)
        return window->userData;
    // The stored style may lack these two bits, so they are added from the current flags.
    if (index == GWL_STYLE)
        return static_cast<LONG_PTR>(window->style | (window->visible ? WS_VISIBLE : 0)
            | (window->enabled ? 0 : WS_DISABLED));
    if (index == GWL_WNDPROC)
        return reinterpret_cast<LONG_PTR>(window->proc);
    return 0;
}

LRESULT DefWindowProcW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCLBUTTONDOWN:
        if (wParam == HTMENU)
            trackMenuBarMouse(handle, POINT { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) });
        return 0;
    case WM_SYSKEYDOWN:
        // The close is posted and not sent, so it is handled in its turn, after this key message
        // is done and outside its handler.
        if (wParam == VK_F4) {
            PostMessageW(handle, WM_CLOSE, 0, 0);
            return 0;
        }
        (void)menuSystemKey(handle, message, wParam);
        return 0;
    case WM_SYSKEYUP:
        (void)menuSystemKey(handle, message, wParam);
        return 0;
    case WM_CLOSE:
        DestroyWindow(handle);
        return 0;
    // Even with nothing to draw the pair is needed: BeginPaint clears the update, and without that
    // GetMessageW would answer WM_PAINT for this window over and over.
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(handle, &paint);
        EndPaint(handle, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        // Nonzero makes BeginPaint report fErase as FALSE.
        return 1;
    case WM_SETICON: {
        Window* window = findWindow(handle);
        if (!window || (wParam != ICON_BIG && wParam != ICON_SMALL))
            return 0;
        HICON& slot = wParam == ICON_BIG ? window->bigIcon : window->smallIcon;
        // The previous icon is handed back and not freed, since icons belong to the caller. Other
        // icon kinds answer 0 and change nothing.
        HICON previous = slot;
        slot = reinterpret_cast<HICON>(lParam);
        displayDriver().iconChanged(handle);
        return reinterpret_cast<LRESULT>(previous);
    }
    default:
        return 0;
    }
}

// Answers whether the window was visible before, not whether the call worked. Several messages go
// out on the way, and after each group the window is looked up again in case a handler destroyed
// it.
BOOL ShowWindow(HWND handle, INT command)
{
    auto& s = state();
    Window* window = findWindow(handle);
    if (!window)
        return FALSE;
    BOOL wasVisible = window->visible ? TRUE : FALSE;
    if (command == SW_HIDE) {
        if (!window->visible)
            return wasVisible;
        // Sent while the window still counts as visible; showing likewise sends it before the flag
        // is set.
        sendShowWindow(handle, false);
        window = findWindow(handle);
        if (!window)
            return wasVisible;
        window->visible = false;
        if (s.focus == handle)
            SetFocus(nullptr);
        displayDriver().windowChanged(handle);
        return wasVisible;
    }

    if (command == SW_MAXIMIZE && !window->maximized) {
        // Saved before rect changes, or the normal place would be lost. The screen size is an
        // outer size, so clientOf takes the menu band off the top.
        window->restoreRect = window->rect;
        window->maximized = true;
        window->rect = clientOf(*window, 0, 0, displayDriver().screenWidth(), displayDriver().screenHeight());
        resizeSurface(*window);
        sendSize(handle, SIZE_MAXIMIZED);
    } else if ((command == SW_RESTORE || command == SW_SHOWNORMAL) && window->maximized) {
        window->maximized = false;
        window->rect = window->restoreRect;
        resizeSurface(*window);
        sendSize(handle, SIZE_RESTORED);
    }
    window = findWindow(handle);
    if (!window)
        return wasVisible;
    if (!window->visible) {
        sendShowWindow(handle, true);
        window = findWindow(handle);
        if (!window)
            return wasVisible;
        window->visible = true;
    }
    invalidateAll(*window, true);
    displayDriver().windowChanged(handle);
    // These two commands show the window without moving it up and without taking the focus. Even
    // otherwise a disabled window is raised but gets no focus.
    if (command != SW_SHOWNA && command != SW_SHOWNOACTIVATE) {
        raise(handle);
        if (window->enabled)
            SetFocus(handle);
    }
    return wasVisible;
}

BOOL UpdateWindow(HWND handle)
{
    Window* window = findWindow(handle);
    if (!window)
        return FALSE;
    // Paints at once, past the queue. A hidden window keeps its update for later, and one without
    // an update is left alone.
    if (window->visible && window->hasUpdate)
        SendMessageW(handle, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL MoveWindow(HWND handle, INT x, INT y, INT w, INT h, BOOL repaint)
{
    Window* window = findWindow(handle);
    if (!window)
        return FALSE;
    // The arguments describe the outer rectangle, band included, so reading them from
    // GetWindowRect and passing them back leaves the window where it was.
    RECT client = clientOf(*window, x, y, w, h);
    bool resized = width(window->rect) != width(client) || height(window->rect) != height(client);
    window->maximized = false;
    window->rect = client;
    resizeSurface(*window);
    displayDriver().windowChanged(handle);
    // A move without a change of size sends no WM_SIZE.
    if (resized)
        sendSize(handle, SIZE_RESTORED);
    window = findWindow(handle);
    if (window && repaint)
        invalidateAll(*window, true);
    return TRUE;
}

BOOL SetWindowTextW(HWND handle, LPCWSTR text)
{
    Window* window = findWindow(handle);
    if (!window)
        return FALSE;
    window->text = fromWide(text);
    displayDriver().windowChanged(handle);
    return TRUE;
}

INT GetWindowTextW(HWND handle, LPWSTR buffer, INT maxCount)
{
    Window* window = findWindow(handle);
    if (!window || !buffer || maxCount < 1)
        return 0;
    // maxCount includes the closing zero, the answer does not: "Hello" with a maxCount of 4 gives
    // "Hel" and 3.
    INT count = std::min<INT>(static_cast<INT>(window->text.size()), maxCount - 1);
    std::copy_n(window->text.data(), count, buffer);
    buffer[count] = 0;
    return count;
}

BOOL GetClientRect(HWND handle, RECT* rect)
{
    Window* window = findWindow(handle);
    if (!window || !rect)
        return FALSE;
    *rect = RECT { 0, 0, width(window->rect), height(window->rect) };
    return TRUE;
}

BOOL GetWindowRect(HWND handle, RECT* rect)
{
    Window* window = findWindow(handle);
    if (!window || !rect)
        return FALSE;
    *rect = withBand(*window, window->rect);
    return TRUE;
}

BOOL EnableWindow(HWND handle, BOOL enable)
{
    auto& s = state();
    Window* window = findWindow(handle);
    if (!window)
        return FALSE;
    BOOL wasDisabled = window->enabled ? FALSE : TRUE;
    bool enabled = enable != FALSE;
    // Nothing changed, so no WM_ENABLE is sent.
    if (window->enabled == enabled)
        return wasDisabled;
    window->enabled = enabled;
    // A disabled window gives up focus and capture first, before it hears WM_ENABLE; with the
    // capture it would go on being the target of mouse events meant for others.
    if (!enabled) {
        if (s.focus == handle)
            SetFocus(nullptr);
        if (s.capture == handle)
            ReleaseCapture();
    }
    SendMessageW(handle, WM_ENABLE, enabled ? TRUE : FALSE, 0);
    return wasDisabled;
}

// Remembers the owner only when this call did the disabling. When two nested modal windows share
// an owner, the inner one finds it disabled already and leaves enabling it to the outer one.
ScopedOwnerDisable::ScopedOwnerDisable(HWND owner)
{
    // EnableWindow answers whether the window was disabled before.
    if (IsWindow(owner) && EnableWindow(owner, FALSE) == FALSE)
        m_owner = owner;
}

void ScopedOwnerDisable::restore()
{
    // Emptied on the way, so a second restore finds null and does nothing.
    HWND owner = std::exchange(m_owner, nullptr);
    if (!IsWindow(owner))
        return;
    EnableWindow(owner, TRUE);
    BringWindowToTop(owner);
    SetFocus(owner);
}

HWND GetParent(HWND handle)
{
    Window* window = findWindow(handle);
    return window ? window->owner : nullptr;
}

BOOL BringWindowToTop(HWND handle)
{
    if (!findWindow(handle))
        return FALSE;
    raise(handle);
    displayDriver().windowChanged(handle);
    displayDriver().windowRaised(handle);
    return TRUE;
}

// Answers the previous focus, so null means either that nothing had it or that the handle is not a
// window. A null handle takes the focus from everyone.
HWND SetFocus(HWND handle)
{
    auto& s = state();
    HWND previous = s.focus;
    if (handle && !findWindow(handle))
        return nullptr;
    if (handle == previous)
        return previous;
    // Changed before any message, so a WM_KILLFOCUS handler that asks already sees the new holder.
    s.focus = handle;
    if (previous && findWindow(previous))
        SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
    // The WM_KILLFOCUS handler may have moved the focus elsewhere or destroyed this window; then
    // WM_SETFOCUS would be untrue and is left out.
    if (handle && s.focus == handle && findWindow(handle))
        SendMessageW(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND GetFocus()
{
    return state().focus;
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM lParam)
{
    if (!callback)
        return FALSE;
    // A copy, topmost first, since the callback may create, destroy or raise windows. Those
    // destroyed meanwhile are skipped, and new ones are not visited.
    std::vector<HWND> snapshot(state().zOrder.rbegin(), state().zOrder.rend());
    for (HWND handle : snapshot) {
        if (findWindow(handle) && !callback(handle, lParam))
            break;
    }
    return TRUE;
}

DWORD GetWindowThreadProcessId(HWND handle, DWORD* processId)
{
    if (!findWindow(handle))
        return 0;
    if (processId)
        *processId = static_cast<DWORD>(getpid());
    return kThreadId;
}

BOOL SetMenu(HWND handle, HMENU menu)
{
    Window* window = findWindow(handle);
    if (!window)
        return FALSE;
    // The outer rectangle stays; the client area gives way to the band or takes its room back.
    RECT outer = window->rect;
    // Measured with the old menu, before it is replaced below. Removing a menu with a band of 20
    // from a client of 120 to 400 gives an outer rectangle of 100 to 400, and the client then
    // grows to all of it. The old menu is not destroyed here.
    outer.top -= bandOf(*window);
    window->menu = menu;
    RECT client = clientOf(*window, outer.left, outer.top, width(outer), height(outer));
    bool resized = height(client) != height(window->rect);
    window->rect = client;
    resizeSurface(*window);
    displayDriver().windowChanged(handle);
    if (resized) {
        sendSize(handle, window->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED);
        if (Window* still = findWindow(handle))
            invalidateAll(*still, true);
    }
    return TRUE;
}

HMENU GetMenu(HWND handle)
{
    Window* window = findWindow(handle);
    return window ? window->menu : nullptr;
}

// Answers TRUE with a message, FALSE with WM_QUIT, and -1 for a null message or a stalled driver,
// so a loop must test for more than zero. The two filter numbers are ignored; only the window
// filters.
BOOL GetMessageW(MSG* message, HWND window, UINT, UINT)
{
    auto& s = state();
    if (!message)
        return -1;
    for (;;) {
        // The program is asked to end: every loop, however deeply nested, ends as on WM_QUIT.
        if (terminationRequested()) {
            *message = MSG { nullptr, WM_QUIT, 0, 0, static_cast<DWORD>(displayDriver().now()), s.cursor };
            return FALSE;
        }
        // The oldest message that passes the filter; others keep their place in the queue.
        auto it = std::find_if(s.posted.begin(), s.posted.end(),
            [window](const QueuedMessage& queued) { return matchesFilter(queued.message, window); });
        if (it != s.posted.end()) {
            *message = it->message;
            // Messages without a snapshot leave the state of the last input message in force,
            // which GetKeyState goes on reporting.
            if (it->keys)
                s.messageKeys = *it->keys;
            s.posted.erase(it);
            return TRUE;
        }
        // Input is routed one event at a time, when what came before it has been handled, so
        // that capture and focus are those the earlier messages left.
        InputEvent input;
        if (displayDriver().pollEvent(input)) {
            translate(input);
            continue;
        }
        // Reached only when no matching message and no input is left, so what was posted before
        // the quit is still handled. Clearing the flag makes each request end one loop;
        // takeModalMessage asks again for the outer ones.
        if (s.quitPosted) {
            s.quitPosted = false;
            *message = MSG { nullptr, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0,
                static_cast<DWORD>(displayDriver().now()), s.cursor };
            return FALSE;
        }
        // Painting comes after messages and input, so several invalidations merge into one
        // WM_PAINT, and it comes before timers.
        if (takePaint(message) && matchesFilter(*message, window))
            return TRUE;
        if (takeDueTimer(message))
            return TRUE;
        // Shown only when there is nothing left to do, just before the wait, so a burst of
        // messages costs one round of presenting.
        presentAll();
        InputEvent event;
        // The wait lasts at most until the next timer. A timeout needs no work here: the next turn
        // of the loop finds the timer due.
        switch (displayDriver().waitEvent(event, nextTimerDue())) {
        case DisplayDriver::Wait::Event:
            translate(event);
            break;
        case DisplayDriver::Wait::Timeout:
            break;
        case DisplayDriver::Wait::Stalled:
            return -1;
        }
    }
}

BOOL TranslateMessage(const MSG* message)
{
    if (!message || message->message != WM_KEYDOWN)
        return FALSE;
    UINT key = static_cast<UINT>(message->wParam);
    // The keys as they were when the key went down, so Shift counts even if it has been let go
    // before this message is handled.
    auto& keys = state().messageKeys;
    bool ctrl = keys[VK_CONTROL];
    bool shift = keys[VK_SHIFT];
    char16_t character = 0;
    // Such a driver delivers typed text as Char events of its own, and making the characters here
    // too would double them. Backspace, Tab, Enter, Escape and Ctrl with a letter are made here in
    // either case: Ctrl+C gives 3. For other drivers A gives 'a', or 'A' with Shift.
    bool layoutTyped = displayDriver().typesCharacters();
    if (key == VK_BACK || key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE)
        character = static_cast<char16_t>(key);
    else if (layoutTyped && !(ctrl && key >= 'A' && key <= 'Z'))
        return FALSE;
    else if (key >= 'A' && key <= 'Z')
        character = ctrl ? static_cast<char16_t>(key - 'A' + 1) : static_cast<char16_t>(shift ? key : key + 32);
    else if (!ctrl && ((key >= '0' && key <= '9') || key == VK_SPACE))
        character = static_cast<char16_t>(key);
    if (!character)
        return FALSE;
    QueuedMessage queued;
    queued.message = *message;
    queued.message.message = WM_CHAR;
    queued.message.wParam = character;
    // The character goes before anything that arrived after its key.
    state().posted.push_front(queued);
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* message)
{
    if (!message)
        return 0;
    // A timer with a procedure of its own calls that in place of the window's, which also serves
    // timers without a window. The lParam of a WM_TIMER must therefore be null or a TIMERPROC, as
    // takeDueTimer fills it in.
    if (message->message == WM_TIMER && message->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(message->lParam);
        proc(message->hwnd, WM_TIMER, message->wParam, message->time);
        return 0;
    }
    Window* window = findWindow(message->hwnd);
    if (!window)
        return 0;
    return window->proc(message->hwnd, message->message, message->wParam, message->lParam);
}

BOOL PostMessageW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& s = state();
    // A null handle is accepted and queues a message for no window, which DispatchMessageW drops
    // unless it is a timer's.
    if (handle && !findWindow(handle))
        return FALSE;
    QueuedMessage queued;
    queued.message = MSG { handle, message, wParam, lParam, static_cast<DWORD>(displayDriver().now()), s.cursor };
    s.posted.push_back(queued);
    return TRUE;
}

// Calls the procedure at once, past the queue, and returns its answer. A missing window gives 0,
// which cannot be told from a procedure that answered 0.
LRESULT SendMessageW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* window = findWindow(handle);
    if (!window)
        return 0;
    return window->proc(handle, message, wParam, lParam);
}

void PostQuitMessage(INT exitCode)
{
    state().quitPosted = true;
    // A second request before the first is delivered only replaces the code.
    state().quitCode = exitCode;
}

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase)
{
    // No window means all of them, each in full; the rectangle is not looked at.
    if (!handle) {
        for (auto& [key, window] : state().windows)
            invalidateAll(*window, erase != FALSE);
        return TRUE;
    }
    Window* window = findWindow(handle);
    if (!window)
        return FALSE;
    if (!rect) {
        invalidateAll(*window, erase != FALSE);
        return TRUE;
    }
    RECT clipped { std::max<LONG>(rect->left, 0), std::max<LONG>(rect->top, 0),
        std::min<LONG>(rect->right, width(window->rect)), std::min<LONG>(rect->bottom, height(window->rect)) };
    // Nothing of the rectangle lies in the client area, so no update is recorded, yet the call
    // succeeds.
    if (clipped.left >= clipped.right || clipped.top >= clipped.bottom)
        return TRUE;
    if (!window->hasUpdate) {
        window->update = clipped;
    } else {
        // Updates merge into the one rectangle around them: 0,0,10,10 and 50,50,60,60 become
        // 0,0,60,60, which also covers the untouched part between.
        window->update.left = std::min(window->update.left, clipped.left);
        window->update.top = std::min(window->update.top, clipped.top);
        window->update.right = std::max(window->update.right, clipped.right);
        window->update.bottom = std::max(window->update.bottom, clipped.bottom);
    }
    window->hasUpdate = true;
    window->eraseUpdate = window->eraseUpdate || erase;
    return TRUE;
}

BOOL ValidateRect(HWND handle, const RECT*)
{
    Window* window = findWindow(handle);
    if (!window)
        return FALSE;
    // The whole update is dropped, whatever rectangle is passed.
    window->hasUpdate = false;
    window->eraseUpdate = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND handle, RECT* rect, BOOL)
{
    Window* window = findWindow(handle);
    if (!window)
        return FALSE;
    if (rect)
        *rect = window->hasUpdate ? window->update : RECT {};
    return window->hasUpdate ? TRUE : FALSE;
}

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint)
{
    Window* window = findWindow(handle);
    if (!window || !paint)
        return nullptr;
    *paint = PAINTSTRUCT {};
    paint->rcPaint = window->hasUpdate ? window->update : RECT {};
    bool erase = window->eraseUpdate;
    // Cleared before WM_ERASEBKGND and the painting, so an invalidation made during either stays
    // pending and leads to another WM_PAINT.
    window->hasUpdate = false;
    window->eraseUpdate = false;
    if (erase)
        paint->fErase = SendMessageW(handle, WM_ERASEBKGND, 0, 0) ? FALSE : TRUE;
    // Finds the window anew, so it gives null when the erase handler destroyed it.
    paint->hdc = GetDC(handle);
    return paint->hdc;
}

HDC GetDC(HWND handle)
{
    Window* window = findWindow(handle);
    if (!window)
        return nullptr;
    // Made once and then handed to every caller, so settings one caller leaves in it meet the next
    // one; nothing resets it in ReleaseDC or EndPaint.
    if (!window->dc)
        window->dc = createSurfaceDC(window->surface.get(), kScreenDpi);
    return window->dc;
}

INT ReleaseDC(HWND handle, HDC dc)
{
    // Every window keeps its one device context until it is destroyed.
    Window* window = findWindow(handle);
    return window && dc && window->dc == dc ? 1 : 0;
}

BOOL EndPaint(HWND handle, const PAINTSTRUCT*)
{
    if (!findWindow(handle))
        return FALSE;
    // Puts the result on display now, without waiting for GetMessageW to run out of work.
    displayDriver().present(handle);
    return TRUE;
}

BOOL CreateCaret(HWND handle, HBITMAP, INT w, INT h)
{
    if (!findWindow(handle))
        return FALSE;
    state().caret = Caret { handle, w, h, 0, 0, 1 };
    return TRUE;
}

BOOL DestroyCaret()
{
    auto& caret = state().caret;
    if (!caret.owner)
        return FALSE;
    caret = Caret {};
    return TRUE;
}

BOOL ShowCaret(HWND handle)
{
    auto& caret = state().caret;
    if (!caret.owner || (handle && handle != caret.owner))
        return FALSE;
    // Stops at 0, so spare calls are not saved up against a later HideCaret. Two calls of
    // HideCaret, on the other hand, need two of ShowCaret.
    if (caret.hideCount > 0)
        --caret.hideCount;
    return TRUE;
}

BOOL HideCaret(HWND handle)
{
    auto& caret = state().caret;
    if (!caret.owner || (handle && handle != caret.owner))
        return FALSE;
    ++caret.hideCount;
    return TRUE;
}

BOOL SetCaretPos(INT x, INT y)
{
    auto& caret = state().caret;
    if (!caret.owner)
        return FALSE;
    caret.x = x;
    caret.y = y;
    return TRUE;
}

BOOL GetCaretPos(POINT* point)
{
    auto& caret = state().caret;
    if (!caret.owner || !point)
        return FALSE;
    *point = POINT { caret.x, caret.y };
    return TRUE;
}

HWND SetCapture(HWND handle)
{
    auto& s = state();
    HWND previous = s.capture;
    // A null or missing window leaves the present capture alone; ReleaseCapture is the way to end
    // it.
    if (findWindow(handle)) {
        s.capture = handle;
        displayDriver().captureChanged(handle);
    }
    return previous;
}

BOOL ReleaseCapture()
{
    auto& s = state();
    HWND previous = s.capture;
    // Cleared before the message, so a handler that releases again finds nothing held and sends no
    // second WM_CAPTURECHANGED.
    s.capture = nullptr;
    if (previous) {
        displayDriver().captureChanged(nullptr);
        SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND GetCapture()
{
    return state().capture;
}

BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return FALSE;
    *point = state().cursor;
    return TRUE;
}

BOOL SetCursorPos(INT x, INT y)
{
    state().cursor = POINT { x, y };
    return TRUE;
}

BOOL ClientToScreen(HWND handle, POINT* point)
{
    Window* window = findWindow(handle);
    if (!window || !point)
        return FALSE;
    point->x += window->rect.left;
    point->y += window->rect.top;
    return TRUE;
}

BOOL ScreenToClient(HWND handle, POINT* point)
{
    Window* window = findWindow(handle);
    if (!window || !point)
        return FALSE;
    point->x -= window->rect.left;
    point->y -= window->rect.top;
    return TRUE;
}

std::int16_t GetKeyState(INT virtualKey)
{
    if (virtualKey < 0 || virtualKey > 255)
        return 0;
    // The sign bit means down, so callers may test for a negative value.
    return state().messageKeys[static_cast<std::size_t>(virtualKey)] ? static_cast<std::int16_t>(0x8000) : 0;
}

std::int16_t GetAsyncKeyState(INT virtualKey)
{
    if (virtualKey < 0 || virtualKey > 255)
        return 0;
    return state().liveKeys[static_cast<std::size_t>(virtualKey)] ? static_cast<std::int16_t>(0x8000) : 0;
}

UINT_PTR SetTimer(HWND handle, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    auto& s = state();
    if (handle && !findWindow(handle))
        return 0;
    UINT interval = std::max(elapse, kMinimumTimerInterval);
    // Timers without a window get a fresh id, and the one passed in is ignored. With a window an
    // id of 0 becomes 1, since the answer 0 means failure.
    if (!handle)
        id = s.nextThreadTimerId++;
    else if (id == 0)
        id = 1;
    std::uint64_t due = displayDriver().now() + interval;
    for (auto& timer : s.timers) {
        if (timer.window == handle && timer.id == id) {
            // The same window and id set the existing timer again, with a new interval and
            // procedure, counted from now.
            timer = Timer { handle, id, interval, proc, due };
            return id;
        }
    }
    s.timers.push_back(Timer { handle, id, interval, proc, due });
    return id;
}

BOOL KillTimer(HWND handle, UINT_PTR id)
{
    auto& timers = state().timers;
    auto it = std::find_if(
        timers.begin(), timers.end(), [&](const Timer& timer) { return timer.window == handle && timer.id == id; });
    if (it == timers.end())
        return FALSE;
    // Timer messages are made on demand and not queued, so none from this timer turns up later.
    timers.erase(it);
    return TRUE;
}

INT GetSystemMetrics(INT index)
{
    switch (index) {
    case SM_CXSCREEN:
        return displayDriver().screenWidth();
    case SM_CYSCREEN:
        return displayDriver().screenHeight();
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return kDoubleClickSize;
    default:
        return 0;
    }
}

COLORREF GetSysColor(INT index)
{
    switch (index) {
    case COLOR_WINDOW:
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_3DHIGHLIGHT:
        return RGB(255, 255, 255);
    case COLOR_HIGHLIGHT:
        return RGB(49, 106, 197);
    case COLOR_3DFACE:
        return RGB(236, 233, 216);
    case COLOR_3DSHADOW:
    case COLOR_GRAYTEXT:
        return RGB(172, 168, 153);
    case COLOR_3DDKSHADOW:
        return RGB(113, 111, 100);
    case COLOR_3DLIGHT:
        return RGB(241, 239, 226);
    default:
        return RGB(0, 0, 0);
    }
}

DWORD GetTickCount()
{
    // Keeps the low 32 bits of the driver's clock, so it starts again from 0 after 4294967295.
    // Differences taken as DWORD stay right across that point.
    return static_cast<DWORD>(displayDriver().now());
}

cairo_surface_t* windowSurface(HWND handle)
{
    Window* window = findWindow(handle);
    // The window still owns the surface; the pointer goes stale when the window changes size or is
    // destroyed.
    return window ? window->surface.get() : nullptr;
}

std::vector<HWND> windowsInZOrder()
{
    return state().zOrder;
}

std::u16string windowClassName(HWND handle)
{
    Window* window = findWindow(handle);
    return window ? window->className : std::u16string();
}

HICON windowIcon(HWND handle)
{
    Window* window = findWindow(handle);
    if (!window)
        return nullptr;
    // The large icon set by WM_SETICON comes before the one of the class. The small icon is not
    // considered.
    if (window->bigIcon)
        return window->bigIcon;
    WNDCLASSEXW info;
    return GetClassInfoExW(GetModuleHandleW(nullptr), window->className.c_str(), &info) ? info.hIcon : nullptr;
}

std::u16string windowTitle(HWND handle)
{
    Window* window = findWindow(handle);
    return window ? window->text : std::u16string();
}

CaretState caretState()
{
    auto& caret = state().caret;
    return CaretState { caret.owner, caret.x, caret.y, caret.width, caret.height, caret.owner && caret.hideCount == 0 };
}

std::size_t windowCount()
{
    return state().windows.size();
}

bool ensureWindowClass(LPCWSTR className, WNDPROC proc, UINT style)
{
    // An existing class of that name is accepted as it is, even if its procedure or style differs
    // from those asked for.
    if (GetClassInfoExW(GetModuleHandleW(nullptr), className, nullptr))
        return true;
    WNDCLASSEXW windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = className;
    return RegisterClassExW(&windowClass) != 0;
}

bool takeModalMessage(MSG& message)
{
    BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0)
        PostQuitMessage(static_cast<INT>(message.wParam));
    return got > 0;
}

HWND defaultModalOwner()
{
    auto& s = state();
    for (auto it = s.zOrder.rbegin(); it != s.zOrder.rend(); ++it) {
        Window* w = findWindow(*it);
        // WS_CAPTION consists of two bits, so both must be set; a window with only a border has
        // one of them and does not qualify.
        if (w && w->visible && w->enabled && (w->style & WS_CAPTION) == WS_CAPTION)
            return w->handle;
    }
    return nullptr;
}

POINT modalWindowPosition(HWND owner, INT width, INT height)
{
    RECT area { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
    if (IsWindow(owner) && IsWindowVisible(owner))
        GetWindowRect(owner, &area);
    // Centres on the owner's outer rectangle, or on the screen without a visible owner. The result
    // is held at 0 or more: for an owner from 100 to 300 and a width of 600 the sum is 100 - 200 =
    // -100, which becomes 0.
    return POINT { std::max<INT>(area.left + (area.right - area.left - width) / 2, 0),
        std::max<INT>(area.top + (area.bottom - area.top - height) / 2, 0) };
}

// The caller's flag done is read afresh at each turn, so a message handler ends the loop by
// setting it. The loop also ends when the window is destroyed, on quit and on a failed
// GetMessageW. The window is gone when this returns.
void runModalWindow(HWND window, HWND owner, const bool& done)
{
    {
        ScopedOwnerDisable ownerDisabled(owner);
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
        MSG message;
        while (!done && IsWindow(window)) {
            if (!takeModalMessage(message))
                break;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (IsWindow(window)) {
            // From here the procedure finds 0 as its user data, also during the hiding and
            // destroying that follow.
            SetWindowLongW(window, GWL_USERDATA, 0);
            ShowWindow(window, SW_HIDE);
        }
    }
    // Done after ownerDisabled has left its scope, and checked again because handlers may have
    // destroyed the window by then.
    if (IsWindow(window))
        DestroyWindow(window);
}

// Takes over a placement of the outer rectangle. Unlike MoveWindow it does not report the change
// back to the driver, and it can set the maximized state.
void followDisplayPlacement(HWND handle, INT x, INT y, INT w, INT h, bool maximized)
{
    Window* window = findWindow(handle);
    if (!window)
        return;
    RECT client = clientOf(*window, x, y, w, h);
    bool resized = width(window->rect) != width(client) || height(window->rect) != height(client);
    bool stateChanged = window->maximized != maximized;
    // A report that changes nothing ends here, without messages or repainting.
    if (!resized && !stateChanged && window->rect.left == client.left && window->rect.top == client.top)
        return;
    // Saved only on the change to maximized; a later report for a window already maximized would
    // otherwise overwrite the normal place.
    if (maximized && !window->maximized)
        window->restoreRect = window->rect;
    window->maximized = maximized;
    window->rect = client;
    resizeSurface(*window);
    if (resized || stateChanged)
        sendSize(handle, maximized ? SIZE_MAXIMIZED : SIZE_RESTORED);
    if (resized) {
        if (Window* still = findWindow(handle))
            invalidateAll(*still, true);
    }
}

void routePressAgain(const MSG& press)
{
    InputEvent event;
    event.kind = InputEvent::Kind::ButtonDown;
    event.x = press.pt.x;
    event.y = press.pt.y;
    if (press.message == WM_RBUTTONDOWN || press.message == WM_RBUTTONDBLCLK)
        event.button = InputEvent::Button::Right;
    else if (press.message == WM_MBUTTONDOWN)
        event.button = InputEvent::Button::Middle;
    auto& s = state();
    // The capture's window counted the press already: routed again it is a first press.
    s.lastPress = LastPress {};
    auto& posted = s.posted;
    // translateMouse can only append, so what it adds is found behind this index and moved to the
    // front. With a and b waiting, a b p becomes p a b, and the press is handled before what came
    // after it. When nothing was added the rotation changes nothing.
    std::size_t queued = posted.size();
    translateMouse(event, press.time);
    std::rotate(posted.begin(), posted.begin() + static_cast<std::ptrdiff_t>(queued), posted.end());
}

bool restoredWindowRect(HWND handle, RECT* rect)
{
    Window* window = findWindow(handle);
    if (!window || !rect)
        return false;
    *rect = withBand(*window, window->maximized ? window->restoreRect : window->rect);
    return true;
}

void failNextClassRegistrations(int count)
{
    // Replaces any count left over, so 0 switches the failures off.
    state().failRegistrations = count;
}

void failNextWindowCreations(int count)
{
    state().failCreations = count;
}

}
