#pragma once

// The tax tables of one tax year: the income tax brackets of each payroll frequency, tax type and
// filing status (edited one at a time in a Shared_PayrollTaxBracket), the annual amount of one
// withholding allowance, spread over the eight frequencies, and the rates and yearly ceilings of
// the four flat taxes. A write that fails shows the database's error and keeps what was typed.
// The brackets are written as each is edited; while the allowance or a flat tax holds typing not
// saved, Escape leaves it and the close box asks whether to save it.

#include "framework/vokDialog.h"
#include "payroll/TaxTables.h"
#include "framework/vokSelectionHandler.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokRadioButton.h"
#include "widgets/vokTextField.h"

class Shared_PayrollTaxBracketsSetup : public vokDialog, public vokSelectionHandler {
public:
    static constexpr int kSaveCommand = 1;
    static constexpr int kDoneCommand = 2;
    static constexpr int kRetrieveCommand = 3;
    static constexpr int kAddCommand = 4;
    static constexpr int kModifyCommand = 5;
    static constexpr int kDeleteCommand = 6;

    static constexpr int kFederal = 50;
    static constexpr int kState = 51;
    static constexpr int kLocal = 52;
    static constexpr int kDaily = 61;
    static constexpr int kAnnually = 68;

    enum Field {
        kTaxYearField,
        kExemptionField,
        kSocialSecurityRateField,
        kFieldCount = kSocialSecurityRateField + kFlatTaxFieldCount,
    };

    // The year and codes of a complete selection.
    struct BracketSelection {
        vokString taxYear;
        vokString frequency;
        vokString taxType;
        vokString maritalStatus;
    };

    Shared_PayrollTaxBracketsSetup();
    ~Shared_PayrollTaxBracketsSetup() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void selectionChanged(SelectionEvent& event) override;
    bool holdsUnsavedWork() override;
    bool saveUnsavedWork() override;

    // False after the one warning that refuses the selection.
    bool getBracketSelection(BracketSelection& selection);
    void retrieveTaxTables();
    void loadTaxBrackets(const BracketSelection& selection);
    void addTaxBracket();
    void modifyTaxBracket();
    void deleteTaxBracket();
    // Writes the year's allowance and flat taxes and closes; a failed write warns and keeps the
    // dialog open with what was typed.
    void saveTaxTables();

    vokTable& getGrid() { return m_grid; }
    vokTextField& getField(int field) { return m_fields[field]; }
    vokComboBox& getFilingStatusCombo() { return m_filingStatusCombo; }
    vokRadioButton& getTaxTypeGroup() { return m_taxTypeGroup; }
    vokRadioButton& getFrequencyGroup() { return m_frequencyGroup; }
    vokButton& getButton(int command) { return m_buttons[command - 1]; }

private:
    void clearBrackets();
    void enableBracketButtons(int enabled);
    void reopenGrid();
    // Runs the bracket editor over the texts; true with the accepted texts in them.
    bool editBracket(vokString& start, vokString& end, vokString& rate);
    // The amounts into the current row, then the grid's changes to the table.
    bool writeAmounts(const vokString& start, const vokString& end, const vokString& rate);
    // The tax year check: false after its warning.
    bool checkYear();
    // The allowance and the flat taxes as the fields show them.
    vokString savedEntries();

    vokTable m_grid;
    vokLabel m_labels[12];
    vokButton m_buttons[6];
    vokRadioButton m_frequencyGroup;
    vokComboBox m_filingStatusCombo;
    vokRadioButton m_taxTypeGroup;
    vokTextField m_fields[kFieldCount];
    // The selection the grid shows; its year is the one that Add writes.
    BracketSelection m_bound;
    // The allowance and flat taxes as read or as built.
    vokString m_readEntries;
};
