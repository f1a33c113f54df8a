#pragma once

// The search dialog configured for invoices.

#include "common/Shared_SearchDialog.h"

class Shared_InvoiceSearchDialog : public Shared_SearchDialog {
public:
    Shared_InvoiceSearchDialog();
    ~Shared_InvoiceSearchDialog() override;
};
