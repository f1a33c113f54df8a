/*
 * Draws and edits a list of group rows, each followed directly by its own items, with the typed
 * values kept as text in the rows. Clicks and keys change the selected row, the current column and
 * the visible page, then ask for a repaint. Drawing feeds back into input: it works out how many
 * rows fit and stores the rectangles that clicks are tested against. Typing, Backspace and Delete
 * go through one lookup that decides whether the current cell may be edited. Typing into an item
 * recomputes its amount at once.
 */
#include "widgets/vokGroupItemControl.h"

#include "framework/ComponentTypes.h"
#include "framework/MoneyText.h"
#include "framework/vokDrawable.h"
#include "framework/vokGraphics.h"
#include "framework/vokLanguageDictionary.h"
#include "widgets/WidgetRepaint.h"

#include <algorithm>
#include <cwctype>

namespace {

constexpr int kAlignLeft = 0;
constexpr int kAlignRight = 2;
constexpr int kAlignCentre = 4;
constexpr int kHeaderHeight = 25;
constexpr int kBottomBand = 36;
constexpr int kMinimumRowHeight = 23;

// These names identify columns for setItemValue, setGroupValue and m_currentColumn. They are not
// the drawn titles: UnitPrice is shown as "Unit Price".
const char16_t* const kItem = u"Item";
const char16_t* const kQuantity = u"Quantity";
const char16_t* const kUnitPrice = u"UnitPrice";
const char16_t* const kAmount = u"Amount";

const vokColor kGrey { 128, 128, 128 };

// Both texts are read as doubles, so "3" and "1.50" hand 4.5 to moneyText. Code that changes
// either value has to call this, because drawing shows the stored amount and does not work it out.
void recomputeAmount(vokGroupItemControl::GroupItem& row)
{
    row.amount = moneyText(row.quantity.toDouble() * row.unitPrice.toDouble());
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

constexpr int kControlA = 1;

// Tab stops only at rows with an editable cell: items, and groups without items. A group that
// heads items is passed over.
bool takesTab(const vokGroupItemControl::GroupItem& row)
{
    return !row.isGroup || !row.hasItems;
}

}

vokGroupItemControl::vokGroupItemControl()
{
    m_type = kTypeGroupItem;
}

vokGroupItemControl::~vokGroupItemControl() = default;

void vokGroupItemControl::setTitle(const vokString& text)
{
    m_title = text;
    repaint();
}

void vokGroupItemControl::scrollRowIntoLastPlace(int row)
{
    // Before the first draw the page size is still 0, so the page is left for draw to work out.
    if (m_rowsPerPage <= 0 || (row >= m_firstVisible && row <= m_lastVisible))
        return;
    pageTo(row);
}

void vokGroupItemControl::pageFrom(int first)
{
    m_firstVisible = first;
    // The end is cut at the last row, so a page that starts near the end is short.
    m_lastVisible = std::min(first + m_rowsPerPage - 1, getRowCount() - 1);
}

// Counts the page back from the row: with 10 rows per page, row 14 gives rows 5 to 14. Near the
// top the start is cut at 0, so row 3 gives 0 to 3 until the next draw extends the page from its
// first row.
void vokGroupItemControl::pageTo(int last)
{
    m_lastVisible = last;
    m_firstVisible = std::max(0, last - m_rowsPerPage + 1);
}

// Runs after the selection, the column or the page has changed. The column is checked first,
// because the new row may not be editable in the old one. The text then counts as selected, so the
// next character replaces it.
void vokGroupItemControl::selectionMoved()
{
    prepareCurrentCell();
    m_textSelected = 1;
    repaint();
}

// The new row becomes the selection. A repeated key is not refused; addItem and setGroupValue then
// act on the first group that has it.
int vokGroupItemControl::addGroup(const vokString& key, const vokString& description)
{
    GroupItem group;
    group.isGroup = 1;
    group.key = key;
    group.description = description;
    m_rows.push_back(group);
    m_selected = getRowCount() - 1;
    scrollRowIntoLastPlace(m_selected);
    repaint();
    return 1;
}

int vokGroupItemControl::addItem(const vokString& groupKey, const vokString& itemKey, const vokString& description)
{
    // Groups and items are numbered apart, so an item can carry a group's key: only a group row
    // takes items.
    std::size_t group = 0;
    while (group < m_rows.size() && !(m_rows[group].isGroup && m_rows[group].key.equals(groupKey)))
        ++group;
    if (group == m_rows.size())
        return 0;
    // The item goes behind the group's last item, before the next group or at the end of the list.
    // With rows group, item, group, a new item for the first group lands at index 2. This keeps a
    // group's items directly below it, which removeSelectedRow relies on.
    std::size_t position = group + 1;
    while (position < m_rows.size() && !m_rows[position].isGroup)
        ++position;
    GroupItem item;
    item.key = itemKey;
    item.description = description;
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(position), item);
    // From here on the group's amount cannot be typed, as draw and editableCurrentText both test
    // hasItems.
    m_rows[group].hasItems = 1;
    m_selected = static_cast<int>(position);
    scrollRowIntoLastPlace(m_selected);
    repaint();
    return 1;
}

