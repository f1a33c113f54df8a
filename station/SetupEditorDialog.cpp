/*
 * Shared accept-or-cancel handling for the row editors. A derived layout starts with beginLayout,
 * which resets the accepted flag; OK then runs the derived entryPasses through acceptEntry, while
 * Cancel closes without touching the flag.
 */
#include "station/SetupEditorDialog.h"

#include "framework/vokTablePanel.h"
#include "station/StationInternal.h"

namespace {

constexpr int kOkCommand = 1;
constexpr int kCancelCommand = 2;

}

SetupEditorDialog::SetupEditorDialog(const char16_t* title)
    : m_title(title)
{
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    setTitle(m_title);
}

SetupEditorDialog::~SetupEditorDialog() = default;

vokTablePanel* SetupEditorDialog::beginLayout(int width, int height)
{
    setSize(width, height);
    setTitle(m_title);
    setCentered(1);
    // Without this reset, a dialog laid out again would still report the acceptance of its
    // previous run.
    m_accepted = 0;
    setUpButton(m_okButton, u"LBL_OK", kOkCommand, u"\\button_ok.gif", this);
    setUpButton(m_cancelButton, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif", this);
    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    return pane;
}

void SetupEditorDialog::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kOkCommand)
        acceptEntry();
    else if (event.sourceId == kCancelCommand)
        closeWindow();
}

void SetupEditorDialog::acceptEntry()
{
    // A refused entry leaves the dialog open, so it can be corrected and OK pressed again.
    if (!entryPasses())
        return;
    m_accepted = 1;
    closeWindow();
}

bool SetupEditorDialog::holdsUnsavedWork()
{
    return getChanged() != 0;
}
