/*
 * Turns stored stick readings, sales, purchases and the grade setup into gallon figures per grade,
 * for one day, a range, or the days of a range. A starting inventory is the latest reading dated
 * before the day; the setup's inventories serve only when there is no such reading. Helpers fill
 * Gallons values indexed by grade, which the public functions copy out as ints, texts or arrays. A
 * failed query does not stop the independent ones after it: LatestFailure remembers it and its
 * figures stay 0. The day-by-day version queries whole ranges and searches them in memory, so its
 * dates and readings must be in ascending order.
 */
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

// The four column tables are indexed by FuelGrade, so their order must stay Regular, Plus, Super,
// Diesel; a swapped entry would book one grade's gallons under another without any error.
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

// The date is kept as text so that the binary searches in makeFuelReconDayRows can compare it with
// a day directly.
struct StickRow {
    std::u16string date;
    Gallons gallons;
};

struct Blending {
    int blended { 0 };
    double lowPercent { 0.0 };
    double highPercent { 0.0 };
};

// 1 or 0, handing a query's failure on as the database's last error text, which the closing of
// the recordset may have replaced.
int answer(const Status& status)
{
    // Without a database only the error text is lost; the caller still gets 0.
    if (!status)
        if (vokDatabase* database = theApplication.getDatabase())
            database->SetLastError(status.text());
    return status ? 1 : 0;
}

// Keeps the failure of the latest step that failed; the steps after a failure still run.
class LatestFailure {
public:
    // A later success leaves an earlier failure in place, and a later failure replaces it: if the
    // purchases fail and the sales then succeed, status() still gives the purchases' failure.
    void keep(const Status& step)
    {
        if (!step)
            m_status = step;
    }
    const Status& status() const { return m_status; }

private:
    Status m_status;
};

void readGrades(ScopedRecordset& query, const char16_t* const columns[kFuelGradeCount], Gallons& gallons)
{
    for (int grade = 0; grade < kFuelGradeCount; ++grade)
        gallons.grade[grade] = query.field(columns[grade]).toInt();
}

std::vector<vokString> gradeColumns(const char16_t* const columns[kFuelGradeCount])
{
    return std::vector<vokString>(columns, columns + kFuelGradeCount);
}

// Both ends are inclusive, so passing the same date twice selects that single day, which is how
// the one-day functions get their sums.
std::vector<ResultFilter> rangeFilters(const vokString& startDate, const vokString& endDate)
{
    return { ResultFilter { u"sdate", u">=", startDate, 0 }, ResultFilter { u"sdate", u"<=", endDate, 0 } };
}

// Takes the sums by position, relying on the request having listed its columns in grade order. The
// size check leaves a grade without a sum at the value it had.
void wholeGallons(const SumsGroup& group, Gallons& gallons)
{
    for (int grade = 0; grade < kFuelGradeCount && grade < static_cast<int>(group.sums.size()); ++grade)
        gallons.grade[grade] = sumAsInt(group.sums[static_cast<std::size_t>(grade)]);
}

// The latest stick reading dated before the date, or at or before it.
Status readStick(const vokString& date, const char16_t* op, Gallons& gallons, bool& found)
{
    // Cleared before the query, so that a failure or an empty result gives zeros and not the
    // caller's earlier figures.
    gallons = Gallons();
    found = false;
    LastRowRequest request { u"stickreading", { ResultFilter { u"sdate", op, date, 0 } }, u"sdate",
        gradeColumns(kStickColumns) };
    LastRowResult result;
    TableResults results(theApplication.getDatabase());
    if (Status status = results.lastRow(request, result); !status)
        return status;
    // Having no reading is a success with found false, which lets callers tell it from a reading
    // of 0 gallons and fall back to the grade setup.
    found = result.found;
    for (int grade = 0; found && grade < kFuelGradeCount; ++grade)
        gallons.grade[grade] = result.values[static_cast<std::size_t>(grade)].toInt();
    return Status();
}

// The grade setup of one computation: read from fueltypes at its first use and kept, so that a
// computation reads the table once however many of its figures need the setup.
class GradeSetupOnce {
public:
    Status get(FuelGradeSetup& setup)
    {
        // A failed read counts as read too: later calls return the same status and the zeroed
        // setup without querying again.
        if (!m_read) {
            m_status = readFuelGradeSetup(m_setup);
            m_read = true;
        }
        setup = m_setup;
        return m_status;
    }

private:
    bool m_read { false };
    Status m_status;
    FuelGradeSetup m_setup;
};

