/*
 * Lays out and paints the grid in one pass: title, header, numbered rows, totals, cell editor and
 * drop-down list. draw gets the area below the title from paintTitle, updateLayout turns it into
 * rectangles, visible ranges and cell texts held in members, and paintGrid draws from those
 * members. Each layout step reads what an earlier one stored, so their order matters: columns need
 * the header, cell texts need the column range, and the editor needs both rows and columns.
 * ensureLayout runs the same layout for hit tests without showing anything. m_laidOut is cleared
 * when draw starts and set when a layout is complete.
 */
#include "reports/vokGridBase.h"

#include "framework/DateHelpers.h"
#include "framework/MoneyText.h"
#include "framework/vokApplication.h"
#include "framework/vokDrawable.h"
#include "framework/vokGraphics.h"
#include "framework/vokLanguageDictionary.h"

#include <algorithm>

namespace {

const vokColor kFace(237, 234, 218);
const vokColor kGrey(128, 128, 128);
const vokColor kHighlightedChoice(209, 234, 205);
const vokColor kOuterFrame(92, 92, 92);
// Caps the height of the open list; with more choices than this, m_firstVisibleChoice decides
// which of them are placed.
constexpr int kMaxChoicesShown = 7;
constexpr int kMinChoiceListWidth = 200;

int bottomOf(const vokRect& rect)
{
    return rect.getBottom();
}

// Takes the rectangle by value because fillRect wants a pointer to a non-const one; callers can
// pass a const member and it stays unchanged.
void fill(vokDrawable* graphics, vokRect rect, vokColor color)
{
    graphics->setBackgroundColor(color);
    graphics->fillRect(&rect);
}

// Leaves its colour behind as the foreground colour, as line does, so code that draws text
// afterwards has to set the foreground again.
void outline(vokDrawable* graphics, vokRect rect, vokColor color)
{
    graphics->setForegroundColor(color);
    graphics->drawRect(&rect);
}

void line(vokDrawable* graphics, vokColor color, int x1, int y1, int x2, int y2)
{
    graphics->setForegroundColor(color);
    graphics->drawLine(x1, y1, x2, y2);
}

}

void vokGridBase::draw(vokDrawable* graphics, vokRect rect)
{
    // Reset before the early return, so a draw that cannot paint leaves no row rectangles of an
    // older size behind, and ensureLayout is free to lay out again.
    m_rowRects.clear();
    m_visibleRowCount = 0;
    m_laidOut = 0;
    if (!isShowing() || !graphics || !isPaintEnabled() || rect.width == 0 || rect.height == 0)
        return;
    fill(graphics, rect, vokColor::white());
    // The title painter draws its band and answers the area below it in one call, so it runs
    // here, before the layout that starts from that area.
    paintTitle(graphics, vokRect(rect.x + 6, rect.y + 6, rect.width - 12, rect.height - 12), m_rowsArea);
    updateLayout(graphics, rect);
    paintGrid(graphics, rect);
}

// Hit tests use the layout of the last pass, which is what the grid shows. Before the first pass
// they make it here; the title painter then draws its band into a scratch buffer, so nothing
// reaches the window before it paints.
void vokGridBase::ensureLayout()
{
    if (m_laidOut || !isShowing() || !isPaintEnabled() || getWidth() == 0 || getHeight() == 0)
        return;
    vokGraphics* graphics = getGraphics(this);
    vokGraphics scratch;
    // One pixel is enough, because the buffer serves to measure text and to take the title's
    // drawing. On failure m_laidOut stays 0 and the next call tries again.
    if (!graphics || !scratch.createBuffer(graphics, 1, 1))
        return;
    vokRect rect(getX(), getY(), getWidth(), getHeight());
    // The inset of 6 pixels on each side must stay the same as in draw, or hit tests before the
    // first paint would use other rectangles than the painted ones.
    paintTitle(&scratch, vokRect(rect.x + 6, rect.y + 6, rect.width - 12, rect.height - 12), m_rowsArea);
    updateLayout(&scratch, rect);
}

