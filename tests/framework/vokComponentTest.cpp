/*
 * Checks components and containers on their own: ids, hit testing, repaint triggers, and the
 * answers a component gives while it has no parent. The container test builds a two-level tree and
 * asks it for children by point, by id and by showing state. The message box test queues answers
 * first, because each question call returns the queued answer, and then reads back which boxes
 * were asked for.
 */
#include "WindowTestSupport.h"

#include "framework/vokContainer.h"
#include "platform/MessageBox.h"

namespace {

class CountingHandler : public vokActionHandler {
public:
    void actionPerformed(ActionEvent&) override { ++calls; }
    int calls { 0 };
};

TEST(vokComponentTest, IdsAreConsecutiveAndEdgesAreInside)
{
    vokComponent first;
    vokComponent second;
    EXPECT_EQ(second.getId(), first.getId() + 1);
    EXPECT_GE(first.getId(), 1);
    first.setLocation(10, 20);
    first.setSize(30, 40);
    // The right and bottom edges count as inside: x 10 plus width 30 makes 40 a hit and 41 a miss.
    EXPECT_TRUE(first.contains(40, 60));
    EXPECT_TRUE(first.contains(10, 20));
    EXPECT_FALSE(first.contains(9, 20));
    EXPECT_FALSE(first.contains(41, 60));
    first.setSize(0, 0);
    EXPECT_TRUE(first.contains(10, 20));
}

TEST(vokComponentTest, VisibleRepaintsOnChangeEnabledAlways)
{
    RecordingComponent component;
    component.setVisible(1);
    EXPECT_EQ(component.paints, 0);
    component.setVisible(0);
    EXPECT_EQ(component.paints, 1);
    component.setEnabled(1);
    // Not a change, yet it paints: the count goes from 1 to 3 over the two calls.
    component.setEnabled(1);
    EXPECT_EQ(component.paints, 3);
    component.setPaintEnabled(0);
    EXPECT_EQ(component.paints, 3);
    component.setPaintEnabled(1);
    EXPECT_EQ(component.paints, 4);
    // Still hidden by setVisible(0) above; switching painting back on does not show it.
    EXPECT_FALSE(component.isShowing());
}

TEST(vokComponentTest, WithoutParentNoGraphicsNoWindowAndFireWithoutHandlerIsIgnored)
{
    vokComponent component;
    EXPECT_EQ(component.getGraphics(&component), nullptr);
    component.repaintComponent(&component);
    EXPECT_EQ(component.getWindow(), nullptr);
    ActionEvent action;
    component.fireActionEvent(action);
    CountingHandler handler;
    component.setActionHandler(&handler);
    component.fireActionEvent(action);
    EXPECT_EQ(handler.calls, 1);
    int x = 5;
    int y = 5;
    component.getCursorPos(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(vokComponentTest, ContainerFindsChildrenByPointAndId)
{
    vokContainer container;
    container.setLocation(0, 0);
    container.setSize(200, 200);
    vokComponent first;
    vokComponent overlapping;
    vokComponent hidden;
    vokContainer inner;
    vokComponent deep;
    first.setLocation(10, 10);
    first.setSize(50, 50);
    overlapping.setLocation(30, 30);
    overlapping.setSize(50, 50);
    hidden.setLocation(100, 100);
    hidden.setSize(50, 50);
    hidden.setVisible(0);
    inner.setLocation(100, 0);
    inner.setSize(90, 90);
    deep.setLocation(120, 10);
    deep.setSize(10, 10);
    // The children are locals passed by address, so the container must not delete them.
    container.add(&first);
    container.add(&overlapping);
    container.add(nullptr);
    container.add(&hidden);
    container.add(&inner);
    inner.add(&deep);

    // The point lies in both siblings, 10 to 60 and 30 to 80; the one added first wins.
    EXPECT_EQ(container.getComponentAt(40, 40), &first);
    // Only the hidden child covers this point, and hidden children are passed over, so the
    // container answers itself.
    EXPECT_EQ(container.getComponentAt(120, 120), &container);
    // Coordinates are not relative to the parent: deep sits at 120, 10 although inner starts at
    // 100, 0.
    EXPECT_EQ(container.getComponentAt(125, 15), &deep);
    EXPECT_EQ(container.getComponentAt(150, 50), &inner);
    EXPECT_EQ(container.getComponentAt(300, 300), nullptr);

    EXPECT_EQ(container.findComponentById(0), nullptr);
    EXPECT_EQ(container.findComponentById(-1), nullptr);
    EXPECT_EQ(container.findComponentById(container.getId()), &container);
    EXPECT_EQ(container.findComponentById(deep.getId()), &deep);
    EXPECT_EQ(container.findComponentById(hidden.getId()), &hidden);

    vokVector<vokComponent> showing;
    container.getShowingComponents(showing);
    // first, overlapping, inner and deep: the null was not added, hidden is skipped, and the
    // container leaves itself out. inner comes before its own child.
    ASSERT_EQ(showing.size(), 4);
    EXPECT_EQ(showing.get(0), &first);
    EXPECT_EQ(showing.get(2), &inner);
    EXPECT_EQ(showing.get(3), &deep);
}

TEST(vokComponentTest, MessageBoxesGoToTheComponentsWindow)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver scope(boxes);
    vokComponent loose;
    boxes.pushAnswer(plat::IDCANCEL);
    // Kind 6 offers Yes, No and Cancel, and Cancel comes back as 4; below, OK comes back as 3 and
    // Yes as 1.
    EXPECT_EQ(loose.askQuestion(u"Save?", u"LBL_Save", 6), 4);
    boxes.pushAnswer(plat::IDOK);
    EXPECT_EQ(loose.askQuestion(u"Go on?", u"Question", 7), 3);
    boxes.pushAnswer(plat::IDYES);
    EXPECT_EQ(loose.askQuestion(u"Go on?", u"Question", 1), 1);
    loose.showWarning(u"Careful", u"LBL_Warning", 0);
    ASSERT_EQ(boxes.asked().size(), 4u);
    EXPECT_EQ(boxes.asked()[0].type, plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION);
    EXPECT_EQ(boxes.asked()[2].type, plat::MB_YESNO | plat::MB_ICONQUESTION);
    EXPECT_EQ(boxes.asked()[3].caption, u"LBL_Warning");
    EXPECT_EQ(boxes.asked()[3].owner, nullptr);
}

}
