#pragma once

// What the three calendars share: their month and weekday names, the year typed with digit
// keys, the year header between two arrow buttons, and the event that reports a changed date.

#include "framework/vokColor.h"
#include "framework/vokString.h"

class vokComponent;
class vokDrawable;
class vokRect;

// "Jan" .. "Dec" for 0 .. 11 and "Sun" .. "Sat" for 0 .. 6, untranslated.
const char16_t* calendarMonthName(int month);
const char16_t* calendarWeekdayName(int weekday);

// A digit appended while the year is below 1000; true when the year changed.
[[nodiscard]] bool typeYearDigit(int& year, int key);
// The last digit dropped while the year is above 0; true when the year changed.
[[nodiscard]] bool dropYearDigit(int& year);

// The last year a calendar steps to: a later one would not fit the four digits of a date text.
constexpr int kLastCalendarYear = 9999;

// The day (1 .. 31) as the shown month has it: a day past the month's end, kept from a longer
// month, is the month's last day.
int dayOfShownMonth(int year, int month, int day);

// The year with at least four digits.
vokString fourDigitYear(int year);

// The header: filled with fill, outlined in grey, the year centred across it, and the two arrow
// buttons at its ends, whose rectangles go to previousYear and nextYear.
void drawYearHeader(vokDrawable& graphics, vokRect& header, int year, vokColor fill, vokRect& previousYear,
    vokRect& nextYear);

// The cell of an even row of cells: each cellWidth + 1 wide from left, the last one reaching
// areaRight.
vokRect rowCell(int left, int y, int cellWidth, int height, int index, int count, int areaRight);

// A SelectionEvent with the component's id as both ids and the two date texts.
void sendDateChange(vokComponent& component, const vokString& oldText, const vokString& newText);
