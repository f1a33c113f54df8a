#include "customers/Shared_Refund.h"

#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr int kRowLayout = 6;

}

Shared_Refund::Shared_Refund()
    : AccountEntryDialog(AccountPosting::Refund)
{
}

Shared_Refund::~Shared_Refund() = default;

void Shared_Refund::buildUI(WindowEvent&)
{
    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    addTracks(*pane, { vokTablePanel::kFillSize, 100, 100 }, {});
    addRows(*pane, 6);
    pane->addRow(10);
    addRows(*pane, 1);
    setUpForm(420, 280, u"LBL_Customer_Refund",
        { { &m_labels[0], u"LBL_Customer", &customerField, 2, 1 }, { &m_labels[1], u"LBL_Refund_Date", &dateField, 2, 1 },
            { &m_labels[2], u"LBL_Refund_Amount", &amountField, 1, 1 },
            { &m_labels[3], u"LBL_Refund_Reason", &reasonField, 2, 1 },
            { &m_labels[4], u"LBL_Refund_By", &refundByGroup, 2, 1 },
            { &m_labels[5], u"LBL_Refund_By_Check_or_Credit", &refundNumberField, 2, 1 } });
    pane->add(&m_okButton, 1, 7, 1, 1, 0);
    pane->add(&m_cancelButton, 2, 7, 1, 1, 0);
    // A refund is paid out by cheque or credited to a card; the first option is the cheque.
    refundByGroup.setAlignment(kRowLayout);
    if (refundByGroup.getOptionCount() == 0) {
        refundByGroup.addOption(u"Check", 0);
        refundByGroup.addOption(u"Credit", 1);
    }
    refundByGroup.selectText(u"Check");
}

vokString Shared_Refund::creditRefundFlag() const
{
    return refundByGroup.getSelectedIndex() == 0 ? vokString(u"N") : vokString(u"Y");
}

int postCustomerRefund(vokWindow* parent, vokString customerNumber, double& amount)
{
    Shared_Refund refund;
    return runAccountEntry(
        parent, refund, AccountPosting::Refund, customerNumber,
        [&refund](AccountEntry& entry) {
            entry.creditRefund = refund.creditRefundFlag();
            entry.refundNumber = refund.refundNumberField.getText();
        },
        amount);
}
