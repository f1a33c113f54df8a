/*
 * Checks the master-detail report as a preview, as a printout and inside its dialog. Most tests
 * build a recordset of numbered invoices, give the report its lines and columns through describe,
 * bind the rows and then draw or print. The preview keeps a first and a last row that drawing and
 * the paging keys change, while a printout starts at the first row and goes on page by page.
 * Printed text is read back from the print folder; the preview is judged by its row numbers and
 * pixels. Rows can also come from a grid, which is how the dialog test supplies them.
 */
#include "ReportsTestSupport.h"
#include "widgets/WidgetTestSupport.h"

#include "data/vokDbCache.h"
#include "framework/DrawingTestSupport.h"
#include "framework/vokPrinter.h"
#include "platform/MessageBox.h"
#include "reports/vokMasterDetailReportDialog.h"
#include "reports/vokTable.h"

#include <fstream>
#include <string>

namespace {

// A scratch recordset of invoices numbered 1 ... count.
class Invoices {
public:
    // EXPECT is used because a fatal ASSERT needs a function it can return from and does not
    // compile in a constructor. Fields are added before the recordset is opened, rows after it.
    explicit Invoices(int count)
    {
        EXPECT_EQ(cache.CreateRecordset(&id), 1);
        EXPECT_EQ(cache.addField(id, u"invoiceno", 10), 1);
        EXPECT_EQ(cache.addField(id, u"invoiceamount", 10), 1);
        EXPECT_EQ(cache.RecordsetOpen(id, u"Invoices"), 1);
        for (int i = 1; i <= count; ++i) {
            EXPECT_EQ(cache.RecordsetAddRow(id, -1), 1);
            EXPECT_EQ(cache.RecordsetSetFieldValue(id, u"invoiceno", vokString::fromUtf8("INV" + std::to_string(i)), -1), 1);
            EXPECT_EQ(cache.RecordsetSetFieldValue(id, u"invoiceamount", u"10.00", -1), 1);
        }
    }

    // Reports are handed a pointer to this cache, so an Invoices object is declared ahead of the
    // report that reads it.
    vokDbCache cache;
    int id { 0 };
};

// Gives the same layout to each report under test. The third column names a field that the
// recordset lacks and has a weight of 0, so it must take no width and do no harm. The order of the
// two total lines matters to the printout test: the one added first ends up lowest.
void describe(vokMasterDetailReport& report)
{
    report.addHeaderLine(u"Arial", 20, u"Invoice Report", u"", vokColor::black(), vokColor::black());
    report.addHeaderLine(u"Arial", 8, u"All invoices", u"12/21/2026", vokColor::black(), vokColor::black());
    report.addColumn(u"invoiceno", u"Invoice#", 10, 4);
    report.addColumn(u"invoiceamount", u"Invoice Amount", 10, 2);
    report.addColumn(u"nosuchfield", u"Blank", 0, 0);
    report.addTotalLine(u"Arial", 10, u"Subtotal: ", u"1.00", vokColor::black(), vokColor::black());
    report.addTotalLine(u"Arial", 10, u"Total Balance: ", u"2.00", vokColor::black(), vokColor::black());
    report.setTitle(u"Invoices");
}

int countOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

}

