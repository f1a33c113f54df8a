#include "common/RecordsetInternal.h"

#include <cmath>

namespace common_internal {

// The text's own formatting rounds a half to the even neighbour, as printf does; a count rounds
// it away from zero, so the rounding is done first and the formatting only prints a whole number.
vokString wholeCountText(double count)
{
    vokString text;
    text.setDouble(std::round(count), 0, -1, u' ');
    return text.equals(u"-0") ? vokString(u"0") : text;
}

bool isPositiveWholeNumber(const vokString& text)
{
    vokString trimmed = text;
    trimmed.trim();
    if (trimmed.length() == 0 || trimmed.length() > 18)
        return false;
    bool nonZero = false;
    for (int index = 0; index < trimmed.length(); ++index) {
        char16_t character = trimmed.charAt(index);
        if (character < u'0' || character > u'9')
            return false;
        nonZero = nonZero || character != u'0';
    }
    return nonZero;
}

}
