#pragma once

// A credit to a customer's house account: date, amount and reason. The caller sets the customer
// field to the customer's name, runs the dialog modally and reads accepted; issueCustomerCredit
// does all of it and posts the credit.

#include "customers/AccountEntryDialog.h"

#include <array>

class Shared_IssueCredit : public AccountEntryDialog {
public:
    Shared_IssueCredit();
    ~Shared_IssueCredit() override;

    void buildUI(WindowEvent& event) override;

private:
    std::array<vokLabel, 4> m_labels;
};

// Runs the credit dialog for the active customer of that number over the parent and posts the
// credit it accepts. 1 with the credited amount when the credit was written; 0 when there is no
// such customer, or the dialog was cancelled (a posting that failed is shown in the dialog).
int issueCustomerCredit(vokWindow* parent, vokString customerNumber, double& amount);
