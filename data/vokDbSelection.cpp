// Selection, filtering by one column, sorting, field information and record locks of the file
// engine's recordsets.

#include "data/vokDb.h"

#include "data/FileDbIndex.h"
#include "data/FileDbInternal.h"
#include "framework/FileHelpers.h"

#include <algorithm>
#include <cstring>

using namespace filedb;

namespace {

constexpr const char16_t* kZeroRecords = u"This recordset contains zero records.";
constexpr const char16_t* kNoTable = u"Unable to retrieve the table information.";
constexpr const char16_t* kNoColumn = u"Unable to retrieve the column information.";
constexpr const char16_t* kNoCurrentRecord = u"No current record is set.";

using rowEntry = vokDb::rowEntry;

bool flag(const rowEntry& entry, int offset)
{
    return readFlag(entry.bytes, offset);
}

// Anything but N or n in the visible field counts as shown, so an entry no filter has marked with
// either stays visible. A deleted entry is hidden whatever that field holds.
bool isShown(const rowEntry& entry)
{
    char16_t visible;
    std::memcpy(&visible, entry.bytes + kEntryVisible, 2);
    return !flag(entry, kEntryDeleted) && visible != u'N' && visible != u'n';
}

std::int64_t number(const rowEntry& entry, int offset, int width)
{
    return readNumber(entry.bytes, offset, width);
}

// An entry that has a stored record of its own and no staged copy: the only kind a lock takes.
bool lockable(const rowEntry& entry)
{
    // A negative offset means there is none: the copy offset must be negative and the record
    // offset zero or more.
    return !flag(entry, kEntryDeleted) && number(entry, kEntryCopyOffset, kEntryCopyOffsetWidth) < 0
        && !flag(entry, kEntryNew) && number(entry, kEntryRecordOffset, kEntryRecordOffsetWidth) >= 0;
}

}

// Counts selected rows whether or not a filter hides them, while the moves between selected rows
// stop only at shown ones. With five rows selected and two of them hidden, this gives 5 and the
// moves reach three.
int vokDb::RecordsetGetSelectedRowCount(int RecordsetID, int* RowCount)
{
    // In client mode the call is passed on by name with its inputs and the places for its outputs,
    // and nothing below runs. The other public methods here start the same way.
    if (m_clientMode)
        return forward(u"RecordsetGetSelectedRowCount", { { u"RecordsetID", RecordsetID } }, { { u"RowCount", RowCount } });
    const char16_t* operation = u"RecordsetGetSelectedRowCount";
    if (!m_connected)
        return fail(operation, u"This object is not connected to any database.");
    *RowCount = 0;
    recordsetHandle* recordset = recordsetFor(RecordsetID, operation, Need::Open);
    if (!recordset)
        return 0;
    // A recordset without rows is a failure here, though RowCount is already 0;
    // RecordsetGetFilteredCount answers the same case with success.
    if (recordset->rowCount == 0)
        return fail(nullptr, kZeroRecords, Logging::StoredOnly);
    for (const rowEntry& entry : recordset->entries) {
        if (!flag(entry, kEntryDeleted) && flag(entry, kEntrySelected))
            ++*RowCount;
    }
    return 1;
}

// Counts the entries that are neither deleted nor hidden by a filter, with no regard to selection.
int vokDb::RecordsetGetFilteredCount(int RecordsetID, int* RowCount)
{
    if (m_clientMode)
        return forward(u"RecordsetGetFilteredCount", { { u"RecordsetID", RecordsetID } }, { { u"RowCount", RowCount } });
    const char16_t* operation = u"RecordsetGetFilteredCount";
    if (!m_connected)
        return fail(operation, u"This object is not connected to any database.");
    *RowCount = 0;
    recordsetHandle* recordset = recordsetFor(RecordsetID, operation, Need::Open, Logging::StoredOnly);
    if (!recordset)
        return 0;
    for (const rowEntry& entry : recordset->entries) {
        if (isShown(entry))
            ++*RowCount;
    }
    return 1;
}

