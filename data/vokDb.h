#pragma once

#include "data/vokDbPipe.h"
#include "framework/vokDatabase.h"

#include "framework/vokVector.h"
#include "platform/Clock.h"
#include "platform/Win32Types.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace filedb {
class CachedFile;
class ColumnIndexes;
struct ColumnInfo;
struct EngineFiles;
class IndexFile;
struct PreparedFilter;
struct RecordView;
enum class Structure;
}

// The file database engine: a whole database in one data file (".vdb") beside a write file
// (".vwr") and a log (".log"), and an index file (".vix") of its chains and indexes. The data
// file is opened without sharing, so the engine caches what it has read; every write still
// reaches the file, and the disk, before an operation answers success. A damaged file is
// refused at open, or, when it was closed cleanly, its damaged table at its first read. In
// client mode the operations are meant for a database server over the pipe.
class vokDb : public vokDatabase {
public:
    // The request of a forwarded operation in client mode.
    using pipeRequest = ::pipeRequest;

    static constexpr int kTableBufferSize = 20170;

    // One condition of a recordset, in the order added.
    class recordsetFilter {
    public:
        vokString ColumnName;
        vokString ColumnValue;
        vokString ComparisonOperator;
        int CompareAsNumeric { 0 };
        int ColumnValueIsDbColumnName { 0 };
    };

    // One 260-byte entry of a recordset's row file.
    struct rowEntry {
        std::uint8_t bytes[260] {};
    };

    // What the moves and field reads use of an entry, parsed once.
    struct EntryState {
        std::int64_t record { -1 };
        std::int64_t copy { -1 };
        std::int64_t transaction { -1 };
        std::int64_t copyLength { -1 }; // characters of the staged copy's row; -1 when not known
        bool deleted { false };
        bool shown { true };
        bool isNew { true };
        bool changed { false };
    };

    // A recordset's entries in memory, each with its parsed form. Most rows have the entry every
    // row of the recordset starts with but for its record offset: they take 4 bytes, their
    // parsed form the base's with that offset; the others are kept whole with theirs. Entries
    // are read as values: a change goes through set.
    class EntryTable {
    public:
        class iterator {
        public:
            const rowEntry& operator*();
            iterator& operator++()
            {
                ++m_index;
                return *this;
            }
            bool operator!=(const iterator& other) const { return m_index != other.m_index; }

        private:
            friend class EntryTable;
            iterator(const EntryTable& table, std::size_t index);
            const EntryTable& m_table;
            std::size_t m_index;
            rowEntry m_entry; // the base, its record offset rewritten for each plain entry
        };

        // The parsed form of an entry as it stands in the entry (a staged copy's length unknown).
        static EntryState stateOf(const rowEntry& entry);
        // The entry rows share; only while the table is empty.
        void setBase(const rowEntry& base);
        std::size_t size() const { return m_codes.size(); }
        bool empty() const { return m_codes.empty(); }
        std::size_t capacity() const { return m_codes.capacity(); }
        void reserve(std::size_t count) { m_codes.reserve(count); }
        // Forgets every entry; the memory stays.
        void clear();
        // Gives the memory back as well.
        void release();
        const rowEntry operator[](std::size_t index) const;
        EntryState state(std::size_t index) const;
        // True for an entry that is the base with its record offset.
        bool plain(std::size_t index) const { return m_codes[index] >= -1; }
        const rowEntry& base() const { return m_base; }
        // Without a state, the entry's stateOf.
        void set(std::size_t index, const rowEntry& entry);
        void set(std::size_t index, const rowEntry& entry, const EntryState& state);
        void push_back(const rowEntry& entry);
        void push_back(const rowEntry& entry, const EntryState& state);
        // The base with this record offset (0 to kMaxFileSize), as writeNumber writes it.
        void pushRecord(std::int64_t record) { m_codes.push_back(static_cast<std::int32_t>(record)); }
        // True when an entry has a staged copy.
        bool holdsCopies() const;
        // New entries are all zeros, their state the default one.
        void resize(std::size_t count);
        // Entries first .. first + count - 1 as the row file holds them.
        void copy(std::size_t first, std::size_t count, rowEntry* out) const;
        iterator begin() const { return iterator(*this, 0); }
        iterator end() const { return iterator(*this, m_codes.size()); }

