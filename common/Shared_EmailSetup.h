#pragma once

// The SMTP server, port and sender account with which the system sends e-mail: the one row of
// table emailsetup.

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class Shared_EmailSetup : public vokDialog {
public:
    static constexpr int kOkCommand = 1;
    static constexpr int kCancelCommand = 2;

    Shared_EmailSetup();
    ~Shared_EmailSetup() override;

    void buildUI(WindowEvent& event) override;
    void onEnterKey() override;
    void actionPerformed(ActionEvent& event) override;

    // Writes the three fields to the row, adding it when there is none: 1 on success, else 0
    // with the database's error kept for the message.
    int saveSettings();
    // Saves and closes; a text longer than its column is named and nothing is written, and a
    // failed save shows the database's error; either keeps the dialog open.
    void onOk();

    int getResult() const { return m_result; }
    vokTextField& getServer() { return m_server; }
    vokTextField& getPort() { return m_port; }
    vokTextField& getAccount() { return m_account; }
    vokButton& getOkButton() { return m_okButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

private:
    void load();

    vokLabel m_heading;
    vokLabel m_serverLabel;
    vokLabel m_portLabel;
    vokLabel m_accountLabel;
    vokTextField m_server;
    vokTextField m_port;
    vokTextField m_account;
    vokButton m_okButton;
    vokButton m_cancelButton;
    vokString m_saveError;
    int m_result { 0 };
};
