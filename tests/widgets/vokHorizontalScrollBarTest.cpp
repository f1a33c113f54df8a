#include "widgets/vokHorizontalScrollBar.h"
#include "framework/DrawingTestSupport.h"
#include "framework/Event.h"
#include "framework/vokApplication.h"
#include "platform/HeadlessDriver.h"
#include "widgets/vokScrollable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class FakeList : public vokScrollable {
public:
    int getItemCount() override { return count; }
    int getFirstVisibleItem() override { return first; }
    int getVisibleItemCount() override { return visible; }
    void scrollToItem(int index) override
    {
        scrolls.push_back(index);
        first = index;
    }
    void onPlusButton() override { ++plusPresses; }

    int count { 0 };
    int first { 0 };
    int visible { 0 };
    int plusPresses { 0 };
    std::vector<int> scrolls;
};

class ScrollBarTest : public testing::Test {
protected:
    // Lays the bar out along the bottom of an owner and paints it, so that presses can hit it.
    void paintIn(vokRect owner)
    {
        bar.layout(&owner);
        bar.paint(&surface.graphics);
    }

    MouseEvent pressAt(const vokRect& button)
    {
        MouseEvent event;
        event.x = button.x + button.width / 2;
        event.y = button.y + button.height / 2;
        return event;
    }

    plat::HeadlessDriver m_driver;
    plat::DisplayDriverScope m_scope { m_driver };
    drawing_test::Surface surface { 420, 120 };
    FakeList list;
    vokHorizontalScrollBar bar;
};

TEST_F(ScrollBarTest, LayoutTakesTheOwnersBottomRowsUpTo22Pixels)
{
    struct Case {
        const char* name;
        vokRect owner;
        vokRect expected;
    };
    const Case cases[] = {
        { "low owner is all bar", vokRect(5, 7, 200, 15), vokRect(5, 7, 200, 15) },
        { "high owner gets 22 pixels at its bottom", vokRect(5, 7, 200, 100), vokRect(5, 85, 200, 22) },
        { "empty owner empties the bar", vokRect(5, 7, 0, 100), vokRect(0, 0, 0, 0) },
    };
    bar.setTarget(&list);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vokRect owner = c.owner;
        bar.layout(&owner);
        vokRect bounds;
        bar.getBounds(&bounds);
        EXPECT_EQ(bounds.x, c.expected.x);
        EXPECT_EQ(bounds.y, c.expected.y);
        EXPECT_EQ(bounds.width, c.expected.width);
        EXPECT_EQ(bounds.height, c.expected.height);
    }
}

TEST_F(ScrollBarTest, WithoutATargetNothingIsLaidOutPaintedOrDone)
{
    vokRect owner(0, 0, 400, 100);
    bar.layout(&owner);
    vokRect bounds;
    bar.getBounds(&bounds);
    EXPECT_EQ(bounds.width, 0);
    bar.paint(&surface.graphics);
    EXPECT_EQ(surface.pixel(10, 90), plat::RGB(255, 255, 255));
    MouseEvent event;
    EXPECT_EQ(bar.handlePress(&event), 0);
    EXPECT_EQ(bar.stepForward() + bar.pageForward() + bar.scrollHome() + bar.scrollEnd(), 0);
}

