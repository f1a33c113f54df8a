/*
 * Works out payroll taxes from stored tables chosen by tax year: the withholding allowance, the
 * bracket tax and four flat taxes with ceilings. The functions that compute amounts leave their
 * results untouched without a connection and otherwise set them to 0 first, so a 0 can also mean
 * that no row matched. hasTaxBrackets and computeBracketTax select rows through the same
 * openBrackets, so the one tells whether the other will find brackets. checkTaxYear needs no
 * database and judges only the typed year.
 */
#include "payroll/PayrollTax.h"

#include "framework/PlainDecimal.h"
#include "framework/ScopedRecordset.h"
#include "framework/StringHelpers.h"
#include "framework/vokDatabase.h"

#include <algorithm>
#include <cmath>

using Compare = ScopedRecordset::Compare;

namespace {

constexpr char16_t kBracketsTable[] = u"TaxBracketsTable";
constexpr char16_t kAllowanceTable[] = u"TaxBracketsPayrollFrequency";
constexpr char16_t kOtherTaxesTable[] = u"TaxBracketsOtherTaxes";

bool connected(vokDatabase* database)
{
    // A null database counts as not connected.
    return database && database->IsConnected() == 1;
}

double number(const vokString& text)
{
    double value = text.toDouble();
    return std::isfinite(value) ? value : 0.0;
}

// The rows of TaxBracketsTable for the four keys, opened.
bool openBrackets(ScopedRecordset& brackets, const vokString& taxYear, const vokString& taxType, const vokString& payrollFrequency,
    const vokString& maritalStatus)
{
    // The year is trimmed and compared as a number; the other three keys are compared as they are
    // passed in.
    return brackets.addFilter(u"taxyear", u"=", trimmed(taxYear), Compare::AsNumber) && brackets.addFilter(u"payrollfrequency", u"=", payrollFrequency)
        && brackets.addFilter(u"taxtype", u"=", taxType) && brackets.addFilter(u"marital_status", u"=", maritalStatus)
        && brackets.open(kBracketsTable);
}

// The tax on the part of the pay that the ceiling leaves after the year-to-date pay.
double flatTax(double percent, double ceiling, double pay, double yearToDatePay)
{
    // Nothing is due once the year-to-date pay has reached the ceiling. A ceiling of 0 therefore
    // means no tax, not a tax without limit.
    if (!(ceiling > yearToDatePay))
        return 0.0;
    // At 6 percent with a ceiling of 1000, 900 earned so far and a pay of 300, the room is 100 and
    // the tax 6.
    double room = ceiling - yearToDatePay;
    double taxable = pay < room ? pay : room;
    return percent * taxable / 100.0;
}

}

int hasTaxBrackets(vokDatabase* database, const vokString& taxYear, const vokString& taxType, const vokString& payrollFrequency,
    const vokString& maritalStatus)
{
    if (!connected(database))
        return 0;
    ScopedRecordset brackets(database);
    return openBrackets(brackets, taxYear, taxType, payrollFrequency, maritalStatus) && brackets.moveFirst() ? 1 : 0;
}

void getWithholdingAllowanceAmount(vokDatabase* database, double& amount, const vokString& taxYear, int allowances,
    const vokString& payrollFrequency)
{
    if (!connected(database))
        return;
    amount = 0.0;
    ScopedRecordset rows(database);
    if (!rows.addFilter(u"payrollfrequency", u"=", payrollFrequency) || !rows.addFilter(u"taxyear", u"=", trimmed(taxYear), Compare::AsNumber)
        || !rows.open(kAllowanceTable) || !rows.moveFirst())
        return;
    // A negative count of allowances is taken as 0, so the amount cannot turn negative through it.
    amount = number(rows.field(u"one_withholding_allowance")) * std::max(allowances, 0);
}

void computeBracketTax(vokDatabase* database, double& tax, const vokString& taxYear, double amount, const vokString& taxType,
    const vokString& payrollFrequency, const vokString& maritalStatus)
{
    if (!connected(database))
        return;
    tax = 0.0;
    // Written as a negated comparison so that NaN is caught along with 0 and negative amounts.
    if (!(amount > 0.0) || !std::isfinite(amount))
        return;
    ScopedRecordset brackets(database);
    if (!openBrackets(brackets, taxYear, taxType, payrollFrequency, maritalStatus) || !brackets.moveFirst())
        return;
    // The recordset already stands on its first row, hence the test at the end. A continue jumps
    // to that test and so still moves to the next row.
    do {
        double start = number(brackets.field(u"IncomeBracketStart"));
        double end = number(brackets.field(u"IncomeBracketEnd"));
        double percent = number(brackets.field(u"IncomeBracketTaxPercent"));
        // Leaves out brackets without a positive span and those that begin above the amount. Each
        // remaining bracket is added by itself, so the order of the rows does not matter.
        if (!(end > start) || start > amount)
            continue;
        // Both ends of a bracket count, hence the 1.0. For an amount of 1500, a bracket 1 to 1000
        // at 10 percent has a width of 1000 and gives 100; one from 1001 to 2000 at 20 percent has
        // a width of 500 and gives 100, in all 200.
        double width = std::min(amount - start + 1.0, end - start + 1.0);
        tax = percent * width / 100.0 + tax;
    } while (brackets.moveNext());
}

void computeOtherPayrollTaxes(vokDatabase* database, double& socialSecurity, double& medicare, double& disability,
    double& otherTax, const vokString& taxYear, double pay, double yearToDatePay)
{
    if (!connected(database))
        return;
    socialSecurity = medicare = disability = otherTax = 0.0;
    if (!(pay > 0.0) || !std::isfinite(pay))
        return;
    ScopedRecordset rates(database);
    if (!rates.addFilter(u"taxyear", u"=", trimmed(taxYear), Compare::AsNumber) || !rates.open(kOtherTaxesTable) || !rates.moveFirst())
        return;
    // A year-to-date pay that is not finite is taken as none, which leaves the full ceiling open.
    if (!std::isfinite(yearToDatePay))
        yearToDatePay = 0.0;
    struct Tax {
        const char16_t* percent;
        const char16_t* ceiling;
        // A reference to the caller's variable, so the loop below writes each tax straight to its
        // place.
        double& result;
    };
    const Tax taxes[] = {
        { u"SocialSecurityPercent", u"SocialSecurityCeiling", socialSecurity },
        { u"MedicarePercent", u"MedicareCeiling", medicare },
        { u"DisabilityInsurancePercent", u"DisabilityInsuranceCeiling", disability },
        { u"OtherTaxPercent", u"OtherTaxCeiling", otherTax },
    };
    for (const Tax& tax : taxes)
        tax.result = flatTax(number(rates.field(tax.percent)), number(rates.field(tax.ceiling)), pay, yearToDatePay);
}

TaxYearCheck checkTaxYear(const vokString& taxYear)
{
    TaxYearCheck check;
    // Blank input is handled first so that it gets its own message and not the one about the
    // range.
    if (trimmed(taxYear).length() == 0) {
        check.warning = u"Please enter the tax year!";
        check.caption = u"Tax Year Entry is Missing";
        return check;
    }
    long long year = 0;
    if (!readPlainWholeNumber(taxYear, { 1975, 2100, 0 }, year)) {
        check.warning = u"Invalid tax year, please enter a tax year between 1975 and 2100";
        check.caption = u"Invalid Tax Year Entry";
    }
    // An accepted year returns the check as it was created, with no warning set.
    return check;
}
