// The house-account day views and the account-sale entry on both back ends.

#include "customers/CustomerPostings.h"
#include "customers/Shared_CustomerSetup.h"
#include "customers/Shared_NonDetailedAccountPayments.h"
#include "customers/Shared_NonDetailedAccountSale.h"
#include "customers/Shared_NonDetailedAccountSales.h"
#include "framework/vokLanguageDictionary.h"
#include "platform/Clock.h"
#include "platform/FaultFileDriver.h"
#include "support/FaultSweep.h"
#include "support/SetupScreenSupport.h"
#include "support/TimeSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace setup_test;

namespace {

using Strings = std::vector<std::string>;
using View = AccountDayView;
using Entry = Shared_NonDetailedAccountSale;

// Fixture for the day views. A test starts with customer 7 as the one customer, no sales or
// payments, and the clock at 9:00 on March 1, 2024, which makes 20240301 the first day a view
// shows.
class AccountDayViewTest : public SetupScreenTest {
protected:
    void SetUp() override
    {
        SetupScreenTest::SetUp();
        // A skip or a fatal failure in the base class returns from its SetUp but not from this
        // one. Without this test the code would go on to clear tables of a database that may not
        // be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char16_t* table : { u"customers", u"account_sales", u"payments" })
            clearTable(table);
        addRow(u"customers", { { u"identitycustomerno", u"7" }, { u"customername", u"Pat Lee" }, { u"isActive", u"Y" } });
    }

    // Reads the stored sales of all days, inactive ones included. Sorting frees the expectations
    // from the storage order. Other tests index into these rows, so the column order matters: 2 is
    // the description and 4 the amount.
    std::vector<Strings> sales()
    {
        auto out = rows(u"account_sales",
            { u"sdate", u"identitycustomerno", u"itemdescription", u"buyername", u"amount", u"enteredby", u"isActive" });
        std::sort(out.begin(), out.end());
        return out;
    }
    // Returns one column as the grid shows it, with changes that are not saved yet. Comparing it
    // with sales() tells pending changes from stored ones.
    static Strings listed(View& view, const char16_t* column)
    {
        Strings out;
        for (int row = 0; row < view.getGrid().getRowCount(); ++row) {
            vokString value;
            (void)view.getGrid().getCellValue(row, column, value);
            out.push_back(utf8(value));
        }
        return out;
    }
    static void press(View& view, int command) { view.getButton(command).fireAction(); }
    // May return null: the expectation here records a failure but does not stop the step, so
    // callers assert the pointer again before using it.
    static Entry* entry()
    {
        Entry* open = openDialog<Entry>();
        EXPECT_NE(open, nullptr) << "the account-sale entry is open";
        return open;
    }
    std::function<void()> answer(int reply, std::function<void()> then)
    {
        return [this, reply, then] {
            m_boxes.pushAnswer(reply);
            then();
        };
    }

