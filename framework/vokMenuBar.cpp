#include "framework/vokMenuBar.h"

#include "framework/MenuInsert.h"
#include "framework/vokMenu.h"
#include "platform/Menu.h"

vokMenuBar::vokMenuBar()
    : m_menuHandle(plat::CreateMenu())
{
}

vokMenuBar::~vokMenuBar()
{
    // Once attached the bar belongs to the window, which destroys it with itself.
    if (plat::IsMenu(m_menuHandle))
        plat::DestroyMenu(m_menuHandle);
}

void vokMenuBar::addMenu(const vokMenu& menu)
{
    if (!plat::IsMenu(m_menuHandle))
        return;
    vokString label;
    int id = 0;
    menu.getTranslated(label, id);
    MenuInsert::dropDown(m_menuHandle, menu.getHandle(), label, id);
}
