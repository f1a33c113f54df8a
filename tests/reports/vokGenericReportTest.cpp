/*
 * Prints small reports into a folder and reads the pages and their text back to check them. Each
 * test keeps its PrintFolder for the whole body and the report in an inner block, so the print job
 * has ended before pages are counted. Values go in by column name with setValue and leave with
 * printRow. It is printRow that asks for a printer, and closing a report that has printed no row
 * asks nothing, which is what the dialog test counts.
 */
#include "ReportsTestSupport.h"

#include "reports/vokGenericReport.h"

#include "framework/vokRect.h"

#include <string>

namespace {

// Matches may overlap, since the search goes on one character after the last hit: "aa" is found
// twice in "aaa".
int countOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// True when some line of the text, without its blanks, is exactly the part.
bool hasLine(const std::string& text, const std::string& part)
{
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Form feeds are stripped along with spaces, so a page number next to a page break still
        // matches. A line made only of these gives npos and can match nothing.
        std::size_t first = line.find_first_not_of(" \f");
        std::size_t last = line.find_last_not_of(" \f");
        if (first != std::string::npos && line.substr(first, last - first + 1) == part)
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

}

TEST(vokGenericReportTest, OneRowPrintsOnePageWithItsHeadAndFoot)
{
    PrintFolder folder;
    {
        vokGenericReport report;
        report.setHeaderTexts(u"12/21/2026", u"Asset Types", u"End of list");
        report.setHeadingLine(1, u"Station One");
        report.setHeadingLine(0, u"Never");
        report.setHeadingLine(5, u"Never");
        report.addColumn(u"Code", 10, 4);
        report.addColumn(u"Description", 20, 4);
        report.addColumn(u"Rate", 10, 4);
        // Column names match in any case: "code" fills the column added as "Code". A value for an
        // unknown column is dropped.
        report.setValue(u"code", u"CHK");
        report.setValue(u"No Such Column", u"Lost");
        report.setValue(u"Description", u"Checking");
        ASSERT_EQ(report.getValues().size(), 3u);
        EXPECT_EQ(report.getValues()[2].toUtf8(), " ") << "a column never given a value holds a blank";
        EXPECT_NE(report.printRow(), 0);
        // 10, 20 and 10 parts of the printable width, in page order.
        const auto& columns = report.getColumns();
        vokPrinter printer;
        vokRect page;
        ASSERT_EQ(printer.open(plat::kFilePrinterName), 1);
        ASSERT_EQ(printer.getPrintableRect(page), 1);
        EXPECT_EQ(columns[0].left, page.x);
        // Both left and right lie inside the column, hence the + 1. The shares add up to 40, so a
        // width of 800 gives 200, 400 and 200.
        EXPECT_EQ(columns[0].right - columns[0].left + 1, 10 * page.width / 40);
        EXPECT_EQ(columns[1].right - columns[1].left + 1, 20 * page.width / 40);
        EXPECT_EQ(columns[1].left, columns[0].right + 1);
        report.close();
    }
    EXPECT_EQ(folder.pages(), 1);
    std::string text = folder.text();
    for (const char* expected :
        { "12/21/2026", "Station One", "Asset Types", "Code", "Description", "Rate", "CHK", "Checking", "End of list" })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n"
                                                          << text;
    EXPECT_EQ(text.find("Never"), std::string::npos);
    EXPECT_EQ(text.find("Lost"), std::string::npos);
    EXPECT_TRUE(hasLine(text, "1")) << "page number 1 alone on its line:\n"
                                    << text;
}

TEST(vokGenericReportTest, RowsBeyondTheFootGoOnANumberedNextPage)
{
    PrintFolder folder;
    int pages = 0;
    {
        vokGenericReport report;
        report.setHeaderTexts(u"12/21/2026", u"Pumps", u"");
        report.addColumn(u"Row", 1, 0);
        for (int i = 1; i <= 120; ++i) {
            // The closing "x" keeps the numbers apart; without it "row1" would also be counted in
            // "row10" and "row120".
            report.setValue(u"Row", vokString::fromUtf8("row" + std::to_string(i) + "x"));
            ASSERT_NE(report.printRow(), 0);
        }
        // Read inside the block, because the report is destroyed at its end. There is no close()
        // here, so leaving the block has to finish the last page.
        pages = report.getPageNumber();
    }
    EXPECT_GE(pages, 2);
    EXPECT_EQ(folder.pages(), pages);
    std::string text = folder.text();
    EXPECT_EQ(countOf(text, "Pumps"), pages) << "every page carries the head";
    for (int i = 1; i <= 120; ++i)
        EXPECT_EQ(countOf(text, "row" + std::to_string(i) + "x"), 1) << i;
    EXPECT_TRUE(hasLine(text, "2")) << text;
}

TEST(vokGenericReportTest, ACancelledDialogPrintsNothingAndAsksAgainNextRow)
{
    PrintFolder folder;
    plat::clearPrintDialogScript();
    // One nullopt stands for one cancelled dialog. Two are queued because each of the two printRow
    // calls asks afresh.
    plat::scriptPrintDialogAnswer(std::nullopt);
    plat::scriptPrintDialogAnswer(std::nullopt);
    int shown = plat::printDialogShowCount();
    {
        vokGenericReport report;
        report.addColumn(u"Code", 1, 0);
        report.setValue(u"Code", u"A");
        EXPECT_EQ(report.printRow(), 0);
        EXPECT_EQ(report.printRow(), 0);
        EXPECT_EQ(plat::printDialogShowCount(), shown + 2);
    }
    {
        vokGenericReport untouched;
        untouched.addColumn(u"Code", 1, 0);
        untouched.close();
    }
    EXPECT_EQ(plat::printDialogShowCount(), shown + 2) << "closing a report that printed nothing asks nothing";
    EXPECT_TRUE(folder.files().empty());
}
