#include "station/FuelReconciliation.h"

#include "common/TableResults.h"
#include "framework/DateHelpers.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace {

const char16_t* const kStickColumns[kFuelGradeCount] = {
    u"regularstickreading",
    u"plusstickreading",
    u"superstickreading",
    u"dieselstickreading",
};
const char16_t* const kStartingColumns[kFuelGradeCount] = {
    u"reg_startinginventory",
    u"plus_startinginventory",
    u"super_startinginventory",
    u"diesel_startinginventory",
};
const char16_t* const kSoldColumns[kFuelGradeCount] = {
    u"regulargallonssold",
    u"plusgallonssold",
    u"supergallonssold",
    u"dieselgallonssold",
};
const char16_t* const kPurchasedColumns[kFuelGradeCount] = {
    u"regnetgallons",
    u"plusnetgallons",
    u"supernetgallons",
    u"dieselnetgallons",
};

struct Gallons {
    int grade[kFuelGradeCount] {};
};

struct StickRow {
    std::u16string date;
    Gallons gallons;
};

struct Blending {
    int blended { 0 };
    double lowPercent { 0.0 };
    double highPercent { 0.0 };
};

// Hands a query's failure on as the database's last error text, which the closing of the
// recordset may have replaced.
int answer(bool ok, const vokString& error)
{
    if (!ok)
        if (vokDatabase* database = theApplication.getDatabase())
            database->SetLastError(error);
    return ok ? 1 : 0;
}

void readGrades(ScopedRecordset& query, const char16_t* const columns[kFuelGradeCount], Gallons& gallons)
{
    for (int grade = 0; grade < kFuelGradeCount; ++grade)
        gallons.grade[grade] = query.field(columns[grade]).toInt();
}

std::vector<vokString> gradeColumns(const char16_t* const columns[kFuelGradeCount])
{
    return std::vector<vokString>(columns, columns + kFuelGradeCount);
}

std::vector<ResultFilter> rangeFilters(const vokString& startDate, const vokString& endDate)
{
    return { ResultFilter { u"sdate", u">=", startDate, 0 }, ResultFilter { u"sdate", u"<=", endDate, 0 } };
}

void wholeGallons(const SumsGroup& group, Gallons& gallons)
{
    for (int grade = 0; grade < kFuelGradeCount && grade < static_cast<int>(group.sums.size()); ++grade)
        gallons.grade[grade] = sumAsInt(group.sums[static_cast<std::size_t>(grade)]);
}

// The latest stick reading dated before the date, or at or before it.
bool readStick(const vokString& date, const char16_t* op, Gallons& gallons, bool& found, vokString& error)
{
    gallons = Gallons();
    found = false;
    LastRowRequest request { u"stickreading", { ResultFilter { u"sdate", op, date, 0 } }, u"sdate",
        gradeColumns(kStickColumns) };
    LastRowResult result;
    TableResults results(theApplication.getDatabase());
    if (Status status = results.lastRow(request, result); !status) {
        error = status.text();
        return false;
    }
    found = result.found;
    for (int grade = 0; found && grade < kFuelGradeCount; ++grade)
        gallons.grade[grade] = result.values[static_cast<std::size_t>(grade)].toInt();
    return true;
}

// The grade setup of one computation: read from fueltypes at its first use and kept, so that a
// computation reads the table once however many of its figures need the setup.
class GradeSetupOnce {
public:
    bool get(FuelGradeSetup& setup, vokString& error)
    {
        if (!m_read) {
            m_ok = readFuelGradeSetup(m_setup, m_error) == 1;
            m_read = true;
        }
        setup = m_setup;
        if (!m_ok)
            error = m_error;
        return m_ok;
    }

private:
    bool m_read { false };
    bool m_ok { false };
    FuelGradeSetup m_setup;
    vokString m_error;
};

bool readStartingInventories(GradeSetupOnce& setupOnce, Gallons& gallons, vokString& error)
{
    gallons = Gallons();
    FuelGradeSetup setup;
    if (!setupOnce.get(setup, error))
        return false;
    for (int grade = 0; grade < kFuelGradeCount; ++grade)
        gallons.grade[grade] = setup.starting[grade];
    return true;
}

