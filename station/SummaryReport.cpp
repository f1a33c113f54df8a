/*
 * Computes the seven sections of the daily or monthly station summary and copies a computed
 * section into a collapsible grid. Each section reads the period's rows from its tables, gathers
 * them in a SectionBuilder as cells of text or pending figures, and calls finish, which makes the
 * texts and column totals. Items and sales tax are worked out from the same sale lines, so a full
 * report reads those once and hands them to both. The public single-section functions and
 * SummaryReportRun::compute share the same section functions; the run differs in keeping its name
 * tables and fuel grade setup between reports.
 */
#include "station/SummaryReport.h"

#include "common/TableResults.h"
#include "framework/DateHelpers.h"
#include "framework/MoneyText.h"
#include "framework/PlainDecimal.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "reports/vokCollapsableGrid.h"
#include "station/FuelReconciliation.h"
#include "station/RowKeys.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The titles are also the keys under which showSummarySection addresses a section's group in the
// grid, so two sections shown in one grid need different titles.
constexpr char16_t kFuelReconTitle[] = u"Fuel Reconciliation";
constexpr char16_t kItemsTitle[] = u"Items Sales/Purchases";
constexpr char16_t kDepartmentTitle[] = u"Department Sales/Purchases";
constexpr char16_t kSalesTaxTitle[] = u"Sales Tax";
constexpr char16_t kPaidoutsTitle[] = u"Paidouts";
constexpr char16_t kAssetsTitle[] = u"Assets";
constexpr char16_t kAccountSalesTitle[] = u"Account Sales";

// Goes through a number, so an amount stored with more or fewer decimals is shown in the same form
// as the computed money figures.
vokString storedMoneyText(std::u16string_view stored)
{
    return moneyText(decimalValue(stored));
}

// The text of a figure: money (2 decimals) or a whole number (0), made in the text given.
vokString& setFigureText(vokString& text, double value, int decimals)
{
    // Any `decimals` other than 2 is treated as 0. The reference returned is to the text passed
    // in, so it lives only as long as that text.
    return decimals == 2 ? setMoneyText(text, value) : text.setDouble(value, 0, -1, u' ');
}

vokString figureText(double value, int decimals)
{
    vokString text;
    return setFigureText(text, value, decimals);
}

// The figure figureText's text reads back as, without making the text: an exact half, where
// the product may round the other way, goes through the text.
double rounded(double value, int decimals)
{
    // Works in hundredths for money and in units otherwise: 12.344 becomes 1234.4, is rounded to
    // 1234 and comes back as 12.34.
    double scale = decimals == 2 ? 100.0 : 1.0;
    double scaled = value * scale;
    // The slow way through the text is taken for values that are not finite, for those above 1e9
    // once scaled (10,000,000 for money), and near a half. For 2.345 the product with 100 may land
    // just beside 234.5, so rounding it directly could disagree with the text the user sees.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 1e9 || std::fabs(scaled - std::floor(scaled) - 0.5) < 1e-6)
        return figureText(value, decimals).toDouble();
    // Halves were sent through the text above, so how nearbyint settles a tie does not matter
    // here.
    return std::nearbyint(scaled) / scale;
}

// The texts of the columns over the period's rows of a table that also pass `more`, row by row
// in the table's order.
Status readPeriodRows(const SummaryPeriod& period, const char16_t* table, std::initializer_list<const char16_t*> columns,
    std::initializer_list<ResultFilter> more, RowsResult& rows)
{
    RowsRequest request;
    request.table = table;
    // A daily period compares for equality with `first` alone; `last` counts only for a longer
    // period, where both ends are included.
    if (period.daily) {
        request.filters.push_back(ResultFilter { u"sdate", u"=", period.first, 0 });
    } else {
        request.filters.push_back(ResultFilter { u"sdate", u">=", period.first, 0 });
        request.filters.push_back(ResultFilter { u"sdate", u"<=", period.last, 0 });
    }
    // The extra filters come after the date filters and narrow the same request. The order of
    // `columns` fixes the index by which callers pick a value out of each row, so the two must be
    // changed together.
    request.filters.insert(request.filters.end(), more.begin(), more.end());
    request.columns.assign(columns.begin(), columns.end());
    TableResults results(theApplication.getDatabase());
    return results.rows(request, rows);
}

// Fills one section: its columns, rows found again by a key column ignoring letter case, and
// the totals of the columns that keep one.
class SectionBuilder {
public:
    // Keeps a reference to the section, which must outlive the builder. Whatever the section held
    // before is dropped at once, and the columns stay fixed from here on, because the positions in
    // m_sums are worked out from their number.
    SectionBuilder(SummarySection& section, const char16_t* title, std::initializer_list<SummaryColumn> columns)
        : m_section(section)
    {
        m_section = SummarySection();
        m_section.title = title;
        m_section.columns.assign(columns.begin(), columns.end());
    }

