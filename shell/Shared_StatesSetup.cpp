#include "shell/Shared_StatesSetup.h"

#include "framework/vokTablePanel.h"

Shared_StatesSetup::Shared_StatesSetup(int selectionMode)
    : m_selectionMode(selectionMode)
{
    m_list.setSelectionMode(selectionMode);
}

Shared_StatesSetup::~Shared_StatesSetup() = default;

void Shared_StatesSetup::buildUI(WindowEvent&)
{
    setSize(500, 400);
    setTitle(u"LBL_States_Setup");
    setCentered(1);
    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    pane->addColumn(vokTablePanel::kFillSize);
    pane->addRow(vokTablePanel::kFillSize);
    pane->add(&m_controller, 0, 0, 1, 1, 0);
    m_controller.setListView(&m_list);
    m_controller.setFormView(&m_form);
    setChanged(0);
}

void Shared_StatesSetup::actionPerformed(ActionEvent&) { }

vokString Shared_StatesSetup::getSelectedKey()
{
    vokString key;
    return m_controller.getChosenKey(key);
}
