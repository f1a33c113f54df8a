#pragma once

// The menu bar of a window: its drop-down menus in the order they were added.

#include "platform/Win32Types.h"

class vokMenu;

class vokMenuBar {
public:
    vokMenuBar();
    virtual ~vokMenuBar();
    vokMenuBar(const vokMenuBar&) = delete;
    vokMenuBar& operator=(const vokMenuBar&) = delete;

    void addMenu(const vokMenu& menu);
    plat::HMENU getHandle() const { return m_menuHandle; }

private:
    plat::HMENU m_menuHandle { nullptr };
};
