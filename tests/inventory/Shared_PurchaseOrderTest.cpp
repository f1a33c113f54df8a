/*
 * Drives the purchase order and receiving screens through their buttons and compares the stored
 * rows, product costs and order number key with what each action should leave. SetUp seeds two
 * products and two vendors, whose values recur in the expected results. Dialogs are modal, so a
 * helper queues what the next one will do before the button that opens it is pressed; answers to
 * questions are pushed onto m_boxes in the same way. The later tests make saves fail, by a file
 * write fault or a table constraint, and check that nothing is half stored and that a retry
 * succeeds.
 */
#include "inventory/Shared_PurchaseOrder.h"

#include "InventoryTestSupport.h"
#include "common/Shared_InvoiceItemEntry.h"
#include "common/Shared_SearchDialog.h"
#include "framework/DateHelpers.h"
#include "inventory/Shared_ReceivedInventory.h"
#include "inventory/Shared_VendorSetup.h"
#include "platform/FaultFileDriver.h"

namespace {

using Screen = Shared_PurchaseOrder;

// Vendors and lines are entered through the real dialogs, so each chooseVendor or pickLine needs a
// button press after it that opens the matching dialog.
class PurchaseOrderTest : public InventoryTest {
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        // Without a usable database nothing can be seeded; each test then deals with that through
        // its own REQUIRE_DATABASE.
        if (!m_database->ok())
            return;
        // The old cost of 2.00 is the baseline: a stored order must replace it, while a failed
        // save or a receipt must leave it alone.
        addProduct(u"1", u"012345678905", u"Motor oil",
            { { u"unitprice", u"4.99" }, { u"lastcost", u"2.00" }, { u"lastcostdate", u"20000101" }, { u"currentinventory", u"10" } });
        addProduct(u"2", u"036000291452", u"Wiper fluid", { { u"unitprice", u"3.49" }, { u"currentinventory", u"4" } });
        // Vendor 5 has a full address to fill the vendor block; vendor 6 has only a name and
        // serves where the address does not matter.
        addSupplier(u"5", u"Smith Oil",
            { { u"supplieraddress", u"1 Refinery Rd" }, { u"suppliercity", u"Tulsa" }, { u"supplierstate", u"OK" },
                { u"supplierzipcode", u"74103" }, { u"suppliertelephone", u"9185550100" } });
        addSupplier(u"6", u"Jones Gas");
    }

    // Queues the vendor setup's choice of a vendor, for the next vendor setup that opens.
    void chooseVendor(const char16_t* number)
    {
        // The step runs after this function has returned and keeps only the pointer, so number
        // must outlive the call, as string literals do.
        then<Shared_VendorSetup>([number](Shared_VendorSetup& vendors) {
            // The 1 returned means that a row was found, not which one: vendors 5 and 6 both give
            // 1. Select then acts on the row found.
            ASSERT_EQ(vendors.getList().getGrid().findRow(u"identitysupplierno", number, 1), 1);
            vendors.getList().getButton(InventorySetupListPanel::kSelectCommand).fireAction();
        });
    }
    // Queues a line for the next item entry dialog that opens.
    void pickLine(const char16_t* sku, const char16_t* quantity, const char16_t* price)
    {
        // As in chooseVendor, the pointers are used later, when the dialog opens, so pass string
        // literals.
        then<Shared_InvoiceItemEntry>([sku, quantity, price](Shared_InvoiceItemEntry& picker) {
            picker.getSkuField().setText(sku);
            picker.getQuantityField().setText(quantity);
            picker.getPriceField().setText(price);
            picker.getAddToInvoiceButton().fireAction();
        });
    }
    static void press(Screen& screen, int command) { screen.getButton(command).fireAction(); }
    // No filter is given, so voided orders are listed too. A row reads "1|Y": order number, then
    // isActive.
    std::vector<std::string> headers() { return rowsOf(u"purchase_order_header", nullptr, {}, { u"identityorderno", u"isActive" }); }
    std::vector<std::string> lines()
    {
        // Sorted, so that expected rows do not depend on the order in which an engine returns
        // them.
        return sorted(rowsOf(u"purchase_order", nullptr, {}, { u"identityorderno", u"scancode", u"quantity", u"unitprice", u"isActive" }));
    }
    // Runs the screen with the one step queued for it; the step leaves it open or closes it.
    bool runScreen(std::function<void(Screen&)> step)
    {
        Screen screen;
        bool closedByStep = false;
        then<Screen>([&](Screen& shown) {
            step(shown);
            closedByStep = shown.isClosed();
            if (!closedByStep) {
                // Clearing the modified flag keeps the close below from asking whether to save, a
                // question for which no answer is queued.
                shown.getGrid().clearModified();
                (void)shown.closeWindow();
            }
        });
        (void)screen.showModal(nullptr);
        return closedByStep;
    }
    // A new order for vendor 5 with the two lines of motor oil and wiper fluid.
    void startOrder(Screen& screen)
    {
        // Each queued dialog step is used up by the press that follows it, so the pairs must stay
        // in this order.
        chooseVendor(u"5");
        press(screen, Screen::kNewOrderCommand);
        pickLine(u"012345678905", u"3", u"2.50");
        press(screen, Screen::kAddItemCommand);
        pickLine(u"036000291452", u"2", u"1.25");
        press(screen, Screen::kAddItemCommand);
        ASSERT_EQ(screen.getGrid().getRowCount(), 2);
    }
};

