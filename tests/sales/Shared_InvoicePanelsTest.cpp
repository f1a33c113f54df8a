/*
 * Exercises the invoice panels through their public getters, setters and buttons, and compares
 * what they show with expected text, enabled states and list contents. Plain tests drive panels
 * with no rows of their own, while the parameterized ones first insert address, shipping and FOB
 * rows and run once for each value from allEngines(). Enabled states are compared as vectors of 1
 * and 0, so a single check covers a whole panel. Where a search dialog may open, the reaction to
 * it is registered before the call that opens it.
 */
#include "InvoiceTestSupport.h"
#include "common/Shared_SearchDialog.h"
#include "sales/Shared_InvoiceAddressPanel.h"
#include "sales/Shared_InvoiceCustomerInfoPanel.h"
#include "sales/Shared_InvoiceHeaderPanel.h"
#include "sales/Shared_InvoiceShippingInfoPanel.h"

#include <tuple>

namespace {

// Adds nothing to SalesTest. It gives these tests a suite name of their own, to which the
// instantiation at the end binds the engine values.
class InvoicePanelsTest : public SalesTest { };

// Keeps the order of the arguments, so the position of a wrong value in a failed comparison tells
// which component is off.
std::vector<int> enabledStates(std::initializer_list<vokComponent*> components)
{
    std::vector<int> states;
    for (vokComponent* component : components)
        states.push_back(component->isEnabled() ? 1 : 0);
    return states;
}

// The pick button comes first, then the five text fields, which is why callers compare with
// vectors of six.
std::vector<int> addressStates(Shared_InvoiceAddressPanel& panel)
{
    return enabledStates({ &panel.getPickButton(), &panel.getAddressNameField(), &panel.getStreetField(), &panel.getCityField(),
        &panel.getStateField(), &panel.getZipcodeField() });
}

TEST(InvoiceAddressPanelTest, OwnerSetsTheCaptionAndTurnsThePanelOn)
{
    struct Case {
        const char16_t* type;
        const char16_t* ownerNo;
        const char* caption;
        int enabled;
    };
    // The caption depends on the type alone: B and S give their own captions, here with a
    // lower-case s, and other types fall back to "Pick Address". The enabled state depends on the
    // owner number alone: 3 and 12 turn the panel on, while 0, abc and -4 leave it off even though
    // the caption still changes.
    const Case cases[] = {
        { u"B", u"0", "Bill-To Address", 0 },
        { u"s", u"3", "Ship-To Address", 1 },
        { u"X", u"12", "Pick Address", 1 },
        { u"B", u"abc", "Bill-To Address", 0 },
        { u"", u"-4", "Pick Address", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vokString(c.type).toUtf8() + "/" + vokString(c.ownerNo).toUtf8());
        Shared_InvoiceAddressPanel panel;
        // Pins the starting state, so that a 1 seen after setAddressOwner must come from that
        // call.
        EXPECT_EQ(addressStates(panel), std::vector<int>(6, 0));
        panel.setAddressOwner(c.type, u"C", c.ownerNo);
        EXPECT_EQ(panel.getPickButton().getText().toUtf8(), c.caption);
        EXPECT_EQ(addressStates(panel), std::vector<int>(6, c.enabled));
    }
    // A later owner without a number leaves the panel as it was.
    Shared_InvoiceAddressPanel panel;
    // Unlike the loop above, this reuses one panel: owner 5 turns it on and the following owner 0
    // must not turn it off.
    panel.setAddressOwner(u"S", u"C", u"5");
    panel.setAddressOwner(u"B", u"C", u"0");
    EXPECT_EQ(addressStates(panel), std::vector<int>(6, 1));
}

TEST(InvoiceAddressPanelTest, ClearEmptiesTheAddressButKeepsTheOwner)
{
    Shared_InvoiceAddressPanel panel;
    panel.setAddressOwner(u"S", u"C", u"5");
    panel.setAddressName(u"Home");
    panel.setStreet(u"1 Main St");
    panel.setCity(u"Tulsa");
    panel.setState(u"OK");
    panel.setZipcode(u"74103");
    EXPECT_EQ(panel.getStreet().toUtf8(), "1 Main St");
    panel.clear();
    for (vokString text : { panel.getAddressNo(), panel.getAddressName(), panel.getStreet(), panel.getCity(), panel.getState(),
             panel.getZipcode() })
        EXPECT_EQ(text.toUtf8(), "");
    // Caption and owner number outlive clear(), so the same owner's addresses can be picked again
    // without another setAddressOwner call.
    EXPECT_EQ(panel.getPickButton().getText().toUtf8(), "Ship-To Address");
    EXPECT_EQ(panel.getOwnerNo().toUtf8(), "5");
}

TEST_P(InvoicePanelsTest, PickAddressOffersTheOwnersAddressesOfItsType)
{
    REQUIRE_DATABASE();
    struct Row {
        const char16_t *number, *owner, *ownerId, *type, *name, *active;
    };
    // For owner C/5 and type S, only rows 2 and 6 match on everything. The others each miss by one
    // condition: row 1 by type, row 3 by being inactive, row 4 by owner number and row 5 by owner
    // kind. A dropped filter therefore shows up as one specific extra number.
    const Row rows[] = {
        { u"1", u"C", u"5", u"B", u"Office", u"Y" },
        { u"2", u"C", u"5", u"S", u"Dock", u"Y" },
        { u"3", u"C", u"5", u"S", u"Old dock", u"N" },
        { u"4", u"C", u"6", u"S", u"Other customer", u"Y" },
        { u"5", u"V", u"5", u"S", u"A vendor", u"Y" },
        { u"6", u"C", u"5", u"S", u"Yard", u"Y" },
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(addRow(db(), u"addresses",
            { { u"identityaddressno", row.number }, { u"addressowner", row.owner }, { u"addressownerid", row.ownerId },
                { u"addresstype", row.type }, { u"addressname", row.name }, { u"address", u"9 Pier Rd" }, { u"city", u"Tulsa" },
                { u"state", u"OK" }, { u"zipcode", u"74103" }, { u"isActive", row.active } }));
    }
    Shared_InvoiceAddressPanel panel;
    panel.setAddressOwner(u"S", u"C", u"5");
    // Must be registered before pickAddress(), which does not return until the chooser is closed.
    then<Shared_SearchDialog>([](Shared_SearchDialog& chooser) {
        // Sorted first, because the order in which the chooser lists addresses is not part of this
        // check.
        EXPECT_EQ(sorted(listedColumn(chooser, u"identityaddressno")), (std::vector<std::string> { "2", "6" }));
        chooser.getCancelButton().fireAction();
    });
    // Cancelling gives 0 and leaves the panel without an address.
    EXPECT_EQ(panel.pickAddress(), 0);
    EXPECT_EQ(panel.getAddressNo().toUtf8(), "");

    then<Shared_SearchDialog>([](Shared_SearchDialog& chooser) {
        // The row for address 6 is looked up before OK is fired, so the choice taken over is
        // "Yard" and not the other match, "Dock".
        ASSERT_EQ(chooser.getGrid().findRow(u"identityaddressno", u"6", 1), 1);
        chooser.getOkButton().fireAction();
    });
    // Goes through the button instead of calling pickAddress(), which also proves that the button
    // is wired to the same selection.
    panel.getPickButton().fireAction();
    EXPECT_EQ(panel.getAddressNo().toUtf8(), "6");
    EXPECT_EQ(panel.getAddressName().toUtf8(), "Yard");
    EXPECT_EQ(panel.getStreet().toUtf8(), "9 Pier Rd");
    EXPECT_EQ(panel.getCity().toUtf8() + panel.getState().toUtf8() + panel.getZipcode().toUtf8(), "TulsaOK74103");

    // Another owner's or an inactive address is never shown, whatever number is asked for.
    panel.clear();
    // The owner S/C/5 is still set after clear(), so each 0 comes from the number itself. Number 1
    // belongs to the right owner but has type B, and x is not a number at all.
    for (const char16_t* number : { u"3", u"4", u"5", u"1", u"x" })
        EXPECT_EQ(panel.showAddress(number), 0);
    EXPECT_EQ(panel.getAddressNo().toUtf8(), "");
}

TEST_P(InvoicePanelsTest, PickAddressNeedsAnOwnerAndAcceptedCodes)
{
    REQUIRE_DATABASE();
    struct Case {
        const char16_t *type, *kind, *ownerNo;
    };
    // The first case has no owner number. The other three have number 12 but an unknown type, an
    // unknown kind, or both codes empty. An enabled panel is thus not enough for picking: type X
    // with owner 12 turns the panel on in the caption test, yet must offer nothing here.
    const Case cases[] = { { u"B", u"C", u"0" }, { u"X", u"C", u"12" }, { u"B", u"Q", u"12" }, { u"", u"", u"12" } };
    // A chooser would wait for input that never comes; the idle step reports and closes it.
    bool chooserShown = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(vokString(c.type).toUtf8() + "/" + vokString(c.kind).toUtf8() + "/" + vokString(c.ownerNo).toUtf8());
        Shared_InvoiceAddressPanel panel;
        panel.setAddressOwner(c.type, c.kind, c.ownerNo);
        // Has to be set before pickAddress(), since nothing after that call runs while a chooser
        // is open. The flag is declared outside the loop, so the reference held by the callback
        // outlasts a single case.
        m_driver.whenIdle([&] {
            if (auto* chooser = topWindow<Shared_SearchDialog>()) {
                chooserShown = true;
                chooser->getCancelButton().fireAction();
            }
        });
        EXPECT_EQ(panel.pickAddress(), 0);
        EXPECT_FALSE(chooserShown);
    }
}

