#include "reports/vokGridBase.h"

#include "framework/DateHelpers.h"
#include "framework/vokApplication.h"
#include "framework/vokDrawable.h"
#include "framework/vokLanguageDictionary.h"

#include <algorithm>

namespace {

const vokColor kFace(237, 234, 218);
const vokColor kGrey(128, 128, 128);
const vokColor kHighlightedChoice(209, 234, 205);
const vokColor kOuterFrame(92, 92, 92);
constexpr int kMaxChoicesShown = 7;
constexpr int kMinChoiceListWidth = 200;

int bottomOf(const vokRect& rect)
{
    return rect.getBottom();
}

void fill(vokDrawable* graphics, vokRect rect, vokColor color)
{
    (void)graphics->setBackgroundColor(color);
    (void)graphics->fillRect(&rect);
}

void outline(vokDrawable* graphics, vokRect rect, vokColor color)
{
    (void)graphics->setForegroundColor(color);
    (void)graphics->drawRect(&rect);
}

void line(vokDrawable* graphics, vokColor color, int x1, int y1, int x2, int y2)
{
    (void)graphics->setForegroundColor(color);
    (void)graphics->drawLine(x1, y1, x2, y2);
}

}

void vokGridBase::draw(vokDrawable* graphics, vokRect rect)
{
    m_rowRects.clear();
    m_visibleRowCount = 0;
    if (!isShowing() || !graphics || !isPaintEnabled() || rect.width == 0 || rect.height == 0)
        return;
    if (!m_bound && !m_scratchOpen)
        (void)openCacheTable(0);
    fill(graphics, rect, vokColor::white());
    vokRect inner(rect.x + 6, rect.y + 6, rect.width - 12, rect.height - 12);

    int visibleColumns = getVisibleColumnCount();
    m_totalsShown = 0;
    int twoLines = 0;
    for (int i = 0; i < visibleColumns; ++i) {
        if (m_columns[i].keepsTotal)
            m_totalsShown = 1;
        if (m_columns[i].title.contains(u"\n", true))
            twoLines = 1;
    }

    paintTitle(graphics, inner, m_rowsArea);

    (void)graphics->setFont(getApplicationFontName(), 8, 1, 0, 0);
    int lineHeight = graphics->getTextHeight(vokString(u"A")) + 4;
    (void)graphics->setFont(vokString(u"Courier New"), 10, 0, 0, 0);
    int rowHeight = graphics->getTextHeight(vokString(u"A")) + 2;
    int headerHeight = twoLines ? 2 * lineHeight : lineHeight;

    m_scrollBar.layout(&m_rowsArea);
    vokRect bar;
    m_scrollBar.getBounds(&bar);
    m_rowsArea.height -= bar.height + 1;

    int rowCount = getRowCount();
    vokString sample(static_cast<long>(rowCount + 1));
    sample += u"M";
    int numberWidth = std::clamp(graphics->getTextWidth(sample), 30, 80);
    m_rowNumberRect = vokRect(m_rowsArea.x, m_rowsArea.y, numberWidth, m_rowsArea.height);
    m_rowsArea.x += numberWidth - 1;
    m_rowsArea.width -= numberWidth;

    m_headerRect = vokRect(m_rowsArea.x, m_rowsArea.y, m_rowsArea.width, headerHeight);
    int areaBottom = bottomOf(m_rowsArea);
    m_rowsRect = vokRect(m_rowsArea.x, bottomOf(m_headerRect) + 2, m_rowsArea.width, 0);
    m_totalsRect = vokRect();
    if (m_totalsShown) {
        m_totalsRect = vokRect(m_rowsArea.x, areaBottom - (rowHeight + 2), m_rowsArea.width, rowHeight + 2);
        m_rowsRect.height = m_totalsRect.y - m_rowsRect.y + 1;
    } else {
        m_rowsRect.height = areaBottom - m_rowsRect.y + 1;
    }
    if (m_rowsRect.height < 0)
        m_rowsRect.height = 0;
    m_visibleRowCount = rowHeight > 0 ? m_rowsRect.height / rowHeight : 0;
    int spare = m_rowsRect.height - m_visibleRowCount * rowHeight;
    if (spare > 0) {
        m_rowsRect.height = m_visibleRowCount * rowHeight;
        if (m_totalsShown) {
            m_totalsRect.y = m_rowsRect.y + m_rowsRect.height;
            m_totalsRect.height = areaBottom - m_totalsRect.y;
        } else {
            m_headerRect.height += spare;
            m_rowsRect.y += spare;
        }
    }

    if (m_currentRow < 0 || m_currentRow >= rowCount)
        setCurrentCell(0, m_currentColumn);
    if (m_currentRow < m_firstVisibleRow || m_currentRow > m_lastVisibleRow)
        m_firstVisibleRow = std::max(0, m_currentRow - m_visibleRowCount + 1);
    m_lastVisibleRow = std::min(m_firstVisibleRow + m_visibleRowCount - 1, rowCount - 1);

    layoutColumns(graphics);
    drawRows(graphics, rowHeight);

    if (m_totalsShown) {
        (void)graphics->setForegroundColor(vokColor::black());
        for (int i = m_firstVisibleColumn; i <= m_lastVisibleColumn && i < visibleColumns; ++i) {
            if (!m_columns[i].keepsTotal)
                continue;
            vokRect cell(m_columns[i].cellRect.x, m_totalsRect.y, m_columns[i].cellRect.width, m_totalsRect.height);
            (void)graphics->drawText(vokString(m_columns[i].total, 2), &cell, 2, 1, 1);
        }
    }

    for (int i = m_firstVisibleColumn; i <= m_lastVisibleColumn && i < visibleColumns; ++i) {
        const vokRect& cell = m_columns[i].cellRect;
        line(graphics, kGrey, cell.x, m_rowsArea.y, cell.x, areaBottom);
        line(graphics, kGrey, cell.getRight(), m_rowsArea.y, cell.getRight(), areaBottom);
    }
    line(graphics, kGrey, m_headerRect.x, m_headerRect.y, m_headerRect.x + m_headerRect.width, m_headerRect.y);

    drawEditor(graphics, rowHeight);

    m_scrollBar.paint(graphics);
    graphics->drawSunkenBorder(&rect);
    outline(graphics, rect, kOuterFrame);
}

