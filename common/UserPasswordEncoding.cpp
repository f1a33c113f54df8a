#include "common/UserPasswordEncoding.h"

#include "framework/vokString.h"

#include <array>
#include <cstdint>

namespace {

constexpr int kPassCount = 3;
constexpr std::size_t kTableSize = 127;

// A fixed permutation of the codes 0 to 126: every stored password depends on it, so it never
// changes. Code 0 stays 0, so that no encoded text gains a terminator; code i of 1 to 126 maps to
// ((i - 1) * 37 + 17) mod 126 + 1, and as 37 and 126 are coprime no two codes collide.
constexpr std::array<std::uint32_t, kTableSize> makeSubstitutionTable()
{
    std::array<std::uint32_t, kTableSize> table {};
    for (std::size_t code = 1; code < kTableSize; ++code)
        table[code] = static_cast<std::uint32_t>(((code - 1) * 37 + 17) % (kTableSize - 1) + 1);
    return table;
}

constexpr std::array<std::uint32_t, kTableSize> kSubstitution = makeSubstitutionTable();

}

void encodeUserPasswordPass(vokString& text)
{
    for (int position = 0; position < text.length(); ++position) {
        char16_t character = text.charAt(position);
        if (character < kTableSize)
            text.setCharAt(position, static_cast<char16_t>(kSubstitution[character]));
    }
}

void decodeUserPasswordPass(vokString& text)
{
    for (int position = 0; position < text.length(); ++position) {
        char16_t character = text.charAt(position);
        for (std::size_t index = 0; index < kTableSize; ++index) {
            if (kSubstitution[index] == character) {
                text.setCharAt(position, static_cast<char16_t>(index));
                break;
            }
        }
    }
}

void encodeUserPassword(vokString& text)
{
    for (int pass = 0; pass < kPassCount; ++pass)
        encodeUserPasswordPass(text);
}

void decodeUserPassword(vokString& text)
{
    for (int pass = 0; pass < kPassCount; ++pass)
        decodeUserPasswordPass(text);
}
