/*
 * Drives the main frame without a screen, through logins, menu commands and dialogs on each
 * engine, and checks which window opens, which boxes appear and what is stored. A test passes run
 * a list of steps; a step that sends a command is followed by one that answers the dialog it
 * opened, which can happen inside that dialog's modal loop. Steps leave their findings in captured
 * locals, and most checks follow once run has returned. theApplication outlives each frame, so
 * tests that loop over cases clear the current user before the next one.
 */
#include "ShellTestSupport.h"

#include "common/UserPasswords.h"
#include "framework/vokDatabase.h"
#include "platform/Clock.h"
#include "shell/ApplicationHooks.h"
#include "shell/CommandIds.h"
#include "shell/Shared_ChangePassword.h"
#include "support/ScreenTextFolder.h"
#include "support/TimeSupport.h"
#include "support/UserRows.h"
#include "widgets/vokDatabaseExportDialog.h"
#include "widgets/vokGetDriveDialog.h"
#include "widgets/vokGetStringDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tests type the same text as the literal Admin1, so both have to change together.
constexpr char kAdminPassword[] = "Admin1";

class CommandDispatchTest : public ShellEngineTest {
protected:
    void SetUp() override
    {
        ShellEngineTest::SetUp();
        m_db = std::make_unique<BusinessDatabase>(GetParam());
        // Asked before ok(), so that an engine without its test server is reported as skipped and
        // not as failed.
        if (m_db->skipped())
            GTEST_SKIP() << "no PostgreSQL test server";
        ASSERT_TRUE(m_db->ok()) << m_db->error();
        vokDatabase& database = m_db->database();
        ASSERT_EQ(storeAdminPassword(database, u"ADMIN", vokString::fromUtf8(kAdminPassword)), 1);
        // Role 4 holds the user role right and the report right, role 5 the report right alone,
        // and role 6 neither. The refusals expected below rest on these differences, so a right
        // added here can turn a refused case into an opened screen.
        ASSERT_TRUE(addRole(database, "4", "Clerks", { "VIEW_REPORTS", "PROCESS_USERROLES" }));
        ASSERT_TRUE(addRole(database, "5", "Cashiers", { "VIEW_REPORTS" }));
        ASSERT_TRUE(addEmployee(database, { "7", "CLERK", "Pw7", "Y", "4", "N" }));
        ASSERT_TRUE(addEmployee(database, { "8", "CASHIER", "Pw8", "Y", "5", "N" }));
        ASSERT_TRUE(addRole(database, "6", "Greeters", { "VIEW_INVOICES" }));
        ASSERT_TRUE(addEmployee(database, { "9", "NOREPORTS", "Pw9", "Y", "6", "N" }));
        // The two SAM rows share name and role and differ in number and password. Code that looks
        // a user up by name alone could take row 10 where row 11 is meant, which the time clock
        // and password tests would notice.
        ASSERT_TRUE(addEmployee(database, { "10", "SAM", "First", "Y", "5", "N" }));
        ASSERT_TRUE(addEmployee(database, { "11", "SAM", "Second", "Y", "5", "N" }));
    }
    void TearDown() override
    {
        // The shell is torn down first, while the database it was using still exists.
        ShellEngineTest::TearDown();
        m_db.reset();
    }

    vokDatabase& database() { return m_db->database(); }

    // The title of the dialog on top, and a request to close it; "" when none is open.
    std::string closeTopDialog()
    {
        vokDialog* dialog = topWindow<vokDialog>();
        if (!dialog)
            return "";
        // The buffer is zeroed and one element longer than the size passed on, so the text is
        // terminated even when the title is cut.
        plat::WCHAR text[128] {};
        (void)plat::GetWindowTextW(dialog->getHandle(), text, 127);
        // The title has been read by now; once the request is handled, the window may be gone.
        m_driver.requestClose(dialog->getHandle());
        return vokString(text).toUtf8();
    }

    // Types into the password prompt that is open and presses Enter.
    void answerPrompt(const vokString& password)
    {
        // When no prompt is open, the ASSERT leaves this helper before any key is pressed, and the
        // remaining steps still run.
        auto* prompt = topWindow<vokGetStringDialog>();
        ASSERT_NE(prompt, nullptr) << "the password prompt is open";
        prompt->getField().setText(password);
        m_driver.pressKey(plat::VK_RETURN);
    }