// Sets or clears the selection of the rows from startIndex to endIndex, both included. Positions
// count the entries that are not deleted, hidden ones among them. If entry 1 of five is deleted,
// the range 1 to 2 means entries 2 and 3. A range that meets no row changes nothing and still
// returns 1.
int vokDb::selectRows(int id, const char16_t* operation, int startIndex, int endIndex, int select)
{
    recordsetHandle* recordset = recordsetFor(id, operation, Need::Open);
    if (!recordset)
        return 0;
    if (recordset->rowCount == 0)
        return fail(nullptr, kZeroRecords, Logging::StoredOnly);
    int rowIndex = 0;
    for (int index = 0; index < recordset->rowCount; ++index) {
        // The flag is changed in a copy, and storeEntry puts the copy back. Writing to the copy
        // alone would have no effect on the recordset.
        rowEntry entry = recordset->entries[index];
        if (flag(entry, kEntryDeleted))
            continue;
        int current = rowIndex++;
        if (current < startIndex)
            continue;
        if (current > endIndex)
            break;
        // An entry already in the wanted state is not stored again.
        if (flag(entry, kEntrySelected) != (select != 0)) {
            writeFlag(entry.bytes, kEntrySelected, select != 0);
            storeEntry(recordset, index, entry);
        }
    }
    return 1;
}

int vokDb::RecordsetSelectAllRows(int RecordsetID, int Select)
{
    if (m_clientMode)
        return forward(u"RecordsetSelectAllRows", { { u"RecordsetID", RecordsetID }, { u"Select", pipeFlag(Select) } });
    // The end is the largest 32-bit int, which no position can exceed because rows are counted in
    // an int.
    return selectRows(RecordsetID, u"RecordsetSelectAllRows", 0, 0x7FFFFFFF, Select);
}

int vokDb::RecordsetSelectRowsRange(int RecordsetID, int StartIndex, int EndIndex, int Select)
{
    if (m_clientMode)
        return forward(u"RecordsetSelectRowsRange", { { u"RecordsetID", RecordsetID }, { u"StartIndex", StartIndex }, { u"EndIndex", EndIndex }, { u"Select", pipeFlag(Select) } });
    return selectRows(RecordsetID, u"RecordsetSelectRowsRange", StartIndex, EndIndex, Select);
}

int vokDb::RecordsetSelectRow(int RecordsetID, int RowIndex, int Select)
{
    if (m_clientMode)
        return forward(u"RecordsetSelectRow", { { u"RecordsetID", RecordsetID }, { u"RowIndex", RowIndex }, { u"Select", pipeFlag(Select) } });
    recordsetHandle* recordset = recordsetFor(RecordsetID, u"RecordsetSelectRow", Need::Open);
    if (!recordset)
        return 0;
    if (recordset->rowCount == 0)
        return fail(nullptr, kZeroRecords, Logging::StoredOnly);
    // The bound is the number of entries, deleted ones included, while selectRows counts only the
    // others. With five entries and one deleted, index 4 passes this check, matches no row, and
    // the call returns 1.
    if (RowIndex < 0 || RowIndex >= recordset->rowCount)
        return 0;
    return selectRows(RecordsetID, u"RecordsetSelectRow", RowIndex, RowIndex, Select);
}

// A result of 0 means not selected, but also a failed call or an index with no row behind it.
// Positions are counted as in selectRows, past deleted entries.
int vokDb::RecordsetIsRowSelected(int RecordsetID, int RowIndex)
{
    if (m_clientMode)
        return forward(u"RecordsetIsRowSelected", { { u"RecordsetID", RecordsetID }, { u"RowIndex", RowIndex } });
    recordsetHandle* recordset = recordsetFor(RecordsetID, u"RecordsetIsRowSelected", Need::Open);
    if (!recordset)
        return 0;
    if (recordset->rowCount == 0)
        return fail(nullptr, kZeroRecords, Logging::StoredOnly);
    if (RowIndex < 0 || RowIndex >= recordset->rowCount)
        return 0;
    int rowIndex = 0;
    for (const rowEntry& entry : recordset->entries) {
        if (flag(entry, kEntryDeleted))
            continue;
        if (rowIndex++ == RowIndex)
            return flag(entry, kEntrySelected) ? 1 : 0;
    }
    return 0;
}

