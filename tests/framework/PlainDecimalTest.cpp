#include "framework/PlainDecimal.h"

#include <gtest/gtest.h>

#include <cmath>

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

}
