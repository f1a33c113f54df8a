/*
 * Runs App_AssetsDialog for a given day: types amounts into its grid, fires Save or Cancel, and
 * compares the assets table, the message boxes and the dialog's open state with what is expected.
 * The grid has one row per asset type, so most tests store the types before they construct the
 * dialog. Grid contents and open state are read inside the step, and the database mostly after
 * runDialog returns. One test also feeds a saved day to computeAssetsSummary.
 */
#include "StationTestSupport.h"

#include "station/App_AssetsDialog.h"
#include "station/DaySummaries.h"
#include "support/ScreenTextFolder.h"

#include <algorithm>

namespace {

// Tests look for this text after "Database save error: " at the start of a box, so error detail
// may follow it.
constexpr char16_t kSaveError[]
    = u"Error saving the changes, try rebuilding the database to resolve this issue if it persists.";

class App_AssetsDialogTest : public StationTest {
protected:
    // Must run before the dialog is constructed, because the constructor already reports missing
    // types. The expected rows below rely on the numbers 1 to 3 and on these names.
    void addAssetTypes()
    {
        addRows(u"assettypes",
            { { { u"identityassetno", u"1" }, { u"assettype", u"Cash" } },
                { { u"identityassetno", u"2" }, { u"assettype", u"Checks" } },
                { { u"identityassetno", u"3" }, { u"assettype", u"Credit cards" } } });
    }

