#pragma once

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

// Asks for three texts, each under its own prompt.
class vokGet3StringsDialog : public vokDialog {
public:
    vokGet3StringsDialog();
    ~vokGet3StringsDialog() override;

    void buildUI(WindowEvent& event) override;
    void onEnterKey() override;
    void actionPerformed(ActionEvent& event) override;

    void setPrompts(const vokString& prompt1, const vokString& prompt2, const vokString& prompt3);
    vokTextField& getField1() { return m_field1; }
    vokTextField& getField2() { return m_field2; }
    vokTextField& getField3() { return m_field3; }
    int getOkFlag() const { return m_okFlag; }

private:
    vokButton m_ok;
    vokButton m_cancel;
    vokString m_prompt1;
    vokLabel m_label1;
    vokTextField m_field1;
    vokString m_prompt2;
    vokLabel m_label2;
    vokTextField m_field2;
    vokString m_prompt3;
    vokLabel m_label3;
    vokTextField m_field3;
    int m_okFlag { 0 };
};
