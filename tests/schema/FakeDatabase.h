/*
 * Stands in for a real database behind the vokDatabase interface, so that schema code can run
 * without a file and a test can compare the calls it made with the tables that came out. A test
 * sets the public switches first, runs the code under test, then reads the recorded calls and the
 * stored tables. Recordset calls are tied together by the id that CreateRecordset hands out. The
 * overrides with a body here return a fixed answer or the connected flag and leave no entry in
 * operations.
 */
#pragma once

// An in-memory vokDatabase for the schema tests. It records every table and column definition
// with all its arguments (the file engine keeps only name, size and numeric flag), logs the
// operations in call order, and can be told to fail chosen calls. Tables, columns and rows
// behave like the file engine's: names match ignoring case, AppendTable adds locationid and
// isactive, an existing table or column is refused and left alone, RecordsetAddRow stamps
// CreatedDate where the table has it, and nothing reaches a table before RecordsetUpdate.

#include "framework/vokDatabase.h"
#include "framework/vokString.h"

#include <set>
#include <string>
#include <vector>

// One AppendColumn call, with its fields in the order of that method's parameters. The names are
// std::string, so a test compares them letter for letter, although the tables themselves match
// names ignoring case.
struct AppendColumnCall {
    std::string table;
    std::string column;
    int type;
    int displayWidth;
    int size;
    int precision;
    int scale;
    int isKey;
    int isUnique;
    int isProtected;
    std::string title;
};

class FakeDatabase : public vokDatabase {
public:
    // Holds just what a stored column keeps. Width, key, scale and title can be checked only
    // through AppendColumnCall.
    struct Column {
        vokString name;
        int size;
        bool numeric;
    };
    struct Table {
        vokString name;
        std::vector<Column> columns;
        // Values stand in column order. A row may hold fewer values than the table has columns,
        // for example after columns were appended later, so an index must be checked against the
        // row's own length.
        std::vector<std::vector<vokString>> rows;
    };

    // What the tests look at and steer.
    std::vector<std::string> operations;
    // Records calls, not results: a disconnected database still gets its 85 entries here while
    // tables stays empty.
    std::vector<std::string> appendedTables;
    std::vector<AppendColumnCall> appendedColumns;
    std::vector<Table> tables;
    // Clear this before the build to have definitions refused. IsConnected passes it on as 1 or 0.
    bool connected { true };
    bool failCreateRecordset { false };
    std::set<int> failingAddRowCalls; // 1-based numbers of RecordsetAddRow calls that fail
    std::set<std::string> failingOpenTables;
    // A fixed day as eight digits, year first, so a stamped date does not depend on when the test
    // runs.
    vokString today { "20261221" };

    // Compares whole operation names, so "RecordsetClose" has to be spelled just as the call logs
    // it.
    int countOf(const std::string& operation) const;
    // Gives null when there is no such table. A pointer into tables dies when the vector grows, so
    // fetch it after the build and not before.
    Table* findTable(const vokString& name);
    // Adds a row of column=value texts to a table directly, as a stored row.
    void insertRow(const vokString& table, const std::vector<std::pair<const char*, const char*>>& values);
    // The value of a column in a stored row ("" when the row is short).
    vokString storedValue(const vokString& table, int row, const vokString& column);