// Cuts the scroll bar and the row number column out of m_rowsArea in place. Each call therefore
// needs a fresh area from paintTitle; a second call on the same area would take both off again.
void vokGridBase::updateLayout(vokDrawable* graphics, const vokRect& rect)
{
    m_rowRects.clear();
    m_visibleRowCount = 0;
    int visibleColumns = getVisibleColumnCount();
    m_totalsShown = 0;
    int twoLines = 0;
    for (int i = 0; i < visibleColumns; ++i) {
        if (m_columns[i].keepsTotal)
            m_totalsShown = 1;
        // A line break in one title gives the whole header two lines, since the columns share a
        // single header height.
        if (m_columns[i].title.contains(u"\n", true))
            twoLines = 1;
    }

    // The fonts measured here must be the ones paintHeader and paintRows set, or text would not
    // fit the heights. A text height of 13 gives header lines of 17, and one of 15 gives rows of
    // 17.
    graphics->setFont(getApplicationFontName(), 8, 1, 0, 0);
    int lineHeight = graphics->getTextHeight(vokString(u"A")) + 4;
    graphics->setFont(vokString(u"Courier New"), 10, 0, 0, 0);
    m_rowHeight = graphics->getTextHeight(vokString(u"A")) + 2;
    int headerHeight = twoLines ? 2 * lineHeight : lineHeight;

    m_scrollBar.layout(&m_rowsArea);
    vokRect bar;
    m_scrollBar.getBounds(&bar);
    m_rowsArea.height -= bar.height + 1;

    int rowCount = getRowCount();
    // The number column is sized for the largest row number plus one spare letter, in the row font
    // set above. With 1200 rows the sample is 1201M; at 8 pixels a character that is 40 wide.
    // Short grids get 30 and very long ones stop at 80.
    vokString sample(static_cast<long>(rowCount + 1));
    sample += u"M";
    int numberWidth = std::clamp(graphics->getTextWidth(sample), 30, 80);
    m_rowNumberRect = vokRect(m_rowsArea.x, m_rowsArea.y, numberWidth, m_rowsArea.height);
    // Moves one pixel less than the column width, so the data area begins on the last pixel of the
    // number column and the two share a border line.
    m_rowsArea.x += numberWidth - 1;
    m_rowsArea.width -= numberWidth;

    m_headerRect = vokRect(m_rowsArea.x, m_rowsArea.y, m_rowsArea.width, headerHeight);
    int areaBottom = bottomOf(m_rowsArea);
    m_rowsRect = vokRect(m_rowsArea.x, bottomOf(m_headerRect) + 2, m_rowsArea.width, 0);
    m_totalsRect = vokRect();
    if (m_totalsShown) {
        m_totalsRect = vokRect(m_rowsArea.x, areaBottom - (m_rowHeight + 2), m_rowsArea.width, m_rowHeight + 2);
        m_rowsRect.height = m_totalsRect.y - m_rowsRect.y + 1;
    } else {
        m_rowsRect.height = areaBottom - m_rowsRect.y + 1;
    }
    // A header taller than the area would give a negative height, and with it a negative row count
    // for the loops below.
    if (m_rowsRect.height < 0)
        m_rowsRect.height = 0;
    m_visibleRowCount = m_rowHeight > 0 ? m_rowsRect.height / m_rowHeight : 0;
    // The rows must fill their area exactly. With 205 pixels and rows of 18, 11 rows take 198 and
    // 7 are spare. With totals, the totals band moves up against the last row and grows to keep
    // its bottom edge; without them, the header becomes 7 taller and the rows start 7 lower. This
    // has to come before layoutColumns, which copies the header height into the cells.
    int spare = m_rowsRect.height - m_visibleRowCount * m_rowHeight;
    if (spare > 0) {
        m_rowsRect.height = m_visibleRowCount * m_rowHeight;
        if (m_totalsShown) {
            m_totalsRect.y = m_rowsRect.y + m_rowsRect.height;
            m_totalsRect.height = areaBottom - m_totalsRect.y;
        } else {
            m_headerRect.height += spare;
            m_rowsRect.y += spare;
        }
    }

    // The pass keeps the current cell a real row and scrolls it into view: selectRow and
    // setCurrentCell store a row without scrolling, the row count can shrink under the grid, and
    // the number of rows that fit is known only here.
    if (m_currentRow < 0 || m_currentRow >= rowCount)
        setCurrentCell(0, m_currentColumn);
    // When the test holds, the current row goes to the bottom line of the view: row 30 with 11
    // rows visible gives a first row of 20. Near the top the result is held at 0.
    if (m_currentRow < m_firstVisibleRow || m_currentRow > m_lastVisibleRow)
        m_firstVisibleRow = std::max(0, m_currentRow - m_visibleRowCount + 1);
    // Stops at the last data row when the rows do not fill the view. An empty grid gives -1.
    m_lastVisibleRow = std::min(m_firstVisibleRow + m_visibleRowCount - 1, rowCount - 1);

    layoutColumns();
    // Makes a rectangle for each row that fits, including those below the last data row, which
    // paintRows still draws as empty stripes.
    for (int i = 0; i < m_visibleRowCount; ++i)
        m_rowRects.emplace_back(m_rowsRect.x, m_rowsRect.y + i * m_rowHeight, m_rowsRect.width, m_rowHeight);
    layoutCells();
    layoutEditor(graphics);
    // Set last, so that ensureLayout does not take a half-finished layout for a complete one.
    m_laidOut = 1;
}

