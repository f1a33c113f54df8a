/*
 * Drives combo boxes through their whole range of use: filling, selecting from code, typing
 * letters, moving by keys, and opening, scrolling and picking from the list. Tests of plain state
 * call the box directly, while tests that need layout, focus or painting queue steps that run
 * inside a modal dialog. A step usually records a value and then sends the next input, so the
 * recorded vectors hold the state before each input and are compared once the dialog has closed.
 * SelectionLog keeps the selection events and the presses on the plus button.
 */
#include "SelectionLog.h"
#include "WidgetTestSupport.h"

#include "framework/vokWindow.h"
#include "widgets/vokComboBox.h"

using namespace plat;

namespace {

using Texts = std::vector<std::string>;

Texts entries(const vokComboBox& box)
{
    // getItem() answers null past the last entry, and that ends the loop, so no count is needed.
    Texts out;
    for (int i = 0; const vokComboBox::vokComboBoxItem* item = box.getItem(i); ++i)
        out.push_back(utf8(item->text));
    return out;
}

void fill(vokComboBox& box, int count)
{
    for (int i = 0; i < count; ++i) {
        // The two digits keep the texts in the same order as the indexes, and the final 0 appends
        // without sorting.
        vokString text;
        text.format(u"Entry %02d", i);
        box.addItem(text, vokString(static_cast<long>(i)), 0);
    }
}

// Adds a dialog layout with the box at a chosen height and width, so that a test can decide how
// much room the list finds above and below it.
class ComboBoxTest : public WidgetTest {
protected:
    // Runs the dialog with the box in a row of the given height after a spacer of spacerHeight.
    void runBox(vokComboBox& box, int spacerHeight, int width, std::vector<std::function<void()>> steps,
        int dialogHeight = 300)
    {
        dialog.setSize(400, dialogHeight);
        // The numbers are captured by value and the box by reference; the box belongs to the test
        // and outlives the modal run.
        dialog.build = [&, spacerHeight, width](TestDialog& d) {
            vokTablePanel* pane = d.getContentPane();
            pane->addColumn(width);
            pane->addColumn(-1);
            pane->addRow(spacerHeight);
            pane->addRow(24);
            pane->addRow(-1);
            pane->add(&box, 0, 1, 1, 1, 0);
            pane->setShown(1);
        };
        // Painting is queued ahead of the steps, so they can rely on rectangles that drawing sets.
        // Everything has to be queued before runModal(), which does not return until the close
        // queued last has ended the dialog.
        m_driver.whenIdle([this] { dialog.paint(); });
        for (auto& step : steps)
            m_driver.whenIdle(step);
        m_driver.whenIdle([this] { dialog.close(); });
        EXPECT_EQ(dialog.runModal(nullptr), 1);
    }

    void clickAt(int x, int y)
    {
        POINT p = point(x, y);
        m_driver.click(p.x, p.y);
    }

