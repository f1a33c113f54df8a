/*
 * Reads, checks, replaces and deletes the payroll of one employee for one cycle across four
 * posting tables. One description of the tables, kTables, drives all four operations, so they
 * agree on which column belongs to which value of a line. Reading starts from the rows of the code
 * lists and lays the stored values over them. Writing checks the whole entry first, then reuses,
 * adds and deletes rows table by table between the begin and commit of one DocumentSave. Both
 * writing and deleting report a failure inside that unit through failedWrite.
 */
#include "payroll/PayrollEntry.h"

#include "common/DatabaseErrorText.h"
#include "common/DocumentSave.h"
#include "common/FieldCheck.h"
#include "framework/MoneyText.h"
#include "framework/PlainDecimal.h"
#include "framework/ScopedRecordset.h"
#include "framework/StringHelpers.h"
#include "payroll/Payroll.h"

#include <algorithm>
#include <cfloat>

namespace {

// Upper bound that checkPayrollEntry sets for each value.
constexpr double kLargestValue = 9999999.99;

using Field = vokString PayrollEntryLine::*;

// Ties a database column to a member of PayrollEntryLine by a pointer to member, so that the same
// loops can serve tables with different values.
struct ValueColumn {
    const char16_t* column;
    Field field;
    const char16_t* what; // for messages
    FieldKind kind { FieldKind::Money };
};

// A posting table: the list it fills (deductions fill two), its code column and value columns.
struct PostingTable {
    const char16_t* table;
    // For deductions this names the pre-tax list; linesOf and readPayrollEntry bring in the
    // after-tax list themselves.
    PayrollEntryList list;
    const char16_t* codeColumn;
    std::vector<ValueColumn> values;
};

// A value column added here is read, checked and written with no further code. The order matters
// to the user: checkPayrollEntry reports the first bad value it meets, so pay comes before taxes,
// benefits and deductions.
const PostingTable kTables[] = {
    { u"Payroll_Detail", kPayList, u"PayTypeId",
        { { u"PayRate", &PayrollEntryLine::rate, u"Pay Rate" }, { u"PayHours", &PayrollEntryLine::hours, u"Hours", FieldKind::Quantity },
            { u"PayAmount", &PayrollEntryLine::amount, u"Gross Pay" } } },
    { u"Payroll_Tax", kTaxList, u"TaxId", { { u"TaxAmount", &PayrollEntryLine::amount, u"Tax Amount" } } },
    { u"Payroll_Benefits", kBenefitList, u"BenefitId",
        { { u"BenefitHours", &PayrollEntryLine::hours, u"Earned Hours", FieldKind::Quantity } } },
    { u"Payroll_Deductions", kPreTaxList, u"DeductionId",
        { { u"DeductionAmount", &PayrollEntryLine::amount, u"Deduction Amount" } } },
};

bool greaterThanZero(const vokString& text)
{
    double value = 0.0;
    // A text that is no number counts as not greater than zero, the same as an empty one.
    return readPayrollNumber(text, value) && value > 0.0;
}

// The lines of the entry that the table stores: deductions take the pre-tax rows first.
std::vector<const PayrollEntryLine*> linesOf(const PayrollEntry& entry, const PostingTable& table)
{
    // The pointers lead into the entry, so they hold only while its lists stay unchanged.
    std::vector<const PayrollEntryLine*> lines;
    auto take = [&](PayrollEntryList list) {
        for (const PayrollEntryLine& line : entry.lists[list])
            lines.push_back(&line);
    };
    take(table.list);
    if (table.list == kPreTaxList)
        take(kAfterTaxList);
    return lines;
}

bool stored(const PostingTable& table, const PayrollEntryLine& line)
{
    // One value above 0 is enough: a pay row with a rate of 20 and no hours is stored. A line with
    // nothing above 0 is left out, and the write then keeps no row for it.
    for (const ValueColumn& value : table.values) {
        if (greaterThanZero(line.*value.field))
            return true;
    }
    return false;
}

// The pointer leads into the vector and may dangle after the next push_back. With a code listed
// twice the first line is found.
PayrollEntryLine* findCode(std::vector<PayrollEntryLine>& lines, const vokString& code)
{
    for (PayrollEntryLine& line : lines) {
        if (line.code.equals(code))
            return &line;
    }
    return nullptr;
}

// The types whose name the lines do not show yet, appended.
void addTypeRows(std::vector<PayrollEntryLine>& lines, const std::vector<PayrollEntryLine>& types)
{
    for (const PayrollEntryLine& type : types) {
        bool listed = false;
        // The lines are searched as they grow, so two types of the same name also give one row,
        // which carries the code of the first.
        for (const PayrollEntryLine& line : lines)
            listed = listed || line.name.equals(type.name);
        if (!listed)
            lines.push_back(type);
    }
}

// The key texts of two whole numbers above 0; false when either is not one.
bool payrollKeys(const vokString& cycleId, const vokString& employeeId, vokString& cycle, vokString& employee)
{
    long cycleNumber = 0;
    long employeeNumber = 0;
    if (!readWholeNumber(cycleId, cycleNumber) || !readWholeNumber(employeeId, employeeNumber) || cycleNumber <= 0
        || employeeNumber <= 0)
        return false;
    // Both texts are rebuilt from the parsed numbers, so the filters and the stored fields use one
    // spelling. They are set only when both numbers are good.
    cycle.format(u"%d", static_cast<int>(cycleNumber));
    employee.format(u"%d", static_cast<int>(employeeNumber));
    return true;
}

PayrollEntryResult noSelection()
{
    return { u"Please select the employee and the payroll cycle.", u"Selection Missing" };
}

bool openPayroll(ScopedRecordset& rows, const PostingTable& table, const vokString& cycle, const vokString& employee)
{
    return rows.addFilter(u"EmployeeId", u"=", employee, ScopedRecordset::Compare::AsNumber)
        && rows.addFilter(u"PayrollCycleId", u"=", cycle, ScopedRecordset::Compare::AsNumber) && rows.open(table.table);
}

PayrollEntryResult failedWrite(DocumentSave& save, const char16_t* text)
{
    // The database error is fetched before save.fail runs, and the message is built from what
    // save.fail returns.
    return { failureText(text, save.fail(databaseError())), u"Error" };
}

// Every row of the payroll in the table goes, last first; false when one could not.
bool deleteRows(ScopedRecordset& rows, int keep)
{
    int count = 0;
    // The count is told once the rows have been reached.
    (void)rows.moveFirst();
    // The result of moveFirst is ignored because a payroll without rows is no failure; a count of
    // 0 just skips the loop.
    if (!rows.rowCount(count))
        return false;
    // Deleting from the end spares the first rows, which writePayrollEntry has just filled: with 5
    // rows and keep at 3, the fifth and the fourth go.
    for (; count > keep; --count) {
        if (!rows.moveLast() || !rows.deleteCurrentRow())
            return false;
    }
    return true;
}

}

