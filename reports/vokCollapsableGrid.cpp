/*
 * Shows groups of rows that open and close under a header line, each group with a line of column
 * titles, a totals line and a blank line. All rows sit in one list, group after group, and
 * m_visibleRows holds the indexes of those that can be shown; it is rebuilt when a group or row is
 * added or a header is clicked. Drawing turns the scroll position into row rectangles, a page size
 * and a last shown row. Mouse and key handling then work from these results of the latest drawing.
 */
#include "reports/vokCollapsableGrid.h"

#include "framework/ComponentTypes.h"
#include "framework/MoneyText.h"
#include "framework/vokDrawable.h"
#include "widgets/WidgetRepaint.h"

#include <algorithm>

namespace {

// The wheel travel that scrolls by one row.
constexpr int kWheelStep = 120;
const vokColor kGrey(128, 128, 128);
const vokColor kTotalsFill(213, 213, 187);
const vokColor kOuterFrame(92, 92, 92);

void outline(vokDrawable* graphics, vokRect rect, vokColor color)
{
    graphics->setForegroundColor(color);
    graphics->drawRect(&rect);
}

}

vokCollapsableGrid::vokCollapsableGrid()
{
    m_type = kTypeCollapsableGrid;
    m_scrollBar.setTarget(this);
}

vokCollapsableGrid::~vokCollapsableGrid() = default;

// The index counts all rows, hidden and special ones included, as the result of addRow does. It is
// not a position among the visible rows.
const vokCollapsableGrid::CollapsableRow* vokCollapsableGrid::getRow(int index) const
{
    if (index < 0 || index >= getRowCount())
        return nullptr;
    return m_rows[static_cast<std::size_t>(index)].get();
}

void vokCollapsableGrid::setTitle(vokString title)
{
    m_title = title;
}

vokCollapsableGrid::CollapsableGroup* vokCollapsableGrid::findGroup(const vokString& name)
{
    for (CollapsableGroup& group : m_groups)
        if (group.name.equals(name))
            return &group;
    return nullptr;
}

// If two columns share a name, the first one answers.
int vokCollapsableGrid::findColumn(const CollapsableGroup& group, const vokString& name)
{
    for (std::size_t i = 0; i < group.columns.size(); ++i)
        if (group.columns[i].lookupName.compare(name) == 0)
            return static_cast<int>(i);
    return -1;
}

// A name that is already there gives the index of its group and adds nothing.
int vokCollapsableGrid::addGroup(vokString name)
{
    for (std::size_t i = 0; i < m_groups.size(); ++i)
        if (m_groups[i].name.equals(name))
            return static_cast<int>(i);
    CollapsableGroup group;
    group.name = name;
    m_groups.push_back(group);
    // The order header, titles, totals, spacer is the order on screen, and addRow needs the totals
    // row to find its place. The first group takes rows 0 to 3, a second one added straight after
    // it rows 4 to 7.
    for (int kind = 0; kind < 4; ++kind) {
        auto row = std::make_unique<CollapsableRow>();
        row->groupName = name;
        row->isHeader = kind == 0;
        row->isTitles = kind == 1;
        row->isTotals = kind == 2;
        row->isSpacer = kind == 3;
        m_rows.push_back(std::move(row));
    }
    rebuildVisibleRows();
    return static_cast<int>(m_groups.size()) - 1;
}

// Returns the column's index within its group, or -1 for an unknown group. Existing rows are not
// widened; a cell they lack reads and draws as empty.
int vokCollapsableGrid::addColumn(
    vokString groupName, vokString columnName, int width, int alignment, int numeric, int keepsTotal)
{
    CollapsableGroup* group = findGroup(groupName);
    if (!group)
        return -1;
    CollapsableColumn column;
    column.name = columnName;
    column.lookupName = columnName;
    column.width = width;
    column.alignment = alignment;
    column.numeric = numeric;
    column.keepsTotal = keepsTotal;
    group->columns.push_back(column);
    repaint();
    return static_cast<int>(group->columns.size()) - 1;
}

