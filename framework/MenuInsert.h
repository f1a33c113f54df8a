#pragma once

// The one InsertMenuItemW call of the menu classes: the key is a command id, never a position.

#include "framework/Forward.h"
#include "platform/Win32Types.h"

namespace MenuInsert {

// A string item, enabled or greyed, with a command id and no submenu.
[[nodiscard]] plat::BOOL command(plat::HMENU menu, const vokString& label, int commandId, bool grayed);
// A separator inserted with the given key.
[[nodiscard]] plat::BOOL separator(plat::HMENU menu, int key);
// A drop-down menu under a label, with identifier 0, inserted with the drop-down's id as key.
[[nodiscard]] plat::BOOL dropDown(plat::HMENU bar, plat::HMENU menu, const vokString& label, int key);

}