void vokGridBase::layoutColumns(vokDrawable* graphics)
{
    int visibleColumns = getVisibleColumnCount();
    m_lastVisibleColumn = -1;
    if (visibleColumns == 0)
        return;
    long long sum = 0;
    for (int i = 0; i < visibleColumns; ++i)
        sum += m_columns[i].requestedWidth;
    for (int i = 0; i < visibleColumns; ++i)
        m_columns[i].width = sum < 1
            ? m_headerRect.width / visibleColumns
            : static_cast<int>(static_cast<long long>(m_headerRect.width) * m_columns[i].requestedWidth / sum);

    graphics->drawShadedTitle(&m_headerRect, vokString(u""), 0, 0);
    (void)graphics->setFont(getApplicationFontName(), 8, 1, 0, 0);
    int headerRight = m_headerRect.getRight();
    int x = m_headerRect.x;
    for (int i = m_firstVisibleColumn; i < visibleColumns && x < headerRight; ++i) {
        ListBaseColumn& column = m_columns[i];
        m_lastVisibleColumn = i;
        column.cellRect = vokRect(x, m_rowsArea.y, column.width, m_headerRect.height);
        if (i == visibleColumns - 1 && column.cellRect.getRight() < headerRight)
            column.cellRect.width = headerRight - x + 1;
        (void)graphics->setForegroundColor(vokColor::black());
        (void)graphics->drawText(translate(column.title), &column.cellRect, 4, 0, 1);
        graphics->draw3DFrame(&column.cellRect, 1);
        if (column.fieldName.equals(m_sortColumn) && !m_sortColumn.equals(vokString(u""))
            && column.cellRect.width >= 20) {
            vokRect arrow(column.cellRect.getRight() - 19, column.cellRect.y, 16, column.cellRect.height);
            if (m_sortDirection == 'D')
                graphics->drawUpArrow(&arrow, kGrey, 0);
            else
                graphics->drawDownArrow(&arrow, kGrey, 0);
        }
        x = column.cellRect.getRight() + 1;
    }
}

