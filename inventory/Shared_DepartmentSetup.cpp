/*
 * Joins the department list and form in one setup dialog and wires the form's Save and Cancel as
 * its default and cancel buttons.
 */
#include "inventory/Shared_DepartmentSetup.h"

Shared_DepartmentSetup::Shared_DepartmentSetup(int selectionMode)
    : SetupDialog(m_list, m_form, u"LBL_Department_Setup", 700, 460)
{
    setDefaultButton(m_form.getSaveButton());
    setCancelButton(m_form.getCancelButton());
    m_list.setSelectionMode(selectionMode);
}

Shared_DepartmentSetup::~Shared_DepartmentSetup() = default;
