/*
 * Drives the invoice panel against a seeded database, once for each engine that allEngines()
 * gives, and checks what it leaves in the grid, the sum labels, the message boxes and the tables.
 * A test starts an invoice with newInvoice, enters lines through addLine, the scan field or the
 * item selector, then saves, voids, prints or pays. The calls that open a dialog or box do not
 * return until it is answered, so the answer is queued beforehand with then<>, answerNumber or
 * pushAnswer. The expected sums and stock figures come from the rows that the fixture seeds, so a
 * changed price, tax rate or stock there moves numbers in many tests.
 */
#include "sales/Shared_InvoicePanel.h"

#include "InvoiceTestSupport.h"
#include "customers/Shared_CustomerSetup.h"
#include "customers/Shared_Payment.h"
#include "common/DatabaseErrorText.h"
#include "common/Shared_InvoiceItemEntry.h"
#include "common/Shared_SearchDialog.h"
#include "framework/DateHelpers.h"
#include "platform/FaultFileDriver.h"
#include "reports/vokMasterDetailReportDialog.h"
#include "sales/Shared_InvoiceDialog.h"
#include "support/TypedEntry.h"
#include "support/PrintFolder.h"
#include "support/SetupScreenSupport.h"
#include "widgets/vokGetNumberDialog.h"

#include <optional>

namespace {

using namespace invoice_test;

using Panel = Shared_InvoicePanel;

// Seeds one taxed item, one untaxed item and one commissionable service, with one customer and one
// employee, so that the tests can tell the cases apart by item number alone. The helpers below
// return database and grid values as text, which is why expectations are strings such as "10" and
// not numbers.
class InvoicePanelTest : public InvoiceScreenTest {
protected:
    void SetUp() override
    {
        InvoiceScreenTest::SetUp();
        // Seeding needs a usable database. Returning here adds no failure of its own; the tests
        // start with REQUIRE_INVOICE_DATABASE, which has to stay their first statement because the
        // rows below may not exist.
        if (!m_database->ok())
            return;
        // The name shows up as the sales representative of a new invoice. It lives in the global
        // application object, so TearDown has to take it back.
        theApplication.setUserName(u"clerk");
        // The rate behind the taxed sums: 3 x 4.99 = 14.97, 8.25 % of that is 1.2350, and the line
        // comes to 16.21.
        ASSERT_TRUE(addRow(db(), u"taxcodes", { { u"identitysalestaxno", u"1" }, { u"taxname", u"State" }, { u"taxpercent", u"8.25" }, { u"isActive", u"Y" } }));
        addProduct(u"1", u"012345678905", u"Motor oil", { { u"unitprice", u"4.99" }, { u"identitysalestaxno", u"1" }, { u"currentinventory", u"10" } });
        // Without a tax code the item's rate counts as 0, so its line total is quantity times
        // price less the discount: 5 x 3.49 = 17.45.
        addProduct(u"2", u"036000291452", u"Wiper fluid", { { u"unitprice", u"3.49" }, { u"currentinventory", u"4" } });
        // Being commissionable, this item makes addLine open the sales agent chooser. A test that
        // adds item 3 must queue an answer for Shared_SearchDialog first.
        addProduct(u"3", u"075678164125", u"Detailing", { { u"unitprice", u"20.00" }, { u"commissionable", u"Y" }, { u"isService", u"Y" } });
        // The two streets differ on purpose: a mix-up of the bill-to and ship-to blocks then shows
        // in the NewSaveViewAndVoid expectations.
        ASSERT_TRUE(addRow(db(), u"customers",
            { { u"identitycustomerno", u"5" }, { u"customername", u"Smith Hauling" }, { u"customeraddress", u"1 Main St" },
                { u"customercity", u"Tulsa" }, { u"customerstate", u"OK" }, { u"customerzipcode", u"74103" }, { u"customerbalance", u"0.00" },
                { u"paymentterm", u"Net 30" }, { u"shiptoaddress", u"9 Pier Rd" }, { u"shiptocity", u"Tulsa" }, { u"shiptostate", u"OK" },
                { u"shiptozipcode", u"74104" }, { u"isActive", u"Y" } }));
        // Number 8 differs from 7, the employee that a line gets when no agent is chosen, so a
        // stored line shows which of the two ways its number came.
        ASSERT_TRUE(addRow(db(), u"employee", { { u"identityemployeeno", u"8" }, { u"firstname", u"Ann" }, { u"lastname", u"Lee" }, { u"isActive", u"Y" } }));
    }
    void TearDown() override
    {
        // The application object outlives the fixture; a name left behind would reach whichever
        // test runs next in the process.
        theApplication.setUserName(vokString());
        InvoiceScreenTest::TearDown();
    }

    // The number serves both as the row's identity and as the item number, so tests can pass u"1"
    // to addLine and to stock() alike. The ASSERT_TRUE leaves just this helper on failure: SetUp
    // goes on to its next statement.
    void addProduct(const std::u16string& number, const std::u16string& sku, const std::u16string& name, const Fields& more = {})
    {
        Fields fields { { u"identityitemno", number }, { u"itemnumber", number }, { u"scancode", sku }, { u"itemdescription", name },
            { u"isActive", u"Y" } };
        fields.insert(fields.end(), more.begin(), more.end());
        ASSERT_TRUE(addRow(db(), u"inventory", fields));
    }
    std::string stock(const char16_t* item) { return valueOf(db(), u"inventory", u"identityitemno", item, u"currentinventory"); }

