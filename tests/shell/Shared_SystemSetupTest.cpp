/*
 * Tests the questions put after a login when tax rates or employees are missing, and the tabbed
 * system setup dialog, once for each engine that allEngines() returns. promptAfterLogin makes a
 * window the application's main window and runs promptForMissingSetup over it as the first step;
 * later steps handle the dialogs that it opens. The tax setup opens as a real dialog, while the
 * employee setup is a registered command that the fixture replaces with a recorder. Main window,
 * user, rights and command registry are global state, so the fixture has to reset them.
 */
#include "shell/Shared_SystemSetup.h"

#include "shell/CommandIds.h"
#include "shell/CommandRegistry.h"
#include "shell/Shared_TaxSetup.h"
#include "support/SetupScreenSupport.h"

#include <gtest/gtest.h>

using namespace setup_test;

namespace {

// The main window while the prompts run.
class MainWindow : public vokDialog {
public:
    void actionPerformed(ActionEvent&) override { }
};

// Caption and text joined by a colon, the form in which boxes() returns a message box.
constexpr char kTaxQuestion[] = "Tax code setup: Would you like to setup your tax rates now?";
constexpr char kEmployeeQuestion[] = "Employees setup: Would you like to setup your employees now?";

// The recorder fields are filled by the registered command, so a test can tell whether the
// employee setup was started and over which window.
class Shared_SystemSetupTest : public SetupScreenTest {
protected:
    // The employee setup command records what it was run over, for a user who holds its right.
    void SetUp() override
    {
        SetupScreenTest::SetUp();
        // Commands left in the registry could compete with the recorder for the same id.
        commandRegistry().clear();
        (void)commandRegistry().add(command::kEmployeesSetup, [this](vokWindow& owner) {
            ++m_employeeSetupRuns;
            m_employeeSetupOwner = &owner;
        });
        // No right is granted to ADMIN by name here, yet both setups open for this user when the
        // answer is Yes. CLERK without rights is refused both.
        theApplication.setUserName(u"ADMIN");
    }
    void TearDown() override
    {
        // The registered lambda captures this, so it has to be gone before the fixture is
        // destroyed.
        commandRegistry().clear();
        theApplication.clearCurrentUser();
        SetupScreenTest::TearDown();
    }
    // Runs the prompts as after a login, over a main window, with the steps for what they open.
    void promptAfterLogin(std::vector<std::function<void()>> steps = {})
    {
        MainWindow main;
        theApplication.setMainWindow(&main);
        // Goes in front of the caller's steps, which need the dialogs that the prompts open.
        steps.insert(steps.begin(), [] { promptForMissingSetup(); });
        runDialog(main, std::move(steps));
        // main is a local variable, so the application must let go of its address before the
        // function returns.
        theApplication.setMainWindow(nullptr);
        // Kept as an address to compare with the recorded owner. The window is gone once this
        // function returns, so the pointer must not be followed.
        m_main = &main;
    }
    vokWindow* m_main { nullptr };
    int m_employeeSetupRuns { 0 };
    vokWindow* m_employeeSetupOwner { nullptr };
};

TEST_P(Shared_SystemSetupTest, AFreshDatabaseIsAskedForTaxRatesThenEmployeesAtEveryLoginUntilTheyExist)
{
    // One login in a sequence on the same database. Rows stay from one entry to the next, so the
    // order of the entries matters: the inactive tax code is still there when the active one is
    // added, and that one when the employee follows.
    struct Login {
        const char* name;
        const char16_t* table; // a row added before the login; null for none
        std::vector<std::pair<const char16_t*, vokString>> row;
        std::vector<int> answers;
        std::vector<std::string> asked;
    };
    const Login logins[] = {
        { "a fresh database: both questions, tax first, answered No", nullptr, {}, { plat::IDNO, plat::IDNO },
            { kTaxQuestion, kEmployeeQuestion } },
        { "answered No before: asked again", nullptr, {}, { plat::IDNO, plat::IDNO }, { kTaxQuestion, kEmployeeQuestion } },
        { "only inactive tax codes: still asked", u"taxcodes",
            { { u"identitysalestaxno", u"1" }, { u"taxname", u"Old" }, { u"isActive", u"N" } }, { plat::IDNO, plat::IDNO },
            { kTaxQuestion, kEmployeeQuestion } },
        { "an active tax code: only the employees", u"taxcodes",
            { { u"identitysalestaxno", u"2" }, { u"taxname", u"State" }, { u"isActive", u"Y" } }, { plat::IDNO },
            { kEmployeeQuestion } },
        { "an active employee as well: nothing is asked", u"employee",
            { { u"identityemployeeno", u"1" }, { u"username", u"CLERK" } }, {}, {} },
    };
    for (const Login& login : logins) {
        SCOPED_TRACE(login.name);
        m_boxes.clear();
        if (login.table)
            addRow(login.table, login.row);
        // One answer is queued per expected question, since an answer left over would be waiting
        // for the next login.
        for (int answer : login.answers)
            m_boxes.pushAnswer(answer);
        promptAfterLogin();
        EXPECT_EQ(boxes(), login.asked);
        for (const auto& box : m_boxes.asked())
            EXPECT_NE(box.owner, nullptr) << "owned by the main window";
        // Answering No must not start the employee setup.
        EXPECT_EQ(m_employeeSetupRuns, 0);
    }
}

TEST_P(Shared_SystemSetupTest, YesOpensTheSetupConcernedOverTheMainWindow)
{
    m_boxes.pushAnswer(plat::IDYES);
    m_boxes.pushAnswer(plat::IDYES);
    // Set inside the step, so the test also fails if that step did not run or found no dialog.
    bool taxSetupShown = false;
    promptAfterLogin({ [&] {
        Shared_TaxSetup* setup = openDialog<Shared_TaxSetup>();
        ASSERT_NE(setup, nullptr);
        taxSetupShown = true;
        // For an owned top-level window GetParent returns the owner, which has to be the main
        // window.
        EXPECT_EQ(plat::GetParent(setup->getHandle()), theApplication.getMainWindow()->getHandle());
        // The tax setup has to be closed before the question about employees can follow.
        setup->getDoneButton().fireAction();
    } });
    EXPECT_TRUE(taxSetupShown);
    EXPECT_EQ(boxes(), (std::vector<std::string> { kTaxQuestion, kEmployeeQuestion }));
    EXPECT_EQ(m_employeeSetupRuns, 1);
    // Compares addresses: the command was run over the very window that was the main window during
    // the prompts.
    EXPECT_EQ(m_employeeSetupOwner, m_main);
}

TEST_P(Shared_SystemSetupTest, EachSetupOpensOnlyForAUserWithItsRight)
{
    const std::string refused = "Insufficient Privileges: You do not have sufficient rights to use this function.";
    struct Case {
        const char* name;
        std::vector<const char16_t*> rights;
        bool taxSetupShown;
        int employeeSetupRuns;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        { "no rights", {}, false, 0, { kTaxQuestion, refused, kEmployeeQuestion, refused } },
        { "the system options only", { u"PROCESS_SYSTEMOPTIONS" }, true, 0, { kTaxQuestion, kEmployeeQuestion, refused } },
        { "the employee records only", { u"PROCESS_EMPLOYEERECORDS" }, false, 1,
            { kTaxQuestion, refused, kEmployeeQuestion } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        m_employeeSetupRuns = 0;
        // Drops the rights of the case before. Without it the third case would still hold
        // PROCESS_SYSTEMOPTIONS and the tax setup would open.
        theApplication.clearCurrentUser();
        theApplication.setUserName(u"CLERK");
        for (const char16_t* right : c.rights)
            theApplication.getRights().push_back(right);
        m_boxes.pushAnswer(plat::IDYES);
        m_boxes.pushAnswer(plat::IDYES);
        bool taxSetupShown = false;
        promptAfterLogin({ [&] {
            // A plain if instead of an ASSERT, because in two of the three cases the tax setup is
            // refused and there is no dialog to find.
            if (Shared_TaxSetup* setup = openDialog<Shared_TaxSetup>()) {
                taxSetupShown = true;
                setup->getDoneButton().fireAction();
            }
        } });
        EXPECT_EQ(taxSetupShown, c.taxSetupShown);
        EXPECT_EQ(m_employeeSetupRuns, c.employeeSetupRuns);
        // The order shows that a refusal follows its own question at once and does not keep the
        // next question from being asked.
        EXPECT_EQ(boxes(), c.boxes);
    }
    // The cases share one database. With a tax code stored by an earlier case, a later one would
    // no longer be asked about tax rates.
    EXPECT_TRUE(rows(u"taxcodes", { u"identitysalestaxno" }).empty());
}

TEST_P(Shared_SystemSetupTest, WithoutAMainWindowNothingIsAsked)
{
    // Set explicitly, so the result does not depend on what ran before. No answer is queued, as no
    // box is expected.
    theApplication.setMainWindow(nullptr);
    promptForMissingSetup();
    EXPECT_TRUE(boxes().empty());
}

TEST_P(Shared_SystemSetupTest, TheTabsHoldTheThreeSetupsAndDoneSavesNothing)
{
    addRow(u"taxcodes", { { u"identitysalestaxno", u"1" }, { u"taxname", u"State" }, { u"taxpercent", u"6.25" } });
    addRow(u"companyprofile", { { u"companyname", u"Corner Fuel" }, { u"companyemail", u"fuel@example.com" } });
    addRow(u"generalsetup", { { u"telephoneformat", u"###-####" }, { u"dateformatpart1", u"DAY" },
                                { u"dateformatpart2", u"MONTH" }, { u"dateformatpart3", u"YEAR" } });
    // A way to close the dialog and the result it must leave: 1 for Done and Enter, 0 for the
    // close box.
    struct Close {
        const char* name;
        std::function<void(Shared_SystemSetup&)> close;
        int result;
    };
    const Close closes[] = {
        { "Done", [](Shared_SystemSetup& setup) { setup.getDoneButton().fireAction(); }, 1 },
        { "Enter", [](Shared_SystemSetup& setup) { setup.onEnterKey(); }, 1 },
        // Escape leaves the typing; the close box asks for each tab that holds some.
        { "Escape, then the close box answered No",
            [this](Shared_SystemSetup& setup) {
                setup.onCancelKey();
                EXPECT_FALSE(setup.isClosed()) << "Escape dropped the typing";
                // Two answers, because two tabs hold typing: System Setup and Company Profile. The
                // tax tab is unchanged and asks nothing.
                m_boxes.pushAnswer(plat::IDNO);
                m_boxes.pushAnswer(plat::IDNO);
                setup.close();
            },
            0 },
    };
    for (const Close& close : closes) {
        SCOPED_TRACE(close.name);
        Shared_SystemSetup setup;
        runDialog(setup, { [&] {
            vokTabBar& bar = setup.getTabs().getTabBar();
            ASSERT_EQ(bar.getTabCount(), 3);
            const std::vector<std::pair<std::string, int>> tabs = { { "Tax Codes", 4 }, { "System Setup", 7 },
                { "Company Profile", 9 } };
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(utf8(bar.getTab(i).label), tabs[i].first);
                EXPECT_EQ(bar.getTab(i).id, tabs[i].second);
            }
            // Each tab loaded its setup when the dialog was made.
            EXPECT_EQ(setup.getTaxPanel().getGrid().getRowCount(), 1);
            // Also shows in the second and third round that the close before it stored nothing,
            // since the dialog is built anew and loads the old format again.
            EXPECT_EQ(utf8(setup.getGeneralPanel().getTelephoneFormat().getText()), "###-####");
            EXPECT_EQ(utf8(setup.getCompanyPanel().getEmail().getText()), "fuel@example.com");
            setup.getGeneralPanel().getTelephoneFormat().setText(u"#");
            setup.getCompanyPanel().getEmail().setText(u"changed@example.com");
            close.close(setup);
            EXPECT_TRUE(setup.isClosed());
        } });
        EXPECT_EQ(setup.getResult(), close.result);
    }
    // The boxes are not cleared between the rounds, so two in total means that both come from the
    // close box and that Done and Enter dropped the typing without a question.
    EXPECT_EQ(boxes(), (std::vector<std::string> { "System Setup: Do you wish to save the changes?",
                           "Company Profile: Do you wish to save the changes?" }));
    EXPECT_EQ(rows(u"generalsetup", { u"telephoneformat" }), (std::vector<std::vector<std::string>> { { "###-####" } }));
    EXPECT_EQ(rows(u"companyprofile", { u"companyemail" }), (std::vector<std::vector<std::string>> { { "fuel@example.com" } }));
}

INSTANTIATE_TEST_SUITE_P(Engines, Shared_SystemSetupTest, testing::ValuesIn(allEngines()), engineName);

}
