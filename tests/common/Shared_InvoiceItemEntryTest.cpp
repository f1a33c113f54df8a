/*
 * Checks the dialog that picks a product for an invoice, by SKU or from a list. Its public members
 * work both ways: set before the run they fill the entry fields, and after a successful Add they
 * hold the product, the typed figures and the tax rate, with accepted at 1. A refused entry, a
 * failed look-up or a cancel leaves them as they were. A test opens its database, adds the
 * products and then calls run, which queues a step that acts on the open dialog; the members are
 * checked after run returns.
 */
#include "common/Shared_InvoiceItemEntry.h"

#include "CommonTestSupport.h"

#include <functional>

namespace {

class InvoiceItemEntryTest : public BusinessTest {
protected:
    vokDatabase& db() { return m_database->database(); }

    void addProducts()
    {
        // The rows differ where the tests need it: product 2 has a small y for service, product 3
        // is inactive, and the SKU of product 4 holds an apostrophe. Products 1 and 3 are in
        // category 20, the others in 21.
        const std::vector<std::vector<std::u16string>> products {
            // number, SKU, name, price, category, service, active
            { u"1", u"012345678905", u"Motor oil", u"4.99", u"20", u"N", u"Y" },
            { u"2", u"036000291452", u"Wiper fluid", u"3.49", u"21", u"y", u"Y" },
            { u"3", u"042100005264", u"Antifreeze", u"9.99", u"20", u"N", u"N" },
            { u"4", u"O'NEIL-12", u"Candy bar", u"0.99", u"21", u"N", u"Y" },
        };
        for (const auto& p : products) {
            // A failed ASSERT leaves this helper but not the test that called it, so the test runs
            // on with the rows added so far.
            ASSERT_TRUE(addRow(db(), u"inventory",
                { { u"identityitemno", p[0] }, { u"scancode", p[1] }, { u"itemdescription", p[2] }, { u"unitprice", p[3] },
                    { u"identitycategoryno", p[4] }, { u"isService", p[5] }, { u"isActive", p[6] },
                    { u"identitydeptno", u"3" }, { u"identitysalestaxno", u"8" } }));
        }
        // All four products carry tax code 8, so 7.5 is the rate that a picked product has to
        // bring along.
        ASSERT_TRUE(addRow(db(), u"taxcodes", { { u"identitysalestaxno", u"8" }, { u"taxname", u"State" }, { u"taxpercent", u"7.5" } }));
        ASSERT_TRUE(addRow(db(), u"categories",
            { { u"identitycategoryno", u"20" }, { u"categorytype", u"STOCK" }, { u"categoryname", u"Oils" } }));
        ASSERT_TRUE(addRow(db(), u"categories",
            { { u"identitycategoryno", u"21" }, { u"categorytype", u"STOCK" }, { u"categoryname", u"Snacks" } }));
        // The one category that is not STOCK; it is there to show that the filter leaves it out.
        ASSERT_TRUE(addRow(db(), u"categories",
            { { u"identitycategoryno", u"22" }, { u"categorytype", u"BANK" }, { u"categoryname", u"Fees" } }));
    }

    // Runs the picker with the steps queued for it.
    void run(Shared_InvoiceItemEntry& picker, std::function<void(Shared_InvoiceItemEntry&)> step)
    {
        // The step has to be queued first, because showModal does not return until the dialog's
        // run is over. step is copied into the closure, which does not depend on the parameter any
        // more.
        m_driver.whenIdle([this, step] {
            auto* shown = topWindow<Shared_InvoiceItemEntry>();
            ASSERT_NE(shown, nullptr);
            step(*shown);
            // Ends the run of a dialog that the step left open. A test that wants to know whether
            // the dialog stayed open must therefore note it inside the step; after run it is
            // closed in either case.
            if (!shown->isClosed())
                shown->cancel();
        });
        (void)picker.showModal(nullptr);
    }

    // Gives the SKUs from the top row of the grid to the bottom, so a comparison without sorted()
    // also checks the order of the list.
    static std::vector<std::string> listed(Shared_InvoiceItemEntry& picker)
    {
        std::vector<std::string> skus;
        for (int row = 0; row < picker.getGrid().getRowCount(); ++row) {
            vokString sku;
            (void)picker.getGrid().getCellValue(row, u"scancode", sku);
            skus.push_back(sku.toUtf8());
        }
        return skus;
    }

