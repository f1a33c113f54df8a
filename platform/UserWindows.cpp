/*
 * Holds the windows in one shared state, keyed by handle, and does a window manager's work on
 * them: creation, destruction, placement, stacking and the menu band. A window keeps its client
 * rectangle in screen coordinates and a cairo surface of that size, while callers and the display
 * driver deal in outer rectangles that include the band. Messages go straight to window
 * procedures, which may destroy the window, so a Window pointer taken before a send is not used
 * after it: the handle is looked up again with findWindow.
 */
#include "platform/User.h"

#include "platform/Gdi.h"
#include "platform/GdiInternal.h"
#include "platform/Menu.h"
#include "platform/MenuInternal.h"
#include "platform/ScreenText.h"
#include "platform/UserInternal.h"
#include "platform/UserStateInternal.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

// The windows: the state of the window manager that holds them, their creation and
// destruction, attributes, placement, stacking order and menu bar, and the default procedure.

namespace plat {

using namespace user_state;

namespace {

constexpr INT kDefaultWidth = 640;
constexpr INT kDefaultHeight = 480;
// The one thread number that GetWindowThreadProcessId reports for a live window, whichever thread
// made it.
constexpr DWORD kThreadId = 1;

std::u16string fromWide(LPCWSTR text)
{
    return text ? std::u16string(text) : std::u16string();
}

// Builds a white surface of at least 1 by 1 pixel and paints the previous one into its top left
// corner, so a resize keeps what was drawn. Growing from 100x50 to 200x50 leaves the right half
// white until something paints there.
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
    if (window.surface && cairo_image_surface_get_width(window.surface.get()) == w
        && cairo_image_surface_get_height(window.surface.get()) == h)
        return;
    // The old surface is still held while makeSurface copies from it; the assignment replaces it
    // only afterwards.
    window.surface = makeSurface(w, h, window.surface.get());
    // The device context has to follow, or drawing through it would miss the surface that
    // windowSurface returns.
    if (window.dc)
        setDeviceSurface(window.dc, window.surface.get());
}

// The stacking order runs from bottom to top, so a raised window goes to the end, followed by the
// windows it owns and theirs in turn. If A owns B, raising A in [A, B, C] first gives [B, C, A]
// and then [C, A, B]. A handle that is not in the list is ignored.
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
    // The owned handles are collected first, because the recursive calls reorder the list this
    // loop walks.
    for (HWND other : z) {
        Window* w = findWindow(other);
        if (w && w->owner == handle)
            owned.push_back(other);
    }
    for (HWND child : owned)
        raise(child);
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
    // The low word carries the client width and the high word the client height, each cut to 16
    // bits.
    SendMessageW(handle, WM_SIZE, kind,
        MAKELPARAM(static_cast<WORD>(width(w->rect)), static_cast<WORD>(height(w->rect))));
}

// Collects the handles before destroying anything, since DestroyWindow erases from the map walked
// here. A window that is gone by its turn, perhaps through another one's handler, only makes
// DestroyWindow return FALSE.
void destroyOwned(HWND owner)
{
    std::vector<HWND> owned;
    for (auto& [key, window] : state().windows) {
        if (window->owner == owner && !window->destroying)
            owned.push_back(window->handle);
    }
    for (HWND handle : owned)
        DestroyWindow(handle);
}

}

namespace user_state {

State& state()
{
    // Never destroyed: windows of process-wide objects are destroyed after static destruction
    // has begun.
    static State* s_state = new State;
    return *s_state;
}

Window* findWindow(HWND handle)
{
    if (!handle)
        return nullptr;
    auto& windows = state().windows;
    auto it = windows.find(reinterpret_cast<UINT_PTR>(handle));
    return it == windows.end() ? nullptr : it->second.get();
}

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
    // A height below the band gives an empty client area, not a negative one: with y 10, h 15 and
    // a band of 20, top and bottom both become 30.
    INT band = bandOf(window);
    return RECT { x, y + band, x + std::max(w, 0), y + std::max(h, band) };
}