// Puts the new row just before the group's totals row, so rows keep the order in which they were
// added. In a fresh first group, with its totals at 2, the first call returns 2 and the next one
// 3. Each insertion moves the rows behind it up by one, so indexes held for later groups must be
// raised as well.
int vokCollapsableGrid::addRow(vokString groupName)
{
    std::size_t at = 0;
    while (at < m_rows.size() && !m_rows[at]->groupName.equals(groupName))
        ++at;
    while (at < m_rows.size() && !(m_rows[at]->groupName.equals(groupName) && m_rows[at]->isTotals))
        ++at;
    if (at >= m_rows.size())
        return -1;
    auto row = std::make_unique<CollapsableRow>();
    row->groupName = groupName;
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
    rebuildVisibleRows();
    return static_cast<int>(at);
}

int vokCollapsableGrid::setCellValue(vokString groupName, int row, vokString columnName, vokString value)
{
    // The row must exist, belong to the named group and be a data row. Otherwise nothing is
    // written and the result is 0.
    if (row < 0 || row >= getRowCount())
        return 0;
    CollapsableRow& target = *m_rows[static_cast<std::size_t>(row)];
    if (!target.groupName.equals(groupName) || target.isSpecial())
        return 0;
    CollapsableGroup* group = findGroup(groupName);
    if (!group || group->columns.empty())
        return 0;
    int column = findColumn(*group, columnName);
    if (column < 0)
        return 0;
    // A row starts without cells and gets them at its first write, one for each column the group
    // has by then.
    if (static_cast<int>(target.cells.size()) <= column)
        target.cells.resize(std::max(group->columns.size(), static_cast<std::size_t>(column) + 1));
    target.cells[static_cast<std::size_t>(column)] = value;
    // Only a column that keeps a total makes the sums change. No repaint is asked for here, so
    // many cells can be filled before one call of paint.
    if (group->columns[static_cast<std::size_t>(column)].keepsTotal)
        recomputeTotals();
    return 1;
}

// An empty text stands for an unknown row, group or column as well as for a cell that was never
// set.
vokString vokCollapsableGrid::getCellValue(vokString groupName, int row, vokString columnName)
{
    if (row < 0 || row >= getRowCount())
        return vokString();
    const CollapsableRow& target = *m_rows[static_cast<std::size_t>(row)];
    if (!target.groupName.equals(groupName) || target.isSpecial())
        return vokString();
    CollapsableGroup* group = findGroup(groupName);
    if (!group)
        return vokString();
    int column = findColumn(*group, columnName);
    if (column < 0 || column >= static_cast<int>(target.cells.size()))
        return vokString();
    return target.cells[static_cast<std::size_t>(column)];
}

