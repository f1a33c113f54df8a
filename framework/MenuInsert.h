#pragma once

// The one InsertMenuItemW call of the menu classes: the key is a command id, never a position.
// An insert fails only into a menu that is not there, which the callers check first: they may
// ignore the answers.

#include "framework/Forward.h"
#include "platform/Win32Types.h"

namespace MenuInsert {

// A string item, enabled or greyed, with a command id and no submenu.
plat::BOOL command(plat::HMENU menu, const vokString& label, int commandId, bool grayed);
// A separator inserted with the given key.
plat::BOOL separator(plat::HMENU menu, int key);
// A drop-down menu under a label, with identifier 0, inserted with the drop-down's id as key.
plat::BOOL dropDown(plat::HMENU bar, plat::HMENU menu, const vokString& label, int key);

}
