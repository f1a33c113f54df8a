#pragma once

// The time clock's write: the punch state, date and time of the logged-in employee's row.

#include "framework/Status.h"
#include "framework/vokString.h"

class vokDatabase;

enum class PunchWrite {
    Recorded,
    NoEmployee, // no active employee row has that number (ADMIN has none)
    SetFieldFailed,
    UpdateFailed,
    DatabaseError, // the table could not be read
};

// Writes punchedin, punchedinTime and punchedinDate of the active employee with the number;
// outcome tells which step failed, and the failure why (NoEmployee is no failure of the database).
[[nodiscard]] Status writePunch(vokDatabase& database, const vokString& employeeNumber, const vokString& punchedIn,
    const vokString& date, const vokString& time, PunchWrite& outcome);
