#pragma once

#include "framework/vokDatabase.h"

#include "platform/Streams.h"

#include <cstdint>
#include <vector>

// The scratch back end: caller-defined recordsets kept in files of a scratch folder, for rows
// that live only while a grid or a report is open. A recordset's fields are added between
// CreateRecordset and RecordsetOpen; every value is text cut or padded to its field's width.
// Nothing survives: a recordset's file goes when the recordset is closed and when the object
// is closed or destroyed. The files lie in a folder of the process's own inside the scratch
// folder (ScratchFolder.h). No operation records an error text; the result is the only report.
class vokDbCache : public vokDatabase {
public:
    vokDbCache();
    ~vokDbCache() override;

    // Appends a field to a recordset that is not open yet; 0 when there is no such recordset,
    // it is open, or the width is negative or would make rows too wide for the file format.
    int addField(int RecordsetID, vokString name, int width);

    int IsSqlDatabase() override;
    int IsConnected() override;
    int SetLastError(vokString text) override;
    int SetCurrentLocation(vokString locationid) override;
    int GetCurrentLocation(vokString* locationid, vokString* locationname) override;
    int GetLocations(std::vector<LocationRecord>* locations) override;
    int AddLocation(vokString locationname) override;
    int SetDebugging(int debugging) override;
    int GetLastErrorText(vokString* text) override;
    int OpenDatabase(vokString path, int multiUser, vokString serverAddress) override;
    int CreateDatabase(vokString connection, vokString path, vokString serverAddress) override;
    int CloseDatabase() override;
    int AppendTable(vokString TableName) override;
    int AppendColumn(vokString TableName, vokString ColumnName, int ColumnType,
        int ColumnDisplayWidthInPixels, int ColumnSize, int ColumnPrecision, int ColumnScale,
        int ColumnIsKey, int ColumnIsUnique, int ColumnIsProtected, vokString ColumnTitle) override;
    int BeginTransaction(int TransactionID) override;
    int CommitTransaction(int TransactionID) override;
    int RollbackTransaction(int TransactionID) override;
    int RebuildDatabase() override;
    int BackupDatabase(vokString drive) override;
    int RestoreDatabase(vokString unused) override;
    int ExportToSQLDatabase(vokString connectionString, vokString databaseName) override;
    int GenerateSQLScript() override;
    int GenerateSQLScriptVariant() override;
    int CreateRecordset(int* RecordsetID) override;
    int RecordsetAddFilterColumn(int RecordsetID, vokString ColumnName, vokString ComparisonOperator,
        vokString ColumnValue, int CompareAsNumeric, int ColumnValueIsDbColumnName) override;
    int RecordsetClearFilters(int RecordsetID) override;
    int RecordsetOpen(int RecordsetID, vokString TableName) override;
    int RecordsetNew(int RecordsetID, vokString TableName) override;
    int RecordsetClose(int RecordsetID) override;
    int RecordsetHasChanged(int RecordsetID) override;
    int RecordsetAddRow(int RecordsetID, int TransactionID) override;
    int RecordsetUpdate(int RecordsetID, int TransactionID) override;
    int RecordsetDeleteCurrentRow(int RecordsetID, int TransactionID) override;
    int RecordsetDeleteAll(int RecordsetID, int TransactionID) override;
    int RecordsetTrimToSize(int RecordsetID, int RecordCount) override;
    int RecordsetSetFieldValue(int RecordsetID, const vokString& ColumnName, const vokString& ColumnValue, int TransactionID) override;
    int RecordsetGetFieldValue(int RecordsetID, const vokString& ColumnName, vokString* ColumnValue) override;
    int RecordsetMoveFirst(int RecordsetID) override;
    int RecordsetMoveNext(int RecordsetID) override;
    int RecordsetMovePrev(int RecordsetID) override;
    int RecordsetMoveLast(int RecordsetID) override;
    int RecordsetCanBookmark(int RecordsetID) override;
    int RecordsetGetBookmark(int RecordsetID, int* BookMark) override;
    int RecordsetSetBookmark(int RecordsetID, int BookMark) override;
    int RecordsetFindRow(int RecordsetID, vokString ColumnName, vokString ColumnValue) override;
    int RecordsetGetRowCount(int RecordsetID, int* RowCount) override;
    int RecordsetGetSelectedRowCount(int RecordsetID, int* RowCount) override;
    int RecordsetGetFilteredCount(int RecordsetID, int* RowCount) override;
    int RecordsetSelectAllRows(int RecordsetID, int Select) override;
    int RecordsetSelectRowsRange(int RecordsetID, int StartIndex, int EndIndex, int Select) override;
    int RecordsetSelectRow(int RecordsetID, int RowIndex, int Select) override;
    int RecordsetIsRowSelected(int RecordsetID, int RowIndex) override;
    int RecordsetMoveToFirstSelectedRow(int RecordsetID) override;
    int RecordsetMoveToNextSelectedRow(int RecordsetID) override;
    int RecordsetMoveToPrevSelectedRow(int RecordsetID) override;
    int RecordsetMoveToLastSelectedRow(int RecordsetID) override;
    int RecordsetFilterByColumn(int RecordsetID, vokString ColumnName, vokString ColumnValue) override;
    int RecordsetSort(int RecordsetID, vokString ColumnName, int Ascending) override;
    int RecordsetGetLastErrorText(int RecordsetID, vokString* ErrorText) override;
    int RecordsetGetFieldCount(int RecordsetID, int* FieldCount) override;
    int RecordsetGetFieldName(int RecordsetID, int FieldNumber, vokString* FieldName) override;
    int RecordsetGetFieldInfo(int RecordsetID, int FieldNumber, vokString* FieldName, vokString* FieldType,
        int* FieldSize) override;
    int RecordsetGetFieldSize(int RecordsetID, int FieldNumber, int* FieldSize) override;
    int RecordsetIsConnected(int RecordsetID) override;
    int RecordsetIsCurrentRowLocked(int RecordsetID) override;
    int RecordsetLockCurrentRecord(int RecordsetID) override;
    int RecordsetUnlockCurrentRecord(int RecordsetID) override;
    int RecordsetLockAll(int RecordsetID) override;
    int RecordsetUnlockAll(int RecordsetID) override;
    int getTablesList(std::vector<vokString>* tables) override;
    int getTableColumnsList(vokString tableName, std::vector<vokString>* columns) override;
    int GetTableInformation(TableStructure* structure, vokString tableName) override;
    int GetColumnSizeAndOffset(const TableStructure* structure, vokString columnName, int* size, int* offset) override;

