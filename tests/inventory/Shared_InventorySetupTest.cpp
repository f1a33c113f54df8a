/*
 * Runs the products setup, and the dialogs reached from it, on each database engine by pressing
 * the same buttons a user would, then compares the stored rows. Each test queues its steps with
 * then<> before the modal call that opens the dialog; steps for an inner dialog are queued inside
 * the outer step, just before the button that opens it. Answers to message boxes are likewise
 * queued ahead of the command that asks. The last tests make database writes fail and check that a
 * save is stored completely or not at all.
 */
#include "inventory/Shared_InventorySetup.h"

#include "InventoryTestSupport.h"
#include "common/PictureStep.h"
#include "common/Shared_InvoiceItemEntry.h"
#include "common/Shared_SearchDialog.h"
#include "inventory/InventoryServices.h"
#include "inventory/Shared_Category.h"
#include "inventory/Shared_DepartmentSetup.h"
#include "inventory/Shared_PackageItems.h"
#include "platform/FaultFileDriver.h"
#include "support/SetupScreenSupport.h"
#include "widgets/vokListFormControllerPanel.h"

#include <fstream>
#include <sstream>

namespace {

using List = Shared_InventorySetupList;
using Form = Shared_InventorySetupForm;

// Supplies a small stock of products, categories, departments and a tax code, plus helpers that
// drive the dialog. Products 1 and 2 are active and 3 is inactive, which is why the lists in the
// tests start with two rows. The helpers are static except runSetup, so step lambdas that capture
// nothing can call them.
class InventorySetupTest : public InventoryTest {
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        // Returning here does not stop the test body from running, so each test starts with
        // REQUIRE_DATABASE before it touches the tables.
        if (!m_database->ok())
            return;
        // New products are numbered after the ones written here.
        ASSERT_TRUE(setColumn(db(), u"identitykeys", u"keyname", u"IDENTITYITEMNO", u"keyvalue", u"100"));
        // The small letters in taxable and commissionMethod are deliberate input: the form has to
        // read "y" as checked and "a" as By Amount, and a save writes the flag back as "Y". The
        // vendor number and sort order are there to show that an edit of the name leaves them as
        // they were.
        addProduct(u"1", u"012345678905", u"Motor oil", { { u"unitprice", u"4.99" }, { u"currentinventory", u"12" }, { u"lastvendorno", u"5" }, { u"sortorder", u"3" }, { u"taxable", u"y" }, { u"identitycategoryno", u"20" }, { u"identitydeptno", u"30" }, { u"commissionMethod", u"a" } });
        // The apostrophe tests that an SKU is quoted properly when rows are searched, edited,
        // deleted or checked for duplicates.
        addProduct(u"2", u"O'NEIL-12", u"Candy bar", { { u"unitprice", u"0.99" } });
        addProduct(u"3", u"042100005264", u"Old antifreeze", { { u"isActive", u"N" } });
        // The blanks around the name let a test prove that the form lists categories trimmed.
        ASSERT_TRUE(addRow(db(), u"categories",
            { { u"identitycategoryno", u"20" }, { u"categorytype", u"STOCK" }, { u"categoryname", u" Oils " }, { u"isActive", u"Y" } }));
        ASSERT_TRUE(addRow(db(), u"categories",
            { { u"identitycategoryno", u"21" }, { u"categorytype", u"BANK" }, { u"categoryname", u"Fees" }, { u"isActive", u"Y" } }));
        ASSERT_TRUE(addRow(db(), u"department",
            { { u"identitydeptno", u"30" }, { u"deptdescription", u"Automotive" }, { u"isActive", u"Y" } }));
        ASSERT_TRUE(addRow(db(), u"department",
            { { u"identitydeptno", u"31" }, { u"deptdescription", u"Snacks" }, { u"isActive", u"Y" } }));
        ASSERT_TRUE(addRow(db(), u"taxcodes", { { u"identitysalestaxno", u"8" }, { u"taxname", u"State" }, { u"taxpercent", u"7.5" } }));
    }

    // Runs a products setup whose steps are queued; the last step closes it.
    int runSetup(int selectionMode, std::function<void(Shared_InventorySetup&)> steps, vokString* chosen = nullptr)
    {
        Shared_InventorySetup setup(selectionMode);
        then<Shared_InventorySetup>(std::move(steps));
        (void)setup.showModal(nullptr);
        if (chosen)
            setup.getSelectedKey(*chosen);
        return 1;
    }
    static void press(List& list, int command) { list.getButton(command).fireAction(); }
    static void press(Form& form, int command) { form.getButton(command).fireAction(); }
    static bool formShown(Shared_InventorySetup& setup) { return setup.getForm().isShowing(); }
    // Opens a product the way a user does: the row found becomes the current one and Edit works on
    // it. ASSERT leaves just this helper when the SKU is not in the grid, so the calling step goes
    // on with whatever form is shown.
    static void edit(Shared_InventorySetup& setup, const char16_t* sku)
    {
        ASSERT_EQ(setup.getList().getGrid().findRow(u"scancode", sku, 1), 1);
        press(setup.getList(), InventorySetupListPanel::kEditCommand);
    }
    // Sets the three entries that a save insists on, so a test that is about another field can
    // start from a product that would be accepted.
    static void fill(Form& form, const char16_t* sku, const char16_t* name, const char16_t* price)
    {
        form.getSkuField().setText(sku);
        form.getItemNameField().setText(name);
        form.getItemPriceField().setText(price);
    }
    // Reads the SKUs from the grid in its row order, not from the table, so it shows what the user
    // sees. A product saved through the form is expected at the end.
    static std::vector<std::string> listed(Shared_InventorySetup& setup)
    {
        std::vector<std::string> skus;
        vokTable& grid = setup.getList().getGrid();
        for (int row = 0; row < grid.getRowCount(); ++row) {
            vokString sku;
            (void)grid.getCellValue(row, u"scancode", sku);
            skus.push_back(sku.toUtf8());
        }
        return skus;
    }
};

