#include "widgets/vokComboBox.h"

#include "framework/Clipboard.h"
#include "framework/ComponentTypes.h"
#include "framework/vokDrawable.h"
#include "framework/vokListHandler.h"
#include "framework/vokWindow.h"
#include "platform/User.h"
#include "widgets/TextSelection.h"
#include "widgets/WidgetRepaint.h"

#include <algorithm>

namespace {

constexpr int kArrowReach = 20;
constexpr int kListWidth = 330;
constexpr int kListMargin = 10;
// Below this many rows under the box, a list opens above it when more rows fit there.
constexpr int kRowsBelowPreferred = 10;
// Letters typed closer together than this spell one start of an entry.
constexpr std::uint64_t kTypeAheadPause = 1000;
constexpr int kWheelNotch = 120;
constexpr int kWheelRows = 3;

char16_t upperCase(char16_t character)
{
    const char16_t text[2] = { character, 0 };
    vokString upper(text);
    return upper.toUpper().charAt(0);
}

}

vokComboBox::vokComboBoxItem::~vokComboBoxItem() = default;

vokComboBox::vokComboBox()
{
    m_type = kTypeComboBox;
    m_selectionHandler = nullptr;
    m_scrollBar.setTarget(this);
}

vokComboBox::~vokComboBox() = default;

const vokComboBox::vokComboBoxItem* vokComboBox::getItem(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return nullptr;
    return &m_items[static_cast<std::size_t>(index)];
}

int vokComboBox::addItem(const vokString& text, const vokString& value, int sorted)
{
    if (text.length() == 0)
        return -1;
    vokComboBoxItem item;
    item.text = text;
    item.value = value;
    int position = static_cast<int>(m_items.size());
    if (sorted) {
        for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
            if (m_items[static_cast<std::size_t>(i)].text.compare(text) > 0) {
                position = i;
                break;
            }
        }
    }
    m_items.insert(m_items.begin() + position, item);
    return position;
}

void vokComboBox::removeAllItems()
{
    m_firstVisible = 0;
    m_lastVisible = -1;
    m_highlighted = 0;
    m_selectedText = vokString();
    m_selectedValue = vokString();
    m_selectedIndex = -1;
    m_typeAheadChar = -1;
    m_typeAheadIndex = -1;
    m_items.clear();
    repaint();
}

vokString vokComboBox::getSelectedText()
{
    return m_selectedIndex < 0 ? vokString() : m_selectedText;
}

int vokComboBox::getSelectedText(vokString& out)
{
    if (m_selectedIndex < 0)
        return 0;
    out = m_selectedText;
    return 1;
}

vokString vokComboBox::getSelectedValue()
{
    return m_selectedIndex < 0 ? vokString() : m_selectedValue;
}

int vokComboBox::getSelectedValue(vokString& out)
{
    if (m_selectedIndex < 0)
        return 0;
    out = m_selectedValue;
    return 1;
}

void vokComboBox::setSelectedIndex(int index)
{
    if (index == m_selectedIndex || index < 0 || index >= getItemCount())
        return;
    vokString oldText = m_selectedText;
    const vokComboBoxItem& item = m_items[static_cast<std::size_t>(index)];
    m_selectedText = item.text;
    m_selectedValue = item.value;
    m_selectedIndex = m_highlighted = index;
    fireTextSelection(*this, m_selectedText, m_selectedValue, oldText);
}

int vokComboBox::findText(const vokString& text)
{
    if (text.length() == 0)
        return -1;
    for (int i = 0; i < getItemCount(); ++i) {
        if (m_items[static_cast<std::size_t>(i)].text.equals(text))
            return i;
    }
    return -1;
}

void vokComboBox::clearSelection()
{
    m_selectedText = vokString();
    m_selectedValue = vokString();
    m_selectedIndex = -1;
    repaint();
}

int vokComboBox::selectText(const vokString& text)
{
    if (text.length() == 0) {
        clearSelection();
        return 1;
    }
    int index = findText(text);
    if (index < 0)
        return 0;
    return selectIndex(index);
}

