#pragma once

// The product list of the products setup: a grid of the active inventory rows and the New, Edit,
// Delete, Select and Done buttons. It writes the product that the form hands over.

#include "inventory/InventorySetupListPanel.h"

class INVENTORYINFO;

class Shared_InventorySetupList : public InventorySetupListPanel {
public:
    Shared_InventorySetupList();
    ~Shared_InventorySetupList() override;

    int saveRecord(void* record) override;
    void editRecord() override;

private:
    void buildPanel();
    bool writeColumns(const INVENTORYINFO& product);
};
