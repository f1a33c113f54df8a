/*
 * Checks the loan payment calculation twice: first as the plain function computeLoanEntry with
 * typed texts, then through the dialog's fields and buttons. Both routes share the warning texts
 * and expect the same 888.49 for 10000, 12 payments and rate 12. The dialog part runs inside the
 * modal loop, so its steps are queued before the dialog is shown and its results are checked after
 * it has closed.
 */
#include "sales/Shared_LoanCalculator.h"

#include "support/SetupScreenSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr char kAmountWarning[] = "Please enter a loan amount greater than zero";
constexpr char kPaymentsWarning[] = "Please enter a number of payments greater than zero";

TEST(LoanEntryTest, EntriesGiveThePaymentOrTheWarningThatRefusesThem)
{
    struct Case {
        const char16_t* amount;
        const char16_t* payments;
        const char16_t* rate;
        const char* payment;
        const char* warning;
    };
    // The rate is yearly and divided by twelve: 12 means 1% per payment, and one payment of 1000
    // at 6 comes to 1000 * 1.005 = 1005.00. A blank rate counts as zero, leaving 1000 / 4.
    // Payments lose their fraction, so 12.9 acts as 12, while 0.5 becomes 0 and is refused. With a
    // huge count only the interest remains: 1000 * 1% = 10.00.
    const Case cases[] = {
        { u"10000", u"12", u"12", "888.49", "" },
        { u"1000", u"4", u"0", "250.00", "" },
        { u"1000", u"4", u"", "250.00", "" },
        { u"1000", u"1", u"6", "1005.00", "" },
        { u"10000", u"12.9", u"12", "888.49", "" },
        { u"1000", u"99999999999999", u"12", "10.00", "" },
        { u"", u"12", u"12", "", kAmountWarning },
        { u"ABC", u"12", u"12", "", kAmountWarning },
        { u"-5", u"12", u"12", "", kAmountWarning },
        { u"1000", u"0", u"12", "", kPaymentsWarning },
        { u"1000", u"0.5", u"12", "", kPaymentsWarning },
        { u"1000", u"", u"12", "", kPaymentsWarning },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vokString(c.amount).toUtf8() + " / " + vokString(c.payments).toUtf8() + " / " + vokString(c.rate).toUtf8());
        LoanPaymentResult result = computeLoanEntry(c.amount, c.payments, c.rate);
        EXPECT_EQ(result.payment.toUtf8(), c.payment);
        EXPECT_EQ(result.warning.toUtf8(), c.warning);
    }
}

using Lines = std::vector<std::string>;

class LoanCalculatorTest : public testing::Test, protected setup_test::ScreenDriving {
protected:
    void TearDown() override { closeWindows(); }
};

// Calculate shows the payment, a refused entry warns and keeps the shown
// payment, Done closes the dialog.
TEST_F(LoanCalculatorTest, CalculateShowsThePaymentAndAWarningKeepsIt)
{
    std::string first;
    std::string afterWarning;
    bool disabled = false;
    // Must be queued before showModal, which does not return until Done has closed the dialog.
    m_driver.whenIdle([&] {
        auto* dialog = openDialog<Shared_LoanCalculator>();
        ASSERT_NE(dialog, nullptr);
        disabled = !dialog->getPaymentAmountField().isEnabled();
        dialog->getLoanAmountField().setText(u"10000");
        dialog->getPaymentsField().setText(u"12");
        dialog->getInterestRateField().setText(u"12");
        dialog->getButton(Shared_LoanCalculator::kCalculateCommand).fireAction();
        first = dialog->getPaymentAmountField().getText().toUtf8();
        dialog->getLoanAmountField().setText(u"0");
        dialog->getButton(Shared_LoanCalculator::kCalculateCommand).fireAction();
        afterWarning = dialog->getPaymentAmountField().getText().toUtf8();
        dialog->getButton(Shared_LoanCalculator::kDoneCommand).fireAction();
    });
    Shared_LoanCalculator dialog;
    (void)dialog.showModal(nullptr);
    EXPECT_TRUE(disabled) << "the payment is shown, not typed";
    EXPECT_EQ(first, "888.49");
    EXPECT_EQ(afterWarning, "888.49");
    // Exactly one box, from the refused 0; its caption is empty, hence the leading ": ".
    EXPECT_EQ(boxes(), (Lines { std::string(": ") + kAmountWarning }));
    EXPECT_TRUE(dialog.isClosed());
}

}
