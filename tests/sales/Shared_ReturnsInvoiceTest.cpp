/*
 * Drives the customer returns screen against a real database, once per engine, and checks what it
 * shows, which boxes it raises and what it leaves in the tables. A test queues the answers for the
 * dialogs and message boxes that a button will open, presses the button, and then reads the grid,
 * the stock, the customer's balance or the invoice counter. The screen runs modally, so each
 * test's steps execute from inside showModal, mostly by way of runScreen. Every test starts from
 * the rows that SetUp adds: two products, one customer, one tax code and one earlier sale. The
 * expected amounts follow from those rows.
 */
#include "sales/Shared_ReturnsInvoice.h"

#include "common/Shared_InvoiceItemEntry.h"
#include "common/Shared_SearchDialog.h"
#include "customers/Shared_CustomerSetup.h"
#include "customers/Shared_CustomerSetupList.h"
#include "framework/DateHelpers.h"
#include "inventory/InventoryTestSupport.h"
#include "support/PrintFolder.h"
#include "support/SetupScreenSupport.h"
#include "widgets/vokGetStringDialog.h"

#include <optional>

namespace {

using Screen = Shared_ReturnsInvoice;
using Strings = std::vector<std::string>;

class ReturnsInvoiceTest : public InventoryTest {
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        theApplication.setUserName(u"clerk");
        // Without a database there is nothing to fill; REQUIRE_DATABASE at the top of each test
        // deals with that case.
        if (!m_database->ok())
            return;
        ASSERT_TRUE(addRow(db(), u"taxcodes",
            { { u"identitysalestaxno", u"8" }, { u"taxname", u"State" }, { u"taxpercent", u"8" }, { u"isActive", u"Y" } }));
        // Stock starts at 10 for product 1 and 4 for product 2, both at 10.00 with 8 percent tax.
        // The stock figures expected in the tests are these numbers plus the returned quantities.
        for (auto [number, sku, name, count] : { std::tuple { u"1", u"012345678905", u"Motor oil", u"10" },
                 std::tuple { u"2", u"036000291452", u"Wiper fluid", u"4" } })
            addProduct(number, sku, name,
                { { u"unitprice", u"10.00" }, { u"identitysalestaxno", u"8" }, { u"currentinventory", count } });
        ASSERT_TRUE(addRow(db(), u"customers",
            { { u"identitycustomerno", u"12" }, { u"customername", u"Ann Lee" }, { u"customerbalance", u"0.00" },
                { u"paymentterm", u"Net 30" }, { u"isActive", u"Y" } }));
        // The sale that receipt 40 names.
        ASSERT_TRUE(addRow(db(), u"invoice_detail",
            { { u"identityinvoiceno", u"40" }, { u"scancode", u"012345678905" }, { u"unitprice", u"9.00" },
                { u"taxrate", u"5" }, { u"taxamount", u"0.45" }, { u"discountamount", u"0.90" },
                { u"discountpercent", u"10" }, { u"isActive", u"Y" } }));
    }
    void TearDown() override
    {
        // The fault was built on the fixture's database, so it has to go before the base class
        // tears that down. The user name lives in the application object that all tests share, and
        // is blanked so it does not carry over.
        m_fault.reset();
        theApplication.setUserName(vokString());
        InventoryTest::TearDown();
    }