    // Runs the panel in a window of its own: the step runs once it waits for input (the nested
    // dialogs it opens run their own queued steps), then the window is closed.
    void runPanel(Panel& panel, std::function<void()> step)
    {
        setup_test::PanelHost host(panel);
        // The step is queued before showModal because showModal holds this function until the
        // window is closed; that also keeps the captured reference to host valid. A failed ASSERT_
        // in the step returns from the step alone, so closeWindow still runs and the test cannot
        // hang on an open window.
        m_driver.whenIdle([&host, step = std::move(step)] {
            step();
            (void)host.closeWindow();
        });
        (void)host.showModal(nullptr);
    }
    // Queues the answer of the next number prompt: a typed value, or a cancel when empty.
    void answerNumber(const char16_t* value)
    {
        // The pointer is kept and read later, when the prompt appears, so the text must still
        // exist then. String literals do.
        then<vokGetNumberDialog>([this, value](vokGetNumberDialog& prompt) {
            // Null is what cancels. Any other pointer has its text put into the field and
            // confirmed with Return.
            if (value == nullptr) {
                m_driver.pressKey(plat::VK_ESCAPE);
                return;
            }
            prompt.getField().setText(value);
            m_driver.pressKey(plat::VK_RETURN);
        });
    }
    static bool enabled(Panel& panel, int command) { return panel.getButton(command).isEnabled() != 0; }
    // The order is gross sum, tax, discount, total, with total = gross + tax - discount. For
    // "24.00", "2.00", "3.00", "23.00" that is 24 + 2 - 3 = 23.
    static std::vector<std::string> labels(Panel& panel)
    {
        std::vector<std::string> texts;
        for (int index = 0; index < 4; ++index)
            texts.push_back(panel.getValueLabel(index).getText().toUtf8());
        return texts;
    }
    // Gives each stored detail row of one invoice as a single text, such as
    // "012345678905|4|4|21.61|7|Y" for scan code, both quantities, line total, employee and active
    // flag. A recordset that cannot be created or opened gives an empty list, the same as an
    // invoice without lines, so a caller should expect at least one line.
    std::vector<std::string> storedLines(const std::u16string& number)
    {
        std::vector<std::string> lines;
        int id = 0;
        if (db().CreateRecordset(&id) != 1)
            return lines;
        (void)db().RecordsetAddFilterColumn(id, u"identityinvoiceno", u"=", number.c_str(), 1, 0);
        // MoveFirst gives something other than 1 when the filter matches no row, which keeps the
        // do loop from reading a field without a current row. The recordset is closed on either
        // path.
        if (db().RecordsetOpen(id, u"invoice_detail") == 1 && db().RecordsetMoveFirst(id) == 1) {
            do {
                std::string line;
                for (const char16_t* column : { u"scancode", u"quantity", u"shippedquantity", u"itemTotal", u"identityemployeeno", u"isActive" }) {
                    vokString value;
                    (void)db().RecordsetGetFieldValue(id, column, &value);
                    line += (line.empty() ? "" : "|") + value.toUtf8();
                }
                lines.push_back(line);
            } while (db().RecordsetMoveNext(id) == 1);
        }
        (void)db().RecordsetClose(id);
        // Nothing here asks the database for an order, so the rows are sorted, and expectations
        // with several lines have to go through sorted() too.
        return sorted(lines);
    }
};

// Goes through the Enter key of the scan field, so the test covers look-up, quantity prompt and
// line entry together. The three scans share one panel: each expected list holds what the earlier
// scans left, and the cases cannot be reordered on their own.
TEST_P(InvoicePanelTest, TheScanFieldAddsOneLinePerScan)
{
    REQUIRE_INVOICE_DATABASE();
    Panel panel;
    runPanel(panel, [&] {
             panel.newInvoice(u"5");
             ASSERT_TRUE(enabled(panel, Panel::kAddItemCommand));
             struct Scan {
                 const char* name;
                 const char16_t* sku;
                 const char16_t* quantity; // null: the prompt is cancelled
                 std::vector<std::string> skus;
             };
             const Scan scans[] = {
                 { "a known code asks the quantity", u"012345678905", u"3", { "012345678905" } },
                 { "a cancelled quantity adds nothing", u"036000291452", nullptr, { "012345678905" } },
                 { "the same code again gives a second line", u"012345678905", u"1", { "012345678905", "012345678905" } },
             };
             for (const Scan& scan : scans) {
                 SCOPED_TRACE(scan.name);
                 panel.getSkuField().setText(scan.sku);
                 // Queued before the key press, since enterKeyPressed opens the prompt and comes
                 // back only after it is answered.
                 answerNumber(scan.quantity);
                 KeyEvent enter;
                 panel.getSkuField().enterKeyPressed(enter);
                 EXPECT_EQ(gridColumn(panel.getGrid(), u"scancode"), scan.skus);
                 const bool added = scan.quantity != nullptr;
                 // The field is emptied once the line is in. After a cancelled quantity the code
                 // stays, so the clerk can press Enter again without a new scan.
                 EXPECT_EQ(panel.getSkuField().getText().toUtf8(), added ? "" : vokString(scan.sku).toUtf8());
             }
                // Two scans of one code stay two lines with quantities 3 and 1; they are not
                // merged into one line of 4. With no shipping mode set, the shipped quantity
                // follows the quantity.
                EXPECT_EQ(gridColumn(panel.getGrid(), u"quantity"), (std::vector<std::string> { "3", "1" }));
                EXPECT_EQ(gridColumn(panel.getGrid(), u"shippedquantity"), (std::vector<std::string> { "3", "1" }));
                EXPECT_EQ(gridColumn(panel.getGrid(), u"taxrate"), (std::vector<std::string> { "8.25", "8.25" }));
                EXPECT_EQ(gridColumn(panel.getGrid(), u"itemtotal"), (std::vector<std::string> { "16.21", "5.40" }));
                // The tax label rounds the sum, 1.2350 + 0.4117 = 1.6467, to 1.65. With the gross
                // of 19.96 the total is 21.6067, shown as 21.61.
                EXPECT_EQ(labels(panel), (std::vector<std::string> { "19.96", "1.65", "0.00", "21.61" }));
                // An empty scan field opens the item entry dialog instead.
                then<Shared_InvoiceItemEntry>([](Shared_InvoiceItemEntry& entry) { entry.getCancelButton().fireAction(); });
                // The last scan left the field empty, which leads addItem to the dialog.
                // Cancelling it gives 0 and leaves the two lines alone.
                EXPECT_EQ(panel.addItem(), 0);
                EXPECT_EQ(panel.getGrid().getRowCount(), 2);
            });
}

// No answer for a number prompt is queued, so the code has to be refused before a quantity is
// asked for. The refused code stays in the field, where it can be corrected.
TEST_P(InvoicePanelTest, AnUnknownBarcodeIsRefusedWithAWarning)
{
    REQUIRE_INVOICE_DATABASE();
    Panel panel;
    panel.newInvoice(u"5");
    panel.getSkuField().setText(u"000000000000");
    EXPECT_EQ(panel.addItem(), 0);
    // boxes() gives each message box as its title, a colon, a space and its text, in the order
    // shown.
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Invalid sku: Please enter a valid item barcode." }));
    EXPECT_EQ(panel.getSkuField().getText().toUtf8(), "000000000000");
    EXPECT_EQ(panel.getGrid().getRowCount(), 0);
}

// Fills the cells directly and calls recalculate itself, which separates the arithmetic from item
// look-up and prompts.
TEST_P(InvoicePanelTest, RecalculationFillsTheRowsAndSumsWithoutMarkingAChange)
{
    REQUIRE_INVOICE_DATABASE();
    Panel panel;
    panel.newInvoice(u"5");
    struct Row {
        const char16_t *quantity, *price, *taxRate, *percent, *amount;
        const char *total, *tax, *discount, *percentAfter;
    };
    // Row one has an amount but no percent: 1.00 of 3.00 becomes 33.33 %. Row two shows that tax
    // is taken from the gross: 10 % of 20 is 2.00, not 1.80, so 20 - 2 + 2 = 20.00. Row four has a
    // negative quantity, and its typed discount of 3 is dropped to 0.00, leaving -4.00. Where the
    // percent was not derived, its text stays as entered, "10" and not "10.00".
    const Row rows[] = {
        { u"3", u"1.00", u"0", u"0", u"1.00", "2.00", "0.00", "1.00", "33.33" },
        { u"2", u"10", u"10", u"10", u"", "20.00", "2.00", "2.00", "10" },
        { u"1", u"5", u"0", u"0", u"", "5.00", "0.00", "0.00", "0" },
        { u"-1", u"4", u"0", u"0", u"3", "-4.00", "0.00", "0.00", "0" },
    };
    for (const Row& row : rows) {
        // The new row becomes the current one, which is how setCurrentRowValue below reaches it.
        ASSERT_EQ(panel.getGrid().addRow(), 1);
        for (auto [field, value] : { std::pair { u"quantity", row.quantity }, std::pair { u"unitprice", row.price },
                 std::pair { u"taxrate", row.taxRate }, std::pair { u"discountpercent", row.percent },
                 std::pair { u"discountamount", row.amount } })
            ASSERT_EQ(panel.getGrid().setCurrentRowValue(field, value), 1);
    }
    // Filling the cells marks the grid as modified. The mark is taken off here so that the check
    // after recalculate sees the effect of the computed cells alone.
    panel.getGrid().clearModified();
    panel.recalculate();
    EXPECT_EQ(panel.getGrid().isModified(), 0) << "computed cells are no change of the invoice";
    for (std::size_t index = 0; index < std::size(rows); ++index) {
        SCOPED_TRACE(index);
        const int row = static_cast<int>(index);
        vokString total, tax, discount, percent;
        (void)panel.getGrid().getCellValue(row, u"itemtotal", total);
        (void)panel.getGrid().getCellValue(row, u"taxamount", tax);
        (void)panel.getGrid().getCellValue(row, u"discountamount", discount);
        (void)panel.getGrid().getCellValue(row, u"discountpercent", percent);
        EXPECT_EQ(total.toUtf8() + "|" + tax.toUtf8() + "|" + discount.toUtf8() + "|" + percent.toUtf8(),
            std::string(rows[index].total) + "|" + rows[index].tax + "|" + rows[index].discount + "|" + rows[index].percentAfter);
    }
    // 3 + 20 + 5 - 4 gross; the discount 0.9999 + 2 unrounded.
    EXPECT_EQ(labels(panel), (std::vector<std::string> { "24.00", "2.00", "3.00", "23.00" }));
    // The sum is kept unrounded. Row one's discount is 33.33 % of 3.00 = 0.9999, although its cell
    // shows 1.00, and row two adds 2.
    EXPECT_NEAR(panel.discountTotal, 2.9999, 1e-9);

    // A typed cell reaches the panel as a change of the grid and recalculates.
    ASSERT_EQ(panel.getGrid().setCellValue(2, u"quantity", u"2"), 1);
    // The test hands over the event itself; its source id names the grid as the place of the
    // change. The third row goes from 1 to 2 at a price of 5, which lifts the gross from 24.00 to
    // 29.00.
    ChangeEvent change;
    change.sourceId = panel.getGrid().getId();
    panel.dataChanged(change);
    EXPECT_EQ(labels(panel)[0], "29.00");
    EXPECT_EQ(panel.getGrid().isModified(), 1);
}

// Walks one invoice through its whole life in the real dialog window: customer choice, three
// lines, save, clear, view, void and Done. The checks build on each other, so a step moved or left
// out changes what the later ones find.
TEST_P(InvoicePanelTest, NewSaveViewAndVoid)
{
    REQUIRE_INVOICE_DATABASE();
    Shared_InvoiceDialog dialog(0);
    Panel& panel = dialog.getPanel();
    std::string number;
    then<Shared_InvoiceDialog>([&](Shared_InvoiceDialog&) {
        // Queued inside the running step, ahead of the button press: New Order opens the customer
        // list and returns after a customer was selected.
        then<Shared_CustomerSetup>([](Shared_CustomerSetup& customers) {
            ASSERT_EQ(customers.getList().getGrid().findRow(u"identitycustomerno", u"5", 1), 1);
            customers.getList().getButton(SetupListPanel::kSelectCommand).fireAction();
        });
        panel.getButton(Panel::kNewOrderCommand).fireAction();
        SCOPED_TRACE("a new invoice for the chosen customer");
        EXPECT_EQ(panel.customerNumber.toUtf8(), "5");
        EXPECT_EQ(panel.getCustomerBlock().getCustomerName().toUtf8(), "Smith Hauling");
        EXPECT_EQ(panel.getBillToBlock().getStreet().toUtf8(), "1 Main St");
        EXPECT_EQ(panel.getShipToBlock().getStreet().toUtf8(), "9 Pier Rd");
        EXPECT_EQ(panel.getHeaderBlock().getSalesRepresentativeField().getText().toUtf8(), "clerk");
        EXPECT_EQ(panel.getGrid().getTitle().toUtf8(), "New Invoice");
        for (int command : { Panel::kSaveCommand, Panel::kAddItemCommand, Panel::kClearCommand })
            EXPECT_TRUE(enabled(panel, command)) << command;
        // These three act on a stored invoice, and a new one has no number yet.
        for (int command : { Panel::kVoidOrderCommand, Panel::kPrintOrderCommand, Panel::kPostPaymentCommand })
            EXPECT_FALSE(enabled(panel, command)) << command;
        // A commissionable line asks for the sales agent.
        then<Shared_SearchDialog>([](Shared_SearchDialog& agents) {
            ASSERT_EQ(agents.getGrid().findRow(u"identityemployeeno", u"8", 1), 1);
            agents.getOkButton().fireAction();
        });
        ASSERT_EQ(panel.addLine(u"3", u"1", u"20.00", u"0"), 1);
        ASSERT_EQ(panel.addLine(u"1", u"4", u"4.99", u"0"), 1);
        ASSERT_EQ(panel.addLine(u"2", u"2", u"3.49", u"10"), 1);
        // Just the commissionable line carries an agent in the grid. The other two stay blank here
        // and receive employee 7 when they are stored, as the detail rows below show.
        EXPECT_EQ(gridColumn(panel.getGrid(), u"identityemployeeno"), (std::vector<std::string> { "8", "", "" }));
        ASSERT_EQ(panel.saveInvoice(), 1);
        SCOPED_TRACE("saved: read only and reloaded");
        number = panel.invoiceNumber.toUtf8();
        EXPECT_GT(panel.invoiceNumber.toInt(), 0);
        EXPECT_EQ(panel.getGrid().getTitle().toUtf8(), "Invoice Number: " + number);
        EXPECT_EQ(panel.getHeaderBlock().getOrderNo().toUtf8(), number);
        // The lines are 20.00, then 4 x 4.99 = 19.96 plus 1.6467 tax = 21.6067, then 2 x 3.49 less
        // 10 % = 6.282. Together they make 47.8887, shown as 47.89.
        EXPECT_EQ(panel.getHeaderBlock().getOrderTotal().toUtf8(), "47.89");
        EXPECT_EQ(panel.getGrid().isModified(), 0);
        // Without shipping mode a saved invoice is locked against edits. The tests that change a
        // stored invoice call setShippingMode(1) for that reason.
        for (int command : { Panel::kSaveCommand, Panel::kAddItemCommand, Panel::kDeleteItemCommand, Panel::kEditItemCommand })
            EXPECT_FALSE(enabled(panel, command)) << command;
        for (int command : { Panel::kVoidOrderCommand, Panel::kPrintOrderCommand, Panel::kClearCommand })
            EXPECT_TRUE(enabled(panel, command)) << command;
        // Widening byte by byte to char16_t works because an invoice number consists of ASCII
        // digits. The same conversion is used further down in this test and in others.
        const std::string key = panel.invoiceNumber.toUtf8();
        EXPECT_EQ(storedLines(std::u16string(key.begin(), key.end())), sorted({ "075678164125|1|1|20.00|8|Y", "012345678905|4|4|21.61|7|Y", "036000291452|2|2|6.28|7|Y" }));
        // Saving takes the sold quantities out of stock: 10 - 4 = 6 and 4 - 2 = 2.
        EXPECT_EQ(stock(u"1"), "6");
        EXPECT_EQ(stock(u"2"), "2");
        EXPECT_EQ(gridColumn(panel.getGrid(), u"scancode"),
            (std::vector<std::string> { "075678164125", "012345678905", "036000291452" }));
        EXPECT_EQ(labels(panel)[3], "47.89");

        SCOPED_TRACE("a cleared screen views the invoice again");
        // Nothing is modified after the save, so Clear asks no question; the list of boxes at the
        // end of the test would show one.
        panel.getButton(Panel::kClearCommand).fireAction();
        EXPECT_EQ(panel.getGrid().getRowCount(), 0);
        // On an idle screen of this dialog the Clear button turns into Done. The last step of the
        // test relies on that to close the window with the same button.
        EXPECT_EQ(panel.getButton(Panel::kClearCommand).getText().toUtf8(), "LBL_Done");
        // findRow puts the chooser on the saved invoice, and OK then hands that row to the panel.
        then<Shared_SearchDialog>([&](Shared_SearchDialog& invoices) {
            ASSERT_EQ(invoices.getGrid().findRow(u"identityinvoiceno", vokString(number.c_str()), 1), 1);
            invoices.getOkButton().fireAction();
        });
        panel.getButton(Panel::kViewOrderCommand).fireAction();
        SCOPED_TRACE("viewed in counter mode: read only");
        EXPECT_EQ(panel.invoiceNumber.toUtf8(), number);
        EXPECT_EQ(panel.getGrid().getRowCount(), 3);
        EXPECT_FALSE(enabled(panel, Panel::kSaveCommand));
        EXPECT_EQ(panel.getCustomerBlock().getCustomerName().toUtf8(), "Smith Hauling");

        SCOPED_TRACE("void asks, gives the stock back and empties the screen");
        // Each confirmation uses up one queued answer, so No is pushed for the first void and Yes
        // for the second. After No the stock still stands at 6.
        m_boxes.pushAnswer(plat::IDNO);
        EXPECT_EQ(panel.voidInvoice(), 0);
        EXPECT_EQ(stock(u"1"), "6");
        m_boxes.pushAnswer(plat::IDYES);
        panel.getButton(Panel::kVoidOrderCommand).fireAction();
        // A void keeps the header row and turns its flag to "N"; the row is not deleted. The
        // quantities go back to stock: 6 + 4 = 10 and 2 + 2 = 4.
        EXPECT_EQ(valueOf(db(), u"invoice_header", u"identityinvoiceno", std::u16string(number.begin(), number.end()), u"isActive"), "N");
        EXPECT_EQ(stock(u"1"), "10");
        EXPECT_EQ(stock(u"2"), "4");
        EXPECT_EQ(panel.getGrid().getRowCount(), 0);
        EXPECT_EQ(panel.invoiceNumber.toUtf8(), "");
        EXPECT_FALSE(enabled(panel, Panel::kVoidOrderCommand));
        EXPECT_EQ(panel.getButton(Panel::kClearCommand).getText().toUtf8(), "LBL_Done");
        // No answer is queued for this call. The idle panel has to return before asking, and the
        // two boxes expected at the end confirm that it did.
        EXPECT_EQ(panel.voidInvoice(), 0) << "nothing to void on an idle screen";
        // Done closes the window.
        panel.getButton(Panel::kClearCommand).fireAction();
    });
    (void)dialog.showModal(nullptr);
    EXPECT_TRUE(dialog.isClosed());
    // One entry comes from the refused void and one from the accepted void. A question from Clear,
    // Done or the idle void would appear here as an extra entry.
    std::vector<std::string> asked = boxes();
    EXPECT_EQ(asked, (std::vector<std::string> { "Void Confirmation: Are you sure you want to void this invoice?",
                         "Void Confirmation: Are you sure you want to void this invoice?" }));
}

// The write that fails is the one to the detail table, yet the header table must end up empty as
// well: the save is undone as a whole, not just its failed part.
TEST_P(InvoicePanelTest, AFailedSaveKeepsTheLinesAndShowsTheError)
{
    REQUIRE_INVOICE_DATABASE();
    Panel panel;
    panel.newInvoice(u"5");
    ASSERT_EQ(panel.addLine(u"1", u"2", u"4.99", u"0"), 1);
    ASSERT_EQ(panel.addLine(u"2", u"1", u"3.49", u"0"), 1);
    {
        // The fault lasts as long as this object. The braces end it before the checks and before
        // the second save, which has to succeed.
        setup_test::WriteFault fault(*m_database, "invoice_detail");
        EXPECT_EQ(panel.saveInvoice(), 0);
    }
    ASSERT_EQ(boxes().size(), 1u);
    // rfind with start position 0 can match at the very beginning alone, so a result of 0 means
    // "starts with". The text after the prefix comes from the database and is not pinned down.
    EXPECT_EQ(boxes()[0].rfind("Database Error: ", 0), 0u) << boxes()[0];
    EXPECT_GT(boxes()[0].size(), std::string("Database Error: ").size()) << "the database's reason is shown";
    // The damaged-lines text belongs to lines that the grid itself could not keep. Showing it for
    // a database failure would send the user to the wrong cause.
    EXPECT_EQ(boxes()[0].find(vokString(kDamagedLinesText).toUtf8()), std::string::npos) << "the lines were whole";
    EXPECT_EQ(gridColumn(panel.getGrid(), u"scancode"), (std::vector<std::string> { "012345678905", "036000291452" }));
    EXPECT_EQ(panel.getGrid().isModified(), 1);
    // The number stays blank after the failure, so the next save still counts as the first save of
    // a new invoice.
    EXPECT_EQ(panel.invoiceNumber.toUtf8(), "");
    EXPECT_TRUE(enabled(panel, Panel::kSaveCommand));
    EXPECT_EQ(columnOf(db(), u"invoice_header", u"identityinvoiceno").size(), 0u);
    EXPECT_EQ(columnOf(db(), u"invoice_detail", u"identityinvoiceno").size(), 0u);
    EXPECT_EQ(stock(u"1"), "10");

    // The same lines save once the database takes writes again.
    EXPECT_EQ(panel.saveInvoice(), 1);
    const std::string saved = panel.invoiceNumber.toUtf8();
    EXPECT_EQ(storedLines(std::u16string(saved.begin(), saved.end())).size(), 2u);
    // Stock is taken once, 10 - 2 = 8, although two saves were tried.
    EXPECT_EQ(stock(u"1"), "8");
}

TEST_P(InvoicePanelTest, ALineWhoseItemCannotBeReadIsNotAdded)
{
    REQUIRE_INVOICE_DATABASE();
    Panel panel;
    panel.newInvoice(u"5");
    // Refuses the first look-up that follows, which is the read of the item in the inventory
    // table. Setting 0 afterwards turns the refusal off again, and lookUpRefused() confirms that
    // it was really met.
    m_database->refuseLookUp(1);
    EXPECT_EQ(panel.addLine(u"1", u"2", u"4.99", u"0"), 0);
    m_database->refuseLookUp(0);
    EXPECT_TRUE(m_database->lookUpRefused());
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Database Error: The item could not be read.\n\nTable inventory cannot be read." }));
    EXPECT_EQ(panel.getGrid().getRowCount(), 0);
}

// The lines live in the grid's scratch file: whichever write fails while a line goes in, the save
// then stores the line as a clean save does, or refuses with the box and stores nothing.
TEST_P(InvoicePanelTest, LinesTheScreenCouldNotKeepAreNotSaved)
{
    REQUIRE_INVOICE_DATABASE();
    auto linesOf = [this](Panel& panel) { return storedLines(std::u16string(panel.invoiceNumber.getBuffer())); };
    // The stored line of a run without a fault is the yardstick: a later save that reports success
    // must store exactly this text, not a line with a lost value.
    std::vector<std::string> clean;
    {
        Panel panel;
        panel.newInvoice(u"5");
        ASSERT_EQ(panel.addLine(u"1", u"2", u"4.99", u"0"), 1);
        ASSERT_EQ(panel.saveInvoice(), 1);
        clean = linesOf(panel);
        ASSERT_EQ(clean.size(), 1u);
    }
    int refused = 0;
    // Each round fails one write further into addLine. The loop ends through the break below once
    // addLine makes fewer writes than the round's number; 200 is just an upper bound.
    for (int write = 1; write < 200; ++write) {
        SCOPED_TRACE("write " + std::to_string(write));
        // Rounds that save successfully leave their rows and boxes behind, so both counts are
        // taken anew and the checks compare against them.
        const std::size_t stored = columnOf(db(), u"invoice_detail", u"identityinvoiceno").size();
        const std::size_t before = boxes().size();
        Panel panel;
        panel.newInvoice(u"5");
        plat::FaultFileDriver faults(plat::fileDriver());
        int added = 0;
        {
            // The faulty driver is in place for addLine alone. The save, the checks and the rest
            // of the round run on the normal driver.
            plat::ScopedFileDriver guard(faults);
            // Write number `write` fails a single time and the later ones go through, so a loss
            // early in the line has to be remembered until Save.
            faults.arm({ plat::FaultOperations::Write, write, plat::FaultKind::Fail, plat::FaultPersistence::Once });
            added = panel.addLine(u"1", u"2", u"4.99", u"0");
            faults.disarm();
        }
        // No fault was met, so the earlier rounds have already covered the writes of addLine.
        if (faults.injectedCount() == 0)
            break;
        // The line was refused and left no row, so there is nothing that could be saved wrongly. A
        // row that stayed although addLine failed goes on to the save.
        if (added != 1 && panel.getGrid().getRowCount() == 0)
            continue;
        if (panel.saveInvoice() == 1) {
            EXPECT_EQ(linesOf(panel), clean);
            continue;
        }
        ++refused;
        const std::vector<std::string> all = boxes();
        // Cuts off the boxes of earlier rounds; the refusal must show exactly one box, with the
        // damaged-lines text.
        const std::vector<std::string> shown(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        EXPECT_EQ(shown, (std::vector<std::string> { std::string("Database Error: ") + vokString(kDamagedLinesText).toUtf8() }));
        EXPECT_EQ(columnOf(db(), u"invoice_detail", u"identityinvoiceno").size(), stored);
        // Emptied, the grid takes lines again.
        panel.newInvoice(u"5");
        ASSERT_EQ(panel.addLine(u"1", u"2", u"4.99", u"0"), 1);
        // Starting a new invoice clears the damage mark together with the rows. If it stayed, one
        // failed write would block saves until the panel was built again.
        EXPECT_EQ(panel.getGrid().rowsDamaged(), 0);
    }
    // Without this check the test would pass even if no round ever reached the refusal.
    EXPECT_GT(refused, 0) << "a write of a line's value failed";
}

// A figure typed key by key into a line's cell that the line cannot hold is named at Save, and
// no invoice is written.
TEST_P(InvoicePanelTest, ALineFigureTypedIntoItsCellThatTheLineCannotHoldIsNamed)
{
    REQUIRE_INVOICE_DATABASE();
    struct Case {
        const char16_t* field;
        std::u16string typed;
        std::string box;
    };
    // The three figures fail for different reasons: the quantity lies above 999999, the price lies
    // below zero, and 3.4.9 is not a number. The box names the column together with the item's
    // description, so the user can find the line.
    const Case cases[] = {
        { u"quantity", u"12345678901234567890",
            "The field \"Quantity of Wiper fluid\" takes a quantity from -999999 to 999999, with at most four decimals." },
        { u"unitprice", u"-1.99",
            "The field \"Unit Price of Wiper fluid\" takes an amount of money from 0.0000 to 99999.0000, with at most four "
            "decimals." },
        { u"unitprice", u"3.4.9",
            "The field \"Unit Price of Wiper fluid\" takes an amount of money from 0.0000 to 99999.0000, with at most four "
            "decimals." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vokString(c.typed.c_str()).toUtf8());
        m_boxes.clear();
        Panel panel;
        panel.newInvoice(u"5");
        ASSERT_EQ(panel.addLine(u"2", u"1", u"3.49", u"0"), 1);
        setup_test::PanelHost host(panel);
        // Starts at -1, a value that the checks below do not accept, so a save step that never ran
        // cannot pass for a refused save.
        int saved = -1;
        // Click, typing and save are three queued steps, so the window handles the input of one
        // before the next begins. The save then meets the text as a user leaves it, typed into the
        // cell and not set through setCellValue.
        m_driver.whenIdle([&] { clickCell(m_driver, panel.getGrid(), 0, c.field); });
        m_driver.whenIdle([&] { m_driver.typeText(c.typed); });
        m_driver.whenIdle([&] {
            saved = panel.saveInvoice();
            (void)host.closeWindow();
        });
        (void)host.showModal(nullptr);
        EXPECT_EQ(saved, 0);
        EXPECT_EQ(boxes(), (std::vector<std::string> { "Invalid entry: " + c.box }));
        EXPECT_EQ(columnOf(db(), u"invoice_header", u"identityinvoiceno").size(), 0u) << "no invoice is written";
        EXPECT_EQ(stock(u"2"), "4");
    }
}

// The counterpart of the failed save: the invoice has to stay on screen, active and able to be
// voided again, and its stock must not come back halfway.
TEST_P(InvoicePanelTest, AFailedVoidKeepsTheInvoiceAndItsStock)
{
    REQUIRE_INVOICE_DATABASE();
    Panel panel;
    panel.newInvoice(u"5");
    ASSERT_EQ(panel.addLine(u"1", u"2", u"4.99", u"0"), 1);
    ASSERT_EQ(panel.saveInvoice(), 1);
    const std::string number = panel.invoiceNumber.toUtf8();
    m_boxes.clear();
    m_boxes.pushAnswer(plat::IDYES);
    {
        setup_test::WriteFault fault(*m_database, "invoice_detail");
        EXPECT_EQ(panel.voidInvoice(), 0);
    }
    // The first box is the confirmation, answered with Yes; the second is the error.
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].rfind("Database Error: ", 0), 0u) << boxes()[1];
    EXPECT_EQ(panel.invoiceNumber.toUtf8(), number);
    EXPECT_EQ(panel.getGrid().getRowCount(), 1);
    EXPECT_TRUE(enabled(panel, Panel::kVoidOrderCommand));
    EXPECT_EQ(valueOf(db(), u"invoice_header", u"identityinvoiceno", std::u16string(number.begin(), number.end()), u"isActive"), "Y");
    // Still 10 - 2 = 8: the quantity that the void wanted to give back was not booked.
    EXPECT_EQ(stock(u"1"), "8");
}

