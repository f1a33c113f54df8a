/*
 * Drives the main window through logins and logouts and compares the window, the application
 * object and the database with expected values. A typical test prepares rows, builds a mainFrame
 * and hands run() a list of steps: one step acts, a later one copies the resulting state into
 * locals, which are checked once run() has returned. The current user lives in the global
 * theApplication, not in the frame, so it can outlast a frame. The tests on older databases open
 * no window and call the credential check directly, before and after a schema rebuild.
 */
#include "ShellTestSupport.h"

#include "common/UserPasswords.h"
#include "data/vokDb.h"
#include "framework/DateHelpers.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokDatabase.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "schema/DatabaseSchema.h"
#include "shell/CommandIds.h"
#include "shell/LoginCheck.h"
#include "shell/Shared_ChangePassword.h"
#include "shell/Startup.h"
#include "support/SeededDatabase.h"
#include "support/UserRows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// GetParam() names the database engine of the current run. The tests build their own database and
// frame, so the fixture itself holds only helpers for looking at the state and for answering the
// password dialog.
class LoginTest : public ShellEngineTest {
protected:
    // A copy of plain values taken at one moment. Tests keep several of them, because later steps
    // go on changing the frame and the current user before anything is compared.
    struct Seen {
        int loggedIn { 0 };
        std::string card;
        bool menuBar { false };
        std::string userName;
        std::string employeeNumber;
        Lines rights;
        std::string punchButton;
        std::string status;
    };

    // Gathers from two places: the frame gives the login state, card, menu, button and status
    // text, while theApplication gives the user, employee number and rights. It must be called
    // inside a step to catch a state that a later step changes.
    static Seen seen(mainFrame& frame)
    {
        Seen state;
        state.loggedIn = frame.isLoggedIn();
        state.card = frame.getCardPanel().getCurrentCardName().toUtf8();
        // The menu is asked of the window handle, so this tells whether a menu is really attached
        // to the window, whatever the frame believes.
        state.menuBar = plat::GetMenu(frame.getHandle()) != nullptr;
        state.userName = theApplication.getUserName().toUtf8();
        state.employeeNumber = theApplication.getEmployeeNumber().toUtf8();
        for (const vokString& right : theApplication.getRights())
            state.rights.push_back(right.toUtf8());
        state.punchButton = frame.getToolBar().getButtonText(command::kPunchInOut).toUtf8();
        state.status = frame.getStatusBar().getRightText().toUtf8();
        return state;
    }

    // Answers the change-password dialog that is open: the three passwords, then Enter.
    void answerPasswordChange(const vokString& current, const vokString& fresh, const vokString& confirmation)
    {
        // The lookup is by type, so a different window on top gives null. The assertion then
        // leaves only this helper, before the null pointer is used; the steps that follow in the
        // test still run.
        auto* dialog = topWindow<Shared_ChangePassword>();
        ASSERT_NE(dialog, nullptr) << "the change-password dialog is open";
        dialog->getCurrentPasswordField().setText(current);
        dialog->getNewPasswordField().setText(fresh);
        dialog->getConfirmationField().setText(confirmation);
        // Enter submits all three fields at once, so they are filled first. A wrong current
        // password leaves the dialog open, which is why a test may answer the same dialog a second
        // time.
        m_driver.pressKey(plat::VK_RETURN);
    }
};

// Compared as a whole with the recorded box, so the line break after "many" and the two full stops
// before "See" are part of the expectation.
const char kRoleText[] = "User is not assigned a role: Your administrator did not assign you a user role. You will "
                         "not be able to access many\nof the application components without first being assigned a "
                         "security role.. See your administrator.";

}

