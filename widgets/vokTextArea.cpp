#include "widgets/vokTextArea.h"

#include "framework/Clipboard.h"
#include "framework/ComponentTypes.h"
#include "framework/Event.h"
#include "framework/vokDrawable.h"
#include "framework/vokGraphics.h"
#include "platform/User.h"
#include "widgets/EditMenu.h"
#include "widgets/WidgetRepaint.h"

#include <algorithm>

namespace {

constexpr char16_t kLineFeed = 10;
constexpr char16_t kReturn = 13;
constexpr char16_t kTab = 9;
constexpr char16_t kControlA = 1;
constexpr char16_t kControlC = 3;
constexpr char16_t kControlV = 22;

bool isLineBreak(char16_t c)
{
    return c == kLineFeed || c == kReturn;
}

}

vokTextArea::vokTextArea()
{
    m_type = kTypeTextArea;
    m_lines.emplace_back();
    m_pagingBar.setTarget(this);
}

vokTextArea::~vokTextArea() = default;

void vokTextArea::splitLines(std::vector<vokString>& lines, const vokString& text)
{
    lines.clear();
    vokString current;
    bool afterBreak = false;
    for (int i = 0; i < text.length(); ++i) {
        char16_t c = text.charAt(i);
        if (isLineBreak(c)) {
            if (!afterBreak)
                lines.push_back(current);
            current = u"";
            afterBreak = true;
            continue;
        }
        afterBreak = false;
        if (c == kTab)
            current += u"    ";
        else
            current += c;
    }
    if (current.length() > 0)
        lines.push_back(current);
}

vokString vokTextArea::getLine(int index) const
{
    if (index < 0 || index >= getLineCount())
        return vokString();
    return m_lines[static_cast<std::size_t>(index)];
}

int vokTextArea::lineLength(int line) const
{
    return getLine(line).length();
}

bool vokTextArea::hasCaretLine() const
{
    return m_caret.line >= 0 && m_caret.line < getLineCount();
}

void vokTextArea::setText(const vokString& text)
{
    splitLines(m_lines, text);
    if (m_lines.empty())
        m_lines.emplace_back();
    m_caret = TextPosition {};
    m_firstVisibleLine = 0;
    m_firstVisibleColumn = 0;
    m_lastVisibleLine = -1;
    m_selecting = 0;
    repaint();
}

int vokTextArea::getText(vokString& text)
{
    text = u"";
    for (const vokString& line : m_lines) {
        text += line;
        text += kLineFeed;
    }
    return text.length();
}

bool vokTextArea::hasSelection() const
{
    return m_selecting && m_selectionStart < m_selectionEnd;
}

int vokTextArea::getSelectedText(vokString& text)
{
    text = u"";
    if (!hasSelection())
        return 0;
    const TextPosition& start = m_selectionStart;
    const TextPosition& end = m_selectionEnd;
    if (start.line == end.line) {
        text = getLine(start.line).mid(start.column, end.column - start.column);
        return text.length();
    }
    text = getLine(start.line).mid(start.column, -1);
    for (int line = start.line + 1; line < end.line; ++line) {
        text += kLineFeed;
        text += getLine(line);
    }
    text += kLineFeed;
    text += getLine(end.line).left(end.column);
    return text.length();
}

void vokTextArea::scrollColumnsToCaret()
{
    m_firstVisibleColumn = std::max(m_caret.column - m_visibleColumnCount + 1, 0);
}

void vokTextArea::keepCaretColumnVisible()
{
    if (m_caret.column < m_firstVisibleColumn)
        m_firstVisibleColumn = m_caret.column;
    else if (m_caret.column > m_firstVisibleColumn + m_visibleColumnCount - 1)
        scrollColumnsToCaret();
}

void vokTextArea::startSelection()
{
    m_selecting = 0;
    if (hasCaretLine() && m_caret.column >= 0 && m_caret.column <= lineLength(m_caret.line)) {
        m_selecting = 1;
        m_anchor = m_caret;
        m_selectionStart = m_caret;
        m_selectionEnd = m_caret;
    }
}

void vokTextArea::updateSelection()
{
    if (!m_selecting || !hasCaretLine())
        return;
    m_selectionStart = std::min(m_anchor, m_caret);
    m_selectionEnd = std::max(m_anchor, m_caret);
}

