/*
 * Exercises fuel purchase invoices from the bare arithmetic up to the stored rows, through new,
 * edited, refused, deleted and failed saves. The dialog tests give runDialog a list of steps:
 * where a step presses Edit, or Save on a new invoice, the next one answers the chooser this
 * opens. What the screen shows is copied into locals during the steps and compared after the run.
 * The outcome is then read back from the invoice table, its tax table and the number counter,
 * since a save has to leave these three in agreement. Suppliers come from the fixture's setup,
 * while taxes are added by the tests that need them.
 */
#include "StationTestSupport.h"

#include "station/App_FuelPurchases.h"
#include "station/DaySummaries.h"
#include "station/FuelPurchaseInvoice.h"

namespace {

// Dates are stored as year, month and day without separators; the dialog's label shows this one as
// 03/14/2025.
constexpr char16_t kDay[] = u"20250314";

// The order fixes the positions that the tests index by: 1 is the invoice number, 3 the vendor, 4
// the supplier's invoice number, 6 and 8 the Regular net gallons and amount, 20 the Diesel amount.
// A column inserted in the middle shifts these and the full row expected by the new-invoice test.
const std::vector<const char16_t*> kInvoiceColumns = { u"sdate", u"identityinvoiceno", u"identityemployeeno",
    u"identitysupplierno", u"supplier_invoiceno", u"reggrossgallons", u"regnetgallons", u"regcostpergallon",
    u"regamount", u"plusgrossgallons", u"plusnetgallons", u"pluscostpergallon", u"plusamount", u"supergrossgallons",
    u"supernetgallons", u"supercostpergallon", u"superamount", u"dieselgrossgallons", u"dieselnetgallons",
    u"dieselcostpergallon", u"dieselamount", u"propanegrossgallons", u"propanenetgallons", u"propanecostpergallon",
    u"propaneamount" };

// Gross, net and cost per gallon of the four grades.
using Figures = std::array<std::array<const char16_t*, 3>, 4>;

// Starts with one active and one inactive supplier and adds helpers that fill the dialog and read
// the tables back. Taxes are not part of the setup, because one test needs an invoice saved while
// there are none.
class App_FuelPurchasesTest : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it has
        // to be looked for here before the database is used.
        if (HasFatalFailure() || IsSkipped())
            return;
        // The inactive supplier is added first on purpose: a chooser that listed every supplier in
        // stored order would have Closed Oil at row 0, and the tests that pick row 0 would no
        // longer store vendor 30.
        addRows(u"suppliers",
            { { { u"identitysupplierno", u"31" }, { u"suppliername", u"Closed Oil" }, { u"isActive", u"N" } },
                { { u"identitysupplierno", u"30" }, { u"suppliername", u"Acme Oil" }, { u"isActive", u"Y" } } });
    }

    // One tax of each kind: State is 1.5 percent of the invoice's total amount, Federal is 0.184
    // for each net gallon. It must run before the save that is expected to write tax rows.
    void addTaxes()
    {
        addRows(u"fuel_tax",
            { { { u"taxname", u"State" }, { u"taxrate", u"1.500000" }, { u"taxrate_is_percentage", u"Y" } },
                { { u"taxname", u"Federal" }, { u"taxrate", u"0.184000" }, { u"taxrate_is_percentage", u"N" } } });
    }

    // Overwrites the supplier invoice number and all twelve grade figures, blank ones included. A
    // test that wants one odd figure therefore has to set it after this call, or it is replaced.
    static void enter(App_FuelPurchases& dialog, const char16_t* supplierInvoice, const Figures& figures)
    {
        dialog.getSupplierInvoiceField().setText(supplierInvoice);
        for (int grade = 0; grade < 4; ++grade)
            for (int figure = 0; figure < 3; ++figure)
                dialog.getGradeField(grade, figure).setText(figures[grade][figure]);
    }

    // Reads the whole table, whatever the date, and sorts it so that comparisons do not depend on
    // the order in which an engine delivers rows.
    Rows invoices()
    {
        Rows found;
        for (auto& row : sorted(rowsOf(u"fuel_purchases", kInvoiceColumns)))
            found.push_back(row);
        return found;
    }
    // Rows of one invoice share date and number, so the sort is decided by the tax name: Federal
    // comes before State although addTaxes stores State first.
    Rows taxes(const char16_t* invoiceNo)
    {
        return sorted(rows(u"fuel_purchases_taxes",
            { u"sdate", u"identityinvoiceno", u"taxname", u"taxrate", u"taxrate_is_percentage", u"calculated_taxamount" },
            u"identityinvoiceno", invoiceNo));
    }
    // Reads a table without a filter through the recordset calls, returning each row's values as
    // UTF-8 in the order of the given columns.
    Rows rowsOf(const char16_t* table, const std::vector<const char16_t*>& columns)
    {
        Rows found;
        vokDatabase& db = database();
        int id = 0;
        // A failure to open gives one row with a text instead of no rows. Otherwise a test that
        // expects an empty table would pass on a table it never read.
        if (db.CreateRecordset(&id) != 1 || db.RecordsetOpen(id, table) != 1)
            return { { "cannot open" } };
        // On an empty table the first move does not return 1, so the loop is skipped and the
        // result is empty.
        for (int more = db.RecordsetMoveFirst(id); more == 1; more = db.RecordsetMoveNext(id)) {
            std::vector<std::string> row;
            for (const char16_t* column : columns) {
                vokString value;
                (void)db.RecordsetGetFieldValue(id, column, &value);
                row.push_back(utf8(value));
            }
            found.push_back(row);
        }
        (void)db.RecordsetClose(id);
        return found;
    }
    // The last invoice number handed out, as text. A missing key row gives "(none)", which keeps
    // it apart from the "0" of a counter that no save has used yet.
    std::string counter()
    {
        Rows found = rows(u"identitykeys", { u"keyvalue" }, u"keyname", u"IDENTITYORDERNO");
        return found.empty() ? "(none)" : found[0][0];
    }

    // Saves a new invoice through the dialog for the day, choosing the active vendor.
    void saveNewInvoice(const char16_t* supplierInvoice, const Figures& figures)
    {
        App_FuelPurchases dialog;
        dialog.setDate(kDay);
        // Saving a new invoice asks for the vendor, and the second step answers with row 0, which
        // is Acme Oil because inactive suppliers are not offered. Without that step the chooser
        // would be left unanswered.
        runDialog(dialog, {
                              [&] {
                                  dialog.getNewButton().fireAction();
                                  enter(dialog, supplierInvoice, figures);
                                  dialog.getSaveButton().fireAction();
                              },
                              choose(0),
                          });
        EXPECT_TRUE(dialog.isClosed());
    }
};

