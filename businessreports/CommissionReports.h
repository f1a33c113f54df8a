#pragma once

// The commissions that the invoice lines of a period carry: every line of all employees ordered
// by employee, one line per employee with the sum of its commissions, or the lines of one
// employee. Each ends with the total of the commissions read. Dates are YYYYMMDD texts, both
// ends included.

#include "businessreports/Forward.h"
#include "framework/Forward.h"
#include "framework/Status.h"
#include "framework/vokString.h"

// Each answers the report, or a failure with the database's error (or the refusal of a date or
// number that is no such thing) and no report to show. An empty employee number lists every
// employee.
[[nodiscard]] Status computeCommissionsReport(const vokString& firstDate, const vokString& lastDate,
    const vokString& employeeNumber, FixedReport& report);
[[nodiscard]] Status computeCommissionsSummaryReport(
    const vokString& firstDate, const vokString& lastDate, FixedReport& report);

// 1 once the report was shown; 0 when it was not (a failed query shows the database's error).
int showCommissionsReport(vokWindow* parent, const vokString& firstDate, const vokString& lastDate);
int showCommissionsSummaryReport(vokWindow* parent, const vokString& firstDate, const vokString& lastDate);
// Asks for the employee first; a cancelled search shows nothing and answers 0.
int showEmployeeCommissionsReport(vokWindow* parent, const vokString& firstDate, const vokString& lastDate);

// The stored number of the employee picked in the employee search over the parent; empty when
// none.
vokString chooseEmployeeNumber(vokWindow* parent);