bool vokTextArea::isSelected(int line, int column) const
{
    TextPosition at { line, column };
    return m_selecting && m_selectionStart <= at && at < m_selectionEnd;
}

int vokTextArea::deleteSelection()
{
    if (!hasSelection())
        return 0;
    int count = getLineCount();
    TextPosition start = m_selectionStart;
    TextPosition end = m_selectionEnd;
    if (start.line < 0 || end.line >= count)
        return 0;
    vokString& first = m_lines[static_cast<std::size_t>(start.line)];
    vokString rest = getLine(end.line).mid(end.column, -1);
    first = first.left(start.column) + rest;
    m_lines.erase(m_lines.begin() + start.line + 1, m_lines.begin() + end.line + 1);
    if (m_lines.empty())
        m_lines.emplace_back();
    m_caret = start;
    m_firstVisibleLine = std::min(m_firstVisibleLine, m_caret.line);
    scrollColumnsToCaret();
    m_selecting = 0;
    repaint();
    return 1;
}

void vokTextArea::selectAll()
{
    if (m_lines.empty())
        return;
    m_caret = TextPosition {};
    startSelection();
    m_caret = TextPosition { getLineCount() - 1, lineLength(getLineCount() - 1) };
    updateSelection();
    m_firstVisibleLine = std::max(m_caret.line - m_visibleLineCount + 1, 0);
    scrollColumnsToCaret();
    repaint();
}

void vokTextArea::copy()
{
    vokString text;
    if (getSelectedText(text) == 0)
        getText(text);
    setClipboardText(text);
}

void vokTextArea::paste()
{
    vokString text;
    getClipboardText(text);
    if (text.length() > 0)
        insertText(text);
}

void vokTextArea::insertText(const vokString& text)
{
    if (text.length() == 0)
        return;
    deleteSelection();
    std::vector<vokString> inserted;
    splitLines(inserted, text);
    if (!inserted.empty() && hasCaretLine()) {
        vokString& line = m_lines[static_cast<std::size_t>(m_caret.line)];
        int column = std::clamp(m_caret.column, 0, line.length());
        vokString tail = line.mid(column, -1);
        line = line.left(column) + inserted.front();
        m_lines.insert(m_lines.begin() + m_caret.line + 1, inserted.begin() + 1, inserted.end());
        m_lines[static_cast<std::size_t>(m_caret.line) + inserted.size() - 1] += tail;
    }
    if (m_lines.empty())
        m_lines.emplace_back();
    repaint();
}

template <class Move>
void vokTextArea::moveKey(KeyEvent& event, bool updatesSelection, Move move)
{
    if (!hasCaretLine())
        return;
    if (event.shift && !m_selecting)
        startSelection();
    TextPosition before = m_caret;
    int firstLine = m_firstVisibleLine;
    int firstColumn = m_firstVisibleColumn;
    move();
    if (event.shift && updatesSelection)
        updateSelection();
    if (m_caret != before || firstLine != m_firstVisibleLine || firstColumn != m_firstVisibleColumn)
        repaint();
    if (!event.shift)
        m_selecting = 0;
}

template <class Edit>
void vokTextArea::editKey(KeyEvent& event, Edit edit)
{
    if (!hasCaretLine())
        return;
    if (event.shift && !m_selecting)
        startSelection();
    // A new line or a deleted character changes the window's entries as typing does.
    std::vector<vokString> before = m_lines;
    edit();
    if (!std::equal(before.begin(), before.end(), m_lines.begin(), m_lines.end(),
            [](const vokString& a, const vokString& b) { return a.equals(b); }))
        markWindowChanged(*this);
    repaint();
    if (!event.shift)
        m_selecting = 0;
}

void vokTextArea::afterVerticalMove()
{
    m_caret.column = std::min(m_caret.column, lineLength(m_caret.line));
    if (m_caret.column < m_firstVisibleColumn)
        scrollColumnsToCaret();
}

void vokTextArea::upKeyPressed(KeyEvent& event)
{
    moveKey(event, true, [this] {
        if (m_caret.line <= 0)
            return;
        --m_caret.line;
        m_firstVisibleLine = std::min(m_firstVisibleLine, m_caret.line);
        afterVerticalMove();
    });
}

