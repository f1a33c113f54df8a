/*
 * Keeps the columns, rows, filters, totals and current cell of a data grid. The rows live either
 * in a recordset of the application's database, when the grid is bound, or in a scratch recordset
 * of its own row cache; database() picks the store and both share m_recordsetId, so closeData runs
 * before either is opened. A cell is reached by setting the recordset's bookmark to its row and
 * then reading or writing the field. Writes that fail are remembered as damage, and saveChanges
 * refuses to store damaged rows. Changes of the current cell go through setCurrentCell, which also
 * tells the listeners.
 */
#include "reports/vokGridBase.h"

#include "framework/ComponentTypes.h"
#include "framework/vokApplication.h"
#include "framework/vokGraphics.h"

namespace {

constexpr int kNoTransaction = -1;
constexpr int kChoiceListType = 2;
constexpr int kDateType = 7;

}

vokGridBase::ListBaseColumn::~ListBaseColumn() = default;

vokGridBase::vokGridBase()
{
    m_type = kTypeGridBase;
    m_scrollBar.setTarget(this);
}

vokGridBase::~vokGridBase()
{
    // The id alone does not tell which store it belongs to, so the flags decide where it is
    // closed.
    if (m_bound) {
        if (vokDatabase* db = theApplication.getDatabase())
            db->RecordsetClose(m_recordsetId);
    } else if (m_scratchOpen) {
        m_rowCache.RecordsetClose(m_recordsetId);
    }
}

vokDatabase* vokGridBase::database()
{
    // The result can be null for a bound grid, so callers test it. An unbound grid gets its cache
    // even when no scratch recordset is open.
    if (m_bound)
        return theApplication.getDatabase();
    return &m_rowCache;
}

const vokGridBase::ListBaseColumn* vokGridBase::getColumn(int index) const
{
    if (index < 0 || index >= getColumnCount())
        return nullptr;
    // Points into m_columns, so the pointer goes stale once a column is added.
    return &m_columns[index];
}

// Columns.

int vokGridBase::addColumn(const vokString& fieldName, const vokString& title, int requestedWidth, int alignment,
    int editable, int type, const vokString&, int, int, vokColor, vokColor, int visible, int, int, int, int keepsTotal,
    const vokString&, const vokString&, int scratchWidth)
{
    ListBaseColumn column;
    column.fieldName = fieldName;
    column.title = title;
    column.type = type;
    column.visible = visible;
    column.alignment = alignment;
    column.keepsTotal = keepsTotal;
    column.scratchWidth = scratchWidth;
    column.width = requestedWidth;
    column.requestedWidth = requestedWidth;
    // Date columns are never editable in place, whatever the caller asks for.
    column.editable = type == kDateType ? 0 : editable;
    if (!visible) {
        // A hidden column has a requested width of 0 but keeps the caller's number in width.
        column.requestedWidth = 0;
        m_columns.push_back(column);
    } else {
        // Visible columns stay in front of the hidden ones, which getVisibleColumnCount relies on.
        // With A and B visible and X hidden, adding a visible C gives A, B, C, X. Indexes of
        // hidden columns shift, so look them up again by name.
        auto firstHidden = m_columns.begin();
        while (firstHidden != m_columns.end() && firstHidden->visible)
            ++firstHidden;
        m_columns.insert(firstHidden, column);
    }
    return getColumnCount() - 1;
}

int vokGridBase::findColumn(vokString name)
{
    for (int i = 0; i < getColumnCount(); ++i)
        if (m_columns[i].fieldName.equals(name))
            return i;
    return -1;
}

int vokGridBase::getVisibleColumnCount()
{
    int count = 0;
    // Stops at the first column that is not visible, which is enough because addColumn keeps the
    // visible ones together at the front.
    while (count < getColumnCount() && m_columns[count].visible == 1)
        ++count;
    return count;
}

