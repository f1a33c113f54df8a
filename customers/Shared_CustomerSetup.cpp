#include "customers/Shared_CustomerSetup.h"

#include "framework/vokTablePanel.h"

Shared_CustomerSetup::Shared_CustomerSetup(int selectionMode)
    : m_selectionMode(selectionMode)
{
    m_list.setSelectionMode(selectionMode);
}

Shared_CustomerSetup::~Shared_CustomerSetup() = default;

void Shared_CustomerSetup::buildUI(WindowEvent&)
{
    setSize(800, 580);
    setTitle(u"LBL_Customers_Setup");
    setCentered(1);
    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    pane->addColumn(vokTablePanel::kFillSize);
    pane->addRow(vokTablePanel::kFillSize);
    pane->add(&m_controller, 0, 0, 1, 1, 0);
    m_controller.setListView(&m_list);
    m_controller.setFormView(&m_form);
    m_controller.showListView();
    setChanged(0);
}

void Shared_CustomerSetup::actionPerformed(ActionEvent&)
{
}

void Shared_CustomerSetup::getSelectedKey(vokString& key)
{
    (void)m_controller.getChosenKey(key);
}
