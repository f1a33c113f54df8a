#include "platform/Unicode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace plat;

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

}

// Both encoders agree on every well-formed text; they differ only on characters that cannot
// stand in their output: the strict one refuses an unpaired surrogate and keeps NUL, the lossy
// one puts U+FFFD for either.
TEST(Unicode, EncodesUtf16AsUtf8)
{
    struct Case {
        const char* name;
        std::u16string text;
        std::optional<std::string> strict;
        std::string lossy;
    };
    const std::string replacement(kReplacement);
    const Case cases[] = {
        { "empty", u"", "", "" },
        { "ascii", u"abc", "abc", "abc" },
        { "last one-byte", u"\u007F", "\x7F", "\x7F" },
        { "first two-byte", u"\u0080", "\xC2\x80", "\xC2\x80" },
        { "last two-byte", u"\u07FF", "\xDF\xBF", "\xDF\xBF" },
        { "first three-byte", u"\u0800", "\xE0\xA0\x80", "\xE0\xA0\x80" },
        { "last character", u"\uFFFF", "\xEF\xBF\xBF", "\xEF\xBF\xBF" },
        { "first pair", u"\U00010000", "\xF0\x90\x80\x80", "\xF0\x90\x80\x80" },
        { "last pair", u"\U0010FFFF", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF" },
        { "NUL inside", std::u16string(u"a\0b", 3), std::string("a\0b", 3), "a" + replacement + "b" },
        { "NUL alone", std::u16string(1, u'\0'), std::string(1, '\0'), replacement },
        { "lone high inside", std::u16string { u'a', 0xD800, u'z' }, std::nullopt, "a" + replacement + "z" },
        { "lone high at end", std::u16string { u'a', 0xDBFF }, std::nullopt, "a" + replacement },
        { "lone low", std::u16string { 0xDC00, u'z' }, std::nullopt, replacement + "z" },
        { "pair reversed", std::u16string { 0xDC00, 0xD800 }, std::nullopt, replacement + replacement },
        { "two highs then low", std::u16string { 0xD800, 0xD800, 0xDC00 }, std::nullopt,
            replacement + "\xF0\x90\x80\x80" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toUtf8(c.text), c.strict);
        std::string lossy = toUtf8Lossy(c.text);
        EXPECT_EQ(lossy, c.lossy);
        EXPECT_EQ(lossy.find('\0'), std::string::npos);
        // What the lossy encoder writes always decodes again.
        EXPECT_TRUE(fromUtf8(lossy).has_value());
    }
}

// A malformed part is one lead with the continuation bytes that follow it, or one byte that
// cannot lead: the lossy decoder puts one U+FFFD for it and goes on after it.
TEST(Unicode, DecodesUtf8)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::u16string> strict;
        std::u16string lossy;
    };
    const Case cases[] = {
        { "ascii", "abc", u"abc", u"abc" },
        { "two bytes", "caf\xC3\xA9", u"caf\u00E9", u"caf\u00E9" },
        { "three bytes", "\xE2\x82\xAC", u"\u20AC", u"\u20AC" },
        { "four bytes", "\xF0\x9F\x98\x80", u"\U0001F600", u"\U0001F600" },
        { "NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3), std::u16string(u"a\0b", 3) },
        { "lone continuation", "a\x80z", std::nullopt, u"a\uFFFDz" },
        { "truncated at end", "a\xE2\x82", std::nullopt, u"a\uFFFD" },
        { "truncated mid text", "\xE2\x82z", std::nullopt, u"\uFFFDz" },
        { "truncated four-byte", "\xF0\x9F\x98", std::nullopt, u"\uFFFD" },
        { "overlong", "\xC0\xAF", std::nullopt, u"\uFFFD\uFFFD" },
        { "overlong three-byte", "\xE0\x80\xAF", std::nullopt, u"\uFFFD" },
        { "encoded surrogate", "\xED\xA0\x80", std::nullopt, u"\uFFFD" },
        { "beyond U+10FFFF", "\xF4\x90\x80\x80", std::nullopt, u"\uFFFD" },
        { "no lead above F4", "\xF5\x80\x80\x80", std::nullopt, u"\uFFFD\uFFFD\uFFFD\uFFFD" },
        { "byte FF", "a\xFF", std::nullopt, u"a\uFFFD" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fromUtf8(c.bytes), c.strict);
        EXPECT_EQ(fromUtf8Lossy(c.bytes), c.lossy);
    }
}

// Names compare as the system compares them: A-Z and a-z fold onto each other, every other
// character (accented letters too) only matches itself.
TEST(Unicode, FoldsTheCaseOfAsciiLettersOnly)
{
    struct Case {
        const char16_t* left;
        const char16_t* right;
        bool equal;
    };
    const Case cases[] = {
        { u"Report.TXT", u"report.txt", true },
        { u"AZaz", u"azAZ", true },
        { u"@[`{", u"@[`{", true },
        { u"@", u"`", false },
        { u"[", u"{", false },
        { u"\u00C9", u"\u00E9", false },
        { u"abc", u"abcd", false },
        { u"", u"", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8Lossy(c.left) + " / " + toUtf8Lossy(c.right));
        EXPECT_EQ(equalsIgnoringCase(c.left, c.right), c.equal);
    }
    EXPECT_EQ(toLowerCase(u"MiXeD \u00C9 [Z]"), u"mixed \u00C9 [z]");
}
