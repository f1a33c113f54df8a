/*
 * Checks the queries that price an item's sales: units and amount sold in a period, the cost of
 * those units, a supplier's lowest price, and the profit built from sales and cost. Each test
 * stores its own rows through the two fixture helpers. The functions return 1 or 0 and hand their
 * figures back through reference parameters, which most tests preset to -1 so that an output left
 * unwritten shows up.
 */
#include "businessreports/ItemSalesQueries.h"

#include "FixedReportTestSupport.h"

#include <cmath>

namespace {

class ItemSalesQueriesTest : public FixedReportTest {
protected:
    // The table is a parameter because invoice and layaway lines share these columns and count
    // alike as sales.
    void sale(const char16_t* table, const std::u16string& item, const std::u16string& date,
        const std::u16string& quantity, const std::u16string& price, const std::u16string& active = u"Y")
    {
        add(table,
            { { u"identityitemno", item }, { u"sdate", date }, { u"quantity", quantity }, { u"unitprice", price },
                { u"isActive", active } });
    }
    void receipt(const std::u16string& item, const std::u16string& supplier, const std::u16string& date,
        const std::u16string& quantity, const std::u16string& price, const std::u16string& active = u"Y")
    {
        add(u"received_inventory",
            { { u"identityitemno", item }, { u"identitysupplierno", supplier }, { u"sdate", date },
                { u"quantity", quantity }, { u"unitprice", price }, { u"isActive", active } });
    }
};

TEST_P(ItemSalesQueriesTest, SalesArePriceTimesQuantityOfTheInvoiceAndLayawayLinesOfThePeriod)
{
    OPEN_REPORT_DATABASE();
    sale(u"invoice_detail", u"1", u"20240301", u"1.5", u"2.00");
    // The last day of the period still counts. The lines after it are strays of 100 units each: a
    // day too late, inactive, another item and, on layaway, a day too early.
    sale(u"invoice_detail", u"1", u"20240331", u"2", u"1.25");
    sale(u"invoice_detail", u"1", u"20240401", u"100", u"1");
    sale(u"invoice_detail", u"1", u"20240315", u"100", u"1", u"N");
    sale(u"invoice_detail", u"2", u"20240315", u"100", u"1");
    sale(u"layaway", u"1", u"20240310", u"3", u"0.5");
    sale(u"layaway", u"1", u"20240229", u"100", u"1");
    struct Case {
        const char* name;
        const char16_t* item;
        double amount;
        double quantity;
    };
    // Amount 1.5 × 2.00 + 2 × 1.25 + 3 × 0.5 = 7.00 and quantity 6.5, so fractions of a unit are
    // not rounded away. An item without lines is a success with zeros.
    const Case cases[] = {
        { "item 1: the exact quantities", u"1", 3.0 + 2.5 + 1.5, 1.5 + 2 + 3 },
        { "an item without lines", u"3", 0.0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double amount = -1;
        double quantity = -1;
        EXPECT_EQ(getItemSales(c.item, u"20240301", u"20240331", amount, quantity), 1);
        EXPECT_DOUBLE_EQ(amount, c.amount);
        EXPECT_DOUBLE_EQ(quantity, c.quantity);
    }
    double amount = -1;
    double quantity = -1;
    // Text that is no plain number is refused with 0, and the quantity is still reset from -1 to
    // 0.
    EXPECT_EQ(getItemSales(u"1 OR 1=1", u"20240301", u"20240331", amount, quantity), 0);
    EXPECT_EQ(quantity, 0);
}

TEST_P(ItemSalesQueriesTest, SoldUnitsArePricedFromTheNewestReceiptsThenTheFallback)
{
    OPEN_REPORT_DATABASE();
    // The receipts are not stored in date order, so the query has to find the newest itself. The
    // inactive receipt and the one of 20 March are priced at 9.00, which makes them stand out if
    // they are wrongly used for 15 March.
    receipt(u"1", u"5", u"20240310", u"10", u"2.00");
    receipt(u"1", u"5", u"20240301", u"5", u"1.50");
    receipt(u"1", u"5", u"20240320", u"100", u"9.00");
    receipt(u"1", u"5", u"20240305", u"50", u"9.00", u"N");
    receipt(u"2", u"5", u"20240301", u"3", u"2.00");
    // Item 3 has a zero and a negative receipt newer than its normal one.
    receipt(u"3", u"5", u"20240303", u"0", u"7.00");
    receipt(u"3", u"5", u"20240302", u"-2", u"3.00");
    receipt(u"3", u"5", u"20240301", u"10", u"1.00");
    struct Case {
        const char* name;
        const char16_t* item;
        const char16_t* date;
        double fallback;
        double quantity;
        double cost;
    };
    // Units are taken from the newest receipt up to the date, then from older ones, and what
    // remains is priced at the fallback. For 20 units on 15 March: 10 at 2.00, 5 at 1.50 and 5 at
    // 5.00 make 52.50. A receipt dated on the day itself counts. For item 3 the receipt of -2 at
    // 3.00 adds -6.00 and raises the open units from 4 to 6, which then cost 6.00, so the sum is
    // 0. A quantity of zero or less costs nothing and is no failure.
    const Case cases[] = {
        { "two receipts and a receipt after the date", u"1", u"20240315", 5.0, 12, 10 * 2.00 + 2 * 1.50 },
        { "the newest covers it", u"1", u"20240315", 5.0, 10, 20.00 },
        { "all receipts and the rest at the fallback", u"1", u"20240315", 5.0, 20, 20.00 + 7.50 + 5 * 5.0 },
        { "the receipt after the date counts once it is reached", u"1", u"20240320", 5.0, 10, 90.00 },
        { "a short receipt", u"2", u"20240331", 2.5, 5, 6.00 + 2 * 2.50 },
        { "a fraction of a receipt", u"2", u"20240331", 2.5, 1.5, 1.5 * 2.00 },
        { "a fraction past the receipts", u"2", u"20240331", 2.5, 3.5, 6.00 + 0.5 * 2.50 },
        { "no receipt", u"4", u"20240331", 2.5, 4, 10.00 },
        { "zero and negative receipts", u"3", u"20240331", 0.0, 4, -6.00 + 6 * 1.00 },
        { "nothing sold", u"1", u"20240331", 5.0, 0, 0.0 },
        { "a negative quantity", u"1", u"20240331", 5.0, -3, 0.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double cost = -1;
        EXPECT_EQ(getItemCostOfSales(c.item, c.date, c.fallback, c.quantity, cost), 1);
        // The cost is a running sum of products, so a small tolerance is allowed.
        EXPECT_NEAR(cost, c.cost, 1e-9);
    }
}

TEST_P(ItemSalesQueriesTest, TheSupplierCostIsTheLowestActivePriceOfThatSupplier)
{
    OPEN_REPORT_DATABASE();
    receipt(u"1", u"5", u"20240101", u"1", u"4.10");
    // The lowest price is neither the newest nor the first stored, so just a true minimum finds
    // 3.95. The cheaper 1.00 is inactive and the cheaper 0.50 belongs to supplier 6.
    receipt(u"1", u"5", u"20230101", u"1", u"3.95");
    receipt(u"1", u"5", u"20240301", u"1", u"4.00");
    receipt(u"1", u"5", u"20240301", u"1", u"1.00", u"N");
    receipt(u"1", u"6", u"20240301", u"1", u"0.50");
    receipt(u"2", u"7", u"20240301", u"1", u"0.50", u"N");
    struct Case {
        const char16_t* item;
        const char16_t* supplier;
        double price;
    };
    // Without an active receipt from the supplier the price is 999999 and the call still returns
    // 1, so callers cannot tell this case from the return value. Supplier 7 has no receipt of item
    // 1 and just an inactive one of item 2.
    for (const Case& c : { Case { u"1", u"5", 3.95 }, Case { u"1", u"6", 0.50 }, Case { u"1", u"7", 999999.0 },
             Case { u"2", u"7", 999999.0 } }) {
        SCOPED_TRACE(vokString(c.item).toUtf8() + "/" + vokString(c.supplier).toUtf8());
        double price = -1;
        EXPECT_EQ(getItemSupplierCost(c.item, c.supplier, price), 1);
        EXPECT_DOUBLE_EQ(price, c.price);
    }
}

TEST_P(ItemSalesQueriesTest, TheProfitIsSalesLessTheCostOfTheUnitsSold)
{
    OPEN_REPORT_DATABASE();
    // The last cost of 3 is the fallback for sold units that no receipt covers.
    add(u"inventory",
        { { u"identityitemno", u"1" }, { u"scancode", u"SKU1" }, { u"itemdescription", u"Oil" }, { u"lastcost", u"3" } });
    add(u"inventory", { { u"identityitemno", u"2" }, { u"scancode", u"SKU2" }, { u"isActive", u"N" } });
    sale(u"invoice_detail", u"1", u"20240305", u"4", u"2.50");
    receipt(u"1", u"5", u"20240301", u"1", u"2.00");
    // Dated after the period, so its low price must not be used for the March sales.
    receipt(u"1", u"5", u"20240401", u"10", u"0.10");
    ITEMSALESINFO row;
    ASSERT_EQ(loadItemProfit(u"1", u"20240301", u"20240331", row), 1);
    EXPECT_EQ(row.itemNumber.toUtf8() + " " + row.sku.toUtf8() + " " + row.description.toUtf8(), "1 SKU1 Oil");
    EXPECT_DOUBLE_EQ(row.soldQuantity, 4);
    EXPECT_DOUBLE_EQ(row.salesAmount, 10.0);
    // Of the 4 units sold, 1 is priced by the receipt at 2.00 and 3 by the last cost of 3: 11.00
    // against sales of 10.00, a loss of 1.00.
    EXPECT_DOUBLE_EQ(row.cost, 2.0 + 3 * 3.0);
    EXPECT_DOUBLE_EQ(row.profit, -1.0);

    // 1.5 units at 2.00 with no receipt and a last cost of 1.00: cost 1.50, not 1.00.
    add(u"inventory", { { u"identityitemno", u"4" }, { u"scancode", u"SKU4" }, { u"lastcost", u"1.00" } });
    sale(u"invoice_detail", u"4", u"20240305", u"1.5", u"2.00");
    // The same row object is filled again, so the figures of item 1 must all be replaced.
    ASSERT_EQ(loadItemProfit(u"4", u"20240301", u"20240331", row), 1);
    EXPECT_DOUBLE_EQ(row.soldQuantity, 1.5);
    EXPECT_DOUBLE_EQ(row.salesAmount, 3.0);
    EXPECT_DOUBLE_EQ(row.cost, 1.5);
    EXPECT_DOUBLE_EQ(row.profit, 1.5);

    ITEMSALESINFO untouched;
    // A marker that shows whether a failed load writes to the row. Item 2 is inactive and item 3
    // has no inventory row; both must return 0 and leave it alone.
    untouched.sku = u"kept";
    for (const char16_t* item : { u"2", u"3" }) {
        SCOPED_TRACE(vokString(item).toUtf8());
        EXPECT_EQ(loadItemProfit(item, u"20240301", u"20240331", untouched), 0);
        EXPECT_EQ(untouched.sku.toUtf8(), "kept");
    }
}

TEST_P(ItemSalesQueriesTest, ATableThatCannotBeReadIsAFailure)
{
    OPEN_REPORT_DATABASE();
    if (GetParam() != Engine::Postgres)
        GTEST_SKIP() << "a table is taken away on the server only";
    sale(u"invoice_detail", u"1", u"20240305", u"4", u"2.50");
    // The invoice lines stay readable while the layaway table is gone, so one of the two sources
    // of sales fails.
    TableAway away(*m_database, "layaway");
    double amount = -1;
    double quantity = -1;
    // The call reports failure but still hands back 4 × 2.50 = 10.00 from the invoice line. A
    // caller has to check the return value before using the amount.
    EXPECT_EQ(getItemSales(u"1", u"20240301", u"20240331", amount, quantity), 0);
    EXPECT_DOUBLE_EQ(amount, 10.0) << "the lines that could be read";
    // Cost and supplier price both read the receipts. Failure must be 0 here, not the fallback
    // cost or the 999999 that stand for having no receipts.
    TableAway receipts(*m_database, "received_inventory");
    double cost = -1;
    EXPECT_EQ(getItemCostOfSales(u"1", u"20240331", 1.0, 3, cost), 0);
    double price = -1;
    EXPECT_EQ(getItemSupplierCost(u"1", u"5", price), 0);
}

// Runs each test above once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, ItemSalesQueriesTest, testing::ValuesIn(allEngines()), engineName);

}
