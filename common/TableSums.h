#pragma once

// Sums, counts and distinct keys of a table's rows asked of the database as one result, for the
// services and reports that add rows up rather than list them.

#include "framework/vokDatabase.h"
#include "framework/vokString.h"
#include "reports/ReportQuery.h"

#include <cstdint>
#include <map>
#include <vector>

// The condition "isActive <> N" that the readers of active rows add.
ResultFilter activeRowsFilter();

// The sum of one column over the rows that pass the filters, as the database answers it.
struct ColumnSum {
    std::int64_t units { 0 }; // in millionths
    double sum { 0 };
    std::int64_t rows { 0 }; // how many rows passed
};
[[nodiscard]] bool readColumnSum(vokDatabase* database, const vokString& table, std::vector<ResultFilter> filters,
    const vokString& column, ColumnSum& result, vokString& error);

// The groups of a result grouped by a number column, joined by the whole number each key reads as
// (vokString::toInt), which is what a condition comparing as numbers compares.
struct NumberGroup {
    vokString firstKey; // the lowest key text of the joined groups
    int keys { 0 }; // how many distinct key texts were joined
    std::int64_t rows { 0 };
    std::vector<std::int64_t> sums;
};
std::map<int, NumberGroup> groupsByNumber(const SumsResult& result);
