/*
 * Runs the commission report functions over a small set of invoice_detail rows and compares the
 * cells, header lines, totals and columns they give as text. SetUp writes the shared rows before
 * each test body, and a test that needs other rows adds them with line(). The expected sums rest
 * on those shared rows, so a change to one of them reaches several tests. The last test goes
 * through the screen instead, where a step queued beforehand closes the employee search.
 */
#include "businessreports/CommissionReports.h"

#include "FixedReportTestSupport.h"
#include "framework/DateHelpers.h"

namespace {

class CommissionReportsTest : public FixedReportTest {
protected:
    void SetUp() override
    {
        // The base SetUp creates m_database, which line() writes through, so it has to run before
        // any row is added.
        FixedReportTest::SetUp();
        // Without a usable database there is nothing to write to; OPEN_REPORT_DATABASE in the test
        // body is left to handle that case.
        if (!m_database->ok())
            return;
        // employee, invoice, item, date, commission, active
        line(u"7", u"100", u"1", u"20240301", u"4");
        // Invoices 101 and 102 lie on the first and last day of March, which shows that both ends
        // of the period count. Invoices 103 and 104 lie one day outside it, with amounts of 50
        // that would stand out in a total.
        line(u"3", u"101", u"2", u"20240301", u"10");
        line(u"3", u"102", u"3", u"20240331", u"2.5");
        line(u"3", u"103", u"4", u"20240229", u"50");
        line(u"3", u"104", u"5", u"20240401", u"50");
        // Dated inside the period but not active, so it must be missing from employee 7's lines
        // and sum.
        line(u"7", u"105", u"6", u"20240310", u"50", u"N");
        // Amounts that are no number are listed as stored but add 0 to the sums.
        line(u"12", u"106", u"7", u"20240315", u"abc");
        line(u"12", u"107", u"8", u"20240316", u"");
    }
    void line(const std::u16string& employee, const std::u16string& invoice, const std::u16string& item,
        const std::u16string& date, const std::u16string& amount, const std::u16string& active = u"Y")
    {
        add(u"invoice_detail",
            { { u"identityemployeeno", employee }, { u"identityinvoiceno", invoice }, { u"identityitemno", item },
                { u"sdate", date }, { u"commissionamount", amount }, { u"isActive", active } });
    }
    static std::string period()
    {
        return "Commissions earned from " + formatDisplayDate(u"20240301").toUtf8() + " to "
            + formatDisplayDate(u"20240331").toUtf8();
    }
};

TEST_P(CommissionReportsTest, TheDetailedReportListsThePeriodsLinesByEmployee)
{
    OPEN_REPORT_DATABASE();
    FixedReport report;
    Status status;
    // The empty employee number asks for the lines of all employees.
    ASSERT_TRUE((status = computeCommissionsReport(u"20240301", u"20240331", vokString(), report)).ok()) << status.text().toUtf8();
    Rows shown = shownRows(report);
    // The lines of one employee keep no defined order among themselves.
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
        // Employee numbers are compared as numbers, since as text "12" would come before "3". The
        // invoice number then settles the order within one employee.
        return std::atoi(a[0].c_str()) != std::atoi(b[0].c_str()) ? std::atoi(a[0].c_str()) < std::atoi(b[0].c_str()) : a[1] < b[1];
    });
    EXPECT_EQ(shown,
        (Rows { { "3", "101", "2", "20240301", "10" }, { "3", "102", "3", "20240331", "2.5" },
            { "7", "100", "1", "20240301", "4" }, { "12", "106", "7", "20240315", "abc" },
            { "12", "107", "8", "20240316", "" } }));
    // Read from the report itself and not from the sorted copy, so this is the check of the
    // report's own employee order.
    EXPECT_EQ(shownColumn(report, u"employeeno"), (std::vector<std::string> { "3", "3", "7", "12", "12" }));
    EXPECT_EQ(report.title.toUtf8(), "Commissions Report");
    EXPECT_EQ(linesOf(report.lines), (std::vector<std::string> { "10:|" + period() }));
    // 4 + 10 + 2.5 gives 16.50; "abc" and the empty amount add nothing.
    EXPECT_EQ(linesOf(report.totals), (std::vector<std::string> { "10:Total Commissions: |16.50" }));
    EXPECT_EQ(columnsOf(report),
        (std::vector<std::string> { "employeeno:Employee#:10:4:20", "invoiceno:Invoice#:10:4:20", "itemno:Item#:10:4:20",
            "invoicedate:Invoice Date:10:4:10", "commissionamount:Commission Amount:10:2:20" }));
}

