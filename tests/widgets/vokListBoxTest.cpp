/*
 * Tests a list box directly through its entry methods, in a dialog with scripted keys and clicks,
 * and through the timed repeat of its paging bar. Dialog tests pass runBox() a list of steps; one
 * step sends input and a later one reads the effect, with local variables carrying results out of
 * the dialog. The selection log shows which moves were reported and, just as important, which were
 * not.
 */
#include "SelectionLog.h"
#include "WidgetTestSupport.h"

#include "widgets/vokListBox.h"

using namespace plat;

namespace {

using Texts = std::vector<std::string>;

Texts entries(vokListBox& box)
{
    Texts out;
    vokString text;
    vokString value;
    // The loop ends on the 0 that getItem() returns past the last entry, so an entry with an empty
    // text does not cut the list short.
    for (int i = 0; box.getItem(i, text, value); ++i)
        out.push_back(utf8(text));
    return out;
}

// A list box that hands every scroll of its paging bar to the test.
class ScrollCountingListBox : public vokListBox {
public:
    void scrollToItem(int index) override
    {
        // The base class scrolls first, so the callback sees the box in its new position. The
        // callback may be unset, and calling an empty std::function would throw.
        vokListBox::scrollToItem(index);
        if (onScroll)
            onScroll(index);
    }
    std::function<void(int)> onScroll;
};

class ListBoxTest : public WidgetTest {
protected:
    // Runs the dialog with the box 200 pixels high; the steps run after its first paint.
    void runBox(vokListBox& box, std::vector<std::function<void()>> steps) { run({ &box }, 200, std::move(steps)); }

    void clickAt(int x, int y) { m_driver.clickClient(dialog.getHandle(), x, y); }

    // The centre of the row's rectangle.
    POINT rowPoint(vokListBox& box, int row)
    {
        vokRect rect;
        EXPECT_EQ(box.getCellRect(row, 0, rect), 1);
        return POINT { rect.x + rect.width / 2, rect.y + rect.height / 2 };
    }

