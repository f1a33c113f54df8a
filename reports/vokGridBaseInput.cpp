/*
 * Turns mouse, wheel, keyboard and focus events into moves of the current cell, shifts of the row,
 * choice and character windows, and edits of the cell text. The handlers share the grid's state:
 * the current cell, the open list with its highlight, and the caret with its selection. What a key
 * does depends on that state, and an open list is served first. Edits made here pass through
 * writeCurrentCell, which stores the value, marks the grid modified and fires the change event.
 * Mouse hit tests read the rectangles left by the layout step, so the layout must be up to date
 * before they run.
 */
#include "reports/vokGridBase.h"

#include "framework/Clipboard.h"
#include "framework/Event.h"
#include "framework/vokListHandler.h"
#include "platform/User.h"

#include <algorithm>

namespace {

constexpr int kChoiceListType = 2;
constexpr int kToggleType = 4;
constexpr int kDecimalType = 6;
// One notch of a standard wheel on Windows reports a delta of 120.
constexpr int kWheelStep = 120;
// Ctrl+A arrives as the control character with code 1, not as a letter.
constexpr char16_t kControlA = 1;
}

// The pointer leads into m_columns, so it is good only until a column is added or the columns are
// replaced. It is null when the current column lies outside the model, as in a grid without
// columns.
vokGridBase::ListBaseColumn* vokGridBase::currentColumn()
{
    if (m_currentColumn < 0 || m_currentColumn >= getColumnCount())
        return nullptr;
    return &m_columns[m_currentColumn];
}

bool vokGridBase::currentCellIsEditableText()
{
    ListBaseColumn* column = currentColumn();
    return m_cellEditable && column && isTextLike(column->type);
}

bool vokGridBase::currentCellIsEditableChoice()
{
    ListBaseColumn* column = currentColumn();
    return m_cellEditable && column && column->type == kChoiceListType;
}

// Without a current column the answer is an empty string, which callers cannot tell from an empty
// cell.
vokString vokGridBase::currentText()
{
    vokString value;
    ListBaseColumn* column = currentColumn();
    if (column)
        getCellValue(m_currentRow, column->fieldName, value);
    return value;
}

void vokGridBase::writeCurrentCell(const vokString& value)
{
    ListBaseColumn* column = currentColumn();
    if (!column)
        return;
    // The old text has to be read before the write, because the event carries both texts.
    vokString oldText = currentText();
    // The answer is not checked here: a refused write is kept as damage of the cell, which
    // rowsDamaged() reports.
    setCellValue(m_currentRow, column->fieldName, value);
    m_modified = 1;
    // The change goes to the data-change handler, which finds the row as the current one.
    ChangeEvent event;
    event.sourceId = getId();
    event.oldText = oldText;
    event.newText = value;
    fireDataChangeEvent(event);
}

// Answers true even when the selected cell was already empty, so Delete and Backspace stop there.
// In that case nothing is written, and so no change event is fired and the grid is not marked
// modified.
bool vokGridBase::clearSelectedText()
{
    if (!m_textSelected)
        return false;
    m_textSelected = 0;
    m_caret = 0;
    m_firstVisibleChar = 0;
    if (currentText().length() != 0)
        writeCurrentCell(vokString());
    repaint();
    return true;
}

void vokGridBase::onPlusButton()
{
    if (vokListHandler* handler = getListHandler())
        handler->plusButtonPressed(this);
}

void vokGridBase::toggleCurrentCell()
{
    ListBaseColumn* column = currentColumn();
    if (!column)
        return;
    // Any text other than the on value counts as off. With the default values "Y" becomes "N",
    // while "N", an empty cell or a stray "X" becomes "Y".
    writeCurrentCell(currentText().equals(column->toggleOnValue) ? column->toggleOffValue : column->toggleOnValue);
}

// Writes the choice's value into the current cell; an index outside the choices takes nothing.
void vokGridBase::takeChoice(int index)
{
    ListBaseColumn* column = currentColumn();
    if (!column || index < 0 || index >= static_cast<int>(column->choices.size()))
        return;
    // A local copy stays valid during the write even if a handler of the change event replaces the
    // column's choices.
    vokString value = column->choices[index].value;
    writeCurrentCell(value);
}

