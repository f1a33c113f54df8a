#pragma once

// The small editor of one category: its name and whether it is reported separately. The caller
// fills the name field and the box before showing it and reads them after an accepted run.

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokCheckBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class Shared_Category : public vokDialog {
public:
    static constexpr int kOkCommand = 1;
    static constexpr int kCancelCommand = 2;

    Shared_Category();
    ~Shared_Category() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    int isAccepted() const { return m_accepted; }
    vokTextField& getNameField() { return m_nameField; }
    vokCheckBox& getReportSeparatelyBox() { return m_reportSeparatelyBox; }
    vokButton& getOkButton() { return m_okButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

private:
    void accept();

    vokLabel m_nameLabel;
    vokTextField m_nameField;
    vokCheckBox m_reportSeparatelyBox;
    vokButton m_okButton;
    vokButton m_cancelButton;
    int m_accepted { 0 };
};
