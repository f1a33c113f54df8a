/*
 * Keeps a table of text cells with running column totals and paints it as a title band, a header,
 * rows and an optional totals row. Cells go in by row index and column name, and each write to a
 * numeric column adjusts its total at once, so painting does not sum the rows. Each draw works out
 * the column positions, the rectangles and the last visible row afresh; the mouse and key handlers
 * read these and so act on what was last painted.
 */
#include "widgets/vokSeries.h"

#include "framework/ComponentTypes.h"
#include "framework/MoneyText.h"
#include "framework/vokDrawable.h"
#include "framework/vokLanguageDictionary.h"
#include "widgets/WidgetRepaint.h"

namespace {

constexpr int kEditButtonWidth = 90;
constexpr int kEditCommand = 1001;
constexpr int kAlignLeft = 0;
constexpr int kAlignRight = 2;
constexpr int kAlignCentre = 4;

}

vokSeries::vokSeries()
{
    m_type = kTypeSeries;
}

vokSeries::~vokSeries() = default;

void vokSeries::setTitle(const vokString& text)
{
    m_title = text;
    repaint();
}

void vokSeries::addColumn(const vokString& name, int widthWeight, int justification, vokColor backgroundColor,
    vokColor textColor, int numeric)
{
    SeriesColumn column;
    column.name = name;
    column.widthWeight = widthWeight;
    column.justification = justification;
    column.backgroundColor = backgroundColor;
    column.textColor = textColor;
    column.numeric = numeric;
    m_columns.push_back(column);
    repaint();
}

int vokSeries::addRow()
{
    std::size_t before = m_rows.size();
    m_rows.emplace_back();
    if (m_rows.size() <= before)
        return -1;
    return getRowCount() - 1;
}

void vokSeries::setCellText(int row, const vokString& columnName, const vokString& text)
{
    if (row < 0 || row >= getRowCount() || m_columns.empty())
        return;
    // Names are searched from the first column on, so of two columns with the same name only the
    // first can be written. A name that matches no column is ignored.
    std::size_t column = 0;
    while (column < m_columns.size() && !m_columns[column].name.equals(columnName))
        ++column;
    if (column == m_columns.size())
        return;
    std::vector<vokString>& cells = m_rows[static_cast<std::size_t>(row)].cells;
    // A row may have fewer cells than there are columns, because it is new or a column was added
    // since; without the resize the index below could run past its end.
    if (cells.size() < m_columns.size())
        cells.resize(m_columns.size());
    // The total is kept by difference, so the old value must come off before the cell is
    // overwritten. With a total of 40, changing a cell from 10 to 12.5 gives 30, then 42.5.
    if (m_columns[column].numeric) {
        m_columns[column].total -= cells[column].toDouble();
        m_columns[column].total += text.toDouble();
    }
    cells[column] = text;
    repaint();
}

void vokSeries::removeAllRows()
{
    for (SeriesRow& row : m_rows)
        row.cells.clear();
    m_rows.clear();
    // Totals are not summed from the rows, so they must be cleared along with them or the next
    // load would add to the old sums.
    for (SeriesColumn& column : m_columns)
        column.total = 0.0;
    repaint();
}

