/*
 * Builds the commission reports from the active invoice_detail rows of a period and shows them in
 * a window. The detailed report copies each line into a row, while the summary takes sums per
 * employee number and goes back to the lines only to settle which text of a number to show. Both
 * start from the same heading and end with the same kind of total line. The show functions hand a
 * compute function and its arguments to computeAndShow. An empty employee number means all
 * employees throughout, so a cancelled employee search has to be caught before a report is
 * started.
 */
#include "businessreports/CommissionReports.h"

#include "businessreports/FixedReport.h"
#include "businessreports/FixedReportInternal.h"
#include "common/EMPLOYEEINFO.h"
#include "common/Shared_ChoiceList.h"
#include "framework/MoneyText.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

namespace {

using Compare = ScopedRecordset::Compare;

// Holds the stored texts unchanged; they become numbers only where lines are sorted, matched or
// summed.
struct CommissionLine {
    vokString employee;
    vokString invoice;
    vokString item;
    vokString date;
    vokString amount;
};

// The lines of the period (of the one employee when the number is not empty) ordered by
// employee number, ties in the order read.
Status readCommissionLines(const vokString& firstDate, const vokString& lastDate, const vokString& employeeNumber,
    std::vector<CommissionLine>& lines)
{
    // The dates are checked before any query, so a refused date leaves lines untouched.
    Status read = checkReportDates(firstDate, lastDate);
    if (!read)
        return read;
    auto collect = [&](ScopedRecordset& row) {
        lines.push_back({ row.field(u"identityemployeeno"), row.field(u"identityinvoiceno"), row.field(u"identityitemno"),
            row.field(u"sdate"), row.field(u"commissionamount") });
    };
    if (employeeNumber.length() == 0) {
        read = readActiveRows(
            u"invoice_detail", { { u"sdate", u">=", firstDate }, { u"sdate", u"<=", lastDate } }, collect);
    } else {
        // The text given is first turned into a record number, and one that is refused ends here
        // without a query. The filter then compares as numbers, because one employee may be stored
        // under different texts, such as "5" and "05".
        vokString number;
        if (!(read = reportRecordNumber(employeeNumber, u"employee number", number)))
            return read;
        read = readActiveRows(u"invoice_detail",
            { { u"identityemployeeno", u"=", number, Compare::AsNumber }, { u"sdate", u">=", firstDate },
                { u"sdate", u"<=", lastDate } },
            collect);
    }
    if (!read)
        return read;
    // Compares whole numbers, since as text "10" would come before "9". The sort must stay stable:
    // the summary takes the first line of a number as the first one read.
    std::stable_sort(lines.begin(), lines.end(), [](const CommissionLine& first, const CommissionLine& second) {
        return first.employee.toInt() < second.employee.toInt();
    });
    return Status();
}

void startCommissionReport(FixedReport& report, const char16_t* title, const vokString& firstDate,
    const vokString& lastDate, const vokString& employeeNumber)
{
    // Clears whatever the caller's report held, so a report object can be used again without old
    // rows or totals.
    report = FixedReport();
    report.title = title;
    vokString left;
    if (employeeNumber.length() > 0)
        left = vokString(u"Employee: ") + employeeNumber;
    report.lines.push_back({ 10, left, vokString(u"Commissions earned from ") + displayPeriod(firstDate, lastDate) });
}

// The total sums the stored amounts as they are; only the total line rounds.
void addCommissionTotal(FixedReport& report, double total)
{
    report.totals.push_back({ 10, u"Total Commissions: ", moneyText(total) });
}

int showCommissions(vokWindow* parent, const vokString& firstDate, const vokString& lastDate,
    const vokString& employeeNumber)
{
    return computeAndShow(parent, computeCommissionsReport, firstDate, lastDate, employeeNumber);
}

}

