#pragma once

// The search dialog configured for products.

#include "common/Shared_SearchDialog.h"

class Shared_ProductSearchDialog : public Shared_SearchDialog {
public:
    Shared_ProductSearchDialog();
    ~Shared_ProductSearchDialog() override;
};