bool readBlending(GradeSetupOnce& setupOnce, Blending& blending, vokString& error)
{
    blending = Blending();
    FuelGradeSetup setup;
    if (!setupOnce.get(setup, error))
        return false;
    blending = Blending { setup.plusIsBlended, setup.lowPercent, setup.highPercent };
    return true;
}

bool sumRange(const char16_t* table, const char16_t* const columns[kFuelGradeCount], const vokString& startDate,
    const vokString& endDate, Gallons& gallons, vokString& error)
{
    gallons = Gallons();
    SumsRequest request { table, rangeFilters(startDate, endDate), gradeColumns(columns), SumAs::WholeNumber, {} };
    SumsResult result;
    TableResults results(theApplication.getDatabase());
    if (Status status = results.sums(request, result); !status) {
        error = status.text();
        return false;
    }
    if (!result.groups.empty())
        wholeGallons(result.groups.front(), gallons);
    return true;
}

// Truncated toward zero; a share beyond int (a damaged percentage) is kept to its range, and a
// percentage that is not a number gives none.
int blendedShare(double percent, int plusGallons)
{
    double share = percent * plusGallons / 100.0;
    if (std::isnan(share))
        return 0;
    return static_cast<int>(std::clamp(share, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

void fillDayRow(const Gallons& starting, const Gallons& sold, const Gallons& purchased, const Gallons& stick,
    const Blending& blending, FuelReconDayRow& row)
{
    int blended[kFuelGradeCount] {};
    if (blending.blended) {
        blended[kRegularGrade] = blendedShare(blending.lowPercent, sold.grade[kPlusGrade]);
        blended[kSuperGrade] = blendedShare(blending.highPercent, sold.grade[kPlusGrade]);
    }
    auto text = [](long value) { return vokString().setInt(value, -1, u' '); };
    for (int grade = 0; grade < kFuelGradeCount; ++grade) {
        FuelReconGradeTexts& texts = row.grades[grade];
        texts.starting = text(starting.grade[grade]);
        texts.purchased = text(purchased.grade[grade]);
        texts.stickReading = text(stick.grade[grade]);
        bool mixes = grade == kRegularGrade || grade == kSuperGrade;
        if (grade == kPlusGrade && blending.blended) {
            texts.sold = vokString();
            texts.calculatedEnding = vokString();
        } else {
            texts.sold = text(sold.grade[grade]);
            texts.calculatedEnding = text(
                calculatedFuelEnding(starting.grade[grade], purchased.grade[grade], sold.grade[grade], blended[grade]));
        }
        texts.blendedSold = mixes && blending.blended ? text(blended[grade]) : vokString();
    }
}

void copyOut(const Gallons& gallons, int& regular, int& plus, int& super, int& diesel)
{
    regular = gallons.grade[kRegularGrade];
    plus = gallons.grade[kPlusGrade];
    super = gallons.grade[kSuperGrade];
    diesel = gallons.grade[kDieselGrade];
}

bool startingInventory(const vokString& date, GradeSetupOnce& setup, Gallons& gallons, vokString& error)
{
    bool found = false;
    if (!readStick(date, u"<", gallons, found, error))
        return false;
    return found || readStartingInventories(setup, gallons, error);
}

bool gallonsSold(const vokString& startDate, const vokString& endDate, GradeSetupOnce& setup, Gallons& sold,
    Blending& blending, int& regularBlended, int& superBlended, vokString& error)
{
    bool ok = readBlending(setup, blending, error);
    // Unreadable grade setup: Plus counts as not blended, and the sales are still summed.
    vokString salesError;
    if (!sumRange(u"fuel_sales", kSoldColumns, startDate, endDate, sold, salesError)) {
        ok = false;
        error = salesError;
    }
    regularBlended = 0;
    superBlended = 0;
    if (blending.blended) {
        regularBlended = blendedShare(blending.lowPercent, sold.grade[kPlusGrade]);
        superBlended = blendedShare(blending.highPercent, sold.grade[kPlusGrade]);
    }
    return ok;
}

}

long calculatedFuelEnding(int starting, int purchased, int sold, int blended)
{
    return static_cast<long>(starting) + purchased - sold - blended;
}

int getStartingFuelInventory(vokString date, int& regular, int& plus, int& super, int& diesel)
{
    Gallons gallons;
    vokString error;
    GradeSetupOnce setup;
    bool ok = startingInventory(date, setup, gallons, error);
    copyOut(gallons, regular, plus, super, diesel);
    return answer(ok, error);
}

int getActualEndingFuelInventory(vokString date, int& regular, int& plus, int& super, int& diesel)
{
    Gallons gallons;
    bool found = false;
    vokString error;
    bool ok = readStick(date, u"<=", gallons, found, error);
    copyOut(gallons, regular, plus, super, diesel);
    return answer(ok, error);
}

int getFuelGallonsSold(vokString startDate, vokString endDate, int& regular, int& plus, int& super, int& diesel,
    int& regularBlended, int& superBlended, int& plusIsBlended)
{
    Gallons sold;
    Blending blending;
    vokString error;
    GradeSetupOnce setup;
    bool ok = gallonsSold(startDate, endDate, setup, sold, blending, regularBlended, superBlended, error);
    copyOut(sold, regular, plus, super, diesel);
    plusIsBlended = blending.blended;
    return answer(ok, error);
}

int getFuelGallonsPurchased(vokString startDate, vokString endDate, int& regular, int& plus, int& super, int& diesel)
{
    Gallons gallons;
    vokString error;
    bool ok = sumRange(u"fuel_purchases", kPurchasedColumns, startDate, endDate, gallons, error);
    copyOut(gallons, regular, plus, super, diesel);
    return answer(ok, error);
}

int getFuelGallonsSoldOnDate(vokString date, int& regular, int& plus, int& super, int& diesel, int& regularBlended,
    int& superBlended, int& plusIsBlended)
{
    return getFuelGallonsSold(date, date, regular, plus, super, diesel, regularBlended, superBlended, plusIsBlended);
}

int getFuelGallonsPurchasedOnDate(vokString date, int& regular, int& plus, int& super, int& diesel)
{
    return getFuelGallonsPurchased(date, date, regular, plus, super, diesel);
}

int makeFuelReconDayRow(vokString date, FuelReconDayRow& row)
{
    row = FuelReconDayRow();
    Gallons starting;
    Gallons purchased;
    Gallons sold;
    Gallons stick;
    Blending blending;
    int regularBlended = 0;
    int superBlended = 0;
    bool found = false;
    vokString error;
    vokString step;
    bool ok = true;
    auto keep = [&](bool stepOk) {
        if (!stepOk) {
            ok = false;
            error = step;
        }
    };
    GradeSetupOnce setup;
    keep(startingInventory(date, setup, starting, step));
    keep(sumRange(u"fuel_purchases", kPurchasedColumns, date, date, purchased, step));
    keep(gallonsSold(date, date, setup, sold, blending, regularBlended, superBlended, step));
    keep(readStick(date, u"<=", stick, found, step));
    fillDayRow(starting, sold, purchased, stick, blending, row);
    return answer(ok, error);
}

namespace {

struct DayGallons {
    Gallons sold;
    Gallons purchased;
};

// Adds each date's sums of the range to its day; a date outside the day list is not counted.
bool sumByDay(const char16_t* table, const char16_t* const columns[kFuelGradeCount], const vokString& firstDate,
    const vokString& lastDate, const std::vector<vokString>& dates, std::vector<DayGallons>& days,
    Gallons DayGallons::*figure, vokString& error)
{
    SumsRequest request { table, rangeFilters(firstDate, lastDate), gradeColumns(columns), SumAs::WholeNumber, u"sdate" };
    SumsResult result;
    TableResults results(theApplication.getDatabase());
    if (Status status = results.sums(request, result); !status) {
        error = status.text();
        return false;
    }
    for (const SumsGroup& group : result.groups) {
        std::u16string date(group.key.getBuffer());
        auto at = std::lower_bound(dates.begin(), dates.end(), date,
            [](const vokString& day, const std::u16string& value) { return std::u16string(day.getBuffer()) < value; });
        if (at == dates.end() || std::u16string(at->getBuffer()) != date)
            continue;
        Gallons sums;
        wholeGallons(group, sums);
        Gallons& total = days[static_cast<std::size_t>(at - dates.begin())].*figure;
        for (int grade = 0; grade < kFuelGradeCount; ++grade)
            total.grade[grade] += sums.grade[grade];
    }
    return true;
}

// The stick readings of the range, in the order a sort by date gives: equal dates keep the
// database's order, as the per-day reads see them.
bool readSticksOfRange(const vokString& firstDate, const vokString& lastDate, std::vector<StickRow>& sticks,
    vokString& error)
{
    sticks.clear();
    ScopedRecordset query(theApplication.getDatabase());
    Status status;
    if (!(status = query.addFilter(u"sdate", u">=", firstDate))
        || !(status = query.addFilter(u"sdate", u"<=", lastDate)) || !(status = query.open(u"stickreading"))
        || !(status = query.sort(u"sdate"))) {
        error = status.text();
        return false;
    }
    for (bool more = query.moveFirst(); more; more = query.moveNext()) {
        StickRow row { std::u16string(query.field(u"sdate").getBuffer()), Gallons() };
        readGrades(query, kStickColumns, row.gallons);
        sticks.push_back(row);
    }
    return true;
}

}

int makeFuelReconDayRows(vokString firstDate, vokString lastDate, std::vector<vokString>& dates,
    std::vector<FuelReconDayRow>& rows)
{
    dates.clear();
    rows.clear();
    if (firstDate.length() != 8 || lastDate.length() != 8)
        return 1;
    // The day after 99991231 has nine digits, which would order before it as text.
    for (vokString day = firstDate;
         day.length() == 8 && std::u16string(day.getBuffer()) <= std::u16string(lastDate.getBuffer()); getNextDay(day)) {
        dates.push_back(day);
        if (dates.size() > 40000)
            break;
    }

    bool ok = true;
    vokString error;
    vokString step;
    auto keep = [&](bool stepOk) {
        if (!stepOk) {
            ok = false;
            error = step;
        }
    };

    // The reading carried into the range, then the range's own readings: a day's latest reading
    // is the last of the range's up to it, else the carried one.
    Gallons carried;
    bool carriedFound = false;
    std::vector<StickRow> sticks;
    bool sticksRead = readStick(firstDate, u"<", carried, carriedFound, step);
    keep(sticksRead);
    if (sticksRead) {
        sticksRead = readSticksOfRange(firstDate, lastDate, sticks, step);
        keep(sticksRead);
    }
    GradeSetupOnce setup;
    Gallons setupStarting;
    bool setupRead = false;
    Blending blending;
    keep(readBlending(setup, blending, step));

    std::vector<DayGallons> days(dates.size());
    keep(sumByDay(u"fuel_purchases", kPurchasedColumns, firstDate, lastDate, dates, days, &DayGallons::purchased, step));
    keep(sumByDay(u"fuel_sales", kSoldColumns, firstDate, lastDate, dates, days, &DayGallons::sold, step));

    // The sort folds letter case; dates are digits, so the plain order of the texts is the same.
    auto before = [](const StickRow& row, const std::u16string& date) { return row.date < date; };
    auto atOrBefore = [](const std::u16string& date, const StickRow& row) { return date < row.date; };
    rows.resize(dates.size());
    for (std::size_t i = 0; i < dates.size(); ++i) {
        std::u16string date(dates[i].getBuffer());
        Gallons starting;
        Gallons stick;
        if (sticksRead) {
            auto firstNotBefore = std::lower_bound(sticks.begin(), sticks.end(), date, before);
            if (firstNotBefore != sticks.begin()) {
                starting = std::prev(firstNotBefore)->gallons;
            } else if (carriedFound) {
                starting = carried;
            } else {
                if (!setupRead) {
                    keep(readStartingInventories(setup, setupStarting, step));
                    setupRead = true;
                }
                starting = setupStarting;
            }
            auto firstAfter = std::upper_bound(sticks.begin(), sticks.end(), date, atOrBefore);
            if (firstAfter != sticks.begin())
                stick = std::prev(firstAfter)->gallons;
            else if (carriedFound)
                stick = carried;
        }
        fillDayRow(starting, days[i].sold, days[i].purchased, stick, blending, rows[i]);
    }
    return answer(ok, error);
}

int readFuelGradeSetup(FuelGradeSetup& setup, vokString& error)
{
    setup = FuelGradeSetup();
    // The setup is the first row in stored order, as a recordset's first row is.
    enum : std::size_t { kBlended = kFuelGradeCount, kLowPercent, kHighPercent };
    RowsRequest request { u"fueltypes", {}, gradeColumns(kStartingColumns) };
    request.columns.insert(request.columns.end(), { u"plus_is_blended", u"plus_lowgradepercent", u"plus_highgradepercent" });
    RowsResult rows;
    TableResults results(theApplication.getDatabase());
    if (Status status = results.rows(request, rows); !status) {
        error = status.text();
        return 0;
    }
    if (rows.rows() > 0) {
        for (int grade = 0; grade < kFuelGradeCount; ++grade)
            setup.starting[grade] = rows.text(0, static_cast<std::size_t>(grade)).toInt();
        setup.plusIsBlended = rows.text(0, kBlended).equals(u"Y") ? 1 : 0;
        setup.lowPercent = rows.text(0, kLowPercent).toDouble();
        setup.highPercent = rows.text(0, kHighPercent).toDouble();
    }
    return 1;
}

namespace {

// The figures with the grade setup given, or read between the stick readings and the sums.
int fuelReconFigures(const vokString& startDate, const vokString& endDate, const FuelGradeSetup* given,
    FuelReconFigures& figures, vokString& error)
{
    figures = FuelReconFigures();
    error = vokString();
    bool ok = true;
    vokString step;
    auto keep = [&](bool stepOk) {
        if (!stepOk) {
            ok = false;
            error = step;
        }
    };
    // The reading carried into the start and the reading at the end.
    Gallons carried;
    Gallons stick;
    bool carriedFound = false;
    bool stickFound = false;
    bool sticksRead = readStick(startDate, u"<", carried, carriedFound, step);
    keep(sticksRead);
    if (sticksRead) {
        sticksRead = readStick(endDate, u"<=", stick, stickFound, step);
        keep(sticksRead);
    }
    // The grade setup once: its starting inventories and the blending of Plus.
    FuelGradeSetup setup;
    if (given)
        setup = *given;
    else
        keep(readFuelGradeSetup(setup, step) == 1);
    Gallons setupStarting;
    for (int grade = 0; grade < kFuelGradeCount; ++grade)
        setupStarting.grade[grade] = setup.starting[grade];
    Blending blending { setup.plusIsBlended, setup.lowPercent, setup.highPercent };
    Gallons starting;
    if (sticksRead)
        starting = carriedFound ? carried : setupStarting;
    else
        stick = Gallons();
    Gallons sold;
    Gallons purchased;
    keep(sumRange(u"fuel_sales", kSoldColumns, startDate, endDate, sold, step));
    keep(sumRange(u"fuel_purchases", kPurchasedColumns, startDate, endDate, purchased, step));
    if (blending.blended) {
        figures.regularBlended = blendedShare(blending.lowPercent, sold.grade[kPlusGrade]);
        figures.superBlended = blendedShare(blending.highPercent, sold.grade[kPlusGrade]);
    }
    for (int grade = 0; grade < kFuelGradeCount; ++grade) {
        figures.starting[grade] = starting.grade[grade];
        figures.actualEnding[grade] = stick.grade[grade];
        figures.sold[grade] = sold.grade[grade];
        figures.purchased[grade] = purchased.grade[grade];
    }
    figures.plusIsBlended = blending.blended;
    return ok ? 1 : 0;
}

}

int readFuelReconFigures(vokString startDate, vokString endDate, FuelReconFigures& figures, vokString& error)
{
    return fuelReconFigures(startDate, endDate, nullptr, figures, error);
}

int readFuelReconFigures(vokString startDate, vokString endDate, const FuelGradeSetup& setup, FuelReconFigures& figures,
    vokString& error)
{
    return fuelReconFigures(startDate, endDate, &setup, figures, error);
}
