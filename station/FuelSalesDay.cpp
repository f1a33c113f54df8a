/*
 * Reads and writes one day of fuel sales across fuel_sales, propane_sales and stickreading, and
 * adds up the pumps' figures per grade. Figures travel as texts between FuelSalesDay and the
 * columns; only the totals turn them into numbers. Writing stages three recordsets, reusing the
 * rows stored for the date, then updates them and commits within one DocumentSave. Reading shows a
 * table that failed or had no row only by an unset flag or an empty pump list.
 */
#include "station/FuelSalesDay.h"

#include "station/DateRow.h"
#include "station/StationInternal.h"

#include <iterator>
#include <utility>

namespace {

// Gallons and dollars alternate by grade, as gallonsFigure and dollarsFigure expect: Super is
// grade 2, so its gallons stand at 4 and its dollars at 5. kFigureFields follows the same order,
// and the two must change together.
constexpr const char16_t* kFigureColumns[kPumpFigureCount] = {
    u"regulargallonssold",
    u"regulardollarssold",
    u"plusgallonssold",
    u"plusdollarssold",
    u"supergallonssold",
    u"superdollarssold",
    u"dieselgallonssold",
    u"dieseldollarssold",
};

constexpr const char16_t* kFigureFields[kPumpFigureCount] = {
    u"regularGallonsSold",
    u"regularDollarsSold",
    u"plusGallonsSold",
    u"plusDollarsSold",
    u"superGallonsSold",
    u"superDollarsSold",
    u"dieselGallonsSold",
    u"dieselDollarsSold",
};

constexpr const char16_t* kStickColumns[kFuelGradeCount] = {
    u"regularstickreading",
    u"plusstickreading",
    u"superstickreading",
    u"dieselstickreading",
};

bool openDate(ScopedRecordset& rows, const char16_t* table, const vokString& date)
{
    return rows.addFilter(u"sdate", u"=", date) && rows.open(table);
}

// Makes the date's first row current, adding it when the date has none.
bool firstOrNewRow(ScopedRecordset& rows)
{
    return rows.moveFirst() || rows.addRow();
}

// Reuses the date's pump rows: as many as there are pumps, in the order delivered.
bool stagePumpRows(ScopedRecordset& sales, const vokString& date, const vokString& employeeNumber,
    const FuelSalesDay& day)
{
    int stored = 0;
    if (!openDate(sales, u"fuel_sales", date) || !sales.rowCount(stored))
        return false;
    int wanted = static_cast<int>(day.pumps.size());
    // With 3 rows stored and 5 pumps two rows are added; with 5 stored and 3 pumps the set is
    // trimmed to 3. Once the counts match, rows are overwritten by position, whatever pump they
    // held before.
    for (int row = stored; row < wanted; ++row) {
        if (!sales.addRow())
            return false;
    }
    if (wanted < stored && !sales.trimToSize(wanted))
        return false;
    // Without pumps there is no row to move to, so the day is refused here.
    if (!sales.moveFirst())
        return false;
    for (int row = 0; row < wanted; ++row) {
        const PumpSales& pump = day.pumps[static_cast<std::size_t>(row)];
        bool written = sales.setField(u"sdate", date) && sales.setField(u"identityemployeeno", employeeNumber)
            && sales.setField(u"pumpnumber", pump.pumpNumber);
        for (int figure = 0; written && figure < kPumpFigureCount; ++figure)
            written = sales.setField(kFigureColumns[figure], pump.figures[static_cast<std::size_t>(figure)]).ok();
        if (!written)
            return false;
        // The last row has no next one.
        if (row + 1 < wanted && !sales.moveNext())
            return false;
    }
    return true;
}

bool stagePropaneRow(ScopedRecordset& propane, const vokString& date, const FuelSalesDay& day)
{
    // The date is set on a reused row as well, because a row just added does not have it yet.
    return openDate(propane, u"propane_sales", date) && firstOrNewRow(propane) && propane.setField(u"sdate", date)
        && propane.setField(u"gallonssold", day.propaneGallons) && propane.setField(u"dollarssold", day.propaneDollars);
}

bool stageStickRow(ScopedRecordset& stick, const vokString& date, const FuelSalesDay& day)
{
    if (!openDate(stick, u"stickreading", date) || !firstOrNewRow(stick) || !stick.setField(u"sdate", date))
        return false;
    for (int grade = 0; grade < kFuelGradeCount; ++grade) {
        if (!stick.setField(kStickColumns[grade], day.stickReadings[static_cast<std::size_t>(grade)]))
            return false;
    }
    return true;
}

}

