/*
 * Checks the date helpers in two ways: a bulk run writes their answers to a text file that a
 * Python script judges, and the other tests compare single calls with fixed values. Stored dates
 * are eight digits, year first, while displayed dates follow a configurable order of day, month
 * and year. That order and the current time reach the helpers from outside their arguments, so the
 * tests replace them through scoped objects that last for one block. The bulk run needs python3 on
 * the path.
 */
#include "framework/DateHelpers.h"

#include "platform/Clock.h"
#include "support/DateOrderSupport.h"
#include "support/TestSupport.h"
#include "support/TimeSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

std::string utf8(const vokString& text)
{
    return text.toUtf8();
}

using testing_support::localTime;

// Every day from 1900 to 2100, and every year, month and day number around them, checked by
// Python's calendar.
TEST(DateHelpersTest, EveryDayAgreesWithAnIndependentCalendar)
{
    auto path = testing_support::makeTempDir("dates") / "answers.txt";
    {
        // The enclosing block ends the stream before the script starts, so the script reads a
        // flushed and complete file.
        std::ofstream out(path);
        for (int year = 1899; year <= 2101; ++year) {
            out << "Y " << year << ' ' << isLeapYear(static_cast<std::uint16_t>(year)) << '\n';
            // Months 0 and 13 and days 0 and 32 lie just outside the valid ranges, so rejection
            // and clamping are recorded too.
            for (int month = 0; month <= 13; ++month) {
                out << "M " << year << ' ' << month << ' ' << getDaysInMonth(year, month) << '\n';
                for (int day = 0; day <= 32; ++day) {
                    // The same numbers go in as stored and as displayed text, even for impossible
                    // dates: 2009, 2, 31 gives 20090231 and 02/31/2009.
                    vokString stored = vokString().format(u"%04d%02d%02d", year, month, day);
                    vokString shown = vokString().format(u"%02d/%02d/%04d", month, day, year);
                    out << "V " << year << ' ' << month << ' ' << day << ' '
                        << isValidDate(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
                               static_cast<std::uint16_t>(day))
                        << ' ' << isValidDateText(stored) << ' ' << isValidDateText(shown) << ' '
                        << utf8(makeDateText(year, month, day)) << '\n';
                }
            }
        }
        // getNextDay walks the days; the count bounds the walk should it stall.
        int walked = 0;
        // Comparing text orders these dates correctly because each has eight digits with the year
        // first. The walk takes 73414 steps, 201 years of 365 days plus 49 leap days, so the bound
        // of 80000 does not cut it short.
        for (vokString day(u"19000101"); day.compare(u"21010101") < 0 && walked < 80000; getNextDay(day), ++walked) {
            int year = day.mid(0, 4).toInt();
            int month = day.mid(4, 2).toInt();
            int dayOfMonth = day.mid(6, 2).toInt();
            // The step functions change their argument in place, so they work on copies; stepping
            // the loop's own date here would skip days.
            vokString next(day);
            getNextDay(next);
            vokString previous(day);
            getPreviousDay(previous);
            // This call takes month, day, year, unlike its neighbours. Adding 1 to the day number
            // modulo 7 gives the weekday with Sunday as 0: 2451545, 1 January 2000, gives 6, a
            // Saturday.
            int dayNumber = getDayNumber(month, dayOfMonth, year);
            out << "D " << utf8(day) << ' ' << dayNumber << ' ' << (dayNumber + 1) % 7 << ' '
                << getFirstWeekdayOfMonth(year, month, dayOfMonth) << ' ' << utf8(next) << ' ' << utf8(previous)
                << '\n';
        }
    }
    std::string command = "python3 " VOKGAS_SOURCE_DIR "/tests/framework/date_oracle.py '" + path.string() + "'";
    // The result is a wait status, not an exit code, so it must be taken apart with the macros
    // below. A shell that cannot find python3 exits with 127, which fails the test as well.
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), 0) << command;
}

