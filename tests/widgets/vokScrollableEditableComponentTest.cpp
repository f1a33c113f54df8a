/*
 * Exercises the editable grid base class through a small subclass that supplies the cells and logs
 * stores and selection reports. The earlier tests call key and mouse handlers directly and paint
 * onto a surface; the last one goes through a dialog, the driver and the clipboard. Painting hands
 * the content area to the subclass, whose hit tests and cell rectangles rely on it, so a test that
 * presses must paint first or set that area itself. Typed text reaches setCellText() once its cell
 * is left, a choice or toggle as soon as it is made.
 */
#include "widgets/vokScrollableEditableComponent.h"
#include "WidgetTestSupport.h"

#include "framework/DrawingTestSupport.h"
#include "framework/vokApplication.h"
#include "framework/Clipboard.h"
#include "platform/HeadlessDriver.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

constexpr int kRowHeight = 20;
constexpr int kColumnWidth = 150;

// Three columns: text (kind 1), a choice of ten (kind 2), a Y/N toggle (kind 4); ten rows fit.
class CellGrid : public vokScrollableEditableComponent {
public:
    // Each choice has a bare number as value and a longer text, such as "3" and "Choice 3", so a
    // test can tell which of the two was stored.
    explicit CellGrid(int rows)
        : cells(static_cast<std::size_t>(rows))
    {
        for (int i = 0; i < 10; ++i) {
            CPairValue choice;
            choice.value = vokString(static_cast<long>(i));
            choice.text = vokString(u"Choice ") + choice.value;
            choices.push_back(choice);
        }
    }

    int getRowCount() override { return static_cast<int>(cells.size()); }
    int getVisibleRowCount() override { return visible; }
    int getColumnCount() override { return 3; }
    // With row 5 at the top and the content at y = 0, y = 45 gives 5 + 45 / 20 = 7. Points outside
    // the content or below the last row give -1.
    int getRowAt(int x, int y) override
    {
        if (!content.contains(x, y))
            return -1;
        int row = getFirstVisibleRow() + (y - content.y) / kRowHeight;
        return row < getRowCount() ? row : -1;
    }
    int getColumnAt(int x, int y) override
    {
        // The division alone would not do: just left of the content it rounds toward zero and
        // gives column 0, which contains() then rejects. In a content 480 wide, x = 460 gives 3
        // and so -1.
        int column = (x - content.x) / kColumnWidth;
        return content.contains(x, y) && column < 3 ? column : -1;
    }
    int getCellEditor(int row, int column, int& editable, int& kind, vokString& mask) override
    {
        if (row < 0 || row >= getRowCount() || column < 0 || column > 2)
            return 0;
        editable = 1;
        kind = column == 0 ? 1 : column == 1 ? 2
                                             : 4;
        mask = vokString();
        return 1;
    }
    int getCellChoices(int, int, std::vector<CPairValue>& out) override
    {
        out = choices;
        return 1;
    }
    int getToggleValues(int, int, vokString& first, vokString& second) override
    {
        first = u"Y";
        second = u"N";
        return 1;
    }
    int getCellRect(int row, int column, vokRect& rect) override
    {
        // A row scrolled out of view has no rectangle. With row 5 on top, row 7 lies 2 * 20 = 40
        // pixels below the content's top.
        if (row < getFirstVisibleRow() || row > getLastVisibleRow() || column < 0)
            return 0;
        rect = vokRect(content.x + column * kColumnWidth, content.y + (row - getFirstVisibleRow()) * kRowHeight,
            kColumnWidth, kRowHeight);
        return 1;
    }
    int setCellText(int row, int column, vokString text) override
    {
        // Logs the store as well as making it, so the tests can check the order and number of
        // stores and not just the final text. Row and column must name an existing cell.
        stores.push_back(std::to_string(row) + "," + std::to_string(column) + "=" + text.toUtf8());
        cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
        return 1;
    }
    int getCellText(int row, int column, vokString& text) override
    {
        if (row < 0 || row >= getRowCount() || column < 0 || column > 2)
            return 0;
        text = cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        return 1;
    }
    // Lays the rows out as a list box does, from the content area, when rowsFromContent is set.
    void paintContent(vokDrawable*, vokRect* rect) override
    {
        content = *rect;
        // Here the number of rows is known only during the paint: a content 218 high gives 218 /
        // 20 = 10. The base class must then settle its row window anew.
        if (rowsFromContent)
            visible = rect->height / kRowHeight;
        ++contentPaints;
        drawnSelection = getSelectedRow();
    }
    int selectionChanged(int oldRow, int newRow) override
    {
        reports.push_back(std::to_string(oldRow) + ">" + std::to_string(newRow));
        return 1;
    }
    void rowDoubleClicked(MouseEvent&, int) override { ++doubleClicks; }