// Runs a table of logins, accepted and refused, through one common body. A new rule of the login
// needs only a new row, as long as its effect shows in the fields of Case.
TEST_P(LoginTest, EachCaseLogsInOrRefusesWithItsMessage)
{
    using SetUp = std::function<void(vokDatabase&)>;
    // Returns a set-up function rather than running it, so that it can be applied later to the
    // database of its own case. Capturing the bare pointer is enough because the passwords passed
    // in are string literals, which live as long as the program.
    auto admin = [](const char16_t* password) {
        return [password](vokDatabase& database) { ASSERT_EQ(storeAdminPassword(database, u"ADMIN", password), 1); };
    };
    // The values of an employee are number, name, password, active flag, role number and
    // punched-in flag. Trailing ones may be left out: NOROLE gives only three and is still
    // expected to log in, so the default is active and without a role.
    auto staff = [](vokDatabase& database) {
        ASSERT_TRUE(addRole(database, "4", "Clerks", { "VIEW_REPORTS", "PROCESS_PAYROLL" }));
        // The only employee here whose last flag is "Y", and so the only case that expects the
        // button to offer punching out.
        ASSERT_TRUE(addEmployee(database, { "7", "JO", "Pw7", "Y", "4", "Y" }));
        ASSERT_TRUE(addEmployee(database, { "8", "OLD", "Pw8", "N", "4" }));
        // Two active employees share a name and differ in password and role. The password has to
        // select the row: "Second" must give number 11 with no rights, not number 10 with the
        // rights of role 4.
        ASSERT_TRUE(addEmployee(database, { "10", "SAM", "First", "Y", "4" }));
        ASSERT_TRUE(addEmployee(database, { "11", "SAM", "Second", "Y" }));
        ASSERT_TRUE(addEmployee(database, { "12", "NOROLE", "Pw12" }));
        // An empty stored password must not match an empty typed one; the login is refused like a
        // wrong password.
        ASSERT_TRUE(addEmployee(database, { "13", "EMPTY", "" }));
        ASSERT_TRUE(addEmployee(database, { "14", "RETIRED", "Pw14", "N" }));
    };
    // One text serves a wrong password, an inactive employee, an unknown name and an empty
    // password, so the message does not tell which of them applied. A refused ADMIN gets a
    // different one.
    const std::string invalidUser = "Error looking up user profile.: Invalid user name and/or password.";
    // The expected result of one login. After a refusal the user name, employee number and rights
    // are expected empty, since nobody may have become current.
    struct Case {
        const char* name;
        SetUp setUp;
        const char16_t* userName;
        const char16_t* password;
        int loggedIn;
        Lines boxes;
        std::string userNameAfter;
        std::string employeeNumber;
        Lines rights;
        std::string punchButton;
    };
    // The ADMIN rows fix how input is read: "  admin " is accepted and kept as "admin", trimmed
    // but not changed in case, while the password is compared exactly, so "admin1" and "Admin1 "
    // both fail. ADMIN has employee number "0" and no rights, yet gets no message about a missing
    // role.
    const Case cases[] = {
        { "ADMIN with the stored password", admin(u"Admin1"), u"ADMIN", u"Admin1", 1, {}, "ADMIN", "0", {},
            "LBL_Punch_In" },
        { "admin typed in lower case with blanks", admin(u"Admin1"), u"  admin ", u"Admin1", 1, {}, "admin", "0", {},
            "LBL_Punch_In" },
        { "ADMIN with a wrong password", admin(u"Admin1"), u"ADMIN", u"admin1", 0, { ": Invalid Password" }, "", "",
            {}, "LBL_Punch_In" },
        { "a password with a blank more", admin(u"Admin1"), u"ADMIN", u"Admin1 ", 0, { ": Invalid Password" }, "", "",
            {}, "LBL_Punch_In" },
        { "the fallback once a password is stored", admin(u"Admin1"), u"ADMIN", u"QUILT", 0,
            { ": Invalid Password" }, "", "", {}, "LBL_Punch_In" },
        { "a legacy scrambled ADMIN row",
            [](vokDatabase& database) { ASSERT_TRUE(addLegacyAdmin(database, "Old1")); }, u"ADMIN", u"Old1", 1, {},
            "ADMIN", "0", {}, "LBL_Punch_In" },
        { "another password on a legacy row",
            [](vokDatabase& database) { ASSERT_TRUE(addLegacyAdmin(database, "Old1")); }, u"ADMIN", u"QUILT", 0,
            { ": Invalid Password" }, "", "", {}, "LBL_Punch_In" },
        { "an employee with the role's rights", staff, u"JO", u"Pw7", 1, {}, "JO", "7",
            { "VIEW_REPORTS", "PROCESS_PAYROLL" }, "LBL_Punch_Out" },
        { "an employee with a wrong password", staff, u"JO", u"pw7", 0, { invalidUser }, "", "", {}, "LBL_Punch_In" },
        { "an inactive employee", staff, u"OLD", u"Pw8", 0, { invalidUser }, "", "", {}, "LBL_Punch_In" },
        { "an inactive employee alone with the name", staff, u"RETIRED", u"Pw14", 0, { invalidUser }, "", "", {},
            "LBL_Punch_In" },
        { "the first of two employees with one name", staff, u"SAM", u"First", 1, {}, "SAM", "10",
            { "VIEW_REPORTS", "PROCESS_PAYROLL" }, "LBL_Punch_In" },
        { "the second of two employees with one name", staff, u"SAM", u"Second", 1, { kRoleText }, "SAM", "11", {},
            "LBL_Punch_In" },
        { "an employee without a role", staff, u"NOROLE", u"Pw12", 1, { kRoleText }, "NOROLE", "12", {},
            "LBL_Punch_In" },
        { "an employee without a password", staff, u"EMPTY", u"", 0, { invalidUser }, "", "", {}, "LBL_Punch_In" },
        { "an unknown user", staff, u"NOBODY", u"Pw7", 0, { invalidUser }, "", "", {}, "LBL_Punch_In" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new database for each case keeps the rows of one set-up out of the next. It is
        // declared ahead of the frame, so the frame is destroyed first and never outlives the
        // database.
        BusinessDatabase db(GetParam());
        VOKGAS_REQUIRE_DATABASE(db);
        c.setUp(db.database());
        mainFrame frame;
        Seen after;
        // The login and the look at its result are separate steps, so the state is read after the
        // login step has ended.
        run(frame, { [&] { logIn(frame, c.userName, c.password); }, [&] { after = seen(frame); } });
        // Compares number, order and text of the boxes; an empty list means that the login must
        // not have shown a box.
        EXPECT_EQ(newBoxes(), c.boxes);
        EXPECT_EQ(after.loggedIn, c.loggedIn);
        EXPECT_EQ(after.card, c.loggedIn ? "Main" : "Login");
        EXPECT_EQ(after.menuBar, c.loggedIn == 1);
        EXPECT_EQ(after.userName, c.userNameAfter);
        EXPECT_EQ(after.employeeNumber, c.employeeNumber);
        EXPECT_EQ(after.rights, c.rights);
        EXPECT_EQ(after.punchButton, c.punchButton);
        // The name is followed by two blanks, for example "Logged In as JO  ". After a refusal the
        // status text must be empty.
        EXPECT_EQ(after.status, c.loggedIn ? "Logged In as " + c.userNameAfter + "  " : "");
        // The application object outlives the frame of this case. Without this, the name and
        // rights of a successful login would still be there when the next case expects a refusal
        // to leave them empty.
        theApplication.clearCurrentUser();
    }
}

// Covers both tables that hold passwords, adminlogin and employee, in one run with a logout
// between the two logins. The plain login results are checked elsewhere; here the stored columns
// matter.
TEST_P(LoginTest, LegacyRowsAreRewrittenAsHashesAtTheirFirstLogin)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    vokDatabase& database = db.database();
    ASSERT_TRUE(addLegacyAdmin(database, "Old1"));
    ASSERT_TRUE(addEmployee(database, { "7", "JO", "Pw7" }));
    mainFrame frame;
    run(frame, { [&] { logIn(frame, u"ADMIN", u"Old1"); }, [&] { send(frame, command::kLogout); },
        [&] { logIn(frame, u"JO", u"Pw7"); } });
    EXPECT_EQ(frame.isLoggedIn(), 1);
    EXPECT_EQ(firstRowField(database, u"adminlogin", u"userpassword"), "");
    // rfind with start position 0 can match only at the beginning, so a result of 0 means "starts
    // with". Only the prefix is compared, because an Argon2 hash contains a salt and its full text
    // cannot be predicted.
    EXPECT_EQ(firstRowField(database, u"adminlogin", u"passwordhash").rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(fieldOf(database, u"employee", u"identityemployeeno", "7", u"userpassword", 1), "");
    EXPECT_EQ(fieldOf(database, u"employee", u"identityemployeeno", "7", u"passwordhash", 1).rfind("$argon2id$", 0), 0u);
    // A hash of the right form could still be of the wrong text, so the old password is checked
    // against the rewritten row as well.
    EXPECT_EQ(checkAdminPassword(database, u"Old1"), PasswordCheck::Match);
}

// After a login the missing setup is asked for, once for each part that is missing, and not
// again once it exists.
TEST_P(LoginTest, ALoginAsksForTheMissingTaxCodesAndEmployees)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    vokDatabase& database = db.database();
    // JO gets a role because a login without one brings up the role message, which would then
    // appear among the boxes compared below.
    ASSERT_TRUE(addRole(database, "1", "CLERK", { "VIEW_REPORTS" }));
    ASSERT_TRUE(addEmployee(database, { "7", "JO", "Pw7", "Y", "1" }));
    registerCommandHandlers(commandRegistry());
    const Lines employeesOnly = { "Tax code setup: Would you like to setup your tax rates now?" };
    mainFrame frame;
    Lines first;
    Lines second;
    run(frame, { [&] {
        // The answer is queued before the login, since the question comes up while the login is
        // running. The second login queues none, as no question is expected there.
        m_boxes.pushAnswer(plat::IDNO);
        logIn(frame, u"JO", u"Pw7");
    },
        [&] {
            // Takes the boxes of the first login before the second begins, so that the later call
            // returns only what the second login added.
            first = newBoxes();
            send(frame, command::kLogout);
            // The tax code is added while the program is running and logged out. The second login
            // can stay silent only if it looks at the table again instead of remembering the first
            // answer.
            ScopedRecordset taxCodes(database);
            ASSERT_TRUE(taxCodes.openEmpty(u"taxcodes"));
            ASSERT_TRUE(taxCodes.addRow());
            ASSERT_TRUE(taxCodes.setField(u"identitysalestaxno", u"1"));
            ASSERT_TRUE(taxCodes.setField(u"taxname", u"STATE"));
            ASSERT_TRUE(taxCodes.setField(u"taxpercent", u"6"));
            ASSERT_TRUE(taxCodes.update());
            logIn(frame, u"JO", u"Pw7");
        },
        [&] { second = newBoxes(); } });
    EXPECT_EQ(first, employeesOnly) << "an active employee exists, so only the tax codes are asked for";
    EXPECT_EQ(second, Lines {}) << "with a tax code and an employee nothing is asked";
    EXPECT_EQ(frame.isLoggedIn(), 1);
}

