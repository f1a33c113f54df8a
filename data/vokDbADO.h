#pragma once

// The database interface for SQL servers, reached through ODBC. Recordsets are local copies:
// opening runs one SELECT and copies the rows into a row cache file; RecordsetUpdate sends the
// changes back as INSERT, UPDATE and DELETE statements keyed on each row's vokuid. A row lock is
// the server's lock on the row, held in a transaction until the next update (vokDbADOLocks.cpp).

#include "framework/TableStructure.h"
#include "framework/vokDatabase.h"
#include "framework/vokString.h"
#include "platform/Win32Types.h"

#include <string>
#include <vector>

namespace plat {
class OdbcStatement;
}
namespace ado {
struct PendingRow;
}

// One entry of the column list that ListColumns fills.
class ColumnInformation {
public:
    vokString name;
    int size { 0 };
    int unused { 0 };
};

// One condition of a recordset.
class vokFilterColumn {
public:
    virtual ~vokFilterColumn() = default;

    vokString columnName;
    vokString comparisonOperator;
    vokString value;
    int valueIsColumn { 0 };
    // Non-zero: "=", "<>", "<", "<=", ">" and ">=" compare the texts read as whole numbers.
    int compareAsNumber { 0 };
};

// One recordset of a vokDbADO object and its rows.
class vokRecordsetInfo {
public:
    virtual ~vokRecordsetInfo() = default;

    int recordsetId { -1 };
    int open { 0 };
    plat::HANDLE file { plat::INVALID_HANDLE_VALUE }; // the row cache file, once the rows moved there
    vokString fileName;
    std::vector<char> rows; // the rows while they stay in memory
    int currentRow { 0 };
    int rowWidth { 0 };
    int rowCount { 0 };
    int selectedCount { 0 };
    int filteredCount { 0 };
    vokString lastErrorText;
    vokString tableName;
    std::vector<vokFilterColumn> filters;
    std::vector<int> lockedRows; // rows this recordset holds the server's lock on
    // Rows whose change went to the server inside the caller's transaction, with their flags
    // (deleted, new, changed, in filter, selected, written) from before: the transaction's
    // rollback makes them pending again.
    struct WrittenRow {
        int row { 0 };
        char16_t flags[6] {};
    };
    std::vector<WrittenRow> writtenInTransaction;
    // Rows of a transaction that was rolled back whose flags could not be put back then: the next
    // update puts them back before it sends anything, or fails.
    std::vector<WrittenRow> unrestored;
    // Set when the rows may no longer be the recordset's (a sort that failed could not put them
    // back): RecordsetUpdate then sends nothing and answers 0 with this text.
    vokString unsound;
    // Set once a row may have been marked deleted; while it is clear, a row's position is its
    // record index and no header needs reading to find it.
    bool anyDeleted { false };
};

class vokDbADO : public vokDatabase {
public:
    vokDbADO();
    ~vokDbADO() override;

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
    int AppendColumn(vokString TableName, vokString ColumnName, int ColumnType, int ColumnDisplayWidthInPixels,
        int ColumnSize, int ColumnPrecision, int ColumnScale, int ColumnIsKey, int ColumnIsUnique,
        int ColumnIsProtected, vokString ColumnTitle) override;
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
    // One statement each, run on the server (POSTGRES); the other dialects walk a recordset.
    int GetSums(const SumsRequest& request, SumsResult* result) override;
    int GetLastRow(const LastRowRequest& request, LastRowResult* result) override;
    int GetRows(const RowsRequest& request, RowsResult* result) override;

    virtual int IsConnectionOpen();
    virtual int Connect(vokString connectionString);
    virtual int Disconnect();
    virtual int BeginTrans();
    virtual int CommitTrans();
    virtual int RollbackTrans();
    virtual int OpenQuery(vokString sql);
    virtual int FetchNextQueryRow();
    virtual int GetQueryFieldValue(vokString columnName, vokString* value);
    virtual int CloseQuery();
    virtual int CreateSqlDatabase(vokString name);
    virtual int DropSqlDatabase(vokString name);
    virtual int ExecuteSQL(vokString sql, int unused);
    virtual int RebuildSqlDatabase(vokString text);
    virtual int ExportSqlDatabase(vokString name);
    virtual int BackupSqlDatabase(vokString argument, vokString text);
    virtual int RestoreSqlDatabase(vokString argument, vokString text);
    virtual int IsConnectionAvailable(vokString value, int columnType);
    virtual int ListTables(std::vector<vokString>* tables);
    virtual int ListColumns(vokString tableName, std::vector<ColumnInformation>* columns);

