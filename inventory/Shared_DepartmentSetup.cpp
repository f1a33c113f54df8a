#include "inventory/Shared_DepartmentSetup.h"

#include "widgets/DialogKeys.h"

Shared_DepartmentSetup::Shared_DepartmentSetup(int selectionMode)
    : SetupDialog(m_list, m_form, u"LBL_Department_Setup", 700, 460)
{
    setDialogKeys(*this, { &m_form.getSaveButton() }, { &m_form.getCancelButton() });
    m_list.setSelectionMode(selectionMode);
}

Shared_DepartmentSetup::~Shared_DepartmentSetup() = default;
