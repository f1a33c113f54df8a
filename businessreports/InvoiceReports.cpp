/*
 * Builds the invoice and payment listings and shows them. Each compute function resets the report,
 * sets title and columns, turns a given number into its plain form and only then reads and sorts
 * the rows. The three invoice listings share readInvoices and differ in their filters, their sort
 * key and whether paid invoices are left out; payments have a reader of their own. The show
 * functions go through computeAndShow, which passes the report as the last argument, so a compute
 * function has to take it there.
 */
#include "businessreports/InvoiceReports.h"

#include "businessreports/FixedReport.h"
#include "businessreports/FixedReportInternal.h"
#include "framework/MoneyText.h"

namespace {

using Compare = ScopedRecordset::Compare;

// Decides which rows readInvoices keeps and, for a single customer, also the title and whether a
// total line follows.
enum class Listing {
    AllInvoices,
    UnpaidOnly,
};

// A listing of one customer names the customer in its header line and needs no column for it.
enum class Columns {
    WithCustomer,
    WithoutCustomer,
};

// The field names are the report's own and differ from the stored ones (invoicedate is stored as
// sdate), so readInvoices maps them one by one. A column added here stays empty until it is filled
// there.
void setInvoiceColumns(FixedReport& report, Columns columns)
{
    report.columns.push_back({ u"invoiceno", u"Invoice#", 10, kReportCentred, 20 });
    if (columns == Columns::WithCustomer)
        report.columns.push_back({ u"customerno", u"Customer#", 10, kReportCentred, 20 });
    report.columns.push_back({ u"invoicedate", u"Date", 10, kReportCentred, 10 });
    report.columns.push_back({ u"invoiceamount", u"Invoice Amount", 10, kReportRight, 20 });
    report.columns.push_back({ u"paidamount", u"Paid Amount", 10, kReportRight, 20 });
    report.columns.push_back({ u"balance", u"Balance", 10, kReportRight, 20 });
}

// The invoices of the filters, sorted by the key column, with their balances. The paid-up test
// compares the two amounts as decimals: the data layer's number conditions compare whole numbers
// only, which would leave out an invoice of 10.50 on which 10.20 was paid. With a total line, it
// sums the balances as the rows show them.
Status readInvoices(FixedReport& report, std::initializer_list<ReportFilter> filters, Listing listing,
    const char16_t* sortColumn, ReportOrder order)
{
    std::vector<KeyedRow> rows;
    Status read = readActiveRows(u"invoice_header", filters, [&](ScopedRecordset& invoice) {
        vokString total = invoice.field(u"invoiceTotal");
        vokString paid = invoice.field(u"paymentTotal");
        double balance = total.toDouble() - paid.toDouble();
        // An invoice of 50.00 with 50.00 paid is left out, and so is an overpaid one. Without the
        // UnpaidOnly listing both appear, the overpaid one with a negative balance.
        if (listing == Listing::UnpaidOnly && !(total.toDouble() > paid.toDouble()))
            return;
        // The cells are created at full size because set does not write beyond the end of a row.
        KeyedRow row { invoice.field(sortColumn), std::vector<vokString>(report.columns.size()) };
        report.set(row.cells, u"invoiceno", invoice.field(u"identityinvoiceno"));
        // Has no effect in the layout without a customer column, where set finds no such field.
        report.set(row.cells, u"customerno", invoice.field(u"identitycustomerno"));
        report.set(row.cells, u"invoicedate", invoice.field(u"sdate"));
        report.set(row.cells, u"invoiceamount", total);
        report.set(row.cells, u"paidamount", paid);
        // The difference is formatted because binary subtraction leaves a remainder: 10.50 less
        // 10.20 gives about 0.3000000000000007.
        report.set(row.cells, u"balance", moneyText(balance));
        rows.push_back(std::move(row));
    });
    if (!read)
        return read;
    placeSortedRows(report, rows, order);
    return Status();
}

void addBalanceTotal(FixedReport& report)
{
    double total = 0.0;
    for (std::size_t row = 0; row < report.rows.size(); ++row)
        total += report.cell(static_cast<int>(row), u"balance").toDouble();
    report.totals.push_back({ 10, u"Total Balance: ", moneyText(total) });
}

Status computeCustomerReport(const vokString& customerNumber, Listing listing, FixedReport& report)
{
    report = FixedReport();
    report.title = listing == Listing::UnpaidOnly ? u"Customer Unpaid Invoices" : u"Customer Invoices";
    setInvoiceColumns(report, Columns::WithoutCustomer);
    vokString number;
    // Refuses the number before the customer is looked up or the invoices are queried. The report
    // already has its title and columns by then, so the status and not the report tells a failure.
    if (Status status = reportRecordNumber(customerNumber, u"customer number", number); !status)
        return status;
    report.lines.push_back({ 10, customerLine(customerNumber), vokString() });
    // Sorting the YYYYMMDD texts puts the oldest invoice first.
    if (Status status = readInvoices(report, { { u"identitycustomerno", u"=", number, Compare::AsNumber } }, listing,
            u"sdate", ReportOrder::ByText);
        !status)
        return status;
    if (listing == Listing::UnpaidOnly)
        addBalanceTotal(report);
    return Status();
}

void showForChosenCustomer(vokWindow* parent, Listing listing)
{
    vokString customer = chooseCustomerNumber(parent);
    if (customer.length() == 0)
        return;
    computeAndShow(parent, computeCustomerReport, customer, listing);
}

}

