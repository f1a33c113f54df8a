#include "WidgetTestSupport.h"

#include "SelectionLog.h"
#include "framework/vokApplication.h"
#include "widgets/vokTabBar.h"

using namespace plat;

namespace {

class TabBarTest : public WidgetTest {
protected:
    // Presses the middle of a tab as painted last.
    void pressTab(const vokTabBar& bar, int index)
    {
        const vokRect& rect = bar.getTab(index).rect;
        POINT p = point(rect.x + rect.width / 2, rect.y + rect.height / 2);
        m_driver.advanceTime(1000);
        m_driver.click(p.x, p.y);
    }

    void pressAt(int x, int y)
    {
        POINT p = point(x, y);
        m_driver.advanceTime(1000);
        m_driver.click(p.x, p.y);
    }

    int labelWidth(const vokString& label, int bold)
    {
        vokGraphics& graphics = dialog.surface.graphics;
        (void)graphics.setFont(graphics.getDefaultFontName(), getApplicationFontSize(), bold, 0, 0);
        return graphics.getTextWidth(label);
    }

    COLORREF outline { RGB(186, 195, 204) };
    COLORREF face { RGB(236, 233, 216) };
};

TEST_F(TabBarTest, AnEmptyBarPaintsItsFaceAndIgnoresPresses)
{
    vokTabBar bar;
    SelectionLog log;
    bar.setSelectionHandler(&log);
    run({ &bar }, 26, { [&] { pressAt(bar.getX() + 40, bar.getY() + 12); } });
    EXPECT_TRUE(log.events.empty());
    for (int x = bar.getX(); x < bar.getX() + bar.getWidth(); x += 7)
        for (int y = bar.getY(); y < bar.getY() + bar.getHeight(); y += 3)
            ASSERT_EQ(dialog.surface.pixel(x, y), face) << x << "," << y;
}

TEST_F(TabBarTest, PressingAnotherTabSelectsItAndReportsItsIdAndLabel)
{
    vokTabBar bar;
    SelectionLog log;
    bar.setSelectionHandler(&log);
    EXPECT_EQ(bar.addTab(u"Order", 11, 0, u""), 0);
    EXPECT_EQ(bar.addTab(u"Customer", 12, 0, u""), 1);
    EXPECT_EQ(bar.addTab(u"Shipping Info", 13, 1, u""), 2);
    vokString label;
    EXPECT_EQ(utf8(bar.getSelectedLabel(label)), "Order");
    std::vector<int> selected;
    run({ &bar }, 26,
        {
            [&] { pressTab(bar, 0); },
            [&] {
                EXPECT_TRUE(log.events.empty()) << "the selected tab sends nothing";
                pressTab(bar, 2);
            },
            [&] {
                selected.push_back(bar.getSelectedIndex());
                pressTab(bar, 2);
            },
            [&] { pressTab(bar, 1); },
        });
    EXPECT_EQ(selected, std::vector<int> { 2 });
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[0].sourceId, 13);
    EXPECT_EQ(log.events[0].secondId, bar.getId());
    EXPECT_EQ(log.texts(), (std::vector<std::string> { ">Shipping Info", ">Customer" }));
    EXPECT_EQ(utf8(bar.getSelectedLabel(label)), "Customer");
    EXPECT_EQ(bar.hasFocus(), true);
}

TEST_F(TabBarTest, TabWidthsFollowTheLabelAndTheImageBox)
{
    vokTabBar bar;
    bar.addTab(u"Order", 1, 0, u"");
    bar.addTab(u"Customer", 2, 0, u"");
    bar.addTab(u"Tax Codes", 3, 1, u"");
    bar.addTab(u"", 4, 0, u"");
    run({ &bar }, 26, {});
    const vokRect& first = bar.getTab(0).rect;
    EXPECT_EQ(first.x, bar.getX() + 18);
    EXPECT_EQ(first.y, bar.getY() + 2);
    EXPECT_EQ(first.height, bar.getHeight() - 5);
    EXPECT_EQ(first.width, labelWidth(u"Order", 1) + 10) << "the selected tab is measured bold";
    EXPECT_EQ(bar.getTab(1).rect.width, labelWidth(u"Customer", 0) + 10);
    EXPECT_EQ(bar.getTab(1).rect.x, first.x + first.width + 3);
    EXPECT_EQ(bar.getTab(2).rect.width, labelWidth(u"Tax Codes", 0) + 32);
    EXPECT_EQ(bar.getTab(3).rect.width, 10);
    EXPECT_EQ(bar.getLastShownIndex(), 3);
    // An image box without a picture is a sunken frame: its top-left pixel is the darker bevel.
    const vokRect& withImage = bar.getTab(2).rect;
    EXPECT_NE(dialog.surface.pixel(withImage.x + 4, withImage.y + 3), face);
}