void vokTextArea::downKeyPressed(KeyEvent& event)
{
    moveKey(event, true, [this] {
        if (m_caret.line >= getLineCount() - 1)
            return;
        ++m_caret.line;
        if (m_caret.line > m_lastVisibleLine)
            ++m_firstVisibleLine;
        afterVerticalMove();
    });
}

void vokTextArea::pageUpKeyPressed(KeyEvent& event)
{
    moveKey(event, true, [this] {
        if (m_caret.line <= 0)
            return;
        m_caret.line = std::max(m_caret.line - m_visibleLineCount, 0);
        m_firstVisibleLine = std::min(m_firstVisibleLine, m_caret.line);
        afterVerticalMove();
    });
}

void vokTextArea::pageDownKeyPressed(KeyEvent& event)
{
    moveKey(event, true, [this] {
        if (m_caret.line >= getLineCount() - 1)
            return;
        m_caret.line = std::min(m_caret.line + m_visibleLineCount, getLineCount() - 1);
        m_firstVisibleLine = std::max(m_caret.line - m_visibleLineCount + 1, 0);
        afterVerticalMove();
    });
}

void vokTextArea::homeKeyPressed(KeyEvent& event)
{
    bool toStart = event.ctrl;
    moveKey(event, !toStart, [this, toStart] {
        if (toStart) {
            m_caret = TextPosition {};
            m_firstVisibleLine = 0;
            m_firstVisibleColumn = 0;
            m_lastVisibleLine = -1;
        } else if (m_caret.column > 0) {
            m_caret.column = 0;
            m_firstVisibleColumn = 0;
        }
    });
}

void vokTextArea::endKeyPressed(KeyEvent& event)
{
    bool toEnd = event.ctrl;
    moveKey(event, !toEnd, [this, toEnd] {
        if (toEnd) {
            m_caret.line = getLineCount() - 1;
            m_firstVisibleLine = std::max(m_caret.line - m_visibleLineCount + 1, 0);
            m_caret.column = lineLength(m_caret.line);
            scrollColumnsToCaret();
        } else if (m_caret.column < lineLength(m_caret.line)) {
            m_caret.column = lineLength(m_caret.line);
            scrollColumnsToCaret();
        }
    });
}

void vokTextArea::moveCaretLeft()
{
    if (m_caret.column > 0) {
        --m_caret.column;
        m_firstVisibleColumn = std::min(m_firstVisibleColumn, m_caret.column);
    } else if (m_caret.line > 0) {
        --m_caret.line;
        m_caret.column = lineLength(m_caret.line);
        m_firstVisibleLine = std::min(m_firstVisibleLine, m_caret.line);
        if (m_caret.column > m_firstVisibleColumn + m_visibleColumnCount - 1)
            scrollColumnsToCaret();
    }
}

void vokTextArea::moveCaretRight()
{
    if (m_caret.column < lineLength(m_caret.line)) {
        ++m_caret.column;
        if (m_caret.column > m_firstVisibleColumn + m_visibleColumnCount - 1)
            ++m_firstVisibleColumn;
    } else if (m_caret.line < getLineCount() - 1) {
        ++m_caret.line;
        m_caret.column = 0;
        if (m_caret.line > m_lastVisibleLine)
            ++m_firstVisibleLine;
        m_firstVisibleColumn = 0;
    }
}

void vokTextArea::wordLeft()
{
    if (m_caret.column == 0) {
        if (m_caret.line == 0)
            return;
        do {
            --m_caret.line;
            m_caret.column = lineLength(m_caret.line);
        } while (m_caret.column == 0 && m_caret.line > 0);
        m_firstVisibleLine = std::min(m_firstVisibleLine, m_caret.line);
        if (m_caret.column == 0)
            return;
    }
    vokString line = getLine(m_caret.line);
    int i = std::min(m_caret.column, line.length()) - 1;
    while (i >= 0 && line.charAt(i) == u' ')
        --i;
    while (i >= 0 && line.charAt(i) != u' ')
        --i;
    m_caret.column = i + 1;
    keepCaretColumnVisible();
}

