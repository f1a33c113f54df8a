/*
 * Draws the month buttons under a year header and keeps the chosen year and month. Each draw
 * records the button rectangles, and handlePress compares a press with them, so hits follow what
 * was last painted. A hit goes through changeMonth, which stores the choice, repaints and reports
 * it, while the editing keys write the year field directly.
 */
#include "widgets/vokYearMonthCalendar.h"

#include "framework/ComponentTypes.h"
#include "framework/vokApplication.h"
#include "framework/vokDrawable.h"
#include "platform/Clock.h"
#include "widgets/CalendarParts.h"
#include "widgets/WidgetRepaint.h"

namespace {

constexpr int kFirstSteppableYear = 1584;

}

vokYearMonthCalendar::vokYearMonthCalendar()
{
    m_type = kTypeYearMonthCalendar;
    plat::SYSTEMTIME now {};
    plat::GetLocalTime(&now);
    m_year = now.wYear;
    m_month = now.wMonth - 1;
}

vokYearMonthCalendar::~vokYearMonthCalendar() = default;

void vokYearMonthCalendar::getSelectedMonth(vokString& text, int& year, int& month)
{
    // The month is handed out counted from 1, in step with the text: m_month 0 in 2024 gives 1 and
    // 202401.
    year = m_year;
    month = m_month + 1;
    text = monthText();
}

vokString vokYearMonthCalendar::monthText()
{
    vokString text;
    text.format(u"%04d%02d", m_year, m_month + 1);
    return text;
}

void vokYearMonthCalendar::draw(vokDrawable* graphics, vokRect* rect)
{
    if (!isShowing() || !graphics || !rect || !isPaintEnabled() || getWidth() == 0 || getHeight() == 0)
        return;
    vokDrawable& g = *graphics;
    g.setFont(g.getDefaultFontName(), getApplicationFontSize(), 0, 0, 0);
    g.fillFaceColor(rect);
    vokRect area(rect->x + 10, rect->y + 10, rect->width - 21, rect->height - 21);
    vokRect header(area.x + 3, area.y + 3, area.width - 6, 27);
    drawYearHeader(g, header, m_year, vokColor::white(), m_previousYearButton, m_nextYearButton);

    vokRect months(header.x, header.getBottom() + 2, header.width, area.getBottom() - (header.getBottom() + 2));
    int columnWidth = months.width / 3;
    int rowHeight = months.height / 4;
    // Set again because the header above is drawn with a different font setting from the buttons.
    g.setFont(g.getDefaultFontName(), getApplicationFontSize(), 1, 0, 0);
    for (int month = 0; month < 12; ++month) {
        // Rows advance by one pixel less than their height so that neighbouring borders overlap:
        // with rowHeight 30 they start at 0, 29, 58 and 87. Month 7 (August) has row 2 and column
        // 1.
        int y = months.y + (month / 3) * (rowHeight - 1);
        m_monthCells[month] = rowCell(months.x, y, columnWidth, rowHeight, month % 3, 3, months.getRight());
        bool selected = month == m_month;
        g.drawButton(&m_monthCells[month], calendarMonthName(month), 1, selected ? 1 : 0, 0, 1, vokString(), 0,
            vokColor::black(), vokColor::white());
        if (!selected)
            g.draw3DFrame(&m_monthCells[month], 1);
    }

    vokRect outline(rect->x, rect->y, rect->width - 1, rect->height - 1);
    g.drawGreyRect(&outline);
}

void vokYearMonthCalendar::repaint()
{
    repaintWidget(*this);
}

void vokYearMonthCalendar::paint()
{
    if (isShowing())
        repaint();
}

void vokYearMonthCalendar::changeMonth(int year, int month)
{
    // Read before the fields change, or the event would carry the new month twice.
    vokString oldText = monthText();
    m_year = year;
    m_month = month;
    repaint();
    sendDateChange(*this, oldText, monthText());
}

int vokYearMonthCalendar::handlePress(MouseEvent& event)
{
    for (int month = 0; month < 12; ++month) {
        if (m_monthCells[month].contains(event.x, event.y)) {
            changeMonth(m_year, month);
            return 1;
        }
    }
    if (m_previousYearButton.contains(event.x, event.y)) {
        // The year 1584 can still step back to 1583, but 1583 cannot go lower.
        if (m_year < kFirstSteppableYear)
            return 0;
        changeMonth(m_year - 1, m_month);
        return 1;
    }
    if (m_nextYearButton.contains(event.x, event.y)) {
        // The last calendar year can be reached with the arrow but not passed.
        if (m_year >= kLastCalendarYear)
            return 0;
        changeMonth(m_year + 1, m_month);
        return 1;
    }
    return 0;
}

void vokYearMonthCalendar::mousePressed(MouseEvent& event)
{
    requestFocus();
    handlePress(event);
}

void vokYearMonthCalendar::mouseDoubleClicked(MouseEvent& event)
{
    // A double click acts as a further press, so on an arrow it steps the year once more.
    mousePressed(event);
}

void vokYearMonthCalendar::charTyped(KeyEvent& event)
{
    if (typeYearDigit(m_year, event.key))
        repaint();
}

void vokYearMonthCalendar::deleteKeyPressed(KeyEvent&)
{
    // Until a new year is entered the text starts with 0000, and the back arrow does nothing
    // because 0 is below its limit.
    m_year = 0;
    repaint();
}

void vokYearMonthCalendar::backspaceKeyPressed(KeyEvent&)
{
    if (dropYearDigit(m_year))
        repaint();
}