// Keeps the highlighted choice inside the window of visible choices.
void vokGridBase::followHighlight()
{
    // The window keeps its size and shifts only as far as needed. With choices 2 to 6 visible,
    // five are shown; a highlight on 7 moves the start to 7 - 5 + 1 = 3, and the window becomes 3
    // to 7.
    int shown = std::max(1, m_lastVisibleChoice - m_firstVisibleChoice + 1);
    if (m_highlightedChoice < m_firstVisibleChoice)
        m_firstVisibleChoice = m_highlightedChoice;
    else if (m_highlightedChoice >= m_firstVisibleChoice + shown)
        m_firstVisibleChoice = m_highlightedChoice - shown + 1;
    m_firstVisibleChoice = std::max(0, m_firstVisibleChoice);
    m_lastVisibleChoice = m_firstVisibleChoice + shown - 1;
}

// Makes the row current (within the rows) and scrolls it into view.
void vokGridBase::moveRows(int target)
{
    int count = getRowCount();
    if (count == 0)
        return;
    target = std::clamp(target, 0, count - 1);
    setCurrentCell(target, m_currentColumn);
    // A row already inside the window leaves the window's start alone. With ten visible rows and
    // the window on rows 0 to 9, target 12 gives a first row of 12 - 10 + 1 = 3 and a last row of
    // 12.
    if (target < m_firstVisibleRow)
        m_firstVisibleRow = target;
    else if (target > m_lastVisibleRow)
        m_firstVisibleRow = std::max(0, target - m_visibleRowCount + 1);
    m_lastVisibleRow = std::min(m_firstVisibleRow + m_visibleRowCount - 1, count - 1);
}

void vokGridBase::scrollCaretIntoView()
{
    // The caret may stand just behind the last visible character, so a distance equal to the
    // visible count is still in view. With ten visible characters from 0, caret 10 scrolls nothing
    // and caret 11 moves the start to 1. A visible count of 0 allows scrolling to the left only.
    if (m_caret < m_firstVisibleChar)
        m_firstVisibleChar = m_caret;
    else if (m_visibleCharCount > 0 && m_caret - m_firstVisibleChar > m_visibleCharCount)
        m_firstVisibleChar = m_caret - m_visibleCharCount;
}

void vokGridBase::mousePressed(MouseEvent& event)
{
    if (getVisibleColumnCount() == 0)
        return;
    requestFocus();
    ensureLayout();
    // The paging bar works on an empty grid too: its "+" is how a first row is added.
    if (m_scrollBar.handlePress(&event)) {
        repaint();
        return;
    }
    if (getRowCount() == 0)
        return;
    ListBaseColumn* column = currentColumn();
    // The open list is tested before the rows, so that a press inside it is not taken as a press
    // on a cell at the same spot.
    if (m_listOpen && column && m_choiceListRect.contains(event.x, event.y)) {
        // The visible window can reach past the end of a short choice list, so the loop is bounded
        // by the real number of choices.
        int last = std::min(m_lastVisibleChoice, static_cast<int>(column->choices.size()) - 1);
        for (int i = std::max(0, m_firstVisibleChoice); i <= last; ++i)
            if (column->choices[i].rectangle.contains(event.x, event.y)) {
                // The list is closed before the choice is written, so a handler of the change
                // event already finds it closed.
                m_listOpen = 0;
                takeChoice(i);
                break;
            }
        repaint();
        return;
    }
    int row = -1;
    // Only the height counts here; the column is found separately from the x position.
    for (std::size_t i = 0; i < m_rowRects.size(); ++i)
        if (event.y >= m_rowRects[i].y && event.y <= m_rowRects[i].getBottom()) {
            row = m_firstVisibleRow + static_cast<int>(i);
            break;
        }
    // Rectangles can also be drawn below the last real row. With 22 rows and first visible row 20,
    // a press on the third rectangle gives row 22, which does not exist and is ignored.
    if (row < 0 || row >= m_rowCount)
        return;
    // A press on the row numbers chooses the row and keeps the current column.
    if (event.x >= m_rowNumberRect.x && event.x <= m_rowNumberRect.getRight() && event.x < m_rowsRect.x) {
        setCurrentCell(row, m_currentColumn);
        repaint();
        return;
    }
    int col = -1;
    for (int c = m_firstVisibleColumn; c <= m_lastVisibleColumn; ++c)
        if (event.x >= m_columns[c].cellRect.x && event.x <= m_columns[c].cellRect.getRight()) {
            col = c;
            break;
        }
    if (col < 0)
        return;
    // A toggle flips only when it is pressed while already current, so the first press merely
    // chooses it. A choice cell opens its list on the first press, and further presses on it close
    // and reopen the list.
    if (row == m_currentRow && col == m_currentColumn) {
        if (m_cellEditable) {
            if (m_columns[col].type == kChoiceListType)
                m_listOpen = m_listOpen ? 0 : 1;
            else if (m_columns[col].type == kToggleType)
                toggleCurrentCell();
        }
    } else {
        setCurrentCell(row, col);
        if (m_cellEditable && m_columns[col].type == kChoiceListType)
            m_listOpen = 1;
    }
    repaint();
}

