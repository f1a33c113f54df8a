/*
 * Turns Enter and Escape into button presses by giving the dialog two actions that search a button
 * list when the key comes.
 */
#include "widgets/DialogKeys.h"

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"

#include <utility>
#include <vector>

namespace {

// Presses the first button that the dialog shows and that is enabled; false when there is none.
bool pressFirst(vokDialog& dialog, const std::vector<vokButton*>& buttons)
{
    for (vokButton* button : buttons) {
        // Without these checks a disabled or hidden button would use up the key, since its
        // fireAction returns without sending an event.
        if (button->getWindow() == &dialog && button->isEnabled() && button->isShowing()) {
            button->fireAction();
            return true;
        }
    }
    return false;
}

}

void setDialogKeys(
    vokDialog& dialog, std::initializer_list<vokButton*> enter, std::initializer_list<vokButton*> escape)
{
    vokDialog::KeyAction enterAction;
    // The buttons are copied into a vector because the array behind an initializer_list may end
    // with the call; the buttons themselves must outlive the action.
    if (enter.size() > 0)
        enterAction = [&dialog, buttons = std::vector<vokButton*>(enter)] { return pressFirst(dialog, buttons); };
    dialog.setKeyActions(std::move(enterAction), [&dialog, buttons = std::vector<vokButton*>(escape)] {
        if (!pressFirst(dialog, buttons))
            dialog.close();
        return true;
    });
}