// No ADMIN password is stored here, which is the condition for the fallback to be accepted at all.
// Accepting it opens the password change instead of logging in, and once a new password is stored
// the fallback is refused.
TEST_P(LoginTest, TheFallbackLeadsIntoThePasswordChangeAndTheMainCardOnlyAfterANewPassword)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    vokDatabase& database = db.database();
    mainFrame frame;
    Seen cancelled;
    Seen changed;
    Seen refused;
    Seen again;
    // Starts with a text that the field must not contain, so the later comparison with an empty
    // string cannot pass if the first step did not run.
    std::string passwordShown = "unset";
    run(frame,
        {
            [&] { passwordShown = frame.getLoginPanel().getPasswordField().getText().toUtf8(); },
            [&] { logIn(frame, u"ADMIN", u"QUILT"); },
            // The forced change, cancelled: no login, nobody is current.
            [&] {
                // Confirms that the forced dialog is open before Escape is pressed; otherwise a
                // login that was simply refused would look the same as a cancelled change.
                ASSERT_NE(topWindow<Shared_ChangePassword>(), nullptr);
                m_driver.pressKey(plat::VK_ESCAPE);
            },
            [&] { cancelled = seen(frame); },
            [&] { logIn(frame, u"ADMIN", u"QUILT"); },
            // The dialog asks for the fallback as the current password.
            [&] { answerPasswordChange(u"WRONG", u"N3w pass", u"N3w pass"); },
            [&] { answerPasswordChange(u"QUILT", u"N3w pass", u"N3w pass"); },
            [&] { changed = seen(frame); },
            [&] { send(frame, command::kLogout); },
            [&] { logIn(frame, u"ADMIN", u"QUILT"); },
            [&] { refused = seen(frame); },
            [&] { logIn(frame, u"ADMIN", u"N3w pass"); },
            [&] { again = seen(frame); },
        });
    EXPECT_EQ(passwordShown, "") << "the fallback is never filled in";
    EXPECT_EQ(cancelled.loggedIn, 0);
    EXPECT_EQ(cancelled.card, "Login");
    EXPECT_FALSE(cancelled.menuBar);
    EXPECT_EQ(cancelled.userName, "");
    // This state was taken right after the dialog was answered, with no further login. The
    // successful change therefore completes the waiting login by itself.
    EXPECT_EQ(changed.loggedIn, 1);
    EXPECT_EQ(changed.card, "Main");
    EXPECT_EQ(refused.loggedIn, 0);
    EXPECT_EQ(again.loggedIn, 1);
    // Three boxes in the order of the steps: the wrong current password, the successful change,
    // and the fallback tried after the logout. The cancelled dialog and the last login add none.
    EXPECT_EQ(newBoxes(),
        (Lines { ": Invalid password. Please re-enter your old password.",
            "Password change confirmed: Your password has now been changed.\nThe new password will become effective "
            "on your next login.",
            ": Invalid Password" }));
    EXPECT_EQ(checkAdminPassword(database, u"N3w pass"), PasswordCheck::Match);
}