// Sets the widths and places the columns from m_firstVisibleColumn on. The other columns keep an
// old cellRect, so users of cellRect must stay between m_firstVisibleColumn and
// m_lastVisibleColumn; with no columns the latter is -1 and such loops do nothing.
void vokGridBase::layoutColumns()
{
    int visibleColumns = getVisibleColumnCount();
    m_lastVisibleColumn = -1;
    if (visibleColumns == 0)
        return;
    long long sum = 0;
    for (int i = 0; i < visibleColumns; ++i)
        sum += m_columns[i].requestedWidth;
    // Requested widths are shares, not pixels: requests of 100, 50 and 50 in a header 600 wide
    // give 300, 150 and 150. If they add up to less than 1, the columns share the width equally.
    // The product is formed in long long because it could overflow an int.
    for (int i = 0; i < visibleColumns; ++i)
        m_columns[i].width = sum < 1
            ? m_headerRect.width / visibleColumns
            : static_cast<int>(static_cast<long long>(m_headerRect.width) * m_columns[i].requestedWidth / sum);

    int headerRight = m_headerRect.getRight();
    int x = m_headerRect.x;
    for (int i = m_firstVisibleColumn; i < visibleColumns && x < headerRight; ++i) {
        ListBaseColumn& column = m_columns[i];
        m_lastVisibleColumn = i;
        column.cellRect = vokRect(x, m_rowsArea.y, column.width, m_headerRect.height);
        // The last column takes what rounding or scrolling leaves over. Three equal columns in a
        // header from 10 to 610 are 200 wide each and end at 609, so the last one is widened to
        // 201.
        if (i == visibleColumns - 1 && column.cellRect.getRight() < headerRight)
            column.cellRect.width = headerRight - x + 1;
        x = column.cellRect.getRight() + 1;
    }
}

// Reads the visible cells of the drawn real rows, as paintRows shows them.
void vokGridBase::layoutCells()
{
    // One flat list, row after row and, within a row, column after column. paintRows walks it with
    // a running index, so both loops must visit the same cells in the same order.
    m_cellTexts.clear();
    for (int i = 0; i < m_visibleRowCount; ++i) {
        int row = m_firstVisibleRow + i;
        if (row >= m_rowCount)
            break;
        for (int c = m_firstVisibleColumn; c <= m_lastVisibleColumn; ++c) {
            const ListBaseColumn& column = m_columns[c];
            vokString value;
            getCellValue(row, column.fieldName, value);
            if (column.type == 2) {
                vokString text;
                // A value without a matching choice text is shown as stored.
                if (getChoiceText(column.fieldName, value, text))
                    value = text;
            } else if (column.type == 7 && value.length() == 8) {
                value = formatDisplayDate(value);
            }
            m_cellTexts.push_back(value);
        }
    }
}