    // The scratch folder, ending with "\"; the files lie in this process's folder inside it.
    const vokString& folder() const { return m_folder; }

private:
    struct ScratchField {
        vokString name;
        std::int32_t width { 0 };
    };

    struct ScratchRecordset {
        std::int32_t handle { 0 };
        plat::FileStream file;
        vokString fileName;
        std::int32_t open { 0 };
        std::int32_t rowWidth { 0 };
        std::int32_t rowCount { 0 };
        std::int32_t currentRow { 0 };
        std::vector<ScratchField> fields;
    };

    struct FieldPlace {
        std::int64_t characterOffset { 0 };
        std::int32_t width { 0 };
    };

    ScratchRecordset* findRecordset(int id);
    ScratchRecordset* openRecordset(int id);
    ScratchRecordset* recordsetWithCurrentRow(int id);
    static bool findField(const ScratchRecordset& recordset, const vokString& name, FieldPlace* place);
    static std::int64_t rowPosition(const ScratchRecordset& recordset, std::int64_t row);
    [[nodiscard]] static bool readAt(std::FILE* file, std::int64_t position, void* buffer, std::size_t count);
    [[nodiscard]] static bool writeAt(std::FILE* file, std::int64_t position, const void* buffer, std::size_t count);
    [[nodiscard]] static bool markSelected(const ScratchRecordset& recordset, std::int64_t row);
    // The file holds only scratch rows that nothing reads again: one that cannot be removed
    // costs its room and nothing else.
    static void closeAndDelete(ScratchRecordset& recordset);

    std::vector<ScratchRecordset> m_recordsets;
    vokString m_folder { u"c:\\temp\\" };
};
