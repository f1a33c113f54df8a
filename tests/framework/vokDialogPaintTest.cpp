/*
 * Runs a dialog under the test driver and reads pixels back to prove that nested table panels,
 * their title and custom components reach the window. The dialog's build callback lays out the
 * tree, runModal then blocks, and the idle callbacks queued before it do the probing, clicking and
 * closing from inside its loop. Values captured there are compared after the loop ends.
 */
#include "WindowTestSupport.h"

#include "framework/vokGraphics.h"
#include "support/TestSupport.h"

using namespace plat;

namespace {

// A box that paints itself in one colour and changes it on a press.
class ColourBox : public vokComponent {
public:
    explicit ColourBox(vokColor colour)
        : m_colour(colour)
    {
    }
    void paint() override
    {
        vokGraphics* graphics = getGraphics(this);
        if (!graphics || !isShowing())
            return;
        vokRect rect(m_x, m_y, m_width, m_height);
        // The background colour belongs to the graphics object, not to this box, so it is saved
        // here and put back after the fill.
        vokColor previous = graphics->getBackgroundColor();
        (void)graphics->setBackgroundColor(m_colour);
        (void)graphics->fillRect(&rect);
        (void)graphics->setBackgroundColor(previous);
        repaintComponent(this);
    }
    void mousePressed(MouseEvent&) override
    {
        // No paint message is asked for here; the press handler paints the new colour itself.
        m_colour = vokColor(0, 0, 255);
        paint();
    }

private:
    vokColor m_colour;
};

COLORREF rgb(int r, int g, int b)
{
    return RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b));
}

TEST_F(WindowTest, ADialogWithATablePanelPaintsThroughItsBuffersAndRepaintsOnInput)
{
    TestDialog dialog;
    dialog.setSize(300, 200);
    dialog.setEscapeKeySwitch(1);
    ColourBox top(vokColor(255, 0, 0));
    ColourBox bottom(vokColor(0, 128, 0));
    vokTablePanel group;
    dialog.build = [&](TestDialog& d) {
        vokTablePanel* pane = d.getContentPane();
        pane->addColumn(-1);
        pane->addRow(-1);
        pane->add(&group, 0, 0, 1, 1, 0);
        group.setTitle(u"Group");
        group.addColumn(100);
        group.addColumn(-1);
        group.addRow(40);
        group.addRow(-1);
        group.add(&top, 0, 0, 1, 1, 0);
        group.add(&bottom, 0, 1, 2, 1, 0);
    };
    COLORREF topBefore = 0;
    COLORREF topAfter = 0;
    COLORREF bottomPixel = 0;
    COLORREF panelPixel = 0;
    bool titleDrawn = false;
    std::string png = (testing_support::makeTempDir("paint") / "dialog.png").string();
    m_driver.whenIdle([&] {
        HWND handle = dialog.getHandle();
        // With a title the children start 36 pixels down and 10 in.
        EXPECT_EQ(top.getX(), 10);
        EXPECT_EQ(top.getY(), 36);
        // 300 wide less 10 on each side, as bottom spans both columns.
        EXPECT_EQ(bottom.getWidth(), 280);
        topBefore = m_driver.pixel(handle, 50, 50);
        bottomPixel = m_driver.pixel(handle, 200, 100);
        // top ends at x 110, so this point in its row shows bare panel.
        panelPixel = m_driver.pixel(handle, 200, 50);
        for (int x = 100; x < 200 && !titleDrawn; ++x) {
            for (int y = 0; y < 24; ++y)
                titleDrawn = titleDrawn || m_driver.pixel(handle, x, y) == rgb(0, 0, 0);
        }
        m_driver.clickClient(handle, 50, 50);
        // The press must be handled before the pixel is read again, hence a further idle callback.
        m_driver.whenIdle([&] {
            topAfter = m_driver.pixel(dialog.getHandle(), 50, 50);
            EXPECT_TRUE(m_driver.saveWindowPng(dialog.getHandle(), png));
            m_driver.pressKey(VK_ESCAPE);
        });
    });
    EXPECT_EQ(dialog.runModal(nullptr), 1);
    EXPECT_EQ(topBefore, rgb(255, 0, 0));
    EXPECT_EQ(bottomPixel, rgb(0, 128, 0));
    EXPECT_EQ(panelPixel, rgb(236, 233, 216));
    EXPECT_TRUE(titleDrawn);
    EXPECT_EQ(topAfter, rgb(0, 0, 255));
    EXPECT_EQ(dialog.closed, 1);
    EXPECT_FALSE(IsWindow(dialog.getHandle()));
}

}
