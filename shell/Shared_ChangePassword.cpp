#include "shell/Shared_ChangePassword.h"

#include "common/DatabaseErrorText.h"
#include "common/UserPasswords.h"
#include "framework/MessageBoxes.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "framework/vokTablePanel.h"
#include "shell/LoginCheck.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr int kOkCommand = 1;
constexpr int kCancelCommand = 2;

}

Shared_ChangePassword::Shared_ChangePassword()
{
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    setKeepsChanges(1);
}

Shared_ChangePassword::~Shared_ChangePassword() = default;

void Shared_ChangePassword::buildUI(WindowEvent&)
{
    setSize(400, 220);
    setTitle(u"LBL_Password_Change");
    setCentered(1);
    m_result = 0;

    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    for (int width : { vokTablePanel::kFillSize, vokTablePanel::kFillSize, 90, 90 })
        pane->addColumn(width);
    for (int height : { 25, 25, 25, 25, 10, 30 })
        pane->addRow(height);

    struct Row {
        vokLabel& label;
        const char16_t* text;
        vokTextField& field;
    };
    Row rows[] = {
        { m_userNameLabel, u"LBL_User_Name:", m_userNameField },
        { m_currentPasswordLabel, u"LBL_Current_Password:", m_currentPasswordField },
        { m_newPasswordLabel, u"LBL_New_Password:", m_newPasswordField },
        { m_confirmationLabel, u"LBL_Confirm_New_Password:", m_confirmationField },
    };
    for (int row = 0; row < 4; ++row) {
        rows[row].label.setText(rows[row].text);
        pane->add(&rows[row].label, 0, row, 2, 1, 0);
        pane->add(&rows[row].field, 2, row, 2, 1, 0);
        if (row > 0)
            rows[row].field.setPasswordMode();
    }
    m_userNameField.setText(theApplication.getUserName());
    m_userNameField.setEnabled(0);

    setUpButton(m_okButton, this, u"LBL_OK", kOkCommand, u"\\button_ok.gif");
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif");
    pane->add(&m_okButton, 2, 5, 1, 1, 0);
    pane->add(&m_cancelButton, 3, 5, 1, 1, 0);
}

void Shared_ChangePassword::windowOpened(WindowEvent&)
{
    m_currentPasswordField.requestFocus();
}

void Shared_ChangePassword::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kOkCommand)
        changePassword();
    else if (event.sourceId == kCancelCommand)
        requestClose();
}

void Shared_ChangePassword::changePassword()
{
    vokDatabase* database = theApplication.getDatabase();
    if (!database || !verifyCurrentUserPassword(*database, m_currentPasswordField.getText())) {
        showWarningBox(this, u"Invalid password. Please re-enter your old password.", vokString());
        return;
    }
    vokString newPassword = m_newPasswordField.getText();
    if (newPassword.length() == 0) {
        showWarningBox(this, u"You did not enter a new password.", vokString());
        return;
    }
    if (!sameSecret(newPassword, m_confirmationField.getText())) {
        showWarningBox(this, u"The (confirm) password you entered does not match the new password.", vokString());
        return;
    }
    vokString userName = theApplication.getUserName();
    int stored = userName.compare(u"ADMIN") == 0
        ? storeAdminPassword(*database, userName, newPassword)
        : storeEmployeePassword(*database, theApplication.getEmployeeNumber(), newPassword);
    if (stored != 1) {
        showWarningBox(this, failureText(u"Error updating the password.", databaseError(database)), vokString());
        return;
    }
    showInfoBox(this,
        u"Your password has now been changed.\nThe new password will become effective on your next login.",
        u"Password change confirmed");
    m_result = 1;
    requestClose();
}
