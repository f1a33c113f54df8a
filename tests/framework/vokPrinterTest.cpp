/*
 * Prints to the built-in file printer and to CUPS queues, then inspects the resulting PDF with
 * pdfinfo and pdftotext. Printouts are steered by environment variables that guard objects set for
 * the length of a test, and the print dialog is answered from a script. A job follows a fixed
 * order: open, startDoc, then startPage, drawing and endPage for each page, and endDoc at the end.
 * The CUPS test is skipped when no scheduler has been set up.
 */
#include "framework/vokPrinter.h"

#include "framework/vokRect.h"
#include "platform/MessageBox.h"
#include "platform/Print.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

// Sends the file printer's output to a temporary folder for as long as the object lives, and
// clears the scripted dialog answers at the end so that none reaches another test.
class PrintFolder {
public:
    ~PrintFolder() { plat::clearPrintDialogScript(); }
    std::filesystem::path only() const
    {
        // Answers a path only when the folder holds exactly one file. No printout and several
        // printouts both give an empty path, so one check by the caller covers both.
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            found.push_back(entry.path());
        return found.size() == 1 ? found.front() : std::filesystem::path();
    }

private:
    // Must be declared before m_variable, whose initializer reads it; members are initialized in
    // the order of declaration.
    std::filesystem::path m_folder { testing_support::makeTempDir("printouts") };
    testing_support::ScopedVariable m_variable { "VOKGAS_PRINT_DIR", m_folder.string() };
};

std::string run(const std::string& command)
{
    return testing_support::runCommand(command);
}

}

TEST(vokPrinterTest, ANamedPrinterOpensWithoutTheDialog)
{
    PrintFolder folder;
    // The counter runs on across tests, so the tests compare with its value at the start and not
    // with 0.
    int shown = plat::printDialogShowCount();
    vokPrinter printer;
    ASSERT_EQ(printer.open(plat::kFilePrinterName), 1);
    EXPECT_EQ(plat::printDialogShowCount(), shown);
    vokRect page;
    ASSERT_EQ(printer.getPageSize(page), 1);
    // Letter paper at 300 dpi: 8.5 * 300 = 2550 by 11 * 300 = 3300.
    EXPECT_EQ(page.width, 2550);
    EXPECT_EQ(page.height, 3300);
    vokRect printable;
    ASSERT_EQ(printer.getPrintableRect(printable), 1);
    // Narrower and lower than the page by four times the physical offsets.
    EXPECT_EQ(printable.x, 50);
    EXPECT_EQ(printable.y, 50);
    // 2350 by 3100 pixels.
    EXPECT_EQ(printable.width, 2550 - 4 * 50);
    EXPECT_EQ(printable.height, 3300 - 4 * 50);
}

TEST(vokPrinterTest, AnEmptyOrUnknownNameAsksTheDialog)
{
    PrintFolder folder;
    int shown = plat::printDialogShowCount();
    vokPrinter printer;
    plat::scriptPrintDialogAnswer(std::u16string(plat::kFilePrinterName));
    EXPECT_EQ(printer.open(u""), 1);
    EXPECT_EQ(plat::printDialogShowCount(), shown + 1);

    // No value stands for the user cancelling the dialog.
    plat::scriptPrintDialogAnswer(std::nullopt);
    EXPECT_EQ(printer.open(u"No Such Printer"), 0) << "cancelled";
    EXPECT_EQ(plat::printDialogShowCount(), shown + 2);
    // The earlier device is gone, and nothing draws on it.
    EXPECT_EQ(printer.startDoc(), 0);
    EXPECT_EQ(printer.startPage(), 0);
    EXPECT_EQ(printer.endPage(), 0);
    EXPECT_EQ(printer.endDoc(), 0);
    EXPECT_EQ(printer.abortDoc(), 0);
    // Four distinct values as markers: a query that fails must leave the caller's rectangle alone,
    // which the check of x confirms.
    vokRect rect(1, 2, 3, 4);
    EXPECT_EQ(printer.getPageSize(rect), 0);
    EXPECT_EQ(printer.getPrintableRect(rect), 0);
    EXPECT_EQ(rect.x, 1);
    vokRect box(0, 0, 10, 10);
    EXPECT_EQ(printer.drawRect(&box), 0);
    // Without a device the text height is a fixed 22 and not 0.
    EXPECT_EQ(printer.getTextHeight(u"A"), 22);
}

