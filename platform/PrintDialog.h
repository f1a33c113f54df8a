#pragma once

// The print dialog drawn by the platform: a modal window over its owner with the list of
// printers (the file printer among them), OK and Cancel. A click or Up and Down choose a row,
// a double click or Enter confirms, Escape and the close box cancel.

#include "platform/User.h"

#include <optional>
#include <string>
#include <vector>

namespace plat {

// The chosen printer's name, or nothing when cancelled or when the window could not be shown.
std::optional<std::u16string> runPrintDialogWindow(HWND owner, const std::vector<std::u16string>& printers);

// Client rectangles of an open print dialog, for tests: a row of the list, and the buttons
// (IDOK 1, IDCANCEL 2).
bool printDialogRowRect(HWND dialog, INT row, RECT* rect);
bool printDialogButtonRect(HWND dialog, INT button, RECT* rect);

}