// Moves currentRow to the nearest shown and selected entry in the direction of start. It returns 1
// even if there is none, and currentRow then keeps its value, so a caller looping over the
// selection has to compare the position rather than the result.
int vokDb::moveToSelected(int id, const char16_t* operation, SelectedStart start)
{
    recordsetHandle* recordset = recordsetFor(id, operation, Need::Open);
    if (!recordset)
        return 0;
    if (recordset->rowCount == 0)
        return fail(operation, kZeroRecords);
    int from = 0;
    int step = 1;
    switch (start) {
    case SelectedStart::First:
        break;
    case SelectedStart::Next:
        // Next and Prev begin one entry beside the current one, so repeated calls do not stop on
        // the same row. currentRow is an index into all entries, not the position without deleted
        // ones that the selection calls take.
        from = recordset->currentRow + 1;
        break;
    case SelectedStart::Prev:
        from = recordset->currentRow - 1;
        step = -1;
        break;
    case SelectedStart::Last:
        from = recordset->rowCount - 1;
        step = -1;
        break;
    }
    // A start outside the entries ends the search at once: Prev on row 0 begins at -1, and Next on
    // the last of five rows begins at 5.
    for (int index = from; index >= 0 && index < recordset->rowCount; index += step) {
        const rowEntry& entry = recordset->entries[index];
        if (isShown(entry) && flag(entry, kEntrySelected)) {
            recordset->currentRow = index;
            break;
        }
    }
    return 1;
}

int vokDb::RecordsetMoveToFirstSelectedRow(int RecordsetID)
{
    if (m_clientMode)
        return forward(u"RecordsetMoveToFirstSelectedRow", { { u"RecordsetID", RecordsetID } });
    return moveToSelected(RecordsetID, u"RecordsetMoveToFirstSelectedRow", SelectedStart::First);
}

int vokDb::RecordsetMoveToNextSelectedRow(int RecordsetID)
{
    if (m_clientMode)
        return forward(u"RecordsetMoveToNextSelectedRow", { { u"RecordsetID", RecordsetID } });
    return moveToSelected(RecordsetID, u"RecordsetMoveToNextSelectedRow", SelectedStart::Next);
}

int vokDb::RecordsetMoveToPrevSelectedRow(int RecordsetID)
{
    if (m_clientMode)
        return forward(u"RecordsetMoveToPrevSelectedRow", { { u"RecordsetID", RecordsetID } });
    return moveToSelected(RecordsetID, u"RecordsetMoveToPrevSelectedRow", SelectedStart::Prev);
}

int vokDb::RecordsetMoveToLastSelectedRow(int RecordsetID)
{
    if (m_clientMode)
        return forward(u"RecordsetMoveToLastSelectedRow", { { u"RecordsetID", RecordsetID } });
    return moveToSelected(RecordsetID, u"RecordsetMoveToLastSelectedRow", SelectedStart::Last);
}

// Looks the recordset's own table up anew each time, because m_tableBuffer is shared by the whole
// object and may hold the table of another call. RecordsetFilterByColumn and RecordsetSort both
// depend on this before they read a column.
bool vokDb::sortColumn(recordsetHandle* recordset, const char16_t* operation, const vokString& columnName, ColumnInfo* column)
{
    if (lookUpTable(m_tableBuffer.data(), recordset->tableName) != TableLookup::Found) {
        fail(operation, kNoTable);
        return false;
    }
    if (!lookUpColumn(m_tableBuffer.data(), textView(columnName), column)) {
        fail(operation, kNoColumn);
        return false;
    }
    return true;
}