Status readStartingInventories(GradeSetupOnce& setupOnce, Gallons& gallons)
{
    gallons = Gallons();
    FuelGradeSetup setup;
    if (Status status = setupOnce.get(setup); !status)
        return status;
    for (int grade = 0; grade < kFuelGradeCount; ++grade)
        gallons.grade[grade] = setup.starting[grade];
    return Status();
}

Status readBlending(GradeSetupOnce& setupOnce, Blending& blending)
{
    blending = Blending();
    FuelGradeSetup setup;
    if (Status status = setupOnce.get(setup); !status)
        return status;
    blending = Blending { setup.plusIsBlended, setup.lowPercent, setup.highPercent };
    return Status();
}

Status sumRange(const char16_t* table, const char16_t* const columns[kFuelGradeCount], const vokString& startDate,
    const vokString& endDate, Gallons& gallons)
{
    gallons = Gallons();
    // The empty last member names no group column, so the range is summed as a whole; sumByDay
    // passes sdate in that place.
    SumsRequest request { table, rangeFilters(startDate, endDate), gradeColumns(columns), SumAs::WholeNumber, {} };
    SumsResult result;
    TableResults results(theApplication.getDatabase());
    if (Status status = results.sums(request, result); !status)
        return status;
    // Without a group the gallons stay 0, and that is a success.
    if (!result.groups.empty())
        wholeGallons(result.groups.front(), gallons);
    return Status();
}

