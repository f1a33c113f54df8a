/*
 * Adds the payroll setup rows: pay, deduction, benefit and tax types. Each add method passes its
 * table, code column and values to one shared helper, which draws a new code from the identity
 * counter and writes the row on the application database. A strict whole-number reader for typed
 * text stands beside them.
 */
#include "common/Payroll.h"

#include "common/IdentityKeys.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

using Column = std::pair<const char16_t*, vokString>;

vokString twoDecimals(double amount)
{
    vokString text;
    return text.format(u"%0.2f", amount);
}

// Draws a code and writes one row of the table with it in the code column and the values after.
int addCodeRow(const char16_t* table, const char16_t* codeColumn, std::initializer_list<Column> values)
{
    vokString code;
    // The code is drawn before the table is opened, so without one no row is started.
    if (Payroll::getNextPayrollCode(code) != 1)
        return 0;
    ScopedRecordset rows(theApplication.getDatabase());
    if (!rows.open(table) || !rows.addRow())
        return 0;
    (void)rows.setField(codeColumn, code);
    for (const Column& value : values)
        (void)rows.setField(value.first, value.second);
    return rows.update() ? 1 : 0;
}

}

// Parses the trimmed text as a double and accepts it only if the whole text was used and nothing
// follows the point: "12.0" and "1.2e1" give 12, while "12.5", "12x" and blank text are refused.
// On false the value is untouched.
bool readWholeNumber(const vokString& text, long& value)
{
    vokString trimmed = text;
    trimmed.trim();
    std::string digits = trimmed.toUtf8();
    const char* first = digits.data();
    const char* last = first + digits.size();
    double number = 0.0;
    auto [end, error] = std::from_chars(first, last, number);
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (digits.empty() || error != std::errc() || end != last || !(number > -1e12 && number < 1e12)
        || number != std::floor(number))
        return false;
    value = static_cast<long>(number);
    return true;
}

Payroll::~Payroll() = default;

int Payroll::getNextPayrollCode(vokString& code)
{
    return getNextIdentityKey(theApplication.getDatabase(), u"IDENTITYPAYROLLCODENO", code);
}

int Payroll::addPayType(const vokString& name)
{
    return addCodeRow(u"Payroll_Pay_Type", u"PayTypeId", { { u"PayTypeName", name } });
}

int Payroll::addDeductionType(const vokString& name, const int& beforeTax)
{
    // Any non-zero flag is stored as "Y", zero as "N".
    return addCodeRow(u"Payroll_Deduction_Types", u"DeductionId",
        { { u"DeductionName", name }, { u"IsBeforeTax", beforeTax != 0 ? u"Y" : u"N" } });
}

int Payroll::addBenefitType(const vokString& name)
{
    return addCodeRow(u"Payroll_Benefit_Types", u"BenefitId", { { u"BenefitName", name } });
}

int Payroll::addTaxType(const vokString& name, double rate, double capAmount)
{
    return addCodeRow(u"Payroll_Tax_Types", u"TaxId",
        { { u"TaxName", name }, { u"TaxRate", twoDecimals(rate) }, { u"CapAmount", twoDecimals(capAmount) } });
}
