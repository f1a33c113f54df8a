/*
 * Turns 100-nanosecond tick counts into UTC calendar fields, and UTC calendar fields into the
 * process's local time. The first works by integer arithmetic through a day number counted from
 * 1970-01-01; the second builds the same kind of day number, makes a time_t of it and leaves the
 * zone rules to localtime_r. Both entry points finish their checks before the first write, so a
 * failed call leaves the output as it was.
 */
#include "platform/FileTimes.h"

#include "platform/Errors.h"
#include "platform/FilesInternal.h"

#include <cstdint>
#include <ctime>

namespace plat {

namespace {

constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600LL;

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    // Years run from March here, which puts the leap day last: 2000-02-29 counts as year 1999,
    // dayOfYear 365.
    year -= month <= 2;
    std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    auto yearOfEra = static_cast<unsigned>(year - era * 400);
    // The -3 converts to unsigned and the sum wraps back into range: March gives 0, February 11.
    unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

void civilFromDays(std::int64_t days, std::int64_t& year, unsigned& month, unsigned& day)
{
    days += 719468;
    // Division truncates towards zero, so a negative number is first shifted to round down;
    // dayOfEra then stays within 0 to 146096.
    std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    year = static_cast<std::int64_t>(yearOfEra) + era * 400;
    unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    year += month <= 2;
}

bool isValid(const SYSTEMTIME& time)
{
    static constexpr unsigned kDays[] = { 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    // The month is checked before it indexes kDays. February may have 29 days here; the leap test
    // below then refuses 1900-02-29 and accepts 2000-02-29.
    if (time.wYear < 1601 || time.wMonth < 1 || time.wMonth > 12 || time.wDay < 1
        || time.wDay > kDays[time.wMonth - 1] || time.wHour > 23 || time.wMinute > 59 || time.wSecond > 59
        || time.wMilliseconds > 999)
        return false;
    bool leap = (time.wYear % 4 == 0 && time.wYear % 100 != 0) || time.wYear % 400 == 0;
    return !(time.wMonth == 2 && time.wDay == 29 && !leap);
}

}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime)
{
    if (!fileTime || !systemTime)
        return failWith(ERROR_INVALID_PARAMETER);
    std::uint64_t ticks = (static_cast<std::uint64_t>(fileTime->dwHighDateTime) << 32) | fileTime->dwLowDateTime;
    if (ticks >> 63)
        return failWith(ERROR_INVALID_PARAMETER);
    auto seconds = static_cast<std::int64_t>(ticks / 10000000) - kSecondsFrom1601To1970;
    auto milliseconds = static_cast<WORD>((ticks / 10000) % 1000);
    // Rounds down for times before 1970: second -1 is day -1 with secondOfDay 86399, not day 0
    // with a negative time.
    std::int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    std::int64_t secondOfDay = seconds - days * 86400;
    std::int64_t year = 0;
    unsigned month = 0, day = 0;
    civilFromDays(days, year, month, day);
    // Counts just below 2^63 still reach year 30828, past the last year a SYSTEMTIME may hold.
    if (year > 30827)
        return failWith(ERROR_INVALID_PARAMETER);
    systemTime->wYear = static_cast<WORD>(year);
    systemTime->wMonth = static_cast<WORD>(month);
    systemTime->wDay = static_cast<WORD>(day);
    // 1970-01-01 was a Thursday.
    systemTime->wDayOfWeek = static_cast<WORD>(((days % 7) + 11) % 7);
    systemTime->wHour = static_cast<WORD>(secondOfDay / 3600);
    systemTime->wMinute = static_cast<WORD>((secondOfDay / 60) % 60);
    systemTime->wSecond = static_cast<WORD>(secondOfDay % 60);
    systemTime->wMilliseconds = milliseconds;
    return TRUE;
}

BOOL SystemTimeToTzSpecificLocalTime(const TIME_ZONE_INFORMATION* timeZone, const SYSTEMTIME* universalTime,
    SYSTEMTIME* localTime)
{
    if (timeZone || !universalTime || !localTime || !isValid(*universalTime))
        return failWith(ERROR_INVALID_PARAMETER);
    std::int64_t days = daysFromCivil(universalTime->wYear, universalTime->wMonth, universalTime->wDay);
    auto seconds = static_cast<std::time_t>(
        days * 86400 + universalTime->wHour * 3600 + universalTime->wMinute * 60 + universalTime->wSecond);
    std::tm local {};
    if (!localtime_r(&seconds, &local))
        return failWith(ERROR_INVALID_PARAMETER);
    localTime->wYear = static_cast<WORD>(local.tm_year + 1900);
    localTime->wMonth = static_cast<WORD>(local.tm_mon + 1);
    localTime->wDay = static_cast<WORD>(local.tm_mday);
    localTime->wDayOfWeek = static_cast<WORD>(local.tm_wday);
    localTime->wHour = static_cast<WORD>(local.tm_hour);
    localTime->wMinute = static_cast<WORD>(local.tm_min);
    localTime->wSecond = static_cast<WORD>(local.tm_sec);
    // time_t counts whole seconds, so the milliseconds are carried over from the input.
    localTime->wMilliseconds = universalTime->wMilliseconds;
    return TRUE;
}

}