    // Room for rows to come, as many keyed.
    void reserve(std::size_t rows)
    {
        // Only saves reallocation; more rows than reserved may still be added.
        m_section.rows.reserve(rows);
        m_keys.reserve(rows);
    }
    // Gives the row's index, or a negative number when no row was added under the key.
    int find(std::u16string_view key) const { return m_keys.find(key); }
    // Every row gets one empty cell per column, so a cell index valid in one row is valid in all
    // of them.
    int add()
    {
        m_section.rows.emplace_back(m_section.columns.size());
        return static_cast<int>(m_section.rows.size()) - 1;
    }
    // A new row under the key, the key its text in the key column.
    int addKeyed(const char16_t* keyColumn, std::u16string_view key)
    {
        // Does not look for an existing row; callers call find first, otherwise one key would get
        // two rows.
        int row = add();
        setField(row, keyColumn, key);
        m_keys.add(key, row);
        return row;
    }
    // A column name the section does not have is ignored, here as in the other setters. Setting a
    // text also discards a figure pending for the cell.
    void set(int row, const char16_t* column, const vokString& value)
    {
        if (vokString* text = cellFor(row, column))
            *text = value;
    }
    // Sets a cell to a field's text, which ends at its first zero character as a text made of
    // it would.
    void setField(int row, const char16_t* column, std::u16string_view field)
    {
        if (vokString* text = cellFor(row, column))
            text->assign(field.substr(0, field.find(u'\0')));
    }
    // Sets a cell to the name kept for the number, or to the number itself when none is.
    void setName(int row, const char16_t* column, const NameLookup& names, std::u16string_view number)
    {
        if (const vokString* name = names.nameOf(number))
            set(row, column, *name);
        else
            setField(row, column, number);
    }
    // Sets a cell to a figure rounded to `decimals` places; its text is made by finish.
    void setRounded(int row, const char16_t* column, double value, int decimals)
    {
        // Until finish runs, the cell's text still holds what it held before; only the entry in
        // m_sums is up to date.
        int index = indexOf(column);
        if (index < 0)
            return;
        // Growing makes room for all rows added so far, so the pointer is not null as long as the
        // row came from add or addKeyed.
        Sum& sum = *sumOf(row, index, Grow::Yes);
        sum.value = rounded(value, decimals);
        sum.decimals = decimals;
    }
    // Adds an amount to a cell, the sum rounded to `decimals` places at every step as a sum
    // kept in its text would be.
    void add(int row, const char16_t* column, double amount, int decimals)
    {
        // The running value is the pending figure if there is one, otherwise the number read from
        // the cell's text. A cell set to "3" and then given 2 more has a pending 5 while its text
        // stays "3" until finish.
        int index = indexOf(column);
        if (index < 0)
            return;
        Sum* sum = sumOf(row, index);
        double figure = sum && sum->decimals >= 0
            ? sum->value
            : m_section.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(index)].toDouble();
        setRounded(row, column, figure + amount, decimals);
    }
    // Makes the texts of the figures and the column totals: each the sum of its cells' texts
    // read as numbers, a figure's text read as the figure it was rounded to.
    void finish()
    {
        // Must be called last, once every row is filled: before it, pending figures are missing
        // from the texts and the totals are empty. Columns that keep no total get 0.0, so the
        // totals line up with the columns.
        std::size_t width = m_section.columns.size();
        m_section.totals.assign(width, 0.0);
        for (std::size_t c = 0; c < width; ++c)
            if (m_section.columns[c].keepsTotal)
                for (std::size_t row = 0; row < m_section.rows.size(); ++row) {
                    // The lookup does not grow m_sums, so a row beyond its end has no pending
                    // figure and its text is read instead.
                    const Sum* sum = sumOf(static_cast<int>(row), static_cast<int>(c));
                    m_section.totals[c] += sum && sum->decimals >= 0 ? sum->value : m_section.rows[row][c].toDouble();
                }
        // Turns a position back into row and column: with 7 columns, position 9 is row 1, column
        // 2. Entries with -1 are skipped, so texts set directly stay exactly as given.
        for (std::size_t at = 0; at < m_sums.size(); ++at)
            if (m_sums[at].decimals >= 0)
                setFigureText(m_section.rows[at / width][at % width], m_sums[at].value, m_sums[at].decimals);
        m_sums.clear();
    }

