/*
 * Checks the functions that turn a day's or month's stored rows into one section of the sales
 * report, with a title, columns and rows of text. The tests store rows through the fixture, build
 * a period, call a compute function and compare the section's cells as UTF-8 text. The compute
 * functions take no database argument, so they work on the one the test has set up, and the rows
 * must be stored before the call. Expected values are exact texts, so "1.5" and "1.50" are
 * different results. That is how the tests tell a stored text shown unchanged from a number that
 * was added up and formatted.
 */
#include "businessreports/SalesReportSections.h"

#include "support/StationReportsTestSupport.h"

#include <string>
#include <vector>

namespace {

using Cells = std::vector<std::string>;
using Compute = Status (*)(const SalesReportPeriod&, SalesReportSection&);

// Copies the cells into plain strings, keeping row and column order, so that a whole section can
// be compared with a literal table in one expectation.
std::vector<Cells> cellsOf(const SalesReportSection& section)
{
    std::vector<Cells> rows;
    for (const auto& row : section.rows) {
        Cells cells;
        for (const vokString& cell : row)
            cells.push_back(utf8(cell));
        rows.push_back(cells);
    }
    return rows;
}

Cells titlesOf(const SalesReportSection& section)
{
    Cells titles;
    for (const SalesReportColumn& column : section.columns)
        titles.push_back(utf8(vokString(column.title)));
    return titles;
}

// A line of the day, or of another day, or hidden.
StationRow itemLine(const char* date, const char* scan, const char* description, const char* quantity,
    const char* price, const char* discount = nullptr, const char* active = nullptr)
{
    StationRow row { { "sdate", date }, { "scancode", scan }, { "itemdescription", description },
        { "quantity", quantity }, { "unitprice", price } };
    // A null discount leaves the column out of the row, which is not the same as "0": a single
    // line without it shows an empty discount, while one with "0" shows "0".
    if (discount)
        row.push_back({ "discountamount", discount });
    // Lines without isActive are still expected in the sums; of the values used here, "N" hides a
    // line and "Y" keeps it.
    if (active)
        row.push_back({ "isActive", active });
    return row;
}

// Credits and refunds have no payment type, so their rows leave it null; the two payment sections
// group by it.
StationRow amountRow(const char* date, const char* amount, const char* type = nullptr, const char* active = nullptr)
{
    StationRow row { { "sdate", date }, { "amount", amount } };
    if (type)
        row.push_back({ "paymenttype", type });
    if (active)
        row.push_back({ "isActive", active });
    return row;
}

class SalesReportSectionsTest : public StationReportsTest { };

TEST_P(SalesReportSectionsTest, EachSectionAddsUpItsDayAsItsRowsSay)
{
    // The table must be the one that the compute function reads, since the rows are stored by
    // table name and the function is called without one.
    struct Case {
        const char* name;
        const char* table;
        Compute compute;
        std::vector<StationRow> rows;
        // The cells in column order. Layaway payments put the amount before the type, customer
        // payments the type before the amount.
        std::vector<Cells> expected;
    };
    // Must name the same day as the period built in the loop below; the rows dated 20090714 and
    // 20090716 lie just outside it on either side.
    const char* day = "20090715";
    // Lines merge when scan code, ignoring case, and price, as a number, agree: A1 at 1.50 and a1
    // at 1.5 give quantity 5, discount 0.25 + 0.5 = 0.75 and subtotal (2 x 1.50 - 0.25) + (3 x 1.5
    // - 0.5) = 6.75, under the later line's texts. A merged discount has two decimals even when no
    // line had one, hence "0.00" for D4 at price 3 but "" for its single line at 2.50. Four
    // payments of 0.004 make 0.016, shown as 0.02; rounding them one by one would give 0.00.
    const Case cases[] = {
        { "sales lines of one scan code and price are added up; the later texts show", "invoice_detail",
            computeSalesSection,
            { itemLine(day, "A1", "Cola", "2", "1.50", "0.25"), itemLine(day, "a1", "Cola 2l", "3", "1.5", "0.5") },
            { { "a1", "Cola 2l", "5", "1.5", "0.75", "6.75" } } },
        { "a single line keeps its texts; only the subtotal is formatted", "invoice_detail", computeSalesSection,
            { itemLine(day, "B2", "Chips", "3", "1.5", "0.25") }, { { "B2", "Chips", "3", "1.5", "0.25", "4.25" } } },
        { "fractional quantities add up unrounded", "invoice_detail", computeSalesSection,
            { itemLine(day, "C3", "Nuts", "1.25", "2", "0"), itemLine(day, "C3", "Nuts", "1", "2", "0") },
            { { "C3", "Nuts", "2.25", "2", "0.00", "4.50" } } },
        { "each price of a scan code has one row, whatever the order", "invoice_detail", computeSalesSection,
            { itemLine(day, "D4", "Gum", "1", "2.50"), itemLine(day, "D4", "Gum", "1", "3.00"),
                itemLine(day, "D4", "Gum", "2", "3"), itemLine(day, "E5", "Tea", "1", "1") },
            { { "D4", "Gum", "1", "2.50", "", "2.50" }, { "D4", "Gum", "3", "3", "0.00", "9.00" },
                { "E5", "Tea", "1", "1", "", "1.00" } } },
        { "empty and non-numeric texts count as 0 and show as stored", "invoice_detail", computeSalesSection,
            { itemLine(day, "", "Open item", "", "abc", "x"), itemLine(day, "Z9", "Free", "-1", "0", "inf") },
            { { "", "Open item", "", "abc", "x", "0.00" }, { "Z9", "Free", "-1", "0", "inf", "0.00" } } },
        { "hidden lines and other days stay out", "invoice_detail", computeSalesSection,
            { itemLine(day, "F6", "Soap", "1", "1", "0", "N"), itemLine("20090716", "F6", "Soap", "1", "1"),
                itemLine("20090714", "F6", "Soap", "1", "1"), itemLine(day, "F6", "Soap", "4", "1", "0", "Y") },
            { { "F6", "Soap", "4", "1", "0", "4.00" } } },
        { "purchases have no discount", "received_inventory", computePurchasesSection,
            { itemLine(day, "G7", "Bread", "4", "0.99"), itemLine(day, "G7", "Bread", "6", "0.99") },
            { { "G7", "Bread", "10", "0.99", "9.90" } } },
        { "returns are added up as sales are", "returns", computeReturnsSection,
            { itemLine(day, "H8", "Milk", "1", "2.25", "0.10"), itemLine(day, "H8", "Milk", "1", "2.25", "0.10") },
            { { "H8", "Milk", "2", "2.25", "0.20", "4.30" } } },
        { "layaway quantities are added up, a single one is kept as stored", "layaway", computeLayawaysSection,
            { itemLine(day, "J9", "Bike", "2", "2.50"), itemLine(day, "J9", "Bike", "3", "2.5"),
                itemLine(day, "K1", "Lamp", "1.00", "2.5") },
            { { "J9", "Bike", "5", "2.5", "12.50" }, { "K1", "Lamp", "1.00", "2.5", "2.50" } } },
        { "layaway payments add up by type ignoring case", "layaway_payments", computeLayawayPaymentsSection,
            { amountRow(day, "10", "cash"), amountRow(day, "20", "CHECK"), amountRow(day, "5.5", "CASH"),
                amountRow(day, "99", "cash", "N") },
            { { "15.50", "CASH" }, { "20", "CHECK" } } },
        { "customer payments add up by type; a single one shows as stored", "payments", computePaymentsSection,
            { amountRow(day, "10", "Cash"), amountRow(day, "20", "Check"), amountRow(day, "5.5", "cash") },
            { { "cash", "15.50" }, { "Check", "20" } } },
        { "sums are rounded once, not at every line", "payments", computePaymentsSection,
            { amountRow(day, "0.004", "Cash"), amountRow(day, "0.004", "Cash"), amountRow(day, "0.004", "Cash"),
                amountRow(day, "0.004", "Cash") },
            { { "Cash", "0.02" } } },
        { "credits give one total row", "credits", computeCreditsSection,
            { amountRow(day, "10"), amountRow(day, "2.5"), amountRow(day, ""), amountRow(day, "nan"),
                amountRow(day, "50", nullptr, "N") },
            { { "Credits Total", "12.50" } } },
        { "a day without credits has no row, not a zero total", "credits", computeCreditsSection,
            { amountRow("20090716", "10") }, {} },
        { "refunds give one total row with two decimals", "refunds", computeRefundsSection, { amountRow(day, "7") },
            { { "Refunds Total", "7.00" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases use the same table, so the rows of the case before must go, or they would
        // enter this case's sums.
        replace(c.table, c.rows);
        SalesReportSection section;
        Status status;
        // The assignment sits inside the assertion so that the status is already set when its text
        // is streamed into the failure message.
        ASSERT_TRUE((status = c.compute(dailySalesReportPeriod(u"20090715"), section)).ok()) << utf8(status.text());
        // Compares row order as well as content, so a section that groups correctly but lists its
        // rows in another order fails too.
        EXPECT_EQ(cellsOf(section), c.expected);
    }
}

// Certificates are listed one by one and not added up, so their values keep the stored form: "25"
// and "25.00" stay different although the amounts are equal.
TEST_P(SalesReportSectionsTest, GiftCertificatesGetARowEachWithTheStoredTexts)
{
    add("gift_certificate",
        {
            { { "sdate", "20090715" }, { "identitycertno", "12" }, { "buyerfirstname", "ANN" },
                { "buyerlastname", "LEE" }, { "note", "BIRTHDAY" }, { "purchasevalue", "25" },
                { "redemptionvalue", "25.00" } },
            { { "sdate", "20090715" }, { "identitycertno", "13" }, { "purchasevalue", "10.5" } },
            { { "sdate", "20090715" }, { "identitycertno", "14" }, { "isActive", "N" } },
        });
    SalesReportSection section;
    Status status;
    ASSERT_TRUE((status = computeGiftCertificatesSection(dailySalesReportPeriod(u"20090715"), section)).ok()) << utf8(status.text());
    EXPECT_EQ(titlesOf(section), (Cells { "Certificate#", "Customer Name", "Note", "Purchase Value", "Redemption Value" }));
    // The customer name is first name, space, last name. Certificate 13 has neither, which leaves
    // the single space, and its missing note and redemption value show as empty. Certificate 14 is
    // inactive and gets no row.
    EXPECT_EQ(cellsOf(section),
        (std::vector<Cells> { { "12", "ANN LEE", "BIRTHDAY", "25", "25.00" }, { "13", " ", "", "10.5", "" } }));
}

// The last day of a month is the text "31" whatever the month's length. Dates in the form yyyymmdd
// sort as text in calendar order, so "20090228" lies below "20090231" and "20090301" above it, and
// no real date is wrongly taken in.
TEST_P(SalesReportSectionsTest, TheMonthRunsFromItsFirstToItsThirtyFirstDayAsText)
{
    // One amount on either side of both month ends. The amounts are powers of two, so the total
    // tells which rows were counted: 2 + 4 = 6 means the two February rows alone.
    add("credits",
        { amountRow("20090131", "1"), amountRow("20090201", "2"), amountRow("20090228", "4"),
            amountRow("20090301", "8") });
    SalesReportPeriod period;
    ASSERT_TRUE(monthlySalesReportPeriod(u"200902", period));
    EXPECT_EQ(utf8(period.first), "20090201");
    EXPECT_EQ(utf8(period.last), "20090231");
    SalesReportSection section;
    Status status;
    ASSERT_TRUE((status = computeCreditsSection(period, section)).ok()) << utf8(status.text());
    EXPECT_EQ(cellsOf(section), (std::vector<Cells> { { "Credits Total", "6.00" } }));

    // Texts of length 0, 4 and 7 are refused, where the six characters of year and month were
    // accepted above.
    for (const char16_t* text : { u"", u"2009", u"2009021" }) {
        // Starts from the valid February period, so that a refused text which still wrote to the
        // period would show in its last day.
        SalesReportPeriod unchanged = period;
        EXPECT_FALSE(monthlySalesReportPeriod(text, unchanged));
        EXPECT_EQ(utf8(unchanged.last), "20090231");
    }
}

// This test stores no rows, so it also fixes what an empty period gives: title and columns are
// filled in, the rows stay empty, and the sections with a total row have none either.
TEST_P(SalesReportSectionsTest, EverySectionHasItsTitleAndColumnsInOrder)
{
    struct Case {
        Compute compute;
        const char* title;
        Cells columns;
    };
    // Sections without a discount have one column fewer, so the subtotal moves from the sixth
    // place to the fifth. Column order matters because the cells of a row are matched to the
    // columns by position.
    const Case cases[] = {
        { computeSalesSection, "Sales Report",
            { "Scan Code", "Description", "Quantity", "Unit Price", "Discount", "Subtotal" } },
        { computePurchasesSection, "Purchases Report", { "Scan Code", "Description", "Quantity", "Unit Price", "Subtotal" } },
        { computeReturnsSection, "Returns Report",
            { "Scan Code", "Description", "Quantity", "Unit Price", "Discount", "Subtotal" } },
        { computeLayawaysSection, "Layaways Report", { "Scan Code", "Description", "Quantity", "Unit Price", "Subtotal" } },
        { computeLayawayPaymentsSection, "Layaway Payments Report", { "Payment Amount", "Payment Type" } },
        { computeGiftCertificatesSection, "Gift Certificate Sale Report",
            { "Certificate#", "Customer Name", "Note", "Purchase Value", "Redemption Value" } },
        { computePaymentsSection, "Payments Report", { "Payment Type", "Payment Amount" } },
        { computeCreditsSection, "Credits Report", { "Note", "Credit Amount" } },
        { computeRefundsSection, "Refunds Report", { "Note", "Refund Amount" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        SalesReportSection section;
        Status status;
        ASSERT_TRUE((status = c.compute(dailySalesReportPeriod(u"20090715"), section)).ok()) << utf8(status.text());
        EXPECT_EQ(utf8(section.title), c.title);
        EXPECT_EQ(titlesOf(section), c.columns);
        EXPECT_TRUE(section.rows.empty());
    }
}

// A read error must come back as a failed status with the database's own text and no rows;
// otherwise it would look like a day without business.
TEST_P(SalesReportSectionsTest, ATableThatCannotBeReadAnswersTheDatabasesError)
{
    // The two back ends need different ways to fail: here the table is really dropped, while the
    // other engine's path below uses a database made to fail on one table.
    if (GetParam() == Engine::Postgres) {
        (void)m_db->query("DROP TABLE payments");
        SalesReportSection section;
        Status status;
        EXPECT_FALSE((status = computePaymentsSection(dailySalesReportPeriod(u"20090715"), section)).ok());
        // The server words this message itself, so only the table's name is looked for and not the
        // full text.
        EXPECT_NE(utf8(status.text()).find("payments"), std::string::npos) << utf8(status.text());
        EXPECT_TRUE(section.rows.empty());
        return;
    }
    FailingDatabase failing("refunds");
    ASSERT_TRUE(failing.ready());
    SalesReportSection section;
    Status status;
    EXPECT_FALSE((status = computeRefundsSection(dailySalesReportPeriod(u"20090715"), section)).ok());
    EXPECT_EQ(utf8(status.text()), "Table refunds is damaged.");
    EXPECT_TRUE(section.rows.empty());
    // The failure belongs to the one table: credits can still be read from the same database, into
    // the section that the failed call was given.
    EXPECT_TRUE((status = computeCreditsSection(dailySalesReportPeriod(u"20090715"), section)).ok());
}

STATION_REPORTS_ENGINES(SalesReportSectionsTest);

}
