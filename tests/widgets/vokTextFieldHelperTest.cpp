/*
 * Tests the single-line text field and the helper that holds its cells, caret, selection and
 * scroll position, over its plain, password, masked, phone, date and numeric modes. A field gets
 * its mode first and its text second, then run works through steps that send input via m_driver;
 * the effects are read in a later step or after run returns. Where a mode formats its content, the
 * value from getText and the cells on display are checked separately. The paste tests also put a
 * scripted message box driver in place, so that a refusal can be read back as text.
 */
#include "WidgetTestSupport.h"

#include "framework/Clipboard.h"
#include "platform/MessageBox.h"
#include "widgets/vokTextField.h"

using namespace plat;

namespace {

// The modes a test row can ask for. Text is the field as constructed, which turns typed letters
// into upper case; KeepCase differs from it only in leaving them as typed.
enum class Kind { Text,
    Password,
    Mask,
    Phone,
    Date,
    Decimal2,
    Decimal0,
    KeepCase };

// Has to run before setText, because the mode decides how the text is taken: "12-3x456789" becomes
// 123-45-6789 in the masked field, while a plain one would keep it as given.
void configure(vokTextField& field, Kind kind)
{
    switch (kind) {
    case Kind::Text:
        break;
    case Kind::Password:
        field.setPasswordMode();
        break;
    case Kind::Mask:
        // A # is a position for a digit and shows 0 until it is filled; the dashes are fixed cells
        // that the caret steps over.
        field.setMask(u"###-##-####");
        break;
    case Kind::Phone:
        field.setPhoneMode();
        break;
    case Kind::Date:
        field.setDateMode();
        break;
    case Kind::Decimal2:
        field.setNumericMode(2);
        break;
    case Kind::Decimal0:
        field.setNumericMode(0);
        break;
    case Kind::KeepCase:
        field.setKeepTypedCase(1);
        break;
    }
}

struct EditCase {
    const char* name;
    Kind kind;
    const char16_t* initial; // set by the screen before the input; null for none
    const char16_t* script;
    // The value and the cells part ways for phone and date. An untouched phone field returns an
    // empty string while showing (000) 000-0000, and a date is returned year first but shown month
    // first.
    const char* value; // getText
    const char* shown; // the cells
};

// Typed letters turn into upper case; letters given to setText do not. In the mask, "1234" fills
// 123-4; the first Left goes to the 4, the second jumps the dash to the 3, and 9 overwrites it:
// 129-40-0000. Date digits fill month, day, year in the order shown, so "1345" shows 13/45/0000
// and returns 00001345, with no check of the calendar. A numeric field works at its end: caret
// keys do nothing, Backspace takes the last character and Del empties it.
const EditCase kEditCases[] = {
    { "typed text is upper case", Kind::Text, nullptr, u"abc 1", "ABC 1", "ABC 1" },
    { "set text keeps its case", Kind::Text, u"abc", u"", "abc", "abc" },
    { "a keep-case field stores letters as typed", Kind::KeepCase, nullptr, u"Pwd=sEcret;x", "Pwd=sEcret;x", "Pwd=sEcret;x" },
    { "unprintable characters are dropped", Kind::Text, nullptr, u"a`\tb", "AB", "AB" },
    { "typing inserts at the caret", Kind::Text, u"ac", u"{Right}b", "aBc", "aBc" },
    { "password holds the real text", Kind::Password, nullptr, u"ab1", "AB1", "AB1" },
    { "backspace removes before the caret", Kind::Text, nullptr, u"ABC{Left}{Back}", "AC", "AC" },
    { "backspace at the start changes nothing", Kind::Text, nullptr, u"AB{Home}{Back}", "AB", "AB" },
    { "delete removes at the caret", Kind::Text, nullptr, u"ABC{Home}{Del}", "BC", "BC" },
    { "delete at the end changes nothing", Kind::Text, nullptr, u"ABC{Del}", "ABC", "ABC" },
    { "shift right three times selects three", Kind::Text, nullptr, u"HELLO{Home}{S-Right}{S-Right}{S-Right}x", "XLO", "XLO" },
    { "shift left extends the start", Kind::Text, nullptr, u"ABCD{S-Left}{S-Left}x", "ABX", "ABX" },
    { "shift home selects to the start", Kind::Text, nullptr, u"ABCD{Left}{S-Home}x", "XD", "XD" },
    { "shift end selects to the end", Kind::Text, nullptr, u"ABCD{Home}{Right}{S-End}x", "AX", "AX" },
    { "a move without shift drops the selection", Kind::Text, nullptr, u"ABCD{S-Left}{S-Left}{Left}x", "AXBCD", "AXBCD" },
    { "delete removes the selection only", Kind::Text, nullptr, u"ABCD{S-Left}{S-Left}{Del}", "AB", "AB" },
    { "ctrl left goes to the word start", Kind::Text, nullptr, u"AB CD EF{C-Left}x", "AB CD XEF", "AB CD XEF" },
    { "ctrl left twice", Kind::Text, nullptr, u"AB CD EF{C-Left}{C-Left}x", "AB XCD EF", "AB XCD EF" },
    { "ctrl right goes past the word", Kind::Text, nullptr, u"AB CD{Home}{C-Right}x", "ABX CD", "ABX CD" },
    { "ctrl right skips blanks first", Kind::Text, nullptr, u"AB CD{Home}{Right}{C-Right}x", "AB CDX", "AB CDX" },
    { "new mask field", Kind::Mask, nullptr, u"", "000-00-0000", "000-00-0000" },
    { "mask skips fixed positions", Kind::Mask, nullptr, u"123456789", "123-45-6789", "123-45-6789" },
    { "mask drops a letter at a digit", Kind::Mask, nullptr, u"12a3", "123-00-0000", "123-00-0000" },
    { "mask backspace restores a placeholder", Kind::Mask, nullptr, u"123{Back}", "120-00-0000", "120-00-0000" },
    { "mask delete resets the field", Kind::Mask, nullptr, u"12345{Home}{Del}", "000-00-0000", "000-00-0000" },
    { "mask left and right skip fixed cells", Kind::Mask, nullptr, u"1234{Left}{Left}9", "129-40-0000", "129-40-0000" },
    { "mask set text takes the digits", Kind::Mask, u"12-3x456789", u"", "123-45-6789", "123-45-6789" },
    { "new phone field", Kind::Phone, nullptr, u"", "", "(000) 000-0000" },
    { "phone returns its digits", Kind::Phone, nullptr, u"5551234567", "5551234567", "(555) 123-4567" },
    { "phone set text", Kind::Phone, u"(555) 123-4567", u"", "5551234567", "(555) 123-4567" },
    { "new date field", Kind::Date, nullptr, u"", "", "00/00/0000" },
    { "date shows the stored date", Kind::Date, u"20240131", u"", "20240131", "01/31/2024" },
    { "date does not check the date", Kind::Date, nullptr, u"1345", "00001345", "13/45/0000" },
    { "date refuses a letter", Kind::Date, nullptr, u"1x2", "00001200", "12/00/0000" },
    { "date delete resets", Kind::Date, u"20240131", u"{Del}", "", "00/00/0000" },
    { "decimal keeps a third decimal", Kind::Decimal2, nullptr, u"12.345", "12.345", "12.345" },
    { "decimal keeps a sign and a second point", Kind::Decimal2, nullptr, u"-1.-.5", "-1.-.5", "-1.-.5" },
    { "decimal drops letters and blanks", Kind::Decimal2, nullptr, u"1a 2", "12", "12" },
    { "decimal keeps a zero", Kind::Decimal2, nullptr, u"0", "0", "0" },
    { "decimal keeps twenty digits", Kind::Decimal2, nullptr, u"12345678901234567890", "12345678901234567890",
        "12345678901234567890" },
    { "decimal set text keeps the decimals", Kind::Decimal2, u"8.875", u"", "8.875", "8.875" },
    { "decimal set text keeps the sign", Kind::Decimal2, u"-5", u"", "-5", "-5" },
    { "decimal set text skips separators", Kind::Decimal2, u"1,234.5", u"", "1234.5", "1234.5" },
    { "decimal ignores the caret keys", Kind::Decimal2, nullptr, u"12{Home}{Left}{Right}{End}3", "123", "123" },
    { "decimal backspace removes the last", Kind::Decimal2, nullptr, u"123{Home}{Back}", "12", "12" },
    { "decimal delete empties", Kind::Decimal2, nullptr, u"123{Del}", "", "" },
    { "no decimals", Kind::Decimal0, nullptr, u"1.5", "1.5", "1.5" },
};

class TextEditingTest : public WidgetTest { };

TEST_F(TextEditingTest, EditOperationsByKind)
{
    for (const EditCase& c : kEditCases) {
        SCOPED_TRACE(c.name);
        WidgetDialog caseDialog;
        vokTextField field;
        configure(field, c.kind);
        // Null skips the call altogether, so those rows see the field just as its mode set it up.
        if (c.initial)
            field.setText(c.initial);
        run(caseDialog, { &field }, 24,
            {
                [&] {
                    field.requestFocus();
                    play(m_driver, c.script);
                },
            });
        EXPECT_EQ(utf8(field.getText()), c.value);
        vokString shown;
        // The cells are the helper's content, not what is painted: for a password they hold the
        // real characters.
        field.getHelper().getCells(shown);
        EXPECT_EQ(utf8(shown), c.shown);
    }
}

TEST_F(TextEditingTest, ClipboardKeysCopyTheValueAndPasteAtTheCaret)
{
    vokTextField source;
    vokTextField target;
    vokTextField date;
    date.setDateMode();
    source.setText(u"abc");
    // The caret starts before the "o"; Right puts it at 1, and three pasted characters bring it to
    // 4. The pasted "abc" stays in lower case, although typing it here would have given ABC.
    target.setText(u"old");
    date.setText(u"20240131");
    vokString clipboard;
    run({ &source, &target, &date }, 24,
        {
            [&] {
                ASSERT_TRUE(setClipboardText(u"kept"));
                source.requestFocus();
                play(m_driver, u"{C-Ins}");
            },
            [&] {
                ASSERT_TRUE(getClipboardText(clipboard));
                EXPECT_EQ(utf8(clipboard), "abc");
                target.requestFocus();
                play(m_driver, u"{Right}{S-Ins}");
            },
            [&] {
                EXPECT_EQ(utf8(target.getText()), "oabcld");
                EXPECT_EQ(target.getHelper().getCaret(), 4) << "the caret goes after the pasted text";
                EXPECT_EQ(dialog.getChanged(), 1) << "Shift+Insert changed the field";
                date.requestFocus();
                play(m_driver, u"{C-Ins}");
            },
            [&] {
                ASSERT_TRUE(getClipboardText(clipboard));
                // The copy is the value that getText returns, not 01/31/2024 as shown.
                EXPECT_EQ(utf8(clipboard), "20240131");
                // With the clipboard emptied, Shift+Insert has to leave both the text and the
                // field as they are.
                m_driver.clearClipboard();
                target.requestFocus();
                play(m_driver, u"{S-Ins}");
            },
        });
    EXPECT_EQ(utf8(target.getText()), "oabcld") << "a paste of nothing changes nothing";
}

TEST_F(TextEditingTest, ControlCCopiesTheValueAndControlVInsertsAtTheCaret)
{
    // The window passes only printable characters on, so the control keys arrive as letters
    // typed while Ctrl is down.
    vokTextField field;
    field.setText(u"abc");
    KeyEvent copy;
    // The two shortcuts reach charTyped in different forms: copy as the plain letter, paste as 22,
    // the control code that Ctrl+V produces.
    copy.key = 'c';
    KeyEvent paste;
    paste.key = 22;
    vokString clipboard;
    run({ &field }, 24,
        {
            [&] {
                field.requestFocus();
                // Ctrl goes down one step ahead, so that it already counts as held when charTyped
                // is called; without it the c would be typed into the field.
                m_driver.keyDown(VK_CONTROL);
            },
            [&] {
                field.charTyped(copy);
                ASSERT_TRUE(getClipboardText(clipboard));
                ASSERT_TRUE(setClipboardText(u"xy"));
                field.charTyped(paste);
                // Released again before the step ends, so that no later input is taken for a
                // shortcut.
                m_driver.keyUp(VK_CONTROL);
            },
        });
    EXPECT_EQ(utf8(clipboard), "abc");
    // Copying leaves the caret at the start, so the paste goes in front of the old text.
    EXPECT_EQ(utf8(field.getText()), "xyabc");
}

// A paste goes in whole where typing would put it: at the caret, over the selection, into the
// mask's positions from the caret on. What the field cannot hold (a tab or a line break in one
// line, a character its kind refuses, more than a mask holds) leaves the field as it was and is
// refused in a box that names it; nothing is cut, rounded or turned into a blank.
TEST_F(TextEditingTest, APasteGoesInAtTheCaretOrIsRefusedWhole)
{
    struct Case {
        const char* name;
        Kind kind;
        const char16_t* initial; // null for none
        const char16_t* before; // played before the paste
        const char16_t* clipboard;
        const char16_t* after; // played after the paste
        const char* value;
        // For a refused paste, value is the text from before the paste plus whatever after types,
        // which shows that the field still works once the box has closed.
        const char* refusal; // a part of the box's text; null when the paste is taken
    };
    // Pasted letters keep their case between typed ones, hence ABcdEF. A masked field accepts its
    // own fixed characters, so the digits alone and the formatted number give the same value. In
    // the row that is too long, 1234 uses four of the nine digit positions; five remain, six
    // arrive, and none goes in. Paste is stricter than setText in a numeric field: the comma in
    // 1,234.50 is refused here, while setText skips it.
    const Case cases[] = {
        { "type, paste, type", Kind::Text, nullptr, u"ab", u"cd", u"ef", "ABcdEF", nullptr },
        { "over a selection", Kind::Text, u"HELLO", u"{Home}{S-Right}{S-Right}", u"J", u"", "JLLO", nullptr },
        { "at the start", Kind::Text, u"TAIL", u"{Home}", u"A ", u"", "A TAIL", nullptr },
        { "a tab", Kind::Text, u"AB", u"{End}", u"C\tD", u"x", "ABX", "holds a tab, and this field takes one line" },
        { "a trailing line break", Kind::Text, nullptr, u"", u"Smith\r\n", u"", "", "holds a line break" },
        { "lines", Kind::Text, nullptr, u"", u"12 Main St\r\nSpringfield", u"", "", "holds a line break" },
        { "a bell", Kind::Text, nullptr, u"", u"A\aB", u"", "", "holds a control character" },
        { "a back quote", Kind::Text, nullptr, u"", u"a`b", u"", "", "holds \"`\"" },
        { "a number appends", Kind::Decimal2, u"12", u"", u"3.5", u"", "123.5", nullptr },
        { "a number over the selection", Kind::Decimal2, u"250", u"{C-A}", u"9.50", u"", "9.50", nullptr },
        { "a thousands separator", Kind::Decimal2, u"7", u"", u"1,234.50", u"", "7", "holds \",\"" },
        { "a blank in a number", Kind::Decimal2, nullptr, u"", u" 5", u"", "", "holds a blank" },
        { "a mask with its dashes", Kind::Mask, nullptr, u"", u"123-45-6789", u"", "123-45-6789", nullptr },
        { "a mask's digits", Kind::Mask, nullptr, u"", u"123456789", u"", "123-45-6789", nullptr },
        { "a mask from the caret", Kind::Mask, nullptr, u"12", u"345", u"6", "123-45-6000", nullptr },
        { "too long for a mask", Kind::Mask, nullptr, u"1234", u"123456", u"", "123-40-0000",
            "from the caret, this field holds 5 more characters" },
        { "a letter in a mask", Kind::Mask, nullptr, u"", u"12a", u"", "000-00-0000", "holds \"a\"" },
        { "a telephone number", Kind::Phone, nullptr, u"", u"(555) 123-4567", u"", "5551234567", nullptr },
        { "a telephone's digits", Kind::Phone, nullptr, u"", u"5551234567", u"", "5551234567", nullptr },
        { "a date as a field copies it", Kind::Date, nullptr, u"", u"20240131", u"", "20240131", nullptr },
        { "a date as shown", Kind::Date, nullptr, u"", u"01/31/2024", u"", "20240131", nullptr },
        { "a stored date with its line break", Kind::Date, nullptr, u"", u"20240131\r\n", u"", "",
            "holds a line break" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The boxes are made anew for each row, so their count belongs to that row alone. They are
        // declared before the scope that uses them, which means the scope is destroyed first.
        plat::ScriptedMessageBoxes boxes;
        plat::ScopedMessageBoxDriver boxScope(boxes);
        WidgetDialog caseDialog;
        vokTextField field;
        configure(field, test.kind);
        if (test.initial)
            field.setText(test.initial);
        run(caseDialog, { &field }, 24,
            {
                [&] {
                    field.requestFocus();
                    std::u16string before(test.before);
                    // This marker is handled here and sent as a key press with Ctrl instead of
                    // going to play.
                    if (before == u"{C-A}")
                        m_driver.pressKey('A', HeadlessDriver::Control);
                    else
                        play(m_driver, before);
                },
                [&] {
                    ASSERT_TRUE(setClipboardText(test.clipboard));
                    m_driver.pressKey('V', HeadlessDriver::Control);
                },
                [&] { play(m_driver, test.after); },
            });
        EXPECT_EQ(utf8(field.getText()), test.value);
        // A paste that was taken must not have brought up a box; for a refused one exactly one is
        // expected.
        if (!test.refusal) {
            EXPECT_TRUE(boxes.asked().empty());
            continue;
        }
        ASSERT_EQ(boxes.asked().size(), 1u);
        std::string text = vokString(boxes.asked()[0].text.c_str()).toUtf8();
        // Only part of the text is compared, enough to show that the box names the cause; the
        // closing sentence is checked separately.
        EXPECT_NE(text.find(test.refusal), std::string::npos) << text;
        EXPECT_NE(text.find("Nothing was pasted."), std::string::npos) << text;
    }
}

// Paste from the field's menu and by Shift+Insert follow the same rule as Ctrl+V.
TEST_F(TextEditingTest, ThePasteMenuAndShiftInsertRefuseALineBreakAsCtrlVDoes)
{
    // Collects the boxes of both pastes, so the count at the end shows that the first was refused
    // and the second went through silently.
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver boxScope(boxes);
    vokTextField field;
    field.setText(u"Name");
    run({ &field }, 24,
        {
            [&] {
                ASSERT_TRUE(setClipboardText(u"Smith\n"));
                field.requestFocus();
                play(m_driver, u"{End}{S-Ins}");
            },
            [&] {
                EXPECT_EQ(utf8(field.getText()), "Name");
                ASSERT_TRUE(setClipboardText(u" Smith"));
                // No End key this time: the refusal left the caret behind "Name", so the blank and
                // the surname are added there.
                play(m_driver, u"{S-Ins}");
            },
        });
    EXPECT_EQ(utf8(field.getText()), "Name Smith");
    ASSERT_EQ(boxes.asked().size(), 1u);
}

// Both copy shortcuts are tried on the password field, and the clipboard must still hold "kept"
// after each. The plain field then copies with the same key, which proves that the shortcut does
// work in this setup and that the first two results are not just a dead key.
TEST_F(TextEditingTest, APasswordIsNeverCopiedToTheClipboard)
{
    vokTextField password;
    password.setPasswordMode();
    password.setText(u"secret");
    vokTextField text;
    text.setText(u"open");
    std::vector<std::string> clipboards;
    // Notes what the clipboard holds at the moment of the call; it also serves as the last step,
    // to read the result of the final copy.
    auto clipboard = [&] {
        vokString held;
        (void)getClipboardText(held);
        clipboards.push_back(utf8(held));
    };
    run({ &password, &text }, 24,
        {
            [&] {
                ASSERT_TRUE(setClipboardText(u"kept"));
                password.requestFocus();
                play(m_driver, u"{C-Ins}");
            },
            [&] {
                clipboard();
                m_driver.pressKey('C', HeadlessDriver::Control);
            },
            [&] {
                clipboard();
                text.requestFocus();
                play(m_driver, u"{C-Ins}");
            },
            clipboard,
        });
    EXPECT_EQ(clipboards, (std::vector<std::string> { "kept", "kept", "open" }));
    // The refusal to copy leaves the password itself unchanged.
    EXPECT_EQ(utf8(password.getText()), "secret");
}

TEST_F(TextEditingTest, EmptyFieldCopiesNothing)
{
    vokTextField field;
    vokString clipboard;
    run({ &field }, 24,
        {
            [&] {
                // Something has to be on the clipboard beforehand, or an empty copy could not be
                // told from no copy.
                ASSERT_TRUE(setClipboardText(u"kept"));
                field.requestFocus();
                play(m_driver, u"{C-Ins}");
            },
        });
    ASSERT_TRUE(getClipboardText(clipboard));
    EXPECT_EQ(utf8(clipboard), "kept");
}

TEST_F(TextEditingTest, LongTextScrollsOneCharacterAtATimeAndHomeShowsTheStart)
{
    vokTextField field;
    std::vector<int> firstVisible;
    run({ &field }, 24,
        {
            [&] {
                field.requestFocus();
                // Sixty characters are more than the field can show, which the check that the
                // first visible index is above 0 confirms. The caret then stands at 60, one past
                // the last character at 59.
                play(m_driver, std::u16string(60, u'A'));
            },
            [&] {
                const vokTextFieldHelper& helper = field.getHelper();
                firstVisible.push_back(helper.getFirstVisible());
                EXPECT_EQ(helper.getLastVisible(), 59);
                EXPECT_EQ(helper.getCaret(), 60);
                play(m_driver, u"B");
            },
            [&] {
                firstVisible.push_back(field.getHelper().getFirstVisible());
                // The 61st character becomes the last visible one and pushes exactly one out on
                // the left. Home then brings the view back to index 0 along with the caret.
                EXPECT_EQ(field.getHelper().getLastVisible(), 60);
                play(m_driver, u"{Home}");
            },
            [&] {
                firstVisible.push_back(field.getHelper().getFirstVisible());
                EXPECT_EQ(field.getHelper().getCaret(), 0);
            },
        });
    // Stops the test here if a step did not run, since the lines below index the vector.
    ASSERT_EQ(firstVisible.size(), 3u);
    EXPECT_GT(firstVisible[0], 0);
    EXPECT_EQ(firstVisible[1], firstVisible[0] + 1);
    EXPECT_EQ(firstVisible[2], 0);
    EXPECT_EQ(utf8(field.getText()), std::string(60, 'A') + "B");
}

TEST_F(TextEditingTest, DraggingSelectsTheCharactersBetweenPressAndPointer)
{
    vokTextField field;
    field.setText(u"HELLO");
    run({ &field }, 24,
        {
            [&] {
                // Cells start at the frame's 4 pixels plus the engine's 2 and share one column.
                (void)dialog.surface.graphics.setFont(u"Courier New", 10, 0, 0, 0);
                // The font is fixed-width, so the width of one letter serves for every cell.
                int step = dialog.surface.graphics.getTextWidth(u"H");
                // The middle of the cell at index 3, the second L; the drag then goes left to the
                // middle of index 1, the E. Aiming at the middles keeps a pixel of rounding from
                // changing the cell.
                POINT fourth = point(6 + 3 * step + step / 2, 10);
                POINT second = point(6 + step + step / 2, 10);
                m_driver.pressButton(fourth.x, fourth.y);
                m_driver.moveMouse(second.x, second.y);
                m_driver.releaseButton(second.x, second.y);
            },
            [&] {
                const vokTextFieldHelper& helper = field.getHelper();
                EXPECT_TRUE(helper.isSelecting());
                // A drag to the left still gives a start below the end. The end is exclusive: 1 to
                // 3 covers "EL", so typing x turns HELLO into HXLO.
                EXPECT_EQ(helper.getSelectionStart(), 1);
                EXPECT_EQ(helper.getSelectionEnd(), 3);
                play(m_driver, u"x");
            },
        });
    EXPECT_EQ(utf8(field.getText()), "HXLO");
}

}

// Ctrl+A selects the whole value of a free-text or numeric field, and what is typed next
// replaces it; a masked field selects nothing and keeps its placeholders.
TEST_F(TextEditingTest, ControlASelectsTheWholeValue)
{
    // An empty typed string stands for a press of Backspace, which has to remove the whole
    // selection at once.
    struct Case {
        const char* name;
        Kind kind;
        const char16_t* initial;
        const char16_t* typed;
        const char* value;
    };
    // In the masked row nothing gets selected, so the 9 overwrites the first digit at the caret
    // and the other eight remain.
    const Case cases[] = {
        { "text", Kind::Text, u"250", u"9", "9" },
        { "decimal", Kind::Decimal2, u"250", u"9", "9" },
        { "text, then Backspace", Kind::Text, u"abc", u"", "" },
        { "a mask overwrites at the caret", Kind::Mask, u"123-45-6789", u"9", "923-45-6789" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        vokTextField field;
        configure(field, test.kind);
        field.setText(test.initial);
        run({ &field }, 24,
            {
                [&] {
                    field.requestFocus();
                    m_driver.pressKey('A', HeadlessDriver::Control);
                },
                [&] {
                    // Read in the step after the key press, before the typing that would use up
                    // the selection.
                    EXPECT_EQ(field.getHelper().isSelecting(), test.kind == Kind::Mask ? 0 : 1);
                    if (*test.typed)
                        m_driver.typeText(test.typed);
                    else
                        m_driver.pressKey(VK_BACK);
                },
            });
        EXPECT_EQ(utf8(field.getText()), test.value);
    }
}

// A field reached by Tab holds its text selected, so that typing replaces what the screen filled
// in (a price a chosen item brought along); Shift+Tab does the same, a click puts the caret.
TEST_F(TextEditingTest, AFieldReachedByTabHasItsTextSelected)
{
    // The fields are handed to run in the order in which Tab is to visit them: units, price, name.
    vokTextField units;
    vokTextField price;
    price.setNumericMode(2);
    price.setText(u"9.50");
    vokTextField name;
    name.setText(u"Smith");
    run({ &units, &price, &name }, 24,
        {
            [&] {
                units.requestFocus();
                m_driver.typeText(u"3");
                m_driver.pressKey(VK_TAB);
            },
            [&] {
                // Tab has moved the focus on and selected the price that setText put there.
                EXPECT_TRUE(price.hasFocus());
                EXPECT_EQ(price.getHelper().isSelecting(), 1);
                // The whole round is sent in one step. 9.25 replaces 9.50, Tab goes to the name,
                // where J replaces Smith, and Shift+Tab returns to the price with its text
                // selected again, so the 8 replaces 9.25 instead of being added to it.
                m_driver.typeText(u"9.25");
                m_driver.pressKey(VK_TAB);
                m_driver.typeText(u"J");
                m_driver.pressKey(VK_TAB, HeadlessDriver::Shift);
                m_driver.typeText(u"8");
            },
        });
    EXPECT_EQ(utf8(units.getText()), "3");
    EXPECT_EQ(utf8(price.getText()), "8");
    EXPECT_EQ(utf8(name.getText()), "J");
}