void vokGridBase::mouseReleased(MouseEvent&)
{
    if (getVisibleColumnCount() == 0)
        return;
    m_scrollBar.stopAutoRepeat();
    repaint();
}

void vokGridBase::mouseDoubleClicked(MouseEvent& event)
{
    ensureLayout();
    if (m_headerRect.contains(event.x, event.y)) {
        for (int c = m_firstVisibleColumn; c <= m_lastVisibleColumn && c < getColumnCount(); ++c)
            if (m_columns[c].cellRect.contains(event.x, event.y)) {
                sortByColumn(m_columns[c].fieldName, 0);
                break;
            }
        // A double click on the header ends here: it is not passed on as a press, and no mouse
        // event is fired.
        return;
    }
    // The double click also acts as a press, so the cell under it becomes current before the
    // listeners are told. On an editable toggle that is already current, it flips the value too.
    mousePressed(event);
    if (!m_rowsRect.contains(event.x, event.y))
        return;
    for (const vokRect& row : m_rowRects)
        if (row.contains(event.x, event.y)) {
            // The notice names the grid and the click count but no row; a listener has to ask the
            // grid for its current row.
            MouseEvent notice;
            notice.sourceId = getId();
            notice.secondId = getId();
            notice.clickCount = 2;
            fireMouseEvent(notice);
            return;
        }
}

void vokGridBase::rightMousePressed(MouseEvent& event)
{
    mousePressed(event);
    // The hook gets the current cell, which is the pressed one only if the press landed on a cell.
    // A press elsewhere reports the cell that was current before. The range checks keep the hook
    // from being called on an empty grid.
    if (m_currentRow >= 0 && m_currentRow < m_rowCount && m_currentColumn >= 0 && m_currentColumn < getColumnCount())
        cellRightPressed(event.x, event.y, m_currentRow, m_currentColumn);
}

void vokGridBase::mouseWheel(MouseEvent& event)
{
    // Partial turns are carried over to the next event. Two deltas of 70 give no step with
    // remainder 70, then 140, which is one step with remainder 20. Division truncates towards
    // zero, so -150 is one step down with remainder -30.
    int sum = event.wheelDelta + m_wheelRemainder;
    int steps = sum / kWheelStep;
    m_wheelRemainder = sum - steps * kWheelStep;
    KeyEvent key;
    // At most one of the two loops runs. The wheel acts like the arrow keys, so it moves the
    // highlight of an open list and changes the value of an editable choice cell instead of
    // scrolling.
    for (int i = 0; i < steps; ++i)
        upKeyPressed(key);
    for (int i = 0; i < -steps; ++i)
        downKeyPressed(key);
}

void vokGridBase::upKeyPressed(KeyEvent&)
{
    if (getVisibleColumnCount() == 0 || getRowCount() == 0)
        return;
    ListBaseColumn* column = currentColumn();
    // An open list only moves its highlight, and nothing is written until a choice is taken. With
    // the list closed, an editable choice cell writes the neighbouring choice at once; any other
    // cell moves to another row.
    if (m_listOpen && column) {
        if (m_highlightedChoice > 0)
            --m_highlightedChoice;
        followHighlight();
    } else if (currentCellIsEditableChoice()) {
        int count = static_cast<int>(column->choices.size());
        if (count == 0)
            return;
        // At the first choice the index stays 0 and that choice is written again, which fires
        // another change event.
        m_highlightedChoice = std::clamp(m_highlightedChoice - 1, 0, count - 1);
        takeChoice(m_highlightedChoice);
    } else {
        if (m_currentRow == 0)
            return;
        moveRows(m_currentRow - 1);
    }
    repaint();
}

