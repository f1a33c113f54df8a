#pragma once

// The payroll cycles' rows (table PayrollCycle): numbered pay periods with a first and a last day
// (YYYYMMDD) that never share a day, both ends counting.

#include "framework/vokString.h"

class vokDatabase;

constexpr char16_t kPayrollCycleTable[] = u"PayrollCycle";
constexpr char16_t kPayrollCycleIdColumn[] = u"PayrollCycleId";
constexpr char16_t kPayrollCycleStartColumn[] = u"startdate";
constexpr char16_t kPayrollCycleEndColumn[] = u"enddate";

// What a cycle write made of the dates: the number written, or the warning and caption that
// refuse the dates or report the failed write (then nothing was written).
struct PayrollCycleWrite {
    vokString cycleId;
    vokString message;
    vokString caption;
    bool ok() const { return message.length() == 0; }
};

// Adds a cycle under one more than the largest number present (1 for the first).
PayrollCycleWrite addPayrollCycle(vokDatabase* database, const vokString& start, const vokString& end);
// Gives the cycle of that number new dates, checked against every other cycle.
PayrollCycleWrite changePayrollCycle(vokDatabase* database, const vokString& cycleId, const vokString& start,
    const vokString& end);
