// Moving through, finding, sorting and selecting the rows of the SQL back end's recordsets, and
// the column descriptions. All of it works on the row cache file only.

#include "data/vokDbADO.h"

#include "data/vokDbADOInternal.h"

#include <algorithm>
#include <vector>

using namespace ado;

namespace {

// Moves a recordset's current row, searches and reorders its records, flips selection flags and
// describes its columns. The calls find the recordset by its id, and rowPreamble stands before the
// work on records and columns. Records are then reached by number through readHeader, readCopy and
// copyRecord, whether they lie in memory or in the row cache file. The state shared between calls
// is the recordset's currentRow, rowCount and selectedCount, and m_currentTableStructure, which
// the column calls read after the preamble. Deleted records keep their numbers, so row positions
// given by callers are first turned into record numbers.
constexpr const char16_t* kNoConnection = u"RecordsetOpen: No database connection has been established!";
constexpr const char16_t* kNotSorted = u"RecordsetSort: File Error: the rows could not be sorted and stay as they were.";

}

// Scans from start in steps of step (+1 or -1) for the first row not marked deleted.
int vokDbADO::moveTo(int id, int start, int step)
{
    if (!IsConnectionOpen())
        return 0;
    vokRecordsetInfo* info = findRecordset(id);
    if (!info || info->rowCount < 1)
        return 0;
    info = rowPreamble(id, static_cast<unsigned>(Preamble::None), nullptr);
    if (!info)
        return 0;
    // The start -2 stands for the last record. It is resolved here because the row count is known
    // to be at least 1 only after the checks above.
    if (start == -2)
        start = info->rowCount - 1;
    // A start outside the records ends the loop at once, and currentRow stays. From row 0, a move
    // back starts at -1, returns 0 and leaves the current row at 0.
    for (int row = start; row >= 0 && row < info->rowCount; row += step) {
        RowHeader header;
        // A record whose header cannot be read is passed over like a deleted one.
        if (readHeader(*info, row, &header) && !header.is(kDeleted)) {
            info->currentRow = row;
            return 1;
        }
    }
    return 0;
}

int vokDbADO::RecordsetMoveFirst(int RecordsetID)
{
    return moveTo(RecordsetID, 0, 1);
}

int vokDbADO::RecordsetMoveNext(int RecordsetID)
{
    vokRecordsetInfo* info = IsConnectionOpen() ? findRecordset(RecordsetID) : nullptr;
    return info ? moveTo(RecordsetID, info->currentRow + 1, 1) : 0;
}

int vokDbADO::RecordsetMovePrev(int RecordsetID)
{
    vokRecordsetInfo* info = IsConnectionOpen() ? findRecordset(RecordsetID) : nullptr;
    return info ? moveTo(RecordsetID, info->currentRow - 1, -1) : 0;
}

int vokDbADO::RecordsetMoveLast(int RecordsetID)
{
    return moveTo(RecordsetID, -2, -1);
}

int vokDbADO::RecordsetFindRow(int RecordsetID, vokString ColumnName, vokString ColumnValue)
{
    if (!IsConnectionOpen()) {
        m_lastErrorText = vokString(kNoConnection);
        return 0;
    }
    // columnText cuts a value to kMaxValueLength characters, so a longer search value could match
    // no row.
    if (ColumnValue.length() > kMaxValueLength)
        return 0;
    vokRecordsetInfo* info = rowPreamble(RecordsetID, static_cast<unsigned>(Preamble::Open), nullptr);
    ColumnSpot spot;
    if (!info || !findColumn(info, ColumnName, &spot))
        return 0;
    std::vector<char16_t> row(static_cast<std::size_t>(info->rowWidth) + 1, u'\0');
    // The search starts at record 0 whatever the current row is, so repeating it with the same
    // value finds the same row again.
    for (int index = 0; index < info->rowCount; ++index) {
        RowHeader header;
        if (!readHeader(*info, index, &header) || header.is(kDeleted) || !header.is(kInFilter))
            continue;
        if (!readCopy(*info, index, Copy::Current, row.data()))
            continue;
        vokString text = columnText(row.data(), spot.offset, spot.size);
        // The column's text needs only to begin with the value: "Ann" finds "Anna". An empty value
        // matches the first readable row that is live and in the filter.
        if (text.length() >= ColumnValue.length() && text.left(ColumnValue.length()).compare(ColumnValue) == 0) {
            info->currentRow = index;
            return 1;
        }
    }
    return 0;
}

