#pragma once

// The department list of the departments setup: a grid of the active department rows and the
// New, Edit, Delete, Select and Done buttons. It writes the department that the form hands over.

#include "inventory/InventorySetupListPanel.h"

class Shared_DepartmentSetupList : public InventorySetupListPanel {
public:
    Shared_DepartmentSetupList();
    ~Shared_DepartmentSetupList() override;

    int saveRecord(void* record) override;
    void editRecord() override;
};