TEST(vokPrinterTest, ATwoPagePrintoutReachesThePdfInOrder)
{
    PrintFolder folder;
    // Takes the place of the real message boxes and records them. The guard after it puts it in
    // force, so it has to be declared first and outlive the guard.
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver boxGuard(boxes);
    vokPrinter printer;
    ASSERT_EQ(printer.open(plat::kFilePrinterName), 1);
    ASSERT_EQ(printer.startDoc(), 1);
    const char16_t* titles[] = { u"Daily Summary Report", u"Monthly Fuel Reconciliation" };
    for (const char16_t* title : titles) {
        ASSERT_EQ(printer.startPage(), 1);
        vokRect printable;
        ASSERT_EQ(printer.getPrintableRect(printable), 1);
        EXPECT_EQ(printer.setFont(u"Arial", 12, 1, 0, 0), 1);
        // 12 points at 300 dpi: an em of 50 pixels.
        EXPECT_GT(printer.getTextHeight(title), 55);
        // Starts at the printable corner, as the drawing below does. The answers of the drawing
        // calls are discarded; the text check on the finished PDF decides whether the titles
        // arrived.
        vokRect line(printable.x, printable.y, printable.width, 100);
        (void)printer.drawText(title, &line, 0, 1, 1);
        (void)printer.drawLine(printable.x, printable.y + 120, printable.x + printable.width, printable.y + 120);
        vokRect box(printable.x, printable.y + 200, 600, 300);
        (void)printer.drawRect(&box);
        (void)printer.fillGradient(&box, vokColor(255, 255, 237), vokColor(206, 203, 188), 1);
        ASSERT_EQ(printer.endPage(), 1);
    }
    ASSERT_EQ(printer.endDoc(), 1);
    // Looked up after endDoc, when the job is complete and the file is in place.
    std::filesystem::path pdf = folder.only();
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(pdf.filename(), "vokPrintJob.pdf");
    ASSERT_EQ(boxes.asked().size(), 1u) << "the user is told where the file went";
    EXPECT_NE(vokString(boxes.asked()[0].text.c_str()).toUtf8().find(pdf.string()), std::string::npos);
    std::string info = run("pdfinfo '" + pdf.string() + "'");
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    // PDF sizes are in points, 72 to the inch: 2550 / 300 * 72 = 612 and 3300 / 300 * 72 = 792.
    EXPECT_NE(info.find("612 x 792 pts (letter)"), std::string::npos) << info;
    std::string text = run("pdftotext -layout '" + pdf.string() + "' -");
    auto first = text.find("Daily Summary Report");
    auto second = text.find("Monthly Fuel Reconciliation");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    // pdftotext ends each page with a form feed, so the first one in the text divides page one
    // from page two.
    EXPECT_LT(text.find('\f'), second) << "the second title is on the second page";
    EXPECT_LT(first, text.find('\f'));
}

