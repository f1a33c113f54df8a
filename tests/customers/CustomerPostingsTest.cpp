// Credits and refunds on both back ends, and the customer form's posting buttons.

#include "customers/CustomerPostings.h"
#include "common/CustomerBalance.h"
#include "customers/Shared_CustomerSetup.h"
#include "customers/Shared_IssueCredit.h"
#include "customers/Shared_Payment.h"
#include "customers/Shared_Refund.h"
#include "framework/DateHelpers.h"
#include "support/FaultSweep.h"
#include "support/SetupScreenSupport.h"
#include "support/StatusCheck.h"

#include <gtest/gtest.h>

using namespace setup_test;

namespace {

using Strings = std::vector<std::string>;
using Form = Shared_CustomerSetupForm;

// Describes one posting kind, so that a test body written once runs for credits and for refunds by
// looping over the table below. A credit lowers the stored balance and a refund raises it: from
// 100.00, an amount of 25 gives 75.00 or 125.00.
struct Kind {
    const char* name;
    AccountPosting posting;
    const char16_t* table;
    int command; // the form's button
    const char* balanceAfter25; // the stored balance of 100.00 moved by 25
};
// The order matters: the column width test picks its cases by index, with kKinds[0] as the credit
// and kKinds[1] as the refund.
constexpr Kind kKinds[] = {
    { "credit", AccountPosting::Credit, u"credits", Form::kCreditCommand, "75.00" },
    { "refund", AccountPosting::Refund, u"refunds", Form::kRefundCommand, "125.00" },
};

// Each test runs once per back end, and most loop over both kinds inside one run. The kinds share
// customer 7, so a round that posts must clear its table and recalculate the balance before the
// next kind starts from 100.00.
class CustomerPostingsTest : public SetupScreenTest {
protected:
    void SetUp() override
    {
        SetupScreenTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A number is set on purpose: expectedRow still wants the employee column empty, which
        // shows that a posting does not fill it from the application.
        theApplication.setEmployeeNumber(u"4");
        for (const char16_t* table : { u"customers", u"payments", u"credits", u"refunds" })
            clearTable(table);
        // Customer 7 has the same initial and current balance, so recalculating after the posted
        // rows are cleared comes back to 100.00.
        addRow(u"customers",
            { { u"identitycustomerno", u"7" }, { u"customername", u"Pat Lee" }, { u"customerfirstname", u"Pat" },
                { u"customerlastname", u"Lee" }, { u"initialbalance", u"100.00" }, { u"customerbalance", u"100.00" },
                { u"isActive", u"Y" } });
        // Customer 8 is inactive but has a balance of its own, so a posting that wrongly reached
        // it would show as a change from 50.00.
        addRow(u"customers", { { u"identitycustomerno", u"8" }, { u"customerbalance", u"50.00" }, { u"isActive", u"N" } });
    }

    // Reads the stored column, not a figure worked out by the test. A customer without a row gives
    // "(none)", which cannot be mistaken for an empty balance.
    std::string balance(const char* number = "7")
    {
        for (const auto& row : rows(u"customers", { u"identitycustomerno", u"customerbalance" }))
            if (row[0] == number)
                return row[1];
        return "(none)";
    }
    // The column order is the one expectedRow builds. Refunds are read with two more columns, the
    // flag and the number, so the two functions must be changed together.
    std::vector<Strings> posted(const Kind& kind)
    {
        if (kind.posting == AccountPosting::Credit)
            return rows(kind.table, { u"identitycustomerno", u"identityemployeeno", u"sdate", u"amount", u"reason" });
        return rows(kind.table,
            { u"identitycustomerno", u"identityemployeeno", u"sdate", u"amount", u"reason", u"creditrefund", u"refundno" });
    }
    // Callers may pass the flag and number for either kind, as they are dropped for a credit. With
    // "Y" and "C-9", a credit row ends at the reason, while a refund row goes on with Y and C-9.
    static std::vector<Strings> expectedRow(const Kind& kind, const std::string& date, const std::string& amount,
        const std::string& reason, const std::string& flag = "N", const std::string& number = "")
    {
        Strings row { "7", "", date, amount, reason };
        if (kind.posting == AccountPosting::Refund) {
            row.push_back(flag);
            row.push_back(number);
        }
        return { row };
    }
    static void edit(Shared_CustomerSetup& setup, const char16_t* number)
    {
        // The edit button works on the row found here. A failed ASSERT leaves only this function,
        // not the step that called it, so the step goes on with its next line.
        ASSERT_EQ(setup.getList().getGrid().findRow(u"identitycustomerno", number, 1), 1);
        setup.getList().getButton(Shared_CustomerSetupList::kEditCommand).fireAction();
    }
    static vokTextField& balanceField(Form& form)
    {
        // Gives the function something to refer to when the form has no such field, so that the
        // caller's text comparison runs instead of a null pointer being followed. It is static
        // because the reference outlives the call.
        static vokTextField none;
        vokTextField* field = form.findField(u"customerbalance");
        return field ? *field : none;
    }

