#pragma once

// The house-account sales of one day: added, modified and deleted in the grid, and saved to
// account_sales with the day when the user agrees.

#include "customers/AccountDayView.h"

class Shared_NonDetailedAccountSales : public AccountDayView {
public:
    Shared_NonDetailedAccountSales();
    ~Shared_NonDetailedAccountSales() override;

    void addSale() { addEntry(); }
    void modifySale() { modifyEntry(); }
    void deleteSale() { deleteRow(); }

protected:
    void addEntry() override;
    void modifyEntry() override;
};
