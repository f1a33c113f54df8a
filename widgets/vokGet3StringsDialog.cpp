#include "widgets/vokGet3StringsDialog.h"

#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

vokGet3StringsDialog::vokGet3StringsDialog()
{
    setDefaultButton(m_ok);
    setCancelButton(m_cancel);
}

vokGet3StringsDialog::~vokGet3StringsDialog() = default;

void vokGet3StringsDialog::setPrompts(const vokString& prompt1, const vokString& prompt2, const vokString& prompt3)
{
    m_prompt1 = prompt1;
    m_prompt2 = prompt2;
    m_prompt3 = prompt3;
}

void vokGet3StringsDialog::buildUI(WindowEvent&)
{
    setSize(400, 260);
    setCentered(1);
    m_okFlag = 0;
    setUpOkCancel(m_ok, m_cancel, this, ButtonImages::Shown);
    setUpPromptLabel(m_label1, m_prompt1);
    setUpPromptLabel(m_label2, m_prompt2);
    setUpPromptLabel(m_label3, m_prompt3);
    vokTablePanel& pane = *getContentPane();
    setUpPane(pane, 20, 10, 20, 10, { kFillTrack, kFillTrack, 100, 100 }, { 25, 25, 25, 25, 25, 25, 15, 25 });
    vokComponent* rows[] = { &m_label1, &m_field1, &m_label2, &m_field2, &m_label3, &m_field3 };
    for (int row = 0; row < 6; ++row)
        pane.add(rows[row], 0, row, 4, 1, 0);
    pane.add(&m_ok, 2, 7, 1, 1, 0);
    pane.add(&m_cancel, 3, 7, 1, 1, 0);
}

void vokGet3StringsDialog::onEnterKey()
{
    m_okFlag = 1;
    closeWindow();
}

void vokGet3StringsDialog::actionPerformed(ActionEvent& event)
{
    dispatchOkCancel(*this, event);
}
