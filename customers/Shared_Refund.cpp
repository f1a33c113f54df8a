/*
 * Shows a refund form as a modal dialog, checks what was typed and posts it to the customer's
 * account. postCustomerRefund finds the customer, fills in the name, gives the dialog a posting
 * step and runs it. Enter and OK both reach accept, which checks the entries and then runs that
 * step while the dialog is still open. The two sides share accepted and the posted amount, which
 * are read once the dialog has ended.
 */
#include "customers/Shared_Refund.h"

#include "customers/CustomerPostings.h"
#include "framework/DateHelpers.h"
#include "framework/Event.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr int kRightAligned = 2;
constexpr int kRowLayout = 6;

}

Shared_Refund::Shared_Refund() = default;

Shared_Refund::~Shared_Refund() = default;

void Shared_Refund::buildUI(WindowEvent&)
{
    setSize(420, 280);
    setTitle(u"LBL_Customer_Refund");
    setCentered(1);
    // Cleared at each build, so that an acceptance from an earlier showing does not count for this
    // one.
    accepted = 0;
    setUpButton(m_okButton, this, u"LBL_OK", kOkCommand, u"\\button_ok.gif");
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif");

    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    addTracks(*pane, { vokTablePanel::kFillSize, 100, 100 }, {});
    addRows(*pane, 6);
    // Row 6 is a spacer, which is why the buttons stand in row 7.
    pane->addRow(10);
    addRows(*pane, 1);

    struct Row {
        const char16_t* label;
        vokComponent* field;
        int columns;
    };
    const Row rows[] = { { u"LBL_Customer", &customerField, 2 }, { u"LBL_Refund_Date", &dateField, 2 },
        { u"LBL_Refund_Amount", &amountField, 1 }, { u"LBL_Refund_Reason", &reasonField, 2 },
        { u"LBL_Refund_By", &refundByGroup, 2 }, { u"LBL_Refund_By_Check_or_Credit", &refundNumberField, 2 } };
    for (int row = 0; row < 6; ++row) {
        m_labels[row].setText(rows[row].label);
        m_labels[row].setAlignment(kRightAligned);
        pane->add(&m_labels[row], 0, row, 1, 1, 0);
        pane->add(rows[row].field, 1, row, rows[row].columns, 1, 0);
    }
    pane->add(&m_okButton, 1, 7, 1, 1, 0);
    pane->add(&m_cancelButton, 2, 7, 1, 1, 0);

    amountField.setNumericMode(2);
    dateField.setDateMode();
    dateField.setText(getTodayDate());
    customerField.setEnabled(0);
    // A refund is paid out by cheque or credited to a card; the first option is the cheque.
    refundByGroup.setAlignment(kRowLayout);
    // A second build of the same dialog would otherwise list the options twice.
    if (refundByGroup.getOptionCount() == 0) {
        refundByGroup.addOption(u"Check", 0);
        refundByGroup.addOption(u"Credit", 1);
    }
    refundByGroup.selectText(u"Check");
}

void Shared_Refund::onEnterKey()
{
    accept();
}

void Shared_Refund::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kOkCommand)
        accept();
    else if (event.sourceId == kCancelCommand)
        (void)requestClose();
}

vokString Shared_Refund::creditRefundFlag() const
{
    // Index 0 is the cheque because buildUI adds it first.
    return refundByGroup.getSelectedIndex() == 0 ? vokString(u"N") : vokString(u"Y");
}

void Shared_Refund::accept()
{
    EntryCheck check = checkAccountEntry(AccountPosting::Refund, maskedText(dateField), amountField.getText());
    if (!check.passed()) {
        showWarning(check.text, check.caption, 0);
        return;
    }
    vokString error;
    // With no step set, the entries count as accepted and whoever ran the dialog has to post them.
    if (postEntries && postEntries(error) != 1) {
        showWarning(error, u"Database error", 0);
        return;
    }
    // Set before the window closes, since postCustomerRefund tests it as soon as runDialog
    // returns.
    accepted = 1;
    (void)closeWindow();
}

int postCustomerRefund(vokWindow* parent, vokString customerNumber, double& amount)
{
    vokDatabase* database = theApplication.getDatabase();
    vokString name;
    vokString balance;
    if (!findActiveCustomer(database, customerNumber, name, balance))
        return 0;
    Shared_Refund refund;
    refund.customerField.setText(name);
    // Kept apart from amount, so that the caller's variable changes only when the refund was
    // accepted.
    double posted = 0;
    // The locals are captured by reference, so the step may run only while this function is
    // waiting in runDialog.
    refund.postEntries = [&](vokString& error) {
        AccountEntry entry { maskedText(refund.dateField), refund.amountField.getText(), refund.reasonField.getText(),
            refund.creditRefundFlag(), refund.refundNumberField.getText() };
        return postAccountEntry(database, AccountPosting::Refund, customerNumber, entry, posted, error);
    };
    runDialog(refund, parent);
    if (refund.accepted != 1)
        return 0;
    amount = posted;
    return 1;
}