    private:
        // An entry kept whole and its parsed form.
        struct Whole {
            rowEntry entry;
            EntryState state;
        };
        // The code of an entry: -1 and above, the base with that record offset; below, the
        // entry kept whole at whole[-2 - code].
        std::int32_t codeOf(const rowEntry& entry, const EntryState& state, std::int32_t old);
        void plainEntry(std::int64_t record, rowEntry* entry) const;

        // Entries kept whole, in blocks that never move: growing copies none of them.
        class WholeEntries {
        public:
            std::size_t size() const { return m_size; }
            Whole& operator[](std::size_t index) { return m_blocks[index / kBlock][index % kBlock]; }
            const Whole& operator[](std::size_t index) const { return m_blocks[index / kBlock][index % kBlock]; }
            void push_back(const Whole& whole)
            {
                if (m_size == m_blocks.size() * kBlock)
                    m_blocks.push_back(std::make_unique<Whole[]>(kBlock));
                (*this)[m_size++] = whole;
            }
            // The blocks stay for the next entries.
            void clear() { m_size = 0; }
            void release()
            {
                std::vector<std::unique_ptr<Whole[]>>().swap(m_blocks);
                m_size = 0;
            }

        private:
            static constexpr std::size_t kBlock = 256;
            std::vector<std::unique_ptr<Whole[]>> m_blocks;
            std::size_t m_size { 0 };
        };

        rowEntry m_base {};
        EntryState m_baseState;
        std::vector<std::int32_t> m_codes;
        WholeEntries m_whole;
    };

    // The rows of an open of a long table not read yet (readPendingRows).
    struct PendingRows;

    // One recordset. `entries` holds the entries 0 .. rowCount - 1 with the parsed form of
    // each; the row file, made when a sort first writes them, is private to this
    // process and its staged changes die with it, so its writes are deferred: the entries
    // dirtyBegin .. dirtyEnd - 1 are newer in memory than in the file until flushEntries.
    class recordsetHandle {
    public:
        recordsetHandle();
        virtual ~recordsetHandle();

        int id { -1 };
        int open { 0 };
        int changed { 0 };
        plat::HANDLE rowFile { plat::INVALID_HANDLE_VALUE };
        vokString rowFileName;
        vokString tableName;
        int rowCount { 0 };
        int currentRow { 0 };
        std::vector<recordsetFilter> filters;

        EntryTable entries;
        // While set, the rows after the entries are still to be read from the table's chain.
        std::unique_ptr<PendingRows> pending;
        std::int64_t rowFilePosition { -1 }; // where the row file's handle stands, -1 unknown
        int dirtyBegin { 0 };
        int dirtyEnd { 0 };
        rowEntry freshEntry; // the entry of a row added to this recordset's table
        EntryState freshState; // its parsed form
        std::vector<std::uint8_t> blankRecord; // the staged copy of a new row before its first change
        bool hasCreatedDate { false }; // the table has the column RecordsetAddRow dates
        bool locationsTable { false }; // the table is the locations table: its rows have no location
        // The offset of the table's structure record: while the table buffer holds the record
        // at that offset, it holds the recordset's table.
        int tableOffset { -1 };
        // Columns read or set so far, by the name as the caller spelled it: a field finds its
        // column without a lookup of the table and a fold of the name. Columns only grow, so a
        // column found stays where it was while the recordset is open.
        struct KnownColumn {
            std::u16string name;
            int index { -1 };
            int size { 0 };
            int offset { 0 };
        };
        std::vector<KnownColumn> knownColumns;
        std::size_t nextKnownColumn { 0 }; // the one after the column found last: tried first
        // Rows RecordsetUpdate wrote inside the caller's transaction, by index: the stored
        // record and new flag from before the first write, and the staged copy of the values
        // written last (kept in the staging until the transaction ends). When the transaction
        // is rolled back, they are pending again.
        struct SentRow {
            std::int64_t record { -1 };
            std::int64_t copy { -1 };
            std::int64_t copyLength { -1 };
            bool isNew { false };
        };
        std::map<int, SentRow> sentInTransaction;
    };

