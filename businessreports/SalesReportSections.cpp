/*
 * Turns the active rows of one table and period into a SalesReportSection of columns and text
 * cells, and writes such a section to a grid. The public compute functions mostly just choose a
 * title, table and layout; computeItemSection, computePaymentTypeSection and computeTotalSection
 * do the adding up, and gift certificates are copied row by row. All of them start with
 * startSection and take their conditions from periodFilters, so a change there reaches every
 * section. Cells are matched to columns by position, which makes the order in which they are
 * pushed part of the contract.
 */
#include "businessreports/SalesReportSections.h"

#include "businessreports/FixedReport.h"

#include "common/TableResults.h"
#include "framework/MoneyText.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"
#include "reports/vokCollapsableGrid.h"

#include <cmath>
#include <initializer_list>

namespace {

// Column titles also serve as keys: showSalesReportSection addresses each cell by its column's
// title, so titles within one section must differ.
constexpr char16_t kScanCode[] = u"Scan Code";
constexpr char16_t kDescription[] = u"Description";
constexpr char16_t kQuantity[] = u"Quantity";
constexpr char16_t kUnitPrice[] = u"Unit Price";
constexpr char16_t kDiscount[] = u"Discount";
constexpr char16_t kSubtotal[] = u"Subtotal";
constexpr char16_t kPaymentType[] = u"Payment Type";
constexpr char16_t kPaymentAmount[] = u"Payment Amount";
constexpr char16_t kNote[] = u"Note";

// A stored amount or quantity; empty, non-numeric and non-finite text counts as 0.
double valueOf(const vokString& text)
{
    double value = text.toDouble();
    // The finite test matters for merging too: NaN is unequal even to itself, so lines with such a
    // price would never join one row.
    return std::isfinite(value) ? value : 0.0;
}

void startSection(SalesReportSection& section, const char16_t* title, std::initializer_list<SalesReportColumn> columns)
{
    // Assigning a new section drops the rows of an earlier run, so the same object can be filled
    // again. The columns keep only pointers to their titles, which must outlive the section; those
    // used here are literals or constants.
    section = SalesReportSection();
    section.title = title;
    section.columns.assign(columns.begin(), columns.end());
}

// The conditions of the period's active rows.
std::vector<ResultFilter> periodFilters(const SalesReportPeriod& period)
{
    std::vector<ResultFilter> filters;
    // A day needs a single equality on first, as both ends are the same; a month is bounded on
    // both sides.
    if (period.daily) {
        filters.push_back({ u"sdate", u"=", period.first, 0 });
    } else {
        filters.push_back({ u"sdate", u">=", period.first, 0 });
        filters.push_back({ u"sdate", u"<=", period.last, 0 });
    }
    filters.push_back(activeRowsFilter());
    return filters;
}

// Opens the period's active rows of the table; a failure with the database's error when the
// table could not be read.
Status openPeriodRows(ScopedRecordset& rows, const SalesReportPeriod& period, const char16_t* table)
{
    Status status;
    // The filters must be in place before the table is opened. If adding them fails, open is not
    // called and that failure is returned.
    if ((status = rows.addFilters(periodFilters(period))))
        status = rows.open(table);
    return status;
}

// Item lines added up by scan code (ignoring letter case) and unit price (as numbers).
struct ItemRow {
    vokString scanCode;
    vokString description;
    // The quantity and discount texts are those of the first line and are shown only while lines
    // is 1; after that the sums take their place.
    vokString quantityText;
    vokString unitPriceText;
    vokString discountText;
    double unitPrice { 0.0 };
    double quantity { 0.0 };
    double discount { 0.0 };
    int lines { 0 };
};

// hasDiscount governs the column list, the reading of discountamount and the extra cell together;
// these three must stay in step.
struct ItemSectionShape {
    const char16_t* title;
    const char16_t* table;
    int hasDiscount;
};

constexpr ItemSectionShape kSalesShape { u"Sales Report", u"invoice_detail", 1 };
constexpr ItemSectionShape kPurchasesShape { u"Purchases Report", u"received_inventory", 0 };
constexpr ItemSectionShape kReturnsShape { u"Returns Report", u"returns", 1 };
constexpr ItemSectionShape kLayawaysShape { u"Layaways Report", u"layaway", 0 };

// Adds up the period's lines into rows kept in order of first appearance. For example, 2 pieces at
// "5" with discount 1 and 3 pieces of the same code at "5.00" with discount 0.5 become one row:
// quantity 5, discount 1.5, subtotal 5 * 5 - 1.5 = 23.5. A period without lines leaves a section
// with columns and no rows.
Status computeItemSection(
    const ItemSectionShape& shape, const SalesReportPeriod& period, SalesReportSection& section)
{
    if (shape.hasDiscount)
        startSection(section, shape.title,
            { { kScanCode, 10, 0, 0 }, { kDescription, 20, 0, 0 }, { kQuantity, 13, 2, 1 }, { kUnitPrice, 14, 2, 1 },
                { kDiscount, 10, 2, 1 }, { kSubtotal, 14, 2, 1 } });
    else
        startSection(section, shape.title,
            { { kScanCode, 10, 0, 0 }, { kDescription, 20, 0, 0 }, { kQuantity, 13, 2, 1 }, { kUnitPrice, 14, 2, 1 },
                { kSubtotal, 14, 2, 1 } });

    ScopedRecordset lines(theApplication.getDatabase());
    if (Status status = openPeriodRows(lines, period, shape.table); !status)
        return status;
    std::vector<ItemRow> rows;
    for (bool more = lines.moveFirst(); more; more = lines.moveNext()) {
        ItemRow line;
        line.scanCode = lines.field(u"scancode");
        line.description = lines.field(u"itemdescription");
        line.quantityText = lines.field(u"quantity");
        line.unitPriceText = lines.field(u"unitprice");
        if (shape.hasDiscount)
            line.discountText = lines.field(u"discountamount");
        line.unitPrice = valueOf(line.unitPriceText);
        line.quantity = valueOf(line.quantityText);
        // For a table without discounts the text was never set and counts as 0, so one subtotal
        // formula serves both shapes.
        line.discount = valueOf(line.discountText);
        line.lines = 1;

        // The pointer into rows stays valid because rows grows only when no match was found.
        ItemRow* merged = nullptr;
        for (ItemRow& row : rows) {
            // Prices are compared as numbers, so "5" and "5.00" are one price, while the same code
            // at two different prices keeps two rows.
            if (row.scanCode.compare(line.scanCode) == 0 && row.unitPrice == line.unitPrice) {
                merged = &row;
                break;
            }
        }
        if (!merged) {
            rows.push_back(line);
            continue;
        }
        // The row shows the texts of the latest line and the sums of all of them.
        merged->scanCode = line.scanCode;
        merged->description = line.description;
        merged->unitPriceText = line.unitPriceText;
        merged->quantity += line.quantity;
        merged->discount += line.discount;
        ++merged->lines;
    }

    for (const ItemRow& row : rows) {
        // The cells follow the column order declared above, and the discount cell is pushed only
        // when its column exists; otherwise the subtotal would land under the wrong title.
        std::vector<vokString> cells;
        cells.push_back(row.scanCode);
        cells.push_back(row.description);
        cells.push_back(row.lines == 1 ? row.quantityText : reportQuantity(row.quantity));
        cells.push_back(row.unitPriceText);
        if (shape.hasDiscount)
            cells.push_back(row.lines == 1 ? row.discountText : moneyText(row.discount));
        // Computed even for a single line, from the parsed numbers and not from the texts shown
        // beside it. The discount is an amount for the whole line, not per piece, so it is
        // subtracted once after the multiplication.
        cells.push_back(moneyText(row.quantity * row.unitPrice - row.discount));
        section.rows.push_back(std::move(cells));
    }
    return Status();
}

// Amounts added up by payment type, ignoring letter case.
struct PaymentRow {
    vokString type;
    vokString amountText;
    double amount { 0.0 };
    int lines { 0 };
};

// Adds up amounts per payment type in order of first appearance. For example, "cash" 10 followed
// by "Cash" 5.5 gives one row of type "Cash" with 15.5.
Status computePaymentTypeSection(const char16_t* title, const char16_t* table, int amountFirst,
    const SalesReportPeriod& period, SalesReportSection& section)
{
    // The same flag must choose the column order here and the cell order at the end.
    if (amountFirst)
        startSection(section, title, { { kPaymentAmount, 14, 2, 1 }, { kPaymentType, 14, 2, 0 } });
    else
        startSection(section, title, { { kPaymentType, 20, 4, 0 }, { kPaymentAmount, 10, 2, 1 } });

    ScopedRecordset payments(theApplication.getDatabase());
    if (Status status = openPeriodRows(payments, period, table); !status)
        return status;
    std::vector<PaymentRow> rows;
    for (bool more = payments.moveFirst(); more; more = payments.moveNext()) {
        vokString amount = payments.field(u"amount");
        vokString type = payments.field(u"paymenttype");
        PaymentRow* merged = nullptr;
        for (PaymentRow& row : rows) {
            if (row.type.compare(type) == 0) {
                merged = &row;
                break;
            }
        }
        if (!merged) {
            // The stored text is kept beside its number because a type that occurs once shows the
            // text unchanged.
            rows.push_back({ type, amount, valueOf(amount), 1 });
            continue;
        }
        // The types can differ in letter case; the spelling of the latest row is the one shown.
        merged->type = type;
        merged->amount += valueOf(amount);
        ++merged->lines;
    }
    for (const PaymentRow& row : rows) {
        vokString amount = row.lines == 1 ? row.amountText : moneyText(row.amount);
        if (amountFirst)
            section.rows.push_back({ amount, row.type });
        else
            section.rows.push_back({ row.type, amount });
    }
    return Status();
}

// Leaves the adding to columnSum instead of walking the rows, under the same period conditions as
// the other sections.
Status computeTotalSection(const char16_t* title, const char16_t* table, const char16_t* amountColumn,
    const char16_t* label, const SalesReportPeriod& period, SalesReportSection& section)
{
    startSection(section, title, { { kNote, 20, 4, 0 }, { amountColumn, 10, 2, 1 } });
    ColumnSum total;
    TableResults results(theApplication.getDatabase());
    if (Status status = results.columnSum(table, periodFilters(period), u"amount", total); !status)
        return status;
    // The number of rows is tested, not the sum: amounts of 20 and -20 still give a row, while a
    // period without rows gives none.
    if (total.rows > 0)
        section.rows.push_back({ vokString(label), moneyText(total.sum) });
    return Status();
}
}