// Changes the first item with the key and ignores other column names. The amount cannot be set
// this way, since it follows from the two values.
void vokGroupItemControl::setItemValue(const vokString& itemKey, const vokString& columnName, const vokString& value)
{
    bool quantity = columnName.equals(kQuantity);
    if (!quantity && !columnName.equals(kUnitPrice))
        return;
    for (GroupItem& row : m_rows) {
        if (row.isGroup || !row.key.equals(itemKey))
            continue;
        (quantity ? row.quantity : row.unitPrice) = value;
        recomputeAmount(row);
        repaint();
        return;
    }
}

// Unlike typing, this also sets the amount of a group that has items.
void vokGroupItemControl::setGroupValue(const vokString& groupKey, const vokString& columnName, const vokString& value)
{
    if (!columnName.equals(kAmount))
        return;
    for (GroupItem& row : m_rows) {
        if (row.isGroup && row.key.equals(groupKey)) {
            row.amount = value;
            repaint();
            return;
        }
    }
}

// The rows and the selection stay. Amounts are blanked directly instead of being recomputed. The
// answer is that of repaint, so it can be 0 although the values are gone.
int vokGroupItemControl::clearValues()
{
    for (GroupItem& row : m_rows) {
        row.quantity = u"";
        row.unitPrice = u"";
        row.amount = u"";
    }
    return repaint();
}

int vokGroupItemControl::getRowCount()
{
    return static_cast<int>(m_rows.size());
}

// For an index outside the list the numbers and flags come back as 0, while key and description
// keep what the caller passed in.
int vokGroupItemControl::getRow(int index, vokString& key, vokString& description, int& isGroup, int& hasItems,
    int& quantity, double& unitPrice, double& amount)
{
    quantity = 0;
    unitPrice = 0.0;
    amount = 0.0;
    isGroup = 0;
    hasItems = 0;
    if (index < 0 || index >= getRowCount())
        return 0;
    const GroupItem& row = m_rows[static_cast<std::size_t>(index)];
    key = row.key;
    description = row.description;
    isGroup = row.isGroup;
    hasItems = row.hasItems;
    quantity = row.quantity.toInt();
    unitPrice = row.unitPrice.toDouble();
    amount = row.amount.toDouble();
    return 1;
}

int vokGroupItemControl::getSelectedRow(vokString& key, vokString& description, int& isGroup, int& hasItems,
    int& quantity, double& unitPrice, double& amount)
{
    return getRow(m_selected, key, description, isGroup, hasItems, quantity, unitPrice, amount);
}

