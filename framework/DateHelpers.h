#pragma once

// Dates and times as digit texts: stored dates YYYYMMDD, display dates of three parts joined by
// "/" in the general setup's order, times HHMMSS[mmm] and timestamps YYYYMMDDHHMMSS[mmm] from
// the local clock.

#include "framework/vokString.h"
#include "platform/Win32Types.h"

#include <cstdint>
#include <functional>

// Fills the three date-part names ("MONTH", "DAY", "YEAR" in some order). The application
// object installs the general setup's order; until then the order is month, day, year.
using DateFieldOrderSource = std::function<void(vokString& part1, vokString& part2, vokString& part3)>;

// Installs source (an empty one restores month, day, year) and returns the previous source.
DateFieldOrderSource setDateFieldOrderSource(DateFieldOrderSource source);

vokString getTodayDate();
vokString getTimeText();
vokString getTimeTextWithMilliseconds();
vokString getTimestamp();
// The timestamp of a local time read earlier.
vokString getTimestamp(const plat::SYSTEMTIME& time);
vokString getTimestampWithMilliseconds();
vokString getDateFormatPattern();
vokString formatDisplayDate(const vokString& stored);
vokString parseDisplayDate(const vokString& display);
bool isLeapYear(std::uint16_t year);
bool isValidDate(std::uint16_t year, std::uint16_t month, std::uint16_t day);
bool isValidDateText(const vokString& text);
int getDaysInMonth(int year, int month);
int getDayNumber(int month, int day, int year);
int getFirstWeekdayOfMonth(int year, int month, int day);
vokString makeDateText(int year, int month, int day);
void getNextDay(vokString& text);
void getPreviousDay(vokString& text);
