/*
 * Places labels in a grid of cells, on screen and on paper, with one geometry routine for both.
 * The add methods append to a list, which the preview walks without changing it, while print takes
 * copies off its front until it is empty. Printing runs in the order beginPrint, print, endPrint,
 * and m_printing tells whether a document is open. The sheet's measures are kept in inches and
 * scaled to the surface at each draw.
 */
#include "reports/vokMailingLabels.h"

#include "framework/ComponentTypes.h"
#include "framework/vokColor.h"
#include "framework/vokGraphics.h"
#include "framework/vokRect.h"
#include "reports/PrintoutEnd.h"
#include "reports/vokBarcodeUPCA.h"

namespace {

// The preview draws the page 1,100 pixels high, whatever the height of its area.
constexpr double kPreviewPageHeight = 1100;

const vokColor kOutline(92, 92, 92);

}

vokMailingLabels::CMailingLabelEntry::~CMailingLabelEntry() = default;

// Calls setSheet directly and not useThirtyLabelSheet, so no repaint runs during construction.
vokMailingLabels::vokMailingLabels()
{
    m_type = kTypeMailingLabels;
    setSheet(0.19, 0.19, 0.5, 0.5, 3, 10, 0.12, 0);
}

vokMailingLabels::~vokMailingLabels()
{
    m_entries.clear();
    // A printout still open when the labels go is sent as it is, without a box at teardown.
    if (m_printing && m_printer.endDoc() != 1)
        dropPrintout(m_printer);
}

void vokMailingLabels::mousePressed(MouseEvent&) { requestFocus(); }

void vokMailingLabels::mouseDoubleClicked(MouseEvent& event) { mousePressed(event); }

void vokMailingLabels::paint()
{
    if (isShowing())
        repaint();
}

// Margins and gaps are inches on a letter page. It does not repaint; the public sheet methods do
// that once the measures are complete.
void vokMailingLabels::setSheet(double left, double right, double top, double bottom, double columns, double rows,
    double columnGap, double rowGap)
{
    m_leftMargin = left;
    m_rightMargin = right;
    m_topMargin = top;
    m_bottomMargin = bottom;
    m_columns = columns;
    m_rows = rows;
    m_columnGap = columnGap;
    m_rowGap = rowGap;
    m_pageHeight = 11;
    m_pageWidth = 8.5;
}

void vokMailingLabels::useThirtyLabelSheet()
{
    setSheet(0.19, 0.19, 0.5, 0.5, 3, 10, 0.12, 0);
    repaint();
}

void vokMailingLabels::useEightyLabelSheet()
{
    setSheet(0.28, 0.28, 0.51, 0.5, 4, 20, 0.31, 0);
    repaint();
}

void vokMailingLabels::setLabelFont(const vokString& face, int size, int bold, int italic, int fourthFlag)
{
    m_labelFace = face;
    m_labelSize = size;
    m_labelBold = bold;
    m_labelItalic = italic;
    m_labelFourthFlag = fourthFlag;
    repaint();
}

// Zero copies count as one. A negative count is stored as it is and also yields one label, because
// draw and print both place a label before they test the count.
void vokMailingLabels::addAddressLabel(
    const vokString& line1, const vokString& line2, const vokString& line3, const vokString& line4, int copies)
{
    CMailingLabelEntry entry;
    entry.line1 = line1;
    entry.line2 = line2;
    entry.line3 = line3;
    entry.line4 = line4;
    entry.copies = copies == 0 ? 1 : copies;
    m_entries.push_back(entry);
    repaint();
}

// The code travels in line1, and the barcode flag makes draw and print send it to drawBarcode and
// not to labelText.
void vokMailingLabels::addBarcodeLabel(const vokString& code, int copies)
{
    CMailingLabelEntry entry;
    entry.barcode = 1;
    entry.line1 = code;
    entry.copies = copies == 0 ? 1 : copies;
    m_entries.push_back(entry);
    repaint();
}

void vokMailingLabels::removeAllLabels()
{
    m_entries.clear();
    if (m_painting)
        repaint();
}

// A second call while a document is open succeeds and opens nothing. After a failure m_printing
// stays 0, which turns print and endPrint into no-ops.
int vokMailingLabels::beginPrint()
{
    if (m_printing)
        return 1;
    if (!m_printer.open(u""))
        return 0;
    if (!m_printer.startDoc())
        return 0;
    m_printing = 1;
    return 1;
}