private:
    // The section's index of a column, looked up once per name the builder is given.
    int indexOf(const char16_t* column)
    {
        // Compares the addresses, not the characters. Two equal literals at different addresses
        // merely get an entry each, but a buffer refilled with another name would be answered with
        // the old column, so pass only literals or other constant texts.
        for (const auto& [name, index] : m_indexes)
            if (name == column)
                return index;
        int index = m_section.columnIndex(column);
        // A missing column is remembered too, as -1, so it is not searched for again.
        m_indexes.emplace_back(column, index);
        return index;
    }

    // The cell to give a text of its own, its figure no longer kept; null for a column the
    // section does not have.
    vokString* cellFor(int row, const char16_t* column)
    {
        int index = indexOf(column);
        if (index < 0)
            return nullptr;
        // Without this, finish would overwrite the new text with the figure kept earlier for the
        // cell.
        if (Sum* sum = sumOf(row, index))
            sum->decimals = -1;
        return &m_section.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(index)];
    }

    // A figure waiting for its text. Keeping it as a number spares making and reading back a text
    // at each addition.
    struct Sum {
        double value { 0.0 };
        int decimals { -1 }; // -1: the cell's text is its figure
    };
    // Reading must not enlarge m_sums; only storing a figure does.
    enum class Grow {
        No,
        Yes,
    };
    // The pointer holds only until m_sums next grows or is cleared, so use it at once and do not
    // keep it.
    Sum* sumOf(int row, int index, Grow grow = Grow::No)
    {
        // The cells lie row after row, so rows added later come at the end and growing the vector
        // leaves earlier figures at their positions.
        std::size_t at = static_cast<std::size_t>(row) * m_section.columns.size() + static_cast<std::size_t>(index);
        if (at >= m_sums.size()) {
            if (grow == Grow::No)
                return nullptr;
            m_sums.resize(m_section.rows.size() * m_section.columns.size());
        }
        return &m_sums[at];
    }

    SummarySection& m_section;
    RowKeys m_keys;
    std::vector<Sum> m_sums; // row by row, column by column
    std::vector<std::pair<const char16_t*, int>> m_indexes;
};

// The item sale lines of the period, which the item and the sales tax sections both read: the
// columns in the order of SaleColumn.
enum SaleColumn : std::size_t {
    // These values index the columns requested in readItemSales; inserting one here without the
    // same change there would shift every value after it.
    kSaleItem,
    kSaleQuantity,
    kSaleUnitPrice,
    kSaleTaxNumber,
    kSaleTaxRate,
};

// No filter beyond the period is given, because the two sections pick differently: items take
// every line, sales tax only those with a positive rate.
Status readItemSales(const SummaryPeriod& period, RowsResult& lines)
{
    return readPeriodRows(period, u"store_item_sales",
        { u"identityitemno", u"quantity", u"unitprice", u"identitytaxno", u"taxrate" }, {}, lines);
}

// The sale lines for a section computed alone; a failure, with the section empty, when they
// cannot be read.
Status saleLinesFor(const SummaryPeriod& period, RowsResult& lines, SummarySection& section)
{
    // On failure no builder is ever made for the section, so nothing else would clear what the
    // caller's section held before.
    Status status = readItemSales(period, lines);
    if (!status)
        section = SummarySection();
    return status;
}

// Declared ahead because the public functions below call them, while their bodies follow further
// down. A null `setup` makes the fuel section read the grade setup itself.
Status fuelReconSection(const SummaryPeriod& period, const FuelGradeSetup* setup, SummarySection& section);
Status itemsSection(const SummaryPeriod& period, const RowsResult& saleLines, NameTables& names, SummarySection& section);
Status departmentSection(const SummaryPeriod& period, NameTables& names, SummarySection& section);
Status salesTaxSection(const RowsResult& saleLines, NameTables& names, SummarySection& section);
Status paidoutsSection(const SummaryPeriod& period, NameTables& names, SummarySection& section);
Status assetsSection(const SummaryPeriod& period, NameTables& names, SummarySection& section);
Status accountSalesSection(const SummaryPeriod& period, NameTables& names, SummarySection& section);
}

// Both ends are set to the day, since the fuel figures are read from `first` to `last` even for a
// single day.
SummaryPeriod dailySummaryPeriod(const vokString& day)
{
    return SummaryPeriod { day, day, 1 };
}

// The bounds are made from days 1 and 31 whatever the month, and the 0 selects the range filter in
// readPeriodRows.
SummaryPeriod monthlySummaryPeriod(int year, int month)
{
    return SummaryPeriod { makeDateText(year, month, 1), makeDateText(year, month, 31), 0 };
}

