/*
 * Drives the role dialog through its list and its form and checks what reaches the userroles,
 * userrole_attributes and identitykeys tables. A test opens a database for its engine, usually
 * adds roles, builds the dialog and passes run the steps to perform while it is modal. Steps send
 * commands with press, move tasks with grant and copy screen values into locals, which are
 * compared after the dialog has closed. Several tests make a look-up or a file write fail, to
 * check that a role and its rights change together or not at all.
 */
#include "shell/Shared_RoleSetup.h"

#include "framework/vokApplication.h"
#include "platform/HeadlessDriver.h"
#include "platform/MessageBox.h"
#include "platform/User.h"
#include "platform/UserInternal.h"
#include "support/BusinessDatabase.h"
#include "support/FaultSweep.h"
#include "support/UserRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Holds the headless display and the scripted message boxes for one test. The database is opened
// by each test itself, from the engine in GetParam().
class RoleSetupTest : public testing::TestWithParam<Engine> {
protected:
    void TearDown() override
    {
        // The application object outlives a single test, so a focus set by one dialog would carry
        // over into the next. Windows that a test left open are destroyed for the same reason.
        theApplication.setFocusedComponentId(-1);
        for (plat::HWND window : plat::windowsInZOrder())
            plat::DestroyWindow(window);
    }

    // Runs the dialog: each step once the one before is handled, then the dialog closes.
    void run(Shared_RoleSetup& dialog, std::vector<std::function<void()>> steps)
    {
        // The steps are queued before showModal, which does not return until the dialog is closed.
        // Queued afterwards they would never get their turn.
        for (auto& step : steps)
            m_driver.whenIdle(step);
        // Queued last, so it runs after the test's own steps and lets showModal return. The check
        // is needed because a step may have closed the dialog already, as a double click in
        // selection mode does.
        m_driver.whenIdle([&dialog] {
            // Closed as its own command closes it: nothing typed is asked about.
            if (!dialog.isClosed())
                (void)dialog.closeWindow();
        });
        (void)dialog.showModal(nullptr);
    }

    // Hands the command straight to the handler, without a click on a button. Whether the button
    // is visible or enabled plays no part here, so tests check that separately.
    static void press(vokActionHandler& handler, int command)
    {
        ActionEvent event;
        event.sourceId = command;
        handler.actionPerformed(event);
    }

    // A row that getItem does not answer with 1 is left out. The position in the result is
    // therefore the row number only as long as no row is skipped, which grant relies on.
    static Lines items(vokListBox& list)
    {
        Lines out;
        for (int i = 0; i < list.getRowCount(); ++i) {
            vokString text;
            vokString value;
            if (list.getItem(i, text, value) == 1)
                out.push_back(text.toUtf8());
        }
        return out;
    }

    // Moves the named tasks from the available list to the role's, one at a time.
    static void grant(Shared_RoleSetupForm& form, const Lines& tasks)
    {
        for (const std::string& task : tasks) {
            // Read again for each task, because granting one takes it out of the available list
            // and moves the rows below it up. Positions from an earlier reading would pick the
            // wrong task.
            Lines available = items(form.getAvailableList());
            auto found = std::find(available.begin(), available.end(), task);
            // Stops before a position past the end could be selected. ASSERT returns from grant
            // only, so the calling step carries on and the test is marked as failed.
            ASSERT_NE(found, available.end()) << task;
            form.getAvailableList().setSelectedRow(static_cast<int>(found - available.begin()));
            press(form, Shared_RoleSetupForm::kGrantCommand);
        }
    }

    // Reading also empties the record, so a second call returns just the boxes shown since the
    // first. Tests that look at the texts more than once keep the result in a local.
    Lines boxes()
    {
        Lines out;
        for (const auto& box : m_boxes.asked())
            out.push_back(vokString(box.caption.c_str()).toUtf8() + ": " + vokString(box.text.c_str()).toUtf8());
        m_boxes.clear();
        return out;
    }