SalesReportPeriod dailySalesReportPeriod(const vokString& day)
{
    SalesReportPeriod period;
    period.first = day;
    period.last = day;
    // Makes periodFilters compare with first alone.
    period.daily = 1;
    return period;
}

bool monthlySalesReportPeriod(const vokString& monthText, SalesReportPeriod& period)
{
    if (monthText.length() != 6)
        return false;
    // No calendar is needed: "202402" gives "20240201" to "20240231", and as text every real day
    // of that month lies between them, "20240229" included.
    period.first = monthText + u"01";
    period.last = monthText + u"31";
    period.daily = 0;
    return true;
}

Status computeSalesSection(const SalesReportPeriod& period, SalesReportSection& section)
{
    return computeItemSection(kSalesShape, period, section);
}

Status computePurchasesSection(const SalesReportPeriod& period, SalesReportSection& section)
{
    return computeItemSection(kPurchasesShape, period, section);
}

Status computeReturnsSection(const SalesReportPeriod& period, SalesReportSection& section)
{
    return computeItemSection(kReturnsShape, period, section);
}

Status computeLayawaysSection(const SalesReportPeriod& period, SalesReportSection& section)
{
    return computeItemSection(kLayawaysShape, period, section);
}

Status computeLayawayPaymentsSection(const SalesReportPeriod& period, SalesReportSection& section)
{
    // The 1 puts the amount before the type; the payments section passes 0 for the opposite order.
    return computePaymentTypeSection(u"Layaway Payments Report", u"layaway_payments", 1, period, section);
}

