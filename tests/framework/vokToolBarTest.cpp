#include "framework/vokToolBar.h"

#include "DrawingTestSupport.h"
#include "WindowTestSupport.h"
#include "framework/vokActionHandler.h"
#include "framework/vokStatusBar.h"

#include <gtest/gtest.h>

using namespace plat;

namespace {

class ActionRecorder : public vokActionHandler {
public:
    void actionPerformed(ActionEvent& event) override
    {
        ids.push_back(event.sourceId);
        secondIds.push_back(event.secondId);
        texts.emplace_back(event.text.getBuffer());
    }
    std::vector<int> ids;
    std::vector<int> secondIds;
    std::vector<std::u16string> texts;
};

MouseEvent at(int x, int y)
{
    MouseEvent event;
    event.x = x;
    event.y = y;
    return event;
}

vokRect boundsOf(const vokToolBar& bar, int index)
{
    return bar.getButtons()[static_cast<std::size_t>(index)].bounds;
}

// Counts the bar's repaints through a parent that hands out no surface but sees every copy.
class CountingParent : public vokComponent {
public:
    vokGraphics* getGraphics(vokComponent*) override { return surface ? &surface->graphics : nullptr; }
    void repaintComponent(vokComponent*) override { ++copies; }
    drawing_test::Surface* surface { nullptr };
    int copies { 0 };
};

class vokToolBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_bar.setParent(&m_parent);
        m_parent.surface = &m_surface;
        m_bar.setLocation(0, 0);
        m_bar.setSize(600, 60);
        m_bar.setActionHandler(&m_actions);
    }
    void press(int x, int y)
    {
        MouseEvent event = at(x, y);
        m_bar.mousePressed(event);
    }
    void release(int x, int y)
    {
        MouseEvent event = at(x, y);
        m_bar.mouseReleased(event);
    }
    void move(int x, int y)
    {
        MouseEvent event = at(x, y);
        m_bar.mouseMoved(event);
    }
    void doubleClick(int x, int y)
    {
        MouseEvent event = at(x, y);
        m_bar.mouseDoubleClicked(event);
    }
    void paint(int width)
    {
        m_bar.setSize(width, 60);
        m_bar.paintBar(&m_surface.graphics, vokRect(0, 0, width, 60));
    }

    drawing_test::Surface m_surface { 600, 60 };
    CountingParent m_parent;
    vokToolBar m_bar;
    ActionRecorder m_actions;
};

}

TEST_F(vokToolBarTest, ButtonWidthsFollowTheirLabelsWithinLimits)
{
    m_bar.addButton(u"ab", 1, u"", 1);
    m_bar.addButton(u"A label far too long to fit into one button of this bar", 2, u"", 1);
    m_bar.addSeparator();
    m_bar.addButton(u"Picture only", 3, u"", 0);
    paint(600);
    ASSERT_EQ(m_bar.getLastVisible(), 3);
    EXPECT_EQ(boundsOf(m_bar, 0).x, 10);
    EXPECT_EQ(boundsOf(m_bar, 0).width, 48);
    EXPECT_EQ(boundsOf(m_bar, 0).y, 4);
    EXPECT_EQ(boundsOf(m_bar, 0).height, 51);
    EXPECT_EQ(boundsOf(m_bar, 1).x, 60);
    EXPECT_EQ(boundsOf(m_bar, 1).width, 150);
    // The separator takes 10 pixels after the button's right edge and gap.
    EXPECT_EQ(boundsOf(m_bar, 3).x, 60 + 150 - 1 + 3 + 10);
    EXPECT_EQ(boundsOf(m_bar, 3).width, 48);
    const auto& picture = m_bar.getButtons()[3];
    EXPECT_EQ(picture.imageArea.width, 32);
    EXPECT_EQ(picture.imageArea.x, picture.bounds.x + 8);
}