// Works from the top down, since each band is placed from the one before: title, header, rows,
// then the totals row cut from the bottom of the rows area. drawHeaderAndColumns must run before
// drawRows, which reads the column positions it sets.
void vokSeries::draw(vokDrawable* graphics, vokRect* rect)
{
    if (!isShowing() || !graphics || !rect || !m_painting || m_width == 0 || m_height == 0)
        return;
    int x = rect->x;
    int y = rect->y;
    int w = rect->width;
    int right = x + w - 1;
    int bottom = y + rect->height - 1;
    graphics->fillWhite(rect);
    m_totalsRect = vokRect();

    int weights = 0;
    bool hasTotals = false;
    for (const SeriesColumn& column : m_columns) {
        weights += column.widthWeight;
        hasTotals = hasTotals || column.numeric;
    }
    // Weights are positive; a table whose weights add up to nothing gives its columns no width.
    for (SeriesColumn& column : m_columns)
        column.pixelWidth = weights > 0 ? (column.widthWeight * w - 4) / weights : 0;

    graphics->setFont(u"Arial", 10, 1, 1, 0);
    int titleHeight = graphics->getTextHeight(u"") + 4;
    m_titleRect = vokRect(x, y + 3, w, titleHeight);
    graphics->fillWhite(&m_titleRect);
    graphics->setForegroundColor(vokColor::black());
    if (m_editMode) {
        if (m_titleRect.width <= kEditButtonWidth)
            m_editRect = m_titleRect;
        else
            m_editRect = vokRect(m_titleRect.getRight() - kEditButtonWidth, m_titleRect.y, kEditButtonWidth,
                m_titleRect.height);
        graphics->drawText(vokString(u" ") + translate(m_title), &m_titleRect, kAlignLeft, 1, 1);
        graphics->drawButton(&m_editRect, u"Modify", 1, 0, 0, 1, u"", 0, vokColor::black(), vokColor::white());
        graphics->draw3DFrame(&m_editRect, 1);
    } else {
        m_editRect = vokRect();
        graphics->drawText(translate(m_title), &m_titleRect, kAlignCentre, 1, 1);
    }

    graphics->setFont(graphics->getDefaultFontName(), graphics->getDefaultFontSize(), 1, 0, 0);
    int headerHeight = graphics->getTextHeight(u"") + 4;
    m_headerRect = vokRect(x, m_titleRect.getBottom() + 4, w - 1, headerHeight);
    m_rowsRect = vokRect(x, m_headerRect.getBottom(), w, bottom - m_headerRect.getBottom() + 1);
    graphics->fillWhite(&m_rowsRect);
    if (hasTotals) {
        m_totalsRect = vokRect(x, m_rowsRect.getBottom() - headerHeight, w, headerHeight);
        // The rows area is cut to end on the first pixel line of the totals row, so the two share
        // the line drawn between them.
        m_rowsRect.height = m_totalsRect.y - m_rowsRect.y + 1;
    }
    graphics->drawShadedTitle(&m_headerRect, u"", 0, 0);
    drawHeaderAndColumns(*graphics, x, right, headerHeight);
    graphics->setForegroundColor(vokColor::black());
    graphics->drawLine(x, m_headerRect.getBottom(), right, m_headerRect.getBottom());
    drawRows(*graphics, x, w, right);

    if (hasTotals && !m_columns.empty()) {
        const SeriesColumn& first = m_columns.front();
        // The label goes over the first column's cell of the totals row, so it is painted after
        // the columns have been filled.
        vokRect label(first.x, m_totalsRect.y, first.pixelWidth, headerHeight);
        graphics->setBackgroundColor(first.backgroundColor);
        graphics->fillRect(&label);
        graphics->setForegroundColor(vokColor::black());
        graphics->drawText(u"Totals: ", &label, kAlignRight, 1, 1);
        graphics->drawLine(x, m_totalsRect.y, right, m_totalsRect.y);
    }
    graphics->drawGreyRect(rect);
}

void vokSeries::drawHeaderAndColumns(vokDrawable& graphics, int x, int right, int headerHeight)
{
    int cx = x;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        SeriesColumn& column = m_columns[i];
        bool last = i + 1 == m_columns.size();
        // The last column runs to the right edge whatever its weight, which takes up the rounding
        // loss. The width is written back so that the totals label uses it too.
        int width = last ? right - cx + 1 : column.pixelWidth;
        column.x = cx;
        column.pixelWidth = width;
        vokRect header(cx, m_headerRect.y, width, headerHeight);
        graphics.setForegroundColor(vokColor::black());
        graphics.drawText(translate(column.name), &header, kAlignCentre, 1, 1);
        vokRect body(cx, m_rowsRect.y, width, m_rowsRect.height);
        graphics.setBackgroundColor(column.backgroundColor);
        graphics.fillRect(&body);
        if (column.numeric) {
            vokRect total(cx, m_totalsRect.y, width, headerHeight);
            vokString text;
            text = moneyText(column.total);
            graphics.drawText(text, &total, kAlignRight, 1, 1);
        }
        cx += width;
        if (!last)
            graphics.drawLine(header.getRight(), header.y, header.getRight(), header.getBottom());
    }
}

