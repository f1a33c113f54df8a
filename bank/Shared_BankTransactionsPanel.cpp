/*
 * Runs the register of one bank account: choosing it, loading its transactions for a range of
 * dates, changing them and printing them. Control goes from selectAccount through openAccount and
 * its password check to retrieve, which opens m_transactions and binds it to bankRegister. From
 * then on the register edits the rows of that recordset, and saveTransactions writes them under
 * identityAccountNo, so the key and the open recordset have to belong to the same account. Most
 * buttons stay disabled until a first retrieve succeeds.
 */
#include "bank/Shared_BankTransactionsPanel.h"

#include "bank/BankAccountRow.h"
#include "bank/BankCategories.h"
#include "bank/BankPassword.h"
#include "bank/Shared_BankEntryDialog.h"
#include "common/DatabaseErrorText.h"
#include "common/Shared_ChoiceList.h"
#include "framework/DateHelpers.h"
#include "framework/Event.h"
#include "framework/vokApplication.h"
#include "framework/vokWindow.h"
#include "widgets/PromptHelpers.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr int kYes = 1;
constexpr int kYesNo = 5;
constexpr int kTextKind = 1;

constexpr char16_t kBank[] = u"bank";
constexpr char16_t kAccountKey[] = u"identityaccountno";
constexpr char16_t kActive[] = u"isActive";

// Asked for at each use, so the panel holds no database pointer of its own that could go out of
// date.
vokDatabase* applicationDatabase()
{
    return theApplication.getDatabase();
}

}

// The layout is made here, so the panel is complete before a dialog places it.
Shared_BankTransactionsPanel::Shared_BankTransactionsPanel()
{
    buildUI();
}

// The body of a destructor runs before the members are destroyed, so the recordset is closed while
// the register bound to it still exists.
Shared_BankTransactionsPanel::~Shared_BankTransactionsPanel()
{
    closeTransactions();
}

// A command that no case names gets the Add Category button, an unknown number included.
vokButton& Shared_BankTransactionsPanel::getButton(int command)
{
    switch (command) {
    case kSelectAccountCommand:
        return selectAccountButton;
    case kSelectDatesCommand:
        return selectDatesButton;
    case kAddDepositCommand:
        return addDepositButton;
    case kAddWithdrawalCommand:
        return addWithdrawalButton;
    case kDeleteCommand:
        return deleteButton;
    case kEditCommand:
        return editButton;
    case kPrintAllCommand:
        return printAllButton;
    case kPrintByCategoryCommand:
        return printByCategoryButton;
    case kPrintCheckCommand:
        return printCheckButton;
    case kPrintCategoryTotalsCommand:
        return printCategoryTotalsButton;
    case kRetrieveCommand:
        return retrieveButton;
    default:
        return addCategoryButton;
    }
}

