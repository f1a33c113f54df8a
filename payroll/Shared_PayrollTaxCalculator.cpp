/*
 * Estimates net pay from typed figures and shows it with the taxes withheld. estimatePayrollTaxes
 * does the work without touching a widget: it checks the entry, reads the year's tables and
 * returns either a message or the amounts, so the dialog only gathers texts, calls it and displays
 * what comes back. Frequency and status names become the one-letter codes that the bracket setup
 * dialog gives its rows. That dialog can be opened from here to fill in a missing table.
 */
#include "payroll/Shared_PayrollTaxCalculator.h"

#include "framework/Event.h"
#include "framework/MoneyText.h"
#include "framework/PlainDecimal.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "payroll/PayrollTax.h"
#include "payroll/Shared_PayrollTaxBracketsSetup.h"
#include "widgets/StockDialogParts.h"


namespace {

constexpr int kRight = 2;
constexpr int kCentred = 4;
constexpr int kMostExemptions = 999;
constexpr DecimalBounds kGrossBounds { 0.0, 999999999999.0, 6 };

constexpr char16_t kMissingSelection[] = u"Missing selection";

// One table feeds both the combo and the lookup in frequencyCode, so each text offered has a code.
// The codes must agree with those of the bracket setup: Every other week here and Bi-Weekly there
// are both B.
struct FrequencyName {
    const char16_t* text;
    const char16_t* code;
};
constexpr FrequencyName kFrequencies[] = {
    { u"Weekly", u"W" },
    { u"Every other week", u"B" },
    { u"Twice a month", u"S" },
    { u"Monthly", u"M" },
    { u"Quarterly", u"Q" },
    { u"Annually", u"A" },
};

bool sameIgnoringCase(vokString first, vokString second)
{
    return first.toLower().equals(second.toLower());
}

// An empty or unknown text gives an empty string, which estimatePayrollTaxes treats as no choice
// made.
vokString frequencyCode(const vokString& text)
{
    for (const FrequencyName& frequency : kFrequencies) {
        if (sameIgnoringCase(text, frequency.text))
            return frequency.code;
    }
    return vokString();
}

// The typed count of exemptions: empty is 0; false for anything but a whole number from 0.
bool readExemptions(const vokString& text, int& count)
{
    long long value = 0;
    if (!readPlainWholeNumber(text, { 0, kMostExemptions, 0 }, value))
        return false;
    count = static_cast<int>(value);
    return true;
}

// Carries only the message and its caption. The missing table case sets its flag afterwards on the
// returned value.
PayrollTaxEstimate refused(const vokString& message, const vokString& caption)
{
    PayrollTaxEstimate estimate;
    estimate.message = message;
    estimate.caption = caption;
    return estimate;
}
}

