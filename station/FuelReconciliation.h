#pragma once

// The gallon figures of a fuel (tank) reconciliation for the four grades, always in the order
// Regular, Plus, Super, Diesel: the inventory carried into a day, the stick reading at a day, the
// gallons sold and purchased over an inclusive range of days, and the share of blended Plus
// sales that came from Regular and Super. All figures are whole gallons; every stored gallon
// text is cut to its whole part row by row, before it is summed.
//
// Every function sets its outputs to 0 before it reads. The get functions and makeFuelReconDayRow
// answer 1, or 0 when one of their queries failed, the database then holding the reason as its
// last error text; the others answer a failure with that reason. The figures of a failed query
// stay 0.

#include "framework/Status.h"
#include "framework/vokString.h"

#include <vector>

enum FuelGrade {
    kRegularGrade,
    kPlusGrade,
    kSuperGrade,
    kDieselGrade,
    kFuelGradeCount,
};

// One grade's figures of a day, as plain decimal texts; a text that is not set stays empty.
struct FuelReconGradeTexts {
    vokString starting;
    vokString sold;
    vokString blendedSold;
    vokString purchased;
    vokString calculatedEnding;
    vokString stickReading;
};

struct FuelReconDayRow {
    FuelReconGradeTexts grades[kFuelGradeCount];
};

// starting + purchased - sold - blended, worked out wider than int so that figures near its
// limits, as damaged rows give, still add up.
long calculatedFuelEnding(int starting, int purchased, int sold, int blended);

int getStartingFuelInventory(vokString date, int& regular, int& plus, int& super, int& diesel);
int getActualEndingFuelInventory(vokString date, int& regular, int& plus, int& super, int& diesel);
int getFuelGallonsSold(vokString startDate, vokString endDate, int& regular, int& plus, int& super, int& diesel,
    int& regularBlended, int& superBlended, int& plusIsBlended);
int getFuelGallonsPurchased(vokString startDate, vokString endDate, int& regular, int& plus, int& super, int& diesel);
int getFuelGallonsSoldOnDate(vokString date, int& regular, int& plus, int& super, int& diesel, int& regularBlended,
    int& superBlended, int& plusIsBlended);
int getFuelGallonsPurchasedOnDate(vokString date, int& regular, int& plus, int& super, int& diesel);
int makeFuelReconDayRow(vokString date, FuelReconDayRow& row);

// The day rows of every day from the first date to the last (eight-digit texts), each equal to
// what makeFuelReconDayRow gives for its day, made from the reading carried into the range, the
// range's readings and the range's sums by date. The dates go with the rows, in order.
[[nodiscard]] Status makeFuelReconDayRows(vokString firstDate, vokString lastDate, std::vector<vokString>& dates,
    std::vector<FuelReconDayRow>& rows);

// The figures of one reconciliation over a range: the starting inventory at the start date, the
// stick reading at the end date, and the sales (with the blended split) and purchases of the range.
struct FuelReconFigures {
    int starting[kFuelGradeCount] {};
    int actualEnding[kFuelGradeCount] {};
    int sold[kFuelGradeCount] {};
    int purchased[kFuelGradeCount] {};
    int regularBlended { 0 };
    int superBlended { 0 };
    int plusIsBlended { 0 };
};

// Reads the four figures in this order: starting inventory, stick reading, sales, purchases.
// The failure's text is the database's when a query failed.
[[nodiscard]] Status readFuelReconFigures(vokString startDate, vokString endDate, FuelReconFigures& figures);

// The grade setup of the first fueltypes row: the starting inventories and the blending of Plus;
// all 0 when there is no row.
struct FuelGradeSetup {
    int starting[kFuelGradeCount] {};
    int plusIsBlended { 0 };
    double lowPercent { 0.0 };
    double highPercent { 0.0 };
};

// A failure with the database's error when fueltypes cannot be read.
[[nodiscard]] Status readFuelGradeSetup(FuelGradeSetup& setup);

// readFuelReconFigures with the grade setup read before, as a run of reports over many periods
// reads it once.
[[nodiscard]] Status readFuelReconFigures(
    vokString startDate, vokString endDate, const FuelGradeSetup& setup, FuelReconFigures& figures);
