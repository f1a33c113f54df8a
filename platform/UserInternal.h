#pragma once

// What the platform's drivers, device contexts and tests see of the window manager beyond the
// Win32 calls: window surfaces, z order, the caret and a few faults to inject.

#include "platform/User.h"

#include <cairo.h>

#include <string>
#include <vector>

namespace plat {

// The pixels of a window's client area (CAIRO_FORMAT_RGB24). Valid until the window is resized or
// destroyed; null for a handle that is no window.
cairo_surface_t* windowSurface(HWND window);

// Top-level windows, the lowest first.
std::vector<HWND> windowsInZOrder();

// The name of the window's class as it was registered.
std::u16string windowClassName(HWND window);

// The window's icon: its own (WM_SETICON, ICON_BIG), else its class's; null without either.
HICON windowIcon(HWND window);

// The window's title as set by CreateWindowExW or SetWindowTextW.
std::u16string windowTitle(HWND window);

struct CaretState {
    HWND owner { nullptr };
    INT x { 0 };
    INT y { 0 };
    INT width { 0 };
    INT height { 0 };
    bool visible { false };
};
CaretState caretState();

// Number of windows that exist, hidden ones included.
std::size_t windowCount();

// Registers a class of the platform's own windows (arrow cursor, no icon or background) unless
// it is registered already; false when registering fails.
bool ensureWindowClass(LPCWSTR className, WNDPROC proc, UINT style);

// Takes the next message for a modal loop of the platform's own windows. False when the loop
// must end: a quit (posted again for the loop below) or a failed GetMessageW.
bool takeModalMessage(MSG& message);

// The owner of a modal window that was given none: the topmost visible, enabled window with a
// caption (the active window), so that the window is modal for it as well; null when none shows.
HWND defaultModalOwner();

// Where a modal window of the given size goes: centred over a visible owner, else over the
// screen, and never above or left of the screen's origin.
POINT modalWindowPosition(HWND owner, INT width, INT height);

// Runs a modal window of the platform's own (a message box, the print dialog) whose user data
// points at its state: shows it while its owner stays disabled (ScopedOwnerDisable), dispatches
// messages until done is set, the window goes or takeModalMessage ends the loop, then clears the
// user data, hides the window, gives the owner back and destroys the window.
void runModalWindow(HWND window, HWND owner, const bool& done);

// The display placed or sized the window, or maximised or restored it (a window manager): the
// window takes that outer rectangle and state without telling the driver back, and hears of a
// new size by WM_SIZE. A restored window is never made smaller than its minimum track size.
void followDisplayPlacement(HWND window, INT x, INT y, INT width, INT height, bool maximized);

// The smallest outer size the window takes (WM_GETMINMAXINFO's minimum track size) when it has a
// sizing border; 0 by 0 for no minimum.
POINT minimumTrackSize(HWND window);

// Routes a press that a capture took (a menu loop's) again, now that the capture is gone: to
// the window under its point, ahead of every message queued after it.
void routePressAgain(const MSG& press);

// The outer rectangle that the window takes when it is restored: its own while it is not
// maximised. False for a handle that is no window.
bool restoredWindowRect(HWND window, RECT* rect);

// Makes the next `count` calls of RegisterClassExW, or of CreateWindowExW, fail.
void failNextClassRegistrations(int count);
void failNextWindowCreations(int count);

}
