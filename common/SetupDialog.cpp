/*
 * Builds a dialog around a list/form switch: the derived dialog supplies both panels, and the
 * switch shows one at a time and keeps the chosen key.
 */
#include "common/SetupDialog.h"

#include "framework/vokFormPanel.h"
#include "framework/vokListPanel.h"
#include "framework/vokTablePanel.h"

// Only binds the references, since the derived dialog's panels are constructed after this base;
// they are first used in buildUI.
SetupDialog::SetupDialog(vokListPanel& list, vokFormPanel& form, const char16_t* title, int width, int height)
    : m_list(list)
    , m_form(form)
    , m_dialogTitle(title)
    , m_dialogWidth(width)
    , m_dialogHeight(height)
{
}

SetupDialog::~SetupDialog() = default;

void SetupDialog::buildUI(WindowEvent&)
{
    setTitle(m_dialogTitle);
    setCentered(1);
    setSize(m_dialogWidth, m_dialogHeight);
    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    pane->addColumn(vokTablePanel::kFillSize);
    pane->addRow(vokTablePanel::kFillSize);
    pane->add(&m_controller, 0, 0, 1, 1, 0);
    m_controller.setListView(&m_list);
    m_controller.setFormView(&m_form);
    m_controller.showListView();
    // Comes last, so that nothing done while building counts as a user's change.
    setChanged(0);
}

void SetupDialog::actionPerformed(ActionEvent&)
{
}

bool SetupDialog::holdsUnsavedWork()
{
    // A changed mark counts only while the form card is showing; on the list there is nothing to
    // save.
    return getChanged() && m_controller.getCurrentCardName().equals(u"FormView");
}

void SetupDialog::getSelectedKey(vokString& key)
{
    m_controller.getChosenKey(key);
}
