/*
 * Answers screen metrics and system colours by index, the screen size from the display driver at
 * each call and the rest from constants.
 */
#include "platform/User.h"

#include "platform/UserStateInternal.h"

// The screen's metrics and the system colours.

namespace plat {

using namespace user_state;

INT GetSystemMetrics(INT index)
{
    switch (index) {
    case SM_CXSCREEN:
        return displayDriver().screenWidth();
    case SM_CYSCREEN:
        return displayDriver().screenHeight();
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return kDoubleClickSize;
    // An index not listed gives 0, which a caller cannot tell from a real metric of 0.
    default:
        return 0;
    }
}

COLORREF GetSysColor(INT index)
{
    switch (index) {
    case COLOR_WINDOW:
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_3DHIGHLIGHT:
        return RGB(255, 255, 255);
    case COLOR_HIGHLIGHT:
        return RGB(49, 106, 197);
    case COLOR_3DFACE:
        return RGB(236, 233, 216);
    case COLOR_3DSHADOW:
    case COLOR_GRAYTEXT:
        return RGB(172, 168, 153);
    case COLOR_3DDKSHADOW:
        return RGB(113, 111, 100);
    case COLOR_3DLIGHT:
        return RGB(241, 239, 226);
    // An index not listed is answered with black, not with a failure.
    default:
        return RGB(0, 0, 0);
    }
}

}
