#include "inventory/PurchaseDocuments.h"

#include "InventoryTestSupport.h"
#include "common/ItemLookup.h"
#include "framework/DateHelpers.h"
#include "platform/FaultFileDriver.h"
#include "support/PostgresServer.h"
#include "support/StatusCheck.h"

#include <functional>

namespace {

class PurchaseDocumentsTest : public InventoryTest {
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        if (!m_database->ok())
            return;
        addProduct(u"1", u"012345678905", u"Motor oil",
            { { u"lastcost", u"2.00" }, { u"lastcostdate", u"20000101" }, { u"currentinventory", u"10" } });
        addProduct(u"2", u"036000291452", u"Wiper fluid", { { u"currentinventory", u"4" } });
        // A package of two oils and one wiper fluid.
        addProduct(u"3", u"042100005264", u"Oil change kit", { { u"groupitem", u"Y" }, { u"currentinventory", u"0" } });
        ASSERT_TRUE(addRow(db(), u"inventory_groups",
            { { u"identitygroupno", u"3" }, { u"identityitemno", u"1" }, { u"quantity", u"2" }, { u"isActive", u"Y" } }));
        ASSERT_TRUE(addRow(db(), u"inventory_groups",
            { { u"identitygroupno", u"3" }, { u"identityitemno", u"2" }, { u"quantity", u"1" }, { u"isActive", u"Y" } }));
        addSupplier(u"5", u"Smith Oil");
    }

    static PurchaseLine line(const char16_t* item, const char16_t* sku, const char16_t* quantity, const char16_t* price)
    {
        return PurchaseLine { item, sku, vokString(u"line of ") + item, quantity, price };
    }
    PurchaseOrderRecord twoLineOrder()
    {
        PurchaseOrderRecord order;
        order.supplierNumber = u"5";
        order.lines = { line(u"1", u"012345678905", u"3", u"2.50"), line(u"2", u"036000291452", u"2", u"1.25") };
        return order;
    }
    std::vector<std::string> headers() { return rowsOf(u"purchase_order_header", nullptr, {}, { u"identityorderno", u"isActive" }); }
    std::vector<std::string> lines()
    {
        return sorted(rowsOf(u"purchase_order", nullptr, {}, { u"identityorderno", u"identityitemno", u"quantity", u"unitprice", u"isActive" }));
    }
    std::vector<std::string> costsAndCounts()
    {
        return rowsOf(u"inventory", nullptr, {}, { u"identityitemno", u"lastcost", u"lastcostdate", u"currentinventory" });
    }

