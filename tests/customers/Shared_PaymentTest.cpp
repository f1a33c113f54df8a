// Customer payments on both back ends: the checks, the posting as one unit, and the dialog.

#include "customers/Shared_Payment.h"
#include "customers/CustomerPostings.h"
#include "framework/DateHelpers.h"
#include "support/FaultSweep.h"
#include "support/SetupScreenSupport.h"
#include "support/StatusCheck.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace setup_test;

namespace {

using Strings = std::vector<std::string>;

// Runs the payment check, the posting and the dialog against a database filled afresh before each
// test, then reads the tables back to see what was stored. SetUp seeds two customers and two
// invoices. entry() builds a payment that passes the check, and a test changes just the part it is
// about. The readers balance(), paidTotal() and payments() return the stored text, so expected
// values are spelled as the columns give them back. postsAllOrNothing() is shared by the two tests
// that make a posting fail at successive points, and it puts its own starting values back on each
// call.
class Shared_PaymentTest : public SetupScreenTest {
protected:
    void SetUp() override
    {
        // The base set-up can skip or fail the test, but that only returns from the base method.
        // Without the check that follows, the seeding below would still run.
        SetupScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // This number comes back as identityemployeeno, the second value in the rows payments()
        // returns.
        theApplication.setEmployeeNumber(u"4");
        for (const char16_t* table : { u"customers", u"payments", u"invoice_header" })
            clearTable(table);
        // Customer 7 starts with the same initial and current balance. A posting that lowers the
        // balance and a recomputation from the initial balance therefore agree until some other
        // entry, such as a sale, is added.
        addRow(u"customers",
            { { u"identitycustomerno", u"7" }, { u"customername", u"Pat Lee" }, { u"initialbalance", u"100.00" },
                { u"customerbalance", u"100.00" }, { u"isActive", u"Y" } });
        // Customer 8 exists but is inactive, which separates "not active" from "no such row".
        addRow(u"customers", { { u"identitycustomerno", u"8" }, { u"customerbalance", u"50.00" }, { u"isActive", u"N" } });
        addRow(u"invoice_header", { { u"identityinvoiceno", u"31" }, { u"identitycustomerno", u"7" }, { u"paymentTotal", u"10.00" }, { u"isActive", u"Y" } });
        // Invoice 32 belongs to the same customer but is voided. A payment may name it, yet its
        // paid total has to stay at 0.00.
        addRow(u"invoice_header", { { u"identityinvoiceno", u"32" }, { u"identitycustomerno", u"7" }, { u"paymentTotal", u"0.00" }, { u"isActive", u"N" } });
    }

    // The balance of 100.00 set here is the limit the check holds the amount against. It is part
    // of the entry and isn't read from the customers table, so a test can change one without the
    // other.
    static PaymentEntry entry(const char16_t* amount, const char16_t* invoice = u"")
    {
        PaymentEntry payment;
        payment.customerNumber = u"7";
        payment.invoiceNumber = invoice;
        payment.date = u"20260315";
        payment.amount = amount;
        payment.methodNumber = u"CHECK";
        payment.paymentNumber = u"1001";
        payment.expirationDate = u"";
        payment.paymentType = u"CHECK";
        payment.balance = u"100.00";
        return payment;
    }

    // Sets a column of the rows whose first key column (the table's number) holds the key.
    bool setValue(const char16_t* table, const char16_t* key, const char16_t* column, const char16_t* value)
    {
        // Any table other than customers is keyed by the invoice number, so this helper fits
        // customers and invoice_header only.
        const char16_t* keyColumn = vokString(table).equals(u"customers") ? u"identitycustomerno" : u"identityinvoiceno";
        int id = 0;
        if (database().CreateRecordset(&id) != 1)
            return false;
        // The steps are chained so that the first one to fail stops the rest. Only the first
        // matching row is changed, which is enough because the seeded numbers are unique.
        bool ok = database().RecordsetAddFilterColumn(id, keyColumn, u"=", key, 1, 0) == 1
            && database().RecordsetOpen(id, table) == 1 && database().RecordsetMoveFirst(id) == 1
            && database().RecordsetSetFieldValue(id, column, value, -1) == 1 && database().RecordsetUpdate(id, -1) == 1;
        (void)database().RecordsetClose(id);
        // The recordset is closed before this point whether or not a step failed, so a failed
        // change doesn't leave it open for the next call.
        return ok;
    }

