// The register's two printouts: the framed statement and the category totals.

#include "bank/vokBankStatement.h"
#include "reports/PrintoutEnd.h"

#include "common/DatabaseErrorText.h"
#include "framework/MoneyText.h"
#include "framework/vokApplication.h"
#include "framework/vokPrinter.h"
#include "framework/vokPrinterRecord.h"

#include <array>

namespace {

// Alignment values passed to drawText; a statement cell uses kCentred, while a category line uses
// kLeft for the name and kRight for the amount.
constexpr int kLeft = 0;
constexpr int kRight = 2;
constexpr int kCentred = 4;

void applicationFont(vokPrinter& printer, int bold)
{
    printer.setFont(getApplicationFontName(), getApplicationFontSize(), bold, 0, 0);
}

// Measures the font the printer holds at the moment of the call, so applicationFont must come
// first; the 2 added units keep neighbouring lines apart.
int lineHeight(vokPrinter& printer)
{
    return printer.getTextHeight(u"AAA") + 2;
}

// Opens the report printer and starts the first page; false (with the job abandoned) when there
// is no printer, the dialog was cancelled or the job could not start.
bool startPrintout(vokPrinter& printer, vokRect& page)
{
    vokPrinterRecord record;
    vokApplication::getReportPrinter(record);
    if (!printer.open(record.name))
        return false;
    // The page rectangle is filled only once the printer is open; after an earlier false the
    // caller's rectangle is unchanged.
    printer.getPrintableRect(page);
    if (!printer.startDoc())
        return false;
    if (!printer.startPage()) {
        // From here on a job has been started, so a plain return is not enough: failPrintout has
        // to abandon it.
        failPrintout(printer);
        return false;
    }
    return true;
}

// Ends the page and starts the next; false, with the job abandoned, when no page could start.
bool turnPage(vokPrinter& printer)
{
    // The next page is started only if the current one ended with 1; callers return at once on
    // false, since the job is already gone.
    if (printer.endPage() == 1 && printer.startPage())
        return true;
    failPrintout(printer);
    return false;
}

// Where a statement page puts everything, from the printable rectangle and the line heights of
// the bold and the regular application font.
struct StatementLayout {
    struct Column {
        // Points at a string literal, so it stays valid for as long as the layout lives.
        const char16_t* head;
        int left;
        int width;
    };

    StatementLayout(const vokRect& printable, int bold, int regular)
        : page(printable)
        , boldLine(bold)
        , regularLine(regular)
    {
        const int x = page.x;
        const int width = page.width;
        bottom = page.y + page.height - 1;
        foot = bottom - 4 * boldLine;
        rulesTop = page.y + 11 + 3 * boldLine + 3 * regularLine;
        firstRowTop = rulesTop + 2 * regularLine;
        rowHeight = regularLine + 2;
        // The Date column's width also takes in the left margin.
        const int widths[] = { static_cast<int>(x + 0.15 * width), static_cast<int>(0.15 * width),
            static_cast<int>(0.15 * width), static_cast<int>(0.40 * width) };
        const char16_t* heads[] = { u"Date", u"Transaction#", u"Trans.Type", u"Description", u"Amount" };
        int left = x;
        for (std::size_t column = 0; column < columns.size(); ++column) {
            // The last column takes whatever remains up to the right edge, which absorbs the
            // fractions cut off the other four. With x 0 and width 1000 the first four are 150,
            // 150, 150 and 400 wide and start at 0, 149, 298 and 447; Amount starts at 846 and is
            // 154 wide, ending at 999.
            int columnWidth = column < 4 ? widths[column] : (x + width - 1) - left + 1;
            columns[column] = { heads[column], left, columnWidth };
            // Neighbouring columns share one unit, so the rule drawn at a column's right edge is
            // also the left edge of the next.
            left = left + columnWidth - 1;
        }
    }

    int right(const Column& column) const { return column.left + column.width - 1; }
    // A row may touch the foot line but not cross it, because the totals boxes begin there.
    bool rowFits(int top) const { return top + rowHeight <= foot; }