    // Changes of stored data, each with what it did when it answers 1, run on order 1 of
    // twoLineOrder: a re-save with other lines, a void, and a receipt of a product and a package.
    struct Scenario {
        const char* name;
        std::function<Status()> run;
        std::function<void()> checkSuccess;
        int lookUps { 2 }; // the look-ups a refusal must reach at least
    };
    std::vector<Scenario> changeScenarios()
    {
        return {
            { "a re-save with other lines",
                [this] {
                    PurchaseOrderRecord order = twoLineOrder();
                    order.orderNumber = u"1";
                    order.lines = { line(u"2", u"036000291452", u"6", u"1.30") };
                    return savePurchaseOrder(order, m_pending);
                },
                [this] { EXPECT_EQ(lines(), (std::vector<std::string> { "1|2|6|1.30|Y" })); } },
            { "a void", [] { return voidPurchaseOrder(u"1"); },
                [this] {
                    EXPECT_EQ(headers(), (std::vector<std::string> { "1|N" }));
                    EXPECT_EQ(lines(), (std::vector<std::string> { "1|1|3|2.50|N", "1|2|2|1.25|N" }));
                } },
            { "a receipt of a single product and a package",
                [] {
                    ReceiptRecord receipt;
                    receipt.supplierNumber = u"5";
                    receipt.lines = { line(u"1", u"012345678905", u"4", u"2.60"), line(u"3", u"042100005264", u"1", u"9") };
                    return saveReceivedInventory(receipt);
                },
                [this] {
                    // Receiving writes its rows only: the counts as set, the costs the order left.
                    EXPECT_EQ(sorted(costsAndCounts()),
                        (std::vector<std::string> { "1|2.50|" + getTodayDate().toUtf8() + "|10", "2|1.25|" + getTodayDate().toUtf8() + "|4", "3|||0" }));
                    EXPECT_EQ(rowsOf(u"received_inventory", nullptr, {}, { u"quantity" }).size(), 2u);
                },
                // The rows' table is the one it reads: no product is looked up.
                1 },
        };
    }
    // Stores order 1 afresh and runs the scenario, its work wrapped (in a fault). A run that
    // fails left every row as it was and told why (the failure holds the text given). Whether
    // the run failed.
    bool runsWholeOrNothing(const Scenario& scenario, const WorkWrap& wrap, const std::string& expected = {})
    {
        EXPECT_TRUE(emptyTable(db(), u"purchase_order_header"));
        EXPECT_TRUE(emptyTable(db(), u"purchase_order"));
        EXPECT_TRUE(emptyTable(db(), u"received_inventory"));
        EXPECT_TRUE(setColumn(db(), u"identitykeys", u"keyname", u"IDENTITYORDERNO", u"keyvalue", u"0"));
        EXPECT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"1", u"currentinventory", u"10"));
        EXPECT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"2", u"currentinventory", u"4"));
        PurchaseOrderRecord stored = twoLineOrder();
        m_pending = vokString();
        EXPECT_TRUE(isOk(savePurchaseOrder(stored, m_pending)));
        std::vector<std::string> documents = headers();
        std::vector<std::string> documentLines = lines();
        std::vector<std::string> products = costsAndCounts();
        Status result;
        if (wrap([&] {
                result = scenario.run();
                return result ? 1 : 0;
            })
            == 1) {
            scenario.checkSuccess();
            return false;
        }
        EXPECT_GT(result.text().length(), 0);
        EXPECT_NE(result.text().toUtf8().find(expected), std::string::npos) << result.text().toUtf8();
        EXPECT_EQ(headers(), documents);
        EXPECT_EQ(lines(), documentLines);
        EXPECT_EQ(costsAndCounts(), products);
        EXPECT_TRUE(rowsOf(u"received_inventory", nullptr, {}, { u"quantity" }).empty());
        return true;
    }

    vokString m_pending;
};

TEST_P(PurchaseDocumentsTest, AnOrderIsStoredUnderOneNumberAndItsPricesBecomeLastCosts)
{
    REQUIRE_DATABASE();
    PurchaseOrderRecord order = twoLineOrder();
    vokString pending;
    ASSERT_TRUE(isOk(savePurchaseOrder(order, pending)));
    EXPECT_EQ(order.orderNumber.toUtf8(), "1");
    EXPECT_EQ(order.date.toUtf8(), getTodayDate().toUtf8());
    EXPECT_EQ(pending.toUtf8(), "");
    EXPECT_EQ(headers(), (std::vector<std::string> { "1|Y" }));
    EXPECT_EQ(lines(), (std::vector<std::string> { "1|1|3|2.50|Y", "1|2|2|1.25|Y" }));
    EXPECT_EQ(product(u"1", u"lastcost"), "2.50");
    EXPECT_EQ(product(u"1", u"lastcostdate"), getTodayDate().toUtf8());
    EXPECT_EQ(rowsOf(u"purchase_order_header", nullptr, {}, { u"identityemployeeno", u"identitysupplierno" }),
        (std::vector<std::string> { "7|5" }));

    // Saved again: the same number and date, the stored lines reused in order, surplus lines
    // deleted from the end.
    struct Case {
        const char* name;
        std::vector<PurchaseLine> lines;
        std::vector<std::string> stored;
    };
    const Case cases[] = {
        { "five lines reuse the two and append three",
            { line(u"1", u"a", u"1", u"1"), line(u"2", u"b", u"2", u"2"), line(u"1", u"c", u"3", u"3"),
                line(u"2", u"d", u"4", u"4"), line(u"1", u"e", u"5", u"5") },
            { "1|1|1|1|Y", "1|1|3|3|Y", "1|1|5|5|Y", "1|2|2|2|Y", "1|2|4|4|Y" } },
        { "one line deletes the other four", { line(u"2", u"b", u"9", u"0.75") }, { "1|2|9|0.75|Y" } },
        { "no line removes every stored line and keeps the header", {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        order.lines = c.lines;
        ASSERT_TRUE(isOk(savePurchaseOrder(order, pending)));
        EXPECT_EQ(order.orderNumber.toUtf8(), "1");
        EXPECT_EQ(lines(), c.stored);
        EXPECT_EQ(headers(), (std::vector<std::string> { "1|Y" }));
        EXPECT_EQ(identityKey(u"IDENTITYORDERNO"), "1");
    }

    // A new order without lines is refused before anything is drawn.
    PurchaseOrderRecord blank;
    blank.supplierNumber = u"5";
    Status refused = savePurchaseOrder(blank, pending);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.text().toUtf8(), "Order does not contain any items.");
    EXPECT_EQ(identityKey(u"IDENTITYORDERNO"), "1");
}

TEST_P(PurchaseDocumentsTest, ALastCostIsKeptWhenTheProductHasALaterOne)
{
    REQUIRE_DATABASE();
    ASSERT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"1", u"lastcostdate", u"29991231"));
    PurchaseOrderRecord order = twoLineOrder();
    vokString pending;
    ASSERT_TRUE(isOk(savePurchaseOrder(order, pending)));
    EXPECT_EQ(product(u"1", u"lastcost"), "2.00");
    EXPECT_EQ(product(u"2", u"lastcost"), "1.25");
}

