#pragma once

// The search dialog configured for customers.

#include "common/Shared_SearchDialog.h"

class Shared_CustomerSearchDialog : public Shared_SearchDialog {
public:
    Shared_CustomerSearchDialog();
    ~Shared_CustomerSearchDialog() override;
};
