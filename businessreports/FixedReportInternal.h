#pragma once

// What the fixed reports share to read the application database: the active rows of one table
// that pass fixed conditions, the checks of the dates and numbers that go into those conditions,
// and the order in which rows are listed.

#include "businessreports/FixedReport.h"
#include "businessreports/Forward.h"
#include "common/TableResults.h"
#include "framework/ScopedRecordset.h"
#include "framework/Status.h"
#include "framework/vokString.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

struct ReportFilter {
    const char16_t* column;
    const char16_t* comparison;
    vokString value;
    ScopedRecordset::Compare compare { ScopedRecordset::Compare::AsText };
};

// Calls row for every row of the table whose isActive is not "N" and that passes the filters, in
// the order the database gives them; a failure with the database's error text when the table
// could not be read.
[[nodiscard]] Status readActiveRows(const char16_t* table, std::initializer_list<ReportFilter> filters,
    const std::function<void(ScopedRecordset&)>& row);

// A stored date of eight digits; a failure that says so for anything else, which never reaches a
// query.
[[nodiscard]] Status checkReportDate(const vokString& date);
[[nodiscard]] Status checkReportDates(const vokString& first, const vokString& last);

// A record number as the conditions take it (its whole number in plain digits); a failure that
// says so for any other text.
[[nodiscard]] Status reportRecordNumber(const vokString& text, const char16_t* what, vokString& number);

// A report row with the value it is listed by, which need not be one of its columns.
struct KeyedRow {
    vokString key;
    std::vector<vokString> cells;
};

// Appends the rows to the report sorted by their keys, ties kept in the order read: by the whole
// number of a number column, or by the text of a date or text column without regard to case.
enum class ReportOrder {
    ByNumber,
    ByText,
};
void placeSortedRows(FixedReport& report, std::vector<KeyedRow>& rows, ReportOrder order);

// Appends the active rows of the table that pass the filters, each column of the report filled
// from the stored column of its field's name, sorted by the key column; a failure with the
// database's error.
[[nodiscard]] Status readSortedRows(FixedReport& report, const char16_t* table,
    std::initializer_list<ReportFilter> filters, const char16_t* keyColumn, ReportOrder order);

// The sums of a column over the period's active rows of the table, by the whole number of another
// column (rows whose texts of it read as one number share a group); a failure with the
// database's error.
[[nodiscard]] Status readPeriodSumsByNumber(const char16_t* table, const vokString& firstDate,
    const vokString& lastDate, const char16_t* column, const char16_t* numberColumn,
    std::map<int, NumberGroup>& groups);

// The two dates of a period line in display form, joined by " to ".
vokString displayPeriod(const vokString& first, const vokString& last);

// The item queries with the reason of a failure.
[[nodiscard]] Status readItemSales(const vokString& itemNumber, const vokString& firstDate, const vokString& lastDate,
    double& amount, double& quantity);
// The sales and sold quantities of every item over the period, by the whole number of the item
// number as the item queries compare it, each added line by line as readItemSales adds one item's.
struct ItemPeriodSales {
    double amount { 0 };
    double quantity { 0 };
};
[[nodiscard]] Status readPeriodItemSales(
    const vokString& firstDate, const vokString& lastDate, std::map<int, ItemPeriodSales>& sales);
// The quantities every item sold over the period (its invoice and layaway lines), by the whole
// number of the item number as the item queries compare it; an item that sold nothing has none.
[[nodiscard]] Status readSoldQuantities(
    const vokString& firstDate, const vokString& lastDate, std::map<int, double>& quantities);
[[nodiscard]] Status readItemCostOfSales(const vokString& itemNumber, const vokString& date, double fallbackPrice,
    double quantity, double& cost);
[[nodiscard]] Status readItemSupplierCost(
    const vokString& itemNumber, const vokString& supplierNumber, double& price);
// Found tells whether the item has an active row, whose figures then fill the record; a failure
// when a table could not be read.
[[nodiscard]] Status readItemProfit(const vokString& itemNumber, const vokString& firstDate, const vokString& lastDate,
    ITEMSALESINFO& row, bool& found);

// Computes the report with the arguments and shows it, or the database's error: 1 when it was
// computed, else 0.
template <class Compute, class... Arguments>
int computeAndShow(vokWindow* parent, Compute compute, const Arguments&... arguments)
{
    FixedReport report;
    Status computed = compute(arguments..., report);
    showComputedReport(parent, computed, report);
    return computed ? 1 : 0;
}
