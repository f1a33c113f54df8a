#pragma once

// The customers setup: the customer list and form behind a list/form switch. Opened in selection
// mode it serves as the customer chooser: Select or a double click hands back the chosen
// customer's number (getSelectedKey).

#include "customers/Shared_CustomerSetupForm.h"
#include "customers/Shared_CustomerSetupList.h"
#include "framework/vokDialog.h"
#include "widgets/vokListFormControllerPanel.h"

class Shared_CustomerSetup : public vokDialog {
public:
    explicit Shared_CustomerSetup(int selectionMode);
    ~Shared_CustomerSetup() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    // The number of the customer chosen in selection mode; empty when none was.
    void getSelectedKey(vokString& key);

    vokListFormControllerPanel& getController() { return m_controller; }
    Shared_CustomerSetupList& getList() { return m_list; }
    Shared_CustomerSetupForm& getForm() { return m_form; }

private:
    int m_selectionMode { 0 };
    vokListFormControllerPanel m_controller;
    Shared_CustomerSetupList m_list;
    Shared_CustomerSetupForm m_form;
};