// The value in the ini file replaces the built-in fallback rather than adding a second one. The
// key is deleted after the run by writing a null value, so that the setting does not stay behind
// for other tests.
TEST_P(LoginTest, TheFallbackPasswordIsASettingOfTheIniFile)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    std::optional<plat::HostPath> folder = plat::mapPath(u"c:\\vokgas");
    ASSERT_TRUE(folder);
    // Maps the program's Windows path to a folder of the host and creates it before the profile is
    // written. A folder that already exists is no error.
    std::filesystem::create_directories(folder->path);
    ASSERT_TRUE(plat::WritePrivateProfileStringW(u"LOGIN", u"FallbackAdminPassword", u"Lantern", kApplicationIniPath));
    mainFrame frame;
    bool dialogOpened = false;
    run(frame, { [&] { logIn(frame, u"ADMIN", u"QUILT"); },
                   [&] {
                       dialogOpened = topWindow<Shared_ChangePassword>() != nullptr;
                       logIn(frame, u"ADMIN", u"Lantern");
                   },
                   [&] {
                       dialogOpened = topWindow<Shared_ChangePassword>() != nullptr;
                       // Cancels the password change that "Lantern" opened, which is why nobody is
                       // logged in at the end although the fallback was accepted.
                       m_driver.pressKey(plat::VK_ESCAPE);
                   } });
    (void)plat::WritePrivateProfileStringW(u"LOGIN", u"FallbackAdminPassword", nullptr, kApplicationIniPath);
    EXPECT_TRUE(dialogOpened);
    // The single box belongs to "QUILT", refused although no ADMIN password is stored. "Lantern"
    // brings up the dialog and no box.
    EXPECT_EQ(newBoxes(), (Lines { ": Invalid Password" }));
    EXPECT_EQ(frame.isLoggedIn(), 0);
}

