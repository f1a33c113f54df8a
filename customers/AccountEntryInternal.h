#pragma once

// What the credit and refund dialogs share: OK's checks and posting, and the run of a dialog for
// one customer. Private to customers/.

#include "customers/CustomerPostings.h"
#include "framework/vokApplication.h"
#include "widgets/StockDialogParts.h"
#include "widgets/vokTextField.h"

namespace customers_internal {

// OK: the date and amount are checked, then the dialog's posting step (when it has one) runs;
// the dialog closes accepted only when both went through.
template <class Dialog>
void acceptAccountEntry(Dialog& dialog, AccountPosting kind)
{
    EntryCheck check = checkAccountEntry(kind, maskedText(dialog.dateField), dialog.amountField.getText());
    if (!check.passed()) {
        dialog.showWarning(check.text, check.caption, 0);
        return;
    }
    vokString error;
    if (dialog.postEntries && dialog.postEntries(error) != 1) {
        dialog.showWarning(error, u"Database error", 0);
        return;
    }
    dialog.accepted = 1;
    (void)dialog.closeWindow();
}

// Runs the dialog for the active customer of that number and posts what it accepts, the entries
// read by readEntry. 1 with the posted amount, else 0.
template <class Dialog, class ReadEntry>
int runAccountEntry(vokWindow* parent, const vokString& customerNumber, AccountPosting kind, double& amount,
    ReadEntry readEntry)
{
    vokDatabase* database = theApplication.getDatabase();
    vokString name;
    vokString balance;
    if (!findActiveCustomer(database, customerNumber, name, balance))
        return 0;
    Dialog dialog;
    dialog.customerField.setText(name);
    double posted = 0;
    dialog.postEntries = [&](vokString& error) {
        AccountEntry entry = readEntry(dialog);
        entry.date = maskedText(dialog.dateField);
        entry.amount = dialog.amountField.getText();
        entry.reason = dialog.reasonField.getText();
        return postAccountEntry(database, kind, customerNumber, entry, posted, error);
    };
    runDialog(dialog, parent);
    if (dialog.accepted != 1)
        return 0;
    amount = posted;
    return 1;
}

}
