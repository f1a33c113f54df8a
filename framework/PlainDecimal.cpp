#include "framework/PlainDecimal.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// Longer texts are no plain entry of any field that uses this.
constexpr int kMaximumLength = 40;

}

bool isPlainDecimalWithin(const vokString& text, const DecimalBounds& bounds)
{
    vokString trimmed = text;
    trimmed.trim();
    if (trimmed.length() == 0)
        return true;
    if (trimmed.length() > kMaximumLength)
        return false;
    std::string digits;
    int index = 0;
    if (trimmed.charAt(0) == u'-') {
        digits.push_back('-');
        index = 1;
    }
    int integerDigits = 0;
    int decimals = 0;
    bool point = false;
    for (; index < trimmed.length(); ++index) {
        char16_t character = trimmed.charAt(index);
        if (character >= u'0' && character <= u'9') {
            digits.push_back(static_cast<char>(character));
            (point ? decimals : integerDigits) += 1;
        } else if (character == u'.' && !point) {
            digits.push_back('.');
            point = true;
        } else {
            return false;
        }
    }
    if (integerDigits + decimals == 0 || decimals > bounds.maximumDecimals)
        return false;
    // The parser wants a digit on each side of the point: "5." is 5 and ".5" is 0.5.
    if (digits.back() == '.')
        digits.pop_back();
    std::size_t first = digits.front() == '-' ? 1 : 0;
    if (digits[first] == '.')
        digits.insert(first, 1, '0');
    double value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        return false;
    return value >= bounds.minimum && value <= bounds.maximum;
}