    // Joins the flag, date and time with blanks. An employee who has never punched in gives N and
    // two blanks, because the date and time are empty.
    std::string punchOf(const std::string& number)
    {
        return fieldOf(database(), u"employee", u"identityemployeeno", number, u"punchedin", 1) + " "
            + fieldOf(database(), u"employee", u"identityemployeeno", number, u"punchedinDate", 1) + " "
            + fieldOf(database(), u"employee", u"identityemployeeno", number, u"punchedinTime", 1);
    }

    // Removes a seed row, so that a rebuild can be seen to put it back.
    void deleteTask(const char16_t* task)
    {
        int id = 0;
        ASSERT_EQ(database().CreateRecordset(&id), 1);
        // The filter goes in before the open, so that MoveFirst lands on the named task; without
        // it the first row of the table would be deleted instead.
        ASSERT_EQ(database().RecordsetAddFilterColumn(id, u"application_task_name", u"=", task, 0, 0), 1);
        ASSERT_EQ(database().RecordsetOpen(id, u"application_tasks"), 1);
        ASSERT_EQ(database().RecordsetMoveFirst(id), 1);
        ASSERT_EQ(database().RecordsetDeleteCurrentRow(id, 0), 1);
        ASSERT_EQ(database().RecordsetUpdate(id, 0), 1);
        (void)database().RecordsetClose(id);
    }

    std::unique_ptr<BusinessDatabase> m_db;
};

}