// The addresses of the blocks and the customer's balance are one unit with the invoice: for k =
// 1, 2, ... the k-th look-up of a save or a void cannot be made, and each run either stores all
// of it (the invoice, its stock, both addresses, the balance) or none of it, shows the reason,
// and the next try does what a run without a refusal does.
TEST_P(InvoicePanelTest, TheAddressesAndTheBalanceAreOneUnitWithTheInvoice)
{
    REQUIRE_INVOICE_DATABASE();
    // Puts the tables and both key counters back to their start. The counters matter because
    // invoice and address numbers are part of the compared state; with counters running on, no two
    // runs would match.
    auto reset = [&] {
        for (const char16_t* table : { u"invoice_header", u"invoice_detail", u"addresses" })
            EXPECT_TRUE(emptyTable(db(), table));
        EXPECT_TRUE(setColumn(db(), u"identitykeys", u"keyname", u"IDENTITYINVOICENO", u"keyvalue", u"0"));
        EXPECT_TRUE(setColumn(db(), u"identitykeys", u"keyname", u"IDENTITYADDRESSNO", u"keyvalue", u"0"));
        EXPECT_TRUE(setColumn(db(), u"customers", u"identitycustomerno", u"5", u"customerbalance", u"0.00"));
        EXPECT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"1", u"currentinventory", u"10"));
    };
    // One flat list of the data that a save or void touches. Each table's rows are sorted on their
    // own and the parts keep a fixed order, so two lists are equal exactly when these columns are.
    // The key counters are included, so an undone run must not use up a number either.
    auto tables = [&] {
        std::vector<std::string> state = sorted(rowsOf(db(), u"invoice_header", nullptr, {}, { u"identityinvoiceno", u"invoiceTotal", u"isActive" }));
        for (const std::vector<std::string>& part :
            { sorted(rowsOf(db(), u"invoice_detail", nullptr, {}, { u"identityinvoiceno", u"quantity", u"isActive" })),
                sorted(rowsOf(db(), u"addresses", nullptr, {}, { u"identityaddressno", u"addresstype", u"address" })),
                std::vector<std::string> { valueOf(db(), u"customers", u"identitycustomerno", u"5", u"customerbalance"), stock(u"1"),
                    valueOf(db(), u"identitykeys", u"keyname", u"IDENTITYADDRESSNO", u"keyvalue"),
                    valueOf(db(), u"identitykeys", u"keyname", u"IDENTITYINVOICENO", u"keyvalue") } })
            state.insert(state.end(), part.begin(), part.end());
        return state;
    };
    struct Scenario {
        const char* name;
        bool savedFirst;
        std::function<int(Panel&)> run;
    };
    const Scenario scenarios[] = {
        { "a save", false, [](Panel& panel) { return panel.saveInvoice(); } },
        { "a void", true,
            [this](Panel& panel) {
                // Pushed on each call, since the scenario runs many times and each confirmation
                // takes one answer.
                m_boxes.pushAnswer(plat::IDYES);
                return panel.voidInvoice();
            } },
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        // The reset has to come before newInvoice, which reads the customer. A void first needs a
        // stored invoice, hence the extra save. The boxes are cleared last, so what is found later
        // comes from the run under test.
        auto prepared = [&](Panel& panel) {
            reset();
            panel.newInvoice(u"5");
            EXPECT_EQ(panel.addLine(u"1", u"2", u"4.99", u"0"), 1);
            if (scenario.savedFirst) {
                EXPECT_EQ(panel.saveInvoice(), 1);
            }
            m_boxes.clear();
        };
        std::vector<std::string> before;
        std::vector<std::string> done;
        {
            Panel panel;
            prepared(panel);
            before = tables();
            ASSERT_EQ(scenario.run(panel), 1) << testing::PrintToString(boxes());
            done = tables();
            // If the run changed nothing, "all of it" and "none of it" would look the same and the
            // comparisons below would prove nothing.
            ASSERT_NE(done, before);
        }
        int failures = failedRunsUnderRefusals(*m_database, [&](const WorkWrap& wrap) {
            Panel panel;
            prepared(panel);
            // The preparation stays outside wrap and the scenario alone runs inside it, so the
            // refused look-up falls into the save or void itself.
            if (wrap([&] { return scenario.run(panel); }) == 1) {
                // A run may report success under a refusal, but then its result has to be
                // complete. The returned false tells the caller that this run did not fail.
                EXPECT_EQ(tables(), done);
                return false;
            }
            EXPECT_EQ(tables(), before) << "no part of it is stored";
            EXPECT_FALSE(boxes().empty());
            if (!boxes().empty()) {
                EXPECT_EQ(boxes().back().rfind("Database Error: ", 0), 0u) << boxes().back();
                EXPECT_NE(boxes().back().find("cannot be read"), std::string::npos) << boxes().back();
            }
            // Repeats the work on the same panel, without a new preparation: the failed run must
            // leave the screen in a state from which the save or void can simply be tried again.
            EXPECT_EQ(scenario.run(panel), 1) << "the next try goes through";
            EXPECT_EQ(tables(), done);
            return true;
        });
        EXPECT_GT(failures, 2) << "the refusals reached the addresses and the balance";
    }
}

