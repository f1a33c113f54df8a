#pragma once

// The short/over of one business day: what the station should hold (fuel sales with propane,
// store sales by item and by department, less paid-outs and price adjustments), what it counted
// (the day's asset rows), and have minus should-have. Only reads.

#include "framework/Status.h"
#include "framework/vokString.h"

#include <vector>

// One line of the department part of the should-have list: "0" keys the collecting line.
struct ShortOverLine {
    vokString key;
    vokString description;
    double amount { 0.0 };
};

// A line as the lists show it: the amount is already the text shown.
struct ShortOverListLine {
    vokString description;
    vokString amount;
};

struct ShortOverResult {
    vokString date;
    std::vector<ShortOverListLine> shouldHaveLines;
    std::vector<ShortOverListLine> actuallyHaveLines;
    double shouldHave { 0.0 };
    double have { 0.0 };
    double shortOver { 0.0 };
};

// A failure with the database's error text when a table could not be read; the result is then
// not one to show.
[[nodiscard]] Status computeShortOverFigures(const vokString& date, ShortOverResult& result);

// The figures as the panel shows them: two decimals.
vokString formatShortOverFigure(double value);