void Shared_BankTransactionsPanel::buildUI()
{
    setUpButton(selectAccountButton, this, u"LBL_Select_Account", kSelectAccountCommand, u"\\button_find.gif");
    setUpButton(selectDatesButton, this, u"LBL_Select_Dates", kSelectDatesCommand, u"\\button_calendar.gif");
    setUpButton(addDepositButton, this, u"LBL_Add_Deposit", kAddDepositCommand, u"\\button_adddeposit.gif");
    setUpButton(addWithdrawalButton, this, u"LBL_Add_Withdrawal", kAddWithdrawalCommand, u"\\button_adddebit.gif");
    setUpButton(deleteButton, this, u"LBL_Delete_Transaction", kDeleteCommand, u"\\button_delete.gif");
    setUpButton(editButton, this, u"LBL_Edit_Transaction", kEditCommand, u"\\button_edit.gif");
    setUpButton(printAllButton, this, u"LBL_Print_All", kPrintAllCommand, u"\\button_print.gif");
    setUpButton(printByCategoryButton, this, u"LBL_Print_By_Category", kPrintByCategoryCommand,
        u"\\button_printcategory.gif");
    setUpButton(printCheckButton, this, u"LBL_Print_Check", kPrintCheckCommand, u"\\button_printcheck.gif");
    setUpButton(printCategoryTotalsButton, this, u"LBL_Print_By_Category_Summed", kPrintCategoryTotalsCommand);
    setUpButton(retrieveButton, this, u"LBL_Retrieve", kRetrieveCommand, u"\\button_retrieve.gif");
    setUpButton(addCategoryButton, this, u"LBL_Add_Category", kAddCategoryCommand);

    setInsets(0, 0, 0, 0);
    // Eighteen equal columns let rows of differently sized buttons line up. The top row uses 4 + 4
    // + 3 + 2 + 2 + 2 = 17 of them and leaves column 8 empty; the two lower rows also use 17 and
    // leave column 7 empty.
    for (int column = 0; column < 18; ++column)
        addColumn(kFillSize);
    // Row 2 takes the spare height for the register; rows 1, 3 and 5 are gaps.
    for (int height : { 25, 10, kFillSize, 10, 25, 3, 25 })
        addRow(height);

    struct Placement {
        vokComponent* component;
        int column;
        int row;
        int span;
    };
    // Column, row and column span of each component; every one is a single row high. A span that
    // is changed here has to leave the columns of its neighbours free.
    const Placement placements[] = {
        { &selectAccountButton, 0, 0, 4 },
        { &accountNoField, 4, 0, 4 },
        { &selectDatesButton, 9, 0, 3 },
        { &fromDateField, 12, 0, 2 },
        { &toDateField, 14, 0, 2 },
        { &retrieveButton, 16, 0, 2 },
        { &bankRegister, 0, 2, 18 },
        { &addDepositButton, 0, 4, 3 },
        { &addWithdrawalButton, 3, 4, 4 },
        { &deleteButton, 8, 4, 3 },
        { &editButton, 11, 4, 3 },
        { &addCategoryButton, 14, 4, 4 },
        { &printAllButton, 0, 6, 3 },
        { &printCheckButton, 3, 6, 4 },
        { &printByCategoryButton, 8, 6, 5 },
        { &printCategoryTotalsButton, 13, 6, 5 },
    };
    for (const Placement& placement : placements)
        add(placement.component, placement.column, placement.row, placement.span, 1, 0);

    // Tells the register which field of the recordset holds what. The names are set once here,
    // ahead of the first bindRecordset in retrieve.
    bankRegister.setAccountNoColumn(u"accountno");
    bankRegister.setTransTypeColumn(u"transtype");
    bankRegister.setTransDateColumn(u"transdate");
    bankRegister.setTransNoColumn(u"transno");
    bankRegister.setPaidToColumn(u"paidto");
    bankRegister.setDescriptionColumn(u"description");
    bankRegister.setAmountColumn(u"transamount");
    bankRegister.setCategoryColumn(u"transcategory");
    bankRegister.setPostedColumn(u"posted");

    // Without an open recordset these have nothing to work on; retrieve enables them after its
    // first success. Nothing disables them again when a later retrieve fails, which is why delete,
    // edit and the print methods test the connection themselves.
    for (vokButton* button : { &retrieveButton, &addWithdrawalButton, &addDepositButton, &editButton, &deleteButton,
             &printAllButton, &printCheckButton, &printByCategoryButton, &printCategoryTotalsButton })
        button->setEnabled(0);
    // The widest range, in the general setup's date order as Retrieve reads it.
    fromDateField.setText(formatDisplayDate(u"19000101"));
    toDateField.setText(formatDisplayDate(u"21001231"));
    // The register's title names the range shown beside it from the start, not "between  and ".
    bankRegister.setFromDateText(fromDateField.getText());
    bankRegister.setToDateText(toDateField.getText());
    // These fields only display: their text comes from openAccount and selectDates, so retrieve
    // parses dates that formatDisplayDate wrote and not free typing.
    for (vokTextField* field : { &fromDateField, &toDateField, &accountNoField })
        field->setEnabled(0);
}

