/*
 * Keeps tables in memory behind the vokDatabase calls, logs those calls by name and can be told to
 * fail some of them. A recordset is created, given filters if needed, and then opened, which
 * copies the matching rows into it. Reads and edits work on these copies until RecordsetUpdate
 * writes the changed ones back to the table. Open recordsets refer to tables and stored rows by
 * index, so neither may be removed while one is in use. Calls return 1 for success and 0 for
 * failure.
 */
#include "FakeDatabase.h"

namespace {

// Table names, column names and filter values go through this one comparison, so the same rules
// apply to all of them.
bool sameName(const vokString& first, const vokString& second)
{
    return first.compare(second) == 0;
}

}

int FakeDatabase::countOf(const std::string& operation) const
{
    int count = 0;
    for (const std::string& logged : operations)
        count += logged == operation;
    return count;
}

int FakeDatabase::tableIndex(const vokString& name) const
{
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (sameName(tables[i].name, name))
            return static_cast<int>(i);
    }
    return -1;
}

// The pointer leads into the tables vector and may dangle once a table is added or removed.
FakeDatabase::Table* FakeDatabase::findTable(const vokString& name)
{
    int index = tableIndex(name);
    return index < 0 ? nullptr : &tables[index];
}

// The table index must be valid, as it is not checked here. An unknown column gives -1.
int FakeDatabase::columnIndex(int table, const vokString& column) const
{
    const std::vector<Column>& columns = tables[table].columns;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (sameName(columns[i].name, column))
            return static_cast<int>(i);
    }
    return -1;
}

// Puts a row straight into the table without a recordset or a log entry, so it does not disturb
// counted operations. An unknown table or column is passed over, and values are not cut to the
// column's width.
void FakeDatabase::insertRow(const vokString& table, const std::vector<std::pair<const char*, const char*>>& values)
{
    int index = tableIndex(table);
    if (index < 0)
        return;
    std::vector<vokString> row(tables[index].columns.size());
    for (const auto& [column, value] : values) {
        int at = columnIndex(index, column);
        if (at >= 0)
            row[at] = value;
    }
    tables[index].rows.push_back(row);
}

vokString FakeDatabase::storedValue(const vokString& table, int row, const vokString& column)
{
    int index = tableIndex(table);
    if (index < 0 || row < 0 || row >= static_cast<int>(tables[index].rows.size()))
        return vokString();
    int at = columnIndex(index, column);
    const std::vector<vokString>& values = tables[index].rows[row];
    // Adding a column does not widen the rows already stored. A row stored with two values has
    // none at index 2, and the result is then an empty string.
    return at >= 0 && at < static_cast<int>(values.size()) ? values[at] : vokString();
}

// Returns 1 even though it reports an error, so failing callers write "SetLastError(...), 0" to
// set the text and still return 0.
int FakeDatabase::SetLastError(vokString text)
{
    m_lastError = text;
    return 1;
}

int FakeDatabase::GetLastErrorText(vokString* text)
{
    *text = m_lastError;
    return 1;
}

int FakeDatabase::AppendTable(vokString TableName)
{
    log("AppendTable");
    // The request is recorded before any check, so a test also sees the tables whose creation was
    // refused.
    appendedTables.push_back(TableName.toUtf8());
    if (!connected)
        return SetLastError("This object is not connected to any database."), 0;
    bool exists = tableIndex(TableName) >= 0;
    if (!exists)
        tables.push_back(Table { TableName, {}, {} });
    // The built-ins are the back end's own, not definitions of the caller: they are not logged.
    (void)addColumn(TableName, "locationid", 4, 20, 0, 0);
    (void)addColumn(TableName, "isactive", 4, 1, 0, 0);
    // This text is set last on purpose of order: the addColumn calls above leave "Column already
    // exists!" behind for a table that has the built-ins, and this replaces it.
    if (exists)
        return SetLastError("Table already exists."), 0;
    return 1;
}

int FakeDatabase::AppendColumn(vokString TableName, vokString ColumnName, int ColumnType,
    int ColumnDisplayWidthInPixels, int ColumnSize, int ColumnPrecision, int ColumnScale,
    int ColumnIsKey, int ColumnIsUnique, int ColumnIsProtected, vokString ColumnTitle)
{
    log("AppendColumn");
    // The definition is kept exactly as requested, even if addColumn then refuses it.
    appendedColumns.push_back({ TableName.toUtf8(), ColumnName.toUtf8(), ColumnType,
        ColumnDisplayWidthInPixels, ColumnSize, ColumnPrecision, ColumnScale, ColumnIsKey,
        ColumnIsUnique, ColumnIsProtected, ColumnTitle.toUtf8() });
    return addColumn(TableName, ColumnName, ColumnType, ColumnSize, ColumnPrecision, ColumnScale);
}

