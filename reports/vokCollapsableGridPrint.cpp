// The printout of the collapsible grid: the grid's title and the page number on every page, and
// each group as a bold title line, a line of column titles, its data rows and its totals line.
// A group that does not fit goes on over the next page, which repeats its title and column
// titles; hidden columns are not printed.

#include "framework/MoneyText.h"
#include "reports/PrintoutEnd.h"
#include "reports/vokCollapsableGrid.h"

#include "framework/vokApplication.h"
#include "framework/vokPrinter.h"
#include "framework/vokPrinterRecord.h"

#include <algorithm>

namespace {

// These alignment codes go to drawText. A text column's own alignment number is passed to the same
// parameter, so it has to use the same codes.
constexpr int kLeftAligned = 0;
constexpr int kRightAligned = 2;
constexpr int kCentred = 4;

// Keeps the open page and the y position of the next line. The drawing methods print at m_y and
// move it down without checking for room, so ensureRoom has to come first. The printer is held by
// reference and must outlive this object.
class GridPrintout {
public:
    explicit GridPrintout(vokPrinter& printer, const vokString& title)
        : m_printer(printer)
        , m_title(title)
    {
    }

    bool startPage()
    {
        if (!m_printer.startPage())
            return false;
        // Set only once the printer has accepted the page, so that after a failed start endPage
        // has nothing to close.
        m_pageOpen = true;
        m_printer.getPrintableRect(m_page);
        m_printer.setFont(m_printer.getDefaultFontName(), m_printer.getDefaultFontSize(), 0, 0, 0);
        // Measured in the default font before the larger title font is set, because the whole page
        // is laid out in these lines.
        m_lineHeight = m_printer.getTextHeight(vokString(u"A")) + 4;
        m_y = m_page.y + m_lineHeight;
        m_printer.setForegroundColor(vokColor::black());
        m_printer.setFont(m_printer.getDefaultFontName(), m_printer.getDefaultFontSize() + 4, 1, 0, 0);
        vokRect band(m_page.x, m_y, m_page.width, 2 * m_lineHeight);
        m_printer.drawText(m_title, &band, kCentred, 1, 1);
        // The title band is two lines high and a blank line follows. With the page at y 0 and a
        // line height of 20, the title starts at 20 and the body at 80.
        m_y += 3 * m_lineHeight;
        vokRect number(m_page.x, bottom() + m_lineHeight, m_page.width, m_lineHeight);
        m_printer.setFont(m_printer.getDefaultFontName(), m_printer.getDefaultFontSize(), 0, 0, 0);
        m_printer.drawText(vokString(static_cast<long>(m_pageNumber)), &number, kCentred, 1, 1);
        return true;
    }

    // Without an open page this succeeds and does nothing, which lets ensureRoom call it before
    // the first page exists.
    bool endPage()
    {
        if (!m_pageOpen)
            return true;
        m_pageOpen = false;
        ++m_pageNumber;
        return m_printer.endPage() != 0;
    }

    // Room for the lines, else a new page.
    bool ensureRoom(int lines, bool& newPage)
    {
        newPage = false;
        // m_pageOpen is tested first because the line height is still 0 before the first page.
        // With bottom() at 940 and a line height of 20, four lines fit from y 860 but not from
        // 861.
        if (m_pageOpen && m_y + lines * m_lineHeight <= bottom())
            return true;
        if (!endPage() || !startPage())
            return false;
        newPage = true;
        return true;
    }

    void groupTitle(const vokString& name)
    {
        m_printer.setFont(m_printer.getDefaultFontName(), m_printer.getDefaultFontSize() + 2, 1, 0, 0);
        vokRect line(m_page.x, m_y, m_page.width, m_lineHeight);
        m_printer.drawText(name, &line, kLeftAligned, 1, 1);
        m_printer.drawLine(m_page.x, m_y + m_lineHeight, m_page.x + m_page.width, m_y + m_lineHeight);
        // The two extra pixels keep the next line clear of the rule drawn under the title.
        m_y += m_lineHeight + 2;
        m_printer.setFont(m_printer.getDefaultFontName(), m_printer.getDefaultFontSize(), 0, 0, 0);
    }

