/*
 * Checks how a radio group lays out its options, which one counts as selected and what it sends to
 * its action handler. Layout is tested by drawing straight onto a surface; presses and keys go
 * through run(), whose steps act on a group shown in a dialog. Drawing places the option cells, so
 * the tests read them only after a draw or from inside a step.
 */
#include "WidgetTestSupport.h"

#include "widgets/vokRadioButton.h"

using namespace plat;

namespace {

class RadioButtonTest : public WidgetTest { };

// Gives the option height the layout test expects: the text height in the default font plus 2. The
// font must be set first, since the measured height depends on it.
int rowHeight(drawing_test::Surface& surface)
{
    (void)surface.graphics.setFont(surface.graphics.getDefaultFontName(), surface.graphics.getDefaultFontSize(), 0, 0, 0);
    return surface.graphics.getTextHeight(u"AAA") + 2;
}

TEST_F(RadioButtonTest, SelectTextMatchesIgnoringCaseAndNothingElseChangesAnything)
{
    vokRadioButton group;
    EXPECT_EQ(group.getSelectedIndex(), -1);
    EXPECT_EQ(group.getSelectedValue(), -1);
    EXPECT_EQ(utf8(group.getSelectedText()), "");
    group.addOption(u"Weekly", 10);
    group.addOption(u"Monthly", 20);
    std::vector<int> changed;
    run({ &group }, 80,
        {
            [&] {
                // No option has this text, so the selection and the changed flag stay as they are;
                // the recorded 0 shows it.
                group.selectText(u"Daily");
                changed.push_back(dialog.getChanged());
                group.selectText(u"MONTHLY");
                changed.push_back(dialog.getChanged());
            },
        });
    EXPECT_EQ(changed, (std::vector<int> { 0, 1 }));
    EXPECT_EQ(group.getSelectedIndex(), 1);
    EXPECT_EQ(group.getSelectedValue(), 20);
    EXPECT_EQ(utf8(group.getSelectedText()), "Monthly");
}

TEST_F(RadioButtonTest, AColumnPlacesOptionsBelowEachOtherUntilOneDoesNotFit)
{
    vokRadioButton group;
    for (int i = 0; i < 3; ++i)
        group.addOption(u"Option", i);
    drawing_test::Surface surface(200, 300);
    int h = rowHeight(surface);
    int height = 10 + h + 4 + h + 4 + h - 1; // the third option's bottom is one past the last row
    // With h = 17 the height is 68 and the rectangle, starting at y = 5, ends at 73. The rows
    // start at 15, 36 and 57, so the third would end at 74 and is left out.
    vokRect rect(0, 5, 200, height);
    group.draw(&surface.graphics, &rect);
    EXPECT_EQ(group.getLastShown(), 1);
    const vokRadioButton::RadioOption* first = group.getOption(0);
    const vokRadioButton::RadioOption* second = group.getOption(1);
    EXPECT_EQ(first->cell.x, 4);
    EXPECT_EQ(first->cell.y, 15);
    EXPECT_EQ(first->cell.width, 200 - 11);
    EXPECT_EQ(first->cell.height, h);
    EXPECT_EQ(second->cell.y, 15 + h + 4);
    rect.height += 1;
    group.draw(&surface.graphics, &rect);
    EXPECT_EQ(group.getLastShown(), 2);
}

TEST_F(RadioButtonTest, APressSelectsAndSendsTheValueEvenWhenAlreadySelected)
{
    vokRadioButton group;
    EventLog log;
    group.setActionHandler(&log);
    group.addOption(u"Cash", 3);
    group.addOption(u"Check", 4);
    run({ &group }, 80,
        {
            [&] {
                const vokRadioButton::RadioOption* check = group.getOption(1);
                POINT inside = point(check->cell.x + 10, check->cell.y + 2);
                m_driver.click(inside.x, inside.y);
                m_driver.click(inside.x, inside.y);
                // This point is under both rows, so the press adds no third action.
                POINT below = point(20, 75);
                m_driver.click(below.x, below.y);
            },
        });
    EXPECT_EQ(group.getSelectedIndex(), 1);
    ASSERT_EQ(log.actions.size(), 2u);
    // The source id carries the option's value, not the group's id, which comes second.
    EXPECT_EQ(log.actions[0].sourceId, 4);
    EXPECT_EQ(log.actions[0].secondId, group.getId());
    EXPECT_EQ(utf8(log.actions[0].text), "Check");
    EXPECT_EQ(dialog.getChanged(), 1);
    EXPECT_TRUE(group.hasFocus());
}

TEST_F(RadioButtonTest, ARowScrollsWithLeftAndRightOnly)
{
    vokRadioButton group;
    group.setAlignment(6);
    for (int i = 0; i < 6; ++i)
        group.addOption(u"Choice", i);
    std::vector<std::pair<int, int>> shown;
    auto record = [&] { shown.emplace_back(group.getFirstShown(), group.getLastShown()); };
    run({ &group }, 30,
        {
            [&] {
                // Each step records before it acts, so an entry shows what the keys of the
                // previous step did.
                record();
                group.requestFocus();
                m_driver.pressKey(VK_UP);
                m_driver.pressKey(VK_DOWN);
            },
            [&] {
                record();
                m_driver.pressKey(VK_RIGHT);
            },
            [&] {
                record();
                m_driver.pressKey(VK_LEFT);
                // The second Left finds the row already at its start and must leave it there.
                m_driver.pressKey(VK_LEFT);
            },
            [&] { record(); },
        });
    ASSERT_EQ(shown.size(), 4u);
    int last = shown[0].second;
    EXPECT_EQ(shown[0].first, 0);
    EXPECT_GE(last, 0);
    EXPECT_LT(last, 5) << "not every option fits";
    EXPECT_EQ(shown[1], shown[0]);
    EXPECT_EQ(shown[2], std::make_pair(1, last + 1));
    EXPECT_EQ(shown[3], std::make_pair(0, last));
    const vokRadioButton::RadioOption* first = group.getOption(0);
    EXPECT_EQ(first->cell.x, 22);
}

}
