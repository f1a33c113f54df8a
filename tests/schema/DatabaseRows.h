#pragma once

// Reading and writing rows through the vokDatabase interface only, so that the same test runs
// on any back end.

#include <map>
#include <string>
#include <utility>
#include <vector>

class vokDatabase;

using RowValues = std::vector<std::pair<std::string, std::string>>;

// The given columns of every row of the table (as the current location sees it), in the
// order the back end returns them. Empty when the table cannot be opened.
std::vector<std::map<std::string, std::string>> readRows(
    vokDatabase& database, const std::string& table, const std::vector<std::string>& columns);

// One column of every row.
std::vector<std::string> readColumn(vokDatabase& database, const std::string& table, const std::string& column);

// Adds one row with the given values; false when any step fails.
bool addRow(vokDatabase& database, const std::string& table, const RowValues& values);
