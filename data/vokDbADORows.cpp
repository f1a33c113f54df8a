// Row changes of the SQL back end's recordsets, made in the row cache file, and RecordsetUpdate,
// which sends them to the server as INSERT, UPDATE and DELETE statements in one transaction.

#include "data/vokDbADO.h"

#include "data/LocationsInternal.h"
#include "data/vokDbADOInternal.h"
#include "framework/DateHelpers.h"
#include "platform/OdbcConnection.h"

#include <algorithm>
#include <vector>

using namespace ado;

// The checks every row slot starts with: the connection, the id, then as asked the open flag
// and the current row, and the table structure of the recordset's table.
vokRecordsetInfo* vokDbADO::rowPreamble(int id, unsigned checks, const char16_t* currentText)
{
    if (!IsConnectionOpen())
        return nullptr;
    vokRecordsetInfo* info = findRecordset(id);
    if (!info)
        return nullptr;
    if ((checks & static_cast<unsigned>(Preamble::Open)) && !info->open)
        return nullptr;
    if ((checks & static_cast<unsigned>(Preamble::Current))
        && (info->currentRow < 0 || info->currentRow >= info->rowCount)) {
        info->lastErrorText = vokString(currentText);
        return nullptr;
    }
    if (!LoadTableStructure(info->tableName, &m_currentTableStructure)) {
        info->lastErrorText = vokString(u"Invalid table name: ") + info->tableName;
        return nullptr;
    }
    return info;
}

bool vokDbADO::findColumn(vokRecordsetInfo* info, const vokString& name, ColumnSpot* spot)
{
    if (locateColumn(*info, name, spot))
        return true;
    info->lastErrorText = vokString(u"Invalid column name: ") + name;
    return false;
}

bool vokDbADO::locateColumn(const vokRecordsetInfo& info, const vokString& name, ColumnSpot* spot) const
{
    const TableStructure& structure = m_currentTableStructure;
    int offset = 0;
    for (int column = 0; column < structure.columnCount; ++column) {
        if (structureColumnIs(structure, column, name)) {
            // A column that starts beyond the recordset's row does not exist in it.
            if (offset >= info.rowWidth)
                break;
            spot->index = column;
            spot->offset = offset;
            spot->size = structure.columnSizes[column];
            if (spot->offset + spot->size > info.rowWidth)
                spot->size = info.rowWidth - spot->offset;
            return true;
        }
        offset += structure.columnSizes[column];
    }
    return false;
}

int vokDbADO::RecordsetAddRow(int RecordsetID, int)
{
    vokRecordsetInfo* info = rowPreamble(RecordsetID, static_cast<unsigned>(Preamble::Open), nullptr);
    if (!info)
        return 0;
    std::vector<char16_t> row(static_cast<std::size_t>(info->rowWidth) + 1, u'\0');
    RowHeader header;
    for (int flag = 0; flag < kFlagCount; ++flag)
        header.set(static_cast<Flag>(flag), flag == kNew || flag == kInFilter);
    if (!writeHeader(*info, info->rowCount, header) || !writeCopy(*info, info->rowCount, Copy::Stored, row.data())
        || !writeCopy(*info, info->rowCount, Copy::Current, row.data()))
        return 0;
    const int previousRow = info->currentRow;
    ++info->rowCount;
    info->currentRow = info->rowCount - 1;
    // The row comes with its location and its date, or not at all. Only rows with the column get
    // either: a table without it is no failure.
    ColumnSpot spot;
    const vokString textBefore = info->lastErrorText;
    bool filled = true;
    if (!isLocationsTable(info->tableName) && locateColumn(*info, u"locationid", &spot))
        filled = RecordsetSetFieldValue(RecordsetID, u"locationid", m_currentLocationId, -1) == 1;
    if (filled && locateColumn(*info, u"CreatedDate", &spot))
        filled = RecordsetSetFieldValue(RecordsetID, u"CreatedDate", getTodayDate(), -1) == 1;
    if (!filled) {
        --info->rowCount;
        info->currentRow = previousRow;
        info->lastErrorText = vokString(u"RecordsetAddRow: the new row could not take its location and date (")
            + (info->lastErrorText.equals(textBefore) ? vokString(u"File Write Error") : info->lastErrorText) + u"); no row was added.";
        return 0;
    }
    return 1;
}

