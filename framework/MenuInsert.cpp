#include "framework/MenuInsert.h"

#include "framework/vokString.h"
#include "platform/Menu.h"

using namespace plat;

namespace {

constexpr char16_t kSeparatorText[] = u"Separator";

BOOL insert(HMENU menu, int key, MENUITEMINFOW& info)
{
    return InsertMenuItemW(menu, static_cast<UINT>(key), FALSE, &info);
}

MENUITEMINFOW stringItem(const vokString& label)
{
    MENUITEMINFOW info;
    info.fType = MFT_STRING;
    info.fState = MFS_ENABLED;
    info.dwTypeData = const_cast<char16_t*>(label.getBuffer());
    info.cch = static_cast<UINT>(label.length());
    return info;
}

}

namespace MenuInsert {

BOOL command(HMENU menu, const vokString& label, int commandId, bool grayed)
{
    MENUITEMINFOW info = stringItem(label);
    info.fMask = MIIM_STATE | MIIM_ID | MIIM_TYPE | MIIM_DATA;
    info.fState = grayed ? MFS_GRAYED : MFS_ENABLED;
    info.wID = static_cast<UINT>(commandId);
    return insert(menu, commandId, info);
}

BOOL separator(HMENU menu, int key)
{
    MENUITEMINFOW info;
    info.fMask = MIIM_STATE | MIIM_TYPE;
    info.fType = MFT_SEPARATOR;
    info.fState = 0;
    info.dwTypeData = const_cast<char16_t*>(kSeparatorText);
    info.cch = 9;
    return insert(menu, key, info);
}

BOOL dropDown(HMENU bar, HMENU menu, const vokString& label, int key)
{
    MENUITEMINFOW info = stringItem(label);
    info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_TYPE | MIIM_DATA;
    info.wID = 0;
    info.hSubMenu = menu;
    return insert(bar, key, info);
}

}