TEST_P(InventorySetupTest, ANewProductIsAddedEditedAndDeleted)
{
    REQUIRE_DATABASE();
    runSetup(0, [&](Shared_InventorySetup& setup) {
        EXPECT_EQ(windowText(setup), "Products and Services Setup");
        EXPECT_EQ(listed(setup), (std::vector<std::string> { "012345678905", "O'NEIL-12" })) << "inactive products are not listed";
        EXPECT_EQ(setup.getList().getButton(InventorySetupListPanel::kSelectCommand).isVisible(), 0);

        press(setup.getList(), InventorySetupListPanel::kNewCommand);
        Form& form = setup.getForm();
        ASSERT_TRUE(formShown(setup));
        EXPECT_EQ(form.getTaxableBox().isChecked(), 1) << "a new product is taxable";
        EXPECT_EQ(form.getSkuField().isEnabled(), 1);
        // Barcodes cannot be printed for a product that has not been saved yet.
        EXPECT_EQ(form.getButton(Form::kPrintBarcodesCommand).isEnabled(), 0);
        fill(form, u"096619756803", u"Windshield scraper", u"3.25");
        form.getInitialInventoryField().setText(u"6");
        form.getMakeField().setText(u"Acme");
        ASSERT_EQ(form.getCategoryCombo().selectText(u"Oils"), 1) << "categories are listed trimmed";
        ASSERT_EQ(form.getDepartmentCombo().selectText(u"Snacks"), 1);
        ASSERT_EQ(form.getTaxCodeCombo().selectText(u"State"), 1);
        ASSERT_EQ(form.getCommissionMethodCombo().selectText(u"By Amount"), 1);
        press(form, Form::kSaveCommand);
        EXPECT_FALSE(formShown(setup)) << "a saved product returns to the list";
        EXPECT_EQ(listed(setup).back(), "096619756803");

        // Edited and saved unchanged: the same row, its kept values as stored.
        edit(setup, u"012345678905");
        EXPECT_EQ(form.getSkuField().isEnabled(), 0) << "an existing product keeps its SKU";
        EXPECT_EQ(form.getCommissionMethodCombo().getSelectedText().toUtf8(), "By Amount");
        EXPECT_EQ(form.getTaxableBox().isChecked(), 1);
        EXPECT_EQ(form.getCategoryCombo().getSelectedValue().toUtf8(), "20");
        form.getItemNameField().setText(u"Motor oil 5W-30");
        press(form, Form::kSaveCommand);
        EXPECT_FALSE(formShown(setup));

        // A product that another screen added without the copy of its number is the same product.
        ASSERT_TRUE(addRow(db(), u"inventory",
            { { u"identityitemno", u"5" }, { u"scancode", u"070847811169" }, { u"itemdescription", u"Ice" } }));
        // The grid does not know about a row written directly to the table, so it is closed and
        // opened again. The filter is set anew before opening, which keeps the inactive antifreeze
        // out of the list.
        setup.getList().getGrid().closeData();
        (void)setup.getList().getGrid().addFilter(u"isActive", u"<>", u"N", 0, 0);
        ASSERT_EQ(setup.getList().getGrid().openTable(u"inventory", 1), 1);
        edit(setup, u"070847811169");
        EXPECT_EQ(form.getLoadedItemNumber().toUtf8(), "5");
        form.getItemPriceField().setText(u"2.00");
        press(form, Form::kSaveCommand);
        EXPECT_FALSE(formShown(setup));
        EXPECT_EQ(rowsOf(u"inventory", u"scancode", u"070847811169", { u"identityitemno", u"itemnumber", u"unitprice" }),
            (std::vector<std::string> { "5|5|2.00" }));
        // Product 5 is removed again so that the counts below hold: the grid then lists products
        // 1, 2 and the new one, which makes 3 before the deletion and 2 after it.
        ASSERT_TRUE(deleteRows(u"inventory", u"identityitemno", u"5"));
        setup.getList().getGrid().closeData();
        (void)setup.getList().getGrid().addFilter(u"isActive", u"<>", u"N", 0, 0);
        ASSERT_EQ(setup.getList().getGrid().openTable(u"inventory", 1), 1);

        // Delete answered No keeps the row, Yes removes it.
        ASSERT_EQ(setup.getList().getGrid().findRow(u"scancode", u"O'NEIL-12", 1), 1);
        m_boxes.pushAnswer(plat::IDNO);
        press(setup.getList(), InventorySetupListPanel::kDeleteCommand);
        EXPECT_EQ(listed(setup).size(), 3u);
        m_boxes.pushAnswer(plat::IDYES);
        // No second search is needed: answering No left the same row current, so this press asks
        // about the same product.
        press(setup.getList(), InventorySetupListPanel::kDeleteCommand);
        EXPECT_EQ(listed(setup).size(), 2u);
        press(setup.getList(), InventorySetupListPanel::kDoneCommand);
    });
    EXPECT_TRUE(boxes() == (std::vector<std::string> { "Confirm Deletion: Are you sure you want to delete the selected record?", "Confirm Deletion: Are you sure you want to delete the selected record?" }))
        << testing::PrintToString(boxes());

    // The counter holds the last number given out, which is the new product's because it was the
    // one product added through the form. Widening the characters one by one is enough here since
    // the number consists of digits.
    std::string number = identityKey(u"IDENTITYITEMNO");
    std::u16string key(number.begin(), number.end());
    EXPECT_EQ(product(key, u"scancode"), "096619756803");
    EXPECT_EQ(product(key, u"itemnumber"), number);
    // A new product gets a picture name made from its number, for example "item101.bmp" for number
    // 101, although no picture was chosen.
    EXPECT_EQ(product(key, u"picturefilename"), "item" + number + ".bmp");
    EXPECT_EQ(product(key, u"isActive"), "Y");
    EXPECT_EQ(product(key, u"taxable"), "Y");
    EXPECT_EQ(product(key, u"identitycategoryno"), "20");
    EXPECT_EQ(product(key, u"identitydeptno"), "31");
    EXPECT_EQ(product(key, u"identitysalestaxno"), "8");
    EXPECT_EQ(product(key, u"commissionMethod"), "A");
    EXPECT_EQ(product(key, u"make"), "Acme");
    EXPECT_EQ(product(key, u"currentinventory"), "6") << "a new product has its initial stock on hand";

    EXPECT_EQ(product(u"1", u"itemdescription"), "Motor oil 5W-30");
    EXPECT_EQ(product(u"1", u"currentinventory"), "12");
    EXPECT_EQ(product(u"1", u"lastvendorno"), "5");
    EXPECT_EQ(product(u"1", u"sortorder"), "3");
    EXPECT_EQ(product(u"1", u"taxable"), "Y");
    EXPECT_EQ(product(u"1", u"identitydeptno"), "30");
    EXPECT_EQ(product(u"2", u"scancode"), "(none)") << "a deleted product is gone from the table";
    // Three rows remain: product 1, the inactive product 3 and the new one. Product 2 was deleted
    // through the dialog and product 5 by the test itself.
    EXPECT_EQ(rowsOf(u"inventory", nullptr, {}, { u"identityitemno" }).size(), 3u);
}

