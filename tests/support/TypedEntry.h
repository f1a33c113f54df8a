#pragma once

// Entering values as the screen's user does: a click into the field or the grid's cell on the
// headless screen, then one key per character, so that the field's own filter sees every
// character; and a click on a button.

#include "framework/vokComponent.h"
#include "framework/vokWindow.h"
#include "platform/HeadlessDriver.h"
#include "reports/vokTable.h"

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

// Clicks the middle of a shown cell of the grid, which starts editing an editable one.
inline void clickCell(plat::HeadlessDriver& driver, vokTable& grid, int row, const char16_t* field)
{
    const std::vector<vokRect>& rows = grid.getRowRectangles();
    int shown = row - grid.getFirstVisibleRow();
    int column = grid.findColumn(field);
    vokWindow* window = grid.getWindow();
    if (!window || shown < 0 || static_cast<std::size_t>(shown) >= rows.size() || column < 0)
        return;
    const vokRect& rowRect = rows[static_cast<std::size_t>(shown)];
    const vokRect& cell = grid.getColumn(column)->cellRect;
    driver.clickClient(window->getHandle(), cell.x + cell.width / 2, rowRect.y + rowRect.height / 2);
}