    // The fields of the open credit or refund dialog.
    // The open credit or refund dialog, of the kind's class.
    static AccountEntryDialog* openEntry(const Kind& kind)
    {
        // The dialog is looked up by its concrete class and handed back as the common base, which
        // is enough for the date, amount, reason and buttons. The result is null when no such
        // dialog is open, so callers assert on it first.
        if (kind.posting == AccountPosting::Credit)
            return openDialog<Shared_IssueCredit>();
        return openDialog<Shared_Refund>();
    }
    // Posts a credit or refund of customer 7 through its dialog, which the step fills in; the
    // posting's result.
    int postThroughDialog(const Kind& kind, double& amount, const std::function<void(AccountEntryDialog&)>& step)
    {
        // Starts at a value that neither outcome uses: the tests expect 1 for a posting and 0 for
        // a cancelled dialog, so -1 means that the call never returned a result.
        int result = -1;
        Shared_CustomerSetup host(0);
        // The first step makes the call that opens the dialog, and the second works on that dialog
        // while the call is still waiting. The result is therefore set only once the caller's step
        // has closed it.
        runDialog(host,
            { [&] { result = kind.posting == AccountPosting::Credit ? issueCustomerCredit(&host, u"7", amount)
                                                                    : postCustomerRefund(&host, u"7", amount); },
                [&] {
                    AccountEntryDialog* open = openEntry(kind);
                    ASSERT_NE(open, nullptr);
                    step(*open);
                } });
        return result;
    }
};

TEST_P(CustomerPostingsTest, ThePostingWritesTheRowAndMovesTheStoredBalance)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // Guards the figures below, which hold only from 100.00. In the second round it also
        // proves that the cleanup of the first one worked.
        ASSERT_EQ(balance(), "100.00");
        // One entry serves both kinds. The last two values, the flag and the number, are looked
        // for only in the refund row.
        AccountEntry entry { u"20260315", u"25", u"damaged goods", u"Y", u"C-9" };
        double amount = 0;
        ASSERT_TRUE(isOk(postAccountEntry(&database(), kind.posting, u"7", entry, amount)));
        EXPECT_EQ(amount, 25);
        EXPECT_EQ(balance(), kind.balanceAfter25) << "moved step by step, two decimals";
        EXPECT_EQ(posted(kind), expectedRow(kind, "20260315", "25", "damaged goods", "Y", "C-9"))
            << "no employee number, the amount as typed";
        // Each table numbers its own rows, so the first credit and the first refund both expect 1.
        EXPECT_EQ(rows(kind.table, { kind.posting == AccountPosting::Credit ? u"identitycreditno" : u"identityrefundno" }),
            (std::vector<Strings> { { "1" } }));

        // Customer 8 has a row but is inactive, and the posting reports it as not found. The count
        // of 1 below is the row of customer 7 from before, so nothing was added.
        Status missing = postAccountEntry(&database(), kind.posting, u"8", entry, amount);
        EXPECT_FALSE(missing);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that lets more detail follow the sentence.
        EXPECT_EQ(utf8(missing.text()).rfind("Customer 8 was not found.", 0), 0u) << utf8(missing.text());
        EXPECT_EQ(posted(kind).size(), 1u);
        EXPECT_EQ(balance("8"), "50.00");
        vokString restored;
        ASSERT_TRUE(isOk(recalculateCustomerBalance(&database(), u"7", restored)));
        clearTable(kind.table);
        // The earlier call still counted the posted row. Only this one, after the table is
        // cleared, brings back the 100.00 that the next round asserts.
        ASSERT_TRUE(isOk(recalculateCustomerBalance(&database(), u"7", restored)));
    }
}

