/*
 * Helpers shared by the calendar widgets for names, year typing, day limits, header drawing, cell
 * geometry and the change event. They keep no changing state of their own: the year and the arrow
 * rectangles belong to the caller and are updated through references. drawYearHeader takes its
 * text from fourDigitYear; the others work independently.
 */
#include "widgets/CalendarParts.h"

#include "framework/DateHelpers.h"
#include "framework/vokComponent.h"
#include "framework/vokDrawable.h"
#include "framework/vokRect.h"

namespace {

constexpr const char16_t* kMonthNames[12] = {
    u"Jan",
    u"Feb",
    u"Mar",
    u"Apr",
    u"May",
    u"Jun",
    u"Jul",
    u"Aug",
    u"Sep",
    u"Oct",
    u"Nov",
    u"Dec",
};

constexpr const char16_t* kWeekdayNames[7] = { u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat" };

const vokColor kHeaderOutline(158, 158, 158);

}

const char16_t* calendarMonthName(int month)
{
    // An index outside 0 .. 11 gives an empty text, not a null pointer.
    return month >= 0 && month < 12 ? kMonthNames[month] : u"";
}

const char16_t* calendarWeekdayName(int weekday)
{
    return weekday >= 0 && weekday < 7 ? kWeekdayNames[weekday] : u"";
}

bool typeYearDigit(int& year, int key)
{
    // A year of up to three digits can still grow: 202 and '4' give 2024, which takes no more, so
    // the result stays within 9999.
    if (key < u'0' || key > u'9' || year >= 1000)
        return false;
    year = year * 10 + (key - u'0');
    return true;
}

bool dropYearDigit(int& year)
{
    if (year <= 0)
        return false;
    year /= 10;
    return true;
}

int dayOfShownMonth(int year, int month, int day)
{
    // A day count of 0 or less leaves the day as it is; with 30 days, 31 becomes 30.
    int days = getDaysInMonth(year, month);
    return days > 0 && day > days ? days : day;
}

vokString fourDigitYear(int year)
{
    vokString text;
    text.format(u"%04d", year);
    return text;
}

void drawYearHeader(vokDrawable& graphics, vokRect& header, int year, vokColor fill, vokRect& previousYear,
    vokRect& nextYear)
{
    previousYear = vokRect(header.x + 1, header.y + 1, 25, 25);
    nextYear = vokRect(header.getRight() - 25, header.y + 1, 25, 25);
    // The fill comes first, as it would cover the outline, the year and the arrows.
    graphics.setBackgroundColor(fill);
    graphics.fillRect(&header);
    graphics.setForegroundColor(kHeaderOutline);
    graphics.drawRect(&header);
    graphics.setForegroundColor(vokColor::black());
    graphics.drawText(fourDigitYear(year), &header, 4, 1, 1);
    graphics.drawLeftArrowButton(&previousYear, 1, 0);
    graphics.drawRightArrowButton(&nextYear, 1, 0);
}

vokRect rowCell(int left, int y, int cellWidth, int height, int index, int count, int areaRight)
{
    // Neighbours overlap by one pixel and so share a border line. The last cell takes up the
    // remainder: left 0, cellWidth 14, count 7 and areaRight 100 put cell 6 at x 84 with width 17,
    // ending at 100.
    int x = left + index * cellWidth;
    int width = index == count - 1 ? areaRight - x + 1 : cellWidth + 1;
    return vokRect(x, y, width, height);
}

void sendDateChange(vokComponent& component, const vokString& oldText, const vokString& newText)
{
    SelectionEvent event;
    event.sourceId = component.getId();
    event.secondId = component.getId();
    event.oldText = oldText;
    event.newText = newText;
    component.fireSelectionEvent(event);
}
