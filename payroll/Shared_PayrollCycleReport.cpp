#include "payroll/Shared_PayrollCycleReport.h"

#include "common/DatabaseErrorText.h"
#include "framework/Event.h"
#include "framework/MoneyText.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "payroll/Payroll.h"
#include "widgets/StockDialogParts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

constexpr int kLeft = 0;
constexpr int kRight = 2;
constexpr int kTextKind = 1;

double amount(const vokString& text)
{
    double value = text.toDouble();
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
        ScopedRecordset rows(database);
        if (!rows.open(u"employee")) {
            result.message = failureText(u"Error reading the employees", databaseError());
            result.caption = u"Error";
            return result;
        }
        for (bool onRow = rows.moveFirst(); onRow; onRow = rows.moveNext()) {
            Employee employee {};
            employee.totals.employeeNo = rows.field(u"identityemployeeno");
            if (!readWholeNumber(employee.totals.employeeNo, employee.number) || employee.number <= 0)
                continue;
            employee.totals.firstName = rows.field(u"firstname");
            employee.totals.lastName = rows.field(u"lastname");
            employees.push_back(employee);
        }
    }
    // In the order of the number texts, as the employee list sorts them.
    std::stable_sort(employees.begin(), employees.end(), [](const Employee& first, const Employee& second) {
        return first.totals.employeeNo.toUtf8() < second.totals.employeeNo.toUtf8();
    });

    std::map<long, double> gross;
    std::map<long, double> taxes;
    std::map<long, double> deductions;
    bool read = addCycleRows(database, u"Payroll_Detail", cycleKey, gross,
        [](ScopedRecordset& row) { return amount(row.field(u"PayHours")) * amount(row.field(u"PayRate")); });
    read = addCycleRows(database, u"Payroll_Tax", cycleKey, taxes,
               [](ScopedRecordset& row) { return amount(row.field(u"TaxAmount")); })
        && read;
    read = addCycleRows(database, u"Payroll_Deductions", cycleKey, deductions,
               [](ScopedRecordset& row) { return amount(row.field(u"DeductionAmount")); })
        && read;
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

Shared_PayrollCycleReport::Shared_PayrollCycleReport() = default;

Shared_PayrollCycleReport::~Shared_PayrollCycleReport() = default;

void Shared_PayrollCycleReport::buildUI(WindowEvent&)
{
    setSize(1000, 700);
    setTitle(u"LBL_Payroll_Cycle_Summary");
    setUpButton(m_retrieveButton, this, u"LBL_Retrieve", kRetrieveCommand, u"\\button_retrieve.gif");
    setUpButton(m_doneButton, this, u"LBL_Done", kDoneCommand, u"\\button_close.gif");
    m_cycleLabel.setText(u"LBL_Payroll_Cycle: ");
    m_cycleLabel.setAlignment(kRight);

    vokTablePanel* pane = getContentPane();
    if (!pane)
        return;
    setUpPane(*pane, 10, 10, 10, 10, { 140, 200, 100, kFillTrack, 100 }, { 25, 5, kFillTrack, 5, 25 });
    pane->add(&m_cycleLabel, 0, 0, 1, 1, 0);
    pane->add(&m_cycleCombo, 1, 0, 1, 1, 0);
    pane->add(&m_retrieveButton, 2, 0, 1, 1, 0);
    pane->add(&m_grid, 0, 2, 5, 1, 0);
    pane->add(&m_doneButton, 4, 4, 1, 1, 0);

    loadCycles();
    m_grid.setTitle(u"Payroll Cycle Report");
    struct ColumnSpec {
        const char16_t* field;
        const char16_t* title;
        int width;
        int alignment;
    };
    const ColumnSpec columns[7] = {
        { u"employeeid", u"Employee\nNo.", 80, kLeft },
        { u"firstname", u"First\nName", 110, kLeft },
        { u"lastname", u"Last\nName", 110, kLeft },
        { u"grosspay", u"Gross\nPay", 100, kRight },
        { u"taxes", u"Taxes", 100, kRight },
        { u"deductions", u"Deductions", 100, kRight },
        { u"netpay", u"Net\nPay", 100, kRight },
    };
    for (const ColumnSpec& column : columns)
        m_grid.addColumn(column.field, column.title, column.width, column.alignment, 0, kTextKind, vokString(), 0, 0,
            vokColor::white(), vokColor::black(), 1, 0, 0, 0, 0, vokString(), vokString(), 50);
    m_grid.openCacheTable(1);
}

void Shared_PayrollCycleReport::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kRetrieveCommand)
        showCycleTotals();
    else if (event.sourceId == kDoneCommand)
        requestClose();
}

void Shared_PayrollCycleReport::loadCycles()
{
    ScopedRecordset cycles(theApplication.getDatabase());
    if (!cycles.open(u"PayrollCycle"))
        return;
    m_cycleCombo.removeAllItems();
    for (bool onRow = cycles.moveFirst(); onRow; onRow = cycles.moveNext()) {
        vokString text = cycles.field(u"startdate");
        text += u"-";
        text += cycles.field(u"enddate");
        m_cycleCombo.addItem(text, cycles.field(u"PayrollCycleId"), 1);
    }
}

void Shared_PayrollCycleReport::showCycleTotals()
{
    m_grid.deleteAllRows();
    PayrollCycleReportResult result = computePayrollCycleTotals(theApplication.getDatabase(), m_cycleCombo.getSelectedValue());
    for (const PayrollCycleTotals& row : result.rows) {
        if (m_grid.addRow() != 1)
            continue;
        m_grid.setCurrentRowValue(u"employeeid", row.employeeNo);
        m_grid.setCurrentRowValue(u"firstname", row.firstName);
        m_grid.setCurrentRowValue(u"lastname", row.lastName);
        m_grid.setCurrentRowValue(u"grosspay", moneyText(row.grossPay));
        m_grid.setCurrentRowValue(u"taxes", moneyText(row.taxes));
        m_grid.setCurrentRowValue(u"deductions", moneyText(row.deductions));
        m_grid.setCurrentRowValue(u"netpay", moneyText(row.netPay()));
    }
    if (result.message.length() == 0)
        return;
    if (result.rows.empty() && result.caption.equals(u"Selection Missing"))
        showError(result.message, result.caption, 0);
    else
        showWarning(result.message, result.caption, 0);
}
