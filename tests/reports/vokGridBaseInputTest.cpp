/*
 * Drives a grid with simulated clicks, keys and wheel turns and checks the cells, current row,
 * choice list and scrolling that result. The fixture fills a scratch table and turns row and
 * column numbers into points, using the rectangles of the grid's last layout. run takes the
 * components and a list of steps; input sent through the driver in one step is checked in a later
 * one, so the order and the splitting of steps matter. Several tests collect what they see along
 * the way in a vector and compare it once at the end.
 */
#include "ReportsTestSupport.h"
#include "widgets/SelectionLog.h"
#include "widgets/WidgetTestSupport.h"

#include "framework/vokMouseHandler.h"
#include "reports/vokTable.h"
#include "widgets/vokTextField.h"

using namespace plat;

namespace {

// Keeps the click count of each click event the grid passes on, so a double click shows as one
// entry of 2.
class ClickLog : public vokMouseHandler {
public:
    void mouseClicked(MouseEvent& event) override { counts.push_back(event.clickCount); }
    std::vector<int> counts;
};

// The title falls back to the field name. The settings that are not parameters are the same for
// each column, so tests differ only in what decides how a cell takes input.
int addColumn(vokTable& table, const char16_t* field, int width, int editable, int type, const char16_t* title = nullptr)
{
    return table.addColumn(field, title ? title : field, width, 0, editable, type, u"", 9, 2,
        vokColor(192, 192, 192), vokColor::black(), 1, 0, 0, 0, 0, u"", u"", 255);
}

class GridInputTest : public WidgetTest {
protected:
    // A scratch table of a text, a choice, a decimal and a toggle column with three rows.
    void fill(vokTable& table)
    {
        addColumn(table, u"code", 1, 1, 1);
        addColumn(table, u"accounttype", 1, 1, 2);
        addColumn(table, u"amount", 1, 1, 6);
        addColumn(table, u"active", 1, 1, 4);
        std::vector<CPairValue> pairs(2);
        // Value and text are the same, so the cell's stored value reads just like the entry picked
        // from the list.
        pairs[0].value = pairs[0].text = u"CHK";
        pairs[1].value = pairs[1].text = u"SAV";
        ASSERT_EQ(table.setColumnChoices(u"accounttype", pairs), 1);
        ASSERT_EQ(table.openCacheTable(0), 1);
        for (int i = 0; i < 3; ++i) {
            // addRow makes the new row current, and setCurrentRowValue relies on that. After the
            // loop row 2 is current, each accounttype is CHK and the other cells are empty.
            ASSERT_EQ(table.addRow(), 1);
            ASSERT_EQ(table.setCurrentRowValue(u"accounttype", u"CHK"), 1);
        }
    }

    // Clicks the middle of a drawn cell.
    void clickCell(vokTable& table, int row, int column)
    {
        // The rectangles cover only the rows shown, so the row number is first made relative to
        // the first of them: with rows 24 to 29 shown, row 29 is entry 5. at() throws when the row
        // is scrolled out of view or nothing has been laid out yet.
        const vokRect& rowRect = table.getRowRectangles().at(static_cast<std::size_t>(row - table.getFirstVisibleRow()));
        // The column's rectangle gives only the horizontal place; the vertical one comes from the
        // row.
        const vokRect& cell = table.getColumn(column)->cellRect;
        POINT p = point(cell.x + cell.width / 2, rowRect.y + rowRect.height / 2);
        m_driver.click(p.x, p.y);
    }

    std::string value(vokTable& table, int row, const char16_t* field)
    {
        // The result of the read is ignored, so an empty answer alone does not tell an empty cell
        // from a refused read.
        vokString text;
        (void)table.getCellValue(row, field, text);
        return text.toUtf8();
    }
};

}