    // The order of these members matters. Each guard refers to the object declared before it, and
    // members are destroyed in reverse, so the guards go first.
    plat::HeadlessDriver m_driver;
    plat::DisplayDriverScope m_scope { m_driver };
    plat::ScriptedMessageBoxes m_boxes;
    plat::ScopedMessageBoxDriver m_boxGuard { m_boxes };
};

// The names are compared as an ordered list, so a test that uses this also checks the sequence of
// the rights and not just which ones exist.
Lines roleTasks(vokDatabase& database, const std::string& roleId)
{
    return columnOf(database, u"userrole_attributes", u"identityroleid", roleId, u"application_task_name", 1);
}

}

// The number of a new role comes from the IDENTITYROLEID counter, and the three granted tasks must
// come back as three rows in the order they were granted.
TEST_P(RoleSetupTest, ANewRoleGetsTheNextNumberAndOneRightRowPerTaskInListOrder)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    vokDatabase& database = db.database();
    std::string counter = fieldOf(database, u"identitykeys", u"keyname", "IDENTITYROLEID", u"keyvalue");
    // The counter holds the last number given out: if it reads 4, the new role must get 5 and the
    // counter must read 5 afterwards. It is read before the dialog can change it.
    std::string next = std::to_string(vokString::fromUtf8(counter).toInt() + 1);
    Shared_RoleSetup dialog(0);
    Shared_RoleSetupList& list = dialog.getList();
    Shared_RoleSetupForm& form = dialog.getForm();
    std::string cardAfterSave;
    std::size_t availableAtStart = 0;
    run(dialog, {
                    [&] {
                        // Built with 0 the dialog only maintains roles, so there is no button for
                        // picking one. The selection mode test expects the opposite for 1.
                        EXPECT_EQ(list.getButton(Shared_RoleSetupList::kSelectCommand).isVisible(), 0);
                        press(list, Shared_RoleSetupList::kNewCommand);
                        // Counted before anything is granted, since a new role holds no task and
                        // should be offered each row of application_tasks.
                        availableAtStart = items(form.getAvailableList()).size();
                        // The name is still empty, so this save must be refused. The form has to
                        // stay open, as the next lines go on filling it.
                        press(form, Shared_RoleSetupForm::kSaveCommand);
                        form.getNameField().setText(u"NIGHT");
                        // The tasks are not in alphabetical order, so a list sorted by name would
                        // fail the comparison at the end.
                        grant(form, { "VIEW_REPORTS", "PROCESS_PAYROLL", "PROCESS_USERROLES" });
                        press(form, Shared_RoleSetupForm::kSaveCommand);
                        cardAfterSave = dialog.getController().getCurrentCardName().toUtf8();
                    },
                });
    // Exactly one box, from the save without a name. The successful save says nothing and shows
    // itself by the return to the list card.
    EXPECT_EQ(boxes(), (Lines { "Error: Please assign a name to the role" }));
    EXPECT_EQ(availableAtStart, static_cast<std::size_t>(countRows(database, u"application_tasks", nullptr, "")));
    EXPECT_EQ(cardAfterSave, "ListView");
    // Save was pressed twice but the counter moved by one, so the refused attempt used up no
    // number.
    EXPECT_EQ(fieldOf(database, u"identitykeys", u"keyname", "IDENTITYROLEID", u"keyvalue"), next);
    EXPECT_EQ(fieldOf(database, u"userroles", u"rolename", "NIGHT", u"identityroleid"), next);
    EXPECT_EQ(roleTasks(database, next), (Lines { "VIEW_REPORTS", "PROCESS_PAYROLL", "PROCESS_USERROLES" }));
}