int vokComboBox::selectValue(const vokString& value)
{
    if (value.length() == 0) {
        clearSelection();
        return 1;
    }
    for (int i = 0; i < getItemCount(); ++i) {
        if (m_items[static_cast<std::size_t>(i)].value.equals(value))
            return selectIndex(i);
    }
    return 0;
}

int vokComboBox::selectIndex(int index)
{
    if (index < 0 || index >= getItemCount()) {
        clearSelection();
        return 0;
    }
    setSelectedIndex(index);
    repaint();
    markWindowChanged(*this);
    return 1;
}

void vokComboBox::setAddButton(int flag)
{
    m_plusButtonVisible = flag ? 1 : 0;
}

void vokComboBox::scrollToItem(int index)
{
    m_firstVisible = index;
    repaint();
}

void vokComboBox::layoutList()
{
    m_rowsPerPage = 0;
    m_listRect = vokRect();
    int count = getItemCount();
    if (m_rowHeight <= 0 || count == 0)
        return;
    vokWindow* window = getWindow();
    int clientWidth = window ? window->getClientWidth() : 0;
    int clientHeight = window ? window->getClientHeight() : 0;
    // The list is as wide as the box, at least kListWidth, and no wider than the window; it
    // starts under the box and moves left as far as it must to end inside the window.
    int listWidth = std::max(m_boxRect.width, kListWidth);
    int listX = m_boxRect.x;
    if (clientWidth > 0 && listWidth > m_boxRect.width) {
        listWidth = std::max(std::min(listWidth, clientWidth), m_boxRect.width);
        listX = std::max(std::min(listX, clientWidth - listWidth), 0);
    }
    int bottom = m_boxRect.getBottom();
    // A box closer to the window's edge than the margin has no room on that side.
    int rowsAbove = std::clamp((m_boxRect.y - kListMargin) / m_rowHeight, 0, count);
    int rowsBelow = std::clamp((clientHeight - bottom - kListMargin) / m_rowHeight, 0, count);

    bool above = count > rowsBelow && rowsBelow < kRowsBelowPreferred && rowsBelow < rowsAbove;
    if (above) {
        int height = rowsAbove * m_rowHeight;
        m_listRect = vokRect(listX, m_boxRect.y - height, listWidth, height);
        m_rowsPerPage = rowsAbove < count ? rowsAbove - 1 : rowsAbove;
    } else {
        m_listRect = vokRect(listX, bottom, listWidth, rowsBelow * m_rowHeight);
        m_rowsPerPage = rowsBelow < count ? rowsBelow - 1 : rowsBelow;
    }
    // A paged list's rows end above its bar, which may be taller than a row. Each row starts on
    // the last line of the one before.
    if (m_rowsPerPage < count && m_rowHeight > 1) {
        m_scrollBar.layout(&m_listRect);
        vokRect bar;
        m_scrollBar.getBounds(&bar);
        if (bar.height > 0)
            m_rowsPerPage = std::min(m_rowsPerPage, (bar.y - m_listRect.y - 1) / (m_rowHeight - 1));
    }
    // Without room for a single row the list has no page to move by, in either direction.
    m_rowsPerPage = std::max(m_rowsPerPage, 0);
    // The bounds cover box and list.
    m_x = std::min(m_boxRect.x, listX);
    m_width = std::max(m_boxRect.getRight(), m_listRect.getRight()) - m_x + 1;
    m_y = above ? m_listRect.y : m_boxRect.y;
    m_height = m_boxRect.height + m_listRect.height;
}

