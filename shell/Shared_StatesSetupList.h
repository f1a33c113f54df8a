#pragma once

// The list of the states setup: every row of table states in a grid, with New, Edit, Delete,
// Select (in selection mode only) and Done. It writes the state that the form hands over; a
// write that fails shows the database's error, and the form stays with the entries.

#include "common/SetupListPanel.h"

class Shared_StatesSetupList : public SetupListPanel {
public:
    Shared_StatesSetupList();
    ~Shared_StatesSetupList() override;

    int saveRecord(void* record) override;
    void editRecord() override;
    void deleteRecord() override;

private:
    void openGrid();
};
