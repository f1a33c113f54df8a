/*
 * Runs the layaway screen and the storage functions beneath it against a real database and checks
 * both what the screen shows and what the tables hold. One plain test covers the arithmetic
 * without a database; the others run once per database engine through LayawayTest. A typical test
 * seeds rows, queues the answers that dialogs and message boxes will need, presses a command
 * button, then compares grids, boxes, rows, stock and customer balance. The failure tests repeat a
 * save, void, payment or read with one write or look-up refused, and expect the tables unchanged
 * until a retry succeeds.
 */
#include "sales/Shared_Layaway.h"

#include "SalesTestSupport.h"
#include "customers/Shared_Payment.h"
#include "framework/DateHelpers.h"
#include "platform/FaultFileDriver.h"
#include "support/SetupScreenSupport.h"
#include "support/StatusCheck.h"

#include <climits>

namespace {

using Screen = Shared_Layaway;
using Strings = std::vector<std::string>;

// Adds layaway helpers to the shared sales fixture: some read tables as text rows, others plant
// rows or enter a layaway through the screen. The readers go to the database rather than the
// screen, so a test can tell what was stored from what is merely displayed.
class LayawayTest : public SalesTest {
protected:
    // Fires the button's action directly, without looking at whether the button is enabled. Tests
    // that care about that ask enabled() or isEnabled() separately.
    static void press(Screen& screen, int command) { screen.getButton(command).fireAction(); }

    // The commands whose buttons respond, in command order.
    static std::vector<int> enabled(Screen& screen)
    {
        std::vector<int> commands;
        // The loop counts through the command numbers as plain integers, so it relies on
        // kSaveCommand being the lowest, kDeletePaymentCommand the highest, and getButton()
        // accepting each value between them. A command numbered outside that range would be
        // missing from the result, and the exact comparisons in the tests would not notice it.
        for (int command = Screen::kSaveCommand; command <= Screen::kDeletePaymentCommand; ++command) {
            if (screen.getButton(command).isEnabled())
                commands.push_back(command);
        }
        return commands;
    }

    Strings headers()
    {
        // Each row comes back as one string with its columns joined by '|', in the order asked for
        // here. Expected values such as "1|5|<today>|46.17|0.00|Y" depend on that order, and
        // isActive stays last because the void tests look at the final character of a row.
        return rowsOf(u"layaway_header", nullptr, {},
            { u"identitylayawayno", u"identitycustomerno", u"sdate", u"layawaysTotal", u"paymentTotal", u"isActive" });
    }
    Strings lines()
    {
        // Sorted as text, so that expectations do not depend on the order in which an engine
        // returns rows. Here too isActive is last, for the tests that check line.back().
        return sorted(rowsOf(u"layaway", nullptr, {},
            { u"identitylayawayno", u"identitycustomerno", u"scancode", u"quantity", u"unitprice", u"taxamount",
                u"itemTotal", u"enteredbyemployeeno", u"isActive" }));
    }
    Strings payments() { return sorted(rowsOf(u"layaway_payments", nullptr, {}, { u"amount", u"note", u"isActive" })); }
    // Item 1 (motor oil) comes first and item 2 (wiper fluid) second. A result of "6", "2"
    // therefore means six of oil and two of fluid.
    Strings stock() { return { product(u"1", u"currentinventory"), product(u"2", u"currentinventory") }; }
    std::string balance() { return valueOf(db(), u"customers", u"identitycustomerno", u"5", u"customerbalance"); }

    // Writes the payment row behind the screen's back: neither the header's paymentTotal nor the
    // customer's balance is touched, and an open screen does not show the row until it loads the
    // layaway. An ASSERT in a void helper leaves the helper alone, so the calling test carries on
    // after a failure here.
    void addPayment(const char16_t* layaway, const char16_t* amount, const char16_t* note, const char16_t* active)
    {
        ASSERT_TRUE(addRow(db(), u"layaway_payments",
            { { u"identitylayawayno", layaway }, { u"identitycustomerno", u"5" }, { u"sdate", u"20261201" },
                { u"amount", amount }, { u"paymenttype", u"CASH" }, { u"note", note }, { u"isActive", active } }));
    }
    // A stored layaway straight in the tables: one line of the price, untaxed.
    void storeLayaway(const char16_t* number, const char16_t* price)
    {
        // The header is stored without totals and the line without itemTotal, taxamount or
        // employee. The customer's balance is not raised either, so a test that compares balances
        // has to set its own starting value, as reset() does further down.
        ASSERT_TRUE(addRow(db(), u"layaway_header",
            { { u"identitylayawayno", number }, { u"identitycustomerno", u"5" }, { u"sdate", u"20261201" }, { u"isActive", u"Y" } }));
        ASSERT_TRUE(addRow(db(), u"layaway",
            { { u"identitylayawayno", number }, { u"identitycustomerno", u"5" }, { u"identityitemno", u"2" },
                { u"scancode", kFluidSku }, { u"quantity", u"1" }, { u"unitprice", price }, { u"taxrate", u"0" },
                { u"isActive", u"Y" } }));
    }

