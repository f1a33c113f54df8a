/*
 * Runs painting, mouse and keyboard for a list of rows whose cells are edited in place, while a
 * subclass supplies the counts, texts, rectangles and editor kinds and draws the rows. The row
 * window, the selected cell and the one cell editor are the shared state. Row keys move the first
 * two, then openCellEditor stores the text of the cell being left and opens on the new one, before
 * the repaint and the report. The paint pass fits the window and lays out the editor, and mouse
 * presses are tested against those rectangles. Typed text reaches the subclass only when
 * openCellEditor runs again, whereas toggles and choices are stored at once.
 */
#include "widgets/vokScrollableEditableComponent.h"

#include "framework/ComponentTypes.h"
#include "framework/vokDrawable.h"
#include "framework/vokWindow.h"
#include "platform/User.h"
#include "widgets/WidgetRepaint.h"

#include <algorithm>

namespace {

// These numbers are compared with the kind that getCellEditor fills in, so they must stay equal to
// what the subclasses answer.
constexpr int kChoiceKind = 2;
constexpr int kMaskKind = 3;
constexpr int kToggleKind = 4;
constexpr int kDecimalKind = 6;
constexpr int kMaxChoiceRows = 3;
constexpr int kChoiceListWidth = 200;
constexpr int kSpace = 32;

}

vokScrollableEditableComponent::EditorItem::~EditorItem() = default;

vokScrollableEditableComponent::vokScrollableEditableComponent()
{
    m_type = kTypeEditableComponent;
    m_scrollBar.setTarget(this);
}

vokScrollableEditableComponent::~vokScrollableEditableComponent() = default;

// Kinds 1, 3, 6 and 7 share the one text engine: openCellEditor gives 3 a mask and 6 a numeric
// mode, while 1 and 7 are plain text. Choice and toggle cells never use the engine.
bool vokScrollableEditableComponent::isTextLikeKind(int kind)
{
    return kind == 1 || kind == kMaskKind || kind == kDecimalKind || kind == 7;
}

// Asks the subclass afresh instead of looking at m_editor, so it also answers for a cell on which
// no editor is open. The kind is preset to 1, which makes a cell plain text if getCellEditor
// leaves it alone.
int vokScrollableEditableComponent::isCellEditable(int row, int column, int& kind)
{
    int editable = 0;
    vokString mask;
    kind = 1;
    return getCellEditor(row, column, editable, kind, mask) == 1 && editable ? 1 : 0;
}

bool vokScrollableEditableComponent::textEditorOpen() const
{
    return m_editor.open && isTextLikeKind(m_editor.kind);
}

void vokScrollableEditableComponent::scrollToItem(int index)
{
    // Has to be compared before the next line overwrites the selection. When the row is unchanged,
    // the open editor and the text being typed in it are left alone.
    bool moved = index != m_selectedRow;
    // The last visible row is not set here; fitRowWindow derives it from the first in the next
    // pass that has the focus.
    m_firstVisibleRow = m_selectedRow = index;
    // An open editor follows the selection, as it does for a key: the old cell keeps what was
    // typed into it, and what is typed next goes to the cell that now shows the editor.
    if (moved && m_editor.open)
        openCellEditor();
    repaint();
}

// Takes the row from before the move and expects m_selectedRow to hold the new one already. Calls
// that end on the same row stay silent.
void vokScrollableEditableComponent::report(int oldRow)
{
    if (oldRow != m_selectedRow)
        selectionChanged(oldRow, m_selectedRow);
}

// The order matters: openCellEditor first stores the text of the old cell, so by the time
// selectionChanged runs the row being left already holds what was typed.
void vokScrollableEditableComponent::finishRowMove(int oldRow)
{
    openCellEditor();
    repaint();
    report(oldRow);
}

void vokScrollableEditableComponent::repaint()
{
    repaintWidget(*this);
}

void vokScrollableEditableComponent::paint()
{
    if (isShowing())
        repaint();
}

void vokScrollableEditableComponent::draw(vokDrawable* graphics, vokRect* rect)
{
    if (!isShowing() || !graphics || !rect)
        return;
    graphics->fillWhite(rect);
    // The bar is laid out first because its height is taken off the bottom of the content: in a
    // height of 300 a bar of 20 leaves 280 for the rows.
    m_scrollBar.layout(rect);
    vokRect bar;
    m_scrollBar.getBounds(&bar);
    vokRect content(rect->x, rect->y, rect->width, rect->height - bar.height);
    // The row window is fitted before the subclass draws the rows, so that the row it highlights
    // is the row the editor opens on.
    fitRowWindow();
    graphics->fillWhite(&content);
    paintContent(graphics, &content);
    // The subclass lays its rows out while it draws them, so the number of rows that fit can
    // change just now (the first pass, a new size); when that moves the selection, the rows are
    // drawn once more to show it.
    int selected = m_selectedRow;
    // The rows are drawn a second time at most, so a row count that changes again during that
    // drawing takes effect in the next pass.
    if (fitRowWindow() && m_selectedRow != selected) {
        graphics->fillWhite(&content);
        paintContent(graphics, &content);
    }
    // The editor is laid out against the whole rectangle, not just the content, and painted last,
    // so an open choice list may cover both rows and bar.
    layoutEditor(*rect);
    m_scrollBar.paint(graphics);
    paintEditor(graphics, rect);
}