void vokGridBase::readLookup(ListBaseColumn& column)
{
    // Appends to the choices, so the caller clears them first. The table is read through a
    // recordset of its own, leaving the grid's rows and bookmark alone.
    vokDatabase* db = theApplication.getDatabase();
    int id = 0;
    if (!db || !db->CreateRecordset(&id))
        return;
    if (db->RecordsetOpen(id, column.lookupTable) && db->RecordsetMoveFirst(id)) {
        do {
            CPairValue pair;
            db->RecordsetGetFieldValue(id, column.keyField, &pair.value);
            db->RecordsetGetFieldValue(id, column.textField, &pair.text);
            column.choices.push_back(pair);
        } while (db->RecordsetMoveNext(id));
    }
    db->RecordsetClose(id);
}

int vokGridBase::setColumnLookup(vokString fieldName, vokString table, vokString keyField, vokString textField, int flag)
{
    int index = findColumn(fieldName);
    if (index < 0)
        return 0;
    ListBaseColumn& column = m_columns[index];
    column.choices.clear();
    column.lookupTable = table;
    column.keyField = keyField;
    column.textField = textField;
    column.lookupFlag = flag;
    // An unbound grid only stores the names. Nothing is read when the table is opened later; the
    // first getChoiceText that misses reads the lookup then.
    if (m_bound)
        readLookup(column);
    return 1;
}

int vokGridBase::setColumnChoices(vokString fieldName, std::vector<CPairValue> choices)
{
    int index = findColumn(fieldName);
    // Only choice list columns take a fixed list; for others, and for unknown fields, the result
    // is 0 and nothing changes.
    if (index < 0 || m_columns[index].type != kChoiceListType)
        return 0;
    m_columns[index].choices.assign(choices.begin(), choices.end());
    return 1;
}

int vokGridBase::getChoiceText(vokString fieldName, vokString value, vokString& text)
{
    int index = findColumn(fieldName);
    if (index < 0)
        return 0;
    auto search = [&value, &text](const std::vector<CPairValue>& list) {
        for (const CPairValue& pair : list)
            if (pair.value.equals(value)) {
                text = pair.text;
                return true;
            }
        return false;
    };
    // An unbound grid has no table to read again, so a value that is not in the list gives 0 and
    // leaves text as it was.
    if (!m_bound) {
        if (m_columns[index].type != kChoiceListType)
            return 0;
        return search(m_columns[index].choices) ? 1 : 0;
    }
    if (search(m_columns[index].choices) || search(m_columns[index].extraChoices))
        return 1;
    // The lookup table may have gained rows since it was read, so it is read once more before
    // giving up. The strings are passed by value, so handing over the column's own fields does no
    // harm.
    ListBaseColumn& column = m_columns[index];
    setColumnLookup(column.fieldName, column.lookupTable, column.keyField, column.textField, column.lookupFlag);
    if (search(m_columns[index].choices))
        return 1;
    // A value with no entry stands for itself: "7" gives the text "7". It is kept in extraChoices,
    // which a new read does not clear, so the next request does not read the table again.
    CPairValue pair;
    pair.value = value;
    pair.text = value;
    m_columns[index].extraChoices.push_back(pair);
    text = value;
    return 1;
}

int vokGridBase::addFilter(vokString column, vokString op, vokString value, int compareAsNumber, int valueIsColumn)
{
    // Only collected here. The conditions take effect at the next openTable and do not change rows
    // that are already open.
    FilterColumn filter;
    filter.column = column;
    filter.op = op;
    filter.value = value;
    filter.valueIsColumn = valueIsColumn;
    filter.compareAsNumber = compareAsNumber;
    m_filters.push_back(filter);
    return 1;
}

void vokGridBase::clearFilters()
{
    m_filters.clear();
}

// Binding.

int vokGridBase::openTable(vokString table, int repaintFlag)
{
    // Has to come first: CreateRecordset overwrites m_recordsetId, and the old recordset could
    // then no longer be closed.
    closeData();
    vokDatabase* db = theApplication.getDatabase();
    if (db && db->CreateRecordset(&m_recordsetId)) {
        // Without every condition the grid would show, and its saves reach, rows that are not
        // its own: a condition that cannot be added opens nothing.
        bool filtered = true;
        for (const FilterColumn& filter : m_filters)
            filtered = filtered
                && db->RecordsetAddFilterColumn(m_recordsetId, filter.column, filter.op, filter.value,
                       filter.compareAsNumber, filter.valueIsColumn)
                    == 1;
        if (filtered && db->RecordsetOpen(m_recordsetId, table)) {
            // Set before the totals are computed, because database() chooses the store by this
            // flag. The filters are used up only by a successful open; after a failure they stay
            // for the next try.
            m_bound = 1;
            m_filters.clear();
            recomputeTotals();
        } else {
            db->RecordsetClose(m_recordsetId);
        }
    }
    if (repaintFlag)
        repaint();
    return m_bound;
}