int FakeDatabase::addColumn(const vokString& TableName, const vokString& ColumnName, int ColumnType,
    int ColumnSize, int ColumnPrecision, int ColumnScale)
{
    if (!connected)
        return SetLastError("This object is not connected to any database."), 0;
    int table = tableIndex(TableName);
    if (table < 0)
        return SetLastError(vokString("Invalid table name.") + TableName), 0;
    if (columnIndex(table, ColumnName) >= 0)
        return SetLastError("Column already exists!"), 0;
    // Types 1 to 3 are numeric. Type 3 is always 15 wide and the other two need precision + scale
    // + 1, so 10 and 2 give 13. Other types use the size, so "locationid" is 20 wide.
    bool numeric = ColumnType >= 1 && ColumnType <= 3;
    int width = ColumnType == 3 ? 15 : numeric ? ColumnPrecision + ColumnScale + 1
                                               : ColumnSize;
    // A text column of size 0 is refused here, and the last error text stays as it was.
    if (width < 1)
        return 0;
    tables[table].columns.push_back({ ColumnName, width, numeric });
    return 1;
}

FakeDatabase::Recordset* FakeDatabase::findRecordset(int id)
{
    for (Recordset& recordset : m_recordsets) {
        if (recordset.id == id)
            return &recordset;
    }
    return nullptr;
}

// An unknown id and a recordset not yet opened fail alike, with the operation's name in front of
// the error text.
FakeDatabase::Recordset* FakeDatabase::findOpenRecordset(int id, const char* operation)
{
    Recordset* recordset = findRecordset(id);
    if (!recordset || !recordset->open) {
        (void)SetLastError(vokString(operation) + vokString(": This recordset is not open."));
        return nullptr;
    }
    return recordset;
}

int FakeDatabase::CreateRecordset(int* RecordsetID)
{
    log("CreateRecordset");
    // On failure the caller's id is left untouched. The call is already logged, so failed attempts
    // count too.
    if (!connected || failCreateRecordset)
        return 0;
    *RecordsetID = drawRecordsetId();
    m_recordsets.push_back(Recordset { *RecordsetID });
    return 1;
}

int FakeDatabase::RecordsetAddFilterColumn(int RecordsetID, vokString ColumnName, vokString ComparisonOperator,
    vokString ColumnValue, int CompareAsNumeric, int ColumnValueIsDbColumnName)
{
    log("RecordsetAddFilterColumn");
    Recordset* recordset = findRecordset(RecordsetID);
    // Only the plain text equality that the schema uses is supported.
    if (!recordset || recordset->open || ComparisonOperator.compare(vokString("=")) != 0 || CompareAsNumeric
        || ColumnValueIsDbColumnName)
        return 0;
    // Filters are evaluated once, during RecordsetOpen, which is why one that comes after the
    // opening is refused.
    recordset->filters.emplace_back(ColumnName, ColumnValue);
    return 1;
}

int FakeDatabase::RecordsetOpen(int RecordsetID, vokString TableName)
{
    log("RecordsetOpen");
    Recordset* recordset = findRecordset(RecordsetID);
    int table = tableIndex(TableName);
    // failingOpenTables is searched with the exact text of the name, so a test must list a table
    // as the caller spells it.
    if (!recordset || recordset->open || table < 0 || failingOpenTables.count(TableName.toUtf8()))
        return 0;
    recordset->open = true;
    recordset->table = table;
    const Table& source = tables[table];
    for (std::size_t i = 0; i < source.rows.size(); ++i) {
        std::vector<vokString> values = source.rows[i];
        // Rows stored before a column was added are shorter than the column list. Padding the copy
        // keeps each column index within range.
        values.resize(source.columns.size());
        bool passes = true;
        // A row must pass every filter. A filter on an unknown column lets no row through, so the
        // recordset opens empty and the call still succeeds.
        for (const auto& [column, value] : recordset->filters) {
            int at = columnIndex(table, column);
            passes = passes && at >= 0 && sameName(values[at], value);
        }
        if (passes)
            recordset->rows.push_back(Row { static_cast<int>(i), values });
    }
    // Opening already selects the first row, so fields can be read without RecordsetMoveFirst.
    // With no rows, -1 makes reads and writes of fields fail.
    recordset->current = recordset->rows.empty() ? -1 : 0;
    return 1;
}