// The layout step of the paint pass and the hit tests, first half: with the focus and rows that
// fit, the last visible row follows the first, and a selected row outside them becomes the first
// (without a report and without reopening the editor). Answers whether it ran.
bool vokScrollableEditableComponent::fitRowWindow()
{
    if (!hasFocus())
        return false;
    int visible = getVisibleRowCount();
    if (visible <= 0)
        return false;
    // With first row 10, 5 visible rows and 12 rows in all this gives min(14, 11) = 11. With no
    // rows it gives -1, and mousePressed then rejects every row.
    m_lastVisibleRow = std::min(m_firstVisibleRow + visible - 1, getRowCount() - 1);
    if (m_selectedRow < m_firstVisibleRow || m_selectedRow > m_lastVisibleRow)
        m_selectedRow = m_firstVisibleRow;
    return true;
}

// The second half: where the selected cell lies, what its editor shows and where an open choice
// list and its rows go. The editor is drawn only when this found the cell.
void vokScrollableEditableComponent::layoutEditor(const vokRect& rect)
{
    // Cleared up front so that each early return below leaves paintEditor without a cell to draw
    // in.
    m_editorCellShown = 0;
    if (!hasFocus() || getVisibleRowCount() <= 0)
        return;
    // Set before the cell is looked up: a selected cell that has no rectangle still counts as laid
    // out, and ensureLayout does not repeat the work for it.
    m_laidOut = 1;
    if (!getCellRect(m_selectedRow, m_selectedColumn, m_editorCell))
        return;
    m_editorCellShown = 1;
    if (!m_editor.open)
        return;
    if (m_editor.kind == kToggleKind) {
        vokString first;
        vokString second;
        vokString text;
        getToggleValues(m_selectedRow, m_selectedColumn, first, second);
        getCellText(m_selectedRow, m_selectedColumn, text);
        // Any text other than the first value shows as unchecked, which matches toggleCell, where
        // such a text turns into the first value.
        m_toggleChecked = text.equals(first) ? 1 : 0;
    } else if (m_editor.kind == kChoiceKind && m_editor.listOpen) {
        layoutChoiceList(rect);
    }
}

void vokScrollableEditableComponent::layoutChoiceList(const vokRect& rect)
{
    const vokRect& cell = m_editorCell;
    // The cell stores a choice's value but the field shows its text, so the value is translated
    // here. A value that matches no choice is shown as it is.
    getCellText(m_selectedRow, m_selectedColumn, m_choiceShownText);
    for (const CPairValue& choice : m_editor.choices) {
        if (choice.value.equals(m_choiceShownText)) {
            m_choiceShownText = choice.text;
            break;
        }
    }
    int rows = shownChoiceRows();
    if (rows == 0)
        return;
    int count = static_cast<int>(m_editor.choices.size());

    vokRect& list = m_editor.listRect;
    list = vokRect(cell.x, cell.getBottom() + 2, cell.width, rows * cell.height);
    int right = rect.getRight();
    // A narrow cell gets a list 200 wide. For a cell at x 450 with its right edge at 550, in a
    // component ending at 600, 450 + 200 passes the edge, so the list is aligned to the cell's
    // right and starts at 350. If that falls left of the component, it starts at the component's
    // edge and is narrowed instead.
    if (cell.width < kChoiceListWidth) {
        list.width = kChoiceListWidth;
        if (cell.x + kChoiceListWidth >= right) {
            list.x = cell.getRight() - kChoiceListWidth;
            if (list.x < rect.x) {
                list.x = rect.x;
                list.width = cell.getRight() - 1 - rect.x;
            }
        }
    }
    // The list moves above the cell only if it fits there completely; otherwise it stays below.
    if (list.getBottom() > rect.getBottom()) {
        int aboveY = cell.y - list.height - 1;
        if (aboveY >= rect.y)
            list.y = aboveY;
    }

    // Pulls the shown range back so that it ends on the last choice: with 5 choices, 3 rows and a
    // first choice of 4, 4 + 3 - 1 = 6 exceeds 4, so the range becomes 2 to 4. It cannot go
    // negative, since rows is at most count.
    if (m_editor.firstChoiceShown + rows - 1 > count - 1)
        m_editor.firstChoiceShown = count - rows;
    // Up and Down move only firstChoiceShown when they scroll the list, and rely on this line to
    // bring the last one after it.
    m_editor.lastChoiceShown = m_editor.firstChoiceShown + rows - 1;
    if (m_editor.highlightedChoice < m_editor.firstChoiceShown
        || m_editor.highlightedChoice > m_editor.lastChoiceShown)
        m_editor.highlightedChoice = m_editor.firstChoiceShown;

    // Rebuilt in each pass so that the rectangles match what is drawn. Each row carries its index
    // into the full choice list, which a press needs once the list is scrolled.
    m_editor.choiceRows.clear();
    vokRect row(list.x, list.y, list.width, cell.height);
    for (int i = m_editor.firstChoiceShown; i <= m_editor.lastChoiceShown; ++i) {
        const CPairValue& choice = m_editor.choices[static_cast<std::size_t>(i)];
        m_editor.choiceRows.push_back({ row, choice.value, choice.text, i, m_selectedColumn, m_selectedRow });
        row.y = row.getBottom();
    }
}