TEST_P(InventorySetupTest, SaveChecksTheEntriesInOrder)
{
    REQUIRE_DATABASE();
    // One set of entries and the single box it should raise. Where several entries are wrong, the
    // box named is the one for the check that comes first.
    struct Case {
        const char* name;
        const char16_t* sku;
        const char16_t* itemName;
        const char16_t* price;
        int commission;
        const char16_t* method;
        const char16_t* rate;
        const char* box; // empty: saved
    };
    // The order of the cases matters, because accepted ones stay in the table for those that
    // follow. SKU 111 is refused three times and must still be free when the commission equal to
    // the price is saved. Limits are tried on both sides: with a price of 10, an amount of 11 is
    // refused and 10 is accepted, while 10 percent comes to 1.00.
    const Case cases[] = {
        { "the shipping code in small letters", u"shipping", u"", u"", 0, u"", u"", "Error: SHIPPING is a reserved SKU name" },
        { "no SKU and no name", u"", u"", u"", 0, u"", u"", "Error: Please enter a Barcode(SKU)" },
        { "no name", u"111", u"", u"1", 0, u"", u"", "Error: Please enter an item name" },
        { "no price", u"111", u"Gum", u"", 0, u"", u"", "Error: Please enter the item unit price" },
        { "a commission above the price", u"111", u"Gum", u"10", 1, u"By Amount", u"11",
            "Invalid commission rate: The resulting commission amount is greater than the item price." },
        { "the SKU of an active product", u"012345678905", u"Gum", u"10", 0, u"", u"",
            "Error: The Barcode(SKU) you have entered is already used for another item, please enter a different one." },
        { "the SKU with an apostrophe of an active product", u"O'NEIL-12", u"Gum", u"10", 0, u"", u"",
            "Error: The Barcode(SKU) you have entered is already used for another item, please enter a different one." },
        { "a price of twenty digits", u"113", u"Gum", u"99999999999999999999", 0, u"", u"",
            "Invalid entry: The field \"Item Price\" takes an amount of money from 0.00 to 999999999.99, with at most "
            "two decimals." },
        { "a rate of twenty-one digits", u"113", u"Gum", u"10", 1, u"By Percent", u"123456789012345678901",
            "Invalid entry: The field \"Commission Rate\" takes a rate from 0 to 99999, with at most six decimals." },
        { "a commission equal to the price", u"111", u"Gum", u"10", 1, u"By Amount", u"10", "" },
        { "ten percent of the price", u"112", u"Mints", u"10", 1, u"By Percent", u"10", "" },
        { "the SKU of an inactive product", u"042100005264", u"New antifreeze", u"8", 0, u"", u"", "" },
        { "an SKU with an apostrophe nobody has", u"D'ARCY-1", u"Chips", u"1.50", 0, u"", u"", "" },
    };
    runSetup(0, [&](Shared_InventorySetup& setup) {
        Form& form = setup.getForm();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Boxes are cleared and a fresh form is shown for each case, so a refused case leaves
            // neither messages nor entries for the next one.
            m_boxes.clear();
            setup.getController().showNewRecordForm();
            fill(form, c.sku, c.itemName, c.price);
            form.getCommissionBox().setChecked(c.commission);
            (void)form.getCommissionMethodCombo().selectText(c.method);
            form.getCommissionRateField().setText(c.rate);
            // saveForm is called directly instead of pressing Save because its result, 1 for
            // stored and 0 for refused, is part of what is checked.
            int saved = form.saveForm();
            if (*c.box == 0) {
                EXPECT_EQ(saved, 1);
                EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());
            } else {
                EXPECT_EQ(saved, 0);
                EXPECT_EQ(boxes(), (std::vector<std::string> { c.box }));
                EXPECT_EQ(form.getSkuField().getText().toUtf8(), vokString(c.sku).toUtf8()) << "the entries stay";
            }
        }
        setup.getController().showListView();
        press(setup.getList(), InventorySetupListPanel::kDoneCommand);
    });
    EXPECT_EQ(rowsOf(u"inventory", u"scancode", u"D'ARCY-1", { u"itemdescription" }), (std::vector<std::string> { "Chips" }));
    // An inactive product does not block its SKU: the old row stays inactive beside the new one,
    // so two rows share the SKU.
    EXPECT_EQ(rowsOf(u"inventory", u"scancode", u"042100005264", { u"isActive" }).size(), 2u);
    EXPECT_EQ(rowsOf(u"inventory", u"scancode", u"112", { u"commissionMethod" }), (std::vector<std::string> { "P" }));
    EXPECT_TRUE(rowsOf(u"inventory", u"scancode", u"113", { u"itemdescription" }).empty()) << "a refused item is not written";
}