TEST_P(PurchaseDocumentsTest, LoadingAndVoidingSkipVoidedRows)
{
    REQUIRE_DATABASE();
    PurchaseOrderRecord order = twoLineOrder();
    vokString pending;
    ASSERT_TRUE(isOk(savePurchaseOrder(order, pending)));

    PurchaseOrderRecord loaded;
    ASSERT_EQ(loadPurchaseOrder(u"1", loaded), 1);
    EXPECT_EQ(loaded.supplierNumber.toUtf8(), "5");
    EXPECT_EQ(loaded.employeeNumber.toUtf8(), "7");
    ASSERT_EQ(loaded.lines.size(), 2u);
    EXPECT_EQ(loaded.lines[0].sku.toUtf8(), "012345678905");
    EXPECT_EQ(loaded.lines[1].price.toUtf8(), "1.25");
    // Lines that cannot be read are no order without lines, which a save would store so.
    for (int lookUp : { 1, 2 }) {
        SCOPED_TRACE(lookUp);
        PurchaseOrderRecord unread;
        unread.orderNumber = u"kept";
        LookUpRun run(*m_database, lookUp);
        EXPECT_EQ(run.underRefusal([&] { return loadPurchaseOrder(u"1", unread); }), 0);
        EXPECT_TRUE(run.refused());
        EXPECT_EQ(unread.orderNumber.toUtf8(), "kept");
    }

    ASSERT_TRUE(isOk(voidPurchaseOrder(u"1")));
    EXPECT_EQ(headers(), (std::vector<std::string> { "1|N" }));
    EXPECT_EQ(lines(), (std::vector<std::string> { "1|1|3|2.50|N", "1|2|2|1.25|N" }));
    PurchaseOrderRecord gone;
    gone.orderNumber = u"kept";
    EXPECT_EQ(loadPurchaseOrder(u"1", gone), 0);
    EXPECT_EQ(gone.orderNumber.toUtf8(), "kept");
}

// Receiving is the store's record of goods come in: its rows only. The stock report counts
// them; no product's count, last cost or cost date changes, for a single product, a package or
// a fraction of a unit alike.
TEST_P(PurchaseDocumentsTest, AReceiptWritesItsRowsOnly)
{
    REQUIRE_DATABASE();
    const std::vector<std::string> before = sorted(costsAndCounts());
    ASSERT_EQ(before, (std::vector<std::string> { "1|2.00|20000101|10", "2|||4", "3|||0" }));
    ReceiptRecord receipt;
    receipt.supplierNumber = u"5";
    receipt.lines = { line(u"1", u"012345678905", u"3", u"2.40"), line(u"2", u"036000291452", u"2.9", u"1.10"),
        line(u"3", u"042100005264", u"2", u"9.99"), line(u"1", u"012345678905", u"0.5", u"2.45") };
    ASSERT_TRUE(isOk(saveReceivedInventory(receipt)));
    EXPECT_EQ(sorted(rowsOf(u"received_inventory", nullptr, {},
                  { u"identityitemno", u"quantity", u"unitprice", u"sdate", u"identitysupplierno", u"identityemployeeno" })),
        sorted({ "1|3|2.40|" + getTodayDate().toUtf8() + "|5|7", "2|2.9|1.10|" + getTodayDate().toUtf8() + "|5|7",
            "3|2|9.99|" + getTodayDate().toUtf8() + "|5|7", "1|0.5|2.45|" + getTodayDate().toUtf8() + "|5|7" }));
    EXPECT_EQ(sorted(costsAndCounts()), before);
    double purchased = 0;
    getItemPurchasedQuantity(u"1", purchased);
    EXPECT_DOUBLE_EQ(purchased, 3.5) << "the stock report counts the received rows: 3 + 0.5 of item 1";

    ReceiptRecord empty;
    EXPECT_TRUE(isOk(saveReceivedInventory(empty)));
    EXPECT_EQ(rowsOf(u"received_inventory", nullptr, {}, { u"quantity" }).size(), 4u);
    EXPECT_EQ(sorted(costsAndCounts()), before);
}

