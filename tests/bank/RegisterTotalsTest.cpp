/*
 * Checks totalsOf on rows built in memory, comparing its four figures with those worked out by
 * hand for each case.
 */
#include "bank/RegisterTotals.h"

#include "BankTestSupport.h"

namespace {

WBANKTRANSACTION row(const char16_t* type, const char16_t* amount, const char16_t* posted)
{
    WBANKTRANSACTION transaction;
    transaction.transType = type;
    transaction.amount = amount;
    transaction.posted = posted;
    return transaction;
}

void expectTotals(const RegisterTotals& totals, double deposits, double withdrawals, double current, double posted)
{
    EXPECT_DOUBLE_EQ(totals.totalDeposits, deposits);
    EXPECT_DOUBLE_EQ(totals.totalWithdrawals, withdrawals);
    EXPECT_DOUBLE_EQ(totals.currentBalance, current);
    EXPECT_DOUBLE_EQ(totals.postedBalance, posted);
}

TEST(RegisterTotalsTest, DepositsLessWithdrawalsOverAllRowsAndOverThePostedOnes)
{
    struct Case {
        const char* name;
        std::vector<WBANKTRANSACTION> rows;
        double deposits, withdrawals, current, posted;
    };
    // A balance is deposits less withdrawals, and the posted one takes only rows flagged Y: in the
    // second case 150 - 30 gives 120 and 100 - 30 gives 70. Any type but W counts as a deposit, so
    // in the fourth case x and the empty type add 4 + 1 = 5, while the posted rows give 4 - 10 =
    // -6.
    const Case cases[] = {
        { "no rows", {}, 0, 0, 0, 0 },
        { "posted and unposted", { row(u"D", u"100", u"Y"), row(u"D", u"50", u"N"), row(u"W", u"30", u"Y") }, 150, 30, 120, 70 },
        { "a new unposted withdrawal",
            { row(u"D", u"100", u"Y"), row(u"D", u"50", u"N"), row(u"W", u"30", u"Y"), row(u"W", u"25.5", u"N") }, 150, 55.5,
            94.5, 70 },
        { "types and flags in any case and with spaces", { row(u" w ", u"10", u" y"), row(u"x", u"4", u"Y"), row(u"", u"1", u"N") },
            5, 10, -5, -6 },
        { "amounts that are no numbers count 0", { row(u"D", u"abc", u"Y"), row(u"W", u"", u"Y"), row(u"D", u"inf", u"Y") }, 0, 0,
            0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectTotals(totalsOf(c.rows), c.deposits, c.withdrawals, c.current, c.posted);
    }
}

}
