#include "framework/DateHelpers.h"

#include "platform/Clock.h"

#include <cmath>
#include <utility>

namespace {

DateFieldOrderSource& installedOrder()
{
    static DateFieldOrderSource s_source;
    return s_source;
}

enum class DatePart {
    Year,
    Month,
    Day,
};

struct DateOrder {
    DatePart parts[3];
};

DatePart partNamed(vokString name)
{
    name.trim();
    if (name.compare(u"YEAR") == 0)
        return DatePart::Year;
    if (name.compare(u"MONTH") == 0)
        return DatePart::Month;
    return DatePart::Day;
}

constexpr DateOrder kMonthDayYear { { DatePart::Month, DatePart::Day, DatePart::Year } };

DateOrder dateOrder()
{
    vokString first(u"MONTH");
    vokString second(u"DAY");
    vokString third(u"YEAR");
    if (const DateFieldOrderSource& source = installedOrder())
        source(first, second, third);
    DateOrder order { { partNamed(first), partNamed(second), partNamed(third) } };
    // An order that names a part twice (a damaged setup row) would drop another part from every
    // date typed or shown: month, day, year serves instead.
    if (order.parts[0] == order.parts[1] || order.parts[0] == order.parts[2] || order.parts[1] == order.parts[2])
        return kMonthDayYear;
    return order;
}

vokString twoDigits(int value)
{
    // The common case without the formatter: the engine asks for the date with every new row.
    if (value >= 0 && value <= 99) {
        const char16_t digits[] = { static_cast<char16_t>(u'0' + value / 10), static_cast<char16_t>(u'0' + value % 10), 0 };
        return vokString(digits);
    }
    return vokString().format(u"%02d", value);
}

vokString dateOf(const plat::SYSTEMTIME& time)
{
    return vokString(static_cast<int>(time.wYear)) + twoDigits(time.wMonth) + twoDigits(time.wDay);
}

vokString timeOf(const plat::SYSTEMTIME& time)
{
    return twoDigits(time.wHour) + twoDigits(time.wMinute) + twoDigits(time.wSecond);
}

vokString millisecondsOf(const plat::SYSTEMTIME& time)
{
    return vokString().format(u"%03d", time.wMilliseconds);
}

plat::SYSTEMTIME now()
{
    plat::SYSTEMTIME time;
    plat::GetLocalTime(&time);
    return time;
}

struct DateNumbers {
    int year;
    int month;
    int day;
};

DateNumbers readStoredDate(const vokString& text)
{
    return DateNumbers { text.mid(0, 4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt() };
}

void writeStoredDate(vokString& text, const DateNumbers& date)
{
    text = vokString(date.year) + twoDigits(date.month) + twoDigits(date.day);
}

// The year, month and day texts in the order's sequence, joined by "/".
vokString joinInOrder(const DateOrder& order, const vokString& year, const vokString& month, const vokString& day)
{
    vokString joined;
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            joined += u'/';
        DatePart part = order.parts[i];
        joined += part == DatePart::Year ? year : part == DatePart::Month ? month
                                                                          : day;
    }
    return joined;
}

bool allDigits(const vokString& text)
{
    for (int i = 0; i < text.length(); ++i) {
        if (!text.isDigitAt(i))
            return false;
    }
    return true;
}

}

DateFieldOrderSource setDateFieldOrderSource(DateFieldOrderSource source)
{
    return std::exchange(installedOrder(), std::move(source));
}

vokString getTodayDate()
{
    return dateOf(now());
}

vokString getTimeText()
{
    return timeOf(now());
}

vokString getTimeTextWithMilliseconds()
{
    plat::SYSTEMTIME time = now();
    return timeOf(time) + millisecondsOf(time);
}

// The date and the time come from one reading of the clock, so that a timestamp taken at
// midnight cannot join one day's date to the next day's time.
vokString getTimestamp()
{
    return getTimestamp(now());
}

vokString getTimestamp(const plat::SYSTEMTIME& time)
{
    return dateOf(time) + timeOf(time);
}

vokString getTimestampWithMilliseconds()
{
    plat::SYSTEMTIME time = now();
    return dateOf(time) + timeOf(time) + millisecondsOf(time);
}

vokString getDateFormatPattern()
{
    return joinInOrder(dateOrder(), u"yyyy", u"mm", u"dd");
}

