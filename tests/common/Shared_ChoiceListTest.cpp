/*
 * Drives Shared_ChoiceList through the real search dialog and checks what comes back to the
 * caller. A chooser is given its table, columns and key, or a typed method such as chooseSupplier
 * sets up the listing itself; it then shows the dialog and returns 1 with the key or record, or 0
 * with the caller's value unchanged. The steps a user would take are queued with whenShown before
 * the choosing call, because that call returns only when the dialog is done. What the steps see is
 * carried out through captured variables.
 */
#include "common/Shared_ChoiceList.h"

#include "CommonTestSupport.h"
#include "common/CUSTOMERINFO.h"
#include "common/EMPLOYEEINFO.h"
#include "common/INVENTORYINFO.h"
#include "common/SUPPLIERINFO.h"
#include "common/Shared_SearchDialog.h"

#include <functional>

namespace {

class ChoiceListTest : public BusinessTest {
protected:
    vokDatabase& db() { return m_database->database(); }

    // Queues the steps for the search dialog that the chooser is about to show; each step gets
    // it once the input of the step before is handled.
    void whenShown(std::vector<std::function<void(Shared_SearchDialog&)>> steps)
    {
        // Each step is moved into its own idle callback, as the vector is gone once this method
        // returns. The steps hold references to the test's variables, so they have to run while
        // those still exist, which they do inside the choosing call.
        for (auto& step : steps) {
            m_driver.whenIdle([this, step = std::move(step)] {
                // Looked up when the step runs, not when it is queued: at that time the chooser
                // has not yet opened the dialog.
                Shared_SearchDialog* dialog = topWindow<Shared_SearchDialog>();
                ASSERT_NE(dialog, nullptr) << "no search dialog is open";
                step(*dialog);
            });
        }
    }

    static std::vector<std::string> listed(Shared_SearchDialog& dialog, const char16_t* column)
    {
        // Sorted so that the order of the grid does not matter; expected lists have to be in
        // sorted order too.
        return sorted(listedColumn(dialog, column));
    }
    // Makes the row of that key current and presses OK.
    static void chooseRow(Shared_SearchDialog& dialog, const char16_t* keyColumn, const char16_t* key)
    {
        // If the key is not listed, the assertion leaves only this helper, before OK is pressed;
        // the step that called it goes on.
        ASSERT_EQ(dialog.getGrid().findRow(keyColumn, key, 1), 1);
        dialog.getOkButton().fireAction();
    }

    void addCategories()
    {
        // Three rows belong to the condition categorytype = BANK: 1, 2 and 5, the last written in
        // small letters. Row 3 is inactive and row 4 has another type.
        const std::vector<std::vector<std::u16string>> categories {
            { u"1", u"BANK", u"Checking fees", u"Y" },
            { u"2", u"BANK", u"Loan", u"Y" },
            { u"3", u"BANK", u"Wire charges", u"N" },
            { u"4", u"STOCK", u"Candy", u"Y" },
            { u"5", u"bank", u"Cash advance", u"Y" },
        };
        for (const auto& c : categories) {
            ASSERT_TRUE(addRow(db(), u"categories",
                { { u"identitycategoryno", c[0] }, { u"categorytype", c[1] }, { u"categoryname", c[2] }, { u"isActive", c[3] } }));
        }
    }

    std::unique_ptr<BusinessDatabase> m_database;
};

#define OPEN_DATABASE()                                          \
    m_database = std::make_unique<BusinessDatabase>(GetParam()); \
    VOKGAS_REQUIRE_DATABASE(*m_database)

// Needs no database, since columns and lookups are only noted down in the chooser until it is
// shown.
TEST(ChoiceListColumnsTest, ALookupGoesToTheFirstColumnOfThatNameInAnyCase)
{
    Shared_ChoiceList chooser;
    chooser.addGridColumn(u"identitysupplierno", u"Vendor", 120, 2);
    chooser.addGridColumn(u"IdentitySupplierNo", u"Vendor again", 80, 2);
    // A name that matches no column is ignored, and no column gets a lookup from it.
    chooser.setGridColumnLookup(u"nosuchcolumn", u"suppliers", u"identitysupplierno", u"suppliername", 0);
    for (const auto& column : chooser.getGridColumns())
        EXPECT_EQ(column.hasLookup, 0);
    // Both columns match when case is ignored. The first takes the lookup and keeps its width of
    // 120, the second stays without one.
    chooser.setGridColumnLookup(u"IDENTITYSUPPLIERNO", u"suppliers", u"identitysupplierno", u"suppliername", 3);
    const auto& columns = chooser.getGridColumns();
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].hasLookup, 1);
    EXPECT_EQ(columns[0].lookupTable.toUtf8(), "suppliers");
    EXPECT_EQ(columns[0].lookupDisplayColumn.toUtf8(), "suppliername");
    EXPECT_EQ(columns[0].lookupOption, 3);
    EXPECT_EQ(columns[0].width, 120);
    EXPECT_EQ(columns[1].hasLookup, 0);
}