// Places the editor over the current cell and prepares what paintEditor shows. If that cell is
// scrolled out of view, m_editorShown stays 0 and the editor is not painted.
void vokGridBase::layoutEditor(vokDrawable* graphics)
{
    m_editorShown = 0;
    if (!m_cellEditable || m_currentRow < m_firstVisibleRow || m_currentRow > m_lastVisibleRow
        || m_currentColumn < m_firstVisibleColumn || m_currentColumn > m_lastVisibleColumn)
        return;
    // The rectangles start at the first visible row, so row 25 in a view that begins at row 20
    // uses index 5.
    std::size_t rowIndex = static_cast<std::size_t>(m_currentRow - m_firstVisibleRow);
    if (rowIndex >= m_rowRects.size())
        return;
    ListBaseColumn& column = m_columns[m_currentColumn];
    const vokRect& rowRect = m_rowRects[rowIndex];
    m_editorShown = 1;
    m_editorRect = vokRect(column.cellRect.x, rowRect.y, column.cellRect.width, rowRect.height);
    m_editorText = currentText();
    if (column.type == 4)
        return;
    if (column.type == 2) {
        vokString text;
        if (getChoiceText(column.fieldName, m_editorText, text))
            m_editorText = text;
        if (m_listOpen)
            layoutChoiceList(column, m_editorRect);
        return;
    }
    m_editorBox = vokRect(m_editorRect.x + 2, m_editorRect.y + 2, m_editorRect.width - 4, m_editorRect.height - 4);
    graphics->setFont(vokString(u"Courier New"), 10, 0, 0, 0);
    // One width can stand for all characters because Courier New has a fixed pitch; paintEditor
    // must set this same font for the caret to line up. A box of 100 pixels with characters of 8
    // shows 12 of them.
    m_charWidth = graphics->getTextWidth(vokString(u"M"));
    m_visibleCharCount = m_charWidth > 0 ? m_editorBox.width / m_charWidth : 0;
    int length = m_editorText.length();
    // Empty text also ends up here: the first index becomes 0 and the last -1, which paintEditor
    // turns into a length of 0.
    if (m_firstVisibleChar < 0 || m_firstVisibleChar >= length)
        m_firstVisibleChar = 0;
    m_lastVisibleChar = std::min(m_firstVisibleChar + m_visibleCharCount - 1, length - 1);
    // The caret may stand one place after the last visible character, which is where text is
    // appended. A caret outside the visible part is moved to that place.
    if (m_caret < m_firstVisibleChar || m_caret > m_lastVisibleChar + 1)
        m_caret = m_lastVisibleChar + 1;
}

