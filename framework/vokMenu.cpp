/*
 * Builds one native drop-down menu from translated labels and command ids. The menu's own label
 * stays untranslated until getTranslated is called, so the bar gets the text of the dictionary at
 * that moment. Each insertion first checks that the native menu still exists.
 */
#include "framework/vokMenu.h"

#include "framework/MenuInsert.h"
#include "framework/vokLanguageDictionary.h"
#include "framework/vokMenuItem.h"
#include "platform/Menu.h"

vokMenu::vokMenu(const vokString& label, int id)
    : m_menuHandle(plat::CreateMenu())
    , m_label(label)
    , m_id(id)
{
}

vokMenu::~vokMenu()
{
    // Once added to a bar the menu belongs to the bar's window, which may have destroyed it.
    if (plat::IsMenu(m_menuHandle))
        plat::DestroyMenu(m_menuHandle);
}

void vokMenu::getTranslated(vokString& label, int& id) const
{
    label = translate(m_label);
    id = m_id;
}

void vokMenu::addItem(const vokMenuItem& item)
{
    // Covers both a menu that could not be created and one destroyed along with its window.
    if (!plat::IsMenu(m_menuHandle))
        return;
    vokString label;
    int commandId = 0;
    item.getTranslated(label, commandId);
    MenuInsert::command(m_menuHandle, label, commandId, false);
}

void vokMenu::addGrayedItem(const vokMenuItem& item)
{
    if (!plat::IsMenu(m_menuHandle))
        return;
    vokString label;
    int commandId = 0;
    item.getTranslated(label, commandId);
    MenuInsert::command(m_menuHandle, label, commandId, true);
}

int vokMenu::addSeparator()
{
    if (!plat::IsMenu(m_menuHandle))
        return 0;
    // Separators are numbered 0, 1, 2 and so on within this menu.
    int result = MenuInsert::separator(m_menuHandle, m_separatorCount);
    ++m_separatorCount;
    return result;
}
