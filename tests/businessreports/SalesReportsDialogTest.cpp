/*
 * Runs the daily and monthly sales report dialogs on a headless screen and checks what their grids
 * show when opened, after a calendar choice, in print and when a table cannot be read. Rows are
 * stored first, and the checks run in a callback while the dialog is open, ending with the dialog
 * being closed. The clock is set to a fixed time because the dialogs open on the current day or
 * month. Message boxes are recorded, so the tests can look at them after the dialog has ended.
 */
#include "businessreports/Shared_DailySalesReports.h"
#include "businessreports/Shared_MonthlySalesReports.h"

#include "platform/UserInternal.h"
#include "support/PrintFolder.h"
#include "support/ReportDialogsTestSupport.h"
#include "support/TimeSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// In the order in which the grid shows its groups. The failure test removes an entry by its index,
// so a change of order here must be followed there.
const std::vector<std::string> kSectionTitles { "Sales Report", "Purchases Report", "Returns Report",
    "Layaways Report", "Layaway Payments Report", "Gift Certificate Sale Report", "Payments Report",
    "Credits Report", "Refunds Report" };

// Includes groups without data rows, which is how the tests see that an empty section still has
// its place in the grid.
std::vector<std::string> groupNames(vokCollapsableGrid& grid)
{
    std::vector<std::string> names;
    for (const auto& group : grid.getGroups())
        names.push_back(utf8(group.name));
    return names;
}

// The number of data rows of the group.
int dataRows(vokCollapsableGrid& grid, const char* group)
{
    int count = 0;
    for (int index = 0; index < grid.getRowCount(); ++index) {
        // A row may be null, and special rows are not data; both are passed over so that the count
        // is that of the section's own rows.
        const vokCollapsableGrid::CollapsableRow* row = grid.getRow(index);
        if (row && !row->isSpecial() && utf8(row->groupName) == group)
            ++count;
    }
    return count;
}

// The cell of the group's first row whose key column holds the key.
std::string cellOf(vokCollapsableGrid& grid, const char16_t* group, const char16_t* keyColumn, const char16_t* key,
    const char16_t* column)
{
    // The row is found by the text shown in the key column, such as "A1" under "Scan Code", and
    // its number is then used within the same group.
    return utf8(grid.getCellValue(group, grid.findRow(group, keyColumn, key), column));
}

void destroyWindows()
{
    for (plat::HWND window : plat::windowsInZOrder())
        plat::DestroyWindow(window);
}

class SalesReportsDialogTest : public ReportDialogsTest {
protected:
    // The morning of 14 February 2009: the daily dialog therefore opens on 20090214 and the
    // monthly one on 02/2009.
    SalesReportsDialogTest()
        : ReportDialogsTest(testing_support::localTime(2009, 2, 14, 10, 0, 0, 0))
    {
    }
};

TEST_P(SalesReportsDialogTest, TheDailyReportShowsTodayAndEveryDayPickedOnItsCalendar)
{
    // One line on each of two days, with different scan codes and subtotals (2 x 1.25 = 2.50 and 1
    // x 2 = 2.00), so the grid's content tells which day was read.
    add("invoice_detail",
        { { { "sdate", "20090214" }, { "scancode", "A1" }, { "itemdescription", "Cola" }, { "quantity", "2" },
              { "unitprice", "1.25" } },
            { { "sdate", "20090215" }, { "scancode", "B2" }, { "itemdescription", "Chips" }, { "quantity", "1" },
                { "unitprice", "2" } } });
    // Dated the 15th only, so the payments group goes from no row to one when the day changes.
    add("payments", { { { "sdate", "20090215" }, { "amount", "9" }, { "paymenttype", "Cash" } } });

    PrintFolder folder;
    Shared_DailySalesReports dialog;
    run(dialog, [&] {
        vokCollapsableGrid& grid = dialog.getGrid();
        EXPECT_EQ(utf8(dialog.getStartDate()), "20090214");
        EXPECT_EQ(utf8(grid.getTitle()), "Report for 02/14/2009");
        EXPECT_EQ(groupNames(grid), kSectionTitles);
        EXPECT_EQ(dataRows(grid, "Sales Report"), 1);
        EXPECT_EQ(cellOf(grid, u"Sales Report", u"Scan Code", u"A1", u"Subtotal"), "2.50");
        EXPECT_EQ(dataRows(grid, "Payments Report"), 0);

        // A pick from another component changes nothing; one from the calendar rebuilds the grid,
        // as often as it comes.
        SelectionEvent other;
        // The event carries a valid new day and differs from a real pick in its source, so the
        // source id alone decides that it is ignored.
        other.sourceId = dialog.getDoneButton().getId();
        other.newText = u"20090215";
        dialog.selectionChanged(other);
        EXPECT_EQ(utf8(grid.getTitle()), "Report for 02/14/2009");
        // Picking the same day twice shows that the grid is replaced and not added to: appended
        // results would repeat the section names and give the sales group two rows.
        for (int pick = 0; pick < 2; ++pick) {
            SelectionEvent picked;
            picked.sourceId = dialog.getDateCalendar().getId();
            picked.oldText = u"20090214";
            picked.newText = u"20090215";
            dialog.getDateCalendar().fireSelectionEvent(picked);
        }
        EXPECT_EQ(utf8(grid.getTitle()), "Report for 02/15/2009");
        EXPECT_EQ(groupNames(grid), kSectionTitles);
        EXPECT_EQ(dataRows(grid, "Sales Report"), 1);
        EXPECT_EQ(cellOf(grid, u"Sales Report", u"Scan Code", u"B2", u"Subtotal"), "2.00");
        EXPECT_EQ(dataRows(grid, "Payments Report"), 1);

        // Printing comes before closing and after the pick, so the printout must hold the 15th and
        // not the day on which the dialog opened.
        dialog.getPrintButton().fireAction();
        dialog.getDoneButton().fireAction();
        EXPECT_TRUE(dialog.isClosed());
    });
    // Stops the test unless there is exactly one box, because the next line reads the first entry.
    ASSERT_EQ(m_boxes.asked().size(), 1u);
    EXPECT_EQ(m_boxes.asked()[0].caption, u"Printout Saved");
    std::string text = folder.text();
    // The refunds section has no rows on this day, yet its title is expected on paper; "Chips" and
    // "Cash" show that the data rows are printed as well.
    for (const char* expected : { "Report for 02/15/2009", "Sales Report", "Refunds Report", "Chips", "Cash" })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n"
                                                          << text;
}

