/*
 * Checks that address and barcode labels fill sheets, print and preview as their copy counts ask.
 * Labels are queued as entries with a number of copies; print uses the queue up, while draw leaves
 * it alone. Printing needs a job begun through the print dialog, which is scripted here, and the
 * PDF is read only after endPrint. Results are read back as page text, as decoded barcodes or as
 * pixels.
 */
#include "reports/vokMailingLabels.h"

#include "BarcodeReader.h"
#include "framework/DrawingTestSupport.h"
#include "framework/vokRect.h"
#include "platform/Print.h"
#include "support/PdfText.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Printouts of the file printer land in a fresh folder; the print dialog answers as scripted.
class PrintFolder {
public:
    // Runs on an early return from a failed ASSERT too, so an unused dialog answer cannot reach
    // the next test.
    ~PrintFolder() { plat::clearPrintDialogScript(); }

    std::filesystem::path pdf() const { return m_folder / "vokPrintJob.pdf"; }
    const std::filesystem::path& folder() const { return m_folder; }

private:
    // Must stay above m_variable, whose initializer reads it: members are initialized in the order
    // of their declaration.
    std::filesystem::path m_folder { testing_support::makeTempDir("labels") };
    testing_support::ScopedVariable m_variable { "VOKGAS_PRINT_DIR", m_folder.string() };
};

int occurrences(const std::string& text, const std::string& word)
{
    int count = 0;
    // The search goes on one character after each hit, so overlapping hits count: "aa" is found
    // twice in "aaa".
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

}

TEST(vokMailingLabelsTest, CopiesFillSheetAfterSheetAndPrintingUsesThemUp)
{
    PrintFolder folder;
    vokMailingLabels labels;
    EXPECT_EQ(labels.getType(), 39);
    plat::scriptPrintDialogAnswer(std::u16string(plat::kFilePrinterName));
    ASSERT_EQ(labels.beginPrint(), 1);
    EXPECT_EQ(labels.beginPrint(), 1) << "already printing: no second dialog";
    // The 45 copies take the 30 places of the first sheet and 15 of the second. Bob's count of -2
    // becomes 1, which makes 46 labels on two pages.
    labels.addAddressLabel(u"Ann Smith", u"1 Main St", u"Springfield, IL 62701", u"", 45);
    labels.addAddressLabel(u"Bob Jones", u"2 Oak Ave", u"Dayton, OH 45402", u"Suite 4", -2);
    labels.print();
    EXPECT_TRUE(labels.getEntries().empty());
    labels.endPrint();
    ASSERT_TRUE(std::filesystem::exists(folder.pdf()));
    EXPECT_EQ(testing_support::pdfPageCount(folder.pdf()), 2);
    std::string first = testing_support::pdfPageText(folder.pdf(), 1);
    std::string second = testing_support::pdfPageText(folder.pdf(), 2);
    EXPECT_EQ(occurrences(first, "Ann Smith"), 30);
    EXPECT_EQ(occurrences(second, "Ann Smith"), 15);
    EXPECT_EQ(occurrences(second, "Bob Jones"), 1) << "a count below 1 prints once";
    EXPECT_EQ(occurrences(second, "Suite 4"), 1);

    // A second job asks the dialog again; cancelled, nothing prints.
    int shown = plat::printDialogShowCount();
    plat::scriptPrintDialogAnswer(std::nullopt);
    EXPECT_EQ(labels.beginPrint(), 0);
    EXPECT_EQ(plat::printDialogShowCount(), shown + 1);
    // With no job begun, print must leave the entry in the queue.
    labels.addAddressLabel(u"Kept", u"", u"", u"", 1);
    labels.print();
    EXPECT_EQ(labels.getEntries().size(), 1u);
}

TEST(vokMailingLabelsTest, PrintedBarcodeLabelsAreReadable)
{
    PrintFolder folder;
    vokMailingLabels labels;
    labels.useEightyLabelSheet();
    plat::scriptPrintDialogAnswer(std::u16string(plat::kFilePrinterName));
    ASSERT_EQ(labels.beginPrint(), 1);
    // The labels get a UPC-A check digit. For 03600029145 the odd places sum to 14 and the even
    // ones to 16; 3 * 14 + 16 = 58, so 2 is added to reach 60. The shorter 12345 is first filled
    // with zeros to 11 digits and gets 3 * 9 + 6 = 33, so 7.
    labels.addBarcodeLabel(u"03600029145", 1);
    labels.addBarcodeLabel(u"12345", 0);
    labels.print();
    labels.endPrint();
    auto codes = barcode_test::readPdfBarcodes(folder.pdf(), 300);
    // Sorted because the order in which the reader finds the codes does not matter.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<std::string> { "000000123457", "036000291452" }));
}

TEST(vokMailingLabelsTest, APreviewShowsOnlyTheRowsThatFit)
{
    vokMailingLabels labels;
    labels.setSize(400, 300);
    labels.addAddressLabel(u"A", u"B", u"C", u"", 30);
    drawing_test::Surface surface(400, 300);
    labels.draw(&surface.graphics, vokRect(0, 0, 400, 300));
    // The preview page is 1,100 pixels high: cells 100 pixels high from 6 + 50 down. Two rows
    // fit into the area; the third would end below it.
    std::vector<int> edges;
    // Walks down one pixel column and notes where it crosses horizontal cell edges. A cell gives
    // its first and its last row: 56 and 155, then 156 and 255. A third cell would run from 256 to
    // 355, past the height of 300.
    for (int y = 7; y < 293; ++y) {
        if (surface.pixel(60, y) == plat::RGB(92, 92, 92))
            edges.push_back(y);
    }
    EXPECT_EQ(edges, (std::vector<int> { 56, 155, 156, 255 }));
    EXPECT_EQ(labels.getEntries().size(), 1u) << "the preview uses nothing up";
    EXPECT_EQ(labels.getEntries()[0].copies, 30);
}