TEST_P(CommissionReportsTest, TheSummaryGivesEachEmployeeItsSum)
{
    OPEN_REPORT_DATABASE();
    FixedReport report;
    Status status;
    ASSERT_TRUE((status = computeCommissionsSummaryReport(u"20240301", u"20240331", report)).ok()) << status.text().toUtf8();
    // Employee 3 has 10 + 2.5 = 12.50. Employee 12 has only unreadable amounts and still gets a
    // row, with 0.00.
    EXPECT_EQ(shownRows(report), (Rows { { "3", "12.50" }, { "7", "4.00" }, { "12", "0.00" } }));
    EXPECT_EQ(report.title.toUtf8(), "Commissions Summary Report");
    EXPECT_EQ(linesOf(report.totals), (std::vector<std::string> { "10:Total Commissions: |16.50" }));
}

TEST_P(CommissionReportsTest, TheEmployeeReportListsThatEmployeesLinesAndTheTotalSumsStoredAmounts)
{
    OPEN_REPORT_DATABASE();
    // The cells keep 1.333 as stored, while the total 1.333 + 2 = 3.333 is shown with two decimals
    // as 3.33.
    line(u"5", u"200", u"9", u"20240305", u"1.333");
    line(u"5", u"201", u"9", u"20240306", u"2");
    FixedReport report;
    Status status;
    ASSERT_TRUE((status = computeCommissionsReport(u"20240301", u"20240331", u"5", report)).ok()) << status.text().toUtf8();
    EXPECT_EQ(sorted(shownColumn(report, u"commissionamount")), (std::vector<std::string> { "1.333", "2" }));
    EXPECT_EQ(sorted(shownColumn(report, u"invoiceno")), (std::vector<std::string> { "200", "201" }));
    EXPECT_EQ(report.columnIndex(u"employeeno"), -1);
    EXPECT_EQ(linesOf(report.lines), (std::vector<std::string> { "10:Employee: 5|" + period() }));
    EXPECT_EQ(linesOf(report.totals), (std::vector<std::string> { "10:Total Commissions: |3.33" }));

    struct Case {
        const char* name;
        const char16_t* first;
        const char16_t* last;
    };
    // A range whose end lies before its start is no error: it succeeds with no rows, like a period
    // without lines.
    const Case empty[] = { { "no lines", u"20250101", u"20250131" }, { "the range turned round", u"20240331", u"20240301" } };
    for (const Case& c : empty) {
        SCOPED_TRACE(c.name);
        for (int kind = 0; kind < 3; ++kind) {
            // Kind 0 is the report of all employees, 1 that of employee 5 and 2 the summary. They
            // all reuse the report filled above, so each run must also clear the rows left in it.
            Status computed = kind == 2 ? computeCommissionsSummaryReport(c.first, c.last, report)
                                        : computeCommissionsReport(c.first, c.last, kind ? u"5" : u"", report);
            ASSERT_TRUE(computed.ok()) << computed.text().toUtf8();
            EXPECT_TRUE(report.rows.empty());
            EXPECT_EQ(report.totals.at(0).rightText.toUtf8(), "0.00");
        }
    }
    EXPECT_FALSE((status = computeCommissionsReport(u"20240301", u"20240331", u"5 OR 1=1", report)).ok());
}

TEST_P(CommissionReportsTest, ACancelledEmployeeSearchShowsNothing)
{
    OPEN_REPORT_DATABASE();
    // The search is modal, so the step that closes it has to be queued before the call that opens
    // it.
    closeTopWindow();
    EXPECT_EQ(showEmployeeCommissionsReport(nullptr, u"20240301", u"20240331"), 0);
    EXPECT_EQ(m_closed, (std::vector<std::string> { "Please select an Employee" })) << "and no report after it";
}

INSTANTIATE_TEST_SUITE_P(Engines, CommissionReportsTest, testing::ValuesIn(allEngines()), engineName);

}