void vokMailingLabels::endPrint()
{
    if (!m_printing)
        return;
    finishDocument(m_printer);
    m_printing = 0;
}

// Turns inches into surface units and shares what the margins and gaps leave among the labels. The
// thirty-label sheet on a surface of 850 by 1100 has 100 units an inch, so a label is (850 - 19 -
// 19 - 2 * 12) / 3, about 262.67 wide, and (1100 - 50 - 50) / 10 = 100 high.
vokMailingLabels::Geometry vokMailingLabels::geometry(double width, double height) const
{
    double horizontal = width / m_pageWidth;
    double vertical = height / m_pageHeight;
    Geometry sheet {};
    sheet.left = m_leftMargin * horizontal;
    sheet.top = m_topMargin * vertical;
    sheet.columnGap = m_columnGap * horizontal;
    sheet.rowGap = m_rowGap * vertical;
    double right = m_rightMargin * horizontal;
    double bottom = m_bottomMargin * vertical;
    sheet.labelWidth = m_columns > 0 ? (width - sheet.left - right - sheet.columnGap * (m_columns - 1)) / m_columns : 0;
    sheet.labelHeight = m_rows > 0 ? (height - sheet.top - bottom - sheet.rowGap * (m_rows - 1)) / m_rows : 0;
    return sheet;
}

// An empty face leaves the drawable's own font in place.
void vokMailingLabels::selectLabelFont(vokDrawable& drawable) const
{
    if (m_labelFace.length() > 0)
        drawable.setFont(m_labelFace, m_labelSize, m_labelBold, m_labelItalic, m_labelFourthFlag);
}

// The first three lines keep their line break even when empty, so the lines after them hold their
// position; an empty fourth adds nothing.
vokString vokMailingLabels::labelText(const CMailingLabelEntry& entry)
{
    vokString text = entry.line1 + u"\n" + entry.line2 + u"\n" + entry.line3 + u"\n";
    if (entry.line4.length() > 0)
        text += entry.line4 + u"\n";
    return text;
}

// The symbol keeps a tenth of the cell's width and height from every side.
vokRect vokMailingLabels::barcodeArea(const vokRect& cell)
{
    // A cell at 0,0 of 200 by 100 gives left 20, top 10, right 179 and bottom 89, hence an area of
    // 160 by 80.
    int left = static_cast<int>(cell.x + 0.1 * cell.width);
    int top = static_cast<int>(cell.y + 0.1 * cell.height);
    int right = static_cast<int>(cell.x + cell.width - 1 - 0.1 * cell.width);
    int bottom = static_cast<int>(cell.y + cell.height - 1 - 0.1 * cell.height);
    return vokRect(left, top, right - left + 1, bottom - top + 1);
}

namespace {

// Insets the symbol by a further 5 units on each side, which keeps it clear of the frame that the
// preview draws around the same area. An area of 160 by 80 leaves 150 by 70.
void drawBarcode(vokDrawable& drawable, const vokString& code, const vokRect& inner)
{
    if (inner.width <= 0 || inner.height <= 0)
        return;
    vokBarcodeUPCA barcode;
    barcode.setCode(code);
    barcode.draw(&drawable, vokRect(inner.x + 5, inner.y + 5, inner.width - 10, inner.height - 10));
}

}