    // One log serves a whole test, so its events add up across all the selections made there.
    SelectionLog log;
};

TEST_F(ComboBoxTest, SortedAddingKeepsEqualTextsInTheirOrderAndRefusesEmptyTexts)
{
    vokComboBox box;
    EXPECT_EQ(box.addItem(u"beta", u"b", 1), 0);
    EXPECT_EQ(box.addItem(u"Alpha", u"A1", 1), 0);
    EXPECT_EQ(box.addItem(u"alpha", u"A2", 1), 1);
    // The sort ignores case and puts an equal text after those already there: Alpha stays at 0,
    // alpha goes to 1, beta moves to 2 and Gamma lands at 3. The return value is the index where
    // the entry went, or -1 when it was refused.
    EXPECT_EQ(box.addItem(u"Gamma", u"g", 1), 3);
    EXPECT_EQ(box.addItem(u"", u"x", 1), -1);
    // With 0 as the last argument the entry goes to the end whatever its text, so Delta may follow
    // Zeta.
    EXPECT_EQ(box.addItem(u"Zeta", u"z", 0), 4);
    EXPECT_EQ(box.addItem(u"Delta", u"d", 0), 5);
    EXPECT_EQ(entries(box), (Texts { "Alpha", "alpha", "beta", "Gamma", "Zeta", "Delta" }));
    EXPECT_EQ(box.getSelectedIndex(), -1);
}

TEST_F(ComboBoxTest, SelectingByTextValueAndIndex)
{
    vokComboBox box;
    box.setSelectionHandler(&log);
    box.addItem(u"Alpha", u"1", 0);
    box.addItem(u"alpha", u"1", 0);
    box.addItem(u"Beta", u"2", 0);
    // Two entries match when case is ignored, and the first one wins. The same holds below for the
    // value 1, which both of them carry.
    EXPECT_EQ(box.findText(u"ALPHA"), 0);
    EXPECT_EQ(box.findText(u""), -1);

    vokString out;
    EXPECT_EQ(box.getSelectedText(out), 0);
    EXPECT_EQ(box.selectText(u"BETA"), 1);
    EXPECT_EQ(utf8(box.getSelectedText()), "Beta");
    EXPECT_EQ(box.selectValue(u"1"), 1);
    EXPECT_EQ(box.getSelectedIndex(), 0);
    // An unknown text or value answers 0 and keeps the current selection, unlike an index out of
    // range, which clears it further down.
    EXPECT_EQ(box.selectText(u"Omega"), 0);
    EXPECT_EQ(box.selectValue(u"9"), 0);
    EXPECT_EQ(box.getSelectedIndex(), 0);
    // Selecting the selected entry again sends nothing.
    EXPECT_EQ(box.selectIndex(0), 1);
    // The log writes an event as the old text, a > sign and the new text. The first selection has
    // nothing before the sign because no entry was selected yet.
    ASSERT_EQ(log.texts(), (Texts { ">Beta", "Beta>Alpha" }));
    const SelectionEvent& event = log.events[1];
    EXPECT_EQ(event.sourceId, box.getId());
    EXPECT_EQ(event.secondId, box.getId());
    EXPECT_EQ(utf8(event.text), "Alpha");
    EXPECT_EQ(utf8(event.secondText), "1");

    // Clearing answers 1 for an empty text or value, 0 for a bad index, and sends nothing.
    EXPECT_EQ(box.selectText(u""), 1);
    EXPECT_EQ(box.getSelectedIndex(), -1);
    EXPECT_EQ(box.getSelectedValue(out), 0);
    EXPECT_EQ(box.selectIndex(2), 1);
    EXPECT_EQ(box.selectValue(u""), 1);
    EXPECT_EQ(utf8(box.getSelectedValue()), "");
    EXPECT_EQ(box.selectIndex(2), 1);
    EXPECT_EQ(box.selectIndex(7), 0);
    EXPECT_EQ(box.getSelectedIndex(), -1);
    // The last two events both start from an empty text: the clearing before each of them took the
    // old selection away without an event of its own.
    EXPECT_EQ(log.texts(), (Texts { ">Beta", "Beta>Alpha", ">Beta", ">Beta" }));
}

TEST_F(ComboBoxTest, AnEntryInsertedBeforeTheSelectionLeavesItsIndexAndCopies)
{
    vokComboBox box;
    box.addItem(u"Beta", u"2", 1);
    box.addItem(u"Delta", u"4", 1);
    ASSERT_EQ(box.selectIndex(1), 1);
    // Alpha goes in at 0 and pushes Beta to 1 and Delta to 2. The index stays 1 and now points at
    // Beta, while the selected text is still Delta, so that text is a copy taken on selection and
    // not looked up through the index.
    box.addItem(u"Alpha", u"1", 1);
    EXPECT_EQ(box.getSelectedIndex(), 1);
    EXPECT_EQ(utf8(box.getSelectedText()), "Delta");
    EXPECT_EQ(utf8(box.getItem(1)->text), "Beta");
    // Removing the entries has to reset the index and the copied text as well, or the box would go
    // on reporting an entry that is gone.
    box.removeAllItems();
    EXPECT_EQ(box.getSelectedIndex(), -1);
    EXPECT_EQ(utf8(box.getSelectedText()), "");
    EXPECT_TRUE(entries(box).empty());
}

TEST_F(ComboBoxTest, TypeAheadSelectsTheNextEntryWithTheLetterWithoutWrapping)
{
    vokComboBox box;
    box.setSelectionHandler(&log);
    for (const char16_t* text : { u"Apple", u"Banana", u"Avocado", u"Cherry" })
        box.addItem(text, text, 0);
    Texts selected;
    auto type = [&](char16_t character) {
        // The letter is captured by value because the step runs long after type() has returned.
        return [&, character] {
            // The first step types a lower-case a, so the box has the focus before any other
            // letter arrives.
            if (character == u'a')
                box.requestFocus();
            selected.push_back(utf8(box.getSelectedText()));
            // Each letter after a pause: letters typed together spell a start instead.
            m_driver.advanceTime(2000);
            m_driver.typeChar(character);
        };
    };
    // Starts at a value the flag is not expected to take, so a step that never ran cannot pass for
    // an answer.
    int changed = -1;
    runBox(box, 10, 200,
        { type(u'a'), type(u'a'), type(u'a'), type(u'a'), type(u'b'), type(u'A'), [&] {
             selected.push_back(utf8(box.getSelectedText()));
             changed = dialog.getChanged();
         } });
    // The selection before each keystroke, then after the last.
    EXPECT_EQ(selected, (Texts { "", "Apple", "Avocado", "Avocado", "Apple", "Banana", "Apple" }));
    EXPECT_EQ(changed, 1);
}

// Letters typed one after another spell the start of an entry, in any case; a letter that no
// entry continues with, or one after a pause, starts a new one.
TEST_F(ComboBoxTest, LettersTypedTogetherSpellTheStartOfAnEntry)
{
    vokComboBox codes;
    for (const char16_t* code : { u"NC", u"ND", u"NE", u"NH", u"NJ", u"NM", u"NV", u"NY", u"OH", u"OK" })
        codes.addItem(code, code, 1);
    vokComboBox names;
    for (const char16_t* name : { u"New Jersey", u"New Mexico", u"New York", u"North Carolina", u"Ohio" })
        names.addItem(name, name, 1);
    Texts seen;
    auto selected = [&](vokComboBox& box) { seen.push_back(utf8(box.getSelectedText())); };
    // Notes the selection, then types the letters, after a pause when asked.
    auto thenType = [&](vokComboBox& box, const char16_t* letters, bool pause) {
        return [&, letters, pause] {
            selected(box);
            if (pause)
                m_driver.advanceTime(2000);
            m_driver.typeText(letters);
        };
    };
    run({ &codes, &names }, 30,
        {
            [&] {
                // Both letters go out without a pause, so they are read together as ny and pass
                // over NC, the first entry with an n.
                codes.requestFocus();
                m_driver.typeText(u"ny");
            },
            thenType(codes, u"n", true),
            thenType(codes, u"o", false),
            thenType(codes, u"k", false),
            [&] {
                selected(codes);
                names.requestFocus();
                m_driver.typeText(u"new y");
            },
            thenType(names, u"NO", true),
            [&] { selected(names); },
        });
    // After the pause n starts afresh and finds NC. No code starts with no, so o begins a new
    // start and finds OH, and k continues it to OK. In the second box a space counts as a letter
    // like the others, and NO in capitals finds North Carolina.
    EXPECT_EQ(seen, (Texts { "NY", "NC", "OH", "OK", "New York", "North Carolina" }));
}

// A list opens at the selected entry, highlighted, and the wheel scrolls an open list without
// changing the selection.
TEST_F(ComboBoxTest, TheListOpensAtTheSelectedEntryAndTheWheelScrollsIt)
{
    vokComboBox box;
    fill(box, 51);
    std::vector<int> firstShown;
    int rows = 0;
    runBox(box, 10, 120,
        { [&] {
             // The selection is made before the press, since the list takes its first visible row
             // from it when it opens.
             ASSERT_EQ(box.selectIndex(20), 1);
             clickAt(box.getX() + 10, box.getY() + 10);
         },
            [&] {
                ASSERT_EQ(box.isListOpen(), 1);
                rows = box.getRowsPerPage();
                firstShown.push_back(box.getFirstVisible());
                EXPECT_EQ(box.getHighlighted(), 20);
                const vokRect& list = box.getListRect();
                // The wheel is turned over the list itself, at a point taken from the list's
                // current rectangle.
                POINT p = point(list.x + 20, list.y + 20);
                m_driver.wheel(p.x, p.y, -120);
            },
            [&] {
                firstShown.push_back(box.getFirstVisible());
                const vokRect& list = box.getListRect();
                POINT p = point(list.x + 20, list.y + 20);
                m_driver.wheel(p.x, p.y, 240);
            },
            [&] {
                firstShown.push_back(box.getFirstVisible());
                const vokRect& list = box.getListRect();
                POINT p = point(list.x + 20, list.y + 20);
                m_driver.wheel(p.x, p.y, -120 * 30);
            },
            [&] { firstShown.push_back(box.getFirstVisible()); } });
    ASSERT_GT(rows, 3);
    // Keeps 51 - rows above 23, so that the first turn of the wheel is not already stopped by the
    // end of the list.
    ASSERT_LT(rows, 28);
    // One notch of 120 moves three rows: -120 goes from 20 to 23, and 240 goes back six to 17.
    // Thirty notches would move 90 rows, so the list stops where its last page is full.
    EXPECT_EQ(firstShown, (std::vector<int> { 20, 23, 17, 51 - rows }));
    EXPECT_EQ(box.getSelectedIndex(), 20);
}

TEST_F(ComboBoxTest, KeysMoveTheSelectionOpenOrClosed)
{
    vokComboBox box;
    box.setSelectionHandler(&log);
    fill(box, 30);
    std::vector<int> indexes;
    // Builds a step that notes the index left by the key before it and then presses its own key,
    // so the results appear one step after their cause.
    auto key = [&](UINT virtualKey) {
        return [&, virtualKey] {
            indexes.push_back(box.getSelectedIndex());
            m_driver.pressKey(virtualKey);
        };
    };
    int openRows = 0;
    runBox(box, 10, 200,
        { [&] {
             box.requestFocus();
             m_driver.pressKey(VK_DOWN);
         },
            key(VK_DOWN), key(VK_NEXT), key(VK_END), key(VK_HOME), key(VK_F4), [&] {
                indexes.push_back(box.getSelectedIndex());
                EXPECT_EQ(box.isListOpen(), 1);
                // The page size is read while the list is open because it depends on the room the
                // list was given.
                openRows = box.getRowsPerPage();
                m_driver.pressKey(VK_NEXT); },
            key(VK_PRIOR), key(VK_UP), key(VK_ESCAPE), [&] {
                indexes.push_back(box.getSelectedIndex());
                EXPECT_EQ(box.isListOpen(), 0); } });
    // The first Down selects the entry after the highlighted first one. Page Down moves nothing
    // before the list has been opened once; then it moves by a page.
    ASSERT_GT(openRows, 1);
    EXPECT_EQ(indexes, (std::vector<int> { 1, 2, 2, 29, 0, 0, openRows, 0, 0, 0 }));
    // The selection changes to 1, 2, 29, 0, openRows and 0 again, one event for each. The early
    // Page Down, F4, Up on the first entry and Escape change nothing and so send nothing.
    EXPECT_EQ(log.events.size(), 6u);
}

TEST_F(ComboBoxTest, KeysBeforeTheFirstOpeningKeepTheHighlightInTheRowWindow)
{
    vokComboBox box;
    fill(box, 6);
    // The handlers are called directly on a box that was never shown, so no opening or drawing has
    // set up the rows.
    KeyEvent key;
    for (int i = 0; i < 4; ++i)
        box.downKeyPressed(key);
    // The highlight starts on entry 0 although nothing is selected, so four presses end at 4 and
    // not at 3.
    EXPECT_EQ(box.getSelectedIndex(), 4);
    // The first visible row must not run past the highlight, or the highlighted entry would lie
    // above the part of the list that is shown.
    EXPECT_LE(box.getFirstVisible(), box.getHighlighted());
    box.endKeyPressed(key);
    EXPECT_EQ(box.getSelectedIndex(), 5);
    EXPECT_LE(box.getFirstVisible(), 5);
}

TEST_F(ComboBoxTest, ADisabledBoxStillTakesUpHomeAndEnd)
{
    vokComboBox box;
    fill(box, 5);
    // Being disabled stops some keys but not others: Down, Page Down and F4 have no effect here,
    // while End, Up and Home move the selection from -1 to 4, 3 and 0. Code that relies on a
    // disabled box keeping its selection has to allow for this.
    box.setEnabled(0);
    KeyEvent key;
    box.downKeyPressed(key);
    box.pageDownKeyPressed(key);
    EXPECT_EQ(box.getSelectedIndex(), -1);
    box.endKeyPressed(key);
    EXPECT_EQ(box.getSelectedIndex(), 4);
    box.upKeyPressed(key);
    EXPECT_EQ(box.getSelectedIndex(), 3);
    box.homeKeyPressed(key);
    EXPECT_EQ(box.getSelectedIndex(), 0);
    box.f4KeyPressed(key);
    EXPECT_EQ(box.isListOpen(), 0);
}

TEST_F(ComboBoxTest, APressOpensTheListBelowAndAPressOnARowPicksIt)
{
    vokComboBox box;
    box.setSelectionHandler(&log);
    box.setListHandler(&log);
    box.setAddButton(1);
    fill(box, 4);
    vokRect list;
    vokRect bounds;
    int pickedWhileOpen = -1;
    runBox(box, 10, 120,
        { [&] { clickAt(box.getX() + 10, box.getY() + 10); },
            [&] {
                ASSERT_EQ(box.isListOpen(), 1);
                // Both rectangles are copied now, because the box shrinks back to 24 by 120 once
                // the list has closed.
                list = box.getListRect();
                bounds = vokRect(box.getX(), box.getY(), box.getWidth(), box.getHeight());
                // "+" leaves the list open.
                const vokRect& plus = box.getPlusButtonRect();
                clickAt(plus.x + plus.width / 2, plus.y + plus.height / 2);
            },
            [&] {
                EXPECT_EQ(box.isListOpen(), 1);
                const vokComboBox::vokComboBoxItem* third = box.getItem(2);
                // Read before the press on the row, to show that the press on the plus button
                // selected nothing.
                pickedWhileOpen = box.getSelectedIndex();
                clickAt(third->rect.x + 20, third->rect.y + third->rect.height / 2);
            },
            // A press on the box opens the list again, and a second one closes it picking nothing.
            [&] { clickAt(box.getX() + 10, box.getY() + 5); }, [&] { clickAt(box.getX() + 10, box.getY() + 5); } });
    EXPECT_EQ(log.plusSources, std::vector<vokComponent*> { &box });
    EXPECT_EQ(pickedWhileOpen, -1);
    EXPECT_EQ(box.getSelectedIndex(), 2);
    EXPECT_EQ(box.isListOpen(), 0);
    EXPECT_EQ(box.getHeight(), 24);
    EXPECT_EQ(box.getWidth(), 120);
    // A narrow box opens a 330-pixel list on its bottom row, and its bounds cover both.
    const vokRect& box24 = box.getBoxRect();
    EXPECT_EQ(list.width, 330);
    // getBottom() is the last row of pixels inside the rectangle, so a list opening downwards
    // shares that row with the box.
    EXPECT_EQ(list.y, box24.getBottom());
    EXPECT_EQ(list.height % 4, 0);
    // While the list is open the position and size of the component take in both parts;
    // getBoxRect() still gives the box alone.
    EXPECT_EQ(bounds.width, 330);
    EXPECT_EQ(bounds.y, box24.y);
    EXPECT_EQ(bounds.height, 24 + list.height);
}

TEST_F(ComboBoxTest, ALongListLowInTheDialogOpensAbovePagedByItsBar)
{
    vokComboBox box;
    fill(box, 30);
    vokRect list;
    int rowsPerPage = 0;
    int firstAfterPageDown = -1;
    int clientHeight = 0;
    // The spacer of 190 in a dialog 300 high leaves more room above the box than below it, which
    // is what sends the list upwards.
    runBox(box, 190, 200,
        { [&] {
             box.requestFocus();
             m_driver.pressKey(VK_F4);
         },
            [&] {
                list = box.getListRect();
                rowsPerPage = box.getRowsPerPage();
                clientHeight = dialog.getClientHeight();
                const vokRect& pageDown = box.getScrollBar().getPageForwardButton();
                clickAt(pageDown.x + 5, pageDown.y + 5);
            },
            [&] {
                firstAfterPageDown = box.getFirstVisible();
                EXPECT_EQ(box.isListOpen(), 1);
            } });
    // The list ends just above the box and takes every row that fits there, one of them left
    // to the paging bar.
    const vokRect& boxRect = box.getBoxRect();
    // A list opening upwards touches the box without sharing a row with it, unlike one that opens
    // downwards.
    EXPECT_EQ(list.getBottom() + 1, boxRect.y);
    ASSERT_GT(rowsPerPage, 3);
    // The paging bar takes the height of one row, hence the extra 1 in the divisor.
    int rowHeight = list.height / (rowsPerPage + 1);
    // Ten pixels stay free, and the division drops what is left of a partial row. With the box at
    // 190 and rows of 16, for instance, 180 / 16 gives 11 rows or 176 pixels: ten entries and the
    // bar.
    EXPECT_EQ(list.height, (boxRect.y - 10) / rowHeight * rowHeight);
    // Guards the set-up: fewer than ten whole rows fit below the box, so opening upwards is a real
    // choice here.
    EXPECT_LT((clientHeight - boxRect.getBottom() - 10) / rowHeight, 10);
    EXPECT_EQ(firstAfterPageDown, rowsPerPage);
    // The paging press picked nothing.
    EXPECT_EQ(box.getSelectedIndex(), -1);
}

// Whether the rectangle holds a pixel darker than mid grey away from its frame: a glyph drawn
// inside a button.
bool inkInside(const drawing_test::Surface& surface, const vokRect& rect)
{
    // getBottom() and getRight() are inclusive, so three pixels are left out on every side. In a
    // button 20 wide, the columns 3 to 16 are searched.
    for (int y = rect.y + 3; y <= rect.getBottom() - 3; ++y)
        for (int x = rect.x + 3; x <= rect.getRight() - 3; ++x) {
            plat::COLORREF c = surface.pixel(x, y);
            // Compares the sum of the channels with 384, so colour does not matter: (200, 100, 50)
            // adds up to 350 and counts as ink, while (128, 128, 128) reaches 384 and does not.
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128)
                return true;
        }
    return false;
}

