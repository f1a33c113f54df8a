/*
 * Turns the display's input events into queued window messages and keeps the pointer position, key
 * state and cursor shape in state(). Each event enters at translate, which updates the live keys
 * first and then picks a target: the capture or the window under the pointer for the mouse, the
 * focus for keys. postInput stores a snapshot of the live keys with the message, which lets
 * GetKeyState differ from GetAsyncKeyState while messages wait in the queue. Windows that are
 * disabled get no input, but a press on one brings forward an enabled window it owns.
 */
#include "platform/User.h"

#include "platform/Menu.h"
#include "platform/UserInternal.h"
#include "platform/UserStateInternal.h"

#include <algorithm>
#include <cstdlib>

// Keyboard and mouse: the display's input events as messages to the focused, captured or
// pointed window (double clicks included), the key state, and the cursor.

namespace plat {

using namespace user_state;

namespace {

constexpr std::uint64_t kDoubleClickTime = 500;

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

// The 16-bit casts keep negative coordinates: -5 is packed as 0xFFFB, and GET_X_LPARAM turns it
// back into -5.
LPARAM pointParam(INT x, INT y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<std::uint16_t>(x)), static_cast<WORD>(static_cast<std::uint16_t>(y)));
}

HWND windowAt(INT x, INT y)
{
    // The z order lists the lowest window first, so the walk runs backwards to find the topmost.
    // rect.top is the top of the client area, which is why the menu band is added above it.
    // Disabled windows are found too, because translateMouse must know which one was pressed.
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
    // The keys are copied now, not when the message is taken, so a key released in between still
    // counts as down for this message.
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
    // Down, up and double click have consecutive values for each button: a right double click is
    // 0x0204 + 2 = 0x0206, WM_RBUTTONDBLCLK.
    return base + static_cast<UINT>(kind);
}

bool takesInput(HWND window)
{
    Window* w = findWindow(window);
    return w && w->enabled;
}

bool isOwnedBy(const Window& window, HWND owner)
{
    // Climbs the whole chain of owners, so a dialog opened by another dialog still counts as owned
    // by the window at the bottom.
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
    // Position and button state are recorded before the target is chosen, so they stay right even
    // when no window takes the event. It also means that the flags of a press include its own
    // button and those of a release do not.
    s.cursor = POINT { event.x, event.y };
    if (event.kind == InputEvent::Kind::ButtonDown)
        s.liveKeys.set(buttonKey(event.button));
    else if (event.kind == InputEvent::Kind::ButtonUp)
        s.liveKeys.reset(buttonKey(event.button));

    // A captured pointer goes to the capturing window wherever it is, so client coordinates may be
    // negative or beyond its size.
    HWND target = s.capture ? s.capture : windowAt(event.x, event.y);
    if (event.kind == InputEvent::Kind::Wheel && !target)
        target = s.focus;
    if (!takesInput(target)) {
        if (event.kind == InputEvent::Kind::ButtonDown && target)
            activateOwnedPopup(target);
        return;
    }
    Window* w = findWindow(target);
    INT clientX = event.x - w->rect.left;
    INT clientY = event.y - w->rect.top;
    WPARAM flags = mouseKeyFlags(s.liveKeys);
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
        // A double click needs the same window and button, a short enough time and a small enough
        // distance, and a class with CS_DBLCLKS. The press before must not have been a double
        // click itself: three quick presses give down, double click, down.
        LastPress& last = s.lastPress;
        bool isDouble = (w->classStyle & CS_DBLCLKS) && !last.wasDouble && last.window == target
            && last.button == event.button && time - last.time <= kDoubleClickTime
            && std::abs(event.x - last.point.x) <= kDoubleClickSize / 2
            && std::abs(event.y - last.point.y) <= kDoubleClickSize / 2;
        last = LastPress { target, event.button, time, POINT { event.x, event.y }, isDouble };
        postInput(target, buttonMessage(event.button, isDouble ? 2 : 0), flags, pointParam(clientX, clientY), time);
        break;
    }
    case InputEvent::Kind::ButtonUp:
        postInput(target, buttonMessage(event.button, 1), flags, pointParam(clientX, clientY), time);
        break;
    case InputEvent::Kind::Wheel:
        // Unlike the other mouse messages here, the wheel carries screen coordinates, with the key
        // flags in the low word and the delta in the high word of wParam.
        postInput(target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(flags), static_cast<WORD>(event.wheelDelta)),
            pointParam(event.x, event.y), time);
        break;
    default:
        break;
    }
}

}

namespace user_state {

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
        if (event.key < 256)
            s.liveKeys.set(event.key, event.kind == InputEvent::Kind::KeyDown);
        bool down = event.kind == InputEvent::Kind::KeyDown;
        UINT message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
        if (takesInput(s.focus))
            postInput(s.focus, message, event.key, 1, time);
        break;
    }
    case InputEvent::Kind::Char:
        if (takesInput(s.focus))
            postInput(s.focus, WM_CHAR, event.key, 1, time);
        break;
    case InputEvent::Kind::CloseRequest:
        // Goes to the window named by the event, not to the focus. A window disabled by a modal
        // run ignores the request.
        if (takesInput(event.window))
            postInput(event.window, WM_CLOSE, 0, 0, time);
        break;
    }
}

}

HCURSOR LoadCursorW(HINSTANCE, LPCWSTR cursorName)
{
    if (cursorName != IDC_ARROW && cursorName != IDC_WAIT)
        return nullptr;
    // The handle is the resource id itself in pointer form; it must be compared only, never
    // dereferenced.
    return reinterpret_cast<HCURSOR>(const_cast<LPWSTR>(cursorName));
}

HCURSOR SetCursor(HCURSOR cursor)
{
    auto& s = state();
    HCURSOR previous = s.cursorShape;
    if (cursor == previous)
        return previous;
    s.cursorShape = cursor;
    // The driver hears only of real changes, and only whether the wait cursor shows.
    displayDriver().cursorChanged(cursor == reinterpret_cast<HCURSOR>(kIdcWait));
    return previous;
}

HCURSOR GetCursor()
{
    return state().cursorShape;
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

std::int16_t GetKeyState(INT virtualKey)
{
    if (virtualKey < 0 || virtualKey > 255)
        return 0;
    // 0x8000 as a signed 16-bit value is -32768, so callers test for a negative result. The toggle
    // bit of Win32 is not reported.
    return state().messageKeys[static_cast<std::size_t>(virtualKey)] ? static_cast<std::int16_t>(0x8000) : 0;
}

std::int16_t GetAsyncKeyState(INT virtualKey)
{
    if (virtualKey < 0 || virtualKey > 255)
        return 0;
    return state().liveKeys[static_cast<std::size_t>(virtualKey)] ? static_cast<std::int16_t>(0x8000) : 0;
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
    std::size_t queued = posted.size();
    translateMouse(event, press.time);
    // translateMouse appends at the end, so the new message is rotated to the front: A, B, P
    // becomes P, A, B. If it queued nothing, the rotation starts at the end and changes nothing.
    std::rotate(posted.begin(), posted.begin() + static_cast<std::ptrdiff_t>(queued), posted.end());
}

}