TEST_P(CommandDispatchTest, TheDispatcherChecksTheCommandsRightBeforeItsScreen)
{
    // Each entry of newBoxes is the caption of a box, a colon and its text, so this one string
    // checks both.
    const std::string refused
        = "Insufficient Privileges: You do not have sufficient rights to use this function.";
    struct Case {
        const char* name;
        const char16_t* user;
        const char16_t* password;
        int command;
        // The title of the screen that must open, or an empty string when the command has to open
        // none.
        std::string opened;
        Lines boxes;
    };
    // CLERK may open the user roles but not the cash drawer, so one right does not bring the
    // other. ADMIN passes although SetUp gives that name no role. The unknown number 4242 must
    // neither open a screen nor show a box, even for ADMIN.
    const Case cases[] = {
        { "roles with the right", u"CLERK", u"Pw7", command::kUserRoleSetup, "User Role Setup", {} },
        { "roles without the right", u"CASHIER", u"Pw8", command::kUserRoleSetup, "", { refused } },
        { "the cash drawer without the system right", u"CLERK", u"Pw7", command::kCashDrawerSetup, "", { refused } },
        { "the cash drawer for ADMIN", u"ADMIN", u"Admin1", command::kCashDrawerSetup,
            "Cash Drawer/Receipt Printer Setup", {} },
        { "every user changes their own password", u"CASHIER", u"Pw8", command::kChangePassword, "Password Change", {} },
        { "the backup without the right", u"CASHIER", u"Pw8", command::kBackupDatabase, "", { refused } },
        { "the rebuild without the right", u"CASHIER", u"Pw8", command::kRebuildDatabase, "", { refused } },
        { "the restore notice without the right", u"CASHIER", u"Pw8", command::kRestoreDatabase, "", { refused } },
        { "the restore notice for ADMIN", u"ADMIN", u"Admin1", command::kRestoreDatabase, "",
            { "Manual Restore.: Please copy the backup file manually over the current file. Make sure your application "
              "is shut down before you do that." } },
        { "the language screen without the right", u"CASHIER", u"Pw8", command::kLanguageTranslation, "",
            { refused } },
        { "the calendar needs no right", u"CASHIER", u"Pw8", command::kCalendar, "Calendar", {} },
        { "the invoice totals rebuilt without the right", u"CASHIER", u"Pw8", command::kRebuildInvoiceTotals, "", { refused } },
        { "the invoice totals rebuilt for ADMIN", u"ADMIN", u"Admin1", command::kRebuildInvoiceTotals, "",
            { "Finished: Data Rebuilding Completed!" } },
        { "the company positions for ADMIN", u"ADMIN", u"Admin1", command::kEmploymentPositions, "Employee Titles", {} },
        { "the returns screen for ADMIN", u"ADMIN", u"Admin1", command::kReturnsInvoice, "Returns Invoice", {} },
        { "the printer setup for ADMIN", u"ADMIN", u"Admin1", command::kPrinterSetup, "Printer Setup", {} },
        { "a station setup without its right", u"CASHIER", u"Pw8", command::kFuelTaxSetup, "", { refused } },
        { "a station setup for ADMIN", u"ADMIN", u"Admin1", command::kFuelTaxSetup, "Fuel Tax Setup", {} },
        { "a report without the right", u"NOREPORTS", u"Pw9", command::kDailySummaryReport, "", { refused } },
        { "a report with the right", u"CASHIER", u"Pw8", command::kFuelSalesHistory, "Fuel Sales History", {} },
        { "an unknown command", u"ADMIN", u"Admin1", 4242, "", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mainFrame frame;
        // This start value differs from the empty string that closeTopDialog returns, so a step
        // that never ran cannot pass for a command that opened nothing.
        std::string opened = "(not run)";
        run(frame, { [&] { logIn(frame, c.user, c.password); },
                       [&] {
                           // A failed ASSERT inside a lambda ends that step only, so the later
                           // steps run even without a login.
                           ASSERT_EQ(frame.isLoggedIn(), 1);
                           (void)newBoxes();
                           send(frame, c.command);
                       },
                       // Inside the screen's modal loop when one opened.
                       [&] { opened = closeTopDialog(); } });
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(newBoxes(), c.boxes);
        // Without this the next case would begin with the user of this one still set in the
        // application object.
        theApplication.clearCurrentUser();
    }
}

// A box without an owner leaves the frame usable while it shows and the keyboard focus nowhere
// once it is gone.
TEST_P(CommandDispatchTest, TheRebuildDataBoxIsOwnedByTheFrame)
{
    mainFrame frame;
    run(frame, { [&] { logIn(frame, u"ADMIN", u"Admin1"); },
                   [&] {
                       (void)newBoxes();
                       send(frame, command::kRebuildInvoiceTotals);
                   } });
    ASSERT_EQ(newBoxes(), (Lines { "Finished: Data Rebuilding Completed!" }));
    // newBoxes has already handed over the text of this box, but asked() still holds its record,
    // with the owner.
    EXPECT_EQ(m_boxes.asked().back().owner, frame.getHandle());
    theApplication.clearCurrentUser();
}

// Sends each command twice to one frame, first with nobody logged in and then as ADMIN. Only the
// second may open a dialog, and that dialog has to disable the frame behind it.
TEST_P(CommandDispatchTest, ScreensOpenOverTheFrameAndNothingRunsWhileLoggedOut)
{
    struct Case {
        int command;
        std::string title;
    };
    // Reports that first need a period, a customer or a product are listed with the title of that
    // question, since it is the window on top when the next step looks. Some titles appear more
    // than once because several commands lead to the same screen.
    const Case cases[] = {
        { command::kUserRoleSetup, "User Role Setup" },
        { command::kCashDrawerSetup, "Cash Drawer/Receipt Printer Setup" },
        { command::kChangePassword, "Password Change" },
        { command::kLanguageTranslation, "Language Setup" },
        { command::kFuelPumpsSetup, "Fuel Pumps Setup" },
        { command::kDailySummaryReport, "Daily Summary Report" },
        { command::kFuelSalesHistory, "Fuel Sales History" },
        { command::kMultiGradeFuelReconReport, "Multi-Grade Fuel Recon Report" },
        { command::kTaxAndSystemSetup, "System Setup" },
        { command::kStatesSetup, "States Setup" },
        { command::kStatesSetupAgain, "States Setup" },
        { command::kEmailSetup, "Email Setup" },
        { command::kDatabaseConnectionSetup, "Database Connection Setup" },
        { command::kVendorsSetup, "Vendor Setup" },
        { command::kEmployeesSetup, "Employee Setup" },
        { command::kEmployeesSchedule, "Employee Schedule" },
        { command::kInvoice, "Invoice" },
        { command::kCustomersSetup, "Customers Setup" },
        { command::kConsentFormTermsSetup, "Customer Consent Form Terms Setup" },
        { command::kPaymentHistory, "Payment History" },
        { command::kCreditHistory, "Customer Credits History" },
        { command::kRefundHistory, "Refund History" },
        { command::kNonDetailedAccountSales, "Account Sales" },
        { command::kNonDetailedAccountPayments, "Account Payments" },
        { command::kDepartmentSetup, "Department Setup" },
        { command::kInventorySetup, "Products and Services Setup" },
        { command::kProductCategorySetup, "Product Category Setup" },
        { command::kBankTransactionCategoriesSetup, "Bank Transaction Categories Setup" },
        { command::kPayoutCategoriesSetup, "Payout Categories Setup" },
        { command::kLabelMaker, "Label Maker" },
        { command::kLabelMakerAgain, "Label Maker" },
        { command::kBarcodeLabelMaker, "Label Maker" },
        { command::kPurchaseOrder, "Purchase Order" },
        { command::kReceivedInventory, "Received Inventory" },
        { command::kGiftCertificate, "Gift Certificates" },
        { command::kLayaway, "Layaway" },
        { command::kPayrollCycleReport, "Payroll Cycle Summary" },
        { command::kEnterPayroll, "Payroll" },
        { command::kBankAccountSetup, "Bank Accounts" },
        { command::kDailySalesReports, "Daily Report" },
        { command::kMonthlySalesReports, "Monthly Report" },
        { command::kAccountActivities, "Bank Account Transactions" },
        { command::kAcquiredCustomersReport, "Please select the start and end dates" },
        { command::kInactiveCustomersReport, "Calendar" },
        { command::kCustomerPurchasesReport, "Please select the start and end dates" },
        { command::kSalesSummaryByProductReport, "Please select the start and end dates" },
        { command::kProfitsReport, "Please select the start and end dates" },
        { command::kProductPopularityReport, "Please select the start and end dates" },
        { command::kProductCostByVendorReport, "Please select a Product" },
        { command::kCurrentInventoryReport, "Report Preview" },
        { command::kCommissionsReport, "Please select the start and end dates" },
        { command::kCommissionsSummaryReport, "Please select the start and end dates" },
        { command::kEmployeeCommissionsReport, "Please select the start and end dates" },
        { command::kUnpaidInvoicesReport, "Report Preview" },
        { command::kCustomerUnpaidInvoicesReport, "Please select a Customer" },
        { command::kCustomerInvoicesReport, "Please select a Customer" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        mainFrame frame;
        std::string loggedOut = "(not run)";
        std::string opened = "(not run)";
        bool ownerDisabled = false;
        // The close attempt after the first send returns an empty string when nothing opened. If a
        // screen did open while logged out, the same call closes it, so that it does not stand in
        // the way of the login that follows.
        run(frame, { [&] { send(frame, c.command); }, [&] { loggedOut = closeTopDialog(); },
                       [&] { logIn(frame, u"ADMIN", u"Admin1"); }, [&] { send(frame, c.command); },
                       [&] {
                           // Read before the dialog is asked to close, since a modal dialog's
                           // owner is enabled again when it ends.
                           ownerDisabled = !plat::IsWindowEnabled(frame.getHandle());
                           opened = closeTopDialog();
                       } });
        EXPECT_EQ(loggedOut, "");
        EXPECT_EQ(opened, c.title);
        EXPECT_TRUE(ownerDisabled);
        theApplication.clearCurrentUser();
    }
}

TEST_P(CommandDispatchTest, TheTimeClockChecksTheStoredPasswordAndTogglesOnlyAfterTheWrite)
{
    // Stops the clock at 08:30:05 on 17 May 2024, which the employee row stores as 20240517 and
    // 083005.
    plat::ScopedClock clock(testing_support::localTime(2024, 5, 17, 8, 30, 5, 0));
    mainFrame frame;
    std::vector<std::string> labels;
    std::vector<std::string> rows;
    // Records the button's text, the application's own flag and the rows of both SAMs at one
    // moment. Comparing the three shows whether the screen, the memory and the database change
    // together.
    auto note = [&] {
        labels.push_back(frame.getToolBar().getButtonText(command::kPunchInOut).toUtf8() + " "
            + theApplication.getPunchedIn().toUtf8());
        rows.push_back(punchOf("11") + " | " + punchOf("10"));
    };
    // The five notes are taken before any punch, after a wrong password, after a cancelled prompt,
    // after the punch in and after the punch out. Each note comes before the next command, so it
    // sees the settled result of the answer before it.
    run(frame, {
                   [&] { logIn(frame, u"SAM", u"Second"); },
                   [&] {
                       (void)newBoxes();
                       note();
                       send(frame, command::kPunchInOut);
                   },
                   [&] { answerPrompt(u"First"); }, // the other SAM's password
                   [&] {
                       note();
                       send(frame, command::kPunchInOut);
                   },
                   [&] { m_driver.pressKey(plat::VK_ESCAPE); }, // Cancel in the prompt
                   [&] {
                       note();
                       send(frame, command::kPunchInOut);
                   },
                   [&] { answerPrompt(u"Second"); },
                   [&] {
                       note();
                       send(frame, command::kPunchInOut);
                   },
                   [&] { answerPrompt(u"Second"); },
                   [&] { note(); },
               });
    EXPECT_EQ(newBoxes(), (Lines { "Error: Invalid Password" }));
    // The button names what the next press will do, so it reads LBL_Punch_In while the flag is N.
    // The first three entries are equal because neither the refused password nor the cancel may
    // change anything.
    EXPECT_EQ(labels,
        (Lines { "LBL_Punch_In N", "LBL_Punch_In N", "LBL_Punch_In N", "LBL_Punch_Out Y", "LBL_Punch_In N" }));
    // Only row 11, left of the bar, changes. Punching out sets the flag back to N while the date
    // and time still read as they did after the punch in. Row 10 belongs to the other SAM and
    // stays without a punch throughout.
    EXPECT_EQ(rows,
        (Lines { "N   | N  ", "N   | N  ", "N   | N  ", "Y 20240517 083005 | N  ", "N 20240517 083005 | N  " }));
}

TEST_P(CommandDispatchTest, TheTimeClockSaysSoWhenTheUserHasNoEmployeeRow)
{
    mainFrame frame;
    std::string label;
    run(frame, { [&] { logIn(frame, u"ADMIN", u"Admin1"); }, [&] { send(frame, command::kPunchInOut); },
                   [&] { answerPrompt(u"Admin1"); },
                   [&] { label = frame.getToolBar().getButtonText(command::kPunchInOut).toUtf8(); } });
    // The password was accepted, so the box reports the absent row and not a wrong password.
    // Button and flag must stay as they were, because no punch was stored.
    EXPECT_EQ(newBoxes(), (Lines { "Time Clock: There is no employee record for this user, so the punch was not recorded." }));
    EXPECT_EQ(label, "LBL_Punch_In");
    EXPECT_EQ(theApplication.getPunchedIn().toUtf8(), "");
}

TEST_P(CommandDispatchTest, AnEmployeeChangesOnlyTheirOwnRowsPassword)
{
    mainFrame frame;
    // Fills in and submits the open dialog. The user name is shown but disabled, so the change can
    // only concern the user who is logged in.
    auto change = [&](const char16_t* current, const char16_t* fresh, const char16_t* confirmation) {
        auto* dialog = topWindow<Shared_ChangePassword>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getUserNameField().getText().toUtf8(), "SAM");
        EXPECT_EQ(dialog->getUserNameField().isEnabled(), 0);
        dialog->getCurrentPasswordField().setText(current);
        dialog->getNewPasswordField().setText(fresh);
        dialog->getConfirmationField().setText(confirmation);
        m_driver.pressKey(plat::VK_RETURN);
    };
    int stillOpen = 0;
    int afterChange = 0;
    // Starts at -1, which is neither of the two login results, so a login step that never ran
    // fails its check.
    int withOldPassword = -1;
    int withNewPassword = -1;
    std::string punched;
    // Three attempts must be refused first: First is the password of the other SAM, the second
    // leaves the new password empty, and in the third Third and third differ in case. The fourth
    // succeeds and closes the dialog. The remaining steps try the new password on the time clock
    // at once, then log out and log in with the old and the new one.
    run(frame, {
                   [&] { logIn(frame, u"SAM", u"Second"); },
                   [&] {
                       (void)newBoxes();
                       send(frame, command::kChangePassword);
                   },
                   [&] { change(u"First", u"Third", u"Third"); },
                   [&] { change(u"Second", u"", u""); },
                   [&] { change(u"Second", u"Third", u"third"); },
                   [&] {
                       // Taken before the valid attempt, which closes the dialog; it shows that
                       // the three refusals left it open.
                       stillOpen = topWindow<Shared_ChangePassword>() != nullptr;
                       change(u"Second", u"Third", u"Third");
                   },
                   [&] {
                       afterChange = topWindow<Shared_ChangePassword>() == nullptr;
                       // The time clock takes the new password at once.
                       send(frame, command::kPunchInOut);
                   },
                   [&] { answerPrompt(u"Third"); },
                   [&] {
                       punched = theApplication.getPunchedIn().toUtf8();
                       send(frame, command::kLogout);
                   },
                   [&] {
                       // This login is refused, which leaves the frame on the Login card, ready
                       // for the next attempt.
                       logIn(frame, u"SAM", u"Second");
                       withOldPassword = frame.isLoggedIn();
                   },
                   [&] {
                       logIn(frame, u"SAM", u"Third");
                       withNewPassword = frame.isLoggedIn();
                   },
               });
    // An entry that starts with a colon comes from a box with an empty caption. The order follows
    // the steps: three refusals, the confirmation, then the failed login with the old password.
    EXPECT_EQ(newBoxes(),
        (Lines { ": Invalid password. Please re-enter your old password.", ": You did not enter a new password.",
            ": The (confirm) password you entered does not match the new password.",
            "Password change confirmed: Your password has now been changed.\nThe new password will become effective "
            "on your next login.",
            "Error looking up user profile.: Invalid user name and/or password." }));
    EXPECT_EQ(stillOpen, 1);
    EXPECT_EQ(afterChange, 1);
    EXPECT_EQ(punched, "Y");
    EXPECT_EQ(withOldPassword, 0);
    EXPECT_EQ(withNewPassword, 1);
    // The login with the new password found row 11, not the other row of the same name.
    EXPECT_EQ(theApplication.getEmployeeNumber().toUtf8(), "11");
    EXPECT_EQ(checkEmployeePassword(database(), u"10", u"First"), PasswordCheck::Match) << "the other SAM keeps theirs";
    EXPECT_EQ(checkEmployeePassword(database(), u"11", u"Third"), PasswordCheck::Match);
}

TEST_P(CommandDispatchTest, CancellingTheBackupDrivePromptChangesNothing)
{
    mainFrame frame;
    bool promptOpen = false;
    plat::HCURSOR during = nullptr;
    run(frame, { [&] { logIn(frame, u"ADMIN", u"Admin1"); }, [&] { send(frame, command::kBackupDatabase); },
                   [&] {
                       promptOpen = topWindow<vokGetDriveDialog>() != nullptr;
                       // Read while the prompt is still open, because a wait cursor shown too
                       // early could be gone again by the time run returns.
                       during = plat::GetCursor();
                       m_driver.pressKey(plat::VK_ESCAPE);
                   } });
    EXPECT_TRUE(promptOpen);
    EXPECT_EQ(during, plat::LoadCursorW(nullptr, plat::IDC_ARROW)) << "no wait cursor while the user chooses";
    EXPECT_EQ(plat::GetCursor(), plat::LoadCursorW(nullptr, plat::IDC_ARROW));
    EXPECT_TRUE(newBoxes().empty());
}

// The box says what it is for and proposes drive C, where Enter then writes the backup.
TEST_P(CommandDispatchTest, TheBackupBoxIsTitledAndProposesDriveC)
{
    ScreenTextFolder screen;
    mainFrame frame;
    ShownWindow shown;
    run(frame, { [&] { logIn(frame, u"ADMIN", u"Admin1"); }, [&] { send(frame, command::kBackupDatabase); },
                   [&] {
                       vokGetDriveDialog* prompt = topWindow<vokGetDriveDialog>();
                       ASSERT_NE(prompt, nullptr);
                       // The window is captured before Enter is pressed, since the dialog it
                       // belongs to may be gone afterwards.
                       shown = screen.window(prompt->getHandle());
                       m_driver.pressKey(plat::VK_RETURN);
                   } });
    EXPECT_EQ(shown.title, "Backup Database");
    EXPECT_TRUE(shown.find("Drive")) << "the label of the list";
    EXPECT_TRUE(shown.find("C")) << "drive C shown chosen in the list";
    Lines boxes = newBoxes();
    // The result of the backup is checked for the file engine alone; for the server only the
    // prompt itself is.
    if (GetParam() == Engine::File) {
        ASSERT_EQ(boxes.size(), 1u);
        // rfind with position 0 matches at the very start or not at all, so this tests the caption
        // and leaves the text after it open.
        EXPECT_EQ(boxes[0].rfind("Backup Completed Successfully!: ", 0), 0u) << boxes[0];
        EXPECT_EQ(m_boxes.asked().back().type & plat::MB_ICONMASK, plat::MB_ICONINFORMATION) << "a success is no warning";
    }
}

TEST_P(CommandDispatchTest, RebuildFromTheMenuEndsTheProgramAfterItsWarning)
{
    if (GetParam() != Engine::File)
        GTEST_SKIP() << "only the file engine rebuilds; the server's database is left as it is (below)";
    // Counting before and after the deletion makes the final count meaningful: the row went from 1
    // to 0, so a 1 at the end can only come from the rebuild.
    ASSERT_EQ(countRows(database(), u"application_tasks", u"application_task_name", "PROCESS_USERROLES"), 1);
    deleteTask(u"PROCESS_USERROLES");
    ASSERT_EQ(countRows(database(), u"application_tasks", u"application_task_name", "PROCESS_USERROLES"), 0);
    mainFrame frame;
    // The steps are queued and the frame's own loop is called directly, because the test has to
    // see the command end that loop; run() must return 0 by itself.
    m_driver.whenIdle([&] { logIn(frame, u"ADMIN", u"Admin1"); });
    m_driver.whenIdle([&] { send(frame, command::kRebuildDatabase); });
    EXPECT_EQ(frame.run(), 0);
    EXPECT_FALSE(plat::IsWindow(frame.getHandle())) << "the main window is gone";
    Lines boxes = newBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "Warning: The application must now be shut down.");
    EXPECT_EQ(countRows(database(), u"application_tasks", u"application_task_name", "PROCESS_USERROLES"), 1)
        << "the seed rows are back";
}