// The rights of one role go from three to one, to five and to none, so saving has to remove rows
// as well as add them. The role numbered 9 is there to show that other roles are left alone.
TEST_P(RoleSetupTest, EditingResizesTheRightsAndCancelWritesNothing)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    vokDatabase& database = db.database();
    ASSERT_TRUE(addRole(database, "3", "DAY", { "VIEW_REPORTS", "PROCESS_PAYROLL", "PROCESS_USERROLES" }));
    ASSERT_TRUE(addRole(database, "9", "OTHER", { "VIEW_PAYROLL" }));
    Shared_RoleSetup dialog(0);
    Shared_RoleSetupList& list = dialog.getList();
    Shared_RoleSetupForm& form = dialog.getForm();
    Lines shownTasks;
    bool heldTaskOffered = true;
    std::vector<Lines> afterEach;
    auto edit = [&] {
        // The edit command carries no row, so finding DAY must also make it the current row of the
        // grid. An ASSERT in this lambda leaves the lambda only.
        ASSERT_EQ(list.getGrid().findRow(u"rolename", u"DAY", 1), 1);
        press(list, Shared_RoleSetupList::kEditCommand);
    };
    run(dialog, {
                    [&] {
                        edit();
                        shownTasks = items(form.getRoleList());
                        Lines available = items(form.getAvailableList());
                        // Taken before anything is revoked, while the role still holds
                        // VIEW_REPORTS.
                        heldTaskOffered = std::find(available.begin(), available.end(), "VIEW_REPORTS") != available.end();
                        // Down to one task.
                        press(form, Shared_RoleSetupForm::kRevokeAllCommand);
                        // One task replaces three, so the save has to drop the old rows and must
                        // not merely overwrite the first.
                        grant(form, { "PROCESS_INVOICES" });
                        press(form, Shared_RoleSetupForm::kSaveCommand);
                        afterEach.push_back(roleTasks(database, "3"));
                        // Up to five.
                        edit();
                        // These four join PROCESS_INVOICES, which the role holds from the save
                        // before, to make five.
                        grant(form, { "VIEW_INVOICES", "PROCESS_RETURNS", "VIEW_RETURNS", "PROCESS_LAYAWAYS" });
                        press(form, Shared_RoleSetupForm::kSaveCommand);
                        afterEach.push_back(roleTasks(database, "3"));
                        // None.
                        edit();
                        // Saving a role without any right is allowed, and it must leave no row
                        // behind for it.
                        press(form, Shared_RoleSetupForm::kRevokeAllCommand);
                        press(form, Shared_RoleSetupForm::kSaveCommand);
                        afterEach.push_back(roleTasks(database, "3"));
                        // Changes then Cancel.
                        edit();
                        form.getNameField().setText(u"CHANGED");
                        // Grants everything while the stored role has no rights, so a Cancel that
                        // wrote anything would show up as rows in the last reading.
                        press(form, Shared_RoleSetupForm::kGrantAllCommand);
                        press(form, Shared_RoleSetupForm::kCancelCommand);
                        afterEach.push_back(roleTasks(database, "3"));
                    },
                });
    EXPECT_EQ(shownTasks, (Lines { "VIEW_REPORTS", "PROCESS_PAYROLL", "PROCESS_USERROLES" }));
    EXPECT_FALSE(heldTaskOffered) << "a task the role holds is not offered";
    // One reading per edit: one task, five tasks, none after revoking all, and still none after
    // Cancel.
    EXPECT_EQ(afterEach,
        (std::vector<Lines> { { "PROCESS_INVOICES" },
            { "PROCESS_INVOICES", "VIEW_INVOICES", "PROCESS_RETURNS", "VIEW_RETURNS", "PROCESS_LAYAWAYS" }, {}, {} }));
    EXPECT_EQ(fieldOf(database, u"userroles", u"identityroleid", "3", u"rolename", 1), "DAY");
    EXPECT_EQ(countRows(database, u"userroles", nullptr, ""), 2) << "no role was added";
    EXPECT_EQ(roleTasks(database, "9"), (Lines { "VIEW_PAYROLL" }));
    // Neither the saves nor the Cancel with changes pending may raise a box.
    EXPECT_TRUE(boxes().empty());
}

