#pragma once

// The credits of a range of dates, of every customer or of one; a credit can be deleted.

#include "customers/AccountHistoryDialog.h"

class Shared_CreditHistory : public AccountHistoryDialog {
public:
    static constexpr int kDeleteCommand = 6;

    Shared_CreditHistory();
    ~Shared_CreditHistory() override;

    void showAllCredits() { showAll(); }
    void showCustomerCredits() { showCustomer(); }
    void deleteSelectedCredit() { deleteSelected(); }
};
