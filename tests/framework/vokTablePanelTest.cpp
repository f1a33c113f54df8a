#include "WindowTestSupport.h"

namespace {

struct TrackCase {
    const char* name;
    int width;
    std::vector<int> columns;
    std::vector<int> sizes;
    std::vector<int> positions;
};

TEST(vokTablePanelTest, ColumnsGrowAndShrinkAsTheTracksSay)
{
    constexpr int fill = vokTablePanel::kFillSize;
    const TrackCase cases[] = {
        { "even fill", 302, { 100, fill, fill }, { 100, 100, 100 }, { 0, 101, 202 } },
        { "fill shares", 300, { 100, fill, fill }, { 100, 99, 99 }, {} },
        { "first fill takes the odd pixel", 299, { 100, fill, fill }, { 100, 99, 98 }, {} },
        { "shrink by percent", 151, { 100, 100 }, { 75, 75 }, {} },
        { "second shrink pass", 151, { 100, 101 }, { 74, 76 }, {} },
        { "one-pixel columns overflow", 10, { 1, 1, 1, 1, 1, 1 }, { 1, 1, 1, 1, 1, 1 }, {} },
        { "slack stays at the right", 500, { 100, 50 }, { 100, 50 }, { 0, 101 } },
        { "negative size is fill", 302, { 100, -1, -5 }, { 100, 100, 100 }, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vokTablePanel panel;
        for (int column : c.columns)
            panel.addColumn(column);
        panel.addRow(fill);
        panel.layout(0, 0, c.width, 100);
        ASSERT_EQ(panel.getColumns().size(), c.sizes.size());
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            EXPECT_EQ(panel.getColumns()[i].size, c.sizes[i]) << "column " << i;
            if (!c.positions.empty()) {
                EXPECT_EQ(panel.getColumns()[i].position, c.positions[i]) << "column " << i;
            }
        }
    }
}

TEST(vokTablePanelTest, ChildrenGetTheirCellsWithSpansClampedAndInsets)
{
    vokTablePanel panel;
    panel.setInsets(1, 2, 3, 4);
    panel.addColumn(100);
    panel.addColumn(100);
    panel.addColumn(100);
    panel.addRow(40);
    panel.addRow(20);
    RecordingComponent text(22);
    RecordingComponent label(10);
    RecordingComponent beyond;
    RecordingComponent wide;
    RecordingComponent hidden;
    hidden.setVisible(0);
    panel.add(&text, 0, 0, 1, 1, 0);
    panel.add(&label, 1, 0, 1, 1, 0);
    panel.add(&beyond, 5, 1, 0, 1, 0);
    panel.add(&wide, 1, 1, 4, 1, 0);
    panel.add(&hidden, 0, 1, 1, 1, 0);
    panel.add(&text, 2, 1, 1, 1, 0);
    EXPECT_EQ(panel.getComponentCount(), 5);
    EXPECT_EQ(text.getParent(), &panel);
    EXPECT_EQ(text.getParentId(), panel.getId());

    panel.layout(10, 20, 1000, 1000);
    EXPECT_EQ(text.getX(), 11);
    EXPECT_EQ(text.getY(), 22);
    EXPECT_EQ(text.getHeight(), 30);
    EXPECT_EQ(label.getHeight(), 40);
    EXPECT_EQ(label.getX(), 112);
    EXPECT_EQ(beyond.getCellColumn(), 2);
    EXPECT_EQ(beyond.getColumnSpan(), 1);
    EXPECT_EQ(beyond.getY(), 63);
    EXPECT_EQ(wide.getColumnSpan(), 2);
    EXPECT_EQ(wide.getWidth(), 201);
    EXPECT_EQ(hidden.getWidth(), 0);
    EXPECT_EQ(hidden.getX(), 0);
}

TEST(vokTablePanelTest, OneFillCellGivesItsOnlyChildTheWholeInnerAreaEvenWhenHidden)
{
    vokTablePanel panel;
    panel.addColumn(-1);
    panel.addRow(vokTablePanel::kFillSize);
    panel.setInsets(5, 6, 7, 8);
    RecordingComponent only;
    only.setVisible(0);
    panel.add(&only, 3, 3, 1, 1, 0);
    panel.layout(100, 200, 300, 400);
    EXPECT_EQ(only.getX(), 105);
    EXPECT_EQ(only.getY(), 206);
    EXPECT_EQ(only.getWidth(), 288);
    EXPECT_EQ(only.getHeight(), 386);
}

TEST(vokTablePanelTest, SetShownReachesNestedPanelsAndKeepsVisibleFlags)
{
    vokTablePanel outer;
    vokTablePanel inner;
    RecordingComponent child;
    outer.add(&inner, 0, 0, 1, 1, 0);
    inner.add(&child, 0, 0, 1, 1, 0);
    outer.setShown(0);
    EXPECT_FALSE(child.isShowing());
    EXPECT_EQ(child.isVisible(), 1);
    outer.setShown(1);
    EXPECT_TRUE(child.isShowing());
    EXPECT_EQ(outer.getBackgroundColor().red, 236);
}

}