TEST_P(InventorySetupTest, ATextLongerThanItsColumnIsRefusedByNameAndOneThatFitsIsStoredWhole)
{
    REQUIRE_DATABASE();
    // Describes a text field by its accessor, so one loop can put both the fitting and the
    // overlong text into whichever field a case names.
    struct Case {
        vokTextField& (Form::*field)();
        const char16_t* column;
        int width; // of the column in table inventory
        std::string shown;
        const char16_t* fits; // a text of the width; the refused one has a character more
    };
    const Case cases[] = {
        { &Form::getSkuField, u"scancode", 30, "Barcode(UPCA CODE)", u"SKU-4567890123456789012345678S" },
        { &Form::getItemNameField, u"itemdescription", 40, "Item Name", u"Wiper blades, all-season, 22 inch, pair!" },
        { &Form::getLocationField, u"location", 30, "Location", u"Aisle 4, shelf 2, left of door" },
        { &Form::getMakeField, u"make", 20, "Make", u"Northern Parts Works" },
        { &Form::getWeightField, u"weight", 15, "Weight", u"1234567890123.5" },
        { &Form::getCommissionRateField, u"commissionrate", 10, "Commission Rate", u"12345.1234" },
    };
    runSetup(0, [&](Shared_InventorySetup& setup) {
        Form& form = setup.getForm();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.shown);
            ASSERT_EQ(vokString(c.fits).length(), c.width);
            // Each case gets an SKU of its own, such as "W-make", so the product it saves does not
            // collide with an earlier one. In the case for the SKU field itself this value is
            // replaced by the text under test.
            std::u16string sku = std::u16string(u"W-") + c.column;
            m_boxes.clear();
            setup.getController().showNewRecordForm();
            fill(form, sku.c_str(), u"Wipers", u"20");
            (form.*c.field)().setText(vokString(c.fits) + u"7");
            EXPECT_EQ(form.saveForm(), 0);
            EXPECT_EQ(boxes(), (std::vector<std::string> { tooLongBox(c.shown, c.width) }));
            EXPECT_EQ((form.*c.field)().getText().length(), c.width + 1) << "the entries stay";

            // The same form is saved again after shortening the one field, which shows that a
            // refusal leaves it usable and the other entries intact.
            m_boxes.clear();
            (form.*c.field)().setText(c.fits);
            EXPECT_EQ(form.saveForm(), 1);
            EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());
        }
        setup.getController().showListView();
        press(setup.getList(), InventorySetupListPanel::kDoneCommand);
    });
    for (const Case& c : cases) {
        // Rows are looked up by the SKU they were saved under, which for the scancode case is the
        // fitting text itself. Comparing through a string view compares the characters rather than
        // the pointers. Finding exactly one row also shows that the refused attempt wrote nothing.
        std::u16string sku = c.column == std::u16string_view(u"scancode") ? c.fits : std::u16string(u"W-") + c.column;
        EXPECT_EQ(rowsOf(u"inventory", u"scancode", sku, { c.column }), (std::vector<std::string> { vokString(c.fits).toUtf8() }))
            << c.shown << " is stored whole, once";
    }
}

TEST_P(InventorySetupTest, InSelectionModeTheChosenItemNumberGoesBack)
{
    REQUIRE_DATABASE();
    vokString chosen;
    runSetup(
        1,
        [&](Shared_InventorySetup& setup) {
            EXPECT_EQ(setup.getList().getButton(InventorySetupListPanel::kSelectCommand).isVisible(), 1);
            ASSERT_EQ(setup.getList().getGrid().findRow(u"scancode", u"O'NEIL-12", 1), 1);
            // A double click on the list does the work of the Select button: it takes the current
            // row, found just above, and closes the dialog.
            MouseEvent doubleClick;
            doubleClick.clickCount = 2;
            setup.getList().mouseClicked(doubleClick);
        },
        &chosen);
    EXPECT_EQ(chosen.toUtf8(), "2");

    // The string still holds "2" from the first run, so an empty result proves that leaving with
    // Done clears the choice.
    runSetup(
        1, [&](Shared_InventorySetup& setup) { press(setup.getList(), InventorySetupListPanel::kDoneCommand); }, &chosen);
    EXPECT_EQ(chosen.toUtf8(), "");
}