    // A new layaway for customer 5 with two lines of motor oil (1 and 3) and 2.5 of wiper fluid.
    void enterLayaway(Screen& screen)
    {
        // The customer has to be chosen before New is pressed, and each pickLine() has to precede
        // its Add Item, because these calls prepare the answer for the dialog that the press
        // opens. Saving the result takes 1 + 3 = 4 of oil and 2 of fluid (2.5 without its
        // fraction), which turns stock of 10 and 4 into the 6 and 2 expected throughout.
        chooseCustomer(u"5");
        press(screen, Screen::kNewLayawayCommand);
        pickLine(kOilSku, u"1", u"4.99");
        press(screen, Screen::kAddItemCommand);
        pickLine(kOilSku, u"3", u"4.99");
        press(screen, Screen::kAddItemCommand);
        pickLine(kFluidSku, u"2.5", u"3.50");
        press(screen, Screen::kAddItemCommand);
        ASSERT_EQ(screen.getItemsTable().getRowCount(), 3);
    }
    // Clears the items table's modified flag, the state that makes closing ask about saving. Tests
    // that may end with unsaved lines on an open screen hand this to runScreen as its second
    // function.
    static void forgetLines(Screen& screen) { screen.getItemsTable().clearModified(); }
};

TEST(LayawayArithmeticTest, LinesTotalsAndStockQuantities)
{
    // Inputs are the texts a user would type, and the expected results are the rounded texts.
    // Comparing text keeps binary floating-point noise out of these cases.
    struct LineCase {
        const char* name;
        const char16_t *quantity, *price, *rate, *discount;
        const char *tax, *total;
    };
    // In the first case 2 x 10 is 20.00 gross, the tax is 7 % of that, 1.40, and the discount is
    // 10 % of the same 20.00, so the total is 20.00 + 1.40 - 2.00 = 19.40. Tax on the discounted
    // 18.00 would be 1.26 and fail the case. In the third, 14.97 gross carries 1.0479 tax, shown
    // as 1.05, and 16.0179 in total, shown as 16.02.
    const LineCase lineCases[] = {
        { "the tax is on the gross before the discount", u"2", u"10", u"7", u"10", "1.40", "19.40" },
        { "an empty discount takes nothing off", u"2", u"10", u"7", u"", "1.40", "21.40" },
        { "amounts are rounded only as text", u"3", u"4.99", u"7", u"", "1.05", "16.02" },
    };
    for (const LineCase& c : lineCases) {
        SCOPED_TRACE(c.name);
        LayawayLineAmounts amounts = computeLayawayLine(c.quantity, c.price, c.rate, c.discount);
        EXPECT_EQ(amounts.taxText.toUtf8(), c.tax);
        EXPECT_EQ(amounts.totalText.toUtf8(), c.total);
    }

    // This line has no discount of its own, only a total that already contains one. Recomputing it
    // from quantity, price and rate would give 21.40, so the expected 19.4 shows that a filled
    // itemTotal is what counts.
    LayawayLine discounted;
    discounted.quantity = u"2";
    discounted.unitPrice = u"10";
    discounted.taxRate = u"7";
    discounted.itemTotal = u"19.40";
    // With itemTotal left empty the amount has to come from quantity times price: 2.5 x 3.49 =
    // 8.725. The tolerance of 1e-9 also rules out rounding that line to 8.73 before it is added.
    LayawayLine untaxed;
    untaxed.quantity = u"2.5";
    untaxed.unitPrice = u"3.49";
    LayawayPayment first;
    first.amount = u"10.00";
    LayawayPayment second;
    second.amount = u"2.5";
    LayawayTotals totals = computeLayawayTotals({ discounted, untaxed }, { first, second });
    EXPECT_NEAR(totals.total, 19.4 + 8.725, 1e-9) << "the line's discount comes off the layaway total, as on invoices";
    EXPECT_DOUBLE_EQ(totals.paid, 12.5);

    // Stock moves in whole units: a fraction is dropped, empty or non-numeric text counts as 0,
    // and a negative quantity keeps its sign. A value beyond the range of int stops at -INT_MAX
    // rather than INT_MIN, and that result can still be negated without overflow.
    const std::pair<const char16_t*, int> quantities[] = { { u"2.5", 2 }, { u"3", 3 }, { u"", 0 }, { u"abc", 0 }, { u"-2", -2 },
        { u"-99999999999", -INT_MAX } };
    for (const auto& [text, whole] : quantities)
        EXPECT_EQ(layawayStockQuantity(text), whole) << vokString(text).toUtf8();
}

// One screen and one database carry through all the steps, so their order matters: each step
// starts from the lines, payments, stock and balance that the earlier ones left. A step inserted
// or removed in the middle changes the numbers expected after it.
TEST_P(LayawayTest, ALayawayIsEnteredSavedPaidAgainstAndVoided)
{
    REQUIRE_DATABASE();
    std::string today = getTodayDate().toUtf8();
    // New, Edit and Done respond in every state the steps check. A stored layaway adds Void, Print
    // and the two payment commands but not Save or the item commands, so its lines can no longer
    // be changed. A new layaway has the item commands instead of the payment ones.
    const std::vector<int> always { Screen::kDoneCommand, Screen::kNewLayawayCommand, Screen::kEditLayawayCommand };
    const std::vector<int> viewing { Screen::kDoneCommand, Screen::kNewLayawayCommand, Screen::kEditLayawayCommand,
        Screen::kVoidLayawayCommand, Screen::kPrintCommand, Screen::kAddPaymentCommand, Screen::kDeletePaymentCommand };
    // The act function changes the screen and the check function looks at the result. Expectations
    // also appear inside some act functions where a state between two presses matters, such as a
    // question answered No before it is answered Yes.
    struct Step {
        const char* name;
        std::function<void(Screen&)> act;
        std::function<void(Screen&)> check;
    };
    const Step steps[] = {
        { "only New, Edit and Done respond at first", [](Screen&) {},
            [&](Screen& screen) {
                EXPECT_EQ(windowText(screen), "Layaway");
                EXPECT_EQ(enabled(screen), always);
                EXPECT_EQ(screen.getItemsTable().getTitle().toUtf8(), "LBL_Items_On_Layaway");
                // Description and Note take two shares of their grid's width, every other column one.
                for (auto [grid, wide] : { std::pair { &screen.getItemsTable(), 1 }, std::pair { &screen.getPaymentsTable(), 4 } }) {
                    // The grid is repainted before its column widths are read, so that the widths
                    // belong to the current layout. The variable wide holds the index of the
                    // double-width column: 1 in the items grid and 4 in the payments grid.
                    grid->repaint();
                    ASSERT_EQ(grid->getVisibleColumnCount(), 5);
                    // Any column but the wide one can serve as the unit, hence column 0 where
                    // column 1 is wide and column 1 otherwise. Requiring it to be above zero keeps
                    // a grid whose widths are all 0 from passing, and the tolerance of one allows
                    // for whole-pixel division.
                    int one = grid->getColumn(wide == 1 ? 0 : 1)->width;
                    EXPECT_GT(one, 0);
                    for (int column = 0; column < 5; ++column)
                        EXPECT_NEAR(grid->getColumn(column)->width, column == wide ? 2 * one : one, 1) << column;
                }
            } },
        { "a new layaway is for the customer chosen",
            [&](Screen& screen) {
                chooseCustomer(u"5");
                press(screen, Screen::kNewLayawayCommand);
            },
            [](Screen& screen) {
                EXPECT_EQ(screen.getCustomerNumber().toUtf8(), "5");
                // This text stands in for the number until a save succeeds. The failure tests rely
                // on it: a screen that still shows it after Save has a layaway that was not
                // stored.
                EXPECT_EQ(screen.getLayawayNumber().toUtf8(), "NEWINVOICE");
                EXPECT_EQ(enabled(screen),
                    (std::vector<int> { Screen::kSaveCommand, Screen::kDoneCommand, Screen::kNewLayawayCommand,
                        Screen::kEditLayawayCommand, Screen::kVoidLayawayCommand, Screen::kPrintCommand,
                        Screen::kAddItemCommand, Screen::kDeleteItemCommand, Screen::kEditItemCommand }));
            } },
        { "a line's total takes the discount off after the tax on the gross",
            [&](Screen& screen) {
                pickLine(kOilSku, u"2", u"10", u"10");
                press(screen, Screen::kAddItemCommand);
            },
            [&](Screen& screen) {
                vokTable& items = screen.getItemsTable();
                EXPECT_EQ(gridColumn(items, u"itemtotal"), (Strings { "19.40" }));
                EXPECT_EQ(gridColumn(items, u"taxAmount"), (Strings { "1.40" }));
                EXPECT_EQ(gridColumn(items, u"taxrate"), (Strings { "7" }));
                EXPECT_EQ(gridColumn(items, u"identitylayawayno"), (Strings { "NEWINVOICE" }));
                EXPECT_EQ(gridColumn(items, u"identitycustomerno"), (Strings { "5" }));
                // This "7" is the number of the employee who entered the line and has nothing to
                // do with the "7" of the tax rate two checks above. Swapping the two columns would
                // go unseen here, but not in the saved rows, where the untaxed fluid line still
                // ends in employee 7.
                EXPECT_EQ(gridColumn(items, u"enteredbyemployeeno"), (Strings { "7" }));
                EXPECT_EQ(gridColumn(items, u"sdate"), (Strings { today }));
                EXPECT_EQ(gridColumn(items, u"itemdescription"), (Strings { "Motor oil" }));
            } },
        { "Edit Item shows the line without its discount and recomputes it so",
            [&](Screen& screen) {
                ASSERT_EQ(screen.getItemsTable().selectRow(0), 1);
                // The function given to then() runs when the picker opens, so it has to be
                // registered before Edit Item is pressed. The discount field comes up empty, and
                // confirming without retyping it raises the line from 19.40 to 20.00 + 1.40 =
                // 21.40.
                then<Shared_InvoiceItemEntry>([](Shared_InvoiceItemEntry& picker) {
                    EXPECT_EQ(picker.getSkuField().getText().toUtf8(), "012345678905");
                    EXPECT_EQ(picker.getQuantityField().getText().toUtf8(), "2");
                    EXPECT_EQ(picker.getPriceField().getText().toUtf8(), "10");
                    EXPECT_EQ(picker.getDiscountField().getText().toUtf8(), "");
                    picker.getAddToInvoiceButton().fireAction();
                });
                press(screen, Screen::kEditItemCommand);
            },
            [&](Screen& screen) {
                EXPECT_EQ(gridColumn(screen.getItemsTable(), u"itemtotal"), (Strings { "21.40" }));
                EXPECT_EQ(gridColumn(screen.getItemsTable(), u"sdate"), (Strings { today }));
            } },
        { "a deleted line leaves the screen only, after the question",
            [&](Screen& screen) {
                pickLine(kOilSku, u"1", u"4.99");
                press(screen, Screen::kAddItemCommand);
                pickLine(kOilSku, u"3", u"4.99");
                press(screen, Screen::kAddItemCommand);
                pickLine(kFluidSku, u"2.5", u"3.50");
                press(screen, Screen::kAddItemCommand);
                // Row 1 is the line with quantity 1, which is why 2, 3 and 2.5 remain. The row is
                // selected once for both presses, so a declined question has to leave the
                // selection as it is.
                ASSERT_EQ(screen.getItemsTable().selectRow(1), 1);
                m_boxes.pushAnswer(plat::IDNO);
                press(screen, Screen::kDeleteItemCommand);
                EXPECT_EQ(screen.getItemsTable().getRowCount(), 4);
                m_boxes.pushAnswer(plat::IDYES);
                press(screen, Screen::kDeleteItemCommand);
            },
            [&](Screen& screen) {
                EXPECT_EQ(gridColumn(screen.getItemsTable(), u"quantity"), (Strings { "2", "3", "2.5" }));
                EXPECT_EQ(boxes().back(), "Delete Confirmation: Are you sure you want to delete the selected item?");
                EXPECT_TRUE(lines().empty()) << "nothing is stored before Save";
                EXPECT_EQ(screen.getItemsTable().isModified(), 1);
            } },
        { "Save numbers the layaway and stores header, lines and stock together",
            [](Screen& screen) { press(screen, Screen::kSaveCommand); },
            [&](Screen& screen) {
                EXPECT_EQ(screen.getLayawayNumber().toUtf8(), "1");
                EXPECT_EQ(identityKey(u"IDENTITYLAYAWAYNO"), "1");
                // 2 x 10 and 3 x 4.99 with 7 % tax, 2.5 x 3.50 untaxed: 21.40 + 16.0179 + 8.75.
                EXPECT_EQ(headers(), (Strings { "1|5|" + today + "|46.17|0.00|Y" }));
                EXPECT_EQ(lines(),
                    (Strings { "1|5|012345678905|2|10|1.40|21.40|7|Y", "1|5|012345678905|3|4.99|1.05|16.02|7|Y",
                        "1|5|036000291452|2.5|3.50|0.00|8.75|7|Y" }));
                // Stock started at 10 and 4. The two stored oil lines take 2 + 3 = 5, and the line
                // deleted before the save takes nothing.
                EXPECT_EQ(stock(), (Strings { "5", "2" })) << "2.5 takes 2 out of stock";
                EXPECT_EQ(balance(), "46.17") << "the customer owes the layaway at once";
                EXPECT_EQ(enabled(screen), viewing);
                // The rows in the grid carried the placeholder until now. A save has to write the
                // drawn number into them as well as into the screen's own number.
                EXPECT_EQ(gridColumn(screen.getItemsTable(), u"identitylayawayno"), (Strings { "1", "1", "1" }));
                EXPECT_EQ(screen.getItemsTable().isModified(), 0);
            } },
        { "Print lists the lines",
            [&](Screen& screen) {
                PrintFolder folder;
                press(screen, Screen::kPrintCommand);
                std::string text = folder.text();
                for (const char* shown : { "Motor oil", "Wiper fluid", "21.40", "16.02", "8.75" })
                    EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n"
                                                                   << text;
            },
            [](Screen&) {} },
        { "Edit Layaway shows the stored layaway with its active payments",
            [&](Screen& screen) {
                // These rows go straight into the table, so the screen learns of them through Edit
                // Layaway alone. The inactive one is there to show that loading and adding up both
                // pass over it.
                addPayment(u"1", u"10.00", u"first", u"Y");
                addPayment(u"1", u"5.00", u"withdrawn", u"N");
                addPayment(u"1", u"3.00", u"second", u"Y");
                std::vector<std::string> listed;
                chooseRow(u"identitylayawayno", u"1", &listed);
                press(screen, Screen::kEditLayawayCommand);
                EXPECT_EQ(listed, (Strings { "1" }));
            },
            [&](Screen& screen) {
                EXPECT_EQ(gridColumn(screen.getPaymentsTable(), u"note"), (Strings { "first", "second" }));
                EXPECT_EQ(gridColumn(screen.getItemsTable(), u"scancode").size(), 3u);
                EXPECT_EQ(screen.getCustomerNumber().toUtf8(), "5");
                EXPECT_EQ(enabled(screen), viewing);
                double total = 0;
                double paid = 0;
                EXPECT_EQ(screen.computeTotals(total, paid), 1);
                // The stored totals are rounded texts: 21.40 + 16.02 + 8.75 is 46.17. Computing
                // the lines afresh from quantity and price would give 46.1679, which the narrow
                // tolerance rejects.
                EXPECT_NEAR(total, 46.17, 1e-9) << "the lines' stored totals";
                EXPECT_DOUBLE_EQ(paid, 13.0) << "an inactive payment is not counted";
            } },
        { "a cancelled payment dialog stores nothing",
            [&](Screen& screen) {
                then<Shared_Payment>([](Shared_Payment& payment) {
                    EXPECT_EQ(payment.getCustomerField().getText().toUtf8(), "5");
                    EXPECT_EQ(payment.getInvoiceField().getText().toUtf8(), "");
                    payment.getButton(Shared_Payment::kCancelCommand).fireAction();
                });
                press(screen, Screen::kAddPaymentCommand);
            },
            [&](Screen& screen) {
                EXPECT_EQ(payments().size(), 3u);
                EXPECT_EQ(screen.getPaymentsTable().getRowCount(), 2);
                // The payments table belongs to payments on the house account, while layaway
                // payments have their own table. Both are checked, so that the shared payment
                // dialog cannot write to the wrong one unnoticed.
                EXPECT_TRUE(rowsOf(u"payments", nullptr, {}, { u"amount" }).empty());
            } },
        { "a payment is stored against the layaway, no more than is due on it",
            [&](Screen& screen) {
                // All three attempts happen in one opening of the dialog, because a refused Save
                // must leave it open with its entries. Due is 46.17 - 13.00 = 33.17, so 33.18 is
                // refused for a single cent.
                then<Shared_Payment>([this](Shared_Payment& payment) {
                    // 46.17 less the 13.00 paid is due.
                    payment.getAmountField().setText(u"33.18");
                    payment.getButton(Shared_Payment::kSaveCommand).fireAction();
                    EXPECT_EQ(boxes().back(), "Invalid amount: Payment may not exceed the balance due on the selected invoice.");
                    payment.getAmountField().setText(u"5.00");
                    // A payment number longer than its column is refused by name, not stored cut.
                    payment.getPaymentNumberField().setText(u"R-123456789012345678901234");
                    payment.getButton(Shared_Payment::kSaveCommand).fireAction();
                    EXPECT_EQ(boxes().back(), "Invalid entry: The field \"Payment Number\" takes a text of at most 25 characters.");
                    EXPECT_FALSE(payment.isClosed()) << "the dialog stays with the entries";
                    // The number tried before has 26 characters, "R-" and 24 digits, one more than
                    // the column takes. With 23 digits it has 25 and fits exactly, so the pair
                    // tests both sides of the limit.
                    payment.getPaymentNumberField().setText(u"R-12345678901234567890123");
                    payment.getButton(Shared_Payment::kSaveCommand).fireAction();
                });
                press(screen, Screen::kAddPaymentCommand);
            },
            [&](Screen& screen) {
                EXPECT_EQ(payments(), sorted({ "10.00|first|Y", "5.00|withdrawn|N", "3.00|second|Y", "5.00||Y" }));
                // Read with rowsOf() directly and not through the sorted payments(), because
                // back() is meant to be the row just added. Sorting by text could put another
                // payment last.
                EXPECT_EQ(rowsOf(u"layaway_payments", nullptr, {}, { u"identitylayawayno", u"identitycustomerno",
                              u"identityemployeeno", u"paymenttype", u"amount" }).back(),
                    "1|5|7|CASH|5.00");
                EXPECT_TRUE(rowsOf(u"payments", nullptr, {}, { u"amount" }).empty()) << "no house-account payment";
                EXPECT_EQ(rowsOf(u"layaway_payments", u"paymentno", u"R-12345678901234567890123", { u"amount" }), (Strings { "5.00" }))
                    << "the payment number of the column's width is stored whole";
                EXPECT_EQ(gridColumn(screen.getPaymentsTable(), u"amount"), (Strings { "10.00", "3.00", "5.00" }));
                double total = 0;
                double paid = 0;
                EXPECT_EQ(screen.computeTotals(total, paid), 1);
                EXPECT_DOUBLE_EQ(paid, 18.0);
                // The first two active payments were planted without touching the header, which
                // still said 0.00 paid. Posting 5.00 nevertheless brings it to 18.00, so posting
                // adds up the active payments in the table instead of adding the new amount to the
                // old total.
                EXPECT_EQ(headers(), (Strings { "1|5|" + today + "|46.17|18.00|Y" }));
                EXPECT_EQ(balance(), "28.17") << "46.17 owed less the three active payments, each counted once";
            } },
        { "a deleted payment is gone from the table",
            [&](Screen& screen) {
                // Row 1 is the 3.00 payment. Deleting it removes the row itself, unlike the
                // withdrawn payment, which stays in the table marked N. Paid falls to 15.00 and
                // the balance rises to 46.17 - 15.00 = 31.17.
                ASSERT_EQ(screen.getPaymentsTable().selectRow(1), 1);
                m_boxes.pushAnswer(plat::IDNO);
                press(screen, Screen::kDeletePaymentCommand);
                EXPECT_EQ(payments().size(), 4u);
                m_boxes.pushAnswer(plat::IDYES);
                press(screen, Screen::kDeletePaymentCommand);
            },
            [&](Screen& screen) {
                EXPECT_EQ(boxes().back(), "Confirm Deletion: Delete selected payment?");
                EXPECT_EQ(payments(), sorted({ "10.00|first|Y", "5.00|withdrawn|N", "5.00||Y" }));
                EXPECT_EQ(gridColumn(screen.getPaymentsTable(), u"note"), (Strings { "first", "" }));
                EXPECT_EQ(headers(), (Strings { "1|5|" + today + "|46.17|15.00|Y" }));
                EXPECT_EQ(balance(), "31.17");
            } },
        { "Void marks header and lines, gives the stock back and keeps the payments",
            [&](Screen& screen) {
                m_boxes.pushAnswer(plat::IDNO);
                // The first attempt calls voidLayaway() directly to see its return value, 0 when
                // the question is declined. The button press that follows shows that the command
                // reaches the same code.
                EXPECT_EQ(screen.voidLayaway(), 0);
                EXPECT_EQ(stock(), (Strings { "5", "2" }));
                m_boxes.pushAnswer(plat::IDYES);
                press(screen, Screen::kVoidLayawayCommand);
            },
            [&](Screen& screen) {
                EXPECT_EQ(boxes().back(), "Void Confirmation: Are you sure you want to void this layaway?");
                // Voiding changes the active flag and leaves both totals on the header as a record
                // of what was agreed and paid.
                EXPECT_EQ(headers(), (Strings { "1|5|" + today + "|46.17|15.00|N" }));
                for (const std::string& line : lines())
                    EXPECT_EQ(line.back(), 'N') << line;
                // The 2.5 line gives back 2, the same whole number the save took, so the count
                // returns to exactly 4. Rounding differently in the two directions would make
                // stock drift with each voided layaway.
                EXPECT_EQ(stock(), (Strings { "10", "4" }));
                EXPECT_EQ(payments(), sorted({ "10.00|first|Y", "5.00|withdrawn|N", "5.00||Y" }));
                EXPECT_EQ(balance(), "-15.00") << "the voided lines are owed no more; the payments stay";
                EXPECT_EQ(screen.getItemsTable().getRowCount(), 0);
                EXPECT_EQ(screen.getPaymentsTable().getRowCount(), 0);
                EXPECT_EQ(screen.getLayawayNumber().toUtf8(), "");
                EXPECT_EQ(enabled(screen),
                    (std::vector<int> { Screen::kDoneCommand, Screen::kNewLayawayCommand, Screen::kEditLayawayCommand,
                        Screen::kAddPaymentCommand, Screen::kDeletePaymentCommand }));
            } },
        { "a voided layaway is neither listed nor loaded",
            [&](Screen& screen) {
                // The placeholder entry tells an empty list from a dialog that did not open:
                // listed becomes empty only if the chooser came up and reported no rows. Passing
                // nullptr as the value means that no row is picked.
                std::vector<std::string> listed { "(not asked)" };
                chooseRow(u"identitylayawayno", nullptr, &listed);
                press(screen, Screen::kEditLayawayCommand);
                EXPECT_TRUE(listed.empty());
            },
            [&](Screen& screen) {
                // Calling the load by number goes round the chooser, which shows that the load
                // itself turns down a voided layaway and does not depend on the list having left
                // it out.
                EXPECT_EQ(screen.loadLayaway(u"1"), 0);
                EXPECT_EQ(screen.getItemsTable().getRowCount(), 0);
                EXPECT_EQ(screen.getLayawayNumber().toUtf8(), "");
            } },
    };
    bool closed = runScreen<Screen>([&](Screen& screen) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            step.act(screen);
            step.check(screen);
            // A failed ASSERT leaves just the act or check function it stands in, so the loop has
            // to ask for it. Without this, the later steps would run on a screen in the wrong
            // state and bury the first failure under others.
            if (testing::Test::HasFatalFailure())
                return;
        }
        press(screen, Screen::kDoneCommand);
    });
    EXPECT_TRUE(closed) << "Done closes a screen without unsaved lines at once";
}

