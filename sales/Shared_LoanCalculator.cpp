/*
 * Turns three typed entries into a monthly payment shown in a small dialog. A press of Calculate
 * arrives in actionPerformed, which runs calculate; that hands the raw texts to computeLoanEntry,
 * which checks them, calls computeLoanPayment and returns either a formatted payment or a warning.
 * The checking works on texts alone and needs no window, so the dialog's part is to fetch the
 * fields and show the outcome.
 */
#include "sales/Shared_LoanCalculator.h"

#include "common/IdentityKeys.h"
#include "framework/Event.h"
#include "framework/MoneyText.h"
#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

#include <climits>
#include <cmath>

namespace {

constexpr int kRightAligned = 2;

}

LoanPaymentResult computeLoanEntry(const vokString& amountText, const vokString& paymentsText, const vokString& rateText)
{
    LoanPaymentResult result;
    double amount = amountText.toDouble();
    // Written as a negated comparison so that a NaN is refused as well; amount <= 0.0 would let it
    // through.
    if (!(amount > 0.0)) {
        result.warning = u"Please enter a loan amount greater than zero";
        return result;
    }
    // Toward zero; a count beyond what an int holds is held at its largest.
    double payments = std::trunc(paymentsText.toDouble());
    // Tested after truncation: 0.9 has become 0 and is refused, while 1.9 counts as 1 payment.
    if (!(payments >= 1.0)) {
        result.warning = u"Please enter a number of payments greater than zero";
        return result;
    }
    // The comparison has to come before the cast, because converting a double that is out of range
    // for an int is undefined behaviour.
    int count = payments >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(payments);
    double payment = 0.0;
    computeLoanPayment(amount, rateText.toDouble(), count, payment);
    result.payment = moneyText(payment);
    return result;
}

Shared_LoanCalculator::Shared_LoanCalculator()
{
    setDefaultButton(m_doneButton);
    setCancelButton(m_doneButton);
}

Shared_LoanCalculator::~Shared_LoanCalculator() = default;

void Shared_LoanCalculator::buildUI(WindowEvent&)
{
    setSize(450, 180);
    setTitle(u"LBL_Payment_Calculator");
    setCentered(1);
    setUpButton(m_calculateButton, this, u"LBL_Calculate", kCalculateCommand, u"\\button_calculator.gif");
    setUpButton(m_doneButton, this, u"LBL_Done", kDoneCommand, u"\\button_close.gif");
    // This field shows a result, so it takes no typing; calculate fills it.
    m_paymentAmountField.setEnabled(0);

    vokTablePanel* pane = getContentPane();
    if (!pane)
        return;
    pane->setInsets(20, 20, 20, 20);
    // Column 0 takes the labels and the spare width, column 1 the fields, column 2 is a 10-wide
    // gap and column 3 holds the buttons.
    for (int width : { vokTablePanel::kFillSize, 100, 10, 110 })
        pane->addColumn(width);
    for (int row = 0; row < 4; ++row)
        pane->addRow(25);
    struct Line {
        vokLabel& label;
        const char16_t* text;
        vokTextField& field;
    };
    const Line lines[] = {
        { m_loanAmountLabel, u"LBL_Loan_Amount:", m_loanAmountField },
        { m_paymentsLabel, u"LBL_Number_Of_Payments:", m_paymentsField },
        { m_interestRateLabel, u"LBL_Interest_Rate:", m_interestRateField },
        { m_paymentAmountLabel, u"LBL_Payment_Amount:", m_paymentAmountField },
    };
    int row = 0;
    // The position in the array is the grid row, so reordering the entries reorders the form.
    for (const Line& line : lines) {
        line.label.setText(line.text);
        line.label.setAlignment(kRightAligned);
        pane->add(&line.label, 0, row, 1, 1, 0);
        pane->add(&line.field, 1, row, 1, 1, 0);
        ++row;
    }
    pane->add(&m_calculateButton, 3, 0, 1, 1, 0);
    pane->add(&m_doneButton, 3, 1, 1, 1, 0);
}

void Shared_LoanCalculator::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kCalculateCommand)
        calculate();
    else if (event.sourceId == kDoneCommand)
        requestClose();
}

void Shared_LoanCalculator::calculate()
{
    LoanPaymentResult result = computeLoanEntry(m_loanAmountField.getText(), m_paymentsField.getText(),
        m_interestRateField.getText());
    if (result.warning.length() > 0) {
        showWarning(result.warning, vokString(), 0);
        return;
    }
    m_paymentAmountField.setText(result.payment);
}