// For k = 1, 2, ... the k-th write of the file layer fails, once or from then on, until a run
// meets no fault. A save that answers 1 stored everything; one that answers 0 left the tables as
// they were (once) or at least never a header without all its lines (from then on), and the next
// save without faults stores the order under the number the failed attempt drew.
TEST_P(PurchaseDocumentsTest, AFailedWriteLeavesNoOrderBehindAndTheRetryKeepsTheNumber)
{
    REQUIRE_DATABASE();
    if (!onFileEngine())
        GTEST_SKIP() << "the server's transaction is tested with a refused line";
    std::vector<std::string> before = costsAndCounts();
    auto reset = [&] {
        ASSERT_TRUE(emptyTable(db(), u"purchase_order_header"));
        ASSERT_TRUE(emptyTable(db(), u"purchase_order"));
        ASSERT_TRUE(setColumn(db(), u"identitykeys", u"keyname", u"IDENTITYORDERNO", u"keyvalue", u"0"));
        ASSERT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"1", u"lastcost", u"2.00"));
        ASSERT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"1", u"lastcostdate", u"20000101"));
        ASSERT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"2", u"lastcost", u""));
        ASSERT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"2", u"lastcostdate", u""));
    };
    auto expectStored = [&] {
        EXPECT_EQ(identityKey(u"IDENTITYORDERNO"), "1") << "no second number was drawn";
        EXPECT_EQ(headers(), (std::vector<std::string> { "1|Y" }));
        EXPECT_EQ(lines(), (std::vector<std::string> { "1|1|3|2.50|Y", "1|2|2|1.25|Y" }));
        EXPECT_EQ(product(u"1", u"lastcost"), "2.50");
    };
    for (plat::FaultPersistence persistence : { plat::FaultPersistence::Once, plat::FaultPersistence::Persistent }) {
        bool once = persistence == plat::FaultPersistence::Once;
        int failures = 0;
        for (int k = 1; k < 1000; ++k) {
            SCOPED_TRACE((once ? "once, write " : "from then on, write ") + std::to_string(k));
            reset();
            PurchaseOrderRecord order = twoLineOrder();
            vokString pending;
            Status saved;
            int injected = 0;
            {
                plat::FaultFileDriver faults(plat::fileDriver());
                plat::ScopedFileDriver guard(faults);
                faults.arm({ plat::FaultOperations::Write, k, plat::FaultKind::Fail, persistence });
                saved = savePurchaseOrder(order, pending);
                injected = faults.injectedCount();
            }
            if (injected == 0) {
                EXPECT_TRUE(isOk(saved)) << "the run without a fault stores the order";
                break;
            }
            if (saved) {
                expectStored();
                continue;
            }
            ++failures;
            EXPECT_GT(saved.text().length(), 0);
            EXPECT_EQ(order.orderNumber.toUtf8(), "") << "a failed save gives the order no number";
            // A disk that kept failing may have kept the rollback from writing: the next open
            // of the database takes the unit back.
            if (!once) {
                ASSERT_TRUE(m_database->reopen());
            }
            EXPECT_TRUE(headers().empty()) << "a header was left behind";
            EXPECT_TRUE(lines().empty());
            EXPECT_EQ(costsAndCounts(), before);
            std::string counter = identityKey(u"IDENTITYORDERNO");
            EXPECT_TRUE(counter == "0" || counter == pending.toUtf8()) << counter << " / " << pending.toUtf8();
            // The user saves again once the disk is well.
            ASSERT_TRUE(isOk(savePurchaseOrder(order, pending)));
            EXPECT_EQ(order.orderNumber.toUtf8(), "1");
            expectStored();
            if (testing::Test::HasFailure())
                return;
        }
        EXPECT_GT(failures, 0) << "the faults reached the save's error paths";
    }
}