void vokGridBase::drawRows(vokDrawable* graphics, int rowHeight)
{
    (void)graphics->setFont(vokString(u"Courier New"), 10, 0, 0, 0);
    int rowCount = m_rowCount;
    for (int i = 0; i < m_visibleRowCount; ++i) {
        int row = m_firstVisibleRow + i;
        vokRect rowRect(m_rowsRect.x, m_rowsRect.y + i * rowHeight, m_rowsRect.width, rowHeight);
        m_rowRects.push_back(rowRect);
        vokRect number(m_rowNumberRect.x, rowRect.y, m_rowNumberRect.width, rowHeight);
        fill(graphics, number, kFace);
        outline(graphics, number, kGrey);
        fill(graphics, rowRect, row % 2 == 0 ? kFace : vokColor::white());
        if (row < rowCount) {
            int current = row == m_currentRow;
            if (current) {
                (void)graphics->fillSelectionColor(&rowRect);
                fill(graphics, number, kFace);
                outline(graphics, number, vokColor::white());
                graphics->drawRightArrow(&number, vokColor::black(), 1);
            } else {
                (void)graphics->setForegroundColor(vokColor::black());
                (void)graphics->drawText(vokString(static_cast<long>(row + 1)), &number, 4, 1, 1);
            }
            for (int c = m_firstVisibleColumn; c <= m_lastVisibleColumn; ++c) {
                ListBaseColumn& column = m_columns[c];
                vokRect cell(column.cellRect.x, rowRect.y, column.cellRect.width - 1, rowHeight - 1);
                if (current && c == m_currentColumn && hasFocus()) {
                    vokRect frame(column.cellRect.x, rowRect.y, column.cellRect.width - 1, rowHeight - 1);
                    if (c == m_firstVisibleColumn) {
                        frame.x += 1;
                        frame.width = column.cellRect.width - 2;
                    }
                    outline(graphics, frame, vokColor::black());
                }
                drawCell(graphics, column, row, cell, current);
            }
        }
        line(graphics, kGrey, m_rowsRect.x, rowRect.getBottom(), m_rowsRect.x + m_rowsRect.width, rowRect.getBottom());
    }
}

void vokGridBase::drawCell(vokDrawable* graphics, ListBaseColumn& column, int row, const vokRect& cell, int current)
{
    vokString value;
    (void)getCellValue(row, column.fieldName, value);
    (void)graphics->setForegroundColor(current ? vokColor::white() : vokColor::black());
    vokRect box = cell;
    if (column.type == 4) {
        int side = std::min(cell.width, cell.height) - 3;
        if (side <= 0)
            return;
        vokRect square(cell.x + (cell.width - side) / 2, cell.y + (cell.height - side) / 2, side, side);
        graphics->drawCheckMarkBox(&square, 1, value.equals(column.toggleOnValue) ? 1 : 0, 0, 4);
        return;
    }
    if (column.type == 2) {
        vokString text;
        if (!getChoiceText(column.fieldName, value, text))
            text = value;
        (void)graphics->drawText(vokString(u" ") + text, &box, 0, 1, 1);
        return;
    }
    if (column.type == 7 && value.length() == 8)
        value = formatDisplayDate(value);
    if (value.length() == 0)
        return;
    vokString padded = vokString(u" ") + value;
    if (graphics->getTextWidth(padded) >= cell.width)
        (void)graphics->drawText(padded, &box, 0, 1, 1);
    else if (column.alignment == 2)
        (void)graphics->drawText(value, &box, 2, 1, 1);
    else if (column.alignment == 4)
        (void)graphics->drawText(value, &box, 4, 1, 1);
    else
        (void)graphics->drawText(padded, &box, 0, 1, 1);
}