bool readPayrollNumber(const vokString& text, double& value)
{
    // The bounds span the whole range of double, so a negative number is read successfully here;
    // the limits on a payroll value are applied in checkPayrollEntry.
    return readPlainDecimal(text, { -DBL_MAX, DBL_MAX, kAnyDecimals }, value);
}

std::vector<PayrollEntryLine> payrollTypeLines(PayrollEntryList list)
{
    std::vector<PayrollEntryLine> lines;
    // Generic because the lists hold different structs; it needs only their code and name.
    auto take = [&lines](const auto& types) {
        for (const auto& type : types)
            lines.push_back({ type.code, type.name, {}, {}, {} });
    };
    if (list == kPayList) {
        std::vector<PAYTYPEINFO> types;
        loadPayTypes(types);
        take(types);
    } else if (list == kBenefitList) {
        std::vector<BENEFITTYPEINFO> types;
        loadBenefitTypes(types);
        take(types);
    } else if (list == kTaxList) {
        std::vector<TAXTYPEINFO> types;
        loadTaxTypes(types);
        take(types);
    } else {
        std::vector<DEDUCTIONTYPEINFO> types;
        loadDeductionTypes(types);
        // Drops the types whose flag disagrees with the list: with beforeTax at 1, a type stays
        // for kPreTaxList (true against true) and goes for kAfterTaxList (true against false).
        std::erase_if(types, [list](const DEDUCTIONTYPEINFO& type) { return (type.beforeTax != 0) != (list == kPreTaxList); });
        take(types);
    }
    return lines;
}

