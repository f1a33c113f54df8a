/*
 * Fills a native context menu with translated items, shows it once and hands back the chosen
 * command. m_usable is set while this object owns a live menu; after track, adding items does
 * nothing.
 */
#include "framework/vokPopupMenu.h"

#include "framework/MenuInsert.h"
#include "framework/vokApplication.h"
#include "framework/vokLanguageDictionary.h"
#include "framework/vokWindow.h"
#include "platform/Menu.h"

vokPopupMenu::vokPopupMenu()
    : m_menuHandle(plat::CreatePopupMenu())
    , m_usable(m_menuHandle ? 1 : 0)
{
}

vokPopupMenu::~vokPopupMenu()
{
    if (m_usable)
        plat::DestroyMenu(m_menuHandle);
}

void vokPopupMenu::addItem(const vokString& label, int commandId, int enabled)
{
    if (!m_usable)
        return;
    MenuInsert::command(m_menuHandle, translate(label), commandId, !enabled);
}

void vokPopupMenu::addSeparator()
{
    if (!m_usable)
        return;
    MenuInsert::separator(m_menuHandle, 0);
}

int vokPopupMenu::track(int x, int y, plat::HWND owner)
{
    // With neither an owner nor a main window it answers -1, and the menu stays usable.
    if (!owner) {
        vokWindow* mainWindow = theApplication.getMainWindow();
        if (!mainWindow)
            return -1;
        owner = mainWindow->getHandle();
    }
    if (m_usable) {
        // TPM_RETURNCMD makes the call answer the command id, or 0 when nothing was chosen.
        m_chosenCommand = plat::TrackPopupMenu(
            m_menuHandle, plat::TPM_RETURNCMD | plat::TPM_RIGHTBUTTON, x, y, 0, owner, nullptr);
        plat::DestroyMenu(m_menuHandle);
        // Keeps the destructor from destroying the menu again; a second track repeats the first
        // answer.
        m_usable = 0;
    }
    return m_chosenCommand;
}