TEST(InvoiceHeaderPanelsTest, OnlyTheNotesFollowSetEditable)
{
    Shared_InvoiceHeaderPanel header;
    Shared_InvoiceCustomerInfoPanel customer;
    // A lambda rather than a stored vector, so the states are read afresh after each setEditable
    // call.
    const auto headerFields = [&] {
        return enabledStates({ &header.getOrderNoField(), &header.getOrderDateField(), &header.getOrderStatusField(),
            &header.getSalesRepresentativeField(), &header.getOrderTotalField(), &header.getPaidTotalField() });
    };
    const auto customerFields = [&] {
        return enabledStates({ &customer.getCustomerNoField(), &customer.getCustomerNameField(), &customer.getCurrentBalanceField(),
            &customer.getPaymentTermField() });
    };
    // The closing 0 checks that the notes are switched off again after having been on.
    for (int flag : { 0, 1, 0 }) {
        SCOPED_TRACE(flag);
        header.setEditable(flag);
        customer.setEditable(flag);
        EXPECT_EQ(headerFields(), std::vector<int>(6, 0));
        EXPECT_EQ(customerFields(), std::vector<int>(4, 0));
        EXPECT_EQ(header.getNoteArea().isEnabled() ? 1 : 0, flag);
        EXPECT_EQ(customer.getNoteArea().isEnabled() ? 1 : 0, flag);
    }
}