TEST_F(GridInputTest, CellsTakeTypedTextChoicesAndToggles)
{
    vokTable table;
    fill(table);
    std::vector<std::string> seen;
    run({ &table }, 250,
        {
            [&] { clickCell(table, 0, 2); },
            [&] {
                EXPECT_TRUE(table.hasFocus());
                EXPECT_EQ(table.isCellEditable(), 1);
                play(m_driver, u"-1.2.5x");
            },
            [&] {
                seen.push_back(value(table, 0, u"amount"));
                // The caret stands behind "-1.2.5". Left puts it before the 5 and Backspace
                // removes the second point, which leaves "-1.25".
                play(m_driver, u"{Left}{Back}");
            },
            [&] {
                seen.push_back(value(table, 0, u"amount"));
                clickCell(table, 0, 1);
            },
            [&] {
                EXPECT_EQ(table.isChoiceListOpen(), 1) << "an editable choice cell opens its list";
                // The cell holds CHK, so Down goes on to SAV and Enter takes it and closes the
                // list.
                play(m_driver, u"{Down}{Enter}");
            },
            [&] {
                EXPECT_EQ(table.isChoiceListOpen(), 0);
                seen.push_back(value(table, 0, u"accounttype"));
                play(m_driver, u"{Up}");
            },
            [&] {
                seen.push_back(value(table, 0, u"accounttype"));
                int row = -1;
                EXPECT_EQ(table.getCurrentRow(row), 1);
                EXPECT_EQ(row, 0) << "Up in a closed choice cell changes the value, not the row";
                // A letter picks the choice that begins with it, here from CHK back to SAV, and
                // the list stays closed.
                play(m_driver, u"s");
            },
            [&] {
                seen.push_back(value(table, 0, u"accounttype"));
                EXPECT_EQ(table.isChoiceListOpen(), 0);
                // Two clicks, in steps of their own, bring the empty toggle to Y; the space after
                // them turns it to N.
                clickCell(table, 0, 3);
            },
            [&] { clickCell(table, 0, 3); },
            [&] {
                seen.push_back(value(table, 0, u"active"));
                play(m_driver, u" ");
            },
            [&] { seen.push_back(value(table, 0, u"active")); },
        });
    EXPECT_EQ(seen, (std::vector<std::string> { "-1.2.5", "-1.25", "SAV", "CHK", "SAV", "Y", "N" }))
        << "a decimal cell keeps a sign and a second point as typed, and drops a letter";
}

TEST_F(GridInputTest, RowsMoveByKeysWheelTabAndDoubleClicksReachTheListener)
{
    vokTable table;
    fill(table);
    ClickLog clicks;
    table.setMouseHandler(&clicks);
    std::vector<int> rows;
    auto current = [&] {
        int row = -1;
        (void)table.getCurrentRow(row);
        rows.push_back(row);
    };
    KeyEvent tab;
    KeyEvent shiftTab;
    shiftTab.shift = 1;
    run({ &table }, 250,
        {
            [&] { clickCell(table, 2, 0); },
            [&] {
                current();
                POINT p = point(table.getX() + 50, table.getY() + 100);
                // 240 is two wheel notches of 120 each, which take the current row from 2 up to 0.
                m_driver.wheel(p.x, p.y, 240);
            },
            [&] {
                current();
                POINT p = point(table.getX() + 50, table.getY() + 100);
                // Half notches have to add up: -60 and -60 make one notch down, from row 0 to row
                // 1.
                m_driver.wheel(p.x, p.y, -60);
                m_driver.wheel(p.x, p.y, -60);
            },
            [&] {
                current();
                play(m_driver, u"{End}");
            },
            [&] {
                EXPECT_EQ(table.getCaret(), 0) << "End in an empty text cell keeps the caret at 0";
            },
            [&] {
                current();
                // Tab is handed to the grid directly so that its answer can be read: 0 when there
                // is no further cell in that direction, 1 when the current cell moved.
                table.setCurrentCell(2, 3);
                EXPECT_EQ(table.tabKeyPressed(tab), 0) << "Tab at the last cell of the last row";
                table.setCurrentCell(0, 0);
                EXPECT_EQ(table.tabKeyPressed(shiftTab), 0) << "Shift+Tab at the first cell";
                // From the last column Tab goes on to the first column of the next row, so (0, 3)
                // leads to (1, 0).
                table.setCurrentCell(0, 3);
                EXPECT_EQ(table.tabKeyPressed(tab), 1);
                current();
                EXPECT_EQ(table.getCurrentColumn(), 0);
                const vokRect& rowRect = table.getRowRectangles().at(1);
                POINT p = point(table.getColumn(0)->cellRect.x + 5, rowRect.y + 3);
                m_driver.doubleClick(p.x, p.y);
            },
            [&] { current(); },
        });
    // In order: the click on row 2, the wheel up, the wheel down, the End key, Tab from row 0, and
    // the double click on row 1.
    EXPECT_EQ(rows, (std::vector<int> { 2, 0, 1, 1, 1, 1 })) << "End in an editable text cell moves no row";
    // The plain click of the first step leaves no entry; only the double click is passed on, and
    // only once.
    EXPECT_EQ(clicks.counts, (std::vector<int> { 2 }));
}