    int IsSqlDatabase() override { return 0; }
    int IsConnected() override { return connected; }
    int SetLastError(vokString text) override;
    int SetCurrentLocation(vokString) override { return 1; }
    int GetCurrentLocation(vokString*, vokString*) override { return 0; }
    int GetLocations(std::vector<LocationRecord>*) override { return 0; }
    int AddLocation(vokString) override { return 0; }
    int SetDebugging(int) override { return 1; }
    // Hands back the one text kept in m_lastError. A later failure replaces an earlier one, so a
    // test sees the last refusal and not the first.
    int GetLastErrorText(vokString* text) override;
    int OpenDatabase(vokString, int, vokString) override { return 0; }
    int CreateDatabase(vokString, vokString, vokString) override { return 0; }
    int CloseDatabase() override { return 0; }
    int AppendTable(vokString TableName) override;
    int AppendColumn(vokString TableName, vokString ColumnName, int ColumnType,
        int ColumnDisplayWidthInPixels, int ColumnSize, int ColumnPrecision, int ColumnScale,
        int ColumnIsKey, int ColumnIsUnique, int ColumnIsProtected, vokString ColumnTitle) override;
    // Reports success but opens nothing, and the rollback below undoes nothing: a row that
    // RecordsetUpdate has written stays in its table.
    int BeginTransaction(int) override { return 1; }
    int CommitTransaction(int) override { return 0; }
    int RollbackTransaction(int) override { return 0; }
    int RebuildDatabase() override { return 0; }
    int BackupDatabase(vokString) override { return 0; }
    int RestoreDatabase(vokString) override { return 0; }
    int ExportToSQLDatabase(vokString, vokString) override { return 0; }
    int GenerateSQLScript() override { return 0; }
    int GenerateSQLScriptVariant() override { return 0; }
    int CreateRecordset(int* RecordsetID) override;
    int RecordsetAddFilterColumn(int RecordsetID, vokString ColumnName, vokString ComparisonOperator,
        vokString ColumnValue, int CompareAsNumeric, int ColumnValueIsDbColumnName) override;
    // Leaves the filters in place, so a different selection needs another recordset.
    int RecordsetClearFilters(int) override { return 0; }
    int RecordsetOpen(int RecordsetID, vokString TableName) override;
    int RecordsetNew(int, vokString) override { return 0; }
    int RecordsetClose(int RecordsetID) override;
    int RecordsetHasChanged(int) override { return 0; }
    int RecordsetAddRow(int RecordsetID, int TransactionID) override;
    int RecordsetUpdate(int RecordsetID, int TransactionID) override;
    int RecordsetDeleteCurrentRow(int, int) override { return 0; }
    int RecordsetDeleteAll(int, int) override { return 0; }
    int RecordsetTrimToSize(int, int) override { return 0; }
    int RecordsetSetFieldValue(int RecordsetID, const vokString& ColumnName, const vokString& ColumnValue, int TransactionID) override;
    int RecordsetGetFieldValue(int RecordsetID, const vokString& ColumnName, vokString* ColumnValue) override;
    int RecordsetMoveFirst(int RecordsetID) override;
    int RecordsetMoveNext(int RecordsetID) override;
    int RecordsetMovePrev(int) override { return 0; }
    int RecordsetMoveLast(int) override { return 0; }
    int RecordsetCanBookmark(int) override { return 0; }
    int RecordsetGetBookmark(int, int*) override { return 0; }
    int RecordsetSetBookmark(int, int) override { return 0; }
    int RecordsetFindRow(int, vokString, vokString) override { return 0; }
    int RecordsetGetRowCount(int, int*) override { return 0; }
    int RecordsetGetSelectedRowCount(int, int*) override { return 0; }
    int RecordsetGetFilteredCount(int, int*) override { return 0; }
    int RecordsetSelectAllRows(int, int) override { return 0; }
    int RecordsetSelectRowsRange(int, int, int, int) override { return 0; }
    int RecordsetSelectRow(int, int, int) override { return 0; }
    int RecordsetIsRowSelected(int, int) override { return 0; }
    int RecordsetMoveToFirstSelectedRow(int) override { return 0; }
    int RecordsetMoveToNextSelectedRow(int) override { return 0; }
    int RecordsetMoveToPrevSelectedRow(int) override { return 0; }
    int RecordsetMoveToLastSelectedRow(int) override { return 0; }
    int RecordsetFilterByColumn(int, vokString, vokString) override { return 0; }
    int RecordsetSort(int, vokString, int) override { return 0; }
    int RecordsetGetLastErrorText(int, vokString*) override { return 0; }
    int RecordsetGetFieldCount(int, int*) override { return 0; }
    int RecordsetGetFieldName(int, int, vokString*) override { return 0; }
    int RecordsetGetFieldInfo(int, int, vokString*, vokString*, int*) override { return 0; }
    int RecordsetGetFieldSize(int, int, int*) override { return 0; }
    int RecordsetIsConnected(int) override { return 0; }
    int RecordsetIsCurrentRowLocked(int) override { return 0; }
    int RecordsetLockCurrentRecord(int) override { return 0; }
    int RecordsetUnlockCurrentRecord(int) override { return 0; }
    int RecordsetLockAll(int) override { return 0; }
    int RecordsetUnlockAll(int) override { return 0; }
    // Leaves the caller's list untouched. Tests read the public tables member instead.
    int getTablesList(std::vector<vokString>*) override { return 0; }
    int getTableColumnsList(vokString, std::vector<vokString>*) override { return 0; }
    int GetTableInformation(TableStructure*, vokString) override { return 0; }
    int GetColumnSizeAndOffset(const TableStructure*, vokString, int*, int*) override { return 0; }

private:
    // A recordset's own copy of one row. The stored index links the copy to its place in the
    // table, and -1 tells an added row that has no place there yet.
    struct Row {
        int stored { -1 }; // index into the table's rows; -1 for an added row
        std::vector<vokString> values {};
        bool changed { false };
    };
    // Table and current are indexes rather than pointers, so they stay usable when the vectors
    // they refer to grow. In both, -1 means none. A filter keeps two texts, with no room for a
    // comparison operator.
    struct Recordset {
        int id { 0 };
        bool open { false };
        int table { -1 };
        std::vector<std::pair<vokString, vokString>> filters {};
        std::vector<Row> rows {};
        int current { -1 };
    };

    Recordset* findRecordset(int id);
    Recordset* findOpenRecordset(int id, const char* operation);
    int columnIndex(int table, const vokString& column) const;
    int tableIndex(const vokString& name) const;
    int addColumn(const vokString& TableName, const vokString& ColumnName, int ColumnType, int ColumnSize,
        int ColumnPrecision, int ColumnScale);
    void log(const std::string& operation) { operations.push_back(operation); }

    // Holds the recordsets by value, so a pointer from findRecordset must not be kept across a
    // CreateRecordset that adds to the vector.
    std::vector<Recordset> m_recordsets;
    vokString m_lastError;
    // Counts for the whole database object and not per recordset, so the numbers in
    // failingAddRowCalls run on across tables: with { 2 }, the second call fails even if it is the
    // first one for its table.
    int m_addRowCalls { 0 };
};