// Hit tests use the layout of the last pass, which is what the component shows. They make it
// here before the first pass with the focus, and for an open choice list that no pass has laid
// out since the editor opened.
void vokScrollableEditableComponent::ensureLayout()
{
    bool listPending = m_editor.listOpen && m_editor.choiceRows.empty();
    if (m_laidOut && !listPending)
        return;
    // When only the choice list is pending, the row window and selection of the last pass are kept
    // and just the editor is laid out.
    if (!m_laidOut)
        fitRowWindow();
    layoutEditor(vokRect(getX(), getY(), getWidth(), getHeight()));
}

void vokScrollableEditableComponent::paintEditor(vokDrawable* graphics, vokRect* rect)
{
    auto outline = [&] {
        graphics->setForegroundColor(vokColor(92, 92, 92));
        graphics->drawRect(rect);
    };
    if (!hasFocus()) {
        outline();
        return;
    }
    if (!m_editorCellShown)
        return;
    // The drawing gets a copy, so whatever it does to the rectangle leaves the stored layout
    // alone.
    vokRect cell = m_editorCell;
    if (m_editor.open) {
        if (isTextLikeKind(m_editor.kind)) {
            m_editor.textEditor.paint(graphics, &cell, this);
        } else if (m_editor.kind == kToggleKind) {
            // The box is a square 3 smaller than the cell's shorter side: a cell of 60 by 20 gives
            // a side of 17, placed 22 in and 2 down. A side of 3 or less leaves no room and draws
            // nothing.
            int side = std::min(cell.width, cell.height) - 3;
            if (side > 0) {
                vokRect box(cell.x + (cell.width - side) / 2 + 1, cell.y + (cell.height - side) / 2 + 1, side, side);
                graphics->drawCheckMarkBox(&box, 0, m_toggleChecked, 0, 4);
            }
        } else if (m_editor.kind == kChoiceKind && m_editor.listOpen) {
            paintChoiceList(graphics, cell);
        }
    }
    outline();
}

// Serves both as the height of the list and as its page step: 5 choices show 3 rows, 2 choices
// show 2, and none give 0, which callers treat as no list.
int vokScrollableEditableComponent::shownChoiceRows() const
{
    return std::min(kMaxChoiceRows, static_cast<int>(m_editor.choices.size()));
}

void vokScrollableEditableComponent::paintChoiceList(vokDrawable* graphics, vokRect cell)
{
    graphics->fillWhite(&cell);
    graphics->drawComboField(&cell, m_choiceShownText, 1, 1);
    // Without choices layoutChoiceList stops before it places a list, so only the field itself is
    // drawn.
    if (shownChoiceRows() == 0)
        return;
    vokRect list = m_editor.listRect;
    graphics->fillFaceColor(&list);
    for (const ChoiceRow& choiceRow : m_editor.choiceRows) {
        vokRect row = choiceRow.rect;
        if (choiceRow.index == m_editor.highlightedChoice) {
            graphics->fillSelectionColor(&row);
            graphics->setForegroundColor(vokColor::white());
        } else {
            graphics->setForegroundColor(vokColor::black());
        }
        graphics->drawText(vokString(u" ") + choiceRow.text, &row, 0, 1, 1);
    }
    // The last row drawn may have been the highlighted one, which leaves white as the foreground;
    // the outlines need black again.
    graphics->setForegroundColor(vokColor::black());
    graphics->drawRect(&cell);
    graphics->drawRect(&list);
}