    std::string balance(const char16_t* number = u"7")
    {
        for (const auto& row : rows(u"customers", { u"identitycustomerno", u"customerbalance" }))
            if (row[0] == utf8(number))
                return row[1];
        // A missing row yields a text no amount can equal, so the comparison in the test fails
        // visibly instead of matching an empty value.
        return "(none)";
    }
    std::string paidTotal(const char16_t* invoice)
    {
        for (const auto& row : rows(u"invoice_header", { u"identityinvoiceno", u"paymentTotal" }))
            if (row[0] == utf8(invoice))
                return row[1];
        return "(none)";
    }
    // Posts 20 against invoice 31 of customer 7 afresh, the posting run through the wrap (in a
    // fault): all of it is stored (the row, the balance lowered, the invoice's paid total raised)
    // or none, with a reason that holds the text given. Whether it was stored.
    bool postsAllOrNothing(const WorkWrap& wrap, const std::string& reason = {})
    {
        // The starting values are restored outside the wrap, so an injected fault strikes the
        // posting and not the preparation. Repeated runs then each begin at balance 100.00 and
        // paid total 10.00.
        clearTable(u"payments");
        EXPECT_TRUE(setValue(u"customers", u"7", u"customerbalance", u"100.00"));
        EXPECT_TRUE(setValue(u"invoice_header", u"31", u"paymentTotal", u"10.00"));
        // The status lives outside the lambda because its text is examined after the wrap has
        // returned.
        Status status;
        bool posted = wrap([&] {
            status = postPayment(&database(), entry(u"20", u"31"));
            return status ? 1 : 0;
        }) == 1;
        // The three stores are compared with the one posted flag. With 20 paid, success means one
        // row, 100 - 20 = 80.00 and 10 + 20 = 30.00; failure means no row and both old values. A
        // mix of the two fails at least one line.
        EXPECT_EQ(payments().size(), posted ? 1u : 0u) << utf8(status.text());
        EXPECT_EQ(balance(), posted ? "80.00" : "100.00");
        EXPECT_EQ(paidTotal(u"31"), posted ? "30.00" : "10.00");
        // A reason must be present exactly when the posting failed: a success with a message is as
        // wrong as a silent failure.
        EXPECT_EQ(status.text().length() > 0, !posted);
        if (!posted) {
            // The default empty reason is found in every text, so callers that pass none only
            // require that some message exists.
            EXPECT_NE(utf8(status.text()).find(reason), std::string::npos) << utf8(status.text());
        }
        return posted;
    }

