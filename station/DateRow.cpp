/*
 * Turns a table, a date and a list of columns into one TableResults request whose single filter is
 * sdate = date, and hands back either the rows or the column sums.
 */
#include "station/DateRow.h"

#include "common/TableResults.h"
#include "framework/PlainDecimal.h"

double DateRow::number(std::size_t column) const
{
    return decimalValue(m_rows.value(m_row, column));
}

bool readDateRows(vokDatabase* database, const char16_t* table, const vokString& date, std::vector<vokString> columns,
    RowsResult& rows)
{
    RowsRequest request { table, { ResultFilter { u"sdate", u"=", date, 0 } }, std::move(columns) };
    return TableResults(database).rows(request, rows).ok();
}

Status sumDate(vokDatabase* database, const char16_t* table, const vokString& date, std::vector<vokString> columns,
    std::vector<std::int64_t>& sums)
{
    // The size has to be taken before columns is moved into the request. The zeros remain when the
    // result has no group, so two columns then give 0 and 0 with a successful status.
    sums.assign(columns.size(), 0);
    SumsRequest request { table, { ResultFilter { u"sdate", u"=", date, 0 } }, std::move(columns), SumAs::Decimal, {} };
    SumsResult result;
    TableResults results(database);
    if (Status status = results.sums(request, result); !status)
        return status;
    for (std::size_t column = 0; !result.groups.empty() && column < sums.size(); ++column)
        sums[column] = result.groups.front().sums[column];
    return Status();
}
