/*
 * Builds three customer reports: customers created in a period, customers without an invoice since
 * a date, and the invoice lines of one customer. The first and the last describe their columns and
 * let readSortedRows fill them from one table. The inactive report compares two tables, so it
 * gathers the customers seen on invoices into a set and lists those outside it. The show functions
 * ask for a date or customer where one is needed, stop if none is given, and pass the rest to
 * computeAndShow.
 */
#include "businessreports/CustomerReports.h"

#include "businessreports/FixedReport.h"
#include "businessreports/FixedReportInternal.h"
#include "common/TableResults.h"
#include "framework/DateHelpers.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"
#include "payroll/Payroll.h"
#include "widgets/PromptHelpers.h"

#include <set>
#include <string>

namespace {

using Compare = ScopedRecordset::Compare;

// A customer number as invoices and customers compare: its whole number, or else its text.
std::string customerKey(const vokString& text)
{
    // Both sides of the comparison must go through this function. The whole number 7 becomes "#7"
    // however its text was written, and a text that is no number, such as " abc ", becomes "ABC".
    long number = 0;
    if (readWholeNumber(text, number))
        return "#" + std::to_string(number);
    vokString trimmed = text;
    return trimmed.trim().toUpper().toUtf8();
}

}

Status computeAcquiredCustomersReport(const vokString& firstDate, const vokString& lastDate, FixedReport& report)
{
    report = FixedReport();
    report.title = u"Acquired Customers";
    report.lines.push_back({ 10, vokString(), vokString(u"New customers for period ") + displayPeriod(firstDate, lastDate) });
    report.columns = {
        { u"CreatedDate", u"Date", 10, kReportCentred, 10 },
        { u"identitycustomerno", u"Customer#", 10, kReportLeft, 20 },
        { u"customername", u"Customer Name", 30, kReportLeft, 50 },
        { u"customerfirstname", u"First Name", 20, kReportLeft, 25 },
        { u"customerlastname", u"Last Name", 20, kReportLeft, 25 },
    };
    if (Status status = checkReportDates(firstDate, lastDate); !status)
        return status;
    // The columns have to be set before this call, as the report passed in tells it which fields
    // to read. Sorting by text is enough for dates, because YYYYMMDD texts sort in calendar order.
    return readSortedRows(report, u"customers",
        { { u"CreatedDate", u">=", firstDate }, { u"CreatedDate", u"<=", lastDate } }, u"CreatedDate",
        ReportOrder::ByText);
}

Status computeInactiveCustomersReport(const vokString& sinceDate, FixedReport& report)
{
    report = FixedReport();
    report.title = u"Inactive Customers";
    report.lines.push_back({ 10, vokString(u"Customers In-active Since: ") + formatDisplayDate(sinceDate), vokString() });
    report.columns = {
        { u"identitycustomerno", u"Customer#", 10, kReportLeft, 20 },
        { u"customername", u"Customer Name", 30, kReportLeft, 60 },
        { u"customerfirstname", u"First Name", 20, kReportLeft, 30 },
        { u"customerlastname", u"Last Name", 20, kReportLeft, 30 },
        { u"customertelephone", u"Telephone", 20, kReportCentred, 15 },
    };
    if (Status status = checkReportDate(sinceDate); !status)
        return status;
    // The customer numbers of the invoices since then, each distinct text once.
    SumsRequest invoices;
    invoices.table = u"invoice_header";
    invoices.filters = { { u"sdate", u">=", sinceDate, 0 }, activeRowsFilter() };
    // Grouping is used here only to get distinct customer numbers from the database instead of
    // every invoice; no sum is asked for.
    invoices.groupColumn = u"identitycustomerno";
    SumsResult numbers;
    TableResults results(theApplication.getDatabase());
    if (Status status = results.sums(invoices, numbers); !status)
        return status;
    // Texts that differ but mean the same number fall together here, which the grouping by text
    // does not do.
    std::set<std::string> buyers;
    for (const SumsGroup& number : numbers.groups)
        buyers.insert(customerKey(number.key));
    // A customer who never had an invoice is not in the set either, and so is listed as inactive.
    // The rows keep the order in which the customers are read.
    return readActiveRows(u"customers", {}, [&](ScopedRecordset& customer) {
        if (buyers.count(customerKey(customer.field(u"identitycustomerno"))))
            return;
        std::vector<vokString>& row = report.addRow();
        // Cells and columns share an index, so each column's field must be the name of a field in
        // the customers table.
        for (std::size_t index = 0; index < report.columns.size(); ++index)
            row[index] = customer.field(report.columns[index].field);
    });
}

Status computeCustomerPurchasesReport(
    const vokString& customerNumber, const vokString& firstDate, const vokString& lastDate, FixedReport& report)
{
    report = FixedReport();
    report.title = u"Customer Purchases";
    report.columns = {
        { u"quantity", u"QTY", 10, kReportCentred, 15 },
        { u"scancode", u"SKU", 20, kReportCentred, 30 },
        { u"itemdescription", u"DESC", 30, kReportCentred, 40 },
        { u"unitprice", u"UNITPRICE", 10, kReportRight, 10 },
        { u"taxamount", u"TAX", 10, kReportRight, 10 },
        { u"discountamount", u"DISCOUNT", 10, kReportRight, 10 },
        { u"itemtotal", u"TOTAL", 10, kReportRight, 10 },
    };
    vokString number;
    Status status;
    // The customer number is checked first, then the dates; the first refusal is the one returned.
    if (!(status = reportRecordNumber(customerNumber, u"customer number", number))
        || !(status = checkReportDates(firstDate, lastDate)))
        return status;
    // Added after the checks, so customerLine is not called for a refused number.
    report.lines.push_back({ 10, customerLine(customerNumber),
        vokString(u"Customer purchases between ") + displayPeriod(firstDate, lastDate) });
    // Sorted by the sale date although the report has no date column, so the order is the only
    // trace of it. The number is compared as a number, not as text.
    return readSortedRows(report, u"invoice_detail",
        { { u"identitycustomerno", u"=", number, Compare::AsNumber }, { u"sdate", u">=", firstDate },
            { u"sdate", u"<=", lastDate } },
        u"sdate", ReportOrder::ByText);
}

void showAcquiredCustomersReport(vokWindow* parent, const vokString& firstDate, const vokString& lastDate)
{
    computeAndShow(parent, computeAcquiredCustomersReport, firstDate, lastDate);
}

void showInactiveCustomersReport(vokWindow* parent)
{
    vokString date;
    int day = 0;
    int month = 0;
    int year = 0;
    // Leaving the prompt without a date shows nothing. Only the date text goes on to the report;
    // the day, month and year are not used further.
    if (!promptForDate(parent, date, day, month, year, u"Show Customers Inactive Since..."))
        return;
    computeAndShow(parent, computeInactiveCustomersReport, date);
}

void showCustomerPurchasesReport(vokWindow* parent, const vokString& firstDate, const vokString& lastDate)
{
    vokString customer = chooseCustomerNumber(parent);
    // Without a chosen customer there is nothing to report, so the function ends before any query
    // for purchases.
    if (customer.length() == 0)
        return;
    computeAndShow(parent, computeCustomerPurchasesReport, customer, firstDate, lastDate);
}
