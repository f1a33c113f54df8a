#include "WidgetTestSupport.h"

#include "widgets/vokButton.h"

using namespace plat;

namespace {

class ButtonTest : public WidgetTest { };

TEST_F(ButtonTest, AReleaseInsideFiresOnceAndAReleaseOutsideNothing)
{
    vokButton button;
    vokButton commanded;
    EventLog log;
    button.setActionHandler(&log);
    commanded.setActionHandler(&log);
    button.setText(u"LBL_OK");
    commanded.setCommandId(7);
    run({ &button, &commanded }, 30,
        {
            [&] {
                POINT inside = point(50, 10);
                POINT outside = point(50, 100);
                m_driver.pressButton(inside.x, inside.y);
                m_driver.moveMouse(outside.x, outside.y);
                m_driver.releaseButton(outside.x, outside.y);
            },
            [&] {
                EXPECT_TRUE(log.actions.empty());
                EXPECT_EQ(button.isPressed(), 0);
                m_driver.advanceTime(1000);
                POINT inside = point(50, 10);
                m_driver.click(inside.x, inside.y);
                POINT second = point(50, 40);
                m_driver.click(second.x, second.y);
            },
        });
    ASSERT_EQ(log.actions.size(), 2u);
    EXPECT_EQ(log.actions[0].sourceId, button.getId()) << "a command id never set is the component id";
    EXPECT_EQ(log.actions[0].secondId, button.getId());
    EXPECT_EQ(utf8(log.actions[0].text), "LBL_OK");
    EXPECT_EQ(log.actions[1].sourceId, 7);
    EXPECT_EQ(log.actions[1].secondId, commanded.getId());
}

TEST_F(ButtonTest, ADoubleClickFiresTwice)
{
    vokButton button;
    EventLog log;
    button.setActionHandler(&log);
    run({ &button }, 30,
        {
            [&] {
                POINT inside = point(50, 10);
                m_driver.doubleClick(inside.x, inside.y);
            },
        });
    EXPECT_EQ(log.actions.size(), 2u);
}

TEST_F(ButtonTest, SpaceFiresOnlyOnAFocusedEnabledButton)
{
    vokButton focused;
    vokButton other;
    vokButton disabled;
    EventLog log;
    for (vokButton* button : { &focused, &other, &disabled })
        button->setActionHandler(&log);
    KeyEvent space;
    space.key = ' ';
    run({ &focused, &other, &disabled }, 30,
        {
            [&] {
                focused.requestFocus();
                m_driver.typeChar(u' ');
            },
            [&] {
                EXPECT_EQ(focused.isPressed(), 1) << "the pressed look stays until a release or the loss of focus";
                other.charTyped(space);
                disabled.requestFocus();
                disabled.setEnabled(0);
                disabled.charTyped(space);
            },
        });
    ASSERT_EQ(log.actions.size(), 1u);
    EXPECT_EQ(log.actions[0].secondId, focused.getId());
}

TEST_F(ButtonTest, AnImageWithoutTextIsDrawnInsetOnTheBareFace)
{
    vokButton button;
    button.setImage(installPicture(), 0);
    drawing_test::Surface surface(20, 20);
    vokRect rect(0, 0, 20, 20);
    button.draw(&surface.graphics, &rect);
    // The 32-pixel picture is scaled into the 16 pixels inside the 2-pixel inset.
    EXPECT_NE(surface.pixel(1, 10), RGB(255, 0, 0));
    EXPECT_EQ(surface.pixel(2, 10), RGB(255, 0, 0));
    EXPECT_EQ(surface.pixel(17, 10), RGB(255, 0, 0));
    EXPECT_NE(surface.pixel(18, 10), RGB(255, 0, 0));

    button.setText(u"LBL_OK");
    drawing_test::Surface withText(90, 30);
    vokRect wide(0, 0, 90, 30);
    button.draw(&withText.graphics, &wide);
    EXPECT_EQ(withText.pixel(15, 15), RGB(255, 0, 0)) << "the picture in the left third";
    EXPECT_TRUE(withText.inkInRows(0, 29));
}

}