void vokTextArea::wordRight()
{
    if (m_caret.column >= lineLength(m_caret.line)) {
        if (m_caret.line >= getLineCount() - 1)
            return;
        do {
            ++m_caret.line;
            m_caret.column = 0;
        } while (lineLength(m_caret.line) == 0 && m_caret.line < getLineCount() - 1);
        if (m_caret.line > m_lastVisibleLine)
            m_firstVisibleLine = std::max(m_caret.line - m_visibleLineCount + 1, 0);
    }
    vokString line = getLine(m_caret.line);
    int i = m_caret.column;
    while (i < line.length() && line.charAt(i) != u' ')
        ++i;
    while (i < line.length() && line.charAt(i) == u' ')
        ++i;
    m_caret.column = std::min(i, line.length());
    keepCaretColumnVisible();
}

void vokTextArea::leftKeyPressed(KeyEvent& event)
{
    bool word = event.ctrl;
    moveKey(event, !word, [this, word] {
        if (word)
            wordLeft();
        else
            moveCaretLeft();
    });
}

void vokTextArea::rightKeyPressed(KeyEvent& event)
{
    bool word = event.ctrl;
    moveKey(event, !word, [this, word] {
        if (word)
            wordRight();
        else
            moveCaretRight();
    });
}

// A new line is the text area's Enter; Escape is the window's.
int vokTextArea::takesDialogKey(int virtualKey)
{
    return virtualKey == plat::VK_RETURN ? 1 : 0;
}

void vokTextArea::enterKeyPressed(KeyEvent& event)
{
    editKey(event, [this] {
        if (deleteSelection())
            return;
        vokString& line = m_lines[static_cast<std::size_t>(m_caret.line)];
        int column = std::clamp(m_caret.column, 0, line.length());
        vokString rest = line.mid(column, -1);
        line = line.left(column);
        m_lines.insert(m_lines.begin() + m_caret.line + 1, rest);
        bool rowsFull = m_lastVisibleLine - m_firstVisibleLine + 1 >= m_visibleLineCount;
        m_caret = TextPosition { m_caret.line + 1, 0 };
        m_firstVisibleColumn = 0;
        if (m_caret.line > m_lastVisibleLine && rowsFull)
            ++m_firstVisibleLine;
    });
}

void vokTextArea::deleteKeyPressed(KeyEvent& event)
{
    editKey(event, [this] {
        if (deleteSelection())
            return;
        vokString& line = m_lines[static_cast<std::size_t>(m_caret.line)];
        if (m_caret.column < line.length()) {
            line.deleteCharAt(m_caret.column);
        } else if (m_caret.line < getLineCount() - 1) {
            line += m_lines[static_cast<std::size_t>(m_caret.line) + 1];
            m_lines.erase(m_lines.begin() + m_caret.line + 1);
        }
    });
}

void vokTextArea::backspaceKeyPressed(KeyEvent& event)
{
    editKey(event, [this] {
        if (deleteSelection())
            return;
        if (m_caret.column > 0) {
            m_lines[static_cast<std::size_t>(m_caret.line)].deleteCharAt(m_caret.column - 1);
            --m_caret.column;
            if (m_firstVisibleColumn > 0)
                --m_firstVisibleColumn;
        } else if (m_caret.line > 0) {
            vokString& previous = m_lines[static_cast<std::size_t>(m_caret.line) - 1];
            int join = previous.length();
            previous += m_lines[static_cast<std::size_t>(m_caret.line)];
            m_lines.erase(m_lines.begin() + m_caret.line);
            m_caret = TextPosition { m_caret.line - 1, join };
            m_firstVisibleLine = std::min(m_firstVisibleLine, m_caret.line);
            keepCaretColumnVisible();
        }
    });
}

void vokTextArea::insertKeyPressed(KeyEvent& event)
{
    if (event.ctrl)
        copy();
    else if (event.shift)
        paste();
}

int vokTextArea::tabKeyPressed(KeyEvent&)
{
    return 1;
}