// On the server a refused address or balance takes the invoice back with it, and the box says
// why.
TEST_P(InvoicePanelTest, AnAddressOrBalanceTheServerRefusesTakesTheInvoiceBack)
{
    REQUIRE_INVOICE_DATABASE();
    if (GetParam() == Engine::File)
        GTEST_SKIP() << "the file engine's look-ups are refused one by one above";
    // The second round needs no clean-up, because a save that was taken back leaves empty tables
    // and a stock of 10.
    for (const char* table : { "addresses", "customers" }) {
        SCOPED_TRACE(table);
        Panel panel;
        panel.newInvoice(u"5");
        ASSERT_EQ(panel.addLine(u"1", u"2", u"4.99", u"0"), 1);
        m_boxes.clear();
        {
            setup_test::WriteFault fault(*m_database, table);
            EXPECT_EQ(panel.saveInvoice(), 0);
        }
        ASSERT_EQ(boxes().size(), 1u);
        // The words come from the refusing database and must reach the user, not just a general
        // message that the save failed.
        EXPECT_NE(boxes()[0].find("writes to this table are refused"), std::string::npos) << boxes()[0];
        EXPECT_TRUE(columnOf(db(), u"invoice_header", u"identityinvoiceno").empty());
        EXPECT_TRUE(columnOf(db(), u"invoice_detail", u"identityinvoiceno").empty());
        EXPECT_TRUE(columnOf(db(), u"addresses", u"identityaddressno").empty());
        EXPECT_EQ(stock(u"1"), "10");
        EXPECT_EQ(panel.getGrid().isModified(), 1);
    }
}

