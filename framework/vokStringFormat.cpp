/*
 * Turns a printf-style UTF-16 format and a list of typed arguments into text. Formatter walks the
 * format once: it copies plain characters, reads each conversion's flags, width, precision and
 * size, then picks a writer by the type letter. The writers append to one output string and share
 * two cursors, one in the format and one in the argument list, so the reading order decides which
 * argument a '*' or a value takes. Numbers are printed by the C library from a rebuilt narrow
 * pattern, except a plain %f, which is first tried with exact integer arithmetic.
 */
#include "framework/vokStringFormat.h"

#include "framework/vokString.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <string_view>

// Only the pointer is stored and no characters are copied here, so the buffer must stay valid
// until the formatting is done.
FormatArgument::FormatArgument(const vokString& text)
    : m_kind(Kind::WideText)
{
    m_wide = text.getBuffer();
}

// Text and empty arguments fall to the default and count as 0, so a string given for %d prints 0.
std::int64_t FormatArgument::asSigned() const
{
    switch (m_kind) {
    case Kind::Signed:
        return m_signed;
    case Kind::Unsigned:
        return static_cast<std::int64_t>(m_unsigned);
    case Kind::Floating:
        // The integer part, held to the 64-bit range.
        if (!(m_floating == m_floating))
            return 0;
        // Casting a double outside the 64-bit range is undefined behaviour, so the limit sits a
        // little below 2^63 (about 9.223e18). Everything from 9.2e18 up becomes INT64_MAX, and the
        // negative side mirrors this.
        if (m_floating >= 9.2e18)
            return INT64_MAX;
        if (m_floating <= -9.2e18)
            return INT64_MIN;
        return static_cast<std::int64_t>(m_floating);
    case Kind::Pointer:
        return static_cast<std::int64_t>(m_pointer);
    default:
        return 0;
    }
}

// Negative values wrap modulo 2^64. The caller masks the result to the conversion's size, so -1
// printed with %u gives 4294967295.
std::uint64_t FormatArgument::asUnsigned() const
{
    if (m_kind == Kind::Unsigned)
        return m_unsigned;
    return static_cast<std::uint64_t>(asSigned());
}

// Integers are widened, so a 3 given for %f prints 3.000000; text, pointers and empty arguments
// count as 0.0.
double FormatArgument::asFloating() const
{
    switch (m_kind) {
    case Kind::Floating:
        return m_floating;
    case Kind::Signed:
        return static_cast<double>(m_signed);
    case Kind::Unsigned:
        return static_cast<double>(m_unsigned);
    default:
        return 0.0;
    }
}

// For text this is the address of the characters. That lets %p print where a string lies, and lets
// text() recognise a null string by a result of 0.
std::uintptr_t FormatArgument::pointer() const
{
    switch (m_kind) {
    case Kind::Pointer:
        return m_pointer;
    case Kind::WideText:
        return reinterpret_cast<std::uintptr_t>(m_wide);
    case Kind::NarrowText:
        return reinterpret_cast<std::uintptr_t>(m_narrow);
    default:
        return static_cast<std::uintptr_t>(asUnsigned());
    }
}

bool isLetterOrDigit(char16_t character)
{
    return isDigitChar(character) || (character >= u'A' && character <= u'Z') || (character >= u'a' && character <= u'z');
}

bool isDigitChar(char16_t character)
{
    return character >= u'0' && character <= u'9';
}

char16_t toUpperChar(char16_t character)
{
    return character >= u'a' && character <= u'z' ? static_cast<char16_t>(character - u'a' + u'A') : character;
}

