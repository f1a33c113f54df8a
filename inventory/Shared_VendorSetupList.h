#pragma once

// The supplier list of the vendors setup: a grid of the active supplier rows and the New, Edit,
// Delete, Select and Done buttons. It writes the supplier that the form hands over.

#include "inventory/InventorySetupListPanel.h"

class Shared_VendorSetupList : public InventorySetupListPanel {
public:
    Shared_VendorSetupList();
    ~Shared_VendorSetupList() override;

    int saveRecord(void* record) override;
    void editRecord() override;
};