int vokDbADO::RecordsetSetFieldValue(int RecordsetID, const vokString& ColumnName, const vokString& ColumnValue, int)
{
    if (ColumnName.compare(u"vokuid") == 0)
        return 0;
    vokRecordsetInfo* info = rowPreamble(RecordsetID, static_cast<unsigned>(Preamble::Open) | static_cast<unsigned>(Preamble::Current),
        u"Current record not set!");
    ColumnSpot spot;
    if (!info || !findColumn(info, ColumnName, &spot))
        return 0;
    if (!IsConnectionAvailable(ColumnValue, m_currentTableStructure.typeCodes[spot.index])) {
        info->lastErrorText = vokString(u"Invalid column value");
        return 0;
    }
    RowHeader header;
    if (!readHeader(*info, info->currentRow, &header))
        return 0;
    header.set(kChanged, true);
    if (!header.is(kNew))
        header.set(kWritten, false);
    if (!writeHeader(*info, info->currentRow, header))
        return 0;
    std::vector<char16_t> row(static_cast<std::size_t>(info->rowWidth) + 1, u'\0');
    if (!readCopy(*info, info->currentRow, Copy::Current, row.data()))
        return 0;
    setColumnText(row.data(), spot.offset, spot.size, ColumnValue);
    return writeCopy(*info, info->currentRow, Copy::Current, row.data()) ? 1 : 0;
}

int vokDbADO::RecordsetGetFieldValue(int RecordsetID, const vokString& ColumnName, vokString* ColumnValue)
{
    vokRecordsetInfo* info = rowPreamble(RecordsetID, static_cast<unsigned>(Preamble::Open) | static_cast<unsigned>(Preamble::Current),
        u"Current record not set!");
    ColumnSpot spot;
    if (!info || !findColumn(info, ColumnName, &spot))
        return 0;
    if (const char16_t* characters = viewCopy(*info, info->currentRow, Copy::Current)) {
        *ColumnValue = columnText(characters, spot.offset, spot.size);
        return 1;
    }
    std::vector<char16_t> row(static_cast<std::size_t>(info->rowWidth) + 1, u'\0');
    if (!readCopy(*info, info->currentRow, Copy::Current, row.data()))
        return 0;
    *ColumnValue = columnText(row.data(), spot.offset, spot.size);
    return 1;
}

int vokDbADO::RecordsetDeleteCurrentRow(int RecordsetID, int)
{
    vokRecordsetInfo* info = rowPreamble(RecordsetID, static_cast<unsigned>(Preamble::Open) | static_cast<unsigned>(Preamble::Current),
        u"Invalid row number!");
    if (!info)
        return 0;
    RowHeader header;
    if (!readHeader(*info, info->currentRow, &header))
        return 0;
    if (header.is(kDeleted))
        return 1;
    header.set(kDeleted, true);
    header.set(kWritten, false);
    // Set before the write: a write that fails part-way may still have marked the row.
    info->anyDeleted = true;
    return writeHeader(*info, info->currentRow, header) ? 1 : 0;
}

// Marks deleted every live row after the first keepLive ones (all of them for 0). A row whose
// header cannot be read or written makes the answer 0, whatever the rows after it do.
int vokDbADO::markDeleted(int id, int keepLive)
{
    vokRecordsetInfo* info = rowPreamble(id, static_cast<unsigned>(Preamble::Open), nullptr);
    if (!info)
        return 0;
    int result = 1;
    int live = 0;
    for (int row = 0; row < info->rowCount; ++row) {
        RowHeader header;
        if (!readHeader(*info, row, &header)) {
            result = 0;
            continue;
        }
        if (header.is(kDeleted))
            continue;
        if (++live <= keepLive)
            continue;
        header.set(kDeleted, true);
        header.set(kWritten, false);
        info->anyDeleted = true;
        if (!writeHeader(*info, row, header))
            result = 0;
    }
    return result;
}

int vokDbADO::RecordsetDeleteAll(int RecordsetID, int)
{
    return markDeleted(RecordsetID, 0);
}