    // The order of these columns is relied on by the tests: expected rows are written in it, and
    // the width test picks paymentno and paymentexpdate by the indexes 7 and 8. Rows are returned
    // whether active or not.
    std::vector<Strings> payments()
    {
        return rows(u"payments",
            { u"identitycustomerno", u"identityemployeeno", u"identityinvoiceno", u"identitypaymentmethodno", u"sdate",
                u"amount", u"paymenttype", u"paymentno", u"paymentexpdate" });
    }
};

TEST_P(Shared_PaymentTest, TheEntriesAreCheckedInOrder)
{
    // Invoices 33 and 34 both belong to customer 9 and differ only in isActive, so the pair shows
    // that ownership is enforced for active invoices only.
    addRow(u"invoice_header", { { u"identityinvoiceno", u"33" }, { u"identitycustomerno", u"9" }, { u"isActive", u"Y" } });
    addRow(u"invoice_header", { { u"identityinvoiceno", u"34" }, { u"identitycustomerno", u"9" }, { u"isActive", u"N" } });
    // The three payments each vary one condition: G-5 is an active certificate payment, G-6 has
    // another payment type and G-7 is inactive. Only G-5 may count as used.
    addRow(u"payments", { { u"identitypaymentno", u"1" }, { u"paymenttype", u"GIFT CERTIFICATE" }, { u"paymentno", u"G-5" }, { u"sdate", u"20250102" }, { u"isActive", u"Y" } });
    addRow(u"payments", { { u"identitypaymentno", u"2" }, { u"paymenttype", u"CHECK" }, { u"paymentno", u"G-6" }, { u"sdate", u"20250103" }, { u"isActive", u"Y" } });
    addRow(u"payments", { { u"identitypaymentno", u"3" }, { u"paymenttype", u"GIFT CERTIFICATE" }, { u"paymentno", u"G-7" }, { u"sdate", u"20250104" }, { u"isActive", u"N" } });
    const std::string kAmountTakes
        = "The field \"Payment Amount\" takes an amount of money from 0.00 to 999999999.99, with at most two decimals.";
    struct Case {
        const char* name;
        std::function<void(PaymentEntry&)> change;
        // Cases with an empty text are as important as the refusals, since they pin down what the
        // check must let through, such as 12.5 against a balance of 12.50.
        std::string expected; // "caption: text", or "" when the entry passes
    } cases[] = {
        { "a fine payment", [](PaymentEntry&) {}, "" },
        { "no amount", [](PaymentEntry& e) { e.amount = u""; }, "Invalid amount: Please enter a payment amount." },
        { "a zero amount", [](PaymentEntry& e) { e.amount = u"0"; }, "Invalid amount: Please enter a payment amount." },
        { "a negative amount", [](PaymentEntry& e) { e.amount = u"-5"; }, "Invalid entry: " + kAmountTakes },
        { "a third decimal", [](PaymentEntry& e) { e.amount = u"12.345"; }, "Invalid entry: " + kAmountTakes },
        { "the whole balance", [](PaymentEntry& e) { e.balance = u"12.50"; e.amount = u"12.5"; }, "" },
        { "a cent over the balance", [](PaymentEntry& e) { e.balance = u"12.50"; e.amount = u"12.51"; },
            "Invalid amount: Payment may not exceed the balance due on the selected invoice." },
        { "an empty balance", [](PaymentEntry& e) { e.balance = u""; e.amount = u"1"; },
            "Invalid amount: Payment may not exceed the balance due on the selected invoice." },
        { "a negative balance", [](PaymentEntry& e) { e.balance = u"-3.00"; e.amount = u"1"; },
            "Invalid amount: Payment may not exceed the balance due on the selected invoice." },
        { "no customer", [](PaymentEntry& e) { e.customerNumber = u""; }, "Missing Selection: Please select a customer." },
        { "customer 0", [](PaymentEntry& e) { e.customerNumber = u"0"; }, "Missing Selection: Please select a customer." },
        { "no date", [](PaymentEntry& e) { e.date = u""; }, "Missing Info: Please select the payment date" },
        { "no such day", [](PaymentEntry& e) { e.date = u"20260230"; }, "Invalid Date: Please enter a valid payment date." },
        { "no method", [](PaymentEntry& e) { e.paymentType = u"  "; },
            "Invalid payment Method: Please select a payment method." },
        { "a certificate without number",
            [](PaymentEntry& e) {
                e.paymentType = u"GIFT CERTIFICATE";
                // A number of blanks only is treated as missing, like an empty one.
                e.paymentNumber = u" ";
            },
            "Invalid Payment Number!: Please enter the gift certificate number." },
        { "a used certificate",
            [](PaymentEntry& e) {
                e.paymentType = u"GIFT CERTIFICATE";
                // The blanks around the number must not hide the match with the stored G-5; the
                // date in the expected text is that payment's sdate.
                e.paymentNumber = u" G-5 ";
            },
            "Invalid Payment Number!: This gift certificate has already been used on 20250102" },
        { "a certificate number used by a cheque",
            [](PaymentEntry& e) {
                e.paymentType = u"GIFT CERTIFICATE";
                // G-6 is stored, but on a CHECK payment, so it doesn't use up a certificate of the
                // same number.
                e.paymentNumber = u"G-6";
            },
            "" },
        { "a certificate on a voided payment",
            [](PaymentEntry& e) {
                e.paymentType = u"GIFT CERTIFICATE";
                // The payment holding G-7 is inactive, so the certificate can be paid with again.
                e.paymentNumber = u"G-7";
            },
            "" },
        { "the customer's invoice", [](PaymentEntry& e) { e.invoiceNumber = u"31"; }, "" },
        { "another customer's invoice", [](PaymentEntry& e) { e.invoiceNumber = u"033"; },
            "Invalid Invoice: Invoice# 033 is an invoice of another customer." },
        { "another customer's voided invoice", [](PaymentEntry& e) { e.invoiceNumber = u"34"; }, "" },
        { "an invoice that is not there", [](PaymentEntry& e) { e.invoiceNumber = u"99"; }, "" },
        { "an invoice number that is no number", [](PaymentEntry& e) { e.invoiceNumber = u"31a"; },
            "Invalid entry: The field \"Invoice No\" takes a whole number from 0 to 999999999." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new entry of 25, which passes unchanged. A refusal is therefore
        // due to the one change made by the case.
        PaymentEntry payment = entry(u"25");
        c.change(payment);
        EntryCheck check = checkPaymentEntry(&database(), payment);
        EXPECT_EQ(check.passed() ? std::string() : utf8(check.caption) + ": " + utf8(check.text), c.expected);
    }
}

TEST_P(Shared_PaymentTest, APostingWritesTheRowTheBalanceAndTheInvoiceTotal)
{
    // The expected balance and invoice total are running values, because nothing is reset between
    // the cases: 100 - 5 = 95, - 20.5 = 74.50, - 4.50 = 70, - 1 = 69. Reordering or inserting a
    // case means working out the later ones again.
    struct Case {
        const char* name;
        const char16_t* invoice;
        const char16_t* amount;
        const char* balance;
        const char* invoice31;
    } cases[] = {
        { "no invoice", u"", u"5", "95.00", "10.00" },
        { "an active invoice", u"31", u"20.5", "74.50", "30.50" },
        { "a voided invoice", u"32", u"4.50", "70.00", "30.50" },
        { "an invoice that is not there", u"99", u"1", "69.00", "30.50" },
    };
    std::vector<Strings> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed posting ends the test here, since the following cases build on its amounts.
        ASSERT_TRUE(isOk(postPayment(&database(), entry(c.amount, c.invoice))));
        // The invoice number is stored as given even when the invoice is voided or absent, and the
        // amount keeps its typed form, so 20.5 doesn't become 20.50 in the row.
        expected.push_back(
            { "7", "4", utf8(c.invoice), "CHECK", "20260315", utf8(c.amount), "CHECK", "1001", "" });
        EXPECT_EQ(payments(), expected);
        EXPECT_EQ(balance(), c.balance);
        EXPECT_EQ(paidTotal(u"31"), c.invoice31);
        EXPECT_EQ(paidTotal(u"32"), "0.00");
    }
    // The table was emptied in SetUp, so the payment numbers have to start at 1 and rise without a
    // gap.
    EXPECT_EQ(Strings({ "1", "2", "3", "4" }), [&] {
        Strings numbers;
        for (const auto& row : rows(u"payments", { u"identitypaymentno" }))
            numbers.push_back(row[0]);
        return numbers;
    }());

    // Another customer's invoice keeps its total even when posted to without the dialog's check.
    addRow(u"invoice_header", { { u"identityinvoiceno", u"33" }, { u"identitycustomerno", u"9" }, { u"paymentTotal", u"0.00" }, { u"isActive", u"Y" } });
    // The posting itself accepts this invoice of customer 9: the payment is stored and customer 7
    // drops from 69 to 67, while the total of invoice 33 is left alone.
    ASSERT_TRUE(isOk(postPayment(&database(), entry(u"2", u"33"))));
    EXPECT_EQ(paidTotal(u"33"), "0.00");
    EXPECT_EQ(balance(), "67.00");

    PaymentEntry inactive = entry(u"5");
    inactive.customerNumber = u"8";
    Status missing = postPayment(&database(), inactive);
    EXPECT_FALSE(missing);
    // A position of 0 from rfind means the text begins with this sentence; whatever follows it is
    // left open.
    EXPECT_EQ(utf8(missing.text()).rfind("Customer 8 was not found.", 0), 0u) << utf8(missing.text());
    // Four postings from the table and the one for invoice 33 make five, so the refused one added
    // no row.
    EXPECT_EQ(payments().size(), 5u);
    EXPECT_EQ(balance(u"8"), "50.00");
}

// A certificate is paid with once: its payment is stored so that the next check finds it, however
// the number was typed.
TEST_P(Shared_PaymentTest, AGiftCertificateThatPaidOnceIsRefusedTheSecondTime)
{
    PaymentEntry first = entry(u"30");
    first.methodNumber = first.paymentType = u"GIFT CERTIFICATE";
    // The blanks are typed on purpose: the row read back below must hold G-9 without them.
    first.paymentNumber = u" G-9 ";
    ASSERT_TRUE(checkPaymentEntry(&database(), first).passed());
    ASSERT_TRUE(isOk(postPayment(&database(), first)));
    EXPECT_EQ(rows(u"payments", { u"paymenttype", u"paymentno", u"amount" }),
        (std::vector<Strings> { { "GIFT CERTIFICATE", "G-9", "30" } }));
    EXPECT_EQ(balance(), "70.00");
    for (const char16_t* typed : { u"G-9", u" G-9 ", u"G-9  " }) {
        SCOPED_TRACE(utf8(typed));
        // The copy keeps the entry's balance of 100.00 although the customer now owes 70.00. The
        // amount of 30 stays within it either way, leaving the certificate as the reason for the
        // refusal.
        PaymentEntry again = first;
        again.paymentNumber = typed;
        EntryCheck check = checkPaymentEntry(&database(), again);
        EXPECT_EQ(utf8(check.caption) + ": " + utf8(check.text),
            "Invalid Payment Number!: This gift certificate has already been used on 20260315");
    }
}

TEST_P(Shared_PaymentTest, APostingThatCannotWriteTheInvoiceWritesNothing)
{
    if (GetParam() == Engine::File)
        GTEST_SKIP() << "the file engine is swept at every write below";
    Status refused;
    {
        // The fault covers the invoice table alone, so the payment row and the customer's balance
        // could still be written. That they are absent afterwards shows the three belong to one
        // unit. The inner block ends the fault before the tables are read back.
        WriteFault fault(*m_database, "invoice_header");
        refused = postPayment(&database(), entry(u"20", u"31"));
        EXPECT_FALSE(refused);
    }
    EXPECT_NE(utf8(refused.text()).find("refused"), std::string::npos) << utf8(refused.text());
    EXPECT_TRUE(payments().empty());
    EXPECT_EQ(balance(), "100.00");
    EXPECT_EQ(paidTotal(u"31"), "10.00");
}

TEST_P(Shared_PaymentTest, AFailureAtAnyWriteLeavesAllOrNothing)
{
    if (GetParam() != Engine::File)
        GTEST_SKIP() << "the server's transaction is tested with a refused write";
    int failures = 0;
    testing_support::sweepFaults(testing_support::kFailOnce, plat::FaultOperations::Write, [&](testing_support::FaultRun& run) {
        // Only the posting runs under the fault. A run in which it still succeeds is valid too,
        // provided all of it was stored, so just the failed runs are counted.
        if (!postsAllOrNothing([&](const std::function<int()>& work) { return run.underFault(work); }))
            ++failures;
    });
    // Without this count the test would also pass if no fault had ever touched the posting.
    EXPECT_GT(failures, 0) << "the faults reached the error paths";
}

// For k = 1, 2, ... the k-th look-up of the posting cannot be made: the customer or the invoice
// that cannot be looked up fails the posting with the database's reason; an invoice that may be
// the customer's is never passed over as one that is not there.
TEST_P(Shared_PaymentTest, ALookUpThatCannotBeMadePostsNothing)
{
    int failures = failedRunsUnderRefusals(*m_database, [&](const WorkWrap& wrap) { return !postsAllOrNothing(wrap, "cannot be read"); });
    // More than 2 means at least three failed runs, one for each look-up named in the message.
    // Fewer would mean that a refused look-up had been passed over.
    EXPECT_GT(failures, 2) << "the customer, the payments and the invoice each failed once";
}

// The balance is worked out again after the posting's commit: a look-up refused there leaves the
// payment posted and says so with the database's reason; one refused before posts nothing.
TEST_P(Shared_PaymentTest, ABalanceThatCannotBeWorkedOutAfterThePostingIsSaid)
{
    int saidAfterPosting = 0;
    sweepLookUps(*m_database, [&](LookUpRun& run) {
        clearTable(u"payments");
        ASSERT_TRUE(setValue(u"customers", u"7", u"customerbalance", u"100.00"));
        // Boxes pile up over the runs of the sweep, so their number is noted first and only those
        // added by this run are examined: with 3 before and 4 after, the last one is this run's.
        const std::size_t shown = boxes().size();
        Shared_Payment payment(u"7", u"");
        runDialog(payment, { [&] {
            payment.getAmountField().setText(u"20");
            // The refusal surrounds the press of the save button alone; building the dialog and
            // filling in the amount happen with look-ups working.
            run.underRefusal([&] {
                payment.getButton(Shared_Payment::kSaveCommand).fireAction();
                return 0;
            });
        } });
        const Strings all = boxes();
        const Strings said(all.begin() + static_cast<std::ptrdiff_t>(shown), all.end());
        // The posting was refused before its commit, so the single requirement is that no row was
        // stored.
        if (payment.posted != 1) {
            EXPECT_EQ(payments().size(), 0u);
            return;
        }
        EXPECT_EQ(payments().size(), 1u);
        // The balance is 80.00 whether or not the recomputation worked: the posting lowers 100 by
        // 20, and working it out from the initial balance gives the same.
        EXPECT_EQ(balance(), "80.00");
        // Posted without a message means that no look-up after the commit was refused in this run.
        if (said.empty())
            return;
        ++saidAfterPosting;
        // An assertion that stops is needed here because the next lines read the first element.
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].rfind("Database Error.: The payment was posted, but the customer's balance could not be recomputed.", 0), 0u) << said[0];
        EXPECT_NE(said[0].find("cannot be read"), std::string::npos) << said[0];
    });
    EXPECT_GT(saidAfterPosting, 0) << "a look-up of the recomputation was refused";
}

