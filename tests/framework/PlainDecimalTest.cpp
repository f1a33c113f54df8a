#include "framework/PlainDecimal.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <locale.h>
#include <string>

namespace {

TEST(PlainDecimalTest, OnlyFinitePlainDecimalsWithinTheBoundsPassAndReadAsTheirValue)
{
    // Both limits are inclusive and at most two decimals may be written: 1000 passes, 1000.01 is
    // out of range, and 1.234 lies in range but has one decimal too many.
    const DecimalBounds bounds { -1000, 1000, 2 };
    struct Case {
        const char16_t* text;
        bool accepted;
        double value; // when accepted
    };
    const Case cases[] = {
        { u"", true, 0 },
        { u"  ", true, 0 },
        { u"5", true, 5 },
        { u" 5 ", true, 5 },
        { u"2.5", true, 2.5 },
        { u"-3.25", true, -3.25 },
        { u".5", true, 0.5 },
        { u"-.5", true, -0.5 },
        { u"5.", true, 5 },
        { u"1000", true, 1000 },
        { u"-1000", true, -1000 },
        { u"007", true, 7 },
        { u"1000.01", false, 0 },
        { u"-1000.5", false, 0 },
        { u"1.234", false, 0 },
        { u"nan", false, 0 },
        { u"NaN", false, 0 },
        { u"inf", false, 0 },
        { u"-inf", false, 0 },
        { u"infinity", false, 0 },
        { u"1e400", false, 0 },
        { u"1e2", false, 0 },
        { u"0x10", false, 0 },
        { u"0x1p3", false, 0 },
        { u"+5", false, 0 },
        { u"5 5", false, 0 },
        { u"5,5", false, 0 },
        { u"1.2.3", false, 0 },
        { u"-", false, 0 },
        { u".", false, 0 },
        { u"--5", false, 0 },
        { u"5-", false, 0 },
        { u"\u0665", false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vokString(c.text).toUtf8());
        EXPECT_EQ(isPlainDecimalWithin(c.text, bounds), c.accepted);
        // A marker that no accepted case yields. A refused text must leave it untouched, so
        // callers can keep a default in the variable; an empty or blank text is accepted and
        // overwrites it with 0.
        double value = -99;
        EXPECT_EQ(readPlainDecimal(c.text, bounds, value), c.accepted);
        EXPECT_EQ(value, c.accepted ? c.value : -99);
    }
}

TEST(PlainDecimalTest, WholeNumbersReadExactlyAndOnlyWithZeroDecimals)
{
    struct Case {
        const char16_t* text;
        DecimalBounds bounds;
        bool accepted;
        long long value; // when accepted
    };
    // Fifteen nines lie below 2^53, so the limit and its neighbours are exact even as doubles, and
    // 999999999999998 must not come back rounded.
    const DecimalBounds counter { 0, 999'999'999'999'999, 0 };
    const DecimalBounds anyWhole { -1e12, 1e12, kAnyDecimals };
    // The digits decide, not the converted value: 7.000000000000000000001 would round to exactly 7
    // as a double and is still refused. Written zeros count as decimals, so 4.00 passes a limit of
    // three and 4.0000 does not.
    const Case cases[] = {
        { u"", counter, true, 0 },
        { u" 42 ", counter, true, 42 },
        { u"999999999999999", counter, true, 999'999'999'999'999 },
        { u"999999999999998", counter, true, 999'999'999'999'998 },
        { u"1000000000000000", counter, false, 0 },
        { u"99999999999999999999999", counter, false, 0 },
        { u"-1", counter, false, 0 },
        // Without decimals in the bounds a point is no part of a whole number.
        { u"5.", counter, false, 0 },
        { u"5.0", counter, false, 0 },
        { u"7.0", anyWhole, true, 7 },
        { u"7.", anyWhole, true, 7 },
        { u"-3", anyWhole, true, -3 },
        { u"7.000000000000000000001", anyWhole, false, 0 },
        { u"1.5", anyWhole, false, 0 },
        { u"1e3", anyWhole, false, 0 },
        { u"+3", anyWhole, false, 0 },
        { u"4.00", { -999999, 999999, 3 }, true, 4 },
        { u"4.0000", { -999999, 999999, 3 }, false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vokString(c.text).toUtf8());
        long long value = -99;
        EXPECT_EQ(readPlainWholeNumber(c.text, c.bounds, value), c.accepted);
        EXPECT_EQ(value, c.accepted ? c.value : -99);
    }
}

// The C library's reading of a text that is a number from end to end: the reference for the
// value of every number, bit for bit.
double libraryValue(const std::u16string& text)
{
    // Narrows each character to one byte, so the text must be plain ASCII.
    std::string ascii(text.begin(), text.end());
    // Made once and kept for the whole run. With the C locale the decimal separator is a point,
    // whatever locale the process has set.
    static locale_t s_cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(ascii.c_str(), nullptr, s_cLocale);
}

// Stricter than ==, which takes 0.0 and -0.0 as equal; here they differ in the sign bit.
bool sameBits(double left, double right)
{
    return std::memcmp(&left, &right, sizeof(double)) == 0;
}

TEST(DecimalValueTest, AStoredTextReadsAsTheNumberItBeginsWithAndAnythingElseAsZero)
{
    struct Case {
        const char16_t* text;
        double value;
    };
    // An expected 0 means positive zero, since the bits are compared: a lone minus sign and -1e400
    // must both lose their sign.
    const Case cases[] = {
        { u"", 0 },
        { u"   ", 0 },
        { u"12", 12 },
        { u" \t\r\n12", 12 },
        { u"12 ", 12 },
        { u"-12.5", -12.5 },
        { u"+7", 7 },
        { u"+.5", 0.5 },
        { u"-.5", -0.5 },
        { u"5.", 5 },
        { u"12abc", 12 },
        { u"12 34", 12 },
        { u"1,5", 1 },
        { u"1.2.3", 1.2 },
        { u"5-", 5 },
        { u"7\u00E9", 7 },
        // An exponent counts where digits follow its letter.
        { u"1e3", 1000 },
        { u"2.5E-1", 0.25 },
        { u"-.5e+2", -50 },
        { u"2.5e", 2.5 },
        { u"2.5e+", 2.5 },
        { u"2.5e-x", 2.5 },
        { u"2.5 e3", 2.5 },
        { u"1e400", 0 },
        { u"-1e400", 0 },
        { u"1e-400", 0 },
        // Hexadecimal forms read as their leading 0.
        { u"0x1A", 0 },
        { u"0x1p3", 0 },
        // No infinity and no nan enters a sum.
        { u"inf", 0 },
        { u"-INF", 0 },
        { u"infinity", 0 },
        { u"nan", 0 },
        { u"NaN(1)", 0 },
        // Signs, points and blanks without a digit are no number.
        { u".", 0 },
        { u"-", 0 },
        { u"+", 0 },
        { u"--5", 0 },
        { u"+-5", 0 },
        { u"- 4", 0 },
        { u"-.", 0 },
        { u"abc", 0 },
        { u"\u0661", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vokString(c.text).toUtf8());
        EXPECT_TRUE(sameBits(decimalValue(c.text), c.value)) << decimalValue(c.text);
        EXPECT_TRUE(sameBits(vokString(c.text).toDouble(), c.value)) << vokString(c.text).toDouble();
    }
    // A number beyond what a double holds reads as 0, and digits after a blank or a NUL are no
    // part of the number.
    std::u16string huge = u"1" + std::u16string(400, u'0');
    EXPECT_EQ(decimalValue(huge), 0.0);
    EXPECT_EQ(decimalValue(u"-" + huge + u".5"), 0.0);
    // The explicit length keeps the NUL inside the string. The literal is split because \0
    // followed directly by 5 would be read as one octal escape.
    std::u16string withNul(u"4\0" u"5", 3);
    EXPECT_EQ(decimalValue(withNul), 4.0);
    // Unlike a text without digits, a written negative zero keeps its sign.
    EXPECT_TRUE(sameBits(decimalValue(u"-0"), -0.0));
}

TEST(DecimalValueTest, NumbersReadAsTheCLibraryRoundsThemBitForBit)
{
    // Includes values where rounding is delicate: 9007199254740993 is 2^53 + 1, halfway between
    // two doubles, and must go to the even one, 9007199254740992.
    const char16_t* texts[] = { u"0", u"12", u"-12", u"1.99", u"0.1", u"0.3", u"-0.0", u"-0", u"5.", u".25", u"-.5",
        u"3.333", u"8.25", u"123456789012345", u"1234567890123456", u"12345678901234.5", u"0.123456789012345",
        u"0.1234567890123456", u"9007199254740993", u"000000000000000001.5", u"999999999999999", u"4.00", u"0.005",
        u"1.005", u"2.675", u"1e300", u"1.7976931348623157e308", u"4.9e-324", u"2.2250738585072011e-308", u"1E+2",
        u"1e0000000000000000000003" };
    for (const char16_t* text : texts) {
        SCOPED_TRACE(vokString(text).toUtf8());
        double expected = libraryValue(text);
        double read = decimalValue(text);
        EXPECT_TRUE(sameBits(expected, read)) << expected << " read as " << read;
    }
    // The largest double, written out in 309 digits.
    std::u16string largest = u"17976931348623157" + std::u16string(292, u'0');
    EXPECT_TRUE(sameBits(decimalValue(largest), DBL_MAX));
    // Digits of every length up to 18 with the point anywhere, from a fixed sequence: both the
    // short path and the parser's.
    std::uint64_t state = 20090101;
    int differ = 0;
    for (int i = 0; i < 200000; ++i) {
        // Unsigned arithmetic wraps modulo 2^64, which is well defined, so every run tests the
        // same 200000 texts.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        int digits = 1 + static_cast<int>((state >> 33) % 18);
        std::u16string text = (state >> 20) % 4 == 0 ? u"-" : u"";
        // The remaining 57 bits hold at most 18 decimal digits. They are written lowest digit
        // first, and once they run out the loop appends zeros.
        std::uint64_t number = state >> 7;
        for (int d = 0; d < digits; ++d, number /= 10)
            text += static_cast<char16_t>(u'0' + number % 10);
        // Between 0 and all of the digits end up behind the point: with three digits the forms run
        // from 123. to .123. The point never lands before a minus sign, as at most the digits are
        // counted back from the end.
        text.insert(text.size() - static_cast<std::size_t>((state >> 40) % static_cast<std::uint64_t>(digits + 1)), 1, u'.');
        double expected = libraryValue(text);
        double read = decimalValue(text);
        // The counter moves only on a mismatch, because && skips it otherwise, and only the first
        // five mismatches are printed.
        if (!sameBits(expected, read) && ++differ <= 5)
            ADD_FAILURE() << vokString(text.c_str()).toUtf8() << ": " << expected << " read as " << read;
    }
    EXPECT_EQ(differ, 0);
}
}
