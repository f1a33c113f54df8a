/*
 * Carries a fixed report from the database to the preview. The reading helpers pass stored rows
 * through readActiveRows, gather them with their sort keys and let placeSortedRows order them in
 * memory, so the listing does not depend on the order the database gives. showFixedReport then
 * copies the finished texts into a scratch recordset, which the preview dialog reads while it is
 * open. Failures travel as Status values up to showComputedReport, which shows either the report
 * or the reason. A report's columns must be set before its rows, because rows are sized and
 * addressed by them.
 */
#include "businessreports/FixedReport.h"

#include "businessreports/FixedReportInternal.h"
#include "common/CUSTOMERINFO.h"
#include "common/CustomerLoader.h"
#include "common/DatabaseErrorText.h"
#include "common/Shared_ChoiceList.h"
#include "data/vokDbCache.h"
#include "framework/DateHelpers.h"
#include "framework/MessageBoxes.h"
#include "framework/MoneyText.h"
#include "framework/vokApplication.h"
#include "framework/vokColor.h"
#include "framework/vokDatabase.h"
#include "payroll/Payroll.h"
#include "reports/vokMasterDetailReportDialog.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char16_t kHeaderFace[] = u"Courier New";

vokColor reportGrey()
{
    return vokColor(58, 58, 58);
}

// The scratch recordset of the report's rows, filled; false when any step failed.
bool fillScratch(vokDbCache& scratch, int& id, const FixedReport& report)
{
    if (scratch.CreateRecordset(&id) != 1)
        return false;
    for (const FixedReportColumn& column : report.columns) {
        if (scratch.addField(id, column.field, column.fieldWidth) != 1)
            return false;
    }
    if (scratch.RecordsetOpen(id, vokString()) != 1)
        return false;
    for (const std::vector<vokString>& row : report.rows) {
        if (scratch.RecordsetAddRow(id, -1) != 1)
            return false;
        // Bounded by both sizes: a short row leaves its last fields unset, and cells beyond the
        // columns are dropped.
        for (std::size_t index = 0; index < report.columns.size() && index < row.size(); ++index) {
            if (scratch.RecordsetSetFieldValue(id, report.columns[index].field, row[index], -1) != 1)
                return false;
        }
    }
    return true;
}

bool allDigits(const vokString& text)
{
    for (int index = 0; index < text.length(); ++index) {
        if (!text.isDigitAt(index))
            return false;
    }
    // An empty text passes the loop without a test, so it is refused here.
    return text.length() > 0;
}

}

// Compares the texts and not the pointers, so equal literals from different source files match.
// With duplicate field names the first column wins.
int FixedReport::columnIndex(const char16_t* field) const
{
    for (std::size_t index = 0; index < columns.size(); ++index) {
        if (vokString(columns[index].field).equals(vokString(field)))
            return static_cast<int>(index);
    }
    return -1;
}

// Because the text is cut as in the preview, a total added up from cells agrees with the figures
// printed above it.
vokString FixedReport::cell(int row, const char16_t* field) const
{
    int column = columnIndex(field);
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size() || column < 0)
        return vokString();
    const std::vector<vokString>& cells = rows[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(column) >= cells.size())
        return vokString();
    return cells[static_cast<std::size_t>(column)].left(columns[static_cast<std::size_t>(column)].fieldWidth);
}

// The reference points into rows and is good only until the next row is appended, which may move
// the vector's storage. Called before the columns are set, it gives a row without cells, and set
// then stores nothing in it.
std::vector<vokString>& FixedReport::addRow()
{
    rows.emplace_back(columns.size());
    return rows.back();
}

// An unknown field is ignored without a sign. The invoice reports rely on this: one filling
// routine serves layouts with and without the customer column.
void FixedReport::set(std::vector<vokString>& row, const char16_t* field, const vokString& text) const
{
    int column = columnIndex(field);
    if (column >= 0 && static_cast<std::size_t>(column) < row.size())
        row[static_cast<std::size_t>(column)] = text;
}

