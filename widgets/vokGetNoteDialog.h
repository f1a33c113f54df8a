#pragma once

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextArea.h"

// Asks for a note in a text area. Enter belongs to the area. Escape is Cancel until something is
// typed; then Escape leaves the note and the close box asks whether to take it (as OK does).
class vokGetNoteDialog : public vokDialog {
public:
    vokGetNoteDialog();
    ~vokGetNoteDialog() override;

    void buildUI(WindowEvent& event) override;
    void onEnterKey() override;
    void actionPerformed(ActionEvent& event) override;
    bool saveUnsavedWork() override;
    void cancel();

    void setPrompt(const vokString& prompt) { m_prompt = prompt; }
    void setNoteText(const vokString& text) { m_noteText = text; }
    vokString getNoteText() const { return m_noteText; }
    int getOkFlag() const { return m_okFlag; }
    vokTextArea& getNoteArea() { return m_noteArea; }

private:
    vokTextArea m_noteArea;
    vokButton m_ok;
    vokButton m_cancel;
    vokString m_prompt;
    vokLabel m_promptLabel;
    vokString m_noteText;
    int m_okFlag { 0 };
};
