/*
 * Totals the payroll of one cycle per employee by joining the tables in memory. The employees are
 * read and sorted first, then three passes over the posting tables add up amounts in maps keyed by
 * employee number, and at the end each employee picks up the sums of that number. If the employees
 * cannot be read there are no rows, while a posting table that fails leaves a message beside the
 * rows.
 */
#include "payroll/PayrollCycleTotals.h"

#include "common/DatabaseErrorText.h"
#include "framework/ScopedRecordset.h"
#include "payroll/Payroll.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

double amount(const vokString& text)
{
    double value = text.toDouble();
    // One infinite or NaN amount would spoil the employee's whole sum, so it counts as 0.
    return std::isfinite(value) ? value : 0.0;
}

// Adds each row's amount of the cycle to the employee it carries; false when the table could not
// be read.
template <class Amount>
bool addCycleRows(vokDatabase* database, const char16_t* table, const vokString& cycleId, std::map<long, double>& sums,
    Amount rowAmount)
{
    ScopedRecordset rows(database);
    if (!rows.addFilter(u"PayrollCycleId", u"=", cycleId, ScopedRecordset::Compare::AsNumber) || !rows.open(table))
        return false;
    for (bool onRow = rows.moveFirst(); onRow; onRow = rows.moveNext()) {
        long employee = 0;
        // A number seen for the first time starts at 0.0. Sums of a number that no employee
        // carries are never picked up.
        if (readWholeNumber(rows.field(u"EmployeeId"), employee))
            sums[employee] += rowAmount(rows);
    }
    return true;
}

}

PayrollCycleReportResult computePayrollCycleTotals(vokDatabase* database, const vokString& cycleId)
{
    PayrollCycleReportResult result;
    long cycle = 0;
    if (!readWholeNumber(cycleId, cycle) || cycle == 0) {
        result.message = u"Please select the payroll cycle you wish to view";
        result.caption = u"Selection Missing";
        return result;
    }
    vokString cycleKey;
    cycleKey.format(u"%d", static_cast<int>(cycle));

    struct Employee {
        long number;
        PayrollCycleTotals totals;
    };
    std::vector<Employee> employees;
    {
        // This recordset ends with the block, before the posting tables are opened.
        ScopedRecordset rows(database);
        if (!rows.open(u"employee")) {
            result.message = failureText(u"Error reading the employees", databaseError());
            result.caption = u"Error";
            return result;
        }
        for (bool onRow = rows.moveFirst(); onRow; onRow = rows.moveNext()) {
            Employee employee {};
            employee.totals.employeeNo = rows.field(u"identityemployeeno");
            // The parsed number is the key to the sums; the text stays as read for the report and
            // the sorting.
            if (!readWholeNumber(employee.totals.employeeNo, employee.number) || employee.number <= 0)
                continue;
            employee.totals.firstName = rows.field(u"firstname");
            employee.totals.lastName = rows.field(u"lastname");
            employees.push_back(employee);
        }
    }
    // In the order of the number texts, as the employee list sorts them.
    std::stable_sort(employees.begin(), employees.end(), [](const Employee& first, const Employee& second) {
        // Texts compare character by character, so "10" comes before "9".
        return first.totals.employeeNo.toUtf8() < second.totals.employeeNo.toUtf8();
    });

    std::map<long, double> gross;
    std::map<long, double> taxes;
    std::map<long, double> deductions;
    // Gross pay is worked out again from each row, 8 hours at 12.5 adding 100; the stored
    // PayAmount is not read.
    bool read = addCycleRows(database, u"Payroll_Detail", cycleKey, gross,
        [](ScopedRecordset& row) { return amount(row.field(u"PayHours")) * amount(row.field(u"PayRate")); });
    // The call stands before "&& read" so that it runs even after an earlier table has failed; the
    // other way round its sums would stay empty.
    read = addCycleRows(database, u"Payroll_Tax", cycleKey, taxes,
               [](ScopedRecordset& row) { return amount(row.field(u"TaxAmount")); })
        && read;
    read = addCycleRows(database, u"Payroll_Deductions", cycleKey, deductions,
               [](ScopedRecordset& row) { return amount(row.field(u"DeductionAmount")); })
        && read;
    // There is no return here: the rows still go out, with 0 for a table that could not be opened.
    if (!read) {
        result.message = failureText(u"Some payroll amounts of the cycle could not be read.", databaseError());
        result.caption = u"Error";
    }
    for (Employee& employee : employees) {
        employee.totals.grossPay = gross[employee.number];
        employee.totals.taxes = taxes[employee.number];
        employee.totals.deductions = deductions[employee.number];
        result.rows.push_back(employee.totals);
    }
    return result;
}