    // Sets the row window first ... first + 9 with the selected cell, and forgets the report.
    void place(int first, int row, int column)
    {
        setFirstVisibleRow(first);
        setSelectedRow(row);
        (void)refreshRowRange();
        // The column is reached by Tab, which at the last column wraps into the next row; that is
        // why the row is set again afterwards. The column must be 0, 1 or 2, or the loop would not
        // end.
        while (getSelectedColumn() != column) {
            KeyEvent tab;
            (void)tabKeyPressed(tab);
        }
        setSelectedRow(row);
        reports.clear();
        stores.clear();
    }

    std::vector<std::array<vokString, 3>> cells;
    std::vector<CPairValue> choices;
    vokRect content;
    int visible { 10 };
    int rowsFromContent { 0 };
    int contentPaints { 0 };
    int drawnSelection { -1 }; // the selected row when the rows were last drawn
    Texts stores;
    Texts reports;
    int doubleClicks { 0 };
};

class EditableGridTest : public testing::Test {
protected:
    // The focused id belongs to the application and outlives the test, so it is taken back before
    // the next grid is made.
    void TearDown() override { theApplication.setFocusedComponentId(-1); }

    void paintFocused(CellGrid& grid, vokRect rect)
    {
        // The draw looks at the focus to decide on the editor and the outline, so the id must be
        // set first.
        theApplication.setFocusedComponentId(grid.getId());
        grid.draw(&surface.graphics, &rect);
    }

    MouseEvent at(int x, int y)
    {
        MouseEvent event;
        event.x = x;
        event.y = y;
        return event;
    }

    // Members are built in this order and destroyed in reverse: the driver exists before the scope
    // that refers to it and outlives it, and the surface is made and destroyed while the scope is
    // in place.
    plat::HeadlessDriver m_driver;
    plat::DisplayDriverScope m_scope { m_driver };
    drawing_test::Surface surface { 500, 400 };
};

