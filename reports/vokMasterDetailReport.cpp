#include "reports/vokMasterDetailReport.h"

#include "framework/ComponentTypes.h"
#include "framework/vokDatabase.h"
#include "framework/vokDrawable.h"
#include "framework/vokPrinter.h"
#include "reports/PrintoutEnd.h"
#include "reports/vokTable.h"
#include "widgets/WidgetRepaint.h"

#include <algorithm>

namespace {

constexpr int kFooterHeight = 25;

int bottomOf(const vokRect& rect)
{
    return rect.getBottom();
}

}

vokMasterDetailReport::vokMasterDetailReport()
{
    m_type = kTypeMasterDetailReport;
}

vokMasterDetailReport::~vokMasterDetailReport() = default;

void vokMasterDetailReport::addColumn(vokString fieldName, vokString title, int width, int alignment)
{
    vokReportColumn column;
    column.fieldName = fieldName;
    column.title = title;
    column.width = width;
    column.alignment = alignment;
    m_columns.push_back(column);
}

void vokMasterDetailReport::addHeaderLine(
    vokString, int size, vokString leftText, vokString rightText, vokColor leftColor, vokColor rightColor)
{
    vokReportLine line;
    line.face = u"Courier New";
    line.size = size;
    line.leftText = leftText;
    line.rightText = rightText;
    line.leftColor = leftColor;
    line.rightColor = rightColor;
    m_headerLines.push_back(line);
}

void vokMasterDetailReport::addTotalLine(
    vokString face, int size, vokString leftText, vokString rightText, vokColor leftColor, vokColor rightColor)
{
    vokReportLine line;
    line.face = face;
    line.size = size;
    line.leftText = leftText;
    line.rightText = rightText;
    line.leftColor = leftColor;
    line.rightColor = rightColor;
    m_totalLines.push_back(line);
}

void vokMasterDetailReport::setGrid(vokTable* grid)
{
    if (!grid)
        return;
    m_grid = grid;
    m_database = nullptr;
    m_rowsFromGrid = 1;
    m_sourceSet = 1;
}

void vokMasterDetailReport::setRecordset(vokDatabase* database, int recordsetId)
{
    if (!database)
        return;
    m_database = database;
    m_recordsetId = recordsetId;
    m_rowsFromGrid = 0;
    m_sourceSet = 1;
}

int vokMasterDetailReport::rowCount()
{
    int count = 0;
    if (m_rowsFromGrid && m_grid) {
        m_grid->getRowCount(count);
        return count;
    }
    if (m_database && m_database->RecordsetGetRowCount(m_recordsetId, &count))
        return count;
    return 0;
}

// Reads rows firstRow .. lastRow (those below count), one text per column; a value that
// cannot be read counts as empty. A recordset belongs to the screen, so its current row is put
// back afterwards.
void vokMasterDetailReport::readRows(
    int firstRow, int lastRow, int count, std::vector<std::vector<vokString>>& values)
{
    values.clear();
    int savedRow = 0;
    bool restore = !m_rowsFromGrid && m_database && m_database->RecordsetGetBookmark(m_recordsetId, &savedRow);
    for (int row = firstRow; row <= lastRow && row < count; ++row) {
        std::vector<vokString>& texts = values.emplace_back(m_columns.size());
        bool positioned = true;
        if (!m_rowsFromGrid && m_database)
            positioned = m_database->RecordsetSetBookmark(m_recordsetId, row) != 0;
        if (!positioned)
            continue; // the recordset would answer with the values of another row
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            vokString value;
            int read = 0;
            if (m_rowsFromGrid && m_grid)
                read = m_grid->getCellValue(row, m_columns[i].fieldName, value);
            else if (m_database)
                read = m_database->RecordsetGetFieldValue(m_recordsetId, m_columns[i].fieldName, &value);
            if (read)
                texts[i] = value;
        }
    }
    if (restore)
        m_database->RecordsetSetBookmark(m_recordsetId, savedRow);
}