TEST_P(InventorySetupTest, ThePlusButtonsAddACategoryAndChooseADepartment)
{
    REQUIRE_DATABASE();
    runSetup(0, [&](Shared_InventorySetup& setup) {
        Form& form = setup.getForm();
        edit(setup, u"O'NEIL-12");
        // A new stock category from its small editor, added at once and selected.
        then<Shared_Category>([](Shared_Category& editor) {
            EXPECT_EQ(windowText(editor), "Product Category");
            editor.getNameField().setText(u"Candy");
            editor.getReportSeparatelyBox().setChecked(1);
            editor.getOkButton().fireAction();
        });
        form.plusButtonPressed(&form.getCategoryCombo());
        EXPECT_EQ(form.getCategoryCombo().getSelectedText().toUtf8(), "Candy");
        // The same name again is refused; a name only a bank category has is not.
        then<Shared_Category>([](Shared_Category& editor) {
            editor.getNameField().setText(u"Candy");
            editor.getOkButton().fireAction();
        });
        form.plusButtonPressed(&form.getCategoryCombo());
        EXPECT_EQ(boxes(), (std::vector<std::string> { ": Category already exists!" }));

        // The department comes from the departments setup in selection mode.
        then<Shared_DepartmentSetup>([](Shared_DepartmentSetup& departments) {
            ASSERT_EQ(departments.getList().getGrid().findRow(u"deptdescription", u"Snacks", 1), 1);
            departments.getList().getButton(InventorySetupListPanel::kSelectCommand).fireAction();
        });
        form.plusButtonPressed(&form.getDepartmentCombo());
        EXPECT_EQ(form.getDepartmentCombo().getSelectedValue().toUtf8(), "31");
        press(form, Form::kSaveCommand);
        press(setup.getList(), InventorySetupListPanel::kDoneCommand);
    });
    std::vector<std::string> candy = rowsOf(u"categories", u"categoryname", u"Candy", { u"identitycategoryno", u"categorytype", u"reportedseparately" });
    ASSERT_EQ(candy.size(), 1u);
    // The counter still equals Candy's own number, so the refused second attempt spent none. The
    // row also shows that the editor creates stock categories and stores its check box as Y.
    EXPECT_EQ(candy.front(), identityKey(u"IDENTITYCATEGORYNO") + "|STOCK|Y");
    EXPECT_EQ(product(u"2", u"identitycategoryno"), identityKey(u"IDENTITYCATEGORYNO"));
    EXPECT_EQ(product(u"2", u"identitydeptno"), "31");
}

TEST_P(InventorySetupTest, APackageGetsItsMembersThroughItsDialog)
{
    REQUIRE_DATABASE();
    // The package has to be in the table before the setup opens, so that the grid lists it.
    addProduct(u"4", u"042000005264", u"Oil change kit", { { u"groupitem", u"Y" } });
    runSetup(0, [&](Shared_InventorySetup& setup) {
        Form& form = setup.getForm();
        edit(setup, u"O'NEIL-12");
        press(form, Form::kPackageItemsCommand);
        EXPECT_EQ(boxes(), (std::vector<std::string> { ": This item is not a package." }));
        setup.getController().showListView();

        edit(setup, u"042000005264");
        EXPECT_EQ(form.getPackageBox().isChecked(), 1);
        // Add Item offers the active products that are no packages; OK asks to save.
        then<Shared_PackageItems>([this](Shared_PackageItems& members) {
            EXPECT_EQ(members.getNameField().getText().toUtf8(), "Oil change kit");
            then<Shared_SearchDialog>([](Shared_SearchDialog& chooser) {
                EXPECT_EQ(sorted(listedColumn(chooser, u"identityitemno")), (std::vector<std::string> { "1", "2" }));
                ASSERT_EQ(chooser.getGrid().findRow(u"identityitemno", u"1", 1), 1);
                chooser.getOkButton().fireAction();
            });
            members.getAddItemButton().fireAction();
            then<Shared_SearchDialog>([](Shared_SearchDialog& chooser) {
                ASSERT_EQ(chooser.getGrid().findRow(u"identityitemno", u"2", 1), 1);
                chooser.getOkButton().fireAction();
            });
            members.getAddItemButton().fireAction();
            EXPECT_EQ(members.getGrid().getRowCount(), 2);
            // OK asks whether to save, so an answer must be waiting. Each added member starts with
            // a quantity of 1, which gives the rows "1|1" and "2|1" at the end.
            m_boxes.pushAnswer(plat::IDYES);
            members.getOkButton().fireAction();
            EXPECT_TRUE(members.isClosed());
        });
        press(form, Form::kPackageItemsCommand);

        // Deleting a member and answering No to saving keeps it.
        then<Shared_PackageItems>([this](Shared_PackageItems& members) {
            ASSERT_EQ(members.getGrid().getRowCount(), 2);
            ASSERT_EQ(members.getGrid().selectRow(0), 1);
            // Two questions are asked here with opposite answers: Yes to deleting the row and No
            // to saving. The deletion changes the grid at once but reaches the table just when
            // saving is confirmed, so both members are still stored afterwards.
            m_boxes.pushAnswer(plat::IDYES);
            members.getDeleteItemButton().fireAction();
            EXPECT_EQ(members.getGrid().getRowCount(), 1);
            m_boxes.pushAnswer(plat::IDNO);
            members.getOkButton().fireAction();
        });
        press(form, Form::kPackageItemsCommand);
        setup.getController().showListView();
        press(setup.getList(), InventorySetupListPanel::kDoneCommand);
    });
    EXPECT_EQ(sorted(rowsOf(u"inventory_groups", u"identitygroupno", u"4", { u"identityitemno", u"quantity" })),
        (std::vector<std::string> { "1|1", "2|1" }));
}