TEST(vokMasterDetailReportTest, ThePreviewPagesByRowsAndKeys)
{
    Invoices invoices(45);
    vokMasterDetailReport report;
    EXPECT_EQ(report.getType(), 89);
    describe(report);
    drawing_test::Surface surface(500, 500);
    vokRect rect(0, 0, 500, 500);
    report.setSize(500, 500);
    report.draw(&surface.graphics, &rect);
    EXPECT_EQ(report.getLastRow(), -1) << "nothing before a row source";

    report.setRecordset(&invoices.cache, invoices.id);
    report.draw(&surface.graphics, &rect);
    // Rows count from 0 and the preview starts at row 0, so the last row plus 1 is the number of
    // rows that fit. The two ASSERTs below make sure that the page is neither nearly empty nor
    // large enough for all 45, or the keys would have nothing to scroll.
    int shown = report.getLastRow() + 1;
    ASSERT_GT(shown, 2);
    ASSERT_LT(shown, 45);
    EXPECT_EQ(report.getColumns()[2].rectangle.width, 0) << "a weight of 0 is 0 wide";
    EXPECT_EQ(report.getColumns()[0].rectangle.width, report.getColumns()[1].rectangle.width);

    KeyEvent key;
    // No draw comes between a key and its checks, so the key itself must settle both rows. If 20
    // rows fit, End gives 25 as the first row and 44 as the last, and Up then gives 24.
    report.endKeyPressed(key);
    EXPECT_EQ(report.getFirstRow(), 45 - shown);
    EXPECT_EQ(report.getLastRow(), 44);
    report.downKeyPressed(key);
    EXPECT_EQ(report.getFirstRow(), 45 - shown) << "at the end Down does nothing";
    report.upKeyPressed(key);
    EXPECT_EQ(report.getFirstRow(), 44 - shown);
    report.homeKeyPressed(key);
    EXPECT_EQ(report.getFirstRow(), 0);
}

TEST(vokMasterDetailReportTest, APrintoutRepeatsThePageUntilEveryRowIsPrinted)
{
    PrintFolder folder;
    Invoices invoices(150);
    vokMasterDetailReport report;
    describe(report);
    report.setRecordset(&invoices.cache, invoices.id);
    vokPrinter printer;
    ASSERT_EQ(printer.open(plat::kFilePrinterName), 1);
    report.print(&printer);
    std::string text = folder.text();
    // The page count depends on fonts and paper, so it is taken from the printout and then
    // compared with the number of report headings, one a page.
    int pages = folder.pages();
    ASSERT_GE(pages, 2) << text;
    EXPECT_EQ(countOf(text, "Invoice Report"), pages);
    EXPECT_NE(text.find("Row 1 thru "), std::string::npos) << text;
    EXPECT_NE(text.find(" of 150"), std::string::npos);
    // The space after the number keeps INV1 from also matching INV10 or INV100. A count of exactly
    // 1 shows that no row is lost or repeated where one page ends and the next begins.
    for (int i = 1; i <= 150; ++i)
        EXPECT_EQ(countOf(text, "INV" + std::to_string(i) + " "), 1) << i;
    std::size_t total = text.find("Total Balance:");
    std::size_t subtotal = text.find("Subtotal:");
    ASSERT_NE(total, std::string::npos);
    EXPECT_LT(total, subtotal) << "the first total line added is the lowest";
    // The search for the title starts at the subtotal, so it finds text that follows the totals of
    // the first page.
    EXPECT_LT(subtotal, text.find("Invoices", subtotal)) << "both above the title";
}

// Without the box nothing would show that the paper or the file never came.
TEST(vokMasterDetailReportTest, APrintoutThatCannotBeFinishedIsSaid)
{
    // A plain file stands where the print folder should be, so the printout cannot be written
    // below it. The stream is a temporary in its own block and is closed before printing starts.
    const std::filesystem::path notAFolder = testing_support::makeTempDir("printfile") / "plain";
    { std::ofstream(notAFolder) << "x"; }
    testing_support::ScopedVariable into("VOKGAS_PRINT_DIR", notAFolder.string());
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver installed(boxes);
    Invoices invoices(150);
    vokMasterDetailReport report;
    describe(report);
    report.setRecordset(&invoices.cache, invoices.id);
    vokPrinter printer;
    // Opening the printer still succeeds; the failure shows only while the report prints.
    ASSERT_EQ(printer.open(plat::kFilePrinterName), 1);
    report.print(&printer);
    // One box for the whole job, although 150 rows take more than one page.
    ASSERT_EQ(boxes.asked().size(), 1u);
    EXPECT_EQ(boxes.asked()[0].caption, u"Print Error");
    EXPECT_EQ(boxes.asked()[0].text, u"The printout could not be finished.");
}