TEST_P(LayawayTest, AddPaymentWarnsWhenNothingIsOwed)
{
    REQUIRE_DATABASE();
    // One line of 10 untaxed against active payments of 4.00 and 6.00 leaves exactly nothing due,
    // the boundary at which a further payment must be refused.
    storeLayaway(u"8", u"10");
    addPayment(u"8", u"4.00", u"part", u"Y");
    addPayment(u"8", u"6.00", u"rest", u"Y");
    runScreen<Screen>([&](Screen& screen) {
        // An empty screen has neither lines nor payments.
        screen.addPayment();
        chooseRow(u"identitylayawayno", u"8");
        press(screen, Screen::kEditLayawayCommand);
        ASSERT_EQ(screen.getLayawayNumber().toUtf8(), "8");
        press(screen, Screen::kAddPaymentCommand);
    });
    EXPECT_EQ(boxes(),
        (Strings { "Cannot post payment.: There is no balance on this layaway.",
            "No payment is required.: This order has already been paid in full." }));
}

TEST_P(LayawayTest, UnsavedLinesAreOfferedForSavingAndDroppedOnlyWhenDeclined)
{
    REQUIRE_DATABASE();
    // The field headers holds the expected number of stored layaways, 0 or 1, and the number of
    // lines follows from it as three each. The boxes are compared in full, so an extra question
    // fails a case just as a missing one does.
    struct Case {
        const char* name;
        std::vector<int> answers;
        std::function<void(Screen&)> act;
        bool closed;
        std::size_t headers;
        Strings stock;
        Strings boxes;
    };
    const std::string save = "Save Confirmation: Would you like to save the current invoice?";
    // A single press of Done asks twice before it drops unsaved lines, hence two No answers and
    // two identical boxes. Enter saves without asking. After the void, Done closes without a save
    // question, because dropping the lines leaves nothing modified.
    const Case cases[] = {
        { "Done answered No twice closes without writing", { plat::IDNO, plat::IDNO },
            [](Screen& screen) { press(screen, Screen::kDoneCommand); }, true, 0, { "10", "4" }, { save, save } },
        { "Done answered Yes saves and closes", { plat::IDYES },
            [](Screen& screen) { press(screen, Screen::kDoneCommand); }, true, 1, { "6", "2" }, { save } },
        { "Enter saves and closes", {}, [](Screen& screen) { screen.onEnterKey(); }, true, 1, { "6", "2" }, {} },
        { "voiding a new layaway drops its lines", { plat::IDYES },
            [](Screen& screen) {
                press(screen, Screen::kVoidLayawayCommand);
                EXPECT_EQ(screen.getItemsTable().getRowCount(), 0);
                EXPECT_EQ(screen.getLayawayNumber().toUtf8(), "");
                press(screen, Screen::kDoneCommand);
            },
            true, 0, { "10", "4" }, { "Void Confirmation: Are you sure you want to void this layaway?" } },
        { "a new layaway for another customer first offers the save", { plat::IDYES },
            [&](Screen& screen) {
                chooseCustomer(u"5");
                press(screen, Screen::kNewLayawayCommand);
                EXPECT_EQ(screen.getLayawayNumber().toUtf8(), "NEWINVOICE");
                EXPECT_EQ(screen.getItemsTable().getRowCount(), 0);
            },
            false, 1, { "6", "2" }, { save } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases store a layaway and move stock, and they all share one database, so each
        // starts from empty tables and stock of 10 and 4.
        ASSERT_TRUE(emptyTable(db(), u"layaway_header"));
        ASSERT_TRUE(emptyTable(db(), u"layaway"));
        ASSERT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"1", u"currentinventory", u"10"));
        ASSERT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"2", u"currentinventory", u"4"));
        bool closed = runScreen<Screen>(
            [&](Screen& screen) {
                enterLayaway(screen);
                // Boxes shown while the lines were entered are discarded here, so the comparison
                // after the run covers the case's own action alone. The answers are queued after
                // the clearing and used in the order given.
                m_boxes.clear();
                for (int answer : c.answers)
                    m_boxes.pushAnswer(answer);
                c.act(screen);
            },
            forgetLines);
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(boxes(), c.boxes);
        EXPECT_EQ(headers().size(), c.headers);
        EXPECT_EQ(lines().size(), c.headers * 3);
        EXPECT_EQ(stock(), c.stock);
    }

    ASSERT_TRUE(emptyTable(db(), u"layaway_header"));
    bool closed = runScreen<Screen>([&](Screen& screen) {
        // The return value means "the caller may go on", not "something was written": 1 comes back
        // with no layaway on screen, while 0 below means that a layaway is there and was refused.
        EXPECT_EQ(screen.saveLayaway(), 1) << "no layaway on screen is nothing to save";
        chooseCustomer(u"5");
        press(screen, Screen::kNewLayawayCommand);
        m_boxes.clear();
        EXPECT_EQ(screen.saveLayaway(), 0) << "a new layaway that never had a line is refused";
        EXPECT_EQ(boxes(), (std::vector<std::string> { "Blank layaways cannot be saved.: Layaway does not contain any items." }));
        press(screen, Screen::kSaveCommand);
        EXPECT_EQ(boxes().size(), 2u) << "Save says so too";
        EXPECT_EQ(screen.getLayawayNumber().toUtf8(), "NEWINVOICE") << "the layaway stays on screen";
        pickLine(kFluidSku, u"1", u"3.49");
        press(screen, Screen::kAddItemCommand);
        m_boxes.pushAnswer(plat::IDYES);
        // No row is selected by hand, so the delete has to find the line just added. If it did
        // not, the line would remain and the save that follows would succeed instead of being
        // refused.
        press(screen, Screen::kDeleteItemCommand);
        EXPECT_EQ(screen.saveLayaway(), 0) << "a layaway whose lines were all deleted is refused";
        EXPECT_EQ(boxes().back(), "Blank layaways cannot be saved.: Layaway does not contain any items.");
        EXPECT_EQ(screen.getButton(Screen::kAddItemCommand).isEnabled(), 1);
    },
        forgetLines);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(headers().empty());
}