// Gives the first column of that name, or -1; callers test for the negative value before indexing.
int SummarySection::columnIndex(const char16_t* name) const
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name) == 0)
            return static_cast<int>(i);
    return -1;
}

// A row or column out of range gives an empty text, which cannot be told from a cell that is
// empty.
vokString SummarySection::cell(int row, const char16_t* column) const
{
    int index = columnIndex(column);
    if (row < 0 || row >= static_cast<int>(rows.size()) || index < 0)
        return vokString();
    return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(index)];
}

// The second test covers a section whose totals were not made yet, as before the builder's finish.
// The 0.0 returned then looks the same as a real total of zero or a column that keeps none.
double SummarySection::total(const char16_t* column) const
{
    int index = columnIndex(column);
    if (index < 0 || index >= static_cast<int>(totals.size()))
        return 0.0;
    return totals[static_cast<std::size_t>(index)];
}

Status computeFuelReconSection(const SummaryPeriod& period, SummarySection& section)
{
    return fuelReconSection(period, nullptr, section);
}

// The lines and the name tables are local and live until the section is done, which is long enough
// because the section holds its own texts.
Status computeItemsSection(const SummaryPeriod& period, SummarySection& section)
{
    RowsResult lines;
    NameTables names;
    Status status = saleLinesFor(period, lines, section);
    return status ? itemsSection(period, lines, names, section) : status;
}

Status computeDepartmentSection(const SummaryPeriod& period, SummarySection& section)
{
    NameTables names;
    return departmentSection(period, names, section);
}

// Reads the same sale lines as the items section; computing both sections one by one therefore
// reads them twice, unlike a full report.
Status computeSalesTaxSection(const SummaryPeriod& period, SummarySection& section)
{
    RowsResult lines;
    NameTables names;
    Status status = saleLinesFor(period, lines, section);
    return status ? salesTaxSection(lines, names, section) : status;
}

Status computePaidoutsSection(const SummaryPeriod& period, SummarySection& section)
{
    NameTables names;
    return paidoutsSection(period, names, section);
}

Status computeAssetsSection(const SummaryPeriod& period, SummarySection& section)
{
    NameTables names;
    return assetsSection(period, names, section);
}

Status computeAccountSalesSection(const SummaryPeriod& period, SummarySection& section)
{
    NameTables names;
    return accountSalesSection(period, names, section);
}

