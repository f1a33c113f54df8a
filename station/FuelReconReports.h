#pragma once

// The computations of the two fuel reconciliation reports: one grade day by day over a month,
// and the four grades over a range of dates.

#include "framework/vokString.h"
#include "station/FuelReconciliation.h"

#include <vector>

// One day of the monthly reconciliation of a grade; every cell is text.
struct MonthlyFuelReconRow {
    vokString date; // MM/DD/YYYY
    vokString starting;
    vokString sales;
    vokString blendedSales;
    vokString purchases;
    vokString ending;
    vokString actualEnding;
    vokString diff;
    vokString mtdDiff;
};

struct MonthlyFuelRecon {
    vokString grade;
    vokString title; // "LBL_" + grade + "_Grade_Recon_Report"
    std::vector<MonthlyFuelReconRow> rows;
};

// The grade is "Regular", "Plus", "Super" or "Diesel". A failure with its text for an unknown
// grade or a failed query. For Plus while Plus is blended the differences stay empty: there is no
// calculated ending to compare the stick reading with.
[[nodiscard]] Status computeMonthlyFuelRecon(const vokString& grade, int year, int month, MonthlyFuelRecon& result);

// The seven figures of the multi-grade report, each with one cell per grade.
enum MultiGradeRow {
    kStartingGallonsRow,
    kGallonsSoldRow,
    kBlendedGallonsSoldRow,
    kGallonsPurchasedRow,
    kCalculatedEndingRow,
    kStickReadingRow,
    kDiffRow,
    kMultiGradeRowCount,
};

// The row labels, each ending in one blank.
const char16_t* multiGradeRowLabel(int row);

struct MultiGradeFuelRecon {
    vokString cells[kMultiGradeRowCount][kFuelGradeCount]; // empty where a grade has no figure
};

// The cells hold what could be read when a query failed.
[[nodiscard]] Status computeMultiGradeFuelRecon(
    const vokString& startDate, const vokString& endDate, MultiGradeFuelRecon& result);
