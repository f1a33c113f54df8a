/*
 * Checks the dialog in which a day's fuel sales are entered: one grid line per pump, two propane
 * figures and four stick readings, which one save writes to three tables. A test sets up pumps and
 * any stored rows first, because the dialog takes its pumps and figures when it is built, then
 * drives it through runDialog steps and reads the tables back. The central rules are that a day
 * ends with one sales row per pump, that stored rows are reused where possible, and that a refused
 * or failed save keeps the dialog open with its figures so it can be repeated.
 */
#include "StationTestSupport.h"

#include "framework/DateHelpers.h"
#include "station/App_FuelSalesDialog.h"
#include "station/FuelSalesDay.h"
#include "support/TypedEntry.h"
#include "widgets/vokLabel.h"

namespace {

constexpr char16_t kDay[] = u"20250314";
// Gallons and dollars alternate, grade by grade, in the same order as the figure columns read by
// salesRows. gridRow puts the pump number in front, so Plus gallons are at index 3 there.
const std::vector<const char16_t*> kFigureFields = { u"regularGallonsSold", u"regularDollarsSold", u"plusGallonsSold",
    u"plusDollarsSold", u"superGallonsSold", u"superDollarsSold", u"dieselGallonsSold", u"dieselDollarsSold" };

// The tests compare this as the beginning of a message, since the database's own error may follow
// it.
constexpr char16_t kSaveError[]
    = u"Error saving the changes, try rebuilding the database to resolve this issue if it persists.";

// Adds pumps, reads the stored sales and reaches into the grid, both by value and by mouse.
class App_FuelSalesDialogTest : public StationTest {
protected:
    // Pumps are added one at a time, in the order given.
    void addPumps(std::initializer_list<const char16_t*> numbers)
    {
        for (const char16_t* number : numbers)
            addRows(u"fuelpumps", { { { u"pumpnumber", number }, { u"pumplocation", u"island" } } });
    }

    // Left unsorted, because the tests check the order in which rows are reused. Positions used
    // later are 0 for the pump, 2 for Regular gallons, 4 for Plus gallons and 9 for Diesel
    // dollars. isactive comes last so that pop_back can drop it.
    Rows salesRows(const char16_t* date)
    {
        return rows(u"fuel_sales",
            { u"pumpnumber", u"identityemployeeno", u"regulargallonssold", u"regulardollarssold", u"plusgallonssold",
                u"plusdollarssold", u"supergallonssold", u"superdollarssold", u"dieselgallonssold",
                u"dieseldollarssold", u"isactive" },
            u"sdate", date);
    }

    // Nine texts: the pump number and then the eight figures, with an empty text for a blank cell.
    static std::vector<std::string> gridRow(vokGridBase& grid, int row)
    {
        std::vector<std::string> values { cell(grid, row, u"pumpNo") };
        for (const char16_t* field : kFigureFields)
            values.push_back(cell(grid, row, field));
        return values;
    }