// The two employees are opposites in role and punch flag, so whatever the first login leaves
// behind would show in the second.
TEST_P(LoginTest, LogoutForgetsTheUserAndTheNextLoginGetsOnlyItsOwnRights)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    vokDatabase& database = db.database();
    ASSERT_TRUE(addRole(database, "4", "Clerks", { "VIEW_REPORTS" }));
    ASSERT_TRUE(addEmployee(database, { "7", "JO", "Pw7", "Y", "4", "Y" }));
    ASSERT_TRUE(addEmployee(database, { "12", "NOROLE", "Pw12", "Y", "", "N" }));
    mainFrame frame;
    Seen first;
    Seen out;
    Seen second;
    std::string userField;
    std::string passwordField;
    run(frame, {
                   [&] { logIn(frame, u"JO", u"Pw7"); },
                   [&] { first = seen(frame); },
                   [&] { send(frame, command::kLogout); },
                   [&] {
                       out = seen(frame);
                       userField = frame.getLoginPanel().getUserNameField().getText().toUtf8();
                       passwordField = frame.getLoginPanel().getPasswordField().getText().toUtf8();
                   },
                   [&] { logIn(frame, u"NOROLE", u"Pw12"); },
                   [&] { second = seen(frame); },
               });
    EXPECT_EQ(first.rights, (Lines { "VIEW_REPORTS" }));
    EXPECT_EQ(first.punchButton, "LBL_Punch_Out");
    EXPECT_EQ(out.loggedIn, 0);
    EXPECT_EQ(out.card, "Login");
    EXPECT_FALSE(out.menuBar);
    EXPECT_EQ(out.userName, "");
    EXPECT_EQ(out.employeeNumber, "");
    EXPECT_TRUE(out.rights.empty());
    // After the logout the card offers ADMIN again, not the name of the employee who was logged
    // in, and the password field is empty.
    EXPECT_EQ(userField, "ADMIN");
    EXPECT_EQ(passwordField, "");
    EXPECT_EQ(second.loggedIn, 1);
    EXPECT_TRUE(second.menuBar);
    // The rights have to be replaced, not extended: a leftover "VIEW_REPORTS" from JO would appear
    // here.
    EXPECT_TRUE(second.rights.empty());
    EXPECT_EQ(second.punchButton, "LBL_Punch_In");
    EXPECT_EQ(second.employeeNumber, "12");
}