Status computeUnpaidInvoicesReport(FixedReport& report)
{
    report = FixedReport();
    report.title = u"Unpaid Invoices";
    setInvoiceColumns(report, Columns::WithCustomer);
    // Without filters of its own the query still leaves out inactive invoices, as readActiveRows
    // adds that condition. The numeric key keeps a customer's invoices together, in the order they
    // were read.
    if (Status status = readInvoices(report, {}, Listing::UnpaidOnly, u"identitycustomerno", ReportOrder::ByNumber);
        !status)
        return status;
    addBalanceTotal(report);
    return Status();
}

Status computeCustomerInvoicesReport(const vokString& customerNumber, FixedReport& report)
{
    return computeCustomerReport(customerNumber, Listing::AllInvoices, report);
}

Status computeCustomerUnpaidInvoicesReport(const vokString& customerNumber, FixedReport& report)
{
    return computeCustomerReport(customerNumber, Listing::UnpaidOnly, report);
}

Status computeInvoicePaymentsReport(const vokString& invoiceNumber, FixedReport& report)
{
    report = FixedReport();
    report.title = u"Invoice Payments";
    report.lines.push_back({ 10, vokString(), vokString(u"Invoice No. ") + invoiceNumber });
    // The rows below are filled by position and not by field name, so the order of these columns
    // and of the cells must change together.
    report.columns = {
        { u"paymentno", u"Payment#", 10, kReportCentred, 20 },
        { u"sdate", u"Date", 10, kReportCentred, 10 },
        { u"paymenttype", u"Payment\nType", 10, kReportCentred, 20 },
        { u"amount", u"Payment\nAmount", 10, kReportRight, 20 },
    };
    vokString number;
    if (Status status = reportRecordNumber(invoiceNumber, u"invoice number", number); !status)
        return status;
    std::vector<KeyedRow> rows;
    Status read = readActiveRows(
        u"payments", { { u"identityinvoiceno", u"=", number, Compare::AsNumber } }, [&](ScopedRecordset& payment) {
            // The date is read twice: as the sort key and as the second cell.
            rows.push_back({ payment.field(u"sdate"),
                { payment.field(u"identitypaymentno"), payment.field(u"sdate"), payment.field(u"paymenttype"),
                    payment.field(u"amount") } });
        });
    if (!read)
        return read;
    // Payments are listed oldest first; those of one day keep the order in which they were read.
    placeSortedRows(report, rows, ReportOrder::ByText);
    return Status();
}

void showUnpaidInvoicesReport(vokWindow* parent)
{
    computeAndShow(parent, computeUnpaidInvoicesReport);
}

void showCustomerUnpaidInvoicesReport(vokWindow* parent)
{
    showForChosenCustomer(parent, Listing::UnpaidOnly);
}

void showCustomerInvoicesReport(vokWindow* parent)
{
    showForChosenCustomer(parent, Listing::AllInvoices);
}

void showInvoicePaymentsReport(vokWindow* parent, const vokString& invoiceNumber)
{
    computeAndShow(parent, computeInvoicePaymentsReport, invoiceNumber);
}
