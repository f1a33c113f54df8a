/*
 * Checks the two rules that turn a line's quantity, price, tax rate and discount into amounts. One
 * works on the numbers of a stored line, the other on the cell texts of a screen row, where it may
 * also derive the percent from a typed amount. The last test feeds the percent derived by the row
 * rule into the stored rule and expects the same amounts from both.
 */
#include "sales/DocumentLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(DocumentLinesTest, StoredLineRule)
{
    struct Case {
        const char* name;
        double quantity, price, taxRate, percent, storedDiscount;
        double discount, tax, total;
    };
    // The total is gross plus tax minus discount, with tax on the full gross: 10 * 10 = 100, tax
    // 8.25, discount 10, total 98.25. For the negative gross, -20 - 2 - 2 gives -24.
    const Case cases[] = {
        { "no gross keeps the stored amount", 0, 10, 8, 10, 5, 5, 0, -5 },
        { "a negative gross ignores the percent", -2, 10, 10, 10, 2, 2, -2, -24 },
        { "a percent replaces the stored amount", 5, 10, 0, 10, 3, 5, 0, 45 },
        { "tax is on the gross before the discount", 10, 10, 8.25, 10, 0, 10, 8.25, 98.25 },
        { "a NaN percent keeps the stored amount", 1, 10, 0, std::numeric_limits<double>::quiet_NaN(), 1, 1, 0, 9 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The discount goes in as the stored amount and comes back as the one that counts. Tax and
        // total start at -1, so an output left unwritten fails the check.
        double discount = c.storedDiscount, tax = -1, total = -1;
        computeLineAmounts(c.quantity, c.price, c.taxRate, c.percent, discount, tax, total);
        EXPECT_DOUBLE_EQ(discount, c.discount);
        EXPECT_DOUBLE_EQ(tax, c.tax);
        EXPECT_DOUBLE_EQ(total, c.total);
    }
}

TEST(DocumentLinesTest, RowRule)
{
    struct Case {
        const char* name;
        RowCells cells;
        bool derived;
        const char* percentText;
        double discount, total;
    };
    // The derived percent is rounded to two decimals and then applied: 1.00 of 3.00 becomes 33.33,
    // and 33.33 percent of 3.00 is 0.9999, not the typed 1.00. That is why the total is 2.0001.
    const Case cases[] = {
        { "an amount without a percent becomes a percent", { u"3", u"1.00", u"0", u"", u"1.00" }, true, "33.33", 0.9999, 2.0001 },
        { "an amount on a zero gross is dropped", { u"0", u"5", u"0", u"0", u"4" }, false, "0", 0, 0 },
        { "an amount on a negative gross is dropped", { u"-1", u"5", u"0", u"", u"4" }, false, "", 0, -5 },
        { "a percent wins over a typed amount", { u"2", u"10", u"10", u"25", u"1" }, false, "25", 5, 17 },
        { "text that is no number counts as 0", { u"x", u"10", u"y", u"", u"" }, false, "", 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowAmounts amounts = rowRecalculation(c.cells);
        EXPECT_EQ(amounts.percentDerived, c.derived);
        EXPECT_EQ(amounts.discountPercentText.toUtf8(), c.percentText);
        EXPECT_NEAR(amounts.discount, c.discount, 1e-12);
        EXPECT_NEAR(amounts.total, c.total, 1e-12);
    }
}

TEST(DocumentLinesTest, TheTwoRulesAgreeOnceTheRowRuleHasRun)
{
    RowAmounts row = rowRecalculation({ u"3", u"1.00", u"8", u"", u"1.00" });
    double discount = 1.00, tax = 0, total = 0;
    // Both sides work from 33.33 percent: discount 0.9999, tax 0.24, total 2.2401. With the typed
    // 1.00 in place of the percent they would differ by 0.0001.
    computeLineAmounts(3, 1.00, 8, row.discountPercentText.toDouble(), discount, tax, total);
    EXPECT_DOUBLE_EQ(discount, row.discount);
    EXPECT_DOUBLE_EQ(tax, row.tax);
    EXPECT_DOUBLE_EQ(total, row.total);
    // Sums add unrounded values: three lines of a third make 1.00, though each shows 0.33.
    double sum = 0;
    for (int i = 0; i < 3; ++i)
        sum += rowRecalculation({ u"1", u"0.333333333", u"0", u"", u"" }).total;
    EXPECT_EQ(vokString(sum, 2).toUtf8(), "1.00");
    EXPECT_EQ(vokString(sum / 3, 2).toUtf8(), "0.33");
}

}
