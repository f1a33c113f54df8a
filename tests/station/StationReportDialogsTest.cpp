/*
 * Drives the station report dialogs as running windows, with the clock held at 15 July 2009, and
 * checks both what they show and what they print. Each test puts rows in the tables, opens a
 * dialog through run, and works on it in a callback while it is open. Printouts land in a
 * PrintFolder and are read back as text once the dialog has gone, while message boxes are recorded
 * in m_boxes. The last test sets up the same surroundings by hand around a database with an
 * unreadable table.
 */
#include "station/App_DailySummaryReport.h"
#include "station/App_FuelSalesReport.h"
#include "station/App_FuelTaxesReport.h"
#include "station/App_MonthlyFuelReconReport.h"
#include "station/App_MonthlySummaryReport.h"
#include "station/App_MultiGradeFuelReconReport.h"
#include "station/App_ShortOverReport.h"
#include "station/App_StorePurchasesReport.h"
#include "station/FuelReconReports.h"

#include "common/COMPANYPROFILE.h"
#include "framework/vokPrinter.h"
#include "platform/Clock.h"
#include "platform/HeadlessDriver.h"
#include "platform/MessageBox.h"
#include "platform/UserInternal.h"
#include "reports/PrintoutHeadings.h"
#include "reports/ReportsTestSupport.h"
#include "support/ReportDialogsTestSupport.h"
#include "support/ScreenTextFolder.h"
#include "support/TimeSupport.h"
#include "support/TypedEntry.h"

#include <functional>
#include <set>
#include <string>

