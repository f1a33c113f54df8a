#include "bank/RegisterTotals.h"

#include "framework/ScopedRecordset.h"

#include <algorithm>

void addToTotals(RegisterTotals& totals, const WBANKTRANSACTION& row)
{
    const double amount = bankAmountValue(row.amount);
    const bool posted = countsAsPosted(row.posted);
    if (countsAsWithdrawal(row.transType)) {
        totals.totalWithdrawals += amount;
        totals.currentBalance -= amount;
        if (posted)
            totals.postedBalance -= amount;
    } else {
        totals.totalDeposits += amount;
        totals.currentBalance += amount;
        if (posted)
            totals.postedBalance += amount;
    }
}

RegisterTotals totalsOf(const std::vector<WBANKTRANSACTION>& rows)
{
    RegisterTotals totals;
    for (const WBANKTRANSACTION& row : rows)
        addToTotals(totals, row);
    return totals;
}

bool readRegisterRows(vokDatabase* database, const vokString& accountNumber, const vokString& from, const vokString& to,
    std::vector<WBANKTRANSACTION>& rows)
{
    using namespace bank_columns;
    rows.clear();
    ScopedRecordset recordset(database);
    if (!recordset.addFilter(kAccount, u"=", accountNumber, ScopedRecordset::Compare::AsNumber)
        || !recordset.addFilter(kDate, u">=", from) || !recordset.addFilter(kDate, u"<=", to)
        || !recordset.open(u"bank_transactions"))
        return false;
    if (!recordset.moveFirst())
        return true;
    do {
        WBANKTRANSACTION row;
        row.transDate = recordset.field(kDate);
        row.transNo = recordset.field(kNumber);
        row.transType = recordset.field(kType);
        row.paidTo = recordset.field(kPaidTo);
        row.description = recordset.field(kDescription);
        row.category = recordset.field(kCategory);
        row.amount = recordset.field(kAmount);
        row.posted = recordset.field(kPosted);
        rows.push_back(row);
    } while (recordset.moveNext());
    std::stable_sort(rows.begin(), rows.end(),
        [](const WBANKTRANSACTION& a, const WBANKTRANSACTION& b) { return a.transDate.compare(b.transDate) < 0; });
    return true;
}

bool readRegisterTotals(vokDatabase* database, const vokString& accountNumber, const vokString& from, const vokString& to,
    RegisterTotals& totals)
{
    std::vector<WBANKTRANSACTION> rows;
    const bool read = readRegisterRows(database, accountNumber, from, to, rows);
    totals = totalsOf(rows);
    return read;
}
