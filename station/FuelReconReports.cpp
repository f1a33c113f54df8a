/*
 * Turns fuel reconciliation figures into the text cells of two reports. The monthly one takes
 * ready-made day rows for one grade and adds daily and running differences; the multi-grade one
 * reads the figures of a date range and computes each ending itself. In both, a difference is the
 * stick reading minus the calculated ending, so a negative one means less fuel than calculated.
 */
#include "station/FuelReconReports.h"

#include "framework/DateHelpers.h"

#include <cstdlib>

namespace {

// The position of a name is the grade index used in the day rows and figures, so the order must
// match theirs.
const char16_t* const kGradeNames[kFuelGradeCount] = { u"Regular", u"Plus", u"Super", u"Diesel" };

// In the order of MultiGradeRow, whose values index this array.
const char16_t* const kRowLabels[kMultiGradeRowCount] = {
    u"Starting Gallons ",
    u"Gallons Sold ",
    u"Blended Gallons Sold ",
    u"Gallons Purchased ",
    u"Calculated Ending ",
    u"Stick Reading ",
    u"DIFF +/- ",
};

// The figure of a day row's text, which may lie beyond int (an ending of damaged figures).
long wholeGallons(const vokString& text)
{
    // Reads leading digits only: "12.7" gives 12 and an empty text 0. A figure beyond long is held
    // at its limit.
    return std::strtol(text.toUtf8().c_str(), nullptr, 10);
}

int gradeIndex(const vokString& grade)
{
    for (int i = 0; i < kFuelGradeCount; ++i)
        if (grade.compare(kGradeNames[i]) == 0)
            return i;
    return -1;
}

}

const char16_t* multiGradeRowLabel(int row)
{
    return row >= 0 && row < kMultiGradeRowCount ? kRowLabels[row] : u"";
}

Status computeMonthlyFuelRecon(const vokString& grade, int year, int month, MonthlyFuelRecon& result)
{
    result = MonthlyFuelRecon();
    int index = gradeIndex(grade);
    if (index < 0)
        return Status::failure(u"Please select a fuel grade first!");
    // The checks come before any query; the grade is tested first, so its message wins when both
    // are wrong.
    if (month < 1 || month > 12 || year < 1 || year > 9999)
        return Status::failure(u"Invalid month.");
    result.grade = kGradeNames[index];
    result.title = vokString(u"LBL_") + result.grade + u"_Grade_Recon_Report";
    std::vector<vokString> dates;
    std::vector<FuelReconDayRow> days;
    // The range ends at day 31 in every month. When the query fails, grade and title stay filled
    // while the rows are empty.
    if (Status status = makeFuelReconDayRows(makeDateText(year, month, 1), makeDateText(year, month, 31), dates, days);
        !status) {
        result.rows.clear();
        return status;
    }
    long mtd = 0;
    for (std::size_t i = 0; i < dates.size(); ++i) {
        // dates and days run in parallel: entry i of both is the same day.
        const FuelReconGradeTexts& texts = days[i].grades[index];
        const vokString& date = dates[i];
        MonthlyFuelReconRow row;
        // The date text is YYYYMMDD: 20240305 becomes 03/05/2024.
        row.date = date.mid(4, 2) + u"/" + date.mid(6, 2) + u"/" + date.left(4);
        row.starting = texts.starting;
        row.sales = texts.sold;
        row.blendedSales = texts.blendedSold;
        row.purchases = texts.purchased;
        row.ending = texts.calculatedEnding;
        row.actualEnding = texts.stickReading;
        // A day without a calculated ending keeps both difference cells empty and leaves the
        // running sum as it was.
        if (texts.calculatedEnding.length() > 0) {
            long diff = wholeGallons(texts.stickReading) - wholeGallons(texts.calculatedEnding);
            // Differences of -50 and then +20 show month-to-date values of -50 and -30.
            mtd += diff;
            row.diff = vokString(diff);
            row.mtdDiff = vokString(mtd);
        }
        result.rows.push_back(row);
    }
    return Status();
}

Status computeMultiGradeFuelRecon(const vokString& startDate, const vokString& endDate, MultiGradeFuelRecon& result)
{
    result = MultiGradeFuelRecon();
    FuelReconFigures figures;
    // The status is kept for the end rather than tested here, so the cells are filled even after a
    // failure.
    Status status = readFuelReconFigures(startDate, endDate, figures);
    for (int grade = 0; grade < kFuelGradeCount; ++grade) {
        // Only Regular and Super are drawn on for blending; the other grades enter the ending with
        // 0 and their blended cell stays empty.
        int blended = grade == kRegularGrade ? figures.regularBlended : grade == kSuperGrade ? figures.superBlended
                                                                                             : 0;
        long ending = calculatedFuelEnding(figures.starting[grade], figures.purchased[grade], figures.sold[grade], blended);
        auto& cells = result.cells;
        cells[kStartingGallonsRow][grade] = vokString(figures.starting[grade]);
        cells[kGallonsSoldRow][grade] = vokString(figures.sold[grade]);
        if (grade == kRegularGrade || grade == kSuperGrade)
            cells[kBlendedGallonsSoldRow][grade] = vokString(blended);
        cells[kGallonsPurchasedRow][grade] = vokString(figures.purchased[grade]);
        cells[kCalculatedEndingRow][grade] = vokString(ending);
        cells[kStickReadingRow][grade] = vokString(figures.actualEnding[grade]);
        // A stick reading of 4800 against an ending of 5000 gives -200.
        cells[kDiffRow][grade] = vokString(static_cast<long>(figures.actualEnding[grade]) - ending);
    }
    return status;
}