    vokRect page;
    int boldLine;
    int regularLine;
    int bottom { 0 };
    int foot { 0 };
    int rulesTop { 0 };
    int firstRowTop { 0 };
    int rowHeight { 0 };
    std::array<Column, 5> columns {};
};

// Draws the parts of one statement page. It keeps references only, so the printer, the layout and
// the register must outlive it. On each page header() has to run before row(), as it leaves the
// regular font selected that the rows are measured for.
class StatementPrintout {
public:
    StatementPrintout(vokPrinter& printer, const StatementLayout& layout, vokBankStatement& statement)
        : m_printer(printer)
        , m_layout(layout)
        , m_statement(statement)
    {
    }

    void header()
    {
        const vokRect& page = m_layout.page;
        const int x = page.x;
        const int y = page.y;
        const int width = page.width;
        const int bold = m_layout.boldLine;
        vokRect frame = page;
        m_printer.drawRect(&frame);

        applicationFont(m_printer, 1);
        text(vokString(u"Transactions made between ") + m_statement.getFromDateText() + u" and "
                + m_statement.getToDateText(),
            vokRect(x + 1, y + 1, width - 2, bold));
        text(m_statement.getAccountNameText(), vokRect(x + 1, y + bold, width / 2, bold));
        const int rightX = x + 10 + width / 2 - 1;
        // Leaves the same margin of 10 units at the right as at the left: with x 0 and width 1000
        // the bank's lines run from 509 to 989 inside a frame ending at 999.
        const int rightWidth = (x + width - 1) - rightX - 9;
        text(vokString(u"Account#: ") + m_statement.getAccountNumberText(), vokRect(x + 10, y + 1 + 2 * bold, width / 2, bold));
        text(m_statement.getBankNameText(), vokRect(rightX, y + 1 + 2 * bold, rightWidth, bold));

        // These are the register's own totals, not sums of the rows printed, so a statement of one
        // category shows the same four amounts as the full one.
        const RegisterTotals& totals = m_statement.getTotals();
        // The extra unit makes the two tiers share a border: with bottom 999 and a bold line of 20
        // the upper boxes cover 919 to 959 and the lower ones 959 to 999. The right-hand boxes
        // likewise start on the left ones' last unit and take the odd unit of an odd width.
        const int boxHeight = 2 * bold + 1;
        const int lower = m_layout.bottom - 2 * bold;
        const int upper = m_layout.bottom - 4 * bold;
        box(vokRect(x, lower, width / 2, boxHeight), u"Actual Posted Balance:", totals.postedBalance);
        box(vokRect(x + width / 2 - 1, lower, width - width / 2 + 1, boxHeight), u"Current Balance:", totals.currentBalance);
        box(vokRect(x, upper, width / 2, boxHeight), u"Total Deposits:", totals.totalDeposits);
        box(vokRect(x + width / 2 - 1, upper, width - width / 2 + 1, boxHeight), u"Total Withdrawals:", totals.totalWithdrawals);

        applicationFont(m_printer, 0);
        const int regular = m_layout.regularLine;
        const vokString blockLines[3][2] = {
            { m_statement.getAccountAddressText(), m_statement.getBankAddressText() },
            { m_statement.getAccountCityLine(), m_statement.getBankCityLine() },
            { m_statement.getAccountPhoneText(), m_statement.getBankPhoneText() },
        };
        int lineTop = y + 1 + 3 * bold;
        for (const auto& pair : blockLines) {
            text(pair[0], vokRect(x + 10, lineTop, width / 2, regular));
            text(pair[1], vokRect(rightX, lineTop, rightWidth, regular));
            lineTop += regular;
        }
        m_printer.drawLine(x, m_layout.rulesTop, x + width - 1, m_layout.rulesTop);
        m_printer.drawLine(x, m_layout.foot, x + width - 1, m_layout.foot);

        for (const StatementLayout::Column& column : m_layout.columns) {
            int right = m_layout.right(column);
            m_printer.drawLine(right, m_layout.rulesTop, right, m_layout.foot);
            // The head gets two regular lines, the space the layout reserves between rulesTop and
            // firstRowTop.
            text(column.head, vokRect(column.left + 1, m_layout.rulesTop + 1, column.width - 2, 2 * regular));
        }
    }

