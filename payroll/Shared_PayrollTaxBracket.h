#pragma once

// The editor of one income tax bracket: its start and end amounts and its rate, as typed. The
// caller reads isAccepted() and the texts after the modal run.

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class Shared_PayrollTaxBracket : public vokDialog {
public:
    static constexpr int kOkCommand = 1;
    static constexpr int kCancelCommand = 2;

    Shared_PayrollTaxBracket(const vokString& start, const vokString& end, const vokString& rate);
    ~Shared_PayrollTaxBracket() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    // Keeps the three texts, marks the entry accepted and closes.
    void acceptEntry();

    int isAccepted() const { return m_accepted; }
    const vokString& getStart() const { return m_start; }
    const vokString& getEnd() const { return m_end; }
    const vokString& getRate() const { return m_rate; }

    vokTextField& getStartField() { return m_startField; }
    vokTextField& getEndField() { return m_endField; }
    vokTextField& getRateField() { return m_rateField; }
    vokButton& getOkButton() { return m_okButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

private:
    vokLabel m_startLabel;
    vokLabel m_endLabel;
    vokLabel m_rateLabel;
    vokButton m_okButton;
    vokButton m_cancelButton;
    vokTextField m_startField;
    vokTextField m_endField;
    vokTextField m_rateField;
    int m_accepted { 0 };
    vokString m_start;
    vokString m_end;
    vokString m_rate;
};