    std::string stock(const char16_t* number) { return product(number, u"currentinventory"); }
    std::string balance() { return valueOf(db(), u"customers", u"identitycustomerno", u"12", u"customerbalance"); }
    std::string key() { return identityKey(u"IDENTITYINVOICENO"); }
    // Returns the table's rows as texts joined with "|", for example "1|12|Y". Each column is read
    // on its own and the values are paired by position, so the columns must come back in the same
    // row order. The result is sorted, which lets a test compare it without depending on the order
    // of storage. Inactive rows are included.
    Strings stored(const char16_t* table, std::initializer_list<const char16_t*> columns)
    {
        Strings rows;
        for (std::size_t row = 0;; ++row) {
            std::string joined;
            bool any = false;
            for (const char16_t* column : columns) {
                Strings values = columnOf(db(), table, column);
                if (row >= values.size())
                    break;
                any = true;
                joined += (joined.empty() ? "" : "|") + values[row];
            }
            // No column had a value at this position, so the previous row was the last. An empty
            // table ends here at once and gives an empty list.
            if (!any)
                break;
            rows.push_back(joined);
        }
        return sorted(rows);
    }
    // Reads the screen's grid, not the database, in the order of its rows. The field may be a
    // hidden column such as identityemployeeno.
    static Strings column(Screen& screen, const char16_t* field)
    {
        Strings values;
        for (int row = 0; row < screen.getGrid().getRowCount(); ++row) {
            vokString value;
            (void)screen.getGrid().getCellValue(row, field, value);
            values.push_back(value.toUtf8());
        }
        return values;
    }
    static void press(Screen& screen, int command) { screen.getButton(command).fireAction(); }
    // Returned as a number so that flags can be listed in a vector or added up, as the check for
    // New, View and Done does.
    static int enabled(Screen& screen, int command) { return screen.getButton(command).isEnabled(); }
    // The six buttons that a return on screen enables, as their enabled flags.
    static std::vector<int> editButtons(Screen& screen)
    {
        std::vector<int> flags;
        for (int command : { Screen::kVoidCommand, Screen::kPrintCommand, Screen::kAddItemCommand,
                 Screen::kDeleteItemCommand, Screen::kEditItemCommand, Screen::kSaveCommand })
            flags.push_back(enabled(screen, command));
        return flags;
    }

    // Queues the customer setup's choice, or its closing without one when number is null.
    void chooseCustomer(const char16_t* number)
    {
        // The lambda runs later, when the setup window is open, and holds only the pointer; the
        // number must therefore be a literal or otherwise outlive this call.
        then<Shared_CustomerSetup>([number](Shared_CustomerSetup& customers) {
            if (!number) {
                (void)customers.closeWindow();
                return;
            }
            ASSERT_EQ(customers.getList().getGrid().findRow(u"identitycustomerno", number, 1), 1);
            customers.getList().getButton(Shared_CustomerSetupList::kSelectCommand).fireAction();
        });
    }
    // New for customer 12; with a receipt the question is answered Yes and the prompt given it.
    void newReturn(Screen& screen, const char16_t* receipt = nullptr)
    {
        // Everything is queued before the press, because New opens its windows modally and comes
        // back only when they are done. The order follows the screen's own: customer, question
        // about the receipt, then the prompt, which appears only after Yes.
        chooseCustomer(u"12");
        m_boxes.pushAnswer(receipt ? plat::IDYES : plat::IDNO);
        if (receipt)
            answerPrompt(receipt, 20);
        press(screen, Screen::kNewCommand);
    }
    // Types the receipt into the text prompt once it is on top, which is after the customer setup
    // has closed and the question was answered.
    void answerPrompt(const char16_t* receipt, int turns)
    {
        // Looks for the prompt on each idle turn and queues itself again while another window is
        // still on top. WM_NULL has no effect of its own but wakes the message loop, so a modal
        // run that is ending can finish. With turns at 20 it looks 21 times before it reports a
        // failure, which keeps a prompt that never opens from hanging the test.
        m_driver.whenIdle([this, receipt, turns] {
            if (auto* prompt = topWindow<vokGetStringDialog>()) {
                prompt->getField().setText(receipt);
                prompt->onEnterKey();
            } else if (turns > 0) {
                // A modal run that ended returns at its next message.
                if (vokWindow* top = topWindow<vokWindow>())
                    (void)plat::PostMessageW(top->getHandle(), plat::WM_NULL, 0, 0);
                answerPrompt(receipt, turns - 1);
            } else {
                ADD_FAILURE() << "the receipt prompt did not open";
            }
        });
    }
    // Queues a line for the next item entry dialog; a null quantity keeps what it shows.
    void pickLine(const char16_t* sku, const char16_t* quantity, const char16_t* price)
    {
        // Each null argument leaves its field alone. Editing a line relies on this: only the
        // quantity is typed, and the sku and price stay as the dialog filled them in.
        then<Shared_InvoiceItemEntry>([sku, quantity, price](Shared_InvoiceItemEntry& picker) {
            if (sku)
                picker.getSkuField().setText(sku);
            if (quantity)
                picker.getQuantityField().setText(quantity);
            if (price)
                picker.getPriceField().setText(price);
            picker.getAddToInvoiceButton().fireAction();
        });
    }
    void chooseReturn(const char16_t* number)
    {
        then<Shared_SearchDialog>([number](Shared_SearchDialog& chooser) {
            ASSERT_EQ(chooser.getGrid().findRow(u"identityinvoiceno", number, 1), 1);
            chooser.getOkButton().fireAction();
        });
    }
    // Runs the screen with the step; the screen is closed afterwards unless the step closed it.
    void runScreen(std::function<void(Screen&)> step)
    {
        Screen screen;
        // Queued before showModal, which blocks until the screen closes. The references captured
        // here stay valid because both the step and the screen outlive that call.
        then<Screen>([&](Screen& shown) {
            step(shown);
            // An ASSERT that fails in the step leaves only the step, so control still gets here
            // and the screen is closed. The modified flag is cleared first, as closing with
            // unsaved lines would raise the save question, for which no answer is queued.
            if (!shown.isClosed()) {
                shown.getGrid().clearModified();
                (void)shown.closeWindow();
            }
        });
        (void)screen.showModal(nullptr);
    }

