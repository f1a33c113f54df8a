/*
 * Shows the detail dialog of one bank account and carries its texts from the record to the fields
 * and back. run fills the fields, shows the dialog modally and then reads accepted to decide
 * whether the record is written. The OK command goes through acceptEntry, which sets accepted and
 * closes only when all its checks pass; Cancel clears accepted and closes. A refused entry
 * therefore leaves the dialog open with the typed texts, and a cancelled one leaves the record
 * untouched.
 */
#include "bank/Shared_AccountInformation.h"

#include "bank/BANKPROFILE.h"
#include "bank/BankPassword.h"
#include "common/FieldCheck.h"
#include "common/StateLookup.h"
#include "framework/Event.h"
#include "framework/StringHelpers.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr int kRight = 2;
constexpr int kYes = 1;
constexpr int kYesNo = 5;

}

Shared_AccountInformation::Shared_AccountInformation()
{
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    // Filled here and not in buildUI, because run selects the record's states before it shows the
    // dialog, and a state can be selected only once the lists hold it.
    fillStatesComboBox(m_accountState);
    fillStatesComboBox(m_bankState);
}

Shared_AccountInformation::~Shared_AccountInformation() = default;

void Shared_AccountInformation::buildUI(WindowEvent&)
{
    setSize(680, 340);
    setTitle(u"LBL_Account_Detail");
    setCentered(1);
    // Starts as not accepted, so that a dialog closed without passing acceptEntry counts as
    // cancelled in run.
    accepted = 0;
    setUpButton(m_okButton, this, u"LBL_OK", kOkCommand, u"\\button_ok.gif");
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif");

    const int rowHeight = theApplication.getRowHeight();
    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    // Seven columns, 0 to 6, for labels and fields. They add up to 600, which with the insets of
    // 20 on both sides fits the window's width of 680.
    for (int width : { 120, 80, 80, 80, 80, 80, 80 })
        pane->addColumn(width);
    // Rows 0 to 3 hold the account, row 4 is a gap of 15, rows 5 to 8 hold the bank and the
    // password, and row 9 holds the buttons. The row numbers below depend on this order, so a row
    // inserted here shifts all that follow it.
    for (int height : { rowHeight, rowHeight, rowHeight, rowHeight, 15, rowHeight, rowHeight, rowHeight, rowHeight, 25 })
        pane->addRow(height);
    pane->addRow(vokTablePanel::kFillSize);

    struct Placed {
        const char16_t* text;
        int column;
        int row;
    };
    const Placed labels[] = {
        { u"LBL_Account_Number:", 0, 0 },
        { u"LBL_Account_Name:", 0, 1 },
        { u"LBL_Account_Address:", 0, 2 },
        { u"LBL_Account_City:", 0, 3 },
        { u"LBL_State:", 3, 3 },
        { u"LBL_Zipcode:", 5, 3 },
        { u"LBL_Bank_Name:", 0, 5 },
        { u"LBL_Bank_Address:", 0, 6 },
        { u"LBL_Bank_City:", 0, 7 },
        { u"LBL_State:", 3, 7 },
        { u"LBL_Zipcode:", 5, 7 },
        { u"LBL_Password:", 0, 8 },
    };
    // Each label takes the text and cell at its own index, so the table above needs at least as
    // many entries as m_labels has elements.
    for (std::size_t index = 0; index < m_labels.size(); ++index) {
        m_labels[index].setText(labels[index].text);
        m_labels[index].setAlignment(kRight);
        pane->add(&m_labels[index], labels[index].column, labels[index].row, 1, 1, 0);
    }
    pane->add(&m_accountNumber, 1, 0, 3, 1, 0);
    pane->add(&m_checking, 5, 0, 2, 1, 0);
    pane->add(&m_accountName, 1, 1, 4, 1, 0);
    pane->add(&m_accountAddress, 1, 2, 6, 1, 0);
    pane->add(&m_accountCity, 1, 3, 2, 1, 0);
    pane->add(&m_accountState, 4, 3, 1, 1, 0);
    pane->add(&m_accountZipcode, 6, 3, 1, 1, 0);
    pane->add(&m_bankName, 1, 5, 4, 1, 0);
    pane->add(&m_bankAddress, 1, 6, 6, 1, 0);
    pane->add(&m_bankCity, 1, 7, 2, 1, 0);
    pane->add(&m_bankState, 4, 7, 1, 1, 0);
    pane->add(&m_bankZipcode, 6, 7, 1, 1, 0);
    pane->add(&m_password, 1, 8, 2, 1, 0);
    pane->add(&m_okButton, 5, 9, 1, 1, 0);
    pane->add(&m_cancelButton, 6, 9, 1, 1, 0);
    m_checking.setText(u"LBL_Is_Checking_Account");
    m_password.setPasswordMode();
}

void Shared_AccountInformation::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kOkCommand:
        acceptEntry();
        return;
    case kCancelCommand:
        cancel();
        return;
    default:
        return;
    }
}

