#include "WidgetTestSupport.h"

#include "SelectionLog.h"
#include "widgets/vokTabbedPane.h"

using namespace plat;

namespace {

class Page : public vokTablePanel {
public:
    explicit Page(int answer = 1)
        : m_answer(answer)
    {
    }
    int checkState() override
    {
        ++checks;
        return m_answer;
    }
    int checks { 0 };

private:
    int m_answer;
};

class TabbedPaneTest : public WidgetTest {
protected:
    void pressTab(vokTabbedPane& pane, int index)
    {
        const vokRect& rect = pane.getTabBar().getTab(index).rect;
        POINT p = point(rect.x + rect.width / 2, rect.y + rect.height / 2);
        m_driver.advanceTime(1000);
        m_driver.click(p.x, p.y);
    }
};

TEST_F(TabbedPaneTest, ANullPageIsRefused)
{
    vokTabbedPane pane;
    EXPECT_EQ(pane.addTab(u"Order", 1, nullptr, 0, u""), -1);
    EXPECT_EQ(pane.getTabBar().getTabCount(), 0);
    EXPECT_EQ(pane.getCardPanel().getComponentCount(), 0);
    EXPECT_EQ(pane.isTabbedPane(), 1);
    EXPECT_EQ(pane.getType(), 13);
}

TEST_F(TabbedPaneTest, ATabPressShowsItsPageAndIsPassedOn)
{
    vokTabbedPane pane;
    Page order;
    Page customer;
    Page shipping;
    SelectionLog log;
    pane.setSelectionHandler(&log);
    EXPECT_EQ(pane.addTab(u"Order", 21, &order, 0, u""), 0);
    EXPECT_EQ(pane.addTab(u"Customer", 22, &customer, 0, u""), 1);
    EXPECT_EQ(pane.addTab(u"Shipping Info", 23, &shipping, 0, u""), 2);
    std::vector<std::string> shown;
    auto record = [&] {
        std::string s;
        for (Page* page : { &order, &customer, &shipping })
            s += page->isShowing() ? '1' : '0';
        shown.push_back(s);
    };
    run({ &pane }, 200,
        {
            [&] {
                record();
                pressTab(pane, 0);
            },
            [&] {
                record();
                pressTab(pane, 2);
            },
            [&] {
                record();
                pane.setTabVisible(u"Shipping Info", 0);
            },
            [&] {
                record();
                pressTab(pane, 1);
            },
            [&] { record(); },
        });
    EXPECT_EQ(shown, (std::vector<std::string> { "100", "100", "001", "001", "010" }))
        << "hiding the shown page's tab leaves the page until another tab is pressed";
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[0].sourceId, 23);
    EXPECT_EQ(log.events[0].secondId, pane.getTabBar().getId());
    EXPECT_EQ(log.texts(), (std::vector<std::string> { ">Shipping Info", ">Customer" }));
    EXPECT_EQ(utf8(pane.getCardPanel().getCurrentCardName()), "Customer");
    EXPECT_GT(customer.getWidth(), 0) << "the shown page is laid out over the card panel";
}

TEST_F(TabbedPaneTest, TwoTabsOfOneLabelShowBothPages)
{
    vokTabbedPane pane;
    Page first;
    Page other;
    Page second;
    pane.addTab(u"Order", 1, &first, 0, u"");
    pane.addTab(u"Other", 2, &other, 0, u"");
    pane.addTab(u"ORDER", 3, &second, 0, u"");
    run({ &pane }, 200,
        {
            [&] { pressTab(pane, 1); },
            [&] { pressTab(pane, 2); },
        });
    EXPECT_TRUE(first.isShowing());
    EXPECT_TRUE(second.isShowing());
    EXPECT_FALSE(other.isShowing());
}

TEST_F(TabbedPaneTest, TheCheckAsksEveryTablePanelPage)
{
    struct Case {
        const char* name;
        std::vector<int> answers;
        int expected;
    };
    const Case cases[] = {
        { "no pages", {}, 1 },
        { "all pass", { 1, 1, 1 }, 1 },
        { "one fails", { 1, 0, 1 }, 0 },
        { "first fails", { 0, 1 }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vokTabbedPane pane;
        std::vector<std::unique_ptr<Page>> pages;
        for (int answer : c.answers) {
            pages.push_back(std::make_unique<Page>(answer));
            pane.addTab(vokString(static_cast<int>(pages.size())), 0, pages.back().get(), 0, u"");
        }
        EXPECT_EQ(pane.checkState(), c.expected);
    }
    vokTabbedPane pane;
    Page failing(0);
    RecordingComponent notAPanel;
    pane.addTab(u"Widget", 1, &notAPanel, 0, u"");
    EXPECT_EQ(pane.checkState(), 1) << "components that are not table panels are not asked";
    pane.addTab(u"Page", 2, &failing, 0, u"");
    EXPECT_EQ(pane.checkState(), 0);
    EXPECT_EQ(failing.checks, 1);
}

}
