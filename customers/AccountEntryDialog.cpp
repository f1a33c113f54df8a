/*
 * Runs the form on which one customer's credit or refund is entered, up to the stored posting.
 * setUpForm lays the form out; OK reaches accept, which checks date and amount itself and leaves
 * the rest to two callbacks. runAccountEntry installs these for one run, so the dialog itself
 * holds neither the database nor the customer's number. The accepted flag links the two sides:
 * setUpForm clears it, accept sets it, and runAccountEntry reads it after the dialog has ended.
 */
#include "customers/AccountEntryDialog.h"

#include "framework/DateHelpers.h"
#include "framework/Event.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr int kRightAligned = 2;

}

AccountEntryDialog::AccountEntryDialog(AccountPosting kind)
    : m_kind(kind)
{
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
}

AccountEntryDialog::~AccountEntryDialog() = default;

void AccountEntryDialog::setUpForm(int width, int height, const char16_t* title, std::initializer_list<FormRow> rows)
{
    setSize(width, height);
    setTitle(title);
    setCentered(1);
    accepted = 0;
    setUpButton(m_okButton, this, u"LBL_OK", kOkCommand, u"\\button_ok.gif");
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif");
    vokTablePanel* pane = getContentPane();
    int row = 0;
    // The row goes up by one per entry whatever the field's own span, so a field of several rows
    // fits only as the last entry: one of 3 rows placed at row 4 covers rows 4 to 6.
    for (const FormRow& form : rows) {
        form.label->setText(form.text);
        form.label->setAlignment(kRightAligned);
        pane->add(form.label, 0, row, 1, 1, 0);
        pane->add(form.field, 1, row, form.columns, form.rows, 0);
        ++row;
    }
    amountField.setNumericMode(2);
    dateField.setDateMode();
    dateField.setText(getTodayDate());
    customerField.setEnabled(0);
}

void AccountEntryDialog::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kOkCommand)
        accept();
    else if (event.sourceId == kCancelCommand)
        requestClose();
}

void AccountEntryDialog::accept()
{
    EntryCheck check = checkAccountEntry(m_kind, maskedText(dateField), amountField.getText());
    if (!check.passed()) {
        showWarning(check.text, check.caption, 0);
        return;
    }
    if (checkEntries) {
        check = checkEntries();
        if (!check.passed()) {
            showWarning(check.text, check.caption, 0);
            return;
        }
    }
    if (postEntries) {
        if (Status status = postEntries(); !status) {
            showWarning(status.text(), u"Database error", 0);
            return;
        }
    }
    // Set before the close because runAccountEntry reads it once runDialog returns; a failure
    // above returns first and leaves it unset.
    accepted = 1;
    closeWindow();
}

int runAccountEntry(vokWindow* parent, AccountEntryDialog& dialog, AccountPosting kind, const vokString& customerNumber,
    const std::function<void(AccountEntry&)>& extras, double& amount)
{
    vokDatabase* database = theApplication.getDatabase();
    vokString name;
    vokString balance;
    if (!findActiveCustomer(database, customerNumber, name, balance))
        return 0;
    dialog.customerField.setText(name);
    double posted = 0;
    // Reads the fields at the moment of the call, so the check and the posting after it each work
    // on what the form then holds. The extras run last and can overwrite the common entries.
    auto entries = [&] {
        AccountEntry entry;
        entry.date = maskedText(dialog.dateField);
        entry.amount = dialog.amountField.getText();
        entry.reason = dialog.reasonField.getText();
        if (extras)
            extras(entry);
        return entry;
    };
    dialog.checkEntries = [&] { return checkAccountEntryTexts(database, kind, entries()); };
    dialog.postEntries = [&] { return postAccountEntry(database, kind, customerNumber, entries(), posted); };
    runDialog(dialog, parent);
    // The callbacks refer to locals of this function, while the dialog belongs to the caller and
    // lives on; they must not stay set after the return.
    dialog.checkEntries = nullptr;
    dialog.postEntries = nullptr;
    if (dialog.accepted != 1)
        return 0;
    // The caller's amount changes only here, so it keeps its value when the function answers 0.
    amount = posted;
    return 1;
}

bool AccountEntryDialog::holdsUnsavedWork()
{
    return getChanged() != 0;
}
