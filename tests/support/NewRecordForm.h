#pragma once

// What a user sees of where a new record's form opens: New, another page of the form, Cancel,
// New again, then a few letters typed.

#include "framework/vokApplication.h"
#include "framework/vokWindow.h"
#include "platform/HeadlessDriver.h"
#include "support/TypedEntry.h"
#include "widgets/vokTabbedPane.h"
#include "widgets/vokTextField.h"

#include <functional>
#include <string>
#include <vector>

struct NewRecordFormSeen {
    std::vector<int> tabs; // the form's page after the first New, the click, the second New
    int firstFocus { -1 }; // the focused component after the first New
    int secondFocus { -1 }; // and after the second
    std::string typed; // the text of the field focused after the second New, once typed into
};

// Steps for a setup dialog whose list has a New button and whose form a Cancel button and a
// tabbed pane of at least two pages; typed goes in after the second New.
template <class Setup>
std::vector<std::function<void()>> reopenNewRecordForm(plat::HeadlessDriver& driver, Setup& setup, int newCommand,
    int cancelCommand, const std::u16string& typed, NewRecordFormSeen& seen)
{
    auto page = [&setup] { return setup.getForm().getTabs().getTabBar().getSelectedIndex(); };
    return {
        [&, page, newCommand] { clickOn(driver, setup.getList().getButton(newCommand)); },
        [&, page] {
            seen.tabs.push_back(page());
            seen.firstFocus = theApplication.getFocusedComponentId();
            const vokRect& second = setup.getForm().getTabs().getTabBar().getTab(1).rect;
            driver.clickClient(setup.getHandle(), second.x + second.width / 2, second.y + second.height / 2);
        },
        [&, page, cancelCommand] {
            seen.tabs.push_back(page());
            clickOn(driver, setup.getForm().getButton(cancelCommand));
        },
        [&, newCommand] { clickOn(driver, setup.getList().getButton(newCommand)); },
        [&, page, typed] {
            seen.tabs.push_back(page());
            seen.secondFocus = theApplication.getFocusedComponentId();
            driver.typeText(typed);
        },
        [&] {
            auto* field = dynamic_cast<vokTextField*>(setup.getContentPane()->findComponentById(seen.secondFocus));
            seen.typed = field ? field->getText().toUtf8() : "(not a text field)";
        },
    };
}
