#pragma once

// Printouts of the file printer land in a fresh folder while this lives; the print dialog
// answers with the file printer unless a test scripts another answer. The printout is read back
// with the system's PDF tools.

#include "platform/Print.h"
#include "support/PdfText.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <string>
#include <vector>

class PrintFolder {
public:
    PrintFolder() { plat::scriptPrintDialogAnswer(std::u16string(plat::kFilePrinterName)); }
    ~PrintFolder() { plat::clearPrintDialogScript(); }
    PrintFolder(const PrintFolder&) = delete;
    PrintFolder& operator=(const PrintFolder&) = delete;

    std::vector<std::filesystem::path> files() const
    {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            found.push_back(entry.path());
        return found;
    }
    // The one PDF printed; empty when there is none or more than one.
    std::filesystem::path pdf() const
    {
        std::filesystem::path printed;
        int count = 0;
        for (const std::filesystem::path& file : files()) {
            if (file.extension() == ".pdf") {
                printed = file;
                ++count;
            }
        }
        return count == 1 ? printed : std::filesystem::path();
    }
    // The text of the one printout, pages separated by form feeds; empty when none was printed.
    std::string text() const
    {
        std::filesystem::path printed = pdf();
        return printed.empty() ? std::string() : testing_support::pdfText(printed);
    }
    // The box that tells the user where the one printout went, as "caption: text".
    std::string savedNotice() const { return "Printout Saved: The printout was saved as\n" + pdf().string(); }
    int pages() const
    {
        std::filesystem::path printed = pdf();
        if (printed.empty())
            return 0;
        int count = testing_support::pdfPageCount(printed);
        return count < 0 ? 0 : count;
    }

private:
    std::filesystem::path m_folder { testing_support::makeTempDir("printouts") };
    testing_support::ScopedVariable m_variable { "VOKGAS_PRINT_DIR", m_folder.string() };
};