// Previews the first sheet only, without using up entries: two local counters hold the entry and
// how many of its copies are placed. Entries with 2 and 1 copies fill three cells as first, first,
// second.
void vokMailingLabels::draw(vokDrawable* surface, const vokRect& rect)
{
    if (!isShowing() || !surface || !m_painting || getWidth() == 0 || getHeight() == 0)
        return;
    vokRect all = rect;
    surface->fillWhite(&all);
    vokRect area(rect.x + 6, rect.y + 6, rect.width - 12, rect.height - 12);
    surface->setFont(surface->getDefaultFontName(), surface->getDefaultFontSize(), 0, 0, 0);
    surface->setForegroundColor(vokColor::black());
    selectLabelFont(*surface);

    // The width follows the area but the height is fixed, so a low area shows fewer rows and not
    // flatter labels.
    Geometry sheet = geometry(area.width, kPreviewPageHeight);
    std::size_t entry = 0;
    int copy = 0;
    double y = area.y + sheet.top;
    for (int row = 0; row < m_rows && entry < m_entries.size(); ++row) {
        // Stops before a row that would be cut off. In an area 500 high, labels of 100 below a top
        // margin of 50 give four rows; a fifth would end at 549.
        if (static_cast<int>(y) + static_cast<int>(sheet.labelHeight) - 1 > area.getBottom())
            break;
        double x = area.x + sheet.left;
        for (int column = 0; column < m_columns && entry < m_entries.size(); ++column) {
            const CMailingLabelEntry& label = m_entries[entry];
            // Positions stay fractional and are cut to whole units only here, so the rounding does
            // not add up across the row: steps of 274.67 from 19 give 19, 293 and 568.
            vokRect cell(static_cast<int>(x), static_cast<int>(y), static_cast<int>(sheet.labelWidth),
                static_cast<int>(sheet.labelHeight));
            if (label.barcode) {
                vokRect inner = barcodeArea(cell);
                drawBarcode(*surface, label.line1, inner);
                surface->drawRoundedRect(&inner, vokColor::black());
            } else {
                vokRect text(cell.x + 1, cell.y + 1, cell.width - 2, cell.height - 2);
                surface->drawText(labelText(label), &text, 4, 0, 1);
                surface->setForegroundColor(kOutline);
                surface->drawRect(&cell);
                surface->setForegroundColor(vokColor::black());
            }
            if (++copy >= label.copies) {
                ++entry;
                copy = 0;
            }
            x += sheet.labelWidth + sheet.columnGap;
        }
        y += sheet.labelHeight + sheet.rowGap;
    }

    surface->drawSunkenBorder(&all);
    surface->setForegroundColor(kOutline);
    surface->drawRect(&all);
    surface->setForegroundColor(vokColor::black());
}

void vokMailingLabels::repaint()
{
    if (!isShowing() || !m_painting || getWidth() == 0 || getHeight() == 0)
        return;
    vokGraphics* graphics = getGraphics(this);
    if (!graphics)
        return;
    draw(graphics, vokRect(getX(), getY(), getWidth(), getHeight()));
    repaintComponent(this);
}

// Prints sheets until the list is empty, without the outlines of the preview. On a page failure it
// returns with the unplaced entries still listed and the document still open, so endPrint remains
// due.
void vokMailingLabels::print()
{
    if (!m_printing)
        return;
    vokRect page;
    vokRect printable;
    m_printer.getPageSize(page);
    m_printer.getPrintableRect(printable);
    // The geometry counts from the page's corner, so the distance to the printable area is taken
    // off each start position. A left margin of 57 with an offset of 26 starts the labels at 31.
    int offsetX = printable.x - page.x + 1;
    int offsetY = printable.y - page.y + 1;
    Geometry sheet = geometry(page.width, page.height);
    selectLabelFont(m_printer);
    // Each sheet places at least one label, which is what ends this loop; it relies on setSheet
    // getting at least one row and one column.
    while (!m_entries.empty()) {
        if (!m_printer.startPage())
            return;
        // The font is chosen again on every page, for devices that start each page afresh.
        selectLabelFont(m_printer);
        m_printer.setForegroundColor(vokColor::black());
        double y = sheet.top - offsetY;
        for (int row = 0; row < m_rows && !m_entries.empty(); ++row) {
            double x = sheet.left - offsetX;
            for (int column = 0; column < m_columns && !m_entries.empty(); ++column) {
                CMailingLabelEntry& label = m_entries.front();
                vokRect cell(static_cast<int>(x), static_cast<int>(y), static_cast<int>(sheet.labelWidth),
                    static_cast<int>(sheet.labelHeight));
                if (label.barcode) {
                    drawBarcode(m_printer, label.line1, barcodeArea(cell));
                } else {
                    m_printer.drawText(labelText(label), &cell, 4, 0, 1);
                }
                // The count is lowered in the entry itself, so an entry with copies left carries
                // on in the next cell or on the next sheet. The label reference is invalid after
                // the erase.
                if (--label.copies <= 0)
                    m_entries.erase(m_entries.begin());
                x += sheet.labelWidth + sheet.columnGap;
            }
            y += sheet.labelHeight + sheet.rowGap;
        }
        if (!m_printer.endPage())
            return;
    }
}