// Drops the editor's state without storing anything, so typed text must have been saved first, as
// openCellEditor does. The range from 0 to -1 stands for no choices shown. Kind 1 is itself a text
// kind, which is why textEditorOpen tests the open flag as well.
void vokScrollableEditableComponent::closeCellEditor()
{
    m_editor.open = 0;
    m_editor.kind = 1;
    m_editor.listOpen = 0;
    m_editor.choices.clear();
    m_editor.choiceRows.clear();
    m_editor.firstChoiceShown = 0;
    m_editor.lastChoiceShown = -1;
    m_editor.highlightedChoice = 0;
    m_editor.row = m_editor.column = -1;
    m_editor.savedText = vokString();
}

// Works in two halves: it stores the text of the cell the editor was on, then opens on the
// selected cell. Answers 1 if an editor was opened and 0 if the cell takes none. Calling it with
// an unmoved selection is a way to save the typed text.
int vokScrollableEditableComponent::openCellEditor()
{
    // The handlers have already moved the selection by now, so the text goes to the cell
    // remembered in m_editor, not to the selected one.
    if (textEditorOpen() && m_editor.row >= 0 && m_editor.column >= 0) {
        vokString text;
        m_editor.textEditor.getText(text);
        // A cell that was only passed through is not written back.
        if (!text.equals(m_editor.savedText))
            setCellText(m_editor.row, m_editor.column, text);
    }
    closeCellEditor();

    int editable = 0;
    int kind = 1;
    vokString mask;
    if (getCellEditor(m_selectedRow, m_selectedColumn, editable, kind, mask) == 0 || !editable) {
        if (vokWindow* window = getWindow())
            window->hideCaret();
        return 0;
    }
    vokString text;
    // Read after the store above, so reopening on the same cell picks up the text as the subclass
    // now returns it.
    getCellText(m_selectedRow, m_selectedColumn, text);
    m_editor.open = 1;
    m_editor.kind = kind;
    m_editor.savedText = text;
    m_editor.row = m_selectedRow;
    m_editor.column = m_selectedColumn;
    if (kind == kChoiceKind) {
        getCellChoices(m_selectedRow, m_selectedColumn, m_editor.choices);
        // The list drops down as soon as the cell is reached, and from then on Up, Down and the
        // page keys move inside it until a choice, F4 or a press on the cell closes it.
        m_editor.listOpen = 1;
    } else if (isTextLikeKind(kind)) {
        vokTextFieldHelper& engine = m_editor.textEditor;
        if (kind == kMaskKind)
            engine.setMask(mask);
        else if (kind == kDecimalKind)
            engine.setNumericMode(2);
        else
            engine.setTextMode();
        engine.setText(text);
        // Read back from the engine, since a mask or numeric mode may present the text
        // differently. Compared with the raw cell text, that difference alone would count as an
        // edit.
        engine.getText(m_editor.savedText);
        // The cell's text is selected, as a grid's is: what is typed first replaces it.
        engine.selectAll();
    }
    return 1;
}

// With the values A and B, A becomes B, while B or any third text becomes A. The drawn check mark
// changes only with the next layout, so callers repaint afterwards.
void vokScrollableEditableComponent::toggleCell(int row, int column)
{
    vokString first;
    vokString second;
    vokString text;
    getToggleValues(row, column, first, second);
    getCellText(row, column, text);
    setCellText(row, column, text.equals(first) ? second : first);
    markWindowChanged(*this);
}

// The index must lie within m_editor.choices; it is not checked here. Only the list closes: the
// editor stays open on the cell, so F4 or another press can show the list again.
void vokScrollableEditableComponent::storeChoice(int index)
{
    setCellText(m_selectedRow, m_selectedColumn, m_editor.choices[static_cast<std::size_t>(index)].value);
    m_editor.listOpen = 0;
    markWindowChanged(*this);
}