TEST_P(ChoiceListTest, FixedConditionsHoldOnEveryListingAndTheKeyNeedNotBeShown)
{
    OPEN_DATABASE();
    addCategories();
    Shared_ChoiceList chooser;
    chooser.setTitle(u"Choose a bank category");
    chooser.setTableName(u"categories");
    chooser.addGridColumn(u"categoryname", u"Category", 200, 1);
    chooser.addFilterColumn(u"categorytype", u"=", u"BANK", 0);
    // The key column is not among the grid's columns, yet the choice is returned by it: picking
    // "Loan" by its name has to give "2".
    chooser.setKeyColumn(u"identitycategoryno");
    const std::vector<std::string> bank { "Cash advance", "Checking fees", "Loan" };
    whenShown({ [&](Shared_SearchDialog& dialog) {
        EXPECT_EQ(windowText(dialog), "Choose a bank category");
        EXPECT_EQ(dialog.getHeading().getText().toUtf8(), "Choose a bank category");
        EXPECT_EQ(dialog.getGrid().getTitle().toUtf8(), "Choose a bank category");
        EXPECT_EQ(listed(dialog, u"categoryname"), bank);
        Shared_SearchPanel& bar = dialog.getSearchPanel();
        EXPECT_EQ(bar.getColumnCombo().selectText(u"Category"), 1);
        EXPECT_EQ(bar.getOperatorCombo().selectText(u"contains"), 1);
        // Of the three bank rows, "Cash advance" and "Loan" contain an "a". "Wire charges" and
        // "Candy" do as well and must stay away, so the typed search narrows the fixed condition
        // and does not replace it.
        bar.getValueField().setText(u"a");
        bar.getFindButton().fireAction();
        EXPECT_EQ(listed(dialog, u"categoryname"), (std::vector<std::string> { "Cash advance", "Loan" }));
        // Show all drops the typed search only; the fixed condition still holds, and the list is
        // the first one again.
        bar.getShowAllButton().fireAction();
        EXPECT_EQ(listed(dialog, u"categoryname"), bank);
        chooseRow(dialog, u"categoryname", u"Loan");
    } });
    vokString key(u"unchanged");
    EXPECT_EQ(chooser.choose(nullptr, key), 1);
    EXPECT_EQ(key.toUtf8(), "2");
    EXPECT_EQ(chooser.isChosen(), 1);

    // A cancelled run leaves the caller's text as it was.
    whenShown({ [&](Shared_SearchDialog& dialog) { dialog.getCancelButton().fireAction(); } });
    // The same chooser runs again, and isChosen has to fall back from 1 to 0 instead of telling of
    // the earlier choice.
    EXPECT_EQ(chooser.choose(nullptr, key), 0);
    EXPECT_EQ(key.toUtf8(), "2");
    EXPECT_EQ(chooser.isChosen(), 0);
}

TEST_P(ChoiceListTest, AChoiceListColumnShowsTheLookedUpName)
{
    OPEN_DATABASE();
    ASSERT_TRUE(addRow(db(), u"suppliers", { { u"identitysupplierno", u"1" }, { u"suppliername", u"Smith Oil" } }));
    // The order stores only the supplier's number, 1. The grid has to show the name that goes with
    // it in the suppliers table.
    ASSERT_TRUE(addRow(db(), u"purchase_order_header", { { u"identityorderno", u"10" }, { u"identitysupplierno", u"1" } }));
    Shared_ChoiceList chooser;
    chooser.setTableName(u"purchase_order_header");
    chooser.addGridColumn(u"identityorderno", u"Order", 100, 1);
    chooser.addGridColumn(u"identitysupplierno", u"Vendor", 200, 2);
    chooser.setGridColumnLookup(u"identitysupplierno", u"suppliers", u"identitysupplierno", u"suppliername", 0);
    chooser.setKeyColumn(u"identityorderno");
    std::string shown;
    whenShown({ [&](Shared_SearchDialog& dialog) {
        // Asks the grid for the text it shows for the stored value "1". The result is copied to an
        // outer variable, as the dialog can be reached only from within the step.
        vokString text;
        (void)dialog.getGrid().getChoiceText(u"identitysupplierno", u"1", text);
        shown = text.toUtf8();
        // No row was picked first: the only row is already the current one, so OK takes it and
        // gives the order's key, "10".
        dialog.getOkButton().fireAction();
    } });
    vokString key;
    EXPECT_EQ(chooser.choose(nullptr, key), 1);
    EXPECT_EQ(key.toUtf8(), "10");
    EXPECT_EQ(shown, "Smith Oil");
}

