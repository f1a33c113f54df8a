/*
 * Adds up register rows, either from a vector or straight from an open recordset, into the four
 * totals and into sums per category. Both ways to the four totals end in addToTotals, so the rules
 * for type and posted state stand in one place. Category sums are built first under the category's
 * number, and nameCategoryTotals then replaces the numbers by names.
 */
#include "bank/RegisterTotals.h"

#include "framework/ScopedRecordset.h"
#include "framework/vokDatabase.h"

#include <algorithm>

void addToTotals(RegisterTotals& totals, const WBANKTRANSACTION& row)
{
    const double amount = bankAmountValue(row.amount);
    const bool posted = countsAsPosted(row.posted);
    // The amount is added to its own total with its sign unchanged; only the balances subtract.
    // Starting from zero, a posted deposit of 100 and an unposted withdrawal of 30 give deposits
    // 100, withdrawals 30, current balance 70 and posted balance 100.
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

bool recordsetRowCount(vokDatabase* database, int recordsetId, int& count)
{
    int rows = 0;
    if (!database || database->RecordsetGetRowCount(recordsetId, &rows) != 1)
        return false;
    count = rows;
    return true;
}

bool readRecordsetRow(vokDatabase* database, int recordsetId, int index, const RegisterColumnNames& names,
    WBANKTRANSACTION& row)
{
    // This moves the recordset's current row and does not put it back: a caller that goes on to
    // write has to set its own row again.
    if (!database || index < 0 || database->RecordsetSetBookmark(recordsetId, index) != 1)
        return false;
    // A value that cannot be read fails the row: an empty amount would count as none.
    bool readable = true;
    auto read = [&](const vokString& column) {
        vokString value;
        if (database->RecordsetGetFieldValue(recordsetId, column, &value) != 1)
            readable = false;
        return value;
    };
    // Gathered in a local, so that a row read only in part does not reach the caller.
    WBANKTRANSACTION fields;
    fields.transDate = read(names.date);
    fields.transNo = read(names.number);
    fields.transType = read(names.type);
    fields.paidTo = read(names.payee);
    fields.description = read(names.description);
    fields.category = read(names.category);
    fields.amount = read(names.amount);
    fields.posted = read(names.posted);
    if (!readable)
        return false;
    row = fields;
    return true;
}

RegisterTotals readRecordsetTotals(vokDatabase* database, int recordsetId, const RegisterColumnNames& names)
{
    RegisterTotals totals;
    int count = 0;
    // A recordset that cannot be counted gives the same four zeros as one without rows.
    if (!recordsetRowCount(database, recordsetId, count))
        return totals;
    for (int index = 0; index < count; ++index) {
        WBANKTRANSACTION row;
        if (readRecordsetRow(database, recordsetId, index, names, row))
            addToTotals(totals, row);
    }
    return totals;
}

std::vector<CategoryTotal> categoryTotalsOf(const std::vector<WBANKTRANSACTION>& rows)
{
    std::vector<CategoryTotal> totals;
    for (const WBANKTRANSACTION& row : rows) {
        const double amount = bankAmountValue(row.amount);
        // Rows of category 3 with a deposit of 50 and a withdrawal of 10, and a withdrawal of 20
        // in category 5 between them, give two entries: 3 with 40, then 5 with -20.
        const double signedAmount = countsAsWithdrawal(row.transType) ? -amount : amount;
        auto entry = std::find_if(totals.begin(), totals.end(),
            [&](const CategoryTotal& total) { return total.category.equals(row.category); });
        // The number also stands in as the name, which leaves something to show if no name is
        // found later.
        if (entry == totals.end())
            totals.push_back({ row.category, row.category, signedAmount });
        else
            entry->total += signedAmount;
    }
    return totals;
}

bool nameCategoryTotals(vokDatabase* database, std::vector<CategoryTotal>& totals)
{
    ScopedRecordset categories(database);
    if (!categories.open(u"categories"))
        return false;
    if (!categories.moveFirst())
        return true;
    do {
        vokString number = categories.field(u"identitycategoryno");
        // Category rows that no entry uses are passed over, and an entry without a category row
        // keeps its number as name.
        auto entry = std::find_if(
            totals.begin(), totals.end(), [&](const CategoryTotal& total) { return total.category.equals(number); });
        if (entry != totals.end())
            entry->name = categories.field(u"categoryname");
    } while (categories.moveNext());
    return true;
}