    // Clicks a cell of the dialog's grid, which starts editing an editable one.
    void clickCell(App_FuelSalesDialog& dialog, int row, int column)
    {
        vokTable& grid = dialog.getGrid();
        // Must be called while the dialog is shown, as the position comes from the grid's current
        // layout; at throws if there is no rectangle for the row.
        const vokRect& rowRect = grid.getRowRectangles().at(static_cast<std::size_t>(row));
        const vokRect& cellRect = grid.getColumn(column)->cellRect;
        // The column gives the horizontal position and the row the vertical one; their middle lies
        // well inside the cell.
        m_driver.clickClient(dialog.getHandle(), cellRect.x + cellRect.width / 2, rowRect.y + rowRect.height / 2);
    }
};

using App_FuelSalesDialogFileFaultTest = App_FuelSalesDialogTest;

// Enters figures by keyboard, by cell and by field, then checks the rows of all three tables and
// the totals computed from them.
TEST_P(App_FuelSalesDialogTest, EnteredFiguresBecomeOneRowPerPumpWithTheDaysPropaneAndStickReadings)
{
    addPumps({ u"1", u"2", u"3" });
    App_FuelSalesDialog dialog(kDay);
    std::vector<std::vector<std::string>> shownBefore;
    std::string dateLabel;
    runDialog(dialog,
        {
            [&] {
                for (int row = 0; row < dialog.getGrid().getRowCount(); ++row)
                    shownBefore.push_back(gridRow(dialog.getGrid(), row));
                dateLabel = utf8(dialog.getDateLabel().getText());
                // Column 1 is Regular gallons, right after the pump number. The click opens the
                // cell for editing, and the typing follows in a step of its own.
                clickCell(dialog, 0, 1);
            },
            [&] { m_driver.typeText(u"12.53x"); },
            [&] {
                vokTable& grid = dialog.getGrid();
                struct Entry {
                    int row;
                    const char16_t* field;
                    const char16_t* value;
                };
                const Entry entries[] = {
                    { 0, u"regularDollarsSold", u"40.10" },
                    { 0, u"dieselGallonsSold", u"3" },
                    { 1, u"plusGallonsSold", u"7" },
                    { 1, u"plusDollarsSold", u"21" },
                    { 2, u"superDollarsSold", u"0.5" },
                };
                // Sets the values directly, without the keyboard; a result of 1 confirms that the
                // row and field were found.
                for (const Entry& entry : entries)
                    EXPECT_EQ(grid.setCellValue(entry.row, entry.field, entry.value), 1);
                dialog.getPropaneGallons().setText(u"30");
                dialog.getPropaneDollars().setText(u"45.10");
                // Blank and zero are different readings and must be stored as "" and "0".
                const char16_t* sticks[] = { u"1000", u"", u"2.5", u"0" };
                for (int grade = 0; grade < 4; ++grade)
                    dialog.getStickField(grade).setText(sticks[grade]);
                dialog.getSaveButton().fireAction();
            },
        });
    EXPECT_TRUE(boxes().empty()) << boxes().front();
    EXPECT_EQ(dateLabel, "Date of Sales: 03/14/2025");
    std::vector<std::string> empty(8, "");
    // The grid has a line for each pump even though no sales are stored, with the pump number
    // filled in and all eight figures blank.
    EXPECT_EQ(shownBefore.size(), 3u);
    for (std::size_t row = 0; row < shownBefore.size(); ++row) {
        std::vector<std::string> expected { std::to_string(row + 1) };
        expected.insert(expected.end(), empty.begin(), empty.end());
        EXPECT_EQ(shownBefore[row], expected);
    }
    EXPECT_TRUE(dialog.isClosed()) << "a successful save closes the dialog";
    Rows sales = salesRows(kDay);
    ASSERT_EQ(sales.size(), 3u);
    // isactive is of no interest here, so it is removed before comparing.
    for (auto& row : sales)
        row.pop_back();
    EXPECT_EQ(sales,
        (Rows { { "1", "7", "12.53", "40.10", "", "", "", "", "3", "" }, { "2", "7", "", "", "7", "21", "", "", "", "" },
            { "3", "7", "", "", "", "", "", "0.5", "", "" } }));
    // Unlike the pump rows, which carry employee 7, the propane and stick rows are stored without
    // an employee number.
    EXPECT_EQ(rows(u"propane_sales", { u"identityemployeeno", u"gallonssold", u"dollarssold" }, u"sdate", kDay),
        (Rows { { "", "30", "45.10" } }));
    EXPECT_EQ(rows(u"stickreading",
                  { u"identityemployeeno", u"regularstickreading", u"plusstickreading", u"superstickreading",
                      u"dieselstickreading" },
                  u"sdate", kDay),
        (Rows { { "", "1000", "", "2.5", "0" } }));

    // Reads the day back through the station's own functions. Index 0 to 3 is Regular, Plus,
    // Super, Diesel; pump 1 alone contributes the 12.53 and the 3, pump 2 the 21 and pump 3 the
    // 0.5.
    FuelSalesDay day;
    readFuelSalesDay(&database(), kDay, day);
    FuelGradeTotals totals = computeFuelGradeTotals(day);
    EXPECT_DOUBLE_EQ(totals.gallons[0], 12.53);
    EXPECT_DOUBLE_EQ(totals.dollars[1], 21.0);
    EXPECT_DOUBLE_EQ(totals.dollars[2], 0.5);
    EXPECT_DOUBLE_EQ(totals.gallons[3], 3.0);
}

// Shows that stored rows are matched by position when saved, not by pump number: the first row
// becomes the first grid line's pump, and so on. Rows left over are deleted and missing ones
// added.
TEST_P(App_FuelSalesDialogTest, SavingReusesTheDatesRowsInOrderAddingOrDroppingToOnePerPump)
{
    addPumps({ u"1", u"2", u"3" });
    struct Case {
        const char* name;
        const char16_t* date;
        // Rows stored before, each marked isactive "S": pump and Regular gallons.
        std::vector<std::pair<const char16_t*, const char16_t*>> stored;
        std::vector<std::vector<std::string>> shown; // pump and Regular gallons as the grid shows them
        // The save does not touch isactive, so "S" identifies a row that was there before and an
        // empty text one that was added.
        std::vector<std::string> markers; // isactive of the rows after the save
    };
    // In the four-row case the stored pumps are 3, 9, 1, 2. Pump 9 is not set up, so it is not
    // shown; on saving, the rows become pumps 1, 2 and 3 in that order and the fourth is dropped.
    // In the last case pump 1 shows 12, its second row then becomes pump 2, and the 11 is gone.
    const Case cases[] = {
        { "no rows: one is added per pump", u"20250301", {}, { { "1", "" }, { "2", "" }, { "3", "" } },
            { "", "", "" } },
        { "two rows are reused and one added", u"20250302", { { u"2", u"20" }, { u"1", u"10" } },
            { { "1", "10" }, { "2", "20" }, { "3", "" } }, { "S", "S", "" } },
        { "four rows: the first three are rewritten, the fourth goes", u"20250303",
            { { u"3", u"30" }, { u"9", u"90" }, { u"1", u"10" }, { u"2", u"20" } },
            { { "1", "10" }, { "2", "20" }, { "3", "30" } }, { "S", "S", "S" } },
        { "the last of several rows of one pump is shown", u"20250304", { { u"1", u"11" }, { u"1", u"12" } },
            { { "1", "12" }, { "2", "" }, { "3", "" } }, { "S", "S", "" } },
    };
    // Each case uses a date of its own, so rows saved by an earlier case are not read into the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [pump, gallons] : c.stored) {
            addRows(u"fuel_sales",
                { { { u"sdate", c.date }, { u"pumpnumber", pump }, { u"regulargallonssold", gallons },
                    { u"isactive", u"S" } } });
        }
        App_FuelSalesDialog dialog(c.date);
        std::vector<std::vector<std::string>> shown;
        runDialog(dialog, { [&] {
            for (int row = 0; row < dialog.getGrid().getRowCount(); ++row)
                shown.push_back({ cell(dialog.getGrid(), row, u"pumpNo"),
                    cell(dialog.getGrid(), row, u"regularGallonsSold") });
            // Writes 1, 2, 3 down the Diesel dollars, which marks each stored row with the grid
            // line it came from.
            for (int row = 0; row < dialog.getGrid().getRowCount(); ++row)
                (void)dialog.getGrid().setCellValue(row, u"dieselDollarsSold", vokString(row + 1));
            dialog.getSaveButton().fireAction();
        } });
        EXPECT_EQ(shown, c.shown);
        Rows sales = salesRows(c.date);
        std::vector<std::string> markers;
        Rows written;
        for (const auto& row : sales) {
            markers.push_back(row.back());
            // Pump, Regular gallons and Diesel dollars: enough to see that pump and figures moved
            // together.
            written.push_back({ row[0], row[2], row[9] });
        }
        EXPECT_EQ(markers, c.markers) << "the stored rows come first, in the order delivered";
        Rows expected;
        for (std::size_t row = 0; row < c.shown.size(); ++row)
            expected.push_back({ c.shown[row][0], c.shown[row][1], std::to_string(row + 1) });
        EXPECT_EQ(written, expected) << "each row takes the pump of its grid line";
    }
}

