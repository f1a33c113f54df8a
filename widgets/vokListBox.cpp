/*
 * Shows text entries as a one-column list under a shaded title and sorts them when the title is
 * double-clicked. Row numbers are indexes into m_items, so sorting, inserting or removing changes
 * which entry a row number means. paintContent sets m_visibleRows and m_rowRects, and the hit
 * tests read those rectangles, so they answer for the last painting. Selection changes lead to
 * notifySelection, which keeps the current text and value and fires the event.
 */
#include "widgets/vokListBox.h"

#include "framework/ComponentTypes.h"
#include "framework/vokApplication.h"
#include "framework/vokDrawable.h"
#include "framework/vokLanguageDictionary.h"
#include "widgets/TextSelection.h"
#include "widgets/WidgetRepaint.h"

#include <algorithm>

namespace {

constexpr int kMinHeaderHeight = 25;
constexpr int kArrowStripWidth = 16;

}

vokListBox::vokListBoxItem::~vokListBoxItem() = default;

vokListBox::vokListBox()
{
    m_type = kTypeListBox;
    // addItem creates entries with new and hands them to this container; nothing here deletes them
    // singly.
    m_items.ownsItems = 1;
    m_selectionHandler = nullptr;
}

vokListBox::~vokListBox() = default;

int vokListBox::getColumnCount()
{
    return 1;
}

int vokListBox::getRowAt(int x, int y)
{
    for (std::size_t slot = 0; slot < m_rowRects.size(); ++slot) {
        const vokRect& rect = m_rowRects[slot];
        // An empty rectangle marks a slot without an entry. For the others the row is the slot
        // plus the first visible row: slot 3 with first row 10 is row 13.
        if (rect.width != 0 && rect.height != 0 && rect.contains(x, y))
            return getFirstVisibleRow() + static_cast<int>(slot);
    }
    return -1;
}

int vokListBox::getColumnAt(int x, int y)
{
    return getRowAt(x, y) >= 0 ? 0 : -1;
}

// Reports the cells as not editable, in line with setCellText, which refuses changes.
int vokListBox::getCellEditor(int, int, int& editable, int& kind, vokString& mask)
{
    editable = 0;
    kind = 1;
    mask = vokString();
    return 1;
}

int vokListBox::getCellChoices(int, int, std::vector<CPairValue>& choices)
{
    choices.clear();
    return 0;
}

int vokListBox::getToggleValues(int, int, vokString&, vokString&)
{
    return 0;
}

int vokListBox::getCellRect(int row, int, vokRect& rect)
{
    int slot = row - getFirstVisibleRow();
    // The size test is needed besides the row range, because m_rowRects dates from the last
    // painting and may be shorter. The test against the first row rules out a negative slot.
    if (row < getFirstVisibleRow() || row > getLastVisibleRow() || slot >= static_cast<int>(m_rowRects.size()))
        return 0;
    rect = m_rowRects[static_cast<std::size_t>(slot)];
    return 1;
}

int vokListBox::setCellText(int, int, vokString)
{
    return 0;
}

int vokListBox::getCellText(int row, int column, vokString& text)
{
    vokListBoxItem* item = itemAt(row);
    if (!item || column != 0)
        return 0;
    text = item->text;
    return 1;
}

void vokListBox::paintContent(vokDrawable* graphics, vokRect* content)
{
    if (!isShowing() || !graphics || !content)
        return;
    graphics->fillWhite(content);
    graphics->setFont(graphics->getDefaultFontName(), getApplicationFontSize(), 1, 0, 0);
    int headerHeight = std::max(graphics->getTextHeight(u"AAA"), kMinHeaderHeight);
    m_headerRect = vokRect(content->x, content->y, content->width, headerHeight);
    graphics->drawShadedTitle(&m_headerRect, translate(m_title), 0, 0);
    graphics->draw3DFrame(&m_headerRect, 1);

    int rowsTop = m_headerRect.getBottom() + 1;
    vokRect rows(content->x, rowsTop, content->width, content->getBottom() - rowsTop + 1);
    graphics->fillWhite(&rows);
    graphics->setForegroundColor(vokColor::black());
    graphics->setFont(getApplicationFontName(), getApplicationFontSize(), 0, 0, 0);
    // Measured after the switch from the bold title font, since the rows are drawn in this one.
    int rowHeight = graphics->getTextHeight(u"AA");
    // Only whole rows count: 200 pixels at 16 each give 12 rows, and the remaining 8 stay white. A
    // content area lower than the title gives 0.
    m_visibleRows = rowHeight > 0 ? std::max(rows.height, 0) / rowHeight : 0;
    if (static_cast<int>(m_rowRects.size()) != m_visibleRows)
        m_rowRects.assign(static_cast<std::size_t>(std::max(m_visibleRows, 0)), vokRect());
    if (m_visibleRows <= 0)
        return;

    int cursorX = 0;
    int cursorY = 0;
    getCursorPos(cursorX, cursorY);
    int count = getRowCount();
    for (int slot = 0; slot < m_visibleRows; ++slot) {
        vokRect& rowRect = m_rowRects[static_cast<std::size_t>(slot)];
        int row = getFirstVisibleRow() + slot;
        // A slot below the last entry can no longer be hit.
        if (row >= count) {
            rowRect = vokRect();
            continue;
        }
        rowRect = vokRect(rows.x + 1, rows.y + slot * rowHeight, rows.width - 2, rowHeight);
        if (isRowSelected(row)) {
            graphics->fillSelectionColor(&rowRect);
            graphics->setForegroundColor(vokColor::white());
        } else {
            graphics->fillWhite(&rowRect);
            graphics->setForegroundColor(vokColor::black());
        }
        // itemAt is used without a null test here; that rests on row being below getRowCount.
        graphics->drawText(vokString(u" ") + itemAt(row)->text, &rowRect, 0, 1, 1);
        if (rowRect.contains(cursorX, cursorY))
            graphics->drawFocusRect(&rowRect);
    }
    // The arrow appears only once the list has been sorted by the title: down for ascending, up
    // for descending. For a right edge of 199 the strip covers 180 to 195.
    if (m_sortedOnce) {
        vokRect strip(m_headerRect.getRight() - 19, m_headerRect.y, kArrowStripWidth, m_headerRect.height);
        if (m_ascending)
            graphics->drawDownArrow(&strip, vokColor(128, 128, 128), 1);
        else
            graphics->drawUpArrow(&strip, vokColor(128, 128, 128), 1);
    }
    graphics->setForegroundColor(vokColor(92, 92, 92));
    graphics->drawRect(content);
}

