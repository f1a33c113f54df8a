/*
 * Checks a vector of object pointers at its edges: reads out of range, order after removing and
 * resizing, and who deletes the items. Objects on the stack go into vectors that do not own them;
 * for the owning case, a log of ids shows what was deleted and in which order.
 */
#include "framework/vokVector.h"

#include "framework/vokObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records every destruction, so that a test sees each delete exactly once.
class Tracked : public vokObject {
public:
    Tracked(int id, std::vector<int>& log)
        : m_id(id)
        , m_log(log)
    {
    }
    ~Tracked() override { m_log.push_back(m_id); }

private:
    int m_id;
    std::vector<int>& m_log;
};

TEST(vokVectorTest, GetAnswersNullOutOfRange)
{
    vokVector<vokObject> items;
    vokObject a, b;
    items.add(&a);
    items.add(nullptr);
    items.add(&b);
    EXPECT_EQ(items.size(), 3);
    EXPECT_EQ(items.get(0), &a);
    EXPECT_EQ(items.get(1), nullptr);
    EXPECT_EQ(items.get(2), &b);
    EXPECT_EQ(items.get(-1), nullptr);
    EXPECT_EQ(items.get(3), nullptr);
    EXPECT_EQ(items.ownsItems, 0);
}

TEST(vokVectorTest, RemoveAndSetSizeKeepOrder)
{
    vokVector<vokObject> items;
    vokObject a, b, c;
    items.add(&a);
    items.add(&b);
    items.add(&c);
    items.remove(-1);
    items.remove(3);
    EXPECT_EQ(items.size(), 3);
    items.remove(1);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.get(0), &a);
    EXPECT_EQ(items.get(1), &c);
    items.setSize(items.size() + 2);
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items.get(1), &c);
    EXPECT_EQ(items.get(2), nullptr);
    EXPECT_EQ(items.get(3), nullptr);
    // A negative size is ignored, not taken as zero, so all four entries stay.
    items.setSize(-1);
    EXPECT_EQ(items.size(), 4);
    items.setSize(1);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.get(0), &a);
    items.setSize(0);
    EXPECT_EQ(items.size(), 0);
}

TEST(vokVectorTest, OwningVectorDeletesEachLeavingItemOnce)
{
    std::vector<int> deleted;
    {
        vokVector<vokObject> items;
        items.ownsItems = 1;
        for (int id = 0; id < 5; ++id)
            items.add(new Tracked(id, deleted));
        items.add(nullptr);
        items.remove(1);
        EXPECT_EQ(deleted, (std::vector<int> { 1 }));
        // Five entries are left: 0, 2, 3, 4 and the null. Cutting to three deletes 4 and drops the
        // null without a log entry.
        items.setSize(3);
        EXPECT_EQ(deleted, (std::vector<int> { 1, 4 }));
        EXPECT_EQ(items.size(), 3);
    }
    // The end of the vector deletes the remaining items from front to back.
    EXPECT_EQ(deleted, (std::vector<int> { 1, 4, 0, 2, 3 }));

    std::vector<int> kept;
    Tracked a(7, kept);
    {
        vokVector<vokObject> items;
        // ownsItems stays 0 here; a delete of this stack object would log 7.
        items.add(&a);
        items.remove(0);
        items.add(&a);
    }
    EXPECT_TRUE(kept.empty());
}

}