// A rebuild that changed nothing (the file engine's backup question answered No, or a database
// the server keeps) says so, and the program goes on; the seed rows are back all the same.
TEST_P(CommandDispatchTest, ARebuildThatRebuiltNothingKeepsTheProgramRunning)
{
    deleteTask(u"PROCESS_USERROLES");
    mainFrame frame;
    bool running = false;
    run(frame, { [&] { logIn(frame, u"ADMIN", u"Admin1"); },
                   [&] {
                       // The answers are queued before the command is sent, since the boxes come
                       // up while it is being handled. Yes lets the rebuild go ahead and No turns
                       // down the question about the backup, which ends it.
                       if (GetParam() == Engine::File) {
                           m_boxes.pushAnswer(plat::IDYES);
                           m_boxes.pushAnswer(plat::IDNO);
                       }
                       send(frame, command::kRebuildDatabase);
                   },
                   [&] { running = plat::IsWindow(frame.getHandle()); } });
    EXPECT_TRUE(running) << "the program keeps running";
    Lines boxes = newBoxes();
    ASSERT_FALSE(boxes.empty());
    // Only the last box is compared, as the engines may ask different questions before it.
    EXPECT_EQ(boxes.back(), "Warning: The database was not rebuilt.");
    EXPECT_EQ(countRows(database(), u"application_tasks", u"application_task_name", "PROCESS_USERROLES"), 1)
        << "the seed rows are back";
}