int showFixedReport(vokWindow* parent, const FixedReport& report)
{
    if (!parent)
        parent = theApplication.getMainWindow();
    vokDbCache scratch;
    int id = 0;
    if (!fillScratch(scratch, id, report)) {
        showErrorBox(parent, u"The report could not be prepared: its rows could not be written to the scratch folder.",
            u"Report Error");
        return 0;
    }
    const vokColor grey = reportGrey();
    vokMasterDetailReportDialog dialog;
    dialog.addHeaderLine(kHeaderFace, 20, vokString(), report.title, grey, grey);
    dialog.addHeaderLine(kHeaderFace, 8, vokString(), vokString(), grey, grey);
    for (const FixedReportLine& line : report.lines)
        dialog.addHeaderLine(kHeaderFace, line.size, line.leftText, line.rightText, grey, grey);
    for (const FixedReportColumn& column : report.columns)
        dialog.addColumn(column.field, column.title, column.weight, column.alignment);
    // The dialog is handed the address of the local recordset, so the recordset is closed only
    // after the modal run has ended. Being declared after scratch, the dialog is also destroyed
    // before it.
    dialog.setRecordset(&scratch, id);
    for (const FixedReportLine& line : report.totals)
        dialog.addTotalLine(getApplicationFontName(), line.size, line.leftText, line.rightText, grey, grey);
    dialog.showModal(parent);
    scratch.RecordsetClose(id);
    return 1;
}

void showComputedReport(vokWindow* parent, const Status& computed, const FixedReport& report)
{
    if (computed) {
        showFixedReport(parent, report);
        return;
    }
    showErrorBox(parent ? parent : theApplication.getMainWindow(), computed.text(), u"Database Error");
}

vokString reportQuantity(double value)
{
    // Anything below half of the third decimal would round to zero and could keep its minus sign,
    // so it becomes a plain 0 first. NaN and infinities are written as 0 too.
    if (!std::isfinite(value) || std::fabs(value) < 0.0005)
        value = 0.0;
    vokString text;
    text.setDouble(value, 3, -1, u'0');
    std::u16string digits(text.getBuffer(), static_cast<std::size_t>(text.length()));
    // Zeros are stripped only when there is a decimal point, or 100 would shrink to 1. With three
    // decimals, 2.500 becomes 2.5, and 12.000 becomes 12. and then 12.
    if (digits.find(u'.') != std::u16string::npos) {
        while (!digits.empty() && digits.back() == u'0')
            digits.pop_back();
        if (!digits.empty() && digits.back() == u'.')
            digits.pop_back();
    }
    return vokString(digits.c_str());
}

// For "ab  cd" and index 2 the result is "  cd"; its length 4 leads the caller to index 6, the
// end. At a line break the result is empty, so the caller must step over the break itself or it
// would stay there. Only the space counts as a blank; a tab becomes part of the word.
vokString getWordAt(const vokString& text, int index)
{
    if (index < 0)
        index = 0;
    vokString word;
    if (index >= text.length())
        return word;
    while (index < text.length() && text.charAt(index) == u' ')
        word += text.charAt(index++);
    while (index < text.length()) {
        char16_t character = text.charAt(index);
        if (character == u' ' || character == u'\n' || character == u'\r')
            break;
        word += character;
        ++index;
    }
    return word;
}

vokString chooseCustomerNumber(vokWindow* parent)
{
    CUSTOMERINFO customer;
    Shared_ChoiceList chooser;
    if (chooser.chooseCustomer(parent, customer) != 1)
        return vokString();
    return customer.identitycustomerno;
}

// A customer that cannot be loaded is no failure here: number 12 then reads "Customer No: 12-".
vokString customerLine(const vokString& number)
{
    CUSTOMERINFO customer;
    vokString name;
    if (loadCustomer(number, &customer) == 1)
        name = customer.customername;
    return vokString(u"Customer No: ") + number + u"-" + name;
}

