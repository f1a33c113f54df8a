#pragma once

// Conversions between the UTF-16 text of the program and the UTF-8 text of Linux names and
// messages. Invalid input is reported, never guessed at.

#include <optional>
#include <string>
#include <string_view>

namespace plat {

// UTF-16 to UTF-8; empty when the text holds an unpaired surrogate.
[[nodiscard]] std::optional<std::string> toUtf8(std::u16string_view text);

// UTF-8 to UTF-16; empty when the bytes are not well-formed UTF-8.
[[nodiscard]] std::optional<std::u16string> fromUtf8(std::string_view bytes);

// UTF-8 to UTF-16 for texts that are shown, not used as names: bad bytes become U+FFFD.
[[nodiscard]] std::u16string fromUtf8Lossy(std::string_view bytes);

// Folds A-Z to a-z and leaves every other unit alone, as names are compared.
constexpr char16_t foldCase(char16_t unit)
{
    return (unit >= u'A' && unit <= u'Z') ? static_cast<char16_t>(unit + (u'a' - u'A')) : unit;
}

// A letter or digit of any script (the wide-character class test).
[[nodiscard]] bool isAlphanumeric(char32_t code);

[[nodiscard]] bool equalsIgnoringCase(std::u16string_view left, std::u16string_view right);
[[nodiscard]] std::u16string toLowerCase(std::u16string_view text);

}
