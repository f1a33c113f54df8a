// Arbitrary text through the date helpers, in each order of the date parts: display dates
// parsed and formatted, stored dates checked and stepped a day either way. Valid dates make
// the round trips exactly.

#include "FuzzSupport.h"

#include "framework/DateHelpers.h"

#include <array>

using fuzz_support::check;

namespace {

struct Order {
    const char16_t* parts[3];
};

constexpr std::array<Order, 3> kOrders { {
    { { u"MONTH", u"DAY", u"YEAR" } },
    { { u"DAY", u"MONTH", u"YEAR" } },
    { { u"YEAR", u"MONTH", u"DAY" } },
} };

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte picks the order of the parts, so an empty input has none to pick; a single
    // byte goes on with an empty text.
    if (size == 0)
        return 0;
    // The remainder keeps the index inside the table: a first byte of 4 gives 4 % 3 = 1, day
    // before month.
    const Order& order = kOrders[data[0] % kOrders.size()];
    // The setter returns the source it replaces, which is put back before the final return so that
    // this input's order does not carry over to the next.
    DateFieldOrderSource previous = setDateFieldOrderSource([&](vokString& a, vokString& b, vokString& c) {
        a = order.parts[0];
        b = order.parts[1];
        c = order.parts[2];
    });
    vokString text = fuzz_support::utf16Text(data + 1, size - 1);

    vokString parsed = parseDisplayDate(text);
    vokString formatted = formatDisplayDate(text);
    (void)isValidDateText(parsed);
    (void)isValidDateText(formatted);
    // Only a valid stored date, year then month then day in eight characters, has a known answer
    // to compare with.
    if (text.length() == 8 && isValidDateText(text)) {
        check(parseDisplayDate(formatDisplayDate(text)).equals(text), "a stored date survives display");
        int year = text.mid(0, 4).toInt();
        // At the upper bound, 99981231 steps to 99990101 and back, so the year keeps its four
        // digits.
        if (year >= 1901 && year <= 9998) {
            vokString day = text;
            getNextDay(day);
            check(isValidDateText(day), "the next day is a date");
            getPreviousDay(day);
            check(day.equals(text), "the day before the next day is the day");
            check(makeDateText(year, text.mid(4, 2).toInt(), text.mid(6, 2).toInt()).equals(text),
                "a date made of its own numbers is itself");
        }
    }
    // Here the text may be no date at all, so the steps only have to return and their results go
    // unchecked.
    vokString stepped = text;
    getNextDay(stepped);
    getPreviousDay(stepped);
    (void)getFirstWeekdayOfMonth(text.mid(0, 4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
    (void)getDayNumber(text.mid(4, 2).toInt(), text.mid(6, 2).toInt(), text.mid(0, 4).toInt());
    (void)setDateFieldOrderSource(previous);
    return 0;
}
