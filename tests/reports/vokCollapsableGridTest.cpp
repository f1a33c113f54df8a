/*
 * Builds a vokCollapsableGrid with two groups and checks its row order, totals, cell access,
 * layout, collapsing and scrolling. Each group owns a header, a titles row, its data rows, a
 * totals row and a spacer, all numbered in one list across the groups. Adding a row to one group
 * therefore shifts the numbers of the groups after it. Painting gives the rows their rectangles
 * and sets the shown range, so the tests draw before they click or scroll.
 */
#include "reports/vokCollapsableGrid.h"
#include "framework/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes one letter per row, collapsed ones included, so that a whole layout can be compared as
// text: two groups without data read "HTS_HTS_".
std::string kinds(const vokCollapsableGrid& grid)
{
    std::string out;
    for (int i = 0; i < grid.getRowCount(); ++i) {
        const vokCollapsableGrid::CollapsableRow* row = grid.getRow(i);
        out += row->isHeader ? 'H' : row->isTitles ? 'T'
            : row->isTotals                        ? 'S'
            : row->isSpacer                        ? '_'
                                                   : 'd';
    }
    return out;
}

// Two groups: fuel with two data rows and a totals column, tax with one row.
void fill(vokCollapsableGrid& grid)
{
    // Adding a name again in other letter case returns the existing group's index and makes no
    // second group. A column for an unknown group is refused with -1.
    EXPECT_EQ(grid.addGroup(u"Fuel Reconciliation"), 0);
    EXPECT_EQ(grid.addGroup(u"Sales Tax"), 1);
    EXPECT_EQ(grid.addGroup(u"FUEL reconciliation"), 0);
    EXPECT_EQ(grid.addColumn(u"Fuel Reconciliation", u"Grade", 30, 0, 0, 0), 0);
    EXPECT_EQ(grid.addColumn(u"Fuel Reconciliation", u"Gallons", 70, 0, 1, 1), 1);
    EXPECT_EQ(grid.addColumn(u"Sales Tax", u"Amount", 100, 0, 1, 1), 0);
    EXPECT_EQ(grid.addColumn(u"Nowhere", u"Amount", 100, 0, 1, 1), -1);
}

}

TEST(vokCollapsableGridTest, RowsGoBeforeTheirGroupsTotalsAndTotalsFollowTheCells)
{
    vokCollapsableGrid grid;
    EXPECT_EQ(grid.getType(), 72);
    EXPECT_EQ(grid.addRow(u"Fuel Reconciliation"), -1) << "a grid without rows";
    fill(grid);
    EXPECT_EQ(grid.addRow(u"Nowhere"), -1);
    int tax = grid.addRow(u"Sales Tax");
    int first = grid.addRow(u"Fuel Reconciliation");
    int second = grid.addRow(u"Fuel Reconciliation");
    // The new row takes the place of the totals row, which moves down. Tax was added at 6 and ends
    // up at 8 after the two fuel rows.
    EXPECT_EQ(first, 2) << "after header and titles";
    EXPECT_EQ(second, 3);
    EXPECT_EQ(kinds(grid), "HTddS_HTdS_");
    tax += 2; // the two fuel rows moved it down

    // Column names match in any letter case, and the first value set gives the row a cell for
    // every column of its group.
    EXPECT_EQ(grid.setCellValue(u"Fuel Reconciliation", second, u"gallons", u"7.25"), 1);
    EXPECT_EQ(grid.getRow(second)->cells.size(), 2u) << "one cell per column of the group";
    EXPECT_EQ(grid.getCellValue(u"Fuel Reconciliation", second, u"Grade").toUtf8(), "");
    EXPECT_EQ(grid.setCellValue(u"Fuel Reconciliation", first, u"Gallons", u"12.5"), 1);
    EXPECT_EQ(grid.setCellValue(u"Sales Tax", tax, u"Amount", u"abc"), 1);
    // 7.25 + 12.5, kept up to date by setCellValue without a paint.
    EXPECT_DOUBLE_EQ(grid.getGroups()[0].columns[1].total, 19.75);
    EXPECT_DOUBLE_EQ(grid.getGroups()[1].columns[0].total, 0.0) << "letters count 0 and other groups stay apart";

    struct Refusal {
        const char* name;
        const char16_t* group;
        int row;
        const char16_t* column;
    };
    // Only a data row of the named group has cells that can be set or read. Rows 0, 1, 4 and 5 are
    // the fuel group's header, titles, totals and spacer; a refusal changes nothing and answers 0.
    const Refusal refusals[] = {
        { "header", u"Fuel Reconciliation", 0, u"Grade" },
        { "titles", u"Fuel Reconciliation", 1, u"Grade" },
        { "totals", u"Fuel Reconciliation", 4, u"Grade" },
        { "spacer", u"Fuel Reconciliation", 5, u"Grade" },
        { "row of another group", u"Sales Tax", first, u"Amount" },
        { "missing column", u"Fuel Reconciliation", first, u"Octane" },
        { "row out of range", u"Fuel Reconciliation", 99, u"Grade" },
        { "negative row", u"Fuel Reconciliation", -1, u"Grade" },
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        EXPECT_EQ(grid.setCellValue(refusal.group, refusal.row, refusal.column, u"1"), 0);
        EXPECT_EQ(grid.getCellValue(refusal.group, refusal.row, refusal.column).toUtf8(), "");
    }

    EXPECT_EQ(grid.findRow(u"Fuel Reconciliation", u"Gallons", u"7.25"), second);
    // The text does exist, but in the tax group's row, so a search that ran on past its own group
    // would find it.
    EXPECT_EQ(grid.findRow(u"Fuel Reconciliation", u"Gallons", u"abc"), -1) << "the next group is not searched";
    grid.addGroup(u"Empty");
    grid.addColumn(u"Empty", u"X", 1, 0, 0, 0);
    EXPECT_EQ(grid.findRow(u"Empty", u"X", u""), -1);

    grid.removeAll();
    EXPECT_EQ(grid.getRowCount(), 0);
    EXPECT_TRUE(grid.getGroups().empty());
    EXPECT_TRUE(grid.getVisibleRows().empty());
    grid.removeAll();
    EXPECT_EQ(grid.getRowCount(), 0);
}