// Stores two rows per table for one date. The second of each must survive the save unchanged, and
// so must the parts of the first that were not edited.
TEST_P(App_FuelSalesDialogTest, OnlyTheFirstPropaneAndStickRowsOfADateAreShownAndRewritten)
{
    addPumps({ u"1" });
    addRows(u"propane_sales",
        { { { u"sdate", kDay }, { u"gallonssold", u"5" }, { u"dollarssold", u"10" } },
            { { u"sdate", kDay }, { u"gallonssold", u"6" }, { u"dollarssold", u"12" } } });
    // The dialog has stick fields for the four grades only. The text in the propane column is
    // there to show that rewriting a row leaves a column without a field alone.
    addRows(u"stickreading",
        { { { u"sdate", kDay }, { u"regularstickreading", u"100" }, { u"propanestickreading", u"untouched" } },
            { { u"sdate", kDay }, { u"regularstickreading", u"200" } } });
    App_FuelSalesDialog dialog(kDay);
    std::vector<std::string> shown;
    runDialog(dialog, { [&] {
        shown = { utf8(dialog.getPropaneGallons().getText()), utf8(dialog.getPropaneDollars().getText()),
            utf8(dialog.getStickField(0).getText()) };
        // Only the gallons change, so the rewritten propane row is 7 with its former 10 dollars.
        dialog.getPropaneGallons().setText(u"7");
        dialog.getStickField(0).setText(u"300");
        dialog.getSaveButton().fireAction();
    } });
    EXPECT_EQ(shown, (std::vector<std::string> { "5", "10", "100" }));
    // A rewritten row may come back after the others.
    EXPECT_EQ(sorted(rows(u"propane_sales", { u"gallonssold", u"dollarssold" }, u"sdate", kDay)),
        (Rows { { "6", "12" }, { "7", "10" } }));
    EXPECT_EQ(sorted(rows(u"stickreading", { u"regularstickreading", u"propanestickreading" }, u"sdate", kDay)),
        (Rows { { "200", "" }, { "300", "untouched" } }));
}