// The same sweep over the writes that change stored data: a re-save that shortens an order, a
// void and a receipt. A failure leaves every row as it was; a success did all it says.
TEST_P(PurchaseDocumentsTest, AFailedChangeOfStoredDataIsTakenBack)
{
    REQUIRE_DATABASE();
    if (!onFileEngine())
        GTEST_SKIP() << "the server's transaction is tested with a refused line";
    for (const Scenario& scenario : changeScenarios()) {
        int failures = 0;
        for (int k = 1; k < 1000; ++k) {
            SCOPED_TRACE(std::string(scenario.name) + ", write " + std::to_string(k));
            int injected = 0;
            bool failed = runsWholeOrNothing(scenario, [&](const std::function<int()>& work) {
                plat::FaultFileDriver faults(plat::fileDriver());
                plat::ScopedFileDriver guard(faults);
                faults.arm({ plat::FaultOperations::Write, k, plat::FaultKind::Fail, plat::FaultPersistence::Once });
                int done = work();
                injected = faults.injectedCount();
                return done;
            });
            failures += failed ? 1 : 0;
            if (testing::Test::HasFailure())
                return;
            if (injected == 0) {
                EXPECT_FALSE(failed) << "the run without a fault does its work";
                break;
            }
        }
        EXPECT_GT(failures, 0) << scenario.name << ": the faults reached the error paths";
    }
}

// For k = 1, 2, ... the k-th look-up cannot be made: a header, a line or a product that cannot be
// looked up fails the unit with the database's reason, and no cost or count is left changed.
TEST_P(PurchaseDocumentsTest, ALookUpThatCannotBeMadeTakesTheChangeBack)
{
    REQUIRE_DATABASE();
    for (const Scenario& scenario : changeScenarios()) {
        SCOPED_TRACE(scenario.name);
        int failures = failedRunsUnderRefusals(
            *m_database, [&](const WorkWrap& wrap) { return runsWholeOrNothing(scenario, wrap, "cannot be read"); });
        EXPECT_GE(failures, scenario.lookUps) << "the refusals reached the look-ups";
        if (testing::Test::HasFailure())
            return;
    }
}

// On the server the unit is one transaction: a line the server refuses takes the header, the
// other lines and the cost changes back with it, and the next save draws no other number.
TEST_P(PurchaseDocumentsTest, ALineTheServerRefusesTakesTheWholeOrderBack)
{
    REQUIRE_DATABASE();
    if (onFileEngine())
        GTEST_SKIP() << "the file engine's undo is swept with faults";
    (void)m_database->query("ALTER TABLE purchase_order ADD CONSTRAINT no_thirteen CHECK (quantity <> '13')");
    (void)m_database->query("ALTER TABLE received_inventory ADD CONSTRAINT no_thirteen_received CHECK (quantity <> '13')");
    PurchaseOrderRecord order = twoLineOrder();
    order.lines[1].quantity = u"13";
    vokString pending;
    Status refused = savePurchaseOrder(order, pending);
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.text().toUtf8().find("no_thirteen"), std::string::npos) << refused.text().toUtf8();
    EXPECT_TRUE(headers().empty());
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(product(u"1", u"lastcost"), "2.00");
    EXPECT_EQ(pending.toUtf8(), "1");

    order.lines[1].quantity = u"12";
    ASSERT_TRUE(isOk(savePurchaseOrder(order, pending)));
    EXPECT_EQ(order.orderNumber.toUtf8(), "1");
    EXPECT_EQ(identityKey(u"IDENTITYORDERNO"), "1");
    EXPECT_EQ(lines().size(), 2u);

    ReceiptRecord receipt;
    receipt.lines = { line(u"1", u"012345678905", u"5", u"2.10"), line(u"2", u"036000291452", u"13", u"1") };
    EXPECT_FALSE(saveReceivedInventory(receipt));
    EXPECT_TRUE(rowsOf(u"received_inventory", nullptr, {}, { u"quantity" }).empty());
    EXPECT_EQ(product(u"1", u"currentinventory"), "10");
}

INSTANTIATE_TEST_SUITE_P(Engines, PurchaseDocumentsTest, testing::ValuesIn(allEngines()), engineName);

}
