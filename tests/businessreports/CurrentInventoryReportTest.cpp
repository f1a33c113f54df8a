/*
 * Checks the on-hand figures that the inventory report works out from an item's initial count and
 * the rows of the movement tables. The tests write items and movements through the fixture's two
 * helpers, compute the report and compare its cells as text. They also cover which items are left
 * out, and what comes back when a table the report needs cannot be read. In that case the result
 * must be an error status that carries a text, not a report with wrong counts.
 */
#include "businessreports/CurrentInventoryReport.h"

#include "FixedReportTestSupport.h"
#include "support/StationReportsTestSupport.h"

namespace {

class CurrentInventoryReportTest : public FixedReportTest {
protected:
    // Every item stores 999 as its current inventory. No expected row holds that number, so a
    // report that read the stored count instead of working it out would fail. An empty description
    // becomes "Item " and the number.
    void item(const std::u16string& number, const std::u16string& package, const std::u16string& active,
        const std::u16string& initial, const std::u16string& description = {})
    {
        add(u"inventory",
            { { u"identityitemno", number }, { u"itemdescription", description.empty() ? u"Item " + number : description },
                { u"groupitem", package }, { u"isActive", active }, { u"initialinventory", initial },
                { u"currentinventory", u"999" } });
    }
    void movement(const char16_t* table, const std::u16string& number, const std::u16string& quantity)
    {
        add(table, { { u"identityitemno", number }, { u"quantity", quantity }, { u"sdate", u"20240101" } });
    }
};

TEST_P(CurrentInventoryReportTest, OnHandIsInitialPlusPurchasesLessSalesPlusReturns)
{
    OPEN_REPORT_DATABASE();
    const std::u16string longName(40, u'x');
    item(u"1", u"N", u"Y", u"10");
    // Items 2 and 3 are left out for their package flag, in either letter case, and item 5 for
    // being inactive. Items 4 and 6 show that empty or odd flags do not exclude an item.
    item(u"2", u"Y", u"Y", u"10");
    item(u"3", u"y", u"Y", u"10");
    // An initial count that is no number reads as 0, so the two sales below leave this item at -1.
    item(u"4", u"", u"", u"abc");
    item(u"5", u"N", u"N", u"10");
    item(u"6", u"X", u"maybe", u"2");
    item(u"7", u"N", u"Y", u"7.5", longName);
    // Item 1 comes to 10 + 7.5 - 3 + 1 = 15.5, and item 6 to 2 - 5 + 1 = -2: a negative count is
    // shown as it is.
    movement(u"received_inventory", u"1", u"5");
    movement(u"received_inventory", u"1", u"2.5");
    movement(u"invoice_detail", u"1", u"3");
    movement(u"returns", u"1", u"1");
    movement(u"invoice_detail", u"6", u"5");
    movement(u"returns", u"6", u"1");
    // A sale of an excluded item must not bring that item into the report.
    movement(u"invoice_detail", u"2", u"4");
    // Two halves must add up to 1; rounding each one first would give 0 or 2.
    movement(u"invoice_detail", u"4", u"0.5");
    movement(u"invoice_detail", u"4", u"0.5");
    FixedReport report;
    Status status;
    ASSERT_TRUE((status = computeCurrentInventoryReport(report)).ok()) << status.text().toUtf8();
    // Exact quantities: 5 and 2.5 received, two sales of 0.5, an initial count of 7.5.
    Rows expected { { "1", "Item 1", "10", "7.5", "3", "1", "15.5" }, { "4", "Item 4", "0", "0", "1", "0", "-1" },
        { "6", "Item 6", "2", "0", "5", "1", "-2" }, { "7", std::string(40, 'x'), "7.5", "0", "0", "0", "7.5" } };
    Rows shown = shownRows(report);
    // Sorted because this test does not fix the order of the rows.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(report.title.toUtf8(), "Current Inventory");
    EXPECT_TRUE(report.lines.empty());
    EXPECT_TRUE(report.totals.empty());
    EXPECT_EQ(columnsOf(report),
        (std::vector<std::string> { "itemno:Item#:10:4:20", "itemname:Item Name:20:4:80",
            "initialinventory:Initial:10:4:20", "purchases:Purchases:10:2:20", "sales:Sales:10:2:20",
            "returns:Returns:10:2:20", "currentinventory:Current:10:2:20" }));
}

TEST_P(CurrentInventoryReportTest, NoActiveStockItemGivesNoRows)
{
    OPEN_REPORT_DATABASE();
    item(u"2", u"Y", u"Y", u"10");
    item(u"5", u"N", u"N", u"10");
    FixedReport report;
    Status status;
    ASSERT_TRUE((status = computeCurrentInventoryReport(report)).ok()) << status.text().toUtf8();
    EXPECT_TRUE(report.rows.empty());
    if (GetParam() != Engine::Postgres)
        return;
    // The table gets its name back when away goes out of scope, even if an expectation fails.
    TableAway away(*m_database, "inventory");
    EXPECT_FALSE((status = computeCurrentInventoryReport(report)).ok());
    EXPECT_GT(status.text().length(), 0);
}

// A movement table that cannot be read gives no report but the database's error, never counts
// that read as 0.
TEST_P(CurrentInventoryReportTest, AnUnreadableMovementTableGivesTheDatabasesError)
{
    OPEN_REPORT_DATABASE();
    item(u"1", u"N", u"Y", u"10");
    // Each table is made unreadable in turn, including three that the test above leaves empty, so
    // a failure in any of them must reach the caller.
    for (const char* table : { "received_inventory", "store_purchases", "invoice_detail", "layaway", "store_item_sales", "returns" }) {
        SCOPED_TRACE(table);
        FixedReport report;
        Status status;
        if (GetParam() == Engine::Postgres) {
            TableAway away(*m_database, table);
            EXPECT_FALSE((status = computeCurrentInventoryReport(report)).ok());
        } else {
            FailingDatabase damaged(table);
            ASSERT_TRUE(damaged.ready());
            // item() writes to the fixture's database, so the damaged one needs an item row of its
            // own.
            ASSERT_TRUE(addRow(damaged, u"inventory", { { u"identityitemno", u"1" }, { u"groupitem", u"N" }, { u"isActive", u"Y" } }));
            EXPECT_FALSE((status = computeCurrentInventoryReport(report)).ok());
        }
        // The error has to name the table that failed, which shows that it comes from this round's
        // damage.
        EXPECT_NE(status.text().toUtf8().find(table), std::string::npos) << status.text().toUtf8();
        EXPECT_TRUE(report.rows.empty());
    }
    // The compute function takes no database argument, so the application is pointed back at the
    // fixture's database. The run below then shows that the same item reports normally once the
    // tables can be read.
    theApplication.setDatabase(&db());
    FixedReport report;
    Status status;
    ASSERT_TRUE((status = computeCurrentInventoryReport(report)).ok()) << status.text().toUtf8();
    EXPECT_EQ(shownRows(report), (Rows { { "1", "Item 1", "10", "0", "0", "0", "10" } }));
}

INSTANTIATE_TEST_SUITE_P(Engines, CurrentInventoryReportTest, testing::ValuesIn(allEngines()), engineName);

}