// Shows the rows whose value equals ColumnValue, ignoring case, and hides the others. Visibility
// is set from this comparison alone, so a second call replaces the first filter instead of
// narrowing it: a row hidden by the first shows again if it matches the second.
int vokDb::RecordsetFilterByColumn(int RecordsetID, vokString ColumnName, vokString ColumnValue)
{
    if (m_clientMode)
        return forward(u"RecordsetFilterByColumn", { { u"RecordsetID", RecordsetID }, { u"ColumnName", ColumnName }, { u"ColumnValue", ColumnValue } });
    const char16_t* operation = u"RecordsetFilterByColumn";
    recordsetHandle* recordset = recordsetFor(RecordsetID, operation, Need::Open, Logging::StoredOnly);
    if (!recordset)
        return 0;
    ColumnInfo column;
    if (!sortColumn(recordset, operation, ColumnName, &column))
        return 0;
    char16_t buffer[kValueBufferCharacters];
    for (int index = 0; index < recordset->rowCount; ++index) {
        rowEntry entry = recordset->entries[index];
        if (flag(entry, kEntryDeleted))
            continue;
        bool visible = false;
        RecordView record;
        bool none = false;
        // When entrySource gives no record, only a new entry for which none was set goes on, and
        // it becomes hidden because visible is still false. Any other such entry keeps the
        // visibility it had.
        if (!entrySource(recordset->entries.state(static_cast<std::size_t>(index)), &record, &none)) {
            if (!none || !flag(entry, kEntryNew))
                continue;
        } else {
            // A column of size 0 has nothing to compare, so the entry keeps its visibility.
            if (column.size == 0)
                continue;
            visible = equalsIgnoringCase(columnText(record, column, buffer), textView(ColumnValue));
        }
        writeFlag(entry.bytes, kEntryVisible, visible);
        storeEntry(recordset, index, entry);
    }
    return 1;
}

// Puts all entries in the order of one column's text, in the row file and in memory, and then
// moves to the first row. Numbers sort as text, so "10" comes before "9". It returns 0 with the
// order unchanged when an entry has no readable record or the first copy cannot be written.
int vokDb::RecordsetSort(int RecordsetID, vokString ColumnName, int Ascending)
{
    if (m_clientMode)
        return forward(u"RecordsetSort", { { u"RecordsetID", RecordsetID }, { u"ColumnName", ColumnName }, { u"Ascending", pipeFlag(Ascending) } });
    const char16_t* operation = u"RecordsetSort";
    recordsetHandle* recordset = recordsetFor(RecordsetID, operation, Need::Open, Logging::StoredOnly);
    if (!recordset)
        return 0;
    ColumnInfo column;
    if (!sortColumn(recordset, operation, ColumnName, &column))
        return 0;

    // The original index travels with the text, so the sort can fetch the entries afterwards and
    // work out where each one went.
    struct Key {
        std::u16string text;
        int index;
    };
    std::vector<Key> keys;
    char16_t buffer[kValueBufferCharacters];
    for (int index = 0; index < recordset->rowCount; ++index) {
        RecordView record;
        bool none = false;
        // A skipped entry leaves keys shorter than the recordset, which the count comparison
        // further down turns into a failure. No entry can therefore be lost by sorting.
        if (!entrySource(recordset->entries.state(static_cast<std::size_t>(index)), &record, &none))
            continue;
        // The key as filters compare it: without the blanks at its ends, A-Z folded.
        keys.push_back(Key { std::u16string(folded(columnText(record, column, buffer), buffer)), index });
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Key& left, const Key& right) { return left.text < right.text; });

    // The sorted entries are first copied after the current ones, then back into place.
    int count = recordset->rowCount;
    std::vector<rowEntry> sorted;
    sorted.reserve(keys.size());
    for (const Key& key : keys)
        sorted.push_back(recordset->entries[key.index]);
    // The copy starts right behind the current entries: three entries occupy the file up to 3 *
    // kEntrySize, and the copy fills the next three places.
    std::int64_t tail = static_cast<std::int64_t>(count) * kEntrySize;
    std::int64_t bytes = static_cast<std::int64_t>(sorted.size()) * kEntrySize;
    // The seeks and writes below move the row file directly, so the remembered position no longer
    // holds.
    recordset->rowFilePosition = -1;
    // The conditions run from left to right: the size limit is checked before the offsets are cast
    // to int, and ensureRowFile comes before the file is used.
    bool copied = !sorted.empty() && tail + bytes <= kMaxFileSize && ensureRowFile(recordset)
        && seekFile(recordset->rowFile, static_cast<int>(tail))
        && writeFile(recordset->rowFile, sorted.data(), static_cast<int>(bytes));
    int copiedCount = copied ? static_cast<int>(sorted.size()) : 0;
    // Until here neither the entries in memory nor their places at the front of the file have
    // changed. An empty recordset passes, since 0 equals 0.
    if (copiedCount != count)
        return 0;
    // Descending is the ascending order turned round, so rows of equal text also swap. Texts 2, 1,
    // 2 in entries 0, 1, 2 give 1, 0, 2 ascending and 2, 0, 1 descending. The keys are not
    // reversed with them.
    if (!Ascending)
        std::reverse(sorted.begin(), sorted.end());
    if (seekFile(recordset->rowFile, 0) && writeFile(recordset->rowFile, sorted.data(), static_cast<int>(bytes))) {
        setEntries(recordset, std::move(sorted));
        // The rows written inside the caller's transaction are known by their place: it follows them.
        if (!recordset->sentInTransaction.empty()) {
            // Maps each old index to its new place. If the keys hold the indexes 1, 0, 2 in sorted
            // order, entry 1 goes to place 0 ascending and to 3 - 1 - 0 = 2 descending. Each index
            // has a place because the counts were found equal above.
            std::vector<int> moved(static_cast<std::size_t>(count));
            for (int place = 0; place < count; ++place)
                moved[static_cast<std::size_t>(keys[static_cast<std::size_t>(place)].index)] = Ascending ? place : count - 1 - place;
            // Built as a second map and swapped in: renaming keys inside the old one could
            // overwrite a row that has not been moved yet.
            std::map<int, recordsetHandle::SentRow> sent;
            for (const auto& [index, row] : recordset->sentInTransaction)
                sent.emplace(moved[static_cast<std::size_t>(index)], row);
            recordset->sentInTransaction.swap(sent);
        }
        // Equal bounds leave nothing to flush, as the file and the memory now hold the same order.
        recordset->dirtyBegin = 0;
        recordset->dirtyEnd = 0;
    } else {
        // The file may hold part of the sorted order: the entries go back at the next flush.
        recordset->dirtyBegin = 0;
        recordset->dirtyEnd = count;
    }
    // The old currentRow would point at whatever row the sort put there, so the position starts
    // over.
    RecordsetMoveFirst(RecordsetID);
    return 1;
}

