/*
 * Loads the accounts whose isActive is not N into a grid and lets the buttons, a double click and
 * the cancel key act on it. Add and Modify fill a BANKPROFILE, hand it to
 * Shared_AccountInformation and, when that answers 1, copy it into the current row through
 * writeRecord. The grid is the shared state: it holds the pending changes, so closing, reloading
 * and deleting all have to deal with its save. Modify and Delete change nothing unless
 * confirmCurrentPassword agrees first.
 */
#include "bank/Shared_BankAccountsList.h"

#include "bank/BANKPROFILE.h"
#include "bank/BankPassword.h"
#include "bank/Shared_AccountInformation.h"
#include "common/DatabaseErrorText.h"
#include "common/IdentityKeys.h"
#include "framework/CPairValue.h"
#include "framework/Event.h"
#include "framework/vokApplication.h"
#include "framework/vokColor.h"
#include "framework/vokDatabase.h"
#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

#include <utility>
#include <vector>

namespace {

constexpr int kLeft = 0;
constexpr int kTextColumn = 1;
constexpr int kChoiceColumn = 2;
// The one answer of askQuestion that counts as consent; every other value is taken as a refusal.
constexpr int kYes = 1;
constexpr int kYesNo = 5;

constexpr char16_t kTable[] = u"bank";
constexpr char16_t kActive[] = u"isActive";
constexpr char16_t kOlderPassword[] = u"userpassword";

// The columns that the list reads and writes besides identityaccountno and the password, in the
// order it writes them, with the record field each holds.
using Field = vokString BANKPROFILE::*;
// modifyAccount reads through this table and writeRecord writes through the same one, so a column
// added here travels both ways. The identity number and the two password columns are handled by
// separate statements and stay out of it.
const std::pair<const char16_t*, Field> kColumns[] = {
    { u"accountno", &BANKPROFILE::accountno },
    { u"bankname", &BANKPROFILE::bankname },
    { u"address", &BANKPROFILE::address },
    { u"city", &BANKPROFILE::city },
    { u"state", &BANKPROFILE::state },
    { u"zipcode", &BANKPROFILE::zipcode },
    { u"telephone", &BANKPROFILE::telephone },
    { u"fax", &BANKPROFILE::fax },
    { u"contactname", &BANKPROFILE::contactname },
    { u"accounttype", &BANKPROFILE::accounttype },
    { u"accountdate", &BANKPROFILE::accountdate },
    { u"accountname", &BANKPROFILE::accountname },
    { u"accountaddress", &BANKPROFILE::accountaddress },
    { u"accountcity", &BANKPROFILE::accountcity },
    { u"accountstate", &BANKPROFILE::accountstate },
    { u"accountzipcode", &BANKPROFILE::accountzipcode },
    { kActive, &BANKPROFILE::isActive },
};

// Fixes the arguments that the columns of this list share, so that a call names only field, title,
// width, type and colour.
void addColumn(vokTable& grid, const char16_t* field, const char16_t* title, int width, int type, vokColor colour)
{
    grid.addColumn(field, title, width, kLeft, 0, type, vokString(), 0, 0, colour, vokColor::black(), 1, 0, 0,
        0, 0, vokString(), vokString(), 255);
}

}

Shared_BankAccountsList::Shared_BankAccountsList()
{
    setDefaultButton(m_okButton);
    // OK serves as the cancel button too, since leaving this dialog has to pass through
    // saveAndClose, which asks about pending rows.
    setCancelButton(m_okButton);
    m_grid.setTitle(u"LBL_Bank_Accounts_List");
    const vokColor grey(192, 192, 192);
    addColumn(m_grid, u"accountno", u"Account#", 200, kTextColumn, grey);
    addColumn(m_grid, u"bankname", u"Bank\nName", 250, kTextColumn, grey);
    addColumn(m_grid, u"accounttype", u"Account\nType", 80, kChoiceColumn, vokColor::white());
    // Text and value are the same code, so the grid shows CHK or SAV just as the column holds it.
    std::vector<CPairValue> types(2);
    types[0].text = types[0].value = u"CHK";
    types[1].text = types[1].value = u"SAV";
    m_grid.setColumnChoices(u"accounttype", std::move(types));
    m_grid.setMouseHandler(this);
}

