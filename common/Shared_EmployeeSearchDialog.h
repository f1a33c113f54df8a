#pragma once

// The search dialog configured for employees.

#include "common/Shared_SearchDialog.h"

class Shared_EmployeeSearchDialog : public Shared_SearchDialog {
public:
    Shared_EmployeeSearchDialog();
    ~Shared_EmployeeSearchDialog() override;
};
