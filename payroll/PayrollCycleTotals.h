#pragma once

// The payroll of one cycle per employee as the cycle report reads it from the employee and the
// payroll tables: gross pay (hours times rate of each pay row), taxes, deductions and net pay.
// Every employee numbered 1 or more gets a row, inactive ones and those without postings in the
// cycle too. Benefit rows do not count.

#include "framework/vokString.h"

#include <vector>

class vokDatabase;

struct PayrollCycleTotals {
    vokString employeeNo; // identityemployeeno as read
    vokString firstName;
    vokString lastName;
    double grossPay { 0.0 };
    double taxes { 0.0 };
    double deductions { 0.0 };
    double netPay() const { return (grossPay - taxes) - deductions; }
};

// The cycle's rows in the order of the employee numbers as texts; message and caption hold the
// box to show: the refusal of a missing cycle (no rows then) or a table that could not be read
// (the rows hold what the others gave).
struct PayrollCycleReportResult {
    std::vector<PayrollCycleTotals> rows;
    vokString message;
    vokString caption;
};

PayrollCycleReportResult computePayrollCycleTotals(vokDatabase* database, const vokString& cycleId);
