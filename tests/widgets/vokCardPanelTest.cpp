#include "widgets/vokCardPanel.h"

#include "framework/DrawingTestSupport.h"
#include "framework/vokTablePanel.h"

#include <gtest/gtest.h>

namespace {

class Host : public vokTablePanel {
public:
    vokGraphics* getGraphics(vokComponent*) override { return &surface.graphics; }
    void repaintComponent(vokComponent*) override { }
    drawing_test::Surface surface { 200, 100 };
};

class Card : public vokTablePanel {
public:
    void paint() override { ++paints; }
    int paints { 0 };
};

std::u16string current(const vokCardPanel& panel)
{
    return panel.getCurrentCardName().getBuffer();
}

class vokCardPanelTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_panel.setParent(&m_host);
        m_panel.setLocation(10, 20);
        m_panel.setSize(150, 70);
    }

    Host m_host;
    vokCardPanel m_panel;
    Card m_list;
    Card m_form;
    Card m_other;
};

}

TEST_F(vokCardPanelTest, FirstCardStartsShownAndNamesMatchInAnyCase)
{
    m_panel.addCard(u"ListView", &m_list);
    m_panel.addCard(u"FormView", &m_form);
    EXPECT_EQ(m_list.getShownByParent(), 1);
    EXPECT_EQ(m_form.getShownByParent(), 0);
    EXPECT_EQ(current(m_panel), u"ListView");

    m_panel.showCard(u"formview", 1);
    EXPECT_EQ(m_list.getShownByParent(), 0);
    EXPECT_EQ(m_form.getShownByParent(), 1);
    EXPECT_EQ(current(m_panel), u"FormView");

    m_panel.showCard(u"nothing", 1);
    EXPECT_EQ(m_list.getShownByParent(), 0);
    EXPECT_EQ(m_form.getShownByParent(), 0);
    EXPECT_EQ(current(m_panel), u"");
}

TEST_F(vokCardPanelTest, AddingTwiceOrNullChangesNothing)
{
    m_panel.addCard(u"ListView", &m_list);
    m_panel.addCard(u"Again", &m_list);
    m_panel.addCard(u"Null", nullptr);
    EXPECT_EQ(m_panel.getComponentCount(), 1);
    m_panel.showCard(u"Again", 1);
    EXPECT_EQ(m_list.getShownByParent(), 0);
    EXPECT_EQ(m_list.getParent(), &m_panel);
    EXPECT_EQ(m_list.getParentId(), m_panel.getId());
}

TEST_F(vokCardPanelTest, HiddenPanelRemembersItsCardUntilShownAgain)
{
    m_panel.addCard(u"Login", &m_list);
    m_panel.addCard(u"Main", &m_form);
    m_panel.showCard(u"Main", 1);
    m_panel.setShown(0);
    EXPECT_EQ(m_form.getShownByParent(), 0);
    m_panel.showCard(u"Login", 1);
    EXPECT_EQ(current(m_panel), u"Main") << "showing while hidden changes nothing";
    EXPECT_EQ(m_list.getShownByParent(), 0);

    // The parent's walk reaches the panel's own setShown.
    m_host.add(&m_panel, 0, 0, 1, 1, 0);
    m_host.setShown(1);
    EXPECT_EQ(m_form.getShownByParent(), 1);
    EXPECT_EQ(m_list.getShownByParent(), 0);
    EXPECT_EQ(current(m_panel), u"Main");

    // With no remembered card the first comes back.
    m_panel.showCard(u"none", 1);
    m_panel.setShown(0);
    m_panel.setShown(1);
    EXPECT_EQ(current(m_panel), u"Login");
    EXPECT_EQ(m_list.getShownByParent(), 1);
}

TEST_F(vokCardPanelTest, CardsOfOneNameShowTogetherAndTheLaterIsCurrent)
{
    m_panel.addCard(u"Twin", &m_list);
    m_panel.addCard(u"other", &m_other);
    m_panel.addCard(u"TWIN", &m_form);
    m_panel.showCard(u"twin", 1);
    EXPECT_EQ(m_list.getShownByParent(), 1);
    EXPECT_EQ(m_form.getShownByParent(), 1);
    EXPECT_EQ(m_other.getShownByParent(), 0);
    EXPECT_EQ(current(m_panel), u"TWIN");
}

TEST_F(vokCardPanelTest, ShownCardFillsThePanelFromOnePixelUpAndLeft)
{
    m_panel.addCard(u"ListView", &m_list);
    m_panel.addCard(u"FormView", &m_form);
    m_form.setLocation(3, 3);
    m_form.setSize(9, 9);
    int paints = m_list.paints;
    m_panel.paint();
    EXPECT_EQ(m_list.getX(), 9);
    EXPECT_EQ(m_list.getY(), 19);
    EXPECT_EQ(m_list.getWidth(), 150);
    EXPECT_EQ(m_list.getHeight(), 70);
    EXPECT_EQ(m_list.paints, paints + 1);
    EXPECT_EQ(m_form.getWidth(), 0);
    EXPECT_EQ(m_form.paints, 0);
    EXPECT_EQ(m_host.surface.pixel(100, 50), plat::RGB(236, 233, 216));

    m_panel.showCard(u"nothing", 1);
    paints = m_list.paints;
    m_panel.paint();
    EXPECT_EQ(m_list.paints, paints) << "only the face is painted";
}