namespace {

Status fuelReconSection(const SummaryPeriod& period, const FuelGradeSetup* setup, SummarySection& section)
{
    SectionBuilder builder(section, kFuelReconTitle,
        {
            { u"Fuel Type", 18, 0, 0, 0 },
            { u"Starting", 10, 2, 1, 0 },
            { u"Purchases", 14, 2, 1, 0 },
            { u"Sales", 13, 2, 1, 0 },
            { u"Blended Sales", 14, 2, 1, 0 },
            { u"Ending", 10, 2, 1, 0 },
            { u"Actual Ending", 14, 2, 1, 0 },
            { u"DIFF", 7, 2, 1, 0 },
        });
    // The figures are arrays indexed by grade. A failed read returns before any row is added,
    // leaving only the title and columns.
    FuelReconFigures figures;
    if (Status status = setup ? readFuelReconFigures(period.first, period.last, *setup, figures)
                              : readFuelReconFigures(period.first, period.last, figures);
        !status)
        return status;
    struct GradeRow {
        FuelGrade grade;
        const char16_t* name;
    };
    // Sets the order in which the grades are shown, independent of their numeric values.
    const GradeRow order[] = {
        { kPlusGrade, u"Plus" },
        { kRegularGrade, u"Regular" },
        { kSuperGrade, u"Super" },
        { kDieselGrade, u"Diesel" },
    };
    for (const GradeRow& entry : order) {
        int g = entry.grade;
        int row = builder.add();
        // A blended Plus has no stock of its own: what was sold of it is drawn from Regular and
        // Super, so those two rows carry the blended quantities.
        bool blendedPlus = g == kPlusGrade && figures.plusIsBlended;
        int blended = 0;
        if (figures.plusIsBlended && g == kRegularGrade)
            blended = figures.regularBlended;
        if (figures.plusIsBlended && g == kSuperGrade)
            blended = figures.superBlended;
        // The blended quantity is passed along with the grade's own sales, so the calculated
        // ending accounts for both. It is 0 for Diesel, and for every grade when Plus is not
        // blended.
        long ending = calculatedFuelEnding(figures.starting[g], figures.purchased[g], figures.sold[g], blended);
        builder.set(row, u"Fuel Type", blendedPlus ? vokString(u"Plus (BLENDED)") : vokString(entry.name));
        builder.set(row, u"Starting", vokString(figures.starting[g]));
        builder.set(row, u"Purchases", vokString(figures.purchased[g]));
        builder.set(row, u"Sales", vokString(figures.sold[g]));
        builder.set(row, u"Actual Ending", vokString(figures.actualEnding[g]));
        if (figures.plusIsBlended && (g == kRegularGrade || g == kSuperGrade))
            builder.set(row, u"Blended Sales", vokString(blended));
        // For a blended Plus, Ending and DIFF stay empty rather than 0. Otherwise DIFF is actual
        // less calculated: 4950 found against 5000 calculated gives -50.
        if (!blendedPlus) {
            builder.set(row, u"Ending", vokString(ending));
            builder.set(row, u"DIFF", vokString(static_cast<long>(figures.actualEnding[g]) - ending));
        }
    }
    builder.finish();
    return Status();
}

// Three passes, over sales, purchases and adjustments, share one row per item number. Rows stand
// in the order in which the items first turn up, so items sold come before those only purchased or
// adjusted.
Status itemsSection(const SummaryPeriod& period, const RowsResult& saleLines, NameTables& names, SummarySection& section)
{
    SectionBuilder builder(section, kItemsTitle,
        {
            { u"ItemNo", 0, 0, 0, 0 },
            { u"Item", 25, 0, 0, 0 },
            { u"Purchase Quantity", 15, 2, 1, 0 },
            { u"Purchase Amount", 15, 2, 1, 0 },
            { u"Sales Quantity", 15, 2, 1, 0 },
            { u"Sales Amount", 15, 2, 1, 0 },
            { u"Adjustments", 15, 2, 1, 0 },
        });
    // Points into `names`, which must therefore outlive this function's use of it; newRow reads it
    // for each new item.
    const NameLookup* items = nullptr;
    if (Status status = names.get(u"inventory", u"identityitemno", u"itemdescription", 1, items); !status)
        return status;
    // The number of sale lines is at least the number of different items sold, so the first pass
    // needs no more room than this.
    builder.reserve(saleLines.rows());
    auto newRow = [&](std::u16string_view number) {
        int row = builder.addKeyed(u"ItemNo", number);
        builder.setName(row, u"Item", *items, number);
        return row;
    };

    for (std::size_t line = 0; line < saleLines.rows(); ++line) {
        std::u16string_view number = saleLines.value(line, kSaleItem);
        std::u16string_view quantity = saleLines.value(line, kSaleQuantity);
        // Each line is rounded before it is added, unlike in the sales tax section: two lines of 1
        // at 1.333 give 1.33 + 1.33 = 2.66, not 2.67.
        double amount = rounded(decimalValue(saleLines.value(line, kSaleUnitPrice)) * decimalValue(quantity), 2);
        int row = builder.find(number);
        if (row < 0) {
            row = newRow(number);
            // The first line's quantity is kept as stored; from the second line on, add turns the
            // cell into a whole-number figure. The purchase cells get "0" so that an item without
            // purchases does not show blanks.
            builder.setField(row, u"Sales Quantity", quantity);
            builder.setRounded(row, u"Sales Amount", amount, 2);
            builder.setField(row, u"Purchase Quantity", u"0");
            builder.setField(row, u"Purchase Amount", u"0");
        } else {
            builder.add(row, u"Sales Quantity", decimalValue(quantity), 0);
            builder.add(row, u"Sales Amount", amount, 2);
        }
    }
    {
        RowsResult purchases;
        // Leaves out purchases marked "Y", which the department section reads from the same table.
        if (Status status = readPeriodRows(period, u"store_purchases", { u"identityitemno", u"quantity", u"unitprice" },
                { ResultFilter { u"isDepartment", u"<>", u"Y", 0 } }, purchases);
            !status)
            return status;
        for (std::size_t line = 0; line < purchases.rows(); ++line) {
            std::u16string_view number = purchases.value(line, 0);
            std::u16string_view quantity = purchases.value(line, 1);
            double amount = rounded(decimalValue(quantity) * decimalValue(purchases.value(line, 2)), 2);
            // Finds rows made by the sales pass as well; there the purchase cells hold "0", to
            // which add then adds.
            int row = builder.find(number);
            if (row < 0) {
                row = newRow(number);
                builder.setField(row, u"Purchase Quantity", quantity);
                builder.setRounded(row, u"Purchase Amount", amount, 2);
                builder.setField(row, u"Sales Quantity", u"0");
                builder.setField(row, u"Sales Amount", u"0");
            } else {
                builder.add(row, u"Purchase Quantity", decimalValue(quantity), 0);
                builder.add(row, u"Purchase Amount", amount, 2);
            }
        }
    }
    {
        RowsResult adjustments;
        if (Status status = readPeriodRows(period, u"price_adjustments",
                { u"identityitemno", u"soldunits", u"unitsperpackage", u"unitprice", u"packageprice" }, {}, adjustments);
            !status)
            return status;
        for (std::size_t line = 0; line < adjustments.rows(); ++line) {
            std::u16string_view number = adjustments.value(line, 0);
            double sold = decimalValue(adjustments.value(line, 1));
            double perPackage = decimalValue(adjustments.value(line, 2));
            // The adjustment is the price by package less the price by unit. For 10 sold, 5 to a
            // package, 1.50 a unit and 6.00 a package: 10 / 5 * 6.00 = 12.00 less 15.00 gives
            // -3.00. Part packages count in proportion.
            double unitAmount = rounded(decimalValue(adjustments.value(line, 3)) * sold, 2);
            // The test avoids dividing by zero; without a package size the package amount is 0 and
            // the adjustment is the whole unit amount, negated.
            double packageAmount = perPackage > 0 ? rounded(sold / perPackage * decimalValue(adjustments.value(line, 4)), 2) : 0.0;
            double adjustment = rounded(packageAmount - unitAmount, 2);
            int row = builder.find(number);
            if (row < 0) {
                row = newRow(number);
                // An item met only here still shows zeros for its sales and purchases, whereas
                // Adjustments stays empty on rows that had no adjustment.
                for (const char16_t* column : { u"Purchase Quantity", u"Purchase Amount", u"Sales Quantity", u"Sales Amount" })
                    builder.setField(row, column, u"0");
                builder.setRounded(row, u"Adjustments", adjustment, 2);
            } else {
                builder.add(row, u"Adjustments", adjustment, 2);
            }
        }
    }
    builder.finish();
    return Status();
}

// Purchases are read first, so departments with purchases come first and those with sales only
// follow. Both passes use the same keys, giving each department a single row.
Status departmentSection(const SummaryPeriod& period, NameTables& names, SummarySection& section)
{
    SectionBuilder builder(section, kDepartmentTitle,
        {
            { u"DepartmentNo", 0, 0, 0, 0 },
            { u"Department", 40, 0, 0, 0 },
            { u"Purchases $", 30, 2, 1, 1 },
            { u"Sales $", 30, 2, 1, 1 },
        });
    const NameLookup* departments = nullptr;
    if (Status status = names.get(u"department", u"identitydeptno", u"deptdescription", 1, departments); !status)
        return status;
    auto newRow = [&](std::u16string_view number) {
        int row = builder.addKeyed(u"DepartmentNo", number);
        builder.setName(row, u"Department", *departments, number);
        return row;
    };
    {
        RowsResult purchases;
        if (Status status = readPeriodRows(period, u"store_purchases", { u"identitydeptno", u"amount" },
                { ResultFilter { u"isDepartment", u"=", u"Y", 0 } }, purchases);
            !status)
            return status;
        for (std::size_t line = 0; line < purchases.rows(); ++line) {
            std::u16string_view number = purchases.value(line, 0);
            double amount = rounded(decimalValue(purchases.value(line, 1)), 2);
            int row = builder.find(number);
            if (row < 0) {
                row = newRow(number);
                builder.setField(row, u"Sales $", u"0");
                builder.setRounded(row, u"Purchases $", amount, 2);
            } else {
                builder.add(row, u"Purchases $", amount, 2);
            }
        }
    }
    {
        RowsResult sales;
        if (Status status = readPeriodRows(period, u"store_department_sales", { u"identitydeptno", u"salesamount" }, {}, sales); !status)
            return status;
        for (std::size_t line = 0; line < sales.rows(); ++line) {
            std::u16string_view number = sales.value(line, 0);
            std::u16string_view amount = sales.value(line, 1);
            int row = builder.find(number);
            if (row < 0) {
                row = newRow(number);
                // A first amount for a new department is kept as stored; adding to an existing row
                // makes the cell a figure rounded to two decimals.
                builder.setField(row, u"Sales $", amount);
                builder.setField(row, u"Purchases $", u"0");
            } else {
                builder.add(row, u"Sales $", decimalValue(amount), 2);
            }
        }
    }
    builder.finish();
    return Status();
}

Status salesTaxSection(const RowsResult& saleLines, NameTables& names, SummarySection& section)
{
    SectionBuilder builder(section, kSalesTaxTitle,
        {
            { u"TaxNo", 0, 0, 0, 0 },
            { u"Tax Name", 80, 0, 0, 0 },
            { u"Amount", 20, 2, 1, 1 },
        });
    const NameLookup* taxCodes = nullptr;
    if (Status status = names.get(u"taxcodes", u"identitysalestaxno", u"taxname", 1, taxCodes); !status)
        return status;
    // Each code's tax is summed at full precision and rounded once, so that many small lines
    // do not drift.
    std::vector<double> taxes;
    // Lines without a positive rate are passed over before a row is made, so a code that only has
    // such lines does not appear at all.
    for (std::size_t line = 0; line < saleLines.rows(); ++line) {
        double rate = decimalValue(saleLines.value(line, kSaleTaxRate));
        if (rate <= 0)
            continue;
        double product = decimalValue(saleLines.value(line, kSaleQuantity)) * decimalValue(saleLines.value(line, kSaleUnitPrice));
        // The rate is a percentage. Three lines of 1 at 0.55 with a rate of 8 give 0.044 each,
        // 0.132 in all and so 0.13; rounding each line first would give 0.12.
        double tax = product * rate / 100;
        std::u16string_view code = saleLines.value(line, kSaleTaxNumber);
        int row = builder.find(code);
        if (row < 0) {
            row = builder.addKeyed(u"TaxNo", code);
            // A code without a name leaves the name cell empty; setName would show the number
            // instead, which the TaxNo column already holds.
            if (const vokString* name = taxCodes->nameOf(code))
                builder.set(row, u"Tax Name", *name);
            taxes.push_back(0.0);
        }
        taxes[static_cast<std::size_t>(row)] += tax;
    }
    // The amounts become texts only now, after the last line is summed, and must be set before
    // finish, which totals the column from these texts.
    for (std::size_t row = 0; row < taxes.size(); ++row)
        builder.set(static_cast<int>(row), u"Amount", moneyText(taxes[row]));
    builder.finish();
    return Status();
}

Status paidoutsSection(const SummaryPeriod& period, NameTables& names, SummarySection& section)
{
    SectionBuilder builder(section, kPaidoutsTitle,
        {
            { u"Name", 40, 0, 0, 0 },
            { u"Description", 40, 0, 0, 0 },
            { u"Amount", 20, 2, 1, 1 },
        });
    const NameLookup* suppliers = nullptr;
    if (Status status = names.get(u"suppliers", u"identitysupplierno", u"suppliername", 1, suppliers); !status)
        return status;
    RowsResult paidouts;
    if (Status status = readPeriodRows(period, u"paidouts", { u"identityvendorno", u"amount", u"description" }, {}, paidouts); !status)
        return status;
    // Every paidout keeps its own row, even when several go to the same vendor, so the rows need
    // no key. A vendor without a known supplier name is shown by number.
    for (std::size_t line = 0; line < paidouts.rows(); ++line) {
        int row = builder.add();
        builder.set(row, u"Amount", storedMoneyText(paidouts.value(line, 1)));
        builder.setField(row, u"Description", paidouts.value(line, 2));
        builder.setName(row, u"Name", *suppliers, paidouts.value(line, 0));
    }
    builder.finish();
    return Status();
}

Status assetsSection(const SummaryPeriod& period, NameTables& names, SummarySection& section)
{
    SectionBuilder builder(section, kAssetsTitle,
        {
            { u"Item", 70, 0, 0, 0 },
            { u"Amount", 30, 2, 1, 1 },
        });
    const NameLookup* assetTypes = nullptr;
    if (Status status = names.get(u"assettypes", u"identityassetno", u"assettype", 0, assetTypes); !status)
        return status;
    RowsResult assets;
    if (Status status = readPeriodRows(period, u"assets", { u"identityassetno", u"amount" }, {}, assets); !status)
        return status;
    // One row for each stored line, without merging equal types. The Item cell stays empty when
    // the type has no name.
    for (std::size_t line = 0; line < assets.rows(); ++line) {
        int row = builder.add();
        if (const vokString* name = assetTypes->nameOf(assets.value(line, 0)))
            builder.set(row, u"Item", *name);
        builder.set(row, u"Amount", storedMoneyText(assets.value(line, 1)));
    }
    builder.finish();
    return Status();
}

Status accountSalesSection(const SummaryPeriod& period, NameTables& names, SummarySection& section)
{
    SectionBuilder builder(section, kAccountSalesTitle,
        {
            { u"Customer", 70, 0, 0, 0 },
            { u"Description", 70, 0, 0, 0 },
            { u"Amount", 30, 2, 1, 1 },
        });
    const NameLookup* customers = nullptr;
    if (Status status = names.get(u"customers", u"identitycustomerno", u"customername", 1, customers); !status)
        return status;
    RowsResult sales;
    // Account sales whose isActive is "N" are left out; the other sections read their tables
    // without this filter.
    if (Status status = readPeriodRows(period, u"account_sales", { u"identitycustomerno", u"itemdescription", u"amount" },
            { ResultFilter { u"isActive", u"<>", u"N", 0 } }, sales);
        !status)
        return status;
    for (std::size_t line = 0; line < sales.rows(); ++line) {
        int row = builder.add();
        if (const vokString* name = customers->nameOf(sales.value(line, 0)))
            builder.set(row, u"Customer", *name);
        builder.setField(row, u"Description", sales.value(line, 1));
        builder.set(row, u"Amount", storedMoneyText(sales.value(line, 2)));
    }
    builder.finish();
    return Status();
}

}

