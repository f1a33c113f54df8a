/*
 * Frames the transactions panel in a dialog; the panel builds itself in its own constructor, so
 * this code only places it and turns the Done command into requestClose.
 */
#include "bank/Shared_BankTransactions.h"

#include "framework/Event.h"
#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

Shared_BankTransactions::Shared_BankTransactions()
{
    setDefaultButton(doneButton);
    setCancelButton(doneButton);
}

Shared_BankTransactions::~Shared_BankTransactions() = default;

void Shared_BankTransactions::buildUI(WindowEvent&)
{
    setSize(1000, 700);
    setTitle(u"LBL_Bank_Account_Transactions");
    setUpButton(doneButton, this, u"LBL_Done", kDoneCommand, u"\\button_close.gif");
    vokTablePanel* pane = getContentPane();
    pane->setInsets(10, 10, 10, 10);
    pane->addColumn(vokTablePanel::kFillSize);
    pane->addColumn(100);
    pane->addRow(25);
    pane->addRow(10);
    pane->addRow(vokTablePanel::kFillSize);
    pane->add(&doneButton, 1, 0, 1, 1, 0);
    // Spanning both columns gives the panel the full width below Done, which has the right-hand
    // column of 100 to itself.
    pane->add(&transactionsPanel, 0, 2, 2, 1, 0);
}

void Shared_BankTransactions::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kDoneCommand)
        requestClose();
}