TEST(InvoiceHeaderPanelsTest, ClearEmptiesFieldsAndNotes)
{
    Shared_InvoiceHeaderPanel header;
    header.setOrderNo(u"12");
    header.setOrderDate(u"20260101");
    header.setOrderStatus(u"Paid");
    header.setOrderTotal(u"10.00");
    header.setPaidTotal(u"4.00");
    header.setSalesRepresentative(u"admin");
    header.getNoteArea().setText(u"call first");
    // Shows that the setters took effect before clear() runs; otherwise the empty fields below
    // would prove nothing. The expected text is 12, 10.00 and 4.00 joined together.
    EXPECT_EQ(header.getOrderNo().toUtf8() + header.getOrderTotal().toUtf8() + header.getPaidTotal().toUtf8(), "1210.004.00");
    header.clear();
    Shared_InvoiceCustomerInfoPanel customer;
    customer.setCustomerNo(u"5");
    customer.setCustomerName(u"Smith");
    customer.setCurrentBalance(u"3.00");
    customer.setPaymentTerm(u"Net 30");
    customer.getNoteArea().setText(u"good customer");
    EXPECT_EQ(customer.getCustomerNo().toUtf8() + customer.getCustomerName().toUtf8(), "5Smith");
    customer.clear();
    for (vokTextField* field : { &header.getOrderNoField(), &header.getOrderDateField(), &header.getOrderStatusField(),
             &header.getSalesRepresentativeField(), &header.getOrderTotalField(), &header.getPaidTotalField(),
             &customer.getCustomerNoField(), &customer.getCustomerNameField(), &customer.getCurrentBalanceField(),
             &customer.getPaymentTermField() })
        EXPECT_EQ(field->getText().toUtf8(), "");
    vokString note;
    // A cleared note reads like a note that was never written.
    vokString blank;
    // An untouched area supplies the expected value, so the test does not assume what getText
    // delivers for an empty one.
    vokTextArea fresh;
    (void)fresh.getText(blank);
    for (vokTextArea* area : { &header.getNoteArea(), &customer.getNoteArea() }) {
        (void)area->getText(note);
        EXPECT_EQ(note.toUtf8(), blank.toUtf8());
    }
}

