/*
 * Drives check boxes through code calls, mouse presses and Space, and checks both the tick and
 * what is reported. The steps given to run() send input, and a later step or the code after run()
 * reads its effect. An EventLog set as the action handler collects what the boxes send, so an
 * empty log proves silence.
 */
#include "WidgetTestSupport.h"

#include "widgets/vokCheckBox.h"

using namespace plat;

namespace {

class CheckBoxTest : public WidgetTest { };

TEST_F(CheckBoxTest, SetCheckedSendsNothingButMarksTheWindowChanged)
{
    vokCheckBox box;
    EventLog log;
    box.setActionHandler(&log);
    EXPECT_EQ(box.isChecked(), 0);
    run({ &box }, 20, { [&] { box.setChecked(1); } });
    EXPECT_EQ(box.isChecked(), 1);
    EXPECT_TRUE(log.actions.empty());
    EXPECT_EQ(dialog.getChanged(), 1);
}

TEST_F(CheckBoxTest, PressAndSpaceToggleAndSendTheCommandId)
{
    vokCheckBox box;
    vokCheckBox other;
    EventLog log;
    box.setActionHandler(&log);
    other.setActionHandler(&log);
    box.setText(u"LBL_Report_Separately");
    box.setCommandId(12);
    KeyEvent space;
    space.key = ' ';
    std::vector<int> ticks;
    run({ &box, &other }, 20,
        {
            [&] {
                POINT inside = point(20, 10);
                m_driver.click(inside.x, inside.y);
            },
            [&] {
                ticks.push_back(box.isChecked());
                EXPECT_EQ(dialog.getChanged(), 1);
                m_driver.typeChar(u' ');
            },
            [&] {
                ticks.push_back(box.isChecked());
                // Handing the key straight to the box skips the routing by focus, so the box
                // itself has to turn it down.
                other.charTyped(space);
                POINT inside = point(20, 10);
                m_driver.doubleClick(inside.x, inside.y);
            },
        });
    ticks.push_back(box.isChecked());
    // The click ticks the box (1), Space clears it (0), and the double click goes 0, 1, 0. That
    // makes four toggles and so four actions below.
    EXPECT_EQ(ticks, (std::vector<int> { 1, 0, 0 })) << "a double click toggles twice";
    ASSERT_EQ(log.actions.size(), 4u);
    for (const ActionEvent& action : log.actions) {
        EXPECT_EQ(action.sourceId, 12);
        EXPECT_EQ(action.secondId, box.getId());
        EXPECT_EQ(utf8(action.text), "LBL_Report_Separately");
    }
    EXPECT_EQ(other.isChecked(), 0) << "Space on an unfocused box does nothing";
}

TEST_F(CheckBoxTest, ADisabledBoxIgnoresPressesAndSpace)
{
    vokCheckBox box;
    EventLog log;
    box.setActionHandler(&log);
    MouseEvent press;
    KeyEvent space;
    space.key = ' ';
    run({ &box }, 20,
        {
            [&] {
                // Focus comes first, so that being disabled is the one reason left for ignoring
                // Space.
                box.requestFocus();
                box.setEnabled(0);
                box.mousePressed(press);
                box.charTyped(space);
                box.toggle();
            },
        });
    EXPECT_EQ(box.isChecked(), 0);
    EXPECT_TRUE(log.actions.empty());
}

}