// The text belongs to the whole object, not to one recordset, so an error raised through another
// recordset is returned here too. The ID only has to name an open recordset.
int vokDb::RecordsetGetLastErrorText(int RecordsetID, vokString* ErrorText)
{
    if (m_clientMode)
        return forward(u"RecordsetGetLastErrorText", { { u"RecordsetID", RecordsetID } }, { { u"ErrorText", ErrorText } });
    if (!recordsetFor(RecordsetID, u"RecordsetGetLastErrorText", Need::Open, Logging::StoredOnly))
        return 0;
    *ErrorText = m_lastErrorText;
    return 1;
}

// Serves two kinds of call. With count given, only the number of columns is written, and name and
// size may be null. Without it both are written and must point somewhere. The size is clamped
// before the cast, so a stored number too large for an int cannot wrap.
int vokDb::fieldInformation(int id, const char16_t* operation, int fieldNumber, vokString* name, int* size, int* count)
{
    recordsetHandle* recordset = recordsetFor(id, operation, Need::Open, Logging::StoredOnly);
    if (!recordset)
        return 0;
    if (lookUpTable(m_tableBuffer.data(), recordset->tableName) != TableLookup::Found)
        return fail(operation, kNoTable);
    // Names and sizes lie in the table record as slots of fixed width, so field n is found at the
    // start of its array plus n times the slot width.
    const std::uint8_t* table = m_tableBuffer.data();
    int columns = columnCount(table);
    if (count) {
        *count = columns;
        return 1;
    }
    // Fields count from 0: a table with four columns takes 0 to 3.
    if (fieldNumber < 0 || fieldNumber >= columns)
        return fail(operation, u"Invalid field# - Must be 0..(NumTableColumns-1).", Logging::StoredOnly);
    *name = toVokString(readText(table, kTableColumnNames + fieldNumber * kTableColumnNameWidth, kTableColumnNameWidth).view());
    *size = static_cast<int>(std::clamp<std::int64_t>(
        readNumber(table, kTableColumnSizes + fieldNumber * kTableColumnSizeWidth, kTableColumnSizeWidth), -kMaxFileSize, kMaxFileSize));
    return 1;
}

