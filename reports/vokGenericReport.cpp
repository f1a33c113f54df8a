/*
 * Prints a table on the printer, one text line for each call of printRow. Columns are added first,
 * then each row is filled with setValue and printed. The first printRow opens the document and a
 * page, and beginPage lays out the bands that all later drawing on that page uses. The frame
 * around the rows is drawn last, when the page is full or the document ends, so close or the
 * destructor is needed to complete the final page. The flags m_documentOpen, m_pageStarted and
 * m_columnsPlaced tell each step what is already done.
 */
#include "reports/vokGenericReport.h"

#include "framework/ComponentTypes.h"
#include "framework/vokDrawable.h"
#include "reports/PrintoutEnd.h"
#include "widgets/WidgetRepaint.h"

#include <algorithm>

namespace {

// Upper limit on the blank values that one setValue call appends.
constexpr int kMaxValuesAppended = 1000;

// Bottom edge of a band, as the page layout counts it.
int bottomOf(const vokRect& rect)
{
    // The last pixel row inside the band: y 100 with height 20 gives 119, so the next band starts
    // at the result plus one.
    return rect.y + rect.height - 1;
}

// A line feed in a text starts a new line.
int lineCountOf(const vokString& text)
{
    // An empty text still counts as one line, and "Regular\nGallons Sold" counts as two.
    int lines = 1;
    for (int i = 0; i < text.length(); ++i)
        if (text.charAt(i) == u'\n')
            ++lines;
    return lines;
}

}

vokGenericReport::vokGenericReportItem::~vokGenericReportItem() = default;

vokGenericReport::vokGenericReport()
{
    m_type = kTypeGenericReport;
}

vokGenericReport::~vokGenericReport()
{
    // Ends a document that is still open, so its last page gets its frame before the printer
    // member goes away.
    close();
}

void vokGenericReport::mousePressed(MouseEvent&)
{
    requestFocus();
}

void vokGenericReport::mouseDoubleClicked(MouseEvent&)
{
    requestFocus();
}

void vokGenericReport::paint()
{
    if (isShowing())
        repaint();
}

void vokGenericReport::draw(vokDrawable* graphics, vokRect*)
{
    if (!graphics)
        return;
    graphics->setFont(graphics->getDefaultFontName(), graphics->getDefaultFontSize(), 1, 0, 0);
}

void vokGenericReport::repaint()
{
    repaintWidget(*this);
}

void vokGenericReport::setHeaderTexts(vokString dateText, vokString titleText, vokString bottomText)
{
    m_dateText = dateText;
    m_titleText = titleText;
    m_bottomText = bottomText;
}

void vokGenericReport::setHeadingLine(int index, vokString text)
{
    // Callers count the headings from 1 to 4 and the array counts from 0; other numbers are
    // ignored.
    if (index < 1 || index > 4)
        return;
    m_headings[index - 1] = text;
}

void vokGenericReport::addColumn(vokString title, int width, int alignment)
{
    vokGenericReportItem item;
    item.title = title;
    item.width = width;
    item.alignment = alignment;
    m_columns.push_back(item);
}

void vokGenericReport::setValue(vokString title, vokString value)
{
    // The column title is the key, so with two equal titles the value goes to the first. Values
    // are not cleared after a row is printed: a column that is not set again prints its previous
    // value.
    std::size_t index = 0;
    while (index < m_columns.size() && m_columns[index].title.compare(title) != 0)
        ++index;
    if (index == m_columns.size())
        return;
    // The first call fills the list with blanks up to the number of columns, so that columns not
    // set yet still have an entry at their own index.
    for (int appended = 0; m_values.size() < m_columns.size() && appended < kMaxValuesAppended; ++appended)
        m_values.push_back(vokString(u" "));
    if (index < m_values.size())
        m_values[index] = value;
}

int vokGenericReport::openPrinter()
{
    // Later rows go into the document that is already open. After a failure m_documentOpen stays
    // 0, so the next printRow tries again from the start.
    if (m_documentOpen)
        return 1;
    if (!m_printer.open(vokString(u"")))
        return 0;
    if (!m_printer.startDoc())
        return 0;
    m_documentOpen = 1;
    m_pageNumber = 1;
    return 1;
}

int vokGenericReport::beginPage()
{
    if (!openPrinter())
        return 0;
    if (m_pageStarted)
        return 1;
    if (!m_printer.startPage())
        return 0;
    m_printer.getPrintableRect(m_pageRect);
    // The font has to be set before the text height is measured, since all bands are multiples of
    // that height.
    m_printer.setFont(m_printer.getDefaultFontName(), m_printer.getDefaultFontSize(), 0, 0, 0);
    int lineHeight = m_printer.getTextHeight(vokString(u"A")) + 4;
    m_lineHeight = lineHeight;
    int x = m_pageRect.x;
    int width = m_pageRect.width;
    // The head is stacked downwards. With the page at y 0 and a line height of 20, the date line
    // is at 20, the headings at 40, 60, 80 and 100, and the title band at 139.
    m_bands[DateLine] = vokRect(x, m_pageRect.y + 20, width, lineHeight);
    for (int line = Heading1; line <= Heading4; ++line)
        m_bands[line] = vokRect(x, bottomOf(m_bands[line - 1]) + 1, width / 2, lineHeight);
    m_bands[TitleBand] = vokRect(x, bottomOf(m_bands[Heading4]) + lineHeight, width, 2 * lineHeight);
    // A column title broken into lines ("Regular" over "Gallons Sold") gets a line for each.
    int titleLines = 1;
    for (const vokGenericReportItem& column : m_columns)
        titleLines = std::max(titleLines, lineCountOf(column.title));
    // Starts on the last pixel row of the title band, so the lines that drawPageFrame draws there
    // fall on each other and show as one.
    m_bands[ColumnTitles] = vokRect(x, bottomOf(m_bands[TitleBand]), width, titleLines * lineHeight);
    // The foot is stacked upwards from the page bottom. With a height of 1000 and a line height of
    // 20, the page number is at 959, the bottom text at 919 and the foot band at 879.
    int pageBottom = m_pageRect.y + m_pageRect.height - 1;
    m_bands[PageNumber] = vokRect(x, pageBottom - lineHeight - 20, width, lineHeight);
    m_bands[BottomText] = vokRect(x, m_bands[PageNumber].y - lineHeight - 20, width, lineHeight);
    m_bands[FootBand] = vokRect(x, m_bands[BottomText].y - lineHeight - 20, width, lineHeight);
    m_nextY = bottomOf(m_bands[ColumnTitles]) + 20;
    m_pageStarted = 1;
    m_columnsPlaced = 0;
    return 1;
}

