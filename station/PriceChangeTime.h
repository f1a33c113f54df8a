#pragma once

// The time of day of a fuel price change, as the grade prices editor takes it from its hour and
// minute fields, and the twenty price columns of table fuel_prices.

#include "framework/vokString.h"

// Five grades, each with a self-service and a full-service price for cash and for credit.
constexpr int kGradePriceCount = 20;

// The fuel_prices column of a price: Regular self cash (0) first, Propane full credit (19) last,
// in the order regular, plus, super, diesel, propane and within a grade self cash, self credit,
// full cash, full credit. Empty for an index out of range.
const char16_t* gradePriceColumn(int price);

struct PriceChangeTime {
    // A time of day other than midnight: hour 0 to 23, minute 0 to 59, not both 0. Empty fields
    // count as 0.
    bool valid { false };
    int hour { 0 };
    int minute { 0 };
    // HHMM, two digits each; empty when the time is not valid.
    vokString text;
};

// The fields are read as whole decimal numbers, as typed: a text that is not a number counts as
// 0, digits after a point are dropped.
PriceChangeTime computePriceChangeTime(const vokString& hourText, const vokString& minuteText);
