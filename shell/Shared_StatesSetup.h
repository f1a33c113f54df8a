#pragma once

// The states setup: the list of table states and its form in one dialog. In selection mode a
// Select button hands the chosen state's code to the opener (getSelectedKey).

#include "common/SetupDialog.h"
#include "shell/Shared_StatesSetupForm.h"
#include "shell/Shared_StatesSetupList.h"

class Shared_StatesSetup : public SetupDialog {
public:
    explicit Shared_StatesSetup(int selectionMode);
    ~Shared_StatesSetup() override;

    // The code of the state chosen with Select; empty when none was.
    vokString getSelectedKey();

    Shared_StatesSetupList& getList() { return m_list; }
    Shared_StatesSetupForm& getForm() { return m_form; }

private:
    Shared_StatesSetupList m_list;
    Shared_StatesSetupForm m_form;
};