TEST_P(InvoicePanelTest, AnInvoiceVoidedElsewhereIsRefusedWithItsLinesKeptOnScreen)
{
    REQUIRE_INVOICE_DATABASE();
    Panel panel;
    // Keeps the saved invoice editable, so that a line can be added after the void.
    panel.setShippingMode(1);
    panel.newInvoice(u"5");
    ASSERT_EQ(panel.addLine(u"1", u"2", u"4.99", u"0"), 1);
    ASSERT_EQ(panel.saveInvoice(), 1);
    vokString number = panel.invoiceNumber;
    // Voids the rows past the panel, which still shows the invoice as active. The panel can learn
    // of it just from the database when it saves.
    ASSERT_EQ(voidInvoiceRows(number), 1);
    ASSERT_EQ(panel.addLine(u"2", u"1", u"3.49", u"0"), 1);
    m_boxes.clear();
    EXPECT_EQ(panel.saveInvoice(), 0);
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Database Error: Invoice " + number.toUtf8() + " has been voided; it cannot be saved." }));
    EXPECT_EQ(gridColumn(panel.getGrid(), u"scancode"), (std::vector<std::string> { "012345678905", "036000291452" }));
    EXPECT_EQ(panel.getGrid().isModified(), 1);
    EXPECT_EQ(valueOf(db(), u"invoice_header", u"identityinvoiceno", number.getBuffer(), u"isActive"), "N");
    EXPECT_EQ(columnOf(db(), u"invoice_header", u"identityinvoiceno").size(), 1u);
    // The void gave the two units back, 8 + 2 = 10. A save that went through would have taken
    // stock for item 1 or item 2 again.
    EXPECT_EQ(stock(u"1"), "10");
    EXPECT_EQ(stock(u"2"), "4");
}

// An invoice without lines is stopped before a header is written, so no empty invoice appears in
// the table.
TEST_P(InvoicePanelTest, ABlankNewInvoiceIsNotSaved)
{
    REQUIRE_INVOICE_DATABASE();
    Panel panel;
    panel.newInvoice(u"5");
    EXPECT_EQ(panel.saveInvoice(), 0);
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Blank invoice cannot be saved.: Invoice does not contain any items." }));
    EXPECT_EQ(columnOf(db(), u"invoice_header", u"identityinvoiceno").size(), 0u);
}