int vokDbADO::RecordsetTrimToSize(int RecordsetID, int RecordCount)
{
    return markDeleted(RecordsetID, RecordCount < 0 ? 0 : RecordCount);
}

namespace {

// The statements of one row, built from its copies.
class StatementBuilder {
public:
    StatementBuilder(const TableStructure& structure, const vokString& table, int rowWidth)
        : m_table(table)
    {
        int offset = 0;
        for (int column = 0; column < structure.columnCount && offset < rowWidth; ++column) {
            int size = structure.columnSizes[column];
            if (offset + size > rowWidth)
                size = rowWidth - offset;
            m_columns.push_back({ structureColumnName(structure, column), offset, size });
            if (m_key < 0 && m_columns.back().name.compare(u"vokuid") == 0)
                m_key = static_cast<int>(m_columns.size()) - 1;
            offset += structure.columnSizes[column];
        }
    }

    bool hasKey() const { return m_key >= 0; }

    void setKey(char16_t* row, const vokString& key) const
    {
        const Column& column = m_columns[static_cast<std::size_t>(m_key)];
        setColumnText(row, column.offset, column.size, key);
    }

    bool deleteText(const char16_t* stored, vokString* sql) const
    {
        *sql = vokString(u"DELETE FROM ") + m_table + u" WHERE ";
        return appendKeyCondition(stored, sql);
    }

    bool insertText(const char16_t* current, vokString* sql) const
    {
        *sql = vokString(u"INSERT INTO ") + m_table + u"(";
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            if (i > 0)
                *sql += u",";
            *sql += m_columns[i].name;
        }
        *sql += u") VALUES (";
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            if (i > 0)
                *sql += u",";
            if (!appendLiteral(sql, columnText(current, m_columns[i].offset, m_columns[i].size)))
                return false;
        }
        *sql += u")";
        return true;
    }

    // False with an empty text when there is nothing but the key to set.
    bool updateText(const char16_t* current, const char16_t* stored, vokString* sql) const
    {
        *sql = vokString(u"UPDATE ") + m_table + u" SET ";
        bool first = true;
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            if (static_cast<int>(i) == m_key)
                continue;
            if (!first)
                *sql += u",";
            first = false;
            *sql += m_columns[i].name + u"=";
            if (!appendLiteral(sql, columnText(current, m_columns[i].offset, m_columns[i].size)))
                return false;
        }
        if (first) {
            *sql = vokString();
            return false;
        }
        *sql += u" WHERE ";
        return appendKeyCondition(stored, sql);
    }

private:
    struct Column {
        vokString name;
        int offset { 0 };
        int size { 0 };
    };

    bool appendKeyCondition(const char16_t* stored, vokString* sql) const
    {
        const Column& key = m_columns[static_cast<std::size_t>(m_key)];
        *sql += vokString(u"UPPER(") + key.name + u")=UPPER(";
        if (!appendLiteral(sql, columnText(stored, key.offset, key.size)))
            return false;
        *sql += u")";
        return true;
    }

    vokString m_table;
    std::vector<Column> m_columns;
    int m_key { -1 };
};

}

// What a row's header and copies become once the transaction holding its statement commits.
struct ado::PendingRow {
    int row { 0 };
    RowHeader before;
    RowHeader header;
    bool writeCopies { false };
    std::vector<char16_t> copy;
    bool updatesStoredRow { false }; // an UPDATE: it fails when the server no longer has the row
};

namespace {

// The two copies of a row, read into buffers that serve every row of the update.
struct RowCopies {
    explicit RowCopies(int rowWidth)
        : stored(static_cast<std::size_t>(rowWidth) + 1, u'\0')
        , current(static_cast<std::size_t>(rowWidth) + 1, u'\0')
    {
    }

