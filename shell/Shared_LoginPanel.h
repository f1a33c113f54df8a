#pragma once

// The Login card: the user name, the password, the location to log in to, and the buttons Login,
// Exit and Rebuild Database. Login and Exit go on to the panel's action handler (the main
// frame); Rebuild Database asks for the ADMIN password first.

#include "framework/vokActionHandler.h"
#include "framework/vokTablePanel.h"
#include "widgets/vokButton.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class Shared_LoginPanel : public vokTablePanel, public vokActionHandler {
public:
    Shared_LoginPanel();
    ~Shared_LoginPanel() override;

    void actionPerformed(ActionEvent& event) override;

    void buildPanel(const vokString& version);
    // "ADMIN" in the user-name field and an empty password field.
    void reset();
    // The Login button's press: the chosen location becomes the database's, then the handler
    // gets the Login command.
    void pressLogin();

    vokTextField& getUserNameField() { return m_userNameField; }
    vokTextField& getPasswordField() { return m_passwordField; }
    vokComboBox& getLocationCombo() { return m_locationCombo; }
    vokButton& getLoginButton() { return m_loginButton; }
    vokButton& getExitButton() { return m_exitButton; }
    vokButton& getRebuildButton() { return m_rebuildButton; }
    vokLabel& getTitleLabel() { return m_titleLabel; }
    vokLabel& getVersionLabel() { return m_versionLabel; }

private:
    void forward(int command);
    void rebuildDatabase();

    vokButton m_loginButton;
    vokButton m_exitButton;
    vokButton m_rebuildButton;
    vokLabel m_versionLabel;
    vokLabel m_titleLabel;
    vokLabel m_bandLabel;
    vokLabel m_userNameLabel;
    vokLabel m_passwordLabel;
    vokTextField m_userNameField;
    vokTextField m_passwordField;
    vokComboBox m_locationCombo;
};
