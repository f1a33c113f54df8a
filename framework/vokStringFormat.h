#pragma once

// Wide printf-style formatting with the conversions of the C library's wide functions as the
// program's texts use them: %s and %c take wide (char16_t) text, %S and %C narrow text (the
// h and l/w size prefixes force narrow or wide), int and long are 32 bits, %p prints the pointer
// in upper-case hex digits. Flags, width, precision and '*' work as in printf.
//
// The arguments are collected into a typed list, so a conversion never reads past the
// arguments given: a missing argument prints nothing, and an argument of another kind is
// converted (a number for %s prints nothing, a double for %d prints its integer part).
// %n is accepted and writes nothing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

class vokString;

class FormatArgument {
public:
    enum class Kind {
        None,
        Signed,
        Unsigned,
        Floating,
        WideText,
        NarrowText,
        Pointer,
    };

    FormatArgument() = default;
    FormatArgument(const vokString& text);

    template <typename T>
    FormatArgument(T value)
    {
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
            m_kind = Kind::Pointer;
        } else if constexpr (std::is_same_v<T, const char16_t*> || std::is_same_v<T, char16_t*>) {
            m_kind = Kind::WideText;
            m_wide = value;
        } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
            m_kind = Kind::NarrowText;
            m_narrow = value;
        } else if constexpr (std::is_pointer_v<T>) {
            m_kind = Kind::Pointer;
            m_pointer = reinterpret_cast<std::uintptr_t>(value);
        } else if constexpr (std::is_enum_v<T>) {
            m_kind = Kind::Signed;
            m_signed = static_cast<std::int64_t>(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            m_kind = Kind::Floating;
            m_floating = static_cast<double>(value);
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            m_kind = Kind::Signed;
            m_signed = value;
        } else if constexpr (std::is_integral_v<T>) {
            // bool, char16_t and the unsigned types promote to a non-negative value.
            m_kind = Kind::Unsigned;
            m_unsigned = value;
        } else {
            static_assert(std::is_void_v<T>, "this type cannot be formatted");
        }
    }

    Kind kind() const { return m_kind; }
    std::int64_t asSigned() const;
    std::uint64_t asUnsigned() const;
    double asFloating() const;
    const char16_t* wideText() const { return m_kind == Kind::WideText ? m_wide : nullptr; }
    const char* narrowText() const { return m_kind == Kind::NarrowText ? m_narrow : nullptr; }
    std::uintptr_t pointer() const;

private:
    Kind m_kind { Kind::None };
    union {
        std::int64_t m_signed { 0 };
        std::uint64_t m_unsigned;
        double m_floating;
        const char16_t* m_wide;
        const char* m_narrow;
        std::uintptr_t m_pointer;
    };
};

// Formats into a text of any length.
std::u16string formatArguments(const char16_t* format, const FormatArgument* arguments, std::size_t count);

// Writes at most capacity - 1 characters and a terminating zero; returns the number written.
int formatArgumentsToBuffer(char16_t* buffer, std::size_t capacity, const char16_t* format,
    const FormatArgument* arguments, std::size_t count);

// The buffer is the caller's array, whose size bounds what is written.
template <std::size_t N, typename... Args>
int formatToBuffer(char16_t (&buffer)[N], const char16_t* format, const Args&... args)
{
    const FormatArgument list[] = { FormatArgument(args)..., FormatArgument() };
    return formatArgumentsToBuffer(buffer, N, format, list, sizeof...(Args));
}

// Appends what "%.<precision>f" prints for the value under the "C" locale, without the C
// library: the exact binary value rounded half to even at the last place. Answers false, and
// appends nothing, where the value is no finite number, the precision is outside 0..9 or the
// rounded figure holds more than 19 digits; the caller then takes the general path.
bool appendFixedPoint(double value, int precision, std::u16string& out);

// Letters are A-Z and a-z only; no other character changes case.
bool isLetterOrDigit(char16_t character);
bool isDigitChar(char16_t character);
char16_t toUpperChar(char16_t character);