TEST_P(PurchaseOrderTest, AnOrderIsWrittenViewedReceivedAndVoided)
{
    REQUIRE_DATABASE();
    std::string today = formatDisplayDate(getTodayDate()).toUtf8();
    // The check runs right after its act on the same open screen. Steps build on the order left by
    // those before them, so they cannot be reordered or run alone.
    struct Step {
        const char* name;
        std::function<void(Screen&)> act;
        std::function<void(Screen&)> check;
    };
    const Step steps[] = {
        { "no order is on screen at first", [](Screen&) {},
            [](Screen& screen) {
                EXPECT_EQ(windowText(screen), "Purchase Order");
                // Save and Add Item stay disabled until there is an order, while an existing one
                // can be viewed at once.
                EXPECT_EQ(screen.getButton(Screen::kSaveCommand).isEnabled(), 0);
                EXPECT_EQ(screen.getButton(Screen::kAddItemCommand).isEnabled(), 0);
                EXPECT_EQ(screen.getButton(Screen::kViewOrderCommand).isEnabled(), 1);
            } },
        { "a new order is for the vendor chosen in the vendor setup",
            [&](Screen& screen) {
                chooseVendor(u"5");
                press(screen, Screen::kNewOrderCommand);
            },
            [](Screen& screen) {
                VendorBlock& vendor = screen.getVendorBlock();
                EXPECT_EQ(vendor.nameField().getText().toUtf8(), "Smith Oil");
                EXPECT_EQ(vendor.addressField().getText().toUtf8(), "1 Refinery Rd");
                // The city field shows city, state and zip code joined into one text.
                EXPECT_EQ(vendor.cityField().getText().toUtf8(), "Tulsa, OK 74103");
                EXPECT_EQ(vendor.telephoneField().getText().toUtf8(), "9185550100");
                EXPECT_EQ(screen.getVendorNumber().toUtf8(), "5");
                EXPECT_EQ(screen.getButton(Screen::kAddItemCommand).isEnabled(), 1);
            } },
        { "lines come from the item entry dialog",
            [&](Screen& screen) {
                pickLine(u"012345678905", u"3", u"2.50");
                press(screen, Screen::kAddItemCommand);
                pickLine(u"036000291452", u"2", u"1.25");
                press(screen, Screen::kAddItemCommand);
            },
            [](Screen& screen) {
                EXPECT_EQ(gridColumn(screen.getGrid(), u"itemno"), (std::vector<std::string> { "1", "2" }));
                EXPECT_EQ(gridColumn(screen.getGrid(), u"description"), (std::vector<std::string> { "Motor oil", "Wiper fluid" }));
                EXPECT_EQ(gridColumn(screen.getGrid(), u"identityemployeeno"), (std::vector<std::string> { "7", "7" }));
                // The flag marks unsaved lines; the save in the next step must set it back to 0.
                EXPECT_EQ(screen.getGrid().isModified(), 1);
            } },
        { "a save draws the order number and stores header and lines",
            [](Screen& screen) { press(screen, Screen::kSaveCommand); },
            [&](Screen& screen) {
                // Only the last box is compared, because the boxes are not cleared between steps.
                EXPECT_EQ(boxes().back(), "Saved.: Order Saved!");
                EXPECT_EQ(screen.getOrderNumberField().getText().toUtf8(), "1");
                EXPECT_EQ(screen.getOrderDateField().getText().toUtf8(), today);
                EXPECT_EQ(headers(), (std::vector<std::string> { "1|Y" }));
                EXPECT_EQ(lines(), (std::vector<std::string> { "1|012345678905|3|2.50|Y", "1|036000291452|2|1.25|Y" }));
                // Saving an order writes the line's price to the product as its last cost: 2.00
                // becomes 2.50.
                EXPECT_EQ(product(u"1", u"lastcost"), "2.50");
                EXPECT_EQ(product(u"1", u"currentinventory"), "10") << "ordering moves no stock";
                EXPECT_EQ(screen.getGrid().isModified(), 0);
            } },
        { "a third line saved again keeps the number",
            [&](Screen& screen) {
                pickLine(u"012345678905", u"1", u"2.75");
                press(screen, Screen::kAddItemCommand);
                press(screen, Screen::kSaveCommand);
            },
            [&](Screen&) {
                // The key still stands at 1: a number is drawn on the first save, and later saves
                // of the same order reuse it.
                EXPECT_EQ(identityKey(u"IDENTITYORDERNO"), "1");
                EXPECT_EQ(lines().size(), 3u);
                // Motor oil is now on two lines, at 2.50 and 2.75, and the later line sets the
                // cost.
                EXPECT_EQ(product(u"1", u"lastcost"), "2.75");
            } },
        { "a line deleted after the question is gone with the next save",
            [&](Screen& screen) {
                // Rows count from 0, so row 2 is the third line, the one added in the previous
                // step.
                ASSERT_EQ(screen.getGrid().selectRow(2), 1);
                // The No comes first and must leave all three rows; the Yes then removes one from
                // the grid. The table follows only with the save.
                m_boxes.pushAnswer(plat::IDNO);
                press(screen, Screen::kDeleteItemCommand);
                EXPECT_EQ(screen.getGrid().getRowCount(), 3);
                m_boxes.pushAnswer(plat::IDYES);
                press(screen, Screen::kDeleteItemCommand);
                press(screen, Screen::kSaveCommand);
            },
            [&](Screen& screen) {
                EXPECT_EQ(screen.getGrid().getRowCount(), 2);
                // That save also writes the cost again from the lines that remain, so motor oil
                // goes from 2.75 back to 2.50, the value the receiving step expects.
                EXPECT_EQ(lines(), (std::vector<std::string> { "1|012345678905|3|2.50|Y", "1|036000291452|2|1.25|Y" }));
            } },
        { "view order lists the stored order and loads it",
            [&](Screen& screen) {
                then<Shared_SearchDialog>([](Shared_SearchDialog& chooser) {
                    EXPECT_EQ(listedColumn(chooser, u"identityorderno"), (std::vector<std::string> { "1" }));
                    ASSERT_EQ(chooser.getGrid().findRow(u"identityorderno", u"1", 1), 1);
                    chooser.getOkButton().fireAction();
                });
                (void)screen.getGrid().deleteAllRows();
                // The grid has just been emptied, so the rows checked next must have been loaded
                // from the stored order.
                press(screen, Screen::kViewOrderCommand);
            },
            [&](Screen& screen) {
                EXPECT_EQ(screen.getGrid().getTitle().toUtf8(), "Order Number: 1");
                // The grid calls these columns sku and price, where the table has scancode and
                // unitprice.
                EXPECT_EQ(gridColumn(screen.getGrid(), u"sku"), (std::vector<std::string> { "012345678905", "036000291452" }));
                EXPECT_EQ(gridColumn(screen.getGrid(), u"price"), (std::vector<std::string> { "2.50", "1.25" }));
                EXPECT_EQ(screen.getVendorBlock().nameField().getText().toUtf8(), "Smith Oil");
                EXPECT_EQ(screen.getOrderDateField().getText().toUtf8(), today);
                // Loading a stored order must not count as a change, or closing would offer to
                // save it.
                EXPECT_EQ(screen.getGrid().isModified(), 0);
            } },
        { "the goods are received in the receiving screen",
            [&](Screen& screen) {
                // The receipt is entered by hand with its own vendor and lines. Its quantities and
                // prices differ from the order on purpose: 2.5 of wiper fluid where 2 were
                // ordered, and 2.40 for motor oil instead of 2.50.
                Shared_ReceivedInventory receiving;
                then<Shared_ReceivedInventory>([&](Shared_ReceivedInventory& shown) {
                    EXPECT_EQ(windowText(shown), "Received Inventory");
                    chooseVendor(u"5");
                    shown.getButton(Shared_ReceivedInventory::kSelectVendorCommand).fireAction();
                    EXPECT_EQ(shown.getVendorBlock().telephoneField().getText().toUtf8(), "9185550100");
                    pickLine(u"012345678905", u"3", u"2.40");
                    shown.getButton(Shared_ReceivedInventory::kAddItemCommand).fireAction();
                    pickLine(u"036000291452", u"2.5", u"1.20");
                    shown.getButton(Shared_ReceivedInventory::kAddItemCommand).fireAction();
                    shown.getButton(Shared_ReceivedInventory::kSaveCommand).fireAction();
                });
                (void)receiving.showModal(&screen);
                EXPECT_EQ(receiving.getResult(), 1) << "a successful save closes the screen";
            },
            [&](Screen&) {
                // The fraction must survive storage, and both rows carry the vendor selected on
                // the receiving screen.
                EXPECT_EQ(sorted(rowsOf(u"received_inventory", nullptr, {}, { u"scancode", u"quantity", u"identitysupplierno" })),
                    (std::vector<std::string> { "012345678905|3|5", "036000291452|2.5|5" }));
                // Receiving writes its rows only: the counts as they were, the costs the order set.
                EXPECT_EQ(product(u"1", u"currentinventory"), "10");
                EXPECT_EQ(product(u"2", u"currentinventory"), "4");
                EXPECT_EQ(product(u"1", u"lastcost"), "2.50");
                EXPECT_EQ(product(u"2", u"lastcost"), "1.25");
            } },
        { "void asks and hides the order",
            [&](Screen& screen) {
                m_boxes.pushAnswer(plat::IDYES);
                press(screen, Screen::kVoidOrderCommand);
            },
            [&](Screen& screen) {
                // Voiding deletes nothing: header and lines stay in their tables with isActive set
                // to N, and only the screen is emptied.
                EXPECT_EQ(headers(), (std::vector<std::string> { "1|N" }));
                EXPECT_EQ(lines(), (std::vector<std::string> { "1|012345678905|3|2.50|N", "1|036000291452|2|1.25|N" }));
                EXPECT_EQ(screen.getGrid().getRowCount(), 0);
                EXPECT_EQ(screen.getOrderNumber().toUtf8(), "");
                EXPECT_EQ(screen.getButton(Screen::kSaveCommand).isEnabled(), 0);
            } },
        { "a voided order is no longer listed",
            [&](Screen& screen) {
                // The chooser still opens when there is nothing to list, so a step has to be
                // queued to cancel it.
                then<Shared_SearchDialog>([](Shared_SearchDialog& chooser) {
                    EXPECT_TRUE(listedColumn(chooser, u"identityorderno").empty());
                    chooser.getCancelButton().fireAction();
                });
                press(screen, Screen::kViewOrderCommand);
            },
            [](Screen& screen) { EXPECT_EQ(screen.getGrid().getRowCount(), 0); } },
    };
    bool closed = runScreen([&](Screen& screen) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            step.act(screen);
            step.check(screen);
            // A failed ASSERT leaves only the lambda it stands in, so the loop has to look for it
            // here; otherwise later steps would run on a broken state.
            if (testing::Test::HasFatalFailure())
                return;
        }
        press(screen, Screen::kDoneCommand);
    });
    EXPECT_TRUE(closed) << "Done closes a screen without changes at once";
}

