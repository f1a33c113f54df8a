#pragma once

// The list of the user role setup: a grid of the userroles rows and the New, Edit, Delete,
// Select and Done buttons. The role that the form hands over is stored, with one
// userrole_attributes row per granted task, by RoleSetupRows.

#include "common/SetupListPanel.h"

class ROLEINFO;

class Shared_RoleSetupList : public SetupListPanel {
public:
    Shared_RoleSetupList();
    ~Shared_RoleSetupList() override;

    int saveRecord(void* record) override;
    void editRecord() override;
    void deleteRecord() override;

private:
    void buildPanel();
    int saveRole(ROLEINFO& role);
};
