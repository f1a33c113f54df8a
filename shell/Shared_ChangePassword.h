#pragma once

// The logged-in user changes their own password: the current password is checked against the
// stored one, the new one is typed twice and stored as a hash (in adminlogin for ADMIN, else in
// the user's employee row). Enter is OK and Escape is Cancel until something is typed; then
// Escape leaves it and the close box asks whether to save it.

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class Shared_ChangePassword : public vokDialog {
public:
    Shared_ChangePassword();
    ~Shared_ChangePassword() override;

    void buildUI(WindowEvent& event) override;
    void windowOpened(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    void changePassword();
    int isConfirmed() const { return m_result; }

    vokTextField& getUserNameField() { return m_userNameField; }
    vokTextField& getCurrentPasswordField() { return m_currentPasswordField; }
    vokTextField& getNewPasswordField() { return m_newPasswordField; }
    vokTextField& getConfirmationField() { return m_confirmationField; }
    vokButton& getOkButton() { return m_okButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

private:
    vokLabel m_userNameLabel;
    vokLabel m_currentPasswordLabel;
    vokLabel m_newPasswordLabel;
    vokLabel m_confirmationLabel;
    vokTextField m_userNameField;
    vokTextField m_currentPasswordField;
    vokTextField m_newPasswordField;
    vokTextField m_confirmationField;
    vokButton m_okButton;
    vokButton m_cancelButton;
    int m_result { 0 };
};