// For k = 1, 2, ... the k-th write of the save fails once, on a fresh screen each time: a save
// that it spoils shows the reason and keeps the layaway unsaved on screen with nothing stored and
// no stock moved; the next save stores it under the number the failed one drew.
TEST_P(LayawayTest, AFailedSaveKeepsTheLayawayOnScreenAndStoresNothing)
{
    REQUIRE_DATABASE();
    // Counts the runs in which the save really failed. The check at the end of the test needs at
    // least one, otherwise faults that missed their target would let the whole test pass
    // unnoticed.
    int failures = 0;
    // The loop ends when k passes the last write of the save and nothing is injected any more; 400
    // is merely a ceiling that keeps it from running on.
    for (int k = 1; k < 400; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(emptyTable(db(), u"layaway_header"));
        ASSERT_TRUE(emptyTable(db(), u"layaway"));
        // Putting the key back to 0 makes each run draw number 1. The check further down can then
        // tell a reused number, key 1, from a second one drawn by the retry, key 2.
        ASSERT_TRUE(setColumn(db(), u"identitykeys", u"keyname", u"IDENTITYLAYAWAYNO", u"keyvalue", u"0"));
        ASSERT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"1", u"currentinventory", u"10"));
        ASSERT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"2", u"currentinventory", u"4"));
        int injected = 0;
        // An ASSERT that fails inside the lambda ends the lambda and not the test. The flag is set
        // on its last line, so checking it afterwards stops the test when the run broke off early.
        bool finished = false;
        bool closed = runScreen<Screen>([&](Screen& screen) {
            enterLayaway(screen);
            m_boxes.clear();
            if (onFileEngine()) {
                plat::FaultFileDriver faults(plat::fileDriver());
                // The faulty driver is in place only until the end of this block, and it was
                // created before the guard so that it outlives it. The reads and the retry below
                // therefore go through the normal driver.
                plat::ScopedFileDriver guard(faults);
                faults.arm({ plat::FaultOperations::Write, k, plat::FaultKind::Fail, plat::FaultPersistence::Once });
                press(screen, Screen::kSaveCommand);
                injected = faults.injectedCount();
            } else {
                // The server refuses the last line: the header, the other lines and the stock
                // go back with it.
                (void)m_database->query("ALTER TABLE layaway ADD CONSTRAINT no_half CHECK (quantity <> '2.5')");
                press(screen, Screen::kSaveCommand);
                (void)m_database->query("ALTER TABLE layaway DROP CONSTRAINT no_half");
                // The server engine has no count of injected faults, so one is entered by hand. It
                // makes a single pass, ended by the engine check at the bottom of the loop.
                injected = 1;
            }
            // An injected fault need not spoil the save, so the screen's number decides which case
            // this is. If it was replaced, the save went through and the checks after the run must
            // find it complete.
            if (screen.getLayawayNumber().equals(u"NEWINVOICE")) {
                ++failures;
                ASSERT_EQ(boxes().size(), 1u);
                std::string box = boxes().front();
                // Searching backwards from position 0 can match only at the very start, so this
                // tests for a prefix.
                EXPECT_EQ(box.rfind("Save Error: ", 0), 0u) << box;
                if (!onFileEngine()) {
                    EXPECT_NE(box.find("no_half"), std::string::npos) << box;
                }
                EXPECT_TRUE(headers().empty()) << "no header is left behind";
                EXPECT_TRUE(lines().empty());
                EXPECT_EQ(stock(), (Strings { "10", "4" }));
                EXPECT_EQ(screen.getItemsTable().getRowCount(), 3);
                EXPECT_EQ(screen.getButton(Screen::kAddItemCommand).isEnabled(), 1) << "the screen stays in its mode";
                // Closing offers the save; it goes through now, and the screen closes.
                m_boxes.pushAnswer(plat::IDYES);
            }
            // Both paths meet here. After a failure Done asks, gets the queued Yes and saves;
            // after a success nothing is modified and it closes at once. Either way there must be
            // one header, three lines and stock of 6 and 2.
            press(screen, Screen::kDoneCommand);
            finished = true;
        });
        ASSERT_TRUE(finished);
        EXPECT_TRUE(closed);
        EXPECT_EQ(identityKey(u"IDENTITYLAYAWAYNO"), "1") << "the retry drew no second number";
        EXPECT_EQ(headers().size(), 1u);
        EXPECT_EQ(lines().size(), 3u);
        EXPECT_EQ(stock(), (Strings { "6", "2" }));
        if (injected == 0 || !onFileEngine() || testing::Test::HasFailure())
            break;
    }
    EXPECT_GT(failures, 0);
}

