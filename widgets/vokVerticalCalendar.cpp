/*
 * Draws the date picker and turns presses and keys into a year, a month and a day held as plain
 * fields. draw lays out the buttons and cells and keeps their rectangles, and selectAt tests a
 * press against those same rectangles, so hits follow the layout last drawn. A hit goes through
 * changeDate, which stores, repaints and reports, while the editing keys alter the year field
 * directly. Month and day count from zero inside and from one in what the getters return.
 */
#include "widgets/vokVerticalCalendar.h"

#include "framework/ComponentTypes.h"
#include "framework/DateHelpers.h"
#include "framework/vokApplication.h"
#include "framework/vokDrawable.h"
#include "framework/vokLanguageDictionary.h"
#include "platform/Clock.h"
#include "widgets/CalendarParts.h"
#include "widgets/WidgetRepaint.h"

namespace {

// The lowest year the back arrow still leaves: 1584 steps to 1583, and 1583 stays.
constexpr int kFirstSteppableYear = 1584;
const vokColor kGridOutline(158, 158, 158);
const vokColor kSelectedDay(158, 0, 0);

}

vokVerticalCalendar::vokVerticalCalendar()
{
    m_type = kTypeVerticalCalendar;
    // SYSTEMTIME counts months and days from 1, so 5 June arrives as 6 and 5 and is stored as 5
    // and 4.
    plat::SYSTEMTIME now {};
    plat::GetLocalTime(&now);
    m_year = now.wYear;
    m_month = now.wMonth - 1;
    m_day = now.wDay - 1;
}

vokVerticalCalendar::~vokVerticalCalendar() = default;

// The day as the shown month has it, 1 .. 31; the stored day stays for a longer month.
int vokVerticalCalendar::shownDay() const
{
    // With m_day at 30, February 2023 gives 28 here and March gives 31 again, because the field
    // itself is not cut.
    return dayOfShownMonth(m_year, m_month + 1, m_day + 1);
}

void vokVerticalCalendar::getSelectedDate(vokString& text)
{
    text.format(u"%04d%02d%02d", m_year, m_month + 1, shownDay());
}

void vokVerticalCalendar::getSelectedDate(int& year, int& month, int& day)
{
    year = m_year;
    month = m_month + 1;
    day = shownDay();
}

vokString vokVerticalCalendar::getSelectedDate()
{
    vokString text;
    getSelectedDate(text);
    return text;
}

void vokVerticalCalendar::draw(vokDrawable* graphics, vokRect* rect)
{
    if (!isShowing() || !graphics || !rect || !isPaintEnabled() || getWidth() == 0 || getHeight() == 0)
        return;
    vokDrawable& g = *graphics;
    // The font is set before the layout because getTextHeight below sizes the month buttons by it.
    g.setFont(g.getDefaultFontName(), getApplicationFontSize(), 1, 0, 0);
    g.fillWhite(rect);
    vokRect area(rect->x + 6, rect->y + 6, rect->width - 12, rect->height - 12);
    int firstWeekday = getFirstWeekdayOfMonth(m_year, m_month + 1, 1);
    int dayCount = getDaysInMonth(m_year, m_month + 1);

    vokRect header(area.x + 3, area.y + 3, area.width - 6, 27);
    drawYearHeader(g, header, m_year, vokColor(236, 233, 216), m_previousYearButton, m_nextYearButton);

    int buttonHeight = g.getTextHeight(u"MMM") + 6;
    vokRect months(header.x, header.getBottom() + 2, header.width, 2 * buttonHeight);
    int monthWidth = header.width / 6;
    for (int month = 0; month < 12; ++month) {
        // The second row starts one pixel early, so the borders of the two rows overlap instead of
        // doubling.
        int y = month < 6 ? months.y : months.y + buttonHeight - 1;
        m_monthCells[month]
            = rowCell(months.x, y, monthWidth, buttonHeight, month % 6, 6, months.getRight());
        g.drawButton(&m_monthCells[month], calendarMonthName(month), 1, month == m_month ? 1 : 0, 0, 1,
            vokString(), 0, vokColor::black(), vokColor::white());
    }

    // Whole-pixel division: 150 pixels over 7 rows give 21 each, and the 3 left over stay unused
    // at the bottom.
    m_cellHeight = static_cast<std::int16_t>((area.getBottom() - months.getBottom() + 1) / m_rows);
    m_cellWidth = static_cast<std::int16_t>(months.width / m_columns);
    // Row 0 holds the weekday names, so the weeks begin at row 1.
    auto cell = [&](int row, int column) {
        return rowCell(months.x, months.getBottom() + 1 + row * m_cellHeight, m_cellWidth, m_cellHeight, column,
            m_columns, months.getRight());
    };

    vokRect weekdays(months.x, months.getBottom() + 1, months.width, m_cellHeight);
    g.drawShadedTitle(&weekdays, vokString(), 0, 0);
    g.setForegroundColor(vokColor::black());
    for (int column = 0; column < m_columns; ++column) {
        vokRect name = cell(0, column);
        g.drawText(translate(calendarWeekdayName(column)), &name, 4, 1, 1);
    }

    int selectedDay = shownDay();
    for (int day = 1; day <= dayCount && firstWeekday >= 0; ++day) {
        int position = firstWeekday + day - 1;
        // If the 1st falls in column 3, day 12 has position 14 and lands in row 3, column 0. The
        // longest case, 31 days from column 6, ends at position 36 in row 6, the last of 7.
        int row = 1 + position / m_columns;
        if (row >= m_rows)
            break;
        m_dayCells[day - 1] = cell(row, position % m_columns);
        vokString number;
        number.format(u"%02d", day);
        bool selected = day == selectedDay;
        g.setForegroundColor(selected ? kSelectedDay : vokColor::black());
        g.drawText(translate(number), &m_dayCells[day - 1], 4, 1, 1);
        if (selected)
            g.draw3DFrame(&m_dayCells[day - 1], 0);
    }

    g.setForegroundColor(kGridOutline);
    g.drawRect(&weekdays);
    g.drawSunkenBorder(rect);
    g.drawGreyRect(rect);
}

