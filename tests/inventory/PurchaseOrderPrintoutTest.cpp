/*
 * Checks the printed purchase order twice over: once as the plain values
 * computePurchaseOrderPrintout returns, and once as text that comes out of the printer. The first
 * test needs no database and compares header rows, padding, colors and totals with figures worked
 * out by hand. The second stores a company profile, a supplier and an order, loads the order into
 * the purchase order screen and prints it through the preview dialog. Window steps are queued
 * before the call that opens the window, because that call returns only once the window has
 * closed.
 */
#include "inventory/PurchaseOrderPrintout.h"

#include "InventoryTestSupport.h"
#include "common/COMPANYPROFILE.h"
#include "common/COMPANYPROFILE.h"
#include "common/Shared_SearchDialog.h"
#include "framework/DateHelpers.h"
#include "inventory/PurchaseDocuments.h"
#include "inventory/Shared_PurchaseOrder.h"
#include "reports/vokMasterDetailReportDialog.h"
#include "support/StatusCheck.h"

namespace {

COMPANYPROFILE company(const char16_t* name, const char16_t* address, const char16_t* city, const char16_t* state,
    const char16_t* zip, const char16_t* telephone)
{
    COMPANYPROFILE profile;
    profile.companyname = name;
    profile.companyaddress = address;
    profile.companycity = city;
    profile.companystate = state;
    profile.companyzipcode = zip;
    profile.companytelephone = telephone;
    return profile;
}

// Number, sku and description are fixed because the totals depend on quantity and price alone.
PurchaseLine line(const char16_t* quantity, const char16_t* price)
{
    return PurchaseLine { u"1", u"sku", u"item", quantity, price };
}

// The count must not be negative: the cast would turn it into a huge length.
std::string spaces(int count)
{
    return std::string(static_cast<std::size_t>(count), ' ');
}

TEST(PurchaseOrderPrintoutTest, TheHeaderBlocksLineUpAndTheTotalAddsTheLines)
{
    // A name of 4 characters, an address of 9, a city line of 21 and a telephone of 7: W is 21.
    COMPANYPROFILE profile = company(u"Acme", u"1 Main St", u"Springfield", u"IL", u"62701", u"5550100");
    PurchaseOrderPrintout printout
        = computePurchaseOrderPrintout(u"42", u"20240105", { line(u"2", u"1.50"), line(u"3", u"0.25") }, profile);
    // The font size and the two text halves of one header row.
    struct Expected {
        int size;
        std::string left;
        std::string right;
    };
    // The rows stand in print order. Labels are padded so that values start in a fixed column:
    // "Order No:" is 9 characters plus 6 spaces and "Order Date:" 11 plus 4, so both values start
    // after 15. The company block starts after 12 characters, the ship-to block after 13, and
    // ship-to texts are filled up to W, as "Acme" with 17 spaces is 21.
    const Expected expected[] = {
        { 20, "", "PURCHASE ORDER" },
        { 8, "", "" },
        { 10, "Order No:" + spaces(6) + "42", "" },
        { 10, "Order Date:" + spaces(4) + formatDisplayDate(u"20240105").toUtf8(), "" },
        { 10, "Ship  Via : ", "" },
        { 12, "", "" },
        { 10, "COMPANY" + spaces(5) + "Acme", "SHIP TO" + spaces(6) + "Acme" + spaces(17) },
        { 10, spaces(12) + "1 Main St", spaces(13) + "1 Main St" + spaces(12) },
        { 10, spaces(12) + "Springfield, IL 62701", spaces(13) + "Springfield, IL 62701" },
        { 10, spaces(12) + "5550100", spaces(13) + "5550100" + spaces(14) },
    };
    // Stops the test on a different row count, so the loop below does not index past the end.
    ASSERT_EQ(printout.headerLines.size(), std::size(expected));
    for (std::size_t index = 0; index < std::size(expected); ++index) {
        // The trace counts rows from 1, while headerLines is indexed from 0.
        SCOPED_TRACE(index + 1);
        EXPECT_EQ(printout.headerLines[index].size, expected[index].size);
        EXPECT_EQ(printout.headerLines[index].leftText.toUtf8(), expected[index].left);
        EXPECT_EQ(printout.headerLines[index].rightText.toUtf8(), expected[index].right);
    }
    EXPECT_EQ(printout.headerLines[6].color.red, 53) << "the company line is blue";
    EXPECT_EQ(printout.headerLines[7].color.red, 58);
    // 2 x 1.50 + 3 x 0.25 = 3.75, right-aligned to 10 characters.
    EXPECT_EQ(printout.total.toUtf8(), spaces(6) + "3.75");
    EXPECT_EQ(printout.totalLine.rightText.toUtf8(), "   Total: " + spaces(6) + "3.75");
    EXPECT_EQ(printout.lineTotals.size(), 2u);
    EXPECT_EQ(printout.lineTotals[0].toUtf8(), "3.00");
    EXPECT_EQ(printout.lineTotals[1].toUtf8(), "0.75");

    // Figures that are no numbers count as nothing; a date already shown stays as it is.
    PurchaseOrderPrintout odd = computePurchaseOrderPrintout(u"", u"01/05/2024",
        { line(u"abc", u"2"), line(u"2", u""), line(u"nan", u"3"), line(u"4", u"1e400"), line(u"1", u"5") }, profile);
    // Four of the five lines count as 0, among them 1e400, which is beyond the range of a double;
    // only 1 x 5 is left.
    EXPECT_EQ(odd.total.toUtf8(), spaces(6) + "5.00");
    EXPECT_EQ(odd.headerLines[3].leftText.toUtf8(), "Order Date:" + spaces(4) + "01/05/2024");
}

// Adds nothing to InventoryTest, but gives the suite a name of its own to be instantiated with the
// engines.
class PrintedOrderTest : public InventoryTest {
};

TEST_P(PrintedOrderTest, TheOrderPrintsThroughTheFilePrinter)
{
    REQUIRE_DATABASE();
    ASSERT_TRUE(addRow(db(), u"companyprofile",
        { { u"companyname", u"Hillside Fuel" }, { u"companyaddress", u"200 Route 9" }, { u"companycity", u"Albany" },
            { u"companystate", u"NY" }, { u"companyzipcode", u"12207" }, { u"companytelephone", u"5185550123" } }));
    COMPANYPROFILE loaded;
    ASSERT_EQ(loadCompanyProfile(&db(), &loaded), 1);
    EXPECT_EQ(loaded.companycity.toUtf8(), "Albany");

    addSupplier(u"5", u"Smith Oil");
    PurchaseOrderRecord order;
    order.supplierNumber = u"5";
    order.lines = { PurchaseLine { u"1", u"012345678905", u"Motor oil", u"2", u"1.50" },
        PurchaseLine { u"2", u"036000291452", u"Wiper fluid", u"3", u"0.25" } };
    vokString pending;
    ASSERT_TRUE(isOk(savePurchaseOrder(order, pending)));

    PrintFolder folder;
    Shared_PurchaseOrder screen;
    // Starting at -1 tells a step that never ran from a printOrder that answered 0.
    int printed = -1;
    int blank = -1;
    then<Shared_PurchaseOrder>([&](Shared_PurchaseOrder& shown) {
        // Printed before loadOrder, while the screen still has no lines; no preview step is queued
        // yet because none is expected to open.
        blank = shown.printOrder();
        ASSERT_EQ(shown.loadOrder(u"1"), 1);
        then<vokMasterDetailReportDialog>([](vokMasterDetailReportDialog& preview) {
            // Print has to be fired before the preview is closed, since closing it is what lets
            // printOrder return.
            preview.getPrintButton().fireAction();
            (void)preview.closeWindow();
        });
        printed = shown.printOrder();
        EXPECT_EQ(shown.getGrid().isModified(), 0) << "printing changes no line";
        (void)shown.closeWindow();
    });
    (void)screen.showModal(nullptr);
    EXPECT_EQ(blank, 0) << "an order without lines prints nothing";
    EXPECT_EQ(printed, 1);
    std::string text = folder.text();
    ASSERT_FALSE(text.empty()) << "nothing was printed";
    EXPECT_EQ(folder.pages(), 1);
    for (const char* expected : { "PURCHASE ORDER", "Order No:", "Via :", "COMPANY", "SHIP TO", "Hillside Fuel",
             "200 Route 9", "Albany, NY 12207", "Quantity", "Description", "Unit Price", "Total Amount", "Motor oil",
             "Wiper fluid", "1.50", "3.00", "0.75", "Total:" }) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " is missing from\n"
                                                          << text;
    }
    // Two hits are one for the COMPANY block and one for the SHIP TO block.
    EXPECT_EQ(occurrences(text, "Hillside Fuel"), 2) << "the company prints as the orderer and the ship-to address";
    EXPECT_EQ(text.find("Smith Oil"), std::string::npos) << "the vendor is not printed";
    EXPECT_NE(text.find("3.75"), std::string::npos) << text;
    std::size_t number = text.find("Order No:");
    ASSERT_NE(number, std::string::npos);
    // The number follows its label after padding, so it is sought within 40 characters of the
    // label and not in the whole text, where a 1 also occurs in prices and addresses.
    EXPECT_NE(text.substr(number, 40).find(" 1"), std::string::npos) << text.substr(number, 40);
}

INSTANTIATE_TEST_SUITE_P(Engines, PrintedOrderTest, testing::ValuesIn(allEngines()), engineName);

}