void vokTextArea::charTyped(KeyEvent& event)
{
    char16_t c = static_cast<char16_t>(event.key);
    if (event.ctrl) {
        if (c == u'A' || c == u'a' || c == kControlA) {
            selectAll();
            return;
        }
        if (c == u'V' || c == u'v' || c == kControlV) {
            paste();
            return;
        }
        if (c == u'C' || c == u'c' || c == kControlC) {
            copy();
            return;
        }
    }
    if (!isPrintableChar(event.key) && c != kTab)
        return;
    if (!hasCaretLine())
        return;
    if (event.shift && !m_selecting)
        startSelection();
    deleteSelection();
    vokString& line = m_lines[static_cast<std::size_t>(m_caret.line)];
    int column = std::clamp(m_caret.column, 0, line.length());
    if (c == kTab) {
        line.insert(column, m_tabText);
        m_caret.column = column + m_tabText.length();
    } else {
        line.insertChar(column, c);
        m_caret.column = column + 1;
    }
    if (m_caret.column > m_firstVisibleColumn + m_visibleColumnCount - 1)
        scrollColumnsToCaret();
    repaint();
    if (!event.shift)
        m_selecting = 0;
}

int vokTextArea::lineAt(int y)
{
    int line = (y - m_textRect.y) / m_lineHeight + m_firstVisibleLine;
    int last = std::min(std::max(m_lastVisibleLine, m_firstVisibleLine), getLineCount() - 1);
    return std::clamp(line, m_firstVisibleLine, last);
}

int vokTextArea::columnAt(int x, int line)
{
    int column = (x - m_textRect.x) / m_characterWidth + m_firstVisibleColumn;
    return std::clamp(column, m_firstVisibleColumn, std::max(lineLength(line), m_firstVisibleColumn));
}

void vokTextArea::mousePressed(MouseEvent& event)
{
    requestFocus();
    ensureLayout();
    if (m_lines.empty() || m_lineHeight <= 0 || m_characterWidth <= 0)
        return;
    if (m_pagingBar.handlePress(&event)) {
        repaint();
        return;
    }
    int line = lineAt(event.y);
    m_caret = TextPosition { line, columnAt(event.x, line) };
    if (event.shift && m_selecting)
        updateSelection();
    else
        startSelection();
    repaint();
}

void vokTextArea::mouseMoved(MouseEvent& event)
{
    if (!hasFocus() || plat::GetKeyState(plat::VK_LBUTTON) >= 0 || !m_selecting || m_lineHeight <= 0
        || m_characterWidth <= 0)
        return;
    int line = lineAt(event.y);
    m_caret = TextPosition { line, columnAt(event.x, line) };
    updateSelection();
    repaint();
}

void vokTextArea::mouseReleased(MouseEvent&)
{
    m_pagingBar.stopAutoRepeat();
}

void vokTextArea::mouseDoubleClicked(MouseEvent& event)
{
    mousePressed(event);
}

void vokTextArea::rightMousePressed(MouseEvent& event)
{
    switch (trackEditMenu(event, EditMenuItems::CopyPasteCut)) {
    case kCopyCommand:
        copy();
        break;
    case kPasteCommand:
        paste();
        break;
    case kCutCommand:
        deleteSelection();
        break;
    default:
        break;
    }
}

void vokTextArea::focusGained(FocusEvent&)
{
    repaint();
}

void vokTextArea::focusLost(FocusEvent&)
{
    repaint();
}

int vokTextArea::getItemCount()
{
    return getLineCount();
}

int vokTextArea::getFirstVisibleItem()
{
    return m_firstVisibleLine;
}

int vokTextArea::getVisibleItemCount()
{
    return m_visibleLineCount;
}

void vokTextArea::scrollToItem(int line)
{
    int count = getLineCount();
    if (line < 0 || line >= count)
        return;
    m_firstVisibleLine = line;
    m_lastVisibleLine = line + m_visibleLineCount - 1;
    if (m_lastVisibleLine > count - 1) {
        m_lastVisibleLine = count - 1;
        m_firstVisibleLine = std::max(count - 1 - m_visibleLineCount + 1, 0);
    }
    repaint();
}

void vokTextArea::draw(vokDrawable* graphics, vokRect* rect)
{
    if (!isShowing() || !graphics || !rect || !m_painting || m_width == 0 || m_height == 0)
        return;
    updateLayout(graphics, *rect);
    paintText(graphics, *rect);
}