TEST_F(GridInputTest, ALostFocusLeavesTheCellPlainUntilAnotherCellIsChosen)
{
    vokTable table;
    fill(table);
    vokTextField other;
    table.selectRow(0);
    run({ &table, &other }, 145,
        {
            [&] { clickCell(table, 0, 0); },
            [&] { other.requestFocus(); },
            [&] {
                EXPECT_EQ(table.isCellEditable(), 0);
                // The key goes to the grid by a direct call, because the text field has the focus
                // now and would receive keys sent through the driver.
                KeyEvent typed;
                typed.key = 'Q';
                table.charTyped(typed);
                EXPECT_EQ(value(table, 0, u"code"), "") << "typing is ignored";
                clickCell(table, 0, 0);
            },
            [&] {
                EXPECT_EQ(table.isCellEditable(), 0) << "a click on the same cell does not edit again";
                // Row 1 is another cell than the current one, and that change is what starts
                // editing again.
                clickCell(table, 1, 0);
            },
            [&] { EXPECT_EQ(table.isCellEditable(), 1); },
        });
}

TEST_F(GridInputTest, CellsTurnedOffTakeNoInputUntilTurnedOnAgain)
{
    vokTable table;
    fill(table);
    table.selectRow(0);
    // Adding rows marks the grid as modified. With the mark cleared here, the isModified check
    // further down proves that the blocked input changed no cell.
    table.clearModified();
    run({ &table }, 145,
        {
            [&] { clickCell(table, 0, 0); },
            [&] {
                ASSERT_EQ(table.isCellEditable(), 1);
                table.setCellsEditable(0);
                EXPECT_EQ(table.isCellEditable(), 0) << "the cell being edited stops";
                play(m_driver, u"Q");
            },
            [&] { clickCell(table, 1, 3); },
            [&] { clickCell(table, 1, 3); },
            [&] { clickCell(table, 2, 1); },
            [&] {
                EXPECT_EQ(value(table, 0, u"code"), "");
                // Two clicks were sent to this toggle, as many as bring an empty one to Y while
                // cells take input.
                EXPECT_EQ(value(table, 1, u"active"), "") << "no toggle";
                EXPECT_EQ(table.isChoiceListOpen(), 0) << "no choice list";
                int row = -1;
                EXPECT_EQ(table.getCurrentRow(row), 1);
                EXPECT_EQ(row, 2) << "rows can still be chosen";
                EXPECT_EQ(table.isModified(), 0);
                table.setCellsEditable(1);
                // Cell (2, 1) is current at this point, so the click on (0, 0) changes the cell
                // and opens it for editing.
                clickCell(table, 0, 0);
            },
            [&] {
                EXPECT_EQ(table.isCellEditable(), 1);
                play(m_driver, u"Q");
            },
            [&] { EXPECT_EQ(value(table, 0, u"code"), "Q"); },
        });
}