    void row(const WBANKTRANSACTION& values, int top)
    {
        // The order must match the heads in StatementLayout, and there must be one cell per
        // column, since the loop indexes both by the same number.
        const vokString cells[] = { values.transDate, values.transNo, values.transType, values.description, values.amount };
        for (std::size_t column = 0; column < m_layout.columns.size(); ++column) {
            const StatementLayout::Column& at = m_layout.columns[column];
            text(cells[column], vokRect(at.left + 1, top + 1, at.width - 2, m_layout.rowHeight));
        }
    }

private:
    void text(const vokString& value, vokRect rect) { m_printer.drawText(value, &rect, kCentred, 1, 1); }

    void box(vokRect rect, const char16_t* label, double total)
    {
        m_printer.drawRect(&rect);
        m_printer.drawText(vokString(label) + u"\n" + moneyText(total), &rect, kCentred, 0, 1);
    }

    vokPrinter& m_printer;
    const StatementLayout& m_layout;
    vokBankStatement& m_statement;
};

}

// Reads the rows before opening the printer, so a failed read or an empty register ends with 0
// before any printer is chosen. An empty category prints every row; otherwise a row is printed
// only when its stored category equals the argument. If none matches, the page still carries the
// header and the totals.
int vokBankStatement::printStatement(vokString category)
{
    std::vector<WBANKTRANSACTION> rows;
    if (!readRows(rows)) {
        showWarning(failureText(u"The transactions could not be read.", databaseError()), u"Database Error", 0);
        return 0;
    }
    if (rows.empty())
        return 0;
    vokPrinter printer;
    vokRect page;
    if (!startPrintout(printer, page))
        return 0;
    // Both line heights are needed before the layout can be built, so each font is selected in
    // turn just to be measured.
    applicationFont(printer, 1);
    const int boldLine = lineHeight(printer);
    applicationFont(printer, 0);
    const StatementLayout layout(page, boldLine, lineHeight(printer));
    // A page whose header leaves no room for a row would never take one: nothing is printed.
    if (!layout.rowFits(layout.firstRowTop)) {
        dropPrintout(printer);
        return 0;
    }
    StatementPrintout out(printer, layout, *this);
    out.header();
    int top = layout.firstRowTop;
    for (const WBANKTRANSACTION& row : rows) {
        if (!layout.rowFits(top)) {
            if (!turnPage(printer))
                return 0;
            // The new page starts blank, so the frame, heads and totals are drawn again before the
            // row that did not fit is placed at the top.
            out.header();
            top = layout.firstRowTop;
        }
        if (category.length() > 0 && !row.category.equals(category))
            continue;
        out.row(row, top);
        top += layout.rowHeight;
    }
    return finishPrintout(printer);
}

int vokBankStatement::printCategoryTotals()
{
    std::vector<WBANKTRANSACTION> rows;
    if (!readRows(rows)) {
        showWarning(failureText(u"The transactions could not be read.", databaseError()), u"Database Error", 0);
        return 0;
    }
    std::vector<CategoryTotal> totals = categoryTotalsOf(rows);
    // Without the table the entries print under their numbers.
    (void)nameCategoryTotals(theApplication.getDatabase(), totals);
    if (totals.empty()) {
        showWarning(u"There are no categories to print", u"No transactions found", 0);
        return 0;
    }
    vokPrinter printer;
    vokRect page;
    if (!startPrintout(printer, page))
        return 0;
    applicationFont(printer, 0);
    const int line = lineHeight(printer);
    const int bottom = page.y + page.height - 1;
    // The same test as in the loop below, made for the first line: once it passes, a line fits at
    // the top of each page, so a page turn always makes room.
    if (page.y + 1 + line > bottom - 1) {
        dropPrintout(printer);
        return 0;
    }
    int top = page.y + 1;
    for (const CategoryTotal& total : totals) {
        if (top + line > bottom - 1) {
            if (!turnPage(printer))
                return 0;
            top = page.y + 1;
        }
        // Name and amount share one rectangle over half the page width, the name at its left edge
        // and the amount at its right, which lines the amounts up in a column.
        vokRect rect(page.x + 10, top, page.width / 2, line);
        printer.drawText(total.name, &rect, kLeft, 1, 1);
        printer.drawText(moneyText(total.total), &rect, kRight, 1, 1);
        // Lines advance by one unit less than their height. With y 0, height 1000 and a line of 20
        // they start at 1, 20, 39 and so on to 970, which gives 52 lines to a page.
        top += line - 1;
    }
    return finishPrintout(printer);
}
