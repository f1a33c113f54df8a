/*
 * Checks the register's totals, selection, cell editing, layout and hit tests, first with rows
 * held in memory and then with rows bound to a recordset. The plain tests need no database. The
 * bound fixture fills the tables, names the register's columns, opens a filtered and sorted
 * recordset and binds it, and its tests then compare three views of a row: the cell on the screen,
 * the totals and the value stored in the table. Adding or updating a transaction leaves the write
 * to a later RecordsetUpdate, while a cell edit or a deletion reaches the table at once. The bound
 * tests run once for each engine.
 */
#include "bank/vokBankStatement.h"

#include "BankTestSupport.h"
#include "framework/DateHelpers.h"
#include "framework/DrawingTestSupport.h"
#include "support/DateOrderSupport.h"
#include "support/SetupScreenSupport.h"

#include <optional>

namespace {

// The four numbers are deposits, withdrawals, current balance and posted balance. The current
// balance is deposits less withdrawals, and the posted one counts only rows marked as posted: 150,
// 30, 120 and 70 for the three bound rows.
void expectTotals(const vokBankStatement& statement, double deposits, double withdrawals, double current, double posted)
{
    const RegisterTotals& totals = statement.getTotals();
    EXPECT_DOUBLE_EQ(totals.totalDeposits, deposits);
    EXPECT_DOUBLE_EQ(totals.totalWithdrawals, withdrawals);
    EXPECT_DOUBLE_EQ(totals.currentBalance, current);
    EXPECT_DOUBLE_EQ(totals.postedBalance, posted);
}

// The flags start at -1, a value that is neither yes nor no, so that an output the register did
// not write can be told from a real 0.
struct Selected {
    int ok { 0 };
    int isDeposit { -1 };
    int posted { -1 };
    std::string text;
};

// Every text starts as "-" for the same reason. The parts are joined as date, number, payee,
// description, amount and category, with the date in its stored form; an empty part leaves two
// spaces side by side.
Selected selected(vokBankStatement& statement)
{
    Selected out;
    vokString number = u"-", date = u"-", payee = u"-", description = u"-", amount = u"-", category = u"-";
    out.ok = statement.getSelectedTransaction(out.isDeposit, number, date, payee, description, amount, category, out.posted);
    out.text = date.toUtf8() + " " + number.toUtf8() + " " + payee.toUtf8() + " " + description.toUtf8() + " "
        + amount.toUtf8() + " " + category.toUtf8();
    return out;
}

// Reads a row as the screen shows it, so the date comes in display form, unlike in selected(). A
// cell that the register does not supply becomes "(none)", which keeps it apart from an empty one.
std::vector<std::string> cellTexts(vokBankStatement& statement, int row)
{
    std::vector<std::string> texts;
    for (int column = 0; column < vokBankStatement::kColumnCount; ++column) {
        vokString text;
        texts.push_back(statement.getCellText(row, column, text) ? text.toUtf8() : "(none)");
    }
    return texts;
}

// Ties the register's fields to the columns of the bank_transactions table. A register needs this
// before it is bound, as its cells and totals are read through these names.
void setPanelColumns(vokBankStatement& statement)
{
    (void)statement.setAccountNoColumn(u"accountno");
    (void)statement.setTransTypeColumn(u"transtype");
    (void)statement.setTransDateColumn(u"transdate");
    (void)statement.setTransNoColumn(u"transno");
    (void)statement.setPaidToColumn(u"paidto");
    (void)statement.setDescriptionColumn(u"description");
    (void)statement.setAmountColumn(u"transamount");
    (void)statement.setCategoryColumn(u"transcategory");
    (void)statement.setPostedColumn(u"posted");
}

TEST(vokBankStatementTest, ANewRegisterIsEmptyWithThePlaceholderHeader)
{
    vokBankStatement statement;
    EXPECT_EQ(statement.getType(), 42);
    EXPECT_EQ(statement.getRowCount(), 0);
    expectTotals(statement, 0, 0, 0, 0);
    EXPECT_EQ(statement.getAccountNumberText().toUtf8(), "Account Number") << "no number that reads as an account's";
    EXPECT_EQ(statement.getBankCityLine().toUtf8(), "City, State: Zipcode");
    // With no row there is nothing selected, so reading, deleting and updating all report 0
    // instead of touching a row.
    EXPECT_EQ(selected(statement).ok, 0);
    EXPECT_EQ(statement.deleteSelectedTransaction(), 0);
    EXPECT_EQ(statement.updateSelectedTransaction(1, u"1", u"20250101", u"", u"", u"5", u"", 1), 0);
    EXPECT_EQ(statement.getVisibleRowCount(), 0) << "before the first paint";
    EXPECT_EQ(statement.getRowAt(10, 10), -1);
    EXPECT_EQ(statement.getColumnAt(10, 10), -1);
}

TEST(vokBankStatementTest, TheCityLinesJoinCityStateAndZip)
{
    // Each case holds city, state, zip and the joined line. The separators stay even when a part
    // is empty: three empty parts give a comma and two spaces, and a missing state gives "Town,
    // 1".
    const std::array<std::array<const char16_t*, 4>, 3> cases { {
        { u"Springfield", u"IL", u"62701", u"Springfield, IL 62701" },
        { u"", u"", u"", u",  " },
        { u"Town", u"", u"1", u"Town,  1" },
    } };
    for (const auto& c : cases) {
        SCOPED_TRACE(vokString(c[3]).toUtf8());
        vokBankStatement statement;
        // The bank's details come before the holder's. The phone 555 belongs to the bank, and the
        // empty last argument is the account's phone, which is why that text is expected to be
        // empty.
        statement.setAccountHeader(u"77", u"Bank", u"1 Main", c[0], c[1], c[2], u"555", u"Holder", u"2 Elm", u"Other",
            u"ST", u"9", u"");
        EXPECT_EQ(statement.getBankCityLine().toUtf8(), vokString(c[3]).toUtf8());
        EXPECT_EQ(statement.getAccountCityLine().toUtf8(), "Other, ST 9");
        EXPECT_EQ(statement.getAccountNumberText().toUtf8(), "77");
        EXPECT_EQ(statement.getAccountPhoneText().toUtf8(), "");
    }
}

TEST(vokBankStatementTest, InMemoryAddsCountInPlaceAndChangesRecountEverything)
{
    vokBankStatement statement;
    // The row is posted, yet the posted balance stays 0: an addition in memory only moves the
    // deposits, the withdrawals and the current balance.
    ASSERT_EQ(statement.addDeposit(u"1", u"20250301", u"Cash", u"100", u"", 1), 1);
    expectTotals(statement, 100, 0, 100, 0);
    EXPECT_EQ(selected(statement).text, "20250301 1  Cash 100 ") << "a deposit has no payee";
    ASSERT_EQ(statement.addWithdrawal(u"2", u"20250302", u"Power Co", u"Bill", u"25.5", u"4", 0), 1);
    expectTotals(statement, 100, 25.5, 74.5, 0);
    EXPECT_EQ(statement.getSelectedRow(), 1) << "the new row is selected";
    Selected row = selected(statement);
    EXPECT_EQ(row.text, "20250302 2 Power Co Bill 25.5 4");
    EXPECT_EQ(row.isDeposit, 0);
    EXPECT_EQ(row.posted, 0);

    statement.setSelectedRow(0);
    // Writes back the same values the row had. The update recounts every row, and that is what
    // lifts the posted balance from 0 to 100.
    ASSERT_EQ(statement.updateSelectedTransaction(1, u"1", u"20250301", u"", u"Cash", u"100", u"", 1), 1);
    expectTotals(statement, 100, 25.5, 74.5, 100);

    // Deleting the last row leaves the selection at 1 with one row remaining, so the second
    // deletion finds no row and returns 0 until the selection is moved back.
    statement.setSelectedRow(1);
    ASSERT_EQ(statement.deleteSelectedTransaction(), 1);
    EXPECT_EQ(statement.deleteSelectedTransaction(), 0) << "the selection is past the last row";
    statement.setSelectedRow(0);
    ASSERT_EQ(statement.deleteSelectedTransaction(), 1);
    EXPECT_EQ(statement.getRowCount(), 0);
    expectTotals(statement, 0, 0, 0, 0);
    EXPECT_EQ(statement.deleteSelectedTransaction(), 0);
}

TEST(vokBankStatementTest, CellEditorsChoicesAndToggles)
{
    vokBankStatement statement;
    // One pair of editor kind and input mask for each column, in column order; only the date
    // column has a mask.
    const std::array<std::pair<int, const char*>, 7> editors { {
        { 3, "##/##/####" },
        { 1, "" },
        { 4, "" },
        { 2, "" },
        { 1, "" },
        { 2, "" },
        { 6, "" },
    } };
    for (int column = 0; column < 7; ++column) {
        SCOPED_TRACE(column);
        int editable = 0;
        int kind = 0;
        // A mask that is not empty beforehand shows that the register clears it for columns
        // without one. Row 5 does not exist in this empty register, as the editor depends on the
        // column alone.
        vokString mask = u"x";
        EXPECT_EQ(statement.getCellEditor(5, column, editable, kind, mask), 1);
        EXPECT_EQ(editable, 1);
        EXPECT_EQ(kind, editors[static_cast<std::size_t>(column)].first);
        EXPECT_EQ(mask.toUtf8(), editors[static_cast<std::size_t>(column)].second);
    }
    int editable = 9;
    int kind = 9;
    vokString mask = u"x";
    EXPECT_EQ(statement.getCellEditor(0, 7, editable, kind, mask), 1);
    EXPECT_EQ(editable + kind, 18) << "another column leaves the outputs alone";

    // The list starts with one stale entry. A size of exactly 2 afterwards means that the register
    // replaces the contents instead of appending to them.
    std::vector<CPairValue> choices(1);
    ASSERT_EQ(statement.getCellChoices(0, 3, choices), 1);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].value.toUtf8() + choices[0].text.toUtf8(), "WDEBIT");
    EXPECT_EQ(choices[1].value.toUtf8() + choices[1].text.toUtf8(), "DDEPOSIT");
    // The description column offers no choices. The call returns 0 and also empties the list, so a
    // caller cannot go on showing the choices of another column.
    choices.resize(1);
    EXPECT_EQ(statement.getCellChoices(0, 4, choices), 0);
    EXPECT_TRUE(choices.empty());
    vokString on;
    vokString off;
    EXPECT_EQ(statement.getToggleValues(0, 2, on, off), 1);
    EXPECT_EQ(on.toUtf8() + off.toUtf8(), "YN");
}