void vokVerticalCalendar::repaint()
{
    repaintWidget(*this);
}

void vokVerticalCalendar::paint()
{
    if (isShowing())
        repaint();
}

// Takes month and day counted from zero. The old text must be read before the fields are
// overwritten, and the event goes out last, so a handler asking for the date gets the new one. A
// year typed beforehand is already part of the old text.
void vokVerticalCalendar::changeDate(int year, int month, int day)
{
    vokString oldText = getSelectedDate();
    m_year = year;
    m_month = month;
    m_day = day;
    repaint();
    sendDateChange(*this, oldText, getSelectedDate());
}

int vokVerticalCalendar::selectAt(MouseEvent& event)
{
    // Bounded by the shown month, since the cells after its last day can still hold rectangles
    // from a longer month.
    int dayCount = getDaysInMonth(m_year, m_month + 1);
    for (int day = 0; day < dayCount; ++day) {
        if (m_dayCells[day].contains(event.x, event.y)) {
            changeDate(m_year, m_month, day);
            return 1;
        }
    }
    for (int month = 0; month < 12; ++month) {
        if (m_monthCells[month].contains(event.x, event.y)) {
            changeDate(m_year, month, m_day);
            return 1;
        }
    }
    if (m_previousYearButton.contains(event.x, event.y)) {
        if (m_year < kFirstSteppableYear)
            return 0;
        changeDate(m_year - 1, m_month, m_day);
        return 1;
    }
    if (m_nextYearButton.contains(event.x, event.y)) {
        if (m_year >= kLastCalendarYear)
            return 0;
        changeDate(m_year + 1, m_month, m_day);
        return 1;
    }
    return 0;
}

void vokVerticalCalendar::mousePressed(MouseEvent& event)
{
    // Focus is requested even when the press hits nothing, so the year can be typed after a press
    // on an empty spot.
    requestFocus();
    selectAt(event);
}

void vokVerticalCalendar::mouseDoubleClicked(MouseEvent& event)
{
    mousePressed(event);
}

void vokVerticalCalendar::charTyped(KeyEvent& event)
{
    if (typeYearDigit(m_year, event.key))
        repaint();
}

void vokVerticalCalendar::deleteKeyPressed(KeyEvent&)
{
    m_year = 0;
    repaint();
}

void vokVerticalCalendar::backspaceKeyPressed(KeyEvent&)
{
    if (dropYearDigit(m_year))
        repaint();
}