    vokDb();
    ~vokDb() override;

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
    // In client mode until the server answers BeginTransaction as a request it does not know.
    bool keepsTransactions() const override { return !m_clientMode || m_serverKeepsUnits; }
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
    int GetSums(const SumsRequest& request, SumsResult* result) override;
    int GetLastRow(const LastRowRequest& request, LastRowResult* result) override;
    int GetRows(const RowsRequest& request, RowsResult* result) override;

    // Low-level routines of the storage format; local mode only.
    void initDatabaseHeader(std::uint8_t* buffer);
    void initTableStructureRecord(std::uint8_t* buffer);
    void initRecordHeader(std::uint8_t* buffer);
    int GetTableInfo(std::uint8_t* buffer, vokString tableName);
    int UpdateTableInfo(std::uint8_t* buffer, int offset);
    int GetColumnInfo(std::uint8_t* buffer, vokString columnName, int* size, int* offset);
    int InternalAddDatabaseRecord(vokString tableName, const char16_t* row, int rowLength, int* offset);
    int InternalUpdateDatabaseRecord(vokString tableName, const char16_t* row, int rowLength, int offset);
    int InternalDeleteDatabaseRecord(vokString tableName, int offset);

protected:
    // Folder, name and the three file paths of a database path.
    void splitDatabasePath(vokString path);

private:
    enum class Source { DataFile,
        WriteFile };
    enum class Logging { Logged,
        StoredOnly };
    enum class TableLookup { Found,
        NotFound,
        Failed };
    // Rows: open, its rows read only as far as the operation reaches (moves forward and field
    // reads); Open reads every row of an open still pending first.
    enum class Need { Known,
        Open,
        Rows };

    // The frame of an operation that writes the data file: at the end of the outermost one, its
    // writes reach the disk before it answers (rule 5 of FileDbInternal.h).
    class DurableOperation {
    public:
        explicit DurableOperation(vokDb& db);
        ~DurableOperation();
        DurableOperation(const DurableOperation&) = delete;
        DurableOperation& operator=(const DurableOperation&) = delete;
        // The operation's answer: 0 when its writes did not reach the disk. Outside a
        // transaction the operation is a unit of its own: it is committed here when it
        // succeeded and rolled back when it failed (or when finish is never called).
        int finish(int result, const char16_t* operation);

    private:
        vokDb& m_db;
        bool m_ownsUnit { false };
        bool m_finished { false };
    };

    // The end of a unit of writes (a transaction or an operation outside one): committed when
    // result is 1 (the journal synced, then the data file written and synced), else rolled
    // back. The answer is 1 only when the unit's writes are on the disk; with result 0 it is 0.
    int endUnit(int result, const char16_t* operation);
    // A commit that failed: rolled back with `text` as the answer's, or undecided when the
    // data file took the unit's tag and the journal's commit record could not be voided.
    int failCommit(const char16_t* operation, const vokString& text);
    static vokString undecidedText(const vokString& reason);
    // The disk may keep the unit or not: nothing more is written until the next open decides.
    int undecided(const char16_t* operation, const vokString& reason);
    // The preamble of a commit or rollback: the transaction is no longer open; false with the
    // text set when none was.
    bool closeTransaction(const char16_t* operation);
    // The rollback of the transaction just closed: what it wrote is taken back and its rows are
    // pending again; false with the text set when the file could not be put back yet.
    bool takeBackTransaction(const char16_t* operation);
    // Puts back what the journal holds and makes the caches match the file again; false with
    // the text set when the rollback could not be completed (the next open completes it). A
    // caller whose unit failed already may go on without the answer: the caches show the
    // pre-images meanwhile, and writable() refuses writes until the file holds them.
    bool rollBackUnit(const char16_t* operation);
    // Puts back the pre-images of a rollback that could not write them before; false while the
    // file still does not take them, which writable() then tells the next write.
    bool finishPendingRollback();
    // After a rollback cut the data file back to `length`: the pages (when reread), chains
    // and table buffer are read anew, the rows recordsets wrote inside the caller's transaction
    // are pending again, and the other recordset rows whose records are gone lose them.
    void reloadAfterRollback(std::int64_t length, bool reread);
    // Applies a journal left beside the data file by a unit that never ended (a kill or a
    // power cut); false when there is one that cannot be applied, with `why` saying why and
    // what the user can do; `rolledBack` (when not null) tells whether a unit was taken back.
    bool recoverJournal(plat::HANDLE data, plat::HANDLE* journal, std::string* why, bool* rolledBack = nullptr);
    // The journal beside a backup's copy put back is renamed aside, its folder synced, and the
    // user told where; false, with `why`, when it could not be.
    bool setJournalAside(plat::HANDLE* journal, std::string* why);

