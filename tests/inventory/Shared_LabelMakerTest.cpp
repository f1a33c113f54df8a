/*
 * Opens the label screens and the inventory setup modally, presses their buttons from a queued
 * step, and checks the message boxes, the preview and the printed PDF. The step has to be queued
 * before the window is shown, because showing it blocks until the step closes it. Message boxes
 * pile up in the fixture's m_boxes, so steps that compare the whole list clear it first. What was
 * printed is examined only after the window has closed, through the PrintFolder: page count, text
 * and the barcodes read back from the rendered pages.
 */
#include "inventory/Shared_LabelMaker.h"

#include "InventoryTestSupport.h"
#include "inventory/Shared_BarcodeLabelMaker.h"
#include "inventory/Shared_InventorySetup.h"
#include "reports/BarcodeReader.h"

#include <algorithm>

namespace {

class LabelMakerTest : public InventoryTest {
protected:
    // Runs the label maker with the step queued for it, then closes it.
    template <class Maker>
    void run(Maker& maker, std::function<void(Maker&)> step)
    {
        // Firing Done is what lets showModal below return. A failed ASSERT inside the step returns
        // from the step alone, so Done is still pressed and the test does not hang.
        then<Maker>([step](Maker& shown) {
            step(shown);
            shown.getDoneButton().fireAction();
        });
        (void)maker.showModal(nullptr);
    }

    // The codes read one label at a time from each cell of a page of the 30-label sheet (3 x 10
    // labels of 2.627 x 1 inch, 0.19 inch from the sides, 0.5 inch from the top, 0.12 inch
    // between the columns): the reader reports a code only once per image.
    static std::vector<std::string> codesPerCell(const PrintFolder& folder, int page)
    {
        constexpr int kDpi = 150;
        // The columns share what the margins and gaps leave of an 8.5 inch page: (8.5 - 0.38 -
        // 0.24) / 3 = 2.627 inches.
        const double width = (8.5 - 2 * 0.19 - 2 * 0.12) / 3;
        std::filesystem::path cell = folder.pdf().parent_path() / "cell";
        std::vector<std::string> codes;
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 3; ++column) {
                // Inches become pixels of the rendered page. Column 1 starts at 0.19 + 2.627 +
                // 0.12 = 2.937 inches, which is pixel 440 at 150 dpi; row 9 starts at 9.5 inches,
                // pixel 1425.
                int x = static_cast<int>((0.19 + column * (width + 0.12)) * kDpi);
                int y = static_cast<int>((0.5 + row * 1.0) * kDpi);
                (void)testing_support::runCommand("pdftoppm -gray -png -singlefile -r " + std::to_string(kDpi) + " -f "
                    + std::to_string(page) + " -l " + std::to_string(page) + " -x " + std::to_string(x) + " -y "
                    + std::to_string(y) + " -W " + std::to_string(static_cast<int>(width * kDpi)) + " -H "
                    + std::to_string(kDpi) + " '" + folder.pdf().string() + "' '" + cell.string() + "'");
                // With -singlefile, pdftoppm adds no page number to the name, so the crop is
                // always cell.png and each cell overwrites the one before.
                std::vector<std::string> read = barcode_test::readBarcodes(cell.string() + ".png");
                // A cell without exactly one code still gets an entry, such as "(0 codes)". The
                // result therefore keeps 30 entries, and a mismatch at index row * 3 + column
                // points to the label at fault.
                codes.push_back(read.size() == 1 ? read.front() : std::string("(") + std::to_string(read.size()) + " codes)");
            }
        }
        return codes;
    }

    static std::vector<std::string> codesOf(const PrintFolder& folder)
    {
        std::vector<std::string> codes = barcode_test::readPdfBarcodes(folder.pdf(), 300);
        // Sorting makes the comparison independent of the order in which the reader finds the
        // codes.
        std::sort(codes.begin(), codes.end());
        return codes;
    }
};