TEST_P(SalesReportsDialogTest, TheMonthlyReportShowsTheCalendarsMonth)
{
    // The first and 28th of February count, 1 + 2.5 = 3.50; the 4 of 1 March would make it 7.50.
    add("refunds",
        { { { "sdate", "20090201" }, { "amount", "1" } }, { { "sdate", "20090228" }, { "amount", "2.5" } },
            { { "sdate", "20090301" }, { "amount", "4" } } });
    Shared_MonthlySalesReports dialog;
    run(dialog, [&] {
        vokCollapsableGrid& grid = dialog.getGrid();
        EXPECT_EQ(utf8(grid.getTitle()), "Sales Report for the month of 02/2009");
        EXPECT_EQ(groupNames(grid), kSectionTitles);
        EXPECT_EQ(cellOf(grid, u"Refunds Report", u"Note", u"Refunds Total", u"Refund Amount"), "3.50");
        // The calendar's next choice reads the table again: nothing is kept between showings.
        add("refunds", { { { "sdate", "20090210" }, { "amount", "1" } } });
        // Only the source is set and no date text, so the month has to come from the calendar
        // itself. The new row of 1 raises the total from 3.50 to 4.50.
        SelectionEvent picked;
        picked.sourceId = dialog.getMonthCalendar().getId();
        dialog.getMonthCalendar().fireSelectionEvent(picked);
        EXPECT_EQ(utf8(grid.getTitle()), "Sales Report for the month of 02/2009");
        EXPECT_EQ(groupNames(grid), kSectionTitles);
        EXPECT_EQ(cellOf(grid, u"Refunds Report", u"Note", u"Refunds Total", u"Refund Amount"), "4.50");
        // Starts with a text that is no date, so a range that was reported as found but not
        // written would be noticed.
        vokString first = u"unchanged";
        vokString last;
        // The range ends on the 31st even for February, as text that is only compared with stored
        // dates.
        ASSERT_EQ(dialog.getMonthRange(first, last), 1);
        EXPECT_EQ(utf8(first), "20090201");
        EXPECT_EQ(utf8(last), "20090231");
        dialog.getDoneButton().fireAction();
        EXPECT_TRUE(dialog.isClosed());
    });
    EXPECT_TRUE(m_boxes.asked().empty());
}

STATION_REPORTS_ENGINES(SalesReportsDialogTest);

// Uses no fixture, so it sets up clock, screen, message boxes and database itself. They are
// declared before the dialog and so are destroyed after it, in reverse order.
TEST(SalesReportsDialogFailureTest, ASectionWhoseTableCannotBeReadIsLeftOutAndItsErrorShown)
{
    plat::ScopedClock clock(testing_support::localTime(2009, 7, 15, 10, 0, 0, 0));
    plat::HeadlessDriver driver;
    plat::DisplayDriverScope scope(driver);
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver boxScope(boxes);
    FailingDatabase db("layaway_payments");
    ASSERT_TRUE(db.ready());
    Shared_DailySalesReports dialog;
    std::vector<std::string> names;
    // Must be registered before runModal, which returns only once the dialog has ended. The
    // callback takes the names while the dialog is still open and then closes it.
    driver.whenIdle([&] {
        names = groupNames(dialog.getGrid());
        dialog.close();
    });
    ASSERT_EQ(dialog.runModal(nullptr), 1);
    std::vector<std::string> expected = kSectionTitles;
    // Index 4 is "Layaway Payments Report", the section that reads the failing table; the other
    // eight must remain in their order.
    expected.erase(expected.begin() + 4);
    EXPECT_EQ(names, expected);
    ASSERT_EQ(boxes.asked().size(), 1u);
    EXPECT_EQ(boxes.asked()[0].text, u"Table layaway_payments is damaged.");
    EXPECT_EQ(boxes.asked()[0].caption, u"Database Error");
    destroyWindows();
}

}
