/*
 * Reads the clock through `GetLocalTime` and `ClockReading` and checks both against the C
 * library's time or against a clock the test sets. A `ScopedClock` replaces the source for as long
 * as it lives, and its end brings back the one before, so the tests depend on block scope for what
 * each read sees. Comparisons with real time allow for the moments that pass between two calls.
 * Readings are compared exactly or between two bounds, as single numbers.
 */
#include "platform/Clock.h"
#include "support/TimeSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

namespace {

using testing_support::localTime;

// The two structs count differently: 2009-07 becomes `tm_year` 109 and `tm_mon` 6. Seconds stay
// zero, so the result is the start of the minute. With `tm_isdst` at -1, `mktime` works out
// daylight saving for that date itself.
long long minutesSinceEpoch(const plat::SYSTEMTIME& time)
{
    std::tm local {};
    local.tm_year = time.wYear - 1900;
    local.tm_mon = time.wMonth - 1;
    local.tm_mday = time.wDay;
    local.tm_hour = time.wHour;
    local.tm_min = time.wMinute;
    local.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&local)) / 60;
}

TEST(ClockTest, SystemClockGivesTheLocalTimeWithMilliseconds)
{
    plat::SYSTEMTIME before;
    plat::GetLocalTime(&before);
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    EXPECT_EQ(before.wYear, local.tm_year + 1900);
    EXPECT_LE(before.wMilliseconds, 999);
    // Both sides drop their seconds, so a clock that passes a full minute between the two calls
    // differs by one.
    EXPECT_LE(std::abs(minutesSinceEpoch(before) - static_cast<long long>(now) / 60), 1);
    if (local.tm_mday == before.wDay) {
        EXPECT_EQ(before.wDayOfWeek, local.tm_wday);
    }
    plat::GetLocalTime(nullptr);
}

TEST(ClockTest, ScopedClocksNestAndRestore)
{
    plat::SYSTEMTIME seen;
    {
        plat::ScopedClock fixed(localTime(2009, 7, 30, 9, 5, 3, 7));
        plat::GetLocalTime(&seen);
        EXPECT_EQ(seen.wYear, 2009);
        EXPECT_EQ(seen.wMonth, 7);
        EXPECT_EQ(seen.wDay, 30);
        EXPECT_EQ(seen.wMilliseconds, 7);
        {
            plat::ScopedClock inner(localTime(1999, 12, 31, 23, 59, 59, 999));
            plat::GetLocalTime(&seen);
            EXPECT_EQ(seen.wYear, 1999);
        }
        plat::GetLocalTime(&seen);
        EXPECT_EQ(seen.wYear, 2009);
        fixed.setTime(localTime(2010, 1, 2, 3, 4, 5, 6));
        plat::GetLocalTime(&seen);
        EXPECT_EQ(seen.wYear, 2010);
        EXPECT_EQ(seen.wSecond, 5);
    }
    plat::GetLocalTime(&seen);
    std::time_t now = std::time(nullptr);
    EXPECT_LE(std::abs(minutesSinceEpoch(seen) - static_cast<long long>(now) / 60), 1);
}

// The time as one comparable number: year down to milliseconds.
long long stamp(const plat::SYSTEMTIME& time)
{
    // 2009-07-30 09:05:03.007 gives 20090730090503007. The last factor leaves five digits for
    // seconds and milliseconds, at most 59999, and `100LL` keeps the product out of `int`, which
    // it would overflow.
    return ((((time.wYear * 100LL + time.wMonth) * 100 + time.wDay) * 100 + time.wHour) * 100 + time.wMinute) * 100000
        + time.wSecond * 1000 + time.wMilliseconds;
}

TEST(ClockTest, AReadingGivesTheLocalTimeItWasTakenAt)
{
    std::optional<plat::ClockReading> fixedReading;
    {
        plat::ScopedClock fixed(localTime(2009, 7, 30, 9, 5, 3, 7));
        fixedReading = plat::ClockReading::now();
        fixed.setTime(localTime(2010, 1, 2, 3, 4, 5, 6));
        EXPECT_EQ(stamp(fixedReading->localTime()), stamp(localTime(2009, 7, 30, 9, 5, 3, 7))) << "the clock moved since";
    }
    EXPECT_EQ(stamp(fixedReading->localTime()), stamp(localTime(2009, 7, 30, 9, 5, 3, 7))) << "the clock is gone since";

    plat::SYSTEMTIME before;
    plat::GetLocalTime(&before);
    const plat::ClockReading reading = plat::ClockReading::now();
    plat::SYSTEMTIME after;
    plat::GetLocalTime(&after);
    {
        // A reading that asked the current clock would give 2030 here and, while the real date is
        // earlier, exceed `after`.
        plat::ScopedClock later(localTime(2030, 1, 1, 0, 0, 0, 0));
        EXPECT_LE(stamp(before), stamp(reading.localTime())) << "a reading of the system's clock keeps its own time";
        EXPECT_LE(stamp(reading.localTime()), stamp(after));
    }
}

TEST(ClockTest, OffsetClockShiftsTheSystemTime)
{
    const auto offset = std::chrono::hours(24 * 400);
    plat::ScopedClock shifted { std::chrono::duration_cast<std::chrono::milliseconds>(offset) };
    plat::SYSTEMTIME seen;
    plat::GetLocalTime(&seen);
    std::time_t later = std::time(nullptr) + 24 * 3600 * 400;
    // The bound is an hour and a minute, so local time that shifts by an hour within the 400 days
    // still passes.
    EXPECT_LE(std::abs(minutesSinceEpoch(seen) - static_cast<long long>(later) / 60), 61);
}

}