    int fail(const char16_t* operation, const vokString& reason, Logging logging = Logging::Logged);
    // The text of a failed write: says when the disk is full or the journal failed.
    vokString writeFailure() const;
    // True when a write of the operation in progress failed for want of room on the disk.
    bool diskFull() const;
    // False, with the text set, once a sync has failed in this opening (rule 6).
    bool writable(const char16_t* operation);
    // Makes the data file's writes so far reach the disk before a link to them is written
    // (rule 2); false with the text set when the disk did not confirm them.
    bool syncBeforeLinking(const char16_t* operation);
    // Appends records to the end of the data file, outside every chain: each a header as
    // initRecordHeader leaves it with the name and row length set, then its row, at the
    // positions `starts` of `records`. Each points to the one before it, the first to the last
    // of `offsets` (the newest record of the table in the table buffer when there is none),
    // and `offsets` takes the offset of each.
    bool writeUnlinkedRecords(const char16_t* operation, std::vector<std::uint8_t>& records,
        const std::vector<std::size_t>& starts, std::vector<std::int64_t>* offsets);
    // The same for the staged copies of new rows at `starts`, which follow each other in the
    // staging up to `end`: each takes its link in the staging (nothing reads that field of the
    // write file), and the stretch goes to the data file as it stands.
    bool writeStagedRecords(const char16_t* operation, const std::vector<std::int64_t>& starts, std::int64_t end,
        std::vector<std::int64_t>* offsets);
    // Shared by both: the link the first appended record takes, when the chain can be added to.
    bool startRecordRun(const char16_t* operation, const std::vector<std::int64_t>& offsets, std::int64_t* previous);
    // The run's bytes at the end of the data file, the disk started on them.
    bool appendRecordRun(const char16_t* operation, const std::uint8_t* bytes, std::int64_t count);
    // Links the records of `offsets` into the chain of the table in the table buffer: a sync,
    // then the table's newest-record field (rule 2).
    bool linkRecords(const char16_t* operation, const std::vector<std::int64_t>& offsets);
    // Marks records that an add failed to link as deleted, so that a rebuild does not adopt them:
    // their add answered failure, and a repeated add would otherwise bring them back twice.
    // Records whose header never reached the file are passed over. Inside a transaction a mark
    // that cannot be written fails the transaction: its commit takes it back.
    void abandonRecords(const std::vector<std::int64_t>& offsets);
    // Rebuild and backup also work on a file that the last open refused as damaged.
    bool canMaintain();
    // GetTableInfo that tells a missing table from a damaged chain (whose text it has set).
    TableLookup lookUpTable(std::uint8_t* buffer, const vokString& tableName);
    bool lookUpColumn(const std::uint8_t* buffer, std::u16string_view columnName, filedb::ColumnInfo* column);
    // Client mode: sends the operation to the database server (vokDbClient.cpp).
    int forward(const char16_t* command, std::initializer_list<PipeParameter> parameters,
        std::initializer_list<PipeReplyValue> values = {});
    int openClientMode();
    // The client mode's part of CloseDatabase: a unit still held is rolled back.
    int closeClientMode();
    // BeginTransaction, CommitTransaction and RollbackTransaction in client mode: a unit the
    // server holds.
    int beginServerUnit(int TransactionID);
    int endServerUnit(const char16_t* command, int TransactionID);
    recordsetHandle* findRecordset(int id);
    // The preamble of a recordset slot: connected, known id and, when asked, open; null after
    // recording the failure's text.
    recordsetHandle* recordsetFor(int id, const char16_t* operation, Need need, Logging notOpen = Logging::Logged);
    bool currentRowValid(const recordsetHandle* recordset) const;
    // Sets an entry and marks it for the next flush; false when the row file could not hold it,
    // never for a row the recordset holds already (an index below its row count).
    bool storeEntry(recordsetHandle* recordset, int index, const rowEntry& entry);
    // The same with the parsed form of the entry known already.
    bool storeEntry(recordsetHandle* recordset, int index, const rowEntry& entry, const EntryState& state);
    // Writes the entries changed since the last flush to the row file in one write. On failure
    // they stay marked, so that a later flush writes them again.
    bool flushEntries(recordsetHandle* recordset);
    // Makes the recordset's row file when it has none yet.
    [[nodiscard]] bool ensureRowFile(recordsetHandle* recordset);
    // Closes and deletes the row file of an open recordset; a file that cannot be deleted
    // takes the entries it lacks first. The row file is the recordset's scratch, which nothing
    // reads after it: a failure here loses nothing saved.
    void releaseRowFile(recordsetHandle* recordset);
    // Empties the staging once no open recordset refers to a staged copy.
    void releaseStaging();
    // getTodayDate, formatted again only when the day has changed: every added row asks.
    const vokString& today();
    bool readRecord(Source source, std::int64_t offset, filedb::RecordView* record);
    bool keepsRecord(const filedb::RecordView& record, const std::vector<filedb::PreparedFilter>& filters);
    // The condition every read of a table adds but for the locations table (whose locationid
    // is the row's own id): the rows of the current location. False when there is none.
    bool locationFilter(const vokString& tableName, recordsetFilter* filter) const;
    // The filters resolved against the table in the table buffer.
    std::vector<filedb::PreparedFilter> prepareFilters(const std::vector<recordsetFilter>& sources);
    // Takes each record that a read of the table passes, in the table's order, until it answers
    // false.
    class RecordVisitor {
    public:
        virtual ~RecordVisitor() = default;
        virtual bool visit(const filedb::RecordView& record) = 0;
        // False for a visitor that takes only the records' offsets: a read of the whole table
        // may then hand it records it has not read (their header and row null).
        virtual bool readsRecords() const { return true; }
        // A visitor of offsets may take a read of every record of a long table as pending
        // instead, to be read as its rows are wanted (readPendingRows): true when it does.
        virtual bool defer() { return false; }
    };
    // Reads the records of the table in the table buffer that pass the filters, as RecordsetOpen
    // reads them: deleted records and records that cannot be read are passed over. The first
    // `usable` filters may choose an index. False when the table's chain is damaged (found
    // before any record was visited, but for a record in it without its marker).
    bool scanTable(const std::vector<filedb::PreparedFilter>& filters, std::size_t usable, RecordVisitor& visitor);
    // What the read of one record of a chain found: a row the filters keep, a record passed
    // over (deleted, filtered out, unreadable: a read error is logged), or damage (a record
    // without its markers, in m_scanDamage).
    enum class ChainRecord { Kept,
        Passed,
        Unreadable,
        Damaged };
    ChainRecord readChainRecord(std::int64_t offset, const std::vector<filedb::PreparedFilter>& filters, filedb::RecordView* view);
    // Brings the record at the chain's position into the processor's cache when its page is in
    // memory: its bytes up to the next record of the chain (within a bound), else its header.
    void prefetchRecord(const std::vector<std::int64_t>& chain, std::size_t position) const;
    // Reads the pending rows of the recordset until it holds the row `row` or none is pending.
    // A long table's rows are read once each, as the caller moves to them; what the read
    // finds is what an open that read them all would have found, as long as every write,
    // rollback and reload first reads every pending row (readAllPendingRows).
    void readPendingRows(recordsetHandle* recordset, int row);
    void readAllPendingRows();
    // The text of a read that scanTable failed: names the damage it found.
    vokString readFailure() const;
    // The record chain of the table structure record at `tableOffset` (`table` its bytes, or
    // null to read them), oldest record first: as known, else taken from the index file and
    // walked from the newest record down to the saved part, else walked whole; each record
    // walked is checked (rule 18). Null with `damage` set (empty when a read failed) when the
    // chain is damaged.
    const std::vector<std::int64_t>* recordChain(std::int64_t tableOffset, const std::uint8_t* table, std::string* damage);
    // Rule 22, at the open of a file left open since the close of the index file: the chains of
    // the tables that changed since are walked, and the records of the saved chains in the
    // regions written in place since are checked and handed to the saved indexes.
    filedb::Structure checkChangedChains(const std::vector<std::int64_t>& tables, std::string* damage);
    filedb::Structure readChangedRegions(const std::uint8_t* header, std::string* damage);
    // Rule 22: before a record's row or deleted flag is written in place, its region's bit is
    // set in the same unit; false when that write failed.
    bool markChangedInPlace(std::int64_t record);
    // The candidates a saved index gives for a read of the table in the table buffer without
    // its chain (rule 19), with the records linked since the close (rule 22); false when none
    // does.
    bool savedCandidates(const std::vector<filedb::PreparedFilter>& filters, std::size_t usable, std::vector<std::int64_t>* out);
    // The last record in the order of the column that a saved index gives for that read
    // (ColumnIndexes::lastInOrder), without the chain; false when none does.
    bool savedLastInOrder(const std::vector<filedb::PreparedFilter>& filters, std::size_t usable, const filedb::ColumnInfo& column,
        std::int64_t* found);
    // The saved indexes' view of the table in the table buffer: its newest record as the close
    // left it in `newest`, and the records linked since in `since` (rule 22); false when the
    // saved indexes are not to be used for it.
    bool savedChainEnd(std::int64_t* newest, const std::vector<std::int64_t>** since);
    // The close of an opening that can close cleanly: the index file written anew when what it
    // would hold changed, then the close mark (rule 18 and 19).
    void closeCleanly();
    // The preamble of the sums and last rows read from the records themselves: the table in
    // the table buffer, the columns requested and `extra` (when not null) found, in `found`,
    // the filters and the location's resolved, of which the first `usable` are the request's.
    // False with the text set when the table or a column is missing.
    bool prepareResult(const vokString& table, const std::vector<ResultFilter>& filters,
        const std::vector<vokString>& requested, const vokString* extra, std::vector<filedb::PreparedFilter>* prepared,
        std::size_t* usable, std::vector<filedb::ColumnInfo>* found);
    // GetLastRow's answer read from every record that passes: its offset in `found`, -1 for
    // none; false when the table's chain is damaged.
    bool lastByScan(const std::vector<filedb::PreparedFilter>& filters, std::size_t usable, const filedb::ColumnInfo& order,
        std::int64_t* found);
    int openRecordset(int id, vokString tableName, bool readRows);
    int moveToShown(recordsetHandle* recordset, int from, int step);
    enum class SelectedStart { First,
        Next,
        Prev,
        Last };
    int moveToSelected(int id, const char16_t* operation, SelectedStart start);
    int selectRows(int id, const char16_t* operation, int startIndex, int endIndex, int select);
    // Column count (count not null) or one column's name and size of the recordset's table.
    int fieldInformation(int id, const char16_t* operation, int fieldNumber, vokString* name, int* size, int* count);
    int lockEntry(recordsetHandle* recordset, int index, const char16_t* operation, bool lock);
    int lockPass(int id, const char16_t* operation, bool lock);
    // The record that holds an entry's values: its staged copy, else its stored record. False
    // with none set when the entry has neither, false alone when the record cannot be read.
    bool entrySource(const EntryState& state, filedb::RecordView* record, bool* none);
    // The recordset's table in the table buffer; false with the text set when it is missing.
    bool recordsetTable(recordsetHandle* recordset, const char16_t* operation);
    // The column named so when the recordset has found it before; false, and nothing said, else.
    bool knownColumn(recordsetHandle* recordset, std::u16string_view name, filedb::ColumnInfo* column);
    // For a row being added: a copy of the blank record staged, when the rows before left all
    // that takes at hand (the location column found, the table in the buffer, the blank made);
    // false, and nothing said or staged, else.
    bool stageAddedRow(recordsetHandle* recordset, std::int64_t* copy, std::int64_t* rowLength);
    // The column of the recordset's table named so, found once per recordset and spelling;
    // false with the text set when the table or the column is missing.
    bool recordsetColumn(recordsetHandle* recordset, std::u16string_view name, const char16_t* operation,
        filedb::ColumnInfo* column);
    // A blank record of the recordset's table (in the table buffer) and its row's length in
    // characters; null with the text set when the table's row size is beyond a record's.
    const std::uint8_t* blankRecord(recordsetHandle* recordset, const char16_t* operation, std::int64_t* rowLength);
    // RecordsetUpdate's steps. What the update has written so far.
    struct UpdateWrites;
    // How a changed row fared: written (in place, or nothing to write), failed (the text set),
    // or gathered with the new rows to be appended.
    enum class RowWrite { Written,
        Failed,
        Gathered };
    // The changed rows as they are before the update, for a failure to put back.
    void noteChangedRows(const recordsetHandle* recordset, UpdateWrites* writes);
    RowWrite writeChangedRow(recordsetHandle* recordset, int index, const EntryState& state, UpdateWrites* writes,
        std::vector<char16_t>* row);
    // The new rows gathered so far go to the end of the data file as one run.
    void writeAddedRun(const recordsetHandle* recordset, UpdateWrites* writes);
    // The appended rows join their table's chain at once; else they are abandoned.
    void linkAddedRows(recordsetHandle* recordset, UpdateWrites* writes);
    // The row's entry (its record offset set) as the table now holds it.
    void markRowWritten(recordsetHandle* recordset, int index, rowEntry& entry, UpdateWrites* writes);
    // RecordsetSetFieldValue on a recordset already found; RecordsetAddRow sets its two
    // columns through it.
    int setFieldValue(recordsetHandle* recordset, std::u16string_view ColumnName, const vokString& ColumnValue, int TransactionID);
    // The end of a successful RecordsetSetFieldValue: the changed entry goes back to the row file.
    int storeChangedEntry(recordsetHandle* recordset, const rowEntry& entry, const char16_t* operation);
    // After a rollback cut the data file back to `length`: rows whose stored records are gone
    // leave the recordset (deleted, never stored).
    void forgetRecordsAfter(recordsetHandle* recordset, std::int64_t length);
    // Remembers a row that RecordsetUpdate is writing inside the caller's transaction, as it
    // was before the write (its first one in the transaction) and with its staged values.
    void rememberSentRow(recordsetHandle* recordset, int index, const EntryState& state);
    // The rollback of the caller's transaction, which cut the data file back to `length`: the
    // rows the recordset wrote inside it are pending again, as before their first write, with
    // the values written last (or changed since).
    void restoreSentRows(recordsetHandle* recordset, std::int64_t length);
    // The commit of the caller's transaction: the rows written inside it are done with.
    void forgetSentRows();
    // Replaces the entries after a bulk write of all of them to the row file.
    void setEntries(recordsetHandle* recordset, std::vector<rowEntry> entries);
    bool sortColumn(recordsetHandle* recordset, const char16_t* operation, const vokString& columnName,
        filedb::ColumnInfo* column);
    void markTableBufferEmpty();
    // Drops everything cached of the data file; at open and close.
    void forgetCaches();
    // The log only tells what happened: a line that cannot be written is lost, nothing else.
    void writeLogLine(const vokString& text);
    // The parts of opening and closing: the write file and the log (both made empty at their
    // first write, the write file deleted at close), the recordsets, the data file with its
    // cache. The write file is the openings' scratch and the log only tells: their closes answer
    // nothing.
    bool openSupportFiles();
    void closeSupportFiles();
    // The steps of OpenDatabase on the data file opened without sharing: its structure checked
    // (its size and header read to `fileLength` and `header`, of kHeaderSize bytes), a file that
    // is not sound refused and released, a sound one attached with its journal and index file.
    filedb::Structure checkOpenedFile(plat::HANDLE data, bool rolledBack, std::uint8_t* header, std::int64_t* fileLength,
        std::string* damage);
    int refuseOpenedFile(plat::HANDLE data, filedb::Structure structure, const std::string& damage);
    void attachOpenedFile(plat::HANDLE data, plat::HANDLE journal, const std::uint8_t* header, std::int64_t size);
    void releaseRecordsets();
    void closeDataFile();
    // Backup and rebuild of the open database: it closes for its recordsets and support files
    // while the data file stays open without sharing, read through the cache the open checked.
    void closeForMaintenance();
    int reopenAfterMaintenance();
    // Opens the database on the data file that `held` has held without sharing all along: no
    // other program can take it in between. The handle is the open's, or closed.
    int reopenHolding(const vokString& dataPath, plat::HANDLE held);
    // One run of RebuildDatabase (vokDbRebuild.cpp).
    class Rebuild;