// Closing with a save that fails keeps the screen open with its lines.
TEST_P(LayawayTest, ClosingWithASaveThatFailsStaysOpen)
{
    REQUIRE_DATABASE();
    bool closed = runScreen<Screen>(
        [&](Screen& screen) {
            enterLayaway(screen);
            m_boxes.clear();
            {
                // The fault lasts for the inner block, so the save tried by Done fails while the
                // checks after it read the tables normally. One Yes is enough: the failed save
                // ends the closing with an error box and does not ask again.
                setup_test::WriteFault fault(*m_database, "layaway");
                m_boxes.pushAnswer(plat::IDYES);
                press(screen, Screen::kDoneCommand);
            }
            EXPECT_FALSE(screen.isClosed());
            EXPECT_EQ(screen.getItemsTable().getRowCount(), 3);
            EXPECT_EQ(screen.getItemsTable().isModified(), 1);
        },
        forgetLines);
    EXPECT_FALSE(closed);
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].rfind("Save Error: ", 0), 0u) << boxes()[1];
    EXPECT_TRUE(headers().empty());
    EXPECT_EQ(stock(), (Strings { "10", "4" }));
}

// A void that cannot be written changes nothing: header, lines and stock stay as they were and
// the layaway stays on screen.
TEST_P(LayawayTest, AFailedVoidChangesNothing)
{
    REQUIRE_DATABASE();
    int failures = 0;
    for (int k = 1; k < 400; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(emptyTable(db(), u"layaway_header"));
        ASSERT_TRUE(emptyTable(db(), u"layaway"));
        ASSERT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"1", u"currentinventory", u"10"));
        ASSERT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"2", u"currentinventory", u"4"));
        int injected = 0;
        runScreen<Screen>([&](Screen& screen) {
            enterLayaway(screen);
            // The save is finished and its stock checked before the fault is armed, so k counts
            // the writes of the void alone.
            press(screen, Screen::kSaveCommand);
            ASSERT_EQ(stock(), (Strings { "6", "2" }));
            m_boxes.clear();
            m_boxes.pushAnswer(plat::IDYES);
            if (onFileEngine()) {
                plat::FaultFileDriver faults(plat::fileDriver());
                plat::ScopedFileDriver guard(faults);
                faults.arm({ plat::FaultOperations::Write, k, plat::FaultKind::Fail, plat::FaultPersistence::Once });
                press(screen, Screen::kVoidLayawayCommand);
                injected = faults.injectedCount();
            } else {
                // Here the server refuses the stock change. A void that marked header and lines
                // apart from it would leave them at N, which the checks below would catch.
                setup_test::WriteFault fault(*m_database, "inventory");
                press(screen, Screen::kVoidLayawayCommand);
                injected = 1;
            }
            // A successful void clears the number from the screen, so a number still shown means
            // the void failed. The two boxes are then the confirmation question and the error.
            if (screen.getLayawayNumber().length() > 0) {
                ++failures;
                ASSERT_EQ(boxes().size(), 2u);
                EXPECT_EQ(boxes()[1].rfind("Database Error: ", 0), 0u) << boxes()[1];
                for (const std::string& row : headers())
                    EXPECT_EQ(row.back(), 'Y') << row;
                for (const std::string& line : lines())
                    EXPECT_EQ(line.back(), 'Y') << line;
                EXPECT_EQ(stock(), (Strings { "6", "2" }));
                EXPECT_EQ(screen.getItemsTable().getRowCount(), 3);
                m_boxes.pushAnswer(plat::IDYES);
                EXPECT_EQ(screen.voidLayaway(), 1) << "the next void goes through";
            }
        });
        // Reached with the void done, whether at the first attempt or by the retry. Both must end
        // with the stock fully returned and each line marked N.
        EXPECT_EQ(stock(), (Strings { "10", "4" }));
        for (const std::string& line : lines())
            EXPECT_EQ(line.back(), 'N') << line;
        if (injected == 0 || !onFileEngine() || testing::Test::HasFailure())
            break;
    }
    EXPECT_GT(failures, 0);
}

