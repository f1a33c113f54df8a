#pragma once

// What the window manager and the display drivers see of the menus: the band that a menu bar
// takes above its window's client area, its pixels, and the entry points of menu tracking that
// DefWindowProcW calls.

#include "platform/Menu.h"
#include "platform/User.h"

#include <cairo.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plat {

constexpr INT kMenuBandHeight = 20;
// A pop-up menu: a frame of kMenuBorder around its items, one below the other.
constexpr INT kMenuBorder = 1;
constexpr INT kMenuItemHeight = 20;
constexpr INT kMenuSeparatorHeight = 9;

// Height of the band that this menu takes above a window's client area: kMenuBandHeight for a
// bar made by CreateMenu, 0 for no menu or a pop-up menu.
INT menuBandHeight(HMENU menu);

// The band of a window, drawn afresh with the state of a running menu loop (the open or
// highlighted title); null when the window has no menu bar. Valid until the next call.
cairo_surface_t* menuBandSurface(HWND window);

// The rectangle of a bar's title, in the band's coordinates; false when there is none.
bool menuBarItemRect(HWND window, INT index, RECT* rect);

// Called by DefWindowProcW: a left press on the band (screen point), and the system keys (Alt,
// F10 and keys pressed with Alt). Both run the menu loop; a chosen command is posted as
// WM_COMMAND. menuSystemKey answers whether it used the key.
void trackMenuBarMouse(HWND window, POINT screen);
bool menuSystemKey(HWND window, UINT message, WPARAM key);

// The pop-up window of the menu loop that runs, null when none runs.
HWND openMenuWindow();
// The rectangle of an item in the open pop-up window, in its client coordinates.
bool openMenuItemRect(INT position, RECT* rect);

// Scripted answers of TrackPopupMenu for tests: each tracking takes the next answer, a command
// id to choose (0 dismisses), instead of showing the menu. A greyed, missing or separator item
// chooses nothing (0). Every scripted tracking is recorded with the texts of its items.
void scriptMenuAnswer(UINT commandId);
void clearMenuScript();
struct TrackedMenu {
    HWND owner { nullptr }; // not owned
    POINT at;
    std::vector<std::u16string> texts;
    UINT answer { 0 };
};
const std::vector<TrackedMenu>& trackedMenus();

}