TEST_P(Shared_PaymentTest, TheDialogPostsAPaymentOfTheInvoice)
{
    // The sale of 15 is not in the stored balance, so the dialog still shows 100.00 when it opens.
    // It makes the recomputation visible: merely lowering the balance by 40 would leave 60.00, not
    // 75.00.
    addRow(u"account_sales", { { u"identitycustomerno", u"7" }, { u"amount", u"15" }, { u"isActive", u"Y" } });
    Shared_Payment payment(u"7", u"31");
    runDialog(payment, { [&] {
        EXPECT_EQ(utf8(payment.getTitle()), "LBL_Post_Customer_Payment(s)");
        EXPECT_EQ(utf8(payment.getCustomerField().getText()), "7");
        EXPECT_FALSE(payment.getCustomerField().isEnabled());
        EXPECT_EQ(utf8(payment.getInvoiceField().getText()), "31");
        // An invoice handed to the dialog can't be changed in it; a dialog opened without one
        // leaves the field open, as the next test shows.
        EXPECT_FALSE(payment.getInvoiceField().isEnabled());
        EXPECT_EQ(utf8(payment.getBalanceField().getText()), "100.00");
        EXPECT_EQ(utf8(payment.getMethodList().getSelectedText()), "CASH");
        Strings methods;
        for (int i = 0; i < payment.getMethodList().getItemCount(); ++i)
            methods.push_back(utf8(payment.getMethodList().getItem(i)->text));
        EXPECT_EQ(methods,
            (Strings { "AMEX", "CASH", "CHECK", "DISCOVER", "GIFT CERTIFICATE", "MASTERCARD", "OTHER", "VISA" }));
        // The first save has no amount and the second is a cent over the balance. Both must leave
        // the dialog usable, as the third save is made in the same dialog.
        payment.getButton(Shared_Payment::kSaveCommand).fireAction();
        payment.getAmountField().setText(u"100.01");
        payment.getButton(Shared_Payment::kSaveCommand).fireAction();
        payment.getAmountField().setText(u"40");
        payment.getDateField().setText(u"20260316");
        payment.getButton(Shared_Payment::kSaveCommand).fireAction();
        EXPECT_TRUE(payment.isClosed());
    } });
    EXPECT_EQ(payment.posted, 1);
    // Exactly two boxes, in this order, also show that the successful save brings up none.
    EXPECT_EQ(boxes(), (Strings { "Invalid amount: Please enter a payment amount.", "Invalid amount: Payment may not exceed the balance due on the selected invoice." }));
    // The chosen method fills both the method number and the payment type, and a cash payment made
    // without a number or expiry stores them empty.
    EXPECT_EQ(payments(), (std::vector<Strings> { { "7", "4", "31", "CASH", "20260316", "40", "CASH", "", "" } }));
    EXPECT_EQ(balance(), "75.00") << "worked out again: 100 + 15 - 40";
    EXPECT_EQ(paidTotal(u"31"), "50.00");
}