int vokCollapsableGrid::findRow(vokString groupName, vokString columnName, vokString value)
{
    CollapsableGroup* group = findGroup(groupName);
    if (!group)
        return -1;
    std::size_t first = 0;
    while (first < m_rows.size() && !m_rows[first]->groupName.equals(groupName))
        ++first;
    if (first >= m_rows.size())
        return -1;
    int column = findColumn(*group, columnName);
    if (column < 0)
        return -1;
    for (std::size_t i = first; i < m_rows.size(); ++i) {
        const CollapsableRow& row = *m_rows[i];
        // A group's rows are adjacent, so the first row of another group ends the search.
        if (!row.groupName.equals(groupName))
            return -1;
        if (row.isSpecial())
            continue;
        // A cell the row does not have yet matches nothing, not even an empty value.
        if (column < static_cast<int>(row.cells.size()) && row.cells[static_cast<std::size_t>(column)].compare(value) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

void vokCollapsableGrid::removeAll()
{
    for (CollapsableGroup& group : m_groups)
        group.columns.clear();
    m_groups.clear();
    m_rows.clear();
    m_visibleRows.clear();
    m_firstShown = 0;
    // With no rows left, -1 marks that nothing is shown; canScrollDown and the loop in
    // mousePressed both rely on it.
    m_lastShown = -1;
    m_rowsPerPage = 0;
    repaint();
}

void vokCollapsableGrid::recomputeTotals()
{
    for (CollapsableGroup& group : m_groups)
        for (std::size_t c = 0; c < group.columns.size(); ++c) {
            CollapsableColumn& column = group.columns[c];
            // Each total is summed afresh from the cell texts, so overwriting a cell cannot count
            // its old value as well.
            column.total = 0.0;
            if (!column.keepsTotal)
                continue;
            for (const auto& row : m_rows)
                if (!row->isSpecial() && row->groupName.equals(group.name) && c < row->cells.size())
                    column.total += row->cells[c].toDouble();
        }
}

void vokCollapsableGrid::rebuildVisibleRows()
{
    m_visibleRows.clear();
    // A header is listed even when its group is closed, since clicking it is the way to open the
    // group again.
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i]->expanded || m_rows[i]->isHeader)
            m_visibleRows.push_back(static_cast<int>(i));
    repaint();
}

void vokCollapsableGrid::repaint()
{
    repaintWidget(*this);
}

void vokCollapsableGrid::paint()
{
    if (isShowing())
        repaint();
}

// Shares the inner width among the columns by a whole-number factor, and the last column takes
// what is left. Widths 50, 100 and 50 in 650 pixels give the factor 650 / 200 = 3, so the columns
// become 150, 300 and 200 wide. A column whose own width is not positive gets no space, even as
// the last one.
void vokCollapsableGrid::layoutColumns(CollapsableGroup& group, const vokRect& inner)
{
    if (group.columns.empty())
        return;
    long long sum = 0;
    for (const CollapsableColumn& column : group.columns)
        sum += column.width;
    int x = inner.x;
    int given = 0;
    for (std::size_t i = 0; i < group.columns.size(); ++i) {
        CollapsableColumn& column = group.columns[i];
        int width = 0;
        if (column.width > 0) {
            if (i + 1 == group.columns.size())
                width = inner.width - given;
            else
                width = column.width * static_cast<int>(sum > 0 ? inner.width / sum : 0);
        }
        // Only x and width are used from this rectangle; drawRow takes the vertical place from
        // each row.
        column.rectangle = vokRect(x, inner.y, width, 0);
        x += width;
        given += width;
    }
}

void vokCollapsableGrid::draw(vokDrawable* graphics, vokRect* rect)
{
    if (!isShowing() || !graphics || !rect || !isPaintEnabled())
        return;
    graphics->fillWhite(rect);
    graphics->setFont(graphics->getDefaultFontName(), graphics->getDefaultFontSize(), 1, 0, 0);
    vokRect inner(rect->x + 10, rect->y + 10, rect->width - 20, rect->height - 20);
    // The scroll bar is laid out first because the rows get only the height it leaves, less one
    // pixel.
    m_scrollBar.layout(&inner);
    vokRect bar;
    m_scrollBar.getBounds(&bar);
    inner.height -= bar.height + 1;
    // Closing a group can leave the scroll position behind the last visible row; the display then
    // starts again at the top.
    if (m_firstShown < 0 || m_firstShown >= visibleCount())
        m_firstShown = 0;
    // The height is measured in the font set above, so the font has to be chosen before this line.
    m_rowHeight = graphics->getTextHeight(vokString(u"A")) + 5;
    graphics->setForegroundColor(vokColor::black());
    // One row height stays free above the first row. With a row height of 20, a top of 10 and a
    // bottom of 215, y starts at 30 and (215 - 30) / 20 gives 9 full rows.
    int y = inner.y + m_rowHeight;
    m_rowsPerPage = m_rowHeight > 0 ? (inner.getBottom() - y) / m_rowHeight : 0;
    m_lastShown = std::min(m_firstShown + m_rowsPerPage - 1, visibleCount() - 1);

    CollapsableGroup* group = nullptr;
    for (int drawn = 0; drawn < m_rowsPerPage && m_firstShown + drawn < visibleCount(); ++drawn) {
        CollapsableRow& row = *m_rows[static_cast<std::size_t>(m_visibleRows[static_cast<std::size_t>(m_firstShown + drawn)])];
        // Columns are laid out once per run of rows from the same group. This happens at the first
        // row drawn, whatever its kind, because the group's header may be scrolled out of view.
        if (!group || !group->name.equals(row.groupName)) {
            group = findGroup(row.groupName);
            if (!group)
                break;
            layoutColumns(*group, inner);
        }
        // Kept in the row because mousePressed finds the clicked row by it.
        row.rectangle = vokRect(inner.x, y, inner.width, m_rowHeight);
        drawRow(graphics, row, *group);
        y += m_rowHeight;
    }

    m_scrollBar.paint(graphics);
    graphics->drawSunkenBorder(rect);
    outline(graphics, *rect, kOuterFrame);
}

// Draws one row according to its kind. The column positions must already be laid out for this
// group, and the row's rectangle set; a spacer just leaves the white background showing.
void vokCollapsableGrid::drawRow(vokDrawable* graphics, CollapsableRow& row, CollapsableGroup& group)
{
    vokRect& area = row.rectangle;
    if (row.isSpacer)
        return;
    if (row.isHeader) {
        graphics->drawButton(&area, vokString(u""), 1, 0, 0, 1, vokString(u""), 0, vokColor::black(), vokColor::white());
        graphics->setForegroundColor(vokColor::black());
        graphics->drawText(vokString(u"  ") + row.groupName, &area, 0, 1, 1);
        // The arrow's box is 30 pixels wide and ends 10 pixels before the right edge.
        vokRect arrow(area.getRight() - 40, area.y, 30, area.height);
        if (row.expanded)
            graphics->drawUpArrow(&arrow, vokColor::black(), 1);
        else
            graphics->drawDownArrow(&arrow, vokColor::black(), 1);
        outline(graphics, area, kGrey);
        return;
    }
    if (row.isTitles) {
        graphics->drawShadedTitle(&area, vokString(u""), 0, 0);
        graphics->setForegroundColor(vokColor::black());
        for (const CollapsableColumn& column : group.columns) {
            if (column.rectangle.width <= 0)
                continue;
            vokRect cell(column.rectangle.x, area.y, column.rectangle.width, area.height);
            graphics->setForegroundColor(vokColor::black());
            graphics->drawText(column.lookupName, &cell, 4, 1, 1);
            graphics->draw3DFrame(&cell, 1);
        }
        outline(graphics, area, kGrey);
        return;
    }
    if (row.isTotals) {
        graphics->setBackgroundColor(kTotalsFill);
        graphics->fillRect(&area);
        for (const CollapsableColumn& column : group.columns) {
            // A column without a total leaves its place in the totals colour, with no frame of its
            // own.
            if (!column.keepsTotal)
                continue;
            vokRect cell(column.rectangle.x, area.y, column.rectangle.width, area.height);
            graphics->setForegroundColor(vokColor::black());
            graphics->drawText(moneyText(column.total), &cell, 2, 1, 1);
            outline(graphics, cell, vokColor::black());
        }
        outline(graphics, area, kGrey);
        return;
    }
    for (std::size_t i = 0; i < group.columns.size(); ++i) {
        const CollapsableColumn& column = group.columns[i];
        if (column.rectangle.width <= 0)
            continue;
        vokRect cell(column.rectangle.x, area.y, column.rectangle.width, area.height);
        graphics->fillWhite(&cell);
        graphics->setForegroundColor(vokColor::black());
        // The text keeps 3 pixels from either side of the frame, so a cell 100 pixels wide has 94
        // for its text.
        vokRect text(cell.x + 3, cell.y, cell.width - 6, cell.height);
        vokString value = i < row.cells.size() ? row.cells[i] : vokString();
        // A numeric column ignores its own alignment and uses the value that the totals row uses,
        // so figures and their sum are aligned alike.
        graphics->drawText(value, &text, column.numeric ? 2 : column.alignment, 1, 1);
        outline(graphics, cell, vokColor::black());
    }
}

void vokCollapsableGrid::mousePressed(MouseEvent& event)
{
    requestFocus();
    if (m_visibleRows.empty())
        return;
    // The scroll bar is asked before the rows, and a press it handles goes no further.
    if (m_scrollBar.handlePress(&event)) {
        repaint();
        return;
    }
    // Only rows from the latest drawing are tested. Others may still hold a rectangle from an
    // earlier scroll position and would answer for a place they no longer have.
    for (int shown = m_firstShown; shown <= m_lastShown && shown < visibleCount(); ++shown) {
        CollapsableRow& row = *m_rows[static_cast<std::size_t>(m_visibleRows[static_cast<std::size_t>(shown)])];
        if (!row.rectangle.contains(event.x, event.y))
            continue;
        if (!row.isHeader)
            return;
        int expanded = row.expanded ? 0 : 1;
        vokString group = row.groupName;
        // Every row of the group takes the new state, the header too, whose own flag chooses the
        // arrow and the next change.
        for (const auto& other : m_rows)
            if (other->groupName.equals(group))
                other->expanded = expanded;
        rebuildVisibleRows();
        return;
    }
}

void vokCollapsableGrid::mouseReleased(MouseEvent&)
{
    m_scrollBar.stopAutoRepeat();
}

void vokCollapsableGrid::mouseDoubleClicked(MouseEvent& event)
{
    // A double click acts as a further press, so quick clicking on a header or on the scroll bar
    // keeps working.
    if (!m_visibleRows.empty())
        mousePressed(event);
}

// Tests the last row shown and not the first, so scrolling by rows stops when the end of the list
// comes into view.
bool vokCollapsableGrid::canScrollDown() const
{
    // Compared as unsigned: a last shown of -1 (no paint yet) counts as the end.
    return static_cast<unsigned>(m_lastShown) < static_cast<unsigned>(visibleCount() - 1);
}

void vokCollapsableGrid::mouseWheel(MouseEvent& event)
{
    // Travel short of a full step is carried over. A delta of 180 scrolls one row and keeps 60,
    // and a further 60 completes the next row. Negative travel works the same way, since the
    // division cuts towards zero and the remainder keeps its sign.
    int total = event.wheelDelta + m_wheelRemainder;
    int steps = total / kWheelStep;
    m_wheelRemainder = total - steps * kWheelStep;
    // Positive travel goes towards the top, negative travel in the loop below towards the end.
    for (int i = 0; i < steps; ++i)
        if (m_firstShown > 0) {
            --m_firstShown;
            repaint();
        }
    for (int i = 0; i < -steps; ++i)
        if (canScrollDown()) {
            ++m_firstShown;
            repaint();
        }
}

void vokCollapsableGrid::upKeyPressed(KeyEvent&)
{
    if (m_firstShown > 0) {
        --m_firstShown;
        repaint();
    }
}

void vokCollapsableGrid::downKeyPressed(KeyEvent&)
{
    if (canScrollDown()) {
        ++m_firstShown;
        repaint();
    }
}

void vokCollapsableGrid::pageUpKeyPressed(KeyEvent&)
{
    if (m_firstShown > 0) {
        // Near the top the page is cut short: from row 5 with 9 rows to a page the result is 0,
        // not -4.
        m_firstShown = std::max(0, m_firstShown - m_rowsPerPage);
        repaint();
    }
}

void vokCollapsableGrid::pageDownKeyPressed(KeyEvent&)
{
    // The end of the page is moved first and the start worked out from it, so the last page stays
    // full. With 30 visible rows, 9 to a page and rows 18 to 26 shown, the end becomes 29 and the
    // start 21. The lower limit of 0 serves lists shorter than a page.
    m_lastShown = std::min(m_lastShown + m_rowsPerPage, visibleCount() - 1);
    m_firstShown = std::max(0, m_lastShown - m_rowsPerPage + 1);
    repaint();
}

void vokCollapsableGrid::homeKeyPressed(KeyEvent&)
{
    if (m_firstShown > 0) {
        m_firstShown = 0;
        repaint();
    }
}

void vokCollapsableGrid::endKeyPressed(KeyEvent&)
{
    // Works back from the last row as a page down does: 50 visible rows at 9 to a page start at
    // 41.
    m_lastShown = visibleCount() - 1;
    m_firstShown = std::max(0, m_lastShown - m_rowsPerPage + 1);
    repaint();
}

int vokCollapsableGrid::getItemCount()
{
    // Items are counted in visible rows, so opening or closing a group changes this number.
    return visibleCount();
}

int vokCollapsableGrid::getFirstVisibleItem()
{
    return m_firstShown;
}

int vokCollapsableGrid::getVisibleItemCount()
{
    return m_rowsPerPage;
}

void vokCollapsableGrid::scrollToItem(int index)
{
    // The index is a position among the visible rows, not one returned by addRow or findRow. An
    // index outside them is ignored. The item becomes the top row even near the end of the list,
    // where the page is then only partly filled.
    if (index >= 0 && index < visibleCount()) {
        m_firstShown = index;
        repaint();
    }
}