void vokScrollableEditableComponent::mousePressed(MouseEvent& event)
{
    if (!isEnabled() || !isShowing())
        return;
    // The focus comes first because both halves of the layout do nothing without it, and the tests
    // below need their rectangles.
    requestFocus();
    ensureLayout();
    if (m_scrollBar.handlePress(&event)) {
        repaint();
        return;
    }
    // The list lies over the rows, so it is tested before them; otherwise a press on a choice
    // would select the row beneath it.
    if (m_editor.listOpen && m_editor.listRect.contains(event.x, event.y)) {
        for (const ChoiceRow& choiceRow : m_editor.choiceRows) {
            if (!choiceRow.rect.contains(event.x, event.y))
                continue;
            // Copied before the store, which runs subclass code, because choiceRow refers into a
            // vector that closeCellEditor clears.
            int index = choiceRow.index;
            storeChoice(index);
            m_editor.highlightedChoice = index;
            repaint();
            return;
        }
        // A press inside the list that hits no row is swallowed and does not reach the cells
        // underneath.
        return;
    }
    int row = getRowAt(event.x, event.y);
    int column = getColumnAt(event.x, event.y);
    if (row < m_firstVisibleRow || row > m_lastVisibleRow || row < 0)
        return;
    int oldRow = m_selectedRow;
    int oldColumn = m_selectedColumn;
    m_selectedRow = row;
    // A press beside the columns still selects the row and keeps the current column.
    if (column >= 0)
        m_selectedColumn = column;
    // Here the report precedes openCellEditor, so selectionChanged still finds the old value in
    // the cell being left, unlike after a row key.
    report(oldRow);
    int kind = 1;
    if (isCellEditable(m_selectedRow, m_selectedColumn, kind)) {
        // A toggle flips on the very press that selects it. The other kinds react only when their
        // editor was already open on this cell: a choice list opens or closes, and text passes the
        // press to the engine.
        if (kind == kToggleKind) {
            toggleCell(m_selectedRow, m_selectedColumn);
        } else if (m_editor.open && m_editor.row == m_selectedRow && m_editor.column == m_selectedColumn) {
            if (kind == kChoiceKind)
                m_editor.listOpen = m_editor.listOpen ? 0 : 1;
            else
                m_editor.textEditor.mousePressed(event);
        }
    }
    // Reopening on an unchanged cell would select the whole text again and undo what the engine
    // just did with the press.
    if (m_selectedRow != oldRow || m_selectedColumn != oldColumn)
        openCellEditor();
    repaint();
}

void vokScrollableEditableComponent::mouseReleased(MouseEvent&)
{
    m_scrollBar.stopAutoRepeat();
}

// The full press runs first, so the row is already selected when rowDoubleClicked receives it. If
// the press hit no row, the current selection is passed.
void vokScrollableEditableComponent::mouseDoubleClicked(MouseEvent& event)
{
    mousePressed(event);
    rowDoubleClicked(event, m_selectedRow);
}

void vokScrollableEditableComponent::rightMousePressed(MouseEvent& event)
{
    if (!textEditorOpen())
        return;
    m_editor.textEditor.rightMousePressed(event);
    repaint();
    showPasteRefusal();
}

// Callers repaint first, so the cell is up to date when the message appears.
void vokScrollableEditableComponent::showPasteRefusal()
{
    vokString refusal;
    if (m_editor.textEditor.takePasteRefusal(refusal))
        showError(refusal, kPasteRefusalCaption, 0);
}

void vokScrollableEditableComponent::mouseMoved(MouseEvent&)
{
    repaint();
}

void vokScrollableEditableComponent::upKeyPressed(KeyEvent&)
{
    if (!isEnabled() || !isShowing())
        return;
    if (m_editor.listOpen) {
        if (m_editor.highlightedChoice > m_editor.firstChoiceShown) {
            --m_editor.highlightedChoice;
        } else if (m_editor.firstChoiceShown > 0) {
            --m_editor.firstChoiceShown;
            m_editor.highlightedChoice = m_editor.firstChoiceShown;
        }
        repaint();
        return;
    }
    int oldRow = m_selectedRow;
    // Inside the window only the selection moves. At its top the window moves along: with 5
    // visible rows and both first and selected row at 4, they become 3 and the last row 7.
    if (m_selectedRow > m_firstVisibleRow) {
        --m_selectedRow;
    } else if (m_selectedRow > 0) {
        int visible = getVisibleRowCount();
        // Tested before anything is changed, so that leaving here does not separate the selection
        // from its window.
        if (visible <= 0)
            return;
        --m_selectedRow;
        m_firstVisibleRow = m_selectedRow;
        m_lastVisibleRow = std::min(m_firstVisibleRow + visible - 1, getRowCount() - 1);
    } else {
        return;
    }
    finishRowMove(oldRow);
}

void vokScrollableEditableComponent::downKeyPressed(KeyEvent&)
{
    int count = getRowCount();
    if (!isEnabled() || !isShowing() || count < 1)
        return;
    if (m_editor.listOpen) {
        int choices = static_cast<int>(m_editor.choices.size());
        if (m_editor.highlightedChoice < m_editor.lastChoiceShown) {
            ++m_editor.highlightedChoice;
        } else if (m_editor.lastChoiceShown < choices - 1) {
            // With 5 choices, 0 to 2 shown and 2 highlighted, the first becomes 1 and the
            // highlight 3; the layout in the repaint then sets the last to 3.
            ++m_editor.firstChoiceShown;
            ++m_editor.highlightedChoice;
        }
        repaint();
        return;
    }
    int oldRow = m_selectedRow;
    if (m_selectedRow < m_lastVisibleRow) {
        ++m_selectedRow;
    } else if (m_selectedRow < count - 1) {
        int visible = getVisibleRowCount();
        if (visible <= 0)
            return;
        ++m_selectedRow;
        // Scrolling down fixes the last row and derives the first, the reverse of Up: with 5
        // visible rows, moving to row 10 shows 6 to 10. The lower limit of 0 covers lists shorter
        // than the window.
        m_lastVisibleRow = m_selectedRow;
        m_firstVisibleRow = std::max(m_lastVisibleRow - visible + 1, 0);
    } else {
        return;
    }
    finishRowMove(oldRow);
}