void vokGridBase::downKeyPressed(KeyEvent&)
{
    if (getVisibleColumnCount() == 0 || getRowCount() == 0)
        return;
    ListBaseColumn* column = currentColumn();
    if (m_listOpen && column) {
        int count = static_cast<int>(column->choices.size());
        if (m_highlightedChoice < count - 1)
            ++m_highlightedChoice;
        followHighlight();
    } else if (currentCellIsEditableChoice()) {
        int count = static_cast<int>(column->choices.size());
        if (count == 0)
            return;
        m_highlightedChoice = std::clamp(m_highlightedChoice + 1, 0, count - 1);
        takeChoice(m_highlightedChoice);
    } else {
        if (m_currentRow >= m_rowCount - 1)
            return;
        moveRows(m_currentRow + 1);
    }
    repaint();
}

void vokGridBase::pageUpKeyPressed(KeyEvent&)
{
    if (getVisibleColumnCount() == 0 || getRowCount() == 0)
        return;
    if (m_listOpen && currentColumn()) {
        int page = std::max(1, m_lastVisibleChoice - m_firstVisibleChoice + 1);
        // The first press goes to the top of the visible choices, the next one a page further.
        // With 5 to 9 visible, highlight 7 goes to 5 and then to 0.
        if (m_highlightedChoice != m_firstVisibleChoice)
            m_highlightedChoice = m_firstVisibleChoice;
        else
            m_highlightedChoice = std::max(0, m_highlightedChoice - page);
        followHighlight();
    } else {
        moveRows(std::max(0, m_currentRow - m_visibleRowCount));
    }
    repaint();
}

void vokGridBase::pageDownKeyPressed(KeyEvent&)
{
    if (getVisibleColumnCount() == 0 || getRowCount() == 0)
        return;
    ListBaseColumn* column = currentColumn();
    if (m_listOpen && column) {
        int last = static_cast<int>(column->choices.size()) - 1;
        int page = std::max(1, m_lastVisibleChoice - m_firstVisibleChoice + 1);
        // With choices 0 to 4 of twelve visible, highlight 2 goes to 4, then to 9, then stops at
        // 11.
        if (m_highlightedChoice != m_lastVisibleChoice)
            m_highlightedChoice = std::min(m_lastVisibleChoice, last);
        else
            m_highlightedChoice = std::min(last, m_highlightedChoice + page);
        // An empty choice list has -1 as its last index, so the highlight is brought back to 0.
        m_highlightedChoice = std::max(0, m_highlightedChoice);
        followHighlight();
    } else {
        moveRows(std::min(m_rowCount - 1, m_currentRow + m_visibleRowCount));
    }
    repaint();
}

void vokGridBase::homeKeyPressed(KeyEvent&)
{
    if (getVisibleColumnCount() == 0 || getRowCount() == 0)
        return;
    if (m_listOpen && currentColumn()) {
        m_highlightedChoice = 0;
        // In an editable text cell Home and End move the caret; in other cells they go to the
        // first or last row.
        followHighlight();
    } else if (currentCellIsEditableText()) {
        m_textSelected = 0;
        m_caret = 0;
        m_firstVisibleChar = 0;
    } else {
        moveRows(0);
    }
    repaint();
}

void vokGridBase::endKeyPressed(KeyEvent&)
{
    if (getVisibleColumnCount() == 0 || getRowCount() == 0)
        return;
    ListBaseColumn* column = currentColumn();
    if (m_listOpen && column) {
        m_highlightedChoice = std::max(0, static_cast<int>(column->choices.size()) - 1);
        followHighlight();
    } else if (currentCellIsEditableText()) {
        m_textSelected = 0;
        m_caret = currentText().length();
        // Shows the tail of the text with the caret behind it: 25 characters with ten visible
        // start at 15.
        m_firstVisibleChar = std::max(0, m_caret - m_visibleCharCount);
    } else {
        moveRows(m_rowCount - 1);
    }
    repaint();
}

