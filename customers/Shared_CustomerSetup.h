#pragma once

// The customers setup: the customer list and form behind a list/form switch. Opened in selection
// mode it serves as the customer chooser: Select or a double click hands back the chosen
// customer's number (getSelectedKey).

#include "common/SetupDialog.h"
#include "customers/Shared_CustomerSetupForm.h"
#include "customers/Shared_CustomerSetupList.h"

class Shared_CustomerSetup : public SetupDialog {
public:
    explicit Shared_CustomerSetup(int selectionMode);
    ~Shared_CustomerSetup() override;

    Shared_CustomerSetupList& getList() { return m_list; }
    Shared_CustomerSetupForm& getForm() { return m_form; }

private:
    Shared_CustomerSetupList m_list;
    Shared_CustomerSetupForm m_form;
};

// Opens the customers setup in selection mode over the owner: the number of the customer chosen
// there, empty when none was.
vokString chooseCustomerFromSetup(vokWindow* owner);
