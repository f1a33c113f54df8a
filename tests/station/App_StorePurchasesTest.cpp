/*
 * Drives the store purchases dialog through its controls and checks what it leaves in the header,
 * line and key counter tables. A test seeds rows, gives runDialog a list of steps that press
 * buttons, fill the grid and answer the vendor or invoice choice, then compares table rows,
 * message boxes and control states. The fixture holds the seeding and reading helpers, and an
 * alias of it lets the write fault sweep run as a suite of its own. Steps run in order, so a step
 * that presses Save or Edit is followed by the one that answers the choice it opens.
 */
#include "StationTestSupport.h"

#include "station/App_StorePurchases.h"
#include "station/DaySummaries.h"

namespace {

// The date given to the dialogs. It differs from the 20250310 of the seeded invoices, so a result
// shows whether a date came from the dialog or from the stored invoice.
constexpr char16_t kDay[] = u"20250314";

// Starts each test from the seeded store and two suppliers, with no invoices. Table readers return
// sorted text, so expected rows can be written down without relying on the order in which a
// database returns them.
class App_StorePurchasesTest : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        // A fatal failure or a skip ends just the base SetUp, not this one, so without this check
        // the seeding would carry on after a setup that did not finish.
        if (HasFatalFailure() || IsSkipped())
            return;
        addStore();
        // The inactive supplier goes in first. If the vendor choice offered it, choose(0) could
        // land on it instead of supplier 30.
        addRows(u"suppliers",
            { { { u"identitysupplierno", u"31" }, { u"suppliername", u"Closed Bakery" }, { u"isActive", u"N" } },
                { { u"identitysupplierno", u"30" }, { u"suppliername", u"Acme Wholesale" }, { u"isActive", u"Y" } } });
    }

    // Invoice 5 of the 10th: one Chips line and one Lottery line stored with a lower-case flag.
    void addInvoiceFive()
    {
        // Employee 2 is not the 7 that a save records, so a header still showing 2 has not been
        // rewritten.
        addRows(u"store_purchases_header",
            { { { u"identityinvoiceno", u"5" }, { u"identitysupplierno", u"30" }, { u"supplier_invoiceno", u"S-5" },
                { u"sdate", u"20250310" }, { u"identityemployeeno", u"2" } } });
        // An item line carries an item number and no department, a department line the reverse.
        // The amounts are 1 x 2 = 2 and 8.
        addRows(u"store_purchases",
            { { { u"identityinvoiceno", u"5" }, { u"sdate", u"20250310" }, { u"identityitemno", u"10" },
                  { u"quantity", u"1" }, { u"unitprice", u"2" }, { u"amount", u"2" }, { u"isDepartment", u"N" } },
                { { u"identityinvoiceno", u"5" }, { u"sdate", u"20250310" }, { u"identitydeptno", u"2" },
                    { u"amount", u"8" }, { u"isDepartment", u"y" } } });
    }

    // Callers rely on the column order: the fault sweep picks out its invoice by the supplier
    // invoice number at index 2.
    Rows headers()
    {
        return sorted(rows(u"store_purchases_header",
            { u"identityinvoiceno", u"identitysupplierno", u"supplier_invoiceno", u"sdate", u"identityemployeeno" }));
    }
    // Rows sort as text from the left. With equal dates, an item line's blank department comes
    // before "2", so item lines lead the expected rows.
    Rows lines(const char16_t* invoiceNo)
    {
        return sorted(rows(u"store_purchases",
            { u"sdate", u"identitydeptno", u"identityitemno", u"quantity", u"unitprice", u"amount", u"isDepartment" },
            u"identityinvoiceno", invoiceNo));
    }
    // A missing counter row gives "(none)", which keeps it apart from a counter that exists and
    // stands at 0.
    std::string counter()
    {
        Rows found = rows(u"identitykeys", { u"keyvalue" }, u"keyname", u"IDENTITYINVOICENO");
        return found.empty() ? "(none)" : found[0][0];
    }
    // Tests compare these flags by position. For example { 1, 1, 1, 0, 0, 1, 1 } is a new invoice
    // being entered: grid, Save and supplier invoice are open, while Delete and the invoice number
    // are not.
    static std::vector<int> enabled(App_StorePurchases& dialog)
    {
        return { dialog.getGrid().isEnabled(), dialog.getSaveButton().isEnabled(),
            dialog.getSupplierInvoiceField().isEnabled(), dialog.getDeleteButton().isEnabled(),
            dialog.getInvoiceNoField().isEnabled(), dialog.getNewButton().isEnabled(), dialog.getEditButton().isEnabled() };
    }
};

