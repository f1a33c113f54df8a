#pragma once

// The editors of one row that the station's setup lists open (a pump, a tank, a fuel tax): a
// dialog with OK and Cancel, which Enter and Escape answer as. OK takes the entry only when the
// editor's checks pass; the list reads the editor once its modal run returns accepted.

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"

class vokTablePanel;

class SetupEditorDialog : public vokDialog {
public:
    ~SetupEditorDialog() override;

    void actionPerformed(ActionEvent& event) override;
    // Changed since the entry was shown; its save is OK.
    bool holdsUnsavedWork() override;

    // Takes the entry when the checks pass: the accepted flag is set and the dialog closes.
    void acceptEntry();

    int isAccepted() const { return m_accepted; }
    vokButton& getOkButton() { return m_okButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

protected:
    explicit SetupEditorDialog(const char16_t* title);

    // The start of every layout: size and title, centred, the accepted flag cleared, OK
    // (command 1) and Cancel (2) set up; the content pane with insets of 20.
    vokTablePanel* beginLayout(int width, int height);
    // True when the entry may be taken; else the refusal has been shown.
    virtual bool entryPasses() = 0;

    vokButton m_okButton;
    vokButton m_cancelButton;

private:
    const char16_t* m_title;
    int m_accepted { 0 };
};