// A member quantity moves that many of the member per package sold: one that is no number is
// refused by name, the dialog stays open with its rows and nothing is written.
TEST_P(InventorySetupTest, AMemberQuantityThatIsNoNumberIsRefusedByName)
{
    REQUIRE_DATABASE();
    addProduct(u"4", u"042000005264", u"Oil change kit", { { u"groupitem", u"Y" } });
    runSetup(0, [&](Shared_InventorySetup& setup) {
        edit(setup, u"042000005264");
        then<Shared_PackageItems>([this](Shared_PackageItems& members) {
            then<Shared_SearchDialog>([](Shared_SearchDialog& chooser) {
                ASSERT_EQ(chooser.getGrid().findRow(u"identityitemno", u"1", 1), 1);
                chooser.getOkButton().fireAction();
            });
            members.getAddItemButton().fireAction();
            ASSERT_EQ(members.getGrid().getRowCount(), 1);
            // Covers an empty text, a blank, a lone point, a negative number, letters and a second
            // decimal point. All of them are tried in the same open dialog, which shows that a
            // refusal does not lock it or lose its row.
            for (const char16_t* quantity : { u"", u" ", u".", u"-1", u"abc", u"1.5.0" }) {
                SCOPED_TRACE(vokString(quantity).toUtf8());
                ASSERT_EQ(members.getGrid().setCellValue(0, u"quantity", quantity), 1);
                // The save question comes before the quantity is refused, so every pass needs its
                // own Yes. The refusal is therefore the last box, not the first.
                m_boxes.pushAnswer(plat::IDYES);
                members.getOkButton().fireAction();
                EXPECT_FALSE(members.isClosed());
                ASSERT_FALSE(boxes().empty());
                // rfind from position 0 compares just the start of the text, so a result of 0
                // means that the box begins with these words.
                EXPECT_EQ(boxes().back().rfind("Invalid entry: The field \"Quantity\"", 0), 0u) << boxes().back();
                EXPECT_TRUE(rowsOf(u"inventory_groups", u"identitygroupno", u"4", { u"identityitemno" }).empty());
                EXPECT_EQ(members.getGrid().getRowCount(), 1);
            }
            // A fraction is a valid quantity and is stored as entered, "0.25".
            ASSERT_EQ(members.getGrid().setCellValue(0, u"quantity", u"0.25"), 1);
            m_boxes.pushAnswer(plat::IDYES);
            members.getOkButton().fireAction();
            EXPECT_TRUE(members.isClosed());
        });
        press(setup.getForm(), Form::kPackageItemsCommand);
        setup.getController().showListView();
        press(setup.getList(), InventorySetupListPanel::kDoneCommand);
    });
    EXPECT_EQ(rowsOf(u"inventory_groups", u"identitygroupno", u"4", { u"identityitemno", u"quantity" }),
        (std::vector<std::string> { "1|0.25" }));
}

// The scanner and the tax codes setup lie above this layer; start-up installs them. A scanned
// picture replaces the product's earlier one only once it has been copied, and the scan goes only
// then; the tax code chosen in the setup is selected on the form.
TEST_P(InventorySetupTest, ScannedPicturesAndNewTaxCodesComeFromTheInstalledServices)
{
    REQUIRE_DATABASE();
    // The application's paths are Windows paths on drive c, which the tests find below a folder
    // "c" in their own root. The folders are created here so that the copy has somewhere to go.
    theApplication.init(u"GASSTATION", u"c:\\vokgas", u"c:\\vokgas\\images");
    std::filesystem::path images = testing_support::testRoot() / "c" / "vokgas" / "images";
    std::filesystem::path scans = testing_support::testRoot() / "c" / "scans";
    std::filesystem::create_directories(images);
    std::filesystem::create_directories(scans);
    std::ofstream(images / "prod1.bmp") << "earlier picture";
    // Reads a whole file as text. A file that cannot be opened gives an empty string, so a lost
    // picture fails the comparison instead of stopping the test.
    auto contents = [](const std::filesystem::path& path) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    };
    vokString scanned = u"c:\\scans\\morvfile.bmp";
    // The scanner holds a reference to the local string, so each later assignment to it changes
    // what the next scan returns. For the same reason it must be uninstalled before this test
    // ends; the tax code runner likewise holds the fixture.
    setPictureScanner([&](vokWindow&, vokString& path) {
        path = scanned;
        return true;
    });
    setTaxCodeSetupRunner([this](vokWindow&) {
        (void)addRow(db(), u"taxcodes", { { u"identitysalestaxno", u"9" }, { u"taxname", u"County" }, { u"taxpercent", u"1" } });
        return vokString(u"9");
    });
    runSetup(0, [&](Shared_InventorySetup& setup) {
        Form& form = setup.getForm();
        edit(setup, u"012345678905");
        ASSERT_EQ(form.getButton(Form::kScanPictureCommand).isEnabled(), 1);
        // A scan that cannot be copied keeps the earlier picture and the scan.
        scanned = u"c:\\scans\\missing.bmp";
        press(form, Form::kScanPictureCommand);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes().front().rfind("Scan Picture: The scanned picture could not be copied", 0), 0u) << boxes().front();
        EXPECT_EQ(contents(images / "prod1.bmp"), "earlier picture");
        EXPECT_EQ(form.getPictureFileField().getText().toUtf8(), "");

        // The temporary stream closes at the end of the statement, so the file is completely
        // written before the scan button copies it.
        std::ofstream(scans / "morvfile.bmp") << "scanned picture";
        scanned = u"c:\\scans\\morvfile.bmp";
        // The changed mark is reset so that the check below shows it was the scan that set it.
        setup.setChanged(0);
        press(form, Form::kScanPictureCommand);
        EXPECT_EQ(form.getPictureFileField().getText().toUtf8(), "c:\\vokgas\\images\\prod1.bmp");
        EXPECT_EQ(contents(images / "prod1.bmp"), "scanned picture");
        EXPECT_FALSE(std::filesystem::exists(scans / "morvfile.bmp")) << "the scan goes once it is copied";
        EXPECT_EQ(setup.getChanged(), 1);
        press(form, Form::kSaveCommand);

        edit(setup, u"O'NEIL-12");
        // County did not exist when the form was opened, because the runner adds it during this
        // call. Selecting it by the returned key 9 works just if the combo is filled again first.
        form.plusButtonPressed(&form.getTaxCodeCombo());
        EXPECT_EQ(form.getTaxCodeCombo().getSelectedText().toUtf8(), "County");
        press(form, Form::kSaveCommand);
        press(setup.getList(), InventorySetupListPanel::kDoneCommand);
    });
    setPictureScanner({});
    setTaxCodeSetupRunner({});
    // A scanned picture is stored with its full path, unlike the bare name that a new product is
    // given.
    EXPECT_EQ(product(u"1", u"picturefilename"), "c:\\vokgas\\images\\prod1.bmp");
    EXPECT_EQ(product(u"2", u"identitysalestaxno"), "9");
}

