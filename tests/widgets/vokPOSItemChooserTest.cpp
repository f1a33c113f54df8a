/*
 * Drives an item chooser without a window: mouse and key events go straight to its methods, and it
 * paints into a surface of the test class. TestChooser serves categories and items from memory and
 * counts the category loads, Listener records what is handed over, and a scripted driver collects
 * the message boxes. Page 1 shows the category buttons and page 2 the items of one category. The
 * first paint() has to come before any aimed press, because it loads the categories and places
 * their buttons.
 */
#include "widgets/vokPOSItemChooser.h"
#include "framework/DrawingTestSupport.h"
#include "framework/Event.h"
#include "framework/vokPOSItemChooserListener.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The grid of a 516 x 392 chooser is 500 x 300 pixels.
constexpr int kWidth = 516;
constexpr int kHeight = 392;

// The quantity is left unset, so a test has to type one before the item can be handed over. A
// discount of 1 makes the discount cell of the row editable.
vokPOSItemButton item(const char16_t* number, const char16_t* description, const char16_t* scan, int discount = 0)
{
    vokPOSItemButton out;
    out.itemNo = number;
    out.description = description;
    out.scanCode = scan;
    out.price = u"1.00";
    out.firstDiscountFlag = discount;
    return out;
}

// A chooser over fixed categories that paints into a surface of its own.
class TestChooser : public vokPOSItemChooser {
public:
    TestChooser()
    {
        setSize(kWidth, kHeight);
        setListener(nullptr);
    }

    // Whatever component asks, the drawing lands in the one surface, whose 600 x 400 pixels cover
    // the whole chooser. Tests can read its pixels without a window.
    vokGraphics* getGraphics(vokComponent*) override { return &surface.graphics; }
    void repaintComponent(vokComponent*) override { }

    void loadCategories(std::vector<vokPOSCategoryButton>& categories) override
    {
        // The count tells a page drawn from categories already held from one that fetched them
        // again.
        ++categoryLoads;
        categories.clear();
        for (int i = 0; i < categoryCount; ++i) {
            vokPOSCategoryButton category;
            category.categoryNo = vokString(static_cast<long>(i));
            category.name = u"Cat";
            categories.push_back(category);
        }
    }
    void loadItems(vokString categoryNo) override
    {
        loadedCategory = categoryNo.toUtf8();
        // For a category without an entry the map's operator[] creates an empty list, so such a
        // category simply has no items.
        m_items = itemsByCategory[loadedCategory];
    }
    int unusedOperation(int) override { return 0; }

    std::vector<vokPOSItemButton>& items() { return m_items; }

    drawing_test::Surface surface { 600, 400 };
    int categoryCount { 0 };
    int categoryLoads { 0 };
    std::string loadedCategory;
    std::map<std::string, std::vector<vokPOSItemButton>> itemsByCategory;
};

class Listener : public vokPOSItemChooserListener {
public:
    void itemChosen(const vokPOSItemButton& item) override
    {
        // Written as number:quantity, so "3:3" stands for item 3 with a quantity of 3.
        chosen.push_back(item.itemNo.toUtf8() + ":" + item.quantity.toUtf8());
    }
    void choosingFinished() override { ++finished; }

    std::vector<std::string> chosen;
    int finished { 0 };
};

class POSItemChooserTest : public testing::Test {
protected:
    void press(int x, int y)
    {
        MouseEvent event;
        event.x = x;
        event.y = y;
        event.leftButton = 1;
        event.clickCount = 1;
        chooser.mousePressed(event);
    }
    void pressCentre(const vokRect& rect) { press(rect.x + rect.width / 2, rect.y + rect.height / 2); }
    // A press inside the column of the item's row.
    void pressCell(int row, int column)
    {
        // The column gives x and the item gives y, so the row must have been placed on the item
        // page before. The tests use column 0 for the check mark, 1 for a cell that cannot be
        // edited, 2 for the quantity, 3 for the price and 4 for the discount.
        const vokRect& cell = chooser.getColumn(column);
        press(cell.x + cell.width / 2, chooser.items()[static_cast<std::size_t>(row)].y + 2);
    }
    void type(const std::u16string& text)
    {
        // The characters arrive as separate events, so a rule that refuses one of them does not
        // affect those after it.
        for (char16_t c : text) {
            KeyEvent event;
            event.key = c;
            chooser.charTyped(event);
        }
    }
    int tab(int shift)
    {
        KeyEvent event;
        event.shift = shift;
        return chooser.tabKeyPressed(event);
    }
    // Takes a pointer to the handler, so one helper covers the key methods that share this
    // signature.
    void key(void (vokPOSItemChooser::*slot)(KeyEvent&))
    {
        KeyEvent event;
        (chooser.*slot)(event);
    }
    // Paints the category page and opens the first category on the item page.
    void openItems(std::vector<vokPOSItemButton> items)
    {
        chooser.categoryCount = 1;
        // "0" is the number loadCategories() gives to the first category, the one pressed below.
        chooser.itemsByCategory["0"] = std::move(items);
        chooser.paint();
        pressCentre(chooser.getCategories()[0]);
        // A failing ASSERT in a helper leaves the helper and not the calling test, which then goes
        // on with its next statement.
        ASSERT_EQ(chooser.getPage(), 2);
    }
    std::vector<std::u16string> messages() const
    {
        std::vector<std::u16string> out;
        for (const plat::MessageBoxRecord& box : boxes.asked())
            out.push_back(box.caption + u"|" + box.text);
        return out;
    }