void vokGridBase::leftKeyPressed(KeyEvent&)
{
    if (getVisibleColumnCount() == 0 || getRowCount() == 0 || !currentCellIsEditableText())
        return;
    // With the whole text selected, the key drops the selection and puts the caret at the start;
    // the right key puts it at the end.
    if (m_textSelected) {
        m_textSelected = 0;
        m_caret = 0;
    } else if (m_caret > 0) {
        --m_caret;
    }
    scrollCaretIntoView();
    repaint();
}

void vokGridBase::rightKeyPressed(KeyEvent&)
{
    if (getVisibleColumnCount() == 0 || getRowCount() == 0 || !currentCellIsEditableText())
        return;
    if (m_textSelected) {
        m_textSelected = 0;
        m_caret = currentText().length();
    } else if (m_caret < currentText().length()) {
        ++m_caret;
    }
    m_firstVisibleChar = std::max(0, m_caret - m_visibleCharCount);
    repaint();
}

// Answers 1 when the current cell moved, and 0 when there is no cell left in that direction, as
// with Tab on the last cell or Shift+Tab on the first. Past the end of a row it goes on at the
// start of the next one, and backwards likewise.
int vokGridBase::tabKeyPressed(KeyEvent& event)
{
    if (getVisibleColumnCount() == 0 || getRowCount() == 0)
        return 0;
    setCurrentCell(m_currentRow, m_currentColumn);
    int lastColumn = getVisibleColumnCount() - 1;
    if (!event.shift) {
        if (m_currentColumn < lastColumn) {
            setCurrentCell(m_currentRow, m_currentColumn + 1);
        } else {
            if (m_currentRow >= m_rowCount - 1)
                return 0;
            setCurrentCell(m_currentRow + 1, 0);
            if (m_currentRow > m_lastVisibleRow)
                scrollCurrentRowIntoView();
        }
    } else {
        if (m_currentColumn > 0) {
            setCurrentCell(m_currentRow, m_currentColumn - 1);
        } else {
            if (m_currentRow == 0)
                return 0;
            setCurrentCell(m_currentRow - 1, lastColumn);
            if (m_currentRow < m_firstVisibleRow)
                m_firstVisibleRow = m_currentRow;
        }
    }
    m_firstVisibleColumn = 0;
    repaint();
    return 1;
}

void vokGridBase::enterKeyPressed(KeyEvent&)
{
    if (getVisibleColumnCount() == 0 || getRowCount() == 0 || !m_listOpen)
        return;
    m_listOpen = 0;
    takeChoice(m_highlightedChoice);
    repaint();
}

int vokGridBase::takesDialogKey(int virtualKey)
{
    // An open list claims any key it is asked about; without one, only Enter in an editable cell
    // is claimed.
    return m_listOpen || (virtualKey == plat::VK_RETURN && m_cellEditable) ? 1 : 0;
}

void vokGridBase::f4KeyPressed(KeyEvent&)
{
    if (!currentCellIsEditableChoice())
        return;
    m_listOpen = m_listOpen ? 0 : 1;
    repaint();
}