// Once the inventory services are installed, the item entry dialog's Add New Product opens the
// products setup, and the product added there is listed when it closes.
TEST_P(InventorySetupTest, TheItemEntryDialogOpensTheProductsSetup)
{
    REQUIRE_DATABASE();
    installInventoryServices();
    Shared_InvoiceItemEntry picker;
    int listedAfter = 0;
    then<Shared_InvoiceItemEntry>([&](Shared_InvoiceItemEntry& shown) {
        ASSERT_EQ(shown.getAddNewProductButton().isEnabled(), 1);
        EXPECT_EQ(shown.getGrid().getRowCount(), 2);
        // Two levels of steps are needed: this one waits for the products setup, which opens when
        // Add New Product is pressed below. That press returns once the setup has closed, so the
        // row count after it includes the new product: 2 before, 3 after.
        then<Shared_InventorySetup>([](Shared_InventorySetup& setup) {
            setup.getList().getButton(InventorySetupListPanel::kNewCommand).fireAction();
            fill(setup.getForm(), u"096619756803", u"Windshield scraper", u"3.25");
            setup.getForm().getButton(Form::kSaveCommand).fireAction();
            setup.getList().getButton(InventorySetupListPanel::kDoneCommand).fireAction();
        });
        shown.getAddNewProductButton().fireAction();
        listedAfter = shown.getGrid().getRowCount();
        shown.cancel();
    });
    (void)picker.showModal(nullptr);
    // The opener is installed for the whole program, so it is removed again to keep it from
    // reaching later tests.
    setProductSetupOpener({});
    EXPECT_EQ(listedAfter, 3);
}

// For k = 1, 2, ... the k-th write fails once (on the server: the product's row is refused): a
// save that it spoils shows the database's reason, keeps the form with its entries and leaves no
// row behind and no number spent; one that succeeds stores the product once under the next number.
TEST_P(InventorySetupTest, AFailedWriteKeepsTheFormAndSaysWhy)
{
    REQUIRE_DATABASE();
    int rowFailures = 0;
    // The number of writes a save makes is not fixed here, so k grows until a save finishes
    // without meeting the fault. The upper bound just keeps a save that fails every time from
    // looping without end.
    for (int k = 1; k < 200; ++k) {
        SCOPED_TRACE(k);
        // Every pass starts from the same state: the product is absent and the counter is at 100.
        // An accepted save must therefore get number 101 in each pass, whichever write was
        // disturbed.
        ASSERT_TRUE(deleteRows(u"inventory", u"scancode", u"096619756803"));
        ASSERT_TRUE(setColumn(db(), u"identitykeys", u"keyname", u"IDENTITYITEMNO", u"keyvalue", u"100"));
        m_boxes.clear();
        int injected = 0;
        bool saved = false;
        runSetup(0, [&](Shared_InventorySetup& setup) {
            Form& form = setup.getForm();
            press(setup.getList(), InventorySetupListPanel::kNewCommand);
            fill(form, u"096619756803", u"Windshield scraper", u"3.25");
            if (onFileEngine()) {
                // The faulty driver is in place just around the Save press, so opening the dialog
                // and checking the table use the normal one. The guard is declared after the
                // driver it installs and is thus destroyed before it. The count is read while the
                // driver still exists.
                plat::FaultFileDriver faults(plat::fileDriver());
                plat::ScopedFileDriver guard(faults);
                faults.arm({ plat::FaultOperations::Write, k, plat::FaultKind::Fail, plat::FaultPersistence::Once });
                press(form, Form::kSaveCommand);
                injected = faults.injectedCount();
            } else {
                setup_test::WriteFault refused(*m_database, "inventory");
                press(form, Form::kSaveCommand);
            }
            // The form closes on success and stays open on failure, so its visibility tells the
            // outcome.
            saved = !formShown(setup);
            if (!saved) {
                EXPECT_EQ(form.getItemNameField().getText().toUtf8(), "Windshield scraper");
                EXPECT_EQ(listed(setup).size(), 2u) << "no half-added row in the list";
                // A failed save leaves the form showing, so the list is brought back before its
                // Done button is pressed.
                setup.getController().showListView();
            }
            press(setup.getList(), InventorySetupListPanel::kDoneCommand);
        });
        std::vector<std::string> stored = rowsOf(u"inventory", u"scancode", u"096619756803", { u"identityitemno", u"itemdescription" });
        if (saved) {
            EXPECT_EQ(stored, (std::vector<std::string> { "101|Windshield scraper" }));
            // A save that succeeds with no fault injected means that k is past its last write, so
            // everything has been tried. If a fault was injected and the save still succeeded, it
            // coped with that one, and the next write is tried.
            if (injected == 0)
                break;
            continue;
        }
        EXPECT_TRUE(stored.empty()) << "a failed save leaves no row";
        EXPECT_EQ(identityKey(u"IDENTITYITEMNO"), "100") << "a failed save spends no number";
        ASSERT_EQ(boxes().size(), 1u);
        std::string box = boxes().front();
        // A save can fail at two points, when taking the next number or when writing the product,
        // and each has its own message.
        bool numberFailed = box.rfind("Database error: Error generating a new item#", 0) == 0;
        bool rowFailed = box.rfind("Database Error: The product could not be saved.", 0) == 0;
        EXPECT_TRUE(numberFailed || rowFailed) << box;
        // The fixed openings are 44 and 47 characters long, so a box longer than 50 must carry
        // further text from the database.
        EXPECT_GT(box.size(), 50u) << "the database's reason is shown: " << box;
        rowFailures += rowFailed ? 1 : 0;
        if (!onFileEngine()) {
            EXPECT_NE(box.find("writes to this table are refused"), std::string::npos) << box;
        }
        // On a server the refusal does not depend on k, so one pass is enough. After a failed
        // check the loop stops too, instead of repeating the same failure for each k.
        if (testing::Test::HasFailure() || !onFileEngine())
            break;
    }
    // Without this the test could pass with every fault hitting the number counter and none
    // reaching the product row.
    EXPECT_GT(rowFailures, 0) << "the faults reached the product's own write";
}