Shared_BankAccountsList::~Shared_BankAccountsList() = default;

// A command other than OK, Add or Modify gets the Delete button, an unknown number included.
vokButton& Shared_BankAccountsList::getButton(int command)
{
    switch (command) {
    case kOkCommand:
        return m_okButton;
    case kAddCommand:
        return m_addButton;
    case kModifyCommand:
        return m_modifyButton;
    default:
        return m_deleteButton;
    }
}

void Shared_BankAccountsList::buildUI(WindowEvent&)
{
    setSize(800, 400);
    setTitle(u"LBL_Bank_Accounts");
    setCentered(1);
    setUpButton(m_okButton, this, u"LBL_OK", kOkCommand, u"\\button_ok.gif");
    setUpButton(m_addButton, this, u"LBL_Add_Account", kAddCommand, u"\\button_add.gif");
    setUpButton(m_modifyButton, this, u"LBL_Modify_Account", kModifyCommand, u"\\button_edit.gif");
    setUpButton(m_deleteButton, this, u"LBL_Delete_Account", kDeleteCommand, u"\\button_delete.gif");

    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    // The first three columns hold the account buttons; the fill column takes up the spare width
    // and so keeps OK at the right edge. Row 1, 10 high, is only a gap between grid and buttons.
    for (int width : { 150, 150, 150, vokTablePanel::kFillSize, 90 })
        pane->addColumn(width);
    pane->addRow(vokTablePanel::kFillSize);
    pane->addRow(10);
    pane->addRow(28);
    pane->add(&m_grid, 0, 0, 5, 1, 0);
    pane->add(&m_addButton, 0, 2, 1, 1, 0);
    pane->add(&m_modifyButton, 1, 2, 1, 1, 0);
    pane->add(&m_deleteButton, 2, 2, 1, 1, 0);
    pane->add(&m_okButton, 4, 2, 1, 1, 0);
    loadAccounts();
}

void Shared_BankAccountsList::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kOkCommand:
        saveAndClose();
        return;
    case kAddCommand:
        addAccount();
        return;
    case kModifyCommand:
        modifyAccount();
        return;
    case kDeleteCommand:
        deleteAccount();
        return;
    default:
        return;
    }
}

void Shared_BankAccountsList::mouseClicked(MouseEvent& event)
{
    // A count of 1 is ignored, so a single click does not open the form.
    if (event.clickCount > 1)
        modifyAccount();
}

void Shared_BankAccountsList::onCancelKey()
{
    saveAndClose();
}

bool Shared_BankAccountsList::holdsUnsavedWork()
{
    return m_grid.isModified() != 0;
}

bool Shared_BankAccountsList::saveUnsavedWork()
{
    return saveGrid();
}

// Unsaved changes are written before the table is opened again, and a failed save returns with the
// grid as it stands, so a reload does not drop them. deleteAccount calls this after its own save,
// and the isActive filter then leaves the deactivated row out.
void Shared_BankAccountsList::loadAccounts()
{
    if (m_grid.isModified() && m_grid.saveChanges() != 1)
        return;
    m_grid.addFilter(kActive, u"<>", u"N", 0, 0);
    m_grid.openTable(kTable, 1);
}

bool Shared_BankAccountsList::saveGrid()
{
    if (m_grid.saveChanges() == 1)
        return true;
    showWarning(failureText(u"Error saving changes", databaseError()), u"Error saving record(s)", 0);
    return false;
}

void Shared_BankAccountsList::saveAndClose()
{
    // The conditions run from left to right: without changes no question is asked, and only a Yes
    // tries to save. A failed save returns with the dialog still open and the rows pending; a No
    // skips the save and closes.
    if (m_grid.isModified() && askQuestion(u"Do you wish to save the changes?", vokString(), kYesNo) == kYes
        && !saveGrid())
        return;
    closeWindow();
}

