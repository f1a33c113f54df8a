#pragma once

// A refund from a customer's house account: date, amount, reason, how it is paid out (cheque or
// credit) and the cheque or credit number. The caller sets the customer field to the customer's
// name, runs the dialog modally and reads accepted; postCustomerRefund does all of it and posts
// the refund.

#include "customers/AccountEntryDialog.h"
#include "widgets/vokRadioButton.h"

#include <array>

class Shared_Refund : public AccountEntryDialog {
public:
    Shared_Refund();
    ~Shared_Refund() override;

    void buildUI(WindowEvent& event) override;

    // "N" for a refund by cheque (the first option), "Y" otherwise.
    vokString creditRefundFlag() const;

    vokRadioButton refundByGroup;
    vokTextField refundNumberField;

private:
    std::array<vokLabel, 6> m_labels;
};

// The refund's counterpart of issueCustomerCredit.
int postCustomerRefund(vokWindow* parent, vokString customerNumber, double& amount);
