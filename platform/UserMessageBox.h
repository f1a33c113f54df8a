#pragma once

// Message boxes drawn by the platform: a modal window with an icon, the text and the buttons of
// its kind, run in its own message loop over a disabled owner. Enter presses the focused button
// (the first at the start), Tab and the arrow keys move between buttons, and Escape or the close
// box answer Cancel where there is a Cancel button, OK where OK is the only button.

#include "platform/MessageBox.h"
#include "platform/User.h"

#include <string>

namespace plat {

constexpr UINT kMessageBoxClassStyle = CS_DBLCLKS;
extern const char16_t kMessageBoxClassName[];

// The type takes the MessageBoxW button (low 4 bits), icon (0x10-0x40) and default button
// (0x100, 0x200) flags. Answers the id of the chosen button (IDOK 1 ... IDNO 7), 0 when the box
// could not be shown or its loop ended without an answer.
INT runMessageBoxWindow(HWND owner, const std::u16string& text, const std::u16string& caption, UINT type);

// Answers MessageBoxW with a drawn box.
class DrawnMessageBoxes final : public MessageBoxDriver {
public:
    [[nodiscard]] int showMessageBox(
        HWND owner, std::u16string_view text, std::u16string_view caption, UINT type) override;
};

// The client rectangle of the button with the given id in an open box.
bool messageBoxButtonRect(HWND box, INT buttonId, RECT* rect);

}
