#pragma once

// The form of one bank account: the holder's name and address, the bank's name and address,
// checking or savings, and the account password. It edits a BANKPROFILE and never touches the
// database. The password field shows the record's userpassword, which the accounts list fills
// with the password typed to open a protected account: OK keeps it, another text replaces it,
// and an empty field (blanks count as empty) leaves the account without one after a warning.

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokCheckBox.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

#include <array>

class BANKPROFILE;

class Shared_AccountInformation : public vokDialog {
public:
    static constexpr int kOkCommand = 1;
    static constexpr int kCancelCommand = 2;

    Shared_AccountInformation();
    ~Shared_AccountInformation() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    // Changed since it was shown; its save is the default button.
    bool holdsUnsavedWork() override;

    // Shows the record (when given) over the parent; on OK copies the fields back and answers 1,
    // on Cancel or the close box answers 0 and leaves the record as it was.
    int run(vokWindow* parent, BANKPROFILE* record);

    void acceptEntry();
    void cancel();

    int accepted { 0 };

    vokTextField& getAccountNumber() { return m_accountNumber; }
    vokTextField& getAccountName() { return m_accountName; }
    vokTextField& getAccountAddress() { return m_accountAddress; }
    vokTextField& getAccountCity() { return m_accountCity; }
    vokComboBox& getAccountState() { return m_accountState; }
    vokTextField& getAccountZipcode() { return m_accountZipcode; }
    vokTextField& getBankName() { return m_bankName; }
    vokTextField& getBankAddress() { return m_bankAddress; }
    vokTextField& getBankCity() { return m_bankCity; }
    vokComboBox& getBankState() { return m_bankState; }
    vokTextField& getBankZipcode() { return m_bankZipcode; }
    vokTextField& getPassword() { return m_password; }
    vokCheckBox& getCheckingBox() { return m_checking; }
    vokButton& getOkButton() { return m_okButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

private:
    std::array<vokLabel, 12> m_labels;
    vokCheckBox m_checking;
    vokComboBox m_accountState;
    vokComboBox m_bankState;
    vokTextField m_accountNumber;
    vokTextField m_accountName;
    vokTextField m_accountAddress;
    vokTextField m_accountCity;
    vokTextField m_accountZipcode;
    vokTextField m_bankName;
    vokTextField m_bankAddress;
    vokTextField m_bankCity;
    vokTextField m_bankZipcode;
    vokTextField m_password;
    vokButton m_okButton;
    vokButton m_cancelButton;
};