TEST(vokBankStatementTest, InMemoryCellEditsStoreTheTextAndRecountWhereTheTotalsDependOnIt)
{
    struct Case {
        const char* name;
        int column;
        const char16_t* typed;
        std::vector<std::string> cells;
        double deposits, withdrawals, current, posted;
    };
    // Each case changes one cell of the same unposted deposit of 12.5. Turning its type to W moves
    // the amount to the withdrawals and the balance to -12.5. In the last case the cell keeps the
    // text as typed, while the total takes the number up to the comma, which is 1.
    const Case cases[] = {
        { "date", 0, u"03/09/2025", { "03/09/2025", "7", "N", "D", "Rent", "3", "12.5" }, 12.5, 0, 12.5, 0 },
        { "number", 1, u"A-1", { "03/01/2025", "A-1", "N", "D", "Rent", "3", "12.5" }, 12.5, 0, 12.5, 0 },
        { "posted", 2, u"Y", { "03/01/2025", "7", "Y", "D", "Rent", "3", "12.5" }, 12.5, 0, 12.5, 12.5 },
        { "type", 3, u"W", { "03/01/2025", "7", "N", "W", "Rent", "3", "12.5" }, 0, 12.5, -12.5, 0 },
        { "description", 4, u"Fuel", { "03/01/2025", "7", "N", "D", "Fuel", "3", "12.5" }, 12.5, 0, 12.5, 0 },
        { "category", 5, u"9", { "03/01/2025", "7", "N", "D", "Rent", "9", "12.5" }, 12.5, 0, 12.5, 0 },
        { "amount as typed", 6, u"1,234.50", { "03/01/2025", "7", "N", "D", "Rent", "3", "1,234.50" }, 1, 0, 1, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new register for each case, so that no edit carries over into the next one's cells or
        // totals.
        vokBankStatement statement;
        ASSERT_EQ(statement.addDeposit(u"7", u"20250301", u"Rent", u"12.5", u"3", 0), 1);
        EXPECT_EQ(statement.setCellText(0, c.column, c.typed), 1);
        EXPECT_EQ(cellTexts(statement, 0), c.cells);
        expectTotals(statement, c.deposits, c.withdrawals, c.current, c.posted);
        EXPECT_EQ(statement.setCellText(1, c.column, c.typed), 0) << "no such row";
    }
    // An empty register supplies no cell at all, not seven empty ones.
    vokBankStatement statement;
    EXPECT_EQ(cellTexts(statement, 0), std::vector<std::string>(7, "(none)"));
}

TEST(vokBankStatementTest, TheFrameworksEditorsStoreThroughTheCells)
{
    enum class Key {
        Space,
        Down,
        Enter,
    };
    struct Case {
        const char* name;
        int column;
        const char16_t* posted;
        std::vector<Key> keys;
        std::vector<std::string> cells;
        double postedBalance;
    };
    // The row is a withdrawal of 12.5, so a tick gives a posted balance of -12.5 and the change to
    // a deposit gives 12.5. DEBIT stands first among the choices and is the row's own type, so
    // Enter alone keeps W and one Down is needed to reach DEPOSIT.
    const Case cases[] = {
        { "space ticks an unposted row", 2, u"N", { Key::Space }, { "03/01/2025", "7", "Y", "W", "Rent", "", "12.5" }, -12.5 },
        { "space unticks a posted row", 2, u"Y", { Key::Space }, { "03/01/2025", "7", "N", "W", "Rent", "", "12.5" }, 0 },
        { "any other text becomes Y", 2, u"x", { Key::Space }, { "03/01/2025", "7", "Y", "W", "Rent", "", "12.5" }, -12.5 },
        { "DEPOSIT stores D", 3, u"Y", { Key::Down, Key::Enter }, { "03/01/2025", "7", "Y", "D", "Rent", "", "12.5" }, 12.5 },
        { "DEBIT stores W", 3, u"Y", { Key::Enter }, { "03/01/2025", "7", "Y", "W", "Rent", "", "12.5" }, -12.5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vokBankStatement statement;
        ASSERT_EQ(statement.addWithdrawal(u"7", u"20250301", u"", u"Rent", u"12.5", u"", 0), 1);
        // Sets the starting state through the cell, since the posted argument of addWithdrawal
        // could only give Y or N and one case starts from "x".
        ASSERT_EQ(statement.setCellText(0, vokBankStatement::kPostedColumn, c.posted), 1);
        // Moves to the column under test the way a user does, so that the framework opens the
        // editor there. The assertion ends the test if a tab is not accepted.
        while (statement.getSelectedColumn() != c.column) {
            KeyEvent tab;
            ASSERT_EQ(statement.tabKeyPressed(tab), 1);
        }
        for (Key key : c.keys) {
            KeyEvent event;
            if (key == Key::Space) {
                event.key = 32;
                statement.charTyped(event);
            } else if (key == Key::Down) {
                statement.downKeyPressed(event);
            } else {
                statement.enterKeyPressed(event);
            }
        }
        EXPECT_EQ(cellTexts(statement, 0), c.cells);
        EXPECT_DOUBLE_EQ(statement.getTotals().postedBalance, c.postedBalance);
    }
}

// A date typed into the Date cell in the general setup's date order is stored as that day; a text
// that names no day is refused and the row keeps its date, so that it stays within the ranges
// the register retrieves.
TEST(vokBankStatementTest, TheDateCellTakesADayInTheSetupsDateOrder)
{
    struct Order {
        const char16_t* parts[3];
        const char16_t* typed; // the digits of March 9, 2025 in that order
    };
    const Order orders[] = {
        { { u"MONTH", u"DAY", u"YEAR" }, u"03092025" },
        { { u"YEAR", u"MONTH", u"DAY" }, u"20250309" },
        { { u"DAY", u"MONTH", u"YEAR" }, u"09032025" },
        { { u"YEAR", u"DAY", u"MONTH" }, u"20250903" },
    };
    for (const Order& order : orders) {
        SCOPED_TRACE(vokString(order.typed).toUtf8());
        // Puts the previous date order back at the end of each pass, also when an assertion leaves
        // the test early; otherwise later tests would read dates in this order. It is declared
        // before the register and so outlives it. The captured order is an element of the array,
        // which outlives both.
        struct OrderInstalled {
            DateFieldOrderSource previous;
            ~OrderInstalled() { (void)setDateFieldOrderSource(std::move(previous)); }
        } installed { setDateFieldOrderSource([&order](vokString& a, vokString& b, vokString& c) {
            a = order.parts[0];
            b = order.parts[1];
            c = order.parts[2];
        }) };
        vokBankStatement statement;
        ASSERT_EQ(statement.addDeposit(u"7", u"20250301", u"Rent", u"12.5", u"", 0), 1);
        KeyEvent tab;
        while (statement.getSelectedColumn() != vokBankStatement::kDateColumn)
            ASSERT_EQ(statement.tabKeyPressed(tab), 1);
        // Only the eight digits are typed, with no separators; the date editor places them in the
        // order being served.
        for (int i = 0; i < 8; ++i) {
            KeyEvent digit;
            digit.key = order.typed[i];
            statement.charTyped(digit);
        }
        // Leaving the cell is what stores the typed date. The stored form is the same 20250309 for
        // all four orders.
        ASSERT_EQ(statement.tabKeyPressed(tab), 1);
        Selected row = selected(statement);
        EXPECT_EQ(row.text.substr(0, 8), "20250309");

        // Days the calendar does not have, and a date left half typed.
        const std::string shown = formatDisplayDate(u"20250309").toUtf8();
        for (const char16_t* typed : { u"20250230", u"20251301", u"20250300", u"00000000" }) {
            SCOPED_TRACE(vokString(typed).toUtf8());
            // The text is formatted in the order now in force, so it is refused for the day it
            // names and not for the arrangement of its parts. The row must still show March 9.
            EXPECT_EQ(statement.setCellText(0, vokBankStatement::kDateColumn, formatDisplayDate(typed)), 0);
            EXPECT_EQ(cellTexts(statement, 0)[0], shown);
        }
    }
}

TEST(vokBankStatementTest, TheLayoutSharesBorderPixelsAndHitTestsFollowThePaintedSlots)
{
    drawing_test::Surface surface(800, 400);
    vokBankStatement statement;
    statement.setLocation(0, 0);
    statement.setSize(800, 400);
    for (int row = 0; row < 3; ++row)
        ASSERT_EQ(statement.addDeposit(u"1", u"20250301", u"x", u"1", u"", 0), 1);
    // The lower-case y goes in through the cell, as the add calls take only a flag. Row 1 gets it
    // because the last row is selected and painted in another colour, which would disturb the
    // pixel count below.
    ASSERT_EQ(statement.setCellText(1, vokBankStatement::kPostedColumn, u"y"), 1);
    vokRect area(0, 0, 800, 400);
    statement.draw(&surface.graphics, &area);
    // The row window follows the painted slots (without the focus, only through the register's
    // own calls).
    (void)statement.refreshRowRange();

    // Widths of the six columns before Amount. Each column has to start at the right edge of the
    // one before it, so neighbours share a border pixel, and Amount takes whatever width is left.
    const int widths[] = { 79, 79, 79, 79, 199, 159 };
    int x = 4;
    for (int column = 0; column < 6; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(statement.getColumnRect(column).x, x);
        EXPECT_EQ(statement.getColumnRect(column).width, widths[column]);
        x = statement.getColumnRect(column).getRight();
    }
    EXPECT_EQ(statement.getColumnRect(6).x, x);
    EXPECT_EQ(statement.getColumnRect(6).getRight(), 799) << "Amount reaches the right edge";

    ASSERT_GT(statement.getVisibleRowCount(), 3);
    // A copy: the row rectangles are laid out again at each draw.
    const vokRect firstSlot = statement.getRowRects()[0];
    const int shared = statement.getColumnRect(0).getRight();
    EXPECT_EQ(statement.getRowAt(shared, firstSlot.y), 0);
    EXPECT_EQ(statement.getColumnAt(shared, firstSlot.y), 0) << "the shared pixel belongs to the left column";
    EXPECT_EQ(statement.getColumnAt(shared + 1, firstSlot.y), 1);
    // Rows follow each other at one slot height, so two heights down is row 2. The slot after it
    // is painted but holds no row, and both hit tests then answer -1.
    EXPECT_EQ(statement.getRowAt(shared, firstSlot.y + 2 * firstSlot.height), 2);
    EXPECT_EQ(statement.getRowAt(shared, firstSlot.y + 3 * firstSlot.height), -1) << "below the last row";
    EXPECT_EQ(statement.getColumnAt(shared, firstSlot.y + 3 * firstSlot.height), -1);
    vokRect cell;
    ASSERT_EQ(statement.getCellRect(1, 4, cell), 1);
    EXPECT_EQ(cell.x, statement.getColumnRect(4).x);
    EXPECT_EQ(cell.y, firstSlot.y + firstSlot.height);
    // A column that does not exist still returns 1, but with a rectangle of no width, so a caller
    // has to look at the width and not only at the result.
    EXPECT_EQ(statement.getCellRect(1, 9, cell), 1);
    EXPECT_EQ(cell.width, 0);

    const vokRect& posted = statement.getTotalsBox(vokBankStatement::kPostedBox);
    EXPECT_EQ(posted.x, statement.getColumnRect(6).x) << "the totals stand under the amounts";
    EXPECT_EQ(statement.getTotalsBox(vokBankStatement::kActualBox).getBottom(), posted.y);
    EXPECT_EQ(statement.getRowsBottom(), statement.getTotalsBox(vokBankStatement::kDepositsBox).y);
    EXPECT_EQ(statement.getSelectedRow(), 2) << "the last row added";
    // Three pixels into the Amount column and one below the top of the slot, which keeps the
    // sample off the border lines.
    const int amountX = statement.getColumnRect(6).x + 3;
    EXPECT_EQ(surface.pixel(amountX, firstSlot.y + 2 * firstSlot.height + 1), plat::RGB(49, 106, 197))
        << "the selected row is filled with the selection colour";
    EXPECT_EQ(surface.pixel(amountX, firstSlot.y + 1), plat::RGB(255, 255, 255));
    // The Posted cell of a posted row holds the tick besides the box.
    auto ink = [&](int slot) {
        const vokRect& posted = statement.getColumnRect(vokBankStatement::kPostedColumn);
        int dark = 0;
        // Counts the pixels that are not white, leaving out the edges of the cell so that the grid
        // lines do not add to it. This works only for rows that are not selected, since a selected
        // row's background is not white.
        for (int y = firstSlot.y + slot * firstSlot.height + 1; y < firstSlot.y + (slot + 1) * firstSlot.height - 1; ++y)
            for (int x = posted.x + 2; x < posted.getRight() - 1; ++x)
                dark += surface.pixel(x, y) != plat::RGB(255, 255, 255) ? 1 : 0;
        return dark;
    };
    EXPECT_GT(ink(0), 0) << "an empty box";
    EXPECT_GT(ink(1), ink(0)) << "a lower-case y is ticked";

    // At a height of 120 no row slot fits. The points that hit row 0 before must now miss, which
    // shows that the hit tests follow the latest paint and not the number of rows.
    statement.setSize(800, 120);
    vokRect small(0, 0, 800, 120);
    statement.draw(&surface.graphics, &small);
    EXPECT_EQ(statement.getVisibleRowCount(), 0);
    EXPECT_EQ(statement.getRowAt(shared, firstSlot.y), -1);
    EXPECT_EQ(statement.getColumnAt(shared, firstSlot.y), -1);
}

// Sets up a register whose rows come from the database. The three rows that the tests start from
// are 101, a posted deposit of 100; 102, an unposted deposit of 50; and 103, a posted withdrawal
// of 30.
class BoundStatementTest : public BankTest {
protected:
    void SetUp() override
    {
        BankTest::SetUp();
        if (!m_database->ok())
            return;
        ASSERT_TRUE(addRegisterRows());
        // Only 1 and 4 count as active bank categories: 2 is switched off and 3 has another type.
        // The empty flag of 4 shows that a category is active unless it says N.
        const std::vector<std::vector<std::u16string>> categories {
            { u"1", u"BANK", u"Fees", u"Y" },
            { u"2", u"BANK", u"Old", u"N" },
            { u"3", u"STOCK", u"Candy", u"Y" },
            { u"4", u"BANK", u"Payroll", u"" },
        };
        for (const auto& c : categories) {
            ASSERT_TRUE(addRow(db(), u"categories",
                { { u"identitycategoryno", c[0] }, { u"categorytype", c[1] }, { u"categoryname", c[2] }, { u"isActive", c[3] } }));
        }
        setPanelColumns(m_statement);
    }
    void TearDown() override
    {
        // The recordset is closed before the base class takes the database down. The flag covers
        // tests that were skipped or never called bind, where there is no recordset to close.
        if (m_open)
            (void)db().RecordsetClose(m_id);
        BankTest::TearDown();
    }
    // The account's active rows in date order, as the register screen opens them.
    void bind(const char16_t* account = u"1")
    {
        // The order matters: filters go on before the open, the sort comes after it, and the
        // register is bound last so that it counts the final rows. The flag is set right after
        // creation, so TearDown closes the recordset even if a later step here fails.
        ASSERT_EQ(db().CreateRecordset(&m_id), 1);
        m_open = true;
        ASSERT_EQ(db().RecordsetAddFilterColumn(m_id, u"isActive", u"<>", u"N", 0, 0), 1);
        ASSERT_EQ(db().RecordsetAddFilterColumn(m_id, u"identityaccountno", u"=", account, 1, 0), 1);
        ASSERT_EQ(db().RecordsetOpen(m_id, u"bank_transactions"), 1);
        ASSERT_EQ(db().RecordsetSort(m_id, u"transdate", 1), 1);
        ASSERT_EQ(m_statement.bindRecordset(m_id), 1);
    }
    // Column 1 is the transaction number, so this gives the rows in the order in which the
    // register shows them.
    std::vector<std::string> numbers()
    {
        std::vector<std::string> shown;
        for (int row = 0; row < m_statement.getRowCount(); ++row)
            shown.push_back(cellTexts(m_statement, row)[1]);
        return shown;
    }
    // Reads the table itself and not the recordset, so a change that is still pending does not
    // show up. A row that is not there gives "(none)".
    std::string stored(const char16_t* number, const char16_t* column)
    {
        return valueOf(db(), u"bank_transactions", u"transno", number, column);
    }

    vokBankStatement m_statement;
    int m_id { 0 };
    bool m_open { false };
};

TEST_P(BoundStatementTest, BindingCountsTheRecordsetsRowsAndAddingCountsInPlace)
{
    REQUIRE_DATABASE();
    // Put in before binding to show that the recordset's rows replace those held in memory and
    // that its 5 leaves the totals as well.
    ASSERT_EQ(m_statement.addDeposit(u"M", u"20250101", u"kept in memory", u"5", u"", 1), 1);
    bind();
    EXPECT_EQ(numbers(), (std::vector<std::string> { "101", "102", "103" })) << "the memory row is gone";
    // Deposits 100 + 50 = 150, withdrawals 30, current 150 - 30 = 120 and posted 100 - 30 = 70.
    // Binding counts the posted balance too, unlike an addition.
    expectTotals(m_statement, 150, 30, 120, 70);
    EXPECT_EQ(m_statement.getSelectedRow(), 0);
    EXPECT_EQ(cellTexts(m_statement, 0), (std::vector<std::string> { "03/01/2025", "101", "Y", "D", "Row 101", "", "100" }));

    ASSERT_EQ(m_statement.addWithdrawal(u"104", u"20250320", u"Power Co", u"Bill", u"25.5", u"1", 0), 1);
    // Withdrawals grow to 30 + 25.5 = 55.5, which leaves 150 - 55.5 = 94.5. The new row is not
    // posted, so the posted balance stays at 70.
    expectTotals(m_statement, 150, 55.5, 94.5, 70);
    EXPECT_EQ(m_statement.getSelectedRow(), 3);
    Selected row = selected(m_statement);
    EXPECT_EQ(row.text, "20250320 104 Power Co Bill 25.5 1");
    EXPECT_EQ(row.isDeposit, 0);
    EXPECT_EQ(row.posted, 0);
    EXPECT_EQ(stored(u"104", u"transno"), "(none)") << "the register leaves the write to its owner";
    // Until this call the new row exists only in the recordset, which is why the table had none
    // just before.
    ASSERT_EQ(db().RecordsetUpdate(m_id, -1), 1);
    EXPECT_EQ(stored(u"104", u"paidto"), "Power Co");

    ASSERT_EQ(m_statement.addDeposit(u"105", u"20250321", u"Cash", u"1", u"", 1), 1);
    ASSERT_EQ(db().RecordsetUpdate(m_id, -1), 1);
    EXPECT_EQ(stored(u"105", u"paidto"), "");
    EXPECT_EQ(stored(u"105", u"posted"), "Y");

    // A second register with a recordset of its own, for an account without transactions, so the
    // fixture's recordset stays open and bound meanwhile.
    vokBankStatement empty;
    setPanelColumns(empty);
    int none = 0;
    ASSERT_EQ(db().CreateRecordset(&none), 1);
    ASSERT_EQ(db().RecordsetAddFilterColumn(none, u"identityaccountno", u"=", u"99", 1, 0), 1);
    ASSERT_EQ(db().RecordsetOpen(none, u"bank_transactions"), 1);
    ASSERT_EQ(empty.bindRecordset(none), 1);
    EXPECT_EQ(empty.getRowCount(), 0);
    expectTotals(empty, 0, 0, 0, 0);
    EXPECT_EQ(empty.deleteSelectedTransaction(), 0);
    (void)db().RecordsetClose(none);
    EXPECT_EQ(empty.getRowCount(), 0) << "a closed recordset has no rows";
}

TEST_P(BoundStatementTest, ACellEditReachesTheTableAtOnce)
{
    REQUIRE_DATABASE();
    bind();
    struct Case {
        const char* name;
        int column;
        const char16_t* typed;
        const char16_t* storedColumn;
        const char* stored;
        double current, posted;
    };
    // The edits build on each other in the same row. Unposting 101 takes the posted balance from
    // 70 to -30. As a withdrawal it gives 50 - 100 - 30 = -80, and with its amount cut to 12.5 it
    // gives 50 - 12.5 - 30 = 7.5.
    const Case cases[] = {
        { "description", 4, u"Opening", u"description", "Opening", 120, 70 },
        { "date back to stored form", 0, u"03/02/2025", u"transdate", "20250302", 120, 70 },
        { "posted off", 2, u"N", u"posted", "N", 120, -30 },
        { "type", 3, u"W", u"transtype", "W", -80, -30 },
        { "amount", 6, u"12.5", u"transamount", "12.5", 7.5, -30 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(m_statement.setCellText(0, c.column, c.typed), 1);
        // No RecordsetUpdate comes before this check, so the cell edit itself has to have written
        // the value, with the date turned back into its stored form.
        EXPECT_EQ(stored(u"101", c.storedColumn), c.stored);
        EXPECT_DOUBLE_EQ(m_statement.getTotals().currentBalance, c.current);
        EXPECT_DOUBLE_EQ(m_statement.getTotals().postedBalance, c.posted);
    }
    EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());
}

TEST_P(BoundStatementTest, UpdatingAndDeletingTheSelectedRow)
{
    REQUIRE_DATABASE();
    bind();
    m_statement.setSelectedRow(2);
    // Turns the withdrawal 103 into a posted deposit of 30: deposits become 100 + 50 + 30 = 180,
    // withdrawals 0 and the posted balance 100 + 30 = 130.
    ASSERT_EQ(m_statement.updateSelectedTransaction(1, u"103", u"20250315", u"", u"Refund", u"30", u"4", 1), 1);
    expectTotals(m_statement, 180, 0, 180, 130);
    ASSERT_EQ(db().RecordsetUpdate(m_id, -1), 1);
    EXPECT_EQ(stored(u"103", u"transtype"), "D");
    EXPECT_EQ(stored(u"103", u"transcategory"), "4");

    m_statement.setSelectedRow(1);
    // Unlike the update above, the deletion needs no RecordsetUpdate: the row is gone from the
    // table when the call returns. Without the 50 of row 102 the deposits fall to 130.
    ASSERT_EQ(m_statement.deleteSelectedTransaction(), 1);
    EXPECT_EQ(stored(u"102", u"transno"), "(none)") << "deleted from the table, not deactivated";
    EXPECT_EQ(numbers(), (std::vector<std::string> { "101", "103" }));
    expectTotals(m_statement, 130, 0, 130, 130);
    m_statement.setSelectedRow(5);
    EXPECT_EQ(m_statement.deleteSelectedTransaction(), 0);
    EXPECT_EQ(m_statement.getRowCount(), 2);
}

TEST_P(BoundStatementTest, AFailedCellWriteShowsTheReasonAndKeepsTheEdit)
{
    REQUIRE_DATABASE();
    bind();
    {
        // Writes to the table fail for as long as this object lives. The block ends it before the
        // save below, which then succeeds with the edit that was kept.
        setup_test::WriteFault fault(*m_database, "bank_transactions");
        EXPECT_EQ(m_statement.setCellText(0, 4, u"Opening"), 0);
        ASSERT_EQ(m_boxes.asked().size(), 1u);
        EXPECT_EQ(vokString(m_boxes.asked()[0].caption.c_str()).toUtf8(), "Database Error");
        EXPECT_GT(m_boxes.asked()[0].text.size(), 0u) << "the database's reason";
        EXPECT_EQ(cellTexts(m_statement, 0)[4], "Opening") << "the edit stays on the screen";
        EXPECT_EQ(stored(u"101", u"description"), "Row 101");
    }
    ASSERT_EQ(db().RecordsetUpdate(m_id, -1), 1);
    EXPECT_EQ(stored(u"101", u"description"), "Opening") << "the kept edit is written at the next save";
}

TEST_P(BoundStatementTest, ADateThatNamesNoDayIsRefusedWithAMessageAndNothingIsWritten)
{
    REQUIRE_DATABASE();
    bind();
    // February 30 is turned down before it reaches the recordset. That differs from a failed
    // write, where the edit stays pending; here the cell goes back to its old date.
    EXPECT_EQ(m_statement.setCellText(0, vokBankStatement::kDateColumn, u"02/30/2025"), 0);
    ASSERT_EQ(m_boxes.asked().size(), 1u);
    EXPECT_EQ(vokString(m_boxes.asked()[0].caption.c_str()).toUtf8(), "Invalid entry");
    EXPECT_NE(vokString(m_boxes.asked()[0].text.c_str()).toUtf8().find("\"Date\""), std::string::npos)
        << "the box names the field";
    EXPECT_EQ(cellTexts(m_statement, 0)[0], "03/01/2025");
    // A save straight after the refusal would write a pending edit, so an unchanged table
    // afterwards proves that none was left behind.
    ASSERT_EQ(db().RecordsetUpdate(m_id, -1), 1);
    EXPECT_EQ(stored(u"101", u"transdate"), "20250301") << "nothing was left pending either";
    EXPECT_EQ(numbers(), (std::vector<std::string> { "101", "102", "103" }));
}

TEST_P(BoundStatementTest, ATextLongerThanItsColumnIsRefusedWithAMessageAndOneThatFitsIsStoredWhole)
{
    REQUIRE_DATABASE();
    bind();
    struct Case {
        int column;
        const char16_t* storedColumn;
        int width; // of the column in table bank_transactions
        std::string shown;
        std::string before;
    };
    const Case cases[] = {
        { vokBankStatement::kNumberColumn, u"transno", 20, "\"Trans#\"", "101" },
        { vokBankStatement::kDescriptionColumn, u"description", 60, "\"Description\"", "Row 101" },
    };
    // The row is looked up by its date because the first case changes the transaction number
    // itself. If the date does not match exactly one row, the whole list is returned, so the
    // comparison fails with the values in view.
    auto storedText = [this](const Case& c) {
        std::vector<std::string> values = columnOf(db(), u"bank_transactions", c.storedColumn, u"transdate", u"20250301");
        return values.size() == 1 ? values[0] : testing::PrintToString(values);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Clears the boxes of the case before, since the check below expects exactly one.
        m_boxes.clear();
        // One character more than the column holds: 21 nines for the number and 61 for the
        // description. Dropping the first one later gives a text of exactly the full width, which
        // must be stored without loss.
        const std::u16string tooLong(static_cast<std::size_t>(c.width) + 1, u'9');
        EXPECT_EQ(m_statement.setCellText(0, c.column, tooLong.c_str()), 0);
        ASSERT_EQ(m_boxes.asked().size(), 1u);
        EXPECT_EQ(vokString(m_boxes.asked()[0].caption.c_str()).toUtf8(), "Invalid entry");
        EXPECT_EQ(vokString(m_boxes.asked()[0].text.c_str()).toUtf8(),
            "The field " + c.shown + " takes a text of at most " + std::to_string(c.width) + " characters.");
        EXPECT_EQ(cellTexts(m_statement, 0)[static_cast<std::size_t>(c.column)], c.before);
        ASSERT_EQ(db().RecordsetUpdate(m_id, -1), 1);
        EXPECT_EQ(storedText(c), c.before) << "nothing was left pending either";

        ASSERT_EQ(m_statement.setCellText(0, c.column, tooLong.substr(1).c_str()), 1);
        EXPECT_EQ(storedText(c), vokString(tooLong.substr(1).c_str()).toUtf8());
    }
}

// The amount cell takes an amount of money as the transaction dialogs do; one it cannot hold (the
// decimal editor takes any number of digits) is refused by name, and neither the table, the row
// nor the totals change.
TEST_P(BoundStatementTest, AnAmountTheCellCannotHoldIsRefusedWithAMessageAndNothingIsWritten)
{
    REQUIRE_DATABASE();
    bind();
    struct Case {
        const char16_t* typed;
        bool taken;
        const char* stored;
        double current;
    };
    // Rows 102 and 103 add 50 - 30 = 20 to whatever row 101 holds. The two refused amounts leave
    // it at 100 and the balance at 120. The largest amount taken is 999999999.99, an empty amount
    // counts as 0 and gives 20, and 12.5 gives 32.5.
    const Case cases[] = {
        { u"1000000000", false, "100", 120 },
        { u"123456789012345678901234.50", false, "100", 120 },
        { u"999999999.99", true, "999999999.99", 999999999.99 + 20 },
        { u"", true, "", 20 },
        { u"12.5", true, "12.5", 32.5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vokString(c.typed).toUtf8());
        m_boxes.clear();
        EXPECT_EQ(m_statement.setCellText(0, vokBankStatement::kAmountColumn, c.typed), c.taken ? 1 : 0);
        if (c.taken) {
            EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());
        } else {
            ASSERT_EQ(m_boxes.asked().size(), 1u);
            EXPECT_EQ(vokString(m_boxes.asked()[0].caption.c_str()).toUtf8(), "Invalid entry");
            EXPECT_NE(vokString(m_boxes.asked()[0].text.c_str()).toUtf8().find("\"Amount\""), std::string::npos)
                << "the box names the field";
        }
        EXPECT_EQ(cellTexts(m_statement, 0)[vokBankStatement::kAmountColumn], c.stored);
        EXPECT_DOUBLE_EQ(m_statement.getTotals().currentBalance, c.current);
        // Saves after every case, refused or taken, so that an amount still waiting in the
        // recordset would show up in the table.
        ASSERT_EQ(db().RecordsetUpdate(m_id, -1), 1);
        EXPECT_EQ(stored(u"101", u"transamount"), c.stored) << "nothing was left pending either";
    }
}

TEST_P(BoundStatementTest, CategoryNamesAndChoicesAreTheActiveBankCategories)
{
    REQUIRE_DATABASE();
    struct Case {
        const char16_t* number;
        int found;
        const char* name;
    };
    // A number that is not found returns 0 and leaves the name as it was, which is why the "-"
    // survives.
    const Case cases[] = {
        { u"1", 1, "Fees" },
        { u"4", 1, "Payroll" },
        { u"2", 0, "-" }, // deactivated
        { u"3", 0, "-" }, // another type
        { u"", 0, "-" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vokString(c.number).toUtf8());
        vokString name = u"-";
        EXPECT_EQ(m_statement.getCategoryName(c.number, name), c.found);
        EXPECT_EQ(name.toUtf8(), c.name);
    }
    std::vector<CPairValue> choices;
    ASSERT_EQ(m_statement.getCellChoices(0, 5, choices), 1);
    std::vector<std::string> offered;
    for (const CPairValue& choice : choices)
        offered.push_back(choice.value.toUtf8() + "=" + choice.text.toUtf8());
    // Sorted before the comparison, so the test does not depend on the order in which an engine
    // returns the categories.
    EXPECT_EQ(sorted(offered), (std::vector<std::string> { "1=Fees", "4=Payroll" }));

    vokBankStatement later;
    // Takes the database away from the whole application, so it must be set again below. Only
    // EXPECT checks stand in between, as a failed ASSERT would leave the test before that happens.
    theApplication.setDatabase(nullptr);
    vokString name = u"-";
    EXPECT_EQ(later.getCategoryName(u"1", name), 0);
    EXPECT_TRUE(later.getBankCategories().empty());
    theApplication.setDatabase(&db());
    EXPECT_EQ(later.getCategoryName(u"1", name), 1) << "an empty list is loaded again at the next need";
}

// The categories are read with the rows and again when a row names one the list lacks; painting
// draws from the list as read and opens no table. The date order is served here, as the setup
// that the dates are shown in is not the register's.
TEST_P(BoundStatementTest, CategoriesAreReadWithTheRowsAndPaintingReadsNothing)
{
    REQUIRE_DATABASE();
    ScopedDateOrder order(u"MONTH", u"DAY", u"YEAR");
    const auto listed = [this] {
        std::vector<std::string> names;
        for (const CPairValue& category : m_statement.getBankCategories())
            names.push_back(category.value.toUtf8() + "=" + category.text.toUtf8());
        return sorted(names);
    };
    bind();
    EXPECT_EQ(listed(), (std::vector<std::string> { "1=Fees", "4=Payroll" })) << "read at binding";

    drawing_test::Surface surface(800, 400);
    m_statement.setLocation(0, 0);
    m_statement.setSize(800, 400);
    vokRect area(0, 0, 800, 400);
    // The refusal is switched on just before the paint and off right after it, so that it catches
    // only a table opened while drawing.
    m_database->refuseLookUp(1);
    m_statement.draw(&surface.graphics, &area);
    m_database->refuseLookUp(0);
    EXPECT_FALSE(m_database->lookUpRefused()) << "painting opened a table";
    // Guards the check above: a paint that showed no rows would read nothing either and would
    // prove nothing.
    ASSERT_GT(m_statement.getVisibleRowCount(), 3) << "the rows were painted";

    // A category added while the rows are shown, as the entry dialog adds one.
    ASSERT_TRUE(addRow(db(), u"categories",
        { { u"identitycategoryno", u"5" }, { u"categorytype", u"BANK" }, { u"categoryname", u"Rent" } }));
    // Category 5 is already in the table, but this row names category 1, which the list has. So
    // nothing is read again and the new category stays out of the list for now.
    ASSERT_EQ(m_statement.addWithdrawal(u"104", u"20250320", u"Landlord", u"March", u"900", u"1", 0), 1);
    EXPECT_EQ(listed(), (std::vector<std::string> { "1=Fees", "4=Payroll" })) << "a known category reads nothing";
    // Naming category 5, which the list lacks, is what makes the register read the categories
    // again.
    ASSERT_EQ(m_statement.updateSelectedTransaction(0, u"104", u"20250320", u"Landlord", u"March", u"900", u"5", 0), 1);
    EXPECT_EQ(listed(), (std::vector<std::string> { "1=Fees", "4=Payroll", "5=Rent" }));
    // Number 9 is in neither the list nor the table, so the list must come out of this addition
    // unchanged.
    ASSERT_EQ(m_statement.addDeposit(u"105", u"20250321", u"Refund", u"10", u"9", 1), 1);
    EXPECT_EQ(listed(), (std::vector<std::string> { "1=Fees", "4=Payroll", "5=Rent" })) << "an unknown number adds none";
}

// Only the bound tests are repeated for each engine; the plain ones above run once.
INSTANTIATE_TEST_SUITE_P(Engines, BoundStatementTest, testing::ValuesIn(allEngines()), engineName);

}
