#include "customers/Shared_IssueCredit.h"

#include "customers/CustomerPostings.h"
#include "framework/DateHelpers.h"
#include "framework/Event.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr int kRightAligned = 2;

}

Shared_IssueCredit::Shared_IssueCredit() = default;

Shared_IssueCredit::~Shared_IssueCredit() = default;

void Shared_IssueCredit::buildUI(WindowEvent&)
{
    setSize(550, 270);
    setTitle(u"LBL_Customer_Credit");
    setCentered(1);
    accepted = 0;
    setUpButton(m_okButton, this, u"LBL_OK", kOkCommand, u"\\button_ok.gif");
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif");

    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    addTracks(*pane, { kFillTrack, kFillTrack, kFillTrack, kFillTrack }, {});
    addRows(*pane, 5);
    pane->addRow(vokTablePanel::kFillSize);
    addRows(*pane, 1);

    struct Row {
        const char16_t* label;
        vokComponent* field;
        int columns;
        int rows;
    };
    const Row rows[] = { { u"LBL_Customer", &customerField, 1, 1 }, { u"LBL_Credit_Date", &dateField, 2, 1 },
        { u"LBL_Credit_Amount", &amountField, 1, 1 }, { u"LBL_Credit_Reason", &reasonField, 3, 3 } };
    for (int row = 0; row < 4; ++row) {
        m_labels[row].setText(rows[row].label);
        m_labels[row].setAlignment(kRightAligned);
        pane->add(&m_labels[row], 0, row, 1, 1, 0);
        pane->add(rows[row].field, 1, row, rows[row].columns, rows[row].rows, 0);
    }
    pane->add(&m_okButton, 2, 6, 1, 1, 0);
    pane->add(&m_cancelButton, 3, 6, 1, 1, 0);

    amountField.setNumericMode(2);
    dateField.setDateMode();
    dateField.setText(getTodayDate());
    customerField.setEnabled(0);
}

void Shared_IssueCredit::onEnterKey()
{
    accept();
}

void Shared_IssueCredit::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kOkCommand)
        accept();
    else if (event.sourceId == kCancelCommand)
        (void)requestClose();
}

void Shared_IssueCredit::accept()
{
    EntryCheck check = checkAccountEntry(AccountPosting::Credit, maskedText(dateField), amountField.getText());
    if (!check.passed()) {
        showWarning(check.text, check.caption, 0);
        return;
    }
    vokString error;
    if (postEntries && postEntries(error) != 1) {
        showWarning(error, u"Database error", 0);
        return;
    }
    accepted = 1;
    (void)closeWindow();
}

int issueCustomerCredit(vokWindow* parent, vokString customerNumber, double& amount)
{
    vokDatabase* database = theApplication.getDatabase();
    vokString name;
    vokString balance;
    if (!findActiveCustomer(database, customerNumber, name, balance))
        return 0;
    Shared_IssueCredit credit;
    credit.customerField.setText(name);
    double posted = 0;
    credit.postEntries = [&](vokString& error) {
        AccountEntry entry { maskedText(credit.dateField), credit.amountField.getText(), credit.reasonField.getText(),
            vokString(), vokString() };
        return postAccountEntry(database, AccountPosting::Credit, customerNumber, entry, posted, error);
    };
    runDialog(credit, parent);
    if (credit.accepted != 1)
        return 0;
    amount = posted;
    return 1;
}
