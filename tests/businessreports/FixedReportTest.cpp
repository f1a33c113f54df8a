/*
 * Tests what the fixed reports share: splitting text into words, cutting cells to their field
 * width, and the preview window with its printout. The first two tests need no database and work
 * on plain values. The ReportFrameTest cases open real preview windows, which block until they are
 * closed, so each queues a step that acts on the window before making the call that shows it.
 */
#include "businessreports/FixedReport.h"

#include "FixedReportTestSupport.h"
#include "businessreports/InvoiceReports.h"
#include "reports/vokMasterDetailReportDialog.h"
#include "support/PrintFolder.h"

namespace {

TEST(GetWordAtTest, AWordComesWithTheBlanksBeforeItAndEndsAtABlankOrLineBreak)
{
    struct Case {
        const char16_t* text;
        int index;
        const char* word;
    };
    // In "  abc def" the blank after abc has index 5, so starting there gives " def". A start at
    // or past the end gives nothing, and a negative one counts as 0. Starting inside a word gives
    // the rest of it, as index 3 gives "bc".
    const Case cases[] = {
        { u"  abc def", 0, "  abc" },
        { u"  abc def", 5, " def" },
        { u"  abc def", 9, "" },
        { u"  abc def", 40, "" },
        { u"  abc def", -4, "  abc" },
        { u"  abc def", 3, "bc" },
        { u"abc\r\ndef", 0, "abc" },
        { u"abc\r\ndef", 3, "" },
        { u"abc\r\ndef", 5, "def" },
        { u"ab  \ncd", 2, "  " },
        { u"", 0, "" },
        { u"   ", 1, "  " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vokString(c.text).toUtf8() + " at " + std::to_string(c.index));
        EXPECT_EQ(getWordAt(c.text, c.index).toUtf8(), c.word);
    }
}

TEST(FixedReportCellTest, ACellIsCutToItsFieldWidth)
{
    FixedReport report;
    // The last value is the field width in characters: 3 cuts "abcdef" to "abc", while 20 leaves
    // "xyz" whole.
    report.columns = { { u"a", u"A", 1, kReportLeft, 3 }, { u"b", u"B", 1, kReportLeft, 20 } };
    std::vector<vokString>& row = report.addRow();
    report.set(row, u"a", u"abcdef");
    // The field is declared as "b", so names are matched without regard to letter case.
    report.set(row, u"B", u"xyz");
    // Setting a field the report does not have changes nothing, and reading a missing row or field
    // gives an empty text.
    report.set(row, u"missing", u"lost");
    EXPECT_EQ(shownRows(report), (Rows { { "abc", "xyz" } }));
    EXPECT_EQ(report.cell(1, u"a").toUtf8(), "");
    EXPECT_EQ(report.cell(0, u"c").toUtf8(), "");
}

class ReportFrameTest : public FixedReportTest {
};

TEST_P(ReportFrameTest, ThePreviewPrintsTheHeaderColumnsRowsAndTotals)
{
    OPEN_REPORT_DATABASE();
    FixedReport report;
    report.title = u"Frame Report";
    report.lines.push_back({ 10, u"Left words", u"Right words" });
    report.columns = { { u"name", u"Full\nName", 3, kReportLeft, 8 }, { u"amount", u"Amount", 1, kReportRight, 20 } };
    report.rows = { { u"Abernathy-Smith", u"12.50" }, { u"Bo", u"-3.00" } };
    report.totals.push_back({ 10, u"Total Things: ", u"9.50" });

    PrintFolder folder;
    int shown = -1;
    // Printing has to come before closing, because the button belongs to the open preview.
    then<vokMasterDetailReportDialog>([](vokMasterDetailReportDialog& preview) {
        preview.getPrintButton().fireAction();
        (void)preview.closeWindow();
    });
    shown = showFixedReport(nullptr, report);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(boxes(), std::vector<std::string> { folder.savedNotice() });
    std::string text = folder.text();
    ASSERT_FALSE(text.empty()) << "nothing was printed";
    // The heading "Full\nName" is looked for as two words because its line break splits it.
    for (const char* expected : { "Frame Report", "Left words", "Right words", "Full", "Name", "Amount", "Abernat",
             "12.50", "-3.00", "Total Things:", "9.50", "Row 1 thru 2 of 2" }) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " is missing from\n"
                                                          << text;
    }
    EXPECT_EQ(text.find("Abernathy"), std::string::npos) << "the name is cut to its field's 8 characters";
}

TEST_P(ReportFrameTest, AReportWithoutRowsIsStillShown)
{
    OPEN_REPORT_DATABASE();
    std::vector<std::string> titles;
    // The titles are collected while the preview is open; the show call returns after this step
    // has closed it, so the list is complete when it is compared.
    then<vokMasterDetailReportDialog>([&](vokMasterDetailReportDialog& preview) {
        for (const vokReportColumn& column : preview.getReport().getColumns())
            titles.push_back(column.title.toUtf8());
        (void)preview.closeWindow();
    });
    showUnpaidInvoicesReport(nullptr);
    EXPECT_EQ(titles,
        (std::vector<std::string> { "Invoice#", "Customer#", "Date", "Invoice Amount", "Paid Amount", "Balance" }));
    EXPECT_TRUE(boxes().empty());
}

TEST_P(ReportFrameTest, AFailedQueryShowsTheDatabasesErrorAndNoReport)
{
    OPEN_REPORT_DATABASE();
    if (GetParam() != Engine::Postgres)
        GTEST_SKIP() << "a table is taken away on the server only";
    // Has to stay in scope for both the compute call and the show call, as each must meet the
    // missing table.
    TableAway away(*m_database, "invoice_header");
    FixedReport report;
    Status status;
    EXPECT_FALSE((status = computeUnpaidInvoicesReport(report)).ok());
    EXPECT_GT(status.text().length(), 0);
    bool previewShown = false;
    // Closes whatever window is on top, so that a preview opened by mistake is recorded and does
    // not keep the test waiting.
    m_driver.whenIdle([&] {
        previewShown = topWindow<vokMasterDetailReportDialog>() != nullptr;
        if (auto* window = topWindow<vokWindow>())
            (void)window->closeWindow();
    });
    showUnpaidInvoicesReport(nullptr);
    EXPECT_FALSE(previewShown);
    ASSERT_EQ(boxes().size(), 1u);
    // The box must carry the same error text that the compute call returned above.
    EXPECT_EQ(boxes()[0], "Database Error: " + status.text().toUtf8());
}

INSTANTIATE_TEST_SUITE_P(Engines, ReportFrameTest, testing::ValuesIn(allEngines()), engineName);

}
