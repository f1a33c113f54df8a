#pragma once

// The payroll of one employee for one cycle: the rows with that EmployeeId and PayrollCycleId in
// Payroll_Detail (pay), Payroll_Tax, Payroll_Benefits and Payroll_Deductions (pre-tax and after-tax
// deductions share it; the type's IsBeforeTax tells them apart). A payroll holds one row per type
// with a value greater than 0; values are kept as the texts typed, and no total is stored.

#include "framework/vokString.h"

#include <array>
#include <vector>

class vokDatabase;

// The five lists of a payroll entry, in the order of the screen's grids.
enum PayrollEntryList {
    kPayList,
    kBenefitList,
    kTaxList,
    kPreTaxList,
    kAfterTaxList,
    kPayrollEntryListCount,
};

// One row of a list: a type and its values. Pay rows use rate, hours and amount (the gross pay);
// benefit rows hours; tax and deduction rows amount.
struct PayrollEntryLine {
    vokString code;
    vokString name;
    vokString rate;
    vokString hours;
    vokString amount;
};

struct PayrollEntry {
    std::array<std::vector<PayrollEntryLine>, kPayrollEntryListCount> lists;
};

// A typed number, a plain decimal of any value: blanks around it allowed, an empty text is 0.
// False for any other text.
bool readPayrollNumber(const vokString& text, double& value);

// The gross pay of a pay row: hours times rate with two decimals; a text that is no number
// counts as 0.
vokString payrollGrossPayText(const vokString& rate, const vokString& hours);

// The employee's hourly pay rate as the employee setup stores it (an employee set inactive
// included), or an empty text when the employee has none above 0 or cannot be read.
vokString employeeHourlyRate(vokDatabase* database, const vokString& employeeId);

// The rows of the list's types from its code list, with empty values, in table order (the
// deduction types split by IsBeforeTax).
std::vector<PayrollEntryLine> payrollTypeLines(PayrollEntryList list);

// What a read, write or delete came to: a message and caption to show when it failed (then a
// write or delete has changed nothing).
struct PayrollEntryResult {
    vokString message;
    vokString caption;
    bool ok() const { return message.length() == 0; }
};

// One row per type of the code lists (a name already listed gets no second row), with the
// payroll's stored values in them; a stored deduction of a type so left out gets a row of its own
// in its type's list, and a stored row whose type is not listed any more one with an empty name
// (a deduction then goes to the after-tax list).
PayrollEntryResult readPayrollEntry(vokDatabase* database, const vokString& cycleId, const vokString& employeeId,
    PayrollEntry& entry);

// The first value of the entry that is no number from 0 to the limit, or too long for its
// column in the database: its message (empty when every value is sound).
vokString checkPayrollEntry(vokDatabase* database, const PayrollEntry& entry);

// Replaces the stored payroll with the rows of the entry whose value is greater than 0, as one
// unit: all four tables or none. Bad values are refused before anything is written.
PayrollEntryResult writePayrollEntry(vokDatabase* database, const vokString& cycleId, const vokString& employeeId,
    const PayrollEntry& entry);

// Deletes the payroll's rows of the four tables as one unit.
PayrollEntryResult deletePayrollEntry(vokDatabase* database, const vokString& cycleId, const vokString& employeeId);
