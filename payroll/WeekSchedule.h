#pragma once

// An employee's standing week of working hours and its row of table employee_schedule (one text
// column per weekday, 96 quarter hours each).

#include "framework/vokString.h"

#include <array>
#include <string>

class Status;
class vokDatabase;

constexpr int kScheduleDayCount = 7;

// One employee's standing week, Monday first: each day 96 characters, 'Y' for a quarter hour
// worked and 'N' for one not worked (character k begins k x 15 minutes after midnight).
struct WeekSchedule {
    std::array<std::string, kScheduleDayCount> days;
    WeekSchedule();
};

enum class ScheduleRead {
    Found, // the employee's row was read
    Missing, // the employee has no row: the week is empty
    Failed, // the table could not be read: the week is empty
};

// The stored text of a day as 96 quarter hours: 'Y' (or 'y') counts as worked, any other
// character and any quarter hour beyond a short text as not worked; characters past 96 are
// dropped.
std::string scheduleDayText(const vokString& stored);

// The quarter hours of a span from start to end time: first is the one that begins at the start,
// last the one that ends at the end. False when the span holds no whole quarter hour of the day.
bool scheduleSpan(int startHour, int startMinute, int endHour, int endMinute, int& first, int& last);

// Marks quarter hours first to last of the day as worked. A shift of the day that holds the first
// or the last of them is replaced as a whole, shifts inside the span merge into it and shifts
// elsewhere stay. The day is left as it was when the span lies outside it.
void markScheduleSpan(std::string& day, int first, int last);

// The week of the employee as stored.
ScheduleRead readEmployeeWeek(vokDatabase* database, int employeeNumber, WeekSchedule& week);

// Writes the whole week into the employee's row, adding the row when there is none; a failure
// tells the database's error.
[[nodiscard]] Status writeEmployeeWeek(vokDatabase* database, int employeeNumber, const WeekSchedule& week);
