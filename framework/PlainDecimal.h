#pragma once

// The numbers that entry dialogs take as typed text, and the numbers that stored texts hold:
// plain decimals only.

#include "framework/vokString.h"

#include <climits>
#include <string_view>

struct DecimalBounds {
    double minimum { 0 };
    double maximum { 0 };
    int maximumDecimals { 0 };
};

// A maximumDecimals that takes any number of decimals.
inline constexpr int kAnyDecimals = INT_MAX;

// True when the text, blanks at its ends aside, is empty or a plain decimal (an optional minus
// sign, digits, and an optional point with digits after it; at least one digit) whose value lies
// within the bounds and which has no more decimals than they allow; bounds without decimals take
// no point either. Exponents, hexadecimal forms, "nan", "inf", inner blanks and other signs are
// refused.
bool isPlainDecimalWithin(const vokString& text, const DecimalBounds& bounds);

// The value of a text that isPlainDecimalWithin takes, 0 for an empty one; false for any other
// text, with value left as it was.
[[nodiscard]] bool readPlainDecimal(const vokString& text, const DecimalBounds& bounds, double& value);

// The same for a whole number: the decimals that the bounds allow must all be 0 ("7.0"). The
// digits are read as an integer, so that no digit is rounded away.
[[nodiscard]] bool readPlainWholeNumber(const vokString& text, const DecimalBounds& bounds, long long& value);

// What vokString::toDouble reads from a stored text, without its copy and conversion where the
// text is a plain decimal (a sign, at most 15 digits and a point): the same double, bit for bit.
double decimalValue(const vokString& text);
double decimalValue(std::u16string_view text);
