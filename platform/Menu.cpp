/*
 * Implements the Win32-style menu calls as a thin layer over the table that menuTable() returns:
 * handles and positions are checked here, and MENUITEMINFOW is translated to and from MenuItem
 * under its mask. The table keeps the items, while this code also asks the display driver to
 * present windows when an insertion or DrawMenuBar may have changed a bar. Failures come back as
 * FALSE, null or -1.
 */
#include "platform/Menu.h"

#include "platform/DisplayDriver.h"
#include "platform/MenuInternal.h"
#include "platform/MenuModel.h"
#include "platform/UserInternal.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

// Finds the item at a position or with a command id; null when none.
const MenuItem* itemOf(HMENU menu, UINT item, BOOL byPosition)
{
    const MenuTable& table = menuTable();
    if (!table.exists(menu))
        return nullptr;
    if (!byPosition)
        return table.findById(menu, item);
    const auto& items = table.items(menu);
    return item < items.size() ? &items[item] : nullptr;
}

// Windows whose bar is this menu show the change.
void refreshBars()
{
    // Presents each window that has a bar, whichever menu changed, because an insertion by command
    // id can land in a nested menu.
    for (HWND window : windowsInZOrder()) {
        if (menuBandHeight(GetMenu(window)) > 0)
            displayDriver().present(window);
    }
}

}

HMENU CreateMenu()
{
    return menuTable().create(MenuTable::Kind::Bar);
}

HMENU CreatePopupMenu()
{
    return menuTable().create(MenuTable::Kind::Popup);
}

BOOL DestroyMenu(HMENU menu)
{
    return menuTable().destroy(menu) ? TRUE : FALSE;
}

BOOL IsMenu(HMENU menu)
{
    return menuTable().exists(menu) ? TRUE : FALSE;
}

BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info)
{
    if (!info || !menuTable().exists(menu))
        return FALSE;
    // Parts that the mask leaves out keep MenuItem's defaults: state 0, id 0, no submenu.
    MenuItem entry;
    if (info->fMask & MIIM_TYPE) {
        entry.type = info->fType;
        if (!(entry.type & MFT_SEPARATOR) && info->dwTypeData) {
            const char16_t* text = info->dwTypeData;
            // A cch of 0 means the whole terminated text; for "File", cch 2 stores "Fi" and cch 10
            // stores "File".
            std::size_t length = info->cch ? info->cch : std::char_traits<char16_t>::length(text);
            // A count longer than the text stops at its terminator.
            length = std::min(length, std::char_traits<char16_t>::length(text));
            entry.text.assign(text, length);
        }
    }
    if (info->fMask & MIIM_STATE)
        entry.state = info->fState;
    if (info->fMask & MIIM_ID)
        entry.id = info->wID;
    if (info->fMask & MIIM_SUBMENU)
        entry.submenu = info->hSubMenu;
    if (info->fMask & MIIM_DATA)
        entry.data = info->dwItemData;
    if (!menuTable().insert(menu, item, byPosition ? MenuTable::Key::Position : MenuTable::Key::CommandId, entry))
        return FALSE;
    refreshBars();
    return TRUE;
}

INT GetMenuItemCount(HMENU menu)
{
    // -1 tells a handle that is no menu from an empty menu, which gives 0.
    if (!menuTable().exists(menu))
        return -1;
    return static_cast<INT>(menuTable().items(menu).size());
}

BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info)
{
    const MenuItem* entry = itemOf(menu, item, byPosition);
    if (!entry || !info)
        return FALSE;
    if (info->fMask & MIIM_TYPE) {
        info->fType = entry->type;
        if (info->dwTypeData && info->cch > 0) {
            // One place is kept for the terminator: a text of 10 characters with cch 5 copies 4,
            // then writes the 0, and cch comes back as 10. A null dwTypeData just asks for the
            // length.
            std::size_t count = std::min<std::size_t>(entry->text.size(), info->cch - 1);
            std::copy_n(entry->text.data(), count, info->dwTypeData);
            info->dwTypeData[count] = 0;
        }
        info->cch = static_cast<UINT>(entry->text.size());
    }
    if (info->fMask & MIIM_STATE)
        info->fState = entry->state;
    if (info->fMask & MIIM_ID)
        info->wID = entry->id;
    if (info->fMask & MIIM_SUBMENU)
        info->hSubMenu = entry->submenu;
    if (info->fMask & MIIM_DATA)
        info->dwItemData = entry->data;
    return TRUE;
}

UINT GetMenuItemID(HMENU menu, INT position)
{
    const MenuItem* entry = position < 0 ? nullptr : itemOf(menu, static_cast<UINT>(position), TRUE);
    // An item that opens a submenu answers -1 like a missing one, even if it was given an id.
    if (!entry || entry->submenu)
        return static_cast<UINT>(-1);
    return entry->id;
}

HMENU GetSubMenu(HMENU menu, INT position)
{
    const MenuItem* entry = position < 0 ? nullptr : itemOf(menu, static_cast<UINT>(position), TRUE);
    return entry ? entry->submenu : nullptr;
}

BOOL DrawMenuBar(HWND window)
{
    if (!IsWindow(window))
        return FALSE;
    displayDriver().present(window);
    return TRUE;
}

INT menuBandHeight(HMENU menu)
{
    const MenuTable& table = menuTable();
    return table.exists(menu) && table.kind(menu) == MenuTable::Kind::Bar ? kMenuBandHeight : 0;
}

}