TEST_P(InvoicePanelTest, ClearAsksAboutEditedLinesAndLeavesTheScreenIdle)
{
    REQUIRE_INVOICE_DATABASE();
    struct Case {
        const char* name;
        int doneMode;
        int answer;
        int rowsAfter;
        const char* clearText;
        bool clearEnabled;
    };
    // Clear ends in one of three states: unchanged after No, ready to close as Done, or disabled
    // because an idle screen has nothing to clear. Done mode decides between the last two.
    const Case cases[] = {
        { "No keeps the lines", 1, plat::IDNO, 1, "LBL_Clear_Screen", true },
        { "Yes in done mode turns Clear into Done", 1, plat::IDYES, 0, "LBL_Done", true },
        { "Yes without done mode disables Clear", 0, plat::IDYES, 0, "LBL_Clear_Screen", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        Panel panel;
        panel.setDoneMode(c.doneMode);
        // Done mode alone does not turn Clear into an enabled Done button; that happens when a
        // screen in use is cleared.
        EXPECT_FALSE(enabled(panel, Panel::kClearCommand)) << "idle after construction";
        panel.newInvoice(u"5");
        ASSERT_EQ(panel.addLine(u"2", u"1", u"3.49", u"0"), 1);
        m_boxes.pushAnswer(c.answer);
        panel.getButton(Panel::kClearCommand).fireAction();
        EXPECT_EQ(boxes(), (std::vector<std::string> { "Cancel Confirmation: Are you sure you want to disregard the current changes?" }));
        EXPECT_EQ(panel.getGrid().getRowCount(), c.rowsAfter);
        EXPECT_EQ(panel.getButton(Panel::kClearCommand).getText().toUtf8(), c.clearText);
        EXPECT_EQ(enabled(panel, Panel::kClearCommand), c.clearEnabled);
    }
}

// Covers what shipping mode switches on: three more tabs, the Add Shipping button, a shipped
// quantity of its own, and a single shipping line whose charge is edited through a number prompt.
TEST_P(InvoicePanelTest, ShippingModeShowsTheShippingPartsAndTheShippingLine)
{
    REQUIRE_INVOICE_DATABASE();
    Panel panel;
    auto visibleTabs = [&] {
        std::vector<std::string> tabs;
        vokTabBar& bar = panel.getTabPane().getTabBar();
        for (int index = 0; index < bar.getTabCount(); ++index) {
            if (bar.getTab(index).visible)
                tabs.push_back(bar.getTab(index).label.toUtf8());
        }
        return tabs;
    };
    EXPECT_EQ(visibleTabs(), (std::vector<std::string> { "Order", "Customer" }));
    EXPECT_FALSE(panel.getButton(Panel::kAddShippingCommand).isVisible());
    panel.setShippingMode(1);
    EXPECT_EQ(visibleTabs(), (std::vector<std::string> { "Order", "Customer", "Shipping Info", "Bill-To", "Ship-To" }));
    EXPECT_TRUE(panel.getButton(Panel::kAddShippingCommand).isVisible());

    EXPECT_EQ(panel.addShippingLine(), 0) << "disabled while idle";
    panel.newInvoice(u"5");
    ASSERT_EQ(panel.addLine(u"1", u"2", u"4.99", u"0"), 1);
    // In this mode a new line counts as not shipped yet, so the value is 0, whereas without the
    // mode it equals the quantity.
    EXPECT_EQ(gridColumn(panel.getGrid(), u"shippedquantity"), (std::vector<std::string> { "0" }));
    EXPECT_EQ(panel.addShippingLine(), 1);
    // The shipping line that already exists makes the second call return 0, and the grid keeps two
    // rows.
    EXPECT_EQ(panel.addShippingLine(), 0) << "one shipping line per invoice";
    EXPECT_EQ(gridColumn(panel.getGrid(), u"scancode"), (std::vector<std::string> { "012345678905", "SHIPPING" }));
    int current = -1;
    ASSERT_EQ(panel.getGrid().getCurrentRow(current), 1);
    EXPECT_EQ(current, 1) << "the shipping line became current";

    // Editing the shipping line asks for the charge only.
    Panel* shown = &panel;
    runPanel(panel, [&] {
        // Written in lower case to show that the shipping line is recognised whatever the case of
        // its code. If it were not, the edit would open the item entry dialog, for which no answer
        // is queued.
        ASSERT_EQ(shown->getGrid().setCellValue(1, u"scancode", u"shipping"), 1);
        ASSERT_EQ(shown->getGrid().selectRow(1), 1);
        answerNumber(u"12.50");
        shown->editItem();
        EXPECT_EQ(gridColumn(shown->getGrid(), u"unitprice")[1], "12.50");
        // 2 x 4.99 = 9.98 plus the charge of 12.50 gives 22.48.
        EXPECT_EQ(labels(*shown)[0], "22.48");
    });
}

// Feeds the panel as the item selector does, with a quantity, price and discount per chosen
// button. The chosen price of 1.00 counts, not the 4.99 or 3.49 of the inventory.
TEST_P(InvoicePanelTest, ChosenItemsBecomeLinesAndTheInvoiceComesBack)
{
    REQUIRE_INVOICE_DATABASE();
    Panel panel;
    panel.newInvoice(u"5");
    panel.getButton(Panel::kAddMultipleItemsCommand).fireAction();
    EXPECT_EQ(panel.getCardPanel().getCurrentCardName().toUtf8(), "ItemSelectionView");
    // Item 9 is not in the inventory. It still becomes a line, with a blank description and
    // without tax.
    for (const char16_t* item : { u"1", u"2", u"9" }) {
        vokPOSItemButton chosen;
        chosen.itemNo = item;
        chosen.quantity = u"2";
        chosen.price = u"1.00";
        chosen.discountPercent = u"50";
        panel.itemChosen(chosen);
    }
    panel.choosingFinished();
    EXPECT_EQ(panel.getCardPanel().getCurrentCardName().toUtf8(), "InvoiceView");
    EXPECT_EQ(gridColumn(panel.getGrid(), u"itemdescription"), (std::vector<std::string> { "Motor oil", "Wiper fluid", "" }));
    // Item 1: 2.00 gross less 50 % is 1.00, plus 8.25 % of the gross, 0.165, gives 1.165, shown as
    // 1.17. Tax on the discounted amount would give 1.08. The other two carry no tax and come to
    // 1.00.
    EXPECT_EQ(gridColumn(panel.getGrid(), u"itemtotal"), (std::vector<std::string> { "1.17", "1.00", "1.00" }));
}

// Rows marked inactive are listed as well, both for categories (4 is "N") and for items (2 is
// "N"), so the selector does not filter on that flag.
TEST_P(InvoicePanelTest, ItemSelectorListsCategoriesAndTheirItems)
{
    REQUIRE_INVOICE_DATABASE();
    ASSERT_TRUE(addRow(db(), u"categories", { { u"identitycategoryno", u"4" }, { u"categoryname", u"Oil" }, { u"picturefilename", u"oil.gif" }, { u"isActive", u"N" } }));
    ASSERT_TRUE(addRow(db(), u"categories", { { u"identitycategoryno", u"6" }, { u"categoryname", u"Wash" }, { u"isActive", u"Y" } }));
    ASSERT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"1", u"identitycategoryno", u"4"));
    ASSERT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"2", u"identitycategoryno", u"4"));
    ASSERT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"2", u"isActive", u"N"));
    Shared_ItemSelector selector;
    std::vector<vokPOSCategoryButton> categories;
    selector.loadCategories(categories);
    std::vector<std::string> listed;
    for (const vokPOSCategoryButton& category : categories)
        listed.push_back(category.categoryNo.toUtf8() + "|" + category.name.toUtf8() + "|" + category.pictureFile.toUtf8());
    const std::string images = theApplication.getImagesDirectory().toUtf8();
    // The picture name is appended to the image directory with a backslash. A category without a
    // picture therefore gives the directory and the backslash alone.
    EXPECT_EQ(sorted(listed), (std::vector<std::string> { "4|Oil|" + images + "\\oil.gif", "6|Wash|" + images + "\\" }));

    std::vector<vokPOSItemButton> items;
    selector.loadItems(u"4", items);
    std::vector<std::string> shown;
    for (const vokPOSItemButton& item : items)
        shown.push_back(item.itemNo.toUtf8() + "|" + item.scanCode.toUtf8() + "|" + item.price.toUtf8() + "|"
            + vokString(item.taxRate, 2).toUtf8() + "|" + std::to_string(item.thirdFlag) + "|" + item.quantity.toUtf8());
    // The text ends in a bar because a loaded item has no quantity yet. The tax rate is a number
    // here, formatted with two decimals for the comparison.
    EXPECT_EQ(sorted(shown), (std::vector<std::string> { "1|012345678905|4.99|8.25|1|", "2|036000291452|3.49|0.00|1|" }));
    // The vector still holds the two items of category 4. Category 6 has none, so the list must be
    // emptied by the load and not merely added to.
    selector.loadItems(u"6", items);
    EXPECT_TRUE(items.empty());
}

// Prints a saved invoice through the preview dialog and searches the captured text for the
// company, customer and sum fields, without fixing their layout.
TEST_P(InvoicePanelTest, TheInvoicePrintsThroughTheFilePrinter)
{
    REQUIRE_INVOICE_DATABASE();
    ASSERT_TRUE(addRow(db(), u"companyprofile",
        { { u"companyname", u"Hillside Fuel" }, { u"companyaddress", u"200 Route 9" }, { u"companycity", u"Albany" },
            { u"companystate", u"NY" }, { u"companyzipcode", u"12207" }, { u"companytelephone", u"5185550123" } }));
    Panel panel;
    PrintFolder folder;
    runPanel(panel, [&] {
        // No invoice has been started and no preview step is queued, so a preview opened here
        // would have nobody to close it.
        panel.printInvoice();
        EXPECT_EQ(topWindow<vokMasterDetailReportDialog>(), nullptr) << "an empty invoice prints nothing";
        panel.newInvoice(u"5");
        ASSERT_EQ(panel.addLine(u"1", u"2", u"4.99", u"0"), 1);
        ASSERT_EQ(panel.saveInvoice(), 1);
        // Stands ready for the preview that the Print button opens: it prints, then closes the
        // preview so that fireAction can return.
        then<vokMasterDetailReportDialog>([](vokMasterDetailReportDialog& preview) {
            preview.getPrintButton().fireAction();
            (void)preview.closeWindow();
        });
        panel.getButton(Panel::kPrintOrderCommand).fireAction();
    });
    const std::string text = folder.text();
    ASSERT_FALSE(text.empty()) << "nothing was printed";
    const std::string number = panel.invoiceNumber.toUtf8();
    // The sums are those of 2 x 4.99 = 9.98 with 0.8234 tax, shown as 0.82 and 10.80. Of the
    // telephone number just the opening bracket of its formatted form is checked.
    for (const std::string& expected : std::vector<std::string> { "INVOICE No: " + number, std::string("DATE:"), formatDisplayDate(getTodayDate()).toUtf8(),
             std::string("COMPANY"), std::string("Hillside Fuel"), std::string("SOLD TO"), std::string("Smith Hauling"),
             std::string("1 Main St"), std::string("Tulsa, OK 74103"), std::string("Albany, NY 12207"), std::string("Phone: ("),
             std::string("QTY"), std::string("UNITPRICE"), std::string("Motor oil"), std::string("Subtotal:"), std::string("9.98"),
             std::string("Tax:"), std::string("0.82"), std::string("Total:"), std::string("10.80"), std::string("Paid:"),
             std::string("Thank you for your business!") }) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " is missing from\n" << text;
    }
}

