/*
 * Carries test rows in and out of a database through recordsets, with text converted from and to
 * UTF-8 on the way. Each helper creates its own recordset and closes it before returning, so calls
 * leave no recordset open between them.
 */
#include "DatabaseRows.h"

#include "framework/vokDatabase.h"
#include "framework/vokString.h"

std::vector<std::map<std::string, std::string>> readRows(
    vokDatabase& database, const std::string& table, const std::vector<std::string>& columns)
{
    std::vector<std::map<std::string, std::string>> rows;
    int id = 0;
    if (!database.CreateRecordset(&id))
        return rows;
    // RecordsetMoveFirst fails on an empty table, so the loop body runs only when there is a row
    // to read.
    if (database.RecordsetOpen(id, vokString::fromUtf8(table)) && database.RecordsetMoveFirst(id)) {
        do {
            std::map<std::string, std::string> row;
            for (const std::string& column : columns) {
                // A fresh value for each column means that a failed read does not repeat the
                // previous column's text. The column's entry is still made in the row.
                vokString value;
                (void)database.RecordsetGetFieldValue(id, vokString::fromUtf8(column), &value);
                row[column] = value.toUtf8();
            }
            rows.push_back(row);
        } while (database.RecordsetMoveNext(id));
    }
    (void)database.RecordsetClose(id);
    return rows;
}

std::vector<std::string> readColumn(vokDatabase& database, const std::string& table, const std::string& column)
{
    std::vector<std::string> values;
    for (auto& row : readRows(database, table, { column }))
        values.push_back(row[column]);
    return values;
}

bool addRow(vokDatabase& database, const std::string& table, const RowValues& values)
{
    int id = 0;
    if (!database.CreateRecordset(&id))
        return false;
    bool added = database.RecordsetOpen(id, vokString::fromUtf8(table)) && database.RecordsetAddRow(id, -1);
    for (const auto& [column, value] : values) {
        // After the first failure the remaining values and the update are skipped, so an
        // incomplete row is not written. The recordset is closed in either case.
        added = added
            && database.RecordsetSetFieldValue(id, vokString::fromUtf8(column), vokString::fromUtf8(value), -1);
    }
    added = added && database.RecordsetUpdate(id, -1);
    (void)database.RecordsetClose(id);
    return added;
}