TEST_P(PurchaseOrderTest, ABlankOrderIsRefusedAndClosingOffersTheSave)
{
    REQUIRE_DATABASE();
    runScreen([&](Screen& screen) {
        chooseVendor(u"6");
        press(screen, Screen::kNewOrderCommand);
        press(screen, Screen::kSaveCommand);
        EXPECT_EQ(boxes(), (std::vector<std::string> { "Blank orders cannot be saved.: Order does not contain any items." }));
        EXPECT_TRUE(headers().empty());
        // The refusal comes before a number is drawn, so the key stays at 0.
        EXPECT_EQ(identityKey(u"IDENTITYORDERNO"), "0");

        pickLine(u"036000291452", u"1", u"1.25");
        press(screen, Screen::kAddItemCommand);
        // Answers the question that Done asks about the unsaved line.
        m_boxes.pushAnswer(plat::IDNO);
        press(screen, Screen::kDoneCommand);
        EXPECT_TRUE(screen.isClosed()) << "No closes without writing";
    });
    EXPECT_TRUE(headers().empty());

    // A second screen makes the same order, and this time Yes must both save it and close the
    // screen.
    bool closed = runScreen([&](Screen& screen) {
        chooseVendor(u"6");
        press(screen, Screen::kNewOrderCommand);
        pickLine(u"036000291452", u"1", u"1.25");
        press(screen, Screen::kAddItemCommand);
        m_boxes.pushAnswer(plat::IDYES);
        press(screen, Screen::kDoneCommand);
    });
    EXPECT_TRUE(closed);
    // Number 1 also shows that the order discarded above used up none.
    EXPECT_EQ(headers(), (std::vector<std::string> { "1|Y" }));
    EXPECT_EQ(rowsOf(u"purchase_order_header", nullptr, {}, { u"identitysupplierno" }), (std::vector<std::string> { "6" }));
}