// A form shown without the role's stored rights would take them all away at its save.
TEST_P(RoleSetupTest, ARoleWhoseRightsCannotBeReadIsNotOpenedForEditing)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    vokDatabase& database = db.database();
    ASSERT_TRUE(addRole(database, "3", "DAY", { "VIEW_REPORTS", "PROCESS_PAYROLL" }));
    Shared_RoleSetup dialog(0);
    Shared_RoleSetupList& list = dialog.getList();
    Shared_RoleSetupForm& form = dialog.getForm();
    Lines shownTasks;
    std::string shownName;
    run(dialog, {
                    [&] {
                        ASSERT_EQ(list.getGrid().findRow(u"rolename", u"DAY", 1), 1);
                        // The argument picks which look-up from here on is refused, and 0 switches
                        // the refusal off. It is set directly before the edit command so that the
                        // reading of the rights is the one it meets.
                        db.refuseLookUp(1);
                        press(list, Shared_RoleSetupList::kEditCommand);
                        db.refuseLookUp(0);
                        // Read after the refused edit. The name must still be empty, since a
                        // filled form could be saved and would then store an empty set of rights.
                        shownName = form.getNameField().getText().toUtf8();
                        shownTasks = items(form.getRoleList());
                    },
                });
    // Shows that the refusal was really met; without it the test could not tell a handled failure
    // from one that never came.
    EXPECT_TRUE(db.lookUpRefused());
    EXPECT_EQ(boxes(),
        (Lines { "Database Error: The role's permissions could not be read.\n\nTable userrole_attributes cannot be read." }));
    EXPECT_EQ(shownName, "") << "the form was not filled";
    EXPECT_TRUE(shownTasks.empty());
    EXPECT_EQ(roleTasks(database, "3"), (Lines { "VIEW_REPORTS", "PROCESS_PAYROLL" }));
}

// A role name cut to its column could become another role's name.
TEST_P(RoleSetupTest, ANameLongerThanItsColumnIsNamedAndNothingIsWrittenOneThatFitsIsKeptWhole)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    vokDatabase& database = db.database();
    const std::u16string fits = u"DAY SHIFT SUPERVISOR EAST"; // 25 characters, the column's width
    ASSERT_EQ(fits.size(), 25u);
    ASSERT_TRUE(addRole(database, "3", "DAY", { "VIEW_REPORTS" }));
    // Read before the dialog opens, as the starting point for the number that the one accepted
    // role must get.
    const std::string counter = fieldOf(database, u"identitykeys", u"keyname", "IDENTITYROLEID", u"keyvalue");
    Shared_RoleSetup dialog(0);
    Shared_RoleSetupList& list = dialog.getList();
    Shared_RoleSetupForm& form = dialog.getForm();
    std::vector<std::string> cards;
    run(dialog, {
                    [&] {
                        // A new role and the stored one, each under a name one character too long.
                        press(list, Shared_RoleSetupList::kNewCommand);
                        // The added S makes 26 characters, one more than the column takes.
                        form.getNameField().setText((fits + u"S").c_str());
                        grant(form, { "VIEW_PAYROLL" });
                        press(form, Shared_RoleSetupForm::kSaveCommand);
                        cards.push_back(dialog.getController().getCurrentCardName().toUtf8());
                        // The second entry of cards is the text of the name field and not a card
                        // name: the refused entry must stay whole on the form.
                        cards.push_back(form.getNameField().getText().toUtf8());
                        // The refused save left the form open, so the test has to go back to the
                        // list before it can edit the stored role.
                        press(form, Shared_RoleSetupForm::kCancelCommand);
                        ASSERT_EQ(list.getGrid().findRow(u"rolename", u"DAY", 1), 1);
                        press(list, Shared_RoleSetupList::kEditCommand);
                        form.getNameField().setText((fits + u"S").c_str());
                        press(form, Shared_RoleSetupForm::kSaveCommand);
                        cards.push_back(dialog.getController().getCurrentCardName().toUtf8());
                        press(form, Shared_RoleSetupForm::kCancelCommand);
                        // Exactly as long as the column, a new role is stored whole.
                        press(list, Shared_RoleSetupList::kNewCommand);
                        form.getNameField().setText(fits.c_str());
                        // No task was granted this time, so a new role is accepted with a name
                        // alone.
                        press(form, Shared_RoleSetupForm::kSaveCommand);
                        cards.push_back(dialog.getController().getCurrentCardName().toUtf8());
                    },
                });
    const std::string refused = "Invalid entry: The field \"Role Name\" takes a text of at most 25 characters.";
    // Two refusals give two boxes, one for the new role and one for the stored one. The third save
    // adds none.
    EXPECT_EQ(boxes(), (Lines { refused, refused }));
    EXPECT_EQ(cards, (Lines { "FormView", vokString((fits + u"S").c_str()).toUtf8(), "FormView", "ListView" }));
    // Only one of the two attempts at a new role succeeded, so the counter may have moved by just
    // one.
    const std::string next = std::to_string(vokString::fromUtf8(counter).toInt() + 1);
    EXPECT_EQ(fieldOf(database, u"identitykeys", u"keyname", "IDENTITYROLEID", u"keyvalue"), next)
        << "the refused new role drew no number";
    EXPECT_EQ(fieldOf(database, u"userroles", u"identityroleid", "3", u"rolename", 1), "DAY");
    EXPECT_EQ(fieldOf(database, u"userroles", u"identityroleid", next, u"rolename", 1), vokString(fits.c_str()).toUtf8());
    // DAY and the one accepted role.
    EXPECT_EQ(countRows(database, u"userroles", nullptr, ""), 2);
    EXPECT_EQ(roleTasks(database, "3"), (Lines { "VIEW_REPORTS" }));
}