TEST_F(GridInputTest, TheLayoutSharesTheHeaderAndOpensAListAboveTheLastRow)
{
    vokTable table;
    addColumn(table, u"a", 1, 0, 1);
    addColumn(table, u"b", 1, 0, 1, u"Two\nLines");
    // The widths are shares, 1 + 1 + 2 = 4, so a and b take a quarter of the header each and c
    // takes the rest. A header of 403 pixels gives 100, 100 and 203, which is why c is checked by
    // its right edge and not by its width.
    addColumn(table, u"c", 2, 1, 2);
    std::vector<CPairValue> pairs(3);
    pairs[0].value = pairs[0].text = u"ONE";
    pairs[1].value = pairs[1].text = u"TWO";
    pairs[2].value = pairs[2].text = u"SIX";
    ASSERT_EQ(table.setColumnChoices(u"c", pairs), 1);
    ASSERT_EQ(table.openCacheTable(0), 1);
    // Painting is off while the 30 rows go in, so the grid need not redraw for each one, and is
    // turned on again before the grid is shown.
    table.setPaintEnabled(0);
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(table.addRow(), 1);
    table.setPaintEnabled(1);
    int singleHeader = 0;
    run({ &table }, 250,
        {
            [&] {
                const vokRect& header = table.getHeaderRectangle();
                const vokRect& a = table.getColumn(0)->cellRect;
                const vokRect& b = table.getColumn(1)->cellRect;
                const vokRect& c = table.getColumn(2)->cellRect;
                EXPECT_EQ(a.x, header.x);
                EXPECT_EQ(a.width, header.width / 4);
                EXPECT_EQ(b.width, header.width / 4);
                // getRight is the last pixel inside the rectangle, so the next column starts one
                // further on.
                EXPECT_EQ(b.x, a.getRight() + 1);
                EXPECT_EQ(c.getRight(), header.getRight()) << "the last column reaches the edge";
                EXPECT_EQ(a.height, header.height);
                EXPECT_EQ(table.getLastVisibleRow(), 29) << "the added row is shown last";
                int last = table.getLastVisibleRow() - table.getFirstVisibleRow();
                EXPECT_EQ(static_cast<int>(table.getRowRectangles().size()), last + 1);
                const vokRect& lastRow = table.getRowRectangles().back();
                singleHeader = lastRow.height; // the row font is taller than one header line
                clickCell(table, 29, 2);
            },
            [&] {
                ASSERT_EQ(table.isChoiceListOpen(), 1);
                const vokRect& list = table.getChoiceListRectangle();
                const vokRect& lastRow = table.getRowRectangles().back();
                // getBottom is the last pixel line inside the list. Ending at y - 2 leaves the
                // line y - 1 free between the list and the cell, which begins at y.
                EXPECT_EQ(list.getBottom(), lastRow.y - 2) << "the list ends one pixel above the cell";
                EXPECT_EQ(list.height, 3 * lastRow.height);
                // Entry 2 is SIX. Its rectangle is read only now, when the open list has been laid
                // out.
                const vokRect& choice = table.getColumn(2)->choices[2].rectangle;
                POINT p = point(choice.x + 5, choice.y + 3);
                m_driver.click(p.x, p.y);
            },
            [&] {
                EXPECT_EQ(table.isChoiceListOpen(), 0);
                EXPECT_EQ(value(table, 29, u"c"), "SIX");
            },
        });
    EXPECT_GT(singleHeader, 0);
    EXPECT_GE(table.getHeaderRectangle().height, 2 * 16) << "a line break makes the header two lines high";
}

TEST_F(GridInputTest, DoubleClicksOnAHeaderSortUpThenDown)
{
    // Declared before the table, so it is destroyed after it and the grid has its database for its
    // whole life.
    ApplicationDatabase app;
    app.addTable(u"pumps", { u"pumpno" });
    app.addRows(u"pumps", { { { u"pumpno", u"2" } }, { { u"pumpno", u"1" } }, { { u"pumpno", u"3" } } });
    vokTable table;
    addColumn(table, u"pumpno", 1, 0, 1);
    ASSERT_EQ(table.openTable(u"pumps", 0), 1);
    std::vector<std::string> firsts;
    auto doubleClickHeader = [&] {
        const vokRect& header = table.getColumn(0)->cellRect;
        POINT p = point(header.x + 5, header.y + header.height / 2);
        m_driver.doubleClick(p.x, p.y);
    };
    run({ &table }, 250,
        {
            doubleClickHeader,
            [&] {
                // The entry joins the first row's number and the sort letter. The rows 2, 1, 3
                // give "1A" when sorted up and "3D" when sorted down.
                firsts.push_back(value(table, 0, u"pumpno") + table.getSortDirection());
                doubleClickHeader();
            },
            [&] { firsts.push_back(value(table, 0, u"pumpno") + table.getSortDirection()); },
        });
    EXPECT_EQ(firsts, (std::vector<std::string> { "1A", "3D" }));
}

TEST_F(GridInputTest, ThePagingBarScrollsAndMovesTheCurrentRowToTheTop)
{
    vokTable table;
    addColumn(table, u"code", 1, 0, 1);
    ASSERT_EQ(table.openCacheTable(0), 1);
    table.setPaintEnabled(0);
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(table.addRow(), 1);
    table.setPaintEnabled(1);
    // The last row added is current, so row 0 is selected to bring the view back to the top; the
    // first step checks that it did.
    table.selectRow(0);
    std::vector<int> seen;
    auto press = [&](const vokRect& button) {
        POINT p = point(button.x + button.width / 2, button.y + button.height / 2);
        m_driver.click(p.x, p.y);
    };
    run({ &table }, 250,
        {
            [&] {
                EXPECT_EQ(table.getFirstVisibleRow(), 0);
                press(table.getScrollBar().getRowForwardButton());
            },
            [&] {
                int row = -1;
                (void)table.getCurrentRow(row);
                seen.push_back(table.getFirstVisibleRow());
                seen.push_back(row);
                press(table.getScrollBar().getHomeButton());
            },
            [&] {
                int row = -1;
                (void)table.getCurrentRow(row);
                seen.push_back(table.getFirstVisibleRow());
                seen.push_back(row);
            },
        });
    // Pairs of first visible row and current row. The forward button moves both from 0 to 1, and
    // the home button takes both back to 0.
    EXPECT_EQ(seen, (std::vector<int> { 1, 1, 0, 0 }));
}