int vokDb::RecordsetGetFieldCount(int RecordsetID, int* FieldCount)
{
    if (m_clientMode)
        return forward(u"RecordsetGetFieldCount", { { u"RecordsetID", RecordsetID } }, { { u"FieldCount", FieldCount } });
    return fieldInformation(RecordsetID, u"RecordsetGetFieldCount", 0, nullptr, nullptr, FieldCount);
}

int vokDb::RecordsetGetFieldName(int RecordsetID, int FieldNumber, vokString* FieldName)
{
    if (m_clientMode)
        return forward(u"RecordsetGetFieldName", { { u"RecordsetID", RecordsetID }, { u"FieldNumber", FieldNumber } }, { { u"FieldName", FieldName } });
    // fieldInformation writes the size whenever it writes the name, so it needs a place even
    // though the caller did not ask for one.
    int size = 0;
    return fieldInformation(RecordsetID, u"RecordsetGetFieldName", FieldNumber, FieldName, &size, nullptr);
}

// The file engine reports the same type for each field; only name and size come from the table.
int vokDb::RecordsetGetFieldInfo(int RecordsetID, int FieldNumber, vokString* FieldName, vokString* FieldType, int* FieldSize)
{
    if (m_clientMode)
        return forward(u"RecordsetGetFieldInfo", { { u"RecordsetID", RecordsetID }, { u"FieldNumber", FieldNumber } }, { { u"FieldSize", FieldSize }, { u"FieldName", FieldName, PipeValueNeed::Optional }, { u"FieldType", FieldType, PipeValueNeed::Optional } });
    if (!fieldInformation(RecordsetID, u"RecordsetGetFieldInfo", FieldNumber, FieldName, FieldSize, nullptr))
        return 0;
    *FieldType = u"VOK_CHAR";
    return 1;
}

int vokDb::RecordsetGetFieldSize(int RecordsetID, int FieldNumber, int* FieldSize)
{
    if (m_clientMode)
        return forward(u"RecordsetGetFieldSize", { { u"RecordsetID", RecordsetID }, { u"FieldNumber", FieldNumber } }, { { u"FieldSize", FieldSize } });
    vokString unused;
    return fieldInformation(RecordsetID, u"RecordsetGetFieldSize", FieldNumber, &unused, FieldSize, nullptr);
}

int vokDb::RecordsetIsConnected(int RecordsetID)
{
    if (m_clientMode)
        return forward(u"RecordsetIsConnected", { { u"RecordsetID", RecordsetID } });
    // Need::Known instead of Need::Open lets a recordset that is no longer open answer with its
    // state.
    recordsetHandle* recordset = recordsetFor(RecordsetID, u"RecordsetIsConnected", Need::Known);
    return recordset ? recordset->open : 0;
}

// Reads the flag in this recordset's own entry. A record locked through another recordset
// therefore gives 0, the same result as a failed call.
int vokDb::RecordsetIsCurrentRowLocked(int RecordsetID)
{
    if (m_clientMode)
        return forward(u"RecordsetIsCurrentRowLocked", { { u"RecordsetID", RecordsetID } });
    const char16_t* operation = u"RecordsetIsCurrentRowLocked";
    recordsetHandle* recordset = recordsetFor(RecordsetID, operation, Need::Open);
    if (!recordset)
        return 0;
    if (!currentRowValid(recordset))
        return fail(operation, kNoCurrentRecord);
    return flag(recordset->entries[recordset->currentRow], kEntryLocked) ? 1 : 0;
}

