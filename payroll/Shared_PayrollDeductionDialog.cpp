/*
 * Lays out a small modal form and records how it was left. buildUI resets accepted to 0, and the
 * OK branch sets it to 1 before closing, so a caller reads the flag and the fields after the run.
 */
#include "payroll/Shared_PayrollDeductionDialog.h"

#include "framework/Event.h"
#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr int kRight = 2;

}

Shared_PayrollDeductionDialog::Shared_PayrollDeductionDialog() = default;

Shared_PayrollDeductionDialog::~Shared_PayrollDeductionDialog() = default;

void Shared_PayrollDeductionDialog::buildUI(WindowEvent&)
{
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    setKeepsChanges(1);
    setSize(450, 175);
    setCentered(1);
    setTitle(u"LBL_Payroll_Deduction");
    // Cleared on each build, so a dialog run a second time does not still show the OK of the first
    // run.
    accepted = 0;
    setUpButton(m_okButton, this, u"LBL_OK", kOkCommand, u"\\button_ok.gif");
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif");
    m_beforeTaxBox.setText(u"Is Pre-Tax deduction?");
    m_nameLabel.setText(u"Deduction Name: ");
    m_nameLabel.setAlignment(kRight);

    vokTablePanel* pane = getContentPane();
    if (!pane)
        return;
    // Row 2, 15 high, stays empty as a gap above the buttons in row 3.
    setUpPane(*pane, 20, 20, 20, 20, { 140, kFillTrack, 80, 80 }, { 25, 25, 15, 30 });
    pane->add(&m_beforeTaxBox, 1, 0, 3, 1, 0);
    pane->add(&m_nameLabel, 0, 1, 1, 1, 0);
    pane->add(&m_nameField, 1, 1, 3, 1, 0);
    pane->add(&m_okButton, 2, 3, 1, 1, 0);
    pane->add(&m_cancelButton, 3, 3, 1, 1, 0);
}

void Shared_PayrollDeductionDialog::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kOkCommand) {
        accepted = 1;
        closeWindow();
    } else if (event.sourceId == kCancelCommand) {
        closeWindow();
    }
}