// A package moves its members' stock; a save that fails part-way gives every member's count back,
// and the void of the saved layaway returns them.
TEST_P(LayawayTest, APackageLineMovesItsMembersStockAllOrNothing)
{
    REQUIRE_DATABASE();
    // The package is item 3 with a count of 0, and each one holds two of oil and one of fluid.
    // Selling 2 packages takes 2 x 2 = 4 oil and 2 x 1 = 2 fluid, so stock goes from 10 and 4 to 6
    // and 2, while the package's own count stays at 0.
    addProduct(u"3", u"PACK", u"Oil and fluid", { { u"unitprice", u"8.00" }, { u"groupitem", u"Y" }, { u"currentinventory", u"0" } });
    ASSERT_TRUE(addRow(db(), u"inventory_groups",
        { { u"identitygroupno", u"3" }, { u"identityitemno", u"1" }, { u"quantity", u"2" }, { u"isActive", u"Y" } }));
    ASSERT_TRUE(addRow(db(), u"inventory_groups",
        { { u"identitygroupno", u"3" }, { u"identityitemno", u"2" }, { u"quantity", u"1" }, { u"isActive", u"Y" } }));
    int failures = 0;
    for (int k = 1; k < 400; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(emptyTable(db(), u"layaway_header"));
        ASSERT_TRUE(emptyTable(db(), u"layaway"));
        ASSERT_TRUE(setColumn(db(), u"identitykeys", u"keyname", u"IDENTITYLAYAWAYNO", u"keyvalue", u"0"));
        ASSERT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"1", u"currentinventory", u"10"));
        ASSERT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"2", u"currentinventory", u"4"));
        int injected = 0;
        runScreen<Screen>([&](Screen& screen) {
            chooseCustomer(u"5");
            press(screen, Screen::kNewLayawayCommand);
            pickLine(u"PACK", u"2", u"8.00");
            press(screen, Screen::kAddItemCommand);
            m_boxes.clear();
            if (onFileEngine()) {
                plat::FaultFileDriver faults(plat::fileDriver());
                plat::ScopedFileDriver guard(faults);
                faults.arm({ plat::FaultOperations::Write, k, plat::FaultKind::Fail, plat::FaultPersistence::Once });
                press(screen, Screen::kSaveCommand);
                injected = faults.injectedCount();
            } else {
                setup_test::WriteFault fault(*m_database, "inventory");
                press(screen, Screen::kSaveCommand);
                injected = 1;
            }
            if (screen.getLayawayNumber().equals(u"NEWINVOICE")) {
                ++failures;
                EXPECT_TRUE(headers().empty());
                EXPECT_TRUE(lines().empty());
                EXPECT_EQ(stock(), (Strings { "10", "4" }));
                EXPECT_EQ(product(u"3", u"currentinventory"), "0");
                // The fault is gone by now, so this second press has to succeed on the entries
                // still on screen. The checks below then hold for a first-time success and for a
                // retry alike.
                press(screen, Screen::kSaveCommand);
            }
            ASSERT_EQ(screen.getLayawayNumber().toUtf8(), "1");
            EXPECT_EQ(stock(), (Strings { "6", "2" }));
            EXPECT_EQ(product(u"3", u"currentinventory"), "0") << "a package's own count stays";
            m_boxes.pushAnswer(plat::IDYES);
            EXPECT_EQ(screen.voidLayaway(), 1);
            EXPECT_EQ(stock(), (Strings { "10", "4" }));
        });
        if (injected == 0 || !onFileEngine() || testing::Test::HasFailure())
            break;
    }
    EXPECT_GT(failures, 0);
}

