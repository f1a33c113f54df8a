#pragma once

// The refunds of a range of dates, of every customer or of one; a refund can be deleted.

#include "customers/AccountHistoryDialog.h"

class Shared_RefundHistory : public AccountHistoryDialog {
public:
    static constexpr int kDeleteCommand = 7;

    Shared_RefundHistory();
    ~Shared_RefundHistory() override;

    void showAllRefunds() { showAll(); }
    void showCustomerRefunds() { showCustomer(); }
    void deleteSelectedRefund() { deleteSelected(); }
};