int vokListBox::selectionChanged(int oldRow, int)
{
    vokListBoxItem* old = itemAt(oldRow);
    // If the old row has no entry, a default vokString stands for its text.
    notifySelection(old ? old->text : vokString());
    return 1;
}

void vokListBox::notifySelection(const vokString& previousText)
{
    vokListBoxItem* selected = itemAt(getSelectedRow());
    if (!selected)
        return;
    // The current text and value are stored before the test below, so they stay up to date even
    // when no event is fired. That test compares texts alone: moving between two entries with
    // equal texts but different values updates m_currentValue silently.
    m_currentText = selected->text;
    m_currentValue = selected->value;
    if (m_currentText.equals(previousText) || !getParent())
        return;
    fireTextSelection(*this, m_currentText, m_currentValue, previousText);
    markWindowChanged(*this);
}

// Reacts to the title only; a double click on a row does nothing here.
void vokListBox::rowDoubleClicked(MouseEvent& event, int)
{
    if (m_headerRect.width == 0 || m_headerRect.height == 0 || !m_headerRect.contains(event.x, event.y)
        || getRowCount() < 1)
        return;
    // The first sort is ascending and later ones alternate. The direction must be set before
    // sortItems, because compare reads it, and m_sortedOnce must be read before it is set below.
    m_ascending = m_sortedOnce ? (m_ascending ? 0 : 1) : 1;
    sortItems(this);
    m_sortedOnce = 1;
    setFirstVisibleRow(0);
    setSelectedRow(0);
    repaint();
}

int vokListBox::compare(vokObject* a, vokObject* b)
{
    auto* first = dynamic_cast<vokListBoxItem*>(a);
    auto* second = dynamic_cast<vokListBoxItem*>(b);
    if (!first || !second)
        return 0;
    // Descending order comes from swapping the operands, so sortItems needs no notion of
    // direction.
    return m_ascending ? first->text.compare(second->text) : second->text.compare(first->text);
}

void vokListBox::sortItems(vokSortable* sortable)
{
    if (!sortable)
        return;
    // Heap sort over the entries: not stable, so entries with equal texts may change places.
    auto siftDown = [&](int index, int heapSize) {
        for (;;) {
            int child = 2 * index + 1;
            if (child >= heapSize)
                return;
            if (child + 1 < heapSize && sortable->compare(m_items.get(child + 1), m_items.get(child)) > 0)
                ++child;
            if (sortable->compare(m_items.get(child), m_items.get(index)) < 1)
                return;
            m_items.swap(index, child);
            index = child;
        }
    };
    int count = m_items.size();
    // Builds the heap from the last entry that has a child: index 2 for 7 entries. With 0 or 1
    // entries neither loop runs.
    for (int i = count / 2 - 1; i >= 0; --i)
        siftDown(i, count);
    // The greatest entry is at index 0; it goes to the end of the heap, which then shrinks by one
    // and is repaired from the top.
    for (int heapSize = count; heapSize >= 2; --heapSize) {
        m_items.swap(0, heapSize - 1);
        siftDown(0, heapSize - 1);
    }
}

// Returns the index of the new entry. A sorted insert goes before the first greater text, so a
// second B added to A, B, C lands at index 2, after its equal. The result is in order only if the
// entries were already ascending.
int vokListBox::addItem(const vokString& text, const vokString& value, int sorted)
{
    auto* item = new vokListBoxItem;
    item->text = text;
    item->value = value;
    if (sorted) {
        for (int i = 0; i < m_items.size(); ++i) {
            if (m_items.get(i)->text.compare(text) > 0) {
                m_items.insert(i, item);
                repaint();
                return i;
            }
        }
    }
    m_items.add(item);
    repaint();
    return m_items.size() - 1;
}

int vokListBox::getItem(int index, vokString& text, vokString& value)
{
    vokListBoxItem* item = itemAt(index);
    if (!item)
        return 0;
    text = item->text;
    value = item->value;
    return 1;
}

int vokListBox::removeItem(int index)
{
    if (!itemAt(index))
        return 0;
    m_items.remove(index);
    // Must follow the removal, as the number of rows has just changed.
    refreshRowRange();
    return 1;
}

int vokListBox::removeSelectedItem()
{
    if (!itemAt(getSelectedRow()))
        return 0;
    return removeItem(getSelectedRow());
}

void vokListBox::removeAllItems()
{
    m_items.setSize(0);
    // The former first visible row no longer exists once the list is empty, so the view goes back
    // to the top.
    scrollToTop();
}

int vokListBox::clear()
{
    removeAllItems();
    return 1;
}
