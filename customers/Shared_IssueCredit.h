#pragma once

// A credit to a customer's house account: date, amount and reason. The caller sets the customer
// field to the customer's name, runs the dialog modally and posts the entries when accepted is 1.
// issueCustomerCredit does all of it.

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

#include <array>
#include <functional>

class Shared_IssueCredit : public vokDialog {
public:
    static constexpr int kOkCommand = 1;
    static constexpr int kCancelCommand = 2;

    Shared_IssueCredit();
    ~Shared_IssueCredit() override;

    void buildUI(WindowEvent& event) override;
    void onEnterKey() override;
    void actionPerformed(ActionEvent& event) override;

    // Accepts entries with a date and an amount above 0 and closes; otherwise says what is missing.
    void accept();

    vokButton& getButton(int command) { return command == kOkCommand ? m_okButton : m_cancelButton; }

private:
    std::array<vokLabel, 4> m_labels;
    vokButton m_okButton;
    vokButton m_cancelButton;

public:
    vokTextField amountField;
    vokTextField dateField;
    vokTextField reasonField;
    vokTextField customerField;
    int accepted { 0 };
    // A step that OK runs on entries that pass the checks, before the dialog closes: 1 when it
    // wrote them; otherwise the reason it gives is shown and the dialog stays open with them.
    std::function<int(vokString& error)> postEntries;
};

// Runs the credit dialog for the active customer of that number over the parent and posts the
// credit it accepts. 1 with the credited amount when the credit was written; 0 when there is no
// such customer, the dialog was cancelled or the credit could not be written (which is shown).
int issueCustomerCredit(vokWindow* parent, vokString customerNumber, double& amount);
