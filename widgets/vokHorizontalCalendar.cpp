/*
 * Paints a month as fixed cells and turns presses on those cells into dates. draw works out the
 * layout from the font and the rectangle given, and leaves the results in m_monthCells and
 * m_dayCells; mousePressed tests the same arrays, so it acts on what was drawn last. A press goes
 * through changeDate, which stores the date, repaints and then reports the change. The year keys
 * alter m_year and repaint directly.
 */
#include "widgets/vokHorizontalCalendar.h"

#include "framework/ComponentTypes.h"
#include "framework/DateHelpers.h"
#include "framework/vokDrawable.h"
#include "framework/vokLanguageDictionary.h"
#include "platform/Clock.h"
#include "widgets/CalendarParts.h"
#include "widgets/WidgetRepaint.h"

namespace {

constexpr int kFontSize = 8;
constexpr int kCellsPerLine = 21;
constexpr int kDayCells = 42;
const vokColor kSelectedDay(158, 0, 0);

}

vokHorizontalCalendar::vokHorizontalCalendar()
{
    m_type = kTypeHorizontalCalendar;
    plat::SYSTEMTIME now {};
    plat::GetLocalTime(&now);
    m_year = now.wYear;
    // SYSTEMTIME counts months from 1, as m_month does, so no shift is needed.
    m_month = now.wMonth;
    m_day = now.wDay;
}

vokHorizontalCalendar::~vokHorizontalCalendar() = default;

// Writes eight digits: year 2024, month 3 and day 5 give 20240305. The day passes through
// dayOfShownMonth here as it does in draw, so the text and the highlighted cell agree; m_day
// itself is not altered.
int vokHorizontalCalendar::getSelectedDate(vokString& text)
{
    text.format(u"%04d%02d%02d", m_year, m_month, dayOfShownMonth(m_year, m_month, m_day));
    return 1;
}

void vokHorizontalCalendar::draw(vokDrawable* graphics, vokRect* rect)
{
    if (!isShowing() || !graphics || !rect || !isPaintEnabled() || getWidth() == 0 || getHeight() == 0)
        return;
    vokDrawable& g = *graphics;
    g.setFont(g.getDefaultFontName(), kFontSize, 1, 0, 0);
    g.fillWhite(rect);
    vokRect area(rect->x + 10, rect->y + 10, rect->width - 20, rect->height - 20);

    int labelWidth = g.getTextWidth(u" Year: ") + 6;
    int yearWidth = g.getTextWidth(u" 9999 ") + 6;
    int monthWidth = (area.width - yearWidth - labelWidth) / 12;
    int lineHeight = g.getTextHeight(u"M") + 6;
    int dayWidth = (area.width - 10) / kCellsPerLine;
    // Integer division leaves up to 20 spare pixels, and half of them go before the first column.
    // With an area 500 wide, 490 / 21 gives cells of 23, 7 pixels remain and the offset is 3.
    int dayOffset = ((area.width - 10) - kCellsPerLine * dayWidth) / 2;
    int firstWeekday = getFirstWeekdayOfMonth(m_year, m_month, 1);
    int dayCount = getDaysInMonth(m_year, m_month);
    int selectedDay = dayOfShownMonth(m_year, m_month, m_day);

    vokRect yearLine(area.x + 5, area.y + 5, area.width - 10, lineHeight);
    vokRect weekdayLine(area.x, yearLine.getBottom() + 2, yearLine.getRight() - area.x + 1, lineHeight);
    vokRect dayLines[2];
    dayLines[0] = vokRect(area.x, weekdayLine.getBottom() + 2, weekdayLine.width, lineHeight);
    dayLines[1] = vokRect(area.x, dayLines[0].getBottom() + 2, weekdayLine.width, lineHeight);

    g.setForegroundColor(vokColor::black());
    vokRect label(area.x, yearLine.y, labelWidth, lineHeight);
    g.drawText(u" Year:", &label, 0, 1, 1);
    vokRect yearBox(area.x + labelWidth, yearLine.y, yearWidth, lineHeight);
    g.setForegroundColor(kSelectedDay);
    g.drawText(fourDigitYear(m_year), &yearBox, 4, 1, 1);
    g.setForegroundColor(vokColor::black());
    g.drawLine(yearBox.getRight(), yearBox.y, yearBox.getRight(), yearBox.getBottom() + 1);

    // The months are set against the right end, so pixels lost in dividing by 12 become a gap
    // after the year and not after December.
    int firstMonthX = yearLine.getRight() - 12 * monthWidth;
    for (int month = 0; month < 12; ++month) {
        // Each button is one pixel wider than its step, so neighbouring buttons share a border
        // column.
        m_monthCells[month] = vokRect(firstMonthX + month * monthWidth, yearLine.y, monthWidth + 1, lineHeight);
        g.drawButton(&m_monthCells[month], calendarMonthName(month), 1, month + 1 == m_month ? 1 : 0, 0, 1,
            vokString(), 0, vokColor::black(), vokColor::white());
    }

    for (int i = 0; i < kDayCells; ++i) {
        const vokRect& line = dayLines[i / kCellsPerLine];
        int column = i % kCellsPerLine;
        vokRect cell = rowCell(line.x + dayOffset, line.y, dayWidth, lineHeight, column, kCellsPerLine, line.getRight());
        // The first column also takes over the offset at the left edge. The width has to grow
        // before x moves, since it is computed from the old x.
        if (column == 0) {
            cell.width += cell.x - area.x;
            cell.x = area.x;
        }
        CStateRect& dayCell = m_dayCells[i];
        dayCell.rect = cell;
        // With firstWeekday 3, cell 3 holds day 1 and cell 33 holds day 31. Even firstWeekday 6
        // with 31 days ends at cell 36, within the 42. A negative firstWeekday leaves the states
        // at 0, so no day can be pressed.
        int day = i - firstWeekday + 1;
        dayCell.state = firstWeekday >= 0 && day >= 1 && day <= dayCount ? 1 : 0;
        bool selected = firstWeekday >= 0 && day == selectedDay;
        if (dayCell.state) {
            vokString number;
            number.format(u"%02d", day);
            g.setForegroundColor(selected ? kSelectedDay : vokColor::black());
            g.drawText(translate(number), &dayCell.rect, 4, 1, 1);
        }
        if (selected)
            g.draw3DFrame(&dayCell.rect, 0);
    }

    g.setForegroundColor(vokColor::black());
    for (int column = 0; column < kCellsPerLine; ++column) {
        // The names borrow x and width from the first line of day cells, so this loop must follow
        // the one that fills them.
        vokRect name(m_dayCells[column].rect.x, weekdayLine.y, m_dayCells[column].rect.width, lineHeight);
        g.drawText(translate(calendarWeekdayName(column % 7)), &name, 4, 1, 1);
    }
    g.drawRect(&weekdayLine);
    g.drawSunkenBorder(rect);
    g.drawGreyRect(rect);
}