// Fills the lookup tables before each test body, because the panel already has its company and FOB
// lists right after construction.
class ShippingPanelTest : public SalesTest {
protected:
    void SetUp() override
    {
        // The base class has to run first, as m_database is used on the next line.
        SalesTest::SetUp();
        // Without a usable database no rows are inserted; REQUIRE_DATABASE in the test body deals
        // with that case.
        if (!m_database->ok())
            return;
        for (const auto& [number, name, active] : std::vector<std::tuple<const char16_t*, const char16_t*, const char16_t*>> {
                 { u"1", u"Rail", u"Y" }, { u"2", u"Air", u"Y" }, { u"3", u"Gone", u"N" }, { u"4", u"Boat", u"Y" } })
            ASSERT_TRUE(addRow(db(), u"shipcompany", { { u"identityshipcompanyno", number }, { u"name", name }, { u"isActive", active } }));
        // Company 1 gets two active methods and an inactive one, company 2 a single active one,
        // and company 4 only an inactive one, which yields a selectable company with an empty
        // method list.
        for (const auto& [number, company, code, active] : std::vector<std::tuple<const char16_t*, const char16_t*, const char16_t*, const char16_t*>> {
                 { u"10", u"1", u"Freight", u"Y" }, { u"11", u"1", u"Express", u"Y" }, { u"12", u"1", u"Old", u"N" },
                 { u"13", u"2", u"Overnight", u"Y" }, { u"14", u"4", u"Slow", u"N" } })
            ASSERT_TRUE(addRow(db(), u"shipcodes",
                { { u"identityshipcodeno", number }, { u"identityshipcompanyno", company }, { u"code", code }, { u"isActive", active } }));
        for (const auto& [number, code, active] : std::vector<std::tuple<const char16_t*, const char16_t*, const char16_t*>> {
                 { u"1", u"Origin", u"Y" }, { u"2", u"Destination", u"Y" }, { u"3", u"Never", u"N" } })
            ASSERT_TRUE(addRow(db(), u"fobcodes", { { u"identityfobcodeno", number }, { u"code", code }, { u"isActive", active } }));
    }
};