Status computeCommissionsReport(const vokString& firstDate, const vokString& lastDate,
    const vokString& employeeNumber, FixedReport& report)
{
    // The heading and columns are filled in before anything is checked, so after a failure the
    // report is partly built and only the returned status tells that it must not be shown.
    startCommissionReport(report, u"Commissions Report", firstDate, lastDate, employeeNumber);
    // With one employee chosen the heading names them, so the column would repeat the same number
    // on every row.
    if (employeeNumber.length() == 0)
        report.columns.push_back({ u"employeeno", u"Employee#", 10, kReportCentred, 20 });
    report.columns.push_back({ u"invoiceno", u"Invoice#", 10, kReportCentred, 20 });
    report.columns.push_back({ u"itemno", u"Item#", 10, kReportCentred, 20 });
    report.columns.push_back({ u"invoicedate", u"Invoice Date", 10, kReportCentred, 10 });
    report.columns.push_back({ u"commissionamount", u"Commission Amount", 10, kReportRight, 20 });
    std::vector<CommissionLine> lines;
    if (Status status = readCommissionLines(firstDate, lastDate, employeeNumber, lines); !status)
        return status;
    double total = 0.0;
    for (const CommissionLine& line : lines) {
        // Adds the stored amount, while the row shows its text as it is.
        total += line.amount.toDouble();
        std::vector<vokString>& row = report.addRow();
        report.set(row, u"employeeno", line.employee);
        report.set(row, u"invoiceno", line.invoice);
        report.set(row, u"itemno", line.item);
        report.set(row, u"invoicedate", line.date);
        report.set(row, u"commissionamount", line.amount);
    }
    addCommissionTotal(report, total);
    return Status();
}

Status computeCommissionsSummaryReport(const vokString& firstDate, const vokString& lastDate, FixedReport& report)
{
    startCommissionReport(report, u"Commissions Summary Report", firstDate, lastDate, vokString());
    report.columns = {
        { u"employeeno", u"Employee#", 10, kReportCentred, 20 },
        { u"commissionamount", u"Commission Amount", 10, kReportRight, 20 },
    };
    // Keyed by the employee's number, so walking the map gives the rows in ascending order without
    // a sort.
    std::map<int, NumberGroup> employees;
    Status status;
    // The chain stops at the first failure and status keeps it, so the sums are not queried for a
    // refused period.
    if (!(status = checkReportDates(firstDate, lastDate))
        || !(status = readPeriodSumsByNumber(
                 u"invoice_detail", firstDate, lastDate, u"commissionamount", u"identityemployeeno", employees)))
        return status;
    // More than one key means that several texts gave the same number. Only then are the single
    // lines read as well; otherwise the sums alone are enough.
    if (std::any_of(employees.begin(), employees.end(), [](const auto& employee) { return employee.second.keys > 1; })) {
        // Texts of one number (such as "5" and "05") share a row, which shows the text of the
        // first of their lines as read.
        std::vector<CommissionLine> lines;
        if (!(status = readCommissionLines(firstDate, lastDate, vokString(), lines)))
            return status;
        std::set<int> named;
        for (const CommissionLine& line : lines) {
            // Looked up with find, so a line whose number has no sum, such as one added between
            // the two reads, does not create an empty row.
            auto employee = employees.find(line.employee.toInt());
            // insert succeeds only the first time a number comes up. With lines "05" and then "5",
            // the first sets the key to "05" and the second changes nothing.
            if (employee != employees.end() && named.insert(employee->first).second)
                employee->second.firstKey = line.employee;
        }
    }
    // Adds the sums as integers and converts only for display, so the total gathers no
    // floating-point error from row to row.
    std::int64_t total = 0;
    for (const auto& [number, employee] : employees) {
        // A group without a sum counts as 0 and still gets its row.
        const std::int64_t sum = employee.sums.empty() ? 0 : employee.sums.front();
        total += sum;
        std::vector<vokString>& row = report.addRow();
        report.set(row, u"employeeno", employee.firstKey);
        report.set(row, u"commissionamount", moneyText(sumAsDouble(sum)));
    }
    addCommissionTotal(report, sumAsDouble(total));
    return Status();
}

int showCommissionsReport(vokWindow* parent, const vokString& firstDate, const vokString& lastDate)
{
    return showCommissions(parent, firstDate, lastDate, vokString());
}

int showCommissionsSummaryReport(vokWindow* parent, const vokString& firstDate, const vokString& lastDate)
{
    return computeAndShow(parent, computeCommissionsSummaryReport, firstDate, lastDate);
}

int showEmployeeCommissionsReport(vokWindow* parent, const vokString& firstDate, const vokString& lastDate)
{
    vokString employee = chooseEmployeeNumber(parent);
    // This stop is needed: passed on, the empty number would show the commissions of all employees
    // instead of none.
    if (employee.length() == 0)
        return 0;
    return showCommissions(parent, firstDate, lastDate, employee);
}

vokString chooseEmployeeNumber(vokWindow* parent)
{
    EMPLOYEEINFO employee;
    Shared_ChoiceList chooser;
    // Any answer but 1 counts as no choice, and the employee record is then not looked at.
    if (chooser.chooseEmployee(parent, employee) != 1)
        return vokString();
    return employee.identityemployeeno;
}
