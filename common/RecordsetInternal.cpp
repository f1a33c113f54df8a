#include "common/RecordsetInternal.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace common_internal {

namespace {

// Another program holds a row only from its read to its write; this waits for well over that.
constexpr int kLockAttempts = 40;
constexpr std::chrono::milliseconds kLockPause { 25 };

}

bool OwnedRecordset::filter(const vokString& column, const vokString& op, const vokString& value, int compareAsNumber)
{
    return addFilter(column, op, value, compareAsNumber ? Compare::AsNumber : Compare::AsText);
}

bool OwnedRecordset::openActiveRow(const vokString& table, const vokString& keyColumn, const vokString& number)
{
    return filter(keyColumn, u"=", number, 1) && filter(u"isActive", u"<>", u"N", 0) && open(table) && moveFirst();
}

bool OwnedRecordset::flag(const vokString& column)
{
    return text(column).equals(u"Y");
}

bool OwnedRecordset::lockCurrentRow()
{
    for (int attempt = 0; attempt < kLockAttempts && created(); ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(kLockPause);
        if (ScopedRecordset::lockCurrentRow())
            return true;
    }
    return false;
}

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