// The members of a package are one unit: for k = 1, 2, ... the k-th write of their save fails
// once (on the server: a member's row is refused); a save that it spoils writes none of them,
// shows why and keeps the dialog open with its rows, and the next OK stores them all.
TEST_P(InventorySetupTest, AFailedSaveOfTheMembersWritesNoneOfThem)
{
    REQUIRE_DATABASE();
    addProduct(u"4", u"042000005264", u"Oil change kit", { { u"groupitem", u"Y" } });
    // The package starts with one stored member, and the dialog adds a second with quantity 3. A
    // half-finished save would show up as something other than these two lists.
    const std::vector<std::string> before { "1|1" };
    const std::vector<std::string> after { "1|1", "2|3" };
    auto members = [this] { return sorted(rowsOf(u"inventory_groups", u"identitygroupno", u"4", { u"identityitemno", u"quantity" })); };
    int failures = 0;
    for (int k = 1; k < 200; ++k) {
        SCOPED_TRACE(k);
        // A successful pass leaves both members stored, so the package is put back to its single
        // member before the next k.
        ASSERT_TRUE(deleteRows(u"inventory_groups", u"identitygroupno", u"4"));
        ASSERT_TRUE(addRow(db(), u"inventory_groups",
            { { u"identitygroupno", u"4" }, { u"identityitemno", u"1" }, { u"quantity", u"1" }, { u"isActive", u"Y" } }));
        m_boxes.clear();
        int injected = 0;
        bool closed = false;
        Shared_PackageItems dialog;
        then<Shared_PackageItems>([&](Shared_PackageItems& shown) {
            then<Shared_SearchDialog>([](Shared_SearchDialog& chooser) {
                ASSERT_EQ(chooser.getGrid().findRow(u"identityitemno", u"2", 1), 1);
                chooser.getOkButton().fireAction();
            });
            shown.getAddItemButton().fireAction();
            // Rows count from 0, so row 1 is the member just added. The quantity 3 is also the
            // value that the server's constraint refuses, while the existing row with 1 satisfies
            // it.
            ASSERT_EQ(shown.getGrid().setCellValue(1, u"quantity", u"3"), 1);
            m_boxes.pushAnswer(plat::IDYES);
            if (onFileEngine()) {
                plat::FaultFileDriver faults(plat::fileDriver());
                plat::ScopedFileDriver guard(faults);
                faults.arm({ plat::FaultOperations::Write, k, plat::FaultKind::Fail, plat::FaultPersistence::Once });
                shown.getOkButton().fireAction();
                injected = faults.injectedCount();
            } else {
                (void)m_database->query("ALTER TABLE inventory_groups ADD CONSTRAINT no_three CHECK (quantity <> '3')");
                shown.getOkButton().fireAction();
                (void)m_database->query("ALTER TABLE inventory_groups DROP CONSTRAINT no_three");
            }
            closed = shown.isClosed();
            // Returning leaves just this step, not the test; the stored members are still compared
            // after run returns.
            if (closed)
                return;
            ++failures;
            EXPECT_EQ(members(), before) << "no member is written";
            // The first box is the question whether to save and the second is the error, so the
            // reason is looked for in the second.
            ASSERT_EQ(boxes().size(), 2u);
            EXPECT_EQ(boxes()[1].rfind("Database Error: Error saving changes\n\n", 0), 0u) << boxes()[1];
            if (!onFileEngine()) {
                EXPECT_NE(boxes()[1].find("no_three"), std::string::npos) << boxes()[1];
            }
            EXPECT_EQ(shown.getGrid().getRowCount(), 2);
            // The retry asks the save question again and needs a new answer. It can succeed
            // because the fault struck once and its driver is gone by now, and because the dialog
            // still holds both rows.
            m_boxes.pushAnswer(plat::IDYES);
            shown.getOkButton().fireAction();
            EXPECT_TRUE(shown.isClosed()) << "the next OK stores them";
        });
        (void)dialog.run(nullptr, u"4", u"Oil change kit");
        EXPECT_EQ(members(), after);
        // With no fault injected, k lies beyond the last write and the search is complete. The
        // comparison above applies to every pass, since a spoiled save has been repeated
        // successfully by then.
        if (testing::Test::HasFailure() || !onFileEngine() || injected == 0)
            break;
    }
    // Guards against a run in which no save was ever spoiled and the checks for a failed one were
    // thus skipped.
    EXPECT_GT(failures, 0) << "the faults reached the members' save";
}

INSTANTIATE_TEST_SUITE_P(Engines, InventorySetupTest, testing::ValuesIn(allEngines()), engineName);

}