    // Makes writes to a named table fail for as long as it holds a value. A test arms it with
    // emplace in the middle of a run and lifts it with reset.
    std::optional<setup_test::WriteFault> m_fault;
};

TEST_P(ReturnsInvoiceTest, AReturnIsEnteredSavedChangedViewedAndVoided)
{
    REQUIRE_DATABASE();
    std::string today = getTodayDate().toUtf8();
    struct Step {
        const char* name;
        std::function<void(Screen&)> act;
        std::function<void(Screen&)> check;
    };
    // The steps share one screen and one database, and each starts from the state its predecessor
    // left, so they cannot be reordered or run singly. The boxes also accumulate across them,
    // which is why later checks look at boxes().back().
    const Step steps[] = {
        { "only New, View and Done respond at first", [](Screen&) {},
            [](Screen& screen) {
                EXPECT_EQ(windowText(screen), "Returns Invoice");
                EXPECT_EQ(editButtons(screen), (std::vector<int> { 0, 0, 0, 0, 0, 0 }));
                EXPECT_EQ(enabled(screen, Screen::kNewCommand) + enabled(screen, Screen::kViewCommand)
                        + enabled(screen, Screen::kDoneCommand),
                    3);
                EXPECT_EQ(screen.getReceiptNumberField().getText().toUtf8(), "");
                EXPECT_EQ(screen.getReceiptNumberField().isEnabled(), 0);
                EXPECT_EQ(screen.getGrid().getVisibleColumnCount(), 4);
                screen.getGrid().repaint();
                std::vector<int> widths;
                for (int index = 0; index < screen.getGrid().getColumnCount(); ++index)
                    widths.push_back(screen.getGrid().getColumn(index)->width);
                ASSERT_EQ(widths.size(), 13u);
                EXPECT_GT(widths[0], 100) << "the hidden columns leave the width to the shown ones";
                // The four shown columns split the width 1:3:1:1. With a first column of 120 the
                // second should be 360, give or take 3 for rounding to whole pixels.
                EXPECT_NEAR(widths[1], 3 * widths[0], 3) << "Description has three shares";
                EXPECT_EQ(widths[2], widths[0]);
                EXPECT_EQ(widths[3], widths[0]);
                EXPECT_EQ(screen.getGrid().getTitle().toUtf8(), "LBL_Customer_Returns");
            } },
        { "New with the customer chooser closed changes nothing",
            [&](Screen& screen) {
                chooseCustomer(nullptr);
                press(screen, Screen::kNewCommand);
            },
            [&](Screen& screen) {
                EXPECT_EQ(editButtons(screen), (std::vector<int> { 0, 0, 0, 0, 0, 0 }));
                EXPECT_EQ(screen.getCustomerNumber().toUtf8(), "");
                EXPECT_TRUE(boxes().empty());
            } },
        { "New for a customer without the receipt", [&](Screen& screen) { newReturn(screen); },
            [&](Screen& screen) {
                EXPECT_EQ(boxes(), (Strings { ": Does the customer have the original sales receipt?" }));
                EXPECT_EQ(screen.getReceiptNumberField().getText().toUtf8(), "");
                EXPECT_EQ(screen.getHeaderPanel().getOrderStatusField().getText().toUtf8(), "New Invoice");
                EXPECT_EQ(screen.getHeaderPanel().getOrderDateField().getText().toUtf8(), today);
                EXPECT_EQ(screen.getHeaderPanel().getSalesRepresentativeField().getText().toUtf8(), "clerk");
                EXPECT_EQ(screen.getCustomerPanel().getCustomerNo().toUtf8(), "12");
                EXPECT_EQ(screen.getCustomerPanel().getCustomerName().toUtf8(), "Ann Lee");
                EXPECT_EQ(screen.getCustomerPanel().getPaymentTermField().getText().toUtf8(), "Net 30");
                EXPECT_EQ(editButtons(screen), (std::vector<int> { 1, 1, 1, 1, 1, 1 }));
            } },
        { "a line without a receipt keeps the picker's price and the item's tax rate",
            [&](Screen& screen) {
                // Two at 10.00 make 20.00, and 8 percent of that is 1.60, so the total is 21.60.
                pickLine(u"012345678905", u"2", u"10.00");
                press(screen, Screen::kAddItemCommand);
            },
            [&](Screen& screen) {
                EXPECT_EQ(column(screen, u"itemno"), (Strings { "1" }));
                EXPECT_EQ(column(screen, u"taxrate"), (Strings { "8" }));
                EXPECT_EQ(column(screen, u"taxamount"), (Strings { "1.60" }));
                EXPECT_EQ(column(screen, u"discountamount"), (Strings { "0.00" }));
                EXPECT_EQ(column(screen, u"identityemployeeno"), (Strings { "7" }));
                // The two amounts expected to be 0 start at 1, and the others start at 0. A value
                // that getTotals failed to write would therefore show up as a mismatch.
                double total = 0, zero = 1, subtotal = 0, tax = 0, discount = 1;
                EXPECT_EQ(screen.getTotals(total, zero, subtotal, tax, discount), 1);
                EXPECT_DOUBLE_EQ(total, 21.6);
                EXPECT_DOUBLE_EQ(zero, 0.0);
                EXPECT_DOUBLE_EQ(subtotal, 20.0);
                EXPECT_DOUBLE_EQ(tax, 1.6);
                EXPECT_DOUBLE_EQ(discount, 0.0);
                EXPECT_EQ(screen.getGrid().isModified(), 1);
            } },
        { "Save stores the return under the invoice counter's next number and puts the goods back",
            [&](Screen& screen) {
                // The typed 5.00 overrides the product's 10.00; with 8 percent tax the line comes
                // to 5.40.
                pickLine(u"036000291452", u"1", u"5.00");
                press(screen, Screen::kAddItemCommand);
                press(screen, Screen::kSaveCommand);
            },
            [&](Screen& screen) {
                EXPECT_EQ(boxes().back(), "Status.: Invoice saved!.");
                EXPECT_EQ(screen.getReturnNumber().toUtf8(), "1");
                EXPECT_EQ(key(), "1");
                EXPECT_EQ(stored(u"returns_header", { u"identityinvoiceno", u"identitycustomerno", u"sdate", u"isActive" }),
                    (Strings { "1|12|" + today + "|Y" }));
                EXPECT_EQ(stored(u"returns", { u"identityitemno", u"quantity", u"unitprice", u"taxrate", u"isActive" }),
                    (Strings { "1|2|10.00|8|Y", "2|1|5.00|8|Y" }));
                // 10 + 2 and 4 + 1: saving adds the returned quantities to the stock.
                EXPECT_EQ(stock(u"1"), "12");
                EXPECT_EQ(stock(u"2"), "5");
                EXPECT_EQ(balance(), "-27.00") << "the returned 21.60 and 5.40 lower what the customer owes";
                EXPECT_EQ(screen.getGrid().isModified(), 0);
                // Saving gives the return its number but leaves status and title as they were.
                // They show the number only after the return is loaded through View.
                EXPECT_EQ(screen.getHeaderPanel().getOrderStatusField().getText().toUtf8(), "New Invoice");
                EXPECT_EQ(screen.getGrid().getTitle().toUtf8(), "LBL_Customer_Returns");
            } },
        { "an edited quantity and a deleted line are saved under the same number",
            [&](Screen& screen) {
                ASSERT_EQ(screen.getGrid().selectRow(0), 1);
                pickLine(nullptr, u"3", nullptr);
                press(screen, Screen::kEditItemCommand);
                EXPECT_EQ(column(screen, u"quantity"), (Strings { "3", "1" }));
                EXPECT_EQ(column(screen, u"taxamount"), (Strings { "2.40", "0.40" }));
                ASSERT_EQ(screen.getGrid().selectRow(1), 1);
                // No keeps the line and the selection, so the second press asks about the same
                // line again and Yes removes it.
                m_boxes.pushAnswer(plat::IDNO);
                press(screen, Screen::kDeleteItemCommand);
                EXPECT_EQ(screen.getGrid().getRowCount(), 2);
                m_boxes.pushAnswer(plat::IDYES);
                press(screen, Screen::kDeleteItemCommand);
                press(screen, Screen::kSaveCommand);
            },
            [&](Screen& screen) {
                EXPECT_EQ(screen.getReturnNumber().toUtf8(), "1");
                EXPECT_EQ(key(), "1");
                // The deleted line has no row left in the table, unlike a voided return, whose
                // rows stay and are marked N.
                EXPECT_EQ(stored(u"returns", { u"identityitemno", u"quantity", u"isActive" }), (Strings { "1|3|Y" }));
                // The second save replaces the effect of the first instead of adding to it: 10 + 3
                // = 13, not 12 + 3. The unit of the deleted line leaves the stock again, 5 - 1 =
                // 4, and the balance is 30.00 plus 2.40 tax, negated.
                EXPECT_EQ(stock(u"1"), "13");
                EXPECT_EQ(stock(u"2"), "4");
                EXPECT_EQ(balance(), "-32.40");
            } },
        { "View loads the stored return with its number in the title and the status",
            [&](Screen& screen) {
                // The choice is queued first because View opens the chooser modally. The preceding
                // save left the grid unmodified, so loading replaces no unsaved lines.
                chooseReturn(u"1");
                press(screen, Screen::kViewCommand);
            },
            [&](Screen& screen) {
                EXPECT_EQ(screen.getGrid().getTitle().toUtf8(), "Invoice Number: 1");
                EXPECT_EQ(screen.getHeaderPanel().getOrderStatusField().getText().toUtf8(), "1");
                EXPECT_EQ(screen.getHeaderPanel().getOrderDateField().getText().toUtf8(), today);
                EXPECT_EQ(column(screen, u"sku"), (Strings { "012345678905" }));
                EXPECT_EQ(column(screen, u"invoiceno"), (Strings { "1" }));
                EXPECT_EQ(column(screen, u"taxamount"), (Strings { "2.40" }));
                EXPECT_EQ(screen.getGrid().isModified(), 0);
            } },
        { "Void hides the return, takes the goods out again and empties the screen",
            [&](Screen& screen) {
                m_boxes.pushAnswer(plat::IDYES);
                press(screen, Screen::kVoidCommand);
            },
            [&](Screen& screen) {
                EXPECT_EQ(boxes().back(), "Void Confirmation: Are you sure you want to void this invoice?");
                // Void deletes nothing: the header and the line remain in their tables with
                // isActive set to N.
                EXPECT_EQ(stored(u"returns_header", { u"isActive" }), (Strings { "N" }));
                EXPECT_EQ(stored(u"returns", { u"isActive" }), (Strings { "N" }));
                // 13 - 3 brings the stock back to where SetUp put it, and with no active return
                // left the balance is 0.00 again.
                EXPECT_EQ(stock(u"1"), "10");
                EXPECT_EQ(balance(), "0.00");
                EXPECT_EQ(screen.getGrid().getRowCount(), 0);
                EXPECT_EQ(screen.getReturnNumber().toUtf8(), "");
                EXPECT_EQ(editButtons(screen), (std::vector<int> { 0, 0, 0, 0, 0, 0 }));
                // The customer panel is the exception to the emptying and keeps the last customer.
                EXPECT_EQ(screen.getCustomerPanel().getCustomerName().toUtf8(), "Ann Lee");
            } },
    };
    runScreen([&](Screen& screen) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            step.act(screen);
            step.check(screen);
            // A failed ASSERT only leaves the lambda it stands in. Since later steps build on
            // earlier ones, the loop has to stop here itself or it would report a chain of
            // follow-on failures.
            if (HasFatalFailure())
                return;
        }
    });
}