// For k = 1, 2, ... the k-th look-up of a layaway's unit cannot be made: a product, a stored line
// or payment, a header or a balance source that cannot be looked up fails the unit with the
// database's reason and leaves every table as it was; the next try then does what a run without
// a refusal does.
TEST_P(LayawayTest, ALookUpThatCannotBeMadeFailsTheWholeUnit)
{
    REQUIRE_DATABASE();
    // Date, amount, type and note match the row that reset() plants, so the delete scenario has a
    // stored payment to find. The posting scenario uses the same values to add a second row.
    LayawayPayment payment { u"20261201", u"2.00", u"CASH", u"", u"kept", u"" };
    // Kept outside the scenario so that a retry passes saveNewLayaway() whatever the failed call
    // left in it. That is how the retry can go on with the number already drawn; reset() empties
    // it between runs.
    vokString pending;
    struct Scenario {
        const char* name;
        std::function<Status()> run;
    };
    const Scenario scenarios[] = {
        { "a new layaway",
            [&] {
                LayawayRecord layaway;
                layaway.number = kNewLayawayMarker;
                layaway.customerNumber = u"5";
                // The fields are filled by position. After the date come quantity, price, tax
                // rate, tax, total and employee: 2 x 4.99 = 9.98, with 7 % tax of 0.70, makes
                // 10.68.
                layaway.lines = { { u"1", kOilSku, u"", u"Motor oil", u"20261201", u"2", u"4.99", u"7", u"0.70", u"10.68", u"7" },
                    { u"2", kFluidSku, u"", u"Wiper fluid", u"20261201", u"1", u"3.50", u"0", u"0.00", u"3.50", u"7" } };
                return saveNewLayaway(layaway, pending);
            } },
        { "a void", [] { return voidStoredLayaway(u"7"); } },
        { "a payment", [&] { return postLayawayPayment(u"7", u"5", payment, u"7"); } },
        { "a payment deleted", [&] { return deleteLayawayPayment(u"7", payment); } },
    };
    // Restores everything a scenario can change, including the customer's balance and the pending
    // number. The planted layaway is number 7, which cannot clash with the 1 that a new layaway
    // draws from a key of 0.
    auto reset = [&] {
        for (const char16_t* table : { u"layaway_header", u"layaway", u"layaway_payments" })
            EXPECT_TRUE(emptyTable(db(), table));
        EXPECT_TRUE(setColumn(db(), u"identitykeys", u"keyname", u"IDENTITYLAYAWAYNO", u"keyvalue", u"0"));
        EXPECT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"1", u"currentinventory", u"10"));
        EXPECT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"2", u"currentinventory", u"4"));
        EXPECT_TRUE(setColumn(db(), u"customers", u"identitycustomerno", u"5", u"customerbalance", u"0.00"));
        storeLayaway(u"7", u"3.00");
        addPayment(u"7", u"2.00", u"kept", u"Y");
        pending = vokString();
    };
    // Flattens the rows, stock and balance into one list, so a single comparison covers them all.
    // The identity key is not part of it and has its own check below.
    auto tables = [&] {
        Strings state = headers();
        for (const Strings& part : { lines(), payments(), stock(), Strings { balance() } })
            state.insert(state.end(), part.begin(), part.end());
        return state;
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        reset();
        Strings before = tables();
        // A run without any refusal supplies the result that later runs must reach. It has to
        // differ from the starting state, since otherwise "unchanged" and "done" could not be told
        // apart.
        ASSERT_TRUE(isOk(scenario.run()));
        Strings done = tables();
        ASSERT_NE(done, before);
        int failures = 0;
        sweepLookUps(*m_database, [&](LookUpRun& run) {
            reset();
            Status result;
            // The status is kept in a variable outside the inner function because its text is
            // needed once the refusal is over. A result of 1 means the unit succeeded, and then it
            // must have done all its work.
            if (run.underRefusal([&] {
                    result = scenario.run();
                    return result ? 1 : 0;
                })
                == 1) {
                EXPECT_EQ(tables(), done);
                return;
            }
            ++failures;
            EXPECT_NE(result.text().toUtf8().find("cannot be read"), std::string::npos) << result.text().toUtf8();
            EXPECT_EQ(tables(), before);
            // Runs outside the refusal and without a reset, directly on what the failed attempt
            // left behind. Equality with the reference run shows that nothing was half done or
            // done twice.
            EXPECT_TRUE(isOk(scenario.run()));
            EXPECT_EQ(tables(), done);
            // Compared with "2" and not "1" because voids and payments draw no number and leave
            // the key at 0.
            EXPECT_NE(identityKey(u"IDENTITYLAYAWAYNO"), "2") << "the retry drew no second number";
        });
        EXPECT_GT(failures, 1) << "the refusals reached the look-ups";
    }
}