// Each figure is typed key by key into its cell or field: one its field cannot hold as typed is
// named, and nothing of the day is written.
TEST_P(App_FuelSalesDialogTest, AFigureItsFieldCannotHoldIsNamedAndNothingOfTheDayIsWritten)
{
    // Two pumps, so that the message can be seen to name the pump of the line typed into and not
    // simply the first one.
    addPumps({ u"1", u"2" });
    constexpr char kGallons[] = "takes a number of gallons from 0 to 9999999.999, with at most three decimals.";
    constexpr char kMoney[] = "takes an amount of money from 0.00 to 999999999.99, with at most two decimals.";
    // A case aims either at a grid cell, with row and cell set, or at a text field, with row -1
    // and a function that finds it. A function is needed because each case builds a new dialog, so
    // no field exists yet when the table is made.
    struct Case {
        const char* name;
        int row; // of the grid cell typed into, or -1 for a field
        const char16_t* cell;
        std::function<vokTextField&(App_FuelSalesDialog&)> field;
        std::u16string typed;
        std::string expected;
    };
    const Case cases[] = {
        { "twenty digits of gallons", 0, u"regularGallonsSold", nullptr, u"99999999999999999999",
            std::string("The field \"Regular Gallons Sold, pump 1\" ") + kGallons },
        { "gallons with a second point", 0, u"regularGallonsSold", nullptr, u"12.5.3",
            std::string("The field \"Regular Gallons Sold, pump 1\" ") + kGallons },
        { "dollars to the tenth of a cent", 1, u"dieselDollarsSold", nullptr, u"12.345",
            std::string("The field \"Diesel Dollars Sold, pump 2\" ") + kMoney },
        { "negative dollars", 1, u"superDollarsSold", nullptr, u"-1.99",
            std::string("The field \"Super Dollars Sold, pump 2\" ") + kMoney },
        { "propane gallons with a unit", -1, nullptr,
            [](App_FuelSalesDialog& dialog) -> vokTextField& { return dialog.getPropaneGallons(); }, u"30 gal",
            std::string("The field \"Propane Gallons Sold\" ") + kGallons },
        { "negative propane dollars", -1, nullptr,
            [](App_FuelSalesDialog& dialog) -> vokTextField& { return dialog.getPropaneDollars(); }, u"-4",
            std::string("The field \"Propane Dollars Sold\" ") + kMoney },
        { "a stick reading in words", -1, nullptr,
            [](App_FuelSalesDialog& dialog) -> vokTextField& { return dialog.getStickField(3); }, u"abc",
            std::string("The field \"Diesel Stick Reading\" ") + kGallons },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        App_FuelSalesDialog dialog(kDay);
        bool open = false;
        std::string kept;
        runDialog(dialog, {
                              [&] {
                                  (void)dialog.getGrid().setCellValue(0, u"plusGallonsSold", u"8.5");
                                  // A valid stick reading and a valid Plus figure accompany the
                                  // bad entry. If the save wrote what it could, they would show up
                                  // in the tables.
                                  dialog.getStickField(0).setText(u"1000");
                                  if (c.row >= 0)
                                      clickCell(dialog, c.row, dialog.getGrid().findColumn(c.cell));
                                  else
                                      clickOn(m_driver, c.field(dialog));
                              },
                              [&] { m_driver.typeText(c.typed); },
                              [&] {
                                  // Read before Save is pressed: it shows that the entry was
                                  // neither cut nor rounded while typing, for example 12.345
                                  // staying 12.345 in a dollars cell, and that refusing it is left
                                  // to the save.
                                  kept = c.row >= 0 ? cell(dialog.getGrid(), c.row, c.cell) : utf8(c.field(dialog).getText());
                                  dialog.getSaveButton().fireAction();
                                  open = !dialog.isClosed();
                              },
                          });
        EXPECT_EQ(boxes(), (std::vector<std::string> { "Invalid entry: " + c.expected }));
        EXPECT_TRUE(open) << "the dialog stays open with the figures";
        // Letters appear in capitals, so "30 gal" is held as "30 GAL".
        EXPECT_EQ(kept, utf8(vokString(c.typed.c_str()).toUpper())) << "the figure is held as typed";
        EXPECT_EQ(cell(dialog.getGrid(), 0, u"plusGallonsSold"), "8.5");
        EXPECT_TRUE(salesRows(kDay).empty());
        EXPECT_TRUE(rows(u"propane_sales", { u"gallonssold" }, u"sdate", kDay).empty());
        EXPECT_TRUE(rows(u"stickreading", { u"regularstickreading" }, u"sdate", kDay).empty());
    }
}