void vokSeries::drawRows(vokDrawable& graphics, int x, int w, int right)
{
    graphics.setFont(graphics.getDefaultFontName(), graphics.getDefaultFontSize(), 0, 0, 0);
    int rowHeight = graphics.getTextHeight(u"") + 2;
    int linesBottom = m_totalsRect.height > 0 ? m_totalsRect.getBottom() : m_rowsRect.getBottom();
    // A reload with fewer rows can leave the first visible row past them; the table then starts
    // at the top again rather than show none of its rows.
    if (m_firstVisible < 0 || m_firstVisible >= getRowCount())
        m_firstVisible = 0;
    // An empty window has its last row one before its first, which makes getVisibleItemCount
    // return 0 when no row fits.
    m_lastVisible = m_firstVisible - 1;
    for (int index = m_firstVisible, k = 0; index >= 0 && index < getRowCount(); ++index, ++k) {
        // Rows step by one pixel less than their height, so neighbours share an edge: with a row
        // height of 16 they start at 0, 15 and 30.
        int rowY = m_rowsRect.y + k * (rowHeight - 1);
        if (rowY + rowHeight - 1 > m_rowsRect.getBottom())
            break;
        m_lastVisible = index;
        SeriesRow& row = m_rows[static_cast<std::size_t>(index)];
        // Only rows in the window get a fresh rectangle, which is why mousePressed tests no
        // others.
        row.rect = vokRect(x, rowY, w, rowHeight);
        bool selected = index == m_selected;
        if (selected)
            graphics.fillSelectionColor(&row.rect);
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            const SeriesColumn& column = m_columns[i];
            bool last = i + 1 == m_columns.size();
            vokRect cell(column.x, rowY, last ? right - column.x + 1 : column.pixelWidth, rowHeight);
            if (i < row.cells.size()) {
                vokString text = row.cells[i];
                // The added space keeps the text off the column line on the side it is aligned to.
                if (column.justification == kAlignRight)
                    text += u' ';
                else if (column.justification == kAlignLeft)
                    text = vokString(u" ") + text;
                graphics.setForegroundColor(selected ? vokColor::white() : column.textColor);
                graphics.drawText(text, &cell, column.justification, 1, 1);
            }
            if (!last) {
                graphics.setForegroundColor(vokColor::black());
                graphics.drawLine(cell.getRight(), m_rowsRect.y, cell.getRight(), linesBottom);
            }
        }
    }
}

void vokSeries::repaint()
{
    repaintWidget(*this);
}

void vokSeries::paint()
{
    if (isShowing())
        repaint();
}

void vokSeries::mousePressed(MouseEvent& event)
{
    requestFocus();
    if (m_editMode && m_editRect.contains(event.x, event.y)) {
        ActionEvent action;
        action.sourceId = kEditCommand;
        action.text = u"Edit";
        action.secondId = getId();
        fireActionEvent(action);
        return;
    }
    if (!m_rowsRect.contains(event.x, event.y))
        return;
    for (int index = m_firstVisible; index <= m_lastVisible && index < getRowCount(); ++index) {
        if (m_rows[static_cast<std::size_t>(index)].rect.contains(event.x, event.y)) {
            m_selected = index;
            repaint();
            return;
        }
    }
}

void vokSeries::mouseDoubleClicked(MouseEvent& event)
{
    mousePressed(event);
}

void vokSeries::upKeyPressed(KeyEvent&)
{
    if (m_selected > m_firstVisible) {
        --m_selected;
        repaint();
    } else if (m_firstVisible > 0) {
        // On the first visible row the window moves up with the selection: with both at 5, both
        // become 4.
        --m_firstVisible;
        --m_selected;
        repaint();
    }
}

void vokSeries::downKeyPressed(KeyEvent&)
{
    if (m_selected < m_lastVisible) {
        ++m_selected;
        repaint();
    } else if (m_lastVisible < getRowCount() - 1) {
        // From the last visible row the window moves down by one: rows 0 to 4 become 1 to 5, with
        // row 5 selected. The next draw works out the last visible row again from the space there
        // is.
        ++m_firstVisible;
        ++m_lastVisible;
        m_selected = m_lastVisible;
        repaint();
    }
}

int vokSeries::getItemCount()
{
    return getRowCount();
}

int vokSeries::getFirstVisibleItem()
{
    return m_firstVisible;
}

int vokSeries::getVisibleItemCount()
{
    return m_lastVisible - m_firstVisible + 1;
}

void vokSeries::scrollToItem(int index)
{
    if (index < 0 || index >= getRowCount())
        return;
    // Only the window moves; the selected row stays as it is, even out of sight.
    m_firstVisible = index;
    repaint();
}