// The date of a credit or refund is a day of the calendar: a half-typed date or one the calendar
// does not have would file the row under no day of the reports.
TEST(CustomerPostingsChecks, ACreditOrRefundDateMustNameADay)
{
    // February 29 passes in 2024, a leap year, while February 30 does not exist, 00000300 has day
    // 00 and 2026030 is one digit short. An empty date is told apart from a wrong one by its
    // caption.
    struct Case {
        const char16_t* date;
        const char* credit; // "caption: text", or "" when the entry passes
        const char* refund;
    } cases[] = {
        { u"20260301", "", "" },
        { u"20240229", "", "" },
        { u"", "Missing Info: Please select the credit date", "Missing Info: Please select the refund date" },
        { u"20260230", "Invalid Date: Please enter a valid credit date.", "Invalid Date: Please enter a valid refund date." },
        { u"00000300", "Invalid Date: Please enter a valid credit date.", "Invalid Date: Please enter a valid refund date." },
        { u"2026030", "Invalid Date: Please enter a valid credit date.", "Invalid Date: Please enter a valid refund date." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vokString(c.date).toUtf8());
        for (AccountPosting kind : { AccountPosting::Credit, AccountPosting::Refund }) {
            // The amount is a valid 25 throughout, so only the date can decide the outcome.
            EntryCheck check = checkAccountEntry(kind, c.date, u"25");
            EXPECT_EQ(check.passed() ? std::string() : check.caption.toUtf8() + ": " + check.text.toUtf8(),
                kind == AccountPosting::Credit ? c.credit : c.refund);
        }
    }
}

// The amount is stored as typed in a column of 15 characters: one it cannot hold is refused, so
// that the stored row and the moved balance agree.
TEST(CustomerPostingsChecks, ACreditOrRefundAmountIsAnAmountOfMoney)
{
    // The upper bound lies between 999999999.99 and 1000000000. The others refused by field name
    // are a text of 17 characters, a negative amount and one with three decimals. Zero is refused
    // too, but with a box that does not name the field.
    struct Case {
        const char16_t* amount;
        bool passes;
        bool namesField; // refused with the box that names the field
    } cases[] = {
        { u"25", true, false },
        { u"0.01", true, false },
        { u"999999999.99", true, false },
        { u"1000000000", false, true },
        { u"12345678901234567", false, true },
        { u"-1.99", false, true },
        { u"12.345", false, true },
        { u"0", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vokString(c.amount).toUtf8());
        for (AccountPosting kind : { AccountPosting::Credit, AccountPosting::Refund }) {
            EntryCheck check = checkAccountEntry(kind, u"20260301", c.amount);
            EXPECT_EQ(check.passed(), c.passes);
            // For "0" only the refusal is checked here; its wording, "Please enter the credit
            // amount." or the refund's, is compared in the dialog test.
            if (c.namesField) {
                EXPECT_EQ(check.caption.toUtf8(), "Invalid entry");
                EXPECT_NE(check.text.toUtf8().find(kind == AccountPosting::Credit ? "\"Credit Amount\"" : "\"Refund Amount\""),
                    std::string::npos)
                    << check.text.toUtf8();
            }
        }
    }
}

TEST_P(CustomerPostingsTest, AHalfTypedDateIsRefusedAndNothingIsWritten)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // The recorded boxes last for the whole test, so without this the second kind would also
        // count the box of the first.
        m_boxes.clear();
        double amount = -1;
        EXPECT_EQ(postThroughDialog(kind, amount,
                      [](AccountEntryDialog& open) {
                          open.dateField.setText(u"2026030");
                          open.amountField.setText(u"25");
                          open.getButton(AccountEntryDialog::kOkCommand).fireAction();
                          // The refused dialog has to stay open, because the correction goes into
                          // the same one. The amount is not typed again, so the stored 25 also
                          // shows that it was kept.
                          EXPECT_FALSE(open.isClosed());
                          open.dateField.setText(u"20260309");
                          open.getButton(AccountEntryDialog::kOkCommand).fireAction();
                          EXPECT_TRUE(open.isClosed());
                      }),
            1);
        // Asserted rather than expected, since the next line reads the first element.
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].rfind("Invalid Date: ", 0), 0u) << boxes()[0];
        EXPECT_EQ(posted(kind), expectedRow(kind, "20260309", "25", "", "N", "")) << "only the corrected entry";
        clearTable(kind.table);
        vokString restored;
        ASSERT_TRUE(isOk(recalculateCustomerBalance(&database(), u"7", restored)));
    }
}