// The selected index stays as it is, so the row that moves up into the place becomes the
// selection. After the last row is removed the index lies past the end, which is why its users
// check it against the row count.
int vokGroupItemControl::removeSelectedRow()
{
    if (m_selected < 0 || m_selected >= getRowCount())
        return 0;
    const GroupItem& row = m_rows[static_cast<std::size_t>(m_selected)];
    if (row.isGroup && row.hasItems)
        return 0;
    // Noted before the erase, because row refers into the vector and no longer stands for the
    // removed row afterwards.
    bool wasItem = !row.isGroup;
    m_rows.erase(m_rows.begin() + m_selected);
    if (wasItem) {
        // A group whose last item went has no items any more.
        int group = m_selected - 1;
        while (group >= 0 && !m_rows[static_cast<std::size_t>(group)].isGroup)
            --group;
        bool itemAfter = m_selected < getRowCount() && !m_rows[static_cast<std::size_t>(m_selected)].isGroup;
        // The group is empty when it stands directly above the freed place and no item moved up
        // into it. With rows group, item, group, removing row 1 finds group 0 above and a group at
        // 1, so group 0 takes a typed amount again.
        if (group >= 0 && group == m_selected - 1 && !itemAfter)
            m_rows[static_cast<std::size_t>(group)].hasItems = 0;
    }
    repaint();
    return 1;
}

int vokGroupItemControl::getItemCount()
{
    return getRowCount();
}

int vokGroupItemControl::getFirstVisibleItem()
{
    return m_firstVisible;
}

int vokGroupItemControl::getVisibleItemCount()
{
    return m_rowsPerPage;
}

// Puts the row first on the page and pulls the selection onto that page. With 20 rows and 10 per
// page, index 5 shows rows 5 to 14; a selection at 2 moves to 5 and one at 17 moves to 14.
void vokGroupItemControl::scrollToItem(int index)
{
    if (index < 0 || index >= getRowCount())
        return;
    m_firstVisible = index;
    m_lastVisible = std::min(index + m_rowsPerPage - 1, getRowCount() - 1);
    if (m_selected < m_firstVisible)
        m_selected = m_firstVisible;
    else if (m_selected > m_lastVisible)
        m_selected = m_lastVisible;
    repaint();
}