bool appendFixedPoint(double value, int precision, std::u16string& out)
{
    static constexpr std::uint64_t kPowersOfTen[] = { 1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000,
        1000000000 };
    // The table ends at 10^9, and infinities and NaN have no digits to work out, so these cases go
    // back to the caller before anything is appended.
    if (precision < 0 || precision > 9 || !std::isfinite(value))
        return false;
    std::uint64_t bits = 0;
    // The bits are copied out rather than compared as a number, so the sign of -0.0 survives and
    // prints as "-0", as printf does.
    std::memcpy(&bits, &value, sizeof bits);
    bool negative = (bits >> 63) != 0;
    int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t(1) << 52) - 1);
    // This is the exponent of subnormal values and zero, which have no implicit leading bit.
    // Normal values get that bit added and an exponent of biased - 1075: 0.125 has biased 1020,
    // hence 2^52 * 2^-55.
    int exponent = -1074;
    if (biased != 0) {
        mantissa |= std::uint64_t(1) << 52;
        exponent = biased - 1075;
    }
    // value * 10^precision == product * 2^exponent exactly, product below 2^83.
    using Wide = unsigned __int128;
    Wide product = static_cast<Wide>(mantissa) * kPowersOfTen[precision];
    // Units counts steps of the last printed place. It stays 0 for exponents of -128 and below,
    // because a product under 2^83 is then less than 2^-45 of a unit.
    Wide units = 0;
    if (exponent >= 0) {
        // A product below 2^83 shifted by up to 44 stays below 2^127 and fits in 128 bits. A
        // larger exponent means a value of at least 2^97, far past 19 digits anyway.
        if (exponent > 44)
            return false;
        units = product << exponent;
    } else if (exponent > -128) {
        // The shift lies between 1 and 127, so both shifts below are defined. A tie goes to the
        // even neighbour: 0.125 at precision 2 is 12.5 units and gives 0.12, while 0.375 is 37.5
        // units and gives 0.38.
        int shift = -exponent;
        units = product >> shift;
        Wide rest = product - (units << shift);
        Wide half = static_cast<Wide>(1) << (shift - 1);
        if (rest > half || (rest == half && (units & 1) != 0))
            ++units;
    }
    // Below 2^-127 of a unit the figure rounds to zero.
    if (units >> 64 != 0 || static_cast<std::uint64_t>(units) >= 10000000000000000000ULL)
        return false;
    // Units below 10^19 has at most 19 digits, and the padding below asks for at most 10, so 24
    // places are enough.
    char16_t digits[24];
    std::size_t count = 0;
    // Digits are collected last one first, and at least precision + 1 of them, so there is always
    // one before the point. Five units at precision 2 are stored as 5, 0, 0 and come out as 0.05.
    for (std::uint64_t rest = static_cast<std::uint64_t>(units); rest != 0 || count <= static_cast<std::size_t>(precision);
         rest /= 10)
        digits[count++] = static_cast<char16_t>(u'0' + rest % 10);
    out.reserve(out.size() + count + 2);
    if (negative)
        out += u'-';
    while (count > static_cast<std::size_t>(precision))
        out += digits[--count];
    if (precision > 0) {
        out += u'.';
        while (count > 0)
            out += digits[--count];
    }
    return true;
}

namespace {

// For numbers Long, Wide and Default all mean 32 bits, and LongLong and Pointer both mean 64. Long
// and Wide make a difference only for characters, where they force a wide one.
enum class Size {
    Default,
    Short,
    Char,
    Long,
    LongLong,
    Pointer,
    Wide,
};

struct Conversion {
    bool leftAlign { false };
    bool plus { false };
    bool space { false };
    bool alternate { false };
    bool zeroPad { false };
    int width { 0 };
    // -1 means that no precision was given, which differs from 0: %f then prints six places and %s
    // is not cut.
    int precision { -1 };
    Size size { Size::Default };
    char16_t type { 0 };
};

// An object serves a single run: the argument cursor is not reset and the output is moved out at
// the end.
class Formatter {
public:
    Formatter(const FormatArgument* arguments, std::size_t count)
        : m_arguments(arguments)
        , m_count(count)
    {
    }

    std::u16string run(std::u16string_view format);

private:
    // Returns null once the arguments are used up; convert() then prints nothing for that
    // conversion.
    const FormatArgument* next()
    {
        return m_used < m_count ? &m_arguments[m_used++] : nullptr;
    }
    // A missing '*' argument counts as 0, which means no width, or a precision of zero places.
    int nextInt()
    {
        const FormatArgument* argument = next();
        return argument ? static_cast<int>(argument->asSigned()) : 0;
    }