// Truncated toward zero; a share beyond int (a damaged percentage) is kept to its range, and a
// percentage that is not a number gives none.
int blendedShare(double percent, int plusGallons)
{
    // The percentage is a double, so the product is formed in floating point and cannot overflow
    // int: 40.0 percent of 1001 gallons is 400.4, returned as 400.
    double share = percent * plusGallons / 100.0;
    // Tested first because the clamp would let a NaN through to the cast; an infinite percentage
    // of 0 gallons gives one.
    if (std::isnan(share))
        return 0;
    // The clamp has to come before the cast, since converting a double outside int's range is
    // undefined behaviour.
    return static_cast<int>(std::clamp(share, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// With blending on, Plus sales are charged to Regular and Super, so the sold and calculated ending
// texts of Plus stay empty while its other figures are still shown. For 1000 Plus gallons at 40
// and 60 percent, Regular loses 400 and Super 600 on top of their own sales.
void fillDayRow(const Gallons& starting, const Gallons& sold, const Gallons& purchased, const Gallons& stick,
    const Blending& blending, FuelReconDayRow& row)
{
    // The entries of Plus and Diesel stay 0, so one formula serves every grade that gets a
    // calculated ending.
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
        // With blending on, a share of 0 is written as a number; an empty text means that the
        // grade has no share at all.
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

Status startingInventory(const vokString& date, GradeSetupOnce& setup, Gallons& gallons)
{
    bool found = false;
    // Strictly before the date: a reading taken on the day itself counts for that day's end, not
    // for its start.
    Status status = readStick(date, u"<", gallons, found);
    // A failure returns here as well, so the setup's inventories stand in only for a reading that
    // does not exist, not for one that could not be read.
    if (!status || found)
        return status;
    return readStartingInventories(setup, gallons);
}

Status gallonsSold(const vokString& startDate, const vokString& endDate, GradeSetupOnce& setup, Gallons& sold,
    Blending& blending, int& regularBlended, int& superBlended)
{
    LatestFailure failure;
    failure.keep(readBlending(setup, blending));
    // Unreadable grade setup: Plus counts as not blended, and the sales are still summed.
    failure.keep(sumRange(u"fuel_sales", kSoldColumns, startDate, endDate, sold));
    regularBlended = 0;
    superBlended = 0;
    // The shares are cut once, from the Plus total of the range, so the shares of single days can
    // add up to less: 50 percent of 3 gallons is 1 on each of two days, but 50 percent of the 6
    // together is 3.
    if (blending.blended) {
        regularBlended = blendedShare(blending.lowPercent, sold.grade[kPlusGrade]);
        superBlended = blendedShare(blending.highPercent, sold.grade[kPlusGrade]);
    }
    return failure.status();
}

}

long calculatedFuelEnding(int starting, int purchased, int sold, int blended)
{
    // The cast comes first so that the whole sum is worked out in long: 5000 + 2000 - 1200 - 400
    // gives 5400. A negative result is passed on as it is.
    return static_cast<long>(starting) + purchased - sold - blended;
}

int getStartingFuelInventory(vokString date, int& regular, int& plus, int& super, int& diesel)
{
    Gallons gallons;
    GradeSetupOnce setup;
    Status status = startingInventory(date, setup, gallons);
    // Copied before the status is looked at, so the outputs are set on a failure too.
    copyOut(gallons, regular, plus, super, diesel);
    return answer(status);
}

int getActualEndingFuelInventory(vokString date, int& regular, int& plus, int& super, int& diesel)
{
    Gallons gallons;
    bool found = false;
    // found is not handed on: a date with no reading at or before it gives zeros and the answer 1.
    Status status = readStick(date, u"<=", gallons, found);
    copyOut(gallons, regular, plus, super, diesel);
    return answer(status);
}

int getFuelGallonsSold(vokString startDate, vokString endDate, int& regular, int& plus, int& super, int& diesel,
    int& regularBlended, int& superBlended, int& plusIsBlended)
{
    Gallons sold;
    Blending blending;
    GradeSetupOnce setup;
    Status status = gallonsSold(startDate, endDate, setup, sold, blending, regularBlended, superBlended);
    copyOut(sold, regular, plus, super, diesel);
    // Has to follow gallonsSold, which fills blending; it is 0 when the setup could not be read.
    plusIsBlended = blending.blended;
    return answer(status);
}

int getFuelGallonsPurchased(vokString startDate, vokString endDate, int& regular, int& plus, int& super, int& diesel)
{
    Gallons gallons;
    Status status = sumRange(u"fuel_purchases", kPurchasedColumns, startDate, endDate, gallons);
    copyOut(gallons, regular, plus, super, diesel);
    return answer(status);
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
    LatestFailure failure;
    // Shared by the starting inventory and the blending, so fueltypes is queried at most once for
    // the row.
    GradeSetupOnce setup;
    // The four steps do not rely on each other's success. One failure is enough for the answer 0,
    // while the row is still filled from the figures that could be read.
    failure.keep(startingInventory(date, setup, starting));
    failure.keep(sumRange(u"fuel_purchases", kPurchasedColumns, date, date, purchased));
    failure.keep(gallonsSold(date, date, setup, sold, blending, regularBlended, superBlended));
    failure.keep(readStick(date, u"<=", stick, found));
    fillDayRow(starting, sold, purchased, stick, blending, row);
    return answer(failure.status());
}

namespace {

struct DayGallons {
    Gallons sold;
    Gallons purchased;
};

// Adds each date's sums of the range to its day; a date outside the day list is not counted.
Status sumByDay(const char16_t* table, const char16_t* const columns[kFuelGradeCount], const vokString& firstDate,
    const vokString& lastDate, const std::vector<vokString>& dates, std::vector<DayGallons>& days,
    Gallons DayGallons::*figure)
{
    SumsRequest request { table, rangeFilters(firstDate, lastDate), gradeColumns(columns), SumAs::WholeNumber, u"sdate" };
    SumsResult result;
    TableResults results(theApplication.getDatabase());
    if (Status status = results.sums(request, result); !status)
        return status;
    for (const SumsGroup& group : result.groups) {
        std::u16string date(group.key.getBuffer());
        // The search needs dates in ascending order, and the position found there is also the
        // index into days. It gives the first day not before the group's date, which may be a
        // later day, hence the equality test that follows.
        auto at = std::lower_bound(dates.begin(), dates.end(), date,
            [](const vokString& day, const std::u16string& value) { return std::u16string(day.getBuffer()) < value; });
        if (at == dates.end() || std::u16string(at->getBuffer()) != date)
            continue;
        Gallons sums;
        wholeGallons(group, sums);
        // The member pointer picks sold or purchased, so both tables go through the same code;
        // days must already be as long as dates.
        Gallons& total = days[static_cast<std::size_t>(at - dates.begin())].*figure;
        // Added and not assigned, so groups whose keys lead to the same day would all count.
        for (int grade = 0; grade < kFuelGradeCount; ++grade)
            total.grade[grade] += sums.grade[grade];
    }
    return Status();
}

// The stick readings of the range, in the order a sort by date gives: equal dates keep the
// database's order, as the per-day reads see them.
Status readSticksOfRange(const vokString& firstDate, const vokString& lastDate, std::vector<StickRow>& sticks)
{
    sticks.clear();
    ScopedRecordset query(theApplication.getDatabase());
    Status status;
    // The chain stops at the first step that fails, and status then holds that step's failure for
    // the return.
    if (!(status = query.addFilter(u"sdate", u">=", firstDate))
        || !(status = query.addFilter(u"sdate", u"<=", lastDate)) || !(status = query.open(u"stickreading"))
        || !(status = query.sort(u"sdate")))
        return status;
    for (bool more = query.moveFirst(); more; more = query.moveNext()) {
        StickRow row { std::u16string(query.field(u"sdate").getBuffer()), Gallons() };
        readGrades(query, kStickColumns, row.gallons);
        sticks.push_back(row);
    }
    return Status();
}

}

Status makeFuelReconDayRows(vokString firstDate, vokString lastDate, std::vector<vokString>& dates,
    std::vector<FuelReconDayRow>& rows)
{
    dates.clear();
    rows.clear();
    // A date of another length gives no rows and a success. With eight digits on both sides,
    // comparing the texts gives calendar order, which the loop below depends on.
    if (firstDate.length() != 8 || lastDate.length() != 8)
        return Status();
    // The day after 99991231 has nine digits, which would order before it as text.
    for (vokString day = firstDate;
         day.length() == 8 && std::u16string(day.getBuffer()) <= std::u16string(lastDate.getBuffer()); getNextDay(day)) {
        dates.push_back(day);
        // Bounds the work for a far-off last date. The size is tested after the push, so the list
        // can reach 40001 days; sums for dates after its end are then passed over by sumByDay.
        if (dates.size() > 40000)
            break;
    }

    LatestFailure failure;

    // The reading carried into the range, then the range's own readings: a day's latest reading
    // is the last of the range's up to it, else the carried one.
    Gallons carried;
    bool carriedFound = false;
    std::vector<StickRow> sticks;
    Status sticksRead = readStick(firstDate, u"<", carried, carriedFound);
    failure.keep(sticksRead);
    // The range's readings are read only if the carried one could be. After either failure
    // sticksRead is false, and the starting and stick figures of every day stay 0.
    if (sticksRead) {
        sticksRead = readSticksOfRange(firstDate, lastDate, sticks);
        failure.keep(sticksRead);
    }
    GradeSetupOnce setup;
    Gallons setupStarting;
    bool setupRead = false;
    Blending blending;
    failure.keep(readBlending(setup, blending));

    // Sized before the sums are read, because sumByDay writes by index; entry i belongs to
    // dates[i].
    std::vector<DayGallons> days(dates.size());
    failure.keep(sumByDay(u"fuel_purchases", kPurchasedColumns, firstDate, lastDate, dates, days, &DayGallons::purchased));
    failure.keep(sumByDay(u"fuel_sales", kSoldColumns, firstDate, lastDate, dates, days, &DayGallons::sold));

    // The sort folds letter case; dates are digits, so the plain order of the texts is the same.
    auto before = [](const StickRow& row, const std::u16string& date) { return row.date < date; };
    auto atOrBefore = [](const std::u16string& date, const StickRow& row) { return date < row.date; };
    rows.resize(dates.size());
    for (std::size_t i = 0; i < dates.size(); ++i) {
        std::u16string date(dates[i].getBuffer());
        Gallons starting;
        Gallons stick;
        if (sticksRead) {
            // The reading just in front of the first one not before the day is the latest earlier
            // one. With readings on the second and fourth days of the range, the fourth day starts
            // from the second day's, and the first day finds none and takes the carried one.
            auto firstNotBefore = std::lower_bound(sticks.begin(), sticks.end(), date, before);
            if (firstNotBefore != sticks.begin()) {
                starting = std::prev(firstNotBefore)->gallons;
            } else if (carriedFound) {
                starting = carried;
            } else {
                // Reached only by days with no earlier reading at all. The flag keeps a failed
                // setup from being recorded again for each such day.
                if (!setupRead) {
                    failure.keep(readStartingInventories(setup, setupStarting));
                    setupRead = true;
                }
                starting = setupStarting;
            }
            // Looks past the readings of the day itself, so the last of several on one date wins,
            // and a day without its own shows the latest earlier one.
            auto firstAfter = std::upper_bound(sticks.begin(), sticks.end(), date, atOrBefore);
            if (firstAfter != sticks.begin())
                stick = std::prev(firstAfter)->gallons;
            else if (carriedFound)
                stick = carried;
        }
        fillDayRow(starting, days[i].sold, days[i].purchased, stick, blending, rows[i]);
    }
    return failure.status();
}

Status readFuelGradeSetup(FuelGradeSetup& setup)
{
    setup = FuelGradeSetup();
    // The setup is the first row in stored order, as a recordset's first row is.
    enum : std::size_t { kBlended = kFuelGradeCount, kLowPercent, kHighPercent };
    RowsRequest request { u"fueltypes", {}, gradeColumns(kStartingColumns) };
    // These follow the four inventories, which puts them at positions 4, 5 and 6, as the enum has
    // it; the two orders must change together.
    request.columns.insert(request.columns.end(), { u"plus_is_blended", u"plus_lowgradepercent", u"plus_highgradepercent" });
    RowsResult rows;
    TableResults results(theApplication.getDatabase());
    if (Status status = results.rows(request, rows); !status)
        return status;
    // An empty table is a success with zeros, which also means that Plus is not blended.
    if (rows.rows() > 0) {
        for (int grade = 0; grade < kFuelGradeCount; ++grade)
            setup.starting[grade] = rows.text(0, static_cast<std::size_t>(grade)).toInt();
        setup.plusIsBlended = rows.text(0, kBlended).equals(u"Y") ? 1 : 0;
        setup.lowPercent = rows.text(0, kLowPercent).toDouble();
        setup.highPercent = rows.text(0, kHighPercent).toDouble();
    }
    return Status();
}

namespace {

// The figures with the grade setup given, or read between the stick readings and the sums.
Status fuelReconFigures(const vokString& startDate, const vokString& endDate, const FuelGradeSetup* given,
    FuelReconFigures& figures)
{
    figures = FuelReconFigures();
    LatestFailure failure;
    // The reading carried into the start and the reading at the end.
    Gallons carried;
    Gallons stick;
    bool carriedFound = false;
    bool stickFound = false;
    Status sticksRead = readStick(startDate, u"<", carried, carriedFound);
    failure.keep(sticksRead);
    // The end reading is asked for only after the first read succeeded.
    if (sticksRead) {
        sticksRead = readStick(endDate, u"<=", stick, stickFound);
        failure.keep(sticksRead);
    }
    // The grade setup once: its starting inventories and the blending of Plus.
    FuelGradeSetup setup;
    // With a given setup fueltypes is not read, so a failure of the caller's own earlier read does
    // not show in this status.
    if (given)
        setup = *given;
    else
        failure.keep(readFuelGradeSetup(setup));
    Gallons setupStarting;
    for (int grade = 0; grade < kFuelGradeCount; ++grade)
        setupStarting.grade[grade] = setup.starting[grade];
    Blending blending { setup.plusIsBlended, setup.lowPercent, setup.highPercent };
    Gallons starting;
    // If either reading failed, both inventories are 0, even when the carried one had been found;
    // the setup replaces only a reading that does not exist.
    if (sticksRead)
        starting = carriedFound ? carried : setupStarting;
    else
        stick = Gallons();
    Gallons sold;
    Gallons purchased;
    failure.keep(sumRange(u"fuel_sales", kSoldColumns, startDate, endDate, sold));
    failure.keep(sumRange(u"fuel_purchases", kPurchasedColumns, startDate, endDate, purchased));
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
    return failure.status();
}

}

Status readFuelReconFigures(vokString startDate, vokString endDate, FuelReconFigures& figures)
{
    return fuelReconFigures(startDate, endDate, nullptr, figures);
}

Status readFuelReconFigures(
    vokString startDate, vokString endDate, const FuelGradeSetup& setup, FuelReconFigures& figures)
{
    return fuelReconFigures(startDate, endDate, &setup, figures);
}
