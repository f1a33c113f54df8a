/*
 * Checks the edge arithmetic and hit test of vokRect, whose right and bottom edges are the last
 * pixels inside, and that copying a CPairValue gives independent fields.
 */
#include "framework/vokRect.h"

#include "framework/CPairValue.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(vokRectTest, EdgesAndContains)
{
    vokRect rect(10, 10, 5, 5);
    // The edge is inclusive: 10 + 5 - 1 = 14, so 14 is inside and 15 is not.
    EXPECT_EQ(rect.getRight(), 14);
    EXPECT_EQ(rect.getBottom(), 14);
    struct Case {
        int x;
        int y;
        bool inside;
    } points[] = {
        { 14, 14, true },
        { 10, 10, true },
        { 15, 14, false },
        { 14, 15, false },
        { 9, 12, false },
        { 12, 9, false },
    };
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(rect.contains(p.x, p.y), p.inside);
    }

    // A negative edge falls back to the origin.
    EXPECT_EQ(vokRect(0, 0, 0, 0).getRight(), 0);
    // The origin meant here is the rectangle's own x: -5 + 2 - 1 = -4 is negative, so x itself,
    // -5, is the answer. The next one gives -5 + 10 - 1 = 4 and stands. The sum from INT_MAX
    // overflows and falls back too.
    EXPECT_EQ(vokRect(-5, -5, 2, 2).getRight(), -5);
    EXPECT_EQ(vokRect(-5, 3, 10, 1).getRight(), 4);
    EXPECT_EQ(vokRect(INT_MAX, 0, 10, 1).getRight(), INT_MAX);

    // With width 0 the right edge falls back to x, so the edges alone would let (0, 0) in;
    // contains has to refuse empty rectangles by their size.
    for (const vokRect& empty : { vokRect(0, 0, 0, 10), vokRect(0, 0, 10, 0), vokRect() }) {
        for (int x = -2; x < 12; ++x) {
            for (int y = -2; y < 12; ++y)
                ASSERT_FALSE(empty.contains(x, y)) << x << "," << y;
        }
    }
}

TEST(vokRectTest, PairValueCopiesAllFields)
{
    CPairValue pair;
    EXPECT_EQ(pair.rectangle.width, 0);
    EXPECT_EQ(pair.text.length(), 0);
    pair.rectangle = vokRect(1, 2, 3, 4);
    pair.text = u"Shown";
    pair.value = u"Stored";
    pair.number = 2.5;
    CPairValue copy(pair);
    // Changed after the copy, which must keep "Shown".
    pair.text = u"changed";
    EXPECT_EQ(copy.rectangle.height, 4);
    EXPECT_EQ(copy.text.toUtf8(), "Shown");
    EXPECT_EQ(copy.value.toUtf8(), "Stored");
    EXPECT_EQ(copy.number, 2.5);
}

}
