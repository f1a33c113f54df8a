#pragma once

// What the dialogs of the day-closing editors share: a fixed size and title, the editor's panel
// over the content pane and Done at the bottom right. Done sets the done flag and closes; the
// close box leaves the flag clear. Figures typed and not yet added keep the window on Escape, and
// the close box asks whether to add them first.

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"

class DayClosingPanel;

class DayClosingDialog : public vokDialog {
public:
    ~DayClosingDialog() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    bool holdsUnsavedWork() override;
    bool saveUnsavedWork() override;

    int isDone() const { return m_done; }
    vokButton& getDoneButton() { return m_doneButton; }

protected:
    // The panel is the derived dialog's member: it is only used once the dialog is built.
    DayClosingDialog(const char16_t* title, DayClosingPanel& panel, int width, int height);

private:
    const char16_t* m_title;
    DayClosingPanel& m_panel;
    int m_width;
    int m_height;
    vokButton m_doneButton;
    int m_done { 0 };
};