int FakeDatabase::RecordsetClose(int RecordsetID)
{
    log("RecordsetClose");
    for (auto it = m_recordsets.begin(); it != m_recordsets.end(); ++it) {
        if (it->id == RecordsetID) {
            // Edits that were not written by RecordsetUpdate are lost with the recordset.
            m_recordsets.erase(it);
            return 1;
        }
    }
    return 0;
}

int FakeDatabase::RecordsetAddRow(int RecordsetID, int)
{
    log("RecordsetAddRow");
    Recordset* recordset = findOpenRecordset(RecordsetID, "RecordsetAddRow");
    // The counter runs across all recordsets but advances only for an open one. The first such
    // call is number 1, and a listed number makes that call fail.
    if (!recordset || failingAddRowCalls.count(++m_addRowCalls))
        return 0;
    // The -1 marks a row that is not in the table yet. It counts as changed from the start, so an
    // update stores it even if no field was set.
    recordset->rows.push_back(Row { -1, std::vector<vokString>(tables[recordset->table].columns.size()), true });
    recordset->current = static_cast<int>(recordset->rows.size()) - 1;
    int created = columnIndex(recordset->table, "CreatedDate");
    if (created >= 0)
        recordset->rows.back().values[created] = today;
    return 1;
}

int FakeDatabase::RecordsetUpdate(int RecordsetID, int)
{
    log("RecordsetUpdate");
    Recordset* recordset = findOpenRecordset(RecordsetID, "RecordsetUpdate");
    if (!recordset)
        return 0;
    Table& table = tables[recordset->table];
    // Every changed row is written, not only the current one, so several edited rows need just one
    // update.
    for (Row& row : recordset->rows) {
        if (!row.changed)
            continue;
        if (row.stored < 0) {
            // The index is taken before the row is appended: in a table of three rows the new one
            // gets 3. A second update then overwrites that row instead of adding it again.
            row.stored = static_cast<int>(table.rows.size());
            table.rows.push_back(row.values);
        } else {
            // The whole row is replaced, so if two recordsets edit copies of the same row, the
            // later update also overwrites the fields it did not change.
            table.rows[row.stored] = row.values;
        }
        row.changed = false;
    }
    return 1;
}

int FakeDatabase::RecordsetSetFieldValue(int RecordsetID, const vokString& ColumnName, const vokString& ColumnValue, int)
{
    log("RecordsetSetFieldValue");
    Recordset* recordset = findOpenRecordset(RecordsetID, "RecordsetSetFieldValue");
    if (!recordset || recordset->current < 0)
        return 0;
    int at = columnIndex(recordset->table, ColumnName);
    if (at < 0)
        return 0;
    Row& row = recordset->rows[recordset->current];
    // A value that is too long is cut without an error: "Yes" in the one-character "isactive"
    // becomes "Y". The table itself does not change until RecordsetUpdate.
    row.values[at] = ColumnValue.left(tables[recordset->table].columns[at].size);
    row.changed = true;
    return 1;
}

// The result is emptied before any check, so after a failure the caller holds an empty string and
// not an earlier value.
int FakeDatabase::RecordsetGetFieldValue(int RecordsetID, const vokString& ColumnName, vokString* ColumnValue)
{
    log("RecordsetGetFieldValue");
    *ColumnValue = vokString();
    Recordset* recordset = findOpenRecordset(RecordsetID, "RecordsetGetFieldValue");
    if (!recordset || recordset->current < 0)
        return 0;
    int at = columnIndex(recordset->table, ColumnName);
    if (at < 0)
        return 0;
    *ColumnValue = recordset->rows[recordset->current].values[at];
    return 1;
}

int FakeDatabase::RecordsetMoveFirst(int RecordsetID)
{
    log("RecordsetMoveFirst");
    Recordset* recordset = findOpenRecordset(RecordsetID, "RecordsetMoveFirst");
    if (!recordset || recordset->rows.empty())
        return 0;
    recordset->current = 0;
    return 1;
}

int FakeDatabase::RecordsetMoveNext(int RecordsetID)
{
    log("RecordsetMoveNext");
    Recordset* recordset = findOpenRecordset(RecordsetID, "RecordsetMoveNext");
    // At the last row the call fails and the position stays there: with three rows and current at
    // 2, 2 + 1 reaches the size. In an empty recordset -1 + 1 reaches 0 and fails in the same way.
    if (!recordset || recordset->current + 1 >= static_cast<int>(recordset->rows.size()))
        return 0;
    ++recordset->current;
    return 1;
}
