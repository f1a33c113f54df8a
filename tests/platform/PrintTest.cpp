/*
 * Prints through the Win32-style calls as a program would and checks what reaches the disk. A
 * printing test sends output to its own folder, opens a device context on the file printer, puts
 * its pages between StartDocW and EndDoc, and then looks at the files, with pdfinfo and pdftotext
 * reading the PDF. One test slips a failing file driver under the printer. The others check the
 * printer list and the print dialog, whose queued answers, handler and show counter outlive a
 * single call.
 */
#include "platform/Print.h"

#include "platform/FaultFileDriver.h"
#include "platform/FileDriver.h"
#include "platform/Gdi.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace plat;

namespace {

// Points printouts at a fresh folder for one test.
class PrintFolder {
public:
    const std::filesystem::path& path() const { return m_folder; }
    // Sorted because a directory iterator promises no order, and the tests address results by
    // index.
    std::vector<std::filesystem::path> files() const
    {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    // Must stay ahead of m_variable: members are initialised in declaration order, and the
    // variable's value is taken from this path.
    std::filesystem::path m_folder { testing_support::makeTempDir("printouts") };
    testing_support::ScopedVariable m_variable { "VOKGAS_PRINT_DIR", m_folder.string() };
};

std::string run(const std::string& command)
{
    return testing_support::runCommand(command);
}

// Needs a document already started on dc. A failed ASSERT leaves only this helper, so the calling
// test carries on after it.
void printPage(HDC dc, const char16_t* text)
{
    ASSERT_GT(StartPage(dc), 0);
    // A negative height asks for the character height rather than the cell height. At 300 dots per
    // inch, 12 points give 12 * 300 / 72 = 50, so -50 is passed.
    HFONT font = CreateFontW(-MulDiv(12, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0,
        0x22, u"Arial");
    DeleteObject(SelectObject(dc, font));
    DeleteObject(font);
    SetBkMode(dc, TRANSPARENT);
    RECT rect { 100, 100, 2000, 300 };
    // The -1 lets the call find the terminator itself, and DT_VCENTER takes effect only together
    // with DT_SINGLELINE. The result is the text height, zero on failure.
    EXPECT_GT(DrawTextW(dc, text, -1, &rect, DT_SINGLELINE | DT_VCENTER), 0);
    MoveToEx(dc, 100, 400, nullptr);
    LineTo(dc, 2000, 400);
    ASSERT_GT(EndPage(dc), 0);
}

}

TEST(PrintTest, TheFilePrinterIsAlwaysListed)
{
    DWORD needed = 0;
    // Starts at 7 so that the zero expected below can only come from the call itself.
    DWORD returned = 7;
    EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &returned));
    // More than one bare record is needed, because the strings its pointers refer to lie in the
    // same buffer.
    ASSERT_GT(needed, sizeof(PRINTER_INFO_2W));
    EXPECT_EQ(returned, 0u);
    std::vector<BYTE> buffer(needed);
    ASSERT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), needed, &needed, &returned));
    ASSERT_GE(returned, 1u);
    auto* records = reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
    // The file printer comes last, after whatever else the machine offers. The check for at least
    // one record keeps returned - 1 from wrapping around.
    EXPECT_EQ(std::u16string(records[returned - 1].pPrinterName), kFilePrinterName);
    EXPECT_EQ(CreateDCW(nullptr, u"No Such Printer", nullptr, nullptr), nullptr);
}

TEST(PrintTest, TwoPagesReachAPdfFile)
{
    PrintFolder folder;
    HDC dc = CreateDCW(nullptr, kFilePrinterName, nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), kPrinterDpi);
    // Letter paper at 300 dots per inch: 8.5 * 300 = 2550 and 11 * 300 = 3300. The same sheet is
    // 612 x 792 points in the finished PDF.
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 2550);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), 3300);
    EXPECT_EQ(StartPage(dc), 0) << "no page before the document";
    DOCINFOW info { 20, u"vokPrintJob", nullptr, nullptr, 0 };
    ASSERT_GT(StartDocW(dc, &info), 0);
    printPage(dc, u"First page of the printout");
    printPage(dc, u"Second page of the printout");
    ASSERT_GT(EndDoc(dc), 0);
    EXPECT_TRUE(DeleteDC(dc));

    auto files = folder.files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename(), "vokPrintJob.pdf");
    std::string pdfinfo = run("pdfinfo '" + files[0].string() + "' 2>&1");
    EXPECT_NE(pdfinfo.find("Pages:           2"), std::string::npos) << pdfinfo;
    EXPECT_NE(pdfinfo.find("612 x 792 pts"), std::string::npos) << pdfinfo;
    std::string text = run("pdftotext '" + files[0].string() + "' - 2>&1");
    auto first = text.find("First page of the printout");
    auto second = text.find("Second page of the printout");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_LT(first, second);
    EXPECT_NE(text.find('\f', first), std::string::npos) << "a page break between the two";
}