    // The parts of a conversion between its '%' and its type, read from the format at
    // m_position; a '*' width or precision takes the next argument.
    Conversion readSpecification();
    void readFlags(Conversion& conversion);
    void readWidth(Conversion& conversion);
    void readPrecision(Conversion& conversion);
    void readSize(Conversion& conversion);
    int readNumber();
    // m_position may equal the format's length here. substr accepts that and gives an empty view,
    // which matches no prefix; it throws only for a position beyond the end.
    bool startsHere(std::u16string_view prefix) const { return m_format.substr(m_position, prefix.size()) == prefix; }

    // Writes the conversion that starts at `begin` in the format, its type read.
    void convert(const Conversion& conversion, std::size_t begin);
    void padded(const Conversion& conversion, std::u16string_view body);
    static std::u16string number(const Conversion& conversion, const FormatArgument& argument);
    void text(const Conversion& conversion, const FormatArgument& argument);
    void character(const Conversion& conversion, const FormatArgument& argument, bool wide);
    void pointer(const Conversion& conversion, const FormatArgument& argument);

    const FormatArgument* m_arguments; // not owned
    std::size_t m_count;
    std::size_t m_used { 0 };
    std::u16string_view m_format;
    std::size_t m_position { 0 };
    std::u16string m_out;
};

// Fills with blanks up to the width and never cuts: "abc" in width 5 gets two blanks, before it
// or, when left-aligned, after it. The zero flag has no effect here.
void Formatter::padded(const Conversion& conversion, std::u16string_view body)
{
    std::size_t width = conversion.width > 0 ? static_cast<std::size_t>(conversion.width) : 0;
    std::size_t fill = width > body.size() ? width - body.size() : 0;
    if (!conversion.leftAlign)
        m_out.append(fill, u' ');
    m_out += body;
    if (conversion.leftAlign)
        m_out.append(fill, u' ');
}

// Numbers go through the C library's narrow printf under the "C" locale, which gives the
// decimal point '.' whatever locale the process runs in.
std::string printNarrow(const std::string& pattern, const FormatArgument& argument, char type)
{
    // The locale is created once and kept. uselocale switches only the calling thread, and the
    // previous locale must be put back before returning, or later C library calls on this thread
    // would keep using "C".
    static locale_t s_cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    locale_t previous = s_cLocale ? uselocale(s_cLocale) : static_cast<locale_t>(nullptr);
    std::string out(64, '\0');
    // snprintf returns the length it needs, so a second try with that length plus one for the zero
    // is enough. 1.5 with 70 places needs 72 characters: the 64-character buffer is too small, and
    // the second one has 73.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int written = 0;
        switch (type) {
        case 'd':
        case 'i':
            // The pattern must agree with the type passed here: number() adds "ll" to every
            // integer conversion, so integers go in as long long and floating types as double.
            written = std::snprintf(out.data(), out.size(), pattern.c_str(), static_cast<long long>(argument.asSigned()));
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            written = std::snprintf(out.data(), out.size(), pattern.c_str(), argument.asFloating());
            break;
        default:
            written = std::snprintf(out.data(), out.size(), pattern.c_str(), static_cast<unsigned long long>(argument.asUnsigned()));
            break;
        }
        if (written < 0) {
            out.clear();
            break;
        }
        if (static_cast<std::size_t>(written) < out.size()) {
            out.resize(written);
            break;
        }
        out.assign(static_cast<std::size_t>(written) + 1, '\0');
    }
    if (s_cLocale)
        uselocale(previous);
    return out;
}