int vokGridBase::openCacheTable(int repaintFlag)
{
    closeData();
    if (m_rowCache.CreateRecordset(&m_recordsetId)) {
        // The scratch fields are made from the columns known at this moment, hidden ones included,
        // so the columns have to be added first.
        for (const ListBaseColumn& column : m_columns)
            m_rowCache.addField(m_recordsetId, column.fieldName, column.scratchWidth);
        if (m_rowCache.RecordsetOpen(m_recordsetId, vokString(u"GridBase")))
            m_scratchOpen = 1;
        else
            m_rowCache.RecordsetClose(m_recordsetId);
    }
    if (repaintFlag)
        repaint();
    return m_scratchOpen;
}

void vokGridBase::closeData()
{
    if (m_bound) {
        if (vokDatabase* db = theApplication.getDatabase())
            db->RecordsetClose(m_recordsetId);
        m_bound = 0;
    }
    if (m_scratchOpen) {
        m_rowCache.RecordsetClose(m_recordsetId);
        m_scratchOpen = 0;
    }
    // Nothing is open now: the count of the closed rows must not outlive them.
    m_rowCount = 0;
    m_modified = 0;
    // The damage belongs to the rows just closed; if kept, it would block saving the next table.
    forgetDamage();
    m_cellEditable = 0;
    m_firstVisibleRow = 0;
    m_firstVisibleColumn = 0;
    setCurrentCell(0, 0);
}

int vokGridBase::getRowCount()
{
    int count = 0;
    vokDatabase* db = database();
    // The store is asked each time, and the last known count stands in when it cannot answer.
    if (db && db->RecordsetGetRowCount(m_recordsetId, &count))
        m_rowCount = count;
    return m_rowCount;
}

int vokGridBase::getRowCount(int& count)
{
    count = getRowCount();
    return 1;
}

int vokGridBase::getCellValue(int row, vokString field, vokString& value)
{
    if (row < 0 || row >= getRowCount())
        return 0;
    // A bound grid may read fields that have no column, since the table can hold more fields than
    // the grid shows. Scratch rows have only the fields of the columns.
    if (findColumn(field) < 0 && !m_bound)
        return 0;
    vokDatabase* db = database();
    if (!db || !db->RecordsetSetBookmark(m_recordsetId, row) || db->RecordsetGetFieldValue(m_recordsetId, field, &value) != 1) {
        // Counts only reads that the store failed to deliver; a bad row or an unknown field
        // returned earlier without being counted.
        ++m_failedReads;
        return 0;
    }
    return 1;
}

std::pair<int, std::u16string> vokGridBase::cellKey(int row, const vokString& field)
{
    // Upper case makes "Price" and "PRICE" the same cell, so a good write under one spelling
    // clears the damage noted under the other.
    vokString name = field;
    name.toUpper();
    return { row, std::u16string(name.getBuffer()) };
}

void vokGridBase::noteWrite(int row, const vokString& field, int written)
{
    // A later good write repairs a cell: if row 3 fails and is then written again with success,
    // its entry is gone and no longer blocks the save.
    std::pair<int, std::u16string> cell = cellKey(row, field);
    if (written)
        m_damagedCells.erase(cell);
    else
        m_damagedCells.insert(std::move(cell));
}

bool vokGridBase::unchangedScratchCell(int row, const vokString& field, const vokString& value)
{
    // A damaged cell is always written again, even when the stored value looks equal. The read
    // below takes the row of the bookmark, so the caller must have set it to this row.
    if (m_bound || m_damagedCells.count(cellKey(row, field)) > 0)
        return false;
    vokString stored;
    return m_rowCache.RecordsetGetFieldValue(m_recordsetId, field, &stored) == 1 && stored.equals(value);
}