TEST_F(vokToolBarTest, ButtonsThatDoNotFitAreNeitherDrawnNorClickable)
{
    for (int id = 1; id <= 3; ++id)
        m_bar.addButton(u"x", id, u"", 1);
    paint(120);
    EXPECT_EQ(m_bar.getLastVisible(), 1);
    press(115, 20);
    release(115, 20);
    EXPECT_TRUE(m_actions.ids.empty());
    // Nothing of the third button reaches the band: its left part shows the gradient.
    EXPECT_EQ(m_surface.pixel(111, 30), m_surface.pixel(115, 30));
}

TEST_F(vokToolBarTest, AClickNeedsPressAndReleaseOnTheSameButton)
{
    m_bar.addButton(u"LBL_Logout", 10056, u"", 1);
    m_bar.addButton(u"LBL_Punch_In", 1010, u"", 1);
    paint(600);
    vokRect first = boundsOf(m_bar, 0);
    vokRect second = boundsOf(m_bar, 1);

    press(first.x + 5, 20);
    EXPECT_EQ(m_bar.getButtons()[0].pressed, 1);
    release(second.x + 5, 20);
    EXPECT_TRUE(m_actions.ids.empty());
    EXPECT_EQ(m_bar.getButtons()[0].pressed, 0);
    EXPECT_EQ(m_bar.getButtons()[1].pressed, 0);

    press(second.x + 5, 20);
    release(second.x + 5, 20);
    EXPECT_EQ(m_actions.ids, (std::vector<int> { 1010 }));
    EXPECT_EQ(m_actions.secondIds, (std::vector<int> { m_bar.getId() }));
    EXPECT_EQ(m_actions.texts, (std::vector<std::u16string> { u"LBL_Punch_In" }));

    // A release without a press repaints nothing and fires nothing.
    int copies = m_parent.copies;
    release(second.x + 5, 20);
    EXPECT_EQ(m_parent.copies, copies);
    EXPECT_EQ(m_actions.ids.size(), 1u);

    // A double click presses again.
    doubleClick(first.x + 5, 20);
    release(first.x + 5, 20);
    EXPECT_EQ(m_actions.ids.back(), 10056);

    // A disabled bar takes no press.
    m_bar.setEnabled(0);
    press(first.x + 5, 20);
    EXPECT_EQ(m_bar.getButtons()[0].pressed, 0);
}

TEST_F(vokToolBarTest, HoverFrameFollowsThePointerAndRepaintsOnlyOnChange)
{
    m_bar.addButton(u"A", 1, u"", 1);
    m_bar.addButton(u"B", 2, u"", 1);
    m_bar.repaint();
    vokRect first = boundsOf(m_bar, 0);
    int copies = m_parent.copies;
    move(first.x + 3, 20);
    EXPECT_EQ(m_bar.getHover(), 0);
    EXPECT_EQ(m_parent.copies, copies + 1);
    EXPECT_EQ(m_surface.pixel(first.x, first.y + 10), RGB(255, 142, 0));
    move(first.x + 6, 22);
    EXPECT_EQ(m_parent.copies, copies + 1);
    move(5, 59);
    EXPECT_EQ(m_bar.getHover(), -1);
    EXPECT_EQ(m_parent.copies, copies + 2);
    EXPECT_NE(m_surface.pixel(first.x, first.y + 10), RGB(255, 142, 0));
}

TEST_F(vokToolBarTest, LabelsChangeByCommandIdAndAlwaysRepaint)
{
    m_bar.addButton(u"LBL_Punch_In", 1010, u"", 1);
    m_bar.addSeparator();
    m_bar.addButton(u"LBL_Punch_In", 1010, u"", 1);
    int copies = m_parent.copies;
    m_bar.setButtonText(1010, u"LBL_Punch_Out");
    EXPECT_EQ(std::u16string(m_bar.getButtonText(1010).getBuffer()), u"LBL_Punch_Out");
    EXPECT_EQ(std::u16string(m_bar.getButtons()[2].label.getBuffer()), u"LBL_Punch_Out");
    m_bar.setButtonText(4711, u"Nobody");
    EXPECT_EQ(m_parent.copies, copies + 2);
    EXPECT_EQ(m_bar.getButtonText(4711).length(), 0);
}

