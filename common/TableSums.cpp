#include "common/TableSums.h"

#include <utility>

ResultFilter activeRowsFilter()
{
    return { u"isActive", u"<>", u"N", 0 };
}

bool readColumnSum(vokDatabase* database, const vokString& table, std::vector<ResultFilter> filters,
    const vokString& column, ColumnSum& result, vokString& error)
{
    result = ColumnSum();
    SumsRequest request;
    request.table = table;
    request.filters = std::move(filters);
    request.columns.push_back(column);
    SumsResult sums;
    if (!askSums(database, request, sums, error))
        return false;
    // Not grouped: one group, with one sum per column.
    if (!sums.groups.empty() && !sums.groups.front().sums.empty()) {
        result.units = sums.groups.front().sums.front();
        result.rows = sums.groups.front().rows;
    }
    result.sum = sumAsDouble(result.units);
    return true;
}

std::map<int, NumberGroup> groupsByNumber(const SumsResult& result)
{
    std::map<int, NumberGroup> joined;
    for (const SumsGroup& group : result.groups) {
        auto [at, added] = joined.try_emplace(group.key.toInt());
        NumberGroup& number = at->second;
        if (added) {
            number.firstKey = group.key;
            number.sums.assign(group.sums.size(), 0);
        }
        ++number.keys;
        number.rows += group.rows;
        for (std::size_t column = 0; column < group.sums.size() && column < number.sums.size(); ++column)
            number.sums[column] += group.sums[column];
    }
    return joined;
}
