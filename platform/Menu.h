#pragma once

// Menus: a window's menu bar with its drop-down menus, and context menus tracked modally. The
// platform draws them itself: the bar as a band above the client area of its window, each open
// menu as a pop-up window. Menu-bar commands reach the window as WM_COMMAND; TrackPopupMenu with
// TPM_RETURNCMD answers the chosen command instead.
//
// Keyboard: Alt (pressed and released alone) or F10 puts the bar in keyboard mode; Left and
// Right move between its menus, Down or Enter opens one, Up and Down move between items, Enter
// chooses, Escape closes the open menu and then the bar.

#include "platform/Win32Types.h"

#include <cstdint>

namespace plat {

using ULONG_PTR = std::uintptr_t;

constexpr UINT MIIM_STATE = 0x0001;
constexpr UINT MIIM_ID = 0x0002;
constexpr UINT MIIM_SUBMENU = 0x0004;
constexpr UINT MIIM_TYPE = 0x0010;
constexpr UINT MIIM_DATA = 0x0020;

constexpr UINT MFT_STRING = 0x0000;
constexpr UINT MFT_SEPARATOR = 0x0800;

constexpr UINT MFS_ENABLED = 0x0000;
constexpr UINT MFS_GRAYED = 0x0003;

constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

// Hit-test code of the menu bar in WM_NCLBUTTONDOWN.
constexpr WPARAM HTMENU = 5;

struct MENUITEMINFOW {
    UINT cbSize { sizeof(MENUITEMINFOW) };
    UINT fMask { 0 };
    UINT fType { 0 };
    UINT fState { 0 };
    UINT wID { 0 };
    HMENU hSubMenu { nullptr };
    HBITMAP hbmpChecked { nullptr };
    HBITMAP hbmpUnchecked { nullptr };
    ULONG_PTR dwItemData { 0 };
    LPWSTR dwTypeData { nullptr };
    UINT cch { 0 };
    HBITMAP hbmpItem { nullptr };
};

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and the drop-down menus it holds.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

// Inserts before the item that `item` names: its position when byPosition is set, else the
// first item with that command id, searched in the menu and the menus it holds (the new item
// then goes into the menu where the match was found). Without a match the item is appended.
BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info);

INT GetMenuItemCount(HMENU menu);
// Reads the item at a position (byPosition) or with a command id. dwTypeData receives up to
// cch - 1 characters of the text and cch the text's length.
BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info);
UINT GetMenuItemID(HMENU menu, INT position);
HMENU GetSubMenu(HMENU menu, INT position);

// Redraws the bar of a window after its menu changed.
BOOL DrawMenuBar(HWND window);

// Shows the menu at the screen point and tracks it until an item is chosen or the menu is
// dismissed. With TPM_RETURNCMD the answer is the chosen command id, 0 when dismissed; without
// it the command is posted to the owner as WM_COMMAND and the answer is TRUE. TPM_RIGHTBUTTON
// lets the right button choose too.
BOOL TrackPopupMenu(HMENU menu, UINT flags, INT x, INT y, INT reserved, HWND owner, const RECT* ignored);

}
