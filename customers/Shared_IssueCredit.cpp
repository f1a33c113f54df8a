#include "customers/Shared_IssueCredit.h"

#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

Shared_IssueCredit::Shared_IssueCredit()
    : AccountEntryDialog(AccountPosting::Credit)
{
}

Shared_IssueCredit::~Shared_IssueCredit() = default;

void Shared_IssueCredit::buildUI(WindowEvent&)
{
    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    addTracks(*pane, { kFillTrack, kFillTrack, kFillTrack, kFillTrack }, {});
    addRows(*pane, 5);
    pane->addRow(vokTablePanel::kFillSize);
    addRows(*pane, 1);
    setUpForm(550, 270, u"LBL_Customer_Credit",
        { { &m_labels[0], u"LBL_Customer", &customerField, 1, 1 }, { &m_labels[1], u"LBL_Credit_Date", &dateField, 2, 1 },
            { &m_labels[2], u"LBL_Credit_Amount", &amountField, 1, 1 },
            { &m_labels[3], u"LBL_Credit_Reason", &reasonField, 3, 3 } });
    pane->add(&m_okButton, 2, 6, 1, 1, 0);
    pane->add(&m_cancelButton, 3, 6, 1, 1, 0);
}

int issueCustomerCredit(vokWindow* parent, vokString customerNumber, double& amount)
{
    Shared_IssueCredit credit;
    return runAccountEntry(parent, credit, AccountPosting::Credit, customerNumber, nullptr, amount);
}
