#include "WidgetTestSupport.h"

#include "widgets/vokGroupItemControl.h"

using namespace plat;

namespace {

struct RowValues {
    vokString key;
    vokString description;
    int isGroup { -1 };
    int hasItems { -1 };
    int quantity { -1 };
    double unitPrice { -1 };
    double amount { -1 };
};

RowValues rowOf(vokGroupItemControl& grid, int index, int* answer = nullptr)
{
    RowValues v;
    int result = grid.getRow(index, v.key, v.description, v.isGroup, v.hasItems, v.quantity, v.unitPrice, v.amount);
    if (answer)
        *answer = result;
    return v;
}

std::string keys(vokGroupItemControl& grid)
{
    std::string out;
    for (int i = 0; i < grid.getRowCount(); ++i)
        out += (i ? " " : "") + utf8(grid.getGroupItem(i).key);
    return out;
}

class GroupItemControlTest : public WidgetTest {
protected:
    // Two departments with items and one sold at department level.
    static void fill(vokGroupItemControl& grid)
    {
        grid.addGroup(u"10", u"Drinks");
        grid.addGroup(u"20", u"Snacks");
        grid.addGroup(u"30", u"Lottery");
        EXPECT_EQ(grid.addItem(u"10", u"101", u"Cola"), 1);
        EXPECT_EQ(grid.addItem(u"20", u"201", u"Chips"), 1);
        EXPECT_EQ(grid.addItem(u"10", u"102", u"Water"), 1);
    }