// A payment must refer to what is stored, so postPayment saves edited lines first and goes no
// further when that save fails.
TEST_P(InvoicePanelTest, PostPaymentSavesEditsFirstAndShowsTheNewPaidTotal)
{
    REQUIRE_INVOICE_DATABASE();
    Panel panel;
    // Lets the lines be edited after the first save, which the rest of the test depends on.
    panel.setShippingMode(1);
    runPanel(panel, [&] {
        EXPECT_EQ(panel.postPayment(), 0) << "no order number";
        EXPECT_EQ(panel.showPostedPayments(), 0);
        panel.newInvoice(u"5");
        ASSERT_EQ(panel.addLine(u"1", u"2", u"5.00", u"0"), 1);
        ASSERT_EQ(panel.saveInvoice(), 1);
        const vokString number = panel.invoiceNumber;
        ASSERT_EQ(panel.loadInvoice(number), 1);

        SCOPED_TRACE("edited lines whose save fails open no payment dialog");
        ASSERT_EQ(panel.getGrid().setCellValue(0, u"quantity", u"3"), 1);
        m_boxes.clear();
        {
            setup_test::WriteFault fault(*m_database, "invoice_detail");
            // No payment step is queued at this point; the return value of 0 and the missing
            // dialog both show that the failed save ended the call.
            EXPECT_EQ(panel.postPayment(), 0);
        }
        EXPECT_EQ(topWindow<Shared_Payment>(), nullptr);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].rfind("Database Error: ", 0), 0u) << boxes()[0];
        EXPECT_EQ(panel.getGrid().isModified(), 1) << "the edit is still there";

        SCOPED_TRACE("the save goes through, then the payment is posted");
        m_boxes.clear();
        then<Shared_Payment>([](Shared_Payment& payment) {
            EXPECT_EQ(payment.getInvoiceField().getText().toUtf8(), "1");
            payment.getAmountField().setText(u"4");
            payment.getButton(Shared_Payment::kSaveCommand).fireAction();
        });
        // Answers the question about printing that follows the payment. The edits themselves are
        // saved without asking, as the single box checked below shows.
        m_boxes.pushAnswer(plat::IDNO);
        EXPECT_EQ(panel.postPayment(), 1);
        EXPECT_EQ(panel.getGrid().isModified(), 0);
        EXPECT_EQ(gridColumn(panel.getGrid(), u"quantity"), (std::vector<std::string> { "3" }));
        EXPECT_EQ(panel.getHeaderBlock().getPaidTotal().toUtf8(), "4.00");
        // The edited quantity is part of the stored total: 3 x 5.00 = 15.00 plus 1.2375 tax is
        // 16.2375, shown as 16.24.
        EXPECT_EQ(panel.getHeaderBlock().getOrderTotal().toUtf8(), "16.24");
        EXPECT_EQ(boxes(), (std::vector<std::string> { "Confirm Printing: Would you like to print the invoice?" }));

        SCOPED_TRACE("Posted Payments opens the report of the invoice on screen");
        std::vector<std::string> reported;
        // Stands in for the report window and records which invoice it was asked for.
        setInvoicePaymentsReportOpener([&](vokWindow* parent, const vokString& invoice) {
            EXPECT_NE(parent, nullptr);
            reported.push_back(invoice.toUtf8());
        });
        panel.getButton(Panel::kPostedPaymentsCommand).fireAction();
        // The opener is set through a free function and outlives this test, while it refers to the
        // local list. It has to be taken out again before the list goes away.
        setInvoicePaymentsReportOpener(nullptr);
        EXPECT_EQ(reported, (std::vector<std::string> { number.toUtf8() }));
        EXPECT_EQ(panel.showPostedPayments(), 0) << "nothing to open without the report";
    });
}

// Runs through edit, double click, delete and typing, first on an open invoice and then on a saved
// one. In both halves the action applies to the current line, so rows are selected explicitly
// before each attempt.
TEST_P(InvoicePanelTest, EditAndDeleteWorkOnTheCurrentLineOnlyWhileEditable)
{
    REQUIRE_INVOICE_DATABASE();
    Panel panel;
    runPanel(panel, [&] {
        panel.newInvoice(u"5");
        // Cancelling the sales agent chooser gives the logged-in employee.
        then<Shared_SearchDialog>([](Shared_SearchDialog& agents) { agents.getCancelButton().fireAction(); });
        ASSERT_EQ(panel.addLine(u"3", u"1", u"20.00", u"0"), 1);
        ASSERT_EQ(panel.addLine(u"2", u"2", u"3.49", u"0"), 1);
        // Cancelling the agent chooser does not cancel the line: addLine still gives 1 and the
        // line gets employee 7. The second item is not commissionable and stays blank.
        EXPECT_EQ(gridColumn(panel.getGrid(), u"identityemployeeno"), (std::vector<std::string> { "7", "" }));

        SCOPED_TRACE("the item entry dialog shows the line and changes it");
        ASSERT_EQ(panel.getGrid().selectRow(1), 1);
        then<Shared_InvoiceItemEntry>([](Shared_InvoiceItemEntry& entry) {
            EXPECT_EQ(entry.getSkuField().getText().toUtf8(), "036000291452");
            EXPECT_EQ(entry.getQuantityField().getText().toUtf8(), "2");
            entry.getQuantityField().setText(u"5");
            entry.getAddToInvoiceButton().fireAction();
        });
        // A double click is known by the grid's id as its source and a click count of 2. The event
        // is used again after the save, where it must do nothing.
        MouseEvent twice;
        twice.sourceId = panel.getGrid().getId();
        twice.clickCount = 2;
        panel.mouseClicked(twice);
        EXPECT_EQ(gridColumn(panel.getGrid(), u"quantity"), (std::vector<std::string> { "1", "5" }));
        // 5 x 3.49 = 17.45, so the change made in the dialog also recalculated the line.
        EXPECT_EQ(gridColumn(panel.getGrid(), u"itemtotal")[1], "17.45");
        then<Shared_InvoiceItemEntry>([](Shared_InvoiceItemEntry& entry) { entry.getCancelButton().fireAction(); });
        panel.editItem();
        EXPECT_EQ(gridColumn(panel.getGrid(), u"quantity"), (std::vector<std::string> { "1", "5" }));

        SCOPED_TRACE("delete asks first");
        struct Delete {
            int answer;
            std::vector<std::string> left;
        };
        // No comes first because Yes removes the row on which both cases work.
        for (const Delete& step : { Delete { plat::IDNO, { "075678164125", "036000291452" } }, Delete { plat::IDYES, { "075678164125" } } }) {
            m_boxes.clear();
            m_boxes.pushAnswer(step.answer);
            ASSERT_EQ(panel.getGrid().selectRow(1), 1);
            panel.getButton(Panel::kDeleteItemCommand).fireAction();
            EXPECT_EQ(boxes(), (std::vector<std::string> { "Delete Confirmation: Are you sure you want to delete the selected item?" }));
            EXPECT_EQ(gridColumn(panel.getGrid(), u"scancode"), step.left);
        }
        // What is left is one service at 20.00 without tax.
        EXPECT_EQ(labels(panel)[3], "20.00");

        // A digit typed into the Quantity cell: it replaces the selected text while editable, and
        // is ignored once read only.
        auto typeIntoQuantity = [&] {
            panel.getGrid().setCurrentCell(0, 2);
            KeyEvent typed;
            typed.key = '7';
            panel.getGrid().charTyped(typed);
            return gridColumn(panel.getGrid(), u"quantity")[0];
        };
        // The result is "7" and not "17": the digit took the place of the old 1.
        EXPECT_EQ(typeIntoQuantity(), "7");
        // Puts the quantity back to 1, the value that the read-only check after the save expects
        // to find unchanged.
        ASSERT_EQ(panel.getGrid().setCellValue(0, u"quantity", u"1"), 1);

        SCOPED_TRACE("a saved invoice is read only: a double click edits nothing, nor does typing");
        ASSERT_EQ(panel.saveInvoice(), 1);
        EXPECT_EQ(typeIntoQuantity(), "1");
        EXPECT_EQ(panel.getGrid().isModified(), 0) << "no save question can follow";
        ASSERT_EQ(panel.getGrid().selectRow(0), 1);
        panel.mouseClicked(twice);
        EXPECT_EQ(topWindow<Shared_InvoiceItemEntry>(), nullptr);
        m_boxes.clear();
        // No answer is queued, since a read-only invoice must not even ask whether to delete.
        panel.deleteItem();
        EXPECT_TRUE(boxes().empty());
        EXPECT_EQ(panel.getGrid().getRowCount(), 1);
    });
}