TEST_F(EditableGridTest, RowMovesKeepTheSelectionInTheRowWindow)
{
    enum Key { Up,
        Down,
        PageUp,
        PageDown,
        CtrlHome,
        CtrlEnd,
        Tab,
        ShiftTab };
    struct Case {
        const char* name;
        int first, row, column;
        Key key;
        int result; // Tab only
        int newRow, newColumn, newFirst, newLast;
        const char* report;
    };
    // Each line gives the window's first row and the selected cell, the key, then the result, the
    // new cell and window, and the report. Paging from the window's last row goes a full page on,
    // 14 + 10 = 24. A Tab that wraps makes the new row the last one of the window: from row 7 in
    // rows 5 to 14 it leaves rows 0 to 8, fewer than ten.
    const Case cases[] = {
        { "down inside the window", 5, 7, 0, Down, 1, 8, 0, 5, 14, "7>8" },
        { "down past the window scrolls one", 5, 14, 0, Down, 1, 15, 0, 6, 15, "14>15" },
        { "up past the window scrolls one", 5, 5, 0, Up, 1, 4, 0, 4, 13, "5>4" },
        { "up at the top", 0, 0, 0, Up, 1, 0, 0, 0, 9, "" },
        { "page down to the window's end", 5, 7, 0, PageDown, 1, 14, 0, 5, 14, "7>14" },
        { "page down from the end scrolls a page", 5, 14, 0, PageDown, 1, 24, 0, 15, 24, "14>24" },
        { "page up to the window's start", 5, 9, 0, PageUp, 1, 5, 0, 5, 14, "9>5" },
        { "page up from the start", 5, 5, 0, PageUp, 1, 0, 0, 0, 9, "5>0" },
        { "ctrl home", 20, 25, 0, CtrlHome, 1, 0, 0, 0, 9, "25>0" },
        { "ctrl end", 0, 3, 0, CtrlEnd, 1, 39, 0, 30, 39, "3>39" },
        { "tab to the next column", 0, 3, 0, Tab, 1, 3, 1, 0, 9, "" },
        { "tab wraps to the next row", 0, 5, 2, Tab, 1, 6, 0, 0, 6, "5>6" },
        { "tab wraps with the new row last", 5, 7, 2, Tab, 1, 8, 0, 0, 8, "7>8" },
        { "tab at the last cell lets the focus go", 30, 39, 2, Tab, 0, 39, 2, 30, 39, "" },
        { "shift tab wraps to the row before", 5, 5, 0, ShiftTab, 1, 4, 2, 4, 13, "5>4" },
        { "shift tab at the first cell lets the focus go", 0, 0, 0, ShiftTab, 0, 0, 0, 0, 9, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellGrid grid(40);
        grid.place(c.first, c.row, c.column);
        KeyEvent key;
        int result = 1;
        switch (c.key) {
        case Up:
            grid.upKeyPressed(key);
            break;
        case Down:
            grid.downKeyPressed(key);
            break;
        case PageUp:
            grid.pageUpKeyPressed(key);
            break;
        case PageDown:
            grid.pageDownKeyPressed(key);
            break;
        case CtrlHome:
            key.ctrl = 1;
            grid.homeKeyPressed(key);
            break;
        case CtrlEnd:
            key.ctrl = 1;
            grid.endKeyPressed(key);
            break;
        case Tab:
            result = grid.tabKeyPressed(key);
            break;
        case ShiftTab:
            key.shift = 1;
            result = grid.tabKeyPressed(key);
            break;
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(grid.getSelectedRow(), c.newRow);
        EXPECT_EQ(grid.getSelectedColumn(), c.newColumn);
        EXPECT_EQ(grid.getFirstVisibleRow(), c.newFirst);
        EXPECT_EQ(grid.getLastVisibleRow(), c.newLast);
        EXPECT_EQ(grid.reports, std::string(c.report).empty() ? Texts {} : Texts { c.report });
    }
}

TEST_F(EditableGridTest, WithoutRowsMovesDoNothingAndTabLetsTheFocusGo)
{
    CellGrid grid(0);
    KeyEvent key;
    grid.downKeyPressed(key);
    grid.pageDownKeyPressed(key);
    grid.endKeyPressed(key);
    // The 0 says that the key was not used, so the focus may go on to another component.
    EXPECT_EQ(grid.tabKeyPressed(key), 0);
    EXPECT_EQ(grid.getSelectedRow(), 0);
    EXPECT_TRUE(grid.reports.empty());
    // With the focus the paint stops before the outline.
    paintFocused(grid, vokRect(0, 0, 300, 100));
    EXPECT_EQ(surface.pixel(0, 0), plat::RGB(255, 255, 255));
    theApplication.setFocusedComponentId(-1);
    grid.draw(&surface.graphics, &grid.content);
    EXPECT_EQ(surface.pixel(0, 0), plat::RGB(92, 92, 92));
}

TEST_F(EditableGridTest, ATextEditIsStoredWhenTheCellIsLeftUnlessOnlyTheCaseChanged)
{
    CellGrid grid(5);
    grid.cells[1][0] = u"ab";
    grid.cells[2][0] = u"q";
    grid.place(0, 1, 0);
    ASSERT_EQ(grid.openCellEditor(), 1);
    KeyEvent key;
    // End puts the caret behind "ab", so the typed letter is added. It is stored as a capital,
    // while the text already there keeps its case; Down leaves the cell and so stores "abC".
    grid.endKeyPressed(key);
    key.key = 'c';
    grid.charTyped(key);
    grid.downKeyPressed(key);
    EXPECT_EQ(grid.stores, (Texts { "1,0=abC" }));
    // Row 2: "q" becomes "Q" only.
    KeyEvent end;
    grid.endKeyPressed(end);
    grid.backspaceKeyPressed(end);
    key.key = 'q';
    grid.charTyped(key);
    // Losing the focus would store a changed text, but "Q" against "q" counts as unchanged. The
    // editor stays open on its row.
    FocusEvent lost;
    grid.focusLost(lost);
    EXPECT_EQ(grid.stores, (Texts { "1,0=abC" }));
    EXPECT_EQ(grid.getEditor().open, 1);
    EXPECT_EQ(grid.getEditor().row, 2);
}

TEST_F(EditableGridTest, TogglesSwitchOnSpaceAndOnEveryPress)
{
    CellGrid grid(5);
    grid.cells[0][2] = u"maybe";
    vokRect rect(0, 0, 480, 200);
    // The paint gives the grid its content area, without which the press further down would hit no
    // cell.
    grid.draw(&surface.graphics, &rect);
    grid.place(0, 0, 2);
    KeyEvent space;
    space.key = ' ';
    // "maybe" is neither of the two values, so the first Space gives the first value, Y, and the
    // second one N.
    grid.charTyped(space);
    grid.charTyped(space);
    EXPECT_EQ(grid.stores, (Texts { "0,2=Y", "0,2=N" }));
    grid.stores.clear();
    // A double click arrives as a press and a second press.
    MouseEvent press = at(2 * kColumnWidth + 10, 3 * kRowHeight + 5);
    // The point (310, 65) is row 3, column 2. Each of the two events toggles the cell, but only
    // the first one changes the row, so there is one report.
    grid.mousePressed(press);
    grid.mouseDoubleClicked(press);
    EXPECT_EQ(grid.getSelectedRow(), 3);
    EXPECT_EQ(grid.stores, (Texts { "3,2=Y", "3,2=N" }));
    EXPECT_EQ(grid.doubleClicks, 1);
    EXPECT_EQ(grid.reports, (Texts { "0>3" }));
}

TEST_F(EditableGridTest, AChoiceCellDropsThreeRowsThatScrollAndStoreTheValue)
{
    CellGrid grid(8);
    vokRect rect(0, 0, 480, 240);
    grid.draw(&surface.graphics, &rect);
    grid.place(0, 0, 1);
    ASSERT_EQ(grid.openCellEditor(), 1);
    ASSERT_EQ(grid.getEditor().listOpen, 1);
    paintFocused(grid, rect);
    ASSERT_EQ(grid.getEditor().choiceRows.size(), 3u);
    const vokRect& list = grid.getEditor().listRect;
    EXPECT_EQ(list.x, kColumnWidth);
    EXPECT_EQ(list.y, kRowHeight + 1);
    EXPECT_EQ(list.width, 200);
    KeyEvent key;
    // Three steps bring the highlight to choice 3, and the list scrolls just far enough to keep it
    // among its three rows, showing choices 1 to 3. The paint after each key lays the rows out
    // anew.
    for (int i = 0; i < 3; ++i) {
        grid.downKeyPressed(key);
        paintFocused(grid, rect);
    }
    EXPECT_EQ(grid.getEditor().firstChoiceShown, 1);
    EXPECT_EQ(grid.getEditor().highlightedChoice, 3);
    grid.enterKeyPressed(key);
    EXPECT_EQ(grid.stores, (Texts { "0,1=3" }));
    EXPECT_EQ(grid.getEditor().listOpen, 0);

    // F4 drops it again; a press on its second row picks that choice.
    grid.f4KeyPressed(key);
    paintFocused(grid, rect);
    const vokRect& second = grid.getEditor().choiceRows[1].rect;
    MouseEvent press = at(second.x + 5, second.y + 5);
    // The list still begins at choice 1, so its second row is choice 2.
    grid.mousePressed(press);
    EXPECT_EQ(grid.stores, (Texts { "0,1=3", "0,1=2" }));
}

TEST_F(EditableGridTest, AChoiceListNearTheRightAndBottomEdgesStaysInside)
{
    CellGrid grid(8);
    // The choice column ends at 299 in a component 320 wide and 180 high (22 of it the bar).
    vokRect rect(0, 0, 320, 180);
    grid.draw(&surface.graphics, &rect);
    grid.place(0, 6, 1);
    ASSERT_EQ(grid.openCellEditor(), 1);
    paintFocused(grid, rect);
    // To the right the list would reach 150 + 200 = 350, past the width of 320, so it is shifted
    // to end at 298. Below, it would start at 141 and three rows of 19 would end at 198, past 180,
    // so it goes above the cell and ends at 118, two pixels over the row's top at 120.
    const vokRect& list = grid.getEditor().listRect;
    EXPECT_EQ(list.width, 200);
    EXPECT_EQ(list.getRight(), 2 * kColumnWidth - 2);
    EXPECT_EQ(list.getBottom(), 6 * kRowHeight - 2);
}

TEST_F(EditableGridTest, ThePagingBarMovesTheSelectionWithoutAReport)
{
    CellGrid grid(40);
    grid.place(0, 3, 0);
    ASSERT_EQ(grid.openCellEditor(), 1);
    KeyEvent key;
    key.key = 'a';
    grid.charTyped(key);
    grid.scrollToItem(12);
    EXPECT_EQ(grid.getSelectedRow(), 12);
    EXPECT_EQ(grid.getFirstVisibleRow(), 12);
    // Checked before the Down key, which moves the selection by key and would report it.
    EXPECT_TRUE(grid.reports.empty());
    // The editor follows to the row it is drawn on: what was typed stays with row 3, what is
    // typed now goes to row 12.
    EXPECT_EQ(grid.getEditor().row, 12);
    key.key = 'b';
    grid.charTyped(key);
    grid.downKeyPressed(key);
    EXPECT_EQ(grid.stores, (Texts { "3,0=A", "12,0=B" }));
}

TEST_F(EditableGridTest, TheRowsDrawnShowTheSelectionTheEditorOpensOn)
{
    struct Case {
        const char* name;
        int rowsFromContent;
        int first, selected; // stored through the setters before the pass
        int selectedAfter, contentPaints;
    };
    // In the first case row 3 lies above the window starting at 12, so the selection becomes 12.
    // In the second the window is 0 to 9 only after the first pass over the content; row 15 falls
    // outside, the selection becomes 0, and the content is painted a second time to show it.
    const Case cases[] = {
        { "a row window moved by the setter", 0, 12, 3, 12, 1 },
        { "rows known only once the subclass laid them out", 1, 0, 15, 0, 2 },
        { "a selection inside the window", 0, 4, 6, 6, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellGrid grid(40);
        grid.place(0, 0, 0);
        grid.rowsFromContent = c.rowsFromContent;
        if (c.rowsFromContent)
            grid.visible = 0;
        grid.setFirstVisibleRow(c.first);
        grid.setSelectedRow(c.selected);
        grid.contentPaints = 0;
        paintFocused(grid, vokRect(0, 0, 480, 240));
        EXPECT_EQ(grid.getSelectedRow(), c.selectedAfter) << "a selection outside the window moves to its top";
        EXPECT_EQ(grid.drawnSelection, c.selectedAfter) << "the rows were drawn with another selection";
        EXPECT_EQ(grid.contentPaints, c.contentPaints);
        EXPECT_TRUE(grid.reports.empty()) << "the pass reports nothing";
    }
}

TEST_F(EditableGridTest, ASecondPaintChangesNothingAndDrawsTheSamePixels)
{
    auto modelOf = [](CellGrid& grid) {
        const vokScrollableEditableComponent::EditorItem& editor = grid.getEditor();
        const vokRect& list = editor.listRect;
        return "cell " + std::to_string(grid.getSelectedRow()) + "," + std::to_string(grid.getSelectedColumn())
            + " rows " + std::to_string(grid.getFirstVisibleRow()) + ".." + std::to_string(grid.getLastVisibleRow())
            + " editor " + std::to_string(editor.open) + " kind " + std::to_string(editor.kind) + " list "
            + std::to_string(editor.listOpen) + " choices " + std::to_string(editor.firstChoiceShown) + ".."
            + std::to_string(editor.lastChoiceShown) + " highlight " + std::to_string(editor.highlightedChoice)
            + " at " + std::to_string(list.x) + "," + std::to_string(list.y) + "," + std::to_string(list.width) + ","
            + std::to_string(list.height) + " rows " + std::to_string(editor.choiceRows.size()) + " stores "
            + std::to_string(grid.stores.size()) + " reports " + std::to_string(grid.reports.size());
    };
    struct Case {
        const char* name;
        vokRect rect;
        std::function<void(CellGrid&)> setUp;
    };
    const Case cases[] = {
        { "a text editor", vokRect(0, 0, 480, 240), [](CellGrid& grid) { grid.place(0, 2, 0); } },
        { "a scrolled choice list", vokRect(0, 0, 480, 240),
            [](CellGrid& grid) {
                grid.place(0, 2, 1);
                KeyEvent key;
                for (int i = 0; i < 4; ++i)
                    grid.downKeyPressed(key);
            } },
        { "a choice list near the edges", vokRect(0, 0, 320, 180), [](CellGrid& grid) { grid.place(0, 6, 1); } },
        { "a toggle", vokRect(0, 0, 480, 240),
            [](CellGrid& grid) {
                grid.cells[3][2] = u"Y";
                grid.place(0, 3, 2);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellGrid grid(8);
        vokRect rect = c.rect;
        paintFocused(grid, rect);
        c.setUp(grid);
        surface.clear(plat::RGB(255, 255, 255));
        paintFocused(grid, rect);
        std::string model = modelOf(grid);
        std::vector<plat::COLORREF> pixels = pixelsOf(surface);
        // The surface is not cleared here: this paint goes over the previous one and must still
        // end in equal pixels.
        paintFocused(grid, rect);
        EXPECT_EQ(modelOf(grid), model);
        EXPECT_TRUE(pixelsOf(surface) == pixels) << "the second paint drew other pixels";
    }
}

TEST_F(EditableGridTest, APressBeforeAnyPaintPicksFromTheDroppedList)
{
    CellGrid grid(8);
    grid.setSize(480, 240);
    // No paint has run, so the content area is set by hand: 240 less 22 for the bar.
    grid.content = vokRect(0, 0, 480, 218);
    theApplication.setFocusedComponentId(grid.getId());
    // With the focus on the grid, reaching the choice column is enough to drop the list.
    grid.place(0, 0, 1);
    ASSERT_EQ(grid.getEditor().listOpen, 1);
    ASSERT_TRUE(grid.getEditor().choiceRows.empty()) << "no pass has laid the list out";
    // The list hangs two pixels below the cell (150, 0, 150, 20); its rows step by 19 pixels.
    MouseEvent press = at(kColumnWidth + 5, 21 + 19 + 5);
    grid.mousePressed(press);
    EXPECT_EQ(grid.stores, (Texts { "0,1=1" }));
    EXPECT_EQ(grid.getEditor().listOpen, 0);
    // The point (155, 45) also lies over grid row 45 / 20 = 2. The selection staying at 0 shows
    // that the list took the press.
    EXPECT_EQ(grid.getSelectedRow(), 0);
}

}

namespace {

class EditableGridInputTest : public WidgetTest {
protected:
    // Clicks the middle of a text cell of the grid as last painted.
    void clickCell(CellGrid& grid, int row, int column)
    {
        plat::POINT p = point(grid.content.x + column * kColumnWidth + kColumnWidth / 2,
            grid.content.y + (row - grid.getFirstVisibleRow()) * kRowHeight + kRowHeight / 2);
        m_driver.click(p.x, p.y);
    }

    // A refused paste asks through a message box; the scripted boxes take the question and keep it
    // for asked(). They come before the scope that installs them, and so outlive it.
    plat::ScriptedMessageBoxes m_boxes;
    plat::ScopedMessageBoxDriver m_boxScope { m_boxes };
};

}

// A text cell opens with its text selected, as a grid's cell does: typing replaces it, and
// Ctrl+A selects it again; a paste goes in at the caret, or is refused whole.
TEST_F(EditableGridInputTest, TypingOverAnOpenedCellReplacesItsText)
{
    CellGrid grid(5);
    grid.cells[1][0] = u"6-5";
    grid.cells[2][0] = u"abc";
    grid.cells[3][0] = u"ab";
    run({ &grid }, 260,
        {
            [&] { clickCell(grid, 1, 0); },
            [&] {
                EXPECT_EQ(grid.getEditor().textEditor.isSelecting(), 1);
                m_driver.typeText(u"60");
                // The click on another cell leaves row 1, and that is what stores "60".
                clickCell(grid, 2, 0);
            },
            [&] {
                m_driver.typeText(u"x");
                // The x has replaced "abc"; selecting it again lets "yz" replace it in turn, so no
                // X is stored.
                m_driver.pressKey('A', plat::HeadlessDriver::Control);
                m_driver.typeText(u"yz");
                clickCell(grid, 3, 0);
            },
            [&] {
                ASSERT_TRUE(setClipboardText(u"cd"));
                // End gives up the selection and sets the caret behind "ab"; without it the paste
                // would replace the text.
                m_driver.pressKey(plat::VK_END);
                m_driver.pressKey('V', plat::HeadlessDriver::Control);
            },
            [&] {
                ASSERT_TRUE(setClipboardText(u"e\tf"));
                // The text with the tab is refused as a whole, so the cell keeps "abcd" and one
                // box is asked.
                m_driver.pressKey('V', plat::HeadlessDriver::Control);
            },
            [&] { m_driver.pressKey(plat::VK_DOWN); },
        });
    // Typed letters are stored as capitals, "YZ", while pasted ones keep their case, "abcd".
    EXPECT_EQ(grid.stores, (Texts { "1,0=60", "2,0=YZ", "3,0=abcd" }));
    ASSERT_EQ(m_boxes.asked().size(), 1u);
    EXPECT_NE(vokString(m_boxes.asked()[0].text.c_str()).toUtf8().find("holds a tab"), std::string::npos);
}
