#pragma once

// TableResults: the one way this program asks a database for a result instead of walking a
// recordset: the sums and counts of a table's rows, grouped by a column or not, the last row in
// an order, and the texts of chosen columns of the rows as one result. A refused request leaves
// an empty result and fails with the database's own error text, so that a report or a service can
// show it instead of figures that look like an empty period:
//
//     TableResults results(database);
//     SumsResult sums;
//     Status status = results.sums(SumsRequest { u"paidouts", filters, { u"amount" }, SumAs::Decimal, {} }, sums);
//     if (!status)
//         return failed(status.text());

#include "framework/Status.h"
#include "framework/vokDatabase.h"
#include "framework/vokString.h"

#include <cstdint>
#include <map>
#include <vector>

// The sum of one column over the rows that pass the filters, as the database answers it.
struct ColumnSum {
    std::int64_t millionths { 0 };
    double sum { 0 };
    std::int64_t rows { 0 }; // how many rows passed
};

class TableResults {
public:
    // Asks the database given; a null one refuses every request.
    explicit TableResults(vokDatabase* database);

    // Ok with the answer, or a failure with an empty result. The failure's text is the
    // database's last error text, else the name of the request that failed; "No database is
    // open." without a database.
    [[nodiscard]] Status sums(const SumsRequest& request, SumsResult& result);
    [[nodiscard]] Status lastRow(const LastRowRequest& request, LastRowResult& result);
    [[nodiscard]] Status rows(const RowsRequest& request, RowsResult& result);
    // The sum of one column, not grouped.
    [[nodiscard]] Status columnSum(
        const vokString& table, std::vector<ResultFilter> filters, const vokString& column, ColumnSum& result);

private:
    template <typename Request, typename Result>
    Status ask(int (vokDatabase::*method)(const Request&, Result*), const char16_t* name, const Request& request,
        Result& result);

    vokDatabase* m_database; // not owned
};

// The condition "isActive <> N" that the readers of active rows add.
ResultFilter activeRowsFilter();

// A sum in millionths as a number, and as the whole number it holds, kept to the range of int.
double sumAsDouble(std::int64_t millionths);
int sumAsInt(std::int64_t millionths);

// The key under which a number column's text is looked up: the whole number that the database
// compares when it compares as numbers.
int numericKey(const vokString& text);

// The groups of a result grouped by a number column, joined by the whole number each key reads as
// (vokString::toInt), which is what a condition comparing as numbers compares.
struct NumberGroup {
    vokString firstKey; // the lowest key text of the joined groups
    int keys { 0 }; // how many distinct key texts were joined
    std::int64_t rows { 0 };
    std::vector<std::int64_t> sums;
};
std::map<int, NumberGroup> groupsByNumber(const SumsResult& result);