void vokGridBase::charTyped(KeyEvent& event)
{
    if (getVisibleColumnCount() == 0 || getRowCount() == 0 || !m_cellEditable)
        return;
    ListBaseColumn* column = currentColumn();
    if (!column)
        return;
    char16_t typed = static_cast<char16_t>(event.key);
    if (isTextLike(column->type)) {
        // This has to come before the test for printable characters, which would drop the control
        // character.
        if (typed == kControlA && event.ctrl) {
            m_textSelected = 1;
            m_caret = currentText().length();
            repaint();
            return;
        }
        if (!isPrintableChar(event.key))
            return;
        // A cell opened for editing holds its text selected: what is typed replaces it.
        vokString text = m_textSelected ? vokString() : currentText();
        // A decimal cell takes the characters of a number, each as typed: a sign or a second point
        // reaches the screen's check instead of being dropped from the value.
        if (column->type == kDecimalType) {
            // A refused character returns before the selection or caret is touched, so a letter
            // typed into a selected decimal cell leaves its text and selection as they were.
            bool digit = typed >= u'0' && typed <= u'9';
            if (!digit && typed != u'.' && typed != u'-')
                return;
        }
        if (m_textSelected) {
            m_caret = 0;
            m_firstVisibleChar = 0;
        }
        m_textSelected = 0;
        // The caret may lie beyond the text if the cell's value became shorter since it was
        // placed. Typing a point into "12" with the caret at 1 gives "1.2" and caret 2.
        m_caret = std::clamp(m_caret, 0, text.length());
        text.insertChar(m_caret, typed);
        writeCurrentCell(text);
        ++m_caret;
        if (m_visibleCharCount > 0 && m_caret - m_firstVisibleChar > m_visibleCharCount)
            m_firstVisibleChar = m_caret - m_visibleCharCount;
    } else if (column->type == kToggleType) {
        if (typed != u' ')
            return;
        toggleCurrentCell();
    } else if (column->type == kChoiceListType) {
        if (!isPrintableChar(event.key))
            return;
        vokString letter(typed == 0 ? u"" : std::u16string(1, typed).c_str());
        letter.toLower();
        int found = -1;
        for (int i = 0; i < static_cast<int>(column->choices.size()); ++i) {
            // The shown text is matched, not the stored value, and on a lowered copy, so case does
            // not matter. The search starts at the top each time, so repeating a letter finds the
            // same choice again.
            vokString text = column->choices[i].text;
            text.toLower();
            if (text.startsWith(letter.getBuffer(), true)) {
                found = i;
                break;
            }
        }
        if (found < 0)
            return;
        // An open list only moves its highlight to the match, and Enter or a click takes it; a
        // closed one writes the match at once.
        if (m_listOpen) {
            m_highlightedChoice = found;
            int shown = std::max(1, m_lastVisibleChoice - m_firstVisibleChoice + 1);
            m_firstVisibleChoice = std::max(0, found - shown + 1);
            m_lastVisibleChoice = found;
            m_modified = 1;
        } else {
            takeChoice(found);
        }
    } else {
        return;
    }
    repaint();
}

void vokGridBase::deleteKeyPressed(KeyEvent&)
{
    if (getVisibleColumnCount() == 0 || getRowCount() == 0 || !currentCellIsEditableText())
        return;
    if (clearSelectedText())
        return;
    vokString text = currentText();
    if (text.length() == 0 || m_caret < 0 || m_caret >= text.length())
        return;
    // The caret stays where it is, and the characters behind it move up to it.
    text.deleteCharAt(m_caret);
    writeCurrentCell(text);
    repaint();
}

void vokGridBase::backspaceKeyPressed(KeyEvent&)
{
    if (getVisibleColumnCount() == 0 || getRowCount() == 0 || !currentCellIsEditableText())
        return;
    if (clearSelectedText())
        return;
    vokString text = currentText();
    if (text.length() == 0 || m_caret < 1 || m_caret > text.length())
        return;
    // Removes the character before the caret: "abcd" with caret 2 becomes "acd" with caret 1.
    text.deleteCharAt(m_caret - 1);
    --m_caret;
    scrollCaretIntoView();
    writeCurrentCell(text);
    repaint();
}

void vokGridBase::focusGained(FocusEvent&)
{
    repaint();
}

void vokGridBase::focusLost(FocusEvent&)
{
    setCurrentCell(m_currentRow, m_currentColumn);
    // Cleared last, so the cell ends up closed for editing whatever setCurrentCell leaves in the
    // flag. While it is 0, typed characters, toggles and list keys change nothing.
    m_cellEditable = 0;
    repaint();
}

void vokGridBase::scrollToItem(int index)
{
    int count = getRowCount();
    if (index < 0 || index >= count)
        return;
    m_firstVisibleRow = index;
    m_lastVisibleRow = index + m_visibleRowCount - 1;
    // Near the end the window is pulled back so that it stays full. With 30 rows and ten visible,
    // index 25 gives rows 20 to 29.
    if (m_lastVisibleRow > count - 1) {
        m_lastVisibleRow = count - 1;
        m_firstVisibleRow = std::max(0, count - m_visibleRowCount);
    }
    // The top row of the window becomes current, which after such a pull back is row 20 and not
    // the requested 25.
    setCurrentCell(m_firstVisibleRow, m_currentColumn);
    repaint();
}