void vokGridBase::drawEditor(vokDrawable* graphics, int rowHeight)
{
    if (!m_cellEditable || m_currentRow < m_firstVisibleRow || m_currentRow > m_lastVisibleRow
        || m_currentColumn < m_firstVisibleColumn || m_currentColumn > m_lastVisibleColumn)
        return;
    std::size_t rowIndex = static_cast<std::size_t>(m_currentRow - m_firstVisibleRow);
    if (rowIndex >= m_rowRects.size())
        return;
    ListBaseColumn& column = m_columns[m_currentColumn];
    const vokRect& rowRect = m_rowRects[rowIndex];
    vokRect cell(column.cellRect.x, rowRect.y, column.cellRect.width, rowRect.height);
    int focused = hasFocus() ? 1 : 0;
    if (focused)
        fill(graphics, cell, vokColor::white());
    else
        (void)graphics->fillSelectionColor(&cell);
    (void)graphics->setForegroundColor(focused ? vokColor::black() : vokColor::white());
    vokString value = currentText();
    if (column.type == 4) {
        int side = std::min(cell.width, cell.height) - 3;
        if (side > 0) {
            vokRect square(cell.x + (cell.width - side) / 2, cell.y + (cell.height - side) / 2, side, side);
            graphics->drawCheckMarkBox(&square, 1, value.equals(column.toggleOnValue) ? 1 : 0, 0, 4);
        }
        return;
    }
    if (column.type == 2) {
        vokString text;
        if (!getChoiceText(column.fieldName, value, text))
            text = value;
        graphics->drawComboField(&cell, text, 1, 0);
        if (m_listOpen)
            drawChoiceList(graphics, column, cell, rowHeight);
        return;
    }
    vokRect box(cell.x + 2, cell.y + 2, cell.width - 4, cell.height - 4);
    (void)graphics->setFont(vokString(u"Courier New"), 10, 0, 0, 0);
    int charWidth = graphics->getTextWidth(vokString(u"M"));
    m_visibleCharCount = charWidth > 0 ? box.width / charWidth : 0;
    int length = value.length();
    if (m_firstVisibleChar < 0 || m_firstVisibleChar >= length)
        m_firstVisibleChar = 0;
    m_lastVisibleChar = std::min(m_firstVisibleChar + m_visibleCharCount - 1, length - 1);
    (void)graphics->setForegroundColor(focused ? vokColor::black() : vokColor::white());
    (void)graphics->drawText(value.mid(m_firstVisibleChar, m_lastVisibleChar - m_firstVisibleChar + 1), &box, 0, 1, 1);
    if (m_caret < m_firstVisibleChar || m_caret > m_lastVisibleChar + 1)
        m_caret = m_lastVisibleChar + 1;
    if (focused) {
        int x = box.x + 1 + (m_caret - m_firstVisibleChar) * charWidth;
        line(graphics, vokColor::black(), x, box.y, x, box.y + box.height);
    }
}

void vokGridBase::drawChoiceList(vokDrawable* graphics, ListBaseColumn& column, const vokRect& cell, int rowHeight)
{
    vokRect list(cell.x, 0, cell.width, 0);
    if (list.width < kMinChoiceListWidth) {
        bool lastColumn = m_currentColumn == m_lastVisibleColumn;
        if (lastColumn) {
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
    fill(graphics, list, vokColor::white());
    int choices = static_cast<int>(column.choices.size());
    if (m_firstVisibleChoice < 0 || m_firstVisibleChoice >= choices)
        m_firstVisibleChoice = 0;
    m_lastVisibleChoice = m_firstVisibleChoice - 1;
    int y = list.y;
    for (int i = m_firstVisibleChoice; i < choices; ++i) {
        vokRect place(list.x, y, list.width, rowHeight);
        if (place.getBottom() > list.getBottom())
            break;
        column.choices[i].rectangle = place;
        m_lastVisibleChoice = i;
        if (i == m_highlightedChoice)
            fill(graphics, place, kHighlightedChoice);
        (void)graphics->setForegroundColor(vokColor::black());
        (void)graphics->drawText(vokString(u" ") + column.choices[i].text, &place, 0, 1, 1);
        y += rowHeight;
    }
    outline(graphics, list, kGrey);
}
