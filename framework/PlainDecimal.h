#pragma once

// The one reader of numbers in texts. A number is a sign, digits, and a point with digits after
// it, at least one digit, then an exponent ("e", a sign, digits) where digits follow its letter:
// blanks, hexadecimal forms, "nan", "inf", signs without digits and other characters are no part
// of one, and neither is a number beyond what a double holds. A stored figure reads as the number
// its text begins with, blanks before it aside (decimalValue, vokString::toDouble); a typed figure
// must be a number from end to end, written plainly (readPlainDecimal and the functions beside it).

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

// The value of the number the text begins with, blanks before it aside, as the C library's
// conversion rounds it: "12abc" is 12, "1e3" is 1000. 0 for a text that begins with no number and
// for a number beyond what a double holds, so that no "inf" or "nan" enters a sum.
double decimalValue(std::u16string_view text);
