#include "payroll/Shared_EmployeeSetup.h"

Shared_EmployeeSetup::Shared_EmployeeSetup(int selectionMode)
    : SetupDialog(m_list, m_form, u"LBL_Employee_Setup", 700, 580)
{
    setDefaultButton(m_form.getButton(Shared_EmployeeSetupForm::kSaveCommand));
    setCancelButton(m_form.getButton(Shared_EmployeeSetupForm::kCancelCommand));
    m_list.setSelectionMode(selectionMode);
}

Shared_EmployeeSetup::~Shared_EmployeeSetup() = default;
