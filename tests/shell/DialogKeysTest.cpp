// Escape and Enter in the dialogs that have Escape and Enter actions: Escape closes them, Enter
// runs their OK or Done, and a focused component that uses the key itself (an open list, a
// text area's new line) keeps it.

#include "bank/Shared_BankTransactions.h"
#include "common/Shared_EmailSetup.h"
#include "common/Shared_TaxItem.h"
#include "inventory/Shared_Category.h"
#include "payroll/Shared_PayrollCyclesSetup.h"
#include "payroll/Shared_ScheduleHours.h"
#include "sales/Shared_LoanCalculator.h"
#include "shell/Shared_CashDrawerSetup.h"
#include "support/SetupScreenSupport.h"
#include "widgets/vokComboBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace setup_test;

namespace {

class DialogKeysTest : public SetupScreenTest {
protected:
    // Whether the key closed the dialog: a step queued after it runs only while it is open.
    bool keyCloses(vokDialog& dialog, plat::UINT key, std::function<void()> before = {})
    {
        bool open = false;
        runDialog(dialog, {
                              [&] {
                                  if (before)
                                      before();
                                  m_driver.pressKey(key);
                              },
                              [&] { open = true; },
                          });
        return !open;
    }
};

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<vokDialog>()> make;
    bool enterCloses; // Enter runs an OK or Done that closes the dialog as it was opened
};

template <class Dialog>
std::function<std::unique_ptr<vokDialog>()> maker()
{
    return [] { return std::make_unique<Dialog>(); };
}

const DialogCase kDialogs[] = {
    { "Loan Calculator", maker<Shared_LoanCalculator>(), true },
    { "Cash Drawer Setup", maker<Shared_CashDrawerSetup>(), false },
    { "E-mail Setup", maker<Shared_EmailSetup>(), false },
    { "Tax Item", maker<Shared_TaxItem>(), false },
    { "Category", maker<Shared_Category>(), false },
    { "Schedule Hours", maker<Shared_ScheduleHours>(), false },
    { "Payroll Cycles", maker<Shared_PayrollCyclesSetup>(), false },
    { "Bank Register", maker<Shared_BankTransactions>(), false },
};

}

TEST_P(DialogKeysTest, EscapeClosesTheDialogsThatHaveAnEscapeAction)
{
    // The dialogs live to the end: a run's steps that its key made needless still look at them.
    std::vector<std::unique_ptr<vokDialog>> dialogs;
    auto make = [&](const DialogCase& test) -> vokDialog& {
        dialogs.push_back(test.make());
        return *dialogs.back();
    };
    for (const DialogCase& test : kDialogs) {
        SCOPED_TRACE(test.name);
        EXPECT_TRUE(keyCloses(make(test), plat::VK_ESCAPE));
        EXPECT_FALSE(keyCloses(make(test), plat::VK_F2)) << "a key without an action leaves it open";
        if (test.enterCloses) {
            EXPECT_TRUE(keyCloses(make(test), plat::VK_RETURN));
        }
    }
}

TEST_P(DialogKeysTest, AnOpenListTakesEscapeAndEnterBeforeTheDialog)
{
    Shared_ScheduleHours hours;
    vokComboBox* combo = nullptr;
    bool listWasOpen = false;
    bool open = false;
    runDialog(hours, {
                         [&] {
                             vokVector<vokComponent> showing;
                             hours.getContentPane()->getShowingComponents(showing);
                             for (int i = 0; i < showing.size() && !combo; ++i)
                                 combo = dynamic_cast<vokComboBox*>(showing.get(i));
                             ASSERT_NE(combo, nullptr);
                             combo->requestFocus();
                             m_driver.pressKey(plat::VK_F4);
                         },
                         [&] {
                             listWasOpen = combo->isListOpen() == 1;
                             m_driver.pressKey(plat::VK_ESCAPE);
                         },
                         [&] {
                             EXPECT_EQ(combo->isListOpen(), 0);
                             m_driver.pressKey(plat::VK_F4);
                         },
                         [&] { m_driver.pressKey(plat::VK_RETURN); },
                         [&] {
                             EXPECT_EQ(combo->isListOpen(), 0);
                             open = true;
                         },
                     });
    EXPECT_TRUE(listWasOpen);
    EXPECT_TRUE(open) << "Escape and Enter closed the list, not the dialog";
    EXPECT_EQ(boxes(), std::vector<std::string> {});
}

INSTANTIATE_TEST_SUITE_P(Engines, DialogKeysTest, testing::ValuesIn(allEngines()), engineName);