void vokMasterDetailReport::drawLineTexts(vokDrawable* graphics, const vokReportLine& line, vokRect rect)
{
    if (line.leftText.length() > 0) {
        graphics->setForegroundColor(line.leftColor);
        graphics->drawText(line.leftText, &rect, 0, 1, 1);
    }
    if (line.rightText.length() > 0) {
        graphics->setForegroundColor(line.rightColor);
        graphics->drawText(line.rightText, &rect, 2, 1, 1);
    }
}

// Measures with the drawable's fonts and places every part of the page; draws nothing.
vokMasterDetailReport::PageLayout vokMasterDetailReport::layoutPage(vokDrawable* graphics, vokRect page, int firstRow)
{
    PageLayout layout;
    long long sum = 0;
    for (const vokReportColumn& column : m_columns)
        sum += column.width;
    if (sum < 1)
        sum = 0;
    layout.footer
        = page.height < kFooterHeight ? page : vokRect(page.x, bottomOf(page) - 24, page.width, kFooterHeight);
    int bodyBottom = layout.footer.y;
    layout.nextRow = firstRow + 1;

    int y = page.y;
    int lineHeight = 0;
    int lastHeaderBottom = page.y;
    for (std::size_t i = 0; i < m_headerLines.size(); ++i) {
        const vokReportLine& line = m_headerLines[i];
        graphics->setFont(line.face, line.size, 1, 0, 0);
        layout.titleFontLine = static_cast<int>(i);
        int height = graphics->getTextHeight(vokString(u"A"));
        vokRect rect(page.x, y, page.width, height);
        if (bottomOf(rect) > bodyBottom)
            break;
        lineHeight = height;
        layout.headerLines.push_back({ static_cast<int>(i), rect });
        lastHeaderBottom = bottomOf(rect);
        y = bottomOf(rect);
    }

    int bandHeight = 2 * (lineHeight + lineHeight / 3);
    layout.band = vokRect(page.x, lastHeaderBottom + lineHeight, page.width, bandHeight);
    int currentY = layout.band.y;
    if (bottomOf(layout.band) <= bodyBottom) {
        int x = page.x;
        for (vokReportColumn& column : m_columns) {
            int width = sum == 0 ? 0 : static_cast<int>(static_cast<long long>(column.width) * page.width / sum);
            column.rectangle = vokRect(x, layout.band.y, width, layout.band.height);
            x += width;
        }
        layout.titlesShown = 1;
        currentY = bottomOf(layout.band);
    }

    int spaceBottom = bodyBottom;
    if (m_title.length() > 0) {
        layout.titleRect = vokRect(page.x, bodyBottom - lineHeight + 1, page.width, lineHeight);
        layout.titleShown = layout.titleRect.y >= currentY ? 1 : 0;
        spaceBottom = layout.titleRect.y - 1;
    }

    for (std::size_t i = 0; i < m_totalLines.size(); ++i) {
        const vokReportLine& line = m_totalLines[i];
        graphics->setFont(line.face, line.size, 1, 0, 0);
        int height = graphics->getTextHeight(vokString(u"A"));
        vokRect rect(page.x, spaceBottom - height + 1, page.width, height);
        if (rect.y < currentY)
            break;
        layout.totalLines.push_back({ static_cast<int>(i), rect });
        spaceBottom = rect.y - 1;
    }

    layout.rows = vokRect(page.x, currentY, page.width, spaceBottom - currentY);
    graphics->setFont(vokString(u"Arial"), 10, 0, 0, 0);
    layout.rowHeight = graphics->getTextHeight(vokString(u"A"));
    layout.rowCount = rowCount();
    if (layout.rowCount == 0)
        return layout;
    layout.rowsPerPage = layout.rowHeight > 0 ? layout.rows.height / layout.rowHeight : 0;
    if (layout.rowsPerPage <= 0) {
        layout.nextRow = firstRow;
        return layout;
    }
    layout.rows.height = layout.rowsPerPage * layout.rowHeight;
    int lastRow = firstRow + layout.rowsPerPage - 1;
    layout.footerText.format(
        u"Row %d thru %d of %d", firstRow + 1, std::min(lastRow + 1, layout.rowCount), layout.rowCount);
    readRows(firstRow, lastRow, layout.rowCount, layout.values);
    layout.nextRow = firstRow + static_cast<int>(layout.values.size());
    return layout;
}

