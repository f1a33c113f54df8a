/*
 * Frames a DayClosingPanel and passes the window's questions about unsaved entries on to it,
 * keeping no entry state of its own. The done flag is set before the window closes, so isDone
 * tells Done from other ways of closing.
 */
#include "station/DayClosingDialog.h"

#include "station/DayClosingPanel.h"
#include "station/StationInternal.h"

DayClosingDialog::DayClosingDialog(const char16_t* title, DayClosingPanel& panel, int width, int height)
    : m_title(title)
    , m_panel(panel)
    , m_width(width)
    , m_height(height)
{
    setDefaultButton(m_doneButton);
    setTitle(title);
}

DayClosingDialog::~DayClosingDialog() = default;

void DayClosingDialog::buildUI(WindowEvent&)
{
    setTitle(m_title);
    layOutEditorDialog(*this, m_panel, m_doneButton, m_width, m_height);
}

void DayClosingDialog::actionPerformed(ActionEvent& event)
{
    if (event.secondId != m_doneButton.getId())
        return;
    m_done = 1;
    closeWindow();
}

bool DayClosingDialog::holdsUnsavedWork()
{
    return m_panel.holdsTypedEntry();
}

bool DayClosingDialog::saveUnsavedWork()
{
    // The save returns nothing, so its success is read from the fields: an entry that was taken
    // has emptied them, while a refused one is still typed and gives false.
    m_panel.saveTypedEntry();
    return !m_panel.holdsTypedEntry();
}