vokString payrollGrossPayText(const vokString& rate, const vokString& hours)
{
    double rateValue = 0.0;
    double hoursValue = 0.0;
    if (!readPayrollNumber(rate, rateValue))
        rateValue = 0.0;
    if (!readPayrollNumber(hours, hoursValue))
        hoursValue = 0.0;
    // A rate of 20 and 7.5 hours give 150; if either text cannot be read, the product is 0.
    double gross = hoursValue * rateValue;
    return moneyText(gross);
}

vokString employeeHourlyRate(vokDatabase* database, const vokString& employeeId)
{
    long number = 0;
    ScopedRecordset employee(database);
    if (!readWholeNumber(employeeId, number) || number <= 0
        || !employee.addFilter(u"identityemployeeno", u"=", employeeId, ScopedRecordset::Compare::AsNumber)
        || !employee.open(u"employee") || !employee.moveFirst())
        return {};
    vokString rate = trimmed(employee.field(u"payrate"));
    double value = 0.0;
    // The number serves only for the test; the stored text itself is returned, so its spelling is
    // kept.
    return readPayrollNumber(rate, value) && value > 0.0 ? rate : vokString();
}

PayrollEntryResult readPayrollEntry(vokDatabase* database, const vokString& cycleId, const vokString& employeeId,
    PayrollEntry& entry)
{
    vokString cycle;
    vokString employee;
    if (!payrollKeys(cycleId, employeeId, cycle, employee))
        return noSelection();
    // Filled apart from the caller's entry and moved there at the end, so a failed read leaves
    // that entry as it was.
    PayrollEntry read;
    for (PayrollEntryList list : { kBenefitList, kPreTaxList, kAfterTaxList, kPayList, kTaxList })
        addTypeRows(read.lists[list], payrollTypeLines(list));
    // Kept whole beside the lists, because addTypeRows leaves out a type whose name is already
    // shown, and a stored row may still carry its code.
    std::vector<DEDUCTIONTYPEINFO> deductionTypes;
    loadDeductionTypes(deductionTypes);

    for (const PostingTable& table : kTables) {
        ScopedRecordset rows(database);
        if (!openPayroll(rows, table, cycle, employee))
            return { failureText(u"The payroll could not be read.", databaseError()), u"Error" };
        for (bool onRow = rows.moveFirst(); onRow; onRow = rows.moveNext()) {
            vokString code = rows.field(table.codeColumn);
            PayrollEntryLine* line = findCode(read.lists[table.list], code);
            // A stored deduction row does not say which of the two lists it belongs to, so both
            // are searched for its code.
            if (!line && table.list == kPreTaxList)
                line = findCode(read.lists[kAfterTaxList], code);
            if (!line) {
                // A deduction of a type that shares its name with an earlier one goes to the list
                // of its type, with the name; a type no longer listed keeps a row of its own, so
                // that the next save does not drop it.
                PayrollEntryList list = table.list == kPreTaxList ? kAfterTaxList : table.list;
                vokString name;
                if (table.list == kPreTaxList) {
                    auto type = std::find_if(deductionTypes.begin(), deductionTypes.end(),
                        [&code](const DEDUCTIONTYPEINFO& candidate) { return candidate.code.equals(code); });
                    if (type != deductionTypes.end()) {
                        list = type->beforeTax != 0 ? kPreTaxList : kAfterTaxList;
                        name = type->name;
                    }
                }
                read.lists[list].push_back({ code, name, {}, {}, {} });
                // Taken after the push_back, which may move the lines of the list to new memory.
                line = &read.lists[list].back();
            }
            for (const ValueColumn& value : table.values)
                line->*value.field = rows.field(value.column);
        }
    }
    entry = std::move(read);
    return {};
}

