/*
 * Drives vokTextField with keys, clicks and clipboard text from m_driver and checks what it
 * reports, stores and draws. Each test builds its fields and logs as locals and hands run a list
 * of steps; the effect of one step's input is often read at the start of the next. Reports gather
 * in an EventLog and are compared once run has returned, while drawings go to surfaces of the
 * test's own and are compared as pictures. The context menu test has its own fixture, because its
 * scripted menu answers are state outside the test.
 */
#include "WidgetTestSupport.h"

#include "framework/Clipboard.h"
#include "platform/MenuInternal.h"
#include "widgets/vokTextField.h"

using namespace plat;

namespace {

class TextFieldTest : public WidgetTest { };

TEST_F(TextFieldTest, EnterSendsTheValueUnlessTheFieldIsEmpty)
{
    vokTextField field;
    EventLog log;
    field.setActionHandler(&log);
    run({ &field }, 24,
        {
            [&] {
                // Enter on the empty field comes first and is checked in the next step, so the one
                // action counted at the end must come from the second Enter.
                field.requestFocus();
                m_driver.pressKey(VK_RETURN);
            },
            [&] {
                EXPECT_TRUE(log.actions.empty());
                m_driver.typeChar(u'0');
                m_driver.pressKey(VK_RETURN);
            },
        });
    // A lone 0 is a value and must not be taken for an empty entry.
    ASSERT_EQ(log.actions.size(), 1u);
    EXPECT_EQ(utf8(log.actions[0].text), "0");
    EXPECT_EQ(log.actions[0].sourceId, field.getId());
    EXPECT_EQ(log.actions[0].secondId, field.getId());
}

TEST_F(TextFieldTest, RepaintsReportEachChangeAndFocusLossOnlyAChangeFromTheValueAtFocus)
{
    vokTextField first;
    vokTextField second;
    EventLog firstLog;
    EventLog secondLog;
    first.setDataChangeHandler(&firstLog);
    second.setDataChangeHandler(&secondLog);
    // Set before run and without the focus, yet reported: the first repaint finds "abc" where the
    // field had been empty, which gives ">abc".
    first.setText(u"abc");
    run({ &first, &second }, 24,
        {
            [&] {
                // The caret stands at the start when the focus arrives, so x goes in front and is
                // stored as a capital: "abc" becomes "Xabc". Backspace brings back the value at
                // focus, so leaving the field in the next step adds no report.
                first.requestFocus();
                m_driver.typeChar(u'x');
                m_driver.pressKey(VK_BACK);
            },
            [&] {
                second.requestFocus();
                m_driver.typeChar(u'z');
            },
            [&] {
                first.requestFocus();
                // Only the case changes: nothing to report.
                first.setText(u"ABC");
            },
            [&] { second.requestFocus(); },
        });
    EXPECT_EQ(firstLog.changeTexts(), (std::vector<std::string> { ">abc", "abc>Xabc", "Xabc>abc" }));
    // The first ">Z" comes from the repaint after the key, the second from losing the focus, which
    // compares with the empty value the field had when it got the focus.
    EXPECT_EQ(secondLog.changeTexts(), (std::vector<std::string> { ">Z", ">Z" }));
    ASSERT_EQ(secondLog.changes.size(), 2u);
    EXPECT_EQ(secondLog.changes[1].sourceId, second.getId());
    EXPECT_EQ(secondLog.changes[1].secondId, second.getId());
}

TEST_F(TextFieldTest, TypingSetTextAndDeletingMarkTheWindowChangedAndKeysThatChangeNothingDoNot)
{
    vokTextField field;
    std::vector<int> changed;
    run({ &field }, 24,
        {
            [&] {
                field.requestFocus();
                // With no text in the field, none of these three keys may mark the window; this is
                // the first 0 in the expected list.
                m_driver.pressKey(VK_BACK);
                m_driver.pressKey(VK_DELETE);
                m_driver.pressKey(VK_INSERT, HeadlessDriver::Shift);
            },
            [&] {
                changed.push_back(dialog.getChanged());
                m_driver.typeChar(u'a');
            },
            [&] {
                changed.push_back(dialog.getChanged());
                dialog.setChanged(0);
                // setText marks the window at once: the flag is read in the same step, before any
                // repaint.
                field.setText(u"b");
                changed.push_back(dialog.getChanged());
            },
            // A deleting key that removes a character changes the entry as typing does.
            [&] {
                dialog.setChanged(0);
                m_driver.pressKey(VK_END);
                m_driver.pressKey(VK_BACK);
            },
            [&] {
                changed.push_back(dialog.getChanged());
                field.setText(u"cd");
                // Cleared after setText, since setText sets the mark too; the other way round, the
                // last 1 would prove nothing about the Delete key.
                dialog.setChanged(0);
                m_driver.pressKey(VK_HOME);
                m_driver.pressKey(VK_DELETE);
            },
            [&] { changed.push_back(dialog.getChanged()); },
        });
    EXPECT_EQ(changed, (std::vector<int> { 0, 1, 1, 1, 1 }));
    EXPECT_EQ(utf8(field.getText()), "d");
}

// A paste at the end of a short text in a wide field leaves the whole text in sight, from its
// start; in a narrow field the caret stays in sight.
TEST_F(TextFieldTest, APastedTextShowsWhereTheFieldHasRoomAndKeepsTheCaretInSight)
{
    vokTextField wide;
    std::vector<int> firstShown;
    run({ &wide }, 24,
        {
            [&] {
                wide.requestFocus();
                m_driver.typeText(u"ab");
                (void)m_driver.setClipboardText(u"cd");
            },
            [&] { m_driver.pressKey('V', HeadlessDriver::Control); },
            [&] { m_driver.typeText(u"ef"); },
            [&] {
                // Typed letters are stored as capitals and pasted ones keep their case, so the
                // text shows where each part went: AB typed, cd pasted, EF typed behind the paste.
                EXPECT_EQ(utf8(wide.getText()), "ABcdEF");
                firstShown.push_back(wide.getHelper().getFirstVisible());
                (void)m_driver.setClipboardText(std::u16string(200, u'x'));
                m_driver.pressKey('V', HeadlessDriver::Control);
            },
            [&] {
                const vokTextFieldHelper& helper = wide.getHelper();
                // Six characters and 200 pasted ones put the caret at 206, just behind the last
                // character, whose index is 205. The start of the text has to scroll out for both
                // to show.
                EXPECT_EQ(helper.getCaret(), 206);
                EXPECT_GT(helper.getFirstVisible(), 0);
                EXPECT_EQ(helper.getLastVisible(), 205) << "the caret is out of sight";
            },
        });
    EXPECT_EQ(firstShown, std::vector<int> { 0 }) << "the field scrolled though the text fits";
}

TEST_F(TextFieldTest, ADisabledFieldShowsItsStoredValueWithoutCaretAndReportsNothing)
{
    vokTextField field;
    vokTextField date;
    EventLog log;
    date.setDataChangeHandler(&log);
    date.setDateMode();
    date.setText(u"20240131");
    // Disabled before run, so even the first repaint has to keep silent about the new text; an
    // enabled field reports a text set this early.
    date.setEnabled(0);
    drawing_test::Surface disabled(200, 24);
    drawing_test::Surface stored(200, 24);
    run({ &field, &date }, 24,
        {
            [&] {
                vokRect rect(0, 0, 200, 24);
                date.draw(&disabled.graphics, &rect);
                // The plain field is disabled too, so that date mode is the only difference left
                // between the two pictures.
                field.setEnabled(0);
                field.setText(u"20240131");
                field.draw(&stored.graphics, &rect);
            },
        });
    EXPECT_TRUE(log.changes.empty());
    // Pins the background of a disabled field; without it, two fields wrongly drawn as enabled
    // would still match each other.
    EXPECT_EQ(disabled.pixel(100, 12), RGB(220, 216, 184));
    EXPECT_EQ(disabled.picture(), stored.picture()) << "the date shows as its stored digits";
}

TEST_F(TextFieldTest, PasswordsDrawStarsAndTheBorderFlagDrawsTheFrame)
{
    vokTextField password;
    vokTextField stars;
    password.setPasswordMode();
    password.setText(u"ab");
    stars.setText(u"**");
    drawing_test::Surface passwordSurface(120, 24);
    drawing_test::Surface starsSurface(120, 24);
    drawing_test::Surface framed(120, 24);
    drawing_test::Surface plain(120, 24);
    run({ &password, &stars }, 24,
        {
            [&] {
                // Takes the focus from both fields, so that a caret in one of them cannot make the
                // pictures differ.
                theApplication.setFocusedComponentId(-1);
                vokRect rect(0, 0, 120, 24);
                password.draw(&passwordSurface.graphics, &rect);
                stars.draw(&starsSurface.graphics, &rect);
                stars.draw(&framed.graphics, &rect);
                // The same field is drawn with its initial border and then without, so a
                // difference between the two surfaces comes from the flag alone.
                stars.setBorder(0);
                stars.draw(&plain.graphics, &rect);
            },
        });
    EXPECT_EQ(passwordSurface.picture(), starsSurface.picture());
    EXPECT_NE(framed.pixel(0, 0), RGB(255, 255, 255)) << "a sunken frame";
    EXPECT_EQ(plain.pixel(0, 0), RGB(255, 255, 255));
    EXPECT_NE(framed.picture(), plain.picture()) << "the text moves inside the frame";
}

}

