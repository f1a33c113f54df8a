#include "platform/Unicode.h"

#include <cstdint>

#include <glib.h>

namespace plat {

namespace {

// Decodes one code point at bytes[index]; advances index. Returns -1 for malformed input.
std::int32_t decodeUtf8(std::string_view bytes, std::size_t& index)
{
    auto byteAt = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    unsigned char lead = byteAt(index);
    if (lead < 0x80) {
        ++index;
        return lead;
    }
    int length = 0;
    std::int32_t codePoint = 0;
    std::int32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return -1;
    }
    if (index + length > bytes.size())
        return -1;
    for (int i = 1; i < length; ++i) {
        unsigned char next = byteAt(index + i);
        if ((next & 0xC0) != 0x80)
            return -1;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return -1;
    index += length;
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

}

std::optional<std::string> toUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t codePoint = text[i];
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return std::nullopt;
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
            return std::nullopt;
        }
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
            ++index;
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
    for (auto& unit : out)
        unit = foldCase(unit);
    return out;
}

}

bool plat::isAlphanumeric(char32_t code)
{
    return g_unichar_isalnum(static_cast<gunichar>(code)) != 0;
}
