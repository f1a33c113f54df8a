/*
 * Declares a dialog for one line of text that keeps its answer in the field itself.
 */
#pragma once

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

// Asks for one text under a prompt.
class vokGetStringDialog : public vokDialog {
public:
    vokGetStringDialog();
    ~vokGetStringDialog() override;

    void buildUI(WindowEvent& event) override;
    void onEnterKey() override;
    void actionPerformed(ActionEvent& event) override;

    void setPrompt(const vokString& prompt) { m_prompt = prompt; }
    // The field is not emptied on Cancel, so getOkFlag has to be read before its text is used.
    vokTextField& getField() { return m_field; }
    int getOkFlag() const { return m_okFlag; }

private:
    vokButton m_ok;
    vokButton m_cancel;
    vokString m_prompt;
    vokLabel m_promptLabel;
    vokTextField m_field;
    int m_okFlag { 0 };
};