void vokScrollableEditableComponent::pageUpKeyPressed(KeyEvent&)
{
    if (!isEnabled() || !isShowing())
        return;
    if (m_editor.listOpen) {
        if (m_editor.highlightedChoice != m_editor.firstChoiceShown) {
            m_editor.highlightedChoice = m_editor.firstChoiceShown;
        } else if (m_editor.firstChoiceShown > 0) {
            m_editor.firstChoiceShown = std::max(m_editor.firstChoiceShown - shownChoiceRows(), 0);
            m_editor.highlightedChoice = m_editor.firstChoiceShown;
        }
        repaint();
        return;
    }
    int oldRow = m_selectedRow;
    // The first press goes to the top of the window and only the next one turns a page: from row 7
    // with 5 visible rows it reaches row 2 and shows 2 to 6.
    if (m_selectedRow > m_firstVisibleRow) {
        m_selectedRow = m_firstVisibleRow;
    } else if (m_selectedRow > 0) {
        int visible = getVisibleRowCount();
        if (visible <= 0)
            return;
        m_selectedRow = std::max(m_selectedRow - visible, 0);
        m_firstVisibleRow = m_selectedRow;
        m_lastVisibleRow = std::min(m_firstVisibleRow + visible - 1, getRowCount() - 1);
    } else {
        return;
    }
    finishRowMove(oldRow);
}

void vokScrollableEditableComponent::pageDownKeyPressed(KeyEvent&)
{
    int count = getRowCount();
    if (!isEnabled() || !isShowing() || count < 1)
        return;
    if (m_editor.listOpen) {
        int choices = static_cast<int>(m_editor.choices.size());
        int rows = shownChoiceRows();
        if (m_editor.highlightedChoice != m_editor.lastChoiceShown) {
            m_editor.highlightedChoice = m_editor.lastChoiceShown;
        } else if (m_editor.lastChoiceShown < choices - 1) {
            // With 7 choices and 0 to 2 shown, the last becomes min(2 + 3, 6) = 5 and the first 3.
            // Near the end the step shortens, so the list stays full.
            m_editor.lastChoiceShown = std::min(m_editor.lastChoiceShown + rows, choices - 1);
            m_editor.firstChoiceShown = std::max(m_editor.lastChoiceShown - rows + 1, 0);
            m_editor.highlightedChoice = m_editor.lastChoiceShown;
        }
        repaint();
        return;
    }
    int oldRow = m_selectedRow;
    if (m_selectedRow < m_lastVisibleRow) {
        m_selectedRow = m_lastVisibleRow;
    } else if (m_selectedRow < count - 1) {
        int visible = getVisibleRowCount();
        if (visible <= 0)
            return;
        // From row 4 with 5 visible rows and 8 rows in all, min(9, 7) selects row 7 and the window
        // becomes 3 to 7.
        m_selectedRow = std::min(m_selectedRow + visible, count - 1);
        m_lastVisibleRow = m_selectedRow;
        m_firstVisibleRow = std::max(m_lastVisibleRow - visible + 1, 0);
    } else {
        return;
    }
    finishRowMove(oldRow);
}

void vokScrollableEditableComponent::homeKeyPressed(KeyEvent& event)
{
    if (!isEnabled() || !isShowing())
        return;
    // Plain Home belongs to an open text editor or choice list; with Ctrl it passes both by and
    // goes to the first row.
    if (!event.ctrl && textEditorOpen()) {
        m_editor.textEditor.homeKeyPressed(event);
        repaint();
        return;
    }
    if (!event.ctrl && m_editor.listOpen) {
        if (m_editor.highlightedChoice != 0) {
            m_editor.highlightedChoice = m_editor.firstChoiceShown = 0;
            repaint();
        }
        return;
    }
    int visible = getVisibleRowCount();
    if (m_selectedRow <= 0 || visible <= 0)
        return;
    int oldRow = m_selectedRow;
    m_selectedRow = m_firstVisibleRow = 0;
    m_lastVisibleRow = std::min(visible - 1, getRowCount() - 1);
    finishRowMove(oldRow);
}

