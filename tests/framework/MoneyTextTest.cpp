/*
 * Checks that moneyText writes two decimals without grouping, drops the minus sign when the
 * rounded amount is zero, and gives 0.00 for infinities and nan.
 */
#include "framework/MoneyText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(MoneyTextTest, TwoDecimalsWithASignOnlyForWhatDoesNotRoundToZero)
{
    struct Case {
        double value;
        const char* text;
    };
    // The sign follows the rounded amount: -0.004999 becomes 0.00, while -0.006 becomes -0.01.
    const Case cases[] = {
        { 12.5, "12.50" },
        { -3, "-3.00" },
        { 0, "0.00" },
        { -0.0, "0.00" },
        { -0.001, "0.00" },
        { -0.004999, "0.00" },
        { -0.006, "-0.01" },
        { 10.004, "10.00" },
        { 0.005, "0.01" },
        { 1234567.891, "1234567.89" },
        { std::numeric_limits<double>::infinity(), "0.00" },
        { -std::numeric_limits<double>::infinity(), "0.00" },
        { std::numeric_limits<double>::quiet_NaN(), "0.00" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(moneyText(c.value).toUtf8(), c.text);
    }
}

}
