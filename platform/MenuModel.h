#pragma once

// The menus as data: each menu an ordered list of items, and the insertion rule of
// InsertMenuItemW. Nothing here draws or touches a window.

#include "platform/Win32Types.h"

#include <map>
#include <string>
#include <vector>

namespace plat {

struct MenuItem {
    UINT type { 0 };
    UINT state { 0 };
    // Command id; 0 for items inserted without one (separators, drop-downs of a bar).
    UINT id { 0 };
    HMENU submenu { nullptr };
    std::uintptr_t data { 0 };
    std::u16string text;

    bool isSeparator() const;
    bool isGrayed() const;
};

class MenuTable {
public:
    enum class Kind {
        Bar,
        Popup,
    };

    HMENU create(Kind kind);
    // Removes the menu and, depth first, every menu its items hold.
    bool destroy(HMENU menu);
    bool exists(HMENU menu) const;
    Kind kind(HMENU menu) const;

    enum class Key {
        Position,
        CommandId,
    };
    // Inserts before the item the key names; see InsertMenuItemW. Refuses a submenu that does
    // not exist or that would hold the menu it goes into.
    bool insert(HMENU menu, UINT key, Key keyKind, const MenuItem& item);

    // The items of a menu; empty for a handle that is no menu.
    const std::vector<MenuItem>& items(HMENU menu) const;
    // The item with the command id, searched like insert; null when none.
    const MenuItem* findById(HMENU menu, UINT id) const;

private:
    struct Menu {
        Kind kind { Kind::Popup };
        std::vector<MenuItem> items;
    };
    struct Found {
        HMENU menu { nullptr };
        std::size_t index { 0 };
    };
    bool find(HMENU menu, UINT id, Found& found, int depth) const;
    bool holds(HMENU menu, HMENU inner, int depth) const;
    Menu* lookup(HMENU menu);
    const Menu* lookup(HMENU menu) const;

    std::map<std::uintptr_t, Menu> m_menus;
    std::uintptr_t m_nextHandle { 0x5000 };
};

// The process's menus.
MenuTable& menuTable();

}