TEST_P(CommandDispatchTest, TheLoginCardsRebuildAsksForTheAdminPasswordFirst)
{
    // Queries the table afresh at each call, so a step can see whether the rebuild has run by that
    // moment. The seed row deleted next serves as the marker: 0 means no rebuild yet, 1 means the
    // row was put back.
    auto taskCount = [&] { return countRows(database(), u"application_tasks", u"application_task_name", "VIEW_USERROLES"); };
    deleteTask(u"VIEW_USERROLES");
    mainFrame frame;
    int afterWrong = -1;
    int afterCancel = -1;
    bool running = false;
    // Nobody is logged in here, so the event is handed straight to the login panel, with the
    // source id of its rebuild command.
    ActionEvent rebuild;
    rebuild.sourceId = command::kLoginRebuildDatabase;
    // Three rounds with the same event: a wrong password, a cancelled prompt and the right
    // password. The count is noted after each of the first two, before the next request goes out,
    // so a rebuild that ran too early is pinned to its round.
    run(frame, {
                   [&] { frame.getLoginPanel().actionPerformed(rebuild); },
                   [&] { answerPrompt(u"QUILT"); },
                   [&] {
                       afterWrong = taskCount();
                       frame.getLoginPanel().actionPerformed(rebuild);
                   },
                   [&] { m_driver.pressKey(plat::VK_ESCAPE); },
                   [&] {
                       afterCancel = taskCount();
                       frame.getLoginPanel().actionPerformed(rebuild);
                   },
                   [&] { answerPrompt(u"Admin1"); },
                   [&] { running = plat::IsWindow(frame.getHandle()); },
               });
    EXPECT_EQ(afterWrong, 0) << "a stored ADMIN password refuses the fallback";
    EXPECT_EQ(afterCancel, 0);
    EXPECT_EQ(taskCount(), 1);
    EXPECT_TRUE(running) << "the program keeps running";
    // Giving the ADMIN password for the rebuild must not log anybody in.
    EXPECT_EQ(frame.isLoggedIn(), 0);
    Lines boxes = newBoxes();
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes.front(), "Error: Invalid Password");
    // The server's database is not rebuilt here, so nothing asks for the program to end.
    EXPECT_EQ(boxes.back(),
        GetParam() == Engine::File ? "Warning: The application must now be shut down. Please do so now."
                                   : "Warning: The database was not rebuilt.");
}