// Marks the whole client area for painting. A request to erase is kept: a later call with erase
// false does not take it back.
void invalidateAll(Window& window, bool erase)
{
    window.hasUpdate = true;
    window.eraseUpdate = window.eraseUpdate || erase;
    window.update = RECT { 0, 0, width(window.rect), height(window.rect) };
}

}

// The position and size are those of the outer rectangle in screen coordinates, even with a
// parent, which is recorded only as the owner. Null comes back for an unknown class, a parent that
// is not a live window, a forced failure, or a window that did not survive its own creation
// messages.
HWND CreateWindowExW(DWORD, LPCWSTR className, LPCWSTR windowName, DWORD style, INT x, INT y, INT w, INT h,
    HWND parent, HMENU menu, HINSTANCE, void* param)
{
    auto& s = state();
    WindowClass* windowClass = findClass(className);
    if (!windowClass)
        return nullptr;
    if (parent && !findWindow(parent))
        return nullptr;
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
    // Visibility and the enabled state live in fields of their own; GetWindowLongW adds the two
    // bits back to the style.
    window->style = style & ~(WS_VISIBLE | WS_DISABLED);
    window->text = fromWide(windowName);
    window->owner = parent;
    window->menu = menu;
    window->enabled = !(style & WS_DISABLED);
    // A default x also sets y to 0, whatever was passed for it, just as a default width below
    // brings the default height with it.
    if (x == CW_USEDEFAULT)
        x = y = 0;
    if (w == CW_USEDEFAULT) {
        w = kDefaultWidth;
        h = kDefaultHeight;
    }
    // The menu must already be set here, because the height of its band decides where the client
    // area starts.
    window->rect = clientOf(*window, x, y, w, h);
    resizeSurface(*window);
    // The window has to be in the map before WM_CREATE goes out, so that its handler can use the
    // handle. The local pointer is empty after the move.
    s.windows.emplace(reinterpret_cast<UINT_PTR>(handle), std::move(window));
    s.zOrder.push_back(handle);
    displayDriver().windowCreated(handle);

    // An answer of -1 refuses the window; it then goes through the full destruction, WM_DESTROY
    // included.
    if (SendMessageW(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(param)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    // The WM_CREATE handler may have destroyed the window without answering -1, and the messages
    // of ShowWindow can do the same, hence a lookup before and after.
    if (findWindow(handle) && (style & WS_VISIBLE))
        ShowWindow(handle, SW_SHOW);
    return findWindow(handle) ? handle : nullptr;
}

// Tears a window down in a fixed order: owned windows first, then focus, capture, caret and
// timers, then WM_DESTROY while the handle can still be looked up, and the map entry last. Returns
// FALSE for an unknown handle or one whose destruction is already under way.
BOOL DestroyWindow(HWND handle)
{
    auto& s = state();
    Window* window = findWindow(handle);
    if (!window || window->destroying)
        return FALSE;
    // Set before any message goes out, so that a handler calling DestroyWindow on the same handle
    // does not start this a second time.
    window->destroying = true;
    destroyOwned(handle);

    if (s.focus == handle) {
        // Cleared before the message, so the state no longer names this window when the handler
        // runs.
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

    // Done after WM_DESTROY, so that messages still queued for this window by then are dropped
    // too.
    std::erase_if(s.posted, [handle](const QueuedMessage& queued) { return queued.message.hwnd == handle; });
    std::erase(s.zOrder, handle);
    // The window's menu goes with it.
    if (Window* gone = findWindow(handle); gone && gone->menu)
        DestroyMenu(gone->menu);
    // The device context goes before the map entry, whose removal releases the window and its
    // surface.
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

// Returns the value that was replaced. An unknown handle, an index not handled here and a null
// procedure give 0 as well, so 0 alone does not tell a failure from an old value of 0.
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
        // The former procedure goes back to the caller, which needs it to pass messages on.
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
    // The current state is added to the stored bits, so ShowWindow and EnableWindow show up here
    // without touching the stored style.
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
        if (wParam == VK_F4) {
            // Posting WM_CLOSE lets the window's own procedure see it first and refuse; the window
            // is destroyed only if the message gets back to the default procedure.
            PostMessageW(handle, WM_CLOSE, 0, 0);
            return 0;
        }
        menuSystemKey(handle, message, wParam);
        return 0;
    case WM_SYSKEYUP:
        menuSystemKey(handle, message, wParam);
        return 0;
    case WM_CLOSE:
        DestroyWindow(handle);
        return 0;
    case WM_PAINT: {
        // Beginning and ending a paint with nothing drawn settles the pending update, which would
        // otherwise keep asking for WM_PAINT.
        PAINTSTRUCT paint;
        BeginPaint(handle, &paint);
        EndPaint(handle, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_SETICON: {
        Window* window = findWindow(handle);
        if (!window || (wParam != ICON_BIG && wParam != ICON_SMALL))
            return 0;
        HICON& slot = wParam == ICON_BIG ? window->bigIcon : window->smallIcon;
        HICON previous = slot;
        // An lParam of 0 empties the slot; with no big icon, windowIcon falls back to that of the
        // class.
        slot = reinterpret_cast<HICON>(lParam);
        displayDriver().iconChanged(handle);
        return reinterpret_cast<LRESULT>(previous);
    }
    default:
        return 0;
    }
}

// The result tells whether the window was visible before, not whether the call worked. Showing
// goes through size change, WM_SHOWWINDOW, invalidation and then stacking and focus, with a fresh
// lookup after the messages.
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
        // The message goes out while the window still counts as visible, and its handler may
        // destroy it.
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
        // Saved only on the change to maximised, so that a second SW_MAXIMIZE does not overwrite
        // it with the full screen.
        window->restoreRect = window->rect;
        window->maximized = true;
        // The outer rectangle fills the screen: at a height of 1080 with a band of 20, the client
        // area runs from 20 to 1080.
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
    // These two commands leave stacking order and focus alone. A disabled window is raised by the
    // others but gets no focus.
    if (command != SW_SHOWNA && command != SW_SHOWNOACTIVATE) {
        raise(handle);
        if (window->enabled)
            SetFocus(handle);
    }
    return wasVisible;
}

// Takes the outer rectangle, band included, and ends the maximised state without using
// restoreRect. WM_SIZE is sent only if the client size changed; without repaint nothing is
// invalidated, though the surface still gets its new size.
BOOL MoveWindow(HWND handle, INT x, INT y, INT w, INT h, BOOL repaint)
{
    Window* window = findWindow(handle);
    if (!window)
        return FALSE;
    RECT client = clientOf(*window, x, y, w, h);
    bool resized = width(window->rect) != width(client) || height(window->rect) != height(client);
    window->maximized = false;
    window->rect = client;
    resizeSurface(*window);
    displayDriver().windowChanged(handle);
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
    // Leaves room for the terminator: a title of 10 characters with maxCount 5 copies 4 and
    // returns 4.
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

// Returns whether the window was disabled before. Asking for the state it already has sends no
// message.
BOOL EnableWindow(HWND handle, BOOL enable)
{
    auto& s = state();
    Window* window = findWindow(handle);
    if (!window)
        return FALSE;
    BOOL wasDisabled = window->enabled ? FALSE : TRUE;
    bool enabled = enable != FALSE;
    if (window->enabled == enabled)
        return wasDisabled;
    window->enabled = enabled;
    // A disabled window must not keep the keyboard or the mouse, so both are given up before
    // WM_ENABLE tells it.
    if (!enabled) {
        if (s.focus == handle)
            SetFocus(nullptr);
        if (s.capture == handle)
            ReleaseCapture();
    }
    SendMessageW(handle, WM_ENABLE, enabled ? TRUE : FALSE, 0);
    return wasDisabled;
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

// Calls back from the top window down, over a copy of the order, because the callback may create,
// destroy or raise windows. Those gone by their turn are skipped and new ones are not visited. The
// result is TRUE even when the callback stops the walk.
BOOL EnumWindows(WNDENUMPROC callback, LPARAM lParam)
{
    if (!callback)
        return FALSE;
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

// The menu the window had before is not destroyed here; only the one it holds at its end goes with
// it.
BOOL SetMenu(HWND handle, HMENU menu)
{
    Window* window = findWindow(handle);
    if (!window)
        return FALSE;
    // The outer rectangle stays; the client area gives way to the band or takes its room back.
    RECT outer = window->rect;
    outer.top -= bandOf(*window);
    window->menu = menu;
    RECT client = clientOf(*window, outer.left, outer.top, width(outer), height(outer));
    // The band takes room from the height alone. Removing a band of 20 from a window 300 high
    // moves the client top up by 20 and raises its height from 280 to 300.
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

// The window keeps ownership, and a resize replaces the surface, so the pointer must not be held
// across one.
cairo_surface_t* windowSurface(HWND handle)
{
    Window* window = findWindow(handle);
    return window ? window->surface.get() : nullptr;
}

// A copy with the bottom window first, the reverse of the order in which EnumWindows calls back.
std::vector<HWND> windowsInZOrder()
{
    return state().zOrder;
}

std::u16string windowClassName(HWND handle)
{
    Window* window = findWindow(handle);
    return window ? window->className : std::u16string();
}

// The small icon is not considered. If the class has been unregistered since, a window without a
// big icon has none.
HICON windowIcon(HWND handle)
{
    Window* window = findWindow(handle);
    if (!window)
        return nullptr;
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

std::size_t windowCount()
{
    return state().windows.size();
}

// Asks the window through WM_GETMINMAXINFO. The record starts at zero, so a window that leaves it
// alone has no minimum, as does one without WS_THICKFRAME. The handler may destroy the window, so
// callers look it up again.
POINT minimumTrackSize(HWND handle)
{
    MINMAXINFO info {};
    if (!findWindow(handle) || !(GetWindowLongW(handle, GWL_STYLE) & WS_THICKFRAME))
        return info.ptMinTrackSize;
    SendMessageW(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    info.ptMinTrackSize.x = std::max<LONG>(info.ptMinTrackSize.x, 0);
    info.ptMinTrackSize.y = std::max<LONG>(info.ptMinTrackSize.y, 0);
    return info.ptMinTrackSize;
}

// Takes over an outer rectangle and a maximised state that came from the display.
void followDisplayPlacement(HWND handle, INT x, INT y, INT w, INT h, bool maximized)
{
    if (!findWindow(handle))
        return;
    bool clamped = false;
    if (!maximized) {
        POINT minimum = minimumTrackSize(handle);
        // With a minimum of 200x150, a report of 100x400 becomes 200x400 and counts as clamped.
        clamped = w < minimum.x || h < minimum.y;
        w = std::max<INT>(w, minimum.x);
        h = std::max<INT>(h, minimum.y);
    }
    Window* window = findWindow(handle);
    if (!window)
        return;
    // A display that went below the minimum takes the size the window keeps.
    if (clamped)
        displayDriver().windowChanged(handle);
    RECT client = clientOf(*window, x, y, w, h);
    bool resized = width(window->rect) != width(client) || height(window->rect) != height(client);
    bool stateChanged = window->maximized != maximized;
    // A report that matches what the window already has ends here, with no message and no repaint.
    if (!resized && !stateChanged && window->rect.left == client.left && window->rect.top == client.top)
        return;
    if (maximized && !window->maximized)
        window->restoreRect = window->rect;
    window->maximized = maximized;
    window->rect = client;
    resizeSurface(*window);
    // A change of state is announced even at the same size, whereas the repaint below needs a new
    // size.
    if (resized || stateChanged)
        sendSize(handle, maximized ? SIZE_MAXIMIZED : SIZE_RESTORED);
    if (resized) {
        if (Window* still = findWindow(handle))
            invalidateAll(*still, true);
    }
}

bool restoredWindowRect(HWND handle, RECT* rect)
{
    Window* window = findWindow(handle);
    if (!window || !rect)
        return false;
    *rect = withBand(*window, window->maximized ? window->restoreRect : window->rect);
    return true;
}

// Calls that fail for an unknown class or parent do not use up this count.
void failNextWindowCreations(int count)
{
    state().failCreations = count;
}

}
