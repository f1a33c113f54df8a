/*
 * Keeps menus in a map from handle to item list and searches, extends and destroys them there.
 * Items refer to submenus by handle, so each step into a nested menu is a new lookup, and a handle
 * whose menu is gone finds nothing. insert uses find to pick the place and holds to refuse cycles.
 */
#include "platform/MenuModel.h"

#include "platform/Menu.h"

#include <algorithm>

namespace plat {

namespace {

// Menus hold menus only a few levels deep; the limit stops a walk through a damaged chain.
constexpr int kMaxDepth = 16;

const std::vector<MenuItem> kNoItems;

}

bool MenuItem::isSeparator() const
{
    return (type & MFT_SEPARATOR) != 0;
}

bool MenuItem::isGrayed() const
{
    // Either bit of MFS_GRAYED is enough: states 1, 2 and 3 all count as grey.
    return (state & MFS_GRAYED) != 0;
}

HMENU MenuTable::create(Kind kind)
{
    // Handles count up and are not reused, so a stale one does not come to name a newer menu.
    std::uintptr_t handle = m_nextHandle++;
    m_menus[handle].kind = kind;
    return reinterpret_cast<HMENU>(handle);
}

MenuTable::Menu* MenuTable::lookup(HMENU menu)
{
    auto it = m_menus.find(reinterpret_cast<std::uintptr_t>(menu));
    return it == m_menus.end() ? nullptr : &it->second;
}

const MenuTable::Menu* MenuTable::lookup(HMENU menu) const
{
    auto it = m_menus.find(reinterpret_cast<std::uintptr_t>(menu));
    return it == m_menus.end() ? nullptr : &it->second;
}

bool MenuTable::destroy(HMENU menu)
{
    Menu* found = lookup(menu);
    if (!found)
        return false;
    // The submenus are copied out first because the erase ends the life of found.
    std::vector<HMENU> inner;
    for (const auto& item : found->items) {
        if (item.submenu)
            inner.push_back(item.submenu);
    }
    m_menus.erase(reinterpret_cast<std::uintptr_t>(menu));
    for (HMENU submenu : inner)
        destroy(submenu);
    return true;
}

bool MenuTable::exists(HMENU menu) const
{
    return lookup(menu) != nullptr;
}

MenuTable::Kind MenuTable::kind(HMENU menu) const
{
    const Menu* found = lookup(menu);
    return found ? found->kind : Kind::Popup;
}

const std::vector<MenuItem>& MenuTable::items(HMENU menu) const
{
    const Menu* found = lookup(menu);
    return found ? found->items : kNoItems;
}

bool MenuTable::find(HMENU menu, UINT id, Found& found, int depth) const
{
    const Menu* current = lookup(menu);
    if (!current || depth > kMaxDepth)
        return false;
    for (std::size_t i = 0; i < current->items.size(); ++i) {
        const MenuItem& item = current->items[i];
        // The submenu is searched before its own item, so when both carry the id the inner one
        // wins.
        if (item.submenu && find(item.submenu, id, found, depth + 1))
            return true;
        if (item.id == id) {
            found = Found { menu, i };
            return true;
        }
    }
    return false;
}

const MenuItem* MenuTable::findById(HMENU menu, UINT id) const
{
    Found found;
    if (!find(menu, id, found, 0))
        return nullptr;
    // The pointer reaches into the menu's vector and lasts until that menu is changed or
    // destroyed.
    return &items(found.menu)[found.index];
}

bool MenuTable::holds(HMENU menu, HMENU inner, int depth) const
{
    if (menu == inner)
        return true;
    const Menu* current = lookup(menu);
    if (!current || depth > kMaxDepth)
        return false;
    for (const auto& item : current->items) {
        if (item.submenu && holds(item.submenu, inner, depth + 1))
            return true;
    }
    return false;
}

bool MenuTable::insert(HMENU menu, UINT key, Key keyKind, const MenuItem& item)
{
    if (!lookup(menu))
        return false;
    Found target { menu, items(menu).size() };
    // A position past the end appends: with 3 items, 9 becomes 3.
    if (keyKind == Key::Position)
        target.index = std::min<std::size_t>(key, items(menu).size());
    else if (!find(menu, key, target, 0))
        target = Found { menu, items(menu).size() };
    // Tested against target.menu, as a match by id may lie in a nested menu; a menu put into
    // itself is refused too.
    if (item.submenu && (!lookup(item.submenu) || holds(item.submenu, target.menu, 0)))
        return false;
    auto& list = lookup(target.menu)->items;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(target.index), item);
    return true;
}

MenuTable& menuTable()
{
    // Never destroyed: windows of process-wide objects are destroyed after static destruction
    // has begun, and their menus with them.
    static MenuTable* s_table = new MenuTable;
    return *s_table;
}

}