void vokMasterDetailReport::paintPage(vokDrawable* graphics, const PageLayout& layout)
{
    for (const PlacedLine& placed : layout.headerLines) {
        const vokReportLine& line = m_headerLines[static_cast<std::size_t>(placed.index)];
        graphics->setFont(line.face, line.size, 1, 0, 0);
        drawLineTexts(graphics, line, placed.rect);
    }
    if (layout.titleFontLine >= 0) {
        const vokReportLine& line = m_headerLines[static_cast<std::size_t>(layout.titleFontLine)];
        graphics->setFont(line.face, line.size, 1, 0, 0);
    }

    graphics->setForegroundColor(vokColor::black());
    if (layout.titlesShown)
        for (const vokReportColumn& column : m_columns) {
            vokRect place = column.rectangle;
            graphics->drawText(column.title, &place, 4, 0, 1);
        }
    vokRect band = layout.band;
    graphics->setForegroundColor(vokColor::black());
    graphics->drawRect(&band);
    if (layout.titleShown) {
        vokRect titleRect = layout.titleRect;
        graphics->setForegroundColor(vokColor::black());
        graphics->drawText(m_title, &titleRect, 4, 1, 1);
    }

    for (const PlacedLine& placed : layout.totalLines) {
        const vokReportLine& line = m_totalLines[static_cast<std::size_t>(placed.index)];
        graphics->setFont(line.face, line.size, 1, 0, 0);
        drawLineTexts(graphics, line, placed.rect);
    }

    vokRect rows = layout.rows;
    graphics->setForegroundColor(vokColor::black());
    graphics->setFont(vokString(u"Arial"), 10, 0, 0, 0);
    if (layout.rowCount == 0) {
        graphics->drawText(vokString(u"No Records"), &rows, 4, 1, 1);
        graphics->drawRect(&rows);
        return;
    }
    if (layout.rowsPerPage <= 0)
        return;
    vokRect footer = layout.footer;
    graphics->drawText(layout.footerText, &footer, 4, 1, 1);

    int rowHeight = layout.rowHeight;
    for (std::size_t i = 0; i < layout.values.size(); ++i) {
        int lineY = rows.y + static_cast<int>(i) * rowHeight;
        for (std::size_t c = 0; c < m_columns.size() && c < layout.values[i].size(); ++c) {
            const vokString& value = layout.values[i][c];
            if (value.length() == 0)
                continue;
            const vokReportColumn& column = m_columns[c];
            vokRect cell(column.rectangle.x + 2, lineY, column.rectangle.width - 4, rowHeight);
            graphics->drawText(value, &cell, column.alignment, 1, 1);
        }
    }

    graphics->setForegroundColor(vokColor::black());
    for (int i = 1; i < layout.rowsPerPage; ++i) {
        int lineY = rows.y + i * rowHeight - 1;
        graphics->drawLine(rows.x, lineY, rows.x + rows.width, lineY);
    }
    for (std::size_t i = 0; i + 1 < m_columns.size(); ++i) {
        int x = m_columns[i].rectangle.getRight();
        graphics->drawLine(x, band.y, x, bottomOf(rows) + 1);
    }
    graphics->drawRect(&rows);
}

void vokMasterDetailReport::drawPage(vokDrawable* graphics, vokRect page, int firstRow, int& nextRow)
{
    if (!m_sourceSet || !graphics)
        return;
    PageLayout layout = layoutPage(graphics, page, firstRow);
    paintPage(graphics, layout);
    nextRow = layout.nextRow;
}