void vokHorizontalCalendar::repaint()
{
    repaintWidget(*this);
}

void vokHorizontalCalendar::paint()
{
    if (isShowing())
        repaint();
}

// The old text has to be read before the fields change. A month press passes m_day on unchanged,
// so a stored 31 remains stored while a shorter month is shown.
void vokHorizontalCalendar::changeDate(int month, int day)
{
    vokString oldText;
    vokString newText;
    getSelectedDate(oldText);
    m_month = month;
    m_day = day;
    repaint();
    getSelectedDate(newText);
    sendDateChange(*this, oldText, newText);
}

void vokHorizontalCalendar::mousePressed(MouseEvent& event)
{
    requestFocus();
    for (int month = 0; month < 12; ++month) {
        if (m_monthCells[month].contains(event.x, event.y)) {
            changeDate(month + 1, m_day);
            return;
        }
    }
    // The first cell with a number is day 1, so the day follows from the distance to it: with day
    // 1 in cell 3, a press on cell 10 gives day 8. Blank cells are skipped and a press on them
    // changes nothing.
    int firstDayCell = -1;
    for (int i = 0; i < kDayCells; ++i) {
        if (!m_dayCells[i].state)
            continue;
        if (firstDayCell < 0)
            firstDayCell = i;
        if (m_dayCells[i].rect.contains(event.x, event.y)) {
            changeDate(m_month, i - firstDayCell + 1);
            return;
        }
    }
}

void vokHorizontalCalendar::mouseDoubleClicked(MouseEvent&)
{
    requestFocus();
}

void vokHorizontalCalendar::charTyped(KeyEvent& event)
{
    if (typeYearDigit(m_year, event.key))
        repaint();
}

void vokHorizontalCalendar::deleteKeyPressed(KeyEvent&)
{
    m_year = 0;
    repaint();
}

void vokHorizontalCalendar::backspaceKeyPressed(KeyEvent&)
{
    if (dropYearDigit(m_year))
        repaint();
}