namespace {

// The search resumes one character after each hit, so overlapping hits count: "aa" is found twice
// in "aaa". Longer numbers match too, "Item number 1" being found in "Item number 10" as well. An
// empty part would give the length of the text plus one.
int countOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The fixed time decides the expected results: dialogs that are given no date work on 20090715 or
// on July 2009, so the rows in these tests are dated around that day.
class StationReportDialogsTest : public ReportDialogsTest {
protected:
    StationReportDialogsTest()
        : ReportDialogsTest(testing_support::localTime(2009, 7, 15, 10, 0, 0, 0))
    {
    }
};

TEST_P(StationReportDialogsTest, TheDailySummaryShowsTodayAndPrintsEverySectionOverTwoPages)
{
    // Sixty items are enough to push the printout onto a second page. Each one sells 2 at 1.25,
    // which is 2.50, and 6 percent tax on that is 0.15.
    std::vector<StationRow> items;
    std::vector<StationRow> sales;
    for (int i = 1; i <= 60; ++i) {
        std::string number = std::to_string(i);
        items.push_back({ { "identityitemno", number }, { "itemdescription", "Item number " + number } });
        sales.push_back({ { "sdate", "20090715" }, { "identityitemno", number }, { "quantity", "2" },
            { "unitprice", "1.25" }, { "identitytaxno", "1" }, { "taxrate", "6" } });
    }
    add("inventory", items);
    add("store_item_sales", sales);
    add("paidouts", { { { "sdate", "20090715" }, { "identityvendorno", "5" }, { "description", "Ice" }, { "amount", "7.5" } } });
    add("assets", { { { "sdate", "20090715" }, { "identityassetno", "1" }, { "amount", "100" } } });

    PrintFolder folder;
    App_DailySummaryReport dialog;
    run(dialog, [&] {
        vokCollapsableGrid& grid = dialog.getGrid();
        EXPECT_EQ(utf8(grid.getTitle()), "Daily Summary Report for 20090715");
        ASSERT_EQ(grid.getGroups().size(), 7u);
        EXPECT_EQ(utf8(grid.getGroups()[6].name), "Account Sales");
        // 60 items, the four grades, one paid-out and one asset; the totals come from the cells.
        EXPECT_DOUBLE_EQ(grid.getGroups()[4].columns[2].total, 7.5);
        // 60 x 0.15 = 9.00. The tax is a sum of fractions that binary floating point cannot hold
        // exactly, so it is compared with a tolerance, whereas 7.5 is exact.
        EXPECT_NEAR(grid.getGroups()[3].columns[2].total, 9.0, 1e-9);
        // Pressing the same day again rebuilds without duplicating anything.
        dialog.showReport();
        EXPECT_EQ(grid.getGroups().size(), 7u);
        EXPECT_EQ(utf8(grid.getCellValue(u"Items Sales/Purchases", 10, u"Item")), "Item number 1");
        dialog.getPrintButton().fireAction();
    });
    // The one box is the notice that the printout was saved. Any error raised while showing the
    // report twice or printing it would make the count higher.
    ASSERT_EQ(m_boxes.asked().size(), 1u);
    EXPECT_EQ(m_boxes.asked()[0].caption, u"Printout Saved");
    EXPECT_EQ(folder.pages(), 2);
    std::string text = folder.text();
    for (const char* expected : { "Daily Summary Report for 20090715", "Fuel Reconciliation", "Items Sales/Purchases",
             "Department Sales/Purchases", "Sales Tax", "Paidouts", "Assets", "Account Sales", "Item number 1",
             "Item number 60", "Plus", "Diesel", "7.50", "100.00", "9.00" })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n"
                                                          << text;
    EXPECT_EQ(countOf(text, "Item number 60"), 1);
    // The items section goes on over the second page under its title again.
    EXPECT_EQ(countOf(text, "Items Sales/Purchases"), 2) << text;
}

TEST_P(StationReportDialogsTest, TheMonthlySummaryShowsTheCurrentMonth)
{
    // The first and the last day of July both belong to the month and 1 August does not: 1 + 2 =
    // 3, where a period running one day too far would give 7.
    add("assets",
        {
            { { "sdate", "20090701" }, { "identityassetno", "1" }, { "amount", "1" } },
            { { "sdate", "20090731" }, { "identityassetno", "1" }, { "amount", "2" } },
            { { "sdate", "20090801" }, { "identityassetno", "1" }, { "amount", "4" } },
        });
    App_MonthlySummaryReport dialog;
    run(dialog, [&] {
        vokCollapsableGrid& grid = dialog.getGrid();
        EXPECT_EQ(utf8(grid.getTitle()), "MONTH REPORT");
        ASSERT_EQ(grid.getGroups().size(), 7u);
        EXPECT_DOUBLE_EQ(grid.getGroups()[5].columns[1].total, 3.0);
    });
}

TEST_P(StationReportDialogsTest, TheMonthlyReconciliationPrintsItsMonth)
{
    // The 5000 gallons at the start less 100 sold leave 4900 on the books. The stick reads 4890,
    // so the day's difference is 4890 - 4900 = -10, and the printout has to show all three
    // numbers.
    add("fueltypes", { { { "reg_startinginventory", "5000" }, { "plus_is_blended", "N" } } });
    add("fuel_sales", { { { "sdate", "20090701" }, { "regulargallonssold", "100" } } });
    add("stickreading", { { { "sdate", "20090701" }, { "regularstickreading", "4890" } } });
    PrintFolder folder;
    App_MonthlyFuelReconReport dialog;
    run(dialog, [&] {
        // Show Report without a grade asks for one and leaves the table alone.
        dialog.showReport();
        ASSERT_EQ(m_boxes.asked().size(), 1u);
        EXPECT_EQ(m_boxes.asked()[0].text, u"Please select a fuel grade first!");
        EXPECT_EQ(m_boxes.asked()[0].caption, u"No grade selected");
        // The month is computed here and handed to showMonth, which fills the table without a
        // grade having been chosen in the dialog. July gives one row for each of its 31 days.
        MonthlyFuelRecon month;
        Status status;
        ASSERT_TRUE((status = computeMonthlyFuelRecon(u"Regular", 2009, 7, month)).ok());
        dialog.showMonth(month);
        EXPECT_EQ(dialog.getTable().getRowCount(), 31);
        // The table keeps its title as a label with underscores, while the printout has to carry
        // it as plain words. The search in the printed text below would not match the label form.
        EXPECT_EQ(utf8(dialog.getTable().getTitle()), "LBL_Regular_Grade_Recon_Report");
        dialog.printReport();
    });
    std::string text = folder.text();
    for (const char* expected : { "Regular Grade Recon Report", "07/01/2009", "07/31/2009", "4900", "4890", "-10" })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n"
                                                          << text;
}

TEST_P(StationReportDialogsTest, TheMultiGradeReportFillsItsLabelledRows)
{
    // Regular starts at 5000 and sells 100, so 4900 should be left. With no stick reading the
    // measured side counts as 0, and the difference is 0 - 4900 = -4900. Plus has no starting
    // figure and sells 7, which turns the difference round: 0 - (0 - 7) = 7.
    add("fueltypes", { { { "reg_startinginventory", "5000" }, { "super_startinginventory", "10" }, { "plus_is_blended", "N" } } });
    add("fuel_sales", { { { "sdate", "20090715" }, { "regulargallonssold", "100" }, { "plusgallonssold", "7" } } });
    PrintFolder folder;
    App_MultiGradeFuelReconReport dialog;
    run(dialog, [&] {
        vokTable& table = dialog.getTable();
        ASSERT_EQ(table.getRowCount(), 7);
        vokString cell;
        // The answer 1 with an empty text means that the cell exists but holds nothing yet: the
        // labelled rows are there from the start, and the numbers come with computeReport.
        ASSERT_EQ(table.getCellValue(0, u"Regular", cell), 1);
        EXPECT_EQ(utf8(cell), "");
        dialog.computeReport();
        struct Expected {
            int row;
            const char16_t* field;
            const char* text;
        };
        // Row 2 keeps 0 apart from an empty cell: Regular shows 0 while Plus and Diesel stay
        // blank. A change that writes zeros everywhere fails here.
        const Expected expected[] = {
            { 0, u"Regular", "5000" },
            { 1, u"Regular", "100" },
            { 1, u"Plus", "7" },
            { 2, u"Regular", "0" },
            { 2, u"Plus", "" },
            { 2, u"Diesel", "" },
            { 4, u"Regular", "4900" },
            { 4, u"Super", "10" },
            { 6, u"Regular", "-4900" },
            { 6, u"Plus", "7" },
        };
        for (const Expected& e : expected) {
            SCOPED_TRACE(e.row);
            // Declared anew for each cell. The answer of getCellValue is dropped, so a string kept
            // from the cell before could pass for this one's value.
            vokString value;
            (void)table.getCellValue(e.row, e.field, value);
            EXPECT_EQ(utf8(value), e.text);
        }
        dialog.printReport();
    });
    std::string text = folder.text();
    for (const char* expected : { "Multi-Grade Fuel Recon Report", "Starting Gallons", "DIFF +/-", "-4900" })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n"
                                                          << text;
}

TEST_P(StationReportDialogsTest, AHistoryListsTheDaysRowsAndTurnsItsSortAtEveryShowing)
{
    add("department", { { { "identitydeptno", "10" }, { "deptdescription", "Grocery" } } });
    add("inventory", { { { "identityitemno", "7" }, { "itemdescription", "Cola" } } });
    // Two rows carry today's date, one for an item and one for a department. The row of 14 July
    // lies outside the period and must appear neither in the table nor on paper.
    add("store_purchases",
        {
            { { "sdate", "20090715" }, { "identityinvoiceno", "2" }, { "identityitemno", "7" }, { "quantity", "3" } },
            { { "sdate", "20090714" }, { "identityinvoiceno", "1" }, { "identitydeptno", "10" }, { "amount", "5" } },
            { { "sdate", "20090715" }, { "identityinvoiceno", "3" }, { "identitydeptno", "10" }, { "amount", "9" },
                { "isDepartment", "Y" } },
        });
    PrintFolder folder;
    App_StorePurchasesReport dialog;
    run(dialog, [&] {
        vokTable& table = dialog.getTable();
        dialog.printReport();
        EXPECT_TRUE(folder.files().empty()) << "nothing to print before a showing";
        dialog.showReport();
        ASSERT_EQ(table.getRowCount(), 2);
        // The order of the first showing is recorded instead of being laid down, so the test does
        // not depend on which direction comes first. With two rows, the last one of the first
        // showing must be on top in the second.
        std::vector<std::string> first;
        for (int row = 0; row < 2; ++row) {
            vokString invoice;
            (void)table.getCellValue(row, u"identityinvoiceno", invoice);
            first.push_back(utf8(invoice));
        }
        dialog.showReport();
        ASSERT_EQ(table.getRowCount(), 2);
        vokString top;
        (void)table.getCellValue(0, u"identityinvoiceno", top);
        EXPECT_EQ(utf8(top), first[1]) << "the second showing lists the other way round";
        vokString text;
        // The cell holds the department number, and the column's choices turn it into the name.
        // The printout is searched for the names too, so it has to go through the same kind of
        // translation.
        ASSERT_EQ(table.getChoiceText(u"identitydeptno", u"10", text), 1);
        EXPECT_EQ(utf8(text), "Grocery");
        dialog.printReport();
    });
    std::string text = folder.text();
    for (const char* expected : { "Store Purchases History", "07/15/2009", "Cola", "Grocery" })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n"
                                                          << text;
    EXPECT_EQ(text.find("07/14/2009"), std::string::npos);
}

TEST_P(StationReportDialogsTest, TheFuelTaxesHistoryShowsStoredDatesSortedByInvoice)
{
    // Invoice 9 is added before invoice 4, so finding 4 in the top row shows that the list is
    // sorted and not left in the order of entry. The date is expected as stored, without the
    // slashes that other histories print.
    add("fuel_purchases_taxes",
        {
            { { "sdate", "20090715" }, { "identityinvoiceno", "9" }, { "taxname", "State" }, { "taxrate", "0.1" },
                { "calculated_taxamount", "5.00" } },
            { { "sdate", "20090715" }, { "identityinvoiceno", "4" }, { "taxname", "Federal" }, { "taxrate", "0.2" },
                { "calculated_taxamount", "7.00" } },
        });
    App_FuelTaxesReport dialog;
    run(dialog, [&] {
        dialog.showReport();
        vokTable& table = dialog.getTable();
        ASSERT_EQ(table.getRowCount(), 2);
        vokString invoice;
        vokString name;
        vokString date;
        (void)table.getCellValue(0, u"identityinvoiceno", invoice);
        (void)table.getCellValue(0, u"taxName", name);
        (void)table.getCellValue(0, u"sdate", date);
        EXPECT_EQ(utf8(invoice), "4");
        EXPECT_EQ(utf8(name), "Federal");
        EXPECT_EQ(utf8(date), "20090715");
    });
}

TEST_P(StationReportDialogsTest, TheShortOverDialogShowsTheDaysFigures)
{
    add("fuel_sales", { { { "sdate", "20090715" }, { "regulardollarssold", "1200" } } });
    add("assets", { { { "sdate", "20090715" }, { "identityassetno", "3" }, { "amount", "20" } } });
    App_ShortOverReport dialog;
    // Called before run, so the panel has to hold its figures already when the window comes up.
    // The result is 20 - 1200 = -1180.
    dialog.showReport(u"20090715");
    run(dialog, [&] {
        Shared_GasStationWizard_ShortOverReport& panel = dialog.getPanel();
        EXPECT_EQ(utf8(panel.getShouldHaveField().getText()), "1200.00");
        EXPECT_EQ(utf8(panel.getHaveField().getText()), "20.00");
        EXPECT_EQ(utf8(panel.getShortOverField().getText()), "-1180.00");
        // Fuel, items, departments, money out and price adjustments. No department is set up here
        // as reported separately, so there is no sixth line.
        EXPECT_EQ(panel.getShouldHaveList().getRowCount(), 5);
        vokString amount;
        (void)panel.getActuallyHaveList().getCellValue(0, u"amount", amount);
        // The list shows the amount as stored, while the total above it is formatted to 20.00.
        EXPECT_EQ(utf8(amount), "20");
        dialog.getDoneButton().fireAction();
        EXPECT_TRUE(dialog.isClosed());
    });
}

// Picked and printed as the user does: a start day clicked on the calendar, Show Report, Print to
// the file printer. The printout heads with the saved company and the period listed, and every
// column heading sits on its lines inside its own column.
TEST_P(StationReportDialogsTest, TheFuelSalesHistoryPrintsItsPeriodAndHeadingsAsAPersonReadsThem)
{
    replace("companyprofile",
        { { { "companyname", "Corner Fuel" }, { "companyaddress", "12 Main St" }, { "companycity", "Springfield" },
            { "companystate", "IL" }, { "companyzipcode", "62701" } } });
    // With the period running from the 13th to today, two of the three rows belong to it. The row
    // of 1 July carries 777, a number found nowhere else, so that its absence from the printout
    // can be checked.
    add("fuel_sales",
        {
            { { "sdate", "20090713" }, { "pumpnumber", "1" }, { "regulargallonssold", "120.5" },
                { "regulardollarssold", "301.25" } },
            { { "sdate", "20090715" }, { "pumpnumber", "2" }, { "dieselgallonssold", "40" }, { "dieseldollarssold", "99" } },
            { { "sdate", "20090701" }, { "pumpnumber", "9" }, { "plusgallonssold", "777" } },
        });
    // Puts the company profile at the head of printouts while this object lives, so it has to be
    // declared before the dialog prints and outlast run.
    ScopedPrintoutHeadingsSource company(companyPrintoutHeadings);
    ScreenTextFolder screen;
    PrintFolder folder;
    App_FuelSalesReport dialog;
    run(dialog,
        { [&] {
             vokVerticalCalendar& start = dialog.getStartCalendar();
             // ShownArea takes its right and bottom edges, not a width and a height, hence the
             // sums. The search is limited to the start calendar because the text 13 may be on
             // show elsewhere in the window, and a click there would not set the start day.
             ShownArea area { start.getX(), start.getY(), start.getX() + start.getWidth(), start.getY() + start.getHeight() };
             std::optional<ShownText> day = screen.window(dialog.getHandle()).find("13", area);
             ASSERT_TRUE(day) << "the start calendar shows the 13th";
             m_driver.clickClient(dialog.getHandle(), day->middleX(), day->middleY());
         },
            [&] {
                // The effect of each click is checked at the beginning of the next step, not right
                // after the click. The end day is left untouched and so stays at today.
                EXPECT_EQ(utf8(dialog.getStartCalendar().getSelectedDate()), "20090713");
                clickOn(m_driver, dialog.getShowButton());
            },
            [&] {
                EXPECT_EQ(dialog.getTable().getRowCount(), 2);
                clickOn(m_driver, dialog.getPrintButton());
            } });
    ASSERT_EQ(folder.pages(), 1);
    std::string text = folder.text();
    for (const char* expected : { "Fuel Sales History", "From 07/13/2009 to 07/15/2009", "Corner Fuel", "12 Main St",
             "Springfield, IL: 62701", "07/13/2009", "301.25", "99" })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n"
                                                          << text;
    EXPECT_EQ(text.find("777"), std::string::npos) << "a day outside the period";
    // The city line is built as city, state: postcode. A state left empty would show up as a comma
    // directly followed by the colon.
    EXPECT_EQ(text.find(", :"), std::string::npos) << text;

    // Each heading on the lines its line feed makes: "Regular" over "Gallons Sold", all inside
    // the column's tenth of the printable width, and no word of the page drawn over another.
    std::vector<testing_support::PdfWord> words = testing_support::pdfPageWords(folder.pdf(), 1);
    // Opened only to learn the printable area, which is measured in printer units, whereas the
    // words read from the PDF are placed in points, 72 to the inch.
    vokPrinter printer;
    vokRect page;
    ASSERT_EQ(printer.open(plat::kFilePrinterName), 1);
    ASSERT_EQ(printer.getPrintableRect(page), 1);
    const double points = 72.0 / plat::kPrinterDpi;
    // The column width is a whole number of printer units, so the division comes before the
    // multiplication. With a left edge of 100, a width of 2000 and 600 units to the inch, column 3
    // starts at 100 + 3 x 200 = 700 units, or 84 points.
    auto columnLeft = [&](int column) { return (page.x + column * (page.width / 10)) * points; };
    const std::set<std::string> headingWords { "Date", "Pump", "No.", "Regular", "Plus", "Super", "Diesel", "Gallons",
        "Dollars", "Sold" };
    // Points into words, so that vector must not be changed while the pointer is in use.
    const testing_support::PdfWord* regular = nullptr;
    int gallons = 0;
    for (const testing_support::PdfWord& word : words) {
        if (word.text == "Regular")
            regular = &word;
        if (!headingWords.count(word.text))
            continue;
        // The way back from points to a column: 84 points are 700 units in the example above, and
        // (700 - 100) / 200 = 3. The left edge picks the column, so a heading that is too wide
        // fails at its right edge.
        int column = static_cast<int>((word.left / points - page.x) / (page.width / 10));
        SCOPED_TRACE(word.text + " in column " + std::to_string(column));
        EXPECT_GE(word.left, columnLeft(column) - 0.5);
        EXPECT_LE(word.right, columnLeft(column + 1) + 0.5) << "cut at the column's edge";
    }
    ASSERT_NE(regular, nullptr) << text;
    for (const testing_support::PdfWord& word : words) {
        if (word.text != "Gallons")
            continue;
        ++gallons;
        // Only a word that shares some of its width with "Regular" can stand under it, so words in
        // other columns are passed over. Positions grow down the page: a lower line has the larger
        // top.
        if (word.left < regular->right && regular->left < word.right) {
            EXPECT_GE(word.top, regular->bottom - 0.5) << "\"Gallons Sold\" on the line under \"Regular\"";
        }
    }
    // One gallons column for each of the four grades. Without this count the loop would also pass
    // on a page where the word is missing.
    EXPECT_EQ(gallons, 4);
    // Starting j after i compares each pair once and no word with itself.
    for (std::size_t i = 0; i < words.size(); ++i) {
        for (std::size_t j = i + 1; j < words.size(); ++j) {
            const testing_support::PdfWord& a = words[i];
            const testing_support::PdfWord& b = words[j];
            // Two boxes overlap only if they do so both across and down, by more than half a point
            // each way. A word ending at 100 and a neighbour starting at 99.7 therefore count as
            // touching, not as drawn over each other.
            bool overlap = a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
            EXPECT_FALSE(overlap) << "\"" << a.text << "\" and \"" << b.text << "\" drawn over each other";
        }
    }
}

STATION_REPORTS_ENGINES(StationReportDialogsTest);

TEST(StationReportDialogsFailureTest, ASummaryWhoseTableCannotBeReadShowsTheDatabasesError)
{
    // With no fixture, the clock, the display and the message boxes are replaced by local objects.
    // They are destroyed in reverse order, so each scope ends before the driver it was given.
    plat::ScopedClock clock(testing_support::localTime(2009, 7, 15, 10, 0, 0, 0));
    plat::HeadlessDriver driver;
    plat::DisplayDriverScope scope(driver);
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver boxScope(boxes);
    FailingDatabase db("paidouts");
    ASSERT_TRUE(db.ready());
    App_DailySummaryReport dialog;
    // Has to be registered before runModal, which does not return until the dialog is closed. The
    // callback does the closing, so leaving that out would hang the test.
    driver.whenIdle([&] {
        // One group fewer than the usual seven: the section that cannot be read is missing, and
        // the others are still shown.
        EXPECT_EQ(dialog.getGrid().getGroups().size(), 6u);
        dialog.close();
    });
    ASSERT_EQ(dialog.runModal(nullptr), 1);
    ASSERT_EQ(boxes.asked().size(), 1u);
    EXPECT_EQ(boxes.asked()[0].text, u"Table paidouts is damaged.");
    // Windows that are left over are destroyed here, while the display driver is still in place.
    for (plat::HWND window : plat::windowsInZOrder())
        plat::DestroyWindow(window);
}

}