TEST_P(ChoiceListTest, ATypedChooserKeepsTheDialogsPromptUnlessGivenATitle)
{
    OPEN_DATABASE();
    ASSERT_TRUE(addRow(db(), u"suppliers",
        { { u"identitysupplierno", u"1" }, { u"suppliername", u"Smith Oil" }, { u"suppliertelephone", u"9185550100" },
            { u"supplierfax", u"9185550199" }, { u"contactname", u"Dana" } }));
    ASSERT_TRUE(addRow(db(), u"suppliers", { { u"identitysupplierno", u"2" }, { u"suppliername", u"Jones Gas" } }));
    struct Case {
        const char16_t* title;
        const char* caption;
    };
    // An empty title counts as none given, and the dialog's own prompt stays. Either way the
    // window, the heading and the grid have to show the same text.
    for (const Case& c : { Case { u"", "Please select a Vendor" }, Case { u"Pick the vendor of this purchase", "Pick the vendor of this purchase" } }) {
        SCOPED_TRACE(c.caption);
        Shared_ChoiceList chooser;
        chooser.setTitle(c.title);
        std::vector<std::string> captions;
        whenShown({ [&](Shared_SearchDialog& dialog) {
            captions = { windowText(dialog), dialog.getHeading().getText().toUtf8(), dialog.getGrid().getTitle().toUtf8() };
            chooseRow(dialog, u"identitysupplierno", u"1");
        } });
        SUPPLIERINFO supplier;
        EXPECT_EQ(chooser.chooseSupplier(nullptr, supplier), 1);
        EXPECT_EQ(captions, (std::vector<std::string>(3, c.caption)));
        // Besides the key, the whole record is loaded for the chosen row, including members the
        // caller did not ask about.
        EXPECT_EQ(supplier.name.toUtf8(), "Smith Oil");
        EXPECT_EQ(supplier.telephone.toUtf8(), "9185550100");
        EXPECT_EQ(supplier.fax.toUtf8(), "9185550199");
        EXPECT_EQ(supplier.contactName.toUtf8(), "Dana");
    }

    Shared_ChoiceList chooser;
    whenShown({ [&](Shared_SearchDialog& dialog) { dialog.getCancelButton().fireAction(); } });
    // Set before the run so that a cancel which cleared or refilled the record would show.
    SUPPLIERINFO untouched;
    untouched.name = u"kept";
    EXPECT_EQ(chooser.chooseSupplier(nullptr, untouched), 0);
    EXPECT_EQ(untouched.name.toUtf8(), "kept");
}

