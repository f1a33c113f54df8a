#pragma once

// What a window of the headless screen shows inside a rectangle: the dark pixels of a glyph or a
// caption drawn there.

#include "framework/vokRect.h"
#include "platform/HeadlessDriver.h"

// How wide the pixels darker than mid grey run inside the rectangle, three pixels in from its
// edges (a button's frame): from the first column holding one to the last; 0 for none.
inline int inkWidthInside(const plat::HeadlessDriver& driver, plat::HWND window, const vokRect& rect)
{
    int first = -1;
    int last = -1;
    for (int x = rect.x + 3; x <= rect.getRight() - 3; ++x)
        for (int y = rect.y + 3; y <= rect.getBottom() - 3; ++y) {
            plat::COLORREF c = driver.pixel(window, x, y);
            if (plat::GetRValue(c) + plat::GetGValue(c) + plat::GetBValue(c) < 3 * 128) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    return first < 0 ? 0 : last - first + 1;
}