    std::vector<char16_t> stored;
    std::vector<char16_t> current;
};

// What a row gives the update.
enum class RowStatement {
    None, // nothing to send
    Ready, // the statement to send; empty for a new row that was deleted, which is only marked
    Unreadable, // a copy of the row could not be read
    Refused, // the row cannot be sent: the recordset's text says why
};

RowStatement refuse(vokRecordsetInfo& info, const char16_t* text)
{
    info.lastErrorText = vokString(text);
    return RowStatement::Refused;
}

// A deleted row that the server has: DELETE by its stored key.
RowStatement deletedRowStatement(vokRecordsetInfo& info, const StatementBuilder& builder, RowCopies& copies,
    PendingRow& change, vokString* sql)
{
    if (!change.before.is(kNew)) {
        if (!builder.hasKey())
            return refuse(info, u"Invalid column name: vokuid");
        if (!readCopy(info, change.row, Copy::Stored, copies.stored.data()))
            return RowStatement::Unreadable;
        if (!builder.deleteText(copies.stored.data(), sql))
            return refuse(info, u"Invalid column value");
    }
    change.header.set(kWritten, true);
    return RowStatement::Ready;
}

// A new row: INSERT with a key of its own; once sent, its current copy is also the stored one.
RowStatement newRowStatement(vokDatabase& database, vokRecordsetInfo& info, const StatementBuilder& builder,
    RowCopies& copies, PendingRow& change, vokString* sql)
{
    if (!readCopy(info, change.row, Copy::Current, copies.current.data()))
        return RowStatement::Unreadable;
    if (builder.hasKey()) {
        vokString key;
        builder.setKey(copies.current.data(), database.generateUniqueId(&key));
    }
    if (!builder.insertText(copies.current.data(), sql))
        return refuse(info, u"Invalid column value");
    change.header.set(kNew, false);
    change.header.set(kChanged, false);
    change.header.set(kWritten, true);
    change.writeCopies = true;
    change.copy.assign(copies.current.begin(), copies.current.end());
    return RowStatement::Ready;
}

// A changed row: UPDATE of every column but the key, found by its stored key. A row with no
// column but the key has nothing to send.
RowStatement changedRowStatement(vokRecordsetInfo& info, const StatementBuilder& builder, RowCopies& copies,
    PendingRow& change, vokString* sql)
{
    if (!builder.hasKey())
        return refuse(info, u"Invalid column name: vokuid");
    if (!readCopy(info, change.row, Copy::Current, copies.current.data())
        || !readCopy(info, change.row, Copy::Stored, copies.stored.data()))
        return RowStatement::Unreadable;
    if (!builder.updateText(copies.current.data(), copies.stored.data(), sql)) {
        if (sql->length() > 0)
            return refuse(info, u"Invalid column value");
        return RowStatement::None;
    }
    change.header.set(kNew, false);
    change.header.set(kChanged, false);
    change.header.set(kWritten, true);
    change.updatesStoredRow = true;
    return RowStatement::Ready;
}

RowStatement rowStatement(vokDatabase& database, vokRecordsetInfo& info, const StatementBuilder& builder,
    RowCopies& copies, PendingRow& change, vokString* sql)
{
    const RowHeader& header = change.before;
    if (header.is(kDeleted))
        return header.is(kWritten) ? RowStatement::None : deletedRowStatement(info, builder, copies, change, sql);
    if (header.is(kNew))
        return header.is(kWritten) ? RowStatement::None : newRowStatement(database, info, builder, copies, change, sql);
    if (header.is(kChanged) && !header.is(kWritten))
        return changedRowStatement(info, builder, copies, change, sql);
    return RowStatement::None;
}

}

// Rows are sent in file order inside one transaction. The row cache file changes only after
// the commit: a refused statement rolls the transaction back, leaves every row pending as it
// was, and the next RecordsetUpdate sends them all again.
int vokDbADO::RecordsetUpdate(int RecordsetID, int)
{
    vokRecordsetInfo* info = rowPreamble(RecordsetID, static_cast<unsigned>(Preamble::Open), nullptr);
    if (!info)
        return 0;
    info->selectedCount = 0;
    if (info->unsound.length() > 0) {
        info->lastErrorText = info->unsound;
        m_lastErrorText = info->unsound;
        failUnit(info->unsound);
        return 0;
    }
    if (!restoreUnrestoredRows(info))
        return 0;
    UpdateUnit unit;
    if (!beginRowUpdate(info, &unit))
        return 0;
    std::vector<PendingRow> pending;
    m_inUpdate = true;
    int result = sendChangedRows(info, &pending);
    m_inUpdate = false;
    if (!endRowUpdate(info, unit, result))
        return 0;
    return markRowsSent(info, pending, unit.own);
}

