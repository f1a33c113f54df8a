#pragma once

// The vendors setup: the supplier list and form behind a list/form switch. Opened in selection
// mode, Select or a double click hands back the chosen supplier's number (getSelectedKey).

#include "common/SetupDialog.h"
#include "inventory/Shared_VendorSetupForm.h"
#include "inventory/Shared_VendorSetupList.h"

class Shared_VendorSetup : public SetupDialog {
public:
    explicit Shared_VendorSetup(int selectionMode);
    ~Shared_VendorSetup() override;

    Shared_VendorSetupList& getList() { return m_list; }
    Shared_VendorSetupForm& getForm() { return m_form; }

private:
    Shared_VendorSetupList m_list;
    Shared_VendorSetupForm m_form;
};
