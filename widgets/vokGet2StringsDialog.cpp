#include "widgets/vokGet2StringsDialog.h"

#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

vokGet2StringsDialog::vokGet2StringsDialog()
{
    setDefaultButton(m_ok);
    setCancelButton(m_cancel);
}

vokGet2StringsDialog::~vokGet2StringsDialog() = default;

void vokGet2StringsDialog::setPrompts(const vokString& prompt1, const vokString& prompt2)
{
    m_prompt1 = prompt1;
    m_prompt2 = prompt2;
}

void vokGet2StringsDialog::buildUI(WindowEvent&)
{
    setSize(400, 210);
    setCentered(1);
    m_okFlag = 0;
    setUpOkCancel(m_ok, m_cancel, this, ButtonImages::Shown);
    setUpPromptLabel(m_label1, m_prompt1);
    setUpPromptLabel(m_label2, m_prompt2);
    vokTablePanel& pane = *getContentPane();
    setUpPane(pane, 20, 10, 20, 10, { kFillTrack, kFillTrack, 100, 100 }, { 25, 25, 25, 25, 15, 25 });
    pane.add(&m_label1, 0, 0, 4, 1, 0);
    pane.add(&m_field1, 0, 1, 4, 1, 0);
    pane.add(&m_label2, 0, 2, 4, 1, 0);
    pane.add(&m_field2, 0, 3, 4, 1, 0);
    pane.add(&m_ok, 2, 5, 1, 1, 0);
    pane.add(&m_cancel, 3, 5, 1, 1, 0);
}

void vokGet2StringsDialog::onEnterKey()
{
    m_okFlag = 1;
    closeWindow();
}

void vokGet2StringsDialog::actionPerformed(ActionEvent& event)
{
    dispatchOkCancel(*this, event);
}