TEST(DateHelpersTest, DayStepsAndDateTexts)
{
    // The rows cross year ends and both ends of February: 2000 is a leap year as it divides by
    // 400, 1900 is not.
    struct Step {
        const char16_t* date;
        const char* next;
        const char* previous;
    } steps[] = {
        { u"20081231", "20090101", "20081230" },
        { u"20080228", "20080229", "20080227" },
        { u"20090228", "20090301", "20090227" },
        { u"20090301", "20090302", "20090228" },
        { u"20080301", "20080302", "20080229" },
        { u"20090101", "20090102", "20081231" },
        { u"19000301", "19000302", "19000228" },
        { u"20000301", "20000302", "20000229" },
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(utf8(s.date));
        vokString next(s.date);
        getNextDay(next);
        EXPECT_EQ(utf8(next), s.next);
        vokString previous(s.date);
        getPreviousDay(previous);
        EXPECT_EQ(utf8(previous), s.previous);
    }

    // A day outside the month is moved to the nearest valid one, so 31 becomes 28 or 29 and 0
    // becomes 1. A month outside 1 to 12 gives 19700101 instead.
    EXPECT_EQ(utf8(makeDateText(2009, 2, 31)), "20090228");
    EXPECT_EQ(utf8(makeDateText(2008, 2, 31)), "20080229");
    EXPECT_EQ(utf8(makeDateText(2009, 6, 0)), "20090601");
    EXPECT_EQ(utf8(makeDateText(2009, 13, 5)), "19700101");
    EXPECT_EQ(utf8(makeDateText(2009, 0, 5)), "19700101");
    // The answer is the weekday of the 1st, not of the day passed: 1 July 2009 was a Wednesday, 3,
    // though the 30th was a Thursday. The day still has to exist, or the answer is -1.
    EXPECT_EQ(getFirstWeekdayOfMonth(2009, 7, 30), 3);
    EXPECT_EQ(getFirstWeekdayOfMonth(2009, 2, 29), -1);
    EXPECT_EQ(getFirstWeekdayOfMonth(2009, 0, 1), -1);
    EXPECT_EQ(getDayNumber(1, 1, 2000), 2451545);
    EXPECT_EQ(getDayNumber(3, 1, 1900), 2415080);
    // Before the Gregorian reform the Julian calendar counts on.
    EXPECT_EQ(getDayNumber(10, 4, 1582) + 1, getDayNumber(10, 15, 1582));

    // Several rejected texts have the right length, so length alone does not decide: 2009-1-1 and
    // "2009 101" both have eight characters.
    struct Text {
        const char16_t* text;
        bool valid;
    } texts[] = {
        { u"02/29/2008", true },
        { u"02/29/2009", false },
        { u"20090100", false },
        { u"18991231", false },
        { u"19000101", true },
        { u"2009-1-1", false },
        { u"12-31-2009", true },
        { u"2009123", false },
        { u"", false },
        { u"2009 101", false },
        { u"20091301", false },
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(utf8(t.text));
        EXPECT_EQ(isValidDateText(vokString(t.text)), t.valid);
    }
    EXPECT_TRUE(isLeapYear(2000));
    EXPECT_FALSE(isLeapYear(1900));
    EXPECT_TRUE(isLeapYear(2008));
    EXPECT_FALSE(isLeapYear(2009));
}

