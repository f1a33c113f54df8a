/*
 * Puts the role list and the role form into one controller panel that fills the dialog and starts
 * on the list. The controller also supplies the chosen key.
 */
#include "common/Shared_RoleSetup.h"

#include "framework/vokTablePanel.h"

Shared_RoleSetup::Shared_RoleSetup(int selectionMode)
    : m_selectionMode(selectionMode)
{
    m_list.setSelectionMode(selectionMode);
}

Shared_RoleSetup::~Shared_RoleSetup() = default;

void Shared_RoleSetup::buildUI(WindowEvent&)
{
    setSize(800, 550);
    setTitle(u"LBL_User_Role_Setup");
    setCentered(1);
    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    pane->addColumn(vokTablePanel::kFillSize);
    pane->addRow(vokTablePanel::kFillSize);
    pane->add(&m_controller, 0, 0, 1, 1, 0);
    // Both views are handed over before showListView, which needs the list to be in place.
    m_controller.setListView(&m_list);
    m_controller.setFormView(&m_form);
    m_controller.showListView();
    setChanged(0);
}

void Shared_RoleSetup::actionPerformed(ActionEvent&)
{
}

vokString Shared_RoleSetup::getSelectedKey()
{
    vokString key;
    return m_controller.getChosenKey(key);
}