    plat::HANDLE m_dataFile { 0 };
    plat::HANDLE m_writeFile { plat::INVALID_HANDLE_VALUE };
    plat::HANDLE m_logFile { plat::INVALID_HANDLE_VALUE };
    // The log of an opening: its lines held while it opens, then waiting for the first line
    // after those, which makes the file.
    enum class LogState { None,
        Holding,
        Waiting,
        Open };
    LogState m_log { LogState::None };
    // A held line keeps the time it was written at; the time zone is read when the log is.
    struct HeldLogLine {
        plat::ClockReading at;
        vokString text;
    };
    std::vector<HeldLogLine> m_heldLogLines;
    int m_connected { 0 };
    int m_debugging { 0 };
    vokString m_lastErrorText;

protected:
    vokString m_currentLocationId;
    vokString m_currentLocationName;

private:
    std::array<std::uint8_t, kTableBufferSize> m_tableBuffer {};
    bool m_tableBufferHoldsTable { false };
    int m_currentTableOffset { 0 };
    vokString m_folder;
    vokString m_databaseName;
    vokString m_dataFilePath;
    vokString m_writeFilePath;
    vokString m_logFilePath;
    std::uint32_t m_dataFileSizeAtOpening { 0 };
    vokVector<recordsetHandle> m_recordsets;
    // The records locked through this engine: record offset -> id of the recordset that holds
    // the lock. A row lock keeps every other recordset of the engine from locking the record.
    std::map<std::int64_t, int> m_rowLocks;