// Besides drawing, this sets the page size and the row and column rectangles that mouse and paging
// keys work with. After an early return they keep their former values.
void vokGroupItemControl::draw(vokDrawable* graphics, vokRect* rect)
{
    if (!isShowing() || !graphics || !rect)
        return;
    m_backgroundColor = vokColor::white();
    m_textColor = vokColor::black();
    m_currentBackgroundColor = vokColor::selectionColor();
    m_currentTextColor = vokColor::white();
    int x = rect->x;
    int y = rect->y;
    int w = rect->width;
    int bottom = y + rect->height - 1;
    graphics->setBackgroundColor(m_backgroundColor);
    graphics->fillRect(rect);

    graphics->setFont(u"Arial", 18, 1, 1, 0);
    vokRect title(x, y, w, graphics->getTextHeight(u"") + 5);
    graphics->setForegroundColor(vokColor::black());
    graphics->drawText(vokString(u"  ") + translate(m_title), &title, kAlignLeft, 1, 1);
    graphics->setForegroundColor(kGrey);
    graphics->drawLine(x, title.getBottom(), x + w - 1, title.getBottom());

    graphics->setFont(u"Arial", 10, 0, 0, 0);
    m_headerRect = vokRect(x + 2, title.getBottom() + 5, w - 4, kHeaderHeight);
    m_separatorRect = vokRect(m_headerRect.x, m_headerRect.getBottom() + 3, m_headerRect.width, 5);
    int rowsTop = m_separatorRect.getBottom() + 3;
    m_rowsRect = vokRect(m_headerRect.x, rowsTop, m_headerRect.width, bottom - kBottomBand - rowsTop + 1);
    // Item gets 47 percent of the width, Quantity and Unit Price 17 percent each, and Amount the
    // rest, including what the integer division drops. A width of 755 gives 354 and 128.
    int p47 = m_headerRect.width * 47 / 100;
    int p17 = m_headerRect.width * 17 / 100;
    int hx = m_headerRect.x;
    int hy = m_headerRect.y;
    m_itemHeader = vokRect(hx + 2, hy, p47 - 4, kHeaderHeight);
    m_quantityHeader = vokRect(hx + p47 + 2, hy, p17 - 4, kHeaderHeight);
    m_unitPriceHeader = vokRect(hx + p47 + p17 + 2, hy, p17 - 4, kHeaderHeight);
    int amountX = hx + p47 + 2 * p17 + 2;
    m_amountHeader = vokRect(amountX, hy, m_rowsRect.getRight() - amountX - 9, kHeaderHeight);
    vokRect shaded(m_quantityHeader.x, hy, m_amountHeader.getRight() - m_quantityHeader.x + 1, kHeaderHeight);
    graphics->drawShadedTitle(&shaded, u"", 0, 0);
    graphics->setForegroundColor(vokColor::black());
    graphics->drawText(u"Quantity", &m_quantityHeader, kAlignCentre, 1, 1);
    graphics->drawText(u"Unit Price", &m_unitPriceHeader, kAlignCentre, 1, 1);
    graphics->drawText(u"Amount", &m_amountHeader, kAlignCentre, 1, 1);
    for (vokRect* cell : { &m_quantityHeader, &m_unitPriceHeader, &m_amountHeader })
        graphics->draw3DFrame(cell, 1);

    graphics->setBackgroundColor(m_backgroundColor);
    graphics->fillRect(&m_rowsRect);
    // The height follows the font set above, with a lower limit. Only whole rows count: an area
    // 240 high with rows of 23 holds 10.
    int rowHeight = std::max(graphics->getTextHeight(u"") + 4, kMinimumRowHeight);
    m_rowsPerPage = m_rowsRect.height > 0 ? m_rowsRect.height / rowHeight : 0;
    int count = getRowCount();
    // Rows may have been removed since the last draw. A first row outside the list goes back to
    // the top, and the last one is worked out anew; it is -1 for an empty list, so the loop does
    // not run.
    if (m_firstVisible < 0 || m_firstVisible >= count)
        m_firstVisible = 0;
    m_lastVisible = std::min(m_firstVisible + m_rowsPerPage - 1, count - 1);
    for (int index = m_firstVisible, k = 0; index <= m_lastVisible; ++index, ++k) {
        GroupItem& row = m_rows[static_cast<std::size_t>(index)];
        int rowY = m_rowsRect.y + 1 + k * rowHeight;
        // Kept for the hit test in mousePressed. Rows off the page keep whatever rectangle they
        // had.
        row.rect = vokRect(m_rowsRect.x, rowY, m_rowsRect.width, rowHeight - 2);
        vokRect description(m_itemHeader.x, rowY, m_itemHeader.width, rowHeight - 2);
        bool selected = index == m_selected;
        graphics->setFont(u"Arial", 10, 1, 0, 0);
        if (selected) {
            graphics->setBackgroundColor(m_currentBackgroundColor);
            graphics->fillRect(&description);
        }
        graphics->setForegroundColor(selected ? m_currentTextColor : m_textColor);
        vokString text = row.isGroup ? vokString(u" ") : vokString().fill(u' ', 9);
        graphics->drawText(text + row.description, &description, kAlignLeft, 1, 1);
        graphics->setFont(u"Arial", 10, 0, 0, 0);
        auto cell = [&](const vokRect& header, const vokString& value, const char16_t* column, int editable) {
            vokRect area(header.x, rowY, header.width, rowHeight - 2);
            drawValueCell(graphics, &area, value, selected && m_currentColumn.equals(column) ? 1 : 0, editable);
        };
        if (row.isGroup) {
            // The editable flags passed here have to agree with editableCurrentText, or a cell
            // would look editable and refuse typing.
            cell(m_amountHeader, row.amount, kAmount, row.hasItems ? 0 : 1);
        } else {
            cell(m_quantityHeader, row.quantity, kQuantity, 1);
            cell(m_unitPriceHeader, row.unitPrice, kUnitPrice, 1);
            cell(m_amountHeader, row.amount, kAmount, 0);
        }
    }
    graphics->draw3DFrame(&m_separatorRect, 1);
    graphics->draw3DFrame(rect, 0);
}