void vokGridBase::forgetDamage()
{
    m_damagedCells.clear();
    m_rowsDamaged = 0;
}

int vokGridBase::getCurrentRowValue(vokString field, vokString& value)
{
    return getCellValue(m_currentRow, field, value);
}

int vokGridBase::setCellValue(int row, vokString field, vokString value)
{
    if (row < 0 || row >= getRowCount())
        return 0;
    if (findColumn(field) < 0 && !m_bound)
        return 0;
    vokDatabase* db = database();
    if (!db || !db->RecordsetSetBookmark(m_recordsetId, row)) {
        // The caller's value is lost here just as in a failed write, so the cell counts as
        // damaged.
        noteWrite(row, field, 0);
        return 0;
    }
    // A scratch cell that already holds the value is not written again: a recalculation that
    // changes nothing then cannot fail on a disk that takes no writes.
    int result = unchangedScratchCell(row, field, value)
        ? 1
        : db->RecordsetSetFieldValue(m_recordsetId, field, value, kNoTransaction);
    noteWrite(row, field, result == 1 ? 1 : 0);
    if (result) {
        m_modified = 1;
        // The totals are read back from the store, so this must follow the write. Columns without
        // a total skip the pass over all rows.
        int column = findColumn(field);
        if (column >= 0 && m_columns[static_cast<std::size_t>(column)].keepsTotal)
            recomputeTotals();
        repaint();
    }
    return result;
}

int vokGridBase::setCurrentRowValue(vokString field, vokString value)
{
    return setCellValue(m_currentRow, field, value);
}

void vokGridBase::scrollCurrentRowIntoView()
{
    // Puts the current row at the bottom of the window. With 10 visible rows, row 12 makes row 3
    // the first; row 4 would give -5, which becomes 0.
    m_lastVisibleRow = m_currentRow;
    m_firstVisibleRow = m_currentRow - m_visibleRowCount + 1;
    if (m_firstVisibleRow < 0)
        m_firstVisibleRow = 0;
}

// A grid whose screen never opened data gets its scratch rows with its first row, whether or
// not it has been painted yet.
void vokGridBase::openScratchIfNone()
{
    if (!m_bound && !m_scratchOpen)
        openCacheTable(0);
}

int vokGridBase::addRow()
{
    openScratchIfNone();
    vokDatabase* db = database();
    // Taken before the row is added, because success is judged by the count having grown as well
    // as by the result.
    int before = getRowCount();
    if (!db)
        return 0;
    // Rows that miss the one meant for them are not whole: a load or a save cannot rely on them.
    int added = db->RecordsetAddRow(m_recordsetId, kNoTransaction);
    int after = getRowCount();
    if (added != 1 || after <= before) {
        m_rowsDamaged = 1;
        return 0;
    }
    // The new row is the last one, and the current column is kept.
    setCurrentCell(after - 1, m_currentColumn);
    scrollCurrentRowIntoView();
    repaint();
    return 1;
}

int vokGridBase::deleteRow(int row)
{
    int count = getRowCount();
    if (row < 0 || row >= count)
        return 0;
    vokDatabase* db = database();
    if (!db || !db->RecordsetSetBookmark(m_recordsetId, row)
        || !db->RecordsetDeleteCurrentRow(m_recordsetId, kNoTransaction))
        return 0;
    m_modified = 1;
    m_cellEditable = 0;
    // The damage of the rows below moves up with them.
    std::set<std::pair<int, std::u16string>> moved;
    // When row 5 is deleted, damage in row 2 stays, damage in row 5 is dropped and damage in row 7
    // becomes row 6.
    for (const auto& [damagedRow, field] : m_damagedCells) {
        if (damagedRow != row)
            moved.emplace(damagedRow > row ? damagedRow - 1 : damagedRow, field);
    }
    m_damagedCells = std::move(moved);
    recomputeTotals();
    int remaining = getRowCount();
    // Deleting the last row moves the selection to the new last one. When no row remains, the
    // index is -1 and setCurrentCell ignores it.
    if (m_currentRow >= remaining) {
        setCurrentCell(remaining - 1, m_currentColumn);
        scrollCurrentRowIntoView();
    }
    repaint();
    return 1;
}

