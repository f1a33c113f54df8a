/*
 * Checks how the rights of a role are saved, loaded and deleted as rows of userrole_attributes,
 * and how requireRight decides for the current user. The database part runs per engine and keeps a
 * second role as a bystander. The part about requireRight works on theApplication, which outlives
 * the test, so the current user is cleared before and after.
 */
#include "common/UserRights.h"

#include "framework/vokApplication.h"
#include "platform/MessageBox.h"
#include "support/BusinessDatabase.h"
#include "support/UserRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class UserRightsTest : public testing::TestWithParam<Engine> { };

// Turns the texts into plain strings, which gtest can compare and print.
std::vector<std::string> utf8(const std::vector<vokString>& texts)
{
    std::vector<std::string> out;
    for (const vokString& text : texts)
        out.push_back(text.toUtf8());
    return out;
}

std::vector<vokString> texts(std::initializer_list<const char16_t*> list)
{
    return std::vector<vokString>(list.begin(), list.end());
}

using Names = std::vector<std::string>;

}

TEST_P(UserRightsTest, SavedRightsReuseTheRoleRowsAndLeaveOtherRolesAlone)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    vokDatabase& database = db.database();
    ASSERT_TRUE(addRole(database, "8", "Other", { "VIEW_REPORTS" }));

    struct Step {
        const char* name;
        std::vector<vokString> tasks;
    };
    // The steps build on each other: the row count goes 3, 1, 5, 0, 0. That covers shrinking,
    // growing past the earlier size, and saving nothing over nothing.
    const Step steps[] = {
        { "three", texts({ u"PROCESS_USERROLES", u"VIEW_REPORTS", u"PROCESS_PAYROLL" }) },
        { "down to one", texts({ u"PROCESS_PAYROLL" }) },
        { "up to five",
            texts({ u"PROCESS_INVOICES", u"VIEW_INVOICES", u"PROCESS_RETURNS", u"VIEW_RETURNS", u"PROCESS_LAYAWAYS" }) },
        { "none", {} },
        { "none again", {} },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_EQ(saveRoleRights(database, u"3", step.tasks), 1);
        std::vector<vokString> loaded;
        ASSERT_EQ(loadRoleRights(database, u"3", loaded), 1);
        // Vectors are compared, so the rights must also come back in the order they were saved.
        EXPECT_EQ(utf8(loaded), utf8(step.tasks));
        // Catches rows left over from a larger save, such as two extra ones after going from three
        // rights to one.
        EXPECT_EQ(countRows(database, u"userrole_attributes", u"identityroleid", "3", 1),
            static_cast<int>(step.tasks.size()));
    }
    std::vector<vokString> other;
    ASSERT_EQ(loadRoleRights(database, u"8", other), 1);
    EXPECT_EQ(utf8(other), (Names { "VIEW_REPORTS" }));

    ASSERT_EQ(saveRoleRights(database, u"3", texts({ u"VIEW_PAYROLL", u"PROCESS_PAYROLL" })), 1);
    ASSERT_EQ(deleteRoleRights(database, u"3"), 1);
    EXPECT_EQ(countRows(database, u"userrole_attributes", u"identityroleid", "3", 1), 0);
    EXPECT_EQ(countRows(database, u"userrole_attributes", u"identityroleid", "8", 1), 1);
    // The result reports success and not the number of rows removed.
    EXPECT_EQ(deleteRoleRights(database, u"3"), 1) << "nothing left to delete";
}

TEST(UserRightsCheckTest, AdminHoldsEveryRightOthersOnlyTheirRolesAndARefusalSaysSo)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver guard(boxes);
    theApplication.clearCurrentUser();
    theApplication.setUserName(u"ADMIN");
    EXPECT_TRUE(requireRight(nullptr, u"PROCESS_USERROLES", u"no"));
    theApplication.setUserName(u"CLERK");
    theApplication.getRights().push_back(u"VIEW_REPORTS");
    // The right was granted in capitals, so the comparison ignores case.
    EXPECT_TRUE(requireRight(nullptr, u"view_reports", u"no"));
    EXPECT_TRUE(boxes.asked().empty());
    // The answer has to be queued before the refusal opens its message box.
    boxes.pushAnswer(plat::IDOK);
    EXPECT_FALSE(requireRight(nullptr, u"PROCESS_USERROLES", u"You do not have sufficient rights to add new roles."));
    ASSERT_EQ(boxes.asked().size(), 1u);
    EXPECT_EQ(boxes.asked()[0].caption, u"Insufficient Privileges");
    EXPECT_EQ(boxes.asked()[0].text, u"You do not have sufficient rights to add new roles.");
    theApplication.clearCurrentUser();
}

INSTANTIATE_TEST_SUITE_P(Engines, UserRightsTest, testing::ValuesIn(allEngines()), engineName);
