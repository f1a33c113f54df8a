/*
 * Wraps the database's result queries so that each returns a Status and fills a typed result. The
 * public queries go through one private template, and columnSum builds on sums for the
 * single-column case. Free functions turn the integer sums into double or int and join groups
 * whose keys denote the same number.
 */
#include "common/TableResults.h"

#include "common/DatabaseErrorText.h"

#include <algorithm>
#include <climits>
#include <utility>

TableResults::TableResults(vokDatabase* database)
    : m_database(database)
{
}

// The three queries differ only in the member function passed in; a return of 1 means success. The
// result is reset before the call and again after a failure, so a caller never sees old or
// half-filled data.
template <typename Request, typename Result>
Status TableResults::ask(
    int (vokDatabase::*method)(const Request&, Result*), const char16_t* name, const Request& request, Result& result)
{
    result = Result();
    if (m_database && (m_database->*method)(request, &result) == 1)
        return Status();
    result = Result();
    if (!m_database)
        return Status::failure(u"No database is open.");
    // The database's own error text wins; without one the message names the call, for example
    // "GetSums failed."
    Status failure = databaseError(m_database);
    return failure.text().length() > 0 ? failure : Status::failure(vokString(name) + u" failed.");
}

Status TableResults::sums(const SumsRequest& request, SumsResult& result)
{
    return ask(&vokDatabase::GetSums, u"GetSums", request, result);
}

Status TableResults::lastRow(const LastRowRequest& request, LastRowResult& result)
{
    return ask(&vokDatabase::GetLastRow, u"GetLastRow", request, result);
}

Status TableResults::rows(const RowsRequest& request, RowsResult& result)
{
    return ask(&vokDatabase::GetRows, u"GetRows", request, result);
}

Status TableResults::columnSum(
    const vokString& table, std::vector<ResultFilter> filters, const vokString& column, ColumnSum& result)
{
    result = ColumnSum();
    SumsRequest request;
    request.table = table;
    request.filters = std::move(filters);
    request.columns.push_back(column);
    SumsResult sums;
    // The local variable sums hides the method of that name, hence the this->.
    if (Status status = this->sums(request, sums); !status)
        return status;
    // Not grouped: one group, with one sum per column.
    if (!sums.groups.empty() && !sums.groups.front().sums.empty()) {
        result.millionths = sums.groups.front().sums.front();
        result.rows = sums.groups.front().rows;
    }
    result.sum = sumAsDouble(result.millionths);
    return Status();
}

ResultFilter activeRowsFilter()
{
    return { u"isActive", u"<>", u"N", 0 };
}

double sumAsDouble(std::int64_t millionths)
{
    return static_cast<double>(millionths) / static_cast<double>(kMillionthsPerOne);
}

int sumAsInt(std::int64_t millionths)
{
    // The division drops the fraction towards zero. Clamping comes before the cast, so a quotient
    // of 3000000000 becomes INT_MAX instead of wrapping.
    return static_cast<int>(std::clamp<std::int64_t>(millionths / kMillionthsPerOne, INT_MIN, INT_MAX));
}

int numericKey(const vokString& text)
{
    // toInt passes over the blanks before the number and stops at the first character after it.
    return text.toInt();
}

std::map<int, NumberGroup> groupsByNumber(const SumsResult& result)
{
    std::map<int, NumberGroup> joined;
    for (const SumsGroup& group : result.groups) {
        // Keys that differ as text but read as the same number share an entry: " 7" and "7" both
        // land under 7, where their rows and sums are added up and firstKey keeps the text met
        // first.
        auto [at, added] = joined.try_emplace(group.key.toInt());
        NumberGroup& number = at->second;
        if (added) {
            number.firstKey = group.key;
            number.sums.assign(group.sums.size(), 0);
        }
        ++number.keys;
        number.rows += group.rows;
        // The first group of a number fixes how many sums the entry has; the double bound keeps
        // the index inside both vectors.
        for (std::size_t column = 0; column < group.sums.size() && column < number.sums.size(); ++column)
            number.sums[column] += group.sums[column];
    }
    return joined;
}