Status computeGiftCertificatesSection(const SalesReportPeriod& period, SalesReportSection& section)
{
    // Nothing is added up here, so both values appear as stored. The five cells below follow the
    // order of these columns, with the buyer's first and last name joined into one.
    startSection(section, u"Gift Certificate Sale Report",
        { { u"Certificate#", 10, 0, 0 }, { u"Customer Name", 20, 0, 0 }, { kNote, 20, 0, 0 },
            { u"Purchase Value", 14, 2, 1 }, { u"Redemption Value", 14, 2, 1 } });
    ScopedRecordset certificates(theApplication.getDatabase());
    if (Status status = openPeriodRows(certificates, period, u"gift_certificate"); !status)
        return status;
    for (bool more = certificates.moveFirst(); more; more = certificates.moveNext())
        section.rows.push_back({ certificates.field(u"identitycertno"),
            certificates.field(u"buyerfirstname") + u" " + certificates.field(u"buyerlastname"),
            certificates.field(u"note"), certificates.field(u"purchasevalue"),
            certificates.field(u"redemptionvalue") });
    return Status();
}

Status computePaymentsSection(const SalesReportPeriod& period, SalesReportSection& section)
{
    return computePaymentTypeSection(u"Payments Report", u"payments", 0, period, section);
}

Status computeCreditsSection(const SalesReportPeriod& period, SalesReportSection& section)
{
    return computeTotalSection(
        u"Credits Report", u"credits", u"Credit Amount", u"Credits Total", period, section);
}