    int LoadTableStructure(vokString tableName, TableStructure* structure);
    // The cache file only spares questions to the server: a structure that cannot be kept in it
    // or a file that cannot be emptied is asked for again, so callers may ignore these answers.
    int appendTableStructure(const TableStructure* structure);
    int resetTableStructureCache();
    // Drops what the cache holds about a table whose columns changed.
    void forgetTableStructure(const vokString& tableName);
    // Always 1.
    int closeAllRecordsets();

    // The SQL dialect: "SQLSERVER", "DB2" or "POSTGRES" (any case); an empty text gives "DB2".
    void setServerType(vokString serverType);
    vokString getServerType() const { return m_serverType; }

private:
    enum class Preamble : unsigned {
        None = 0,
        Open = 1,
        Current = 2,
    };
    struct ColumnSpot {
        int index { -1 };
        int offset { 0 };
        int size { 0 };
    };

    vokRecordsetInfo* findRecordset(int id);
    vokRecordsetInfo* rowPreamble(int id, unsigned checks, const char16_t* currentText);
    bool findColumn(vokRecordsetInfo* info, const vokString& name, ColumnSpot* spot);
    // findColumn without the text: false for a column the recordset's rows do not have.
    bool locateColumn(const vokRecordsetInfo& info, const vokString& name, ColumnSpot* spot) const;
    int startRecordset(int id, vokString tableName, vokRecordsetInfo** opened);
    int moveTo(int id, int start, int step);
    int markDeleted(int id, int keepLive);
    // The parts of RecordsetUpdate (vokDbADORows.cpp). Its statements are one unit: a transaction
    // of its own (the one of the row locks when they hold one), or inside the caller's, under a
    // savepoint where the server has them.
    struct UpdateUnit {
        bool own { false };
        bool nested { false };
        bool locks { false };
    };
    [[nodiscard]] bool beginRowUpdate(vokRecordsetInfo* info, UpdateUnit* unit);
    // Sends the statement of every changed row in file order; 1 when all were taken, with the
    // rows sent in `pending`.
    [[nodiscard]] int sendChangedRows(vokRecordsetInfo* info, std::vector<ado::PendingRow>* pending);
    // Commits the unit or takes it back; false when the rows sent are not to be marked.
    [[nodiscard]] bool endRowUpdate(vokRecordsetInfo* info, const UpdateUnit& unit, int result);
    // Brings the row cache file up to date with the rows sent; 0 when a row could not be written.
    [[nodiscard]] int markRowsSent(vokRecordsetInfo* info, const std::vector<ado::PendingRow>& pending, bool ownTransaction);
    int selectRows(vokRecordsetInfo* info, int first, int last, int Select);
    bool fieldNumberValid(int id, int FieldNumber);
    // On PostgreSQL the statement either sorts the rows by their place in the table (ordered) or
    // gives that place as its last column, for loadRows to order them.
    bool buildSelectText(const std::vector<vokFilterColumn>& filters, const vokString& tableName, bool ordered, vokString* sql);
    // Loads the rows of the open query; false when they came out of the table's order and could
    // not be put in it (the rows are then left partly loaded).
    bool loadRows(vokRecordsetInfo* info, bool placed);
    // How the conditions treat filters compared as numbers: narrowed by the server and checked as
    // the rows arrive, or checked by the server itself.
    enum class Numbers {
        Narrowed,
        Exact,
    };
    // Appends the filters' conditions, the first after " WHERE ", the others after " and ";
    // false for a value no literal can carry.
    bool appendConditions(const std::vector<vokFilterColumn>& filters, Numbers numbers, vokString* sql);
    // A filter that compares texts, on PostgreSQL: the condition compares as the file engine does
    // (see vokDbADORecordset.cpp); false for a value no literal can carry. `bounds` gives, for a
    // column whose order filters compare with values of digits and separators, the first lower
    // and upper bound, which together narrow the rows through the column's index; an "at least"
    // and an "at most" the same value are an equality to it.
    struct OrderBounds {
        vokString lower;
        vokString upper;
        const vokFilterColumn* lowerFilter { nullptr };
        const vokFilterColumn* upperFilter { nullptr };
        bool narrowed { false };
        bool isOneValue() const
        {
            return lowerFilter && upperFilter && lowerFilter->comparisonOperator.compare(u">=") == 0
                && upperFilter->comparisonOperator.compare(u"<=") == 0 && lower.equals(upper);
        }
    };
    // The filter's condition, compared by the operator `op`, is appended to the statement.
    bool appendServerTextCondition(const vokFilterColumn& filter, const vokString& op,
        std::vector<std::pair<vokString, OrderBounds>>& bounds, std::u16string* sql);
    // The range of a column's bounds before the first of its order conditions.
    void appendOrderNarrowing(
        const vokString& column, std::vector<std::pair<vokString, OrderBounds>>& bounds, std::u16string* sql) const;
    // Appends the condition of a column equal to a value without case as a list of its stored
    // texts; false, with nothing appended, where the column has room for too many blanks.
    bool listCaselessEqual(const vokString& column, const vokString& value, std::u16string* sql) const;
    // The steps of appendConditions: the bounds above, and one filter's condition compared as a
    // number or as a text on PostgreSQL, appended to the statement (nothing when the filter asks
    // nothing of the server).
    std::vector<std::pair<vokString, OrderBounds>> caselessOrderBounds(const std::vector<vokFilterColumn>& filters);
    bool numberCondition(const vokFilterColumn& filter, Numbers numbers, std::u16string* sql);
    bool postgresCondition(const vokFilterColumn& filter, std::vector<std::pair<vokString, OrderBounds>>& bounds,
        std::u16string* sql);
    // The columns of the current structure, or of the table of the result request under way.
    int structureColumnSize(const vokString& name) const;
    bool structureHasColumn(const vokString& name) const;
    const TableStructure& columnsStructure() const { return m_resultStructure ? *m_resultStructure : m_currentTableStructure; }
    // The structure of a table as LoadTableStructure finds it, read where this process keeps it
    // rather than copied into the current one; null when the table has none.
    const TableStructure* knownTableStructure(const vokString& tableName);
    // A column of a result statement: its name in the table, and the characters of a field of it
    // (size as the row cache holds it, characters as a field read keeps).
    struct ResultColumn {
        vokString name;
        int size { 0 };
        int characters { 0 };
    };
    bool answersResultsItself();
    bool failResult(const vokString& text);
    bool resolveResultColumn(const vokString& wanted, ResultColumn* column);
    bool resultSource(const vokString& table, const std::vector<ResultFilter>& filters, vokString* sql);
    // The condition that keeps, of the rows a last-row request's source gives, those among which
    // its last row lies, found through the order column's index; empty where the database does
    // not order texts by their bytes.
    vokString lastRowCandidates(const LastRowRequest& request, const ResultColumn& order);
    // A result statement that is tried (another answers when it fails) leaves no error text and
    // no log line when it fails. `shown`, when given, is the statement its texts and log name.
    bool runResultStatement(std::u16string_view sql, std::vector<std::vector<std::u16string>>* rows, bool tried = false,
        const vokString* shown = nullptr);
    // The statements of one result request, under a savepoint where the server needs one.
    class ResultScope;
    // While it lives, the columns of a result request are those of the table resultSource found.
    class ResultStructure;
    // Runs a result statement through the plan the server keeps for its shape on the connection
    // (the statement with its literals as parameters), which the first use of the shape makes;
    // where no plan can be kept, or a kept one fails, the statement runs as it is and answers.
    bool runPlannedStatement(
        const vokString& sql, std::vector<std::vector<std::u16string>>* rows, bool tried, ResultScope& scope);
    // Reads the rows of a GetRows statement into the result: one field per column, or `joined`
    // in one text per row.
    enum class Fetched {
        Rows,
        NotJoined, // a row's text did not split into the columns
        Failed,
    };
    Fetched fetchRows(std::u16string_view sql, const std::vector<ResultColumn>& columns, bool joined, RowsResult* result);
    // A rollback to a savepoint runs where a statement failed already, and that failure fails
    // the caller's unit (failUnit): the transaction goes back whole, whatever the rollback answers.
    bool savepoint(const char16_t* verb, const char16_t* name);
    // A savepoint that cannot be released may leave the transaction aborted, so a commit could
    // keep nothing: false after failing the caller's unit with the server's reason.
    [[nodiscard]] bool releaseSavepoint(const char16_t* name);
    // Sets the last error text (and logs it) and answers 0.
    int leaveToTheServer(const char16_t* text, const char16_t* caption);
    int failClosedConnection();
    // A commit whose answer the broken connection lost: its outcome is not known. Answers 0.
    int commitNotAnswered(const vokString& cause);
    // Opens the process-wide connection and readies the session; false with the driver's text
    // (without the connection's password) as the last error text.
    bool openConnection(const vokString& connectionString);
    // A failure the server reported (a statement refused or not run): the text becomes the last
    // error text and is logged unless `logged` is false; a connection that broke is marked lost
    // and the user told; inside the caller's transaction the unit fails. Answers 0.
    int serverFailure(vokString text, bool logged = true);
    // A catalog look-up that found nothing (no such table) is an answer, not a failure of the
    // server, unless the connection broke. Answers 0.
    int catalogFailure(const vokString& text);
    // Inside the caller's transaction, the unit fails with the text (the first failure is kept).
    void failUnit(const vokString& text);
    // Whether the server can be asked: a lost connection is opened again here when no unit of the
    // caller's is open, never inside one. False with the reason as the last error text.
    bool reachServer();
    // A text of the driver or the server as this back end hands it on: no detail lines (they
    // list a refused row's values), no value of the statement's literals, no password of the
    // connection string.
    vokString serverText(std::u16string_view text, const vokString& sql = vokString()) const;
    // Asks the server whether it is still there; a broken connection is then marked lost.
    void probeConnection();
    // A result statement run, and its rows read to the end; false on a failure, with the error
    // text set and logged unless tried.
    bool openResultStatement(
        std::u16string_view sql, plat::OdbcStatement& statement, bool tried, const vokString* shown = nullptr);
    bool endResultStatement(const plat::OdbcStatement& statement, bool tried);
    enum class Completion {
        Commit,
        RollBack,
    };
    vokString lockingSelectText(const vokString& tableName, const vokString& keyColumn, const vokString& key, bool* quotable);
    void releaseLockTransactionWhenUnused();
    void endLockTransaction(Completion completion);
    void forgetLocks();
    // The end of the caller's transaction: kept, its written rows are done with; taken back, they
    // are pending again (or, when their flags cannot be written, kept for the next update to
    // put back).
    void endCallerTransaction(Completion completion);
    // Puts back the flags of the rows a rollback could not; false, with the recordset's text set,
    // while any of them cannot be.
    bool restoreUnrestoredRows(vokRecordsetInfo* info);
    void loadQueryRow(const vokRecordsetInfo& info, const std::vector<int>& queryColumns, char16_t* characters);

