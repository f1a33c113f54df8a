#pragma once

// A printed PDF read back with the system's PDF tools.

#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_support {

// The number of pages of the PDF; -1 when it cannot be told.
inline int pdfPageCount(const std::filesystem::path& pdf)
{
    std::string info = runCommand("pdfinfo '" + pdf.string() + "'");
    std::size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// The text of the PDF in its layout, pages separated by form feeds.
inline std::string pdfText(const std::filesystem::path& pdf)
{
    return runCommand("pdftotext -layout '" + pdf.string() + "' -");
}

// The text of one page (counted from 1) in its layout.
inline std::string pdfPageText(const std::filesystem::path& pdf, int page)
{
    return runCommand("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " '"
        + pdf.string() + "' -");
}

}
