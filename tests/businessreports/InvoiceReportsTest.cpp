/*
 * Checks the unpaid-invoice, customer-invoice and invoice-payment reports, once for each database
 * engine. The fixture inserts one customer and eight invoices before a test runs, and the expected
 * rows and totals are worked out from them unless a test empties or extends the tables first. The
 * compute functions fill a FixedReport and return a Status, and the tests compare the shown cells
 * as text. The last test takes the way of the user instead: search dialog, preview, printed text.
 */
#include "businessreports/InvoiceReports.h"

#include "FixedReportTestSupport.h"
#include "common/Shared_SearchDialog.h"
#include "reports/vokMasterDetailReportDialog.h"
#include "support/PrintFolder.h"

namespace {

class InvoiceReportsTest : public FixedReportTest {
protected:
    void SetUp() override
    {
        FixedReportTest::SetUp();
        // Without a usable database no row is inserted; the tests begin with OPEN_REPORT_DATABASE
        // before they touch the data.
        if (!m_database->ok())
            return;
        // Customers 9 and 10 get invoices but no row here, so the unpaid list must not depend on
        // finding a customer record.
        add(u"customers", { { u"identitycustomerno", u"3" }, { u"customername", u"Hill Farm" } });
        // number, customer, date, total, paid, active
        invoice(u"20", u"10", u"20240105", u"7", u"0");
        // 100 less 40.5 leaves 59.50. The next two are settled (50 of 50) and overpaid (105 of
        // 100), and neither may appear as unpaid.
        invoice(u"21", u"3", u"20240320", u"100", u"40.5");
        invoice(u"22", u"3", u"20240101", u"50", u"50");
        invoice(u"23", u"3", u"20240210", u"100", u"105");
        invoice(u"24", u"3", u"20240215", u"10.50", u"10.20");
        // 80 is still owed here, but the invoice is inactive, so it belongs in no list and no
        // total.
        invoice(u"25", u"3", u"20240301", u"80", u"0", u"N");
        // An empty total with an empty payment owes nothing, while the empty payment on invoice 27
        // counts as zero and leaves the full 12.00.
        invoice(u"26", u"9", u"20240102", u"", u"");
        invoice(u"27", u"9", u"20240103", u"12", u"");
    }
    void invoice(const std::u16string& number, const std::u16string& customer, const std::u16string& date,
        const std::u16string& total, const std::u16string& paid, const std::u16string& active = u"Y")
    {
        add(u"invoice_header",
            { { u"identityinvoiceno", number }, { u"identitycustomerno", customer }, { u"sdate", date },
                { u"invoiceTotal", total }, { u"paymentTotal", paid }, { u"isActive", active } });
    }
};

TEST_P(InvoiceReportsTest, UnpaidInvoicesListEveryBalanceByCustomerAndSumThem)
{
    OPEN_REPORT_DATABASE();
    FixedReport report;
    Status status;
    ASSERT_TRUE((status = computeUnpaidInvoicesReport(report)).ok()) << status.text().toUtf8();
    // Customer 3 before 9 before 10: the numbers, not their texts, order the customers. The paid
    // amount of 10.20 on 10.50 leaves a balance although both read as 10.
    Rows expected { { "24", "3", "20240215", "10.50", "10.20", "0.30" }, { "21", "3", "20240320", "100", "40.5", "59.50" },
        { "27", "9", "20240103", "12", "", "12.00" }, { "20", "10", "20240105", "7", "0", "7.00" } };
    Rows shown = shownRows(report);
    // This has to stop the test on a mismatch, because the sorts below reach two elements into
    // both lists.
    ASSERT_EQ(shown.size(), expected.size());
    // Invoices of one customer keep no defined order among themselves.
    std::sort(shown.begin(), shown.begin() + 2);
    // The expected rows are written with 24 before 21, so they need the same sorting as the shown
    // ones.
    std::sort(expected.begin(), expected.begin() + 2);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(report.title.toUtf8(), "Unpaid Invoices");
    EXPECT_TRUE(report.lines.empty());
    // 0.30 + 59.50 + 12.00 + 7.00 = 78.80; the overpaid 5.00 of invoice 23 is not set off against
    // it.
    EXPECT_EQ(linesOf(report.totals), (std::vector<std::string> { "10:Total Balance: |78.80" }));
    EXPECT_EQ(columnsOf(report),
        (std::vector<std::string> { "invoiceno:Invoice#:10:4:20", "customerno:Customer#:10:4:20",
            "invoicedate:Date:10:4:10", "invoiceamount:Invoice Amount:10:2:20", "paidamount:Paid Amount:10:2:20",
            "balance:Balance:10:2:20" }));
}

TEST_P(InvoiceReportsTest, TheBalanceTotalSumsTheBalancesAsShown)
{
    OPEN_REPORT_DATABASE();
    // The fixture's invoices would enter the total, so they go first.
    ASSERT_TRUE(emptyTable(db(), u"invoice_header"));
    // The two balances show as 10.00 and 0.00. Their exact sum of 10.008 would show as 10.01, so a
    // total of 10.00 proves that the rounded figures are added. The second invoice is listed
    // although its balance reads 0.00: the exact amount decides what is unpaid.
    invoice(u"1", u"3", u"20240101", u"10.004", u"0");
    invoice(u"2", u"3", u"20240102", u"0.004", u"0");
    FixedReport report;
    Status status;
    ASSERT_TRUE((status = computeUnpaidInvoicesReport(report)).ok()) << status.text().toUtf8();
    EXPECT_EQ(sorted(shownColumn(report, u"balance")), (std::vector<std::string> { "0.00", "10.00" }));
    EXPECT_EQ(report.totals.at(0).rightText.toUtf8(), "10.00");
    // The report for one customer has to round before adding in the same way.
    ASSERT_TRUE((status = computeCustomerUnpaidInvoicesReport(u"3", report)).ok()) << status.text().toUtf8();
    EXPECT_EQ(report.totals.at(0).rightText.toUtf8(), "10.00");
}

TEST_P(InvoiceReportsTest, ACustomersInvoicesComeByDateWithTheirBalances)
{
    OPEN_REPORT_DATABASE();
    struct Case {
        const char* name;
        // Used as a flag: nonzero selects the unpaid report and its title, zero the full list.
        int unpaidOnly;
        const char16_t* customer;
        Rows rows;
        std::vector<std::string> totals;
    };
    // The full list keeps the settled invoice 22 and the overpaid 23 with -5.00, and has no total.
    // The unpaid list drops both and adds 0.30 + 59.50 = 59.80. Customer 4 has no invoices, which
    // is a success with a total of 0.00, not an error.
    const Case cases[] = {
        { "every invoice", 0, u"3",
            { { "22", "20240101", "50", "50", "0.00" }, { "23", "20240210", "100", "105", "-5.00" },
                { "24", "20240215", "10.50", "10.20", "0.30" }, { "21", "20240320", "100", "40.5", "59.50" } },
            {} },
        { "the unpaid ones", 1, u"3",
            { { "24", "20240215", "10.50", "10.20", "0.30" }, { "21", "20240320", "100", "40.5", "59.50" } },
            { "10:Total Balance: |59.80" } },
        { "no invoice", 1, u"4", {}, { "10:Total Balance: |0.00" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedReport report;
        Status computed = c.unpaidOnly ? computeCustomerUnpaidInvoicesReport(c.customer, report)
                                       : computeCustomerInvoicesReport(c.customer, report);
        ASSERT_TRUE(computed.ok()) << computed.text().toUtf8();
        EXPECT_EQ(shownRows(report), c.rows);
        EXPECT_EQ(linesOf(report.totals), c.totals);
        EXPECT_EQ(report.title.toUtf8(), c.unpaidOnly ? "Customer Unpaid Invoices" : "Customer Invoices");
        // One customer is named above the table, so the column must be absent, which columnIndex
        // reports as -1.
        EXPECT_EQ(report.columnIndex(u"customerno"), -1);
    }
    FixedReport report;
    Status status;
    ASSERT_TRUE((status = computeCustomerInvoicesReport(u"3", report)).ok());
    EXPECT_EQ(linesOf(report.lines), (std::vector<std::string> { "10:Customer No: 3-Hill Farm|" }));
    // A customer number followed by other text must be refused with a message, not cut down to its
    // leading 3.
    EXPECT_FALSE((status = computeCustomerInvoicesReport(u"3; DROP TABLE customers", report)).ok());
    EXPECT_NE(status.text().toUtf8().find("Invalid customer number"), std::string::npos);
}

TEST_P(InvoiceReportsTest, InvoicePaymentsAreTheActivePaymentsOfTheInvoiceByDate)
{
    OPEN_REPORT_DATABASE();
    // Type and amount are the same in all payments, so number, invoice, date and active flag alone
    // decide which rows appear.
    auto payment = [&](const std::u16string& number, const std::u16string& invoice, const std::u16string& date,
                       const std::u16string& active) {
        add(u"payments",
            { { u"identitypaymentno", number }, { u"identityinvoiceno", invoice }, { u"sdate", date },
                { u"paymenttype", u"CASH" }, { u"amount", u"5.5" }, { u"isActive", active } });
    };
    // Payment 1 is stored first but dated later than payment 2, so the expected order 2, 1 can
    // only come from the date. Payment 3 is inactive and payment 4 belongs to another invoice.
    payment(u"1", u"21", u"20240325", u"Y");
    payment(u"2", u"21", u"20240321", u"Y");
    payment(u"3", u"21", u"20240322", u"N");
    payment(u"4", u"22", u"20240101", u"Y");
    FixedReport report;
    Status status;
    ASSERT_TRUE((status = computeInvoicePaymentsReport(u"21", report)).ok()) << status.text().toUtf8();
    EXPECT_EQ(shownRows(report), (Rows { { "2", "20240321", "CASH", "5.5" }, { "1", "20240325", "CASH", "5.5" } }));
    EXPECT_EQ(linesOf(report.lines), (std::vector<std::string> { "10:|Invoice No. 21" }));
    EXPECT_EQ(columnsOf(report),
        (std::vector<std::string> { "paymentno:Payment#:10:4:20", "sdate:Date:10:4:10",
            "paymenttype:Payment\nType:10:4:20", "amount:Payment\nAmount:10:2:20" }));
    // The report still holds the rows of invoice 21; an invoice without payments must clear them
    // and still succeed.
    ASSERT_TRUE((status = computeInvoicePaymentsReport(u"99", report)).ok());
    EXPECT_TRUE(report.rows.empty());
    EXPECT_TRUE(report.totals.empty());
}

TEST_P(InvoiceReportsTest, TheCustomerPickedInTheSearchGetsTheReport)
{
    OPEN_REPORT_DATABASE();
    PrintFolder folder;
    // Both dialog handlers are set up before the call that opens the dialogs. OK is pressed
    // without choosing a row; customer 3 is the one customer in the table.
    then<Shared_SearchDialog>([](Shared_SearchDialog& search) {
        search.getOkButton().fireAction();
        endClosedLoop();
    });
    then<vokMasterDetailReportDialog>([](vokMasterDetailReportDialog& preview) {
        preview.getPrintButton().fireAction();
        (void)preview.closeWindow();
    });
    showCustomerUnpaidInvoicesReport(nullptr);
    std::string text = folder.text();
    for (const char* expected : { "Customer Unpaid Invoices", "Customer No: 3-Hill Farm", "20240215", "59.50",
             "Total Balance:", "59.80" })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " is missing from\n"
                                                          << text;
    // This is the date of invoice 22, and no other invoice of customer 3 carries it, so finding it
    // would mean that a settled invoice was printed.
    EXPECT_EQ(text.find("20240101"), std::string::npos) << "a paid invoice is no unpaid one";
}

INSTANTIATE_TEST_SUITE_P(Engines, InvoiceReportsTest, testing::ValuesIn(allEngines()), engineName);

}