TEST_P(RoleSetupTest, DeletingARoleTakesItsRightsWithItAndNoKeepsBoth)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    vokDatabase& database = db.database();
    ASSERT_TRUE(addRole(database, "3", "DAY", { "VIEW_REPORTS", "PROCESS_PAYROLL" }));
    ASSERT_TRUE(addRole(database, "9", "OTHER", { "VIEW_PAYROLL" }));
    Shared_RoleSetup dialog(0);
    Shared_RoleSetupList& list = dialog.getList();
    int rolesAfterNo = -1;
    int rightsAfterNo = -1;
    // The answers are queued before the dialog runs, because the questions come up inside its
    // steps. They are used in order, so the first deletion gets No and the second Yes.
    m_boxes.pushAnswer(plat::IDNO);
    m_boxes.pushAnswer(plat::IDYES);
    run(dialog, {
                    [&] {
                        ASSERT_EQ(list.getGrid().findRow(u"rolename", u"DAY", 1), 1);
                        press(list, Shared_RoleSetupList::kDeleteCommand);
                        // Counted between the two deletions, as the final tables could not show
                        // whether the No alone had already removed something.
                        rolesAfterNo = countRows(database, u"userroles", nullptr, "");
                        rightsAfterNo = static_cast<int>(roleTasks(database, "3").size());
                        // Found again so that the second deletion does not depend on the refused
                        // one having kept the current row.
                        ASSERT_EQ(list.getGrid().findRow(u"rolename", u"DAY", 1), 1);
                        press(list, Shared_RoleSetupList::kDeleteCommand);
                    },
                });
    EXPECT_EQ(rolesAfterNo, 2);
    EXPECT_EQ(rightsAfterNo, 2);
    EXPECT_EQ(countRows(database, u"userroles", nullptr, ""), 1);
    // fieldOf is expected to give "(none)" when no row matches, which tells a missing role from
    // one with an empty name.
    EXPECT_EQ(fieldOf(database, u"userroles", u"identityroleid", "3", u"rolename", 1), "(none)");
    EXPECT_TRUE(roleTasks(database, "3").empty());
    EXPECT_EQ(roleTasks(database, "9"), (Lines { "VIEW_PAYROLL" }));
    Lines asked = boxes();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "Confirm Deletion: Are you sure you want to delete the selected record?");
}