const char16_t* pumpFigureField(int figure)
{
    // A number outside 0 to 7 gives an empty text and does not read past the table.
    return figure >= 0 && figure < kPumpFigureCount ? kFigureFields[figure] : u"";
}

bool readPumpNumbers(vokDatabase* database, std::vector<vokString>& pumpNumbers)
{
    pumpNumbers.clear();
    ScopedRecordset pumps(database);
    if (!pumps.open(u"fuelpumps"))
        return false;
    for (bool more = pumps.moveFirst(); more; more = pumps.moveNext()) {
        vokString number;
        // A row whose number cannot be fetched is left out, and the result is still true.
        if (pumps.getField(u"pumpnumber", number))
            pumpNumbers.push_back(number);
    }
    return true;
}

void readFuelSalesDay(vokDatabase* database, const vokString& date, FuelSalesDay& day)
{
    day = FuelSalesDay();
    std::vector<vokString> pumpColumns { u"pumpnumber" };
    pumpColumns.insert(pumpColumns.end(), std::begin(kFigureColumns), std::end(kFigureColumns));
    // A table that cannot be read leaves its part of the day empty.
    readDateRows(database, u"fuel_sales", date, std::move(pumpColumns), [&day](const DateRow& row) {
        PumpSales pump;
        pump.pumpNumber = row[0];
        // Column 0 is the pump number, so figure 0 comes from column 1 and figure 7 from column 8.
        for (int figure = 0; figure < kPumpFigureCount; ++figure)
            pump.figures[static_cast<std::size_t>(figure)] = row[static_cast<std::size_t>(figure) + 1];
        day.pumps.push_back(pump);
    });
    RowsResult propane;
    if (readDateRows(database, u"propane_sales", date, { u"gallonssold", u"dollarssold" }, propane)
        && propane.rows() > 0) {
        // Lets a caller tell a stored row with empty texts from no row.
        day.hasPropane = true;
        day.propaneGallons = propane.text(0, 0);
        day.propaneDollars = propane.text(0, 1);
    }
    RowsResult stick;
    if (readDateRows(database, u"stickreading", date, std::vector<vokString>(std::begin(kStickColumns), std::end(kStickColumns)), stick)
        && stick.rows() > 0) {
        day.hasStickReading = true;
        for (int grade = 0; grade < kFuelGradeCount; ++grade)
            day.stickReadings[static_cast<std::size_t>(grade)] = stick.text(0, static_cast<std::size_t>(grade));
    }
}

bool writeFuelSalesDay(vokDatabase* database, const vokString& date, const vokString& employeeNumber,
    const FuelSalesDay& day)
{
    // Declared before the recordsets, so on every return they are destroyed first and the unit
    // outlives them.
    DocumentSave unit(database);
    if (!unit.begin())
        return false;
    ScopedRecordset sales(database);
    ScopedRecordset propane(database);
    ScopedRecordset stick(database);
    // The three tables are staged before the first update, so a field that cannot be set ends the
    // save before any update is called.
    if (!stagePumpRows(sales, date, employeeNumber, day) || !stagePropaneRow(propane, date, day)
        || !stageStickRow(stick, date, day))
        return false;
    // The commit is reached only after all three updates succeeded.
    return sales.update() && propane.update() && stick.update() && unit.commit();
}

FuelGradeTotals computeFuelGradeTotals(const FuelSalesDay& day)
{
    FuelGradeTotals totals;
    for (const PumpSales& pump : day.pumps) {
        for (int grade = 0; grade < kFuelGradeCount; ++grade) {
            FuelGrade which = static_cast<FuelGrade>(grade);
            // Fractions are kept: pumps with 10.5 and 4.25 gallons give 14.75, where the
            // reconciliation's whole-gallon sums give 14.
            totals.gallons[static_cast<std::size_t>(grade)]
                += pump.figures[static_cast<std::size_t>(gallonsFigure(which))].toDouble();
            totals.dollars[static_cast<std::size_t>(grade)]
                += pump.figures[static_cast<std::size_t>(dollarsFigure(which))].toDouble();
        }
    }
    return totals;
}