void vokComboBox::showList(int open)
{
    vokWindow* window = getWindow();
    if (open) {
        m_listOpen = 1;
        layoutList();
        // The list opens at the selected entry, highlighted, with as many entries after it as fit.
        if (m_selectedIndex >= 0 && m_selectedIndex < getItemCount()) {
            m_highlighted = m_selectedIndex;
            int last = std::max(getItemCount() - std::max(m_rowsPerPage, 1), 0);
            m_firstVisible = std::clamp(m_selectedIndex, 0, last);
        }
        if (window)
            window->setPopup(this, vokRect(m_x, m_y, m_width, m_height));
        repaint();
        return;
    }
    // A closed list already has the box's bounds; those may be newer than the box of the last
    // draw, after a layout.
    if (m_listOpen) {
        m_x = m_boxRect.x;
        m_y = m_boxRect.y;
        m_width = m_boxRect.width;
        m_height = m_boxRect.height;
    }
    m_listOpen = 0;
    if (window) {
        window->closePopup();
        window->paint();
    }
}

void vokComboBox::repaint()
{
    repaintWidget(*this);
}

void vokComboBox::paint()
{
    if (isShowing())
        repaint();
}

void vokComboBox::draw(vokDrawable* graphics, vokRect* rect)
{
    if (!isShowing() || !graphics || !rect)
        return;
    if (!m_listOpen)
        m_boxRect = *rect;
    graphics->setFont(graphics->getDefaultFontName(), graphics->getDefaultFontSize(), 0, 0, 0);
    bool focused = hasFocus();
    if (!isEnabled()) {
        graphics->fillDisabledColor(&m_boxRect);
        graphics->setForegroundColor(vokColor::disabledTextColor());
    } else if (focused) {
        graphics->fillSelectionColor(&m_boxRect);
        graphics->setForegroundColor(vokColor::white());
    } else {
        graphics->fillWhite(&m_boxRect);
        graphics->setForegroundColor(vokColor::black());
    }
    m_rowHeight = graphics->getTextHeight(u"AAA");
    graphics->drawComboField(&m_boxRect, m_selectedText, isEnabled(), focused ? 1 : 0);

    int arrowX = std::max(m_boxRect.getRight() - kArrowReach, m_boxRect.x);
    m_arrowRect = vokRect(arrowX, m_boxRect.y, m_boxRect.getRight() - arrowX + 1, m_boxRect.height);
    if (m_plusButtonVisible) {
        m_plusButtonRect = vokRect(m_arrowRect.x - m_arrowRect.width, m_boxRect.y + 1, m_arrowRect.width,
            m_boxRect.height - 2);
        graphics->drawButton(&m_plusButtonRect, u"+", 1, 0, 0, 1, vokString(), 0, vokColor::black(),
            vokColor::white());
    } else {
        m_plusButtonRect.height = 0;
    }
    if (m_listOpen)
        drawList(graphics);
}

void vokComboBox::drawList(vokDrawable* graphics)
{
    int cursorX = 0;
    int cursorY = 0;
    getCursorPos(cursorX, cursorY);
    int count = getItemCount();
    m_lastVisible = std::min(m_firstVisible + m_rowsPerPage - 1, count - 1);
    graphics->fillWhite(&m_listRect);
    graphics->setForegroundColor(vokColor::black());
    bool paged = m_rowsPerPage < count;
    if (paged)
        m_scrollBar.layout(&m_listRect);

    vokRect row(m_listRect.x + 2, m_listRect.y, m_listRect.width - 3, m_rowHeight);
    for (int i = std::max(m_firstVisible, 0); i <= m_lastVisible; ++i) {
        vokComboBoxItem& item = m_items[static_cast<std::size_t>(i)];
        item.rect = row;
        if (i == m_highlighted) {
            graphics->fillSelectionColor(&row);
            graphics->setForegroundColor(vokColor::white());
        } else {
            graphics->setForegroundColor(vokColor::black());
        }
        if (row.contains(cursorX, cursorY))
            graphics->drawFocusRect(&row);
        graphics->drawText(vokString(u" ") + item.text, &row, 0, 1, 1);
        row.y = row.getBottom();
    }
    graphics->setForegroundColor(vokColor::black());
    if (paged)
        m_scrollBar.paint(graphics);
    graphics->setForegroundColor(vokColor(92, 92, 92));
    graphics->drawRect(&m_listRect);
}

