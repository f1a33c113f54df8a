// The credit, payment and refund histories on both back ends.

#include "customers/Shared_CreditHistory.h"
#include "customers/Shared_CustomerSetup.h"
#include "customers/Shared_PaymentHistory.h"
#include "customers/Shared_RefundHistory.h"
#include "platform/Clock.h"
#include "support/SetupScreenSupport.h"
#include "support/TimeSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace setup_test;

namespace {

using Strings = std::vector<std::string>;

// One row of the table that the tests loop over, so the credit, payment and refund dialogs go
// through the same steps. The titles and the question are compared in full with what the dialog
// shows. A history with delete command 0 leaves its question and balance empty, and the delete
// test takes another branch for it.
struct History {
    const char* name;
    const char16_t* table;
    std::function<std::unique_ptr<AccountHistoryDialog>()> make;
    const char* windowTitle;
    const char* gridTitle;
    const char* allTitle;
    const char* customerTitle;
    int deleteCommand; // 0: none
    const char* question;
    const char* balanceAfterDelete; // the deletes of the histories before it stay
};

// The order counts. The delete test works down these rows on one database, so an expected balance
// includes the earlier deletes: 99.00 once the credit of 10 is gone, then 89.00 once the refund of
// 10 is gone too. The failed-delete test picks rows by index, 0 for credits and 2 for refunds.
const History kHistories[] = {
    { "credits", u"credits", [] { return std::make_unique<Shared_CreditHistory>(); }, "LBL_Customer_Credits_History",
        "LBL_Credits_History", "Credits issued to all customers between 20260315-20260315",
        "Credits made to customer# 7 from 20260315-20260315", Shared_CreditHistory::kDeleteCommand,
        "Confirm...: Delete selected credit?", "99.00" },
    { "payments", u"payments", [] { return std::make_unique<Shared_PaymentHistory>(); }, "LBL_Payment_History",
        "LBL_Payment_History", "Payments made by all customers during 20260315-20260315",
        "Payments made by by customer# 7 between 20260315-20260315", 0, "", "" },
    { "refunds", u"refunds", [] { return std::make_unique<Shared_RefundHistory>(); }, "LBL_Refund_History",
        "LBL_Refund_History", "Refunds issued to all customers between 20260315-20260315",
        "Refunds made to customer# 7 between 20260315-20260315", Shared_RefundHistory::kDeleteCommand,
        "Confirm...: Delete selected refund?", "89.00" },
};

class AccountHistoryDialogTest : public SetupScreenTest {
protected:
    void SetUp() override
    {
        SetupScreenTest::SetUp();
        // A skip or a fatal failure in the base's SetUp returns only from that function, so it has
        // to be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char16_t* table : { u"customers", u"payments", u"credits", u"refunds", u"employee" })
            clearTable(table);
        // The stored balance of 0 differs from the 89.00 that the seeded rows work out to, so a
        // test can tell a balance that was worked out again from one left alone.
        addRow(u"customers", { { u"identitycustomerno", u"7" }, { u"customername", u"Pat Lee" }, { u"initialbalance", u"100.00" }, { u"customerbalance", u"0" }, { u"isActive", u"Y" } });
        addRow(u"customers", { { u"identitycustomerno", u"9" }, { u"customername", u"Ann Roe" }, { u"isActive", u"Y" } });
        addRow(u"employee", { { u"identityemployeeno", u"4" }, { u"lastname", u"Smith" }, { u"isActive", u"Y" } });
        // The seeds lie around the fixed date of 15 March 2026: one the day before, two active and
        // one inactive on the day, one the day after. A range of that single day therefore lists
        // only the amounts 10 and 20.
        struct Seed {
            const char16_t* customer;
            const char16_t* date;
            const char16_t* amount;
            const char16_t* active;
        } seeds[] = { { u"7", u"20260314", u"1", u"Y" }, { u"7", u"20260315", u"10", u"Y" },
            { u"9", u"20260315", u"20", u"Y" }, { u"7", u"20260315", u"99", u"N" }, { u"9", u"20260316", u"3", u"Y" } };
        // All three tables get the same five rows, so one expected list serves every history.
        for (const char16_t* table : { u"payments", u"credits", u"refunds" }) {
            for (const Seed& seed : seeds) {
                std::vector<std::pair<const char16_t*, vokString>> values { { u"identitycustomerno", seed.customer },
                    { u"identityemployeeno", u"4" }, { u"sdate", seed.date }, { u"amount", seed.amount },
                    { u"isActive", seed.active } };
                if (!vokString(table).equals(u"payments"))
                    values.push_back({ u"reason", u"r" });
                addRow(table, values);
            }
        }
    }