int vokDbADO::RecordsetSort(int RecordsetID, vokString ColumnName, int Ascending)
{
    if (!IsConnectionOpen()) {
        m_lastErrorText = vokString(kNoConnection);
        return 0;
    }
    vokRecordsetInfo* info = rowPreamble(RecordsetID, static_cast<unsigned>(Preamble::Open), nullptr);
    ColumnSpot spot;
    if (!info || !findColumn(info, ColumnName, &spot))
        return 0;
    std::vector<char16_t> row(static_cast<std::size_t>(info->rowWidth) + 1, u'\0');

    struct Key {
        vokString text;
        int row { 0 };
    };
    std::vector<Key> keys;
    // Deleted records get a key as well, because every record must have a place in the new order.
    // An unreadable record gets none, which leaves fewer staged copies than rows and ends the sort
    // below before a row is moved.
    for (int index = 0; index < info->rowCount; ++index) {
        RowHeader header;
        if (!readHeader(*info, index, &header) || !readCopy(*info, index, Copy::Current, row.data()))
            continue;
        // The key as the file engine sorts and searches: without the blanks at its ends,
        // compared with A-Z folded, character by character.
        vokString text = columnText(row.data(), spot.offset, spot.size);
        text.trim();
        keys.push_back(Key { text, index });
    }
    // Ascending, and equal keys keep their old order.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& left, const Key& right) {
        return left.text.compare(right.text) < 0;
    });

    // Rule: the staged copies go behind the recordset's records, so a failure part-way leaves
    // the recordset's own records untouched.
    int staged = 0;
    for (const Key& key : keys) {
        // Staging needs room for twice the records, which can take rows held in memory past
        // memoryRowsLimit and into the row cache file. rowCount is not raised, so the staged
        // copies never count as rows.
        if (copyRecord(*info, key.row, info->rowCount + staged, row.data()))
            ++staged;
        else
            break;
    }
    if (staged < info->rowCount) {
        info->lastErrorText = vokString(kNotSorted);
        return 0;
    }
    // Maps each record's old number to its new one. With keys C, A, B in records 0, 1, 2, an
    // ascending sort gives moved = 2, 0, 1.
    std::vector<int> moved(static_cast<std::size_t>(info->rowCount));
    int placed = 0;
    for (; placed < staged; ++placed) {
        // A descending sort fills the places from the end: of three records the smallest key goes
        // to 2, the next to 1, the largest to 0. Equal keys therefore end up in reverse of their
        // old order.
        int target = Ascending ? placed : info->rowCount - 1 - placed;
        // The source is the staged copy, since the record's own place may already have been
        // overwritten by an earlier step. The header travels along, so deletion and selection
        // marks stay with their row.
        if (!copyRecord(*info, info->rowCount + placed, target, row.data()))
            break;
        moved[static_cast<std::size_t>(keys[static_cast<std::size_t>(placed)].row)] = target;
    }
    if (placed < staged) {
        // Every record goes back to its place from its staged copy: a record half-moved would be
        // lost, and another sent twice.
        bool restored = true;
        // copyRecord stands before the && so that the remaining records are still put back after
        // one copy has failed.
        for (int k = 0; k < staged; ++k)
            restored = copyRecord(*info, info->rowCount + k, keys[static_cast<std::size_t>(k)].row, row.data()) && restored;
        if (!restored) {
            info->unsound = vokString(u"RecordsetUpdate: File Error: a sort that failed could not put the rows back, so they are "
                                      u"no longer the recordset's; nothing was sent. Close the recordset and open it again.");
            log(info->unsound);
        }
        info->lastErrorText = restored ? vokString(kNotSorted) : info->unsound;
        return 0;
    }
    // What is kept about rows by their place follows them.
    for (int& locked : info->lockedRows)
        locked = moved[static_cast<std::size_t>(locked)];
    for (auto& written : info->writtenInTransaction)
        written.row = moved[static_cast<std::size_t>(written.row)];
    for (auto& written : info->unrestored)
        written.row = moved[static_cast<std::size_t>(written.row)];
    // The old current row number now names another record, so the position restarts at the first
    // live row. The result is not looked at: a sort of no rows, or of deleted ones alone, still
    // succeeds.
    RecordsetMoveFirst(RecordsetID);
    return 1;
}

// Selects or deselects the live rows among the records first to last; rows marked deleted
// have no position and are left as they are.
int vokDbADO::selectRows(vokRecordsetInfo* info, int first, int last, int Select)
{
    int result = 1;
    // The count starts again at 0 and takes in only rows between first and last.
    info->selectedCount = 0;
    for (int index = first; index <= last; ++index) {
        RowHeader header;
        if (!readHeader(*info, index, &header)) {
            // A failed row makes the result 0, but the rows after it are still handled.
            result = 0;
            continue;
        }
        if (header.is(kDeleted))
            continue;
        // The header is written only when the flag changes. A row already selected costs no write
        // but is still counted below.
        if (header.is(kSelected) != (Select != 0)) {
            header.set(kSelected, Select != 0);
            if (!writeHeader(*info, index, header)) {
                result = 0;
                continue;
            }
        }
        if (Select)
            ++info->selectedCount;
    }
    return result;
}

int vokDbADO::RecordsetSelectAllRows(int RecordsetID, int Select)
{
    vokRecordsetInfo* info = rowPreamble(RecordsetID, static_cast<unsigned>(Preamble::Open), nullptr);
    if (!info)
        return 0;
    // With no rows the last index is -1, so nothing is visited and the call succeeds.
    return selectRows(info, 0, info->rowCount - 1, Select);
}

