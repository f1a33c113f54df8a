#pragma once

// One drop-down menu of the menu bar. Items go in with their command id as insertion key, so
// they show in the order of the calls while the ids are distinct.

#include "framework/vokString.h"
#include "platform/Win32Types.h"

class vokMenuItem;

class vokMenu {
public:
    vokMenu(const vokString& label, int id);
    virtual ~vokMenu();
    vokMenu(const vokMenu&) = delete;
    vokMenu& operator=(const vokMenu&) = delete;

    void getTranslated(vokString& label, int& id) const;
    void addItem(const vokMenuItem& item);
    // The item shown greyed: it cannot be chosen and sends no command.
    void addGrayedItem(const vokMenuItem& item);
    // 0 when the menu has no native menu yet; the separator is only a look, callers may ignore it.
    int addSeparator();

    plat::HMENU getHandle() const { return m_menuHandle; }

private:
    plat::HMENU m_menuHandle { nullptr };
    vokString m_label;
    int m_id { 0 };
    int m_separatorCount { 0 };
};
