#pragma once

// Conversions between the UTF-16 text of the program and the UTF-8 text of Linux names and
// messages. Invalid input is reported, never guessed at.

#include <optional>
#include <string>
#include <string_view>

namespace plat {

// UTF-16 to UTF-8 for names and stored texts, which must come back unchanged: empty when the
// text holds an unpaired surrogate. A NUL character is kept as the byte 0 (it is well-formed
// UTF-8); callers that hand the bytes on as a C string refuse it themselves, as path parsing
// does.
[[nodiscard]] std::optional<std::string> toUtf8(std::u16string_view text);

// UTF-16 to UTF-8 for texts that are shown or logged: an unpaired surrogate and a NUL character
// each become U+FFFD. The result is always well-formed and holds no zero byte, so text layout
// and C-string interfaces take all of it.
[[nodiscard]] std::string toUtf8Lossy(std::u16string_view text);

// UTF-8 to UTF-16; empty when the bytes are not well-formed UTF-8.
[[nodiscard]] std::optional<std::u16string> fromUtf8(std::string_view bytes);

// UTF-8 to UTF-16 for texts that are shown, not used as names: bad bytes become U+FFFD.
[[nodiscard]] std::u16string fromUtf8Lossy(std::string_view bytes);

// Folds A-Z to a-z and leaves every other character alone, as names are compared.
constexpr char16_t foldCase(char16_t character)
{
    return (character >= u'A' && character <= u'Z') ? static_cast<char16_t>(character + (u'a' - u'A')) : character;
}

// A letter or digit of any script (the wide-character class test).
[[nodiscard]] bool isAlphanumeric(char32_t code);

[[nodiscard]] bool equalsIgnoringCase(std::u16string_view left, std::u16string_view right);
[[nodiscard]] std::u16string toLowerCase(std::u16string_view text);

}