    // Presses a row as painted last in the column 0 Item, 1 Quantity, 2 UnitPrice or 3 Amount.
    void pressCell(vokGroupItemControl& grid, int row, int column)
    {
        const vokRect& rect = grid.getGroupItem(row).rect;
        const int percents[] = { 10, 55, 72, 90 };
        int x = rect.x + rect.width * percents[column] / 100;
        POINT p = point(x, rect.y + rect.height / 2);
        m_driver.advanceTime(1000);
        m_driver.click(p.x, p.y);
    }
};

TEST_F(GroupItemControlTest, ItemsGoAfterTheirGroupsItems)
{
    vokGroupItemControl grid;
    EXPECT_EQ(grid.addItem(u"10", u"1", u"Nothing yet"), 0);
    fill(grid);
    EXPECT_EQ(keys(grid), "10 101 102 20 201 30");
    EXPECT_EQ(grid.getSelectedIndex(), 2) << "the item added last is selected";
    EXPECT_EQ(grid.addItem(u"99", u"1", u"No group"), 0);
    EXPECT_EQ(grid.getGroupItem(0).hasItems, 1);
    EXPECT_EQ(grid.getGroupItem(5).hasItems, 0);
    EXPECT_EQ(utf8(grid.getGroupItem(0).description), "Drinks");

    // Department and item numbers are counted apart: item 20 of Drinks is no department.
    EXPECT_EQ(grid.addItem(u"10", u"20", u"Juice"), 1);
    EXPECT_EQ(grid.addItem(u"20", u"202", u"Nuts"), 1);
    EXPECT_EQ(grid.addItem(u"101", u"103", u"Tea"), 0) << "an item takes no items";
    EXPECT_EQ(keys(grid), "10 101 102 20 20 201 202 30");
    EXPECT_EQ(grid.getGroupItem(3).hasItems, 0) << "the item row is not marked";
    EXPECT_EQ(grid.getGroupItem(4).hasItems, 1);
}

TEST_F(GroupItemControlTest, LoadedValuesAndTheRowsReadBack)
{
    vokGroupItemControl grid;
    fill(grid);
    grid.setItemValue(u"101", u"Quantity", u"3");
    grid.setItemValue(u"101", u"UnitPrice", u"1.50");
    grid.setItemValue(u"102", u"Amount", u"9");
    grid.setItemValue(u"10", u"Quantity", u"9");
    grid.setGroupValue(u"30", u"Amount", u"25.00");
    grid.setGroupValue(u"20", u"Quantity", u"7");
    grid.setItemValue(u"201", u"Quantity", u"2X");
    EXPECT_EQ(utf8(grid.getGroupItem(1).amount), "4.50") << "an item that is not selected is computed too";
    EXPECT_EQ(utf8(grid.getGroupItem(2).amount), "") << "no amount is loaded into an item";
    EXPECT_EQ(utf8(grid.getGroupItem(0).quantity), "") << "groups take no quantity";
    EXPECT_EQ(utf8(grid.getGroupItem(3).amount), "");
    int answer = -1;
    RowValues cola = rowOf(grid, 1, &answer);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(utf8(cola.key), "101");
    EXPECT_EQ(cola.isGroup, 0);
    EXPECT_EQ(cola.quantity, 3);
    EXPECT_DOUBLE_EQ(cola.unitPrice, 1.5);
    EXPECT_DOUBLE_EQ(cola.amount, 4.5);
    RowValues lottery = rowOf(grid, 5);
    EXPECT_EQ(lottery.isGroup, 1);
    EXPECT_EQ(lottery.hasItems, 0);
    EXPECT_DOUBLE_EQ(lottery.amount, 25.0);
    RowValues chips = rowOf(grid, 4);
    EXPECT_EQ(chips.quantity, 2) << "a quantity is read as an integer";
    EXPECT_DOUBLE_EQ(chips.amount, 0.0);
    RowValues none = rowOf(grid, 6, &answer);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(none.quantity, 0);
    EXPECT_DOUBLE_EQ(none.amount, 0.0);
    EXPECT_EQ(grid.clearValues(), 0) << "nothing painted outside a window";
    EXPECT_EQ(utf8(grid.getGroupItem(1).amount), "");
    EXPECT_EQ(utf8(grid.getGroupItem(5).amount), "");
}

TEST_F(GroupItemControlTest, TypingGoesToTheCurrentCell)
{
    vokGroupItemControl grid;
    fill(grid);
    std::vector<std::string> columns;
    run({ &grid }, 260,
        {
            [&] { pressCell(grid, 1, 1); },
            [&] {
                columns.push_back(utf8(grid.getCurrentColumn()));
                m_driver.typeText(u"2a!");
                m_driver.pressKey(VK_TAB);
                m_driver.typeText(u"-1.5.0");
            },
            [&] {
                columns.push_back(utf8(grid.getCurrentColumn()));
                m_driver.pressKey(VK_BACK);
                m_driver.pressKey(VK_TAB);
                m_driver.typeText(u"12.5");
            },
            [&] {
                columns.push_back(utf8(grid.getCurrentColumn()) + "@" + std::to_string(grid.getSelectedIndex()));
                pressCell(grid, 0, 3);
            },
            [&] {
                columns.push_back(utf8(grid.getCurrentColumn()) + "@" + std::to_string(grid.getSelectedIndex()));
                m_driver.typeText(u"5");
                pressCell(grid, 5, 3);
            },
            [&] {
                m_driver.typeText(u"7.2.5");
                m_driver.pressKey(VK_DELETE);
                m_driver.typeText(u"8");
            },
        });
    EXPECT_EQ(columns, (std::vector<std::string> { "Quantity", "UnitPrice", "Quantity@2", "@0" }))
        << "Tab goes on to the next item's quantity; a group with items has no current cell";
    EXPECT_EQ(utf8(grid.getGroupItem(1).quantity), "2A") << "letters are stored in upper case";
    EXPECT_EQ(utf8(grid.getGroupItem(1).unitPrice), "-1.5.") << "a sign and a second point are kept as typed";
    EXPECT_EQ(utf8(grid.getGroupItem(1).amount), "-3.00");
    EXPECT_EQ(utf8(grid.getGroupItem(2).quantity), "12.5");
    EXPECT_EQ(utf8(grid.getGroupItem(0).amount), "");
    EXPECT_EQ(utf8(grid.getGroupItem(5).amount), "8");
}

// A cell entered by a click or Tab holds its text selected, as Ctrl+A selects it again: what is
// typed next replaces it, and Backspace or Delete clears it; then typing goes on at its end.
TEST_F(GroupItemControlTest, TypingOverTheSelectedTextReplacesIt)
{
    vokGroupItemControl grid;
    fill(grid);
    grid.setItemValue(u"101", u"Quantity", u"6-5");
    grid.setItemValue(u"101", u"UnitPrice", u"9.50");
    grid.setItemValue(u"102", u"Quantity", u"4");
    grid.setGroupValue(u"30", u"Amount", u"25");
    std::vector<int> selected;
    run({ &grid }, 260,
        {
            [&] { pressCell(grid, 1, 1); },
            [&] {
                selected.push_back(grid.isTextSelected());
                m_driver.typeText(u"7");
                m_driver.typeText(u"1");
                m_driver.pressKey('A', HeadlessDriver::Control);
            },
            [&] {
                selected.push_back(grid.isTextSelected());
                m_driver.typeText(u"60");
                m_driver.pressKey(VK_TAB);
                m_driver.typeText(u"9.25");
            },
            [&] {
                pressCell(grid, 2, 1);
                m_driver.pressKey(VK_BACK);
                m_driver.typeText(u"3");
                pressCell(grid, 5, 3);
                m_driver.typeText(u"30");
            },
        });
    EXPECT_EQ(selected, (std::vector<int> { 1, 1 }));
    EXPECT_EQ(utf8(grid.getGroupItem(1).quantity), "60");
    EXPECT_EQ(utf8(grid.getGroupItem(1).unitPrice), "9.25");
    EXPECT_EQ(utf8(grid.getGroupItem(1).amount), "555.00") << "the amount is worked from the new texts";
    EXPECT_EQ(utf8(grid.getGroupItem(2).quantity), "3");
    EXPECT_EQ(utf8(grid.getGroupItem(5).amount), "30");
}

TEST_F(GroupItemControlTest, TabAtEitherEndLeavesTheFocusToTheWindow)
{
    vokGroupItemControl grid;
    fill(grid);
    KeyEvent tab;
    KeyEvent backTab;
    backTab.shift = 1;
    std::vector<int> answers;
    std::vector<std::string> cells;
    auto record = [&](int answer) {
        answers.push_back(answer);
        cells.push_back(utf8(grid.getCurrentColumn()) + "@" + std::to_string(grid.getSelectedIndex()));
    };
    run({ &grid }, 260,
        {
            [&] { pressCell(grid, 5, 0); },
            [&] {
                record(grid.tabKeyPressed(tab));
                record(grid.tabKeyPressed(tab));
                record(grid.tabKeyPressed(backTab));
                record(grid.tabKeyPressed(backTab));
                record(grid.tabKeyPressed(backTab));
                pressCell(grid, 1, 1);
            },
            [&] { record(grid.tabKeyPressed(backTab)); },
        });
    EXPECT_EQ(answers, (std::vector<int> { 1, 0, 1, 1, 1, 0 }));
    EXPECT_EQ(cells, (std::vector<std::string> { "Amount@5", "@5", "Amount@5", "UnitPrice@4", "Quantity@4", "@1" }))
        << "from no cell the search starts at the selected row; groups with items are passed over";
}

TEST_F(GroupItemControlTest, RemovingRowsAndTheSelectionPastTheEnd)
{
    vokGroupItemControl grid;
    fill(grid);
    KeyEvent key;
    std::vector<int> removed;
    run({ &grid }, 260,
        {
            [&] { pressCell(grid, 0, 3); },
            [&] {
                removed.push_back(grid.removeSelectedRow());
                pressCell(grid, 5, 3);
            },
            [&] {
                removed.push_back(grid.removeSelectedRow());
                EXPECT_EQ(grid.getSelectedIndex(), 5);
                m_driver.typeText(u"5");
                EXPECT_EQ(grid.tabKeyPressed(key), 0);
                grid.downKeyPressed(key);
                EXPECT_EQ(grid.getSelectedIndex(), 5) << "a selection past the end is not moved";
                grid.upKeyPressed(key);
                EXPECT_EQ(grid.getSelectedIndex(), 5);
                pressCell(grid, 4, 1);
            },
            [&] {
                removed.push_back(grid.removeSelectedRow());
                removed.push_back(grid.removeSelectedRow());
                EXPECT_EQ(keys(grid), "10 101 102 20");
                EXPECT_EQ(grid.getGroupItem(3).hasItems, 0) << "a group whose last item went has none";
                EXPECT_EQ(grid.getGroupItem(0).hasItems, 1);
                pressCell(grid, 2, 1);
            },
            [&] {
                removed.push_back(grid.removeSelectedRow());
                EXPECT_EQ(grid.getGroupItem(0).hasItems, 1) << "Cola is still under Drinks";
                pressCell(grid, 2, 0);
            },
            [&] { removed.push_back(grid.removeSelectedRow()); },
        });
    EXPECT_EQ(removed, (std::vector<int> { 0, 1, 1, 0, 1, 1 })) << "a group with items stays; without them it goes";
    EXPECT_EQ(keys(grid), "10 101");
}

TEST_F(GroupItemControlTest, SelectionKeysPageThroughTheRows)
{
    vokGroupItemControl grid;
    for (int i = 0; i < 20; ++i)
        grid.addGroup(vokString(i), u"Department");
    KeyEvent key;
    std::vector<std::string> states;
    auto record = [&] {
        states.push_back(std::to_string(grid.getFirstVisibleRow()) + "-" + std::to_string(grid.getLastVisibleRow())
            + ":" + std::to_string(grid.getSelectedIndex()));
    };
    int p = 0;
    run({ &grid }, 260,
        {
            [&] {
                p = grid.getVisibleItemCount();
                ASSERT_GT(p, 2);
                record();
                grid.homeKeyPressed(key);
                record();
                pressCell(grid, 1, 0);
            },
            [&] {
                grid.homeKeyPressed(key);
                record();
                grid.upKeyPressed(key);
                record();
                grid.pageDownKeyPressed(key);
                record();
                grid.endKeyPressed(key);
                record();
                grid.downKeyPressed(key);
                record();
                grid.pageUpKeyPressed(key);
                record();
            },
        });
    auto state = [](int first, int last, int selected) {
        return std::to_string(first) + "-" + std::to_string(last) + ":" + std::to_string(selected);
    };
    EXPECT_EQ(states,
        (std::vector<std::string> { state(0, p - 1, 19), state(0, p - 1, 19), state(0, p - 1, 0), state(0, p - 1, 0),
            state(1, p, p), state(20 - p, 19, 19), state(20 - p, 19, 19), state(19 - p, 18, 19 - p) }))
        << "rows added before the first paint leave the page at the top; keys without a move change nothing";
}

}