// Without pumps there are no grid lines to save, and the propane figure entered alone must not be
// stored either.
TEST_P(App_FuelSalesDialogTest, WithoutPumpsTheDialogSaysSoAndSaveFails)
{
    App_FuelSalesDialog dialog(kDay);
    // Checked before runDialog, because the message comes up while the dialog is being built.
    EXPECT_EQ(boxes(),
        (std::vector<std::string> { "Missing Setup: You have not setup any pumps, and that is required to enter your "
                                    "fuel sales. You will not be able to enter these sales until you have setup your "
                                    "pumps." }));
    bool openAfterSave = false;
    runDialog(dialog, { [&] {
        dialog.getPropaneGallons().setText(u"3");
        dialog.getSaveButton().fireAction();
        openAfterSave = !dialog.isClosed();
    } });
    EXPECT_TRUE(openAfterSave);
    // The setup message and the save error; the boxes are not cleared in between.
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].rfind("Database save error: " + utf8(vokString(kSaveError)), 0), 0u) << boxes()[1];
    EXPECT_TRUE(rows(u"propane_sales", { u"gallonssold" }, u"sdate", kDay).empty());
}

// Fails the save at the first and at the last table, and repeats it from the same dialog once
// writes work again.
TEST_P(App_FuelSalesDialogTest, AFailedSaveShowsTheErrorKeepsTheFiguresAndWritesNothing)
{
    addPumps({ u"1", u"2" });
    // The first table and the last one of the day: a failure in either leaves the day unwritten
    // where the back end has transactions; the file engine's writes fail from the first.
    for (const char* table : { "fuel_sales", "stickreading" }) {
        // A failure at stickreading comes after sales and propane rows have been written, so the
        // empty tables checked below show that these were taken back.
        SCOPED_TRACE(table);
        m_boxes.clear();
        App_FuelSalesDialog dialog(kDay);
        bool openAfterFailure = false;
        std::vector<std::string> keptInGrid;
        std::string keptPropane;
        runDialog(dialog, {
                              [&] {
                                  (void)dialog.getGrid().setCellValue(1, u"plusGallonsSold", u"8.5");
                                  dialog.getPropaneDollars().setText(u"19");
                                  // Created after the figures are entered and stopped before the
                                  // checks, so that only the save is affected.
                                  FailingWrites failing(*m_db, table);
                                  dialog.getSaveButton().fireAction();
                                  failing.stop();
                                  // Everything up to the second save is looked at inside the step,
                                  // since that save closes the dialog and fills the tables.
                                  openAfterFailure = !dialog.isClosed();
                                  keptInGrid = gridRow(dialog.getGrid(), 1);
                                  keptPropane = utf8(dialog.getPropaneDollars().getText());
                                  EXPECT_TRUE(salesRows(kDay).empty()) << "nothing of the day is written";
                                  EXPECT_TRUE(rows(u"propane_sales", { u"dollarssold" }, u"sdate", kDay).empty());
                                  dialog.getSaveButton().fireAction();
                              },
                          });
        EXPECT_TRUE(openAfterFailure);
        // The 8.5 is at index 3, after the pump number and the two Regular figures.
        EXPECT_EQ(keptInGrid, (std::vector<std::string> { "2", "", "", "8.5", "", "", "", "", "" }));
        EXPECT_EQ(keptPropane, "19");
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].rfind("Database save error: " + utf8(vokString(kSaveError)) + "\n\n", 0), 0u)
            << "the database's own error follows: " << boxes()[0];
        EXPECT_TRUE(dialog.isClosed()) << "the save after the failure succeeds";
        Rows sales = salesRows(kDay);
        ASSERT_EQ(sales.size(), 2u);
        EXPECT_EQ(sales[1][4], "8.5");
        EXPECT_EQ(rows(u"propane_sales", { u"dollarssold" }, u"sdate", kDay), (Rows { { "19" } }));
        // The next round starts from an empty day again.
        (void)m_db->query("DELETE FROM fuel_sales");
        (void)m_db->query("DELETE FROM propane_sales");
        (void)m_db->query("DELETE FROM stickreading");
        // One round is enough for the file engine: its writes fail whichever table is named, so
        // the second would repeat the first.
        if (GetParam() == Engine::File)
            break;
    }
}