// For k = 1, 2, ... the k-th write of the save fails once, on a fresh screen each time: a save
// that it spoils shows the reason and keeps the order unsaved on screen with nothing stored; the
// next save stores it under the number the failed one drew. (The file engine writes a unit's
// rows at its commit, so every such fault comes there.)
TEST_P(PurchaseOrderTest, AFailedSaveKeepsTheOrderOnScreenAndStoresNothing)
{
    REQUIRE_DATABASE();
    if (!onFileEngine())
        GTEST_SKIP() << "the server's refusal is tested with the closing of the screen";
    int failures = 0;
    // The limit of 400 is only a backstop. If a save made 5 writes, passes 1 to 5 would each spoil
    // one, and pass 6 would inject nothing and end the loop.
    for (int k = 1; k < 400; ++k) {
        SCOPED_TRACE(k);
        // Puts tables, key and cost back, so that each pass starts alike and can expect order
        // number 1 and the cost of 2.00.
        ASSERT_TRUE(emptyTable(db(), u"purchase_order_header"));
        ASSERT_TRUE(emptyTable(db(), u"purchase_order"));
        ASSERT_TRUE(setColumn(db(), u"identitykeys", u"keyname", u"IDENTITYORDERNO", u"keyvalue", u"0"));
        ASSERT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"1", u"lastcost", u"2.00"));
        ASSERT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"1", u"lastcostdate", u"20000101"));
        int injected = 0;
        // Set as the last act of the step: an ASSERT that fails inside returns early, and the
        // check after runScreen then ends the sweep.
        bool finished = false;
        runScreen([&](Screen& screen) {
            // The order is entered before the fault is armed, so k counts the writes of the save
            // and not those of the dialogs.
            startOrder(screen);
            m_boxes.clear();
            {
                // The fault driver is in place only inside this block. The guard is destroyed
                // before the driver it installed, and the retry further down then runs on the
                // ordinary one.
                plat::FaultFileDriver faults(plat::fileDriver());
                plat::ScopedFileDriver guard(faults);
                faults.arm({ plat::FaultOperations::Write, k, plat::FaultKind::Fail, plat::FaultPersistence::Once });
                press(screen, Screen::kSaveCommand);
                // Has to be read here, because the driver and its count end with the block.
                injected = faults.injectedCount();
            }
            // An empty order number means that the save failed. A fault that did not spoil the
            // save skips this part and goes straight to the common checks below.
            if (screen.getOrderNumber().length() == 0) {
                ASSERT_EQ(boxes().size(), 1u);
                std::string box = boxes().front();
                // Finding the prefix at position 0 means that the text starts with it; the rest of
                // the message may vary with the write that failed.
                EXPECT_EQ(box.rfind("Database Error: ", 0), 0u) << box;
                ++failures;
                EXPECT_TRUE(headers().empty()) << "no header is left behind";
                EXPECT_TRUE(lines().empty());
                EXPECT_EQ(product(u"1", u"lastcost"), "2.00");
                EXPECT_EQ(screen.getGrid().getRowCount(), 2);
                EXPECT_EQ(screen.getGrid().isModified(), 1) << "the order stays unsaved on screen";
                // Closing offers the save; it goes through now, and the screen closes.
                m_boxes.pushAnswer(plat::IDYES);
                press(screen, Screen::kDoneCommand);
                EXPECT_TRUE(screen.isClosed());
            }
            finished = true;
        });
        ASSERT_TRUE(finished);
        // Holds on both paths, whether the first save succeeded or the retry did.
        EXPECT_EQ(identityKey(u"IDENTITYORDERNO"), "1") << "the retry drew no second number";
        EXPECT_EQ(headers(), (std::vector<std::string> { "1|Y" }));
        EXPECT_EQ(lines().size(), 2u);
        if (injected == 0 || testing::Test::HasFailure())
            break;
    }
    // Guards against a sweep that passes without having tested a single failed save.
    EXPECT_GT(failures, 0) << "the faults reached the save's writes";
}