    // The grid's rows as "date customer amount".
    static Strings listed(AccountHistoryDialog& history)
    {
        Strings out;
        vokTable& grid = history.getGrid();
        for (int row = 0; row < grid.getRowCount(); ++row) {
            vokString date, customer, amount;
            (void)grid.getCellValue(row, u"sdate", date);
            (void)grid.getCellValue(row, u"identitycustomerno", customer);
            (void)grid.getCellValue(row, u"amount", amount);
            out.push_back(utf8(date) + " " + utf8(customer) + " " + utf8(amount));
        }
        // Sorted as text, so the expected lists don't depend on the order in which the grid holds
        // its rows.
        std::sort(out.begin(), out.end());
        return out;
    }
    static void press(AccountHistoryDialog& history, int command) { history.getButton(command).fireAction(); }
    // Takes a point relative to the component and adds the component's own position to get window
    // coordinates. The component must already be in a window, so this works only while its dialog
    // is running.
    void clickAt(vokComponent& component, int x, int y)
    {
        vokWindow* window = component.getWindow();
        ASSERT_NE(window, nullptr);
        m_driver.clickClient(window->getHandle(), component.getX() + x, component.getY() + y);
    }
    void pressPreviousYear(vokVerticalCalendar& calendar) { clickAt(calendar, 20, 20); }
    // Measured from the right edge, so the point follows the calendar's width.
    void pressNextYear(vokVerticalCalendar& calendar) { clickAt(calendar, calendar.getWidth() - 22, 20); }
    // Returns a step for runDialog to run while the customer chooser is open; the step before it
    // must have pressed By Customer. The lambda keeps only the pointer, so the number has to be a
    // literal or other text that outlives the call.
    std::function<void()> chooseCustomer(const char16_t* number)
    {
        return [number] {
            Shared_CustomerSetup* chooser = openDialog<Shared_CustomerSetup>();
            ASSERT_NE(chooser, nullptr);
            // Select is given no number, so the row has to be found first for the button to act on
            // it.
            ASSERT_EQ(chooser->getList().getGrid().findRow(u"identitycustomerno", number, 1), 1);
            chooser->getList().getButton(Shared_CustomerSetupList::kSelectCommand).fireAction();
        };
    }
    // Reads the stored text from the customers table, not from the dialog. If customer 7 is gone
    // the result is "(none)", which matches no expected balance.
    std::string balance()
    {
        for (const auto& row : rows(u"customers", { u"identitycustomerno", u"customerbalance" }))
            if (row[0] == "7")
                return row[1];
        return "(none)";
    }

