#pragma once

// The one reader of a business date's rows in the day tables (fuel_sales, propane_sales,
// stickreading, the store and purchase tables, assets, paidouts, price_adjustments): the rows
// whose sdate is the date, in the order a recordset of that filter holds them, or the sums of
// their columns.

#include "framework/Status.h"
#include "framework/vokDatabase.h"
#include "framework/vokString.h"

#include <cstdint>
#include <utility>
#include <vector>

// One row of a date's rows: the texts of the columns read, in their order.
class DateRow {
public:
    DateRow(const RowsResult& rows, std::size_t row)
        : m_rows(rows)
        , m_row(row)
    {
    }
    vokString operator[](std::size_t column) const { return m_rows.text(m_row, column); }
    double number(std::size_t column) const;

private:
    const RowsResult& m_rows;
    std::size_t m_row;
};

// The texts of the columns of every row whose sdate is the date, in the table's order; false when
// the table cannot be read.
[[nodiscard]] bool readDateRows(vokDatabase* database, const char16_t* table, const vokString& date,
    std::vector<vokString> columns, RowsResult& rows);

// Visits every row whose sdate is the date, in the table's order, with the texts of the columns;
// false when the table cannot be read.
template <class Visit>
bool readDateRows(vokDatabase* database, const char16_t* table, const vokString& date, std::vector<vokString> columns,
    Visit visit)
{
    RowsResult rows;
    if (!readDateRows(database, table, date, std::move(columns), rows))
        return false;
    for (std::size_t row = 0; row < rows.rows(); ++row)
        visit(DateRow(rows, row));
    return true;
}

// The sums of the columns over the rows whose sdate is the date, in millionths; a failure with
// the database's error when the table cannot be read.
[[nodiscard]] Status sumDate(vokDatabase* database, const char16_t* table, const vokString& date,
    std::vector<vokString> columns, std::vector<std::int64_t>& sums);