    // Amounts are taken as the text in the cell, so "0020.50" and "20.50" count as different.
    static Rows gridRows(vokGridBase& grid)
    {
        Rows shown;
        for (int row = 0; row < grid.getRowCount(); ++row)
            shown.push_back({ cell(grid, row, u"identityassetno"), cell(grid, row, u"assettype"),
                cell(grid, row, u"amount") });
        return shown;
    }
};

// Each case has its own date, so the rows of one day cannot turn up in another.
TEST_P(App_AssetsDialogTest, TheDaysAmountsReuseItsRowsInOrderOnePerAssetType)
{
    addAssetTypes();
    struct Case {
        const char* name;
        const char16_t* date;
        std::vector<std::pair<const char16_t*, const char16_t*>> stored; // number and amount, isactive "S"
        std::vector<std::string> shownAmounts;
        // Null leaves the cell untouched, while u"" clears it: on the third day it turns 33 into
        // an empty amount.
        std::vector<const char16_t*> typed; // the amounts entered, per asset type
        // The isactive value expected after the save. Seeded rows carry "S" and rows the dialog
        // adds have it empty, so an "S" shows that a row was reused rather than deleted and
        // written anew.
        std::vector<std::string> markers;
    };
    // On the second day the rows for types 2 and 1 show as 1, 0020.50 and empty. Typing 5 in the
    // middle row stores 1, 5 and empty with markers S, S and none. On the third day four rows
    // become three, and the 900 of type 9 is gone.
    const Case cases[] = {
        { "no rows: three are added, an untouched amount stays empty", u"20250301", {}, { "", "", "" },
            { u"100", nullptr, u"7.25" }, { "", "", "" } },
        { "two rows are reused, one added", u"20250302", { { u"2", u"0020.50" }, { u"1", u"1" } },
            { "1", "0020.50", "" }, { nullptr, u"5", nullptr }, { "S", "S", "" } },
        { "four rows: three rewritten, one dropped; a type no longer set up is not shown", u"20250303",
            { { u"9", u"900" }, { u"3", u"33" }, { u"1", u"11" }, { u"2", u"22" } }, { "11", "22", "33" },
            { nullptr, nullptr, u"" }, { "S", "S", "S" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [number, amount] : c.stored)
            addRows(u"assets",
                { { { u"sdate", c.date }, { u"identityassetno", number }, { u"amount", amount }, { u"isactive", u"S" } } });
        App_AssetsDialog dialog(c.date);
        Rows shown;
        runDialog(dialog, { [&] {
            // Copied before anything is typed, so it holds what the dialog loaded.
            shown = gridRows(dialog.getGrid());
            for (std::size_t row = 0; row < c.typed.size(); ++row) {
                if (c.typed[row])
                    (void)dialog.getGrid().setCellValue(static_cast<int>(row), u"amount", c.typed[row]);
            }
            dialog.getSaveButton().fireAction();
        } });
        EXPECT_TRUE(dialog.isClosed());
        Rows expectedShown;
        const char* names[] = { "Cash", "Checks", "Credit cards" };
        for (std::size_t row = 0; row < 3; ++row)
            expectedShown.push_back({ std::to_string(row + 1), names[row], c.shownAmounts[row] });
        EXPECT_EQ(shown, expectedShown) << "stored amounts are shown exactly as stored";

        Rows stored = rows(u"assets", { u"identityassetno", u"amount", u"isactive" }, u"sdate", c.date);
        Rows expected;
        for (std::size_t row = 0; row < 3; ++row) {
            // An untouched cell must be saved just as it was shown, so the shown amount doubles as
            // the expected one.
            std::string amount = c.typed[row] ? utf8(vokString(c.typed[row])) : c.shownAmounts[row];
            expected.push_back({ std::to_string(row + 1), amount, c.markers[row] });
        }
        // Compared without sorting: the rows must come back as types 1, 2, 3 although the second
        // day was seeded with 2 before 1.
        EXPECT_EQ(stored, expected);
    }
    EXPECT_TRUE(boxes().empty());

    // The day panel's Assets group sums the saved day by number.
    DaySummary summary;
    // Uses the first case's day, saved in the loop above as 100, empty and 7.25. The label is the
    // asset number as text, not the type's name.
    computeAssetsSummary(&database(), u"20250301", summary);
    ASSERT_EQ(summary.lines.size(), 3u);
    EXPECT_EQ(utf8(summary.lines[0].label), "1");
    EXPECT_DOUBLE_EQ(summary.lines[0].amount, 100.0);
    EXPECT_DOUBLE_EQ(summary.lines[2].amount, 7.25);
}

// The grid's headings as the screen shows them: the number column is no second "Asset Type".
TEST_P(App_AssetsDialogTest, TheNumberAndTheNameColumnsAreHeadedApart)
{
    addAssetTypes();
    ScreenTextFolder screen;
    App_AssetsDialog dialog(u"20250314");
    std::vector<std::string> texts;
    runDialog(dialog, { [&] {
        // The texts are collected while the window is still open, ahead of the Cancel press.
        for (const ShownText& text : screen.window(dialog.getHandle()).texts)
            texts.push_back(trimmed(text.text));
        press(dialog.getCancelButton());
    } });
    // Each heading must occur exactly once. If both columns were headed "Asset Type", the counts
    // would be 0 and 2.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Asset No."), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Asset Type"), 1);
    // A name from a row is counted too, which shows that the list covers the cells and not just
    // the headings.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Checks"), 1);
}

TEST_P(App_AssetsDialogTest, WithoutAssetTypesTheDialogSaysSoAndSaveFails)
{
    App_AssetsDialog dialog(u"20250314");
    // Checked before runDialog, so the box has to come from constructing the dialog.
    EXPECT_EQ(boxes(),
        (std::vector<std::string> { "Missing Setup: You have not setup any asset types, and that is required to enter "
                                    "your daily assets." }));
    bool open = false;
    runDialog(dialog, { [&] {
        EXPECT_EQ(dialog.getGrid().getRowCount(), 0);
        dialog.getSaveButton().fireAction();
        open = !dialog.isClosed();
    } });
    EXPECT_TRUE(open);
    // Guards the index below: box 0 is the constructor's message and box 1 the failed save.
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].rfind("Database save error: " + utf8(vokString(kSaveError)), 0), 0u);
}