// The day panel reads its groups at the login, so that it shows what the database holds then
// and not what it held when the program started.
TEST_P(LoginTest, TheDayPanelReadsItsGroupsAtEachLogin)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    ASSERT_EQ(storeAdminPassword(db.database(), u"ADMIN", u"Admin1"), 1);
    // Stores an active payment dated today, for vendor 4 each time. The conditions stop at the
    // first failure, so a field is set only on a row that was really added, and update() comes
    // last to store it.
    auto addPaidout = [&](const char16_t* amount) {
        ScopedRecordset row(db.database());
        ASSERT_TRUE(row.created() && row.openEmpty(u"paidouts") && row.addRow());
        ASSERT_TRUE(row.setField(u"sdate", getTodayDate()) && row.setField(u"identityvendorno", u"4")
            && row.setField(u"amount", amount) && row.setField(u"isActive", u"Y") && row.update());
    };
    mainFrame frame;
    // The counts start at -1 because 0 is a real result, the one expected at the start.
    int atStart = -1;
    int afterLogin = -1;
    int afterSecondLogin = -1;
    std::string amount;
    run(frame, {
                   [&] {
                       atStart = frame.getDayPanel().getPaidoutsGroup().getRowCount();
                       // The payment is added after the frame exists and its empty group has been
                       // counted, so only a read during the login can bring it into the panel.
                       addPaidout(u"12.50");
                       logIn(frame, u"ADMIN", u"Admin1");
                   },
                   [&] {
                       afterLogin = frame.getDayPanel().getPaidoutsGroup().getRowCount();
                       send(frame, command::kLogout);
                   },
                   [&] {
                       addPaidout(u"7.50");
                       logIn(frame, u"ADMIN", u"Admin1");
                   },
                   [&] {
                       const vokSeries& group = frame.getDayPanel().getPaidoutsGroup();
                       afterSecondLogin = group.getRowCount();
                       // Row 0 is read only if the count is as expected. Otherwise the amount
                       // stays empty and the expectations report the mismatch.
                       if (afterSecondLogin == 1)
                           amount = group.getRow(0).cells.at(1).toUtf8();
                   },
               });
    EXPECT_EQ(atStart, 0);
    EXPECT_EQ(afterLogin, 1);
    EXPECT_EQ(afterSecondLogin, 1) << "one vendor";
    EXPECT_EQ(amount, "20.00") << "both payments of the vendor";
}

// The location chosen at the login becomes current, whichever was current before, and the day
// panel shows that location's figures.
TEST_P(LoginTest, TheDayPanelShowsTheLocationChosenAtTheLogin)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    vokDatabase& database = db.database();
    ASSERT_EQ(storeAdminPassword(database, u"ADMIN", u"Admin1"), 1);
    const vokString locationsTable(u"system_locations_table1234");
    // Every new database has the table; the server's test template is built without it.
    if (database.AppendTable(locationsTable) == 1) {
        // Only the name column is added here. The rows below also set locationid, so that column
        // has to come with the table itself.
        ASSERT_EQ(database.AppendColumn(locationsTable, u"locationname", 4, 100, 100, 0, 0, 0, 0, 0, vokString()), 1);
    }
    {
        ScopedRecordset locations(database);
        ASSERT_TRUE(locations.created() && locations.openEmpty(locationsTable));
        // std::pair turns the literals into pointers, which gives both entries one type for the
        // list. The two rows go into the same recordset and a single update() after the loop
        // stores them.
        for (const auto& [id, name] : { std::pair { u"1", u"Main" }, std::pair { u"2", u"North" } })
            ASSERT_TRUE(locations.addRow() && locations.setField(u"locationid", id)
                && locations.setField(u"locationname", name));
        ASSERT_TRUE(locations.update());
    }
    // Both payments have the same vendor and date and differ only in amount and location. A panel
    // that ignored the location would add them up to 42.50 instead of showing 12.50 or 30.00.
    for (const auto& [location, amount] : { std::pair { u"1", u"12.50" }, std::pair { u"2", u"30.00" } }) {
        ScopedRecordset row(database);
        ASSERT_TRUE(row.created() && row.openEmpty(u"paidouts") && row.addRow());
        ASSERT_TRUE(row.setField(u"sdate", getTodayDate()) && row.setField(u"identityvendorno", u"4")
            && row.setField(u"amount", amount) && row.setField(u"isActive", u"Y")
            && row.setField(u"locationid", location) && row.update());
    }
    // Hides the fixture's type of the same name within this test, because the location and the
    // amounts matter here rather than the user.
    struct Seen {
        int loggedIn { 0 };
        std::string location;
        std::string locationName;
        Lines amounts;
    };
    // Asks the application's database which location is current and copies the amount of every row
    // in the group, so an additional row from the other location would also fail the comparison.
    auto look = [](mainFrame& frame) {
        Seen state;
        state.loggedIn = frame.isLoggedIn();
        vokString id;
        vokString name;
        (void)theApplication.getDatabase()->GetCurrentLocation(&id, &name);
        state.location = id.toUtf8();
        state.locationName = name.toUtf8();
        const vokSeries& group = frame.getDayPanel().getPaidoutsGroup();
        for (int row = 0; row < group.getRowCount(); ++row)
            state.amounts.push_back(group.getRow(row).cells.at(1).toUtf8());
        return state;
    };
    auto logInTo = [&](mainFrame& frame, const char16_t* location) {
        // The location has to be selected before the login that uses it. If the selection fails,
        // the assertion leaves this helper, and no login takes place under another location.
        ASSERT_EQ(frame.getLoginPanel().getLocationCombo().selectValue(location), 1);
        logIn(frame, u"ADMIN", u"Admin1");
    };
    mainFrame frame;
    Seen north;
    Seen main;
    Seen northAgain;
    // The order 2, 1, 2 changes the location in both directions and returns to the first one, so
    // neither the first choice nor the latest may stick.
    run(frame, {
                   [&] { logInTo(frame, u"2"); },
                   [&] {
                       north = look(frame);
                       send(frame, command::kLogout);
                   },
                   [&] { logInTo(frame, u"1"); },
                   [&] {
                       main = look(frame);
                       send(frame, command::kLogout);
                   },
                   [&] { logInTo(frame, u"2"); },
                   [&] { northAgain = look(frame); },
               });
    EXPECT_EQ(north.loggedIn, 1);
    EXPECT_EQ(north.location, "2");
    EXPECT_EQ(north.locationName, "North");
    EXPECT_EQ(north.amounts, (Lines { "30.00" }));
    EXPECT_EQ(main.loggedIn, 1);
    EXPECT_EQ(main.location, "1");
    EXPECT_EQ(main.locationName, "Main");
    EXPECT_EQ(main.amounts, (Lines { "12.50" }));
    EXPECT_EQ(northAgain.location, "2");
    EXPECT_EQ(northAgain.amounts, (Lines { "30.00" }));
}

