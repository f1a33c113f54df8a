#pragma once

// The payroll tax engine: withholding amounts of one pay from the tax tables the user keeps
// (TaxBracketsTable, TaxBracketsPayrollFrequency, TaxBracketsOtherTaxes). The functions show no
// messages and keep no state. Without a connected database they return at once and leave the
// out-parameters as they were; otherwise the out-parameters start at 0 and a table that cannot be
// read, or holds no row for the keys, leaves them there.
//
// Codes: payroll frequency "D" daily, "W" weekly, "B" bi-weekly, "S" semi-monthly, "M" monthly,
// "Q" quarterly, "H" semi-annually, "A" annually; tax type "F" federal, "S" state, "L" local;
// filing status "M" married, "S" single. Amounts and rates are decimal texts as typed; a text that
// reads as no finite number counts as 0.

#include "framework/vokString.h"

class vokDatabase;

// 1 when TaxBracketsTable has a row for the four keys, else 0.
int hasTaxBrackets(vokDatabase* database, const vokString& taxYear, const vokString& taxType, const vokString& payrollFrequency,
    const vokString& maritalStatus);

// The allowance of one pay period: the first one_withholding_allowance of the year and frequency
// times the number of allowances (a negative number takes nothing off).
void getWithholdingAllowanceAmount(vokDatabase* database, double& amount, const vokString& taxYear, int allowances,
    const vokString& payrollFrequency);

// The bracket tax of the amount, unrounded: each bracket whose end lies above its start and whose
// start is not above the amount taxes min(amount - start + 1, end - start + 1) at its percent
// (both ends count, as whole currency units). An amount that is not above 0 is not taxed.
void computeBracketTax(vokDatabase* database, double& tax, const vokString& taxYear, double amount, const vokString& taxType,
    const vokString& payrollFrequency, const vokString& maritalStatus);

// The four flat taxes of the pay from the first TaxBracketsOtherTaxes row of the year, each on the
// part of the pay below its yearly ceiling that the year-to-date pay leaves; unrounded. A pay that
// is not above 0 is not taxed.
void computeOtherPayrollTaxes(vokDatabase* database, double& socialSecurity, double& medicare, double& disability,
    double& otherTax, const vokString& taxYear, double pay, double yearToDatePay);

// The typed tax year: an empty text or one that is not a whole year from 1975 to 2100 gives the
// warning and its caption that refuse it; a good year leaves both empty.
struct TaxYearCheck {
    vokString warning;
    vokString caption;
    bool ok() const { return warning.length() == 0; }
};
TaxYearCheck checkTaxYear(const vokString& taxYear);