TEST(vokCollapsableGridTest, APaintLaysOutColumnsByWeightAndAHeaderClickCollapsesItsGroup)
{
    vokCollapsableGrid grid;
    fill(grid);
    int row = grid.addRow(u"Fuel Reconciliation");
    grid.setCellValue(u"Fuel Reconciliation", row, u"Gallons", u"12.5");
    grid.addRow(u"Sales Tax");
    grid.setSize(375, 400);
    drawing_test::Surface surface(375, 400);
    vokRect rect(0, 0, 375, 400);
    grid.draw(&surface.graphics, &rect);

    const auto& columns = grid.getGroups()[0].columns;
    EXPECT_EQ(columns[0].rectangle.x, 10);
    // The grid keeps 10 pixels free on each side, leaving 355. Divided by the weights' sum of 100
    // that is 3 in whole numbers, so weight 30 gets 90 and the last column the remaining 265, not
    // 210.
    EXPECT_EQ(columns[0].rectangle.width, 90) << "30 x (355 / 100)";
    EXPECT_EQ(columns[1].rectangle.width, 265) << "the last column takes the rest";
    ASSERT_EQ(grid.getLastShown(), 9) << "all ten rows fit";
    EXPECT_EQ(grid.getRow(0)->rectangle.y, 10 + grid.getRowHeight()) << "one empty band above the rows";

    // The totals cell of the fuel group: (213,213,187) around the right-aligned total.
    ASSERT_EQ(grid.getRow(3)->isTotals, 1);
    const vokRect& totals = grid.getRow(3)->rectangle;
    EXPECT_EQ(surface.pixel(columns[0].rectangle.x + 5, totals.y + 3), plat::RGB(213, 213, 187));

    MouseEvent press;
    const vokRect& header = grid.getRow(0)->rectangle;
    press.x = header.x + header.width / 2;
    press.y = header.y + header.height / 2;
    grid.mousePressed(press);
    // Rows 1 to 4 vanish, the group's totals and spacer among them. The numbers of the rows behind
    // them stay as they were.
    EXPECT_EQ(grid.getVisibleRows(), (std::vector<int> { 0, 5, 6, 7, 8, 9 })) << "only the header stays";
    grid.draw(&surface.graphics, &rect);
    // The same point can be used again because the first header keeps its place when its group
    // collapses.
    grid.mouseDoubleClicked(press);
    EXPECT_EQ(grid.getVisibleRows().size(), 10u) << "the double click toggles as a press does";

    MouseEvent onData;
    onData.x = press.x;
    onData.y = grid.getRow(2)->rectangle.y + 2;
    grid.mousePressed(onData);
    EXPECT_EQ(grid.getVisibleRows().size(), 10u) << "a data row is no click target";
}

TEST(vokCollapsableGridTest, KeysAndWheelScrollWithinTheShownRows)
{
    vokCollapsableGrid grid;
    fill(grid);
    // Ten data rows and four fixed ones make 14 for fuel; with the four of the tax group there are
    // 18, numbered 0 to 17.
    for (int i = 0; i < 10; ++i)
        grid.addRow(u"Fuel Reconciliation");
    KeyEvent key;
    MouseEvent wheel;
    wheel.wheelDelta = -120;
    grid.downKeyPressed(key);
    grid.mouseWheel(wheel);
    EXPECT_EQ(grid.getFirstShown(), 0) << "before the first paint nothing scrolls down";

    grid.setSize(300, 200);
    drawing_test::Surface surface(300, 200);
    vokRect rect(0, 0, 300, 200);
    grid.draw(&surface.graphics, &rect);
    int page = grid.getRowsPerPage();
    // The checks below only mean something when a page holds some rows but not all of them.
    ASSERT_GT(page, 0);
    ASSERT_LT(page, 18);

    grid.downKeyPressed(key);
    EXPECT_EQ(grid.getFirstShown(), 1);
    grid.endKeyPressed(key);
    EXPECT_EQ(grid.getLastShown(), 17);
    EXPECT_EQ(grid.getFirstShown(), 18 - page);
    // A full wheel step is 120, so 60 moves nothing by itself. The second 60 completes the step
    // and scrolls up one row.
    wheel.wheelDelta = 60;
    grid.mouseWheel(wheel);
    EXPECT_EQ(grid.getFirstShown(), 18 - page) << "half a step is remembered";
    grid.mouseWheel(wheel);
    EXPECT_EQ(grid.getFirstShown(), 17 - page);
    grid.homeKeyPressed(key);
    EXPECT_EQ(grid.getFirstShown(), 0);
    // 18 is one past the last row, so the call is ignored.
    grid.scrollToItem(18);
    EXPECT_EQ(grid.getFirstShown(), 0);
    grid.scrollToItem(3);
    EXPECT_EQ(grid.getFirstShown(), 3);
}