    // The order of these members matters: scope takes a reference to boxes, so boxes must be built
    // before it and destroyed after it.
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver scope { boxes };
    TestChooser chooser;
    Listener listener;
};

TEST_F(POSItemChooserTest, CategoryButtonsGrowWhileTheGridHasSpareCells)
{
    struct Case {
        int categories;
        int width, height, columns, rows, left, top;
    };
    // The margins fit a gap of 5 pixels between buttons in the 500 x 300 grid. For 3 categories
    // two columns take 2 * 202 + 5 = 409, leaving (500 - 409) / 2 = 45 on the left, and two rows
    // take 289, leaving 5 on top. Twelve categories fill the 4 x 3 cells at 112 x 80; ten leave
    // two cells spare, and the buttons grow to 118 x 84.
    for (const Case& c : { Case { 3, 202, 142, 2, 2, 45, 5 }, Case { 12, 112, 80, 4, 3, 18, 25 },
             Case { 10, 118, 84, 4, 3, 6, 19 } }) {
        SCOPED_TRACE(c.categories);
        TestChooser local;
        local.categoryCount = c.categories;
        local.paint();
        ASSERT_EQ(local.getCategories().size(), static_cast<std::size_t>(c.categories));
        const vokPOSCategoryButton& first = local.getCategories()[0];
        EXPECT_EQ(first.width, c.width);
        EXPECT_EQ(first.height, c.height);
        EXPECT_EQ(local.getGridColumns(), c.columns);
        EXPECT_EQ(local.getGridRows(), c.rows);
        EXPECT_EQ(local.getGridLeftMargin(), c.left);
        EXPECT_EQ(local.getGridTopMargin(), c.top);
        EXPECT_EQ(local.getLastCategory(), c.categories - 1);
        // The grid starts 41 pixels below the inner rectangle.
        EXPECT_EQ(first.x, 8 + local.getGridLeftMargin() - 1);
        EXPECT_EQ(first.y, 8 + 41 + local.getGridTopMargin() - 1);
    }
    // A grid too small for a button draws none, and no press opens a category.
    TestChooser tiny;
    tiny.categoryCount = 3;
    tiny.paint();
    // Shows that the categories are loaded and visible at full size, so the -1 that follows comes
    // from the smaller height.
    ASSERT_EQ(tiny.getLastCategory(), 2);
    tiny.setSize(kWidth, 100);
    tiny.paint();
    EXPECT_EQ(tiny.getLastCategory(), -1);
    MouseEvent event;
    // The presses sweep the whole area in steps of 4 by 2 pixels, so a button left over from the
    // earlier paint would be hit.
    for (event.y = 0; event.y < 100; event.y += 2)
        for (event.x = 0; event.x < kWidth; event.x += 4)
            tiny.mousePressed(event);
    EXPECT_EQ(tiny.getPage(), 1);
    EXPECT_EQ(tiny.loadedCategory, "");
    TestChooser empty;
    empty.paint();
    // No categories still means one load, and the cancel button is placed although the grid has no
    // columns.
    EXPECT_EQ(empty.categoryLoads, 1);
    EXPECT_EQ(empty.getGridColumns(), 0);
    EXPECT_EQ(empty.getCategoryCancelRect().width, 100);
}

