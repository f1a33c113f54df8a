#pragma once

// Asks for the name of a new deduction type and whether it is taken before tax. It writes
// nothing: after the run the caller reads accepted, the check box and the name.

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokCheckBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class Shared_PayrollDeductionDialog : public vokDialog {
public:
    static constexpr int kOkCommand = 1;
    static constexpr int kCancelCommand = 2;

    Shared_PayrollDeductionDialog();
    ~Shared_PayrollDeductionDialog() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    // The name as typed, untrimmed and possibly empty.
    vokString getDeductionName() { return m_nameField.getText(); }

    vokCheckBox& getBeforeTaxBox() { return m_beforeTaxBox; }
    vokTextField& getNameField() { return m_nameField; }
    vokButton& getButton(int command) { return command == kOkCommand ? m_okButton : m_cancelButton; }

    // 1 after OK of this run, else 0.
    int accepted { 0 };

private:
    vokLabel m_nameLabel;
    vokButton m_okButton;
    vokButton m_cancelButton;
    vokCheckBox m_beforeTaxBox;
    vokTextField m_nameField;
};
