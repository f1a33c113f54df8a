#pragma once

// The form of one transaction of a register: date, number, amount, note and BANK category, and
// for a withdrawal the payee. The caller presets the public members and fields, runs the dialog
// modally and reads them back only when accepted is 1. Add Category writes a new BANK category
// at once; it stays even when the dialog is then cancelled.

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

#include <array>

class Shared_BankEntryDialog : public vokDialog {
public:
    static constexpr int kOkCommand = 1;
    static constexpr int kCancelCommand = 2;
    static constexpr int kAddCategoryCommand = 3;

    ~Shared_BankEntryDialog() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    // Changed since it was shown; its save is the default button.
    bool holdsUnsavedWork() override;

    void acceptEntry();
    void addCategory();

    vokString transactionDate; // YYYYMMDD
    vokString transactionAmount;
    vokString categoryNumber;
    int accepted { 0 };
    vokTextField transactionNumberField;
    vokTextField noteField;

    vokTextField& getDateField() { return m_dateField; }
    vokTextField& getAmountField() { return m_amountField; }
    vokComboBox& getCategoryCombo() { return m_categoryCombo; }
    vokButton& getButton(int command);

protected:
    // A withdrawal's form has the payee row; a deposit's has none.
    explicit Shared_BankEntryDialog(vokTextField* payee);

private:
    vokTextField* m_payee;
    vokTextField m_dateField;
    vokTextField m_amountField;
    vokComboBox m_categoryCombo;
    std::array<vokLabel, 6> m_labels;
    vokButton m_okButton;
    vokButton m_cancelButton;
    vokButton m_addCategoryButton;
};

// A withdrawal.
class Shared_BankDebit : public Shared_BankEntryDialog {
public:
    Shared_BankDebit();
    ~Shared_BankDebit() override;

    vokTextField payeeField;
};

// A deposit: the withdrawal's form without the payee.
class Shared_BankDeposit : public Shared_BankEntryDialog {
public:
    Shared_BankDeposit();
    ~Shared_BankDeposit() override;
};