Status computeRefundsSection(const SalesReportPeriod& period, SalesReportSection& section)
{
    return computeTotalSection(
        u"Refunds Report", u"refunds", u"Refund Amount", u"Refunds Total", period, section);
}

vokString dailySalesReportTitle(const vokString& day)
{
    // Cuts the date by position: "20240315" gives "03" from index 4, "15" from the right and
    // "2024" from the left, so 03/15/2024.
    return vokString(u"Report for ") + day.mid(4, 2) + u"/" + day.right(2) + u"/" + day.left(4);
}

vokString monthlySalesReportTitle(const vokString& monthText)
{
    if (monthText.length() < 6)
        return vokString(u"Sales Report");
    // "202403" gives 03/2024; characters after the sixth are ignored.
    return vokString(u"Sales Report for the month of ") + monthText.mid(4, 2) + u"/" + monthText.left(4);
}

void showSalesReportSection(vokCollapsableGrid& grid, const SalesReportSection& section)
{
    // A negative answer means the group was not added, so no columns or rows are attempted under
    // its title.
    if (grid.addGroup(section.title) < 0)
        return;
    for (const SalesReportColumn& column : section.columns)
        grid.addColumn(section.title, column.title, column.weight, column.alignment, column.numeric, 0);
    for (const std::vector<vokString>& cells : section.rows) {
        int row = grid.addRow(section.title);
        // A row the grid did not add is skipped and the following ones are still tried.
        if (row < 0)
            continue;
        // Bounded by both lengths, so a row with more cells than columns never reads past the
        // column list.
        for (std::size_t c = 0; c < cells.size() && c < section.columns.size(); ++c)
            grid.setCellValue(section.title, row, section.columns[c].title, cells[c]);
    }
}
