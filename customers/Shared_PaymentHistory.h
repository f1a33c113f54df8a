#pragma once

// The payments of a range of dates, of every customer or of one, each with the employee who took
// it. Payments are not deleted here.

#include "customers/AccountHistoryDialog.h"

class Shared_PaymentHistory : public AccountHistoryDialog {
public:
    Shared_PaymentHistory();
    ~Shared_PaymentHistory() override;

    void showAllPayments() { showAll(); }
    void showCustomerPayments() { showCustomer(); }
};