// On the server a line it refuses takes the header and the other line back with it; closing with
// "save?" Yes then keeps the screen open.
TEST_P(PurchaseOrderTest, ClosingWithASaveTheServerRefusesStaysOpen)
{
    REQUIRE_DATABASE();
    if (onFileEngine())
        GTEST_SKIP() << "the file engine's faults are swept above";
    bool closed = runScreen([&](Screen& screen) {
        startOrder(screen);
        (void)m_database->query("ALTER TABLE purchase_order ADD CONSTRAINT no_thirteen CHECK (quantity <> '13')");
        // Row 1 is the wiper fluid line, whose new quantity breaks the constraint just added. The
        // motor oil line is acceptable, so its absence later shows that the save was undone as a
        // whole.
        ASSERT_EQ(screen.getGrid().setCellValue(1, u"quantity", u"13"), 1);
        m_boxes.pushAnswer(plat::IDYES);
        press(screen, Screen::kDoneCommand);
        EXPECT_FALSE(screen.isClosed()) << "a failed save keeps the screen open";
        // The box must carry the server's own reason, recognised by the constraint's name.
        EXPECT_NE(boxes().back().find("no_thirteen"), std::string::npos) << boxes().back();
        EXPECT_TRUE(headers().empty());
        EXPECT_TRUE(lines().empty());
        EXPECT_EQ(product(u"1", u"lastcost"), "2.00");
        // The constraint is still in force, but 12 satisfies it, so the same order can now be
        // stored.
        ASSERT_EQ(screen.getGrid().setCellValue(1, u"quantity", u"12"), 1);
        press(screen, Screen::kSaveCommand);
        EXPECT_EQ(screen.getOrderNumber().toUtf8(), "1");
        EXPECT_EQ(identityKey(u"IDENTITYORDERNO"), "1") << "the retry drew no second number";
        EXPECT_EQ(headers(), (std::vector<std::string> { "1|Y" }));
        EXPECT_EQ(lines().size(), 2u);
        // No answer is queued, because after the successful save Done has nothing to ask.
        press(screen, Screen::kDoneCommand);
    });
    EXPECT_TRUE(closed);
}