TEST_P(App_AssetsDialogTest, AFailedSaveKeepsTheAmountsAndTheNextSaveWritesThem)
{
    addAssetTypes();
    App_AssetsDialog dialog(u"20250314");
    Rows kept;
    bool open = false;
    runDialog(dialog, { [&] {
        (void)dialog.getGrid().setCellValue(1, u"amount", u"45.5");
        {
            // The inner block ends the failure when this object is destroyed, so the first Save
            // fails and the one further down goes through.
            FailingWrites failing(*m_db, "assets");
            dialog.getSaveButton().fireAction();
        }
        open = !dialog.isClosed();
        kept = gridRows(dialog.getGrid());
        // Checked between the two saves: a failed save must leave no row behind, not even for the
        // untouched types.
        EXPECT_TRUE(rows(u"assets", { u"amount" }, u"sdate", u"20250314").empty());
        dialog.getSaveButton().fireAction();
    } });
    EXPECT_TRUE(open);
    EXPECT_EQ(kept, (Rows { { "1", "Cash", "" }, { "2", "Checks", "45.5" }, { "3", "Credit cards", "" } }));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].rfind("Database save error: " + utf8(vokString(kSaveError)) + "\n\n", 0), 0u) << boxes()[0];
    EXPECT_TRUE(dialog.isClosed());
    // Types without an amount get a row as well, with the amount empty.
    EXPECT_EQ(rows(u"assets", { u"identityassetno", u"amount" }, u"sdate", u"20250314"),
        (Rows { { "1", "" }, { "2", "45.5" }, { "3", "" } }));
}

TEST_P(App_AssetsDialogTest, AnAmountThatIsNoMoneyIsNamedByItsAssetTypeAndNothingIsWritten)
{
    addAssetTypes();
    const std::string takes = "\" takes an amount of money from 0.00 to 999999999.99, with at most two decimals.";
    struct Case {
        const char* name;
        int row;
        const char16_t* typed;
        std::string shown;
    };
    // The row decides the name in the message: row 1 is Checks, so 10.005 typed there is reported
    // as "Amount of Checks".
    const Case cases[] = {
        { "twenty digits", 0, u"99999999999999999999", "Amount of Cash" },
        { "three decimals", 1, u"10.005", "Amount of Checks" },
        { "negative", 2, u"-3", "Amount of Credit cards" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes pile up over the rounds, and each round expects exactly one. The date can stay the
        // same because no round writes anything.
        m_boxes.clear();
        App_AssetsDialog dialog(u"20250314");
        bool open = false;
        runDialog(dialog, { [&] {
            (void)dialog.getGrid().setCellValue(0, u"amount", u"100");
            (void)dialog.getGrid().setCellValue(c.row, u"amount", c.typed);
            // Row 0 holds a valid 100 except in the first case, where the twenty digits replace
            // it. The other two cases therefore show that one bad amount also holds back the good
            // one.
            dialog.getSaveButton().fireAction();
            open = !dialog.isClosed();
        } });
        EXPECT_EQ(boxes(), (std::vector<std::string> { "Invalid entry: The field \"" + c.shown + takes }));
        EXPECT_TRUE(open);
        EXPECT_TRUE(rows(u"assets", { u"amount" }, u"sdate", u"20250314").empty());
    }
}

TEST_P(App_AssetsDialogTest, CancelWritesNothing)
{
    addAssetTypes();
    App_AssetsDialog dialog(u"20250314");
    runDialog(dialog, { [&] {
        (void)dialog.getGrid().setCellValue(0, u"amount", u"3");
        // The 3 typed just before exists only in the grid, so Cancel has a change to throw away.
        dialog.getCancelButton().fireAction();
    } });
    EXPECT_TRUE(dialog.isClosed());
    EXPECT_TRUE(rows(u"assets", { u"amount" }, u"sdate", u"20250314").empty());
}

STATION_ENGINES(App_AssetsDialogTest);

}
