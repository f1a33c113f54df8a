#include "framework/PlainDecimal.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// Longer texts are no plain entry of any field that uses this.
constexpr int kMaximumLength = 40;

enum class Form {
    Empty,
    Plain,
    Other,
};

struct PlainParts {
    bool negative { false };
    std::string integer; // the digits before the point
    std::string fraction; // the digits after it
};

Form plainParts(const vokString& text, int maximumDecimals, PlainParts& parts)
{
    vokString trimmed = text;
    trimmed.trim();
    if (trimmed.length() == 0)
        return Form::Empty;
    if (trimmed.length() > kMaximumLength)
        return Form::Other;
    int index = 0;
    if (trimmed.charAt(0) == u'-') {
        parts.negative = true;
        index = 1;
    }
    bool point = false;
    for (; index < trimmed.length(); ++index) {
        char16_t character = trimmed.charAt(index);
        if (character >= u'0' && character <= u'9')
            (point ? parts.fraction : parts.integer).push_back(static_cast<char>(character));
        else if (character == u'.' && !point && maximumDecimals > 0)
            point = true;
        else
            return Form::Other;
    }
    if (parts.integer.empty() && parts.fraction.empty())
        return Form::Other;
    if (parts.fraction.size() > static_cast<std::size_t>(maximumDecimals))
        return Form::Other;
    return Form::Plain;
}

bool withinBounds(double value, const DecimalBounds& bounds)
{
    return value >= bounds.minimum && value <= bounds.maximum;
}

// The answer for a text that holds no digits to read: an empty one is 0, any other is refused.
template <class Number>
bool readWithoutDigits(Form form, Number& value)
{
    if (form == Form::Empty)
        value = 0;
    return form == Form::Empty;
}

}

bool isPlainDecimalWithin(const vokString& text, const DecimalBounds& bounds)
{
    double value = 0;
    return readPlainDecimal(text, bounds, value);
}

bool readPlainDecimal(const vokString& text, const DecimalBounds& bounds, double& value)
{
    PlainParts parts;
    if (Form form = plainParts(text, bounds.maximumDecimals, parts); form != Form::Plain)
        return readWithoutDigits(form, value);
    // The parser wants a digit on each side of the point: "5." is 5 and ".5" is 0.5.
    std::string digits = parts.negative ? "-" : "";
    digits += parts.integer.empty() ? "0" : parts.integer;
    if (!parts.fraction.empty())
        digits += "." + parts.fraction;
    double number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number, std::chars_format::fixed);
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(number) || !withinBounds(number, bounds))
        return false;
    value = number;
    return true;
}

bool readPlainWholeNumber(const vokString& text, const DecimalBounds& bounds, long long& value)
{
    PlainParts parts;
    if (Form form = plainParts(text, bounds.maximumDecimals, parts); form != Form::Plain)
        return readWithoutDigits(form, value);
    if (parts.fraction.find_first_not_of('0') != std::string::npos)
        return false;
    long long number = 0;
    if (!parts.integer.empty()) {
        const char* first = parts.integer.data();
        const char* last = first + parts.integer.size();
        auto [end, error] = std::from_chars(first, last, number);
        if (error != std::errc() || end != last)
            return false;
    }
    if (parts.negative)
        number = -number;
    if (!withinBounds(static_cast<double>(number), bounds))
        return false;
    value = number;
    return true;
}

// A whole number and a power of ten that a double holds exactly: their quotient is the correctly
// rounded value, as strtod's is.
double decimalValue(const vokString& text)
{
    return decimalValue(std::u16string_view(text.getBuffer(), static_cast<std::size_t>(text.length())));
}

double decimalValue(std::u16string_view text)
{
    static constexpr double kPowers[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14,
        1e15 };
    // Anything else is read as the text's own reading reads it.
    auto asText = [&] { return vokString(std::u16string(text).c_str()).toDouble(); };
    const char16_t* units = text.data();
    const int length = static_cast<int>(text.size());
    int at = 0;
    bool negative = false;
    if (at < length && (units[at] == u'-' || units[at] == u'+'))
        negative = units[at++] == u'-';
    std::int64_t whole = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    for (; at < length; ++at) {
        char16_t unit = units[at];
        if (unit == u'.' && !point) {
            point = true;
            continue;
        }
        if (unit < u'0' || unit > u'9' || digits == 15)
            return asText();
        whole = whole * 10 + (unit - u'0');
        ++digits;
        if (point)
            ++decimals;
    }
    if (digits == 0)
        return asText();
    double value = static_cast<double>(whole) / kPowers[decimals];
    return negative ? -value : value;
}