// A cell that is not editable is drawn grey even when it is current. The current editable cell
// gets a caret line at its right edge, and the blank added behind its text makes room for that
// line.
void vokGroupItemControl::drawValueCell(vokDrawable* graphics, vokRect* rect, const vokString& text, int current,
    int editable)
{
    if (!graphics || !rect)
        return;
    if (!editable) {
        graphics->setBackgroundColor(kGrey);
        graphics->fillRect(rect);
        graphics->setForegroundColor(vokColor::white());
        graphics->drawText(text, rect, kAlignRight, 1, 1);
    } else if (!current) {
        graphics->fillWhite(rect);
        graphics->setForegroundColor(vokColor::black());
        graphics->drawText(text, rect, kAlignRight, 1, 1);
    } else {
        graphics->setBackgroundColor(m_currentBackgroundColor);
        graphics->fillRect(rect);
        graphics->setForegroundColor(m_currentTextColor);
        if (m_textSelected && text.length() > 0) {
            // The selected text shows in the cell's colours turned round: typing replaces it.
            int width = graphics->getTextWidth(text);
            int blank = graphics->getTextWidth(u" ");
            // The band is placed from the right, past the blank: with the right edge at 200, a
            // blank of 4 and a text 30 wide, it starts at 165 and is 32 wide.
            vokRect band(rect->getRight() - blank - width - 1, rect->y + 2, width + 2, rect->height - 4);
            graphics->setBackgroundColor(m_currentTextColor);
            graphics->fillRect(&band);
            graphics->setForegroundColor(m_currentBackgroundColor);
        }
        graphics->drawText(text + u' ', rect, kAlignRight, 1, 1);
        int caretX = rect->getRight() - 1;
        graphics->drawLine(caretX, rect->y + 2, caretX, rect->getBottom() - 2);
    }
    graphics->draw3DFrame(rect, 0);
}

// Answers 0 without drawing when the control is hidden, painting is off, a side is zero or there
// are no graphics. Callers change the state first, so a later draw still shows it.
int vokGroupItemControl::repaint()
{
    if (!isShowing() || !isPaintEnabled() || m_width == 0 || m_height == 0 || !getGraphics(this))
        return 0;
    repaintWidget(*this);
    return 1;
}

void vokGroupItemControl::paint()
{
    if (isShowing())
        repaint();
}

// Clears the current column when the selected row cannot be edited there. Going from an item's
// Quantity to a group clears it, for example. Item takes no typing but is kept on either kind of
// row, as a starting point for Tab.
void vokGroupItemControl::prepareCurrentCell()
{
    if (m_selected < 0 || m_selected >= getRowCount()) {
        m_currentColumn = u"";
        return;
    }
    const GroupItem& row = m_rows[static_cast<std::size_t>(m_selected)];
    if (m_currentColumn.equals(kQuantity) || m_currentColumn.equals(kUnitPrice)) {
        if (row.isGroup)
            m_currentColumn = u"";
    } else if (m_currentColumn.equals(kAmount)) {
        if (!row.isGroup || row.hasItems)
            m_currentColumn = u"";
    } else if (!m_currentColumn.equals(kItem)) {
        m_currentColumn = u"";
    }
}

bool vokGroupItemControl::selectionVisible() const
{
    return m_selected >= 0 && m_selected < static_cast<int>(m_rows.size()) && m_selected >= m_firstVisible
        && m_selected <= m_lastVisible;
}

// Typing, Backspace and Delete all ask here first. The row has to be on the page, so a cell out of
// view is not changed. The pointer leads into m_rows and holds only until rows are added or
// removed.
vokString* vokGroupItemControl::editableCurrentText()
{
    if (!selectionVisible())
        return nullptr;
    GroupItem& row = m_rows[static_cast<std::size_t>(m_selected)];
    if (!row.isGroup && m_currentColumn.equals(kQuantity))
        return &row.quantity;
    if (!row.isGroup && m_currentColumn.equals(kUnitPrice))
        return &row.unitPrice;
    if (row.isGroup && !row.hasItems && m_currentColumn.equals(kAmount))
        return &row.amount;
    return nullptr;
}

