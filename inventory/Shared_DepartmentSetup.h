#pragma once

// The departments setup: the department list and form behind a list/form switch. Opened in
// selection mode, Select or a double click hands back the chosen department's number
// (getSelectedKey).

#include "common/SetupDialog.h"
#include "inventory/Shared_DepartmentSetupForm.h"
#include "inventory/Shared_DepartmentSetupList.h"

class Shared_DepartmentSetup : public SetupDialog {
public:
    explicit Shared_DepartmentSetup(int selectionMode);
    ~Shared_DepartmentSetup() override;

    Shared_DepartmentSetupList& getList() { return m_list; }
    Shared_DepartmentSetupForm& getForm() { return m_form; }

private:
    Shared_DepartmentSetupList m_list;
    Shared_DepartmentSetupForm m_form;
};