TEST(vokMasterDetailReportTest, NoRowsPrintOneBlankPageAndShowNoRecords)
{
    PrintFolder folder;
    Invoices invoices(0);
    vokMasterDetailReport report;
    describe(report);
    report.setRecordset(&invoices.cache, invoices.id);
    vokPrinter printer;
    ASSERT_EQ(printer.open(plat::kFilePrinterName), 1);
    report.print(&printer);
    EXPECT_EQ(folder.pages(), 1);
    // "Invoice" occurs in the heading, the column captions and the title, so its absence shows
    // that none of them was printed.
    EXPECT_EQ(folder.text().find("Invoice"), std::string::npos) << "a blank page";

    drawing_test::Surface surface(400, 400);
    vokRect rect(0, 0, 400, 400);
    report.draw(&surface.graphics, &rect);
    // With no rows the last row is 0, the same value as when one row is shown; the -1 seen before
    // a row source is bound does not come back. Code that needs to know whether there are rows
    // cannot tell from this number.
    EXPECT_EQ(report.getLastRow(), 0) << "the next row stays first + 1";
}

TEST(vokMasterDetailReportTest, DrawingLeavesTheScreensCurrentRowWhereItWas)
{
    PrintFolder folder;
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing. An ASSERT
        // inside one of them leaves that lambda, not the test.
        void (*draw)(vokMasterDetailReport& report, drawing_test::Surface& surface);
    };
    const Case cases[] = {
        { "the preview",
            [](vokMasterDetailReport& report, drawing_test::Surface& surface) {
                vokRect rect(0, 0, 400, 400);
                report.draw(&surface.graphics, &rect);
            } },
        { "a page from row 20",
            [](vokMasterDetailReport& report, drawing_test::Surface& surface) {
                int next = 0;
                // Starts at row 20 and returns the row for the following page in next. More than
                // 21 means that at least two rows were drawn, so the cursor really had to move.
                report.drawPage(&surface.graphics, vokRect(0, 0, 400, 400), 20, next);
                EXPECT_GT(next, 21);
            } },
        { "the printout",
            [](vokMasterDetailReport& report, drawing_test::Surface&) {
                vokPrinter printer;
                ASSERT_EQ(printer.open(plat::kFilePrinterName), 1);
                report.print(&printer);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Invoices invoices(45);
        // Row 7 is neither the first row nor the last, so a cursor left at either end by the
        // drawing would be noticed.
        ASSERT_EQ(invoices.cache.RecordsetSetBookmark(invoices.id, 7), 1);
        vokMasterDetailReport report;
        describe(report);
        report.setRecordset(&invoices.cache, invoices.id);
        report.setSize(400, 400);
        drawing_test::Surface surface(400, 400);
        c.draw(report, surface);
        // Starts at a value that cannot pass, in case the call does not fill it in.
        int row = -1;
        ASSERT_EQ(invoices.cache.RecordsetGetBookmark(invoices.id, &row), 1);
        EXPECT_EQ(row, 7);
    }
    // Guards against keeping the cursor in place by not reading the rows: the last invoice must
    // still be on paper.
    EXPECT_NE(folder.text().find("INV45"), std::string::npos) << "the printout still holds every row";
}

TEST(vokMasterDetailReportTest, ASecondPaintOfThePreviewDrawsTheSameRowsAndPixels)
{
    Invoices invoices(45);
    vokTable table;
    (void)table.addColumn(u"invoiceno", u"Invoice#", 1, 0, 0, 1, u"", 9, 2, vokColor::white(), vokColor::black(), 1, 0,
        0, 0, 0, u"", u"", 255);
    ASSERT_EQ(table.openCacheTable(0), 1);
    for (int i = 0; i < 30; ++i) {
        ASSERT_EQ(table.addRow(), 1);
        ASSERT_EQ(table.setCurrentRowValue(u"invoiceno", vokString::fromUtf8("G" + std::to_string(i))), 1);
    }
    // Both row sources go through the same steps. The grid has 30 rows and lacks the amount
    // column, the recordset has 45 rows and both fields.
    for (int fromGrid = 0; fromGrid < 2; ++fromGrid) {
        SCOPED_TRACE(fromGrid ? "rows from a grid" : "rows from a recordset");
        vokMasterDetailReport report;
        describe(report);
        if (fromGrid)
            report.setGrid(&table);
        else
            report.setRecordset(&invoices.cache, invoices.id);
        report.setSize(400, 400);
        KeyEvent key;
        report.downKeyPressed(key);
        drawing_test::Surface surface(400, 400);
        vokRect rect(0, 0, 400, 400);
        report.draw(&surface.graphics, &rect);
        int first = report.getFirstRow();
        int last = report.getLastRow();
        EXPECT_GT(last, first);
        // The pixels are copied before the second paint, which goes onto the same surface without
        // clearing it. A paint that did not cover its own background would darken the smoothed
        // edges of the text and fail here.
        std::vector<plat::COLORREF> pixels = pixelsOf(surface);
        report.draw(&surface.graphics, &rect);
        EXPECT_EQ(report.getFirstRow(), first);
        EXPECT_EQ(report.getLastRow(), last);
        EXPECT_TRUE(pixelsOf(surface) == pixels) << "the second paint drew other pixels";
    }
}

class ReportDialogTest : public WidgetTest { };

TEST_F(ReportDialogTest, ThePrintButtonPrintsTheGridRowsThroughThePrintDialog)
{
    PrintFolder folder;
    vokTable table;
    (void)table.addColumn(u"invoiceno", u"Invoice#", 1, 0, 0, 1, u"", 9, 2, vokColor::white(), vokColor::black(), 1, 0,
        0, 0, 0, u"", u"", 255);
    ASSERT_EQ(table.openCacheTable(0), 1);
    for (const char16_t* number : { u"A100", u"A200" }) {
        ASSERT_EQ(table.addRow(), 1);
        ASSERT_EQ(table.setCurrentRowValue(u"invoiceno", number), 1);
    }
    vokMasterDetailReportDialog dialog;
    dialog.addHeaderLine(u"Arial", 20, u"Invoice Report", u"", vokColor::black(), vokColor::black());
    dialog.addColumn(u"invoiceno", u"Invoice#", 10, 4);
    dialog.setGrid(&table);
    dialog.setReportTitle(u"Invoices");
    // Only the difference counts, as the counter may already hold dialogs shown by earlier tests.
    int shown = plat::printDialogShowCount();
    // Both steps are queued before runModal, which does not return until the dialog is closed. The
    // first clicks Print; the second finds the dialog still open and closes it, without which the
    // test would hang.
    m_driver.whenIdle([&] {
        EXPECT_EQ(dialog.getMaximized(), 1);
        vokButton& button = dialog.getPrintButton();
        // A point 5 pixels inside the button's top left corner, converted from dialog coordinates
        // for the click.
        plat::POINT p = at(dialog, button.getX() + 5, button.getY() + 5);
        m_driver.click(p.x, p.y);
    });
    m_driver.whenIdle([&] {
        EXPECT_EQ(dialog.isClosed(), 0) << "the dialog stays open";
        dialog.close();
    });
    EXPECT_EQ(dialog.runModal(nullptr), 1);
    EXPECT_EQ(plat::printDialogShowCount(), shown + 1);
    std::string text = folder.text();
    EXPECT_NE(text.find("A100"), std::string::npos) << text;
    EXPECT_NE(text.find("Row 1 thru 2 of 2"), std::string::npos) << text;
}
