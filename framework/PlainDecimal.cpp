#include "framework/PlainDecimal.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// Longer texts are no plain entry of any field that uses this.
constexpr int kMaximumLength = 40;

bool isBlank(char16_t character)
{
    return character == u' ' || (character >= u'\t' && character <= u'\r');
}

bool isDigit(char16_t character)
{
    return character >= u'0' && character <= u'9';
}

// The number a text holds from `at` on: a sign, digits, and (where points are taken) a point
// with digits after it, at least one digit; then, where exponents are taken, an exponent ("e" or
// "E", a sign, digits) when digits follow its letter. `end` is where it stops, `at` when no number
// is there.
struct Number {
    char16_t sign { 0 };
    std::u16string_view integer; // the digits before the point
    std::u16string_view fraction; // the digits after it
    std::u16string_view exponent; // from its letter on; empty without one
    std::size_t end { 0 };
};

enum class Point {
    Taken,
    Refused,
};

enum class Exponent {
    Taken,
    Refused,
};

// The exponent that starts at `at`, or an empty view where none does.
std::u16string_view exponentAt(std::u16string_view text, std::size_t at)
{
    if (at >= text.size() || (text[at] != u'e' && text[at] != u'E'))
        return {};
    std::size_t index = at + 1;
    if (index < text.size() && (text[index] == u'-' || text[index] == u'+'))
        ++index;
    std::size_t digits = index;
    while (index < text.size() && isDigit(text[index]))
        ++index;
    return index > digits ? text.substr(at, index - at) : std::u16string_view();
}

Number numberAt(std::u16string_view text, std::size_t at, Point point, Exponent exponent)
{
    Number number;
    number.end = at;
    std::size_t index = at;
    char16_t sign = 0;
    if (index < text.size() && (text[index] == u'-' || text[index] == u'+'))
        sign = text[index++];
    std::size_t integerStart = index;
    while (index < text.size() && isDigit(text[index]))
        ++index;
    std::u16string_view integer = text.substr(integerStart, index - integerStart);
    std::u16string_view fraction;
    if (point == Point::Taken && index < text.size() && text[index] == u'.') {
        std::size_t fractionStart = ++index;
        while (index < text.size() && isDigit(text[index]))
            ++index;
        fraction = text.substr(fractionStart, index - fractionStart);
    }
    if (integer.empty() && fraction.empty())
        return number;
    number.sign = sign;
    number.integer = integer;
    number.fraction = fraction;
    if (exponent == Exponent::Taken)
        number.exponent = exponentAt(text, index);
    number.end = index + number.exponent.size();
    return number;
}

// The double nearest the number, as the C library's conversion rounds it; false when it lies
// beyond what a double holds, or so near 0 that it rounds to 0. Up to 15 digits without an
// exponent, a whole number and a power of ten that a double holds exactly give it by one
// division; other numbers go through the library's parser.
bool valueOf(const Number& number, double& value)
{
    static constexpr double kPowers[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14,
        1e15 };
    const bool negative = number.sign == u'-';
    const std::size_t digits = number.integer.size() + number.fraction.size();
    if (digits <= 15 && number.exponent.empty()) {
        std::int64_t whole = 0;
        for (char16_t character : number.integer)
            whole = whole * 10 + (character - u'0');
        for (char16_t character : number.fraction)
            whole = whole * 10 + (character - u'0');
        double magnitude = static_cast<double>(whole) / kPowers[number.fraction.size()];
        value = negative ? -magnitude : magnitude;
        return true;
    }
    // The parser wants a digit before the point: ".5" is 0.5.
    std::string ascii = negative ? "-" : "";
    ascii.reserve(digits + number.exponent.size() + 3);
    if (number.integer.empty())
        ascii += '0';
    for (char16_t character : number.integer)
        ascii += static_cast<char>(character);
    if (!number.fraction.empty()) {
        ascii += '.';
        for (char16_t character : number.fraction)
            ascii += static_cast<char>(character);
    }
    for (char16_t character : number.exponent)
        ascii += static_cast<char>(character);
    double parsed = 0;
    auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), parsed, std::chars_format::general);
    if (error != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool withinBounds(double value, const DecimalBounds& bounds)
{
    return value >= bounds.minimum && value <= bounds.maximum;
}

enum class Form {
    Empty,
    Plain,
    Other,
};

// A typed figure is a number from end to end, blanks at its ends aside (the caller trims them),
// written plainly: unsigned or with a minus, no exponent, and no more decimals than the bounds
// take. The number's digits are views into the trimmed text.
Form typedNumber(const vokString& trimmed, int maximumDecimals, Number& number)
{
    if (trimmed.length() == 0)
        return Form::Empty;
    if (trimmed.length() > kMaximumLength)
        return Form::Other;
    std::u16string_view characters(trimmed.getBuffer(), static_cast<std::size_t>(trimmed.length()));
    number = numberAt(characters, 0, maximumDecimals > 0 ? Point::Taken : Point::Refused, Exponent::Refused);
    if (number.end != characters.size() || number.sign == u'+')
        return Form::Other;
    if (number.fraction.size() > static_cast<std::size_t>(maximumDecimals))
        return Form::Other;
    return Form::Plain;
}

// The answer for a text that holds no digits to read: an empty one is 0, any other is refused.
template <class Value>
bool readWithoutDigits(Form form, Value& value)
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
    vokString trimmed = text;
    trimmed.trim();
    Number number;
    if (Form form = typedNumber(trimmed, bounds.maximumDecimals, number); form != Form::Plain)
        return readWithoutDigits(form, value);
    double read = 0;
    if (!valueOf(number, read) || !withinBounds(read, bounds))
        return false;
    value = read;
    return true;
}

bool readPlainWholeNumber(const vokString& text, const DecimalBounds& bounds, long long& value)
{
    vokString trimmed = text;
    trimmed.trim();
    Number number;
    if (Form form = typedNumber(trimmed, bounds.maximumDecimals, number); form != Form::Plain)
        return readWithoutDigits(form, value);
    if (number.fraction.find_first_not_of(u'0') != std::u16string_view::npos)
        return false;
    long long read = 0;
    if (!number.integer.empty()) {
        std::string digits(number.integer.begin(), number.integer.end());
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), read);
        if (error != std::errc() || end != digits.data() + digits.size())
            return false;
    }
    if (number.sign == u'-')
        read = -read;
    if (!withinBounds(static_cast<double>(read), bounds))
        return false;
    value = read;
    return true;
}

double decimalValue(std::u16string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && isBlank(text[at]))
        ++at;
    Number number = numberAt(text, at, Point::Taken, Exponent::Taken);
    double value = 0;
    if (number.end == at || !valueOf(number, value))
        return 0.0;
    return value;
}
