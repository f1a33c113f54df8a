#pragma once

// The search dialog configured for vendors.

#include "common/Shared_SearchDialog.h"

class Shared_SupplierSearchDialog : public Shared_SearchDialog {
public:
    Shared_SupplierSearchDialog();
    ~Shared_SupplierSearchDialog() override;
};
