#pragma once

// One business day's fuel sales as the station records them: per pump the gallons and dollars
// of the four grades (table fuel_sales, one row per pump), the day's propane (propane_sales)
// and the day's stick readings (stickreading). Every figure is the text that was entered;
// readers turn it into a number, an empty text counting as 0.

#include "framework/vokString.h"

#include <array>
#include <vector>

class vokDatabase;

// The grades of the pump figures, in the order of the figures.
enum class FuelGrade {
    Regular,
    Plus,
    Super,
    Diesel,
};
constexpr int kFuelGradeCount = 4;

// A pump's eight figures: for each grade in order its gallons, then its dollars.
constexpr int kPumpFigureCount = 8;
using PumpFigures = std::array<vokString, kPumpFigureCount>;

// The field of the entry grid that shows a figure.
const char16_t* pumpFigureField(int figure);
inline int gallonsFigure(FuelGrade grade) { return static_cast<int>(grade) * 2; }
inline int dollarsFigure(FuelGrade grade) { return static_cast<int>(grade) * 2 + 1; }

struct PumpSales {
    vokString pumpNumber;
    PumpFigures figures;
};

struct FuelSalesDay {
    // The fuel_sales rows: as read, in the order the database delivers them; to write, one per
    // pump in the order of the entry grid.
    std::vector<PumpSales> pumps;
    bool hasPropane { false }; // a propane_sales row was read
    vokString propaneGallons;
    vokString propaneDollars;
    bool hasStickReading { false }; // a stickreading row was read
    std::array<vokString, kFuelGradeCount> stickReadings; // gallons in the tanks per grade
};

// The gallons and dollars a day's pumps sold per grade.
struct FuelGradeTotals {
    std::array<double, kFuelGradeCount> gallons {};
    std::array<double, kFuelGradeCount> dollars {};
};

// The station's pump numbers in the order of fuelpumps; false when the table cannot be read.
bool readPumpNumbers(vokDatabase* database, std::vector<vokString>& pumpNumbers);

// The date's stored rows: every fuel_sales row, and the first propane_sales and stickreading
// rows. A table that cannot be read leaves its part empty.
void readFuelSalesDay(vokDatabase* database, const vokString& date, FuelSalesDay& day);

// Writes the day: the date's fuel_sales rows are reused in the order the database delivers
// them, rows added or the surplus removed until there is one per pump, each stamped with the
// employee number; the first propane_sales and stickreading rows of the date are rewritten or
// added. All three tables form one unit (see DocumentSave). False on failure, with the
// database's error; a day without pumps cannot be written.
bool writeFuelSalesDay(vokDatabase* database, const vokString& date, const vokString& employeeNumber,
    const FuelSalesDay& day);

FuelGradeTotals computeFuelGradeTotals(const FuelSalesDay& day);