void Shared_BankTransactionsPanel::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kSelectAccountCommand:
        selectAccount();
        return;
    case kSelectDatesCommand:
        selectDates();
        return;
    case kAddDepositCommand:
        addDeposit();
        return;
    case kAddWithdrawalCommand:
        addWithdrawal();
        return;
    case kDeleteCommand:
        deleteTransaction();
        return;
    case kEditCommand:
        editTransaction();
        return;
    case kPrintAllCommand:
        printAll();
        return;
    case kPrintByCategoryCommand:
        printByCategory();
        return;
    case kPrintCategoryTotalsCommand:
        printCategoryTotals();
        return;
    case kRetrieveCommand:
        retrieve();
        return;
    case kAddCategoryCommand:
        addCategory();
        return;
    default:
        // Print Check has no operation.
        return;
    }
}

// The row carries the outcome of reading the password apart from the password itself, so a failed
// read is told from an account that has none. Only after a good read do the hash and the older
// form go to confirmBankPassword.
bool Shared_BankTransactionsPanel::passwordAccepted(const BankAccountRow& account)
{
    // A password that cannot be read is no password: the account stays closed.
    if (!account.password) {
        showWarning(failureText(u"The account's password could not be read.", account.password), u"Database Error", 0);
        return false;
    }
    return confirmBankPassword(*this, account.passwordHash, account.olderPassword);
}

void Shared_BankTransactionsPanel::selectAccount()
{
    Shared_ChoiceList chooser;
    chooser.setTitle(u"LBL_Please_select_an_account");
    chooser.setTableName(kBank);
    chooser.addFilterColumn(kActive, u"<>", u"N", 0);
    chooser.addGridColumn(u"accountno", u"Account#", 100, kTextKind);
    chooser.addGridColumn(u"bankname", u"Bank Name", 200, kTextKind);
    chooser.addGridColumn(u"address", u"Address", 200, kTextKind);
    chooser.addGridColumn(u"city", u"City", 150, kTextKind);
    chooser.addGridColumn(u"accounttype", u"Account Type", 100, kTextKind);
    // The choice comes back as the account's key and not as the number shown in the list.
    chooser.setKeyColumn(kAccountKey);
    vokString key;
    if (chooser.choose(getWindow(), key) == 1)
        openAccount(key);
}

// Nothing on the panel changes until the account has been read and its password accepted, so a
// failure or a refusal leaves the earlier account and its register in place.
void Shared_BankTransactionsPanel::openAccount(const vokString& key)
{
    BankAccountRow account;
    bool found = false;
    if (Status status = readActiveBankAccount(applicationDatabase(), key, account, found); !status) {
        showWarning(failureText(u"The account could not be read.", status), u"Database Error", 0);
        return;
    }
    // An account deactivated since it was listed is not opened.
    if (!found)
        return;
    if (!passwordAccepted(account))
        return;
    // Key, number and header are set before the last call because retrieve takes the account from
    // the first two and refuses to run while the number field is empty.
    identityAccountNo = key;
    accountNoField.setText(account.accountNo);
    bankRegister.setAccountHeader(accountNoField.getText(), account.bankName, account.address, account.city,
        account.state, account.zipcode, account.telephone, account.accountName, account.accountAddress,
        account.accountCity, account.accountState, account.accountZip, vokString());
    retrieve();
}

// Changes only the two date fields. The register keeps its rows and the range in its title until
// retrieve runs again.
void Shared_BankTransactionsPanel::selectDates()
{
    vokString first;
    vokString last;
    if (promptForDateRange(getWindow(), first, last, vokString()) != 1)
        return;
    fromDateField.setText(formatDisplayDate(first));
    toDateField.setText(formatDisplayDate(last));
}

void Shared_BankTransactionsPanel::closeTransactions()
{
    m_transactions.close();
}

// Takes the reason from m_transactions, the recordset that the register's own edits work on;
// saveTransactions shows the status of its save instead.
void Shared_BankTransactionsPanel::showRecordsetError(const vokString& caption)
{
    showWarning(m_transactions.failure().text(), caption, 0);
}