TEST_F(TabBarTest, ALabelWiderThanTheBarIsCut)
{
    vokTabBar bar;
    bar.addTab(u"A label far too wide for a bar of three hundred pixels, really", 1, 0, u"");
    run({ &bar }, 26, {});
    EXPECT_EQ(bar.getTab(0).rect.width, bar.getWidth() - 36);
    EXPECT_EQ(bar.getLastShownIndex(), 0);
}

TEST_F(TabBarTest, ArrowsMoveTheRowByOneVisibleTab)
{
    vokTabBar bar;
    for (int i = 0; i < 12; ++i)
        bar.addTab(vokString::fromUtf8("Tab number " + std::to_string(i)), i, 0, u"");
    bar.setTabVisible(u"Tab number 1", 0);
    std::vector<int> firsts;
    std::vector<int> lasts;
    int right = 0;
    int arrowY = 0;
    run({ &bar }, 26,
        {
            [&] {
                right = bar.getX() + bar.getWidth() - 1;
                arrowY = bar.getY() + 10;
                lasts.push_back(bar.getLastShownIndex());
                const vokRect& last = bar.getTab(bar.getLastShownIndex()).rect;
                EXPECT_LE(last.x + last.width - 1, right - 16);
                pressAt(right - 8, arrowY);
            },
            [&] {
                firsts.push_back(bar.getFirstShownIndex());
                pressAt(right - 8, arrowY);
            },
            [&] {
                firsts.push_back(bar.getFirstShownIndex());
                pressAt(bar.getX() + 8, arrowY);
            },
            [&] {
                firsts.push_back(bar.getFirstShownIndex());
                pressAt(bar.getX() + 8, arrowY);
            },
            [&] {
                firsts.push_back(bar.getFirstShownIndex());
                pressAt(bar.getX() + 8, arrowY);
            },
        });
    EXPECT_LT(lasts[0], 11);
    EXPECT_EQ(firsts, (std::vector<int> { 2, 3, 2, 0 })) << "the hidden tab 1 is jumped over both ways";
    EXPECT_EQ(bar.getFirstShownIndex(), 0) << "no visible tab before the first";
}

TEST_F(TabBarTest, HiddenTabsTakeNoRoomAndCannotBeHit)
{
    vokTabBar bar;
    SelectionLog log;
    bar.setSelectionHandler(&log);
    bar.addTab(u"Order", 1, 0, u"");
    bar.addTab(u"Same", 2, 0, u"");
    bar.addTab(u"Same", 3, 0, u"");
    int secondX = 0;
    int baselineY = 0;
    std::vector<COLORREF> baseline;
    vokString label;
    run({ &bar }, 26,
        {
            [&] {
                secondX = bar.getTab(1).rect.x;
                baselineY = bar.getY() + bar.getHeight() - 1 - 3 + 2;
                baseline.push_back(dialog.surface.pixel(bar.getX() + 2, baselineY));
                bar.setTabVisible(u"Order", 0);
                baseline.push_back(dialog.surface.pixel(bar.getX() + 2, baselineY));
                EXPECT_EQ(utf8(bar.getSelectedLabel(label)), "Order") << "a hidden selected tab stays selected";
                bar.setTabVisible(u"Order", 1);
                bar.setTabVisible(u"same", 0);
                bar.setTabVisible(u"Nothing", 0);
            },
            [&] {
                EXPECT_EQ(bar.getTab(1).visible, 0);
                EXPECT_EQ(bar.getTab(2).visible, 1) << "only the first tab of a label";
                EXPECT_EQ(bar.getTab(2).rect.x, secondX);
                pressAt(secondX + 5, bar.getY() + 12);
            },
            [&] { bar.setTabVisible(u"Same", 1); },
        });
    EXPECT_EQ(baseline, (std::vector<COLORREF> { outline, face })) << "no baseline under a hidden selected tab";
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].sourceId, 3) << "the press went to the tab that took the hidden one's place";
    const vokRect& first = bar.getTab(0).rect;
    EXPECT_EQ(bar.getTab(1).rect.x, first.x + first.width + 3) << "a tab shown again goes back to its place";
    EXPECT_EQ(utf8(bar.getSelectedLabel(label)), "Same");
}

TEST_F(TabBarTest, AnArrowNoLongerDrawnTakesNoPresses)
{
    vokTabBar bar;
    SelectionLog log;
    bar.setSelectionHandler(&log);
    bar.addTab(u"Order", 1, 0, u"");
    bar.addTab(u"Customer", 2, 0, u"");
    bar.addTab(u"Shipping Info", 3, 0, u"");
    int narrowArrowX = 0;
    run({ &bar }, 26,
        {
            [&] {
                int width = bar.getWidth();
                bar.setSize(100, 26);
                bar.paint();
                narrowArrowX = bar.getX() + 100 - 1 - 8;
                bar.setSize(width, 26);
                bar.paint();
                EXPECT_GT(bar.getLastShownIndex(), 0);
                pressAt(narrowArrowX, bar.getY() + 12);
            },
        });
    ASSERT_EQ(log.events.size(), 1u) << "the tab now under the old arrow takes the press";
    EXPECT_EQ(log.events[0].sourceId, 2);
}

}
