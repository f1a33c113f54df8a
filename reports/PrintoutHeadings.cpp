/*
 * Keeps one shared function that supplies the printout headings; without one, default headings are
 * given.
 */
#include "reports/PrintoutHeadings.h"

#include <utility>

namespace {

std::function<PrintoutHeadings()>& source()
{
    static std::function<PrintoutHeadings()> s_source;
    return s_source;
}

}

void setPrintoutHeadingsSource(std::function<PrintoutHeadings()> headings)
{
    source() = std::move(headings);
}

PrintoutHeadings printoutHeadings()
{
    return source() ? source()() : PrintoutHeadings {};
}

ScopedPrintoutHeadingsSource::ScopedPrintoutHeadingsSource(std::function<PrintoutHeadings()> headings)
    : m_previous(std::exchange(source(), std::move(headings)))
{
}

// Scopes must end in reverse order, or an older source replaces a newer one.
ScopedPrintoutHeadingsSource::~ScopedPrintoutHeadingsSource()
{
    source() = std::move(m_previous);
}