void vokMasterDetailReport::draw(vokDrawable* graphics, vokRect* rect)
{
    if (!isShowing() || !graphics || !rect || !m_sourceSet)
        return;
    // Which rows the page holds follows from the preview's size and fonts, so every pass lays the
    // page out, and reads its rows, before drawing it.
    vokRect page(rect->x + 20, rect->y + 20, rect->width - 40, rect->height - 40);
    PageLayout layout = layoutPage(graphics, page, m_firstRow);
    m_lastRow = layout.nextRow - 1;
    graphics->fillFaceColor(rect);
    vokRect paper(rect->x + 5, rect->y + 5, rect->width - 10, rect->height - 10);
    graphics->fillWhite(&paper);
    paintPage(graphics, layout);
    graphics->draw3DFrame(rect, 0);
}

void vokMasterDetailReport::repaint()
{
    repaintWidget(*this);
}

void vokMasterDetailReport::paint()
{
    if (isShowing())
        repaint();
}

void vokMasterDetailReport::mousePressed(MouseEvent&)
{
    requestFocus();
}

void vokMasterDetailReport::mouseDoubleClicked(MouseEvent& event)
{
    mousePressed(event);
}

void vokMasterDetailReport::upKeyPressed(KeyEvent&)
{
    rowCount();
    if (!m_sourceSet || m_firstRow <= 0)
        return;
    --m_firstRow;
    repaint();
}

void vokMasterDetailReport::downKeyPressed(KeyEvent&)
{
    int count = rowCount();
    if (!m_sourceSet || m_lastRow >= count - 1)
        return;
    ++m_firstRow;
    repaint();
}

void vokMasterDetailReport::pageUpKeyPressed(KeyEvent&)
{
    rowCount();
    if (!m_sourceSet || m_firstRow <= 0)
        return;
    m_firstRow = std::max(0, m_firstRow - (m_lastRow - m_firstRow + 1));
    repaint();
}

void vokMasterDetailReport::pageDownKeyPressed(KeyEvent&)
{
    int count = rowCount();
    if (!m_sourceSet || m_lastRow >= count - 1)
        return;
    int shown = m_lastRow - m_firstRow + 1;
    m_lastRow = std::min(m_lastRow + shown, count - 1);
    m_firstRow = std::max(0, m_lastRow - shown + 1);
    repaint();
}

void vokMasterDetailReport::homeKeyPressed(KeyEvent&)
{
    rowCount();
    if (!m_sourceSet || m_firstRow <= 0)
        return;
    m_firstRow = 0;
    repaint();
}

void vokMasterDetailReport::endKeyPressed(KeyEvent&)
{
    int count = rowCount();
    if (!m_sourceSet || m_lastRow >= count - 1)
        return;
    m_firstRow = std::max(0, count - (m_lastRow - m_firstRow + 1));
    m_lastRow = count - 1;
    repaint();
}

void vokMasterDetailReport::print(vokPrinter* printer)
{
    if (!printer || !m_sourceSet)
        return;
    vokRect page;
    printer->getPrintableRect(page);
    if (!printer->startDoc())
        return;
    int marginX = 2 * page.width / 100;
    int marginY = 2 * page.height / 100;
    vokRect body(page.x + marginX, page.y + marginY, page.width - 2 * marginX, page.height - 2 * marginY);
    if (!printer->startPage()) {
        failPrintout(*printer);
        return;
    }
    int count = rowCount();
    if (count == 0) {
        finishPrintout(*printer);
        return;
    }
    int row = 0;
    for (;;) {
        int next = row + 1;
        drawPage(printer, body, row, next);
        if (next >= count || next <= row) {
            finishPrintout(*printer);
            return;
        }
        if (printer->endPage() != 1 || !printer->startPage()) {
            failPrintout(*printer);
            return;
        }
        row = next;
    }
}