    std::unique_ptr<BusinessDatabase> m_database;
};

// Creates the database for the engine of the current run. It has to come first in a test: db()
// dereferences m_database, which is null until then.
#define OPEN_DATABASE()                                          \
    m_database = std::make_unique<BusinessDatabase>(GetParam()); \
    VOKGAS_REQUIRE_DATABASE(*m_database)

TEST_P(InvoiceItemEntryTest, ATypedSkuIsLookedUpAndTheTypedFiguresAreTaken)
{
    OPEN_DATABASE();
    addProducts();
    Shared_InvoiceItemEntry picker;
    run(picker, [](Shared_InvoiceItemEntry& shown) {
        EXPECT_EQ(windowText(shown), "Select A Product...");
        // The blanks around the SKU do not count: this finds 036000291452, as the scancode below
        // confirms.
        shown.getSkuField().setText(u"  036000291452 ");
        shown.getQuantityField().setText(u"5");
        shown.getPriceField().setText(u"2.75");
        shown.getDiscountField().setText(u"10");
        shown.getAddToInvoiceButton().fireAction();
        EXPECT_TRUE(shown.isClosed());
    });
    // Fatal, since the members checked below are filled by an accepted entry.
    ASSERT_EQ(picker.accepted, 1);
    EXPECT_EQ(picker.scancode.toUtf8(), "036000291452");
    EXPECT_EQ(picker.identityitemno.toUtf8(), "2");
    EXPECT_EQ(picker.identitydeptno.toUtf8(), "3");
    EXPECT_EQ(picker.identitycategoryno.toUtf8(), "21");
    EXPECT_EQ(picker.itemdescription.toUtf8(), "Wiper fluid");
    EXPECT_EQ(picker.quantity.toUtf8(), "5");
    EXPECT_EQ(picker.unitprice.toUtf8(), "2.75") << "the typed price wins over the stored one";
    EXPECT_EQ(picker.discountpercent.toUtf8(), "10");
    EXPECT_EQ(picker.identitysalestaxno.toUtf8(), "8");
    EXPECT_EQ(picker.taxpercent.toUtf8(), "7.5");
    EXPECT_EQ(picker.isService, 1) << "a small y counts";

    // An SKU with an apostrophe is a value like any other.
    Shared_InvoiceItemEntry second;
    // Price and discount stay as the dialog opened them; SKU and quantity are enough for Add.
    run(second, [](Shared_InvoiceItemEntry& shown) {
        shown.getSkuField().setText(u"O'NEIL-12");
        shown.getQuantityField().setText(u"1");
        shown.getAddToInvoiceButton().fireAction();
    });
    EXPECT_EQ(second.accepted, 1);
    EXPECT_EQ(second.identityitemno.toUtf8(), "4");
}

TEST_P(InvoiceItemEntryTest, BadEntriesAreRefusedWithTheirReasonAndTheDialogStays)
{
    OPEN_DATABASE();
    addProducts();
    // box is the beginning of the expected message. The cases for figures give just its caption,
    // while those for the SKU give the whole text.
    struct Case {
        const char* name;
        const char16_t* sku;
        const char16_t* quantity;
        const char16_t* price;
        const char16_t* discount;
        const char* box;
    };
    // Each case has one bad entry among good ones, so the message can be put down to that entry.
    // Several of the texts would pass a plain strtod: nan, inf and 0x1A are numbers to it, 1e400
    // overflows to infinity, and 1e3 is 1000. The dialog must refuse them all the same.
    const Case cases[] = {
        { "no SKU", u"", u"1", u"1", u"", "Please select an item first: You have not selected an item" },
        { "an unknown SKU", u"999", u"1", u"1", u"", "Unknown SKU: No active product has the SKU 999." },
        { "an inactive product", u"042100005264", u"1", u"1", u"", "Unknown SKU: No active product has the SKU 042100005264." },
        { "a quantity of nan", u"012345678905", u"nan", u"1", u"", "Invalid quantity" },
        { "a quantity of inf", u"012345678905", u"inf", u"1", u"", "Invalid quantity" },
        { "a quantity of 1e400", u"012345678905", u"1e400", u"1", u"", "Invalid quantity" },
        { "a hexadecimal quantity", u"012345678905", u"0x1A", u"1", u"", "Invalid quantity" },
        { "a quantity above the bound", u"012345678905", u"1000000", u"1", u"", "Invalid quantity" },
        { "a price of nan", u"012345678905", u"1", u"nan", u"", "Invalid price" },
        { "a negative price", u"012345678905", u"1", u"-2", u"", "Invalid price" },
        { "a price with an exponent", u"012345678905", u"1", u"1e3", u"", "Invalid price" },
        { "a discount above 100", u"012345678905", u"1", u"1", u"150", "Invalid discount" },
        { "a discount of inf", u"012345678905", u"1", u"1", u"inf", "Invalid discount" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        Shared_InvoiceItemEntry picker;
        // A marker: if it is still there after the run, the refused Add has written nothing to
        // this member.
        picker.scancode = u"preset";
        bool stayed = false;
        run(picker, [&](Shared_InvoiceItemEntry& shown) {
            shown.getSkuField().setText(c.sku);
            shown.getQuantityField().setText(c.quantity);
            shown.getPriceField().setText(c.price);
            shown.getDiscountField().setText(c.discount);
            shown.getAddToInvoiceButton().fireAction();
            // Taken before run cancels the dialog, which would make isClosed() true in any case.
            stayed = !shown.isClosed();
        });
        EXPECT_TRUE(stayed);
        EXPECT_EQ(picker.accepted, 0);
        EXPECT_EQ(picker.scancode.toUtf8(), "preset");
        // Exactly one box, so a bad entry is reported once; fatal because front() needs an
        // element.
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes().front().rfind(c.box, 0), 0u) << boxes().front();
    }
}

TEST_P(InvoiceItemEntryTest, TheListIsFilteredByCategoryAndADoubleClickFillsTheEntries)
{
    OPEN_DATABASE();
    addProducts();
    Shared_InvoiceItemEntry picker;
    // The presets differ from the values that picking a row brings, so each later change of an
    // entry can be told from its start.
    picker.scancode = u"012345678905";
    picker.quantity = u"4";
    picker.unitprice = u"1.00";
    picker.discountpercent = u"5";
    run(picker, [](Shared_InvoiceItemEntry& shown) {
        EXPECT_EQ(shown.getSkuField().getText().toUtf8(), "012345678905");
        EXPECT_EQ(shown.getQuantityField().getText().toUtf8(), "4");
        EXPECT_EQ(shown.getDiscountField().getText().toUtf8(), "5");
        // Active products by description; the BANK category is not offered.
        EXPECT_EQ(listed(shown), (std::vector<std::string> { "O'NEIL-12", "012345678905", "036000291452" }));
        vokComboBox& categories = shown.getCategoryCombo();
        // SHOW ALL and the two STOCK categories. Fatal, because the items are dereferenced next.
        ASSERT_EQ(categories.getItemCount(), 3);
        EXPECT_EQ(categories.getItem(0)->text.toUtf8(), "*** SHOW ALL ***");
        EXPECT_EQ(categories.getItem(1)->text.toUtf8(), "Oils");
        EXPECT_EQ(categories.getItem(2)->text.toUtf8(), "Snacks");
        ASSERT_EQ(categories.selectText(u"Snacks"), 1);
        shown.getFilterButton().fireAction();
        // Sorted because this check is about which products remain, not about their order. Digits
        // sort before the O.
        EXPECT_EQ(sorted(listed(shown)), (std::vector<std::string> { "036000291452", "O'NEIL-12" }));
        ASSERT_EQ(categories.selectText(u"*** SHOW ALL ***"), 1);
        shown.getFilterButton().fireAction();
        EXPECT_EQ(listed(shown).size(), 3u);

        // Select Item works on the grid's current row, so the row has to be found first.
        ASSERT_EQ(shown.getGrid().findRow(u"scancode", u"036000291452", 1), 1);
        shown.getSelectItemButton().fireAction();
        EXPECT_EQ(shown.getSkuField().getText().toUtf8(), "036000291452");
        // Picking a row replaces all the entries and not just the SKU: the quantity goes from 4 to
        // 1, the price becomes the stored 3.49 and the discount of 5 is emptied.
        EXPECT_EQ(shown.getQuantityField().getText().toUtf8(), "1");
        EXPECT_EQ(shown.getPriceField().getText().toUtf8(), "3.49");
        EXPECT_EQ(shown.getDiscountField().getText().toUtf8(), "");
        EXPECT_EQ(shown.getAddNewProductButton().isEnabled(), 0) << "no products setup is installed";
        shown.cancel();
    });
    EXPECT_EQ(picker.accepted, 0);
    // Picking the row has changed the fields on the screen; the members would have changed with
    // Add.
    EXPECT_EQ(picker.quantity.toUtf8(), "4") << "cancelling leaves the presets";
}

// Products that cannot be read are said: the list's at Filter, the product's or its tax rate's at
// Add, which then takes nothing.
TEST_P(InvoiceItemEntryTest, ProductsThatCannotBeReadAreSaidAndNothingIsTaken)
{
    OPEN_DATABASE();
    addProducts();
    // listed is the number of rows left after the press. A failed list leaves 0, while a failed
    // Add does not touch the 3 rows already shown.
    struct Case {
        const char* name;
        std::function<void(Shared_InvoiceItemEntry&)> press;
        const char* box;
        std::size_t listed;
        int refused; // the look-up of the press that is refused
    };
    // Add makes two look-ups, first the product and then its tax rate. Refusing number 1 or number
    // 2 therefore decides which of the two messages appears.
    const auto addMotorOil = [](Shared_InvoiceItemEntry& shown) {
        shown.getSkuField().setText(u"012345678905");
        shown.getQuantityField().setText(u"1");
        shown.getPriceField().setText(u"1");
        shown.getAddToInvoiceButton().fireAction();
    };
    const Case cases[] = {
        { "the list", [](Shared_InvoiceItemEntry& shown) { shown.getFilterButton().fireAction(); },
            "Database Error: The products cannot be read.\n\nTable inventory cannot be read.", 0, 1 },
        { "the product", addMotorOil,
            "Database Error: The products cannot be read: Table inventory cannot be read.", 3, 1 },
        { "the tax rate", addMotorOil, "Database Error: The tax rate cannot be read.\n\nTable taxcodes cannot be read.", 3, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        Shared_InvoiceItemEntry picker;
        picker.scancode = u"preset";
        bool stayed = false;
        std::size_t shownRows = 0;
        run(picker, [&](Shared_InvoiceItemEntry& shown) {
            // Set inside the step, when the dialog has already read its products and categories,
            // so that counting starts with the press. The 0 after the press ends the refusal.
            m_database->refuseLookUp(c.refused);
            c.press(shown);
            m_database->refuseLookUp(0);
            stayed = !shown.isClosed();
            shownRows = listed(shown).size();
        });
        // Shows that the press got as far as the look-up to be refused.
        EXPECT_TRUE(m_database->lookUpRefused());
        EXPECT_TRUE(stayed);
        EXPECT_EQ(picker.accepted, 0);
        EXPECT_EQ(picker.scancode.toUtf8(), "preset") << "nothing is taken";
        EXPECT_EQ(shownRows, c.listed);
        EXPECT_EQ(boxes(), (std::vector<std::string> { c.box }));
    }
}

// Categories that cannot be read are said when the dialog opens; the products are listed all the
// same and the filter offers all of them.
TEST_P(InvoiceItemEntryTest, CategoriesThatCannotBeReadAreSaidAndTheProductsStillListed)
{
    OPEN_DATABASE();
    addProducts();
    Shared_InvoiceItemEntry picker;
    std::vector<std::string> offered;
    std::size_t shownRows = 0;
    // Set before the run, unlike in the test above, because these look-ups are made while the
    // dialog opens.
    m_database->refuseLookUp(2); // the products' list, then the categories
    run(picker, [&](Shared_InvoiceItemEntry& shown) {
        m_database->refuseLookUp(0);
        vokComboBox& combo = shown.getCategoryCombo();
        for (int index = 0; index < combo.getItemCount(); ++index) {
            // Each item is selected in turn to read its text; the products are not filtered again,
            // as that takes the Filter button.
            combo.setSelectedIndex(index);
            offered.push_back(combo.getSelectedText().toUtf8());
        }
        shownRows = listed(shown).size();
    });
    EXPECT_TRUE(m_database->lookUpRefused());
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Database Error: The categories cannot be read.\n\nTable categories cannot be read." }));
    EXPECT_EQ(offered, (std::vector<std::string> { "*** SHOW ALL ***" }));
    EXPECT_EQ(shownRows, 3u);
}

// Runs each test of the suite once per engine, with engineName giving the name of the run.
INSTANTIATE_TEST_SUITE_P(Engines, InvoiceItemEntryTest, testing::ValuesIn(allEngines()), engineName);

}
