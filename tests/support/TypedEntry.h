#pragma once

// Entering values as the screen's user does: a click into the field on the headless screen, then
// one key per character, so that the field's own filter sees every character; and a click on a
// button.

#include "framework/vokComponent.h"
#include "framework/vokWindow.h"
#include "platform/HeadlessDriver.h"

#include <string>

// Clicks the component near its left edge, half-way down.
inline void clickOn(plat::HeadlessDriver& driver, vokComponent& component)
{
    if (vokWindow* window = component.getWindow())
        driver.clickClient(window->getHandle(), component.getX() + 4, component.getY() + component.getHeight() / 2);
}

inline void typeInto(plat::HeadlessDriver& driver, vokComponent& field, const std::u16string& text)
{
    clickOn(driver, field);
    driver.typeText(text);
}
