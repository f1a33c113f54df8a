#pragma once

// The expected schema and seed rows, read from the committed fixture files. They were written
// apart from the code's tables, so comparing the two catches a slip in either.

#include <string>
#include <utility>
#include <vector>

struct ExpectedColumn {
    std::string table;
    std::string column;
    bool numeric;
    int size; // declared size; 0 for number columns
    int displayWidth;
    int isKey;
    int scale;
};

struct ExpectedSeedRow {
    std::string table;
    std::vector<std::pair<std::string, std::string>> values; // column, value
};

// columns.tsv: table, column, "text" or "number", size, display width, key, scale.
std::vector<ExpectedColumn> expectedColumns();
// seed.tsv: table, then column=value fields.
std::vector<ExpectedSeedRow> expectedSeedRows();

// The table names in creation order.
std::vector<std::string> expectedTables();
std::vector<ExpectedColumn> expectedColumnsOf(const std::string& table);
std::vector<ExpectedSeedRow> expectedSeedRowsOf(const std::string& table);
