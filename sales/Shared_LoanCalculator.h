#pragma once

// The loan payment calculator: the monthly payment of a loan from its amount, its yearly interest
// rate in percent and its number of monthly payments. It reads and writes no table.

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

// What Calculate makes of the three entries: the payment as shown (two decimals), or the warning
// that refuses them (the payment is then empty).
struct LoanPaymentResult {
    vokString payment;
    vokString warning;
};

LoanPaymentResult computeLoanEntry(const vokString& amountText, const vokString& paymentsText, const vokString& rateText);

class Shared_LoanCalculator : public vokDialog {
public:
    static constexpr int kCalculateCommand = 1;
    static constexpr int kDoneCommand = 2;

    Shared_LoanCalculator();
    ~Shared_LoanCalculator() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    // Reads the entries anew and shows the payment, or warns and leaves the payment as it was.
    void calculate();

    vokTextField& getInterestRateField() { return m_interestRateField; }
    vokTextField& getLoanAmountField() { return m_loanAmountField; }
    vokTextField& getPaymentsField() { return m_paymentsField; }
    vokTextField& getPaymentAmountField() { return m_paymentAmountField; }
    vokButton& getButton(int command) { return command == kCalculateCommand ? m_calculateButton : m_doneButton; }

private:
    vokLabel m_loanAmountLabel;
    vokLabel m_paymentsLabel;
    vokLabel m_interestRateLabel;
    vokLabel m_paymentAmountLabel;
    vokTextField m_interestRateField;
    vokTextField m_loanAmountField;
    vokTextField m_paymentsField;
    vokTextField m_paymentAmountField;
    vokButton m_calculateButton;
    vokButton m_doneButton;
};
