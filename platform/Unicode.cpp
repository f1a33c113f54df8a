#include "platform/Unicode.h"

#include <cstdint>

#include <glib.h>

namespace plat {

namespace {

// Decodes one code point at bytes[index] and advances index past it. Malformed input answers -1
// and advances index past the malformed part: a byte that cannot lead a sequence alone, else the
// lead with the continuation bytes that follow it as far as the sequence reaches. A lossy decoder
// thus puts one replacement for each malformed part and resumes at the first byte after it.
std::int32_t decodeUtf8(std::string_view bytes, std::size_t& index)
{
    auto byteAt = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    unsigned char lead = byteAt(index);
    if (lead < 0x80) {
        ++index;
        return lead;
    }
    int trailing = 0;
    std::int32_t codePoint = 0;
    std::int32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
        codePoint = lead & 0x1F;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailing = 2;
        codePoint = lead & 0x0F;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailing = 3;
        codePoint = lead & 0x07;
        lowest = 0x10000;
    } else {
        ++index;
        return -1;
    }
    std::size_t next = index + 1;
    for (int k = 0; k < trailing; ++k, ++next) {
        if (next >= bytes.size() || (byteAt(next) & 0xC0) != 0x80) {
            index = next;
            return -1;
        }
        codePoint = (codePoint << 6) | (byteAt(next) & 0x3F);
    }
    index = next;
    if (codePoint < lowest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return -1;
    return codePoint;
}

void appendUtf16(std::u16string& out, std::int32_t codePoint)
{
    if (codePoint < 0x10000) {
        out.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    codePoint -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
}

void appendUtf8(std::string& out, std::uint32_t codePoint)
{
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

constexpr std::uint32_t kReplacement = 0xFFFD;

bool isHighSurrogate(std::uint32_t character) { return character >= 0xD800 && character <= 0xDBFF; }
bool isLowSurrogate(std::uint32_t character) { return character >= 0xDC00 && character <= 0xDFFF; }

// What the encoder does with characters that cannot stand in the text it makes.
enum class BadCharacters {
    Refuse, // an unpaired surrogate fails the text; NUL is kept
    Replace, // an unpaired surrogate and NUL become U+FFFD
};

// The one UTF-16 to UTF-8 encoder. Answers false when it refused the text (out is then partial).
[[nodiscard]] bool encodeUtf8(std::u16string_view text, std::string& out, BadCharacters badCharacters)
{
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t codePoint = text[i];
        if (isHighSurrogate(codePoint) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            ++i;
        } else if (isHighSurrogate(codePoint) || isLowSurrogate(codePoint)) {
            if (badCharacters == BadCharacters::Refuse)
                return false;
            codePoint = kReplacement;
        } else if (codePoint == 0 && badCharacters == BadCharacters::Replace) {
            codePoint = kReplacement;
        }
        appendUtf8(out, codePoint);
    }
    return true;
}

}

std::optional<std::string> toUtf8(std::u16string_view text)
{
    std::string out;
    if (!encodeUtf8(text, out, BadCharacters::Refuse))
        return std::nullopt;
    return out;
}

std::string toUtf8Lossy(std::u16string_view text)
{
    std::string out;
    // With bad characters replaced the encoding cannot fail.
    (void)encodeUtf8(text, out, BadCharacters::Replace);
    return out;
}

std::optional<std::u16string> fromUtf8(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    std::size_t index = 0;
    while (index < bytes.size()) {
        std::int32_t codePoint = decodeUtf8(bytes, index);
        if (codePoint < 0)
            return std::nullopt;
        appendUtf16(out, codePoint);
    }
    return out;
}

std::u16string fromUtf8Lossy(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    std::size_t index = 0;
    while (index < bytes.size()) {
        std::int32_t codePoint = decodeUtf8(bytes, index);
        if (codePoint < 0) {
            out.push_back(u'\xFFFD');
            continue;
        }
        appendUtf16(out, codePoint);
    }
    return out;
}

bool equalsIgnoringCase(std::u16string_view left, std::u16string_view right)
{
    if (left.size() != right.size())
        return false;
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (foldCase(left[i]) != foldCase(right[i]))
            return false;
    }
    return true;
}

std::u16string toLowerCase(std::u16string_view text)
{
    std::u16string out(text);
    for (auto& character : out)
        character = foldCase(character);
    return out;
}

}

bool plat::isAlphanumeric(char32_t code)
{
    return g_unichar_isalnum(static_cast<gunichar>(code)) != 0;
}
