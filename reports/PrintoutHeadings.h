#pragma once

// The heading lines at the head of every grid printout: the station's name, address, city, state,
// zip code and telephone. The program installs where they come from at start-up (the company
// profile); without a source, or with an empty profile, the lines stay empty.

#include "framework/vokString.h"

#include <array>
#include <functional>

using PrintoutHeadings = std::array<vokString, 6>;

void setPrintoutHeadingsSource(std::function<PrintoutHeadings()> source);
PrintoutHeadings printoutHeadings();

// Installs a source while it lives and puts the previous one back.
class ScopedPrintoutHeadingsSource {
public:
    explicit ScopedPrintoutHeadingsSource(std::function<PrintoutHeadings()> source);
    ~ScopedPrintoutHeadingsSource();
    ScopedPrintoutHeadingsSource(const ScopedPrintoutHeadingsSource&) = delete;
    ScopedPrintoutHeadingsSource& operator=(const ScopedPrintoutHeadingsSource&) = delete;

private:
    std::function<PrintoutHeadings()> m_previous;
};
