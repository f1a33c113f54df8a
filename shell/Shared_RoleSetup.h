#pragma once

// The user role setup: the roles list and the role form behind a list/form switch. Opened in
// selection mode, Select or a double click hands back the chosen role's number.

#include "common/SetupDialog.h"
#include "shell/Shared_RoleSetupForm.h"
#include "shell/Shared_RoleSetupList.h"

class Shared_RoleSetup : public SetupDialog {
public:
    explicit Shared_RoleSetup(int selectionMode);
    ~Shared_RoleSetup() override;

    // The number of the role chosen in selection mode; empty when none was.
    vokString getSelectedKey();

    Shared_RoleSetupList& getList() { return m_list; }
    Shared_RoleSetupForm& getForm() { return m_form; }

private:
    Shared_RoleSetupList m_list;
    Shared_RoleSetupForm m_form;
};