vokString checkPayrollEntry(vokDatabase* database, const PayrollEntry& entry)
{
    for (const PostingTable& table : kTables) {
        const ColumnWidths widths(database, table.table);
        // Lines that the write would leave out are checked too. Otherwise a mistyped amount would
        // count as 0 in stored() and its row would vanish without a message.
        for (const PayrollEntryLine* line : linesOf(entry, table)) {
            for (const ValueColumn& value : table.values) {
                FieldRule rule(vokString(value.what) + u" of " + line->name, value.kind);
                // From 0 to the limit with two decimals, so this is where a negative value is
                // refused.
                rule.bounds = { 0.0, kLargestValue, 2 };
                rule.width = widths.of(value.column);
                // The value is written without its blanks.
                if (FieldFailure failure; !checkField(rule, trimmed(line->*value.field), failure))
                    return failure.text();
            }
        }
    }
    return {};
}

PayrollEntryResult writePayrollEntry(vokDatabase* database, const vokString& cycleId, const vokString& employeeId,
    const PayrollEntry& entry)
{
    vokString cycle;
    vokString employee;
    if (!payrollKeys(cycleId, employeeId, cycle, employee))
        return noSelection();
    // Checked before the save begins, so bad values end the call with no unit open.
    if (vokString problem = checkPayrollEntry(database, entry); problem.length() != 0)
        return { problem, kFieldFailureCaption };
    DocumentSave save(database);
    if (Status status = save.begin(); !status)
        return { failureText(u"The payroll could not be saved.", status), u"Error" };
    constexpr const char16_t* kFailed = u"The payroll could not be saved.";
    for (const PostingTable& table : kTables) {
        ScopedRecordset rows(database);
        // The filters confine the recordset to this payroll, which is what keeps deleteRows below
        // away from the rows of others.
        if (!openPayroll(rows, table, cycle, employee))
            return failedWrite(save, kFailed);
        // The stored rows are reused in order, more are added, and those left over deleted.
        bool onRow = rows.moveFirst();
        int written = 0;
        for (const PayrollEntryLine* line : linesOf(entry, table)) {
            // Skipped without moving on, so the current stored row stays free for the next line.
            if (!stored(table, *line))
                continue;
            // With two stored rows and three lines to write, the first two lines overwrite those
            // rows and the third gets a new one.
            if (!onRow && !rows.addRow())
                return failedWrite(save, kFailed);
            // The code is set on reused rows too, since a row may have held another type before.
            bool set = rows.setField(u"EmployeeId", employee) && rows.setField(u"PayrollCycleId", cycle)
                && rows.setField(table.codeColumn, line->code);
            for (const ValueColumn& value : table.values)
                set = set && rows.setField(value.column, trimmed(line->*value.field));
            if (!set)
                return failedWrite(save, kFailed);
            ++written;
            onRow = rows.moveNext();
        }
        // The leftovers are counted against the rows written, so an entry with no value above 0
        // empties the table of this payroll.
        if (!deleteRows(rows, written) || !rows.update())
            return failedWrite(save, kFailed);
    }
    if (Status status = save.commit(); !status)
        return { failureText(kFailed, status), u"Error" };
    return {};
}

PayrollEntryResult deletePayrollEntry(vokDatabase* database, const vokString& cycleId, const vokString& employeeId)
{
    vokString cycle;
    vokString employee;
    if (!payrollKeys(cycleId, employeeId, cycle, employee))
        return noSelection();
    constexpr const char16_t* kFailed = u"The payroll could not be deleted.";
    DocumentSave save(database);
    if (Status status = save.begin(); !status)
        return { failureText(kFailed, status), u"Error" };
    for (const PostingTable& table : kTables) {
        ScopedRecordset rows(database);
        // Keeping 0 rows removes all that the filters select; a table without rows for this
        // payroll does not stop the others.
        if (!openPayroll(rows, table, cycle, employee) || !deleteRows(rows, 0) || !rows.update())
            return failedWrite(save, kFailed);
    }
    if (Status status = save.commit(); !status)
        return { failureText(kFailed, status), u"Error" };
    return {};
}