// Closes the old recordset, reads the account again by its key and opens its transactions between
// the two dates. The account is read anew because it may have been deactivated since it was
// opened.
void Shared_BankTransactionsPanel::retrieve()
{
    if (accountNoField.getText().length() == 0) {
        showWarning(u"No account has been selected", u"Warning", 0);
        return;
    }
    closeTransactions();
    // The register shows no rows of a closed recordset, and so no balances of them.
    bankRegister.recalculateTotals();
    bankRegister.repaint();
    // The account chosen, by its key: account numbers are free text and two accounts may share one.
    const vokString chosen = identityAccountNo;
    // Cleared before the read, so that a failure leaves no key that a save could use. If the read
    // fails for key 7, the next Retrieve finds an empty key, gives the same warning without asking
    // the database, and the account has to be selected again.
    identityAccountNo = vokString();
    vokDatabase* database = applicationDatabase();
    {
        BankAccountRow account;
        bool found = false;
        // The order matters: an empty key is not looked up, and found is tested only after a read
        // that succeeded. A failed read and an account no longer active end in the same warning.
        if (chosen.length() == 0 || !readActiveBankAccount(database, chosen, account, found) || !found) {
            showWarning(u"Unable to retrieve selected account", u"Error", 0);
            return;
        }
        identityAccountNo = account.key;
    }

    const vokString first = parseDisplayDate(fromDateField.getText());
    const vokString last = parseDisplayDate(toDateField.getText());
    if (Status status = m_transactions.open(database, identityAccountNo, first, last); !status) {
        showWarning(status.text(), u"Unable to retrieve account information", 0);
    } else {
        transactionsRecordset = m_transactions.id();
        // The title takes the new range only after the open succeeded, so it does not announce
        // dates whose rows could not be loaded.
        bankRegister.setFromDateText(fromDateField.getText());
        bankRegister.setToDateText(toDateField.getText());
        bankRegister.bindRecordset(transactionsRecordset);
        for (vokButton* button : { &retrieveButton, &addWithdrawalButton, &addDepositButton, &editButton,
                 &deleteButton, &printAllButton, &printCheckButton, &printByCategoryButton,
                 &printCategoryTotalsButton })
            button->setEnabled(1);
    }
    bankRegister.setPaintEnabled(1);
}

bool Shared_BankTransactionsPanel::transactionsConnected()
{
    return m_transactions.connected();
}

// Shows its own warning on a failure and answers 0, so the callers here end with it and add no
// message.
int Shared_BankTransactionsPanel::saveTransactions()
{
    // The register's rows are written as one unit: all of them or none.
    if (Status status = m_transactions.save(identityAccountNo); !status) {
        showWarning(status.text(), u"Database Error", 0);
        return 0;
    }
    return 1;
}

// Opens no form: a row with today's date, the text Deposit and otherwise empty values is added and
// saved at once. editTransaction can fill in the rest afterwards.
void Shared_BankTransactionsPanel::addDeposit()
{
    if (bankRegister.addDeposit(vokString(), getTodayDate(), u"Deposit", vokString(), vokString(), 0) != 1) {
        showRecordsetError(u"Database Error");
        return;
    }
    saveTransactions();
}

// Works like addDeposit, with one more empty text in front of Debit. If the register refuses the
// row, the method ends before saveTransactions.
void Shared_BankTransactionsPanel::addWithdrawal()
{
    if (bankRegister.addWithdrawal(vokString(), getTodayDate(), vokString(), u"Debit", vokString(), vokString(), 0)
        != 1) {
        showRecordsetError(u"Database Error");
        return;
    }
    saveTransactions();
}

void Shared_BankTransactionsPanel::deleteTransaction()
{
    if (!transactionsConnected()) {
        showWarning(u"Not connected to a database", u"Error", 0);
        return;
    }
    if (askQuestion(u"Are you sure you want to delete the selected transaction?", u"Confirm Deletion", kYesNo) != kYes)
        return;
    // Worked out before the deletion, which may change both the selection and the row count. With
    // 5 rows the indexes 0 to 4 name a row, while -1 and 5 do not.
    const int selected = bankRegister.getSelectedRow();
    const bool rowSelected = selected >= 0 && selected < bankRegister.getRowCount();
    if (bankRegister.deleteSelectedTransaction() != 1) {
        // Without a selected row nothing happened; a deletion that the database refused says why.
        if (rowSelected)
            showRecordsetError(u"Database Error");
        return;
    }
    saveTransactions();
}

