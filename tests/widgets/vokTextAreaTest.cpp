/*
 * Drives a multi-line text area and checks its text, caret, selection, scrolling, painting and
 * clipboard use. Most tests hand the area to run with a list of steps: a step sends keys or mouse
 * input through m_driver, and the result is read in a later step or after run returns, so input
 * and check must stay apart. The layout tests at the end install their own headless driver and
 * call the area's event and draw methods directly, which lets them choose when the first paint
 * happens. Lines and columns count from 0 throughout.
 */
#include "WidgetTestSupport.h"

#include "framework/Clipboard.h"
#include "framework/vokApplication.h"
#include "platform/MenuInternal.h"
#include "widgets/vokTextArea.h"

#include <functional>

using namespace plat;

namespace {

class TextAreaTest : public WidgetTest { };

// setText lets a run of breaks end one line, so "a\n\nb" gives a and b with no empty line between
// them. A run at the very start still ends an empty line, as "\nx" shows, and a break at the end
// adds none. Empty text leaves one empty line rather than zero lines, \r\n counts as one break,
// and a tab is stored as four blanks.
TEST(vokTextAreaSplitTest, ARunOfLineBreaksEndsOneLine)
{
    struct Case {
        const char16_t* text;
        std::vector<std::string> lines;
        const char* joined; // getText
    };
    const Case cases[] = {
        { u"a\n\nb", { "a", "b" }, "a\nb\n" },
        { u"\n\n", { "" }, "\n" },
        { u"", { "" }, "\n" },
        { u"\nx", { "", "x" }, "\nx\n" },
        { u"a\r\nb\r\n", { "a", "b" }, "a\nb\n" },
        { u"a\tb", { "a    b" }, "a    b\n" },
    };
    for (const Case& c : cases) {
        vokTextArea area;
        area.setText(c.text);
        std::vector<std::string> lines;
        for (int i = 0; i < area.getLineCount(); ++i)
            lines.push_back(utf8(area.getLine(i)));
        EXPECT_EQ(lines, c.lines) << utf8(c.text);
        vokString text;
        // The returned length includes the break that getText puts after the last line: "a\nb" has
        // 3 characters going in and 4 coming out.
        EXPECT_EQ(area.getText(text), static_cast<int>(std::string(c.joined).size()));
        EXPECT_EQ(utf8(text), c.joined);
    }
}

struct EditCase {
    const char* name;
    const char16_t* initial;
    // Input for play: plain characters are typed, a name in braces is a key, S- holds Shift and C-
    // holds Ctrl.
    const char16_t* script;
    const char* text;
    int caretLine;
    int caretColumn;
};

const EditCase kEditCases[] = {
    { "typing keeps the case", u"", u"aB c", "aB c\n", 0, 4 },
    { "enter at a line start opens a line above", u"ab\ncd", u"{Down}{Enter}", "ab\n\ncd\n", 2, 0 },
    { "enter splits the line", u"abcd", u"{Right}{Right}{Enter}", "ab\ncd\n", 1, 0 },
    { "backspace at the very start changes nothing", u"ab", u"{Back}", "ab\n", 0, 0 },
    { "delete at the very end changes nothing", u"ab", u"{End}{Del}", "ab\n", 0, 2 },
    { "backspace joins to the previous line", u"ab\ncd", u"{Down}{Back}", "abcd\n", 0, 2 },
    { "delete joins the next line", u"ab\ncd", u"{End}{Del}", "abcd\n", 0, 2 },
    { "delete removes the selected letters", u"abcdef", u"{S-Right}{S-Right}{S-Right}{Del}", "def\n", 0, 0 },
    { "typing replaces the selection", u"abcdef", u"{S-Right}{S-Right}x", "xcdef\n", 0, 1 },
    { "a selection across lines", u"ab\ncd\nef", u"{Right}{S-Down}{S-Right}{Del}", "a\nef\n", 0, 1 },
    { "left at a line start goes to the previous end", u"ab\ncd", u"{Down}{Left}x", "abx\ncd\n", 0, 3 },
    { "right at a line end goes to the next start", u"ab\ncd", u"{End}{Right}x", "ab\nxcd\n", 1, 1 },
    { "up caps the column", u"x\nabcd", u"{Down}{End}{Up}z", "xz\nabcd\n", 0, 2 },
    { "ctrl right at a line end", u"ab\ncd ef", u"{End}{C-Right}x", "ab\ncd xef\n", 1, 4 },
    { "ctrl left at a line start", u"ab cd\nef", u"{Down}{C-Left}x", "ab xcd\nef\n", 0, 4 },
    { "ctrl end and ctrl home", u"ab\ncd", u"{C-End}x{C-Home}y", "yab\ncdx\n", 0, 1 },
    { "home and end", u"abc", u"{End}x{Home}y", "yabcx\n", 0, 1 },
    { "page down stops at the last line", u"a\nb\nc", u"{PgDn}x", "a\nb\nxc\n", 2, 1 },
};

TEST_F(TextAreaTest, EditOperations)
{
    for (const EditCase& c : kEditCases) {
        SCOPED_TRACE(c.name);
        // A new dialog and area for each row keep the focus, caret and selection of one case out
        // of the next.
        WidgetDialog caseDialog;
        vokTextArea area;
        area.setText(c.initial);
        run(caseDialog, { &area }, 120,
            {
                [&] {
                    area.requestFocus();
                    play(m_driver, c.script);
                },
            });
        vokString text;
        area.getText(text);
        EXPECT_EQ(utf8(text), c.text);
        EXPECT_EQ(area.getCaret().line, c.caretLine);
        EXPECT_EQ(area.getCaret().column, c.caretColumn);
    }
}

// Without a selection, Ctrl+Insert copies the whole text in the form getText gives, with a break
// after the last line. With everything selected the copy stops at the last character, so the two
// copies differ by that one break.
TEST_F(TextAreaTest, CopyTakesTheSelectionOrEveryLineAndPasteInsertsAtTheCaret)
{
    vokTextArea area;
    area.setText(u"l1\nl2\nl3");
    std::vector<std::string> copies;
    auto clipboard = [&] {
        vokString text;
        EXPECT_TRUE(getClipboardText(text));
        copies.push_back(utf8(text));
    };
    run({ &area }, 120,
        {
            [&] {
                area.requestFocus();
                play(m_driver, u"{C-Ins}");
            },
            [&] {
                clipboard();
                area.selectAll();
                play(m_driver, u"{C-Ins}");
            },
            [&] {
                clipboard();
                // New text also drops the selection and puts the caret back at the start;
                // otherwise two Rights would not lead to column 2.
                area.setText(u"abcd");
                ASSERT_TRUE(setClipboardText(u"XY"));
                play(m_driver, u"{Right}{Right}{S-Ins}");
            },
            [&] {
                vokString text;
                area.getText(text);
                EXPECT_EQ(utf8(text), "abXYcd\n");
                EXPECT_EQ(area.getCaret().column, 2) << "the caret stays before the pasted text";
                ASSERT_TRUE(setClipboardText(u"1\n2"));
                // The caret is still at column 2, so this paste lands in front of XY: "ab", then
                // "1\n2", then "XYcd". The pasted break splits the line in two.
                play(m_driver, u"{S-Ins}");
            },
        });
    EXPECT_EQ(copies, (std::vector<std::string> { "l1\nl2\nl3\n", "l1\nl2\nl3" }));
    vokString text;
    area.getText(text);
    EXPECT_EQ(utf8(text), "ab1\n2XYcd\n");
}

TEST_F(TextAreaTest, ATabInsertsFourBlanks)
{
    vokTextArea area;
    area.setText(u"abcd");
    // The tab goes straight to charTyped instead of through the driver, so the insertion is tested
    // apart from the question of who handles the Tab key, which tabKeyPressed answers.
    KeyEvent tab;
    tab.key = 9;
    int tabAnswer = 0;
    run({ &area }, 120,
        {
            [&] {
                area.requestFocus();
                play(m_driver, u"{Right}{Right}");
            },
            [&] {
                KeyEvent key;
                tabAnswer = area.tabKeyPressed(key);
                area.charTyped(tab);
            },
        });
    EXPECT_EQ(tabAnswer, 1) << "the window keeps the focus here";
    EXPECT_EQ(utf8(area.getLine(0)), "ab    cd");
    // Unlike a paste, the typed tab moves the caret past what it inserted: 2 + 4 = 6.
    EXPECT_EQ(area.getCaret().column, 6);
}

TEST_F(TextAreaTest, APressPlacesTheCaretAndADragSelects)
{
    vokTextArea area;
    area.setText(u"first\nsecond\nthird");
    int characterWidth = 0;
    int lineHeight = 0;
    vokString selected;
    run({ &area }, 120,
        {
            [&] {
                (void)dialog.surface.graphics.setFont(u"Courier New", 8, 0, 0, 0);
                // A column is as wide as a W plus one pixel. The measures hold only with the font
                // the area draws its text in, so setFont has to come first.
                characterWidth = dialog.surface.graphics.getTextWidth(u"W") + 1;
                lineHeight = dialog.surface.graphics.getTextHeight(u"AAA");
                // The text starts 2 pixels inside the area.
                POINT press = point(2 + 2 * characterWidth + characterWidth / 2, 2 + lineHeight + lineHeight / 2);
                POINT drag = point(2 + 1 * characterWidth + 1, 2 + 2 * lineHeight + 1);
                m_driver.pressButton(press.x, press.y);
                m_driver.moveMouse(drag.x, drag.y);
                m_driver.releaseButton(drag.x, drag.y);
            },
            [&] { area.getSelectedText(selected); },
        });
    EXPECT_EQ(area.getCaret().line, 2);
    EXPECT_EQ(area.getCaret().column, 1);
    EXPECT_EQ(utf8(selected), "cond\nt");
}

TEST_F(TextAreaTest, SelectedCharactersAreDrawnHighlighted)
{
    vokTextArea area;
    area.setText(u"abcdef");
    // The area is painted by hand onto this separate surface so that its pixels can be counted.
    drawing_test::Surface surface(200, 60);
    run({ &area }, 120,
        {
            [&] {
                area.requestFocus();
                play(m_driver, u"{S-Right}{S-Right}");
            },
            [&] {
                vokRect rect(0, 0, 200, 60);
                area.draw(&surface.graphics, &rect);
            },
        });
    // Highlight only in the first two cells.
    (void)surface.graphics.setFont(u"Courier New", 8, 0, 0, 0);
    // First pixel column after the two selected cells, counted from the 2 pixels where the text
    // starts.
    int cellEnd = 2 + 2 * (surface.graphics.getTextWidth(u"W") + 1);
    auto highlighted = [&](int left, int right) {
        int n = 0;
        for (int x = left; x <= right; ++x)
            for (int y = 0; y < 60; ++y)
                n += surface.pixel(x, y) == RGB(0, 0, 201) ? 1 : 0;
        return n;
    };
    // A loose lower bound, because the glyphs cover part of the highlight and their shape depends
    // on the font. Outside the two cells the count has to be exactly zero.
    EXPECT_GT(highlighted(0, cellEnd), 20);
    EXPECT_EQ(highlighted(cellEnd + 1, 199), 0);
}

// The break after the thirtieth "line" adds no empty line, so the area holds exactly 30 items,
// with 29 as the last index.
void setThirtyLines(vokTextArea& area)
{
    vokString text;
    for (int i = 0; i < 30; ++i)
        text += vokString(u"line\n");
    area.setText(text);
}

TEST_F(TextAreaTest, DownScrollsPastTheLastVisibleLineAndScrollToItemStopsAtTheEnd)
{
    vokTextArea area;
    setThirtyLines(area);
    std::vector<int> first;
    int visible = 0;
    run({ &area }, 120,
        {
            [&] {
                area.requestFocus();
                visible = area.getVisibleItemCount();
                for (int i = 0; i < visible; ++i)
                    m_driver.pressKey(VK_DOWN);
            },
            [&] {
                first.push_back(area.getFirstVisibleItem());
                area.scrollToItem(29);
                first.push_back(area.getFirstVisibleItem());
                // One past the last index: the view stays where item 29 put it, with the last line
                // in the bottom row and no blank rows below.
                area.scrollToItem(30);
                first.push_back(area.getFirstVisibleItem());
            },
        });
    ASSERT_GT(visible, 2);
    EXPECT_EQ(area.getItemCount(), 30);
    EXPECT_EQ(first, (std::vector<int> { 1, 30 - visible, 30 - visible }));
}

TEST_F(TextAreaTest, ThePagingBarTakesTheBottomAndItsPressesScrollTheLines)
{
    vokTextArea area;
    setThirtyLines(area);
    vokRect bar;
    int visible = 0;
    int lineHeight = 0;
    std::vector<int> first;
    // Clicks the middle of a button. The bounds have to be read when the step runs, once the area
    // has been laid out.
    auto pressCentre = [&](const vokRect& button) {
        POINT p = point(button.x + button.width / 2, button.y + button.height / 2);
        m_driver.click(p.x, p.y);
    };
    run({ &area }, 120,
        {
            [&] {
                (void)dialog.surface.graphics.setFont(u"Courier New", 8, 0, 0, 0);
                lineHeight = dialog.surface.graphics.getTextHeight(u"AAA");
                area.getPagingBar().getBounds(&bar);
                visible = area.getVisibleItemCount();
                pressCentre(area.getPagingBar().getPageForwardButton());
            },
            [&] {
                first.push_back(area.getFirstVisibleItem());
                pressCentre(area.getPagingBar().getEndButton());
            },
            [&] {
                first.push_back(area.getFirstVisibleItem());
                pressCentre(area.getPagingBar().getHomeButton());
            },
            [&] { first.push_back(area.getFirstVisibleItem()); },
        });
    ASSERT_GT(bar.height, 0);
    ASSERT_GT(lineHeight, 0);
    // The bar lies along the bottom, inside the bevel, and the rows end above it.
    EXPECT_EQ(bar.y + bar.height, area.getHeight() - 1);
    // The rows get the height between the 2 pixels above the text and the top of the bar, which
    // itself ends 1 pixel above the lower edge; hence the 3. The division drops a partly visible
    // row: with height 120, a bar of 20 and lines of 14, 97 / 14 gives 6.
    EXPECT_EQ(visible, (area.getHeight() - 3 - bar.height) / lineHeight);
    // Page forward moves by one full page, End stops with the last line in the bottom row, and
    // Home returns to the first line.
    EXPECT_EQ(first, (std::vector<int> { visible, 30 - visible, 0 }));
    // The presses went to the bar, not to the text.
    EXPECT_EQ(area.getCaret().line, 0);
}

}

