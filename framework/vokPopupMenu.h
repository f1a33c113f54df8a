#pragma once

// A context menu for one use: add items, track it once at a screen point, and act on the
// command it answers (no message is sent).

#include "framework/Forward.h"
#include "platform/Win32Types.h"

class vokPopupMenu {
public:
    vokPopupMenu();
    virtual ~vokPopupMenu();
    vokPopupMenu(const vokPopupMenu&) = delete;
    vokPopupMenu& operator=(const vokPopupMenu&) = delete;

    void addItem(const vokString& label, int commandId, int enabled);
    void addSeparator();
    [[nodiscard]] int track(int x, int y, plat::HWND owner);

private:
    plat::HMENU m_menuHandle { nullptr };
    int m_usable { 0 };
    int m_chosenCommand { 0 };
};
