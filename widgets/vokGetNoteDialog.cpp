/*
 * Shows a prompt and a text area, and hands the note back when it is accepted. The typed text
 * reaches m_noteText only on acceptance, so callers read getOkFlag before getNoteText.
 */
#include "widgets/vokGetNoteDialog.h"

#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

vokGetNoteDialog::vokGetNoteDialog() = default;

vokGetNoteDialog::~vokGetNoteDialog() = default;

void vokGetNoteDialog::buildUI(WindowEvent&)
{
    setCancelButton(m_cancel);
    setKeepsChanges(1);
    setSize(600, 400);
    setCentered(1);
    // Clears the answer of an earlier opening, so closing without OK reads as 0.
    m_okFlag = 0;
    setUpOkCancel(m_ok, m_cancel, this, ButtonImages::Shown);
    setUpPromptLabel(m_promptLabel, m_prompt);
    m_noteArea.setText(m_noteText);
    vokTablePanel& pane = *getContentPane();
    setUpPane(pane, 20, 10, 20, 10, { kFillTrack, 100, 100 }, { 25, kFillTrack, 15, 25 });
    pane.add(&m_promptLabel, 0, 0, 3, 1, 0);
    pane.add(&m_noteArea, 0, 1, 3, 1, 0);
    pane.add(&m_ok, 1, 3, 1, 1, 0);
    pane.add(&m_cancel, 2, 3, 1, 1, 0);
}

void vokGetNoteDialog::onEnterKey()
{
    m_noteArea.getText(m_noteText);
    m_okFlag = 1;
    closeWindow();
}

void vokGetNoteDialog::cancel()
{
    // The note is emptied too, including the text given through setNoteText.
    m_noteText = vokString();
    m_okFlag = 0;
    closeWindow();
}

bool vokGetNoteDialog::saveUnsavedWork()
{
    // Saving means the same as OK, and nothing here can refuse it.
    onEnterKey();
    return true;
}

void vokGetNoteDialog::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == 1)
        onEnterKey();
    else if (event.sourceId == 2)
        cancel();
}