TEST_P(LabelMakerTest, BarcodeLabelsFillThirtyLabelSheets)
{
    REQUIRE_DATABASE();
    if (!onFileEngine())
        GTEST_SKIP() << "the label makers take no data from the database";
    PrintFolder folder;
    Shared_BarcodeLabelMaker maker;
    run<Shared_BarcodeLabelMaker>(maker, [&](Shared_BarcodeLabelMaker& shown) {
        EXPECT_EQ(windowText(shown), "Label Maker");
        // The pages come first, then the text.
        for (const char16_t* pages : { u"0", u"-2", u"letters", u"" }) {
            // Without the clear, the second pass would compare two boxes with one.
            m_boxes.clear();
            shown.getPagesField().setText(pages);
            shown.getPrintButton().fireAction();
            EXPECT_EQ(boxes(), (std::vector<std::string> { ": Please choose how many pages you wish to print" }));
        }
        m_boxes.clear();
        shown.getPagesField().setText(u"2");
        shown.getPrintButton().fireAction();
        EXPECT_EQ(boxes(), (std::vector<std::string> { "Missing Information: Please enter the barcode text." }));
        m_boxes.clear();
        // The barcode is filled in together with the excessive count, which leaves the upper limit
        // of 1000 as the one reason to refuse.
        shown.getPagesField().setText(u"100000");
        shown.getBarcodeField().setText(u"012345678905");
        shown.getPrintButton().fireAction();
        EXPECT_EQ(boxes(), (std::vector<std::string> { ": Please choose at most 1000 pages to print at a time" }));
        // A count that would be read as a smaller one prints nothing.
        for (const char16_t* pages : { u"2.5", u"2x" }) {
            m_boxes.clear();
            shown.getPagesField().setText(pages);
            shown.getPrintButton().fireAction();
            EXPECT_EQ(boxes(),
                (std::vector<std::string> {
                    "Invalid entry: The field \"Number of Pages\" takes a number of pages from 1 to 1000." }));
        }

        // The refused prints above must not have filled the sheet either.
        EXPECT_TRUE(shown.getSheet().getEntries().empty()) << "nothing shows before Render";
        shown.getRenderButton().fireAction();
        EXPECT_EQ(shown.getSheet().getEntries().size(), 30u);
        shown.getPagesField().setText(u"2");
        // Two pages need 60 labels, yet the sheet must hold 30 afterwards, not the total printed.
        shown.getPrintButton().fireAction();
        EXPECT_EQ(shown.getSheet().getEntries().size(), 30u) << "the preview shows one sheet again";
        // Kind 1 goes with the 30-label sheet; the address label test finds kind 0 with 80 labels.
        EXPECT_EQ(shown.getSheetKind(), 1);
    });
    // A wrong page count ends the test here, before 30 crops are rendered and read for each page.
    ASSERT_EQ(folder.pages(), 2);
    for (int page : { 1, 2 }) {
        SCOPED_TRACE(page);
        EXPECT_EQ(codesPerCell(folder, page), std::vector<std::string>(30, "012345678905"));
    }
}

