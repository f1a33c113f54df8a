#include "framework/vokPrinter.h"

#include "framework/vokRect.h"
#include "platform/Print.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace {

class PrintFolder {
public:
    ~PrintFolder() { plat::clearPrintDialogScript(); }
    std::filesystem::path only() const
    {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            found.push_back(entry.path());
        return found.size() == 1 ? found.front() : std::filesystem::path();
    }

private:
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
    int shown = plat::printDialogShowCount();
    vokPrinter printer;
    ASSERT_EQ(printer.open(plat::kFilePrinterName), 1);
    EXPECT_EQ(plat::printDialogShowCount(), shown);
    vokRect page;
    ASSERT_EQ(printer.getPageSize(page), 1);
    EXPECT_EQ(page.width, 2550);
    EXPECT_EQ(page.height, 3300);
    vokRect printable;
    ASSERT_EQ(printer.getPrintableRect(printable), 1);
    // Narrower and lower than the page by four times the physical offsets.
    EXPECT_EQ(printable.x, 50);
    EXPECT_EQ(printable.y, 50);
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

    plat::scriptPrintDialogAnswer(std::nullopt);
    EXPECT_EQ(printer.open(u"No Such Printer"), 0) << "cancelled";
    EXPECT_EQ(plat::printDialogShowCount(), shown + 2);
    // The earlier device is gone, and nothing draws on it.
    EXPECT_EQ(printer.startDoc(), 0);
    EXPECT_EQ(printer.startPage(), 0);
    EXPECT_EQ(printer.endPage(), 0);
    EXPECT_EQ(printer.endDoc(), 0);
    EXPECT_EQ(printer.abortDoc(), 0);
    vokRect rect(1, 2, 3, 4);
    EXPECT_EQ(printer.getPageSize(rect), 0);
    EXPECT_EQ(printer.getPrintableRect(rect), 0);
    EXPECT_EQ(rect.x, 1);
    vokRect box(0, 0, 10, 10);
    EXPECT_EQ(printer.drawRect(&box), 0);
    EXPECT_EQ(printer.getTextHeight(u"A"), 22);
}

TEST(vokPrinterTest, ATwoPagePrintoutReachesThePdfInOrder)
{
    PrintFolder folder;
    vokPrinter printer;
    ASSERT_EQ(printer.open(plat::kFilePrinterName), 1);
    ASSERT_EQ(printer.startDoc(), 1);
    const char16_t* titles[] = { u"Daily Summary Report", u"Monthly Fuel Reconciliation" };
    for (const char16_t* title : titles) {
        ASSERT_EQ(printer.startPage(), 1);
        vokRect printable;
        printer.getPrintableRect(printable);
        EXPECT_EQ(printer.setFont(u"Arial", 12, 1, 0, 0), 1);
        // 12 points at 300 dpi: an em of 50 pixels.
        EXPECT_GT(printer.getTextHeight(title), 55);
        vokRect line(printable.x, printable.y, printable.width, 100);
        printer.drawText(title, &line, 0, 1, 1);
        printer.drawLine(printable.x, printable.y + 120, printable.x + printable.width, printable.y + 120);
        vokRect box(printable.x, printable.y + 200, 600, 300);
        printer.drawRect(&box);
        printer.fillGradient(&box, vokColor(255, 255, 237), vokColor(206, 203, 188), 1);
        ASSERT_EQ(printer.endPage(), 1);
    }
    ASSERT_EQ(printer.endDoc(), 1);
    std::filesystem::path pdf = folder.only();
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(pdf.filename(), "vokPrintJob.pdf");
    std::string info = run("pdfinfo '" + pdf.string() + "'");
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    EXPECT_NE(info.find("612 x 792 pts (letter)"), std::string::npos) << info;
    std::string text = run("pdftotext -layout '" + pdf.string() + "' -");
    auto first = text.find("Daily Summary Report");
    auto second = text.find("Monthly Fuel Reconciliation");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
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
    std::ifstream in(std::filesystem::path(folder) / "cups.env");
    std::string line;
    while (std::getline(in, line)) {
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
        plat::resetPrintServer();
    }
    ~CupsServer() { plat::resetPrintServer(); }
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

private:
    testing_support::ScopedVariable m_variable;
};

TEST(vokPrinterTest, APrintoutReachesACupsQueue)
{
    auto service = cupsService();
    if (service.empty())
        GTEST_SKIP() << "no CUPS scheduler was started (scripts/services/cups.sh)";
    CupsServer server(service["VOKGAS_CUPS_SERVER"]);
    std::filesystem::path output = service["VOKGAS_CUPS_OUTPUT"];
    std::filesystem::remove(output);
    vokString queue = vokString::fromUtf8(service["VOKGAS_CUPS_QUEUE"]);

    std::vector<vokString> printers;
    ASSERT_EQ(vokPrinter::enumPrinters(printers), 1);
    ASSERT_EQ(printers.size(), 2u);
    EXPECT_EQ(printers[0].toUtf8(), service["VOKGAS_CUPS_QUEUE"]);

    {
        vokPrinter printer;
        int shown = plat::printDialogShowCount();
        ASSERT_EQ(printer.open(queue), 1);
        EXPECT_EQ(plat::printDialogShowCount(), shown);
        ASSERT_EQ(printer.startDoc(), 1);
        for (const char16_t* title : { u"Stick Readings", u"Short and Over" }) {
            ASSERT_EQ(printer.startPage(), 1);
            printer.setFont(u"Arial", 14, 0, 0, 0);
            vokRect line(100, 100, 2000, 100);
            printer.drawText(title, &line, 0, 1, 1);
            ASSERT_EQ(printer.endPage(), 1);
        }
        ASSERT_EQ(printer.endDoc(), 1);
    }
    for (int i = 0; i < 100 && !std::filesystem::exists(output); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(std::filesystem::exists(output)) << "the job did not come out of the queue";
    std::string info = run("pdfinfo '" + output.string() + "'");
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    std::string text = run("pdftotext '" + output.string() + "' -");
    EXPECT_LT(text.find("Stick Readings"), text.find("Short and Over")) << text;
}

TEST(vokPrinterTest, PrinterNamesEndWithTheFilePrinter)
{
    std::vector<vokString> printers { vokString(u"stale") };
    ASSERT_EQ(vokPrinter::enumPrinters(printers), 1);
    ASSERT_FALSE(printers.empty());
    EXPECT_EQ(printers.back().toUtf8(), "PDF File");
    for (const vokString& name : printers)
        EXPECT_NE(name.toUtf8(), "stale");
}