int vokGridBase::deleteCurrentRow()
{
    return deleteRow(m_currentRow);
}

void vokGridBase::resetRowWindow()
{
    m_firstVisibleRow = 0;
    // A last index below the first means that no rows or columns are shown until the window is
    // worked out again.
    m_lastVisibleRow = -1;
    m_firstVisibleColumn = 0;
    m_lastVisibleColumn = -1;
    m_cellEditable = 0;
}

int vokGridBase::deleteAllRows()
{
    // Scratch rows that cannot be emptied stay as damaged as they were.
    if (getRowCount() > 0 && !m_bound && m_rowCache.RecordsetDeleteAll(m_recordsetId, kNoTransaction) != 1)
        m_rowsDamaged = 1;
    else if (!m_bound)
        forgetDamage();
    // Refreshes m_rowCount after the deletion.
    getRowCount();
    resetRowWindow();
    setCurrentCell(0, 0);
    m_modified = 0;
    for (ListBaseColumn& column : m_columns)
        column.total = 0.0;
    repaint();
    return 1;
}

void vokGridBase::recomputeTotals()
{
    vokDatabase* db = database();
    int rows = getRowCount();
    for (ListBaseColumn& column : m_columns) {
        if (!column.keepsTotal)
            continue;
        column.total = 0.0;
        // Sums every row afresh instead of adjusting the old total, so repeated calls cannot add
        // up twice. A cell that cannot be read adds nothing. The loop moves the bookmark, so
        // callers must set it again before using a row.
        for (int row = 0; db && row < rows; ++row) {
            vokString value;
            if (db->RecordsetSetBookmark(m_recordsetId, row) && db->RecordsetGetFieldValue(m_recordsetId, column.fieldName, &value))
                column.total += value.toDouble();
        }
    }
}

bool vokGridBase::hasRowsAndColumns()
{
    return !m_columns.empty() && getRowCount() > 0;
}

int vokGridBase::findRow(vokString field, vokString value, int select)
{
    if (!hasRowsAndColumns())
        return 0;
    // The search value is handed over in upper case.
    vokString searched = value;
    searched.toUpper();
    vokDatabase* db = database();
    if (!db || !db->RecordsetFindRow(m_recordsetId, field, searched))
        return 0;
    // Without select the call only tells whether a match exists. With it, the found row becomes
    // current and is shown at the bottom of the window, as in scrollCurrentRowIntoView.
    if (select) {
        m_cellEditable = 0;
        int row = 0;
        if (db->RecordsetGetBookmark(m_recordsetId, &row)) {
            setCurrentCell(row, m_currentColumn);
            m_firstVisibleRow = row - m_visibleRowCount + 1;
            if (m_firstVisibleRow < 0)
                m_firstVisibleRow = 0;
            repaint();
        }
    }
    return 1;
}

int vokGridBase::sortByColumn(vokString field, int)
{
    if (!hasRowsAndColumns())
        return 0;
    setCurrentCell(0, m_currentColumn);
    // A new column starts ascending and the same column turns round each time: sorting by "Name"
    // three times gives ascending, descending, ascending.
    int ascending = !field.equals(m_sortColumn) ? 1 : (m_sortDirection == 'D' ? 1 : 0);
    vokDatabase* db = database();
    if (!db || !db->RecordsetSort(m_recordsetId, field, ascending))
        return 0;
    // Damaged cells no longer name their rows once the rows move.
    if (!m_damagedCells.empty())
        m_rowsDamaged = 1;
    // Recorded only after the sort succeeded, so a failed one does not turn the direction of the
    // next.
    m_sortDirection = ascending ? 'A' : 'D';
    m_sortColumn = field;
    resetRowWindow();
    // Selecting the cell again tells the listeners that another record may now be in this row, and
    // restores the editable state that resetRowWindow cleared.
    setCurrentCell(m_currentRow, m_currentColumn);
    repaint();
    return 1;
}