namespace {

TEST_F(TextAreaTest, CutRemovesTheSelectionWithoutTouchingTheClipboard)
{
    vokTextArea area;
    area.setText(u"abcdef");
    vokString clipboard;
    run({ &area }, 120,
        {
            [&] {
                ASSERT_TRUE(setClipboardText(u"kept"));
                area.requestFocus();
                play(m_driver, u"{S-Right}{S-Right}");
            },
            [&] {
                // The menu answer has to be in place before the right click that brings the menu
                // up. The click must also leave the selection alone, or there would be nothing
                // left to cut.
                plat::scriptMenuAnswer(2025);
                POINT inside = point(100, 50);
                m_driver.click(inside.x, inside.y, InputEvent::Button::Right);
            },
        });
    // The script is not tied to this test's scope, so it is cleared here to keep it from answering
    // a menu in a later test.
    plat::clearMenuScript();
    vokString text;
    area.getText(text);
    EXPECT_EQ(utf8(text), "cdef\n");
    ASSERT_TRUE(getClipboardText(clipboard));
    EXPECT_EQ(utf8(clipboard), "kept");
}

}

namespace {

// The visible row count is 0 until the area has been laid out. The press has to do that layout
// itself before it can turn pixels into a line and column; the row count above 2 afterwards shows
// that it did.
TEST(vokTextAreaLayoutTest, APressBeforeAnyPaintPlacesTheCaretWhereThePaintPutsTheText)
{
    HeadlessDriver driver;
    DisplayDriverScope scope { driver };
    SurfaceHost host(200, 100);
    vokTextArea area;
    area.setText(u"first\nsecond\nthird");
    area.setParent(&host);
    area.setSize(200, 100);
    ASSERT_EQ(area.getVisibleItemCount(), 0) << "not painted yet";
    (void)host.surface.graphics.setFont(u"Courier New", 8, 0, 0, 0);
    int characterWidth = host.surface.graphics.getTextWidth(u"W") + 1;
    int lineHeight = host.surface.graphics.getTextHeight(u"AAA");
    MouseEvent press;
    press.x = 2 + 2 * characterWidth + characterWidth / 2;
    press.y = 2 + lineHeight + lineHeight / 2;
    area.mousePressed(press);
    EXPECT_EQ(area.getCaret().line, 1);
    EXPECT_EQ(area.getCaret().column, 2);
    EXPECT_GT(area.getVisibleItemCount(), 2);
}

// Painting may not change state: caret, scroll position, visible counts and selection must read
// the same before the first paint, after it and after the second.
TEST(vokTextAreaLayoutTest, ASecondPaintChangesNothingAndDrawsTheSamePixels)
{
    HeadlessDriver driver;
    DisplayDriverScope scope { driver };
    // Packs the state into one string, so a single comparison covers it and a failure prints both
    // versions in full.
    auto modelOf = [](vokTextArea& area) {
        vokString selected;
        (void)area.getSelectedText(selected);
        return "caret " + std::to_string(area.getCaret().line) + "," + std::to_string(area.getCaret().column)
            + " lines " + std::to_string(area.getFirstVisibleItem()) + ".." + std::to_string(area.getLastVisibleLine())
            + " of " + std::to_string(area.getItemCount()) + " column " + std::to_string(area.getFirstVisibleColumn())
            + " shown " + std::to_string(area.getVisibleItemCount()) + "x"
            + std::to_string(area.getVisibleColumnCount()) + " selected [" + utf8(selected) + "]";
    };
    KeyEvent shift;
    shift.shift = 1;
    struct Case {
        const char* name;
        std::function<void(vokTextArea&)> setUp;
    };
    const Case cases[] = {
        { "a selection over two lines",
            [&shift](vokTextArea& area) {
                area.setText(u"first\nsecond\nthird");
                area.downKeyPressed(shift);
                // Shift+Down followed by three Shift+Rights selects from 0,0 to 1,3, which is
                // "first\nsec".
                for (int i = 0; i < 3; ++i)
                    area.rightKeyPressed(shift);
            } },
        { "a long line scrolled sideways",
            [](vokTextArea& area) {
                KeyEvent typed;
                for (int i = 0; i < 60; ++i) {
                    typed.key = 'a' + i % 26;
                    area.charTyped(typed);
                }
            } },
        { "the end of a long text",
            [](vokTextArea& area) {
                vokString text;
                for (int i = 0; i < 30; ++i)
                    text += vokString::fromUtf8("line " + std::to_string(i) + "\n");
                area.setText(text);
                KeyEvent end;
                end.ctrl = 1;
                area.endKeyPressed(end);
            } },
        { "a disabled area", [](vokTextArea& area) {
             area.setText(u"kept\nas it is");
             area.setEnabled(0);
         } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfaceHost host(200, 100);
        vokTextArea area;
        area.setParent(&host);
        area.setSize(200, 100);
        // The area takes the focus directly through the application, as no window hands it out
        // here.
        theApplication.setFocusedComponentId(area.getId());
        area.repaint();
        c.setUp(area);
        // Read before the first draw, so a scroll or layout change put off until painting would
        // show up as a difference.
        std::string before = modelOf(area);
        drawing_test::Surface surface(200, 100);
        vokRect rect(0, 0, 200, 100);
        area.draw(&surface.graphics, &rect);
        EXPECT_EQ(modelOf(area), before) << "the paint changed the model";
        std::vector<COLORREF> pixels = pixelsOf(surface);
        // Drawn over the first paint on the same surface, so leftovers or doubled drawing would
        // change the pixels.
        area.draw(&surface.graphics, &rect);
        EXPECT_EQ(modelOf(area), before);
        EXPECT_TRUE(pixelsOf(surface) == pixels) << "the second paint drew other pixels";
        // The area is destroyed at the end of the loop body, so the application must not keep its
        // id as the focused one.
        theApplication.setFocusedComponentId(-1);
    }
}

}