TEST_P(Shared_PaymentTest, AFailedPostShowsTheErrorAndKeepsTheEntries)
{
    Shared_Payment payment(u"7", u"");
    runDialog(payment, { [&] {
        EXPECT_TRUE(payment.getInvoiceField().isEnabled()) << "a payment of no invoice may name one";
        payment.getInvoiceField().setText(u"31");
        payment.getAmountField().setText(u"20");
        ASSERT_EQ(payment.getMethodList().selectText(u"VISA"), 1);
        payment.getPaymentNumberField().setText(u"4111");
        payment.getExpirationField().setText(u"12/29");
        // The fault is set only once the dialog is open and filled in, and lifted while it is
        // still open, so the same dialog sees the failure and then the recovery.
        m_fault.emplace(*m_database, "payments");
        payment.getButton(Shared_Payment::kSaveCommand).fireAction();
        m_fault.reset();
        EXPECT_FALSE(payment.isClosed());
        // Still 0 here and 1 at the end: the caller learns of a posting only when one was stored.
        EXPECT_EQ(payment.posted, 0);
        EXPECT_EQ(utf8(payment.getAmountField().getText()), "20");
        EXPECT_EQ(utf8(payment.getPaymentNumberField().getText()), "4111");
        EXPECT_EQ(utf8(payment.getMethodList().getSelectedText()), "VISA");
        // The same entries go through once the database writes again.
        payment.getButton(Shared_Payment::kSaveCommand).fireAction();
        EXPECT_TRUE(payment.isClosed());
    } });
    ASSERT_EQ(boxes().size(), 1u);
    // Only the start of the text is fixed, since the database's own reason follows the blank line.
    EXPECT_EQ(boxes()[0].rfind("Database Error.: Error posting the payment\n\n", 0), 0u) << boxes()[0];
    EXPECT_EQ(payment.posted, 1);
    // The date was not touched in the dialog, so today's date is its default. A single row shows
    // that the failed attempt left nothing behind.
    EXPECT_EQ(payments(), (std::vector<Strings> { { "7", "4", "31", "VISA", utf8(getTodayDate()), "20", "VISA", "4111", "12/29" } }));
    EXPECT_EQ(paidTotal(u"31"), "30.00");
    EXPECT_EQ(balance(), "80.00");
}

