/*
 * Converts an employee's week between database text and fixed-length days of quarter hours, and
 * edits shifts within a day. scheduleSpan turns clock times into the first and last index that
 * markScheduleSpan takes. scheduleDayText brings any text to full length in 'Y' and 'N', and both
 * the read and the write pass through it, so neither side depends on the other's text being well
 * formed.
 */
#include "payroll/WeekSchedule.h"

#include "common/DatabaseErrorText.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokDatabase.h"
#include "widgets/vokSchedule.h"

namespace {

constexpr char16_t kScheduleTable[] = u"employee_schedule";
constexpr char16_t kNumberColumn[] = u"identityemployeeno";
constexpr int kQuarterHours = vokSchedule::kSlotCount;

// The day's column, Monday first.
const char16_t* const kDayColumns[kScheduleDayCount] = {
    u"monhours",
    u"tuehours",
    u"wedhours",
    u"thuhours",
    u"frihours",
    u"sathours",
    u"sunhours",
};

vokString toText(const std::string& day)
{
    return vokString::fromUtf8(day);
}

bool worked(char quarter)
{
    return quarter == 'Y';
}

}

// Days start at full length because markScheduleSpan ignores a day of any other size.
WeekSchedule::WeekSchedule()
{
    days.fill(std::string(kQuarterHours, 'N'));
}

std::string scheduleDayText(const vokString& stored)
{
    std::string day(kQuarterHours, 'N');
    for (int quarter = 0; quarter < kQuarterHours && quarter < stored.length(); ++quarter) {
        char16_t character = stored.charAt(quarter);
        if (character == u'Y' || character == u'y')
            day[static_cast<std::size_t>(quarter)] = 'Y';
    }
    return day;
}

// 09:00 to 17:00 gives first 36 and last 17 * 4 - 1 = 67, which is 32 quarters. An end of 24:00
// gives 95 and is accepted; an end of 00:00 gives -1 and is refused. Both outputs are set even
// when the answer is false.
bool scheduleSpan(int startHour, int startMinute, int endHour, int endMinute, int& first, int& last)
{
    first = startHour * 4 + startMinute / 15;
    last = endHour * 4 + endMinute / 15 - 1;
    return first >= 0 && last < kQuarterHours && first <= last;
}

void markScheduleSpan(std::string& day, int first, int last)
{
    if (day.size() != static_cast<std::size_t>(kQuarterHours) || first < 0 || last >= kQuarterHours || first > last)
        return;
    // Both ends are looked at before anything changes, so that a span of one quarter hour
    // replaces the whole shift around it.
    const bool lastInShift = worked(day[static_cast<std::size_t>(last)]);
    const bool firstInShift = worked(day[static_cast<std::size_t>(first)]);
    // With 08:00 to 12:00 worked (32 to 47), marking 40 to 55 clears 39 down to 32 and leaves only
    // 10:00 to 14:00. Marking just 40 clears 40 to 47 here and 39 to 32 below, then sets 40 again.
    if (lastInShift)
        for (int quarter = last; quarter < kQuarterHours && worked(day[static_cast<std::size_t>(quarter)]); ++quarter)
            day[static_cast<std::size_t>(quarter)] = 'N';
    if (firstInShift)
        for (int quarter = first - 1; quarter >= 0 && worked(day[static_cast<std::size_t>(quarter)]); --quarter)
            day[static_cast<std::size_t>(quarter)] = 'N';
    for (int quarter = first; quarter <= last; ++quarter)
        day[static_cast<std::size_t>(quarter)] = 'Y';
}

ScheduleRead readEmployeeWeek(vokDatabase* database, int employeeNumber, WeekSchedule& week)
{
    // Reset before anything can fail, so no earlier employee's hours remain on a Missing or Failed
    // answer.
    week = WeekSchedule();
    if (!database)
        return ScheduleRead::Failed;
    ScopedRecordset recordset(database);
    if (!recordset.addFilter(kNumberColumn, u"=", vokString(employeeNumber), ScopedRecordset::Compare::AsNumber)
        || !recordset.open(kScheduleTable))
        return ScheduleRead::Failed;
    if (!recordset.moveFirst())
        return ScheduleRead::Missing;
    for (int day = 0; day < kScheduleDayCount; ++day)
        week.days[static_cast<std::size_t>(day)] = scheduleDayText(recordset.field(kDayColumns[day]));
    return ScheduleRead::Found;
}

Status writeEmployeeWeek(vokDatabase* database, int employeeNumber, const WeekSchedule& week)
{
    if (!database)
        return Status::failure(u"No database is open.");
    const vokString number(employeeNumber);
    ScopedRecordset recordset(database);
    Status status;
    // A row is added only when the open succeeded and found none; after a failure, status stops
    // each later step.
    if ((status = recordset.addFilter(kNumberColumn, u"=", number, ScopedRecordset::Compare::AsNumber))
        && (status = recordset.open(kScheduleTable)) && !recordset.moveFirst())
        status = recordset.addRow();
    // The description is emptied on every write, also in an existing row.
    if (status && (status = recordset.setField(kNumberColumn, number)))
        status = recordset.setField(u"description", vokString());
    // Passing the day through scheduleDayText pads or cuts it, so the column always gets the full
    // length.
    for (int day = 0; day < kScheduleDayCount && status; ++day)
        status = recordset.setField(kDayColumns[day], toText(scheduleDayText(toText(week.days[static_cast<std::size_t>(day)]))));
    if (status && (status = recordset.update()))
        return status;
    // Reached only with a failed status, as success has returned above.
    return withDatabaseText(status, database);
}
