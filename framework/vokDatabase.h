#pragma once

#include "framework/vokString.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LocationRecord;
struct TableStructure;

// ---- Results asked of the database instead of its rows ----------------------------------------

// One condition of a result request, as RecordsetAddFilterColumn takes it: "=", "<>", "<",
// "<=", ">" or ">=", the column's text compared with the value's, or both as numbers.
struct ResultFilter {
    vokString column;
    vokString op;
    vokString value;
    int compareAsNumeric { 0 };
};

// What a summed text counts as: the decimal number it starts with (as toDouble reads a plain
// decimal), or the whole number it starts with (as toInt reads it). Text that starts with no
// number counts 0.
enum class SumAs {
    Decimal,
    WholeNumber,
};

// Sums are exact, held as whole millionths of the figure (a sum of 1.5 is 1500000 millionths):
// each row's value is rounded to six decimals (half away from zero) before it is added.
inline constexpr std::int64_t kMillionthsPerOne = 1000000;

// The sums of columns over the rows that pass the filters, in one group or in one group per
// distinct text of a column.
struct SumsRequest {
    vokString table;
    std::vector<ResultFilter> filters;
    std::vector<vokString> columns;
    SumAs as { SumAs::Decimal };
    vokString groupColumn; // empty: every row in one group
};

struct SumsGroup {
    vokString key; // the group column's text; empty when not grouped
    std::int64_t rows { 0 };
    std::vector<std::int64_t> sums; // per column of the request, in millionths
};

// Not grouped: exactly one group, with no rows when none passed. Grouped: one group per key,
// in ascending order of the key's UTF-16 characters, none when no row passed.
struct SumsResult {
    std::vector<SumsGroup> groups;
};

// The last row of the rows that pass the filters when they are sorted ascending by a column as
// RecordsetSort sorts, rows of equal text in the order the table keeps them.
struct LastRowRequest {
    vokString table;
    std::vector<ResultFilter> filters;
    vokString orderColumn;
    std::vector<vokString> columns; // the columns read from that row
};

struct LastRowResult {
    bool found { false };
    std::vector<vokString> values; // per column of the request; empty texts when not found
};

// The texts of columns over the rows that pass the filters, in the order a recordset of the
// same filters holds them, each as RecordsetGetFieldValue gives it.
struct RowsRequest {
    vokString table;
    std::vector<ResultFilter> filters;
    std::vector<vokString> columns;
};

// The fields stand one after another in one buffer, each followed by a zero character, row by row
// and in the request's column order: a result holds no object per field. A field is read as a
// view into the buffer (valid while the result lives unchanged) or as a text of its own.
struct RowsResult {
    std::size_t columns { 0 }; // the request's columns
    std::u16string characters;
    std::vector<std::size_t> ends; // per field: where its zero character stands in `characters`

    std::size_t rows() const { return columns == 0 ? 0 : ends.size() / columns; }
    std::u16string_view value(std::size_t row, std::size_t column) const
    {
        std::size_t field = row * columns + column;
        std::size_t begin = field == 0 ? 0 : ends[field - 1] + 1;
        return { characters.data() + begin, ends[field] - begin };
    }
    vokString text(std::size_t row, std::size_t column) const { return vokString(value(row, column).data()); }
    // Appends a field, cut at its first zero character as a text keeps it.
    void add(std::u16string_view field);
    void clear()
    {
        characters.clear();
        ends.clear();
    }
};

// The value one summed text counts, in millionths; what every back end adds up.
std::int64_t sumMillionths(const char16_t* text, std::size_t length, SumAs as);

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
        int RecordsetID, const vokString& ColumnName, const vokString& ColumnValue, int TransactionID)
        = 0;
    virtual int RecordsetGetFieldValue(int RecordsetID, const vokString& ColumnName, vokString* ColumnValue) = 0;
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
    // reached through a database server that does not know transactions does not; it finds that
    // out at its first BeginTransaction, which then fails.
    virtual bool keepsTransactions() const { return true; }

    // Results asked for instead of rows: 1 with the result filled, 0 with the last error text
    // set (a missing table or column fails). These walk a recordset; a back end that can
    // answer them itself overrides them with the same results.
    virtual int GetSums(const SumsRequest& request, SumsResult* result);
    virtual int GetLastRow(const LastRowRequest& request, LastRowResult* result);
    virtual int GetRows(const RowsRequest& request, RowsResult* result);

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