TEST_P(Shared_PaymentTest, ATextLongerThanItsColumnIsNamedAndNothingIsWrittenOneThatFitsIsKeptWhole)
{
    // A certificate whose number a cut number would match.
    const std::u16string certificate(25, u'7');
    addRow(u"payments",
        { { u"identitypaymentno", u"90" }, { u"identitycustomerno", u"7" }, { u"sdate", u"20260101" },
            { u"amount", u"5" }, { u"paymenttype", u"GIFT CERTIFICATE" }, { u"paymentno", certificate.c_str() },
            { u"isActive", u"Y" } });
    struct Case {
        const char16_t* method;
        // A pointer to the getter lets one loop fill in and examine a different field for each
        // case.
        vokTextField& (Shared_Payment::*field)();
        int width; // of the column in table payments
        std::string shown;
        char16_t letter;
    };
    const Case cases[] = {
        { u"CHECK", &Shared_Payment::getPaymentNumberField, 25, "\"Payment Number\"", u'1' },
        { u"GIFT CERTIFICATE", &Shared_Payment::getPaymentNumberField, 25, "\"Payment Number\"", u'7' },
        { u"VISA", &Shared_Payment::getExpirationField, 10, "\"Expiration Date\"", u'2' },
    };
    Strings expected;
    // The seeded certificate is read back instead of being written out, so the final comparison
    // covers it in the form the table returns.
    for (const auto& row : payments())
        expected.push_back(row[7] + "|" + row[8]);
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.method));
        // The boxes of earlier cases are dropped, because the comparison below expects exactly
        // one.
        m_boxes.clear();
        Shared_Payment payment(u"7", u"");
        // One character over the width is the smallest text that must be refused: 26 for the
        // payment number, 11 for the expiration date.
        const std::u16string tooLong(static_cast<std::size_t>(c.width) + 1, c.letter);
        // The certificate of that letter is used: one that fits is another certificate number.
        const std::u16string fits = c.letter == u'7' ? std::u16string(24, c.letter) : tooLong.substr(1);
        runDialog(payment, { [&] {
            payment.getAmountField().setText(u"10");
            ASSERT_EQ(payment.getMethodList().selectText(c.method), 1);
            // A number is set first because a certificate needs one; where the case is about the
            // number itself, the next line replaces it.
            payment.getPaymentNumberField().setText(u"5");
            (payment.*c.field)().setText(tooLong.c_str());
            payment.getButton(Shared_Payment::kSaveCommand).fireAction();
            EXPECT_FALSE(payment.isClosed()) << "the dialog stays with the entries";
            // The field must keep the whole text, 26 or 11 characters, so the user can shorten it;
            // a field that cut it would hide the problem.
            EXPECT_EQ((payment.*c.field)().getText().length(), c.width + 1);
            EXPECT_EQ(boxes(),
                (Strings { "Invalid entry: The field " + c.shown + " takes a text of at most " + std::to_string(c.width)
                    + " characters." }));
            (payment.*c.field)().setText(fits.c_str());
            payment.getButton(Shared_Payment::kSaveCommand).fireAction();
            EXPECT_TRUE(payment.isClosed());
        } });
        EXPECT_EQ(payment.posted, 1);
        const bool number = c.field == &Shared_Payment::getPaymentNumberField;
        // The text that fits stands before the bar when it is the number and after it when it is
        // the expiration date, as in 5|2222222222 for VISA.
        expected.push_back(number ? utf8(fits.c_str()) + "|" : "5|" + utf8(fits.c_str()));
    }
    Strings stored;
    for (const auto& row : payments())
        stored.push_back(row[7] + "|" + row[8]);
    // The rows are read without a stated order, so both lists are sorted before they are compared.
    std::sort(stored.begin(), stored.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(stored, expected) << "each text that fits is stored whole, and no longer one is stored cut";
}

TEST_P(Shared_PaymentTest, CancelAndAMissingCustomerPostNothing)
{
    Shared_Payment payment(u"7", u"");
    runDialog(payment, { [&] {
        payment.getAmountField().setText(u"20");
        // The amount is valid, so it is the cancel button alone that keeps the payment from being
        // posted.
        payment.getButton(Shared_Payment::kCancelCommand).fireAction();
    } });
    EXPECT_EQ(payment.posted, 0);
    EXPECT_EQ(postCustomerPayment(nullptr, u"8"), 0) << "an inactive customer opens no dialog";
    // Customer 12 has no row at all, while customer 8 above is inactive; both give 0.
    EXPECT_EQ(postCustomerPayment(nullptr, u"12"), 0);
    EXPECT_TRUE(payments().empty());
    // Neither the cancel nor the two refused customers bring up a message.
    EXPECT_TRUE(boxes().empty());
}

// Each test runs once for every engine listed. The two tests on failed writes each skip where the
// other applies: the file engine gets the sweep, the rest get the refused write.
INSTANTIATE_TEST_SUITE_P(Engines, Shared_PaymentTest, testing::ValuesIn(allEngines()), engineName);

}
