#pragma once

// The employees setup: the employee list and form behind a list/form switch. Opened in selection
// mode, Select or a double click hands back the chosen employee's number (getSelectedKey).

#include "common/SetupDialog.h"
#include "payroll/Shared_EmployeeSetupForm.h"
#include "payroll/Shared_EmployeeSetupList.h"

class Shared_EmployeeSetup : public SetupDialog {
public:
    explicit Shared_EmployeeSetup(int selectionMode);
    ~Shared_EmployeeSetup() override;

    Shared_EmployeeSetupList& getList() { return m_list; }
    Shared_EmployeeSetupForm& getForm() { return m_form; }

private:
    Shared_EmployeeSetupList m_list;
    Shared_EmployeeSetupForm m_form;
};
