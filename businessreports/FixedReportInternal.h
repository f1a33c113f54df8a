#pragma once

// What the fixed reports share to read the application database: the active rows of one table
// that pass fixed conditions, the checks of the dates and numbers that go into those conditions,
// and the order in which rows are listed.

#include "businessreports/FixedReport.h"
#include "businessreports/Forward.h"
#include "common/TableResults.h"
#include "framework/ScopedRecordset.h"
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
// the order the database gives them: 1, or 0 with the database's error text when the table could
// not be read.
int readActiveRows(const char16_t* table, std::initializer_list<ReportFilter> filters,
    const std::function<void(ScopedRecordset&)>& row, vokString& error);

// A stored date of eight digits; false with the error for anything else, which never reaches a
// query.
bool checkReportDate(const vokString& date, vokString& error);
bool checkReportDates(const vokString& first, const vokString& last, vokString& error);

// A record number as the conditions take it (its whole number in plain digits); false with the
// error for any other text.
bool reportRecordNumber(const vokString& text, const char16_t* what, vokString& number, vokString& error);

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
// from the stored column of its field's name, sorted by the key column: 1, or 0 with the
// database's error.
int readSortedRows(FixedReport& report, const char16_t* table, std::initializer_list<ReportFilter> filters,
    const char16_t* keyColumn, ReportOrder order, vokString& error);

// The sums of a column over the period's active rows of the table, by the whole number of another
// column (rows whose texts of it read as one number share a group): 1, or 0 with the database's
// error.
int readPeriodSumsByNumber(const char16_t* table, const vokString& firstDate, const vokString& lastDate,
    const char16_t* column, const char16_t* numberColumn, std::map<int, NumberGroup>& groups, vokString& error);

// The two dates of a period line in display form, joined by " to ".
vokString displayPeriod(const vokString& first, const vokString& last);

// The item queries with the reason of a failure: 1, or 0 with the error.
int readItemSales(const vokString& itemNumber, const vokString& firstDate, const vokString& lastDate, double& amount,
    double& quantity, vokString& error);
// The sales and sold quantities of every item over the period, by the whole number of the item
// number as the item queries compare it, each added line by line as readItemSales adds one item's.
struct ItemPeriodSales {
    double amount { 0 };
    double quantity { 0 };
};
int readPeriodItemSales(
    const vokString& firstDate, const vokString& lastDate, std::map<int, ItemPeriodSales>& sales, vokString& error);
// The quantities every item sold over the period (its invoice and layaway lines), by the whole
// number of the item number as the item queries compare it; an item that sold nothing has none.
int readSoldQuantities(
    const vokString& firstDate, const vokString& lastDate, std::map<int, double>& quantities, vokString& error);
int readItemCostOfSales(const vokString& itemNumber, const vokString& date, double fallbackPrice, double quantity,
    double& cost, vokString& error);
int readItemSupplierCost(const vokString& itemNumber, const vokString& supplierNumber, double& price, vokString& error);
// 1 when the item's active row was read, 0 when there is none, -1 with the error when a table
// could not be read.
int readItemProfit(const vokString& itemNumber, const vokString& firstDate, const vokString& lastDate,
    ITEMSALESINFO& row, vokString& error);

// Computes the report with the arguments and shows it, or the database's error; the compute
// function's answer.
template <class Compute, class... Arguments>
int computeAndShow(vokWindow* parent, Compute compute, const Arguments&... arguments)
{
    FixedReport report;
    vokString error;
    int computed = compute(arguments..., report, error);
    showComputedReport(parent, computed, report, error);
    return computed;
}
