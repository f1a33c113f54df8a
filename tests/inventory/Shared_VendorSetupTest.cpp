/*
 * Drives the vendor setup dialog through its list and form on each database engine and checks what
 * the screen shows and what reaches the suppliers table. The fixture seeds the number counter,
 * three vendors and a small zip-code file before a test starts. Some tests hand a callback to a
 * helper that runs the dialog, while others queue steps with then and start them by calling
 * showModal, so values seen inside a step are kept in locals and checked after the dialog closes.
 * A dialog opened with 0 maintains vendors; one opened with 1 hands back the number of the chosen
 * vendor.
 */
#include "inventory/Shared_VendorSetup.h"

#include "InventoryTestSupport.h"
#include "SetupTextWidths.h"
#include "support/DrawnInk.h"
#include "support/TypedEntry.h"
#include "common/SUPPLIERINFO.h"
#include "common/SupplierLoader.h"
#include "framework/Event.h"

#include <cstring>
#include <fstream>

namespace {

class VendorSetupTest : public SetupTextWidthsTest {
protected:
    void SetUp() override
    {
        // The base SetUp opens the database. When that did not work, the seeding is left out and
        // the test's own REQUIRE_DATABASE deals with it.
        SetupTextWidthsTest::SetUp();
        if (!m_database->ok())
            return;
        // The counter holds the last number given out, so the first vendor a test adds becomes
        // 101. The tests below look the new vendor up by that number.
        ASSERT_TRUE(setColumn(db(), u"identitykeys", u"keyname", u"IDENTITYSUPPLIERNO", u"keyvalue", u"100"));
        addSupplier(u"5", u"Smith Oil", { { u"suppliercity", u"Tulsa" }, { u"supplierstate", u"OK" } });
        addSupplier(u"6", u"Jones Gas");
        // The one inactive vendor, there to show that the list leaves it out.
        addSupplier(u"7", u"Closed Supply", { { u"isActive", u"N" } });
        writeZipCodes();
    }

    // The zip-code file of the application folder: records of 120 bytes, city, state and code,
    // sorted by code.
    static void writeZipCodes()
    {
        // The application is told its folder is c:\vokgas, and under the test root that path is
        // the folder c/vokgas. Both must name the same place, or the form finds no zip codes.
        theApplication.init(u"GASSTATION", u"c:\\vokgas", u"c:\\vokgas\\images");
        std::filesystem::path folder = testing_support::testRoot() / "c" / "vokgas";
        std::filesystem::create_directories(folder);
        std::ofstream file(folder / "vokzipcodes.sbz", std::ios::binary);
        for (auto [zip, city, state] : { std::tuple { "12207", "Albany", "NY" }, std::tuple { "74103", "Tulsa", "OK" } }) {
            // The record starts as 120 zero bytes, so each text ends in zeros without further
            // padding. City starts at byte 0, state at 100 and code at 110: "Tulsa" fills bytes 0
            // to 4 and "74103" bytes 110 to 114.
            std::string bytes(120, '\0');
            std::memcpy(bytes.data(), city, std::strlen(city));
            std::memcpy(bytes.data() + 100, state, std::strlen(state));
            std::memcpy(bytes.data() + 110, zip, std::strlen(zip));
            file << bytes;
        }
    }