// The writers pass only ASCII type letters, so the cast to char loses nothing. The argument is
// copied because narrowing replaces its value.
std::u16string Formatter::number(const Conversion& conversion, const FormatArgument& original)
{
    FormatArgument argument = original;
    char type = static_cast<char>(conversion.type);
    // The shortcut does no padding and knows no flags, so it is taken only when none are set and
    // there is no width. When it answers false, it has appended nothing and the same value takes
    // the general path below.
    if ((type == 'f' || type == 'F') && !conversion.leftAlign && !conversion.plus && !conversion.space && !conversion.alternate
        && !conversion.zeroPad && conversion.width == 0) {
        std::u16string fixed;
        if (appendFixedPoint(argument.asFloating(), conversion.precision < 0 ? 6 : conversion.precision, fixed))
            return fixed;
    }
    bool isSigned = type == 'd' || type == 'i';
    bool isFloating = type == 'f' || type == 'F' || type == 'e' || type == 'E' || type == 'g' || type == 'G' || type == 'a' || type == 'A';
    if (!isFloating) {
        // int and long are 32 bits wide; h and hh narrow further, ll, I64 and z/t keep 64.
        int bits = 32;
        if (conversion.size == Size::Short)
            bits = 16;
        else if (conversion.size == Size::Char)
            bits = 8;
        else if (conversion.size == Size::LongLong || conversion.size == Size::Pointer)
            bits = 64;
        // The value is cut to its size by hand because the C library always receives 64 bits.
        // Flipping the sign bit and subtracting it extends the sign: 65535 with %hd becomes 0xFFFF
        // ^ 0x8000 = 32767, minus 32768 gives -1. Unsigned values are only masked, so 300 with
        // %hhu prints 44.
        if (bits < 64) {
            std::uint64_t mask = (std::uint64_t(1) << bits) - 1;
            std::uint64_t raw = argument.asUnsigned() & mask;
            if (isSigned) {
                std::uint64_t sign = std::uint64_t(1) << (bits - 1);
                auto value = static_cast<std::int64_t>(raw ^ sign) - static_cast<std::int64_t>(sign);
                argument = FormatArgument(static_cast<long long>(value));
            } else {
                argument = FormatArgument(static_cast<unsigned long long>(raw));
            }
        }
    }
    std::string pattern = "%";
    if (conversion.leftAlign)
        pattern += '-';
    if (conversion.plus)
        pattern += '+';
    if (conversion.space)
        pattern += ' ';
    if (conversion.alternate)
        pattern += '#';
    if (conversion.zeroPad)
        pattern += '0';
    if (conversion.width > 0)
        pattern += std::to_string(conversion.width);
    // A precision of 0 must reach the pattern as ".0"; leaving it out would bring back the default
    // of six places for %f.
    if (conversion.precision >= 0)
        pattern += '.' + std::to_string(conversion.precision);
    if (!isFloating)
        pattern += "ll";
    pattern += type;
    std::string narrow = printNarrow(pattern, argument, type);
    return std::u16string(narrow.begin(), narrow.end());
}

void Formatter::text(const Conversion& conversion, const FormatArgument& argument)
{
    // Holds the decoded characters that body points into, so it must live until padded() has
    // copied them.
    std::u16string decoded;
    std::u16string_view body;
    // The whole string is measured up to its terminating zero before the precision cuts it, so the
    // text must be terminated even when a precision is given.
    if (argument.kind() == FormatArgument::Kind::WideText && argument.wideText()) {
        body = argument.wideText();
    } else if (argument.kind() == FormatArgument::Kind::NarrowText && argument.narrowText()) {
        decoded = std::u16string(vokString::fromUtf8(argument.narrowText()).getBuffer());
        body = decoded;
    } else if (argument.kind() != FormatArgument::Kind::Signed && argument.kind() != FormatArgument::Kind::Unsigned
        && argument.kind() != FormatArgument::Kind::Floating && argument.pointer() == 0) {
        body = u"(null)";
    } else {
        // A number where text was asked for prints nothing.
        return;
    }
    if (conversion.precision >= 0 && static_cast<std::size_t>(conversion.precision) < body.size())
        body = body.substr(0, conversion.precision);
    padded(conversion, body);
}

