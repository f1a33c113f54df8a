/*
 * Checks the product reports: sales summary, popularity and profits over a period, and one
 * product's cost by vendor. The fixture stores four items with a few sales and a receipt, and the
 * tests add suppliers, receipts or odd numbers where they need them. The period reports walk the
 * active inventory items and look up what was sold, so items without sales still get a row. One
 * FixedReport often serves several calls in turn, which also shows that a new report replaces the
 * old one.
 */
#include "businessreports/ProductReports.h"

#include "FixedReportTestSupport.h"

namespace {

class ProductReportsTest : public FixedReportTest {
protected:
    void SetUp() override
    {
        FixedReportTest::SetUp();
        // With no usable database the inventory, sales and receipts are left out.
        if (!m_database->ok())
            return;
        item(u"1", u"OIL", u"Motor oil", u"3");
        // Inactive: it must be missing from the period reports, and it later serves as the product
        // without a name.
        item(u"2", u"GONE", u"Deleted", u"1", u"N");
        // A name of forty characters, which the reports must show uncut.
        item(u"3", u"WIPER", std::u16string(40, u'w'), u"2");
        item(u"4", u"MAP", u"Road map", u"1");
        // Item 1: 4 sold at 2.50 and 1 on layaway at 1.00; received 2 at 2.00 in the period.
        sale(u"invoice_detail", u"1", u"20240305", u"4", u"2.50");
        sale(u"layaway", u"1", u"20240306", u"1", u"1.00");
        // One day after the period. Its 9 units at 9 would add 81.00 to item 1 if the end date
        // were not kept.
        sale(u"invoice_detail", u"1", u"20240401", u"9", u"9");
        receipt(u"1", u"5", u"20240301", u"2", u"2.00");
        // Item 3: 9 sold, never received; item 4: nothing sold.
        sale(u"invoice_detail", u"3", u"20240310", u"9", u"1.00");
    }
    void item(const std::u16string& number, const std::u16string& sku, const std::u16string& name,
        const std::u16string& lastCost, const std::u16string& active = u"Y")
    {
        add(u"inventory",
            { { u"identityitemno", number }, { u"scancode", sku }, { u"itemdescription", name }, { u"lastcost", lastCost },
                { u"isActive", active } });
    }
    // No active flag is written here; the expected figures count these lines as active.
    void sale(const char16_t* table, const std::u16string& item, const std::u16string& date,
        const std::u16string& quantity, const std::u16string& price)
    {
        add(table, { { u"identityitemno", item }, { u"sdate", date }, { u"quantity", quantity }, { u"unitprice", price } });
    }
    // The active flag can be set here because the vendor test needs inactive receipts.
    void receipt(const std::u16string& item, const std::u16string& supplier, const std::u16string& date,
        const std::u16string& quantity, const std::u16string& price, const std::u16string& active = u"Y")
    {
        add(u"received_inventory",
            { { u"identityitemno", item }, { u"identitysupplierno", supplier }, { u"sdate", date },
                { u"quantity", quantity }, { u"unitprice", price }, { u"isActive", active } });
    }
};

TEST_P(ProductReportsTest, TheSalesReportsListEveryActiveItemInInventoryOrder)
{
    OPEN_REPORT_DATABASE();
    const std::string wiper(40, 'w');
    FixedReport report;
    Status status;
    ASSERT_TRUE((status = computeSalesSummaryByProductReport(u"20240301", u"20240331", report)).ok()) << status.text().toUtf8();
    // Item 1 sold 4 × 2.50 + 1 × 1.00 = 11.00 over 5 units, invoice and layaway together. Item 4
    // sold nothing and still has a row; its quantity reads 0 without decimals, its amount 0.00.
    EXPECT_EQ(shownRows(report),
        (Rows { { "1", "OIL", "Motor oil", "5", "11.00" }, { "3", "WIPER", wiper, "9", "9.00" },
            { "4", "MAP", "Road map", "0", "0.00" } }));
    EXPECT_EQ(report.title.toUtf8(), "Sales Summary by Product");
    EXPECT_EQ(columnsOf(report),
        (std::vector<std::string> { "identityitemno:Item No.:1:4:20", "scancode:SKU:1:4:20",
            "itemdescription:Description:4:4:60", "quantity:Quantity:1:2:20", "amount:Amount:1:2:20" }));

    ASSERT_TRUE((status = computeProductPopularityReport(u"20240301", u"20240331", report)).ok()) << status.text().toUtf8();
    // Item 3 sold 9 and item 1 sold 5, so sorting by popularity would turn these rows round.
    EXPECT_EQ(shownRows(report), (Rows { { "1", "OIL", "Motor oil", "5" }, { "3", "WIPER", wiper, "9" }, { "4", "MAP", "Road map", "0" } }))
        << "the inventory order, not the sold quantities";
    EXPECT_EQ(report.title.toUtf8(), "Product Popularity Report");
    // The quantity has another column key here than in the sales summary, so code that looks
    // columns up by key cannot treat the two reports alike.
    EXPECT_EQ(columnsOf(report).at(3), "soldquantity:Sold Quantity:1:2:20");
    EXPECT_TRUE(report.lines.empty());
    EXPECT_TRUE(report.totals.empty());

    // The end date has seven digits. A malformed date must fail the report, not give an empty one.
    EXPECT_FALSE((status = computeProfitsReport(u"20240301", u"2024033", report)).ok());
}

TEST_P(ProductReportsTest, TheProfitsReportPricesTheSoldUnitsFromReceiptsThenTheLastCost)
{
    OPEN_REPORT_DATABASE();
    FixedReport report;
    Status status;
    ASSERT_TRUE((status = computeProfitsReport(u"20240301", u"20240331", report)).ok()) << status.text().toUtf8();
    // Item 1: 5 sold for 11.00, 2 at 2.00 and 3 at the last cost 3; item 3: 9 at the last cost 2.
    EXPECT_EQ(shownRows(report),
        (Rows { { "1", "OIL", "Motor oil", "11.00", "13.00", "-2.00" },
            { "3", "WIPER", std::string(40, 'w'), "9.00", "18.00", "-9.00" }, { "4", "MAP", "Road map", "0.00", "0.00", "0.00" } }));
    EXPECT_EQ(report.title.toUtf8(), "Profits Report");
    EXPECT_EQ(columnsOf(report),
        (std::vector<std::string> { "identityitemno:Item No.:1:4:20", "scancode:Item Sku:1:4:20",
            "itemdescription:Item Name:2:4:80", "saleamount:Item Sales:1:2:20", "cost:Item Cost:1:2:20",
            "profit:Item Profits:1:2:20" }));

    // The profit comes from the exact figures: 1.006 less 0.004 is 1.00, not 1.01 less 0.00.
    ASSERT_TRUE(emptyTable(db(), u"inventory"));
    // Sales left over from the fixture would belong to items that no longer exist, so both sales
    // tables are emptied with the inventory.
    ASSERT_TRUE(emptyTable(db(), u"invoice_detail"));
    ASSERT_TRUE(emptyTable(db(), u"layaway"));
    // The receipts table is not emptied, but its one row belongs to item 1. Item 9 therefore has
    // no receipt and its unit is priced at the last cost of 0.004.
    item(u"9", u"EXACT", u"Exact", u"0.004");
    sale(u"invoice_detail", u"9", u"20240301", u"1", u"1.006");
    ASSERT_TRUE((status = computeProfitsReport(u"20240301", u"20240331", report)).ok()) << status.text().toUtf8();
    EXPECT_EQ(shownRows(report), (Rows { { "9", "EXACT", "Exact", "1.01", "0.00", "1.00" } }));
}

TEST_P(ProductReportsTest, TheCostByVendorIsEachSuppliersLowestPrice)
{
    OPEN_REPORT_DATABASE();
    // The four suppliers cover a price, no receipt at all, an inactive receipt and an inactive
    // supplier.
    add(u"suppliers", { { u"identitysupplierno", u"5" }, { u"suppliername", u"Smith Oil" } });
    add(u"suppliers", { { u"identitysupplierno", u"6" }, { u"suppliername", u"Never delivered" } });
    add(u"suppliers", { { u"identitysupplierno", u"7" }, { u"suppliername", u"Deleted receipts" } });
    add(u"suppliers", { { u"identitysupplierno", u"8" }, { u"suppliername", u"Gone" }, { u"isActive", u"N" } });
    // Supplier 5 also delivered at 2.00 in the fixture. The older 1.75 wins because this report
    // takes no period and looks for the lowest price, whatever its date.
    receipt(u"1", u"5", u"20200101", u"1", u"1.75");
    receipt(u"1", u"7", u"20240101", u"1", u"0.10", u"N");
    // The receipt is active but supplier 8 is not, so the supplier must be left out in spite of
    // the low price.
    receipt(u"1", u"8", u"20240101", u"1", u"0.10");
    FixedReport report;
    Status status;
    ASSERT_TRUE((status = computeProductCostByVendorReport(u"1", report)).ok()) << status.text().toUtf8();
    // An active supplier without an active receipt of the product stays in the list with
    // 999999.00, the figure that getItemSupplierCost gives for that case.
    EXPECT_EQ(shownRows(report),
        (Rows { { "5", "Smith Oil", "1.75" }, { "6", "Never delivered", "999999.00" }, { "7", "Deleted receipts", "999999.00" } }));
    EXPECT_EQ(report.title.toUtf8(), "Product Cost by Vendor");
    EXPECT_EQ(linesOf(report.lines), (std::vector<std::string> { "8:|Product Name: Motor oil" }));
    EXPECT_EQ(columnsOf(report),
        (std::vector<std::string> { "vendorno:Vendor#:1:4:20", "vendorname:Vendor Name:3:4:60", "cost:Cost:1:4:20" }));

    // Item 2 is inactive. The report still succeeds, and just the name in its heading is empty.
    ASSERT_TRUE((status = computeProductCostByVendorReport(u"2", report)).ok()) << status.text().toUtf8();
    EXPECT_EQ(linesOf(report.lines), (std::vector<std::string> { "8:|Product Name: " })) << "a deleted product has no name";
    // A number with a quote after it is refused with a failed Status.
    EXPECT_FALSE((status = computeProductCostByVendorReport(u"1'", report)).ok());
}

TEST_P(ProductReportsTest, AnItemOrSupplierNumberThatIsNoNumberMatchesNothingAndKeepsTheReport)
{
    OPEN_REPORT_DATABASE();
    // An empty number and one with a letter in it can both be stored, so one such row must not
    // make a whole report fail.
    item(u"", u"BLANK", u"No number", u"1");
    item(u"x7", u"TEXT", u"Text number", u"1");
    FixedReport report;
    Status status;
    const std::string wiper(40, 'w');
    ASSERT_TRUE((status = computeSalesSummaryByProductReport(u"20240301", u"20240331", report)).ok()) << status.text().toUtf8();
    // The sales summary keeps both odd items and shows zeros, since no sales line can be matched
    // to them.
    EXPECT_EQ(shownRows(report),
        (Rows { { "1", "OIL", "Motor oil", "5", "11.00" }, { "3", "WIPER", wiper, "9", "9.00" },
            { "4", "MAP", "Road map", "0", "0.00" }, { "", "BLANK", "No number", "0", "0.00" },
            { "x7", "TEXT", "Text number", "0", "0.00" } }));
    ASSERT_TRUE((status = computeProductPopularityReport(u"20240301", u"20240331", report)).ok()) << status.text().toUtf8();
    // Three ordinary active items and the two odd ones.
    EXPECT_EQ(shownRows(report).size(), 5u);
    EXPECT_EQ(shownRows(report).back(), (std::vector<std::string> { "x7", "TEXT", "Text number", "0" }));
    ASSERT_TRUE((status = computeProfitsReport(u"20240301", u"20240331", report)).ok()) << status.text().toUtf8();
    // Unlike the two reports above, this one leaves the odd items out. Item 4 shows that the zeros
    // are not the reason: it sold nothing and keeps its row.
    EXPECT_EQ(shownRows(report),
        (Rows { { "1", "OIL", "Motor oil", "11.00", "13.00", "-2.00" }, { "3", "WIPER", wiper, "9.00", "18.00", "-9.00" },
            { "4", "MAP", "Road map", "0.00", "0.00", "0.00" } }))
        << "an item no condition can find has no profit row";

    add(u"suppliers", { { u"identitysupplierno", u"5" }, { u"suppliername", u"Smith Oil" } });
    // The supplier without a number gets the same treatment as one without receipts: it is listed
    // at 999999.00, and the row of supplier 5 is not disturbed.
    add(u"suppliers", { { u"identitysupplierno", u"" }, { u"suppliername", u"No number" } });
    receipt(u"1", u"5", u"20200101", u"1", u"1.75");
    ASSERT_TRUE((status = computeProductCostByVendorReport(u"1", report)).ok()) << status.text().toUtf8();
    EXPECT_EQ(shownRows(report), (Rows { { "5", "Smith Oil", "1.75" }, { "", "No number", "999999.00" } }));
}

// Each test runs on each engine, so text and number comparisons have to agree between them.
INSTANTIATE_TEST_SUITE_P(Engines, ProductReportsTest, testing::ValuesIn(allEngines()), engineName);

}
