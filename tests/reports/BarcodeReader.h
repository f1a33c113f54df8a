#pragma once

// Reads the barcodes of an image or of a printed PDF with the system's barcode reader. UPC-A
// symbols come back as their twelve digits.

#include "support/TestSupport.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace barcode_test {

inline std::vector<std::string> readBarcodes(const std::filesystem::path& image)
{
    std::string output = testing_support::runCommand(
        "zbarimg --quiet --raw --nodbus -Supca.enable '" + image.string() + "' 2>/dev/null");
    std::vector<std::string> codes;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty())
            codes.push_back(line);
    }
    return codes;
}

// Every page of a PDF rasterised at the resolution, then read.
inline std::vector<std::string> readPdfBarcodes(const std::filesystem::path& pdf, int dpi)
{
    std::filesystem::path prefix = pdf.parent_path() / (pdf.stem().string() + "-page");
    (void)testing_support::runCommand("pdftoppm -gray -png -r " + std::to_string(dpi) + " '" + pdf.string() + "' '"
        + prefix.string() + "'");
    std::vector<std::filesystem::path> pages;
    for (const auto& entry : std::filesystem::directory_iterator(pdf.parent_path())) {
        if (entry.path().filename().string().starts_with(prefix.filename().string()))
            pages.push_back(entry.path());
    }
    std::sort(pages.begin(), pages.end());
    std::vector<std::string> codes;
    for (const auto& page : pages) {
        for (auto& code : readBarcodes(page))
            codes.push_back(code);
    }
    return codes;
}

}