// A deletion that fails at the rights takes the role's row back with them: both stay, and so does
// the role in the list.
TEST_P(RoleSetupTest, ADeletionFailingAtTheRightsKeepsTheRoleWithThem)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    vokDatabase& database = db.database();
    ASSERT_TRUE(addRole(database, "3", "DAY", { "VIEW_REPORTS", "PROCESS_PAYROLL" }));
    Shared_RoleSetup dialog(0);
    Shared_RoleSetupList& list = dialog.getList();
    bool listed = false;
    m_boxes.pushAnswer(plat::IDYES);
    run(dialog, {
                    [&] {
                        // The row is made current before the refusal is armed, so the count of
                        // look-ups starts with the deletion itself.
                        ASSERT_EQ(list.getGrid().findRow(u"rolename", u"DAY", 1), 1);
                        // The role's row is the first look-up, its rights the second.
                        db.refuseLookUp(2);
                        press(list, Shared_RoleSetupList::kDeleteCommand);
                        // Switched off before the list and the tables are read again, so that
                        // these checks cannot be refused themselves.
                        db.refuseLookUp(0);
                        listed = list.getGrid().findRow(u"rolename", u"DAY", 1) == 1;
                    },
                });
    EXPECT_TRUE(db.lookUpRefused());
    EXPECT_TRUE(listed);
    // The role's row was reached before the rights failed, so finding it here means that its
    // deletion was undone.
    EXPECT_EQ(fieldOf(database, u"userroles", u"identityroleid", "3", u"rolename", 1), "DAY");
    EXPECT_EQ(roleTasks(database, "3"), (Lines { "VIEW_REPORTS", "PROCESS_PAYROLL" }));
    Lines asked = boxes();
    // The first box is the question whether to delete and the second is the error.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], "Database Error: Error deleting the role.\n\nTable userrole_attributes cannot be read.");
}

// The dialog can also serve as a picker. It is run twice, first with no role to pick and then with
// two, and the key it hands back is the role's number as text.
TEST_P(RoleSetupTest, InSelectionModeSelectHandsBackTheRoleNumber)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    Shared_RoleSetup empty(1);
    run(empty, { [&] {
        EXPECT_EQ(empty.getList().getButton(Shared_RoleSetupList::kSelectCommand).isVisible(), 1);
        // There is no row to pick, so this must show a box and leave the key empty. The dialog is
        // then closed by the last step of run.
        empty.getList().selectRecord();
    } });
    EXPECT_EQ(boxes(), (Lines { "No record selected: Please select a record first!" }));
    EXPECT_EQ(empty.getSelectedKey().toUtf8(), "");

    // Added before the second dialog is built, so that its list contains them.
    ASSERT_TRUE(addRole(db.database(), "3", "DAY", {}));
    ASSERT_TRUE(addRole(db.database(), "9", "OTHER", {}));
    Shared_RoleSetup picker(1);
    run(picker, { [&] {
        ASSERT_EQ(picker.getList().getGrid().findRow(u"rolename", u"OTHER", 1), 1);
        // A click count of 2 is all that is set: a double click on the list has to act like its
        // Select command for the current row.
        MouseEvent doubleClick;
        doubleClick.clickCount = 2;
        picker.getList().mouseClicked(doubleClick);
    } });
    EXPECT_TRUE(picker.isClosed());
    // OTHER is picked instead of the first role added, so a dialog that handed back the first row
    // would fail.
    EXPECT_EQ(picker.getSelectedKey().toUtf8(), "9");
}

// Without the application's tasks the form has none to offer: it says so, and the rights a role
// holds are still shown and kept.
TEST_P(RoleSetupTest, TasksThatCannotBeReadAreSaidAndTheHeldRightsStay)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    vokDatabase& database = db.database();
    ASSERT_TRUE(addRole(database, "3", "DAY", { "VIEW_REPORTS" }));
    Shared_RoleSetup dialog(0);
    Shared_RoleSetupList& list = dialog.getList();
    Shared_RoleSetupForm& form = dialog.getForm();
    Lines offered;
    Lines held;
    run(dialog, {
                    [&] {
                        // Compare the test where the rights themselves cannot be read and the form
                        // is not filled. Here the rights are known and just the choice of further
                        // tasks is missing, so editing goes on.
                        ASSERT_EQ(list.getGrid().findRow(u"rolename", u"DAY", 1), 1);
                        // The role's rights are the first look-up, the tasks the second.
                        db.refuseLookUp(2);
                        press(list, Shared_RoleSetupList::kEditCommand);
                        db.refuseLookUp(0);
                        offered = items(form.getAvailableList());
                        held = items(form.getRoleList());
                        // Saves with an empty available list. The rights must be written from the
                        // role's own list, or this would take VIEW_REPORTS away.
                        press(form, Shared_RoleSetupForm::kSaveCommand);
                    },
                });
    EXPECT_TRUE(db.lookUpRefused());
    EXPECT_EQ(boxes(), (Lines { "Database Error: The permissions could not be read.\n\nTable application_tasks cannot be read." }));
    EXPECT_TRUE(offered.empty());
    EXPECT_EQ(held, (Lines { "VIEW_REPORTS" }));
    EXPECT_EQ(roleTasks(database, "3"), (Lines { "VIEW_REPORTS" }));
}