// Keeps the low 16 bits for a wide character and the low 8 for a narrow one, so 0x141 printed
// narrow is 'A'. A code of 0 still adds one zero character to the output.
void Formatter::character(const Conversion& conversion, const FormatArgument& argument, bool wide)
{
    std::uint64_t code = argument.asUnsigned();
    char16_t value = wide ? static_cast<char16_t>(code & 0xFFFF) : static_cast<char16_t>(code & 0xFF);
    padded(conversion, std::u16string_view(&value, 1));
}

// Uses a conversion of its own, so only the width and the left alignment of the caller's take
// effect. The precision forces leading zeros: with 8-byte pointers 0x1234 prints as
// 0000000000001234. Size::Pointer keeps the address from being masked to 32 bits.
void Formatter::pointer(const Conversion& conversion, const FormatArgument& argument)
{
    Conversion hex;
    hex.precision = static_cast<int>(sizeof(void*) * 2);
    hex.size = Size::Pointer;
    hex.type = u'X';
    padded(conversion, number(hex, FormatArgument(static_cast<unsigned long long>(argument.pointer()))));
}

std::u16string Formatter::run(std::u16string_view format)
{
    m_format = format;
    m_position = 0;
    while (m_position < m_format.size()) {
        char16_t current = m_format[m_position];
        if (current != u'%') {
            m_out += current;
            ++m_position;
            continue;
        }
        // Remembers where the '%' stands, so that a cut-off or unknown conversion can be copied in
        // full.
        std::size_t begin = m_position++;
        Conversion conversion = readSpecification();
        if (m_position >= m_format.size()) {
            // A conversion cut off by the end of the format is copied as it stands.
            m_out += m_format.substr(begin);
            break;
        }
        conversion.type = m_format[m_position++];
        convert(conversion, begin);
    }
    return std::move(m_out);
}

// The parts are read in the order they stand in the format, which is also the order in which '*'
// takes arguments: width, precision, then the value itself.
Conversion Formatter::readSpecification()
{
    Conversion conversion;
    readFlags(conversion);
    readWidth(conversion);
    readPrecision(conversion);
    // Widths and precisions beyond this would only serve to exhaust memory.
    if (conversion.width > 100000)
        conversion.width = 100000;
    if (conversion.precision > 100000)
        conversion.precision = 100000;
    readSize(conversion);
    return conversion;
}

// Flags may come in any order and may repeat. They are read before the width, so in %05d the 0 is
// taken as the flag and 5 as the width.
void Formatter::readFlags(Conversion& conversion)
{
    for (; m_position < m_format.size(); ++m_position) {
        char16_t flag = m_format[m_position];
        if (flag == u'-')
            conversion.leftAlign = true;
        else if (flag == u'+')
            conversion.plus = true;
        else if (flag == u' ')
            conversion.space = true;
        else if (flag == u'#')
            conversion.alternate = true;
        else if (flag == u'0')
            conversion.zeroPad = true;
        else
            break;
    }
}

void Formatter::readWidth(Conversion& conversion)
{
    if (m_position < m_format.size() && m_format[m_position] == u'*') {
        ++m_position;
        conversion.width = nextInt();
        // A negative '*' width means left alignment: -8 gives width 8 aligned left. INT32_MIN has
        // no positive counterpart in an int, so it becomes no width at all.
        if (conversion.width < 0) {
            conversion.leftAlign = true;
            conversion.width = conversion.width == INT32_MIN ? 0 : -conversion.width;
        }
    } else {
        conversion.width = readNumber();
    }
}

void Formatter::readPrecision(Conversion& conversion)
{
    if (m_position >= m_format.size() || m_format[m_position] != u'.')
        return;
    // A point with no digits after it means precision 0. A negative '*' precision counts as none
    // given.
    ++m_position;
    if (m_position < m_format.size() && m_format[m_position] == u'*') {
        ++m_position;
        conversion.precision = nextInt();
        if (conversion.precision < 0)
            conversion.precision = -1;
    } else {
        conversion.precision = readNumber();
    }
}

