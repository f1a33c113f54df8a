/*
 * Adds payroll cycles and changes their dates, refusing dates that would make two cycles share a
 * day. Both writers first pass the dates to checkCycle, which scans the stored cycles once and
 * works out the next free number on the way. Only when that result is ok do they open a second
 * recordset and write. Refused dates, a failed read and a failed write all come back as a filled
 * message, and cycleId is set only after the update has succeeded.
 */
#include "payroll/PayrollCycleRows.h"

#include "common/DatabaseErrorText.h"
#include "framework/DateHelpers.h"
#include "framework/ScopedRecordset.h"
#include "payroll/Payroll.h"

namespace {

constexpr char16_t kError[] = u"Error";

// A stored date as the number YYYYMMDD; false when it is not a date of that form.
bool dateNumber(const vokString& text, long& value)
{
    // Eight digits with the year first compare as numbers in calendar order, so 20240131 <
    // 20240201 holds across the end of a month.
    return text.length() == 8 && isValidDateText(text) && readWholeNumber(text, value);
}

PayrollCycleWrite refused(const vokString& message, const vokString& caption = kError)
{
    PayrollCycleWrite result;
    result.message = message;
    result.caption = caption;
    return result;
}

// Checks the dates against the stored cycles but the one numbered except (0: none) and finds the
// next free number.
PayrollCycleWrite checkCycle(vokDatabase* database, const vokString& start, const vokString& end, long except, long& next)
{
    long newStart = 0;
    long newEnd = 0;
    if (!dateNumber(start, newStart) || !dateNumber(end, newEnd))
        return refused(u"Please enter the cycle start and end dates as valid dates (YYYYMMDD).");
    if (newStart > newEnd)
        return refused(u"Start date cannot be after the end date", u"Invalid date range");
    ScopedRecordset cycles(database);
    if (!cycles.open(kPayrollCycleTable))
        return refused(failureText(u"Error reading the payroll cycles", databaseError()));
    next = 1;
    for (bool onRow = cycles.moveFirst(); onRow; onRow = cycles.moveNext()) {
        long id = 0;
        bool numbered = readWholeNumber(cycles.field(kPayrollCycleIdColumn), id);
        // Runs before the skips below, so each numbered row counts: rows 1, 5 and 2 give 6, and
        // gaps are not filled. The number is complete only when the loop runs to its end, that is,
        // when the result is ok.
        if (numbered && id >= next)
            next = id + 1;
        // A changed cycle may overlap its own old dates.
        if (numbered && id == except)
            continue;
        long otherStart = 0;
        long otherEnd = 0;
        if (!dateNumber(cycles.field(kPayrollCycleStartColumn), otherStart) || !dateNumber(cycles.field(kPayrollCycleEndColumn), otherEnd))
            continue;
        // Both ends count: against a stored 20240101 to 20240115, a start of 20240115 is refused
        // and 20240116 passes.
        if (otherStart <= newStart && newStart <= otherEnd)
            return refused(u"The cycle start date you entered overlaps with that of another cycle.");
        if (otherStart <= newEnd && newEnd <= otherEnd)
            return refused(u"The cycle end date you entered overlaps with that of another cycle.");
        // Catches what the two tests above miss, a new range with both ends outside the stored
        // one, such as 20240101 to 20240131 around 20240110 to 20240120.
        if (newStart < otherStart && otherEnd < newEnd)
            return refused(u"The cycle dates you entered enclose another cycle.");
    }
    return PayrollCycleWrite();
}

PayrollCycleWrite writeFailed()
{
    return refused(failureText(u"Error updating the database", databaseError()));
}

}

PayrollCycleWrite addPayrollCycle(vokDatabase* database, const vokString& start, const vokString& end)
{
    long next = 1;
    PayrollCycleWrite result = checkCycle(database, start, end, 0, next);
    if (!result.ok())
        return result;
    vokString id;
    id.format(u"%d", static_cast<int>(next));
    ScopedRecordset cycles(database);
    if (!cycles.openEmpty(kPayrollCycleTable) || !cycles.addRow() || !cycles.setField(kPayrollCycleIdColumn, id)
        || !cycles.setField(kPayrollCycleStartColumn, start) || !cycles.setField(kPayrollCycleEndColumn, end) || !cycles.update())
        return writeFailed();
    result.cycleId = id;
    return result;
}

PayrollCycleWrite changePayrollCycle(vokDatabase* database, const vokString& cycleId, const vokString& start,
    const vokString& end)
{
    long id = 0;
    // The number must be above 0 because checkCycle takes 0 to mean that no cycle is left out.
    if (!readWholeNumber(cycleId, id) || id <= 0)
        return refused(u"Please select the payroll cycle you wish to change.");
    long next = 1;
    PayrollCycleWrite result = checkCycle(database, start, end, id, next);
    if (!result.ok())
        return result;
    vokString key;
    key.format(u"%d", static_cast<int>(id));
    ScopedRecordset cycles(database);
    // A number with no stored row fails at moveFirst and is reported as a failed write; no row is
    // added for it.
    if (!cycles.addFilter(kPayrollCycleIdColumn, u"=", key, ScopedRecordset::Compare::AsNumber) || !cycles.open(kPayrollCycleTable)
        || !cycles.moveFirst() || !cycles.setField(kPayrollCycleStartColumn, start) || !cycles.setField(kPayrollCycleEndColumn, end)
        || !cycles.update())
        return writeFailed();
    result.cycleId = key;
    return result;
}