TEST(DateHelpersTest, DisplayDatesFollowTheDatePartOrder)
{
    EXPECT_EQ(utf8(getDateFormatPattern()), "mm/dd/yyyy");
    EXPECT_EQ(utf8(formatDisplayDate(vokString(u"20090730"))), "07/30/2009");
    EXPECT_EQ(utf8(parseDisplayDate(vokString(u"07/30/2009"))), "20090730");
    // Text without the full length, 8 characters stored or 10 displayed, comes back unchanged
    // rather than as an error or an empty text.
    EXPECT_EQ(utf8(formatDisplayDate(vokString())), "");
    EXPECT_EQ(utf8(formatDisplayDate(vokString(u"2009073"))), "2009073");
    EXPECT_EQ(utf8(parseDisplayDate(vokString(u"7/30/2009"))), "7/30/2009");
    {
        ScopedDateOrder order(u"DAY", u"MONTH", u"YEAR");
        EXPECT_EQ(utf8(formatDisplayDate(vokString(u"20090730"))), "30/07/2009");
        EXPECT_EQ(utf8(parseDisplayDate(vokString(u"30/07/2009"))), "20090730");
        EXPECT_EQ(utf8(getDateFormatPattern()), "dd/mm/yyyy");
    }
    {
        ScopedDateOrder order(u"year", u"Month", u"day");
        EXPECT_EQ(utf8(formatDisplayDate(vokString(u"20090730"))), "2009/07/30");
        EXPECT_EQ(utf8(parseDisplayDate(vokString(u"2009/07/30"))), "20090730");
        EXPECT_EQ(utf8(getDateFormatPattern()), "yyyy/mm/dd");
    }
    {
        // Names padded with blanks, as a fixed-width column gives them back.
        ScopedDateOrder order(u"DAY       ", u" MONTH", u"YEAR  ");
        EXPECT_EQ(utf8(formatDisplayDate(vokString(u"20090730"))), "30/07/2009");
        EXPECT_EQ(utf8(parseDisplayDate(vokString(u"30/07/2009"))), "20090730");
    }
    // An order that does not name each part once cannot carry a whole date: month, day, year
    // serves instead.
    const char16_t* damaged[][3] = {
        { u"DAY", u"DAY", u"YEAR" },
        { u"YEAR", u"MONTH", u"YEAR" },
        { u"MONTH", u"DAY", u"WEEK" },
        { u"x", u"y", u"z" },
    };
    for (const auto& parts : damaged) {
        ScopedDateOrder order(parts[0], parts[1], parts[2]);
        SCOPED_TRACE(utf8(vokString(parts[0])) + " " + utf8(vokString(parts[1])) + " " + utf8(vokString(parts[2])));
        EXPECT_EQ(utf8(getDateFormatPattern()), "mm/dd/yyyy");
        EXPECT_EQ(utf8(formatDisplayDate(vokString(u"20090730"))), "07/30/2009");
        EXPECT_EQ(utf8(parseDisplayDate(vokString(u"07/30/2009"))), "20090730");
    }

    // Every order shows and parses back every sample date.
    const char16_t* names[] = { u"YEAR", u"MONTH", u"DAY" };
    // Each row holds indexes into the names: { 1, 2, 0 } is month, day, year, which shows 20090730
    // as 07/30/2009.
    int orders[6][3] = { { 0, 1, 2 }, { 0, 2, 1 }, { 1, 0, 2 }, { 1, 2, 0 }, { 2, 0, 1 }, { 2, 1, 0 } };
    for (const auto& o : orders) {
        ScopedDateOrder order(names[o[0]], names[o[1]], names[o[2]]);
        for (const char16_t* stored : { u"20090730", u"19001231", u"21000101", u"20121005" }) {
            vokString shown = formatDisplayDate(vokString(stored));
            SCOPED_TRACE(utf8(getDateFormatPattern()) + " " + utf8(shown));
            // Without this check, two functions that both returned their input unchanged would
            // pass the round trip.
            ASSERT_EQ(shown.length(), 10);
            EXPECT_EQ(utf8(parseDisplayDate(shown)), utf8(stored));
        }
    }
    // With the scoped orders gone the default is back, so no order leaks into later tests.
    EXPECT_EQ(utf8(getDateFormatPattern()), "mm/dd/yyyy");
}

TEST(DateHelpersTest, TimesAndTimestampsReadTheLocalClock)
{
    // Single-digit parts show the zero padding: 7 milliseconds must appear as 007.
    plat::ScopedClock clock(localTime(2009, 7, 3, 9, 5, 3, 7));
    EXPECT_EQ(utf8(getTodayDate()), "20090703");
    EXPECT_EQ(utf8(getTimeText()), "090503");
    EXPECT_EQ(utf8(getTimeTextWithMilliseconds()), "090503007");
    EXPECT_EQ(utf8(getTimestamp()), "20090703090503");
    EXPECT_EQ(utf8(getTimestampWithMilliseconds()), "20090703090503007");
    clock.setTime(localTime(2010, 12, 31, 23, 59, 59, 45));
    EXPECT_EQ(utf8(getTimeTextWithMilliseconds()), "235959045");
    clock.setTime(localTime(2010, 12, 31, 0, 0, 0, 999));
    EXPECT_EQ(utf8(getTimestampWithMilliseconds()), "20101231000000999");
}

TEST(DateHelpersTest, TimestampAtMidnightComesFromOneReading)
{
    // Each reading of this clock is one millisecond later, crossing midnight after the first.
    std::vector<plat::SYSTEMTIME> readings { localTime(2009, 12, 31, 23, 59, 59, 999), localTime(2010, 1, 1, 0, 0, 0, 0) };
    std::size_t next = 0;
    // The first call gets 23:59:59.999 and later calls stay at midnight. Taking the date from the
    // first reading and the time from the second would give 20091231000000, almost a day early.
    plat::ScopedClock clock([&] { return readings[next < readings.size() - 1 ? next++ : next]; });
    vokString stamp = getTimestamp();
    EXPECT_EQ(utf8(stamp), "20091231235959");
}

}