// The settings of the scheduler that scripts/services/cups.sh started; empty without one.
std::map<std::string, std::string> cupsService()
{
    std::map<std::string, std::string> settings;
    const char* folder = std::getenv("VOKGAS_SERVICES_DIR");
    if (!folder)
        return settings;
    // A missing file makes the first getline fail, so the map stays empty just as it does without
    // the variable.
    std::ifstream in(std::filesystem::path(folder) / "cups.env");
    std::string line;
    while (std::getline(in, line)) {
        // Splits at the first equals sign, so a value may contain more of them. Lines without one
        // are passed over.
        auto equals = line.find('=');
        if (equals != std::string::npos)
            settings[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return settings;
}

// Points the CUPS client at a scheduler until the guard ends.
class CupsServer {
public:
    explicit CupsServer(const std::string& socket)
        : m_variable("CUPS_SERVER", socket)
    {
        // Runs after m_variable has been set in the initializer list, so what is looked up next
        // sees the new server.
        plat::resetPrintServer();
    }
    ~CupsServer() { plat::resetPrintServer(); }
    // Not copyable, because the change of the variable must be undone by one owner only.
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

private:
    testing_support::ScopedVariable m_variable;
};

// Prints two pages with a title each on a queue and answers the PDF that came out of it.
std::string printTwoPages(const std::string& queue, const std::filesystem::path& output)
{
    // Removes the output of an earlier run; otherwise the wait below would end at once on an old
    // file.
    std::filesystem::remove(output);
    {
        vokPrinter printer;
        // A queue opened by name must not bring up the dialog, so the count has to stay the same.
        int shown = plat::printDialogShowCount();
        EXPECT_EQ(printer.open(vokString::fromUtf8(queue)), 1);
        EXPECT_EQ(plat::printDialogShowCount(), shown);
        EXPECT_EQ(printer.startDoc(), 1);
        for (const char16_t* title : { u"Stick Readings", u"Short and Over" }) {
            EXPECT_EQ(printer.startPage(), 1);
            (void)printer.setFont(u"Arial", 14, 0, 0, 0);
            vokRect line(100, 100, 2000, 100);
            (void)printer.drawText(title, &line, 0, 1, 1);
            EXPECT_EQ(printer.endPage(), 1);
        }
        EXPECT_EQ(printer.endDoc(), 1);
    }
    // The scheduler works on the job in its own time after endDoc, so the file is waited for. If
    // it never comes, the sentence returned takes the report's place, and the caller's failed
    // searches print it.
    if (!testing_support::waitUntil([&] { return std::filesystem::exists(output); }))
        return "the job did not come out of the queue";
    return run("pdfinfo '" + output.string() + "'") + run("pdftotext '" + output.string() + "' -");
}

TEST(vokPrinterTest, PrintoutsReachCupsQueuesOnTheirPaper)
{
    auto service = cupsService();
    if (service.empty())
        GTEST_SKIP() << "no CUPS scheduler was started (scripts/services/cups.sh)";
    CupsServer server(service["VOKGAS_CUPS_SERVER"]);

    std::vector<vokString> printers;
    ASSERT_EQ(vokPrinter::enumPrinters(printers), 1);
    ASSERT_EQ(printers.size(), 3u);
    EXPECT_EQ(printers.back().toUtf8(), "PDF File");

    vokPrinter a4;
    ASSERT_EQ(a4.open(vokString::fromUtf8(service["VOKGAS_CUPS_A4_QUEUE"])), 1);
    vokRect page;
    ASSERT_EQ(a4.getPageSize(page), 1);
    // 210 / 25.4 * 300 = 2480.3 and 297 / 25.4 * 300 = 3507.9, rounded to 2480 and 3508.
    EXPECT_EQ(page.width, 2480) << "210 mm at 300 dpi";
    EXPECT_EQ(page.height, 3508);

    // Queue and output are keys into the service settings, not values; paper is the size name
    // pdfinfo prints in brackets.
    struct Case {
        const char* queue;
        const char* output;
        const char* paper;
    };
    for (const Case& c : { Case { "VOKGAS_CUPS_QUEUE", "VOKGAS_CUPS_OUTPUT", "(letter)" },
             Case { "VOKGAS_CUPS_A4_QUEUE", "VOKGAS_CUPS_A4_OUTPUT", "(A4)" } }) {
        SCOPED_TRACE(service[c.queue]);
        std::string report = printTwoPages(service[c.queue], service[c.output]);
        EXPECT_NE(report.find("Pages:           2"), std::string::npos) << report;
        EXPECT_NE(report.find(c.paper), std::string::npos) << report;
        auto first = report.find("Stick Readings");
        EXPECT_NE(first, std::string::npos) << report;
        EXPECT_LT(first, report.find("Short and Over")) << report;
    }
}

TEST(vokPrinterTest, PrinterNamesEndWithTheFilePrinter)
{
    // The entry must be gone afterwards: the call replaces the list and does not add to it.
    std::vector<vokString> printers { vokString(u"stale") };
    ASSERT_EQ(vokPrinter::enumPrinters(printers), 1);
    // Holds without any print server, as the file printer is always listed, in last place.
    ASSERT_FALSE(printers.empty());
    EXPECT_EQ(printers.back().toUtf8(), "PDF File");
    for (const vokString& name : printers)
        EXPECT_NE(name.toUtf8(), "stale");
}