void vokGroupItemControl::mousePressed(MouseEvent& event)
{
    requestFocus();
    if (m_rows.empty())
        return;
    int hit = -1;
    // The test against getRowCount is needed because m_lastVisible can still count a removed row
    // until the next draw.
    for (int index = m_firstVisible; index <= m_lastVisible && index < getRowCount(); ++index) {
        if (m_rows[static_cast<std::size_t>(index)].rect.contains(event.x, event.y)) {
            hit = index;
            break;
        }
    }
    if (hit < 0)
        return;
    m_selected = hit;
    // The row is already known, so only x is compared. A click between two columns keeps the
    // former column, which selectionMoved then checks against the new row.
    auto spans = [&event](const vokRect& cell) { return event.x >= cell.x && event.x <= cell.getRight(); };
    if (spans(m_itemHeader))
        m_currentColumn = kItem;
    else if (spans(m_quantityHeader))
        m_currentColumn = kQuantity;
    else if (spans(m_unitPriceHeader))
        m_currentColumn = kUnitPrice;
    else if (spans(m_amountHeader))
        m_currentColumn = kAmount;
    selectionMoved();
}

void vokGroupItemControl::mouseDoubleClicked(MouseEvent& event)
{
    mousePressed(event);
}

void vokGroupItemControl::charTyped(KeyEvent& event)
{
    // Handled before the filter below, which would drop this character.
    if (event.key == kControlA && event.ctrl) {
        if (editableCurrentText()) {
            m_textSelected = 1;
            repaint();
        }
        return;
    }
    // Letters are stored in upper case, and after this only A to Z count as letters.
    char16_t c = static_cast<char16_t>(std::towupper(static_cast<wint_t>(event.key & 0xFFFF)));
    bool letter = c >= u'A' && c <= u'Z';
    if (!letter && !isDigit(c) && c != u' ' && c != u'.' && c != u'-')
        return;
    vokString* text = editableCurrentText();
    if (!text)
        return;
    GroupItem& row = m_rows[static_cast<std::size_t>(m_selected)];
    // A price or an amount takes the characters of a number, each as typed, so that a sign or a
    // second point reaches the screen's check instead of being dropped from the value.
    bool numberChar = isDigit(c) || c == u'.' || c == u'-';
    // The pointer tells which cell is being edited: only the quantity also takes letters and
    // spaces.
    if (text != &row.quantity && !numberChar)
        return;
    // The first character replaces a selected text and the following ones are appended: with "12"
    // selected, typing 5 and then 0 gives "50".
    if (m_textSelected)
        *text = vokString();
    m_textSelected = 0;
    *text += c;
    // A group's amount is the typed text itself, so recomputing it would overwrite what was just
    // entered.
    if (!row.isGroup)
        recomputeAmount(row);
    repaint();
}

// With "125" not selected, Backspace leaves "12" and Delete leaves nothing. An empty cell returns
// early, without a repaint.
void vokGroupItemControl::editCurrentText(bool wholeText)
{
    vokString* text = editableCurrentText();
    if (!text || text->length() == 0)
        return;
    // A selected text goes whole, whichever key.
    *text = wholeText || m_textSelected ? vokString() : text->left(text->length() - 1);
    m_textSelected = 0;
    GroupItem& row = m_rows[static_cast<std::size_t>(m_selected)];
    if (!row.isGroup)
        recomputeAmount(row);
    repaint();
}

void vokGroupItemControl::backspaceKeyPressed(KeyEvent&)
{
    editCurrentText(false);
}

void vokGroupItemControl::deleteKeyPressed(KeyEvent&)
{
    editCurrentText(true);
}

// Enter has nothing to store, since each character typed is already in the row.
void vokGroupItemControl::enterKeyPressed(KeyEvent&) { }

int vokGroupItemControl::takesControlCharacters()
{
    return editableCurrentText() ? 1 : 0;
}

// Walks from start in the direction of step to the first row that takes Tab. An item is entered at
// Quantity going forward and at UnitPrice going back, so the cells come in the same order both
// ways. Column, selection and page change only when a row is found.
bool vokGroupItemControl::findTabCell(int start, int step)
{
    for (int index = start; index >= 0 && index < getRowCount(); index += step) {
        const GroupItem& row = m_rows[static_cast<std::size_t>(index)];
        if (!takesTab(row))
            continue;
        if (row.isGroup)
            m_currentColumn = kAmount;
        else
            m_currentColumn = step > 0 ? kQuantity : kUnitPrice;
        m_selected = index;
        if (step > 0) {
            // Going forward the found row ends the new page; going back it starts it.
            if (index > m_lastVisible)
                pageTo(index);
        } else if (index < m_firstVisible) {
            pageFrom(index);
        }
        return true;
    }
    return false;
}