// The "+" of the paging bar is how a screen adds a first row, so it works while the grid is
// empty; the other buttons of the bar, and presses beside it, leave an empty grid as it is.
TEST_F(GridInputTest, ThePlusOfAnEmptyGridReachesTheListHandler)
{
    vokTable table;
    addColumn(table, u"code", 1, 1, 1);
    ASSERT_EQ(table.openCacheTable(0), 1);
    table.setScrollBarOption(1);
    SelectionLog log;
    table.setListHandler(&log);
    auto press = [&](const vokRect& button) {
        // A button without a width has not been laid out, and a click at its centre would land
        // somewhere else. A failed ASSERT leaves only this lambda, not the test.
        ASSERT_GT(button.width, 0);
        POINT p = point(button.x + button.width / 2, button.y + button.height / 2);
        m_driver.click(p.x, p.y);
    };
    run({ &table }, 250,
        {
            [&] { press(table.getScrollBar().getPlusButton()); },
            [&] {
                EXPECT_EQ(log.plusSources, (std::vector<vokComponent*> { &table }));
                press(table.getScrollBar().getRowForwardButton());
            },
            [&] { press(table.getScrollBar().getEndButton()); },
            [&] {
                const vokRect& rows = table.getRowsRectangle();
                POINT p = point(rows.x + rows.width / 2, rows.y + rows.height / 2);
                m_driver.click(p.x, p.y);
            },
            [&] {
                // The grid only reports the plus and adds no row itself, so the count is still 0
                // after it. The forward and end buttons and the press on the empty rows have added
                // no further report.
                EXPECT_EQ(table.getRowCount(), 0);
                EXPECT_EQ(log.plusSources.size(), 1u);
                ASSERT_EQ(table.addRow(), 1);
                press(table.getScrollBar().getPlusButton());
            },
            [&] { EXPECT_EQ(log.plusSources.size(), 2u); },
        });
}

// A cell opened for editing holds its text selected, so typing replaces the old value; the
// caret keys give up the selection and Ctrl+A takes it back.
TEST_F(GridInputTest, ACellOpenedForEditingHasItsTextSelected)
{
    struct Case {
        const char* name;
        const char16_t* script; // played after the click that opens the cell
        bool controlA; // Ctrl+A pressed after the script, then "7" typed
        const char* value;
    };
    // Each value follows from a cell that holds "250" when it opens: End and 9 give "2509", Home
    // and 9 give "9250", while a 1 typed after Backspace stands alone.
    const Case cases[] = {
        { "typing replaces the text", u"999", false, "999" },
        { "End keeps the text and appends", u"{End}9", false, "2509" },
        { "Home puts the caret before the text", u"{Home}9", false, "9250" },
        { "Backspace clears the selected text", u"{Back}1", false, "1" },
        { "Delete clears the selected text", u"{Del}", false, "" },
        { "Ctrl+A selects again after a caret move", u"{End}", true, "7" },
    };
    vokTable table;
    fill(table);
    std::vector<std::string> seen;
    std::vector<std::string> expected;
    std::vector<std::function<void()>> steps;
    for (const Case& test : cases) {
        expected.push_back(std::string(test.name) + ": " + test.value);
        steps.push_back([&] {
            // The case before leaves cell (1, 0) current. Clicking row 0 moves away from it, so
            // the click of the next step changes the cell and opens it afresh.
            ASSERT_EQ(table.setCellValue(1, u"code", u"250"), 1);
            clickCell(table, 0, 0);
        });
        steps.push_back([&] { clickCell(table, 1, 0); });
        // The steps run only after this loop has ended, so a step that needs the case keeps a copy
        // of its own.
        steps.push_back([&, test] {
            EXPECT_EQ(table.isTextSelected(), 1) << test.name;
            play(m_driver, test.script);
            if (test.controlA) {
                m_driver.pressKey('A', HeadlessDriver::Control);
                m_driver.typeChar(u'7');
            }
        });
        // The name is part of the entry, so a mismatch tells which case it belongs to.
        steps.push_back([&, test] { seen.push_back(std::string(test.name) + ": " + value(table, 1, u"code")); });
    }
    run({ &table }, 250, steps);
    EXPECT_EQ(seen, expected);
}
