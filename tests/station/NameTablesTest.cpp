#include "station/NameTables.h"

#include "common/CommonTestSupport.h"

#include <gtest/gtest.h>

namespace {

class NameTablesTest : public testing::TestWithParam<Engine> { };

}

// A run reads each name table once: a later use of the same table asks the database nothing, so
// that a refusal armed then does not strike. A table that could not be read is not kept.
TEST_P(NameTablesTest, ANameTableIsReadOncePerRunUnlessItsReadFailed)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    ASSERT_TRUE(addRow(db.database(), u"department",
        { { u"identitydeptno", u"7" }, { u"deptdescription", u"Bakery" }, { u"isActive", u"Y" } }));
    ASSERT_TRUE(addRow(db.database(), u"department",
        { { u"identitydeptno", u"8" }, { u"deptdescription", u"Voided" }, { u"isActive", u"N" } }));
    NameTables names;
    db.refuseLookUp(1);
    const NameLookup* refused = nullptr;
    Status status = names.get(u"department", u"identitydeptno", u"deptdescription", 1, refused);
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(status.text().toUtf8(), "Table department cannot be read.");
    db.refuseLookUp(0);
    const NameLookup* departments = nullptr;
    status = names.get(u"department", u"identitydeptno", u"deptdescription", 1, departments);
    ASSERT_TRUE(status.ok()) << status.text().toUtf8();
    ASSERT_NE(departments, nullptr);
    db.refuseLookUp(1);
    const NameLookup* kept = nullptr;
    EXPECT_TRUE(names.get(u"department", u"identitydeptno", u"deptdescription", 1, kept).ok());
    EXPECT_EQ(kept, departments);
    EXPECT_FALSE(db.lookUpRefused());
    db.refuseLookUp(0);
    vokString name;
    EXPECT_TRUE(departments->find(u" 07", name));
    EXPECT_EQ(name.toUtf8(), "Bakery");
    EXPECT_FALSE(departments->find(u"8", name));
    const NameLookup* all = nullptr;
    ASSERT_TRUE(names.get(u"department", u"identitydeptno", u"deptdescription", 0, all).ok());
    ASSERT_NE(all, nullptr);
    EXPECT_NE(all, departments);
    EXPECT_TRUE(all->find(u"8", name));
    EXPECT_EQ(name.toUtf8(), "Voided");
}

// A name is found by the whole number its number text reads as, blanks before it, a sign and
// what follows its digits aside; of the rows of one number, the first wins.
TEST_P(NameTablesTest, ANameIsFoundByTheNumberItsTextReadsAsTheFirstRowWinning)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    const std::pair<const char16_t*, const char16_t*> stored[] = {
        { u"07", u"First" },
        { u"7", u"Second" },
        { u"-3", u"Minus" },
        { u"12x", u"Letters" },
        { u"0", u"Zero" },
        { u"x", u"No number" },
        { u"5", u"Five" },
    };
    for (const auto& [number, name] : stored)
        ASSERT_TRUE(addRow(db.database(), u"department", { { u"identitydeptno", number }, { u"deptdescription", name } }));
    NameTables names;
    const NameLookup* departments = nullptr;
    ASSERT_TRUE(names.get(u"department", u"identitydeptno", u"deptdescription", 0, departments).ok());
    ASSERT_NE(departments, nullptr);
    const std::pair<const char16_t*, const char*> cases[] = {
        { u"7", "First" },
        { u" +7", "First" },
        { u"\t7.9", "First" },
        { u"-3", "Minus" },
        { u"12", "Letters" },
        { u"", "Zero" },
        { u"abc", "Zero" },
        { u"5", "Five" },
        { u"6", nullptr },
        { u"-7", nullptr },
    };
    for (const auto& [number, name] : cases) {
        SCOPED_TRACE(vokString(number).toUtf8());
        vokString found;
        EXPECT_EQ(departments->find(number, found), name != nullptr);
        EXPECT_EQ(found.toUtf8(), name ? name : "");
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, NameTablesTest, testing::ValuesIn(allEngines()), engineName);