// The digits at m_position; 0 when there are none.
int Formatter::readNumber()
{
    long long value = 0;
    while (m_position < m_format.size() && isDigitChar(m_format[m_position])) {
        // Stops adding digits once the value reaches 100000, so it never exceeds 999999 and cannot
        // overflow. The remaining digits are still skipped, or they would be taken for the size or
        // type.
        if (value < 100000)
            value = value * 10 + (m_format[m_position] - u'0');
        ++m_position;
    }
    return static_cast<int>(value);
}

void Formatter::readSize(Conversion& conversion)
{
    if (startsHere(u"I64")) {
        conversion.size = Size::LongLong;
        m_position += 3;
    } else if (startsHere(u"I32")) {
        m_position += 3;
    } else if (startsHere(u"hh")) {
        conversion.size = Size::Char;
        m_position += 2;
    } else if (startsHere(u"ll")) {
        conversion.size = Size::LongLong;
        m_position += 2;
    } else if (m_position < m_format.size()) {
        switch (m_format[m_position]) {
        case u'h':
            conversion.size = Size::Short;
            ++m_position;
            break;
        case u'l':
            conversion.size = Size::Long;
            ++m_position;
            break;
        case u'w':
            conversion.size = Size::Wide;
            ++m_position;
            break;
        case u'L':
        case u'j':
            conversion.size = Size::LongLong;
            ++m_position;
            break;
        case u'z':
        case u't':
        case u'I':
            conversion.size = Size::Pointer;
            ++m_position;
            break;
        default:
            break;
        }
    }
}

void Formatter::convert(const Conversion& conversion, std::size_t begin)
{
    switch (conversion.type) {
    case u'%':
        m_out += u'%';
        break;
    case u'd':
    case u'i':
    case u'u':
    case u'o':
    case u'x':
    case u'X':
    case u'f':
    case u'F':
    case u'e':
    case u'E':
    case u'g':
    case u'G':
    case u'a':
    case u'A':
        if (const FormatArgument* argument = next())
            m_out += number(conversion, *argument);
        break;
    case u's':
    case u'S':
        // The argument's own kind says whether it is wide or narrow text.
        if (const FormatArgument* argument = next())
            text(conversion, *argument);
        break;
    case u'c':
    case u'C':
        if (const FormatArgument* argument = next()) {
            // The letter sets the default and a size prefix overrides it: %hc is narrow and %lC is
            // wide.
            bool wide = conversion.type == u'c';
            if (conversion.size == Size::Short)
                wide = false;
            else if (conversion.size == Size::Long || conversion.size == Size::Wide)
                wide = true;
            character(conversion, *argument, wide);
        }
        break;
    case u'p':
        if (const FormatArgument* argument = next())
            pointer(conversion, *argument);
        break;
    case u'n':
        // Takes its argument without using it, so that the conversions after it still meet their
        // own arguments.
        next();
        break;
    default:
        // An unknown conversion is copied as it stands.
        m_out += m_format.substr(begin, m_position - begin);
        break;
    }
}

}

// A null format gives an empty text; any other format must end in a zero, as its length is
// measured from it.
std::u16string formatArguments(const char16_t* format, const FormatArgument* arguments, std::size_t count)
{
    if (!format)
        return std::u16string();
    Formatter formatter(arguments, count);
    return formatter.run(format);
}

// The whole text is built before the buffer is touched, so an argument may point into the buffer
// itself. The result is the length after cutting, not the length needed as with snprintf: "hello"
// with capacity 4 stores "hel" and returns 3.
int formatArgumentsToBuffer(char16_t* buffer, std::size_t capacity, const char16_t* format,
    const FormatArgument* arguments, std::size_t count)
{
    if (!buffer || capacity == 0)
        return 0;
    std::u16string text = formatArguments(format, arguments, count);
    std::size_t written = text.size() < capacity - 1 ? text.size() : capacity - 1;
    text.copy(buffer, written);
    buffer[written] = 0;
    return static_cast<int>(written);
}
