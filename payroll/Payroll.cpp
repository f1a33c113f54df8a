/*
 * Loads the four payroll code lists and adds entries to them. The load functions walk a table from
 * its first row and turn the texts into typed records. The add functions differ only in table and
 * columns and share addCodeRow, which draws the code through getNextPayrollCode and writes the
 * row. All of them use the application's database.
 */
#include "payroll/Payroll.h"

#include "common/IdentityKeys.h"
#include "framework/MoneyText.h"
#include "framework/PlainDecimal.h"
#include "framework/ScopedRecordset.h"
#include "framework/StringHelpers.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

using Column = std::pair<const char16_t*, vokString>;

// Draws a code and writes one row of the table with it in the code column and the values after.
int addCodeRow(const char16_t* table, const char16_t* codeColumn, std::initializer_list<Column> values)
{
    vokString code;
    // The code comes first because the row cannot be written without it; if none can be drawn, the
    // table is not even opened.
    if (Payroll::getNextPayrollCode(code) != 1)
        return 0;
    ScopedRecordset rows(theApplication.getDatabase());
    if (!rows.open(table) || !rows.addRow())
        return 0;
    if (!rows.setField(codeColumn, code))
        return 0;
    // The first field that cannot be set ends the call before update, so a partly filled row is
    // not sent.
    for (const Column& value : values)
        if (!rows.setField(value.first, value.second))
            return 0;
    return rows.update() ? 1 : 0;
}

}

bool readWholeNumber(const vokString& text, long& value)
{
    long long number = 0;
    // Blank text is refused outright rather than read as 0. The result goes to a local first, so
    // value is unchanged when the answer is false.
    if (trimmed(text).length() == 0 || !readPlainWholeNumber(text, { -999'999'999'999, 999'999'999'999, kAnyDecimals }, number))
        return false;
    value = static_cast<long>(number);
    return true;
}

int loadPayTypes(std::vector<PAYTYPEINFO>& list)
{
    list.clear();
    ScopedRecordset rows(theApplication.getDatabase());
    // The list was emptied above, so a table that fails to open gives no entries instead of those
    // of an earlier load. The answer 1 therefore does not tell an unreadable table from an empty
    // one.
    if (!rows.open(u"Payroll_Pay_Type"))
        return 1;
    for (bool onRow = rows.moveFirst(); onRow; onRow = rows.moveNext())
        list.push_back({ rows.field(u"PayTypeId"), rows.field(u"PayTypeName") });
    return 1;
}

int loadDeductionTypes(std::vector<DEDUCTIONTYPEINFO>& list)
{
    list.clear();
    ScopedRecordset rows(theApplication.getDatabase());
    if (!rows.open(u"Payroll_Deduction_Types"))
        return 1;
    for (bool onRow = rows.moveFirst(); onRow; onRow = rows.moveNext()) {
        vokString flag = rows.field(u"IsBeforeTax");
        // A small "y" counts as well; any other text, blank included, gives 0.
        list.push_back({ rows.field(u"DeductionId"), rows.field(u"DeductionName"), flag.toUpper().equals(u"Y") ? 1 : 0 });
    }
    return 1;
}

int loadBenefitTypes(std::vector<BENEFITTYPEINFO>& list)
{
    list.clear();
    ScopedRecordset rows(theApplication.getDatabase());
    if (!rows.open(u"Payroll_Benefit_Types"))
        return 1;
    for (bool onRow = rows.moveFirst(); onRow; onRow = rows.moveNext())
        list.push_back({ rows.field(u"BenefitId"), rows.field(u"BenefitName") });
    return 1;
}

int loadTaxTypes(std::vector<TAXTYPEINFO>& list)
{
    list.clear();
    ScopedRecordset rows(theApplication.getDatabase());
    if (!rows.open(u"Payroll_Tax_Types"))
        return 1;
    // Text that converts to infinity or NaN becomes 0.0, since either would spread through every
    // sum it entered.
    auto number = [](const vokString& text) {
        double value = text.toDouble();
        return std::isfinite(value) ? value : 0.0;
    };
    for (bool onRow = rows.moveFirst(); onRow; onRow = rows.moveNext())
        list.push_back({ rows.field(u"TaxId"), rows.field(u"TaxName"), number(rows.field(u"TaxRate")),
            number(rows.field(u"CapAmount")) });
    return 1;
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
    // Any non-zero value is stored as "Y", so a 5 passed here comes back from loadDeductionTypes
    // as 1.
    return addCodeRow(u"Payroll_Deduction_Types", u"DeductionId",
        { { u"DeductionName", name }, { u"IsBeforeTax", beforeTax != 0 ? u"Y" : u"N" } });
}

int Payroll::addBenefitType(const vokString& name)
{
    return addCodeRow(u"Payroll_Benefit_Types", u"BenefitId", { { u"BenefitName", name } });
}

int Payroll::addTaxType(const vokString& name, double rate, double capAmount)
{
    // Both amounts are turned into text here, and loadTaxTypes turns them back into numbers. A cap
    // of -1, meaning none, takes the same path as a real amount.
    return addCodeRow(u"Payroll_Tax_Types", u"TaxId",
        { { u"TaxName", name }, { u"TaxRate", moneyText(rate) }, { u"CapAmount", moneyText(capAmount) } });
}
