#include "framework/PlainDecimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

TEST(PlainDecimalTest, OnlyFinitePlainDecimalsWithinTheBoundsPassAndReadAsTheirValue)
{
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
    const DecimalBounds counter { 0, 999'999'999'999'999, 0 };
    const DecimalBounds anyWhole { -1e12, 1e12, kAnyDecimals };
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

TEST(DecimalValueTest, ReadsWhatToDoubleReadsBitForBit)
{
    const char16_t* texts[] = { u"0", u"12", u"-12", u"+7", u"1.99", u"0.1", u"0.3", u"-0.0", u"-0", u"5.", u".25", u"+.5",
        u"-.5", u"3.333", u"8.25", u"123456789012345", u"1234567890123456", u"12345678901234.5", u"0.123456789012345",
        u"0.1234567890123456", u"9007199254740993", u"000000000000000001.5", u"999999999999999", u"", u".", u"-", u"+",
        u" 12", u"12 ", u"1e3", u"1E-2", u"0x1A", u"inf", u"nan", u"12abc", u"1.2.3", u"1,5", u"--5", u"\u0661", u"2.5e",
        u"4.00", u"0.005", u"1.005", u"2.675" };
    for (const char16_t* text : texts) {
        vokString value(text);
        SCOPED_TRACE(value.toUtf8());
        double expected = value.toDouble();
        double read = decimalValue(value);
        EXPECT_EQ(std::memcmp(&expected, &read, sizeof(double)), 0) << expected << " read as " << read;
    } // Digits of every length up to 15 with the point anywhere, from a fixed sequence.
    std::uint64_t state = 20090101;
    int differ = 0;
    for (int i = 0; i < 200000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        int digits = 1 + static_cast<int>((state >> 33) % 15);
        std::u16string text = (state >> 20) % 4 == 0 ? u"-" : u"";
        std::uint64_t number = state >> 7;
        for (int d = 0; d < digits; ++d, number /= 10)
            text += static_cast<char16_t>(u'0' + number % 10);
        text.insert(text.size() - static_cast<std::size_t>((state >> 40) % static_cast<std::uint64_t>(digits + 1)), 1, u'.');
        vokString value(text.c_str());
        double expected = value.toDouble();
        double read = decimalValue(value);
        if (std::memcmp(&expected, &read, sizeof(double)) != 0 && ++differ <= 5)
            ADD_FAILURE() << value.toUtf8() << ": " << expected << " read as " << read;
    }
    EXPECT_EQ(differ, 0);
}
}