int vokDbADO::RecordsetSelectRowsRange(int RecordsetID, int StartIndex, int EndIndex, int Select)
{
    vokRecordsetInfo* info = IsConnectionOpen() ? findRecordset(RecordsetID) : nullptr;
    if (!info || !info->open)
        return 0;
    if (StartIndex > EndIndex) {
        info->lastErrorText = vokString(u"starting row is greater than the ending row!");
        return 0;
    }
    // Positions count live rows only. If record 1 of three is deleted, position 1 is record 2.
    int first = recordAtPosition(*info, StartIndex);
    if (first < 0) {
        info->lastErrorText = vokString(u"Invalid start row for the range!");
        return 0;
    }
    int last = recordAtPosition(*info, EndIndex);
    if (last < 0) {
        info->lastErrorText = vokString(u"Invalid end row for the range!");
        return 0;
    }
    info = rowPreamble(RecordsetID, static_cast<unsigned>(Preamble::Open), nullptr);
    if (!info)
        return 0;
    return selectRows(info, first, last, Select);
}

int vokDbADO::RecordsetSelectRow(int RecordsetID, int RowIndex, int Select)
{
    vokRecordsetInfo* info = IsConnectionOpen() ? findRecordset(RecordsetID) : nullptr;
    if (!info || !info->open)
        return 0;
    int record = recordAtPosition(*info, RowIndex);
    if (record < 0) {
        info->lastErrorText = vokString(u"Invalid row number!");
        return 0;
    }
    info = rowPreamble(RecordsetID, static_cast<unsigned>(Preamble::Open), nullptr);
    RowHeader header;
    if (!info || !readHeader(*info, record, &header))
        return 0;
    // A row already in the wanted state returns before the count is touched, so selecting it twice
    // adds 1 once.
    if (header.is(kSelected) == (Select != 0))
        return 1;
    header.set(kSelected, Select != 0);
    if (!writeHeader(*info, record, header))
        return 0;
    // The count changes only after the header was written, which keeps it in step with the stored
    // flag.
    info->selectedCount += Select ? 1 : -1;
    return 1;
}

int vokDbADO::RecordsetIsRowSelected(int RecordsetID, int RowIndex)
{
    vokRecordsetInfo* info = IsConnectionOpen() ? findRecordset(RecordsetID) : nullptr;
    if (!info || !info->open)
        return 0;
    int record = recordAtPosition(*info, RowIndex);
    if (record < 0) {
        info->lastErrorText = vokString(u"Invalid row!");
        return 0;
    }
    info = rowPreamble(RecordsetID, static_cast<unsigned>(Preamble::Open), nullptr);
    RowHeader header;
    if (!info || !readHeader(*info, record, &header))
        return 0;
    // The result 0 means not selected, but the failures above return it too.
    return header.is(kSelected) ? 1 : 0;
}

bool vokDbADO::fieldNumberValid(int id, int FieldNumber)
{
    vokRecordsetInfo* info = rowPreamble(id, static_cast<unsigned>(Preamble::None), nullptr);
    if (!info)
        return false;
    // Column numbers start at 0: a table of five columns takes 0 to 4. The accessors below index
    // the structure's arrays without another check and rely on this one.
    if (FieldNumber < 0 || FieldNumber >= m_currentTableStructure.columnCount) {
        info->lastErrorText = vokString(u"Invalid column#.");
        return false;
    }
    return true;
}

int vokDbADO::RecordsetGetFieldCount(int RecordsetID, int* FieldCount)
{
    if (!rowPreamble(RecordsetID, static_cast<unsigned>(Preamble::None), nullptr))
        return 0;
    *FieldCount = m_currentTableStructure.columnCount;
    return 1;
}

int vokDbADO::RecordsetGetFieldName(int RecordsetID, int FieldNumber, vokString* FieldName)
{
    if (!fieldNumberValid(RecordsetID, FieldNumber))
        return 0;
    *FieldName = structureColumnName(m_currentTableStructure, FieldNumber);
    return 1;
}

int vokDbADO::RecordsetGetFieldInfo(
    int RecordsetID, int FieldNumber, vokString* FieldName, vokString* FieldType, int* FieldSize)
{
    // This call also checks the number and runs the preamble, so it must come before the type and
    // size are read. On failure none of the three outputs is written.
    if (!RecordsetGetFieldName(RecordsetID, FieldNumber, FieldName))
        return 0;
    *FieldType = vokString(m_currentTableStructure.typeCodes[FieldNumber]);
    *FieldSize = m_currentTableStructure.columnSizes[FieldNumber];
    return 1;
}

int vokDbADO::RecordsetGetFieldSize(int RecordsetID, int FieldNumber, int* FieldSize)
{
    if (!fieldNumberValid(RecordsetID, FieldNumber))
        return 0;
    *FieldSize = m_currentTableStructure.columnSizes[FieldNumber];
    return 1;
}