TEST_F(POSItemChooserTest, CategoryPagesFollowTheKeysAndCapAtTheLastCategory)
{
    chooser.categoryCount = 20;
    chooser.paint();
    EXPECT_EQ(chooser.getFirstCategory(), 0);
    EXPECT_EQ(chooser.getLastCategory(), 11);
    // A page holds 4 x 3 = 12 categories, so the next one starts at 12 and ends at 19, the last of
    // the 20. A further page down has nowhere to go and stays at 12.
    key(&vokPOSItemChooser::pageDownKeyPressed);
    EXPECT_EQ(chooser.getFirstCategory(), 12);
    EXPECT_EQ(chooser.getLastCategory(), 19);
    key(&vokPOSItemChooser::pageDownKeyPressed);
    EXPECT_EQ(chooser.getFirstCategory(), 12);
    // The arrow keys move by one row of four, from 12 to 8. A page up from 8 would reach -4 and
    // stops at 0.
    key(&vokPOSItemChooser::upKeyPressed);
    EXPECT_EQ(chooser.getFirstCategory(), 8);
    key(&vokPOSItemChooser::pageUpKeyPressed);
    EXPECT_EQ(chooser.getFirstCategory(), 0);
    key(&vokPOSItemChooser::downKeyPressed);
    EXPECT_EQ(chooser.getFirstCategory(), 4);
    EXPECT_EQ(chooser.getLastCategory(), 15);
    // Home and End leave the category page where it is, so the first category is still 4 after
    // both.
    key(&vokPOSItemChooser::homeKeyPressed);
    key(&vokPOSItemChooser::endKeyPressed);
    EXPECT_EQ(chooser.getFirstCategory(), 4);
    EXPECT_EQ(chooser.categoryLoads, 1);
}

TEST_F(POSItemChooserTest, CategoryPressesOpenItemsOrReportAnEmptyCategory)
{
    chooser.setListener(&listener);
    chooser.categoryCount = 2;
    chooser.itemsByCategory["1"] = { item(u"7", u"Cola", u"111") };
    chooser.paint();
    // Category "0" has no entry in the map. The chooser reports that and stays on page 1.
    pressCentre(chooser.getCategories()[0]);
    EXPECT_EQ(chooser.getPage(), 1);
    EXPECT_EQ(messages(),
        (std::vector<std::u16string> { u"Category does not have any items|There are no items setup for this category" }));
    // Cancel on the category page tells the listener that choosing is over. Cancel on the item
    // page further down goes back to the categories and loads nothing again.
    pressCentre(chooser.getCategoryCancelRect());
    EXPECT_EQ(listener.finished, 1);
    EXPECT_EQ(chooser.getPage(), 1);
    pressCentre(chooser.getCategories()[1]);
    EXPECT_EQ(chooser.loadedCategory, "1");
    EXPECT_EQ(chooser.getPage(), 2);
    pressCentre(chooser.getCancelRect());
    EXPECT_EQ(chooser.getPage(), 1);
    EXPECT_EQ(chooser.categoryLoads, 1);
}

TEST_F(POSItemChooserTest, HandOverChecksEveryQuantityBeforeHandingAnything)
{
    chooser.setListener(&listener);
    openItems({ item(u"1", u"Cola", u"111"), item(u"2", u"Chips", u"222"), item(u"3", u"Gum", u"333") });
    // Pressed with no row checked, which gives the first message. Rows 0 and 2 are checked
    // afterwards, but a quantity is typed for row 0 alone, so the second press complains about
    // Gum.
    pressCentre(chooser.getAddRect());
    pressCell(0, 0);
    pressCell(2, 0);
    pressCell(0, 2);
    type(u"2");
    pressCentre(chooser.getAddRect());
    EXPECT_EQ(messages(),
        (std::vector<std::u16string> { u"Nothing selected|You did not select any items",
            u"Invalid quantity for selected item(s)|You did not specify a quantity for item Gum" }));
    // Cola was complete at that point, yet it was not handed over: one missing quantity holds back
    // the whole selection.
    EXPECT_TRUE(listener.chosen.empty());
    EXPECT_EQ(listener.finished, 0);
    pressCell(2, 2);
    type(u"3");
    pressCentre(chooser.getAddRect());
    EXPECT_EQ(listener.chosen, (std::vector<std::string> { "1:2", "3:3" }));
    EXPECT_EQ(listener.finished, 1);
    EXPECT_EQ(chooser.getPage(), 1);
    // A finished hand-over drops the loaded categories, so the next paint fetches them a second
    // time.
    EXPECT_EQ(chooser.getCategoriesLoaded(), 0);
    chooser.paint();
    EXPECT_EQ(chooser.categoryLoads, 2);
}