// A receipt that cannot be stored shows the reason and keeps the screen and its lines; no row,
// stock count or cost changes until a save gets through.
TEST_P(PurchaseOrderTest, AFailedReceiptLeavesStockAsItWas)
{
    REQUIRE_DATABASE();
    int failures = 0;
    // Steps through the writes like the order sweep, on the file engine only; the server needs a
    // single pass.
    for (int k = 1; k < 400; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(emptyTable(db(), u"received_inventory"));
        ASSERT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"1", u"currentinventory", u"10"));
        ASSERT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"2", u"currentinventory", u"4"));
        ASSERT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"1", u"lastcost", u"2.00"));
        int injected = 0;
        Shared_ReceivedInventory receiving;
        then<Shared_ReceivedInventory>([&](Shared_ReceivedInventory& shown) {
            // No vendor is selected here, and the receipt must be storable without one.
            pickLine(u"012345678905", u"3", u"2.40");
            shown.getButton(Shared_ReceivedInventory::kAddItemCommand).fireAction();
            pickLine(u"036000291452", u"2", u"1.20");
            shown.getButton(Shared_ReceivedInventory::kAddItemCommand).fireAction();
            m_boxes.clear();
            if (onFileEngine()) {
                plat::FaultFileDriver faults(plat::fileDriver());
                plat::ScopedFileDriver guard(faults);
                faults.arm({ plat::FaultOperations::Write, k, plat::FaultKind::Fail, plat::FaultPersistence::Once });
                shown.getButton(Shared_ReceivedInventory::kSaveCommand).fireAction();
                injected = faults.injectedCount();
            } else {
                (void)m_database->query("ALTER TABLE received_inventory ADD CONSTRAINT no_two CHECK (quantity <> '2')");
                // The constraint refuses the wiper fluid line with its quantity of 2. It exists
                // just for this one save and is dropped right after it, so the retry can succeed.
                shown.getButton(Shared_ReceivedInventory::kSaveCommand).fireAction();
                (void)m_database->query("ALTER TABLE received_inventory DROP CONSTRAINT no_two");
                // Stands for the one refusal on the server, where no fault driver counts it.
                injected = 1;
            }
            // A successful save closes the screen, so a screen still open means that this one
            // failed.
            if (!shown.isClosed()) {
                ++failures;
                ASSERT_EQ(boxes().size(), 1u);
                EXPECT_EQ(boxes().front().rfind("Database Error: ", 0), 0u) << boxes().front();
                if (!onFileEngine()) {
                    EXPECT_NE(boxes().front().find("no_two"), std::string::npos) << boxes().front();
                }
                EXPECT_TRUE(rowsOf(u"received_inventory", nullptr, {}, { u"quantity" }).empty());
                EXPECT_EQ(product(u"1", u"currentinventory"), "10");
                EXPECT_EQ(product(u"2", u"currentinventory"), "4");
                EXPECT_EQ(product(u"1", u"lastcost"), "2.00");
                EXPECT_EQ(shown.getGrid().getRowCount(), 2);
                // The same lines are saved again without being entered anew, which works only if
                // the failed save kept them.
                shown.getButton(Shared_ReceivedInventory::kSaveCommand).fireAction();
            }
            EXPECT_TRUE(shown.isClosed());
        });
        (void)receiving.showModal(nullptr);
        EXPECT_EQ(receiving.getResult(), 1);
        // Exactly two rows, whether one save was needed or two: a failed attempt that left a row
        // behind would make it three or more.
        EXPECT_EQ(rowsOf(u"received_inventory", nullptr, {}, { u"quantity" }).size(), 2u);
        EXPECT_EQ(product(u"1", u"currentinventory"), "10") << "receiving moves no stock";
        EXPECT_EQ(product(u"2", u"currentinventory"), "4");
        EXPECT_EQ(product(u"1", u"lastcost"), "2.00") << "receiving changes no cost";
        // Ends the sweep once k has passed the last write, after the server's one pass, or at the
        // first failure, so that the same fault is not reported for each further k.
        if (injected == 0 || !onFileEngine() || testing::Test::HasFailure())
            break;
    }
    EXPECT_GT(failures, 0);
}

// Both engines run the suite, but the write sweep of the order save skips the server and the
// constraint test skips the file engine.
INSTANTIATE_TEST_SUITE_P(Engines, PurchaseOrderTest, testing::ValuesIn(allEngines()), engineName);

}