TEST_P(CustomerPostingsTest, TheDialogChecksTheEntriesAndTheFormShowsTheNewBalance)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        m_boxes.clear();
        clearTable(kind.table);
        Shared_CustomerSetup setup(0);
        Form& form = setup.getForm();
        // Three steps in turn: open customer 7 and press the posting button, fill in the dialog
        // that this opens, then read the form once the dialog is closed.
        runDialog(setup,
            { [&] {
                 edit(setup, u"7");
                 form.getButton(kind.command).fireAction();
             },
                [&] {
                    AccountEntryDialog* open = openEntry(kind);
                    ASSERT_NE(open, nullptr);
                    EXPECT_EQ(utf8(open->customerField.getText()), "Pat Lee");
                    EXPECT_FALSE(open->customerField.isEnabled());
                    EXPECT_EQ(utf8(open->dateField.getText()), utf8(getTodayDate()));
                    // The entry is refused twice before it is accepted, first for the empty date
                    // and then for the zero amount. The order of the boxes compared below follows
                    // from this.
                    open->dateField.setText(u"");
                    open->getButton(AccountEntryDialog::kOkCommand).fireAction();
                    open->dateField.setText(u"20260301");
                    open->amountField.setText(u"0");
                    open->getButton(AccountEntryDialog::kOkCommand).fireAction();
                    open->amountField.setText(u"25");
                    open->reasonField.setText(u"goodwill");
                    // Finds nothing while a credit is open, so the refund's own fields are touched
                    // only in the refund round.
                    if (auto* refund = openDialog<Shared_Refund>()) {
                        EXPECT_EQ(utf8(refund->refundByGroup.getSelectedText()), "Check");
                        refund->refundNumberField.setText(u"1234");
                    }
                    open->getButton(AccountEntryDialog::kOkCommand).fireAction();
                    EXPECT_TRUE(open->isClosed());
                },
                [&] { EXPECT_EQ(utf8(balanceField(form).getText()), kind.balanceAfter25); } });
        const bool credit = kind.posting == AccountPosting::Credit;
        EXPECT_EQ(boxes(),
            (Strings { credit ? "Missing Info: Please select the credit date" : "Missing Info: Please select the refund date",
                credit ? "Invalid amount: Please enter the credit amount." : "Invalid amount: Please enter the refund amount." }));
        // The preselected "Check" is stored as the flag "N". For a credit, expectedRow leaves out
        // both the flag and the number 1234.
        EXPECT_EQ(posted(kind), expectedRow(kind, "20260301", "25", "goodwill", "N", "1234"));
        EXPECT_EQ(balance(), kind.balanceAfter25) << "worked out again from the rows";
        clearTable(kind.table);
        vokString restored;
        ASSERT_TRUE(isOk(recalculateCustomerBalance(&database(), u"7", restored)));
    }
}

TEST_P(CustomerPostingsTest, AFailedPostKeepsTheDialogOpenAndCancelWritesNothing)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        m_boxes.clear();
        double amount = -1;
        const int result = postThroughDialog(kind, amount, [&](AccountEntryDialog& open) {
            open.amountField.setText(u"25");
            open.reasonField.setText(u"kept");
            // The fault covers only the press of OK and is lifted straight after it, so the
            // failure comes from the posting and the later reads of the table are not affected.
            m_fault.emplace(*m_database, utf8(kind.table));
            open.getButton(AccountEntryDialog::kOkCommand).fireAction();
            m_fault.reset();
            EXPECT_FALSE(open.isClosed());
            EXPECT_EQ(utf8(open.amountField.getText()), "25");
            EXPECT_EQ(utf8(open.reasonField.getText()), "kept");
            // Ends the dialog without a retry, which gives the result 0 and leaves the amount at
            // the -1 it started with.
            open.getButton(AccountEntryDialog::kCancelCommand).fireAction();
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(amount, -1) << "the amount is set only by a posting";
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].rfind("Database error: ", 0), 0u) << boxes()[0];
        EXPECT_TRUE(posted(kind).empty());
        EXPECT_EQ(balance(), "100.00");
        // Customer 8 is inactive and 12 does not exist. Both calls come after the boxes were
        // compared, so a message of theirs is not counted, and the next round clears the list.
        EXPECT_EQ(issueCustomerCredit(nullptr, u"8", amount), 0) << "no dialog for an inactive customer";
        EXPECT_EQ(postCustomerRefund(nullptr, u"12", amount), 0);
    }
}