// Lets the first, second, third write of a save fail in turn and saves again each time. An
// interrupted save may leave some rows behind, and the second one must still arrive at the
// complete day without duplicates.
TEST_P(App_FuelSalesDialogFileFaultTest, AFileWriteFailingAnywhereInASaveIsShownAndTheNextSaveWritesTheWholeDay)
{
    addPumps({ u"1", u"2" });
    int failures = 0;
    for (int k = 1;; ++k) {
        SCOPED_TRACE("write " + std::to_string(k));
        m_boxes.clear();
        // A day of its own per run, with a row of a pump gone to drop.
        vokString date = makeDateText(2024, 1 + k / 28 % 12, 1 + k % 28);
        // The date follows from k: 1 gives January 2, 27 gives January 28 and 28 gives February 1.
        // Days stop at 28, so each exists in every month, and no date returns within 336 rounds.
        // The stored row belongs to pump 9, which is not set up, so every save has both an old row
        // to replace and a new one to add.
        addRows(u"fuel_sales", { { { u"sdate", date.getBuffer() }, { u"pumpnumber", u"9" } } });
        WriteFault fault;
        App_FuelSalesDialog dialog(date);
        runDialog(dialog, { [&] {
            (void)dialog.getGrid().setCellValue(0, u"regularGallonsSold", u"10");
            (void)dialog.getGrid().setCellValue(1, u"dieselDollarsSold", u"20");
            dialog.getPropaneGallons().setText(u"3");
            dialog.getStickField(3).setText(u"400");
            // Counting starts here, after the row above was added, so the k-th write is one made
            // by the save.
            fault.arm(k);
            dialog.getSaveButton().fireAction();
            fault.disarm();
            // A dialog still open has reported the failure and kept its figures, so pressing Save
            // again is all that is needed.
            if (!dialog.isClosed())
                dialog.getSaveButton().fireAction();
        } });
        EXPECT_TRUE(dialog.isClosed());
        if (!boxes().empty()) {
            ++failures;
            EXPECT_EQ(boxes()[0].rfind("Database save error: " + utf8(vokString(kSaveError)), 0), 0u) << boxes()[0];
        }
        Rows sales = salesRows(date.getBuffer());
        for (auto& row : sales)
            row.pop_back();
        // The result has to be the same for every k: one row for each of the two pumps and none
        // for pump 9, followed by a single propane row and a single stick row.
        EXPECT_EQ(sales,
            (Rows { { "1", "7", "10", "", "", "", "", "", "", "" }, { "2", "7", "", "", "", "", "", "", "", "20" } }));
        EXPECT_EQ(rows(u"propane_sales", { u"gallonssold" }, u"sdate", date.getBuffer()), (Rows { { "3" } }));
        EXPECT_EQ(rows(u"stickreading", { u"dieselstickreading" }, u"sdate", date.getBuffer()), (Rows { { "400" } }));
        // Ends with the first save that never reached its k-th write, or at the first failed
        // expectation, which might otherwise recur without end.
        if (!fault.injected() || testing::Test::HasFailure())
            break;
    }
    // Guards against a run in which no write was made to fail and the checks above proved nothing
    // about errors.
    EXPECT_GT(failures, 0) << "the faults reached the error path";
}

// Figures are entered in the grid and in a field before cancelling, so an early write from either
// would be noticed.
TEST_P(App_FuelSalesDialogTest, CancelWritesNothing)
{
    addPumps({ u"1" });
    App_FuelSalesDialog dialog(kDay);
    runDialog(dialog, { [&] {
        (void)dialog.getGrid().setCellValue(0, u"regularGallonsSold", u"4");
        dialog.getPropaneGallons().setText(u"2");
        dialog.getCancelButton().fireAction();
    } });
    // Save closes the dialog too, so this alone does not tell the two apart; the three empty
    // tables do.
    EXPECT_TRUE(dialog.isClosed());
    EXPECT_TRUE(salesRows(kDay).empty());
    EXPECT_TRUE(rows(u"propane_sales", { u"gallonssold" }, u"sdate", kDay).empty());
    EXPECT_TRUE(rows(u"stickreading", { u"regularstickreading" }, u"sdate", kDay).empty());
}

// The second suite name is the same fixture, registered apart because its test counts the writes
// of the file engine.
STATION_ENGINES(App_FuelSalesDialogTest);
STATION_FILE_ENGINE(App_FuelSalesDialogFileFaultTest);

}