// The first failed check returns, and the database is asked for tables only after the typed values
// have been read. Test ok() before using the amounts, since a refusal does not fill them.
PayrollTaxEstimate estimatePayrollTaxes(vokDatabase* database, const PayrollTaxEntry& entry)
{
    TaxYearCheck year = checkTaxYear(entry.taxYear);
    if (!year.ok())
        return refused(year.warning, year.caption);
    vokString frequency = frequencyCode(entry.frequency);
    if (frequency.length() == 0)
        return refused(u"Please select the payroll frequency.", kMissingSelection);
    if (entry.filingStatus.length() == 0)
        return refused(u"Please select a filing status.", kMissingSelection);
    double gross = 0.0;
    // The bounds let 0 through, so the second test is what refuses a gross pay of zero.
    if (!readPlainDecimal(entry.grossPay, kGrossBounds, gross) || !(gross > 0.0))
        return refused(u"Please enter the gross pay amount!", u"No pay is specified");
    int exemptions = 0;
    if (!readExemptions(entry.exemptions, exemptions))
        return refused(u"Please enter the number of exemptions as a whole number of 0 or more.", u"Invalid Exemption Count");
    // Any status other than Married counts as single; the combo offers just these two.
    vokString status = sameIgnoringCase(entry.filingStatus, u"Married") ? u"M" : u"S";
    vokString taxYear = entry.taxYear;
    taxYear.trim();

    // Only the federal brackets are required here. State and local ones are not tested, so their
    // absence does not refuse the estimate at this point.
    if (hasTaxBrackets(database, taxYear, u"F", frequency, status) != 1) {
        PayrollTaxEstimate missing = refused(u"The tax table required to calculate the payroll taxes for the entered year, marital "
                                             u"status, and payroll cycle has not been setup. To do so, click on the Setup Tax Tables "
                                             u"button",
            u"Missing tax table");
        // Makes calculate show an error instead of a warning.
        missing.missingTable = true;
        return missing;
    }
    PayrollTaxEstimate estimate;
    estimate.gross = gross;
    // Has to run before the taxable amount is worked out, because it fills estimate.allowance.
    getWithholdingAllowanceAmount(database, estimate.allowance, taxYear, exemptions, frequency);
    estimate.taxable = gross - estimate.allowance;
    computeBracketTax(database, estimate.federal, taxYear, estimate.taxable, u"F", frequency, status);
    computeBracketTax(database, estimate.state, taxYear, estimate.taxable, u"S", frequency, status);
    computeBracketTax(database, estimate.local, taxYear, estimate.taxable, u"L", frequency, status);
    computeOtherPayrollTaxes(database, estimate.socialSecurity, estimate.medicare, estimate.disability, estimate.otherTax, taxYear,
        estimate.taxable, 0.0);
    // The allowance lowers the taxable amount but is still paid out, so it is added back at the
    // end. With a gross of 1000, an allowance of 100 and taxes of 150 in all, taxable is 900 and
    // net is 900 - 150 + 100 = 850, the same as 1000 - 150.
    estimate.net = estimate.taxable - estimate.federal - estimate.state - estimate.local - estimate.socialSecurity
        - estimate.medicare - estimate.disability - estimate.otherTax + estimate.allowance;
    return estimate;
}

Shared_PayrollTaxCalculator::Shared_PayrollTaxCalculator()
{
    setDefaultButton(m_cancelButton);
    setCancelButton(m_cancelButton);
}

Shared_PayrollTaxCalculator::~Shared_PayrollTaxCalculator() = default;

// Any command other than calculate or tax tables gives the cancel button.
vokButton& Shared_PayrollTaxCalculator::getButton(int command)
{
    if (command == kCalculateCommand)
        return m_calculateButton;
    return command == kTaxTablesCommand ? m_taxTablesButton : m_cancelButton;
}

