/*
 * Checks that report sums take in the right rows and no others, for credits, refunds, commissions,
 * sold quantities, stock and inactive customers. SetUp selects the current location, and
 * rowAndStrays stores a wanted row next to near copies that must be ignored. The expected figures
 * are therefore the plain sums of the wanted values. Several tests also write a number with a
 * leading zero, which has to be matched as a number and not as text.
 */
#include "businessreports/CommissionReports.h"
#include "businessreports/CurrentInventoryReport.h"
#include "businessreports/CustomerReports.h"
#include "businessreports/ProductReports.h"
#include "businessreports/SalesReportSections.h"

#include "FixedReportTestSupport.h"

// The figures that add rows up count exactly the rows their report covers: those of the period,
// of the current location, and not voided. Every table below also holds rows of another location,
// voided rows and rows outside the period, each large enough to show in any sum it wrongly enters.

namespace {

// A location id other than the current one, used for rows that must stay out of the sums.
constexpr char16_t kElsewhere[] = u"2";

class ReportSumsTest : public FixedReportTest {
protected:
    void SetUp() override
    {
        FixedReportTest::SetUp();
        if (m_database->ok()) {
            // The reports filter by the current location, so it has to be set before a test body
            // runs. A fatal failure here makes the test framework skip the body.
            ASSERT_TRUE(useMainLocation(db(), GetParam()));
        }
    }
    // The fields are taken by value because the flag and the location are appended to them. A null
    // location leaves that column out, and the tests expect such a row to count for the current
    // location.
    void row(const char16_t* table, Fields fields, const char16_t* active = u"Y", const char16_t* location = nullptr)
    {
        fields.push_back({ u"isActive", active });
        if (location)
            fields.push_back({ u"locationid", location });
        add(table, fields);
    }
    // One counted row, then the same row voided, at another location and on a day outside March.
    void rowAndStrays(const char16_t* table, const Fields& fields, const char16_t* date, const char16_t* column,
        const char16_t* value, const char16_t* strayValue)
    {
        // The caller's fields stay unchanged; each variant is built on a copy of them.
        Fields counted = fields;
        counted.push_back({ u"sdate", date });
        counted.push_back({ column, value });
        row(table, counted);
        // Each stray breaks exactly one condition, so a report that drops a single filter takes in
        // strayValue. The date passed in must lie inside the period under test, or the wanted row
        // would not count either.
        Fields stray = fields;
        stray.push_back({ column, strayValue });
        Fields voided = stray;
        voided.push_back({ u"sdate", date });
        row(table, voided, u"N");
        // The same fields as the voided row, but active and at the other location.
        row(table, voided, u"Y", kElsewhere);
        Fields later = stray;
        later.push_back({ u"sdate", u"20240401" });
        row(table, later);
    }
};

TEST_P(ReportSumsTest, TotalSectionsCountThePeriodsActiveRowsOfThisLocation)
{
    OPEN_REPORT_DATABASE();
    // The strays of the two credits differ in size, 100 and 1000, so a wrong sum hints at which of
    // them got in.
    rowAndStrays(u"credits", {}, u"20240305", u"amount", u"10.25", u"100");
    rowAndStrays(u"credits", {}, u"20240306", u"amount", u"2.5", u"1000");
    rowAndStrays(u"refunds", {}, u"20240306", u"amount", u"7", u"100");
    // A location's credits alone give no total row on a day without its own.
    row(u"credits", { { u"sdate", u"20240307" }, { u"amount", u"5" } }, u"Y", kElsewhere);

    using Compute = Status (*)(const SalesReportPeriod&, SalesReportSection&);
    SalesReportPeriod march;
    // The cases below copy this period, so it has to be filled before the table is built.
    ASSERT_TRUE(monthlySalesReportPeriod(u"202403", march));
    struct Case {
        const char* name;
        // Credits and refunds are computed by functions of the same signature, which lets one loop
        // run both.
        Compute compute;
        SalesReportPeriod period;
        std::vector<std::vector<std::string>> expected;
    };
    // The single day takes 10.25 alone; the month takes 10.25 + 2.5 = 12.75. On 7 March there is
    // just a credit of the other location, and the section must then have no row at all, not a
    // total of 0.00.
    const Case cases[] = {
        { "credits of one day", computeCreditsSection, dailySalesReportPeriod(u"20240305"), { { "Credits Total", "10.25" } } },
        { "credits of the month", computeCreditsSection, march, { { "Credits Total", "12.75" } } },
        { "refunds of the month", computeRefundsSection, march, { { "Refunds Total", "7.00" } } },
        { "a day with only another location's credits", computeCreditsSection, dailySalesReportPeriod(u"20240307"), {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SalesReportSection section;
        Status status;
        ASSERT_TRUE((status = c.compute(c.period, section)).ok()) << status.text().toUtf8();
        // The cells are turned into plain strings so that they can be compared and printed on a
        // mismatch.
        std::vector<std::vector<std::string>> shown;
        for (const std::vector<vokString>& cells : section.rows)
            shown.push_back({ cells.at(0).toUtf8(), cells.at(1).toUtf8() });
        EXPECT_EQ(shown, c.expected);
    }
}

TEST_P(ReportSumsTest, TheCommissionSummaryCountsThePeriodsActiveLinesOfThisLocation)
{
    OPEN_REPORT_DATABASE();
    // Employee 9 is stored before employee 4, so the expected order shows that the report sorts.
    // The second line falls on 31 March, the last day that counts.
    rowAndStrays(u"invoice_detail", { { u"identityemployeeno", u"9" } }, u"20240305", u"commissionamount", u"1.25", u"100");
    rowAndStrays(u"invoice_detail", { { u"identityemployeeno", u"4" } }, u"20240331", u"commissionamount", u"0.5", u"100");
    FixedReport report;
    Status status;
    ASSERT_TRUE((status = computeCommissionsSummaryReport(u"20240301", u"20240331", report)).ok()) << status.text().toUtf8();
    EXPECT_EQ(shownRows(report), (Rows { { "4", "0.50" }, { "9", "1.25" } }));
    EXPECT_EQ(linesOf(report.totals), (std::vector<std::string> { "10:Total Commissions: |1.75" }));

    // Texts of one number share a row that shows the text of the first line read; the sums and
    // the order stay those of the number.
    row(u"invoice_detail", { { u"identityemployeeno", u"09" }, { u"sdate", u"20240310" }, { u"commissionamount", u"2" } });
    // As text, 10 would come before 4 and 9; its place at the end proves the order by number.
    row(u"invoice_detail", { { u"identityemployeeno", u"10" }, { u"sdate", u"20240310" }, { u"commissionamount", u"3" } });
    ASSERT_TRUE((status = computeCommissionsSummaryReport(u"20240301", u"20240331", report)).ok()) << status.text().toUtf8();
    // The line of 09 joins employee 9: 1.25 + 2 = 3.25. The total is 0.50 + 3.25 + 3.00 = 6.75.
    EXPECT_EQ(shownRows(report), (Rows { { "4", "0.50" }, { "9", "3.25" }, { "10", "3.00" } }));
    EXPECT_EQ(linesOf(report.totals), (std::vector<std::string> { "10:Total Commissions: |6.75" }));
}

TEST_P(ReportSumsTest, SoldQuantitiesCountThePeriodsActiveLinesOfThisLocation)
{
    OPEN_REPORT_DATABASE();
    row(u"inventory", { { u"identityitemno", u"1" }, { u"scancode", u"OIL" }, { u"itemdescription", u"Oil" } });
    row(u"inventory", { { u"identityitemno", u"2" }, { u"scancode", u"MAP" }, { u"itemdescription", u"Map" } });
    rowAndStrays(u"invoice_detail", { { u"identityitemno", u"1" } }, u"20240305", u"quantity", u"2", u"100");
    rowAndStrays(u"layaway", { { u"identityitemno", u"1" } }, u"20240331", u"quantity", u"1.5", u"1000");
    // Lines of an item number written with a leading zero belong to that item.
    row(u"invoice_detail", { { u"identityitemno", u"01" }, { u"sdate", u"20240310" }, { u"quantity", u"0.25" } });
    // The one line of item 2 is voided, so the item keeps its row with a quantity of 0.
    row(u"invoice_detail", { { u"identityitemno", u"2" }, { u"sdate", u"20240310" }, { u"quantity", u"3" } }, u"N");
    FixedReport report;
    Status status;
    ASSERT_TRUE((status = computeProductPopularityReport(u"20240301", u"20240331", report)).ok()) << status.text().toUtf8();
    // 2 from the invoice, 1.5 from layaway and 0.25 from the line written as 01 make 3.75.
    EXPECT_EQ(shownRows(report), (Rows { { "1", "OIL", "Oil", "3.75" }, { "2", "MAP", "Map", "0" } }));
    // The summary with amounts counts the same lines.
    ASSERT_TRUE((status = computeSalesSummaryByProductReport(u"20240301", u"20240331", report)).ok()) << status.text().toUtf8();
    // The summary computes amounts as well, yet its quantities must match the popularity report
    // row for row.
    EXPECT_EQ(shownColumn(report, u"quantity"), (std::vector<std::string> { "3.75", "0" }));
}

TEST_P(ReportSumsTest, CurrentInventoryCountsTheActiveMovementsOfThisLocation)
{
    OPEN_REPORT_DATABASE();
    // The initial inventory is the starting stock to which the movements are applied.
    row(u"inventory", { { u"identityitemno", u"1" }, { u"itemdescription", u"Oil" }, { u"initialinventory", u"10" }, { u"groupitem", u"N" } });
    row(u"inventory", { { u"identityitemno", u"2" }, { u"itemdescription", u"Map" }, { u"initialinventory", u"1" }, { u"groupitem", u"N" } });
    // Movements have no period: every active one of this location counts, whatever its day.
    for (const char16_t* table : { u"received_inventory", u"invoice_detail", u"returns" }) {
        // In each of the three tables the wanted rows add up to 2 + 0.5 = 2.5. The first is years
        // older than the second, so a hidden date limit would show as 0.5.
        row(table, { { u"identityitemno", u"1" }, { u"quantity", u"2" }, { u"sdate", u"20200101" } });
        row(table, { { u"identityitemno", u"1" }, { u"quantity", u"0.5" }, { u"sdate", u"20240101" } });
        row(table, { { u"identityitemno", u"1" }, { u"quantity", u"100" }, { u"sdate", u"20240101" } }, u"N");
        row(table, { { u"identityitemno", u"1" }, { u"quantity", u"1000" }, { u"sdate", u"20240101" } }, u"Y", kElsewhere);
    }
    // Store purchases and store sales count voided rows too, but not a department line.
    row(u"store_purchases", { { u"identityitemno", u"2" }, { u"quantity", u"4" }, { u"isDepartment", u"N" } }, u"N");
    // Active and at this location, but a department line, so its 40 must not reach the stock of
    // item 2.
    row(u"store_purchases", { { u"identityitemno", u"2" }, { u"quantity", u"40" }, { u"isDepartment", u"Y" } });
    row(u"store_purchases", { { u"identityitemno", u"2" }, { u"quantity", u"400" } }, u"Y", kElsewhere);
    // Written as 02 and voided, and it still counts as a sale of item 2.
    row(u"store_item_sales", { { u"identityitemno", u"02" }, { u"quantity", u"1.5" } }, u"N");
    row(u"store_item_sales", { { u"identityitemno", u"2" }, { u"quantity", u"100" } }, u"Y", kElsewhere);
    FixedReport report;
    Status status;
    ASSERT_TRUE((status = computeCurrentInventoryReport(report)).ok()) << status.text().toUtf8();
    Rows shown = shownRows(report);
    // The order of the rows is not part of this check, so they are sorted before the comparison.
    std::sort(shown.begin(), shown.end());
    // The last column is the initial stock plus receipts, less sales, plus returns. Item 1: 10 +
    // 2.5 - 2.5 + 2.5 = 12.5. Item 2, with store purchases and store sales: 1 + 4 - 1.5 + 0 = 3.5.
    EXPECT_EQ(shown,
        (Rows { { "1", "Oil", "10", "2.5", "2.5", "2.5", "12.5" }, { "2", "Map", "1", "4", "1.5", "0", "3.5" } }));
}

TEST_P(ReportSumsTest, InactiveCustomersAreThoseWithoutAnActiveInvoiceOfThisLocationSinceTheDate)
{
    OPEN_REPORT_DATABASE();
    for (const char16_t* number : { u"1", u"2", u"3", u"4", u"5" })
        row(u"customers", { { u"identitycustomerno", number }, { u"customername", std::u16string(u"Customer ") + number } });
    // Dated on the very day that is asked for, which still counts as active, so customer 1 must
    // not be listed. Customers 2, 3 and 4 each miss one condition: a voided invoice, another
    // location, a date before the limit.
    row(u"invoice_header", { { u"identitycustomerno", u"1" }, { u"sdate", u"20240301" } });
    row(u"invoice_header", { { u"identitycustomerno", u"2" }, { u"sdate", u"20240301" } }, u"N");
    row(u"invoice_header", { { u"identitycustomerno", u"3" }, { u"sdate", u"20240301" } }, u"Y", kElsewhere);
    row(u"invoice_header", { { u"identitycustomerno", u"4" }, { u"sdate", u"20240228" } });
    // Customer 5 bought under a number with a leading zero, twice.
    row(u"invoice_header", { { u"identitycustomerno", u"05" }, { u"sdate", u"20240302" } });
    // The second invoice, under the plain number, checks that several matches leave the customer
    // out just as one does.
    row(u"invoice_header", { { u"identitycustomerno", u"5" }, { u"sdate", u"20240303" } });
    FixedReport report;
    Status status;
    ASSERT_TRUE((status = computeInactiveCustomersReport(u"20240301", report)).ok()) << status.text().toUtf8();
    std::vector<std::string> numbers = shownColumn(report, u"identitycustomerno");
    // The report's own order is not tested here, so the numbers are sorted first.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<std::string> { "2", "3", "4" }));
}

// Location, date and number matching are checked on each engine in turn.
INSTANTIATE_TEST_SUITE_P(Engines, ReportSumsTest, testing::ValuesIn(allEngines()), engineName);

}
