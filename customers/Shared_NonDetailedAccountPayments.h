#pragma once

// The customer payments of one day: deleted in the grid, and the deletes saved when the user
// agrees. Payments are entered elsewhere; Modify does nothing here.

#include "customers/AccountDayView.h"

class Shared_NonDetailedAccountPayments : public AccountDayView {
public:
    Shared_NonDetailedAccountPayments();
    ~Shared_NonDetailedAccountPayments() override;

    void deletePayment() { deleteRow(); }
};