    int m_connected { 0 };
    vokString m_serverType;
    int m_queryOpen { 0 };
    int m_queryRow { -1 };
    vokString m_lastErrorText;
    int m_debugging { 0 };
    vokString m_currentLocationId;
    vokString m_currentLocationName;
    vokString m_connectionString;
    TableStructure m_currentTableStructure;
    // The structure of the table of the result request under way (see ResultStructure); null
    // outside one and from any load into the current structure on.
    const TableStructure* m_resultStructure { nullptr };
    std::vector<vokRecordsetInfo> m_recordsets;
    std::vector<char> m_spareRows; // the rows' memory of the largest recordset closed so far
    // Whether BeginTransaction opened a transaction of the caller's; RecordsetUpdate then runs
    // inside it instead of opening its own.
    bool m_callerTransaction { false };
    // Whether the server aborts a whole transaction at a refused statement (PostgreSQL does);
    // statements inside the caller's transaction then run under a savepoint each.
    bool m_abortsTransactions { false };
    // Whether the server's integer input reads exactly what vokString::toInt reads of a text of
    // blanks, a sign and digits (and refuses every other text).
    bool m_strictIntegerInput { false };
    // Whether the database orders texts by their bytes (its collation is C, POSIX or C.UTF-8), as
    // the "C" collation does: then its indexes serve the order of the comparisons.
    bool m_byteOrdered { false };
    bool m_inUpdate { false };
    // The rows the last statement of ExecuteSQL changed; -1 when the server did not tell.
    long long m_affectedRows { -1 };
    // Whether a row lock opened the connection's transaction; the next RecordsetUpdate, or the
    // release of the last lock, ends it.
    bool m_lockTransaction { false };
    // The first failure inside the caller's transaction: the commit then takes the unit back and
    // answers 0 with this text.
    bool m_unitFailed { false };
    vokString m_unitFailure;
    // Set when the connection broke (the server went away or restarted): every call fails with
    // m_lossText until the connection is opened again, which the next call outside the caller's
    // transaction does. The user is told once for each loss.
    bool m_connectionLost { false };
    bool m_lossTold { false };
    vokString m_lossText;
};