// Amounts are 100 x 2.5 = 250.00, nothing for Plus, 300 x 2 = 600.00 and 600 x 2.5 = 1500.00, so
// 2350.00 in total for 1000 net gallons. Super has no gross figure, and the others differ from
// net, so using gross by mistake would change the results.
const Figures kFigures = { { { u"105", u"100", u"2.5" }, { u"", u"", u"" }, { u"", u"300", u"2" },
    { u"610", u"600", u"2.5" } } };

using App_FuelPurchasesFileFaultTest = App_FuelPurchasesTest;
using App_FuelPurchasesServerTest = App_FuelPurchasesTest;

// Tests the two calculation functions alone, with neither dialog nor database, so a wrong sum
// shows here apart from any fault in storing it.
TEST(FuelPurchaseAmountsTest, AmountsAreNetGallonsTimesCostAndTaxesFollowTheirKind)
{
    FuelPurchaseInvoice invoice;
    // A leading number counts even with text behind it: "12.5x" is 12.5, which at 2 gives 25.0.
    // Plus has 9999 gross gallons but no net ones and gives 0.
    const char16_t* figures[4][3] = { { u"105", u"100", u"2.5" }, { u"9999", u"", u"3" }, { u"", u"12.5x", u"2" },
        { u"", u"10", u"abc" } };
    for (int grade = 0; grade < 4; ++grade) {
        invoice.grades[grade].grossGallons = figures[grade][0];
        invoice.grades[grade].netGallons = figures[grade][1];
        invoice.grades[grade].costPerGallon = figures[grade][2];
    }
    FuelPurchaseAmounts amounts = computeFuelPurchaseAmounts(invoice);
    EXPECT_EQ(amounts.amounts, (std::array<double, 4> { 250.0, 0.0, 25.0, 0.0 }))
        << "gross gallons enter nothing; empty or non-numeric figures count as 0";
    EXPECT_DOUBLE_EQ(amounts.totalAmount, 275.0);
    // 100 + 0 + 12.5 + 10. The Diesel gallons are counted although their cost "abc" makes the
    // amount 0, so gallons and amounts are summed independently.
    EXPECT_DOUBLE_EQ(amounts.totalGallons, 122.5);

    struct Case {
        const char* name;
        double rate;
        int isPercentage;
        double expected;
    };
    // A percentage works on the amount, 2500 x 1.5 / 100 = 37.5, and ignores the gallons; the
    // other kind works on the gallons, 1000 x 0.184 = 184.0, and ignores the amount. Using
    // different values for the two makes a mix-up visible.
    const Case cases[] = {
        { "1.5 percent of 2500", 1.5, 1, 37.5 },
        { "0.184 per gallon of 1000", 0.184, 0, 184.0 },
        { "no rate", 0.0, 1, 0.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(computeFuelTaxAmount(c.rate, c.isPercentage, 2500.0, 1000.0), c.expected);
    }
}

// Follows one new invoice all the way: which controls New unlocks, the vendors offered, the stored
// invoice and tax rows, and the day summary computed from them.
TEST_P(App_FuelPurchasesTest, ANewInvoiceTakesTheNextNumberTheDayAndTheChosenVendorWithItsTaxes)
{
    addTaxes();
    App_FuelPurchases dialog;
    dialog.setDate(kDay);
    std::vector<int> enabledIdle;
    std::vector<int> enabledNew;
    std::vector<std::string> vendors;
    std::string dateShown;
    runDialog(dialog, {
                          [&] {
                              // The order is Save, Delete, supplier invoice number, a grade
                              // figure, invoice number. The same five are read again after New,
                              // but with the last grade field in place of the first, so that both
                              // ends of the figures are covered.
                              enabledIdle = { dialog.getSaveButton().isEnabled(), dialog.getDeleteButton().isEnabled(),
                                  dialog.getSupplierInvoiceField().isEnabled(), dialog.getGradeField(0, 0).isEnabled(),
                                  dialog.getInvoiceNoField().isEnabled() };
                              dialog.getNewButton().fireAction();
                              enabledNew = { dialog.getSaveButton().isEnabled(), dialog.getDeleteButton().isEnabled(),
                                  dialog.getSupplierInvoiceField().isEnabled(), dialog.getGradeField(3, 2).isEnabled(),
                                  dialog.getInvoiceNoField().isEnabled() };
                              dateShown = utf8(dialog.getInvoiceDateLabel().getText());
                              enter(dialog, u"INV-77", kFigures);
                              dialog.getSaveButton().fireAction();
                          },
                          choose(0, &vendors, u"suppliername"),
                      });
    EXPECT_EQ(enabledIdle, (std::vector<int> { 0, 0, 0, 0, 0 }));
    // After New, Delete stays off because nothing is stored yet, and the invoice number stays
    // locked because it comes from the counter and is not typed.
    EXPECT_EQ(enabledNew, (std::vector<int> { 1, 0, 1, 1, 0 }));
    EXPECT_EQ(dateShown, "03/14/2025");
    EXPECT_EQ(vendors, (std::vector<std::string> { "Acme Oil" })) << "only active vendors are offered";
    EXPECT_TRUE(boxes().empty()) << boxes().front();
    EXPECT_TRUE(dialog.isClosed());
    // The counter stands at 0 before the first save, so the first invoice gets number 1.
    EXPECT_EQ(counter(), "1");
    // Figures are stored as typed, blanks included, while amounts are written with two decimals,
    // "0.00" for the blank Plus grade. The propane columns stay empty altogether, since the dialog
    // fills four grades only.
    EXPECT_EQ(invoices(),
        (Rows { { "20250314", "1", "7", "30", "INV-77", "105", "100", "2.5", "250.00", "", "", "", "0.00", "", "300", "2",
            "600.00", "610", "600", "2.5", "1500.00", "", "", "", "" } }));
    // Federal is 1000 x 0.184 = 184.00 and State is 2350.00 x 1.5 / 100 = 35.25. Rate and
    // percentage flag are copied into each tax row, which lets a later edit go on using the rate
    // of the first save.
    EXPECT_EQ(taxes(u"1"),
        (Rows { { "20250314", "1", "Federal", "0.184000", "N", "184.00" },
            { "20250314", "1", "State", "1.500000", "Y", "35.25" } }))
        << "1000 net gallons; 2350.00 for the amounts";

    // The day panel's Fuel Purchases group shows the new invoice; its propane stays 0.00.
    DaySummary summary;
    // The summary has the four grades in the dialog's order, followed by propane. Diesel's
    // quantity is 600, the net gallons, not the 610 gross.
    computeFuelPurchasesSummary(&database(), kDay, summary);
    ASSERT_EQ(summary.lines.size(), 5u);
    EXPECT_DOUBLE_EQ(summary.lines[0].amount, 250.0);
    EXPECT_DOUBLE_EQ(summary.lines[3].quantity, 600.0);
    EXPECT_DOUBLE_EQ(summary.lines[4].amount, 0.0);
}

// Edits a stored invoice after the tax setup, the employee and the dialog's date have all changed,
// to show which values are kept from the first save and which are taken anew.
TEST_P(App_FuelPurchasesTest, ASavedInvoiceKeepsItsNumberDateVendorAndTaxRatesButTakesTheTaxesPresentFlag)
{
    addTaxes();
    saveNewInvoice(u"INV-1", kFigures);
    // The setup changes: a rate, a percentage flag, and a new tax.
    (void)m_db->query("UPDATE fuel_tax SET taxrate = '9.000000' WHERE taxname = 'State'");
    (void)m_db->query("UPDATE fuel_tax SET taxrate_is_percentage = 'Y' WHERE taxname = 'Federal'");
    // On the file engine the same two changes are made row by row through the recordset calls.
    if (GetParam() == Engine::File) {
        vokDatabase& db = database();
        int id = 0;
        ASSERT_EQ(db.CreateRecordset(&id), 1);
        ASSERT_EQ(db.RecordsetOpen(id, u"fuel_tax"), 1);
        for (int more = db.RecordsetMoveFirst(id); more == 1; more = db.RecordsetMoveNext(id)) {
            vokString name;
            (void)db.RecordsetGetFieldValue(id, u"taxname", &name);
            // Only State and Federal exist at this point, so the other branch can only meet
            // Federal. This loop therefore has to run before Local is added.
            if (name.equals(u"State"))
                ASSERT_EQ(db.RecordsetSetFieldValue(id, u"taxrate", u"9.000000", -1), 1);
            else
                ASSERT_EQ(db.RecordsetSetFieldValue(id, u"taxrate_is_percentage", u"Y", -1), 1);
        }
        ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
        ASSERT_EQ(db.RecordsetClose(id), 1);
    }
    // Added after the invoice was saved, so it must not turn up among that invoice's taxes.
    addRows(u"fuel_tax", { { { u"taxname", u"Local" }, { u"taxrate", u"0.010000" }, { u"taxrate_is_percentage", u"N" } } });

    // Another employee and another date than at the first save: the stored row must change its
    // employee from 7 to 8 but keep 20250314.
    theApplication.setEmployeeNumber(u"8");
    App_FuelPurchases dialog;
    dialog.setDate(u"20250320");
    std::vector<std::string> listed;
    std::vector<std::string> loaded;
    // Edit lists the stored invoice although its date is not the dialog's. No chooser step follows
    // Save, because a stored invoice already has its vendor.
    runDialog(dialog, {
                          [&] { dialog.getEditButton().fireAction(); },
                          choose(0, &listed, u"identityinvoiceno"),
                          [&] {
                              // The label shows the invoice's own date, not 03/20/2025, and the
                              // tax grid has two rows, not three. The flags are turned into text
                              // so that everything fits in one comparison.
                              loaded = { utf8(dialog.getInvoiceNoField().getText()),
                                  utf8(dialog.getSupplierInvoiceField().getText()), utf8(dialog.getGradeField(0, 1).getText()),
                                  utf8(dialog.getInvoiceDateLabel().getText()), std::to_string(dialog.isNewInvoice()),
                                  std::to_string(dialog.getDeleteButton().isEnabled()),
                                  std::to_string(dialog.getTaxGrid().getRowCount()) };
                              // Regular becomes 200 x 2.5 = 500.00, which raises the invoice from
                              // 2350.00 to 2600.00. State is then 2600 x 1.5 / 100 = 39.00, where
                              // the new rate of 9 would give 234.00, and Federal is 2600 x 0.184 /
                              // 100 = 4.784, stored as 4.78.
                              dialog.getGradeField(0, 1).setText(u"200");
                              dialog.getSaveButton().fireAction();
                          },
                      });
    EXPECT_TRUE(boxes().empty()) << boxes().front();
    EXPECT_EQ(listed, (std::vector<std::string> { "1" }));
    EXPECT_EQ(loaded, (std::vector<std::string> { "1", "INV-1", "100", "03/14/2025", "0", "1", "2" }));
    EXPECT_TRUE(dialog.isClosed());
    EXPECT_EQ(counter(), "1") << "no new number for a stored invoice";
    Rows stored = invoices();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ((std::vector<std::string> { stored[0][0], stored[0][1], stored[0][2], stored[0][3], stored[0][6],
                  stored[0][8] }),
        (std::vector<std::string> { "20250314", "1", "8", "30", "200", "500.00" }));
    // 1100 net gallons and 2600.00: State keeps its rate 1.5; Federal is now a percentage of its
    // old rate; Local is not added.
    EXPECT_EQ(taxes(u"1"),
        (Rows { { "20250314", "1", "Federal", "0.184000", "Y", "4.78" },
            { "20250314", "1", "State", "1.500000", "Y", "39.00" } }));
}

// The counterpart of the test before: an invoice that has no tax rows gets them when it is saved
// again after taxes were set up, whereas one that has rows is not given an additional tax.
TEST_P(App_FuelPurchasesTest, WithoutTaxesNoTaxRowsAreWrittenUntilTaxesAreSetUp)
{
    saveNewInvoice(u"INV-2", kFigures);
    EXPECT_TRUE(taxes(u"1").empty());
    addTaxes();
    App_FuelPurchases dialog;
    dialog.setDate(kDay);
    // The invoice is saved again without changing a figure, so the new tax rows come from the save
    // alone.
    runDialog(dialog, {
                          [&] { dialog.getEditButton().fireAction(); },
                          choose(0),
                          [&] { dialog.getSaveButton().fireAction(); },
                      });
    EXPECT_EQ(taxes(u"1").size(), 2u);
}

// A refusal must leave the dialog open with its figures, write no invoice and use up no number.
TEST_P(App_FuelPurchasesTest, AnInvoiceIsRefusedWithoutDateSupplierInvoiceOrVendor)
{
    struct Case {
        const char* name;
        const char16_t* date;
        const char16_t* supplierInvoice;
        int vendorRow; // the chooser's answer: -1 cancels
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // Each refusal says why once; no write failed, so no database error follows.
        { "no date", u"", u"INV", 0, { "Invalid date: Date not set!" } },
        { "no supplier invoice number", kDay, u"", 0,
            { "Invalid Supplier Invoice#: Please enter the invoice# on the original invoice" } },
        { "no vendor", kDay, u"INV", -1,
            { "No vendor selected!: You must select a vendor before you can save this new invoice!" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The boxes belong to the fixture and outlast a case, so they are emptied before each one.
        m_boxes.clear();
        App_FuelPurchases dialog;
        dialog.setDate(c.date);
        bool open = false;
        std::string kept;
        runDialog(dialog, {
                              [&] {
                                  dialog.getNewButton().fireAction();
                                  enter(dialog, c.supplierInvoice, kFigures);
                                  dialog.getSaveButton().fireAction();
                              },
                              choose(c.vendorRow),
                              [&] {
                                  // Read in a step, while the dialog is still running, so that it
                                  // shows the state right after the refusal.
                                  open = !dialog.isClosed();
                                  kept = utf8(dialog.getGradeField(3, 1).getText());
                              },
                          });
        EXPECT_EQ(boxes(), c.expected);
        EXPECT_TRUE(open);
        EXPECT_EQ(kept, "600");
        EXPECT_TRUE(invoices().empty());
        // Still 0: a refused invoice stops before a number is drawn, unlike a save that fails
        // while writing.
        EXPECT_EQ(counter(), "0");
    }
}

// Every case has exactly one bad entry among valid ones, and the single box must name that field
// and its permitted range.
TEST_P(App_FuelPurchasesTest, AFigureItsFieldCannotHoldIsNamedBeforeAVendorIsAskedForAndNothingIsWritten)
{
    constexpr char kGallons[] = "takes a number of gallons from 0 to 9999999.999, with at most three decimals.";
    constexpr char kCost[] = "takes an amount of money from 0.0000 to 99999.9999, with at most four decimals.";
    struct Case {
        const char* name;
        int grade;
        int figure; // gross, net, cost per gallon
        const char16_t* typed;
        std::string expected;
        // Placed last with a default, so that only the case about this number has to give one.
        const char16_t* supplierInvoice = u"INV";
    };
    const Case cases[] = {
        { "a supplier invoice number longer than its column", 0, 1, u"100",
            "Invalid entry: The field \"Supplier Invoice No\" takes a text of at most 30 characters.",
            u"INV-0000000000000000000000000-2" },
        { "twenty digits of gallons", 0, 1, u"99999999999999999999",
            std::string("Invalid entry: The field \"Regular Unleaded Net Gallons\" ") + kGallons },
        { "negative gallons", 1, 0, u"-5", std::string("Invalid entry: The field \"Plus Unleaded Gross Gallons\" ") + kGallons },
        { "a comma for the point", 3, 2, u"2,5", std::string("Invalid entry: The field \"Diesel Cost/Gallon\" ") + kCost },
        { "letters before the number", 2, 2, u"ABC2.50",
            std::string("Invalid entry: The field \"Super Unleaded Cost/Gallon\" ") + kCost },
        { "five decimals", 2, 1, u"1.00001", std::string("Invalid entry: The field \"Super Unleaded Net Gallons\" ") + kGallons },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        App_FuelPurchases dialog;
        dialog.setDate(kDay);
        bool asked = false;
        bool open = false;
        runDialog(dialog, {
                              [&] {
                                  dialog.getNewButton().fireAction();
                                  enter(dialog, c.supplierInvoice, kFigures);
                                  // Has to come after enter, which would put the valid figure
                                  // back.
                                  dialog.getGradeField(c.grade, c.figure).setText(c.typed);
                                  dialog.getSaveButton().fireAction();
                              },
                              [&] {
                                  // The step runs whether or not a chooser has opened. If one has,
                                  // it is noted and cancelled, so the test reports a failed
                                  // expectation and the run can still go on.
                                  if (Shared_SearchDialog* chooser = openWindow<Shared_SearchDialog>()) {
                                      asked = true;
                                      press(chooser->getCancelButton());
                                  }
                              },
                              [&] { open = !dialog.isClosed(); },
                          });
        EXPECT_EQ(boxes(), (std::vector<std::string> { c.expected }));
        EXPECT_FALSE(asked) << "no vendor is asked for an invoice that cannot be saved";
        EXPECT_TRUE(open);
        EXPECT_EQ(utf8(dialog.getGradeField(c.grade, c.figure).getText()), utf8(vokString(c.typed)));
        EXPECT_TRUE(invoices().empty());
        EXPECT_EQ(counter(), "0");
    }
}

// Answers No first and Yes second on the same two invoices. The order matters, because the second
// round needs both of them still stored.
TEST_P(App_FuelPurchasesTest, DeleteInvoiceRemovesTheInvoiceAndItsTaxesOnceConfirmed)
{
    addTaxes();
    saveNewInvoice(u"INV-A", kFigures);
    saveNewInvoice(u"INV-B", kFigures);
    ASSERT_EQ(invoices().size(), 2u);
    for (int answer : { plat::IDNO, plat::IDYES }) {
        SCOPED_TRACE(answer == plat::IDYES ? "confirmed" : "not confirmed");
        m_boxes.clear();
        m_boxes.pushAnswer(answer);
        App_FuelPurchases dialog;
        dialog.setDate(kDay);
        std::vector<int> after;
        runDialog(dialog, {
                              [&] { dialog.getEditButton().fireAction(); },
                              choose(0),
                              [&] {
                                  dialog.getDeleteButton().fireAction();
                                  // The third value is the length of the invoice number: 1 for the
                                  // loaded "1", 0 once the form is cleared. After No the three are
                                  // 1, 1, 1; after Yes the dialog is back in its idle state with
                                  // 0, 0, 0.
                                  after = { dialog.getDeleteButton().isEnabled(), dialog.getSaveButton().isEnabled(),
                                      dialog.getInvoiceNoField().getText().length() };
                              },
                          });
        EXPECT_EQ(boxes(), (std::vector<std::string> { "Confirm deletion: Delete current invoice?" }));
        if (answer == plat::IDNO) {
            EXPECT_EQ(after, (std::vector<int> { 1, 1, 1 }));
            EXPECT_EQ(invoices().size(), 2u);
            EXPECT_EQ(taxes(u"1").size(), 2u);
        } else {
            EXPECT_EQ(after, (std::vector<int> { 0, 0, 0 }));
            Rows left = invoices();
            ASSERT_EQ(left.size(), 1u);
            EXPECT_EQ(left[0][1], "2");
            EXPECT_TRUE(taxes(u"1").empty()) << "the deleted invoice's tax rows go with it";
            // Invoice 2 keeps its two tax rows, so the deletion goes by invoice number and not by
            // date, which both share.
            EXPECT_EQ(taxes(u"2").size(), 2u);
        }
    }
}

// Makes writes to the tax table fail during a save, then lets the same dialog save again. It is
// registered for the server only, as it relies on the invoice row being taken back.
TEST_P(App_FuelPurchasesServerTest, FailingTaxesFailTheSaveAndKeepTheInvoiceOnScreen)
{
    addTaxes();
    App_FuelPurchases dialog;
    dialog.setDate(kDay);
    auto failing = std::make_unique<FailingWrites>(*m_db, "fuel_purchases_taxes");
    bool open = false;
    std::string kept;
    runDialog(dialog, {
                          [&] {
                              dialog.getNewButton().fireAction();
                              enter(dialog, u"INV-9", kFigures);
                              dialog.getSaveButton().fireAction();
                          },
                          choose(0),
                          [&] {
                              open = !dialog.isClosed();
                              kept = utf8(dialog.getSupplierInvoiceField().getText());
                              // Checked between the two saves, because after the second one an
                              // invoice is stored and the rollback could no longer be seen.
                              EXPECT_TRUE(invoices().empty()) << "the invoice goes back with its taxes";
                              failing->stop();
                              // The first save stored nothing, so the invoice is still new and the
                              // vendor is asked for a second time, hence the second chooser step.
                              dialog.getSaveButton().fireAction();
                          },
                          choose(0),
                      });
    ASSERT_EQ(boxes().size(), 1u);
    // Compares the beginning only: what follows the blank line is the database's own text.
    EXPECT_EQ(boxes()[0].rfind("Database error: Error saving changes\n\n", 0), 0u) << boxes()[0];
    EXPECT_TRUE(open);
    EXPECT_EQ(kept, "INV-9");
    EXPECT_TRUE(dialog.isClosed());
    Rows stored = invoices();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0][1], "2") << "the number of the failed save is used up";
    EXPECT_EQ(taxes(u"2").size(), 2u);
}

// Fails the first write of a save, then the second and so on, until a save gets through without
// meeting the fault. Each round saves again after the failure and must end with one complete
// invoice.
TEST_P(App_FuelPurchasesFileFaultTest, AFileWriteFailingAnywhereInASaveNeverLeavesAnInvoiceWithoutItsTaxesUnseen)
{
    addTaxes();
    int failures = 0;
    for (int k = 1;; ++k) {
        SCOPED_TRACE("write " + std::to_string(k));
        m_boxes.clear();
        // Gives S1, S2 and so on. The database is not emptied between rounds, so this number is
        // what tells a round's invoice from the earlier ones.
        std::u16string supplierInvoice = std::u16string(u"S") + vokString(k).getBuffer();
        WriteFault fault;
        App_FuelPurchases dialog;
        dialog.setDate(kDay);
        runDialog(dialog, {
                              [&] {
                                  dialog.getNewButton().fireAction();
                                  enter(dialog, supplierInvoice.c_str(), kFigures);
                                  // Armed only now, so that the count begins with the save and the
                                  // test's own setup writes are not hit.
                                  fault.arm(k);
                                  dialog.getSaveButton().fireAction();
                              },
                              choose(0),
                              [&] {
                                  fault.disarm();
                                  // The dialog is closed already if the save went through;
                                  // otherwise it still holds the invoice and is saved again
                                  // without the fault.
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
            const std::string box = boxes().back();
            // Which text appears depends on where the write failed: while drawing the invoice
            // number or while saving the invoice.
            EXPECT_TRUE(box.rfind("Database error: Error saving changes\n\n", 0) == 0
                || box.rfind("Database Error: Error generating a new invoice#!\n\n", 0) == 0)
                << box;
        }
        // Exactly one invoice for this supplier invoice number, with both its taxes.
        Rows mine;
        for (const auto& row : invoices()) {
            if (row[4] == utf8(vokString(supplierInvoice.c_str())))
                mine.push_back(row);
        }
        ASSERT_EQ(mine.size(), 1u);
        EXPECT_EQ(mine[0][20], "1500.00");
        // The number is taken from the stored row and not computed from k, since a failed save may
        // have used one up.
        const std::string& number = mine[0][1];
        EXPECT_EQ(taxes(vokString::fromUtf8(number).getBuffer()),
            (Rows { { "20250314", number, "Federal", "0.184000", "N", "184.00" },
                { "20250314", number, "State", "1.500000", "Y", "35.25" } }));
        // A round without an injected fault means k is beyond the last write of a save, so every
        // position has been tried. Stopping on a failure as well keeps a broken save from looping
        // on and on.
        if (!fault.injected() || testing::Test::HasFailure())
            break;
    }
    // Without this the test would also pass if no fault ever led to a message.
    EXPECT_GT(failures, 0) << "the faults reached the error path";
}

// The three suite names stand for one fixture. Separate names let the fault tests be registered
// for the engine they apply to, while the main suite has its own set.
STATION_ENGINES(App_FuelPurchasesTest);
STATION_FILE_ENGINE(App_FuelPurchasesFileFaultTest);
STATION_SERVER(App_FuelPurchasesServerTest);

}