TEST_P(ChoiceListTest, EveryTypedChooserLoadsItsRecord)
{
    OPEN_DATABASE();
    ASSERT_TRUE(addRow(db(), u"customers", { { u"identitycustomerno", u"7" }, { u"customername", u"O'Brien Motors" } }));
    ASSERT_TRUE(addRow(db(), u"employee", { { u"identityemployeeno", u"5" }, { u"lastname", u"Jones" } }));
    ASSERT_TRUE(addRow(db(), u"inventory", { { u"identityitemno", u"12" }, { u"itemdescription", u"Motor oil" } }));
    ASSERT_TRUE(addRow(db(), u"invoice_header", { { u"identityinvoiceno", u"900" }, { u"sdate", u"20240105" } }));
    // One chooser serves all four kinds in turn, so the table, columns and prompt of one run must
    // not carry over into the next. Each table has a single row of its own, which OK takes without
    // a pick.
    Shared_ChoiceList chooser;

    whenShown({ [&](Shared_SearchDialog& dialog) {
        EXPECT_EQ(windowText(dialog), "Please select a Customer");
        dialog.getOkButton().fireAction();
    } });
    CUSTOMERINFO customer;
    EXPECT_EQ(chooser.chooseCustomer(nullptr, customer), 1);
    EXPECT_EQ(customer.customername.toUtf8(), "O'Brien Motors");

    whenShown({ [&](Shared_SearchDialog& dialog) {
        EXPECT_EQ(windowText(dialog), "Please select an Employee");
        dialog.getOkButton().fireAction();
    } });
    EMPLOYEEINFO employee;
    EXPECT_EQ(chooser.chooseEmployee(nullptr, employee), 1);
    EXPECT_EQ(employee.lastname.toUtf8(), "Jones");

    whenShown({ [&](Shared_SearchDialog& dialog) {
        EXPECT_EQ(windowText(dialog), "Please select a Product");
        dialog.getOkButton().fireAction();
    } });
    INVENTORYINFO product;
    EXPECT_EQ(chooser.chooseProduct(nullptr, product), 1);
    EXPECT_EQ(product.itemName.toUtf8(), "Motor oil");

    whenShown({ [&](Shared_SearchDialog& dialog) {
        EXPECT_EQ(windowText(dialog), "Please select an Invoice");
        dialog.getOkButton().fireAction();
    } });
    // For invoices the caller gets the number alone and no record, so the text is overwritten with
    // "900" on OK and kept on cancel.
    vokString invoice(u"unchanged");
    EXPECT_EQ(chooser.chooseInvoice(nullptr, invoice), 1);
    EXPECT_EQ(invoice.toUtf8(), "900");

    whenShown({ [&](Shared_SearchDialog& dialog) { dialog.getCancelButton().fireAction(); } });
    EXPECT_EQ(chooser.chooseInvoice(nullptr, invoice), 0);
    EXPECT_EQ(invoice.toUtf8(), "900");
}

TEST_P(ChoiceListTest, AProductSetInactiveWhileListedIsNotChosen)
{
    OPEN_DATABASE();
    ASSERT_TRUE(addRow(db(), u"inventory", { { u"identityitemno", u"12" }, { u"itemdescription", u"Motor oil" } }));
    Shared_ChoiceList chooser;
    // The product is active when listed and retired while the dialog is open. The grid still has
    // the row and OK accepts it, so the refusal has to come from loading the record afterwards:
    // the result is 0 and the caller's record stays as it was.
    whenShown({ [&](Shared_SearchDialog& dialog) {
        ASSERT_EQ(dialog.getGrid().getRowCount(), 1);
        // Another program retires the product before the choice.
        ASSERT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"12", u"isActive", u"N"));
        dialog.getOkButton().fireAction();
    } });
    INVENTORYINFO product;
    product.itemName = u"kept";
    EXPECT_EQ(chooser.chooseProduct(nullptr, product), 0);
    EXPECT_EQ(product.itemName.toUtf8(), "kept");
}

TEST_P(ChoiceListTest, AnEmptyTableGivesNothingToChoose)
{
    OPEN_DATABASE();
    Shared_ChoiceList chooser;
    chooser.setTableName(u"categories");
    chooser.addGridColumn(u"categoryname", u"Category", 200, 1);
    chooser.setKeyColumn(u"identitycategoryno");
    whenShown({ [&](Shared_SearchDialog& dialog) {
        EXPECT_EQ(dialog.getGrid().getRowCount(), 0);
        // With no row to take, OK only brings up the message, and it is the cancel that ends the
        // run. Without it the choosing call would have nothing to return on.
        dialog.getOkButton().fireAction();
        dialog.getCancelButton().fireAction();
    } });
    vokString key(u"unchanged");
    EXPECT_EQ(chooser.choose(nullptr, key), 0);
    EXPECT_EQ(key.toUtf8(), "unchanged");
    // Compared as a whole list, so the message has to appear exactly once and nothing else may be
    // reported.
    EXPECT_EQ(boxes(), std::vector<std::string> { "Nothing selected: Please select an item first!" });
}

// Covers the ChoiceListTest cases only; the column test above is a plain TEST and runs once,
// whatever the engines.
INSTANTIATE_TEST_SUITE_P(Engines, ChoiceListTest, testing::ValuesIn(allEngines()), engineName);

}