void vokScrollableEditableComponent::endKeyPressed(KeyEvent& event)
{
    int count = getRowCount();
    if (!isEnabled() || !isShowing() || count < 1)
        return;
    if (!event.ctrl && textEditorOpen()) {
        m_editor.textEditor.endKeyPressed(event);
        repaint();
        return;
    }
    if (!event.ctrl && m_editor.listOpen) {
        int choices = static_cast<int>(m_editor.choices.size());
        // With no choices this compares 0 with -1 and does nothing, so the highlight never becomes
        // negative here.
        if (m_editor.highlightedChoice < choices - 1) {
            m_editor.lastChoiceShown = choices - 1;
            m_editor.firstChoiceShown = std::max(m_editor.lastChoiceShown - shownChoiceRows() + 1, 0);
            m_editor.highlightedChoice = choices - 1;
            repaint();
        }
        return;
    }
    int visible = getVisibleRowCount();
    if (m_selectedRow >= count - 1 || visible <= 0)
        return;
    int oldRow = m_selectedRow;
    // With 20 rows and 5 visible, row 19 is selected and the window becomes 15 to 19.
    m_selectedRow = m_lastVisibleRow = count - 1;
    m_firstVisibleRow = std::max(count - visible, 0);
    finishRowMove(oldRow);
}

// Left and Right move only within an open text editor and leave the selected column alone; Tab is
// the key that changes columns.
#define VOK_EDITOR_KEY(operation)                                   \
    void vokScrollableEditableComponent::operation(KeyEvent& event) \
    {                                                               \
        if (!isEnabled() || !isShowing() || !textEditorOpen())      \
            return;                                                 \
        m_editor.textEditor.operation(event);                       \
        repaint();                                                  \
    }

VOK_EDITOR_KEY(leftKeyPressed)
VOK_EDITOR_KEY(rightKeyPressed)

#undef VOK_EDITOR_KEY

// Deleting in a cell changes the window's entries as typing does.
#define VOK_EDITOR_DELETE_KEY(operation)                            \
    void vokScrollableEditableComponent::operation(KeyEvent& event) \
    {                                                               \
        if (!isEnabled() || !isShowing() || !textEditorOpen())      \
            return;                                                 \
        vokString before;                                           \
        m_editor.textEditor.getCells(before);                       \
        m_editor.textEditor.operation(event);                       \
        vokString after;                                            \
        m_editor.textEditor.getCells(after);                        \
        if (!after.equals(before))                                  \
            markWindowChanged(*this);                               \
        repaint();                                                  \
    }

VOK_EDITOR_DELETE_KEY(deleteKeyPressed)
VOK_EDITOR_DELETE_KEY(backspaceKeyPressed)

#undef VOK_EDITOR_DELETE_KEY

void vokScrollableEditableComponent::insertKeyPressed(KeyEvent& event)
{
    if (!isEnabled() || !isShowing() || !textEditorOpen())
        return;
    m_editor.textEditor.insertKeyPressed(event);
    repaint();
    showPasteRefusal();
}

// Ctrl+A, Ctrl+C and Ctrl+V reach an open text editor.
int vokScrollableEditableComponent::takesControlCharacters()
{
    return textEditorOpen() ? 1 : 0;
}

int vokScrollableEditableComponent::takesDialogKey(int virtualKey)
{
    // The conditional binds last, so the whole "or" decides: an open choice list claims whatever
    // key is asked about, while a text editor claims only Return.
    return m_editor.listOpen || (virtualKey == plat::VK_RETURN && textEditorOpen()) ? 1 : 0;
}

void vokScrollableEditableComponent::enterKeyPressed(KeyEvent&)
{
    if (!isEnabled() || !isShowing())
        return;
    // Enter in a text cell neither stores the text nor leaves the cell; the text is stored when
    // openCellEditor next runs.
    if (textEditorOpen()) {
        repaint();
        return;
    }
    int choices = static_cast<int>(m_editor.choices.size());
    // This range test is what storeChoice relies on, and it also covers a list without choices.
    if (m_editor.listOpen && m_editor.highlightedChoice >= 0 && m_editor.highlightedChoice < choices) {
        storeChoice(m_editor.highlightedChoice);
        repaint();
    }
}

void vokScrollableEditableComponent::charTyped(KeyEvent& event)
{
    if (!isEnabled() || !isShowing())
        return;
    int kind = 1;
    // Space flips a toggle cell even if no editor is open on it. In a text cell it falls through
    // and is typed like any other character.
    if (event.key == kSpace && isCellEditable(m_selectedRow, m_selectedColumn, kind) && kind == kToggleKind) {
        toggleCell(m_selectedRow, m_selectedColumn);
        repaint();
        return;
    }
    if (textEditorOpen()) {
        m_editor.textEditor.charTyped(event);
        repaint();
        showPasteRefusal();
    }
}

void vokScrollableEditableComponent::f4KeyPressed(KeyEvent&)
{
    int kind = 1;
    if (!isCellEditable(m_selectedRow, m_selectedColumn, kind) || kind != kChoiceKind)
        return;
    // The highlight and the scroll position survive closing and reopening the list, because only
    // closeCellEditor resets them.
    m_editor.listOpen = m_editor.listOpen ? 0 : 1;
    repaint();
}

