#pragma once

// The register screen: the transactions panel and a Done button. Enter and Escape go to the
// focused component; Done and the close box end it.

#include "bank/Shared_BankTransactionsPanel.h"
#include "framework/vokDialog.h"
#include "widgets/vokButton.h"

class Shared_BankTransactions : public vokDialog {
public:
    static constexpr int kDoneCommand = 1;

    Shared_BankTransactions();
    ~Shared_BankTransactions() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    Shared_BankTransactionsPanel& getPanel() { return transactionsPanel; }
    vokButton& getDoneButton() { return doneButton; }

private:
    Shared_BankTransactionsPanel transactionsPanel;
    vokButton doneButton;
};