    // Puts a code into the field and then reports the change to the form by hand, with the field's
    // id as the source. The lookup of city and state hangs on that report, which is why the tests
    // of the lookup go through here and not through setText alone.
    static void typeZip(Shared_VendorSetupForm& form, const char16_t* zip)
    {
        form.getZipCodeField().setText(zip);
        ChangeEvent left;
        left.sourceId = form.getZipCodeField().getId();
        left.newText = zip;
        form.dataChanged(left);
    }
};

TEST_P(VendorSetupTest, AVendorIsAddedWithItsZipCodesCityAndStateAndEdited)
{
    REQUIRE_DATABASE();
    runSetupDialog<Shared_VendorSetup>(0, [&](Shared_VendorSetup& setup) {
        EXPECT_EQ(windowText(setup), "Vendor Setup");
        InventorySetupListPanel& list = setup.getList();
        // Vendors 5 and 6 are listed; 7 is inactive.
        EXPECT_EQ(list.getGrid().getRowCount(), 2) << "inactive vendors are not listed";
        list.getButton(InventorySetupListPanel::kNewCommand).fireAction();
        Shared_VendorSetupForm& form = setup.getForm();
        form.getNameField().setText(u"Albany Lubricants");
        form.getAddressField().setText(u"5 Dock St");
        typeZip(form, u"12207");
        EXPECT_EQ(form.getCityField().getText().toUtf8(), "Albany");
        EXPECT_EQ(form.getStateCombo().getSelectedValue().toUtf8(), "NY");
        // A code the file does not hold changes neither.
        typeZip(form, u"99999");
        EXPECT_EQ(form.getCityField().getText().toUtf8(), "Albany");
        // The unknown code 99999 still stands in the field, so the good one is put back before
        // saving. City and state already belong to it, so no change is reported this time.
        form.getZipCodeField().setText(u"12207");
        form.getTelephoneField().setText(u"(518) 555-0188");
        // The fax is entered with dashes and is expected back with them, unlike the telephone
        // above, which loses its brackets, blank and dash when stored.
        form.getFaxField().setText(u"518-555-0199");
        form.getContactNameField().setText(u"Pat");
        form.getContactPhoneField().setText(u"5185550111");
        form.getExtensionField().setText(u"12");
        form.getContactEmailField().setText(u"pat@example.com");
        form.getSaveButton().fireAction();
        EXPECT_FALSE(form.isShowing()) << "the list shows again";

        // A second new vendor of that name is refused; renaming an existing one to it is not.
        list.getButton(InventorySetupListPanel::kNewCommand).fireAction();
        form.getNameField().setText(u"Smith Oil");
        form.getSaveButton().fireAction();
        EXPECT_EQ(boxes(), (std::vector<std::string> { "Duplicate name found: Another supplier with the same name already exists!" }));
        // After the refusal the form is left by Cancel, so the attempt adds no row and the list
        // can be used again.
        form.getCancelButton().fireAction();
        // Edit works on the row found here, so the search has to succeed first; otherwise another
        // vendor would be renamed.
        ASSERT_EQ(list.getGrid().findRow(u"identitysupplierno", u"6", 1), 1);
        list.getButton(InventorySetupListPanel::kEditCommand).fireAction();
        form.getNameField().setText(u"Smith Oil");
        form.getSaveButton().fireAction();
        EXPECT_FALSE(form.isShowing());
        list.getButton(InventorySetupListPanel::kDoneCommand).fireAction();
    });
    SUPPLIERINFO supplier;
    // 100 in the counter plus one.
    ASSERT_EQ(loadSupplier(u"101", supplier), 1);
    EXPECT_EQ(supplier.name.toUtf8(), "Albany Lubricants");
    EXPECT_EQ(supplier.city.toUtf8(), "Albany");
    EXPECT_EQ(supplier.state.toUtf8(), "NY");
    EXPECT_EQ(supplier.zipCode.toUtf8(), "12207");
    EXPECT_EQ(supplier.telephone.toUtf8(), "5185550188") << "a telephone is stored as its digits";
    EXPECT_EQ(supplier.fax.toUtf8(), "518-555-0199");
    EXPECT_EQ(supplier.contactPhone.toUtf8(), "5185550111");
    EXPECT_EQ(supplier.contactExtension.toUtf8(), "12");
    EXPECT_EQ(supplier.contactEmail.toUtf8(), "pat@example.com");
    // Two rows carry the name now: vendor 5 from the seeding and vendor 6 after its renaming. A
    // third would mean that the refused new vendor was stored after all.
    EXPECT_EQ(rowsOf(u"suppliers", u"suppliername", u"Smith Oil", { u"identitysupplierno" }).size(), 2u);
}

// The name is typed key by key: one of blanks only names no vendor, and none is added.
TEST_P(VendorSetupTest, ANameOfBlanksIsNoName)
{
    REQUIRE_DATABASE();
    // Counted before the dialog opens, so the check at the end needs no fixed number of seeded
    // vendors.
    std::size_t before = rowsOf(u"suppliers", u"isActive", u"Y", { u"identitysupplierno" }).size();
    bool formShown = false;
    Shared_VendorSetup setup(0);
    // The steps are queued before showModal and run while it is showing. Real key presses and
    // clicks are used here because the blanks have to arrive as typed input.
    then<Shared_VendorSetup>([&](Shared_VendorSetup& shown) {
        shown.getList().getButton(InventorySetupListPanel::kNewCommand).fireAction();
        typeInto(m_driver, shown.getForm().getNameField(), u"   ");
        clickOn(m_driver, shown.getForm().getSaveButton());
    });
    then<Shared_VendorSetup>([&](Shared_VendorSetup& shown) {
        // Read before Done ends the dialog, since the form's state after closing would say nothing
        // about the refusal.
        formShown = shown.getForm().isShowing();
        shown.getList().getButton(InventorySetupListPanel::kDoneCommand).fireAction();
    });
    (void)setup.showModal(nullptr);
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Error: Please enter a supplier name" }));
    EXPECT_TRUE(formShown) << "the form stays with the entry";
    EXPECT_EQ(rowsOf(u"suppliers", u"isActive", u"Y", { u"identitysupplierno" }).size(), before);
}

TEST_P(VendorSetupTest, ATextLongerThanItsColumnIsRefusedByNameAndOneThatFitsIsStoredWhole)
{
    REQUIRE_DATABASE();
    using Form = Shared_VendorSetupForm;
    // 101 is the number the first added vendor gets after the seeded 100. Each row gives the
    // field, its column, the column's width and the label expected in the refusal.
    checkTextWidths<Shared_VendorSetup, Form>(u"suppliers", u"identitysupplierno", 101,
        {
            { &Form::getNameField, u"suppliername", 50, "Name" },
            { &Form::getAddressField, u"supplieraddress", 60, "Address" },
            { &Form::getCityField, u"suppliercity", 35, "City" },
            { &Form::getFaxField, u"supplierfax", 14, "Fax", u'5' },
            { &Form::getContactEmailField, u"contactemail", 100, "Contact Email" },
            { &Form::getExtensionField, u"contactextension", 10, "Ext", u'4' },
        },
        // A name of its own for each, so that no name in use is met.
        [](Form& form, const WidthCase<Form>& c) { form.getNameField().setText(c.column); });
}

// The State box sits at the form's right edge: a click opens its list whole inside the window,
// with the up and down arrows of its paging bar drawn, and a click on the down arrow moves the
// list on by one state.
TEST_P(VendorSetupTest, TheStateListOpensInsideTheWindowWithBothArrows)
{
    REQUIRE_DATABASE();
    vokRect list;
    vokRect box;
    vokRect arrows[2];
    bool inked[2] = { false, false };
    int clientWidth = 0;
    int clientHeight = 0;
    // Starts at -1, which no list position equals, so a last step that never ran fails the final
    // check.
    int firstAfterDown = -1;
    Shared_VendorSetup setup(0);
    then<Shared_VendorSetup>([&](Shared_VendorSetup& shown) {
        clickOn(m_driver, shown.getList().getButton(InventorySetupListPanel::kNewCommand));
    });
    // A step of its own, because the form with the State box shows only after the click on New has
    // been handled.
    then<Shared_VendorSetup>([&](Shared_VendorSetup& shown) { clickOn(m_driver, shown.getForm().getStateCombo()); });
    then<Shared_VendorSetup>([&](Shared_VendorSetup& shown) {
        vokComboBox& state = shown.getForm().getStateCombo();
        // A failed ASSERT leaves only this step. The next one still closes the dialog, so
        // showModal returns and the test can end.
        ASSERT_EQ(state.isListOpen(), 1);
        clientWidth = shown.getClientWidth();
        clientHeight = shown.getClientHeight();
        list = state.getListRect();
        box = state.getBoxRect();
        arrows[0] = state.getScrollBar().getRowBackButton();
        arrows[1] = state.getScrollBar().getRowForwardButton();
        for (int i = 0; i < 2; ++i)
            inked[i] = inkWidthInside(m_driver, shown.getHandle(), arrows[i]) > 0;
        // Aims at the middle of the arrow: a button at x 300 that is 16 wide is clicked at 308.
        m_driver.clickClient(shown.getHandle(), arrows[1].x + arrows[1].width / 2, arrows[1].y + arrows[1].height / 2);
    });
    then<Shared_VendorSetup>([&](Shared_VendorSetup& shown) {
        firstAfterDown = shown.getForm().getStateCombo().getFirstVisible();
        shown.getForm().getCancelButton().fireAction();
        shown.getList().getButton(InventorySetupListPanel::kDoneCommand).fireAction();
    });
    (void)setup.showModal(nullptr);

    ASSERT_GT(list.width, 0);
    // Keeps the test meaningful: with the box further left, a list could fit the window without
    // any care for the right edge.
    EXPECT_GT(box.x + box.width, clientWidth / 2) << "the box is right of the middle";
    EXPECT_GE(list.x, 0);
    // The last pixel column of the client area is its width less one, so in a window 800 wide the
    // list may reach 799.
    EXPECT_LE(list.getRight(), clientWidth - 1);
    EXPECT_LE(list.getBottom(), clientHeight - 1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "up arrow" : "down arrow");
        EXPECT_GT(arrows[i].width, 10);
        EXPECT_GE(arrows[i].x, list.x);
        EXPECT_LE(arrows[i].getRight(), list.getRight());
        EXPECT_TRUE(inked[i]);
    }
    // The list opens with state 0 on top, and one click on the down arrow brings state 1 there.
    EXPECT_EQ(firstAfterDown, 1);
}

TEST_P(VendorSetupTest, SelectionModeHandsBackTheVendorOrNothing)
{
    REQUIRE_DATABASE();
    vokString chosen = runSetupDialog<Shared_VendorSetup>(1, [](Shared_VendorSetup& setup) {
        ASSERT_EQ(setup.getList().getGrid().findRow(u"suppliername", u"Jones Gas", 1), 1);
        MouseEvent doubleClick;
        // The event carries no position of its own, so the vendor handed back is the one selected
        // by the search above.
        doubleClick.clickCount = 2;
        setup.getList().mouseClicked(doubleClick);
    });
    EXPECT_EQ(chosen.toUtf8(), "6");
    // Leaving with Done in selection mode chooses nobody, which the caller sees as an empty text.
    chosen = runSetupDialog<Shared_VendorSetup>(
        1, [](Shared_VendorSetup& setup) { setup.getList().getButton(InventorySetupListPanel::kDoneCommand).fireAction(); });
    EXPECT_EQ(chosen.toUtf8(), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, VendorSetupTest, testing::ValuesIn(allEngines()), engineName);

}