    void cells(const vokCollapsableGrid::CollapsableGroup& group, const std::vector<vokString>& texts,
        const std::vector<int>& alignments, int bold)
    {
        m_printer.setFont(m_printer.getDefaultFontName(), m_printer.getDefaultFontSize(), bold, 0, 0);
        // Widths are shares of the page, not pixels. The sum is a long long so that the
        // multiplication below is done in that type and cannot overflow an int.
        long long sum = 0;
        for (const auto& column : group.columns)
            sum += std::max(column.width, 0);
        int x = m_page.x;
        for (std::size_t i = 0; i < group.columns.size(); ++i) {
            int width = group.columns[i].width;
            if (width <= 0 || sum <= 0)
                continue;
            // Widths 100, 50 and 0 on a page 600 wide give 400 and 200 pixels, and the third
            // column is skipped. Division rounds down, so the cells never run past the right edge.
            int pixels = static_cast<int>(static_cast<long long>(width) * m_page.width / sum);
            vokRect cell(x + 4, m_y, pixels - 8, m_lineHeight);
            // texts and alignments are indexed by column, hidden ones included. A row with fewer
            // texts leaves its last cells blank, but alignments needs an entry for every column
            // that has a text.
            if (i < texts.size() && texts[i].length() > 0)
                m_printer.drawText(texts[i], &cell, alignments[i], 1, 1);
            x += pixels;
        }
        m_y += m_lineHeight;
    }

    void gap() { m_y += m_lineHeight; }

private:
    // The lowest y for body lines. The three lines kept free below it hold the page number, which
    // startPage prints one line further down.
    int bottom() const { return m_page.y + m_page.height - 3 * m_lineHeight; }

    vokPrinter& m_printer;
    vokString m_title;
    vokRect m_page;
    int m_lineHeight { 0 };
    int m_y { 0 };
    int m_pageNumber { 1 };
    bool m_pageOpen { false };
};

}

int vokCollapsableGrid::print()
{
    if (m_groups.empty())
        return 0;
    vokPrinterRecord record;
    vokApplication::getReportPrinter(record);
    vokPrinter printer;
    if (!printer.open(record.name) || !printer.startDoc())
        return 0;
    GridPrintout out(printer, m_title);
    bool ok = true;
    for (CollapsableGroup& group : m_groups) {
        std::vector<vokString> titles;
        std::vector<int> titleAlignments;
        std::vector<int> cellAlignments;
        std::vector<vokString> totals;
        bool hasTotals = false;
        // Every list gets one entry per column, hidden or not, because cells() looks them up by
        // column index. Numeric columns are right aligned whatever their own alignment says.
        for (const CollapsableColumn& column : group.columns) {
            titles.push_back(column.lookupName);
            titleAlignments.push_back(kCentred);
            cellAlignments.push_back(column.numeric ? kRightAligned : column.alignment);
            totals.push_back(column.keepsTotal ? moneyText(column.total) : vokString());
            hasTotals = hasTotals || column.keepsTotal;
        }
        std::vector<const CollapsableRow*> rows;
        // Rows come from m_rows and not from m_visibleRows, so a collapsed group is printed in
        // full. Header, titles, totals and spacer rows are left out because the printout makes its
        // own.
        for (const auto& row : m_rows)
            if (!row->isSpecial() && row->groupName.equals(group.name))
                rows.push_back(row.get());
        bool newPage = false;
        // A group starts only where its title, titles and first row fit.
        if (!(ok = out.ensureRoom(4, newPage)))
            break;
        // The four lines asked for cover the title with its rule, the column titles and one row,
        // so the first row does not open a new page straight away.
        out.groupTitle(group.name);
        out.cells(group, titles, titleAlignments, 1);
        for (const CollapsableRow* row : rows) {
            if (!(ok = out.ensureRoom(1, newPage)))
                break;
            if (newPage) {
                out.groupTitle(group.name);
                out.cells(group, titles, titleAlignments, 1);
            }
            out.cells(group, row->cells, cellAlignments, 0);
        }
        if (!ok)
            break;
        if (hasTotals) {
            if (!(ok = out.ensureRoom(1, newPage)))
                break;
            out.cells(group, totals, cellAlignments, 1);
        }
        out.gap();
    }
    // endPage stands first so that the open page is closed even when ok is already false.
    ok = out.endPage() && ok;
    if (!ok) {
        failPrintout(printer);
        return 0;
    }
    return finishDocument(printer);
}
