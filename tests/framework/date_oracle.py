#!/usr/bin/env python3
"""Checks the date helpers' answers, written by DateHelpersTest, against Python's calendar.

Lines of the answer file:
  Y year leap                          isLeapYear
  M year month days                    getDaysInMonth
  V year month day valid valid8 valid10 make
                                       isValidDate, isValidDateText on YYYYMMDD and
                                       MM/DD/YYYY, makeDateText
  D yyyymmdd daynumber weekday first next previous
                                       getDayNumber, the weekday derived from it,
                                       getFirstWeekdayOfMonth, getNextDay, getPreviousDay
Every day from 1900-01-01 to 2100-12-31 must have its D line.
"""

import calendar
import datetime
import sys

JDN_OFFSET = 1721425  # date.toordinal() + JDN_OFFSET is the Julian Day Number


def text(d):
    return "%04d%02d%02d" % (d.year, d.month, d.day)


def valid(year, month, day):
    if year < 1900 or not 1 <= month <= 12:
        return False
    return 1 <= day <= calendar.monthrange(year, month)[1]


def make(year, month, day):
    if not 1 <= month <= 12:
        return "19700101"
    day = max(day, 1)
    day = min(day, calendar.monthrange(year, month)[1]) if day > 28 else day
    return "%04d%02d%02d" % (year, month, day)


def sunday_first(d):
    return d.isoweekday() % 7


def main(path):
    errors = []
    seen_days = set()
    with open(path, encoding="ascii") as answers:
        for number, line in enumerate(answers, 1):
            fields = line.split()
            kind, values = fields[0], fields[1:]

            def expect(what, got, wanted):
                if str(got) != str(wanted):
                    errors.append("line %d %s: %s gave %s, expected %s" % (number, line.strip(), what, got, wanted))

            if kind == "Y":
                year = int(values[0])
                expect("isLeapYear", values[1], int(calendar.isleap(year)))
            elif kind == "M":
                year, month = int(values[0]), int(values[1])
                days = calendar.monthrange(year, month)[1] if 1 <= month <= 12 else 0
                expect("getDaysInMonth", values[2], days)
            elif kind == "V":
                year, month, day = (int(v) for v in values[:3])
                wanted = int(valid(year, month, day))
                expect("isValidDate", values[3], wanted)
                expect("isValidDateText 8", values[4], wanted)
                expect("isValidDateText 10", values[5], wanted)
                expect("makeDateText", values[6], make(year, month, day))
            elif kind == "D":
                try:
                    d = datetime.date(int(values[0][:4]), int(values[0][4:6]), int(values[0][6:]))
                except ValueError:
                    errors.append("line %d: %s is not a date" % (number, values[0]))
                    continue
                seen_days.add(d)
                expect("getDayNumber", values[1], d.toordinal() + JDN_OFFSET)
                expect("weekday", values[2], sunday_first(d))
                expect("getFirstWeekdayOfMonth", values[3], sunday_first(d.replace(day=1)))
                expect("getNextDay", values[4], text(d + datetime.timedelta(days=1)))
                expect("getPreviousDay", values[5], text(d - datetime.timedelta(days=1)))
            else:
                errors.append("line %d: unknown kind %r" % (number, kind))

    first, last = datetime.date(1900, 1, 1), datetime.date(2100, 12, 31)
    missing = (last - first).days + 1 - len([d for d in seen_days if first <= d <= last])
    if missing:
        errors.append("%d days between %s and %s have no answer" % (missing, first, last))

    for error in errors[:30]:
        print(error)
    print("date oracle: %d days checked, %d mismatches" % (len(seen_days), len(errors)))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