bool vokDbADO::beginRowUpdate(vokRecordsetInfo* info, UpdateUnit* unit)
{
    // Inside the caller's transaction the update is a savepoint of it where the server has them,
    // so that a refused statement takes back this update's statements only.
    unit->own = !m_callerTransaction;
    unit->nested = !unit->own && m_abortsTransactions && savepoint(u"SAVEPOINT", u"vok_update");
    // The transaction of the row locks is the update's own: its end ends the locks.
    unit->locks = unit->own && m_lockTransaction;
    if (unit->own && !unit->locks && !BeginTrans()) {
        info->lastErrorText = m_lastErrorText;
        return false;
    }
    return true;
}

int vokDbADO::sendChangedRows(vokRecordsetInfo* info, std::vector<PendingRow>* pending)
{
    StatementBuilder builder(m_currentTableStructure, info->tableName, info->rowWidth);
    RowCopies copies(info->rowWidth);
    // A row that cannot be read may hold a change: the update is not done without it.
    auto unreadable = [&] {
        m_lastErrorText = vokString(u"RecordsetUpdate: File Read Error");
        info->lastErrorText = m_lastErrorText;
        return 0;
    };
    for (int row = 0; row < info->rowCount; ++row) {
        PendingRow change;
        change.row = row;
        if (!readHeader(*info, row, &change.before))
            return unreadable();
        change.header = change.before;
        vokString sql;
        switch (rowStatement(*this, *info, builder, copies, change, &sql)) {
        case RowStatement::None:
            continue;
        case RowStatement::Unreadable:
            return unreadable();
        case RowStatement::Refused:
            return 0;
        case RowStatement::Ready:
            break;
        }
        if (sql.length() > 0 && ExecuteSQL(sql, 1) != 1) {
            info->lastErrorText = m_lastErrorText;
            return 0;
        }
        // A change that finds no row to change is lost, not made: another program deleted the row.
        if (change.updatesStoredRow && m_affectedRows == 0) {
            m_lastErrorText = vokString(u"RecordsetUpdate: the row to be changed is no longer in the table ")
                + info->tableName + u"; another user may have deleted it.";
            log(m_lastErrorText);
            info->lastErrorText = m_lastErrorText;
            return 0;
        }
        pending->push_back(std::move(change));
    }
    return 1;
}

bool vokDbADO::endRowUpdate(vokRecordsetInfo* info, const UpdateUnit& unit, int result)
{
    if (unit.own) {
        if (result == 1 && !CommitTrans()) {
            info->lastErrorText = m_lastErrorText;
            result = 0;
        }
        if (unit.locks)
            forgetLocks();
        if (result != 1) {
            RollbackTrans();
            return false;
        }
    } else if (result != 1) {
        // The caller's transaction decides what is kept, and a write it lacks fails it; no row
        // is marked sent.
        if (unit.nested && !m_connectionLost)
            savepoint(u"ROLLBACK TO SAVEPOINT", u"vok_update");
        failUnit(info->lastErrorText);
        return false;
    } else if (unit.nested && !releaseSavepoint(u"vok_update")) {
        info->lastErrorText = m_lastErrorText;
        return false;
    }
    return true;
}

int vokDbADO::markRowsSent(vokRecordsetInfo* info, const std::vector<PendingRow>& pending, bool ownTransaction)
{
    int result = 1;
    for (const PendingRow& change : pending) {
        // Inside the caller's transaction the row is on the server only once that commits.
        if (!ownTransaction) {
            auto& written = info->writtenInTransaction;
            if (std::none_of(written.begin(), written.end(), [&](const auto& row) { return row.row == change.row; })) {
                vokRecordsetInfo::WrittenRow before { change.row, {} };
                std::copy(std::begin(change.before.flags), std::end(change.before.flags), before.flags);
                written.push_back(before);
            }
        }
        bool written = writeHeader(*info, change.row, change.header);
        if (written && change.writeCopies)
            written = writeCopy(*info, change.row, Copy::Stored, change.copy.data())
                && writeCopy(*info, change.row, Copy::Current, change.copy.data());
        if (!written)
            result = 0;
    }
    return result;
}
