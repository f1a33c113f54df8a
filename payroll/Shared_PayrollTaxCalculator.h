#pragma once

// The payroll tax estimator: the withholding of one paycheck from a tax year, a payroll
// frequency, a filing status, a number of exemptions and the gross pay, through the payroll tax
// engine. Tax Tables opens the tax brackets setup.

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class vokDatabase;

// What the estimator was given, as typed and selected.
struct PayrollTaxEntry {
    vokString taxYear;
    vokString frequency; // the frequency combo's text, such as "Weekly"
    vokString filingStatus; // "Married" or "Single"
    vokString exemptions;
    vokString grossPay;
};

// What Calculate makes of the entries: the unrounded amounts, or the box that refuses them
// (warning, or the error of a missing federal table) with every amount 0.
struct PayrollTaxEstimate {
    vokString message;
    vokString caption;
    bool missingTable { false };
    double gross { 0.0 };
    double allowance { 0.0 };
    double taxable { 0.0 };
    double federal { 0.0 };
    double state { 0.0 };
    double local { 0.0 };
    double socialSecurity { 0.0 };
    double medicare { 0.0 };
    double disability { 0.0 };
    double otherTax { 0.0 };
    double net { 0.0 };
    bool ok() const { return message.length() == 0; }
};

PayrollTaxEstimate estimatePayrollTaxes(vokDatabase* database, const PayrollTaxEntry& entry);

class Shared_PayrollTaxCalculator : public vokDialog {
public:
    static constexpr int kCalculateCommand = 1;
    static constexpr int kCancelCommand = 2;
    static constexpr int kTaxTablesCommand = 3;

    // The shown amounts, in the order of the screen.
    enum Result {
        kFederal,
        kSocialSecurity,
        kMedicare,
        kState,
        kStateOther,
        kNet,
        kEmployerSocialSecurity,
        kEmployerMedicare,
        kUnemployment,
        kResultCount,
    };

    Shared_PayrollTaxCalculator();
    ~Shared_PayrollTaxCalculator() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    // Reads the entries anew and shows the amounts, or shows the box that refuses them and leaves
    // the amounts as they were.
    void calculate();
    void openTaxTables();

    vokTextField& getTaxYearField() { return m_taxYearField; }
    vokComboBox& getFrequencyCombo() { return m_frequencyCombo; }
    vokComboBox& getFilingStatusCombo() { return m_filingStatusCombo; }
    vokTextField& getExemptionsField() { return m_exemptionsField; }
    vokTextField& getGrossPayField() { return m_grossPayField; }
    vokLabel& getResult(Result result) { return m_results[result]; }
    vokButton& getButton(int command);

private:
    vokLabel m_captions[17];
    vokTextField m_taxYearField;
    vokComboBox m_frequencyCombo;
    vokComboBox m_filingStatusCombo;
    vokTextField m_exemptionsField;
    vokTextField m_grossPayField;
    vokLabel m_results[kResultCount];
    vokButton m_taxTablesButton;
    vokButton m_calculateButton;
    vokButton m_cancelButton;
};
