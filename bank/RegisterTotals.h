#pragma once

// The four totals of a bank register over the rows in view: deposits, withdrawals, the current
// balance (deposits less withdrawals) and the posted balance (the same over the posted rows).
// There is no opening balance: the totals cover only the rows given or read.

#include "bank/WBANKTRANSACTION.h"

#include <vector>

class vokDatabase;

struct RegisterTotals {
    double postedBalance { 0.0 };
    double currentBalance { 0.0 };
    double totalDeposits { 0.0 };
    double totalWithdrawals { 0.0 };
};

// Adds one row to the totals: a withdrawal when its type, trimmed, is "W", else a deposit.
void addToTotals(RegisterTotals& totals, const WBANKTRANSACTION& row);
RegisterTotals totalsOf(const std::vector<WBANKTRANSACTION>& rows);

// The rows of table bank_transactions of the account dated from..to (YYYYMMDD, both included),
// in date order; false when the table cannot be read, with the rows empty.
[[nodiscard]] bool readRegisterRows(vokDatabase* database, const vokString& accountNumber, const vokString& from,
    const vokString& to, std::vector<WBANKTRANSACTION>& rows);
// Their totals; false (and zero totals) when the table cannot be read.
[[nodiscard]] bool readRegisterTotals(vokDatabase* database, const vokString& accountNumber, const vokString& from,
    const vokString& to, RegisterTotals& totals);
