#pragma once

// A printed PDF read back with the system's PDF tools.

#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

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

// A word of a printed page with its box in points, from the top left corner of the page.
struct PdfWord {
    double left { 0 };
    double top { 0 };
    double right { 0 };
    double bottom { 0 };
    std::string text;
};

// The words of one page (counted from 1), in the order the PDF draws them.
inline std::vector<PdfWord> pdfPageWords(const std::filesystem::path& pdf, int page)
{
    std::string html = runCommand("pdftotext -bbox -f " + std::to_string(page) + " -l " + std::to_string(page) + " '"
        + pdf.string() + "' -");
    static const std::regex word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    std::vector<PdfWord> words;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
        const std::smatch& match = *it;
        words.push_back({ std::atof(match[1].str().c_str()), std::atof(match[2].str().c_str()),
            std::atof(match[3].str().c_str()), std::atof(match[4].str().c_str()), match[5].str() });
    }
    return words;
}

}
