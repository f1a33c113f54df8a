/*
 * Checks the command table row by row, then the registry that runs handlers under those command
 * ids. The table test opens a file database because the task named in a row must exist exactly
 * once in the application_tasks table. The registry test works inside one step of a run on a main
 * frame and depends on its order: no handler, a handler without the right, the same handler with
 * the right, then the handler removed. One run counter carries through these stages.
 */
#include "shell/CommandRegistry.h"

#include "ShellTestSupport.h"
#include "shell/CommandIds.h"
#include "support/UserRows.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(CommandTableTest, EveryCommandHasOneRowAndEveryRightIsASeededTask)
{
    BusinessDatabase db(Engine::File);
    VOKGAS_REQUIRE_DATABASE(db);
    std::set<int> ids;
    for (const CommandRow& row : commandRows()) {
        SCOPED_TRACE(row.commandId);
        EXPECT_TRUE(ids.insert(row.commandId).second) << "one row per id";
        // insert reports false for an id already in the set, so a repeated row fails here. The
        // lookup is then compared by address: it has to return the table's own row, not an equal
        // copy.
        EXPECT_EQ(findCommandRow(row.commandId), &row);
        // An id in these ranges must have the Frame scope and an id outside them must not: 10057
        // is inside, 10058 is outside. A new frame command beyond them needs this expression
        // widened too.
        bool frameRange = (row.commandId >= 1001 && row.commandId <= 1021)
            || (row.commandId >= 10050 && row.commandId <= 10057) || row.commandId >= 55000 || row.commandId == 9008
            || row.commandId == 9009;
        EXPECT_EQ(row.scope == CommandScope::Frame, frameRange);
        if (row.task) {
            EXPECT_EQ(countRows(db.database(), u"application_tasks", u"application_task_name", vokString(row.task).toUtf8()), 1)
                << vokString(row.task).toUtf8();
        }
    }
    EXPECT_EQ(findCommandRow(4242), nullptr);
    struct Case {
        int command;
        const char* task;
    };
    const Case cases[] = {
        { command::kUserRoleSetup, "PROCESS_USERROLES" },
        { command::kRebuildDatabase, "PROCESS_REBUILDDATABASE" },
        { command::kBackupDatabase, "PROCESS_BACKUPDATABASE" },
        { command::kRestoreDatabase, "PROCESS_RESTOREDATABASE" },
        { command::kDatabaseConnectionSetup, "PROCESS_SYSTEMOPTIONS" },
        { command::kTaxAndSystemSetup, "PROCESS_SYSTEMOPTIONS" },
        { command::kEmployeesSetup, "PROCESS_EMPLOYEERECORDS" },
        { command::kEnterPayroll, "PROCESS_PAYROLL" },
        { command::kBankAccountSetup, "PROCESS_BANKACCOUNTS" },
        { command::kChangePassword, nullptr },
        { command::kLogout, nullptr },
        { command::kPunchInOut, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const CommandRow* row = findCommandRow(c.command);
        ASSERT_NE(row, nullptr);
        // A null task on either side becomes "(none)", so that std::string is not built from a
        // null pointer.
        EXPECT_EQ(row->task ? vokString(row->task).toUtf8() : std::string("(none)"), c.task ? c.task : "(none)");
    }
}

namespace {

class CommandRegistryTest : public ShellTest { };

}

TEST_F(CommandRegistryTest, HandlersRunOnlyForTheirCommandAndOnlyWithTheRight)
{
    CommandRegistry registry;
    mainFrame parent;
    int runs = 0;
    run(parent, { [&] {
        EXPECT_FALSE(registry.run(command::kUserRoleSetup, parent)) << "no handler yet";
        EXPECT_FALSE(registry.contains(command::kUserRoleSetup));
        EXPECT_FALSE(registry.add(command::kUserRoleSetup, CommandHandler()));
        ASSERT_TRUE(registry.add(command::kUserRoleSetup, [&](vokWindow& owner) {
            EXPECT_EQ(&owner, &parent);
            ++runs;
        }));
        EXPECT_TRUE(registry.contains(command::kUserRoleSetup));

        theApplication.setUserName(u"CLERK");
        // The answer is true although the handler is held back. It tells that a handler is
        // registered; the refusal shows in the box and in runs staying 0.
        EXPECT_TRUE(registry.run(command::kUserRoleSetup, parent));
        EXPECT_EQ(runs, 0) << "without PROCESS_USERROLES";
        ASSERT_EQ(m_boxes.asked().size(), 1u);
        EXPECT_EQ(m_boxes.asked()[0].caption, u"Insufficient Privileges");
        EXPECT_EQ(m_boxes.asked()[0].owner, parent.getHandle());
        theApplication.getRights().push_back(u"PROCESS_USERROLES");
        EXPECT_TRUE(registry.run(command::kUserRoleSetup, parent));
        EXPECT_EQ(runs, 1);
        registry.remove(command::kUserRoleSetup);
        EXPECT_FALSE(registry.run(command::kUserRoleSetup, parent));
        EXPECT_EQ(runs, 1);
    } });
}