int vokGridBase::saveChanges()
{
    // Scratch rows have no table behind them, so there is nothing to store and the call counts as
    // done.
    if (!m_bound)
        return 1;
    vokDatabase* db = theApplication.getDatabase();
    // Rows with a value that did not reach them are not stored as they are.
    if (!db || rowsDamaged() || !db->RecordsetUpdate(m_recordsetId, kNoTransaction))
        return 0;
    // Cleared only after the update went through, so a failed save still shows as modified.
    m_modified = 0;
    return 1;
}

void vokGridBase::setCellsEditable(int flag)
{
    m_cellsEditable = flag ? 1 : 0;
    // Switching off ends editing at once. Switching on reaches a cell only when setCurrentCell
    // next selects it.
    if (!m_cellsEditable) {
        m_cellEditable = 0;
        m_listOpen = 0;
    }
}

int vokGridBase::getCurrentRow(int& row)
{
    // The stored row can lie past the end, because setCurrentCell ignores a cell outside the grid
    // and keeps the old one.
    if (m_currentRow < 0 || m_currentRow >= getRowCount())
        return 0;
    row = m_currentRow;
    return 1;
}

int vokGridBase::selectRow(int row)
{
    if (row < 0 || row >= getRowCount())
        return 0;
    setCurrentCell(row, m_currentColumn);
    return 1;
}

void vokGridBase::setCurrentCell(int row, int column)
{
    if (row < 0 || row >= getRowCount() || column < 0 || column >= getColumnCount())
        return;
    m_currentRow = row;
    m_currentColumn = column;
    m_listOpen = 0;
    // A cell can be edited only if both the grid and its column allow it.
    m_cellEditable = m_cellsEditable ? m_columns[column].editable : 0;
    m_textSelected = m_cellEditable;
    m_caret = 0;
    m_firstVisibleChar = 0;
    m_visibleCharCount = 0;
    // Fired after the whole state is set, so a listener that asks the grid sees the new cell. It
    // is fired even when the same cell is selected again.
    SelectionEvent event;
    event.sourceId = getId();
    event.secondId = getId();
    event.index = row;
    fireSelectionEvent(event);
}

int vokGridBase::moveToFirstRow(int& row)
{
    if (!hasRowsAndColumns())
        return 0;
    setCurrentCell(0, m_currentColumn);
    row = m_currentRow;
    return 1;
}

int vokGridBase::moveToNextRow(int& row)
{
    // hasRowsAndColumns has just refreshed m_rowCount. After moveToFirstRow on three rows, the
    // calls give 1 and 2, then return 0 and leave row unchanged, which ends a caller's loop.
    if (!hasRowsAndColumns() || m_currentRow + 1 >= m_rowCount)
        return 0;
    setCurrentCell(m_currentRow + 1, m_currentColumn);
    row = m_currentRow;
    return 1;
}

void vokGridBase::repaint()
{
    // Methods that change data call this freely; while the grid is hidden, has painting switched
    // off or has no size, nothing is drawn.
    if (!isShowing() || !isPaintEnabled() || getWidth() == 0 || getHeight() == 0)
        return;
    vokGraphics* graphics = getGraphics(this);
    if (!graphics)
        return;
    draw(graphics, vokRect(getX(), getY(), getWidth(), getHeight()));
    repaintComponent(this);
}

void vokGridBase::paint()
{
    if (isShowing())
        repaint();
}

void vokGridBase::setScrollBarOption(int flag)
{
    m_scrollBarOption = flag;
    m_scrollBar.setPlusButtonVisible(flag);
    repaint();
}

int vokGridBase::getItemCount()
{
    // For scrolling, one item is one row, so the three item methods all count in rows.
    return getRowCount();
}

int vokGridBase::getFirstVisibleItem()
{
    return m_firstVisibleRow;
}

int vokGridBase::getVisibleItemCount()
{
    return m_visibleRowCount;
}

int vokGridBase::compare(vokObject*, vokObject*)
{
    // Treats any two objects as equal, so this class sets no order of its own.
    return 0;
}