void vokComboBox::mousePressed(MouseEvent& event)
{
    if (!isEnabled() || !isShowing())
        return;
    requestFocus();
    int count = getItemCount();
    if (m_listOpen && m_rowsPerPage < count && m_scrollBar.handlePress(&event)) {
        repaint();
        return;
    }
    if (m_plusButtonVisible && m_plusButtonRect.contains(event.x, event.y)) {
        if (m_listHandler)
            m_listHandler->plusButtonPressed(this);
        return;
    }
    if (!m_listOpen) {
        showList(1);
        return;
    }
    for (int i = std::max(m_firstVisible, 0); i <= m_lastVisible && i < count; ++i) {
        if (m_items[static_cast<std::size_t>(i)].rect.contains(event.x, event.y)) {
            chooseIndex(i);
            break;
        }
    }
    showList(0);
}

void vokComboBox::mouseReleased(MouseEvent&)
{
    if (m_rowsPerPage < getItemCount()) {
        m_scrollBar.stopAutoRepeat();
        repaint();
    }
}

void vokComboBox::mouseDoubleClicked(MouseEvent& event)
{
    mousePressed(event);
}

void vokComboBox::pullHighlightIntoView()
{
    if (m_highlighted < 0)
        m_highlighted = 0;
    if (m_highlighted < m_firstVisible)
        m_firstVisible = m_highlighted;
    if (m_highlighted > m_lastVisible)
        showHighlightAtBottom();
}

// Until the list has been opened no row fits (rowsPerPage 0); the row window then counts one
// row, so that it never starts past the highlight and an opened list shows it.
void vokComboBox::showHighlightAtBottom()
{
    m_lastVisible = m_highlighted;
    m_firstVisible = std::max(m_highlighted - std::max(m_rowsPerPage, 1) + 1, 0);
}

void vokComboBox::selectHighlighted()
{
    chooseIndex(m_highlighted);
    repaint();
}

void vokComboBox::chooseIndex(int index)
{
    int before = m_selectedIndex;
    setSelectedIndex(index);
    if (m_selectedIndex != before)
        markWindowChanged(*this);
}

void vokComboBox::upKeyPressed(KeyEvent&)
{
    pullHighlightIntoView();
    if (m_highlighted >= 1) {
        --m_highlighted;
        if (m_highlighted < m_firstVisible)
            m_firstVisible = m_highlighted;
    }
    selectHighlighted();
}

void vokComboBox::downKeyPressed(KeyEvent&)
{
    if (!isEnabled() || !isShowing())
        return;
    pullHighlightIntoView();
    if (m_highlighted < getItemCount() - 1) {
        ++m_highlighted;
        if (m_highlighted > m_lastVisible)
            showHighlightAtBottom();
    }
    selectHighlighted();
}

void vokComboBox::pageUpKeyPressed(KeyEvent&)
{
    if (!isEnabled() || !isShowing())
        return;
    pullHighlightIntoView();
    if (m_highlighted >= 1) {
        m_highlighted = std::max(m_highlighted - m_rowsPerPage, 0);
        if (m_highlighted < m_firstVisible)
            m_firstVisible = m_highlighted;
    }
    selectHighlighted();
}

void vokComboBox::pageDownKeyPressed(KeyEvent&)
{
    if (!isEnabled() || !isShowing())
        return;
    pullHighlightIntoView();
    int count = getItemCount();
    if (m_highlighted < count - 1) {
        m_highlighted = std::min(m_highlighted + m_rowsPerPage, count - 1);
        if (m_highlighted > m_lastVisible)
            showHighlightAtBottom();
    }
    selectHighlighted();
}

void vokComboBox::homeKeyPressed(KeyEvent&)
{
    pullHighlightIntoView();
    if (m_highlighted != 0)
        m_highlighted = m_firstVisible = 0;
    selectHighlighted();
}

