#pragma once

// Enter and Escape in a dialog as presses of its buttons: Enter presses its default button (OK or
// Save), Escape its cancel button. A dialog whose cards show other buttons names a button of each
// card; the first that shows and is enabled is pressed.

#include <initializer_list>

class vokButton;
class vokDialog;

// Enter presses the first of enter that shows and is enabled, and goes on to the focused
// component when none does. Escape presses the first such of escape; with none it closes the
// dialog as its close box does.
void setDialogKeys(
    vokDialog& dialog, std::initializer_list<vokButton*> enter, std::initializer_list<vokButton*> escape);