// The layout step of the paint pass and the hit tests: measures the font, places the text and
// the paging bar, and finds the lines that fit. It also repairs positions that no longer fit the
// text after a programmatic change, so that both work from valid ones.
void vokTextArea::updateLayout(vokDrawable* graphics, const vokRect& rect)
{
    graphics->setFont(u"Courier New", 8, 0, 0, 0);
    int count = getLineCount();
    if (m_caret.line < 0 || m_caret.line >= count)
        m_caret.line = 0;
    if (m_firstVisibleLine < 0 || m_firstVisibleLine >= count)
        m_firstVisibleLine = 0;
    int length = lineLength(m_caret.line);
    if (m_caret.column < 0 || m_caret.column > length)
        m_caret.column = 0;
    if (m_firstVisibleColumn < 0 || m_firstVisibleColumn > length - 1)
        m_firstVisibleColumn = 0;
    m_lineHeight = graphics->getTextHeight(u"AAA");
    m_characterWidth = graphics->getTextWidth(u"W") + 1;
    m_textRect = vokRect(rect.x + 2, rect.y + 2, rect.width - 3, rect.height - 3);
    m_pagingBar.layout(&m_textRect);
    vokRect bar;
    m_pagingBar.getBounds(&bar);
    m_textRect.height = std::max(m_textRect.height - bar.height, 0);
    m_visibleLineCount = m_lineHeight > 0 ? m_textRect.height / m_lineHeight : 0;
    m_visibleColumnCount = m_characterWidth > 0 ? m_textRect.width / m_characterWidth : 0;
    m_lastVisibleLine = m_firstVisibleLine - 1;
    int rowY = m_textRect.y;
    for (int line = m_firstVisibleLine; line < count && m_visibleLineCount > 0; ++line, rowY += m_lineHeight) {
        if (rowY + m_lineHeight - 1 > m_textRect.getBottom())
            break;
        m_lastVisibleLine = line;
    }
}

// A press before the first pass lays the area out here, so that it lands where the first paint
// will put the text.
void vokTextArea::ensureLayout()
{
    if (m_lineHeight > 0 || !isShowing() || !m_painting || m_width == 0 || m_height == 0)
        return;
    if (vokGraphics* graphics = getGraphics(this))
        updateLayout(graphics, vokRect(m_x, m_y, m_width, m_height));
}

void vokTextArea::paintText(vokDrawable* graphics, const vokRect& rect)
{
    vokRect whole = rect;
    graphics->setFont(u"Courier New", 8, 0, 0, 0);
    graphics->fillDisabledColor(&whole);
    graphics->setForegroundColor(vokColor::black());
    bool enabled = isEnabled();
    vokRect textRect = m_textRect;
    if (enabled)
        graphics->fillWhite(&textRect);
    else
        graphics->fillDisabledColor(&textRect);
    int rowY = m_textRect.y;
    for (int line = m_firstVisibleLine; line <= m_lastVisibleLine; ++line, rowY += m_lineHeight) {
        const vokString& text = m_lines[static_cast<std::size_t>(line)];
        int x = m_textRect.x;
        for (int column = m_firstVisibleColumn; column < text.length(); ++column, x += m_characterWidth) {
            vokRect cell(x, rowY, m_characterWidth + 1, m_lineHeight);
            if (cell.getRight() > m_textRect.getRight())
                break;
            bool selected = isSelected(line, column);
            if (selected) {
                graphics->setBackgroundColor(vokColor(0, 0, 201));
                graphics->fillRect(&cell);
            } else if (enabled) {
                graphics->fillWhite(&cell);
            } else {
                graphics->fillDisabledColor(&cell);
            }
            graphics->setForegroundColor(selected ? vokColor::white() : vokColor::black());
            vokString character;
            character += text.charAt(column);
            graphics->drawText(character, &cell, 4, 1, 1);
        }
    }
    bool caretShown = m_caret.line >= m_firstVisibleLine && m_caret.line <= m_lastVisibleLine;
    if (caretShown && hasFocus()) {
        int caretTop = m_textRect.y + (m_caret.line - m_firstVisibleLine) * m_lineHeight;
        int x = std::max(m_textRect.x + (m_caret.column - m_firstVisibleColumn) * m_characterWidth, m_textRect.x - 1);
        graphics->setForegroundColor(vokColor::black());
        graphics->drawLine(x, caretTop, x, caretTop + m_lineHeight);
    }
    m_pagingBar.paint(graphics);
    graphics->draw3DFrame(&whole, 0);
}

void vokTextArea::repaint()
{
    repaintWidget(*this);
}

void vokTextArea::paint()
{
    if (isShowing())
        repaint();
}
