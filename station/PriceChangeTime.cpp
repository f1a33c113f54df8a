#include "station/PriceChangeTime.h"

namespace {

constexpr const char16_t* kPriceColumns[kGradePriceCount] = {
    u"regselfcash",
    u"regselfcredit",
    u"regfullcash",
    u"regfullcredit",
    u"plusselfcash",
    u"plusselfcredit",
    u"plusfullcash",
    u"plusfullcredit",
    u"superselfcash",
    u"superselfcredit",
    u"superfullcash",
    u"superfullcredit",
    u"dieselselfcash",
    u"dieselselfcredit",
    u"dieselfullcash",
    u"dieselfullcredit",
    u"propaneselfcash",
    u"propaneselfcredit",
    u"propanefullcash",
    u"propanefullcredit",
};

}

const char16_t* gradePriceColumn(int price)
{
    return price >= 0 && price < kGradePriceCount ? kPriceColumns[price] : u"";
}

PriceChangeTime computePriceChangeTime(const vokString& hourText, const vokString& minuteText)
{
    PriceChangeTime time;
    time.hour = hourText.toInt();
    time.minute = minuteText.toInt();
    time.valid = !(time.hour == 0 && time.minute == 0) && time.hour >= 0 && time.hour <= 23 && time.minute >= 0
        && time.minute <= 59;
    // Built from the numbers, so that a time has one text whatever was typed ("7", "07", "007"):
    // the time is what tells a date's rows apart.
    if (time.valid)
        time.text.format(u"%02d%02d", time.hour, time.minute);
    return time;
}
