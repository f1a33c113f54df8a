#pragma once

// The user role setup: the roles list and the role form behind a list/form switch. Opened in
// selection mode, Select or a double click hands back the chosen role's number.

#include "common/Shared_RoleSetupForm.h"
#include "common/Shared_RoleSetupList.h"
#include "framework/vokDialog.h"
#include "widgets/vokListFormControllerPanel.h"

class Shared_RoleSetup : public vokDialog {
public:
    explicit Shared_RoleSetup(int selectionMode);
    ~Shared_RoleSetup() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    // The number of the role chosen in selection mode; empty when none was.
    vokString getSelectedKey();

    vokListFormControllerPanel& getController() { return m_controller; }
    Shared_RoleSetupList& getList() { return m_list; }
    Shared_RoleSetupForm& getForm() { return m_form; }

private:
    vokListFormControllerPanel m_controller;
    Shared_RoleSetupList m_list;
    Shared_RoleSetupForm m_form;
    int m_selectionMode { 0 };
};