int vokGroupItemControl::tabKeyPressed(KeyEvent& event)
{
    if (!selectionVisible())
        return 0;
    bool forward = !event.shift;
    bool fromItem = m_currentColumn.equals(kItem) || m_currentColumn.length() == 0;
    if (forward && m_currentColumn.equals(kQuantity)) {
        m_currentColumn = kUnitPrice;
    } else if (!forward && m_currentColumn.equals(kUnitPrice)) {
        m_currentColumn = kQuantity;
    } else {
        int step = forward ? 1 : -1;
        // From Item or no column, the selected row's own cell has not been visited yet, so the
        // search includes that row. From a value cell it starts at the neighbouring row.
        int start = fromItem ? m_selected : m_selected + step;
        if (!findTabCell(start, step)) {
            // With no cell left in this direction, the column is cleared and 0 is answered, while
            // the selected row stays.
            m_currentColumn = u"";
            repaint();
            return 0;
        }
    }
    m_textSelected = 1;
    repaint();
    return 1;
}

// Up and Page Up: a visible selection moves up and the page follows it; without one the page
// itself moves.
void vokGroupItemControl::moveUp(int step)
{
    if (selectionVisible() && m_selected > 0) {
        // With rows 5 to 14 on the page and row 7 selected, a step of 10 selects row 0 and the
        // page becomes 0 to 9.
        m_selected = std::max(0, m_selected - step);
        if (m_selected < m_firstVisible)
            pageFrom(m_selected);
    } else if (m_firstVisible > 0) {
        pageFrom(std::max(0, m_firstVisible - step));
    } else {
        return;
    }
    selectionMoved();
}

// Mirrors moveUp, with the page ending on the row reached. With 30 rows, 10 per page and the page
// at 0 to 9, a step of 10 from row 4 selects 14 and shows 5 to 14; with no visible selection the
// page goes to 10 to 19.
void vokGroupItemControl::moveDown(int step)
{
    int last = getRowCount() - 1;
    if (selectionVisible() && m_selected < last) {
        m_selected = std::min(m_selected + step, last);
        if (m_selected > m_lastVisible)
            pageTo(m_selected);
    } else if (m_lastVisible < last) {
        pageTo(std::min(m_lastVisible + step, last));
    } else {
        return;
    }
    selectionMoved();
}

void vokGroupItemControl::upKeyPressed(KeyEvent&)
{
    moveUp(1);
}

void vokGroupItemControl::downKeyPressed(KeyEvent&)
{
    moveDown(1);
}

void vokGroupItemControl::pageUpKeyPressed(KeyEvent&)
{
    // The step is the page size from the last draw.
    moveUp(m_rowsPerPage);
}

void vokGroupItemControl::pageDownKeyPressed(KeyEvent&)
{
    moveDown(m_rowsPerPage);
}

// A selection out of view stays where it is and only the page goes to the top. Nothing happens
// when neither would move.
void vokGroupItemControl::homeKeyPressed(KeyEvent&)
{
    bool moves = selectionVisible() && m_selected > 0;
    if (!moves && m_firstVisible == 0)
        return;
    if (moves)
        m_selected = 0;
    m_firstVisible = 0;
    m_lastVisible = std::min(m_rowsPerPage - 1, getRowCount() - 1);
    selectionMoved();
}

void vokGroupItemControl::endKeyPressed(KeyEvent&)
{
    int n = getRowCount();
    bool moves = selectionVisible() && m_selected < n - 1;
    if (!moves && m_lastVisible >= n - 1)
        return;
    if (moves)
        m_selected = n - 1;
    // The last page is kept full where the list is long enough: 25 rows with 10 per page show rows
    // 15 to 24.
    m_firstVisible = std::max(0, n - m_rowsPerPage);
    m_lastVisible = n - 1;
    selectionMoved();
}

void vokGroupItemControl::focusGained(FocusEvent&)
{
    repaint();
}

void vokGroupItemControl::focusLost(FocusEvent&)
{
    repaint();
}
