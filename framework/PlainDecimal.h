#pragma once

// The numbers that entry dialogs take as typed text: plain decimals only.

#include "framework/vokString.h"

struct DecimalBounds {
    double minimum { 0 };
    double maximum { 0 };
    int maximumDecimals { 0 };
};

// True when the text, blanks at its ends aside, is empty or a plain decimal (an optional minus
// sign, digits, and an optional point with digits after it; at least one digit) whose value lies
// within the bounds and which has no more decimals than they allow. Exponents, hexadecimal forms,
// "nan", "inf", inner blanks and other signs are refused.
bool isPlainDecimalWithin(const vokString& text, const DecimalBounds& bounds);
