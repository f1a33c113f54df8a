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

class RegisterRowsTest : public BankTest { };

TEST_P(RegisterRowsTest, TheAccountsRowsOfTheRangeInDateOrder)
{
    REQUIRE_DATABASE();
    struct Stored {
        const char16_t* account;
        const char16_t* date;
        const char16_t* number;
        const char16_t* type;
        const char16_t* amount;
        const char16_t* posted;
    };
    const Stored stored[] = {
        { u"7", u"20250315", u"103", u"W", u"30", u"Y" },
        { u"7", u"20250301", u"101", u"D", u"100", u"Y" },
        { u"7", u"20250310", u"102", u"D", u"50", u"N" },
        { u"7", u"20250228", u"100", u"D", u"999", u"Y" }, // before the range
        { u"7", u"20250401", u"104", u"W", u"999", u"Y" }, // after it
        { u"8", u"20250305", u"200", u"W", u"999", u"Y" }, // another account
    };
    for (const Stored& s : stored) {
        ASSERT_TRUE(addRow(db(), u"bank_transactions",
            { { u"identityaccountno", s.account }, { u"transdate", s.date }, { u"transno", s.number }, { u"transtype", s.type },
                { u"transamount", s.amount }, { u"posted", s.posted }, { u"paidto", u"" } }));
    }
    std::vector<WBANKTRANSACTION> rows;
    ASSERT_TRUE(readRegisterRows(&db(), u"7", u"20250301", u"20250331", rows));
    std::vector<std::string> numbers;
    for (const WBANKTRANSACTION& r : rows)
        numbers.push_back(r.transNo.toUtf8() + " " + r.transDate.toUtf8() + " " + r.transType.toUtf8() + " " + r.amount.toUtf8());
    EXPECT_EQ(numbers, (std::vector<std::string> { "101 20250301 D 100", "102 20250310 D 50", "103 20250315 W 30" }));

    expectTotals(totalsOf(rows), 150, 30, 120, 70);
    ASSERT_TRUE(readRegisterRows(&db(), u"9", u"20250301", u"20250331", rows));
    expectTotals(totalsOf(rows), 0, 0, 0, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, RegisterRowsTest, testing::ValuesIn(allEngines()), engineName);

}