    SelectionLog log;
};

TEST_F(ListBoxTest, AddingGettingAndRemovingEntries)
{
    vokListBox box;
    // The result is the index the entry received. A last argument of 0 appends and 1 looks for a
    // sorted place without regard to case: "Alpha" goes before "beta" to 0, "alpha" goes behind
    // its equal to 1, and "gamma" finds nothing greater, not even the empty text, and ends up at
    // 4.
    EXPECT_EQ(box.addItem(u"beta", u"2", 0), 0);
    EXPECT_EQ(box.addItem(u"", u"0", 0), 1);
    EXPECT_EQ(box.addItem(u"Alpha", u"1", 1), 0);
    EXPECT_EQ(box.addItem(u"alpha", u"1b", 1), 1);
    EXPECT_EQ(box.addItem(u"gamma", u"3", 1), 4);
    EXPECT_EQ(entries(box), (Texts { "Alpha", "alpha", "beta", "", "gamma" }));
    vokString text;
    vokString value;
    EXPECT_EQ(box.getItem(5, text, value), 0);
    EXPECT_EQ(box.getItem(-1, text, value), 0);
    // Five entries have the indexes 0 to 4, so 5 is refused, while 3 takes out the entry with the
    // empty text.
    EXPECT_EQ(box.removeItem(5), 0);
    EXPECT_EQ(box.removeItem(3), 1);
    EXPECT_EQ(entries(box), (Texts { "Alpha", "alpha", "beta", "gamma" }));
    EXPECT_EQ(box.getNextSelectedIndex(), -1);
    // Preset to 1 so that the 0 checked below must have been written by getCellEditor().
    int editable = 1;
    int kind = 0;
    vokString mask;
    EXPECT_EQ(box.getCellEditor(0, 0, editable, kind, mask), 1);
    EXPECT_EQ(editable, 0);
    EXPECT_EQ(box.clear(), 1);
    EXPECT_EQ(box.getItemCount(), 0);
}

TEST_F(ListBoxTest, RowsFitBelowTheHeaderAndAboveThePagingBar)
{
    vokListBox box;
    box.setTitle(u"LBL_Available_Tasks");
    for (int i = 0; i < 30; ++i)
        box.addItem(vokString(static_cast<long>(i)), vokString(), 0);
    int visible = 0;
    vokRect header;
    vokRect firstRow;
    runBox(box, { [&] {
                     visible = box.getVisibleRowCount();
                     header = box.getHeaderRect();
                     box.requestFocus();
                 },
                    [&] { EXPECT_EQ(box.getCellRect(0, 0, firstRow), 1); } });
    // The row height is a divisor further down, so a height of 0 has to stop the test here. The
    // rows get 200 - 22 - 25 = 153 pixels, and the integer division drops a partly visible row: a
    // height of 16 gives 9 rows.
    ASSERT_GT(firstRow.height, 0);
    EXPECT_EQ(header.height, 25);
    EXPECT_EQ(firstRow.y, header.getBottom() + 1);
    EXPECT_EQ(visible, (200 - 22 - 25) / firstRow.height);
}

TEST_F(ListBoxTest, KeysAndClicksMoveTheSelectionAndReportChangedTexts)
{
    vokListBox box;
    box.setSelectionHandler(&log);
    // The value is the text in upper case, so "Apple" and "apple" share the value "APPLE" and a
    // report shows whether it carries the text or the value.
    for (const char16_t* text : { u"Apple", u"apple", u"Banana", u"Cherry", u"Date" })
        box.addItem(text, vokString(text).toUpper(), 0);
    int afterBelowLast = -1;
    // The selection goes from row 0 to 1 without a report, to 2 (apple>Banana), with End to 4
    // (Banana>Date), with the click to 1 (Date>apple), stays at 1 for the click below the entries
    // and returns to 0 with Home, again without a report.
    runBox(box, { [&] {
                     box.requestFocus();
                     m_driver.pressKey(VK_DOWN);
                 },
                    [&] { m_driver.pressKey(VK_DOWN); }, [&] { m_driver.pressKey(VK_END); }, [&] {
                        POINT p = rowPoint(box, 1);
                        clickAt(p.x, p.y); }, [&] {
                        // Below the last entry.
                        POINT p = rowPoint(box, 4);
                        // The distance between two row centres is one row height, so this point
                        // lies where row 7 would be, three rows below the last entry at index 4.
                        clickAt(p.x, p.y + 3 * (p.y - rowPoint(box, 3).y)); }, [&] {
                        afterBelowLast = box.getSelectedRow();
                        m_driver.pressKey(VK_HOME); } });
    // Moves between Apple and apple report nothing.
    EXPECT_EQ(log.texts(), (Texts { "apple>Banana", "Banana>Date", "Date>apple" }));
    // The events are indexed next, so a wrong count has to end the test first.
    ASSERT_EQ(log.events.size(), 3u);
    EXPECT_EQ(log.events[0].sourceId, box.getId());
    EXPECT_EQ(log.events[0].secondId, box.getId());
    EXPECT_EQ(utf8(log.events[0].secondText), "BANANA");
    EXPECT_EQ(afterBelowLast, 1);
    EXPECT_EQ(utf8(box.getCurrentValue()), "APPLE");
    EXPECT_EQ(dialog.getChanged(), 1);
}

TEST_F(ListBoxTest, DoubleClicksOnTheHeaderSortAlternatelyAndRowsDoNot)
{
    vokListBox box;
    box.setSelectionHandler(&log);
    for (const char16_t* text : { u"Cherry", u"apple", u"Banana", u"date" })
        box.addItem(text, text, 0);
    Texts afterFirst;
    Texts afterSecond;
    int ascendingAfterFirst = -1;
    int selectedAfterFirst = -1;
    runBox(box, { [&] {
                     box.requestFocus();
                     // Selects "date" in row 3, so that the sort has a selection away from the top
                     // to deal with.
                     m_driver.pressKey(VK_END);
                 },
                    [&] {
                        const vokRect& header = box.getHeaderRect();
                        // doubleClick() is given screen coordinates, hence the conversion;
                        // clickAt() works with client coordinates.
                        POINT p = m_driver.toScreen(dialog.getHandle(), header.x + 10, header.y + 5);
                        m_driver.doubleClick(p.x, p.y);
                    },
                    [&] {
                        afterFirst = entries(box);
                        ascendingAfterFirst = box.isAscending();
                        selectedAfterFirst = box.getSelectedRow();
                        const vokRect& header = box.getHeaderRect();
                        POINT p = m_driver.toScreen(dialog.getHandle(), header.x + 10, header.y + 5);
                        m_driver.doubleClick(p.x, p.y);
                    },
                    [&] {
                        afterSecond = entries(box);
                        POINT row = rowPoint(box, 2);
                        POINT p = m_driver.toScreen(dialog.getHandle(), row.x, row.y);
                        m_driver.doubleClick(p.x, p.y);
                    } });
    // The order ignores case: by character code "Banana" would come before "apple". The selection
    // sits on row 0 afterwards and does not follow "date" to its new row.
    EXPECT_EQ(afterFirst, (Texts { "apple", "Banana", "Cherry", "date" }));
    EXPECT_EQ(ascendingAfterFirst, 1);
    EXPECT_EQ(selectedAfterFirst, 0);
    EXPECT_EQ(afterSecond, (Texts { "date", "Cherry", "Banana", "apple" }));
    EXPECT_EQ(box.isAscending(), 0);
    EXPECT_EQ(entries(box), afterSecond);
    // End reported, the sorts did not, the press on row 2 did.
    EXPECT_EQ(log.texts(), (Texts { "Cherry>date", "date>Banana" }));
    box.addItem(u"Aardvark", u"", 0);
    EXPECT_EQ(entries(box).back(), "Aardvark");
}

TEST_F(ListBoxTest, RemovingTheSelectedLastEntrySelectsTheNewLast)
{
    vokListBox box;
    box.setSelectionHandler(&log);
    for (const char16_t* text : { u"One", u"Two", u"Three" })
        box.addItem(text, text, 0);
    runBox(box, { [&] {
                     box.requestFocus();
                     m_driver.pressKey(VK_END);
                 },
                    [&] { EXPECT_EQ(box.removeSelectedItem(), 1); } });
    EXPECT_EQ(box.getSelectedRow(), 1);
    EXPECT_EQ(utf8(box.getCurrentText()), "Two");
    // The second report has an empty old text, because the entry that was selected before no
    // longer exists.
    EXPECT_EQ(log.texts(), (Texts { "One>Three", ">Two" }));
}

TEST_F(ListBoxTest, HoldingPageDownOnTheBarRepeatsUntilTheRelease)
{
    ScrollCountingListBox box;
    box.setSelectionHandler(&log);
    for (int i = 0; i < 100; ++i)
        box.addItem(vokString(static_cast<long>(i)), vokString(), 0);
    std::vector<int> firsts;
    std::vector<std::uint64_t> times;
    box.onScroll = [&](int first) {
        firsts.push_back(first);
        times.push_back(m_driver.now());
        // The fourth scroll lets go of the button from inside the scroll callback and queues the
        // close. Without the release the held button would go on scrolling.
        if (firsts.size() == 4) {
            const vokRect& button = box.getScrollBar().getPageForwardButton();
            POINT p = m_driver.toScreen(dialog.getHandle(), button.x + 5, button.y + 5);
            m_driver.releaseButton(p.x, p.y);
            m_driver.whenIdle([this] { dialog.close(); });
        }
    };
    m_driver.setTimeLimit(m_driver.now() + 60 * 1000);
    dialog.setSize(400, 300);
    // The box is placed without runBox(), and the scroll callback is what queues the close, so the
    // dialog stays open while the button is held.
    dialog.build = [&](TestDialog& d) {
        vokTablePanel* pane = d.getContentPane();
        pane->addColumn(300);
        pane->addRow(200);
        pane->add(&box, 0, 0, 1, 1, 0);
        pane->setShown(1);
    };
    m_driver.whenIdle([&] {
        // Painted first, so that the rectangle of the paging button is worked out before the press
        // is aimed at it.
        dialog.paint();
        const vokRect& button = box.getScrollBar().getPageForwardButton();
        POINT p = m_driver.toScreen(dialog.getHandle(), button.x + 5, button.y + 5);
        m_driver.pressButton(p.x, p.y);
    });
    EXPECT_EQ(dialog.runModal(nullptr), 1);
    int visible = box.getVisibleRowCount();
    ASSERT_GT(visible, 0);
    // A page is one full set of visible rows: with 9 visible rows the scrolls go to 9, 18, 27 and
    // 36. The 100 entries leave room for four such pages.
    EXPECT_EQ(firsts, (std::vector<int> { visible, 2 * visible, 3 * visible, 4 * visible }));
    ASSERT_EQ(times.size(), 4u);
    // Two repeats take 300, so one takes 150. The time from the first scroll to the second is left
    // out, which allows for a different delay before the repeat starts.
    EXPECT_EQ(times[3] - times[1], 300u);
    // The bar moves the selection along without a report, and the release left no timer.
    EXPECT_EQ(box.getSelectedRow(), 4 * visible);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(theApplication.getTimerManager().getTimerCount(), 0);
}

TEST_F(ListBoxTest, AClickOnAStepButtonMovesOneRowAndTheReleaseStopsTheRepeat)
{
    vokListBox box;
    for (int i = 0; i < 40; ++i)
        box.addItem(vokString(static_cast<long>(i)), vokString(), 0);
    int firstAfterClick = -1;
    int timersAfterClick = -1;
    runBox(box, { [&] {
                     const vokRect& button = box.getScrollBar().getRowForwardButton();
                     clickAt(button.x + button.width / 2, button.y + button.height / 2);
                 },
                    [&] {
                        // Read a step after the click: a repeat that outlived the release would
                        // show as a timer still running.
                        firstAfterClick = box.getFirstVisibleRow();
                        timersAfterClick = theApplication.getTimerManager().getTimerCount();
                    } });
    EXPECT_EQ(firstAfterClick, 1);
    EXPECT_EQ(timersAfterClick, 0);
}

}
