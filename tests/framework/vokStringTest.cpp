/*
 * Pins down the behaviour of vokString, a UTF-16 string: building, comparing, searching, editing,
 * number conversion and printf-like formatting. Most tests run a table of inputs with their
 * expected answers, and SCOPED_TRACE names the row that fails. Formatting and fixed-point output
 * are also compared with the C library on random values from fixed seeds, so a failure comes back
 * on the next run. Two rules run through the tests: letter case matters only for ASCII, and null
 * or out-of-range arguments have a defined, harmless answer.
 */
#include "framework/vokString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <limits>
#include <random>
#include <string>

namespace {

std::string utf8(const vokString& text)
{
    return text.toUtf8();
}

TEST(vokStringTest, ConstructorsBuildTheExpectedCharacters)
{
    EXPECT_EQ(vokString().length(), 0);
    // The casts choose between the wide and the narrow constructor; a bare nullptr would fit both.
    // Null builds an empty string in either case.
    EXPECT_EQ(vokString(static_cast<const char16_t*>(nullptr)).length(), 0);
    EXPECT_EQ(vokString(static_cast<const char*>(nullptr)).length(), 0);
    EXPECT_EQ(vokString(u"").length(), 0);
    // A NUL character builds an empty string, not a string of one NUL.
    EXPECT_EQ(vokString('\0').length(), 0);
    EXPECT_EQ(utf8(vokString('q')), "q");
    EXPECT_EQ(utf8(vokString(-123)), "-123");
    EXPECT_EQ(utf8(vokString(0)), "0");
    EXPECT_EQ(utf8(vokString(2147483647L)), "2147483647");
    // A precision of 0 gives two decimals in this constructor, unlike setDouble, where 0 means
    // none.
    EXPECT_EQ(utf8(vokString(2.5, 0)), "2.50");
    EXPECT_EQ(utf8(vokString(2.5, 3)), "2.500");
    EXPECT_EQ(vokString(u"abc").getBuffer()[3], 0);
}

TEST(vokStringTest, EightBitTextIsSignExtendedAndNarrowsBack)
{
    vokString text("a\xE9\x7F\x80");
    ASSERT_EQ(text.length(), 4);
    // The byte E9 is -23 as a signed char, and widening keeps the sign: 0xFFE9 and not 0x00E9.
    // Narrowing takes the low byte back, so the round trip loses nothing.
    EXPECT_EQ(text.charAt(1), 0xFFE9);
    EXPECT_EQ(text.charAt(2), 0x7F);
    EXPECT_EQ(text.charAt(3), 0xFF80);
    EXPECT_EQ(vokString('\xE9').charAt(0), 0xFFE9);
    EXPECT_EQ(text.toNarrow(), std::string("a\xE9\x7F\x80"));

    std::string everyByte;
    // Starts at 1 because a zero byte would end the C string passed to the constructor.
    for (int byte = 1; byte < 256; ++byte)
        everyByte += static_cast<char>(byte);
    EXPECT_EQ(vokString(everyByte.c_str()).toNarrow(), everyByte);
}

// The conversions are the platform's (their edge cases are tested there): what a Linux interface
// hands over decodes leniently, and what goes out is always well-formed.
TEST(vokStringTest, Utf8GoesThroughThePlatformConversions)
{
    // E2 82 opens a three-byte sequence that the space breaks off. The two bytes together become a
    // single U+FFFD, and the space survives.
    EXPECT_EQ(std::u16string(vokString::fromUtf8("caf\xC3\xA9 \xE2\x82 z").getBuffer()), u"caf\u00E9 \uFFFD z");
    EXPECT_EQ(vokString::fromUtf8(static_cast<const char*>(nullptr)).length(), 0);
    EXPECT_EQ(vokString(u"caf\u00E9 \u20AC \U0001F600").toUtf8(), "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80");
    // D800 is the first half of a surrogate pair without its second half, so it goes out as
    // U+FFFD, the bytes EF BF BD.
    EXPECT_EQ(vokString(u"a\xD800z").toUtf8(), "a\xEF\xBF\xBDz");
    vokString withNul(u"a-b");
    // Writing a NUL inside the text does not shorten it: toUtf8 still converts all three
    // characters and writes the NUL as U+FFFD.
    withNul.setCharAt(1, 0);
    EXPECT_EQ(withNul.toUtf8(), std::string("a\xEF\xBF\xBD") + "b");
}

TEST(vokStringTest, CompareIgnoresTheCaseOfAsciiLettersOnly)
{
    // The answer is always -1, 0 or 1, and null compares like an empty text. A text that is the
    // beginning of the other sorts first. Characters compare as unsigned values, so U+FFFF comes
    // after 'a', and the two forms of an accented e stay different: E9 is greater than C9.
    struct Case {
        const char16_t* text;
        const char16_t* other;
        int expected;
    } cases[] = {
        { u"Abc", u"aBC", 0 },
        { u"", nullptr, 0 },
        { u"", u"", 0 },
        { u"x", nullptr, 1 },
        { u"x", u"", 1 },
        { u"", u"x", -1 },
        { u"ab", u"abc", -1 },
        { u"abc", u"ab", 1 },
        { u"abd", u"ABC", 1 },
        { u"ABC", u"abd", -1 },
        // Letters compare lower-cased, so '_' (0x5F) sorts after 'A' but before 'a'.
        { u"_", u"A", -1 },
        { u"_", u"a", -1 },
        { u"\u00E9", u"\u00C9", 1 },
        { u"\xFFFF", u"a", 1 },
        { u"[", u"a", -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(vokString(c.text).toUtf8() + " vs " + (c.other ? vokString(c.other).toUtf8() : "null"));
        EXPECT_EQ(vokString(c.text).compare(c.other), c.expected);
        // The overload taking a vokString must agree with the pointer one; null can only be given
        // to the latter.
        if (c.other) {
            EXPECT_EQ(vokString(c.text).compare(vokString(c.other)), c.expected);
        }
    }
    EXPECT_TRUE(vokString(u"Abc").equals(vokString(u"aBC")));
    EXPECT_FALSE(vokString(u"Abc").equals(vokString(u"aBCd")));
    // Comparing with a single character ignores case as well, and an empty string counts as equal
    // to the NUL character.
    EXPECT_FALSE(vokString(u"a") != 'A');
    EXPECT_TRUE(vokString(u"ab") != 'a');
    EXPECT_FALSE(vokString() != '\0');
}

TEST(vokStringTest, IndexedAccessAnswersZeroOutOfRange)
{
    vokString text(u"a1b");
    EXPECT_EQ(text.charAt(0), u'a');
    EXPECT_EQ(text.charAt(-1), 0);
    EXPECT_EQ(text.charAt(3), 0);
    EXPECT_TRUE(text.isDigitAt(1));
    EXPECT_FALSE(text.isDigitAt(0));
    EXPECT_FALSE(text.isDigitAt(3));
    EXPECT_EQ(text.upperCharAt(2), u'B');
    EXPECT_EQ(text.upperCharAt(9), 0);
    // setCharAt returns the string itself, so calls can be chained. Index -1 and index 3, the
    // length, are ignored, and only the '1' changes.
    text.setCharAt(1, u'z').setCharAt(-1, u'q').setCharAt(3, u'q');
    EXPECT_EQ(utf8(text), "azb");
}

TEST(vokStringTest, FindAndItsRelatives)
{
    // A negative start counts as 0, and the answer is a position in the whole text and not from
    // the start: "abc" in "abcabc" from 1 is found at 3. An empty or null needle is never found,
    // and a start at the length finds nothing. Ignoring case covers ASCII only, so the accented
    // capital matches at 2 and not at 0.
    struct Case {
        const char16_t* text;
        const char16_t* needle;
        int start;
        bool caseSensitive;
        int expected;
    } cases[] = {
        { u"abcd", u"cd", -5, false, 2 },
        { u"xabcx", u"abc", 0, true, 1 },
        { u"xabc", u"ABC", 0, false, 1 },
        { u"xabc", u"ABC", 0, true, -1 },
        { u"abc", u"abcd", 0, false, -1 },
        { u"abc", u"c", 3, false, -1 },
        { u"abc", u"c", 2, false, 2 },
        { u"abcabc", u"abc", 1, false, 3 },
        { u"abc", u"", 0, false, -1 },
        { u"abc", nullptr, 0, false, -1 },
        { u"aXbXc", u"xc", 0, false, 3 },
        { u"abab", u"bab", 0, true, 1 },
        { u"a", u"a", 0, true, 0 },
        { u"\u00E9t\u00C9", u"\u00C9", 0, false, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(vokString(c.text).toUtf8() + " / " + (c.needle ? vokString(c.needle).toUtf8() : "null"));
        EXPECT_EQ(vokString(c.text).find(c.needle, c.start, c.caseSensitive), c.expected);
    }

    // An empty argument answers false for all three questions, where many string libraries say
    // true; code that passes on a search text typed by a user depends on this.
    struct AffixCase {
        const char16_t* text;
        const char16_t* argument;
        bool caseSensitive;
        bool startsWith;
        bool endsWith;
        bool contains;
    } affixes[] = {
        { u"Hello World", u"hello", false, true, false, true },
        { u"Hello World", u"hello", true, false, false, false },
        { u"Hello World", u"WORLD", false, false, true, true },
        { u"Hello World", u"World", true, false, true, true },
        { u"Hello World", u"o W", false, false, false, true },
        { u"Hello World", u"O w", true, false, false, false },
        { u"abc", u"ABC", false, true, true, true },
        { u"abc", u"ABC", true, false, false, false },
        { u"abc", u"abcd", false, false, false, false },
        { u"abc", u"", false, false, false, false },
        { u"abc", nullptr, true, false, false, false },
        { u"", u"a", false, false, false, false },
        { u"\u00E9a", u"\u00C9", false, false, false, false },
    };
    for (const auto& c : affixes) {
        SCOPED_TRACE(vokString(c.text).toUtf8() + " / " + (c.argument ? vokString(c.argument).toUtf8() : "null"));
        vokString text(c.text);
        EXPECT_EQ(text.startsWith(c.argument, c.caseSensitive), c.startsWith);
        EXPECT_EQ(text.endsWith(c.argument, c.caseSensitive), c.endsWith);
        EXPECT_EQ(text.contains(c.argument, c.caseSensitive), c.contains);
    }
}

TEST(vokStringTest, NumbersFromText)
{
    // Leading blanks are skipped and reading stops at the first character that does not fit, with
    // 0 if there was no number at all. The two conversions stop at different places: "1e3" is 1 as
    // an int and 1000 as a double. Integers outside 32 bits are held at the limits, so 99999999999
    // gives 2147483647.
    struct Case {
        const char16_t* text;
        int asInt;
        double asDouble;
    } cases[] = {
        { u"", 0, 0.0 },
        { u"abc", 0, 0.0 },
        { u"42", 42, 42.0 },
        { u"  -17xyz", -17, -17.0 },
        { u"+8", 8, 8.0 },
        { u"\t9", 9, 9.0 },
        { u"12.75", 12, 12.75 },
        { u"-0.5", 0, -0.5 },
        { u".25", 0, 0.25 },
        { u"1e3", 1, 1000.0 },
        { u"3,5", 3, 3.0 },
        { u"- 4", 0, 0.0 },
        { u"2147483647", 2147483647, 2147483647.0 },
        { u"99999999999", 2147483647, 99999999999.0 },
        { u"-99999999999", -2147483647 - 1, -99999999999.0 },
        { u"7\u00E9", 7, 7.0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(vokString(c.text).toUtf8());
        EXPECT_EQ(vokString(c.text).toInt(), c.asInt);
        EXPECT_DOUBLE_EQ(vokString(c.text).toDouble(), c.asDouble);
    }
}

TEST(vokStringTest, NumbersToText)
{
    vokString text;
    // The arguments are value, width and padding character. Padding goes in front of the finished
    // text, sign included, so -5 in width 4 gives "00-5". A width that is too small, or negative,
    // neither cuts nor pads.
    EXPECT_EQ(utf8(text.setInt(-5, 4, u'0')), "00-5");
    EXPECT_EQ(utf8(text.setInt(7, -1, u'0')), "7");
    EXPECT_EQ(utf8(text.setInt(7, 3, u' ')), "  7");
    EXPECT_EQ(utf8(text.setInt(1234, 2, u'0')), "1234");
    // Written as a subtraction because 2147483648 does not fit a 32-bit long before the minus is
    // applied.
    EXPECT_EQ(utf8(text.setInt(-2147483647L - 1, 0, u'0')), "-2147483648");
    // The arguments are value, decimals, width and padding. Neither 9 nor -1 is taken as a number
    // of decimals: both give six.
    EXPECT_EQ(utf8(text.setDouble(2.5, 9, -1, u'0')), "2.500000");
    EXPECT_EQ(utf8(text.setDouble(2.5, -1, -1, u'0')), "2.500000");
    // 2.5 lies exactly between 2 and 3, and ties go to the even digit. The same rule turns -0.125
    // into -0.12, while 2.345 is stored a little above its decimal form and so rounds up to 2.35.
    EXPECT_EQ(utf8(text.setDouble(2.5, 0, -1, u'0')), "2");
    EXPECT_EQ(utf8(text.setDouble(2.345, 2, 8, u'*')), "****2.35");
    EXPECT_EQ(utf8(text.setDouble(-0.125, 2, -1, u'0')), "-0.12");
    // Far beyond a 256-character work buffer: the whole number is kept.
    EXPECT_EQ(text.setDouble(1e300, 2, -1, u'0').length(), 304);
}

TEST(vokStringTest, SubstringsAndTrims)
{
    vokString abcdef(u"abcdef");
    // mid takes a start and a count, where -1 means up to the end. A count that reaches too far is
    // cut, a start past the end gives nothing, and a negative start counts as 0 without shortening
    // the count: mid(-3, 2) is "ab".
    EXPECT_EQ(utf8(abcdef.mid(0, -1)), "abcdef");
    EXPECT_EQ(utf8(abcdef.mid(2, -1)), "cdef");
    EXPECT_EQ(utf8(abcdef.mid(2, 100)), "cdef");
    EXPECT_EQ(utf8(abcdef.mid(1, 2)), "bc");
    EXPECT_EQ(utf8(abcdef.mid(2, 0)), "");
    EXPECT_EQ(utf8(abcdef.mid(6, 1)), "");
    EXPECT_EQ(utf8(abcdef.mid(100, 1)), "");
    EXPECT_EQ(utf8(abcdef.mid(-3, 2)), "ab");
    EXPECT_EQ(utf8(abcdef.left(0)), "");
    // A negative count means nothing here, not the whole text as it does in mid.
    EXPECT_EQ(utf8(abcdef.left(-1)), "");
    EXPECT_EQ(utf8(abcdef.left(2)), "ab");
    EXPECT_EQ(utf8(abcdef.left(60)), "abcdef");
    EXPECT_EQ(utf8(vokString(u"abc").right(10)), "abc");
    EXPECT_EQ(utf8(abcdef.right(2)), "ef");
    EXPECT_EQ(utf8(abcdef.right(0)), "");
    EXPECT_EQ(utf8(vokString().right(3)), "");

    // Only spaces are trimmed. A tab stays and also stops the trimming, as in " \tx ", where the
    // tab behind the first space is kept.
    struct Case {
        const char16_t* text;
        const char* left;
        const char* right;
        const char* both;
    } trims[] = {
        { u"   ", "", "", "" },
        { u"", "", "", "" },
        { u"  a b  ", "a b  ", "  a b", "a b" },
        { u"\ta\t", "\ta\t", "\ta\t", "\ta\t" },
        { u" \tx ", "\tx ", " \tx", "\tx" },
    };
    for (const auto& c : trims) {
        SCOPED_TRACE(c.both);
        EXPECT_EQ(utf8(vokString(c.text).trimLeft()), c.left);
        EXPECT_EQ(utf8(vokString(c.text).trimRight()), c.right);
        EXPECT_EQ(utf8(vokString(c.text).trim()), c.both);
    }
}

TEST(vokStringTest, Editing)
{
    // truncate only shortens, to a length of at least 1: 0 and negative lengths leave the text as
    // it is, so it cannot be used to empty a string. fill with a count of 0 can.
    EXPECT_EQ(utf8(vokString(u"abc").truncate(0)), "abc");
    EXPECT_EQ(utf8(vokString(u"abc").truncate(2)), "ab");
    EXPECT_EQ(utf8(vokString(u"abc").truncate(3)), "abc");
    EXPECT_EQ(utf8(vokString(u"abc").truncate(-1)), "abc");
    EXPECT_EQ(utf8(vokString(u"abc").deleteCharAt(1)), "ac");
    EXPECT_EQ(utf8(vokString(u"abc").deleteCharAt(3)), "abc");
    EXPECT_EQ(utf8(vokString(u"abc").deleteCharAt(-1)), "abc");
    EXPECT_EQ(utf8(vokString(u"abc").insertChar(0, u'x')), "xabc");
    EXPECT_EQ(utf8(vokString(u"abc").insertChar(2, u'x')), "abxc");
    // A position past the end appends, whereas deleteCharAt ignores one.
    EXPECT_EQ(utf8(vokString(u"abc").insertChar(7, u'x')), "abcx");
    EXPECT_EQ(utf8(vokString(u"abc").insert(1, vokString(u"XY"))), "aXYbc");
    EXPECT_EQ(utf8(vokString(u"abc").insert(3, vokString(u"XY"))), "abcXY");
    EXPECT_EQ(utf8(vokString(u"abc").fill(u'*', 3)), "***");
    EXPECT_EQ(utf8(vokString(u"abc").fill(u'*', 0)), "");
    // The number is the total length wanted and not the count of characters to add: "ab" padded to
    // 5 gets three dots.
    EXPECT_EQ(utf8(vokString(u"ab").padLeft(5, u'.')), "...ab");
    EXPECT_EQ(utf8(vokString(u"ab").padLeft(-1, u'.')), "ab");
    EXPECT_EQ(utf8(vokString(u"ab").padLeft(2, u'.')), "ab");
    EXPECT_EQ(utf8(vokString(u"ab").padRight(4, u'.')), "ab..");
    EXPECT_EQ(utf8(vokString(u"ab").padRight(1, u'.')), "ab");
    // A padding character of 0 adds nothing, so no NUL gets into the text.
    EXPECT_EQ(utf8(vokString(u"ab").padRight(4, 0)), "ab");
    EXPECT_EQ(utf8(vokString(u"aB1\u00E9z").toUpper()), "AB1\xC3\xA9Z");
    EXPECT_EQ(utf8(vokString(u"aB1\u00C9Z").toLower()), "ab1\xC3\x89z");
    // Letters are lowered except at the start of a word. A word starts after a space, a point, a
    // comma, a semicolon, a colon or a digit, but not after an apostrophe or a hyphen; hence
    // "O'neil", "A-b" and "1St".
    EXPECT_EQ(utf8(vokString(u"hELLO wORLD.test").capitalizeWords()), "Hello World.Test");
    EXPECT_EQ(utf8(vokString(u"o'neil a-b x,y;z:w 1st").capitalizeWords()), "O'neil A-b X,Y;Z:W 1St");

    vokString text(u"ab");
    text += vokString(u"c");
    text += u"de";
    // Null and the NUL character append nothing, so the chain gives seven characters from nine
    // steps.
    text += static_cast<const char16_t*>(nullptr);
    text += u'f';
    text += char16_t(0);
    text.append(u"g");
    EXPECT_EQ(utf8(text), "abcdefg");
    EXPECT_EQ(utf8(text + vokString(u"1") + u"2" + u'3'), "abcdefg123");
    EXPECT_EQ(utf8(text + char16_t(0)), "abcdefg");
    // Assigning null empties the string; appending it above changed nothing.
    text = static_cast<const char16_t*>(nullptr);
    EXPECT_EQ(text.length(), 0);
    text = u"new";
    vokString copy(text);
    // Writes to the copy only; the original must still read "new".
    copy.setCharAt(0, u'N');
    EXPECT_EQ(utf8(text), "new");
    EXPECT_EQ(utf8(copy), "New");
}

TEST(vokStringTest, ReplaceAll)
{
    // A match may be completed by a replacement together with the text before it: replacing "ab"
    // by "b" takes "aaaab" through "aaab", "aab" and "ab" down to "b". A replacement that contains
    // the searched text is not searched again by itself, so "aaa" with "a" to "aa" ends at six
    // letters and doubling quotes ends too. The search ignores case, and an empty search text
    // changes nothing.
    struct Case {
        const char16_t* text;
        const char16_t* searched;
        const char16_t* replacement;
        const char16_t* expected;
    } cases[] = {
        { u"aab", u"ab", u"b", u"b" },
        { u"AB", u"ab", u"x", u"x" },
        { u"AB", u"ac", u"x", u"AB" },
        { u"a.b.c", u".", u"", u"abc" },
        { u"It's", u"'", u"''", u"It''s" },
        { u"x'y'z", u"'", u"''", u"x''y''z" },
        { u"aaa", u"a", u"aa", u"aaaaaa" },
        { u"abc", u"ABC", u"abcabc", u"abcabc" },
        { u"abc", u"abcd", u"x", u"abc" },
        { u"abc", u"", u"x", u"abc" },
        { u"Hello hello HELLO", u"hello", u"bye", u"bye bye bye" },
        { u"aaaab", u"ab", u"b", u"b" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(vokString(c.text).toUtf8() + " / " + vokString(c.searched).toUtf8());
        EXPECT_EQ(std::u16string(vokString(c.text).replaceAll(c.searched, c.replacement).getBuffer()), c.expected);
    }
    EXPECT_EQ(utf8(vokString(u"ab").replaceAll(nullptr, u"x")), "ab");
    // A null replacement leaves the text alone, while an empty one, as in the "a.b.c" row, deletes
    // the matches.
    EXPECT_EQ(utf8(vokString(u"ab").replaceAll(u"a", nullptr)), "ab");
}

TEST(vokStringTest, Format)
{
    // %s takes wide text and %S narrow UTF-8. %ld is 32 bits whatever the size of long: 4294967297
    // is 2^32 + 1 and prints 1. Arguments are converted by their real type, so 3.9 for %d gives 3
    // and 3 for %.1f gives 3.0. A conversion without an argument prints nothing, %n writes nothing
    // anywhere, and an unknown or cut-off conversion is copied as it stands without using up an
    // argument.
    struct Case {
        const char* name;
        // Already formatted when the table is built, so a crash in a row happens before the loop
        // can name it.
        vokString result;
        const char* expected;
    } cases[] = {
        { "wide %s", vokString().format(u"[%s]", u"wide"), "[wide]" },
        { "vokString %s", vokString().format(u"[%s]", vokString(u"own")), "[own]" },
        { "narrow %S", vokString().format(u"[%S]", "narrow"), "[narrow]" },
        { "narrow utf-8 %S", vokString().format(u"%S", "caf\xC3\xA9"), "caf\xC3\xA9" },
        { "%hs and %ls", vokString().format(u"%hs %ls", "n", u"w"), "n w" },
        { "null %s", vokString().format(u"%s", static_cast<const char16_t*>(nullptr)), "(null)" },
        { "width and precision %s", vokString().format(u"[%5s|%-5s|%.2s]", u"ab", u"cd", u"efg"), "[   ab|cd   |ef]" },
        { "date", vokString().format(u"%04d%02d%02d", 2009, 7, 3), "20090703" },
        { "negative %d", vokString().format(u"%d|%5d|%-5d|%05d", -42, -42, -42, -42), "-42|  -42|-42  |-0042" },
        { "%+d and % d", vokString().format(u"%+d % d", 5, 5), "+5  5" },
        { "%u of -1", vokString().format(u"%u", -1), "4294967295" },
        { "%ld is 32 bits", vokString().format(u"%ld", 4294967297L), "1" },
        { "%lld", vokString().format(u"%lld", 4294967297LL), "4294967297" },
        { "%I64d", vokString().format(u"%I64d", -4294967297LL), "-4294967297" },
        { "%hd", vokString().format(u"%hd", 65535), "-1" },
        { "hex", vokString().format(u"%x %X %#x %08X", 255, 255, 255, 0xBEEF), "ff FF 0xff 0000BEEF" },
        { "%o", vokString().format(u"%o", 8), "10" },
        { "%c wide", vokString().format(u"%c%c", u'A', u'\u00E9'), "A\xC3\xA9" },
        { "%C narrow", vokString().format(u"%C", 'z'), "z" },
        { "%f", vokString().format(u"%f", 2.5), "2.500000" },
        { "%.2f", vokString().format(u"%.2f", 2.345), "2.35" },
        { "%0.2f", vokString().format(u"%0.2f", 1234.5), "1234.50" },
        { "%0.0f", vokString().format(u"[Min Value = %0.0f]", 7.6), "[Min Value = 8]" },
        { "%8.3f", vokString().format(u"[%8.3f|%-8.1f]", 3.14159, 2.0), "[   3.142|2.0     ]" },
        { "%e", vokString().format(u"%e", 12345.678), "1.234568e+04" },
        { "%E", vokString().format(u"%.2E", 0.000123), "1.23E-04" },
        { "%g", vokString().format(u"%g %g %G", 0.0001, 1234567.0, 1e-10), "0.0001 1.23457e+06 1E-10" },
        { "star width", vokString().format(u"[%*d|%-*d]", 4, 7, 3, 8), "[   7|8  ]" },
        { "negative star width", vokString().format(u"[%*d]", -4, 7), "[7   ]" },
        { "star precision", vokString().format(u"[%.*f|%.*s]", 1, 2.25, 2, u"abc"), "[2.2|ab]" },
        { "percent", vokString().format(u"100%% %d%%", 5), "100% 5%" },
        { "double for %d", vokString().format(u"%d", 3.9), "3" },
        { "int for %f", vokString().format(u"%.1f", 3), "3.0" },
        { "missing arguments", vokString().format(u"a%db%sc%fd", 1), "a1bcd" },
        { "number for %s", vokString().format(u"[%s]", 12), "[]" },
        { "%n writes nothing", vokString().format(u"a%nb", 0), "ab" },
        { "unknown conversion", vokString().format(u"%y%d", 4), "%y4" },
        { "cut-off conversion", vokString().format(u"abc%-0", 4), "abc%-0" },
        { "rows", vokString().format(u"Row %d thru %d of %d", 1, 20, 345), "Row 1 thru 20 of 345" },
        { "file name", vokString().format(u"vokrs%ld.vrs", 12L), "vokrs12.vrs" },
        { "timestamp", vokString().format(u"%02d/%02d/%04d  %02d:%02d:%02d:%03d", 7, 3, 2009, 9, 5, 3, 7),
            "07/03/2009  09:05:03:007" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8(c.result), c.expected);
    }

    vokString kept(u"kept");
    // An empty pattern leaves the old text in place, but a pattern whose result is empty replaces
    // it, as the next line shows.
    EXPECT_EQ(utf8(kept.format(vokString(), 5)), "kept");
    EXPECT_EQ(utf8(kept.format(vokString(u"%s"), u"")), "");

    int value = 0;
    vokString pointer;
    pointer.format(u"%p", &value);
    // Two hexadecimal digits for each byte of the address, padded with zeros, in capitals and
    // without 0x: 16 characters on a 64-bit platform.
    EXPECT_EQ(pointer.length(), static_cast<int>(sizeof(void*) * 2));
    EXPECT_EQ(pointer.toNarrow(), vokString().format(u"%0*llX", static_cast<int>(sizeof(void*) * 2), static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&value))).toNarrow());

    // A result far longer than a 1,024-character work buffer is kept whole.
    vokString longText;
    longText.fill(u'x', 3000);
    // 3000 characters and the two brackets.
    EXPECT_EQ(vokString().format(u"<%s>", longText).length(), 3002);
}

// Random conversions against the C library's own wide printf, which takes %ls where the
// program's texts write %s.
TEST(vokStringTest, FormatAgreesWithTheCLibraryOnRandomConversions)
{
    std::mt19937 random(20090730);
    // Answers a number from 0 to count - 1.
    auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    const char types[] = "diuxXofeEgGs";
    const int values[] = { 0, 1, -1, 7, -42, 255, 65536, 2147483647, -2147483647 - 1 };
    const double reals[] = { 0.0, -0.0, 0.5, 2.345, -1234.5678, 1e-7, 6.02e23, 99.995 };
    for (int round = 0; round < 4000; ++round) {
        std::string conversion = "%";
        // Each flag comes in with a chance of one in four, so combinations and conversions without
        // flags both turn up.
        for (char flag : std::string("-+ #0")) {
            if (pick(4) == 0)
                conversion += flag;
        }
        bool starWidth = pick(5) == 0;
        bool starPrecision = false;
        // A width of 0 may be drawn but is not written out, since a 0 straight after the percent
        // sign would be read as a flag. A star takes precedence over a fixed width, as it does for
        // the precision.
        int width = pick(3) == 0 ? pick(20) : -1;
        int precision = pick(3) == 0 ? pick(12) : -1;
        if (starWidth)
            conversion += '*';
        else if (width > 0)
            conversion += std::to_string(width);
        if (pick(5) == 0) {
            starPrecision = true;
            conversion += ".*";
        } else if (precision >= 0) {
            conversion += "." + std::to_string(precision);
        }
        // The size counts the terminating NUL of the array, which must not be picked as a type.
        char type = types[pick(sizeof(types) - 1)];
        bool isText = type == 's';
        bool isReal = type == 'f' || type == 'e' || type == 'E' || type == 'g' || type == 'G';
        // The C standard leaves # undefined for strings, so there is no answer to compare with.
        if (isText && conversion.find('#') != std::string::npos)
            continue;
        std::string ours = "<" + conversion + type + ">";
        std::string theirs = "<" + conversion + (isText ? "l" : "") + type + ">";
        // From -10 to 19: a negative width from a star means left-aligned. The precision below
        // runs from -3 to 12, where a negative one counts as not given.
        int starW = pick(30) - 10;
        int starP = pick(16) - 3;
        int value = values[pick(sizeof(values) / sizeof(values[0]))];
        double real = reals[pick(sizeof(reals) / sizeof(reals[0]))];
        // The same word twice, because wchar_t has 32 bits on Linux and swprintf cannot take
        // 16-bit text.
        const char16_t* text16 = u"Regular";
        const wchar_t* text32 = L"Regular";

        vokString pattern(ours.c_str());
        std::wstring widePattern(theirs.begin(), theirs.end());
        vokString result;
        wchar_t expected[512];
        int written = 0;
        // Takes the last argument by its own type, so one body serves texts, doubles and ints.
        // Arguments go in the order the stars stand in the pattern, width before precision, and
        // both sides get the same ones.
        auto both = [&](auto last16, auto last32) {
            if (starWidth && starPrecision) {
                result.format(pattern, starW, starP, last16);
                written = std::swprintf(expected, 512, widePattern.c_str(), starW, starP, last32);
            } else if (starWidth) {
                result.format(pattern, starW, last16);
                written = std::swprintf(expected, 512, widePattern.c_str(), starW, last32);
            } else if (starPrecision) {
                result.format(pattern, starP, last16);
                written = std::swprintf(expected, 512, widePattern.c_str(), starP, last32);
            } else {
                result.format(pattern, last16);
                written = std::swprintf(expected, 512, widePattern.c_str(), last32);
            }
        };
        if (isText)
            both(text16, text32);
        else if (isReal)
            both(real, real);
        else
            both(value, value);
        // swprintf answers a negative number when the result does not fit the buffer or cannot be
        // converted; the comparison would then read garbage.
        ASSERT_GE(written, 0) << theirs;
        std::string wanted;
        // Narrowing each character is enough, since numbers and "Regular" are plain ASCII.
        for (int i = 0; i < written; ++i)
            wanted += static_cast<char>(expected[i]);
        ASSERT_EQ(result.toUtf8(), wanted) << ours << " width " << starW << " precision " << starP;
    }
}

// The fixed-point digits made without the C library against its "%.<n>f": ties at the last
// place (odd multiples of a power of two), values just beside them, the limits of the fast path,
// and random values of every magnitude the reports meet, through the three ways in.
TEST(vokStringTest, FixedPointAgreesWithTheCLibrary)
{
    auto cLibrary = [](double value, int precision) {
        // Large enough for the longest case: the greatest double has 309 digits, and sign, point
        // and 9 decimals bring it to 320.
        char buffer[512];
        int written = std::snprintf(buffer, sizeof buffer, "%.*f", precision, value);
        return std::string(buffer, written > 0 ? static_cast<std::size_t>(written) : 0);
    };
    // Sends a value along three ways: appendFixedPoint directly, format and setDouble.
    // appendFixedPoint may refuse a value by answering false but must then leave its output
    // untouched, so that a caller can go on with the general path. The other two have to match the
    // C library whether it refused or not.
    auto check = [&](double value, int precision) {
        std::string wanted = cLibrary(value, precision);
        std::u16string fast;
        if (appendFixedPoint(value, precision, fast)) {
            EXPECT_EQ(vokString(fast.c_str()).toUtf8(), wanted) << "fast path, precision " << precision;
        } else {
            EXPECT_TRUE(fast.empty()) << "a refused value appends nothing: " << wanted;
        }
        std::string pattern = "%." + std::to_string(precision) + "f";
        EXPECT_EQ(vokString().format(vokString(pattern.c_str()), value).toUtf8(), wanted) << pattern;
        // setDouble is compared only up to six decimals; for 9 it prints six, so it would differ
        // from the C library by design of its own limit.
        if (precision <= 6) {
            EXPECT_EQ(vokString().setDouble(value, precision, -1, u'0').toUtf8(), wanted) << "setDouble " << precision;
        }
    };
    // Decimal spelling hides which of these are ties: 0.125 is stored exactly and goes to the even
    // digit, 0.12, while 1.005 is stored just below and gives 1.00 without being a tie. Both zeros
    // are here because the sign of -0.0 is printed, and infinities and NaN because they have no
    // digits at all.
    const double edges[] = { 0.0, -0.0, 0.5, 1.5, 2.5, -0.5, -2.5, 0.125, -0.125, 0.375, 0.005, 0.015, 0.025, -0.005,
        1.005, 2.675, 99.995, -99.995, 0.0049999999, -0.004, 0.994999, 9.995, 1e-7, -1e-7, 5e-324, -5e-324,
        2.2250738585072014e-308, 1234567.891, -1234567.891, 9007199254740992.0, 9007199254740994.0, 1e15 + 0.5,
        9.2e15, 1e18, 9.999999999999998e18, 1e19, 1.8446744073709552e19, 1e22, 1e300, -1e300,
        std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN() };
    for (double value : edges)
        for (int precision = 0; precision <= 9; ++precision)
            check(value, precision);
    // m / 2^k is a tie at k - 1 places; one unit of the last bit either side is not.
    for (int k = 1; k <= 10; ++k)
        for (double m : { 1.0, 3.0, 5.0, 7.0, 1023.0, 1048577.0, 4503599627370495.0 }) {
            // m * 2^-k, for example 3 / 4 = 0.75 with k = 2: at one decimal it lies midway between
            // 0.7 and 0.8 and goes to the even 0.8. Its neighbours, one bit away, must go down and
            // up by plain rounding.
            double tie = std::ldexp(m, -k);
            for (double value : { tie, -tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300) })
                check(value, k - 1);
        }
    std::mt19937_64 random(20090730);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int round = 0; round < 3000; ++round) {
        // Scales a number between -1 and 1 by a power of ten from -8 to 17, since the remainder
        // runs from 0 to 25.
        double value = unit(random) * std::pow(10.0, static_cast<int>(random() % 26) - 8);
        check(value, static_cast<int>(random() % 10));
    }
}

// Flags and widths leave the fast path; the general one still pads as printf does.
TEST(vokStringTest, FixedPointWithFlagsAndWidths)
{
    // The zero flag pads between sign and digits, giving "-0001.00", and # keeps the point even
    // without decimals. A negative value that rounds to nothing keeps its sign, as in "-0.00".
    struct Case {
        const char16_t* pattern;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        { u"%8.2f", -2.345, "   -2.35" },
        { u"%-8.2f|", 2.5, "2.50    |" },
        { u"%08.2f", -1.005, "-0001.00" },
        { u"%+.0f", 2.5, "+2" },
        { u"% .1f", 0.25, " 0.2" },
        { u"%#.0f", 3.0, "3." },
        { u"%.2F", -0.001, "-0.00" },
        { u"%f", 1.0 / 3.0, "0.333333" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(vokString().format(c.pattern, c.value).toUtf8(), c.expected) << vokString(c.pattern).toUtf8();
    vokString text;
    // The text "-0.12" has five characters, so two stars fill the width of 7. They stand before
    // the sign, unlike the zeros of %08.2f above.
    EXPECT_EQ(text.setDouble(-0.125, 2, 7, u'*').toUtf8(), "**-0.12");
    EXPECT_EQ(text.setDouble(1e300, 2, -1, u'0').length(), 304);
}

TEST(vokStringTest, FormatToBufferStopsAtTheBuffersEnd)
{
    char16_t buffer[8];
    // Filled with a visible character so that the terminator checked below must have been written
    // by the call.
    for (char16_t& character : buffer)
        character = u'#';
    // The full text "12-abcdefgh" has 11 characters; 7 and the terminator fit into 8. The answer
    // counts the characters kept, not those the full text would need. No size is passed, so it has
    // to come from the type of the array, and a bare pointer would not do.
    EXPECT_EQ(formatToBuffer(buffer, u"%d-%s", 12, u"abcdefgh"), 7);
    EXPECT_EQ(std::u16string(buffer), u"12-abcd");
    EXPECT_EQ(formatToBuffer(buffer, u"%d", 5), 1);
    EXPECT_EQ(std::u16string(buffer), u"5");
    // A null pattern still writes the terminator, clearing the "5" left from the call before.
    EXPECT_EQ(formatToBuffer(buffer, nullptr), 0);
    EXPECT_EQ(buffer[0], 0);
}

TEST(vokStringTest, CharacterHelpers)
{
    // Goes through every 16-bit value to show that only ASCII letters and digits count. The
    // counter is an int because a char16_t would wrap from 0xFFFF to 0 and never end the loop.
    for (int code = 0; code < 0x10000; ++code) {
        auto character = static_cast<char16_t>(code);
        bool upper = code >= 'A' && code <= 'Z';
        bool lower = code >= 'a' && code <= 'z';
        bool digit = code >= '0' && code <= '9';
        ASSERT_EQ(isDigitChar(character), digit) << code;
        ASSERT_EQ(isLetterOrDigit(character), upper || lower || digit) << code;
        // Small letters lie 32 above their capitals, so 'a' (97) becomes 'A' (65); all other
        // characters come back unchanged.
        ASSERT_EQ(toUpperChar(character), lower ? code - 32 : code) << code;
    }
}

}