TEST_F(ScrollBarTest, ButtonsSitLeftAndRightOfThePageLabel)
{
    bar.setTarget(&list);
    paintIn(vokRect(0, 0, 400, 100));
    // The bar is rows 78 ... 99; the middle area leaves its top and bottom row.
    EXPECT_EQ(bar.getMiddleArea().x, 1);
    EXPECT_EQ(bar.getMiddleArea().y, 79);
    EXPECT_EQ(bar.getMiddleArea().width, 399);
    EXPECT_EQ(bar.getMiddleArea().height, 20);
    EXPECT_EQ(bar.getHomeButton().x, 1);
    EXPECT_EQ(bar.getPageBackButton().x, 41);
    EXPECT_EQ(bar.getRowBackButton().x, 81);
    EXPECT_EQ(bar.getRowBackButton().width, 20);
    EXPECT_EQ(bar.getEndButton().getRight(), 399);
    EXPECT_EQ(bar.getEndButton().x, 360);
    EXPECT_EQ(bar.getPageForwardButton().x, 320);
    EXPECT_EQ(bar.getRowForwardButton().x, 300);
    // The label fills 101 ... 299: two cells of half that width around "OF", the last one cut.
    EXPECT_EQ(bar.getPageNumberCell().x, 101);
    EXPECT_EQ(bar.getPageNumberCell().width, 99);
    EXPECT_EQ(bar.getOfCell().x, 200);
    EXPECT_EQ(bar.getPageCountCell().x, 220);
    EXPECT_EQ(bar.getPageCountCell().getRight(), 299);
    EXPECT_EQ(surface.pixel(1, 79), plat::RGB(172, 168, 153));
}

TEST_F(ScrollBarTest, ANarrowBarKeepsOnlyTheButtonsThatFit)
{
    bar.setTarget(&list);
    paintIn(vokRect(0, 0, 100, 22));
    EXPECT_EQ(bar.getHomeButton().width, 40);
    EXPECT_EQ(bar.getPageBackButton().width, 40);
    // The row button keeps its width past the area's end, and no right button or label fits.
    EXPECT_EQ(bar.getRowBackButton().x, 81);
    EXPECT_EQ(bar.getRowBackButton().width, 20);
    EXPECT_EQ(bar.getEndButton().width, 0);
    EXPECT_EQ(bar.getPageForwardButton().width, 0);
    EXPECT_EQ(bar.getRowForwardButton().width, 0);
    EXPECT_EQ(bar.getPageNumberCell().width, 0);
    list.count = 30;
    list.visible = 10;
    MouseEvent onRight = pressAt(vokRect(99, 0, 1, 22));
    EXPECT_EQ(bar.handlePress(&onRight), 1);
    EXPECT_TRUE(list.scrolls.empty());
}

TEST_F(ScrollBarTest, PageLabel)
{
    struct Case {
        int first, visible, count, page, pages;
    };
    const Case cases[] = {
        { 0, 10, 0, 0, 0 },
        { 0, 0, 0, 1, 0 },
        { 10, 10, 25, 2, 3 },
        { 5, 10, 25, 2, 3 },
        { 0, 10, 25, 1, 3 },
        { 20, 10, 25, 3, 3 },
        { 24, 10, 25, 3, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << "/" << c.visible << "/" << c.count);
        int page = -1;
        int pages = -1;
        computePageLabel(c.first, c.visible, c.count, page, pages);
        EXPECT_EQ(page, c.page);
        EXPECT_EQ(pages, c.pages);
    }
}