// Ctrl+Shift+F12 copies the whole database to another server: not from the Login card, and only
// for a user who holds the backup's right.
TEST_P(CommandDispatchTest, TheExportKeysNeedALoginWithTheBackupRight)
{
    // Installs the hooks before a frame exists; the last line of the test takes the export command
    // out again.
    installApplicationHooks();
    setLoginPrompts({});
    const std::string refused = "Insufficient Privileges: You do not have sufficient rights to use this function.";
    struct Case {
        const char* name;
        const char16_t* user; // null: nobody logs in
        const char16_t* password;
        bool opened;
        Lines boxes;
    };
    const Case cases[] = {
        { "on the Login card", nullptr, nullptr, false, { refused } },
        { "a user without the right", u"CASHIER", u"Pw8", false, { refused } },
        { "ADMIN", u"ADMIN", u"Admin1", true, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mainFrame frame;
        bool opened = false;
        run(frame, { [&] {
                        // With no user given this step does nothing, and the key press reaches the
                        // frame while the Login card is showing.
                        if (c.user)
                            logIn(frame, c.user, c.password);
                    },
                       [&] {
                           // Confirms the starting point of the case, so that a failed login is
                           // not taken for a refusal of the keys. Boxes left by the login are
                           // dropped next, and only those caused by the keys are compared.
                           ASSERT_EQ(frame.isLoggedIn(), c.user ? 1 : 0);
                           (void)newBoxes();
                           m_driver.pressKey(plat::VK_F12, plat::HeadlessDriver::Shift | plat::HeadlessDriver::Control);
                       },
                       [&] {
                           // Looks for the export dialog by type and cancels it through its
                           // button, so that no export starts. For the refused cases there is none
                           // and the flag stays false.
                           if (auto* dialog = topWindow<vokDatabaseExportDialog>()) {
                               opened = true;
                               dialog->getCancelButton().fireAction();
                           }
                       } });
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(newBoxes(), c.boxes);
        theApplication.clearCurrentUser();
    }
    // The command is set outside the frame and the fixture, so it would otherwise stay in place
    // for tests that run later in this program.
    setDatabaseExportCommand(nullptr);
}

// Runs every test above once per engine; SetUp skips those whose test server is not there.
INSTANTIATE_TEST_SUITE_P(Engines, CommandDispatchTest, testing::ValuesIn(allEngines()), engineName);