void Shared_BankAccountsList::writeRecord(const BANKPROFILE& record)
{
    // The form holds the whole password: none when it is empty.
    vokString hash;
    if (record.userpassword.length() > 0 && hashBankPassword(record.userpassword, hash) != 1)
        hash = record.passwordhash;
    for (const auto& [column, field] : kColumns)
        m_grid.setCurrentRowValue(column, record.*field);
    // The column for a password as typed is emptied on every write, so a record that comes from
    // the form carries its password only in the hash column.
    m_grid.setCurrentRowValue(kOlderPassword, vokString());
    m_grid.setCurrentRowValue(kBankPasswordHashColumn, hash);
}

void Shared_BankAccountsList::addAccount()
{
    BANKPROFILE record;
    // Set before the form opens because writeRecord copies isActive along with the other columns,
    // and a Y passes the filter of loadAccounts.
    record.isActive = u"Y";
    Shared_AccountInformation detail;
    if (detail.run(this, &record) != 1)
        return;
    // The number is drawn before the row is appended, so that no row without one can reach the
    // table with a later save.
    if (getNextIdentityKey(theApplication.getDatabase(), u"IDENTITYACCOUNTNO", record.identityaccountno) != 1) {
        showWarning(failureText(u"Error adding a new record to the database", databaseError()), u"Error", 0);
        return;
    }
    if (m_grid.addRow() != 1)
        return;
    // These writes address the current row, so they have to follow addRow; before it they would go
    // to the account selected in the list.
    m_grid.setCurrentRowValue(u"identityaccountno", record.identityaccountno);
    writeRecord(record);
}

// Reads the row, asks for the password and only then opens the form. The row is written in the
// last statement alone, so each early return and a Cancel leave it untouched.
void Shared_BankAccountsList::modifyAccount()
{
    BANKPROFILE record;
    if (m_grid.getCurrentRowValue(u"accountno", record.accountno) != 1)
        return;
    // The form writes back every value it shows: one that cannot be read opens no form.
    for (const auto& [column, field] : kColumns)
        if (m_grid.getCurrentRowValue(column, record.*field) != 1)
            return;
    vokString older;
    if (m_grid.getCurrentRowValue(kBankPasswordHashColumn, record.passwordhash) != 1
        || m_grid.getCurrentRowValue(kOlderPassword, older) != 1)
        return;
    // Only one who knows the password may change or remove it; the form starts with it.
    if (!confirmCurrentPassword(&record.userpassword))
        return;
    // A password stored as typed by an earlier version is kept as its hash from now on.
    older.trim();
    if (record.passwordhash.length() == 0 && older.length() > 0 && hashBankPassword(older, record.passwordhash) != 1)
        return;
    Shared_AccountInformation detail;
    if (detail.run(this, &record) != 1)
        return;
    writeRecord(record);
}

bool Shared_BankAccountsList::confirmCurrentPassword(vokString* typed)
{
    // A password that cannot be read is no password: the account stays closed.
    vokString hash;
    vokString older;
    if (m_grid.getCurrentRowValue(kBankPasswordHashColumn, hash) != 1 || m_grid.getCurrentRowValue(kOlderPassword, older) != 1)
        return false;
    // Both stored forms are passed, since a row may hold a hash or a password still kept as typed.
    return confirmBankPassword(*this, hash, older, typed);
}

void Shared_BankAccountsList::deleteAccount()
{
    if (askQuestion(u"Are you sure you wish to delete the selected account?", u"Confirm Deletion", kYesNo) != kYes)
        return;
    vokString active;
    if (m_grid.getCurrentRowValue(kActive, active) != 1)
        return;
    // A row whose deactivation could not be saved stays in the grid with N pending. Deleting it
    // again stops here, without a second password question.
    if (active.equals(u"N"))
        return;
    // Only one who knows the account's password may remove it, as only one may change it.
    if (!confirmCurrentPassword())
        return;
    m_grid.setCurrentRowValue(kActive, u"N");
    if (saveGrid())
        loadAccounts();
}