int Shared_AccountInformation::run(vokWindow* parent, BANKPROFILE* record)
{
    // Without a record the fields stay as they are, and run only tells whether the entry was
    // accepted.
    if (record) {
        m_accountNumber.setText(record->accountno);
        m_accountName.setText(record->accountname);
        m_accountAddress.setText(record->accountaddress);
        m_accountCity.setText(record->accountcity);
        m_accountState.selectValue(record->accountstate);
        m_accountZipcode.setText(record->accountzipcode);
        m_bankName.setText(record->bankname);
        m_bankAddress.setText(record->address);
        m_bankCity.setText(record->city);
        m_bankState.selectValue(record->state);
        m_bankZipcode.setText(record->zipcode);
        // The stored password is a hash: the field shows only the one typed to open the account.
        m_password.setText(record->userpassword);
        // Only "CHK" ticks the box. On OK the box is written back as "CHK" or "SAV", so a record
        // that came with another type leaves as "SAV".
        m_checking.setChecked(record->accounttype.equals(u"CHK") ? 1 : 0);
    }
    showModal(parent);
    if (accepted == 0)
        return 0;
    if (!record)
        return 1;
    // Reached only after OK. The key, telephone, fax, contact name, date, active mark and
    // passwordhash are not shown here and keep their values. A new password goes back as plain
    // text in userpassword, so hashing it is left to the caller.
    record->accountno = trimmed(m_accountNumber.getText());
    record->accountname = trimmed(m_accountName.getText());
    record->accountaddress = m_accountAddress.getText();
    record->accountcity = m_accountCity.getText();
    record->accountstate = m_accountState.getSelectedValue();
    record->accountzipcode = m_accountZipcode.getText();
    record->bankname = trimmed(m_bankName.getText());
    record->address = m_bankAddress.getText();
    record->city = m_bankCity.getText();
    record->state = m_bankState.getSelectedValue();
    record->zipcode = m_bankZipcode.getText();
    record->userpassword = trimmed(m_password.getText());
    record->accounttype = m_checking.isChecked() ? vokString(u"CHK") : vokString(u"SAV");
    return 1;
}

void Shared_AccountInformation::acceptEntry()
{
    // The texts are stored without blanks at their ends: one of blanks only is none.
    if (trimmed(m_accountNumber.getText()).length() == 0) {
        showWarning(u"Invalid account #", u"Invalid account", 0);
        return;
    }
    if (trimmed(m_bankName.getText()).length() == 0) {
        showWarning(u"Please enter the bank name.", u"Invalid bank name.", 0);
        return;
    }
    if (trimmed(m_accountName.getText()).length() == 0) {
        showWarning(u"Please enter the name on the account.", u"Invalid account name.", 0);
        return;
    }
    // The texts as run stores them, by their columns in table bank.
    const TypedText typed[] = {
        { u"accountno", trimmed(m_accountNumber.getText()), u"LBL_Account_Number:" },
        { u"accountname", trimmed(m_accountName.getText()), u"LBL_Account_Name:" },
        { u"accountaddress", m_accountAddress.getText(), u"LBL_Account_Address:" },
        { u"accountcity", m_accountCity.getText(), u"LBL_Account_City:" },
        { u"accountzipcode", m_accountZipcode.getText(), u"LBL_Zipcode:" },
        { u"bankname", trimmed(m_bankName.getText()), u"LBL_Bank_Name:" },
        { u"address", m_bankAddress.getText(), u"LBL_Bank_Address:" },
        { u"city", m_bankCity.getText(), u"LBL_Bank_City:" },
        { u"zipcode", m_bankZipcode.getText(), u"LBL_Zipcode:" },
    };
    if (FieldFailure failure; !typedTextsFit(theApplication.getDatabase(), u"bank", typed, failure)) {
        showFieldFailure(*this, failure);
        return;
    }
    vokString password = m_password.getText();
    // The question comes up only for an empty or blank password. Yes returns to the open dialog so
    // that one can be typed; with another answer the entry goes on, and run hands back an empty
    // userpassword.
    if (trimmed(password).length() == 0
        && askQuestion(u"You did not enter a password for this account, this will leave this account accessible to "
                       u"everyone. Do you want to assign it a password?",
               u"Warning!!!", kYesNo)
            == kYes)
        return;
    // Ten characters pass and eleven are refused. The message spells the number out, so it has to
    // change together with kBankPasswordLimit.
    if (password.length() > kBankPasswordLimit) {
        showWarning(u"The password cannot exceed 10 characters, please re-enter the password", u"Warning!!!", 0);
        return;
    }
    // Set before the window closes, because run reads it as soon as showModal returns.
    accepted = 1;
    closeWindow();
}

void Shared_AccountInformation::cancel()
{
    // Cleared again here, so that run returns 0 and leaves the record alone.
    accepted = 0;
    closeWindow();
}

bool Shared_AccountInformation::holdsUnsavedWork()
{
    return getChanged() != 0;
}