// A layaway read answers found, not there, or a failure: one whose lines or payments cannot be
// looked up is never taken for one that is not there (the screen would then show nothing), and
// the record the screen holds is changed only by a layaway found.
TEST_P(LayawayTest, AReadThatCannotBeMadeIsAFailureNotAMissingLayaway)
{
    REQUIRE_DATABASE();
    storeLayaway(u"7", u"3.00");
    addPayment(u"7", u"2.00", u"kept", u"Y");
    // The preset number works as a marker: if it is still there after a read, the record was left
    // alone.
    auto marked = [] {
        LayawayRecord record;
        record.number = u"held";
        return record;
    };

    LayawayRecord absent = marked();
    // Starts as true so that the false expected below must have been written by the read itself.
    // In the sweep it starts as false for the same reason.
    bool found = true;
    ASSERT_TRUE(isOk(readLayaway(u"8", absent, found)));
    EXPECT_FALSE(found) << "a number without lines is no layaway";
    EXPECT_EQ(absent.number.toUtf8(), "held");

    int failures = 0;
    sweepLookUps(*m_database, [&](LookUpRun& run) {
        LayawayRecord record = marked();
        found = false;
        Status read = run.underRefusal([&] { return readLayaway(u"7", record, found); });
        if (!read) {
            ++failures;
            EXPECT_NE(read.text().toUtf8().find("cannot be read"), std::string::npos) << read.text().toUtf8();
            EXPECT_EQ(record.number.toUtf8(), "held");
            return;
        }
        // A read that reports success without finding the layaway would be the confusion this test
        // looks for, because layaway 7 is in the tables throughout.
        ASSERT_TRUE(found) << "a refused look-up answered a missing layaway";
        EXPECT_EQ(record.customerNumber.toUtf8(), "5");
        ASSERT_EQ(record.lines.size(), 1u);
        ASSERT_EQ(record.payments.size(), 1u);
        EXPECT_EQ(record.payments[0].note.toUtf8(), "kept");
    });
    // The count is exact: a read makes one look-up for lines and one for payments. A change that
    // adds a look-up to the read, or stops reporting one, shows up here.
    EXPECT_EQ(failures, 2) << "the lines' and the payments' look-ups were both refused";
}

// Runs each TEST_P above once for every engine that allEngines() returns, with engineName
// supplying the suffix of the test's name. The arithmetic test is a plain TEST and runs once.
INSTANTIATE_TEST_SUITE_P(Engines, LayawayTest, testing::ValuesIn(allEngines()), engineName);

}