namespace {

// A seeded file database, installed as the application's, on which no location can be chosen.
class NoLocationDb : public InstalledSeededDatabase {
public:
    NoLocationDb()
        : InstalledSeededDatabase(u"c:\\nolocation\\nolocation.vdb")
    {
    }

    // Fails for whatever location is passed and leaves a reason through SetLastError. Everything
    // else keeps the behaviour of the seeded database, so credentials can still be checked.
    int SetCurrentLocation(vokString) override
    {
        (void)SetLastError(u"The table of locations is damaged.");
        return 0;
    }
};

// Not parameterised: the refusal comes from a subclass of a file database, so the test runs once
// and not for each engine.
class LoginLocationTest : public ShellTest { };

}

// A login would otherwise show and write the rows of a location the user did not choose.
TEST_F(LoginLocationTest, ALocationThatCannotBeChosenKeepsTheLoginCardWithTheReason)
{
    NoLocationDb database;
    ASSERT_TRUE(database.ready());
    // The credentials are made valid so that the location is the only thing left that can stop the
    // login.
    ASSERT_EQ(storeAdminPassword(database, u"ADMIN", u"Admin1"), 1);
    mainFrame frame;
    int loggedIn = -1;
    run(frame, {
                   [&] { logIn(frame, u"ADMIN", u"Admin1"); },
                   [&] { loggedIn = frame.isLoggedIn(); },
               });
    EXPECT_EQ(loggedIn, 0);
    // The box joins a fixed sentence and, after a blank line, the reason that the database left
    // behind.
    EXPECT_EQ(newBoxes(),
        (Lines { "Database Error: The location chosen could not be opened.\n\nThe table of locations is damaged." }));
}

// Only the password is entered, so the test also depends on ADMIN already standing in the user
// name field of a new card.
TEST_P(LoginTest, EnterOnTheLoginCardPressesLogin)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    ASSERT_EQ(storeAdminPassword(db.database(), u"ADMIN", u"Admin1"), 1);
    mainFrame frame;
    int afterEnter = 0;
    run(frame, { [&] {
                    frame.getLoginPanel().getPasswordField().setText(u"Admin1");
                    m_driver.pressKey(plat::VK_RETURN);
                },
                   [&] { afterEnter = frame.isLoggedIn(); } });
    EXPECT_EQ(afterEnter, 1);
}