TEST_P(ReturnsInvoiceTest, AReceiptNumberGivesTheLineTheSalesPriceTaxAndDiscount)
{
    REQUIRE_DATABASE();
    struct Case {
        const char* name;
        const char16_t* receipt;
        Strings line; // price|taxrate|discountpercent|taxamount|discountamount
    };
    // The picker is given 12.00 in both cases. Receipt 40 has a sale of that sku, so the sale's
    // 9.00, 5 percent tax and 10 percent discount win: 0.45 and 0.90. Receipt 41 matches no sale,
    // so 12.00 stays with the item's 8 percent, 0.96. Its discount percent is blank, which leaves
    // two bars side by side.
    const Case cases[] = {
        { "the sale's line", u"40", { "9.00|5|10|0.45|0.90" } },
        { "a receipt that is no sale keeps the picker's values", u"41", { "12.00|8||0.96|0.00" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runScreen([&](Screen& screen) {
            newReturn(screen, c.receipt);
            EXPECT_EQ(screen.getReceiptNumberField().getText().toUtf8(), vokString(c.receipt).toUtf8());
            pickLine(u"012345678905", u"1", u"12.00");
            press(screen, Screen::kAddItemCommand);
            // Collects every row, so a missing or a surplus line fails the comparison as well as a
            // wrong value.
            Strings line;
            for (int row = 0; row < screen.getGrid().getRowCount(); ++row) {
                std::string joined;
                for (const char16_t* field : { u"price", u"taxrate", u"discountpercent", u"taxamount", u"discountamount" }) {
                    vokString value;
                    (void)screen.getGrid().getCellValue(row, field, value);
                    joined += (joined.empty() ? "" : "|") + value.toUtf8();
                }
                line.push_back(joined);
            }
            EXPECT_EQ(line, c.line);
        });
    }
}

TEST_P(ReturnsInvoiceTest, AFailedSaveShowsTheReasonAndKeepsTheLines)
{
    REQUIRE_DATABASE();
    runScreen([&](Screen& screen) {
        press(screen, Screen::kVoidCommand);
        newReturn(screen);
        // Void is enabled by now, but the return has no number until it is saved, so there is
        // nothing to void and no confirmation appears. The only box is the one from New.
        press(screen, Screen::kVoidCommand);
        EXPECT_EQ(boxes(), (Strings { ": Does the customer have the original sales receipt?" })) << "Void without a number asks nothing";
        m_boxes.clear();
        press(screen, Screen::kSaveCommand);
        EXPECT_EQ(boxes(), (Strings { "Blank invoice cannot be saved.: Invoice does not contain any items." }));
        // The empty return is refused before a number is drawn, so the counter has not moved.
        EXPECT_EQ(key(), "0");

        pickLine(u"012345678905", u"2", u"10.00");
        press(screen, Screen::kAddItemCommand);
        // From here on writes to the returns table fail. The boxes are cleared next so that the
        // count of one covers this save alone.
        m_fault.emplace(*m_database, "returns");
        m_boxes.clear();
        press(screen, Screen::kSaveCommand);
        ASSERT_EQ(m_boxes.asked().size(), 1u) << testing::PrintToString(boxes());
        EXPECT_EQ(vokString(m_boxes.asked()[0].caption.c_str()).toUtf8(), "Database Error");
        std::string text = vokString(m_boxes.asked()[0].text.c_str()).toUtf8();
        EXPECT_NE(text.find("\n\n"), std::string::npos) << "the database's reason follows: " << text;
        // A failed save leaves the screen as it was: no number, the line still there and still
        // marked modified, so the user can try again. The stock is untouched too, although the
        // line would have raised it to 12.
        EXPECT_EQ(screen.getReturnNumber().toUtf8(), "");
        EXPECT_EQ(screen.getGrid().getRowCount(), 1);
        EXPECT_EQ(screen.getGrid().isModified(), 1);
        EXPECT_EQ(stock(u"1"), "10");

        // Closing offers the save again; while it fails the screen stays open.
        m_boxes.clear();
        m_boxes.pushAnswer(plat::IDYES);
        press(screen, Screen::kDoneCommand);
        EXPECT_FALSE(screen.isClosed());
        EXPECT_EQ(boxes().front(), "Save Confirmation: Would you like to save the current invoice?");
        // rfind with position 0 can match only at the start, so this tests for the prefix and
        // leaves the engine's own wording open.
        EXPECT_EQ(boxes().back().rfind("Database Error: ", 0), 0u);

        // With the fault lifted, the same Done and the same Yes now save the line and close the
        // screen.
        m_fault.reset();
        m_boxes.clear();
        m_boxes.pushAnswer(plat::IDYES);
        press(screen, Screen::kDoneCommand);
        EXPECT_TRUE(screen.isClosed());
        EXPECT_EQ(boxes().back(), "Status.: Invoice saved!.");
    });
    // Read after the screen has closed. One row with number 1 shows that the repeated attempts
    // stored the line once and skipped no number.
    EXPECT_EQ(stored(u"returns", { u"identityinvoiceno", u"quantity" }), (Strings { "1|2" }))
        << "the number the failed save drew is the return's";
    EXPECT_EQ(stock(u"1"), "12");
}

// The return is stored before the balance is recomputed: a balance that cannot be written is
// said as such, and the return stays saved.
TEST_P(ReturnsInvoiceTest, ABalanceThatCannotBeWrittenIsReportedAfterTheSave)
{
    REQUIRE_DATABASE();
    // Keeps the customer's row occupied from outside the screen, so the save can write the return
    // but not the new balance. The test makes sense only if the hold was obtained, hence the
    // ASSERT.
    RowHolder holder(*m_database, u"customers", u"identitycustomerno", u"12");
    ASSERT_TRUE(holder.held());
    runScreen([&](Screen& screen) {
        newReturn(screen);
        pickLine(u"012345678905", u"1", u"10.00");
        press(screen, Screen::kAddItemCommand);
        m_boxes.clear();
        press(screen, Screen::kSaveCommand);
        // Both boxes belong to one press, and their order matters: first the balance error, then
        // the message that the return was saved.
        Strings shown = boxes();
        ASSERT_EQ(shown.size(), 2u) << testing::PrintToString(shown);
        EXPECT_EQ(shown[0].rfind("Database Error: The customer's balance could not be recomputed.", 0), 0u) << shown[0];
        EXPECT_EQ(shown[1], "Status.: Invoice saved!.");
        EXPECT_EQ(screen.getReturnNumber().toUtf8(), "1");
    });
    // The hold ends before balance() reads that same row. Stock is 10 + 1 because the return went
    // through, while the balance still has its starting value, not -10.80.
    holder.release();
    EXPECT_EQ(stock(u"1"), "11");
    EXPECT_EQ(balance(), "0.00");
}

TEST_P(ReturnsInvoiceTest, AReturnWhoseCustomerIsGoneShowsOnlyTheNumber)
{
    REQUIRE_DATABASE();
    runScreen([&](Screen& screen) {
        newReturn(screen);
        pickLine(u"012345678905", u"1", u"10.00");
        press(screen, Screen::kAddItemCommand);
        press(screen, Screen::kSaveCommand);
    });
    // An inactive customer counts as gone. The return still carries the number 12, but name and
    // payment term come from the customer's row and therefore stay blank.
    ASSERT_TRUE(setColumn(db(), u"customers", u"identitycustomerno", u"12", u"isActive", u"N"));
    // A different user for the second run shows that the sales representative field names whoever
    // is logged in now, not the clerk who entered the return.
    theApplication.setUserName(u"night clerk");
    runScreen([&](Screen& screen) {
        chooseReturn(u"1");
        press(screen, Screen::kViewCommand);
        EXPECT_EQ(screen.getCustomerPanel().getCustomerNo().toUtf8(), "12");
        EXPECT_EQ(screen.getCustomerPanel().getCustomerName().toUtf8(), "");
        EXPECT_EQ(screen.getCustomerPanel().getPaymentTermField().getText().toUtf8(), "");
        EXPECT_EQ(screen.getHeaderPanel().getSalesRepresentativeField().getText().toUtf8(), "night clerk");
        EXPECT_EQ(screen.getReturnNumber().toUtf8(), "1");
        // Boxes from the first run are still recorded and would otherwise be part of the
        // comparison.
        m_boxes.clear();
        press(screen, Screen::kSaveCommand);
        EXPECT_EQ(boxes(), (Strings { "Status.: Invoice saved!." })) << "no balance to recompute, and nothing to say about it";
    });
}

TEST_P(ReturnsInvoiceTest, UnsavedLinesAreDroppedByNewAndOfferedOnceOnClose)
{
    REQUIRE_DATABASE();
    // Declared here and not through runScreen, because isClosed is read after showModal has
    // returned.
    Screen screen;
    then<Screen>([&](Screen& shown) {
        press(shown, Screen::kDeleteItemCommand);
        press(shown, Screen::kEditItemCommand);
        EXPECT_TRUE(boxes().empty()) << "no current line: nothing is asked";
        newReturn(shown);
        pickLine(u"012345678905", u"1", u"10.00");
        press(shown, Screen::kAddItemCommand);
        // A second New while the grid holds an unsaved line. It starts over with an empty grid,
        // and the two receipt questions are the only boxes.
        newReturn(shown);
        EXPECT_EQ(shown.getGrid().getRowCount(), 0);
        EXPECT_EQ(boxes(), (Strings { ": Does the customer have the original sales receipt?", ": Does the customer have the original sales receipt?" }))
            << "the unsaved line went without a question";
        pickLine(u"012345678905", u"1", u"10.00");
        press(shown, Screen::kAddItemCommand);
        m_boxes.clear();
        // No closes the screen without saving. The checks after showModal then expect exactly one
        // question, no row in returns and the stock still at 10.
        m_boxes.pushAnswer(plat::IDNO);
        press(shown, Screen::kDoneCommand);
    });
    (void)screen.showModal(nullptr);
    EXPECT_TRUE(screen.isClosed());
    EXPECT_EQ(boxes(), (Strings { "Save Confirmation: Would you like to save the current invoice?" }));
    EXPECT_TRUE(columnOf(db(), u"returns", u"quantity").empty());
    EXPECT_EQ(stock(u"1"), "10");
}

// The grid prints nothing while it has no line.
TEST_P(ReturnsInvoiceTest, PrintListsTheTitleTheShownCaptionsAndTheLines)
{
    REQUIRE_DATABASE();
    // Filled inside the run and examined after it, when the screen is gone.
    std::string printed;
    runScreen([&](Screen& screen) {
        newReturn(screen);
        {
            // The block ends this folder before the next one is created, so each sees only its own
            // output. Printing an empty grid still returns 1; the lack of files is what shows that
            // nothing was printed.
            PrintFolder folder;
            EXPECT_EQ(screen.printItems(), 1);
            EXPECT_TRUE(folder.files().empty());
        }
        pickLine(u"012345678905", u"2", u"10.00");
        press(screen, Screen::kAddItemCommand);
        PrintFolder folder;
        press(screen, Screen::kPrintCommand);
        printed = folder.text();
    });
    // The title is expected in its readable form, with a space and without the LBL_ prefix that
    // getTitle returns. The rest are captions of shown columns and the values of the one line.
    for (const char* shown : { "Customer Returns", "Sku", "Description", "Quantity", "Unit", "Motor oil", "012345678905" }) {
        SCOPED_TRACE(shown);
        EXPECT_NE(printed.find(shown), std::string::npos) << printed;
    }
    EXPECT_EQ(printed.find("identityemployeeno"), std::string::npos) << "hidden columns take no room";
}

// Runs every TEST_P above once for each engine that allEngines() returns, with engineName
// supplying the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, ReturnsInvoiceTest, testing::ValuesIn(allEngines()), engineName);

}
