#pragma once

// The employee list of the employees setup: a grid of the active employee rows and the New, Edit,
// Delete, Select and Done buttons. It writes the employee that the form hands over. The password
// columns are written only when the record carries a new password, and then only as its hash.
// Delete removes an employee for good only when no payroll row names the employee; one that has
// been paid is marked inactive, which takes it off the list and the login.

#include "common/TableSetupListPanel.h"

class Shared_EmployeeSetupList : public TableSetupListPanel {
public:
    Shared_EmployeeSetupList();
    ~Shared_EmployeeSetupList() override;

    // 1 when the employee (an EMPLOYEEINFO) was written; a new one gets its number in the record.
    int saveRecord(void* record) override;
    void editRecord() override;
    // An employee with payroll rows is made inactive instead, so that the pay stays reported.
    void deleteRecord() override;
};