// Wherever the box sits, its list of 51 entries opens whole inside the window: 330 pixels wide,
// moved left where the box is near the right edge, and its paging bar shows both arrow buttons
// with their arrows; a press on the down arrow moves the list by one entry.
TEST_F(ComboBoxTest, AListOpensInsideTheWindowWithBothArrowsOfItsBar)
{
    struct Case {
        const char* where;
        int left; // the box's column starts here
        int top;
        int dialogHeight;
        bool opensAbove;
    };
    // At 10 a list of 330 ends well inside the 400 pixels; at 260 it would reach 590 and has to
    // move left. In the last case the low dialog leaves little room below the box, but the 10
    // pixels above it are even less, so the list still opens downwards.
    const Case cases[] = {
        { "left, high", 10, 10, 300, false },
        { "right, high", 260, 10, 300, false },
        { "right, low", 260, 230, 300, true },
        { "right edge, low", 280, 230, 300, true },
        { "little room", 10, 10, 110, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // A new dialog for each case keeps size and state apart. Points must therefore be worked
        // out with at(shown, ...), as point() belongs to the fixture.
        WidgetDialog shown;
        vokComboBox box;
        fill(box, 51);
        vokRect list;
        vokRect box24;
        vokRect down;
        vokRect up;
        bool downArrow = false;
        bool upArrow = false;
        vokRect lastRow;
        int clientWidth = 0;
        int clientHeight = 0;
        int firstAfterDown = -1;
        shown.setSize(400, c.dialogHeight);
        shown.build = [&](TestDialog& d) {
            vokTablePanel* pane = d.getContentPane();
            pane->addColumn(c.left);
            pane->addColumn(110);
            pane->addColumn(-1);
            pane->addRow(c.top);
            pane->addRow(24);
            pane->addRow(-1);
            pane->add(&box, 1, 1, 1, 1, 0);
            pane->setShown(1);
        };
        m_driver.whenIdle([&] { shown.paint(); });
        m_driver.whenIdle([&] {
            POINT p = at(shown, box.getX() + 10, box.getY() + 10);
            m_driver.click(p.x, p.y);
        });
        m_driver.whenIdle([&] {
            // A failed ASSERT leaves just this step. The next one still closes the dialog, and
            // clientWidth stays 0, which the check after runModal() turns into a stop.
            ASSERT_EQ(box.isListOpen(), 1);
            clientWidth = shown.getClientWidth();
            clientHeight = shown.getClientHeight();
            list = box.getListRect();
            box24 = box.getBoxRect();
            down = box.getScrollBar().getRowForwardButton();
            up = box.getScrollBar().getRowBackButton();
            // The pixels are read before the press below, while the surface still shows the list
            // as it opened.
            downArrow = inkInside(shown.surface, down);
            upArrow = inkInside(shown.surface, up);
            // The last row shown is the first plus the page size less one: with 0 and 5 that is
            // entry 4. The null check covers a page that runs past the last entry.
            if (const vokComboBox::vokComboBoxItem* last = box.getItem(box.getFirstVisible() + box.getRowsPerPage() - 1))
                lastRow = last->rect;
            POINT p = at(shown, down.x + down.width / 2, down.y + down.height / 2);
            m_driver.click(p.x, p.y);
        });
        m_driver.whenIdle([&] {
            firstAfterDown = box.getFirstVisible();
            shown.close();
        });
        EXPECT_EQ(shown.runModal(nullptr), 1);

        ASSERT_GT(clientWidth, 0);
        EXPECT_EQ(list.width, 330);
        EXPECT_GE(list.x, 0);
        // getRight() is the last column inside the list, so in a client area 384 wide it may be
        // 383 at most.
        EXPECT_LE(list.getRight(), clientWidth - 1);
        EXPECT_GE(list.y, 0);
        EXPECT_LE(list.getBottom(), clientHeight - 1);
        // The list stays under (or over) the box.
        EXPECT_LE(list.x, box24.x);
        EXPECT_GE(list.getRight(), box24.getRight());
        // Compares two truths, so the case fails both when the list should open above and does
        // not, and when it does so without being expected to.
        EXPECT_EQ(list.getBottom() + 1 == box24.y, c.opensAbove);
        for (const vokRect* button : { &up, &down }) {
            EXPECT_EQ(button->width, 20);
            EXPECT_GE(button->x, list.x);
            EXPECT_LE(button->getRight(), list.getRight());
            EXPECT_LE(button->getBottom(), list.getBottom());
        }
        EXPECT_TRUE(upArrow);
        EXPECT_TRUE(downArrow);
        // The last entry shown ends above the bar.
        EXPECT_GT(lastRow.height, 0);
        // At least one row of pixels stays free between entry and button: with the button at 100,
        // the entry ends at 98 or higher up.
        EXPECT_LT(lastRow.getBottom(), down.y - 1);
        EXPECT_EQ(firstAfterDown, 1);
    }
}

TEST_F(ComboBoxTest, AListWithNoRoomForARowLeavesThePageKeysStill)
{
    vokComboBox box;
    fill(box, 30);
    std::vector<int> indexes;
    // Starts at a number that cannot be mistaken for the expected 0 if the step does not run.
    int rowsPerPage = -2;
    auto key = [&](UINT virtualKey) {
        return [&, virtualKey] {
            indexes.push_back(box.getSelectedIndex());
            m_driver.pressKey(virtualKey);
        };
    };
    // A box 24 high in a dialog of 30 leaves no room for a row on either side, yet the list still
    // opens and the arrow keys still move the selection, here from the highlighted 0 to 2.
    runBox(box, 0, 200,
        { [&] {
             box.requestFocus();
             m_driver.pressKey(VK_F4);
             m_driver.pressKey(VK_DOWN);
             m_driver.pressKey(VK_DOWN);
         },
            [&] {
                rowsPerPage = box.getRowsPerPage();
                m_driver.pressKey(VK_NEXT);
            },
            key(VK_PRIOR), key(VK_PRIOR), [&] { indexes.push_back(box.getSelectedIndex()); } },
        30);
    EXPECT_EQ(rowsPerPage, 0);
    // The values were noted after Page Down and after each of the two Page Ups; with a page of no
    // rows, none of them moves away from 2.
    EXPECT_EQ(indexes, (std::vector<int> { 2, 2, 2 }));
}
}
