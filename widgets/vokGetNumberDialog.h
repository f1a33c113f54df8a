#pragma once

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

// Asks for a decimal number within a range; OK outside the range warns and stays open.
class vokGetNumberDialog : public vokDialog {
public:
    vokGetNumberDialog();
    ~vokGetNumberDialog() override;

    void buildUI(WindowEvent& event) override;
    void onEnterKey() override;
    void actionPerformed(ActionEvent& event) override;

    // Ignored when maximum is below minimum.
    void setRange(double minimum, double maximum, int decimals);
    void acceptValue();

    void setPrompt(const vokString& prompt) { m_prompt = prompt; }
    vokTextField& getField() { return m_numberField; }
    vokString getRangeText() const { return m_rangeText; }
    int getOkFlag() const { return m_okFlag; }

private:
    vokButton m_ok;
    vokButton m_cancel;
    double m_minimum { -9999999999.0 };
    double m_maximum { 9999999999.0 };
    int m_decimals { 2 };
    vokString m_rangeText;
    vokString m_prompt;
    vokLabel m_promptLabel;
    vokTextField m_numberField;
    vokLabel m_rangeLabel;
    int m_okFlag { 0 };
};
