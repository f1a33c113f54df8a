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

// The column names under which a register finds the eight values of its rows in a recordset of
// table bank_transactions, and the account column it only keeps.
struct RegisterColumnNames {
    vokString type;
    vokString date;
    vokString number;
    vokString payee;
    vokString description;
    vokString amount;
    vokString category;
    vokString posted;
    vokString account;
};

// The number of rows of an open recordset; false when it cannot be told.
[[nodiscard]] bool recordsetRowCount(vokDatabase* database, int recordsetId, int& count);
// Makes row index the current row and reads its eight values; false when the row cannot be
// reached or a value cannot be read, with the row unchanged.
[[nodiscard]] bool readRecordsetRow(vokDatabase* database, int recordsetId, int index, const RegisterColumnNames& names,
    WBANKTRANSACTION& row);
// The totals of every row of the recordset; a row that cannot be reached is left out.
RegisterTotals readRecordsetTotals(vokDatabase* database, int recordsetId, const RegisterColumnNames& names);

// The sum of the amounts of the rows of one category, deposits less withdrawals; name is the
// category's name, or its number where table categories names none.
struct CategoryTotal {
    vokString category;
    vokString name;
    double total { 0.0 };
};

// One entry per category text in the order the categories first occur among the rows; a row
// without a category makes an entry of its own with an empty text.
std::vector<CategoryTotal> categoryTotalsOf(const std::vector<WBANKTRANSACTION>& rows);
// Gives every entry the categoryname of the categories row of its number, whatever the row's type
// and isActive; false when table categories cannot be read, with the names left as they were.
[[nodiscard]] bool nameCategoryTotals(vokDatabase* database, std::vector<CategoryTotal>& totals);
