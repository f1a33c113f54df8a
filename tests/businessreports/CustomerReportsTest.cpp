/*
 * Tests three customer reports: customers created in a period, customers without a recent invoice,
 * and the purchases of one customer. Each test writes its own customers, invoices or invoice lines
 * through the fixture's helpers, with dates placed on and just beyond the limits of the period. It
 * then calls the compute function and compares the result as text, leaving the rows unsorted where
 * their order is part of what is checked. The last test opens the prompts themselves and cancels
 * them through queued steps.
 */
#include "businessreports/CustomerReports.h"

#include "FixedReportTestSupport.h"
#include "framework/DateHelpers.h"
#include "reports/vokMasterDetailReportDialog.h"

namespace {

class CustomerReportsTest : public FixedReportTest {
protected:
    // The first name, last name and telephone are built from the number, so customer 7 gets F7, L7
    // and 5557 and a mixed-up column or row shows at once.
    void customer(const std::u16string& number, const std::u16string& name, const std::u16string& created,
        const std::u16string& active = u"Y")
    {
        add(u"customers",
            { { u"identitycustomerno", number }, { u"customername", name }, { u"customerfirstname", u"F" + number },
                { u"customerlastname", u"L" + number }, { u"customertelephone", u"555" + number },
                { u"CreatedDate", created }, { u"isActive", active } });
    }
    void invoice(const std::u16string& number, const std::u16string& customer, const std::u16string& date,
        const std::u16string& active = u"Y")
    {
        add(u"invoice_header",
            { { u"identityinvoiceno", number }, { u"identitycustomerno", customer }, { u"sdate", date },
                { u"isActive", active } });
    }
    // Amounts, item and invoice number are the same for each line; the sku tells the lines apart
    // and also gives the description, as "D" and the sku. The customer number comes first here,
    // unlike in invoice().
    void line(const std::u16string& customer, const std::u16string& date, const std::u16string& sku,
        const std::u16string& active = u"Y")
    {
        add(u"invoice_detail",
            { { u"identityinvoiceno", u"1" }, { u"identitycustomerno", customer }, { u"identityitemno", u"1" },
                { u"sdate", date }, { u"quantity", u"2" }, { u"scancode", sku }, { u"itemdescription", u"D" + sku },
                { u"unitprice", u"1.5" }, { u"taxamount", u"0.1" }, { u"discountamount", u"" },
                { u"itemTotal", u"3.1" }, { u"isActive", active } });
    }
};

TEST_P(CustomerReportsTest, AcquiredCustomersAreThoseCreatedInThePeriodOldestFirst)
{
    OPEN_REPORT_DATABASE();
    // The rows go in out of date order, so the order of the names below cannot come from the order
    // of insertion.
    customer(u"1", u"Late", u"20240320");
    customer(u"2", u"Early", u"20240301");
    customer(u"3", u"Before", u"20240229");
    customer(u"4", u"Gone", u"20240310", u"N");
    customer(u"5", u"Last day", u"20240331");
    customer(u"6", u"After", u"20240401");
    customer(u"7", u"Mid", u"20240310");
    struct Case {
        const char* name;
        const char16_t* first;
        const char16_t* last;
        std::vector<std::string> names;
    };
    // Both ends of the period count: Early was created on the first day and Last day on the last.
    // Before and After miss it by one day, and Gone is inactive. A single day works as a period
    // too.
    const Case cases[] = {
        { "a month", u"20240301", u"20240331", { "Early", "Mid", "Late", "Last day" } },
        { "one day", u"20240310", u"20240310", { "Mid" } },
        { "no new customer", u"20230101", u"20230131", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedReport report;
        Status status;
        ASSERT_TRUE((status = computeAcquiredCustomersReport(c.first, c.last, report)).ok()) << status.text().toUtf8();
        // Compared unsorted, because the oldest customer has to come first.
        EXPECT_EQ(shownColumn(report, u"customername"), c.names);
        EXPECT_EQ(report.title.toUtf8(), "Acquired Customers");
        EXPECT_EQ(linesOf(report.lines),
            (std::vector<std::string> { "10:|New customers for period " + formatDisplayDate(c.first).toUtf8() + " to "
                + formatDisplayDate(c.last).toUtf8() }));
        EXPECT_TRUE(report.totals.empty());
    }
    FixedReport report;
    Status status;
    ASSERT_TRUE((status = computeAcquiredCustomersReport(u"20240310", u"20240310", report)).ok());
    EXPECT_EQ(shownRows(report), (Rows { { "20240310", "7", "Mid", "F7", "L7" } }));
    EXPECT_EQ(columnsOf(report),
        (std::vector<std::string> { "CreatedDate:Date:10:4:10", "identitycustomerno:Customer#:10:0:20",
            "customername:Customer Name:30:0:50", "customerfirstname:First Name:20:0:25",
            "customerlastname:Last Name:20:0:25" }));

    // A date that is no stored date never reaches a query.
    EXPECT_FALSE((status = computeAcquiredCustomersReport(u"2024' OR '1'='1", u"20240331", report)).ok());
    EXPECT_NE(status.text().toUtf8().find("Invalid date"), std::string::npos);
}

TEST_P(CustomerReportsTest, InactiveCustomersHaveNoActiveInvoiceSinceTheDay)
{
    OPEN_REPORT_DATABASE();
    customer(u"1", u"Recent buyer", u"20230101");
    customer(u"2", u"Old buyer", u"20230101");
    customer(u"3", u"Never bought", u"20230101");
    customer(u"4", u"Voided buyer", u"20230101");
    customer(u"5", u"Gone", u"20230101", u"N");
    // Has one invoice before March and one on its first day, so the later one decides whether this
    // customer is inactive.
    customer(u"6", u"Both", u"20230101");
    invoice(u"10", u"1", u"20240315");
    invoice(u"11", u"2", u"20240101");
    // The only invoice of customer 4 is not active and does not count, so the customer is listed
    // for each of the days below.
    invoice(u"12", u"4", u"20240320", u"N");
    invoice(u"13", u"6", u"20230101");
    invoice(u"14", u"6", u"20240301");
    struct Case {
        const char* name;
        const char16_t* since;
        std::vector<std::string> numbers;
    };
    // An invoice on the day itself still counts as recent. Since 20240301 customer 6 is left out,
    // for the invoice of that very day; since 20240315 customer 6 is listed, and customer 1, who
    // bought on the 15th, is not. Customer 5 is inactive and is not listed for any day.
    const Case cases[] = {
        { "since March", u"20240301", { "2", "3", "4" } },
        { "since the day of an invoice", u"20240315", { "2", "3", "4", "6" } },
        { "after every invoice", u"20250101", { "1", "2", "3", "4", "6" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedReport report;
        Status status;
        ASSERT_TRUE((status = computeInactiveCustomersReport(c.since, report)).ok()) << status.text().toUtf8();
        // Sorted here, as the cases are about which customers are listed and not about their
        // order.
        EXPECT_EQ(sorted(shownColumn(report, u"identitycustomerno")), c.numbers);
        EXPECT_EQ(linesOf(report.lines),
            (std::vector<std::string> { "10:Customers In-active Since: " + formatDisplayDate(c.since).toUtf8() + "|" }));
    }
    FixedReport report;
    Status status;
    ASSERT_TRUE((status = computeInactiveCustomersReport(u"20250101", report)).ok());
    // Stops the test before the first row is read from an empty report.
    ASSERT_FALSE(report.rows.empty());
    EXPECT_EQ(shownRows(report)[0], (std::vector<std::string> { "1", "Recent buyer", "F1", "L1", "5551" }));
}

TEST_P(CustomerReportsTest, CustomerPurchasesAreTheCustomersLinesOfThePeriodByDate)
{
    OPEN_REPORT_DATABASE();
    customer(u"8", u"Acme Farms", u"20230101");
    // The first line written is not the earliest, so the report has to sort by date. AFTER falls
    // one day past the end, VOID is not active and OTHER belongs to another customer.
    line(u"8", u"20240320", u"LATE");
    line(u"8", u"20240301", u"FIRST");
    line(u"8", u"20240331", u"LASTDAY");
    line(u"8", u"20240401", u"AFTER");
    line(u"8", u"20240310", u"VOID", u"N");
    line(u"9", u"20240310", u"OTHER");
    FixedReport report;
    Status status;
    ASSERT_TRUE((status = computeCustomerPurchasesReport(u"8", u"20240301", u"20240331", report)).ok()) << status.text().toUtf8();
    EXPECT_EQ(shownColumn(report, u"scancode"), (std::vector<std::string> { "FIRST", "LATE", "LASTDAY" }));
    // The empty discount is shown empty and not as 0.
    EXPECT_EQ(shownRows(report)[0], (std::vector<std::string> { "2", "FIRST", "DFIRST", "1.5", "0.1", "", "3.1" }));
    EXPECT_EQ(linesOf(report.lines),
        (std::vector<std::string> { "10:Customer No: 8-Acme Farms|Customer purchases between "
            + formatDisplayDate(u"20240301").toUtf8() + " to " + formatDisplayDate(u"20240331").toUtf8() }));

    // A customer without lines in the period, and one that is not on file.
    ASSERT_TRUE((status = computeCustomerPurchasesReport(u"8", u"20250101", u"20250131", report)).ok());
    EXPECT_TRUE(report.rows.empty());
    ASSERT_TRUE((status = computeCustomerPurchasesReport(u"77", u"20240301", u"20240331", report)).ok());
    EXPECT_TRUE(report.rows.empty());
    // For a number that is not on file the header keeps the number and the dash, with no name
    // after it.
    EXPECT_EQ(report.lines[0].leftText.toUtf8(), "Customer No: 77-");
    // A customer number with more than digits in it gives an error, where the unknown number 77
    // gives an empty report.
    EXPECT_FALSE((status = computeCustomerPurchasesReport(u"8 OR 1=1", u"20240301", u"20240331", report)).ok());
}

TEST_P(CustomerReportsTest, ACancelledPromptOrSearchShowsNoReport)
{
    OPEN_REPORT_DATABASE();
    customer(u"8", u"Acme Farms", u"20230101");
    // Each closing step is queued just before the call whose window it closes, since that call
    // does not return while its window is open. The titles in m_closed then show which window each
    // step met.
    closeTopWindow();
    showInactiveCustomersReport(nullptr);
    closeTopWindow();
    showCustomerPurchasesReport(nullptr, u"20240101", u"20241231");
    EXPECT_EQ(m_closed, (std::vector<std::string> { "Calendar", "Please select a Customer" })) << "no report after either";
    // Cancelling is no error, so no message box may appear.
    EXPECT_TRUE(boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, CustomerReportsTest, testing::ValuesIn(allEngines()), engineName);

}
