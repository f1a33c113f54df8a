#include "station/DayClosingDialog.h"

#include "station/StationInternal.h"

DayClosingDialog::DayClosingDialog(const char16_t* title, vokTablePanel& panel, int width, int height)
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
