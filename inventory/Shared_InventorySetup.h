#pragma once

// The products and services setup: the product list and the product form behind a list/form
// switch. Opened in selection mode, Select or a double click hands back the chosen product's
// item number (getSelectedKey).

#include "common/SetupDialog.h"
#include "inventory/Shared_InventorySetupForm.h"
#include "inventory/Shared_InventorySetupList.h"

class Shared_InventorySetup : public SetupDialog {
public:
    explicit Shared_InventorySetup(int selectionMode);
    ~Shared_InventorySetup() override;

    Shared_InventorySetupList& getList() { return m_list; }
    Shared_InventorySetupForm& getForm() { return m_form; }

private:
    Shared_InventorySetupList m_list;
    Shared_InventorySetupForm m_form;
};