    // A member, so today is already fixed when SetUp and the dialogs run. The 20260315 in the
    // expected titles and lists comes from here.
    plat::ScopedClock m_clock { testing_support::localTime(2026, 3, 15, 10, 0, 0, 0) };
};

TEST_P(AccountHistoryDialogTest, AllAndByCustomerListTheActiveRowsOfTheRange)
{
    for (const History& h : kHistories) {
        SCOPED_TRACE(h.name);
        auto history = h.make();
        AccountHistoryDialog& dialog = *history;
        // By Customer is pressed last because it opens the chooser that the next step,
        // chooseCustomer, answers.
        auto listAll = [&] {
            EXPECT_EQ(utf8(dialog.getTitle()), h.windowTitle);
            EXPECT_EQ(utf8(dialog.getGrid().getTitle()), h.gridTitle);
            EXPECT_EQ(dialog.getGrid().getRowCount(), 0) << "nothing is listed before a choice";
            press(dialog, AccountHistoryDialog::kAllCommand);
            EXPECT_EQ(listed(dialog), (Strings { "20260315 7 10", "20260315 9 20" }));
            EXPECT_EQ(utf8(dialog.getGrid().getTitle()), h.allTitle);
            press(dialog, AccountHistoryDialog::kByCustomerCommand);
        };
        // Customer 9's row of 20 drops out. The closing press opens the chooser again, this time
        // for closeChooser.
        auto listOne = [&] {
            EXPECT_EQ(listed(dialog), (Strings { "20260315 7 10" }));
            EXPECT_EQ(utf8(dialog.getGrid().getTitle()), h.customerTitle);
            press(dialog, AccountHistoryDialog::kByCustomerCommand);
        };
        // A chooser closed without a choice changes nothing.
        auto closeChooser = [&] { openDialog<Shared_CustomerSetup>()->close(); };
        auto widenTheRange = [&] {
            EXPECT_EQ(listed(dialog), (Strings { "20260315 7 10" }));
            pressPreviousYear(dialog.getStartCalendar());
        };
        // The range is now 20250315 to 20260315. It takes in the row of 14 March, while the row of
        // 16 March stays beyond the unchanged end and the inactive 99 stays out. The last click
        // takes the start back to 20260315.
        auto listTheYear = [&] {
            EXPECT_EQ(utf8(dialog.getStartCalendar().getSelectedDate()), "20250315");
            press(dialog, AccountHistoryDialog::kAllCommand);
            EXPECT_EQ(listed(dialog), (Strings { "20260314 7 1", "20260315 7 10", "20260315 9 20" }));
            pressNextYear(dialog.getStartCalendar());
        };
        // A second step forward puts the start at 20270315, a year after the end.
        auto startLater = [&] { pressNextYear(dialog.getStartCalendar()); };
        auto listNothing = [&] {
            press(dialog, AccountHistoryDialog::kAllCommand);
            EXPECT_TRUE(listed(dialog).empty()) << "a start after the end lists nothing";
            press(dialog, AccountHistoryDialog::kDoneCommand);
        };
        // The steps depend on each other: each relies on the range and the chooser left by the one
        // before, so they can't be reordered or dropped singly.
        runDialog(dialog,
            { listAll, chooseCustomer(u"7"), listOne, closeChooser, widenTheRange, listTheYear, startLater, listNothing });
        EXPECT_TRUE(dialog.isClosed());
        EXPECT_TRUE(boxes().empty());
    }
}

TEST_P(AccountHistoryDialogTest, DeletingARowRemovesItAndWorksTheBalanceOutAgain)
{
    // SetUp runs once for the whole loop, so the rows deleted for one history are still gone when
    // the next one is tested.
    for (const History& h : kHistories) {
        SCOPED_TRACE(h.name);
        m_boxes.clear();
        auto history = h.make();
        AccountHistoryDialog& dialog = *history;
        // Counts the inactive row and those outside the range too, which gives 5 at first.
        const std::size_t stored = rows(h.table, { u"amount" }).size();
        runDialog(dialog, { [&] {
            press(dialog, AccountHistoryDialog::kAllCommand);
            // The delete command is given no row; it acts on the one found here, which is why
            // customer 9's row is the one left at the end.
            ASSERT_EQ(dialog.getGrid().findRow(u"identitycustomerno", u"7", 1), 1);
            if (h.deleteCommand == 0) {
                // The payments' command 6 is no delete.
                ActionEvent event;
                event.sourceId = 6;
                dialog.actionPerformed(event);
                EXPECT_EQ(listed(dialog).size(), 2u);
                // Leaves only this step. The checks after runDialog still run and confirm that no
                // row went and no box appeared.
                return;
            }
            // The answer has to be waiting before the press, since the question is asked and
            // answered within it. No comes first and must leave both rows; Yes then deletes one.
            m_boxes.pushAnswer(plat::IDNO);
            press(dialog, h.deleteCommand);
            EXPECT_EQ(listed(dialog).size(), 2u);
            m_boxes.pushAnswer(plat::IDYES);
            press(dialog, h.deleteCommand);
            EXPECT_EQ(listed(dialog), (Strings { "20260315 9 20" }));
        } });
        if (h.deleteCommand == 0) {
            EXPECT_TRUE(boxes().empty());
            EXPECT_EQ(rows(h.table, { u"amount" }).size(), stored);
            continue;
        }
        EXPECT_EQ(boxes(), (Strings { h.question, h.question }));
        EXPECT_EQ(rows(h.table, { u"amount" }).size(), stored - 1) << "removed from the table, not set inactive";
        // Customer 7 has 1 and 10 active in each table: 100 - 11 payments - 11 credits + 11 refunds,
        // less the 10 of each table a delete took it from.
        EXPECT_EQ(balance(), h.balanceAfterDelete);
    }
}

// A delete that fails, whether at the row or at the customer's balance worked out after it, keeps
// the row and the balance as they were and says why.
TEST_P(AccountHistoryDialogTest, AFailedDeleteSaysWhyAndKeepsTheRow)
{
    // Refers to the entry in kHistories instead of copying it; that table outlives the test.
    struct Case {
        const char* name;
        const History& history;
        const char* faulted; // the table whose writes fail
        bool printCheck; // the refunds' Print Check answers after the failure
    };
    // The first case fails at the history's own row. The second fails at the customer, so the
    // credit must still be there although its delete came before the failing write.
    const Case cases[] = {
        { "the row", kHistories[2], "refunds", true },
        { "the balance", kHistories[0], "customers", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        std::unique_ptr<AccountHistoryDialog> history = c.history.make();
        runDialog(*history, { [&] {
            press(*history, AccountHistoryDialog::kAllCommand);
            ASSERT_EQ(history->getGrid().findRow(u"identitycustomerno", u"7", 1), 1);
            m_boxes.pushAnswer(plat::IDYES);
            // Set only after the list is filled and the row found, and lifted right after the
            // press, so the delete is the one action that meets the fault.
            m_fault.emplace(*m_database, c.faulted);
            press(*history, c.history.deleteCommand);
            m_fault.reset();
            EXPECT_EQ(listed(*history), (Strings { "20260315 7 10", "20260315 9 20" })) << "shown as stored";
            if (c.printCheck)
                press(*history, AccountHistoryDialog::kPrintCheckCommand);
        } });
        Strings shown = boxes();
        // The question and the error make two boxes; for the refunds Print Check adds a third.
        ASSERT_EQ(shown.size(), c.printCheck ? 3u : 2u);
        const std::string failed = "Database Error: The row could not be deleted.\n\n";
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. The text after it is checked only for being there.
        EXPECT_EQ(shown[1].rfind(failed, 0), 0u) << shown[1];
        EXPECT_GT(shown[1].size(), failed.size()) << "the database's error follows";
        if (c.printCheck) {
            EXPECT_EQ(shown[2], "Information: Not yet implemented!\nWill be implemented in a future release");
        }
        EXPECT_EQ(rows(c.history.table, { u"amount" }).size(), 5u);
        // Still the value from SetUp: no newly worked out balance was stored.
        EXPECT_EQ(balance(), "0");
    }
}

// The cells hold numbers, as the other tests' lists show. The names come from the choice texts of
// the columns: 9 gives the customer's name and 4 the employee's last name.
TEST_P(AccountHistoryDialogTest, ThePaymentHistoryNamesTheCustomerAndTheEmployee)
{
    Shared_PaymentHistory history;
    runDialog(history, { [&] {
        press(history, AccountHistoryDialog::kAllCommand);
        vokString customer;
        vokString employee;
        EXPECT_EQ(history.getGrid().getChoiceText(u"identitycustomerno", u"9", customer), 1);
        EXPECT_EQ(history.getGrid().getChoiceText(u"identityemployeeno", u"4", employee), 1);
        EXPECT_EQ(utf8(customer), "Ann Roe");
        EXPECT_EQ(utf8(employee), "Smith");
    } });
}

// Runs each test above once for every engine that allEngines returns, with engineName supplying
// the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, AccountHistoryDialogTest, testing::ValuesIn(allEngines()), engineName);

}
