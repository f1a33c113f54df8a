#include "bank/WBANKTRANSACTION.h"

#include <gtest/gtest.h>

namespace {

TEST(WBANKTRANSACTIONTest, DefaultsAndCopiesAreIndependent)
{
    WBANKTRANSACTION row;
    EXPECT_EQ(row.amount.toUtf8(), "0");
    EXPECT_EQ(row.posted.toUtf8(), "N");
    for (const vokString* field : { &row.transDate, &row.transNo, &row.transType, &row.paidTo, &row.description, &row.category })
        EXPECT_EQ(field->length(), 0);

    row.paidTo = u"Utility Co";
    WBANKTRANSACTION copy(row);
    WBANKTRANSACTION assigned;
    assigned = row;
    copy.paidTo = u"Other";
    assigned.amount = u"5";
    EXPECT_EQ(row.paidTo.toUtf8(), "Utility Co");
    EXPECT_EQ(row.amount.toUtf8(), "0");
    EXPECT_EQ(assigned.paidTo.toUtf8(), "Utility Co");
}

TEST(WBANKTRANSACTIONTest, AmountsCountAndShowAsNumbersWithTwoDecimals)
{
    struct Case {
        const char16_t* stored;
        double value;
        const char* shown;
    };
    const Case cases[] = {
        { u"", 0.0, "0.00" },
        { u"abc", 0.0, "0.00" },
        { u"12.5", 12.5, "12.50" },
        { u"1,234.50", 1.0, "1.00" },
        { u" 7", 7.0, "7.00" },
        { u"-3", -3.0, "-3.00" },
        { u"inf", 0.0, "0.00" },
        { u"nan", 0.0, "0.00" },
        { u"1e400", 0.0, "0.00" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vokString(c.stored).toUtf8());
        EXPECT_DOUBLE_EQ(bankAmountValue(c.stored), c.value);
        EXPECT_EQ(bankAmountText(c.stored).toUtf8(), c.shown);
    }
}

TEST(WBANKTRANSACTIONTest, TypeAndPostedTestsOfTheTotalsAndOfTheDisplay)
{
    struct Case {
        const char16_t* type;
        bool withdrawal; // for the totals
        const char* shown;
    };
    const Case types[] = {
        { u"W", true, "DEBIT" },
        { u"w", true, "DEBIT" },
        { u" W ", true, "DEBIT" },
        { u"D", false, "DEPOSIT" },
        { u"d", false, "DEPOSIT" },
        { u" D", false, "DEBIT" },
        { u"", false, "DEBIT" },
        { u"X", false, "DEBIT" },
    };
    for (const Case& c : types) {
        SCOPED_TRACE("type '" + vokString(c.type).toUtf8() + "'");
        EXPECT_EQ(countsAsWithdrawal(c.type), c.withdrawal);
        EXPECT_EQ(transactionTypeText(c.type).toUtf8(), c.shown);
    }

    struct Posted {
        const char16_t* posted;
        bool counted;
        bool shown;
    };
    const Posted flags[] = {
        { u"Y", true, true },
        { u"y", true, true },
        { u" Y", true, false },
        { u"N", false, false },
        { u"", false, false },
    };
    for (const Posted& c : flags) {
        SCOPED_TRACE("posted '" + vokString(c.posted).toUtf8() + "'");
        EXPECT_EQ(countsAsPosted(c.posted), c.counted);
        EXPECT_EQ(showsAsPosted(c.posted), c.shown);
    }
}

}