// A role's row and its rights are one unit: a file write that fails anywhere in a save of a new
// role leaves both tables as before and the form open with what was typed; one that answers
// success stored the role with all of its rights.
TEST_P(RoleSetupTest, ASaveFailingAtAnyWriteStoresTheRoleWithAllItsRightsOrNothing)
{
    // On the other engines the test ends here as skipped, since a fault in a file write has a
    // meaning only for the file engine.
    if (GetParam() != Engine::File)
        GTEST_SKIP() << "the file engine's writes are swept";
    // Counts the runs in which the save reported a failure; it is declared outside the sweep
    // because the body below runs anew for each fault.
    int failures = 0;
    testing_support::sweepFaults(testing_support::kFailOnce, plat::FaultOperations::Write, [&](testing_support::FaultRun& fault) {
        // Each run gets a database of its own, so what an earlier fault left behind cannot reach
        // the next one.
        BusinessDatabase db(GetParam());
        VOKGAS_REQUIRE_DATABASE(db);
        vokDatabase& database = db.database();
        ASSERT_TRUE(addRole(database, "3", "DAY", { "VIEW_REPORTS" }));
        // Puts role names and task names into one sorted list, so a single comparison covers both
        // tables whatever the row order. It does not tell which role holds a task.
        auto stored = [&] {
            Lines all = columnOf(database, u"userroles", nullptr, "", u"rolename");
            for (const std::string& task : columnOf(database, u"userrole_attributes", nullptr, "", u"application_task_name"))
                all.push_back(task);
            std::sort(all.begin(), all.end());
            return all;
        };
        const Lines before = stored();
        Shared_RoleSetup dialog(0);
        Shared_RoleSetupForm& form = dialog.getForm();
        std::string typedAfter;
        run(dialog, {
                        [&] {
                            press(dialog.getList(), Shared_RoleSetupList::kNewCommand);
                            form.getNameField().setText(u"NIGHT");
                            grant(form, { "VIEW_REPORTS", "PROCESS_PAYROLL" });
                            // Only the save runs under the fault. Opening the form and granting
                            // the tasks must work, or there would be nothing to save.
                            fault.underFault([&] { press(form, Shared_RoleSetupForm::kSaveCommand); });
                            typedAfter = form.getNameField().getText().toUtf8();
                        },
                    });
        Lines asked = boxes();
        // No box means that the save claimed success, even if a fault struck on the way.
        // Everything must then be stored.
        if (asked.empty()) {
            // VIEW_REPORTS stands twice, once for DAY and once for NIGHT. A single one would mean
            // that the new role lost a right.
            EXPECT_EQ(stored(), (Lines { "DAY", "NIGHT", "PROCESS_PAYROLL", "VIEW_REPORTS", "VIEW_REPORTS" }));
            // Leaves this run only; the sweep goes on with the next fault.
            return;
        }
        ++failures;
        // With DAY and its one task seeded, before is DAY, VIEW_REPORTS. A NIGHT without its
        // rights, or rights without their role, would differ from that.
        EXPECT_EQ(stored(), before) << asked.back();
        EXPECT_EQ(typedAfter, "NIGHT") << "the form keeps what was typed";
    });
    // At least one fault must have made the save fail. Otherwise the runs would all have taken the
    // success branch and the undoing would remain untested.
    EXPECT_GT(failures, 0);
}

// Runs each TEST_P above once per engine. The write sweep is listed for the other engines too and
// reports itself as skipped there.
INSTANTIATE_TEST_SUITE_P(Engines, RoleSetupTest, testing::ValuesIn(allEngines()), engineName);
