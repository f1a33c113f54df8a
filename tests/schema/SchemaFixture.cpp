/*
 * Reads the tab-separated fixture files and turns their lines into the expected columns and seed
 * rows. Table names have no file of their own: they are derived from the column lines, so the
 * order of those lines sets the expected creation order. Nothing is cached, and each call reads
 * its file again.
 */
#include "SchemaFixture.h"

#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace {

// A missing file marks the running test as failed but does not stop it; the caller then gets an
// empty list.
std::vector<std::vector<std::string>> readFixture(const std::string& name)
{
    std::vector<std::vector<std::string>> lines;
    std::ifstream file(std::string(VOKGAS_FIXTURES_DIR) + "/" + name);
    if (!file)
        ADD_FAILURE() << "cannot read fixture " << name;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::stringstream stream(line);
        std::string field;
        // A tab at the end of a line yields no last empty field: "a", tab, "b", tab gives two
        // fields. A zero scale must therefore be written out as 0.
        while (std::getline(stream, field, '\t'))
            fields.push_back(field);
        lines.push_back(fields);
    }
    return lines;
}

int number(const std::string& text)
{
    // Stays -1 when the text does not start with a number, which keeps a bad field apart from a
    // real 0.
    int value = -1;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}

std::vector<ExpectedColumn> expectedColumns()
{
    std::vector<ExpectedColumn> columns;
    for (const std::vector<std::string>& fields : readFixture("columns.tsv")) {
        // A line with any other field count is dropped silently here and shows up only in the
        // totals the tests check.
        if (fields.size() != 7)
            continue;
        columns.push_back({ fields[0], fields[1], fields[2] == "number", number(fields[3]),
            number(fields[4]), number(fields[5]), number(fields[6]) });
    }
    return columns;
}

std::vector<ExpectedSeedRow> expectedSeedRows()
{
    std::vector<ExpectedSeedRow> rows;
    for (const std::vector<std::string>& fields : readFixture("seed.tsv")) {
        // The first field exists because readFixture skips empty lines.
        ExpectedSeedRow row { fields[0], {} };
        for (std::size_t i = 1; i < fields.size(); ++i) {
            // Splits at the first equals sign, so "note=a=b" gives the column "note" and the value
            // "a=b". A field without one is ignored.
            std::size_t equals = fields[i].find('=');
            if (equals != std::string::npos)
                row.values.emplace_back(fields[i].substr(0, equals), fields[i].substr(equals + 1));
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> expectedTables()
{
    std::vector<std::string> tables;
    for (const ExpectedColumn& column : expectedColumns()) {
        // Compares with the previous name only, so a table's lines must stand together. If they
        // were split, its name would appear twice and the count would exceed 85.
        if (tables.empty() || tables.back() != column.table)
            tables.push_back(column.table);
    }
    return tables;
}

std::vector<ExpectedColumn> expectedColumnsOf(const std::string& table)
{
    std::vector<ExpectedColumn> columns;
    for (const ExpectedColumn& column : expectedColumns()) {
        if (column.table == table)
            columns.push_back(column);
    }
    return columns;
}

std::vector<ExpectedSeedRow> expectedSeedRowsOf(const std::string& table)
{
    std::vector<ExpectedSeedRow> rows;
    for (const ExpectedSeedRow& row : expectedSeedRows()) {
        if (row.table == table)
            rows.push_back(row);
    }
    return rows;
}