void vokComboBox::endKeyPressed(KeyEvent&)
{
    pullHighlightIntoView();
    int count = getItemCount();
    if (count > 0 && m_highlighted != count - 1) {
        m_highlighted = m_lastVisible = count - 1;
        m_firstVisible = std::max(count - std::max(m_rowsPerPage, 1), 0);
    }
    selectHighlighted();
}

void vokComboBox::enterKeyPressed(KeyEvent&)
{
    if (!m_listOpen)
        return;
    if (m_highlighted >= 0 && m_highlighted < getItemCount())
        chooseIndex(m_highlighted);
    showList(0);
}

int vokComboBox::tabKeyPressed(KeyEvent& event)
{
    enterKeyPressed(event);
    return 0;
}

void vokComboBox::escapeKeyPressed(KeyEvent&)
{
    if (m_listOpen)
        showList(0);
}

void vokComboBox::f4KeyPressed(KeyEvent&)
{
    if (!isEnabled() || !isShowing())
        return;
    showList(m_listOpen ? 0 : 1);
}

// Letters typed one after another without a pause spell the start of an entry ("N", "Y" selects
// NY, not NC); a letter that makes a start no entry has, or one after a pause, starts anew and
// selects the next entry beginning with it (the same letter again steps through those entries).
void vokComboBox::charTyped(KeyEvent& event)
{
    if (!isEnabled() || !isShowing() || !isPrintableChar(event.key))
        return;
    if (m_listOpen)
        showList(0);
    char16_t typed = upperCase(static_cast<char16_t>(event.key));
    std::uint64_t now = plat::GetTickCount();
    if (m_typedPrefix.length() > 0 && now - m_typedAt <= kTypeAheadPause) {
        vokString prefix = m_typedPrefix + typed;
        int found = findPrefix(prefix);
        if (found >= 0) {
            m_typedPrefix = prefix;
            m_typedAt = now;
            m_typeAheadChar = -1;
            m_typeAheadIndex = found;
            takeTypedEntry(found);
            return;
        }
    }
    int count = getItemCount();
    int start = 0;
    if (event.key == m_typeAheadChar && m_typeAheadIndex >= 0 && m_typeAheadIndex < count)
        start = m_typeAheadIndex + 1;
    if (start >= count)
        start = 0;
    m_typeAheadIndex = start;
    for (int i = start; i < count; ++i) {
        const vokString& text = m_items[static_cast<std::size_t>(i)].text;
        if (text.length() > 0 && upperCase(text.charAt(0)) == typed) {
            m_typeAheadIndex = i;
            takeTypedEntry(i);
            break;
        }
    }
    m_typeAheadChar = event.key;
    m_typedPrefix = vokString(u"") + typed;
    m_typedAt = now;
}

int vokComboBox::findPrefix(const vokString& prefix)
{
    for (int i = 0; i < getItemCount(); ++i) {
        vokString text = m_items[static_cast<std::size_t>(i)].text;
        if (text.length() >= prefix.length() && text.left(prefix.length()).toUpper().equals(prefix))
            return i;
    }
    return -1;
}

void vokComboBox::takeTypedEntry(int index)
{
    setSelectedIndex(index);
    markWindowChanged(*this);
    repaint();
}

// An open list scrolls three entries a notch; the selection stays.
void vokComboBox::mouseWheel(MouseEvent& event)
{
    if (!m_listOpen || !isEnabled() || !isShowing())
        return;
    int sum = event.wheelDelta + m_wheelRemainder;
    int notches = sum / kWheelNotch;
    m_wheelRemainder = sum - notches * kWheelNotch;
    int last = std::max(getItemCount() - std::max(m_rowsPerPage, 1), 0);
    int first = std::clamp(m_firstVisible - notches * kWheelRows, 0, last);
    if (first == m_firstVisible)
        return;
    m_firstVisible = first;
    repaint();
}

void vokComboBox::focusGained(FocusEvent&)
{
    if (isEnabled() && isShowing())
        repaint();
}

void vokComboBox::focusLost(FocusEvent&)
{
    if (isEnabled() && isShowing())
        showList(0);
}

void vokComboBox::sizeChanged()
{
    showList(0);
}