// The status chain stops at the first failed step: later filters are skipped and the table is not
// opened. A table without matching rows is a success in which row is never called. The callback
// gets the same recordset each time, placed on the current row, so it must copy the fields it
// needs and leave the position alone.
Status readActiveRows(const char16_t* table, std::initializer_list<ReportFilter> filters,
    const std::function<void(ScopedRecordset&)>& row)
{
    vokDatabase* database = theApplication.getDatabase();
    if (!database)
        return Status::failure(u"No database is open.");
    ScopedRecordset rows(database);
    Status status = rows.created();
    for (const ReportFilter& filter : filters)
        if (status)
            status = rows.addFilter(filter.column, filter.comparison, filter.value, filter.compare);
    if (status)
        status = rows.addFilter(u"isActive", u"<>", u"N");
    if (status)
        status = rows.open(table);
    if (!status) {
        Status failure = withDatabaseText(status, database);
        // Makes sure that a failure has a text, since showComputedReport has nothing else to show.
        if (failure.text().length() == 0)
            return Status::failure(vokString(u"The table ") + table + u" could not be read.");
        return failure;
    }
    for (bool onRow = rows.moveFirst(); onRow; onRow = rows.moveNext())
        row(rows);
    return Status();
}

// Tests the form, not the calendar. The fixed length matters: with eight digits the text order is
// the date order, so the period filters can compare dates as texts.
Status checkReportDate(const vokString& date)
{
    if (date.length() == 8 && allDigits(date))
        return Status();
    return Status::failure(vokString(u"Invalid date: ") + date);
}

Status checkReportDates(const vokString& first, const vokString& last)
{
    Status status = checkReportDate(first);
    return status ? checkReportDate(last) : status;
}

// The answered number is written anew from the parsed value, so the caller's own characters do not
// get into the condition. On failure number keeps its old value.
Status reportRecordNumber(const vokString& text, const char16_t* what, vokString& number)
{
    long value = 0;
    if (!readWholeNumber(text, value))
        return Status::failure(vokString(u"Invalid ") + what + u": " + text);
    number = vokString(value);
    return Status();
}

// By number 9 comes before 10, while as texts "10" would come before "9". The cells are moved out,
// so the caller's rows are used up afterwards. Rows already in the report stay in front and are
// not sorted again.
void placeSortedRows(FixedReport& report, std::vector<KeyedRow>& rows, ReportOrder order)
{
    std::stable_sort(rows.begin(), rows.end(), [order](const KeyedRow& first, const KeyedRow& second) {
        if (order == ReportOrder::ByNumber)
            return first.key.toInt() < second.key.toInt();
        return first.key.compare(second.key) < 0;
    });
    for (KeyedRow& row : rows) {
        // Gives each row exactly one cell per column, padding with empty texts or cutting the
        // surplus.
        row.cells.resize(report.columns.size());
        report.rows.push_back(std::move(row.cells));
    }
}

Status readSortedRows(FixedReport& report, const char16_t* table, std::initializer_list<ReportFilter> filters,
    const char16_t* keyColumn, ReportOrder order)
{
    std::vector<KeyedRow> rows;
    Status read = readActiveRows(table, filters, [&](ScopedRecordset& stored) {
        // The key is read apart from the cells, so a report can be sorted by a column it does not
        // show.
        KeyedRow row { stored.field(keyColumn), {} };
        for (const FixedReportColumn& column : report.columns)
            row.cells.push_back(stored.field(column.field));
        rows.push_back(std::move(row));
    });
    if (!read)
        return read;
    placeSortedRows(report, rows, order);
    return Status();
}

// Does not check the dates; the caller does that first. On failure the groups stay empty. Only one
// column is requested, so its sum is the first one in a group.
Status readPeriodSumsByNumber(const char16_t* table, const vokString& firstDate, const vokString& lastDate,
    const char16_t* column, const char16_t* numberColumn, std::map<int, NumberGroup>& groups)
{
    groups.clear();
    SumsRequest request;
    request.table = table;
    request.filters = { { u"sdate", u">=", firstDate, 0 }, { u"sdate", u"<=", lastDate, 0 }, activeRowsFilter() };
    request.columns.push_back(column);
    request.groupColumn = numberColumn;
    SumsResult sums;
    TableResults results(theApplication.getDatabase());
    if (Status status = results.sums(request, sums); !status)
        return status;
    groups = groupsByNumber(sums);
    return Status();
}

vokString displayPeriod(const vokString& first, const vokString& last)
{
    return formatDisplayDate(first) + u" to " + formatDisplayDate(last);
}
