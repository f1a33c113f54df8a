/*
 * Checks an index that maps UTF-16 text keys to row numbers: add files a row under a key, and find
 * gives that row back, or -1 when the key was not added. The small cases each get a fresh index,
 * so no case sees another's keys, while the large one puts thousands of keys into a single index
 * and then adds them all again.
 */
#include "station/RowKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Keys added in order with rows 0, 1, 2...; then each look-up and the row it finds.
struct KeysCase {
    const char* name;
    std::vector<std::u16string> added;
    std::vector<std::pair<std::u16string, int>> found;
};

TEST(RowKeysTest, AKeyFindsTheFirstRowAddedUnderItLetterCaseIgnored)
{
    const KeysCase cases[] = {
        { "none added", {}, { { u"", -1 }, { u"a1", -1 } } },
        { "a-z only change case", { u"a1", u"\u00e9", u"[" },
            { { u"A1", 0 }, { u"a1", 0 }, { u"\u00c9", -1 }, { u"\u00e9", 1 }, { u"{", -1 }, { u"[", 2 }, { u"a", -1 } } },
        { "the first row of a key wins", { u"ab", u"AB", u"aB" }, { { u"Ab", 0 } } },
        { "blanks are part of a key", { u"a1", u" a1", u"a1 " },
            { { u"A1", 0 }, { u" A1", 1 }, { u"A1 ", 2 }, { u"  a1", -1 } } },
        { "a zero character ends a key", { u"a1\0x"s, u"b2" },
            { { u"A1", 0 }, { u"a1\0y"s, 0 }, { u"a1x", -1 }, { u"b2\0"s, 1 } } },
        { "the empty key", { u"", u"\0z"s }, { { u"", 0 }, { u"\0"s, 0 } } },
        { "a key that is a prefix of another", { u"item1", u"item10", u"item" },
            { { u"ITEM10", 1 }, { u"item", 2 }, { u"item1", 0 }, { u"item100", -1 } } },
    };
    for (const KeysCase& c : cases) {
        SCOPED_TRACE(c.name);
        RowKeys keys;
        for (std::size_t row = 0; row < c.added.size(); ++row)
            keys.add(c.added[row], static_cast<int>(row));
        for (const auto& [key, row] : c.found)
            EXPECT_EQ(keys.find(key), row) << std::string(key.begin(), key.end());
    }
}

// Many keys, the table growing many times over: each is found again, under either case, and a
// key added again keeps its first row.
TEST(RowKeysTest, EveryKeyIsFoundAgainAsTheTableGrows)
{
    RowKeys keys;
    auto keyOf = [](int number, bool upper) {
        std::u16string key = upper ? u"K" : u"k";
        for (char digit : std::to_string(number))
            key += static_cast<char16_t>(digit);
        return key;
    };
    constexpr int kKeys = 5000;
    // Row and number are the same here, and the second pass adds rows from 5000 on, so k7 must
    // still give 7 and not 5007.
    for (int number = 0; number < kKeys; ++number)
        keys.add(keyOf(number, number % 2 == 0), number);
    for (int number = 0; number < kKeys; ++number)
        keys.add(keyOf(number, false), kKeys + number);
    for (int number = 0; number < kKeys; ++number) {
        ASSERT_EQ(keys.find(keyOf(number, true)), number);
        ASSERT_EQ(keys.find(keyOf(number, false)), number);
    }
    EXPECT_EQ(keys.find(keyOf(kKeys, false)), -1);
}

}