void Shared_PayrollTaxCalculator::buildUI(WindowEvent&)
{
    setSize(500, 600);
    setCentered(1);
    setTitle(u"LBL_Payroll_Tax_Estimator");
    setUpButton(m_calculateButton, this, u"LBL_Calculate", kCalculateCommand, u"\\button_ok.gif");
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif");
    setUpButton(m_taxTablesButton, this, u"LBL_Tax_Tables", kTaxTablesCommand, u"\\button_tabularreport.gif");
    for (const FrequencyName& frequency : kFrequencies)
        m_frequencyCombo.addItem(frequency.text, vokString(), 1);
    for (const char16_t* status : { u"Single", u"Married" })
        m_filingStatusCombo.addItem(status, vokString(), 1);
    for (vokLabel& result : m_results)
        result.setBorders(1);

    vokTablePanel* pane = getContentPane();
    if (!pane)
        return;
    int h = theApplication.getRowHeight();
    pane->setInsets(20, 20, 20, 20);
    for (int width : { vokTablePanel::kFillSize, 130, 130 })
        pane->addColumn(width);
    // Rows run from 0 to 23, and 1, 11, 13, 15, 19 and 21 are narrow gaps. The row numbers in
    // captions and resultRows are written out to skip them, so inserting a row means shifting
    // both.
    for (int height : { h, 10, h, h, h, h, h, h, h, h, h, 10, h, 10, h, 10, h, h, h, 10, h, 10, h, h })
        pane->addRow(height);

    struct Caption {
        const char16_t* text;
        int row;
        int alignment;
        int span;
    };
    const Caption captions[17] = {
        { u"LBL_Tax_Year:", 0, kRight, 1 },
        { u"LBL_Payroll_Cycle:", 2, kRight, 1 },
        { u"LBL_Marital_Status:", 3, kRight, 1 },
        { u"LBL_Exemption_Count:", 4, kRight, 1 },
        { u"LBL_Gross_Pay:", 5, kRight, 1 },
        { u"LBL_Federal_Withholding:", 6, kRight, 1 },
        { u"LBL_Social_Security:", 7, kRight, 1 },
        { u"LBL_Medicare:", 8, kRight, 1 },
        { u"LBL_State_Withholding:", 9, kRight, 1 },
        { u"LBL_State_Other_Taxes:", 10, kRight, 1 },
        { u"LBL_Net_Pay:", 12, kRight, 1 },
        { u"LBL_Employer_Dues", 14, kCentred, 3 },
        { u"LBL_Social_Security:", 16, kRight, 1 },
        { u"LBL_Medicare:", 17, kRight, 1 },
        { u"LBL_Unemployment_Taxes:", 18, kRight, 1 },
        { u"LBL_This_payroll_tax_estimator_is_not_intended_to_be_a_substitute", 22, kCentred, 3 },
        { u"LBL_for_a_professional_tax_service,_use_at_your_own_risk", 23, kCentred, 3 },
    };
    for (int index = 0; index < 17; ++index) {
        m_captions[index].setText(captions[index].text);
        m_captions[index].setAlignment(captions[index].alignment);
        pane->add(&m_captions[index], 0, captions[index].row, captions[index].span, 1, 0);
    }
    pane->add(&m_taxYearField, 1, 0, 1, 1, 0);
    pane->add(&m_taxTablesButton, 2, 0, 1, 1, 0);
    pane->add(&m_frequencyCombo, 1, 2, 2, 1, 0);
    pane->add(&m_filingStatusCombo, 1, 3, 2, 1, 0);
    pane->add(&m_exemptionsField, 1, 4, 1, 1, 0);
    pane->add(&m_grossPayField, 1, 5, 1, 1, 0);
    // The order is that of the shown array in calculate, and the two must change together: index 5
    // is net pay in both, here on row 12.
    const int resultRows[kResultCount] = { 6, 7, 8, 9, 10, 12, 16, 17, 18 };
    for (int index = 0; index < kResultCount; ++index)
        pane->add(&m_results[index], 1, resultRows[index], 1, 1, 0);
    pane->add(&m_calculateButton, 1, 20, 1, 1, 0);
    pane->add(&m_cancelButton, 2, 20, 1, 1, 0);
}

void Shared_PayrollTaxCalculator::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kCalculateCommand:
        calculate();
        return;
    case kCancelCommand:
        requestClose();
        return;
    case kTaxTablesCommand:
        openTaxTables();
        return;
    default:
        return;
    }
}

// A refusal returns before any label is set, so the figures of an earlier run stay on show.
void Shared_PayrollTaxCalculator::calculate()
{
    PayrollTaxEntry entry { m_taxYearField.getText(), m_frequencyCombo.getSelectedText(), m_filingStatusCombo.getSelectedText(),
        m_exemptionsField.getText(), m_grossPayField.getText() };
    PayrollTaxEstimate estimate = estimatePayrollTaxes(theApplication.getDatabase(), entry);
    if (!estimate.ok()) {
        if (estimate.missingTable)
            showError(estimate.message, estimate.caption, 0);
        else
            showWarning(estimate.message, estimate.caption, 0);
        return;
    }
    // Other taxes and disability share one line: 7.50 and 12.50 show as 20.00. Social security and
    // Medicare appear twice, since the employer rows repeat the employee's amounts.
    const double shown[kResultCount] = { estimate.federal, estimate.socialSecurity, estimate.medicare, estimate.state,
        estimate.otherTax + estimate.disability, estimate.net, estimate.socialSecurity, estimate.medicare, 0.0 };
    for (int index = 0; index < kResultCount; ++index)
        m_results[index].setText(moneyText(shown[index]));
}

// The setup dialog lives only for this call. Nothing is recalculated afterwards, so changed tables
// show in the results only after the next Calculate.
void Shared_PayrollTaxCalculator::openTaxTables()
{
    Shared_PayrollTaxBracketsSetup setup;
    runDialog(setup, this);
}