TEST_P(CustomerPostingsTest, ATextLongerThanItsColumnIsNamedAndNothingIsWrittenOneThatFitsIsKeptWhole)
{
    // The width is the exact limit: a text of width + 1 must be refused and one of width must be
    // stored. For a reason of 80, that means 81 and then 80 characters.
    struct Case {
        const Kind& kind;
        bool refundNumber; // else the reason
        int width; // of the column in the kind's table
        std::string shown;
    };
    const Case cases[] = {
        { kKinds[0], false, 80, "\"Credit Reason\"" },
        { kKinds[1], false, 80, "\"Refund Reason\"" },
        { kKinds[1], true, 30, "\"Refund By Check or Credit\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        m_boxes.clear();
        clearTable(c.kind.table);
        const std::u16string tooLong(static_cast<std::size_t>(c.width) + 1, u'r');
        // The cast holds because refundNumber is set only in the case that uses kKinds[1], whose
        // dialog is a Shared_Refund.
        auto typedField = [&](AccountEntryDialog& open) -> vokTextField& {
            return c.refundNumber ? static_cast<Shared_Refund&>(open).refundNumberField : open.reasonField;
        };
        double amount = -1;
        const int result = postThroughDialog(c.kind, amount, [&](AccountEntryDialog& open) {
            open.dateField.setText(u"20260301");
            open.amountField.setText(u"25");
            open.reasonField.setText(u"goodwill");
            // Comes after the valid reason is typed. In the reason cases it replaces "goodwill";
            // in the refund number case the reason stays valid, so only one field is at fault.
            typedField(open).setText(tooLong.c_str());
            open.getButton(AccountEntryDialog::kOkCommand).fireAction();
            EXPECT_FALSE(open.isClosed()) << "the dialog stays with the entries";
            // The field still has all the characters, so the long text was refused and not cut to
            // fit.
            EXPECT_EQ(typedField(open).getText().length(), c.width + 1);
            EXPECT_TRUE(posted(c.kind).empty()) << "nothing is written";
            EXPECT_EQ(balance(), "100.00");
            // Dropping one character leaves exactly the column's width, the longest text that may
            // pass.
            typedField(open).setText(tooLong.substr(1).c_str());
            open.getButton(AccountEntryDialog::kOkCommand).fireAction();
            EXPECT_TRUE(open.isClosed());
        });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(boxes(),
            (Strings { "Invalid entry: The field " + c.shown + " takes a text of at most " + std::to_string(c.width)
                + " characters." }));
        const std::string fits = utf8(tooLong.substr(1).c_str());
        EXPECT_EQ(posted(c.kind),
            c.refundNumber ? expectedRow(c.kind, "20260301", "25", "goodwill", "N", fits)
                           : expectedRow(c.kind, "20260301", "25", fits))
            << "the text that fits is stored whole";
        EXPECT_EQ(balance(), c.kind.balanceAfter25);
        clearTable(c.kind.table);
        vokString restored;
        ASSERT_TRUE(isOk(recalculateCustomerBalance(&database(), u"7", restored)));
    }
}

TEST_P(CustomerPostingsTest, AFailureAtAnyWriteLeavesAllOrNothing)
{
    // Only the file engine is swept here. The other back ends are covered by the next test, which
    // skips the file engine in turn.
    if (GetParam() != Engine::File)
        GTEST_SKIP() << "the server's transaction is tested with a refused write";
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        int failures = 0;
        testing_support::sweepFaults(testing_support::kFailOnce, plat::FaultOperations::Write,
            [&](testing_support::FaultRun& run) {
                // Each run of the sweep starts from empty tables and a balance of 100.00, whatever
                // the run before left. This is done outside underFault, so the preparation itself
                // is not made to fail.
                clearTable(u"credits");
                clearTable(u"refunds");
                vokString restored;
                ASSERT_TRUE(isOk(recalculateCustomerBalance(&database(), u"7", restored)));
                AccountEntry entry { u"20260315", u"25", u"swept", u"N", u"" };
                double amount = 0;
                Status status;
                int result = run.underFault([&] {
                    status = postAccountEntry(&database(), kind.posting, u"7", entry, amount);
                    return status ? 1 : 0;
                });
                failures += result == 1 ? 0 : 1;
                // The row and the balance are judged by the same result: 1 means one row and the
                // moved balance, 0 means no row and 100.00. A mix of the two would be a
                // half-written posting.
                EXPECT_EQ(posted(kind).size(), result == 1 ? 1u : 0u) << utf8(status.text());
                EXPECT_EQ(balance(), result == 1 ? kind.balanceAfter25 : "100.00");
            });
        // Without this the sweep could pass by never hitting the posting. More than one failed run
        // shows that the fault struck at several points.
        EXPECT_GT(failures, 1);
    }
}