TEST_P(LabelMakerTest, AddressLabelsComeThirtyOrEightyToASheet)
{
    REQUIRE_DATABASE();
    if (!onFileEngine())
        GTEST_SKIP() << "the label makers take no data from the database";
    PrintFolder folder;
    Shared_LabelMaker maker;
    run<Shared_LabelMaker>(maker, [&](Shared_LabelMaker& shown) {
        vokRadioButton& kind = shown.getLabelKind();
        ASSERT_EQ(kind.getOptionCount(), 2);
        EXPECT_EQ(kind.getSelectedIndex(), -1) << "no kind is chosen at first";
        // Choosing a kind with the name empty warns, and the kind changes all the same.
        ActionEvent returnAddress;
        // The handler is called directly with an event that carries just the command id, so the
        // radio button itself is not clicked.
        returnAddress.sourceId = Shared_LabelMaker::kReturnAddressLabelsCommand;
        shown.actionPerformed(returnAddress);
        EXPECT_EQ(boxes(), (std::vector<std::string> { "Missing Information: Please enter a name." }));
        EXPECT_EQ(shown.getSheetKind(), 0);

        struct Check {
            vokTextField& field;
            const char16_t* text;
            const char* missing;
        };
        // Each row fills one field and names the next one still empty, so the rows must stay in
        // the order in which the screen checks its fields. Filling the name, for example, moves
        // the warning on to the address.
        const Check checks[] = {
            { shown.getNameField(), u"Ann Smith", "Missing Information: Please enter an address." },
            { shown.getAddressField(), u"1 State St", "Missing Information: Please enter a city." },
            { shown.getCityField(), u"Albany", "Missing Information: Please enter a state." },
            { shown.getStateField(), u"NY", "Missing Information: Please enter a zipcode." },
        };
        for (const Check& check : checks) {
            SCOPED_TRACE(check.missing);
            m_boxes.clear();
            check.field.setText(check.text);
            shown.actionPerformed(returnAddress);
            EXPECT_EQ(boxes(), (std::vector<std::string> { check.missing }));
        }
        shown.getZipCodeField().setText(u"12207");
        m_boxes.clear();
        shown.actionPerformed(returnAddress);
        EXPECT_TRUE(boxes().empty());
        ASSERT_EQ(shown.getSheet().getEntries().size(), 80u);
        // City, state and zip code share line3, which leaves line4 empty for this address.
        EXPECT_EQ(shown.getSheet().getEntries().front().line3.toUtf8(), "Albany, NY 12207");
        EXPECT_EQ(shown.getSheet().getEntries().front().line4.toUtf8(), "");

        ActionEvent address;
        address.sourceId = Shared_LabelMaker::kAddressLabelsCommand;
        // Changing the kind refills the preview at once, from 80 labels to 30, without Render or
        // Print.
        shown.actionPerformed(address);
        EXPECT_EQ(shown.getSheet().getEntries().size(), 30u);

        // Back to the 80-label kind, so that two pages print 2 * 80 = 160 labels.
        shown.actionPerformed(returnAddress);
        shown.getPagesField().setText(u"2");
        shown.getPrintButton().fireAction();
    });
    EXPECT_EQ(folder.pages(), 2);
    std::string text = folder.text();
    EXPECT_EQ(occurrences(text, "Albany, NY 12207"), 160) << "two sheets of 80 return-address labels";
    EXPECT_EQ(occurrences(text, "Ann Smith"), 160);
}

TEST_P(LabelMakerTest, TheProductFormPrintsABarcodeForEveryActiveProduct)
{
    REQUIRE_DATABASE();
    // The barcodes come from the product table, so this test runs on each engine instead of
    // skipping the server.
    addProduct(u"1", u"012345678905", u"Motor oil", { { u"unitprice", u"4.99" } });
    addProduct(u"2", u"036000291452", u"Wiper fluid", { { u"unitprice", u"3.49" } });
    addProduct(u"3", u"042100005264", u"Antifreeze", { { u"unitprice", u"9.99" } });
    // The inactive product has a valid code of its own; if the print ignored isActive, a fourth
    // code would turn up below.
    addProduct(u"4", u"070847811169", u"Old stock", { { u"isActive", u"N" } });
    PrintFolder folder;
    Shared_InventorySetup setup(0);
    then<Shared_InventorySetup>([](Shared_InventorySetup& shown) {
        // The form is opened on a single product, but its print button must still cover the other
        // active ones.
        ASSERT_EQ(shown.getList().getGrid().findRow(u"scancode", u"036000291452", 1), 1);
        shown.getList().getButton(InventorySetupListPanel::kEditCommand).fireAction();
        shown.getForm().getButton(Shared_InventorySetupForm::kPrintBarcodesCommand).fireAction();
        (void)shown.closeWindow();
    });
    (void)setup.showModal(nullptr);
    EXPECT_EQ(folder.pages(), 1);
    EXPECT_EQ(codesOf(folder), (std::vector<std::string> { "012345678905", "036000291452", "042100005264" }));
}

// Runs the suite once for each engine; the two label maker tests then skip all but the file
// engine.
INSTANTIATE_TEST_SUITE_P(Engines, LabelMakerTest, testing::ValuesIn(allEngines()), engineName);

}