void vokGenericReport::placeColumns()
{
    long long sum = 0;
    for (const vokGenericReportItem& column : m_columns)
        sum += column.width;
    int x = m_pageRect.x;
    for (vokGenericReportItem& column : m_columns) {
        // Each column gets its share of the page width: widths 100 and 50 on 600 pixels give 0 to
        // 399 and 400 to 599. The test for a zero sum avoids a division by zero.
        int width = sum == 0 ? 0 : static_cast<int>(static_cast<long long>(column.width) * m_pageRect.width / sum);
        column.left = x;
        column.right = x + width - 1;
        x += width;
    }
    m_columnsPlaced = 1;
}

int vokGenericReport::printRow()
{
    if (!beginPage())
        return 0;
    if (!m_columnsPlaced)
        placeColumns();
    // With the foot band at 879 and a line height of 20, a row may start at 840 at the latest; one
    // at 841 goes to a new page.
    if (m_nextY + m_lineHeight - 1 > m_bands[FootBand].y - 20) {
        // The frame needs the page still open and its number not yet raised, so it comes before
        // both.
        drawPageFrame();
        const int ended = m_printer.endPage();
        m_pageStarted = 0;
        ++m_pageNumber;
        // The document is given up here, and clearing m_documentOpen keeps endDocument from ending
        // it a second time.
        if (ended != 1) {
            failPrintout(m_printer);
            m_documentOpen = 0;
            m_columnsPlaced = 0;
            return 0;
        }
        if (!beginPage())
            return 0;
        // Every page has the same page rectangle, so the columns keep their places.
        m_columnsPlaced = 1;
    }
    m_printer.setForegroundColor(vokColor::black());
    for (std::size_t i = 0; i < m_columns.size() && i < m_values.size(); ++i) {
        const vokGenericReportItem& column = m_columns[i];
        vokRect cell(column.left, m_nextY, column.right - column.left + 1, m_lineHeight);
        m_printer.drawText(m_values[i], &cell, column.alignment, 1, 1);
    }
    m_nextY += m_lineHeight - 1;
    return 1;
}

void vokGenericReport::drawPageFrame()
{
    // Column places are read below, so printRow places the columns before it can get here.
    if (!m_documentOpen || !m_pageStarted)
        return;
    m_printer.setForegroundColor(vokColor::black());
    m_printer.drawText(m_dateText, &m_bands[DateLine], 4, 1, 1);
    for (int line = 0; line < 4; ++line)
        m_printer.drawText(m_headings[line], &m_bands[Heading1 + line], 4, 1, 1);
    // The title and the column titles are drawn line by line where they hold line feeds.
    m_printer.drawText(m_titleText, &m_bands[TitleBand], 4, 0, 1);
    for (const vokGenericReportItem& column : m_columns) {
        vokRect cell(column.left, m_bands[ColumnTitles].y, column.right - column.left + 1, m_bands[ColumnTitles].height);
        m_printer.drawText(column.title, &cell, column.alignment, 0, 1);
    }
    m_printer.drawText(vokString(static_cast<long>(m_pageNumber)), &m_bands[PageNumber], 4, 1, 1);
    m_printer.drawText(m_bottomText, &m_bands[BottomText], 4, 1, 1);
    int left = m_pageRect.x;
    int right = m_pageRect.x + m_pageRect.width;
    for (Band band : { TitleBand, ColumnTitles, FootBand }) {
        m_printer.drawLine(left, m_bands[band].y, right, m_bands[band].y);
        m_printer.drawLine(left, bottomOf(m_bands[band]), right, bottomOf(m_bands[band]));
    }
}

void vokGenericReport::endDocument()
{
    if (!m_documentOpen)
        return;
    // An open page still lacks its frame. Without one, as when a new page could not be started,
    // only the document is left to end.
    if (m_pageStarted) {
        drawPageFrame();
        m_pageStarted = 0;
        finishPrintout(m_printer);
    } else {
        finishDocument(m_printer);
    }
    m_documentOpen = 0;
    m_columnsPlaced = 0;
}

void vokGenericReport::close()
{
    // Must come before the lists are cleared, because the last frame still prints the column
    // titles.
    endDocument();
    m_columns.clear();
    m_values.clear();
}