TEST_P(CustomerPostingsTest, ARefusedBalanceWriteTakesTheRowBack)
{
    if (GetParam() == Engine::File)
        GTEST_SKIP() << "the file engine is swept at every write above";
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        AccountEntry entry { u"20260315", u"25", u"refused", u"N", u"" };
        double amount = 0;
        Status refused;
        {
            // The refused table is the one with the balance, not the one that takes the credit or
            // refund row. The inner block ends the fault before the tables are read again.
            WriteFault fault(*m_database, "customers");
            refused = postAccountEntry(&database(), kind.posting, u"7", entry, amount);
            EXPECT_FALSE(refused);
        }
        EXPECT_NE(utf8(refused.text()).find("refused"), std::string::npos) << utf8(refused.text());
        EXPECT_TRUE(posted(kind).empty());
        EXPECT_EQ(balance(), "100.00");
    }
}

TEST_P(CustomerPostingsTest, AnUnsavedCustomerCannotPost)
{
    const int commands[] = { Form::kPaymentCommand, Form::kCreditCommand, Form::kRefundCommand };
    Shared_CustomerSetup setup(0);
    Form& form = setup.getForm();
    runDialog(setup, { [&] {
        // A new customer has no saved record yet, which is the state in which all three postings
        // must be refused.
        setup.getList().getButton(Shared_CustomerSetupList::kNewCommand).fireAction();
        for (int command : commands) {
            SCOPED_TRACE(command);
            EXPECT_FALSE(form.getButton(command).isEnabled());
            // The button is greyed; its operation refuses as well.
            if (command == Form::kPaymentCommand)
                form.onPayment();
            else if (command == Form::kCreditCommand)
                form.onCredit();
            else
                form.onRefund();
        }
    } });
    // The boxes have an empty caption, so each recorded line starts with the colon. Their order is
    // that of the commands array.
    EXPECT_EQ(boxes(),
        (Strings { ": You must save the customer record before you can post a payment.",
            ": You must save the customer record before you can post a credit.",
            ": You must save the customer record before you can post a refund." }));
}

TEST_P(CustomerPostingsTest, TheFormPostsAPaymentAndShowsTheNewBalance)
{
    Shared_CustomerSetup setup(0);
    Form& form = setup.getForm();
    // The same three steps as for a credit or refund. The payment of 30 takes the balance from
    // 100.00 to 70.00, first on the form and then in the stored row.
    runDialog(setup, { [&] {
                          edit(setup, u"7");
                          form.getButton(Form::kPaymentCommand).fireAction();
                      },
                         [&] {
                             Shared_Payment* payment = openDialog<Shared_Payment>();
                             ASSERT_NE(payment, nullptr);
                             EXPECT_TRUE(payment->getInvoiceField().isEnabled());
                             payment->getAmountField().setText(u"30");
                             payment->getButton(Shared_Payment::kSaveCommand).fireAction();
                         },
                         [&] { EXPECT_EQ(utf8(balanceField(form).getText()), "70.00"); } });
    EXPECT_EQ(balance(), "70.00");
    EXPECT_TRUE(boxes().empty());
}

// Runs the fixture's tests once for each engine. The two CustomerPostingsChecks tests are plain
// TESTs, as they call only the entry check and need no database.
INSTANTIATE_TEST_SUITE_P(Engines, CustomerPostingsTest, testing::ValuesIn(allEngines()), engineName);

}