    // As a member, the clock is in place before SetUp runs and lasts until the fixture is
    // destroyed, so it covers the views made in the test bodies.
    plat::ScopedClock m_clock { testing_support::localTime(2024, 3, 1, 9, 0, 0, 0) };
};

TEST_P(AccountDayViewTest, ASaleIsEnteredAndSavedWithTheShownDay)
{
    Shared_NonDetailedAccountSales view;
    // The steps run one after another. A press that opens or closes a dialog comes last in its
    // step, and the next step works with whatever is open by then.
    runDialog(view,
        { [&] {
             EXPECT_EQ(utf8(view.getTitle()), "LBL_Account_Sales");
             EXPECT_EQ(utf8(view.getGrid().getTitle()), "Account Sales on 03/01/2024");
             EXPECT_EQ(view.getGrid().getRowCount(), 0);
             // Nothing changed: the view moves without a question.
             press(view, View::kPreviousDayCommand);
             EXPECT_EQ(utf8(view.getShownDate()), "20240229") << "the leap day";
             EXPECT_EQ(utf8(view.getGrid().getTitle()), "Account Sales on 02/29/2024");
             press(view, View::kAddCommand);
         },
            [&] {
                Entry* sale = entry();
                ASSERT_NE(sale, nullptr);
                EXPECT_EQ(utf8(sale->getTitle()), "LBL_Account_Sale");
                // The customer cannot be typed in; the number arrives through the chooser opened
                // below.
                EXPECT_FALSE(sale->customerField.isEnabled());
                // OK is pressed twice too early. The empty entry is stopped at the description,
                // the second try at the amount, and both times the entry stays open. The two
                // messages are checked at the end of the test.
                sale->getButton(Entry::kOkCommand).fireAction();
                sale->descriptionField.setText(u"Fuel on account");
                sale->getButton(Entry::kOkCommand).fireAction();
                sale->getButton(Entry::kSelectCustomerCommand).fireAction();
            },
            [&] {
                Shared_CustomerSetup* chooser = openDialog<Shared_CustomerSetup>();
                ASSERT_NE(chooser, nullptr);
                // Select in the chooser acts on the current row, which this search sets.
                ASSERT_EQ(chooser->getList().getGrid().findRow(u"identitycustomerno", u"7", 1), 1);
                chooser->getList().getButton(Shared_CustomerSetupList::kSelectCommand).fireAction();
            },
            [&] {
                Entry* sale = entry();
                ASSERT_NE(sale, nullptr);
                EXPECT_EQ(utf8(sale->customerField.getText()), "7");
                sale->amountField.setText(u"12.50");
                sale->buyerField.setText(u"Driver Joe");
                sale->enteredByField.setText(u"KIM");
                sale->getButton(Entry::kOkCommand).fireAction();
            },
            [&] {
                EXPECT_EQ(listed(view, u"itemdescription"), (Strings { "Fuel on account" }));
                EXPECT_TRUE(sales().empty()) << "nothing is written before the save";
                // Leaving the day with a pending sale raises the save question, so the answer must
                // be waiting before the button is pressed.
                m_boxes.pushAnswer(plat::IDYES);
                press(view, View::kNextDayCommand);
                EXPECT_EQ(utf8(view.getShownDate()), "20240301");
                // The sale is already stored, so Done closes without a question and the list below
                // holds a single "Save changes?".
                press(view, View::kDoneCommand);
            } });
    EXPECT_TRUE(view.isClosed());
    EXPECT_EQ(boxes(),
        (Strings { "Missing information: Please enter the Item Description.",
            "Missing information: Please enter the Item Amount.", ": Save changes?" }));
    // The sale carries 20240229, the day on screen when it was entered, and not the clock's
    // 20240301.
    EXPECT_EQ(sales(), (std::vector<Strings> { { "20240229", "7", "Fuel on account", "Driver Joe", "12.50", "KIM", "Y" } }));
}

TEST_P(AccountDayViewTest, ASaleTextLongerThanItsColumnIsNamedAndNothingIsWrittenOneThatFitsIsKeptWhole)
{
    struct Case {
        // A pointer to a member lets the same steps run against each of the four fields.
        vokTextField Entry::*field;
        int width; // of the column in table account_sales
        std::string shown;
        std::size_t storedAt; // in the row of sales()
    };
    const Case cases[] = {
        { &Entry::descriptionField, 100, "\"Item Description\"", 2 },
        { &Entry::buyerField, 50, "\"Buyer Name\"", 3 },
        // An amount the field takes that its column is too narrow for.
        { &Entry::amountField, 10, "\"Amount\"", 4 },
        { &Entry::enteredByField, 50, "\"Entered By\"", 5 },
    };
    // Builds a text of the wanted length. For the amount it takes the end of an 11-character
    // number: length 11 gives 12345678.90 and length 10 gives 2345678.90. More than 11 must not be
    // asked for, since the subtraction would wrap around and substr would throw. Other fields get
    // a run of the letter d.
    auto text = [](const Case& c, int length) {
        if (c.field == &Entry::amountField)
            return std::u16string(u"12345678.90").substr(11 - static_cast<std::size_t>(length));
        return std::u16string(static_cast<std::size_t>(length), u'd');
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Messages and rows are cleared per case, so the checks at the end of the loop see this
        // case alone.
        m_boxes.clear();
        clearTable(u"account_sales");
        Shared_NonDetailedAccountSales view;
        runDialog(view,
            { [&] { press(view, View::kAddCommand); },
                [&] {
                    Entry* sale = entry();
                    ASSERT_NE(sale, nullptr);
                    // Sets the customer directly and skips the chooser, which another test covers.
                    sale->chosenCustomer = u"7";
                    sale->descriptionField.setText(u"Fuel on account");
                    sale->amountField.setText(u"12.50");
                    (sale->*c.field).setText(text(c, c.width + 1).c_str());
                    // The text is one character over the limit here, 101 for the description. OK
                    // must refuse it, name the field and leave the text uncut.
                    sale->getButton(Entry::kOkCommand).fireAction();
                    EXPECT_EQ(sale->accepted, 0) << "the entry stays with the texts";
                    EXPECT_EQ((sale->*c.field).getText().length(), c.width + 1);
                    (sale->*c.field).setText(text(c, c.width).c_str());
                    // The same text cut to exactly the column's width is accepted, so the limit
                    // itself is still allowed.
                    sale->getButton(Entry::kOkCommand).fireAction();
                },
                [&] {
                    m_boxes.pushAnswer(plat::IDYES);
                    press(view, View::kDoneCommand);
                } });
        EXPECT_EQ(boxes(),
            (Strings { "Invalid entry: The field " + c.shown + " takes a text of at most " + std::to_string(c.width)
                    + " characters.",
                ": Save changes?" }));
        const auto stored = sales();
        // A second row would mean that the refused OK had already put a sale into the grid.
        ASSERT_EQ(stored.size(), 1u) << "only the sale whose texts fit";
        EXPECT_EQ(stored[0][c.storedAt], vokString(text(c, c.width).c_str()).toUtf8()) << "stored whole";
    }
}

TEST_P(AccountDayViewTest, ModifyChangesTheRowAndNoDropsTheChanges)
{
    addRow(u"account_sales",
        { { u"sdate", u"20240301" }, { u"identitycustomerno", u"7" }, { u"itemdescription", u"Oil" },
            { u"buyername", u"Ann" }, { u"amount", u"9" }, { u"enteredby", u"KIM" }, { u"isActive", u"Y" } });
    // An inactive sale on the shown day. The view must not list it, and it must still be in the
    // table at the end.
    addRow(u"account_sales", { { u"sdate", u"20240301" }, { u"itemdescription", u"Voided" }, { u"isActive", u"N" } });
    Shared_NonDetailedAccountSales view;
    runDialog(view,
        { [&] {
             EXPECT_EQ(listed(view, u"itemdescription"), (Strings { "Oil" }));
             MouseEvent doubleClick;
             doubleClick.clickCount = 2;
             // A double click opens the entry for the current row, as Modify does.
             view.mouseClicked(doubleClick);
         },
            [&] {
                Entry* sale = entry();
                ASSERT_NE(sale, nullptr);
                EXPECT_EQ(utf8(sale->customerField.getText()), "7");
                EXPECT_EQ(utf8(sale->descriptionField.getText()), "Oil");
                EXPECT_EQ(utf8(sale->buyerField.getText()), "Ann");
                EXPECT_EQ(utf8(sale->amountField.getText()), "9");
                sale->descriptionField.setText(u"Changed and cancelled");
                sale->getButton(Entry::kCancelCommand).fireAction();
            },
            [&] {
                EXPECT_EQ(listed(view, u"itemdescription"), (Strings { "Oil" }));
                // Cancel must leave the grid unmodified as well as the text unchanged; otherwise
                // the view would ask to save when nothing was altered.
                EXPECT_EQ(view.getGrid().isModified(), 0);
                press(view, View::kModifyCommand);
            },
            [&] {
                Entry* sale = entry();
                ASSERT_NE(sale, nullptr);
                sale->amountField.setText(u"11");
                sale->getButton(Entry::kOkCommand).fireAction();
            },
            [&] {
                EXPECT_EQ(listed(view, u"amount"), (Strings { "11" }));
                // No still lets the view move to the next day; the change is dropped, not the
                // move.
                m_boxes.pushAnswer(plat::IDNO);
                press(view, View::kNextDayCommand);
                EXPECT_EQ(utf8(view.getShownDate()), "20240302");
                // A day without rows: Modify has no row to open.
                press(view, View::kModifyCommand);
                EXPECT_EQ(openDialog<Entry>(), nullptr);
                press(view, View::kPreviousDayCommand);
                // Back on the first day the amount is 9 again, read from the table, so the pending
                // 11 did not survive.
                EXPECT_EQ(listed(view, u"amount"), (Strings { "9" }));
                // Yes confirms removing the row from the grid. The row in the table waits for the
                // save question, which No answers at Done.
                m_boxes.pushAnswer(plat::IDYES);
                press(view, View::kDeleteCommand);
                EXPECT_TRUE(listed(view, u"amount").empty());
                m_boxes.pushAnswer(plat::IDNO);
                press(view, View::kDoneCommand);
            } });
    EXPECT_TRUE(view.isClosed());
    EXPECT_EQ(boxes(),
        (Strings { ": Save changes?", "Confirm Deletion: Are you sure you wish to delete the selected item?",
            ": Save changes?" }));
    // The voided sale sorts first: both rows share the date, and its empty customer number comes
    // before 7.
    EXPECT_EQ(sales(),
        (std::vector<Strings> { { "20240301", "", "Voided", "", "", "", "N" },
            { "20240301", "7", "Oil", "Ann", "9", "KIM", "Y" } }))
        << "No dropped both the change and the delete";
}

TEST_P(AccountDayViewTest, AFailedSaveKeepsTheDayAndItsChanges)
{
    addRow(u"account_sales", { { u"sdate", u"20240301" }, { u"itemdescription", u"Oil" }, { u"amount", u"9" }, { u"isActive", u"Y" } });
    Shared_NonDetailedAccountSales view;
    runDialog(view, { [&] { press(view, View::kAddCommand); }, [&] {
                            Entry* sale = entry();
                            ASSERT_NE(sale, nullptr);
                            sale->descriptionField.setText(u"Wash");
                            sale->amountField.setText(u"5");
                            sale->getButton(Entry::kOkCommand).fireAction(); }, [&] {
                            m_boxes.pushAnswer(plat::IDYES);
                            // From here until the reset, writing account_sales fails. The sale was
                            // entered before that, so the fault meets the save alone.
                            m_fault.emplace(*m_database, "account_sales");
                            press(view, View::kNextDayCommand);
                            m_fault.reset();
                            EXPECT_EQ(utf8(view.getShownDate()), "20240301");
                            EXPECT_EQ(view.getGrid().isModified(), 1);
                            EXPECT_EQ(listed(view, u"itemdescription"), (Strings { "Oil", "Wash" }));
                            // With the fault gone, Done asks again and this time the pending sale
                            // is written.
                            m_boxes.pushAnswer(plat::IDYES);
                            press(view, View::kDoneCommand); } });
    EXPECT_TRUE(view.isClosed());
    Strings shown = boxes();
    // The save question, the error, and the question again at Done.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].rfind("Database Error: Error saving changes\n\n", 0), 0u) << shown[1];
    // Something must follow the fixed heading, so the user learns why the save failed and not just
    // that it did.
    EXPECT_GT(shown[1].size(), std::string("Database Error: Error saving changes\n\n").size()) << "with the reason";
    EXPECT_EQ(sales(),
        (std::vector<Strings> { { "20240301", "", "Oil", "", "9", "", "Y" }, { "20240301", "", "Wash", "", "5", "", "Y" } }))
        << "the sale written once, after the retry";
}

// A save that fails wherever it fails: No afterwards, or leaving the view with No, leaves
// the table as it was before the save, never holding part of the changes; Yes again stores them
// all, once. On the file engine the fault strikes each write in turn.
TEST_P(AccountDayViewTest, AfterAFailedSaveTheTableHoldsAllOrNoneOfTheChanges)
{
    // Both lists are in the order sales() returns. Between them Gas goes from 3 to 10, Oil
    // disappears, and Wash and Wax are added without an amount. Tea belongs to the next day and
    // must stay the same whatever happens.
    const std::vector<Strings> before { { "20240301", "", "Gas", "", "3", "", "Y" }, { "20240301", "", "Oil", "", "9", "", "Y" },
        { "20240302", "", "Tea", "", "1", "", "Y" } };
    const std::vector<Strings> after { { "20240301", "", "Gas", "", "10", "", "Y" }, { "20240301", "", "Wash", "", "", "", "Y" },
        { "20240301", "", "Wax", "", "", "", "Y" }, { "20240302", "", "Tea", "", "1", "", "Y" } };
    // What the user does after the failure: answer No to a second question, close the view and
    // answer No there, or answer Yes to try again.
    enum class Then { No, Leave, Retry };
    // Stays empty on the server engine, where a single run with a fault on the table replaces the
    // sweep.
    std::optional<plat::FaultFileDriver> faults;
    if (GetParam() == Engine::File)
        faults.emplace(plat::fileDriver());
    for (Then then : { Then::No, Then::Leave, Then::Retry }) {
        bool injected = true;
        // The run with number n makes the nth write fail. The sweep ends with the first run whose
        // fault was never reached, since by then each write of the save has had its turn. The
        // bound of 200 keeps it from running on without end.
        for (int operation = 1; injected && operation < 200; ++operation) {
            SCOPED_TRACE(std::to_string(static_cast<int>(then)) + " after a fault at write " + std::to_string(operation));
            clearTable(u"account_sales");
            for (const Strings& row : before) {
                addRow(u"account_sales", { { u"sdate", vokString::fromUtf8(row[0]) }, { u"itemdescription", vokString::fromUtf8(row[2]) },
                                             { u"amount", vokString::fromUtf8(row[4]) }, { u"isActive", u"Y" } });
            }
            // Stays at -1 if an assertion leaves the step before the save, so that case cannot
            // pass for a save that returned 1.
            int saved = -1;
            {
                Shared_NonDetailedAccountSales view;
                runDialog(view, { [&] {
                    vokTable& grid = view.getGrid();
                    // The changes below go by position: row 0 is Gas and row 1 is Oil, while Tea
                    // is left out because it belongs to another day.
                    ASSERT_EQ(grid.getRowCount(), 2);
                    // One row changed, one removed, two added.
                    ASSERT_EQ(grid.setCellValue(0, u"amount", u"10"), 1);
                    ASSERT_EQ(grid.selectRow(1), 1);
                    ASSERT_EQ(grid.deleteCurrentRow(), 1);
                    for (const char16_t* description : { u"Wash", u"Wax" }) {
                        ASSERT_EQ(grid.addRow(), 1);
                        ASSERT_EQ(grid.setCurrentRowValue(u"itemdescription", description), 1);
                        ASSERT_EQ(grid.setCurrentRowValue(u"isActive", u"Y"), 1);
                    }
                    m_boxes.pushAnswer(plat::IDYES);
                    if (faults) {
                        // The fault strikes once, so whatever is written after it, the retry
                        // included, goes through. underFault limits it to this one save.
                        testing_support::FaultRun run(
                            *faults, { plat::FaultOperations::Write, operation, plat::FaultKind::Fail, plat::FaultPersistence::Once });
                        saved = run.underFault([&] { return view.confirmSave(); });
                        // False means that the save needed fewer writes than the number of this
                        // run.
                        injected = run.injected();
                    } else {
                        m_fault.emplace(*m_database, "account_sales");
                        saved = view.confirmSave();
                        m_fault.reset();
                        injected = false;
                    }
                    // With the changes stored there is nothing pending, so no further question
                    // comes and no answer may be queued.
                    if (saved == 1)
                        return;
                    if (then == Then::Leave) {
                        // Closing asks again; No leaves without the changes.
                        m_boxes.pushAnswer(plat::IDNO);
                        return;
                    }
                    EXPECT_EQ(view.getGrid().isModified(), 1) << "the changes stay pending";
                    m_boxes.pushAnswer(then == Then::No ? plat::IDNO : plat::IDYES);
                    // The result is 1 for No as well as for a successful Yes: it tells the caller
                    // that the view may go on, not that something was stored.
                    EXPECT_EQ(view.confirmSave(), 1);
                } });
            }
            // Read after the view is gone. A save that went through, or the retry, must give the
            // complete new state, and the other two choices the complete old one; a mixture of
            // both fails here.
            EXPECT_EQ(sales(), saved == 1 || then == Then::Retry ? after : before);
        }
        // Still true here if the loop stopped at its bound, in which case later writes would have
        // gone untested.
        EXPECT_FALSE(injected) << "the sweep ran out before a run without a fault";
    }
}

// The window's close box asks as Done does: Yes stores the pending deletion, No drops it, and a
// save that fails keeps the view open with the deletion pending.
TEST_P(AccountDayViewTest, TheCloseBoxAsksTheSaveQuestion)
{
    enum class Answer { Yes,
        No,
        FailThenNo };
    for (Answer answer : { Answer::Yes, Answer::No, Answer::FailThenNo }) {
        SCOPED_TRACE(static_cast<int>(answer));
        clearTable(u"account_sales");
        for (const char16_t* description : { u"Oil", u"Gas" })
            addRow(u"account_sales", { { u"sdate", u"20240301" }, { u"itemdescription", description }, { u"isActive", u"Y" } });
        m_boxes.clear();
        // Noted inside the step, because the view is closed by the time the checks after runDialog
        // look at it.
        bool openAfterFailure = false;
        Shared_NonDetailedAccountSales view;
        runDialog(view, { [&] {
            // Delete acts on the current row, so Oil is looked up first and Gas is the row that
            // remains.
            ASSERT_EQ(view.getGrid().findRow(u"itemdescription", u"Oil", 1), 1);
            m_boxes.pushAnswer(plat::IDYES);
            press(view, View::kDeleteCommand);
            if (answer == Answer::FailThenNo) {
                // Yes to the save question, whose save then fails on the table. The close message
                // must leave the view open with the deletion pending, so that the second one below
                // can ask again.
                m_boxes.pushAnswer(plat::IDYES);
                m_fault.emplace(*m_database, "account_sales");
                (void)plat::SendMessageW(view.getHandle(), plat::WM_CLOSE, 0, 0);
                m_fault.reset();
                openAfterFailure = !view.isClosed() && view.getGrid().isModified() == 1;
            }
            m_boxes.pushAnswer(answer == Answer::Yes ? plat::IDYES : plat::IDNO);
            (void)plat::SendMessageW(view.getHandle(), plat::WM_CLOSE, 0, 0);
        } });
        EXPECT_TRUE(view.isClosed());
        Strings shown = boxes();
        // Two messages are the deletion's confirmation and the save question. The failing case
        // adds the error and a second save question, which makes four.
        ASSERT_EQ(shown.size(), answer == Answer::FailThenNo ? 4u : 2u);
        EXPECT_EQ(shown[1], ": Save changes?");
        EXPECT_EQ(shown.back(), ": Save changes?");
        if (answer == Answer::FailThenNo) {
            EXPECT_TRUE(openAfterFailure);
            EXPECT_EQ(shown[2].rfind("Database Error: Error saving changes", 0), 0u) << shown[2];
        }
        Strings left;
        for (const Strings& row : sales())
            left.push_back(row[2]);
        // With No after the failure, Oil must still be there: neither the failed save nor the
        // later close may carry out the deletion.
        EXPECT_EQ(left, answer == Answer::Yes ? (Strings { "Gas" }) : (Strings { "Gas", "Oil" }));
    }
}

TEST_P(AccountDayViewTest, ThePaymentsViewDeletesTheDaysPayments)
{
    // Takes the place of the fixture's clock for this test, so the view opens on the last day of
    // the year.
    plat::ScopedClock endOfYear(testing_support::localTime(2024, 12, 31, 9, 0, 0, 0));
    // Two equal payments on the shown day and one on the day after, which the view reaches by
    // crossing into 2025.
    for (const char16_t* date : { u"20241231", u"20241231", u"20250101" })
        addRow(u"payments", { { u"sdate", date }, { u"identitycustomerno", u"7" }, { u"amount", u"4" }, { u"isActive", u"Y" } });
    Shared_NonDetailedAccountPayments view;
    runDialog(view, { [&] {
        EXPECT_EQ(utf8(view.getTitle()), "LBL_Account_Payments");
        EXPECT_EQ(utf8(view.getGrid().getTitle()), utf8(translate(u"LBL_Account_Payments")) + " on 12/31/2024");
        EXPECT_EQ(listed(view, u"amount").size(), 2u);
        vokString name;
        // The customer column holds the number; this is the lookup that turns 7 into a name.
        EXPECT_EQ(view.getGrid().getChoiceText(u"identitycustomerno", u"7", name), 1);
        EXPECT_EQ(utf8(name), "Pat Lee");
        // Modify and a double click have nothing to open here.
        press(view, View::kModifyCommand);
        MouseEvent doubleClick;
        doubleClick.clickCount = 2;
        view.mouseClicked(doubleClick);
        EXPECT_EQ(view.getGrid().isModified(), 0);
        m_boxes.pushAnswer(plat::IDYES);
        press(view, View::kDeleteCommand);
        m_boxes.pushAnswer(plat::IDYES);
        press(view, View::kNextDayCommand);
        EXPECT_EQ(utf8(view.getShownDate()), "20250101") << "over the year's end";
        EXPECT_EQ(listed(view, u"amount").size(), 1u);
    } });
    EXPECT_EQ(boxes(),
        (Strings { "Confirm Deletion: Are you sure you wish to delete the selected item?", ": Save changes?" }));
    // Three payments less the deleted one. Its twin, with the same date, customer and amount, must
    // stay.
    EXPECT_EQ(rows(u"payments", { u"sdate" }).size(), 2u);
}

TEST_P(AccountDayViewTest, ASaveWritesTheBalanceOfEveryCustomerItTouches)
{
    // The balance of 999 does not fit the sales on purpose. Taking the deleted 5 off it would give
    // 994, so the 0.00 expected below shows that the balance is worked out anew from the rows.
    addRow(u"customers", { { u"identitycustomerno", u"8" }, { u"customername", u"Kim Ray" }, { u"customerbalance", u"999" },
                             { u"isActive", u"Y" } });
    addRow(u"account_sales", { { u"sdate", u"20240301" }, { u"identitycustomerno", u"7" }, { u"amount", u"9" }, { u"isActive", u"Y" } });
    addRow(u"account_sales", { { u"sdate", u"20240301" }, { u"identitycustomerno", u"8" }, { u"amount", u"5" }, { u"isActive", u"Y" } });
    // Dated a day after the one being saved, yet it counts: the balance is not limited to the
    // shown day.
    addRow(u"payments", { { u"sdate", u"20240302" }, { u"identitycustomerno", u"7" }, { u"amount", u"4" }, { u"isActive", u"Y" } });
    // Gives the stored balance as text, or "(none)" when the number has no row, so a missing
    // customer cannot be mistaken for an empty balance.
    auto balance = [this](const char* number) {
        for (const Strings& row : rows(u"customers", { u"identitycustomerno", u"customerbalance" }))
            if (row[0] == number)
                return row[1];
        return std::string("(none)");
    };
    {
        Shared_NonDetailedAccountSales view;
        runDialog(view, { [&] {
            vokTable& grid = view.getGrid();
            ASSERT_EQ(grid.findRow(u"identitycustomerno", u"8", 1), 1);
            m_boxes.pushAnswer(plat::IDYES);
            press(view, View::kDeleteCommand);
            // One save now holds a deletion for customer 8 and a new sale for customer 7, so both
            // balances have to be written, also that of a customer who has no sale left.
            ASSERT_EQ(grid.addRow(), 1);
            (void)grid.setCurrentRowValue(u"identitycustomerno", u"7");
            (void)grid.setCurrentRowValue(u"amount", u"12.50");
            (void)grid.setCurrentRowValue(u"isActive", u"Y");
            m_boxes.pushAnswer(plat::IDYES);
            press(view, View::kDoneCommand);
        } });
        EXPECT_TRUE(view.isClosed());
    }
    EXPECT_EQ(balance("7"), "17.50") << "9 and 12.50 sold, 4 paid";
    EXPECT_EQ(balance("8"), "0.00") << "the customer of the deleted sale";
    PaymentEntry payment;
    payment.customerNumber = u"7";
    payment.date = u"20240302";
    payment.amount = u"17.50";
    payment.methodNumber = payment.paymentType = u"CASH";
    payment.balance = vokString::fromUtf8(balance("7"));
    // The amount equals the balance exactly, the largest payment that leaves nothing overpaid.
    EXPECT_TRUE(checkPaymentEntry(&database(), payment).passed()) << "a payment of what the sales charged is taken";

    // The payment is dated March 2, so the clock moves there and the payments view opens on its
    // day.
    plat::ScopedClock nextDay(testing_support::localTime(2024, 3, 2, 9, 0, 0, 0));
    Shared_NonDetailedAccountPayments payments;
    runDialog(payments, { [&] {
        m_boxes.pushAnswer(plat::IDYES);
        press(payments, View::kDeleteCommand);
        m_boxes.pushAnswer(plat::IDYES);
        press(payments, View::kDoneCommand);
    } });
    // Deleting the payment adds its 4 back: 17.50 becomes 21.50.
    EXPECT_EQ(balance("7"), "21.50") << "the deleted payment no longer counts";
}

// A save that fails anywhere, also after its rows went out (at the customer's balance, at a
// sync), keeps the rows on screen and pending and stores nothing: Yes again stores them once. On
// the file engine the fault strikes each write and sync in turn; on the server, the balance.
TEST_P(AccountDayViewTest, ASaveFailingAnywhereKeepsItsRowsPending)
{
    std::optional<plat::FaultFileDriver> faults;
    if (GetParam() == Engine::File)
        faults.emplace(plat::fileDriver());
    // The same sweep as in the test above, with the save now also touching the customer's balance.
    bool injected = true;
    for (int operation = 1; injected && operation < 200; ++operation) {
        SCOPED_TRACE("a fault at operation " + std::to_string(operation));
        clearTable(u"account_sales");
        clearTable(u"customers");
        // Created anew without a balance, so the 12.50 checked at the end must come from this run.
        addRow(u"customers", { { u"identitycustomerno", u"7" }, { u"customername", u"Pat Lee" }, { u"isActive", u"Y" } });
        Shared_NonDetailedAccountSales view;
        runDialog(view, { [&] {
            vokTable& grid = view.getGrid();
            // No date is set on the new row, yet the stored one is expected to carry 20240301, the
            // day on screen.
            ASSERT_EQ(grid.addRow(), 1);
            (void)grid.setCurrentRowValue(u"identitycustomerno", u"7");
            (void)grid.setCurrentRowValue(u"itemdescription", u"Wash");
            (void)grid.setCurrentRowValue(u"amount", u"12.50");
            (void)grid.setCurrentRowValue(u"isActive", u"Y");
            m_boxes.pushAnswer(plat::IDYES);
            int saved = -1;
            if (faults) {
                testing_support::FaultRun run(*faults,
                    { plat::FaultOperations::Write, operation, plat::FaultKind::Fail,
                        plat::FaultPersistence::Once });
                saved = run.underFault([&] { return view.confirmSave(); });
                injected = run.injected();
            } else {
                // The fault lies on customers, not on account_sales, so the sale itself can be
                // written and the save fails at the balance. It ends with this block, before the
                // retry below.
                WriteFault fault(*m_database, "customers");
                saved = view.confirmSave();
                injected = false;
                EXPECT_EQ(saved, 0) << "the balance cannot be written";
            }
            if (saved != 1) {
                EXPECT_EQ(grid.isModified(), 1) << "the changes stay pending";
                EXPECT_EQ(listed(view, u"itemdescription"), (Strings { "Wash" }));
                // A sale left in the table here would be stored twice by the retry, or would stand
                // without its balance.
                EXPECT_EQ(sales(), (std::vector<Strings> {})) << "nothing stored by the failed save";
                m_boxes.pushAnswer(plat::IDYES);
                EXPECT_EQ(view.confirmSave(), 1);
            }
        } });
        // Both ways lead to the same end, whether the first save went through or the retry did:
        // one sale, and a balance that matches it.
        EXPECT_EQ(sales(), (std::vector<Strings> { { "20240301", "7", "Wash", "", "12.50", "", "Y" } }));
        EXPECT_EQ(rows(u"customers", { u"customerbalance" }), (std::vector<Strings> { { "12.50" } }));
    }
    EXPECT_FALSE(injected) << "the sweep ran out before a run without a fault";
}

INSTANTIATE_TEST_SUITE_P(Engines, AccountDayViewTest, testing::ValuesIn(allEngines()), engineName);

}