// Works out where the open list goes and gives each choice that fits its rectangle. The list may
// be wider than its cell, but its sides are kept within the rows area.
void vokGridBase::layoutChoiceList(ListBaseColumn& column, const vokRect& cell)
{
    int rowHeight = m_rowHeight;
    vokRect list(cell.x, 0, cell.width, 0);
    if (list.width < kMinChoiceListWidth) {
        bool lastColumn = m_currentColumn == m_lastVisibleColumn;
        if (lastColumn) {
            // In the last visible column the list grows to the left and keeps the cell's right
            // edge. A cell from 300 to 359 gives a list from 160 to 359, unless the rows area
            // starts further right.
            int left = std::max(m_rowsRect.x, cell.getRight() - kMinChoiceListWidth + 1);
            list.x = left;
            list.width = cell.getRight() - left + 1;
        } else {
            list.width = std::min(kMinChoiceListWidth, m_rowsRect.getRight() - cell.x + 1);
        }
    }
    int count = std::min(static_cast<int>(column.choices.size()), kMaxChoicesShown);
    int roomBelow = m_rowsRect.getBottom() - cell.getBottom() - 1;
    int roomAbove = cell.y - 1 - (m_rowsRect.y + 1);
    // The list goes below the cell if all its rows fit there, otherwise to the larger side, cut to
    // the room available. Seven rows of 18 need 126 pixels; with 60 below and 200 above, the list
    // opens upwards at full height.
    if (rowHeight > 0 && roomBelow / rowHeight >= count) {
        list.y = cell.getBottom() + 1;
        list.height = count * rowHeight;
    } else if (roomAbove > roomBelow) {
        int height = std::min(roomAbove, count * rowHeight);
        list.y = cell.y - 1 - height;
        list.height = height;
    } else {
        list.y = cell.getBottom() + 1;
        list.height = std::max(0, roomBelow);
    }
    m_choiceListRect = list;
    int choices = static_cast<int>(column.choices.size());
    if (m_firstVisibleChoice < 0 || m_firstVisibleChoice >= choices)
        m_firstVisibleChoice = 0;
    // One less than the first index means that no choice is placed, so painting loops do nothing
    // if not even one row fits.
    m_lastVisibleChoice = m_firstVisibleChoice - 1;
    int y = list.y;
    for (int i = m_firstVisibleChoice; i < choices; ++i) {
        vokRect place(list.x, y, list.width, rowHeight);
        // Choices are placed whole or not at all: a list 65 pixels high with rows of 18 holds
        // three and leaves 11 pixels blank.
        if (place.getBottom() > list.getBottom())
            break;
        column.choices[i].rectangle = place;
        m_lastVisibleChoice = i;
        y += rowHeight;
    }
}

// Paints from back to front. The column lines go over the row stripes, the editor with its list
// goes over the lines, and the border comes last so that nothing covers it.
void vokGridBase::paintGrid(vokDrawable* graphics, const vokRect& rect)
{
    int visibleColumns = getVisibleColumnCount();
    int areaBottom = bottomOf(m_rowsArea);
    paintHeader(graphics);
    paintRows(graphics);

    if (m_totalsShown) {
        graphics->setForegroundColor(vokColor::black());
        for (int i = m_firstVisibleColumn; i <= m_lastVisibleColumn && i < visibleColumns; ++i) {
            if (!m_columns[i].keepsTotal)
                continue;
            vokRect cell(m_columns[i].cellRect.x, m_totalsRect.y, m_columns[i].cellRect.width, m_totalsRect.height);
            // No font is set here, so the totals depend on being drawn after paintRows, which
            // selects the row font.
            graphics->drawText(moneyText(m_columns[i].total), &cell, 2, 1, 1);
        }
    }

    for (int i = m_firstVisibleColumn; i <= m_lastVisibleColumn && i < visibleColumns; ++i) {
        const vokRect& cell = m_columns[i].cellRect;
        line(graphics, kGrey, cell.x, m_rowsArea.y, cell.x, areaBottom);
        line(graphics, kGrey, cell.getRight(), m_rowsArea.y, cell.getRight(), areaBottom);
    }
    line(graphics, kGrey, m_headerRect.x, m_headerRect.y, m_headerRect.x + m_headerRect.width, m_headerRect.y);

    paintEditor(graphics);

    m_scrollBar.paint(graphics);
    vokRect border = rect;
    graphics->drawSunkenBorder(&border);
    outline(graphics, rect, kOuterFrame);
}

void vokGridBase::paintHeader(vokDrawable* graphics)
{
    if (getVisibleColumnCount() == 0)
        return;
    vokRect header = m_headerRect;
    graphics->drawShadedTitle(&header, vokString(u""), 0, 0);
    graphics->setFont(getApplicationFontName(), 8, 1, 0, 0);
    for (int i = m_firstVisibleColumn; i <= m_lastVisibleColumn; ++i) {
        const ListBaseColumn& column = m_columns[i];
        vokRect cell = column.cellRect;
        graphics->setForegroundColor(vokColor::black());
        graphics->drawText(translate(column.title), &cell, 4, 0, 1);
        graphics->draw3DFrame(&cell, 1);
        if (column.fieldName.equals(m_sortColumn) && !m_sortColumn.equals(vokString(u"")) && cell.width >= 20) {
            // The arrow box begins 19 pixels left of the cell's right edge. At the minimum width
            // of 20 that is exactly the cell's left edge; a narrower cell would have the arrow
            // reach into its neighbour.
            vokRect arrow(cell.getRight() - 19, cell.y, 16, cell.height);
            if (m_sortDirection == 'D')
                graphics->drawUpArrow(&arrow, kGrey, 0);
            else
                graphics->drawDownArrow(&arrow, kGrey, 0);
        }
    }
}

