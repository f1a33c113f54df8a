#pragma once

// A refund from a customer's house account: date, amount, reason, how it is paid out (cheque or
// credit) and the cheque or credit number. The caller sets the customer field to the customer's
// name, runs the dialog modally and posts the entries when accepted is 1. postCustomerRefund does
// all of it.

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokRadioButton.h"
#include "widgets/vokTextField.h"

#include <array>
#include <functional>

class Shared_Refund : public vokDialog {
public:
    static constexpr int kOkCommand = 1;
    static constexpr int kCancelCommand = 2;

    Shared_Refund();
    ~Shared_Refund() override;

    void buildUI(WindowEvent& event) override;
    void onEnterKey() override;
    void actionPerformed(ActionEvent& event) override;

    void accept();
    // "N" for a refund by cheque (the first option), "Y" otherwise.
    vokString creditRefundFlag() const;

    vokButton& getButton(int command) { return command == kOkCommand ? m_okButton : m_cancelButton; }

private:
    std::array<vokLabel, 6> m_labels;
    vokButton m_okButton;
    vokButton m_cancelButton;

public:
    vokTextField amountField;
    vokTextField dateField;
    vokTextField reasonField;
    vokTextField customerField;
    vokRadioButton refundByGroup;
    vokTextField refundNumberField;
    int accepted { 0 };
    // A step that OK runs on entries that pass the checks, before the dialog closes: 1 when it
    // wrote them; otherwise the reason it gives is shown and the dialog stays open with them.
    std::function<int(vokString& error)> postEntries;
};

// The refund's counterpart of issueCustomerCredit.
int postCustomerRefund(vokWindow* parent, vokString customerNumber, double& amount);