TEST_P(ShippingPanelTest, ListsAreActiveAndSortedAndMethodsFollowTheCompany)
{
    REQUIRE_DATABASE();
    Shared_InvoiceShippingInfoPanel panel;
    // By number the order would be Rail, Air, Boat, so this result proves sorting by name. "Gone"
    // is missing because it is inactive.
    EXPECT_EQ(comboTexts(panel.getShipCompanyCombo()), (std::vector<std::string> { "Air", "Boat", "Rail" }));
    EXPECT_EQ(comboTexts(panel.getFobCombo()), (std::vector<std::string> { "Destination", "Origin" }));
    // Methods belong to a company, and none is selected yet.
    EXPECT_TRUE(comboTexts(panel.getShippingMethodCombo()).empty());
    EXPECT_EQ(enabledStates({ &panel.getShipCompanyCombo(), &panel.getShippingMethodCombo(), &panel.getFobCombo(),
                  &panel.getRequestedShipDateField(), &panel.getShipOnRequestedDateBox(), &panel.getNoteArea() }),
        std::vector<int>(6, 0));

    struct Step {
        const char* name;
        const char16_t* company;
        std::vector<std::string> methods;
        const char* selectedCompany;
    };
    // The steps share one panel and build on each other. Company 99 must keep the selection and
    // the "Overnight" entry left by the step before it, which is why its expected company is 2.
    const Step steps[] = {
        { "a company lists its active methods", u"1", { "Express", "Freight" }, "1" },
        { "another company refills them", u"2", { "Overnight" }, "2" },
        { "an unknown company changes nothing", u"99", { "Overnight" }, "2" },
        { "a company without active methods leaves the list empty", u"4", {}, "4" },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        panel.setShipCompany(step.company);
        EXPECT_EQ(panel.getShipCompany().toUtf8(), step.selectedCompany);
        EXPECT_EQ(comboTexts(panel.getShippingMethodCombo()), step.methods);
        // Holds although setEditable has not been called yet, and also when the list is empty.
        EXPECT_TRUE(panel.getShippingMethodCombo().isEnabled());
    }

    // Selecting the company already selected reads nothing again.
    panel.setShipCompany(u"1");
    // Added after company 1 was loaded. A second read would list "Late" as a third method, so its
    // absence below shows that the query was not repeated.
    ASSERT_TRUE(addRow(db(), u"shipcodes", { { u"identityshipcodeno", u"15" }, { u"identityshipcompanyno", u"1" }, { u"code", u"Late" }, { u"isActive", u"Y" } }));
    panel.setShipCompany(u"1");
    EXPECT_EQ(comboTexts(panel.getShippingMethodCombo()), (std::vector<std::string> { "Express", "Freight" }));

    // Method 10 is "Freight" of company 1, so it can be selected only while that company's methods
    // are listed.
    panel.setShippingMethod(u"10");
    panel.setFob(u"2");
    panel.setRequestedShipDate(u"20260315");
    panel.setShipOnRequestedDate(5);
    EXPECT_EQ(panel.getShippingMethod().toUtf8() + "|" + panel.getFob().toUtf8() + "|" + panel.getRequestedShipDate().toUtf8(),
        "10|2|20260315");
    // Any nonzero flag reads back as 1, here from 5.
    EXPECT_EQ(panel.isShipOnRequestedDate(), 1);

    panel.clear();
    EXPECT_EQ(panel.getShipCompany().toUtf8() + panel.getShippingMethod().toUtf8() + panel.getFob().toUtf8(), "");
    EXPECT_EQ(panel.isShipOnRequestedDate(), 0);
    // clear() drops the selections but keeps the loaded methods of company 1 in the list.
    EXPECT_EQ(comboTexts(panel.getShippingMethodCombo()), (std::vector<std::string> { "Express", "Freight" }));

    panel.setEditable(1);
    EXPECT_EQ(enabledStates({ &panel.getShipCompanyCombo(), &panel.getShippingMethodCombo(), &panel.getFobCombo(),
                  &panel.getRequestedShipDateField(), &panel.getShipOnRequestedDateBox(), &panel.getNoteArea() }),
        std::vector<int>(6, 1));
}

// Tests written with TEST_P run only through an instantiation like this, and each fixture needs
// its own. The plain TEST cases above are unaffected and run once.
INSTANTIATE_TEST_SUITE_P(Engines, InvoicePanelsTest, testing::ValuesIn(allEngines()), engineName);
INSTANTIATE_TEST_SUITE_P(Engines, ShippingPanelTest, testing::ValuesIn(allEngines()), engineName);

}
