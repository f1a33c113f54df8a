#pragma once

#include "framework/vokString.h"

#include <vector>

class LocationRecord;
struct TableStructure;

// The one interface through which the program reads and writes its data. Every value crosses
// it as text; rows are reached through recordsets that the database object owns and that
// callers address by id. Slots answer 1 for success and 0 for failure unless a slot says
// otherwise, and never throw. The slot order below is fixed.
class vokDatabase {
public:
    vokDatabase() = default;
    vokDatabase(const vokDatabase&) = delete;
    vokDatabase& operator=(const vokDatabase&) = delete;

    virtual ~vokDatabase() = default;
    virtual int IsSqlDatabase() = 0;
    virtual int IsConnected() = 0;
    virtual int SetLastError(vokString text) = 0;
    virtual int SetCurrentLocation(vokString locationid) = 0;
    virtual int GetCurrentLocation(vokString* locationid, vokString* locationname) = 0;
    virtual int GetLocations(std::vector<LocationRecord>* locations) = 0;
    virtual int AddLocation(vokString locationname) = 0;
    virtual int SetDebugging(int debugging) = 0;
    virtual int GetLastErrorText(vokString* text) = 0;
    virtual int OpenDatabase(vokString path, int multiUser, vokString serverAddress) = 0;
    virtual int CreateDatabase(vokString connection, vokString path, vokString serverAddress) = 0;
    virtual int CloseDatabase() = 0;
    virtual int AppendTable(vokString TableName) = 0;
    virtual int AppendColumn(vokString TableName, vokString ColumnName, int ColumnType,
        int ColumnDisplayWidthInPixels, int ColumnSize, int ColumnPrecision, int ColumnScale,
        int ColumnIsKey, int ColumnIsUnique, int ColumnIsProtected, vokString ColumnTitle)
        = 0;
    virtual int BeginTransaction(int TransactionID) = 0;
    virtual int CommitTransaction(int TransactionID) = 0;
    virtual int RollbackTransaction(int TransactionID) = 0;
    virtual int RebuildDatabase() = 0;
    virtual int BackupDatabase(vokString drive) = 0;
    virtual int RestoreDatabase(vokString unused) = 0;
    virtual int ExportToSQLDatabase(vokString connectionString, vokString databaseName) = 0;
    virtual int GenerateSQLScript() = 0;
    virtual int GenerateSQLScriptVariant() = 0;
    virtual int CreateRecordset(int* RecordsetID) = 0;
    virtual int RecordsetAddFilterColumn(int RecordsetID, vokString ColumnName,
        vokString ComparisonOperator, vokString ColumnValue, int CompareAsNumeric,
        int ColumnValueIsDbColumnName)
        = 0;
    virtual int RecordsetClearFilters(int RecordsetID) = 0;
    virtual int RecordsetOpen(int RecordsetID, vokString TableName) = 0;
    virtual int RecordsetNew(int RecordsetID, vokString TableName) = 0;
    virtual int RecordsetClose(int RecordsetID) = 0;
    virtual int RecordsetHasChanged(int RecordsetID) = 0;
    virtual int RecordsetAddRow(int RecordsetID, int TransactionID) = 0;
    virtual int RecordsetUpdate(int RecordsetID, int TransactionID) = 0;
    virtual int RecordsetDeleteCurrentRow(int RecordsetID, int TransactionID) = 0;
    virtual int RecordsetDeleteAll(int RecordsetID, int TransactionID) = 0;
    virtual int RecordsetTrimToSize(int RecordsetID, int RecordCount) = 0;
    virtual int RecordsetSetFieldValue(
        int RecordsetID, vokString ColumnName, vokString ColumnValue, int TransactionID)
        = 0;
    virtual int RecordsetGetFieldValue(int RecordsetID, vokString ColumnName, vokString* ColumnValue) = 0;
    virtual int RecordsetMoveFirst(int RecordsetID) = 0;
    virtual int RecordsetMoveNext(int RecordsetID) = 0;
    virtual int RecordsetMovePrev(int RecordsetID) = 0;
    virtual int RecordsetMoveLast(int RecordsetID) = 0;
    virtual int RecordsetCanBookmark(int RecordsetID) = 0;
    virtual int RecordsetGetBookmark(int RecordsetID, int* BookMark) = 0;
    virtual int RecordsetSetBookmark(int RecordsetID, int BookMark) = 0;
    virtual int RecordsetFindRow(int RecordsetID, vokString ColumnName, vokString ColumnValue) = 0;
    virtual int RecordsetGetRowCount(int RecordsetID, int* RowCount) = 0;
    virtual int RecordsetGetSelectedRowCount(int RecordsetID, int* RowCount) = 0;
    virtual int RecordsetGetFilteredCount(int RecordsetID, int* RowCount) = 0;
    virtual int RecordsetSelectAllRows(int RecordsetID, int Select) = 0;
    virtual int RecordsetSelectRowsRange(int RecordsetID, int StartIndex, int EndIndex, int Select) = 0;
    virtual int RecordsetSelectRow(int RecordsetID, int RowIndex, int Select) = 0;
    virtual int RecordsetIsRowSelected(int RecordsetID, int RowIndex) = 0;
    virtual int RecordsetMoveToFirstSelectedRow(int RecordsetID) = 0;
    virtual int RecordsetMoveToNextSelectedRow(int RecordsetID) = 0;
    virtual int RecordsetMoveToPrevSelectedRow(int RecordsetID) = 0;
    virtual int RecordsetMoveToLastSelectedRow(int RecordsetID) = 0;
    virtual int RecordsetFilterByColumn(int RecordsetID, vokString ColumnName, vokString ColumnValue) = 0;
    virtual int RecordsetSort(int RecordsetID, vokString ColumnName, int Ascending) = 0;
    virtual int RecordsetGetLastErrorText(int RecordsetID, vokString* ErrorText) = 0;
    virtual int RecordsetGetFieldCount(int RecordsetID, int* FieldCount) = 0;
    virtual int RecordsetGetFieldName(int RecordsetID, int FieldNumber, vokString* FieldName) = 0;
    virtual int RecordsetGetFieldInfo(int RecordsetID, int FieldNumber, vokString* FieldName,
        vokString* FieldType, int* FieldSize)
        = 0;
    virtual int RecordsetGetFieldSize(int RecordsetID, int FieldNumber, int* FieldSize) = 0;
    virtual int RecordsetIsConnected(int RecordsetID) = 0;
    virtual int RecordsetIsCurrentRowLocked(int RecordsetID) = 0;
    virtual int RecordsetLockCurrentRecord(int RecordsetID) = 0;
    virtual int RecordsetUnlockCurrentRecord(int RecordsetID) = 0;
    virtual int RecordsetLockAll(int RecordsetID) = 0;
    virtual int RecordsetUnlockAll(int RecordsetID) = 0;
    virtual int getTablesList(std::vector<vokString>* tables) = 0;
    virtual int getTableColumnsList(vokString tableName, std::vector<vokString>* columns) = 0;
    virtual int GetTableInformation(TableStructure* structure, vokString tableName) = 0;
    virtual int GetColumnSizeAndOffset(
        const TableStructure* structure, vokString columnName, int* size, int* offset)
        = 0;

    // A time-stamped text unique within the run: YYYYMMDDHHMMSSmmm followed by the object's
    // counter, which runs 10001 .. 30000 and then wraps to 10000. Fills and returns the text.
    vokString generateUniqueId(vokString* text);

    // Whether BeginTransaction .. CommitTransaction make their writes one unit. A file database
    // reached through its database server does not: the server's protocol carries no
    // transactions.
    virtual bool keepsTransactions() const { return true; }

protected:
    // The recordset id counter shared by every database object and back end of the process.
    // Ids are drawn by incrementing it first, so the first id of a run is 2301124.
    static int nextRecordsetId;
    static int drawRecordsetId();

    int m_uniqueIdCounter { 10000 };
    int m_clientMode { 0 };
    vokString m_serverAddress;
};

// The GetColumnSizeAndOffset walk shared by the back ends: size and character offset of the
// first column whose name equals columnName ignoring case; 0 when there is none.
[[nodiscard]] int findColumnSizeAndOffset(const TableStructure* structure, vokString columnName, int* size, int* offset);