// Locks or unlocks the record behind one entry. The state is kept twice: as a flag with a length
// in the entry, and in m_rowLocks, which maps the record's offset to the ID of the recordset
// holding it. A null operation keeps a failed header read from being reported, which lets lockPass
// run over many entries.
int vokDb::lockEntry(recordsetHandle* recordset, int index, const char16_t* operation, bool lock)
{
    rowEntry entry = recordset->entries[index];
    if (!lockable(entry))
        return 0;
    std::int64_t offset = number(entry, kEntryRecordOffset, kEntryRecordOffsetWidth);
    // A record locked through another recordset stays locked: this is what keeps two users of
    // one engine (two clients of the database server) from interleaving a read and its write.
    auto holder = m_rowLocks.find(offset);
    if (lock && holder != m_rowLocks.end() && holder->second != recordset->id)
        return 0;
    // An entry already in the wanted state counts as success, so locking twice through one
    // recordset returns 1 both times.
    if (flag(entry, kEntryLocked) == lock)
        return 1;
    CachedFile& data = m_files->data;
    // The bounds are checked before the view is taken, so an offset too near the end of the file
    // ends as a read error.
    const std::uint8_t* header = blockFits(offset, kRecordHeaderSize, data.size()) ? data.view(offset, kRecordHeaderSize, &m_files->headerScratch) : nullptr;
    if (!header)
        return operation ? fail(operation, u"File Read Error") : 0;
    // Locking takes the row length from the record header; unlocking takes the one saved in the
    // entry when it was locked, which stays the same if the header changes in between. The length
    // counts characters of two bytes, so 50 covers 100 bytes after the record header.
    std::int64_t length = lock ? readNumber(header, kRecordRowLength, kRecordRowLengthWidth)
                               : number(entry, kEntryLockLength, kEntryLockLengthWidth);
    if (!lockFileRegion(m_dataFile, static_cast<int>(offset + kRecordHeaderSize), static_cast<int>(std::clamp<std::int64_t>(length * 2, 0, kMaxFileSize))))
        return 0;
    // The entry is changed only now, after every step that can refuse, so a refused call leaves
    // flag and length as they were.
    writeFlag(entry.bytes, kEntryLocked, lock);
    if (lock)
        std::memcpy(entry.bytes + kEntryLockLength, header + kRecordRowLength, kEntryLockLengthWidth);
    else
        writeText(entry.bytes, kEntryLockLength, kEntryLockLengthWidth, {});
    storeEntry(recordset, index, entry);
    // Unlocking removes the record from m_rowLocks only if this recordset holds it, so another
    // recordset's claim survives.
    if (lock)
        m_rowLocks[offset] = recordset->id;
    else if (holder != m_rowLocks.end() && holder->second == recordset->id)
        m_rowLocks.erase(holder);
    return 1;
}

int vokDb::RecordsetLockCurrentRecord(int RecordsetID)
{
    if (m_clientMode)
        return forward(u"RecordsetLockCurrentRecord", { { u"RecordsetID", RecordsetID } });
    const char16_t* operation = u"RecordsetLockCurrentRecord";
    recordsetHandle* recordset = recordsetFor(RecordsetID, operation, Need::Open);
    if (!recordset)
        return 0;
    if (!currentRowValid(recordset))
        return fail(operation, kNoCurrentRecord);
    // The current row goes by its index in entries, and a deleted, new or staged one is refused by
    // lockEntry with 0 and no message.
    return lockEntry(recordset, recordset->currentRow, operation, true);
}

int vokDb::RecordsetUnlockCurrentRecord(int RecordsetID)
{
    if (m_clientMode)
        return forward(u"RecordsetUnlockCurrentRecord", { { u"RecordsetID", RecordsetID } });
    const char16_t* operation = u"RecordsetUnlockCurrentRecord";
    recordsetHandle* recordset = recordsetFor(RecordsetID, operation, Need::Open);
    if (!recordset)
        return 0;
    if (!currentRowValid(recordset))
        return fail(operation, kNoCurrentRecord);
    return lockEntry(recordset, recordset->currentRow, operation, false);
}

// Tries each entry in turn, and one that is refused does not stop the pass. Records held through
// other recordsets are passed over, so after locking, the flags of the entries tell which ones
// were taken.
int vokDb::lockPass(int id, const char16_t* operation, bool lock)
{
    recordsetHandle* recordset = recordsetFor(id, operation, Need::Open);
    if (!recordset)
        return 0;
    for (int index = 0; index < recordset->rowCount; ++index)
        lockEntry(recordset, index, nullptr, lock);
    return 0;
}

int vokDb::RecordsetLockAll(int RecordsetID)
{
    if (m_clientMode)
        return forward(u"RecordsetLockAll", { { u"RecordsetID", RecordsetID } });
    return lockPass(RecordsetID, u"RecordsetLockAll", true);
}

int vokDb::RecordsetUnlockAll(int RecordsetID)
{
    if (m_clientMode)
        return forward(u"RecordsetUnlockAll", { { u"RecordsetID", RecordsetID } });
    return lockPass(RecordsetID, u"RecordsetUnlockAll", false);
}