// Repeats the TEST_P cases of LoginTest for the values of allEngines(), with names made by
// engineName. A further TEST_P on this fixture is included without a change here.
INSTANTIATE_TEST_SUITE_P(Engines, LoginTest, testing::ValuesIn(allEngines()), engineName);

namespace {

// ADMIN's legacy row on a database from before password hashes: the check still answers; after
// the rebuild (schema build, seed rows, the database's own rebuild, a new start) the row is
// rewritten as a hash at the next login.
void checkOlderDatabase(vokDatabase& database, const std::function<bool()>& restart)
{
    // The last argument is the fallback password. It differs from the one typed, so acceptance
    // must come from the old column.
    LoginResult before = checkCredentials(database, u"ADMIN", u"Old1", u"QUILT");
    EXPECT_EQ(before.outcome, LoginResult::Outcome::Accepted) << "the old column still answers";
    EXPECT_EQ(firstRowField(database, u"adminlogin", u"passwordhash"), "(unreadable)");
    // Storing has to fail as a whole: the login with "Old1" after the rebuild shows that the
    // attempt left the old password in place.
    EXPECT_EQ(storeAdminPassword(database, u"ADMIN", u"New1"), 0) << "no hash before the rebuild";

    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver guard(boxes);
    // Both answers are queued before the schema and seed calls, because a question has to find its
    // answer waiting when it comes up.
    boxes.pushAnswer(plat::IDYES);
    boxes.pushAnswer(plat::IDYES);
    buildDatabaseSchema(database);
    seedDatabase(database);
    // The file engine widens its stored rows to the new columns; an SQL server needs nothing.
    if (dynamic_cast<vokDb*>(&database)) {
        ASSERT_EQ(database.RebuildDatabase(), 1);
    }
    // The caller decides how to close and reopen. It must leave the same vokDatabase object open,
    // since the reference is used again right after.
    ASSERT_TRUE(restart());
    // More than a check: this login is what rewrites the row, so the two column comparisons below
    // depend on it having run.
    LoginResult after = checkCredentials(database, u"ADMIN", u"Old1", u"QUILT");
    EXPECT_EQ(after.outcome, LoginResult::Outcome::Accepted);
    EXPECT_EQ(firstRowField(database, u"adminlogin", u"passwordhash").rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(firstRowField(database, u"adminlogin", u"userpassword"), "");
    // The password typed equals the fallback passed in, yet it is refused, because the rewritten
    // row still counts as a stored password.
    EXPECT_EQ(checkCredentials(database, u"ADMIN", u"QUILT", u"QUILT").outcome,
        LoginResult::Outcome::WrongAdminPassword);
}

}

// Builds the older state by hand: a file whose adminlogin table has just the three columns listed
// and no passwordhash.
TEST(OlderDatabaseTest, TheFileEngineGetsThePasswordColumnAtTheRebuild)
{
    vokDb database;
    const char16_t* path = u"c:\\older\\vokgas.vdb";
    std::optional<plat::HostPath> host = plat::mapPath(path);
    ASSERT_TRUE(host);
    std::filesystem::create_directories(host->path.parent_path());
    ASSERT_EQ(database.CreateDatabase(vokString(), path, vokString()), 1);
    ASSERT_EQ(database.OpenDatabase(path, 0, vokString()), 1);
    ASSERT_EQ(database.AppendTable(u"adminlogin"), 1);
    for (const char16_t* column : { u"CreatedDate", u"username", u"userpassword" })
        ASSERT_EQ(database.AppendColumn(u"adminlogin", column, 4, 100, 10, 0, 0, 0, 0, 0, vokString()), 1);
    ASSERT_TRUE(addLegacyAdmin(database, "Old1"));
    // The file is reopened only if closing it worked. The path is the same, so the second open
    // reads what the rebuild wrote.
    checkOlderDatabase(database, [&] {
        return database.CloseDatabase() == 1 && database.OpenDatabase(path, 0, vokString()) == 1;
    });
    (void)database.CloseDatabase();
}

// Reaches the older state from the other side: it starts with a current table, adds the legacy
// row, drops the hash column by SQL and reopens the database before the common check.
TEST(OlderDatabaseTest, PostgresGetsThePasswordColumnAtTheRebuild)
{
    BusinessDatabase db(Engine::Postgres);
    VOKGAS_REQUIRE_DATABASE(db);
    ASSERT_TRUE(addLegacyAdmin(db.database(), "Old1"));
    (void)db.query("ALTER TABLE adminlogin DROP COLUMN passwordhash");
    ASSERT_TRUE(db.reopen());
    checkOlderDatabase(db.database(), [&] { return db.reopen(); });
}
