/*
 * Shows a prompt over one text field and records whether it was accepted. The text stays in the
 * field, where the caller sets it before opening and reads it afterwards through getField.
 */
#include "widgets/vokGetStringDialog.h"

#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

vokGetStringDialog::vokGetStringDialog()
{
    setDefaultButton(m_ok);
    setCancelButton(m_cancel);
}

vokGetStringDialog::~vokGetStringDialog() = default;

void vokGetStringDialog::buildUI(WindowEvent&)
{
    setSize(400, 160);
    setCentered(1);
    m_okFlag = 0;
    setUpOkCancel(m_ok, m_cancel, this, ButtonImages::Shown);
    setUpPromptLabel(m_promptLabel, m_prompt);
    vokTablePanel& pane = *getContentPane();
    setUpPane(pane, 20, 10, 20, 10, { kFillTrack, kFillTrack, 100, 100 }, { 25, 25, 15, 25 });
    pane.add(&m_promptLabel, 0, 0, 4, 1, 0);
    pane.add(&m_field, 0, 1, 4, 1, 0);
    pane.add(&m_ok, 2, 3, 1, 1, 0);
    pane.add(&m_cancel, 3, 3, 1, 1, 0);
}

void vokGetStringDialog::onEnterKey()
{
    // There is no check of the text, so an empty field is accepted as well.
    m_okFlag = 1;
    closeWindow();
}

void vokGetStringDialog::actionPerformed(ActionEvent& event)
{
    dispatchOkCancel(*this, event);
}