TEST_F(POSItemChooserTest, TypingFollowsTheActiveCell)
{
    openItems({ item(u"1", u"Cola", u"111", 1), item(u"2", u"Chips", u"222") });
    pressCell(0, 3);
    EXPECT_EQ(chooser.getActiveCell().toUtf8(), "itemPrice");
    key(&vokPOSItemChooser::deleteKeyPressed);
    // The delete before this emptied the preset "1.00". A second point and the letter are refused,
    // which leaves "2.59".
    type(u"2.5.9x");
    EXPECT_EQ(chooser.items()[0].price.toUtf8(), "2.59");
    key(&vokPOSItemChooser::backspaceKeyPressed);
    EXPECT_EQ(chooser.items()[0].price.toUtf8(), "2.5");
    pressCell(0, 4);
    // The percentage may not pass 100: "10" becomes "100" with the next 0, and the 5 that would
    // make 1005 is dropped.
    type(u"10");
    type(u"0");
    type(u"5");
    EXPECT_EQ(chooser.items()[0].discountPercent.toUtf8(), "100");
    pressCell(0, 2);
    // The quantity takes digits, so the letter and the blank are left out and "42" remains.
    type(u"a4 2");
    EXPECT_EQ(chooser.items()[0].quantity.toUtf8(), "42");
    pressCell(0, 0);
    EXPECT_EQ(chooser.items()[0].checked, 1);
    // In the check cell a blank acts as a key that switches the mark, here from 1 back to 0.
    type(u" ");
    EXPECT_EQ(chooser.items()[0].checked, 0);
    // Row 1 has no editable discount.
    pressCell(1, 4);
    EXPECT_EQ(chooser.getActiveCell().toUtf8(), "");
    type(u"5");
    key(&vokPOSItemChooser::deleteKeyPressed);
    EXPECT_EQ(chooser.items()[1].discountPercent.toUtf8(), "");
    EXPECT_EQ(chooser.items()[1].price.toUtf8(), "1.00");
    pressCell(1, 1);
    EXPECT_EQ(chooser.getCurrentRow(), 1);
    EXPECT_EQ(chooser.getActiveCell().toUtf8(), "");
    // The press on the description made row 1 current without an active cell, so the digits go
    // nowhere, not even into the row's quantity.
    type(u"12");
    EXPECT_EQ(chooser.items()[1].quantity.toUtf8(), "");
}

TEST_F(POSItemChooserTest, SearchesTypeUpperCaseAndIgnoreCase)
{
    std::vector<vokPOSItemButton> items;
    for (int i = 0; i < 60; ++i)
        items.push_back(item(u"n", u"Water", u"900"));
    // The one row that differs. It lies beyond the first screenful, as the two assertions on
    // visible make sure, so finding it has to scroll.
    items[40] = item(u"41", u"Abc Cola", u"12345");
    openItems(items);
    int visible = chooser.getVisibleRows();
    ASSERT_GT(visible, 1);
    ASSERT_LT(visible, 40);
    pressCentre(chooser.getDescriptionBox());
    type(u"abc");
    EXPECT_EQ(chooser.getDescriptionSearchText().toUtf8(), "ABC");
    key(&vokPOSItemChooser::enterKeyPressed);
    EXPECT_EQ(chooser.getCurrentRow(), 40);
    // A match becomes the current row and is scrolled to the top of the list.
    EXPECT_EQ(chooser.getFirstVisibleRow(), 40);
    EXPECT_EQ(chooser.isDescriptionSearchActive(), 1);
    EXPECT_EQ(tab(0), 0);
    pressCentre(chooser.getBarcodeBox());
    EXPECT_EQ(chooser.isDescriptionSearchActive(), 0);
    type(u"77");
    key(&vokPOSItemChooser::backspaceKeyPressed);
    EXPECT_EQ(chooser.getBarcodeSearchText().toUtf8(), "7");
    // "7" occurs in neither scan code, "900" or "12345", so the search ends in a message.
    key(&vokPOSItemChooser::enterKeyPressed);
    EXPECT_EQ(messages(), (std::vector<std::u16string> { u"Not found|No match found." }));
    // Empties the box; without it the next text would be added to the "7" and become "7900".
    key(&vokPOSItemChooser::deleteKeyPressed);
    type(u"900");
    key(&vokPOSItemChooser::enterKeyPressed);
    // The match is row 0 although row 40 was current and later rows carry the same code, so the
    // search begins at the top and not at the current row.
    EXPECT_EQ(chooser.getCurrentRow(), 0);
    key(&vokPOSItemChooser::endKeyPressed);
    EXPECT_EQ(chooser.getCurrentRow(), 59);
    EXPECT_EQ(chooser.getFirstVisibleRow(), 60 - visible);
    key(&vokPOSItemChooser::homeKeyPressed);
    EXPECT_EQ(chooser.getCurrentRow(), 0);
    EXPECT_EQ(chooser.getFirstVisibleRow(), 0);
    key(&vokPOSItemChooser::pageDownKeyPressed);
    // The list scrolls just far enough to show the new row at the bottom: with 10 visible rows the
    // current row becomes 10 and rows 1 to 10 are on view.
    EXPECT_EQ(chooser.getCurrentRow(), visible);
    EXPECT_EQ(chooser.getFirstVisibleRow(), 1);
    key(&vokPOSItemChooser::upKeyPressed);
    EXPECT_EQ(chooser.getCurrentRow(), visible - 1);
}

