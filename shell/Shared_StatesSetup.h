#pragma once

// The states setup: the list of table states and its form in one dialog. In selection mode a
// Select button hands the chosen state's code to the opener (getSelectedKey).

#include "framework/vokDialog.h"
#include "shell/Shared_StatesSetupForm.h"
#include "shell/Shared_StatesSetupList.h"
#include "widgets/vokListFormControllerPanel.h"

class Shared_StatesSetup : public vokDialog {
public:
    explicit Shared_StatesSetup(int selectionMode);
    ~Shared_StatesSetup() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    // The code of the state chosen with Select; empty when none was.
    vokString getSelectedKey();

    vokListFormControllerPanel& getController() { return m_controller; }
    Shared_StatesSetupList& getList() { return m_list; }
    Shared_StatesSetupForm& getForm() { return m_form; }

private:
    vokListFormControllerPanel m_controller;
    Shared_StatesSetupList m_list;
    Shared_StatesSetupForm m_form;
    int m_selectionMode { 0 };
};