vokString formatDisplayDate(const vokString& stored)
{
    if (stored.length() != 8)
        return stored;
    return joinInOrder(dateOrder(), stored.mid(0, 4), stored.mid(4, 2), stored.mid(6, 2));
}

vokString parseDisplayDate(const vokString& display)
{
    if (display.length() != 10)
        return display;
    DateOrder order = dateOrder();
    vokString pieces[3]; // year, month, day
    for (int i = 0; i < 3; ++i) {
        DatePart part = order.parts[i];
        vokString piece;
        if (i == 0)
            piece = part == DatePart::Year ? display.mid(0, 4) : display.mid(0, 2);
        else if (i == 1 && part == DatePart::Year)
            piece = display.mid(3, 4);
        else if (i == 1)
            piece = order.parts[0] == DatePart::Year ? display.mid(5, 2) : display.mid(3, 2);
        else
            piece = part == DatePart::Year ? display.right(4) : display.right(2);
        pieces[static_cast<int>(part)] = piece;
    }
    return pieces[0] + pieces[1] + pieces[2];
}

bool isLeapYear(std::uint16_t year)
{
    if (year % 4 != 0)
        return false;
    if (year % 100 != 0)
        return true;
    return year % 400 == 0;
}

bool isValidDate(std::uint16_t year, std::uint16_t month, std::uint16_t day)
{
    if (year < 1900 || month < 1 || month > 12)
        return false;
    return day >= 1 && day <= getDaysInMonth(year, month);
}

bool isValidDateText(const vokString& text)
{
    vokString year, month, day;
    if (text.length() == 8) {
        year = text.mid(0, 4);
        month = text.mid(4, 2);
        day = text.mid(6, 2);
    } else if (text.length() == 10) {
        month = text.mid(0, 2);
        day = text.mid(3, 2);
        year = text.mid(6, 4);
    } else {
        return false;
    }
    if (!allDigits(year) || !allDigits(month) || !allDigits(day))
        return false;
    return isValidDate(static_cast<std::uint16_t>(year.toInt()), static_cast<std::uint16_t>(month.toInt()),
        static_cast<std::uint16_t>(day.toInt()));
}

int getDaysInMonth(int year, int month)
{
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return isLeapYear(static_cast<std::uint16_t>(year)) ? 29 : 28;
    default:
        return 0;
    }
}

int getDayNumber(int month, int day, int year)
{
    double jy = month > 2 ? year : year - 1.0;
    double jm = month > 2 ? month + 1.0 : month + 13.0;
    double jd = std::floor(365.25 * jy) + std::floor(30.6001 * jm) + day + 1720995.0;
    // From 15 October 1582 on, the Gregorian calendar's correction applies.
    if (day + 31.0 * (month + 12.0 * year) >= 588829.0) {
        double ja = std::trunc(jy / 100.0);
        jd += 2.0 - ja + std::trunc(ja / 4.0);
    }
    return static_cast<int>(jd);
}

int getFirstWeekdayOfMonth(int year, int month, int day)
{
    if (month < 1 || month > 12 || day < 1 || day > getDaysInMonth(year, month))
        return -1;
    int weekday = (getDayNumber(month, 1, year) + 1) % 7;
    return weekday < 0 ? weekday + 7 : weekday;
}

vokString makeDateText(int year, int month, int day)
{
    if (month < 1 || month > 12)
        return vokString(u"19700101");
    if (day < 1)
        day = 1;
    if (day > 28 && day > getDaysInMonth(year, month))
        day = getDaysInMonth(year, month);
    return vokString().format(u"%04d%02d%02d", year, month, day);
}

void getNextDay(vokString& text)
{
    DateNumbers date = readStoredDate(text);
    if (++date.day > getDaysInMonth(date.year, date.month)) {
        date.day = 1;
        if (++date.month > 12) {
            date.month = 1;
            ++date.year;
        }
    }
    writeStoredDate(text, date);
}

void getPreviousDay(vokString& text)
{
    DateNumbers date = readStoredDate(text);
    if (date.day >= 2) {
        --date.day;
    } else if (date.month == 1) {
        date = DateNumbers { date.year - 1, 12, 31 };
    } else {
        --date.month;
        date.day = getDaysInMonth(date.year, date.month);
    }
    writeStoredDate(text, date);
}