namespace {

class TextFieldMenuTest : public WidgetTest {
protected:
    void TearDown() override
    {
        // An answer left in the script would outlive this test and could be given to a menu of a
        // later one.
        plat::clearMenuScript();
        WidgetTest::TearDown();
    }
};

TEST_F(TextFieldMenuTest, CopyAndCutActOnTheWholeValueAndPasteInsertsTheClipboard)
{
    vokTextField field;
    field.setText(u"abc");
    std::vector<std::string> values;
    vokString clipboard;
    // The answer must be scripted before the click, because the click opens the menu that takes
    // it. As the steps show, 2024 copies, 2025 cuts, 2026 pastes and 0 picks no entry.
    auto rightClick = [&](UINT command) {
        plat::scriptMenuAnswer(command);
        POINT inside = point(20, 10);
        m_driver.click(inside.x, inside.y, InputEvent::Button::Right);
    };
    run({ &field }, 24,
        {
            [&] { rightClick(2024); },
            [&] {
                // A failed ASSERT leaves only this lambda, so the Cut click below would be skipped
                // while the test function goes on.
                ASSERT_TRUE(getClipboardText(clipboard));
                EXPECT_EQ(utf8(clipboard), "abc");
                dialog.setChanged(0);
                rightClick(2025);
            },
            [&] {
                values.push_back(utf8(field.getText()));
                EXPECT_EQ(dialog.getChanged(), 1);
                rightClick(2026);
            },
            [&] {
                values.push_back(utf8(field.getText()));
                m_driver.clearClipboard();
                rightClick(2026);
            },
            [&] {
                values.push_back(utf8(field.getText()));
                rightClick(0);
            },
        });
    EXPECT_EQ(values, (std::vector<std::string> { "", "abc", "abc" }))
        << "Cut leaves the clipboard as it was; a paste of nothing changes nothing";
    // One menu for each of the five right clicks, the one answered with 0 included. The last opens
    // after the clipboard was cleared and still lists all three entries.
    ASSERT_EQ(plat::trackedMenus().size(), 5u);
    EXPECT_EQ(plat::trackedMenus().back().texts, (std::vector<std::u16string> { u"Copy", u"Paste", u"Cut" }));
    EXPECT_EQ(plat::trackedMenus().back().owner, dialog.getHandle());
}

}