void vokGridBase::paintRows(vokDrawable* graphics)
{
    graphics->setFont(vokString(u"Courier New"), 10, 0, 0, 0);
    int rowHeight = m_rowHeight;
    std::size_t texts = 0;
    for (std::size_t i = 0; i < m_rowRects.size(); ++i) {
        int row = m_firstVisibleRow + static_cast<int>(i);
        const vokRect& rowRect = m_rowRects[i];
        vokRect number(m_rowNumberRect.x, rowRect.y, m_rowNumberRect.width, rowHeight);
        fill(graphics, number, kFace);
        outline(graphics, number, kGrey);
        // The stripe depends on the row's own number, not its place on screen, so a row keeps its
        // colour while the grid scrolls.
        fill(graphics, rowRect, row % 2 == 0 ? kFace : vokColor::white());
        if (row < m_rowCount) {
            int current = row == m_currentRow;
            if (current) {
                vokRect selected = rowRect;
                graphics->fillSelectionColor(&selected);
                // The number cell of the current row is filled again because it shows an arrow
                // instead of the number.
                fill(graphics, number, kFace);
                outline(graphics, number, vokColor::white());
                graphics->drawRightArrow(&number, vokColor::black(), 1);
            } else {
                graphics->setForegroundColor(vokColor::black());
                graphics->drawText(vokString(static_cast<long>(row + 1)), &number, 4, 1, 1);
            }
            for (int c = m_firstVisibleColumn; c <= m_lastVisibleColumn; ++c) {
                const ListBaseColumn& column = m_columns[c];
                vokRect cell(column.cellRect.x, rowRect.y, column.cellRect.width - 1, rowHeight - 1);
                if (current && c == m_currentColumn && hasFocus()) {
                    vokRect frame(column.cellRect.x, rowRect.y, column.cellRect.width - 1, rowHeight - 1);
                    if (c == m_firstVisibleColumn) {
                        frame.x += 1;
                        frame.width = column.cellRect.width - 2;
                    }
                    outline(graphics, frame, vokColor::black());
                }
                vokString value;
                if (texts < m_cellTexts.size())
                    value = m_cellTexts[texts];
                // Advances for each cell, even when no text was found for it, to stay in step with
                // the list layoutCells built.
                ++texts;
                paintCell(graphics, column, value, cell, current);
            }
        }
        line(graphics, kGrey, m_rowsRect.x, rowRect.getBottom(), m_rowsRect.x + m_rowsRect.width, rowRect.getBottom());
    }
}

// Draws one cell from the text layoutCells prepared, or from the raw value for a check mark box.
// Sets its own text colour, since the outlines drawn before it change the foreground.
void vokGridBase::paintCell(
    vokDrawable* graphics, const ListBaseColumn& column, const vokString& value, const vokRect& cell, int current)
{
    graphics->setForegroundColor(current ? vokColor::white() : vokColor::black());
    vokRect box = cell;
    if (column.type == 4) {
        // The box is a centred square 3 pixels smaller than the shorter side: a cell 17 high gives
        // a side of 14, starting 1 pixel down. Cells of 3 pixels or less get no box.
        int side = std::min(cell.width, cell.height) - 3;
        if (side <= 0)
            return;
        vokRect square(cell.x + (cell.width - side) / 2, cell.y + (cell.height - side) / 2, side, side);
        graphics->drawCheckMarkBox(&square, 1, value.equals(column.toggleOnValue) ? 1 : 0, 0, 4);
        return;
    }
    if (column.type == 2) {
        graphics->drawText(vokString(u" ") + value, &box, 0, 1, 1);
        return;
    }
    if (value.length() == 0)
        return;
    vokString padded = vokString(u" ") + value;
    // Text that does not fit drops the column's alignment and is drawn like the default case, with
    // the leading space.
    if (graphics->getTextWidth(padded) >= cell.width)
        graphics->drawText(padded, &box, 0, 1, 1);
    else if (column.alignment == 2)
        graphics->drawText(value, &box, 2, 1, 1);
    else if (column.alignment == 4)
        graphics->drawText(value, &box, 4, 1, 1);
    else
        graphics->drawText(padded, &box, 0, 1, 1);
}