// Takes the selected row's values out of the register, lets the matching form change them and
// writes them back to the same row. Without a selection, or when the form is cancelled, nothing is
// written.
void Shared_BankTransactionsPanel::editTransaction()
{
    if (!transactionsConnected()) {
        showWarning(u"There was an error connecting to the database", u"Error", 0);
        return;
    }
    int isDeposit = 0;
    int posted = 0;
    vokString number;
    vokString date;
    vokString payee;
    vokString description;
    vokString amount;
    vokString category;
    if (bankRegister.getSelectedTransaction(isDeposit, number, date, payee, description, amount, category, posted) != 1)
        return;
    Shared_BankDebit debit;
    Shared_BankDeposit deposit;
    // Both forms are local to the method because the reference has to outlive this statement. The
    // cast gives the two unrelated classes their common base type, without which the conditional
    // expression would not compile.
    Shared_BankEntryDialog& dialog = isDeposit ? static_cast<Shared_BankEntryDialog&>(deposit) : debit;
    // All presets have to be in place before showModal, since buildUI copies amount, date and
    // category into the form's fields.
    dialog.transactionAmount = amount;
    dialog.categoryNumber = category;
    dialog.transactionDate = date;
    dialog.noteField.setText(description);
    dialog.transactionNumberField.setText(number);
    if (!isDeposit)
        debit.payeeField.setText(payee);
    dialog.showModal(getWindow());
    if (!dialog.accepted)
        return;
    // Painting is off while the row's values are replaced, so the register does not draw a
    // half-changed row. It is turned on again before the result is tested, so that a failed update
    // cannot leave the register undrawn.
    bankRegister.setPaintEnabled(0);
    // A deposit's form has no payee, so the value read from the row goes back unchanged; posted is
    // passed through in the same way for both kinds.
    const int updated = bankRegister.updateSelectedTransaction(isDeposit, dialog.transactionNumberField.getText(),
        dialog.transactionDate, isDeposit ? payee : debit.payeeField.getText(), dialog.noteField.getText(),
        dialog.transactionAmount, dialog.categoryNumber, posted);
    bankRegister.setPaintEnabled(1);
    if (updated != 1) {
        showRecordsetError(u"Database Error");
        return;
    }
    saveTransactions();
}

void Shared_BankTransactionsPanel::printAll()
{
    if (!transactionsConnected()) {
        showWarning(u"No account is currently selected", u"Error", 0);
        return;
    }
    // Shares printStatement with printByCategory, which passes the key of a category where this
    // call names none.
    bankRegister.printStatement(vokString());
}

void Shared_BankTransactionsPanel::printByCategory()
{
    if (!transactionsConnected()) {
        showWarning(u"There was an error connecting to the database", u"Error", 0);
        return;
    }
    Shared_ChoiceList chooser;
    chooser.setTitle(u"LBL_Please_select_a_category");
    chooser.setTableName(u"categories");
    // Two filters narrow the list to active categories of type BANK, as the table holds other
    // types as well. Leaving the list without a choice prints nothing.
    chooser.addFilterColumn(kActive, u"<>", u"N", 0);
    chooser.addFilterColumn(u"categorytype", u"=", u"BANK", 0);
    chooser.addGridColumn(u"categoryName", u"Category Name", 300, kTextKind);
    chooser.setKeyColumn(u"identitycategoryno");
    vokString category;
    if (chooser.choose(getWindow(), category) != 1)
        return;
    bankRegister.printStatement(category);
}

void Shared_BankTransactionsPanel::printCategoryTotals()
{
    if (!transactionsConnected()) {
        showWarning(u"No account is currently selected", u"Error", 0);
        return;
    }
    bankRegister.printCategoryTotals();
}

// Needs no open account, so its button is enabled from the start. A panel that stands in no window
// has no owner for the prompt and does nothing.
void Shared_BankTransactionsPanel::addCategory()
{
    vokWindow* window = getWindow();
    if (!window)
        return;
    vokString number;
    vokString name;
    // The register reloads its categories only after one was really added; on any other result the
    // list it holds still stands.
    if (addBankCategory(*window, number, name) == AddCategoryResult::Added)
        bankRegister.loadBankCategories();
}