using App_StorePurchasesFileFaultTest = App_StorePurchasesTest;

TEST_P(App_StorePurchasesTest, ANewInvoiceTakesTheNextNumberTheDayAndTheChosenVendorWithItsLines)
{
    App_StorePurchases dialog;
    dialog.setDate(kDay);
    std::vector<std::vector<int>> states;
    std::vector<std::string> vendors;
    // The Save that ends the first step needs a vendor, and the second step answers that choice
    // while noting the supplier names on offer.
    runDialog(dialog, {
                          [&] {
                              states.push_back(enabled(dialog));
                              dialog.getNewButton().fireAction();
                              states.push_back(enabled(dialog));
                              dialog.getSupplierInvoiceField().setText(u"S-1");
                              dialog.getGrid().setItemValue(u"10", u"Quantity", u"2");
                              dialog.getGrid().setItemValue(u"10", u"UnitPrice", u"1.26");
                              dialog.getGrid().setGroupValue(u"2", u"Amount", u"20");
                              dialog.getSaveButton().fireAction();
                          },
                          choose(0, &vendors, u"suppliername"),
                      });
    // Before New is pressed just New and Edit can be used. Pressing it opens the entry controls
    // but not Delete, as nothing is stored yet.
    EXPECT_EQ(states, (std::vector<std::vector<int>> { { 0, 0, 0, 0, 0, 1, 1 }, { 1, 1, 1, 0, 0, 1, 1 } }));
    EXPECT_EQ(vendors, (std::vector<std::string> { "Acme Wholesale" }));
    EXPECT_TRUE(boxes().empty()) << boxes().front();
    EXPECT_TRUE(dialog.isClosed());
    // The counter holds the last number given out, so it matches the invoice number in the header
    // below.
    EXPECT_EQ(counter(), "1");
    EXPECT_EQ(headers(), (Rows { { "1", "30", "S-1", "20250314", "7" } }));
    // Money is stored with two decimals: 2 x 1.26 = 2.52, and a typed 20 becomes 20.00. The
    // quantity stays a plain 2.
    EXPECT_EQ(lines(u"1"),
        (Rows { { "20250314", "", "10", "2", "1.26", "2.52", "N" }, { "20250314", "2", "", "", "", "20.00", "Y" } }));

    DaySummary summary;
    // The summary reads back what the dialog wrote. Adding the two lines, 2.52 + 20.00, makes the
    // check independent of their order.
    computeStorePurchasesSummary(&database(), kDay, summary);
    ASSERT_EQ(summary.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(summary.lines[0].amount + summary.lines[1].amount, 22.52) << "the day panel finds the same money";
}

// Saving a loaded invoice asks for no vendor: the steps hold no second choice, and the header
// keeps supplier 30.
TEST_P(App_StorePurchasesTest, AnInvoiceOfAnotherDateIsLoadedChangedAndKeepsItsDateVendorAndNumber)
{
    addInvoiceFive();
    App_StorePurchases dialog;
    dialog.setDate(kDay);
    std::vector<std::string> shown;
    std::vector<std::string> loaded;
    std::vector<std::string> afterNew;
    runDialog(dialog, {
                          [&] { dialog.getEditButton().fireAction(); },
                          choose(0),
                          [&] {
                              loaded = { utf8(dialog.getInvoiceNoField().getText()),
                                  utf8(dialog.getSupplierInvoiceField().getText()), utf8(dialog.getDateLabel().getText()),
                                  std::to_string(dialog.isNewInvoice()), std::to_string(dialog.getDeleteButton().isEnabled()) };
                              shown = groupItemRows(dialog.getGrid());
                              // Blanking both fields takes the Chips line out of the invoice at
                              // the next save, while Soda gains one of 4 x 0.5 = 2.00.
                              dialog.getGrid().setItemValue(u"10", u"Quantity", u"");
                              dialog.getGrid().setItemValue(u"10", u"UnitPrice", u"");
                              dialog.getGrid().setItemValue(u"11", u"Quantity", u"4");
                              dialog.getGrid().setItemValue(u"11", u"UnitPrice", u"0.5");
                              dialog.getSaveButton().fireAction();
                          },
                      });
    EXPECT_TRUE(boxes().empty()) << boxes().front();
    EXPECT_TRUE(dialog.isClosed());
    // The label shows the invoice's own date, not kDay. The last two values say that the invoice
    // is not new and that it can be deleted.
    EXPECT_EQ(loaded, (std::vector<std::string> { "5", "S-5", "03/10/2025", "0", "1" }));
    EXPECT_EQ(shown,
        (std::vector<std::string> { "1 Grocery|||", "10 Chips|1|2|2.00", "11 Soda|||", "2 Lottery|||8" }))
        << "a department line flagged \"y\" loads as one";
    // Of the header's values only the employee changes, from 2 to 7.
    EXPECT_EQ(headers(), (Rows { { "5", "30", "S-5", "20250310", "7" } }));
    // The save rewrites the lines in the stored form, so the flag "y" comes back as "Y" and 8 as
    // 8.00.
    EXPECT_EQ(lines(u"5"),
        (Rows { { "20250310", "", "11", "4", "0.50", "2.00", "N" }, { "20250310", "2", "", "", "", "8.00", "Y" } }));
    EXPECT_EQ(counter(), "0") << "no number is drawn for a stored invoice";

    // New Invoice after a loaded one goes back to the dialog's date; the grid title stays.
    App_StorePurchases other;
    other.setDate(kDay);
    runDialog(other, {
                         [&] { other.getEditButton().fireAction(); },
                         choose(0),
                         [&] {
                             // New is pressed while invoice 5 is loaded, so the date, the number
                             // and the Delete button all have something to reset.
                             other.getNewButton().fireAction();
                             afterNew = { utf8(other.getInvoiceDate()), utf8(other.getDateLabel().getText()),
                                 utf8(other.getInvoiceNoField().getText()), std::to_string(other.isNewInvoice()),
                                 std::to_string(other.getDeleteButton().isEnabled()) };
                         },
                     });
    EXPECT_EQ(afterNew, (std::vector<std::string> { "20250314", "03/14/2025", "", "1", "0" }));
}

TEST_P(App_StorePurchasesTest, DeleteInvoiceRemovesTheInvoiceAndItsLinesOnceConfirmed)
{
    addInvoiceFive();
    // Invoice 6 shares its supplier and date with invoice 5, so a delete that matched on either of
    // those would take it too. It has no employee, which reads back as empty text.
    addRows(u"store_purchases_header",
        { { { u"identityinvoiceno", u"6" }, { u"identitysupplierno", u"30" }, { u"supplier_invoiceno", u"S-6" },
            { u"sdate", u"20250310" } } });
    addRows(u"store_purchases",
        { { { u"identityinvoiceno", u"6" }, { u"sdate", u"20250310" }, { u"identitydeptno", u"2" }, { u"amount", u"1" },
            { u"isDepartment", u"Y" } } });
    // The refusal has to come first: it leaves both invoices in place for the confirmed pass to
    // work on.
    for (int answer : { plat::IDNO, plat::IDYES }) {
        SCOPED_TRACE(answer == plat::IDYES ? "confirmed" : "not confirmed");
        m_boxes.clear();
        // The answer is queued before the dialog runs because the question comes up inside the
        // Delete action.
        m_boxes.pushAnswer(answer);
        App_StorePurchases dialog;
        dialog.setDate(kDay);
        std::vector<int> after;
        runDialog(dialog, {
                              [&] { dialog.getEditButton().fireAction(); },
                              choose(0),
                              [&] {
                                  // A failed ASSERT leaves this lambda, so Delete is not pressed
                                  // on the wrong invoice, and the empty state list then fails the
                                  // checks below.
                                  ASSERT_EQ(utf8(dialog.getInvoiceNoField().getText()), "5");
                                  dialog.getDeleteButton().fireAction();
                                  after = enabled(dialog);
                              },
                          });
        EXPECT_EQ(boxes(), (std::vector<std::string> { "Confirm deletion: Delete current invoice?" }));
        if (answer == plat::IDNO) {
            // After a refusal the loaded invoice stays open for editing. After a confirmed delete
            // the controls go back to how they are when the dialog opens.
            EXPECT_EQ(after, (std::vector<int> { 1, 1, 1, 1, 0, 1, 1 }));
            EXPECT_EQ(headers().size(), 2u);
        } else {
            EXPECT_EQ(after, (std::vector<int> { 0, 0, 0, 0, 0, 1, 1 }));
            EXPECT_EQ(headers(), (Rows { { "6", "30", "S-6", "20250310", "" } }));
            EXPECT_TRUE(lines(u"5").empty()) << "the readers count every row: the lines go with the invoice";
            EXPECT_EQ(lines(u"6").size(), 1u);
            DaySummary summary;
            computeStorePurchasesSummary(&database(), u"20250310", summary);
            // Lines left behind by invoice 5 would add their 2 and 8 to the day next to the 1 of
            // invoice 6.
            ASSERT_EQ(summary.lines.size(), 1u);
            EXPECT_DOUBLE_EQ(summary.lines[0].amount, 1.0);
        }
    }
}

TEST_P(App_StorePurchasesTest, ARefusedSaveSaysWhyAndWritesNothing)
{
    // Three cases share this text because letters, a third decimal and a minus sign all break the
    // same entry rule.
    const std::string kUnitPriceTakes = "Invalid entry: The field \"Unit Price of Chips\" takes an amount of money from "
                                        "0.00 to 999999999.99, with at most two decimals.";
    struct Case {
        const char* name;
        const char16_t* supplierInvoice;
        const char16_t* quantity;
        const char16_t* unitPrice;
        // False passes -1 to choose, which leaves the vendor choice without a vendor.
        bool chooseVendor;
        std::string message;
    };
    // The quantity field itself takes up to three decimals, so 1.5 gets through that check and is
    // stopped by the whole number rule. 99999999999999 is beyond 999999 and gets the field's own
    // message instead.
    const Case cases[] = {
        { "no supplier invoice number", u"", u"1", u"1", true,
            "Invalid Supplier Invoice#: Please enter the invoice# on the original invoice" },
        { "a supplier invoice number longer than its column", u"S-00000000000000000000000000001", u"1", u"1", true,
            "Invalid entry: The field \"Supplier Invoice No\" takes a text of at most 30 characters." },
        { "a quantity without a price", u"S-1", u"1", u"", true, "Missing value: The unit price is missing for item Chips" },
        { "a price without a quantity", u"S-1", u"", u"1", true, "Missing value: The quantity is missing for item Chips" },
        { "a fraction", u"S-1", u"1.5", u"1", true, "Invalid value: The quantity must be a whole number for item Chips" },
        { "no vendor chosen", u"S-1", u"1", u"1", false,
            "No vendor selected!: You must select a vendor before you can save this new invoice!" },
        { "fourteen digits of quantity", u"S-1", u"99999999999999", u"1", true,
            "Invalid entry: The field \"Quantity of Chips\" takes a quantity from -999999 to 999999, with at most three "
            "decimals." },
        { "letters in the unit price", u"S-1", u"2", u"ABC1.25", true, kUnitPriceTakes },
        { "a unit price to a tenth of a cent", u"S-1", u"2", u"1.256", true, kUnitPriceTakes },
        { "a negative unit price", u"S-1", u"2", u"-1.99", true, kUnitPriceTakes },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        App_StorePurchases dialog;
        dialog.setDate(kDay);
        // Starts as false so that the test also fails if the last step is not reached.
        bool open = false;
        runDialog(dialog, {
                              [&] {
                                  dialog.getNewButton().fireAction();
                                  dialog.getSupplierInvoiceField().setText(c.supplierInvoice);
                                  dialog.getGrid().setItemValue(u"10", u"Quantity", c.quantity);
                                  dialog.getGrid().setItemValue(u"10", u"UnitPrice", c.unitPrice);
                                  dialog.getSaveButton().fireAction();
                              },
                              choose(c.chooseVendor ? 0 : -1),
                              [&] { open = !dialog.isClosed(); },
                          });
        EXPECT_TRUE(open);
        // Said once: no write failed, so no database error follows.
        EXPECT_EQ(boxes(), (std::vector<std::string> { c.message }));
        EXPECT_TRUE(headers().empty());
        // Not even the save that gets as far as the vendor choice uses up a number. The cases
        // share one database, so a write by an earlier case would show here as well.
        EXPECT_EQ(counter(), "0");
    }
}

TEST_P(App_StorePurchasesTest, AFailedSaveKeepsTheInvoiceOnScreenAndWritesNoPartOfIt)
{
    addInvoiceFive();
    App_StorePurchases dialog;
    dialog.setDate(kDay);
    std::vector<std::string> kept;
    bool open = false;
    runDialog(dialog, {
                          [&] { dialog.getEditButton().fireAction(); },
                          choose(0),
                          [&] {
                              dialog.getSupplierInvoiceField().setText(u"S-5b");
                              dialog.getGrid().setItemValue(u"11", u"Quantity", u"3");
                              dialog.getGrid().setItemValue(u"11", u"UnitPrice", u"1");
                              {
                                  // Writes to the line table fail until this object goes out of
                                  // scope, so the first Save fails and the one after the block can
                                  // succeed.
                                  FailingWrites failing(*m_db, "store_purchases");
                                  dialog.getSaveButton().fireAction();
                                  open = !dialog.isClosed();
                                  kept = groupItemRows(dialog.getGrid());
                                  kept.push_back(utf8(dialog.getSupplierInvoiceField().getText()));
                                  // Has to be read before the second Save, which changes the
                                  // header for good.
                                  EXPECT_EQ(headers(), (Rows { { "5", "30", "S-5", "20250310", "2" } }))
                                      << "the header goes back with its lines";
                              }
                              dialog.getSaveButton().fireAction();
                          },
                      });
    EXPECT_TRUE(open);
    // The entries stay as typed, with the amount worked out beside them: 3 x 1 = 3.00.
    EXPECT_EQ(kept,
        (std::vector<std::string> { "1 Grocery|||", "10 Chips|1|2|2.00", "11 Soda|3|1|3.00", "2 Lottery|||8", "S-5b" }));
    ASSERT_EQ(boxes().size(), 1u) << "the failure is told once, with the database's reason";
    // rfind from position 0 tests for a prefix. What follows the blank line is the database's own
    // reason, so its wording is not compared.
    EXPECT_EQ(boxes()[0].rfind("Database Error: Error saving the invoice!\n\n", 0), 0u) << boxes()[0];
    EXPECT_TRUE(dialog.isClosed());
    EXPECT_EQ(headers(), (Rows { { "5", "30", "S-5b", "20250310", "7" } }));
    EXPECT_EQ(lines(u"5"),
        (Rows { { "20250310", "", "10", "1", "2.00", "2.00", "N" }, { "20250310", "", "11", "3", "1.00", "3.00", "N" },
            { "20250310", "2", "", "", "", "8.00", "Y" } }));
}

// Round k makes the k-th write after arming fail, then saves again without the fault. Rounds go on
// until a save finishes before reaching its k-th write, so each write of a save gets its turn to
// fail.
TEST_P(App_StorePurchasesFileFaultTest, AFileWriteFailingAnywhereInASaveNeverLeavesASecondInvoiceOrAnUnseenHeader)
{
    int failures = 0;
    for (int k = 1;; ++k) {
        SCOPED_TRACE("write " + std::to_string(k));
        m_boxes.clear();
        // Invoices of earlier rounds stay in the database, so each round has its own supplier
        // invoice number: S1, S2 and so on.
        std::u16string supplierInvoice = std::u16string(u"S") + vokString(k).getBuffer();
        WriteFault fault;
        App_StorePurchases dialog;
        dialog.setDate(kDay);
        runDialog(dialog, {
                              [&] {
                                  dialog.getNewButton().fireAction();
                                  dialog.getSupplierInvoiceField().setText(supplierInvoice.c_str());
                                  dialog.getGrid().setItemValue(u"10", u"Quantity", u"2");
                                  dialog.getGrid().setItemValue(u"10", u"UnitPrice", u"3");
                                  dialog.getGrid().setGroupValue(u"2", u"Amount", u"5");
                                  // Armed right before Save, so that the writes counted are those
                                  // of the save and not of opening or filling the dialog.
                                  fault.arm(k);
                                  dialog.getSaveButton().fireAction();
                              },
                              choose(0),
                              [&] {
                                  // Disarmed first, so the repeated save and the table reads below
                                  // meet no fault. If the dialog has already closed, the invoice
                                  // is stored and a second Save would be wrong.
                                  fault.disarm();
                                  if (!dialog.isClosed())
                                      dialog.getSaveButton().fireAction();
                              },
                              choose(0),
                          });
        EXPECT_TRUE(dialog.isClosed()) << "the save after the fault succeeds";
        if (!boxes().empty()) {
            ++failures;
            // One box, with the database's reason after the screen's text.
            EXPECT_EQ(boxes().size(), 1u);
            // Two texts are possible because the fault can hit while the invoice number is being
            // drawn or while the invoice is being written.
            const std::string box = boxes().back();
            EXPECT_TRUE(box.rfind("Database Error: Error saving the invoice!\n\n", 0) == 0
                || box.rfind("Database Error: Error generating a new invoice#!\n\n", 0) == 0)
                << box;
        }
        // Exactly one invoice for this supplier invoice number, with both its lines.
        Rows mine;
        for (const auto& row : headers()) {
            if (row[2] == utf8(vokString(supplierInvoice.c_str())))
                mine.push_back(row);
        }
        // Two rows would mean that the repeated save stored the invoice again, none that it was
        // lost. It is an ASSERT because mine[0] is read next.
        ASSERT_EQ(mine.size(), 1u);
        // The number comes from the header found, so nothing is assumed about which number an
        // interrupted save ends up with.
        EXPECT_EQ(lines(vokString::fromUtf8(mine[0][0]).getBuffer()),
            (Rows { { "20250314", "", "10", "2", "3.00", "6.00", "N" }, { "20250314", "2", "", "", "", "5.00", "Y" } }));
        // The loop has no upper bound of its own. A fault that was not injected means k has passed
        // the last write, and a failed check ends it as well.
        if (!fault.injected() || testing::Test::HasFailure())
            break;
    }
    // Guards against a sweep that ends without a single save having failed, which would prove
    // nothing.
    EXPECT_GT(failures, 0) << "the faults reached the error path";
}

// Parameterised tests run only through such an instantiation. The fault sweep has its own suite
// name so that it can use a different macro from the others.
STATION_ENGINES(App_StorePurchasesTest);
STATION_FILE_ENGINE(App_StorePurchasesFileFaultTest);

}