// Draws over the current cell that paintRows has already painted, using the rectangles and text
// from layoutEditor. Without focus the cell keeps the selection look of its row.
void vokGridBase::paintEditor(vokDrawable* graphics)
{
    if (!m_editorShown)
        return;
    const ListBaseColumn& column = m_columns[m_currentColumn];
    vokRect cell = m_editorRect;
    int focused = hasFocus() ? 1 : 0;
    if (focused)
        fill(graphics, cell, vokColor::white());
    else
        graphics->fillSelectionColor(&cell);
    graphics->setForegroundColor(focused ? vokColor::black() : vokColor::white());
    if (column.type == 4) {
        int side = std::min(cell.width, cell.height) - 3;
        if (side > 0) {
            vokRect square(cell.x + (cell.width - side) / 2, cell.y + (cell.height - side) / 2, side, side);
            graphics->drawCheckMarkBox(&square, 1, m_editorText.equals(column.toggleOnValue) ? 1 : 0, 0, 4);
        }
        return;
    }
    if (column.type == 2) {
        graphics->drawComboField(&cell, m_editorText, 1, 0);
        if (m_listOpen)
            paintChoiceList(graphics, column);
        return;
    }
    vokRect box = m_editorBox;
    graphics->setFont(vokString(u"Courier New"), 10, 0, 0, 0);
    vokString shown = m_editorText.mid(m_firstVisibleChar, m_lastVisibleChar - m_firstVisibleChar + 1);
    int selected = focused && m_textSelected && shown.length() > 0;
    if (selected) {
        // The marking is as wide as the shown text plus 2 pixels, but no wider than the box. It
        // has to be filled before the text is drawn over it.
        vokRect marked(box.x, box.y, std::min(box.width, graphics->getTextWidth(shown) + 2), box.height);
        graphics->fillSelectionColor(&marked);
    }
    graphics->setForegroundColor(focused && !selected ? vokColor::black() : vokColor::white());
    graphics->drawText(shown, &box, 0, 1, 1);
    if (focused) {
        // The caret counts from the first visible character: with the box at 52, first character
        // 3, caret 5 and a width of 8, it stands at 52 + 1 + 16 = 69.
        int x = box.x + 1 + (m_caret - m_firstVisibleChar) * m_charWidth;
        line(graphics, vokColor::black(), x, box.y, x, box.y + box.height);
    }
}

void vokGridBase::paintChoiceList(vokDrawable* graphics, const ListBaseColumn& column)
{
    fill(graphics, m_choiceListRect, vokColor::white());
    // Choices outside this range may hold rectangles from an earlier layout and must not be drawn.
    for (int i = m_firstVisibleChoice; i <= m_lastVisibleChoice; ++i) {
        const CPairValue& choice = column.choices[i];
        vokRect place = choice.rectangle;
        if (i == m_highlightedChoice)
            fill(graphics, place, kHighlightedChoice);
        graphics->setForegroundColor(vokColor::black());
        graphics->drawText(vokString(u" ") + choice.text, &place, 0, 1, 1);
    }
    // Drawn after the choices, because the highlight fill is as wide as the list and would cover
    // the frame.
    outline(graphics, m_choiceListRect, kGrey);
}