// Uses a run of its own, so names and grade setup are read afresh; for several reports in a row,
// one shared SummaryReportRun avoids that.
Status computeSummaryReport(const SummaryPeriod& period, SummaryReport& report)
{
    SummaryReportRun run;
    return run.compute(period, report);
}

// Once the grade setup has been read, later calls on the same run use that copy, so a change to
// the setup shows only in a new run.
Status SummaryReportRun::compute(const SummaryPeriod& period, SummaryReport& report)
{
    report = SummaryReport();
    report.sections.reserve(7);
    report.title = period.daily ? vokString(u"Daily Summary Report for ") + period.first : vokString(u"MONTH REPORT");
    Status first;
    // A failed section is left out and the remaining ones are still computed, so the report may
    // hold fewer than seven sections; do not address them by fixed position. `first` stays OK
    // until the first failure and keeps that error, ignoring later ones.
    auto keep = [&](const Status& step, SummarySection& section) {
        if (step)
            report.sections.push_back(std::move(section));
        else if (first)
            first = step;
    };
    RowsResult lines;
    // Not returned on at once when it fails: only the two sections built from the sale lines are
    // lost, and both pass this status to `keep`.
    Status salesRead = readItemSales(period, lines);
    // The grade setup is kept once read; a setup that could not be read is read again with the
    // figures, which then fail with its error.
    if (!m_gradeSetupRead)
        m_gradeSetupRead = readFuelGradeSetup(m_gradeSetup).ok();
    NameTables& names = m_names;
    using Compute = Status (*)(const SummaryPeriod&, NameTables&, SummarySection&);
    // The array's order is the order of the sections after fuel and items. The sales tax section
    // has different parameters, so a null entry holds its place and the loop below calls it
    // directly.
    const Compute after[] = {
        departmentSection,
        nullptr, // the sales tax section, from the sale lines
        paidoutsSection,
        assetsSection,
        accountSalesSection,
    };
    {
        SummarySection section;
        // Handing over null when the setup is not held makes the section read it together with the
        // figures.
        keep(fuelReconSection(period, m_gradeSetupRead ? &m_gradeSetup : nullptr, section), section);
    }
    {
        SummarySection section;
        keep(salesRead ? itemsSection(period, lines, names, section) : salesRead, section);
    }
    for (Compute step : after) {
        SummarySection section;
        keep(step ? step(period, names, section) : salesRead ? salesTaxSection(lines, names, section)
                                                             : salesRead,
            section);
    }
    // OK only when every section was computed; on an error the report still holds the sections
    // that succeeded.
    return first;
}

// The group is added before its columns and the columns before the rows, since each later call
// names the group by its title. The section's own totals are not passed on; the grid only gets
// each column's keepsTotal flag.
void showSummarySection(vokCollapsableGrid& grid, const SummarySection& section)
{
    if (grid.addGroup(section.title) < 0)
        return;
    for (const SummaryColumn& column : section.columns)
        grid.addColumn(section.title, column.name, column.width, column.alignment, column.numeric, column.keepsTotal);
    for (const auto& cells : section.rows) {
        // A row the grid refuses is skipped and the remaining rows are still tried.
        int row = grid.addRow(section.title);
        if (row < 0)
            continue;
        // A cell's index is also its column's index. Empty cells are not written, so a blank
        // Ending or Adjustments is not sent to the grid as a value.
        for (std::size_t c = 0; c < cells.size(); ++c)
            if (cells[c].length() > 0)
                grid.setCellValue(section.title, row, section.columns[c].name, cells[c]);
    }
}