TEST(PrintTest, AnAbortedDocumentLeavesNoFileAndNamesDoNotCollide)
{
    PrintFolder folder;
    HDC dc = CreateDCW(nullptr, kFilePrinterName, nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    // The slash in the document name must not lead out of the print folder: "../job" ends up as
    // "_job".
    DOCINFOW info { 20, u"../job", nullptr, nullptr, 0 };
    ASSERT_GT(StartDocW(dc, &info), 0);
    printPage(dc, u"Given up");
    EXPECT_GT(AbortDoc(dc), 0);
    EXPECT_TRUE(folder.files().empty());
    EXPECT_EQ(EndDoc(dc), 0) << "no document is running";
    // The same device context takes new documents after the abort. Both use one name, so the
    // second has to step aside to "-2".
    for (int i = 0; i < 2; ++i) {
        ASSERT_GT(StartDocW(dc, &info), 0);
        printPage(dc, u"Kept");
        ASSERT_GT(EndDoc(dc), 0);
    }
    DeleteDC(dc);
    auto files = folder.files();
    ASSERT_EQ(files.size(), 2u);
    // The later printout sorts first, since '-' (0x2D) comes before '.' (0x2E).
    EXPECT_EQ(files[0].filename(), "_job-2.pdf");
    EXPECT_EQ(files[1].filename(), "_job.pdf");
}

TEST(PrintTest, APrintoutThatCannotBeWrittenLeavesNoFileAndEndDocFails)
{
    PrintFolder folder;
    HDC dc = CreateDCW(nullptr, kFilePrinterName, nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    DOCINFOW info { 20, u"vokPrintJob", nullptr, nullptr, 0 };
    // Wraps the driver in use at this moment, so it is built before the guard installs it. The
    // guard, declared later, is destroyed first and never outlives the driver it refers to.
    FaultFileDriver faults(fileDriver());
    ScopedFileDriver guard(faults);
    const FaultKind kinds[] = { FaultKind::Fail, FaultKind::Shorten };
    const FaultPersistence persistences[] = { FaultPersistence::Once, FaultPersistence::Persistent };
    for (FaultKind kind : kinds) {
        for (FaultPersistence persistence : persistences) {
            int faultedRuns = 0;
            // The fault at the k-th operation, until a run meets none.
            for (int k = 1; k < 50; ++k) {
                SCOPED_TRACE(testing::Message() << "kind " << int(kind) << ", persistence " << int(persistence)
                                                << ", operation " << k);
                // Armed before StartDocW so that operations count from the start of the job.
                // StartDocW and the page calls must succeed even under a fault; the failure shows
                // in EndDoc.
                faults.arm({ FaultOperations::All, k, kind, persistence });
                ASSERT_GT(StartDocW(dc, &info), 0);
                printPage(dc, u"Written through the file seam");
                int ended = EndDoc(dc);
                int injected = faults.injectedCount();
                faults.disarm();
                auto files = folder.files();
                // If a job made three file operations, k = 1 to 3 would each meet a fault and k =
                // 4 would be the clean run that ends the loop.
                if (injected > 0) {
                    ++faultedRuns;
                    EXPECT_EQ(ended, 0);
                    EXPECT_TRUE(files.empty()) << files.front();
                    continue;
                }
                EXPECT_EQ(ended, 1);
                ASSERT_EQ(files.size(), 1u);
                EXPECT_EQ(files[0].filename(), "vokPrintJob.pdf");
                std::string text = run("pdftotext '" + files[0].string() + "' - 2>&1");
                EXPECT_NE(text.find("Written through the file seam"), std::string::npos) << text;
                // The next sweep expects an empty folder, and a leftover would also push its
                // printout to another name.
                std::filesystem::remove(files[0]);
                break;
            }
            EXPECT_GT(faultedRuns, 0) << "the printout was written past the file seam";
        }
    }
    EXPECT_TRUE(DeleteDC(dc));
}

TEST(PrintTest, ThePrintDialogAnswersFromItsScript)
{
    // Only the difference is checked at the end, so shows from earlier tests don't matter.
    int shown = printDialogShowCount();
    PRINTDLGW dialog {};
    dialog.lStructSize = 66;
    dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_COLLATE | PD_HIDEPRINTTOFILE;
    EXPECT_FALSE(PrintDlgW(&dialog)) << "nothing scripted, no dialog: Cancel";

    // Answers are used in the order queued: first a Cancel, then a choice of the file printer.
    scriptPrintDialogAnswer(std::nullopt);
    scriptPrintDialogAnswer(std::u16string(kFilePrinterName));
    EXPECT_FALSE(PrintDlgW(&dialog));
    EXPECT_EQ(dialog.hDC, nullptr);
    ASSERT_TRUE(PrintDlgW(&dialog));
    ASSERT_NE(dialog.hDC, nullptr);
    EXPECT_EQ(GetDeviceCaps(dialog.hDC, LOGPIXELSX), kPrinterDpi);
    DeleteDC(dialog.hDC);

    std::vector<std::u16string> offered;
    PrintDialogHandler previous = setPrintDialogHandler([&](HWND, const std::vector<std::u16string>& printers) {
        offered = printers;
        return std::optional<std::u16string>(u"No Such Printer");
    });
    // The struct still holds the handle just deleted.
    dialog.hDC = nullptr;
    EXPECT_FALSE(PrintDlgW(&dialog)) << "a printer that cannot be opened";
    EXPECT_EQ(offered.back(), kFilePrinterName);
    // The handler refers to the local vector, so it has to go before that vector does.
    setPrintDialogHandler(std::move(previous));
    // Four calls were made: one unscripted, two scripted and one through the handler. Cancelled
    // and failed ones count too.
    EXPECT_EQ(printDialogShowCount(), shown + 4);
}

TEST(PrintTest, WithoutACupsServerOnlyTheFilePrinterIsListed)
{
    {
        testing_support::ScopedVariable server("CUPS_SERVER", (testing_support::testRoot() / "no-cups.sock").string());
        resetPrintServer();
        EXPECT_EQ(printerNames(), std::vector<std::u16string> { kFilePrinterName });
        EXPECT_EQ(CreateDCW(nullptr, u"vokgas-test", nullptr, nullptr), nullptr);
    }
    // Runs after the block has ended the variable's scope, so that later tests don't keep the
    // state found without a server.
    resetPrintServer();
}