TEST_F(POSItemChooserTest, TabWalksTheEditableCellsOfTheRows)
{
    openItems({ item(u"1", u"Cola", u"111", 1), item(u"2", u"Chips", u"222") });
    pressCell(0, 0);
    // There is no cell before the first one, so shift and tab report 0, the key not being used.
    EXPECT_EQ(tab(1), 0);
    std::vector<std::string> walk;
    for (int i = 0; i < 6; ++i) {
        int used = tab(0);
        // One entry reads used:row:cell. Row 0 has a discount cell in the walk because its
        // discount is editable; row 1 has none and ends with the price.
        walk.push_back(std::to_string(used) + ":" + std::to_string(chooser.getCurrentRow()) + ":"
            + chooser.getActiveCell().toUtf8());
    }
    EXPECT_EQ(walk,
        (std::vector<std::string> { "1:0:itemQuantity", "1:0:itemPrice", "1:0:itemDiscount", "1:1:itemCheck",
            "1:1:itemQuantity", "1:1:itemPrice" }));
    // On the last cell the key still counts as used, but the active cell does not change.
    EXPECT_EQ(tab(0), 1);
    EXPECT_EQ(chooser.getActiveCell().toUtf8(), "itemPrice");
    // Three steps back go from the price to the quantity, to the check mark and then to the last
    // editable cell of row 0, its discount.
    EXPECT_EQ(tab(1), 1);
    EXPECT_EQ(tab(1), 1);
    EXPECT_EQ(tab(1), 1);
    EXPECT_EQ(chooser.getCurrentRow(), 0);
    EXPECT_EQ(chooser.getActiveCell().toUtf8(), "itemDiscount");
    // The discount of row 1 is not editable, so this press leaves no active cell and tab has no
    // place to start from.
    pressCell(1, 4);
    EXPECT_EQ(tab(0), 0);
}

TEST_F(POSItemChooserTest, ACheckedRowWithoutQuantityShowsMissingQty)
{
    openItems({ item(u"1", u"Cola", u"111"), item(u"2", u"Chips", u"222") });
    pressCell(0, 0);
    // Makes row 1 current without checking it, so the two rows differ in their check mark while
    // both lack a quantity.
    pressCell(1, 1);
    const vokRect& quantity = chooser.getColumn(2);
    auto yellowIn = [&](int row) {
        int y = chooser.items()[static_cast<std::size_t>(row)].y;
        int count = 0;
        for (int x = quantity.x; x < quantity.x + quantity.width; ++x)
            count += chooser.surface.pixel(x, y + 1) == plat::RGB(255, 255, 200);
        return count;
    };
    // There is no paint() after the presses, so the yellow must have been drawn in answer to them.
    EXPECT_GT(yellowIn(0), 0);
    EXPECT_EQ(yellowIn(1), 0);
}

TEST_F(POSItemChooserTest, AScrolledRowPastAShorterListIsReset)
{
    std::vector<vokPOSItemButton> many(50, item(u"1", u"Water", u"9"));
    chooser.categoryCount = 2;
    chooser.itemsByCategory["0"] = many;
    chooser.itemsByCategory["1"] = { item(u"2", u"Cola", u"1") };
    chooser.paint();
    pressCentre(chooser.getCategories()[0]);
    // Scrolls to the end of 50 rows, which leaves a first visible row that the one-row category
    // opened next does not have.
    key(&vokPOSItemChooser::endKeyPressed);
    EXPECT_GT(chooser.getFirstVisibleRow(), 1);
    pressCentre(chooser.getCancelRect());
    pressCentre(chooser.getCategories()[1]);
    // The old position would point past the single row, so opening the shorter list has to start
    // again from row 0.
    EXPECT_EQ(chooser.getFirstVisibleRow(), 0);
    EXPECT_EQ(chooser.getLastVisibleRow(), 0);
}

}