    int m_durableDepth { 0 };
    // An explicit transaction of BeginTransaction, and its id.
    bool m_transactionOpen { false };
    int m_transactionId { 0 };
    // Why the open transaction may not commit, once a write it needs failed where the failing
    // operation could not take its part back.
    vokString m_transactionFailure;
    vokString m_journalPath;
    // Where the last open set the journal aside (rule 21), until the opening's log tells it.
    vokString m_journalSetAside;
    vokString m_indexFilePath;
    // True once this opening walked a chain the index file did not hold.
    bool m_walkedUnsaved { false };
    // What the last scanTable that failed found damaged.
    std::string m_scanDamage;
    // The entries of the largest recordset closed so far, for the next one to fill.
    EntryTable m_spareEntries;
    // A table structure record that AppendTable has appended and not linked yet: its columns
    // are written without the sync of rule 2.
    std::int64_t m_unlinkedTable { -1 };
    bool m_refusedAsDamaged { false };
    vokString m_today;
    std::uint32_t m_todayKey { 0 }; // year, month and day of m_today

    std::unique_ptr<filedb::EngineFiles> m_files;
    std::unique_ptr<filedb::ColumnIndexes> m_indexes;
    std::unique_ptr<filedb::IndexFile> m_indexFile;

    // Client mode: the unit the server holds for this object, and whether the server keeps units.
    PipeUnit m_serverUnit;
    bool m_serverKeepsUnits { true };
};