TEST_F(vokToolBarTest, GripIsShortenedAndCentredOnLongSpans)
{
    m_surface.clear(RGB(255, 255, 255));
    m_bar.drawSeparator(&m_surface.graphics, 20, 0, 29);
    std::string column;
    for (int y = 0; y < 30; ++y)
        column += m_surface.pixel(20, y) == RGB(241, 241, 241) ? '#' : '.';
    EXPECT_EQ(column, "......###############.........");
    EXPECT_EQ(m_surface.pixel(22, 6), RGB(128, 128, 128));
    EXPECT_EQ(m_surface.pixel(22, 21), RGB(255, 255, 255));

    m_surface.clear(RGB(255, 255, 255));
    m_bar.drawSeparator(&m_surface.graphics, 20, 3, 12);
    EXPECT_EQ(m_surface.pixel(21, 3), RGB(241, 241, 241));
    EXPECT_EQ(m_surface.pixel(21, 11), RGB(241, 241, 241));
    EXPECT_EQ(m_surface.pixel(21, 12), RGB(255, 255, 255));
}

TEST_F(vokToolBarTest, ClickThroughAWindowReachesTheHandler)
{
    plat::HeadlessDriver driver;
    plat::DisplayDriverScope scope(driver);
    TestDialog dialog;
    vokToolBar bar;
    bar.addButton(u"LBL_Logout", 10056, u"", 1);
    bar.setActionHandler(&dialog);
    dialog.setSize(400, 200);
    dialog.build = [&bar](TestDialog& self) {
        self.getContentPane()->addColumn(-1);
        self.getContentPane()->addRow(60);
        self.getContentPane()->addRow(-1);
        self.getContentPane()->add(&bar, 0, 0, 1, 1, 0);
    };
    driver.whenIdle([&] {
        vokRect button = bar.getButtons()[0].bounds;
        driver.clickClient(dialog.getHandle(), button.x + 5, button.y + 5);
    });
    driver.whenIdle([&] { dialog.close(); });
    EXPECT_EQ(dialog.runModal(nullptr), 1);
    EXPECT_EQ(dialog.commands, (std::vector<int> { 10056 }));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST(vokStatusBarTest, TextsShowAtTheNextPaintInsideTwoEdges)
{
    drawing_test::Surface surface(300, 30);
    CountingParent parent;
    parent.surface = &surface;
    vokStatusBar bar;
    bar.setParent(&parent);
    bar.setLocation(0, 0);
    bar.setSize(300, 30);
    bar.setRightText(u"Logged In as MARY  ");
    EXPECT_EQ(parent.copies, 0);
    EXPECT_EQ(surface.pixel(150, 15), RGB(255, 255, 255)) << "nothing drawn before the paint";

    vokRect rect(0, 0, 300, 30);
    bar.paintBar(&surface.graphics, &rect);
    EXPECT_EQ(rect.x, 2);
    EXPECT_EQ(rect.width, 296);
    EXPECT_EQ(surface.pixel(0, 10), RGB(255, 255, 255));
    EXPECT_EQ(surface.pixel(299, 10), RGB(172, 168, 153));
    EXPECT_EQ(surface.pixel(2, 10), RGB(172, 168, 153));
    EXPECT_EQ(surface.pixel(150, 15), RGB(236, 233, 213));
    // The right text ends near the right edge; the left half stays empty.
    EXPECT_TRUE(surface.inkInRows(5, 25));
    bool inkLeft = false;
    for (int x = 10; x < 120; ++x)
        inkLeft = inkLeft || surface.pixel(x, 15) == RGB(0, 0, 0);
    EXPECT_FALSE(inkLeft);

    bar.paint();
    EXPECT_EQ(parent.copies, 1);
}