// Answers 1 when the move stayed inside the component and 0 when there is no further cell in that
// direction or no rows at all.
int vokScrollableEditableComponent::tabKeyPressed(KeyEvent& event)
{
    int count = getRowCount();
    if (!isEnabled() || !isShowing() || count == 0)
        return 0;
    int oldRow = m_selectedRow;
    if (!event.shift) {
        if (m_selectedColumn < getColumnCount() - 1) {
            ++m_selectedColumn;
        } else if (m_selectedRow >= count - 1) {
            // The selection stays put at the last cell; the call is made for its first half, which
            // stores the typed text before the key goes elsewhere.
            openCellEditor();
            repaint();
            return 0;
        } else {
            ++m_selectedRow;
            // Each step onto the next row makes that row the last of the window, even if it was
            // visible already: with 5 visible rows, moving to row 9 shows 5 to 9.
            m_lastVisibleRow = m_selectedRow;
            int visible = getVisibleRowCount();
            if (visible <= 0)
                return 0;
            m_firstVisibleRow = std::max(m_lastVisibleRow - visible + 1, 0);
            // Reported while m_selectedColumn still names the old column and before openCellEditor
            // stores the text of the cell being left.
            report(oldRow);
            m_selectedColumn = 0;
        }
    } else {
        if (m_selectedColumn > 0) {
            --m_selectedColumn;
        } else if (m_selectedRow <= 0) {
            openCellEditor();
            repaint();
            return 0;
        } else {
            --m_selectedRow;
            // Going backwards the new row becomes the first of the window instead: with 5 visible
            // rows, moving to row 4 shows 4 to 8 if there are that many.
            m_firstVisibleRow = m_selectedRow;
            int visible = getVisibleRowCount();
            if (visible <= 0)
                return 0;
            m_lastVisibleRow = std::min(m_firstVisibleRow + visible - 1, count - 1);
            report(oldRow);
            m_selectedColumn = getColumnCount() - 1;
        }
    }
    openCellEditor();
    repaint();
    return 1;
}

void vokScrollableEditableComponent::focusGained(FocusEvent&)
{
    repaint();
}

void vokScrollableEditableComponent::focusLost(FocusEvent&)
{
    if (vokWindow* window = getWindow())
        window->hideCaret();
    if (textEditorOpen()) {
        // Run to store what was typed. It also opens an editor again, so endEditing has to come
        // after it.
        openCellEditor();
        m_editor.textEditor.endEditing();
    }
    repaint();
}

// The last row is shown and repainted even when its index was selected already, as it is when a
// first row is added to an empty component.
void vokScrollableEditableComponent::selectLastRow(int flag)
{
    int count = getRowCount();
    if (!flag || count < 1)
        return;
    int oldRow = m_selectedRow;
    m_selectedRow = count - 1;
    int visible = getVisibleRowCount();
    if (visible > 0) {
        // Ends the window on the new row: 12 rows with 5 visible show 7 to 11.
        m_lastVisibleRow = count - 1;
        m_firstVisibleRow = std::max(count - visible, 0);
    }
    repaint();
    if (oldRow != m_selectedRow)
        report(oldRow);
}

// Fits the window and the selection to the current row count, for use after rows were added or
// removed. If no rows fit it changes nothing and answers that visible count; otherwise it answers
// what selectionChanged returns.
int vokScrollableEditableComponent::refreshRowRange()
{
    int visible = getVisibleRowCount();
    if (visible < 1)
        return visible;
    int count = getRowCount();
    int oldRow = m_selectedRow;
    m_lastVisibleRow = m_firstVisibleRow + visible - 1;
    // With first row 8, 5 visible rows and 10 rows left, the last would be 12, so the window
    // becomes 5 to 9 and a selection beyond it moves to 9. With no rows left, the last row and the
    // selection both become -1.
    if (m_lastVisibleRow >= count) {
        m_lastVisibleRow = count - 1;
        m_firstVisibleRow = std::max(count - visible, 0);
    }
    if (m_selectedRow > m_lastVisibleRow)
        m_selectedRow = m_lastVisibleRow;
    repaint();
    // Called directly and not through report, so the subclass hears of it even when the selected
    // index is the same, as the row behind that index may be another one now.
    return selectionChanged(oldRow, m_selectedRow);
}

void vokScrollableEditableComponent::scrollToTop()
{
    int visible = getVisibleRowCount();
    if (visible <= 0)
        return;
    int oldRow = m_selectedRow;
    m_selectedRow = m_firstVisibleRow = 0;
    // In a list shorter than the window the last row follows the count: 3 rows with 5 visible give
    // min(4, 2) = 2.
    m_lastVisibleRow = std::min(visible - 1, getRowCount() - 1);
    repaint();
    report(oldRow);
}