TEST_P(InvoicePanelTest, ViewOrderAsksOnceAboutEditedLines)
{
    REQUIRE_INVOICE_DATABASE();
    Panel panel;
    panel.setShippingMode(1);
    runPanel(panel, [&] {
        panel.newInvoice(u"5");
        ASSERT_EQ(panel.addLine(u"2", u"1", u"3.49", u"0"), 1);
        ASSERT_EQ(panel.saveInvoice(), 1);
        // Copied, because newInvoice gives the panel another state before the number is used
        // again.
        const vokString first = panel.invoiceNumber;
        panel.newInvoice(u"5");
        ASSERT_EQ(panel.addLine(u"1", u"1", u"4.99", u"0"), 1);
        m_boxes.clear();
        // No means that the new invoice is given up, not that viewing is cancelled: the chooser
        // still opens and the chosen invoice replaces the lines.
        m_boxes.pushAnswer(plat::IDNO);
        then<Shared_SearchDialog>([first](Shared_SearchDialog& invoices) {
            ASSERT_EQ(invoices.getGrid().findRow(u"identityinvoiceno", first, 1), 1);
            invoices.getOkButton().fireAction();
        });
        panel.viewOrder();
        // Exactly one question. Loading the chosen invoice must not ask a second time about the
        // lines already given up.
        EXPECT_EQ(boxes(), (std::vector<std::string> { "Save Confirmation: Would you like to save the changes you have made to the current invoice?" }));
        EXPECT_EQ(panel.invoiceNumber.toUtf8(), first.toUtf8());
        EXPECT_EQ(gridColumn(panel.getGrid(), u"scancode"), (std::vector<std::string> { "036000291452" }));
        EXPECT_TRUE(enabled(panel, Panel::kSaveCommand)) << "viewed in shipping mode: editable";
        EXPECT_EQ(columnOf(db(), u"invoice_header", u"identityinvoiceno").size(), 1u) << "the unsaved invoice was dropped";
    });
}

// Guards against an invoice slipping to another customer when its own can no longer be looked up
// as active.
TEST_P(InvoicePanelTest, AnInvoiceOfAnInactiveCustomerStaysThatCustomers)
{
    REQUIRE_INVOICE_DATABASE();
    ASSERT_TRUE(addRow(db(), u"customers", { { u"identitycustomerno", u"6" }, { u"customername", u"Jones" }, { u"isActive", u"Y" } }));
    Panel panel;
    panel.setShippingMode(1);
    panel.newInvoice(u"6");
    ASSERT_EQ(panel.addLine(u"2", u"1", u"3.49", u"0"), 1);
    ASSERT_EQ(panel.saveInvoice(), 1);
    const vokString jones = panel.invoiceNumber;
    // Switched off after the save, since the invoice had to be created while the customer was
    // still active.
    ASSERT_TRUE(setColumn(db(), u"customers", u"identitycustomerno", u"6", u"isActive", u"N"));
    // Brings customer 5 onto the panel in between. If loading failed to replace the customer, the
    // later checks would find 5 or "Smith Hauling" instead of 6.
    panel.newInvoice(u"5");
    ASSERT_EQ(panel.addLine(u"2", u"1", u"3.49", u"0"), 1);
    ASSERT_EQ(panel.saveInvoice(), 1);

    ASSERT_EQ(panel.loadInvoice(jones), 1);
    EXPECT_EQ(panel.getCustomerBlock().getCustomerName().toUtf8(), "") << "an inactive customer shows only the number";
    EXPECT_EQ(panel.getCustomerBlock().getCustomerNo().toUtf8(), "6");
    EXPECT_EQ(panel.customerNumber.toUtf8(), "6");
    ASSERT_EQ(panel.getGrid().setCellValue(0, u"quantity", u"2"), 1);
    ASSERT_EQ(panel.saveInvoice(), 1);
    const std::string number = jones.toUtf8();
    // The edit above makes the save write the invoice again, and the header must still name
    // customer 6.
    EXPECT_EQ(valueOf(db(), u"invoice_header", u"identityinvoiceno", std::u16string(number.begin(), number.end()), u"identitycustomerno"), "6");
}

TEST_P(InvoicePanelTest, PrintingEditedLinesAsksToSaveAndAfterNoPrintsThemAsShown)
{
    REQUIRE_INVOICE_DATABASE();
    Panel panel;
    panel.setShippingMode(1);
    PrintFolder folder;
    runPanel(panel, [&] {
        panel.newInvoice(u"5");
        ASSERT_EQ(panel.addLine(u"1", u"2", u"4.99", u"0"), 1);
        ASSERT_EQ(panel.saveInvoice(), 1);
        ASSERT_EQ(panel.loadInvoice(panel.invoiceNumber), 1);
        // Changes the screen but not the table, so the print and the stored rows can be told
        // apart: 3 on screen, 2 stored.
        ASSERT_EQ(panel.getGrid().setCellValue(0, u"quantity", u"3"), 1);
        m_boxes.clear();
        m_boxes.pushAnswer(plat::IDNO);
        then<vokMasterDetailReportDialog>([](vokMasterDetailReportDialog& preview) {
            preview.getPrintButton().fireAction();
            (void)preview.closeWindow();
        });
        EXPECT_EQ(panel.printOrder(), 1);
        // The first box is the question answered with No; the second is the print folder's own
        // notice, which shows that printing went ahead.
        EXPECT_EQ(boxes(), (std::vector<std::string> { "Save Confirmation: Would you like to save the changes you have made to the current invoice?", folder.savedNotice() }));
        EXPECT_EQ(panel.getGrid().isModified(), 1) << "the edit is neither saved nor dropped";
    });
    // On paper 3 x 4.99 = 14.97 with 1.2350 tax as 1.24 come from the screen, while 10.80 is the
    // total saved for quantity 2, 9.98 + 0.82.
    const std::string text = folder.text();
    ASSERT_FALSE(text.empty()) << "nothing was printed";
    // The new subtotal and tax beside the stored total.
    for (const char* expected : { "14.97", "1.24", "10.80" })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " is missing from\n" << text;
    EXPECT_EQ(columnOf(db(), u"invoice_detail", u"quantity"), (std::vector<std::string> { "2" }));
}

// Runs the TEST_P cases of this fixture once for each engine, with engineName supplying the name
// suffix. GoogleTest ties tests and instantiation together by the fixture's name, so the test in
// the namespace block below is covered as well, although it comes later.
INSTANTIATE_TEST_SUITE_P(Engines, InvoicePanelTest, testing::ValuesIn(allEngines()), engineName);

}

namespace {

// Escape in the invoice window does nothing: the window and its line stay. Its close box asks
// before it drops a line not saved yet: No drops it with the window, Yes saves the invoice first.
TEST_P(InvoicePanelTest, EscapeKeepsTheInvoiceAndItsLineAndTheCloseBoxAsksBeforeDroppingIt)
{
    REQUIRE_INVOICE_DATABASE();
    // Both answers run in one test body. The Yes round leaves a stored line and each round leaves
    // a box, hence the two counts taken at the start of a round.
    for (int answer : { plat::IDNO, plat::IDYES }) {
        SCOPED_TRACE(answer == plat::IDYES ? "Yes" : "No");
        const std::size_t stored = columnOf(db(), u"invoice_detail", u"identityinvoiceno").size();
        const std::size_t boxesBefore = boxes().size();
        Shared_InvoiceDialog dialog(0);
        // The results are noted in variables and checked after showModal, when the dialog is
        // already closed. Their start values make the checks fail if the second step never ran.
        bool openAfterEscape = false;
        int linesAfterEscape = -1;
        then<Shared_InvoiceDialog>([&](Shared_InvoiceDialog& shown) {
            shown.getPanel().newInvoice(u"5");
            ASSERT_EQ(shown.getPanel().addLine(u"1", u"2", u"4.99", u"0"), 1);
            m_driver.pressKey(plat::VK_ESCAPE);
        });
        // A step of its own, so that the window has dealt with the Escape key before its state is
        // read. Done in the first step, the check could run ahead of the key.
        then<Shared_InvoiceDialog>([&](Shared_InvoiceDialog& shown) {
            openAfterEscape = !shown.isClosed();
            linesAfterEscape = shown.getPanel().getGrid().getRowCount();
            // Has to be waiting before the close request, because the question comes up while the
            // window is closing.
            m_boxes.pushAnswer(answer);
            m_driver.requestClose(shown.getHandle());
        });
        (void)dialog.showModal(nullptr);
        EXPECT_TRUE(openAfterEscape);
        EXPECT_EQ(linesAfterEscape, 1);
        EXPECT_TRUE(dialog.isClosed());
        const std::vector<std::string> all = boxes();
        // Looks at this round's boxes alone. The expected text begins with a colon because the box
        // has no title.
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(boxesBefore), all.end()),
            std::vector<std::string> { ": Do you wish to save the changes?" });
        // Yes adds exactly one detail row for the one line; No adds none.
        EXPECT_EQ(columnOf(db(), u"invoice_detail", u"identityinvoiceno").size(), stored + (answer == plat::IDYES ? 1 : 0));
    }
}

}