TEST_F(ScrollBarTest, ScrollActions)
{
    enum Action { StepBack,
        StepForward,
        PageBack,
        PageForward,
        Home,
        End };
    struct Case {
        const char* name;
        Action action;
        int count, first, visible;
        int result;
        int scrolledTo; // -1: no scroll
    };
    const Case cases[] = {
        { "page forward from the top", PageForward, 25, 0, 10, 1, 10 },
        { "page forward fills the last page", PageForward, 25, 10, 10, 1, 15 },
        { "page forward at the end does nothing but answers 1", PageForward, 25, 15, 10, 1, -1 },
        { "page back", PageBack, 25, 15, 10, 1, 5 },
        { "page back stops at the top", PageBack, 25, 5, 10, 1, 0 },
        { "page back at the top", PageBack, 25, 0, 10, 0, -1 },
        { "step back", StepBack, 25, 3, 10, 1, 2 },
        { "step back at the top", StepBack, 25, 0, 10, 0, -1 },
        { "step forward", StepForward, 25, 3, 10, 1, 4 },
        { "step forward with the last row shown", StepForward, 25, 15, 10, 0, -1 },
        { "step forward never shows the last row first", StepForward, 5, 3, 1, 1, -1 },
        { "home", Home, 25, 7, 10, 1, 0 },
        { "home with one row", Home, 1, 0, 10, 1, -1 },
        { "end", End, 25, 0, 10, 1, 15 },
        { "end when all rows fit", End, 8, 0, 10, 0, -1 },
        { "end with one visible row", End, 25, 0, 1, 1, -1 },
        { "end with no visible row", End, 25, 0, 0, 0, -1 },
    };
    bar.setTarget(&list);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.count = c.count;
        list.first = c.first;
        list.visible = c.visible;
        list.scrolls.clear();
        int result = 0;
        switch (c.action) {
        case StepBack:
            result = bar.stepBack();
            break;
        case StepForward:
            result = bar.stepForward();
            break;
        case PageBack:
            result = bar.pageBack();
            break;
        case PageForward:
            result = bar.pageForward();
            break;
        case Home:
            result = bar.scrollHome();
            break;
        case End:
            result = bar.scrollEnd();
            break;
        }
        EXPECT_EQ(result, c.result);
        if (c.scrolledTo < 0)
            EXPECT_TRUE(list.scrolls.empty());
        else
            EXPECT_EQ(list.scrolls, std::vector<int> { c.scrolledTo });
    }
}

TEST_F(ScrollBarTest, StepPressesStartOneRepeatTimerEachAndReleaseStopsThem)
{
    vokTimerManager& timers = theApplication.getTimerManager();
    int before = timers.getTimerCount();
    list.count = 100;
    list.visible = 10;
    list.first = 50;
    bar.setTarget(&list);
    bar.setPlusButtonVisible(1);
    paintIn(vokRect(0, 0, 400, 60));
    EXPECT_EQ(bar.getPlusButton().width, 20);
    EXPECT_EQ(bar.getHomeButton().x, 20);

    MouseEvent plus = pressAt(bar.getPlusButton());
    EXPECT_EQ(bar.handlePress(&plus), 1);
    EXPECT_EQ(list.plusPresses, 1);
    EXPECT_EQ(timers.getTimerCount(), before);

    MouseEvent pageDown = pressAt(bar.getPageForwardButton());
    EXPECT_EQ(bar.handlePress(&pageDown), 1);
    EXPECT_EQ(bar.handlePress(&pageDown), 1);
    MouseEvent rowUp = pressAt(bar.getRowBackButton());
    EXPECT_EQ(bar.handlePress(&rowUp), 1);
    EXPECT_EQ(list.scrolls, (std::vector<int> { 60, 70, 69 }));
    EXPECT_EQ(timers.getTimerCount(), before + 2);
    MouseEvent home = pressAt(bar.getHomeButton());
    EXPECT_EQ(bar.handlePress(&home), 1);
    EXPECT_EQ(timers.getTimerCount(), before + 2);
    EXPECT_EQ(bar.stopAutoRepeat(), 1);
    EXPECT_EQ(timers.getTimerCount(), before);

    MouseEvent outside;
    outside.x = 200;
    outside.y = 5;
    EXPECT_EQ(bar.handlePress(&outside), 0);
}

TEST_F(ScrollBarTest, ADestroyedBarLeavesNoTimerBehind)
{
    vokTimerManager& timers = theApplication.getTimerManager();
    int before = timers.getTimerCount();
    {
        vokHorizontalScrollBar repeating;
        list.count = 100;
        list.visible = 10;
        repeating.setTarget(&list);
        vokRect owner(0, 0, 400, 22);
        repeating.layout(&owner);
        repeating.paint(&surface.graphics);
        MouseEvent pageDown = pressAt(repeating.getPageForwardButton());
        EXPECT_EQ(repeating.handlePress(&pageDown), 1);
        EXPECT_EQ(timers.getTimerCount(), before + 1);
    }
    EXPECT_EQ(timers.getTimerCount(), before);
}

}
