/*
 * Checks the entry of fuel price changes for one day, each kept under a four-digit time. The rule
 * that turns an hour and a minute into that time is tested alone on plain texts; the other tests
 * work the panel in its dialog against a database. Their steps fill in the time and one or two
 * prices, press the panel's buttons and note what the fields and the list show, and the notes are
 * compared with the boxes and the stored rows after the dialog has closed. The same input can fare
 * differently in the two layers: the rule reads 12abc as 12, while the panel refuses it.
 */
#include "StationTestSupport.h"

#include "station/PriceChangeTime.h"
#include "station/Shared_GasStationWizard_GradePrices_Dialog.h"
#include "support/ScreenTextFolder.h"
#include "support/TypedEntry.h"

namespace {

constexpr char16_t kDay[] = u"20250314";

class GradePricesTest : public StationTest {
protected:
    // The list's times and Regular self cash prices, in list order.
    static Rows listed(Shared_GasStationWizard_GradePrices& panel)
    {
        Rows shown;
        for (int row = 0; row < panel.getList().getRowCount(); ++row)
            shown.push_back({ cell(panel.getList(), row, u"stime"), cell(panel.getList(), row, u"regselfcash") });
        return shown;
    }
    // Finds a change by its stored time text, so the steps need not know its place in a list that
    // shifts as changes are moved and deleted. It gives -1 when the time is not listed.
    static int rowOf(Shared_GasStationWizard_GradePrices& panel, const char* time)
    {
        for (int row = 0; row < panel.getList().getRowCount(); ++row) {
            if (cell(panel.getList(), row, u"stime") == time)
                return row;
        }
        return -1;
    }
    // Sets the first price and the one at index 19, and leaves the other price fields as they are.
    // Saving is left to the caller.
    static void enter(Shared_GasStationWizard_GradePrices& panel, const char16_t* hour, const char16_t* minute,
        const char16_t* regularSelfCash, const char16_t* propaneFullCredit)
    {
        panel.getHourField().setText(hour);
        panel.getMinuteField().setText(minute);
        panel.getPriceField(0).setText(regularSelfCash);
        panel.getPriceField(19).setText(propaneFullCredit);
    }
    // The same four fields in the order that enter takes them, so an entry and its expected state
    // read alike.
    static std::vector<std::string> fields(Shared_GasStationWizard_GradePrices& panel)
    {
        return { utf8(panel.getHourField().getText()), utf8(panel.getMinuteField().getText()),
            utf8(panel.getPriceField(0).getText()), utf8(panel.getPriceField(19).getText()) };
    }
    // plusselfcash is filled by none of these tests, so it must come back empty; a price that
    // landed in the column next to its own would show up here.
    Rows stored(const char16_t* date)
    {
        return sorted(rows(u"fuel_prices",
            { u"stime", u"identityemployeeno", u"regselfcash", u"plusselfcash", u"propanefullcredit" }, u"sdate", date));
    }
};

using GradePricesFileFaultTest = GradePricesTest;

TEST(PriceChangeTimeTest, AnHourAndAMinuteMakeOneFourDigitTimeOrAreRefused)
{
    struct Case {
        const char16_t* hour;
        const char16_t* minute;
        const char* expected; // the time text, or "" when refused
    };
    // Each part is read as a leading whole number, and an empty one counts as 0: 9 with no minute
    // gives 0900. Hours run to 23 and minutes to 59, but 0:00 is refused although it lies in both
    // ranges, which is also why two empty fields or a bare abc give no time, while 0:15 does.
    const Case cases[] = {
        { u"0", u"15", "0015" },
        { u"9", u"", "0900" },
        { u"7", u"5", "0705" },
        { u"14", u"30", "1430" },
        { u"23", u"59", "2359" },
        { u"007", u"05", "0705" }, // one text per time, whatever was typed
        { u"12abc", u"3", "1203" },
        { u"0", u"0", "" },
        { u"", u"", "" },
        { u"abc", u"", "" },
        { u"24", u"0", "" },
        { u"-1", u"30", "" },
        { u"5", u"60", "" },
        { u"5", u"-1", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(vokString(c.hour)) + ":" + utf8(vokString(c.minute)));
        PriceChangeTime time = computePriceChangeTime(c.hour, c.minute);
        // A refused time must be marked invalid and have an empty text too, so one expected string
        // covers both.
        EXPECT_EQ(time.valid, std::string(c.expected) != "");
        EXPECT_EQ(utf8(time.text), c.expected);
    }
}

// The list of the day's price changes is titled as such on the screen.
TEST_P(GradePricesTest, TheListIsTitledAsTheDaysPriceChanges)
{
    ScreenTextFolder screen;
    Shared_GasStationWizard_GradePrices_Dialog dialog;
    dialog.setDate(kDay);
    ShownWindow shown;
    runDialog(dialog, { [&] {
        // The window is read while the dialog is still open; the look-ups below work on this copy
        // after it has closed.
        shown = screen.window(dialog.getHandle());
        press(dialog.getDoneButton());
    } });
    EXPECT_TRUE(shown.find("Day's Price Changes"));
    EXPECT_FALSE(shown.find("Day's Invoice"));
}

TEST_P(GradePricesTest, ChangesAreAddedReplacedMovedToAnotherTimeAndDeleted)
{
    // A change of the day before. It must not appear in this day's list, which starts out empty,
    // and it must still be stored unchanged at the end.
    addRows(u"fuel_prices", { { { u"sdate", u"20250313" }, { u"stime", u"0600" }, { u"regselfcash", u"2.99" } } });
    Shared_GasStationWizard_GradePrices_Dialog dialog;
    dialog.setDate(kDay);
    Shared_GasStationWizard_GradePrices& panel = dialog.getPanel();
    EXPECT_EQ(utf8(panel.getDateLabel().getText()), "03/14/2025");
    std::vector<Rows> seen;
    std::vector<std::string> loaded;
    std::vector<std::string> afterClash;
    int editingAfterClash = 0;
    runDialog(dialog, { [&] {
        seen.push_back(listed(panel));
        // The empty minute counts as 0, so this is saved as 0600.
        enter(panel, u"6", u"", u"3.10", u"4.99");
        panel.getSaveButton().fireAction();
        seen.push_back(listed(panel));
        EXPECT_EQ(fields(panel), (std::vector<std::string> { "", "", "", "" })) << "a saved change empties the fields";
        // The same time again replaces that change's prices.
        enter(panel, u"06", u"0", u"3.20", u"");
        // 06 and 0 make 0600 again, so the row is replaced as a whole: the propane price typed
        // empty this time wipes the 4.99 saved before, as the fields loaded by Edit show further
        // down.
        panel.getSaveButton().fireAction();
        enter(panel, u"9", u"30", u"3.30", u"5.10");
        panel.getSaveButton().fireAction();
        seen.push_back(listed(panel));

        ASSERT_TRUE(panel.getList().selectRow(rowOf(panel, "0600")));
        panel.getEditButton().fireAction();
        // Edit splits the stored 0600 into two digits each, 06 and 00, whatever was typed when it
        // was saved.
        loaded = fields(panel);
        panel.getMinuteField().setText(u"15");
        // Saving while a change is being edited moves that change: 0615 takes the place of 0600,
        // and no row stays behind at the old time.
        panel.getSaveButton().fireAction();
        seen.push_back(listed(panel));

        // An edited change cannot take the time of another one.
        ASSERT_TRUE(panel.getList().selectRow(rowOf(panel, "0615")));
        panel.getEditButton().fireAction();
        panel.getHourField().setText(u"9");
        panel.getMinuteField().setText(u"30");
        // 0930 belongs to another change, so the save is refused. The editing has to go on with
        // the typed time kept, and both rows must stay as they were.
        panel.getSaveButton().fireAction();
        afterClash = fields(panel);
        editingAfterClash = panel.isEditing();
        seen.push_back(listed(panel));

        // The first delete is answered No and must remove nothing, the second is answered Yes and
        // takes 0930 away. One snapshot after both is enough, because a row lost to the first
        // delete would be missing from it.
        m_boxes.pushAnswer(plat::IDNO);
        panel.getDeleteButton().fireAction();
        m_boxes.pushAnswer(plat::IDYES);
        ASSERT_TRUE(panel.getList().selectRow(rowOf(panel, "0930")));
        panel.getDeleteButton().fireAction();
        seen.push_back(listed(panel));
        EXPECT_EQ(panel.isEditing(), 0) << "a delete leaves the editing";
        press(dialog.getDoneButton());
    } });
    EXPECT_TRUE(dialog.isDone());
    EXPECT_EQ(seen,
        (std::vector<Rows> { {}, { { "0600", "3.10" } }, { { "0600", "3.20" }, { "0930", "3.30" } },
            { { "0615", "3.20" }, { "0930", "3.30" } }, { { "0615", "3.20" }, { "0930", "3.30" } },
            { { "0615", "3.20" } } }));
    EXPECT_EQ(loaded, (std::vector<std::string> { "06", "00", "3.20", "" }));
    EXPECT_EQ(afterClash, (std::vector<std::string> { "9", "30", "3.20", "" })) << "the refused change stays typed";
    EXPECT_EQ(editingAfterClash, 1);
    EXPECT_EQ(boxes(),
        (std::vector<std::string> { "Price change time already used: Another price change of this date is already saved "
                                    "at 09:30. Change that one, or choose another time.",
            "Confirm deletion: Delete selected item?", "Confirm deletion: Delete selected item?" }));
    // One row is left of all the saves: the change made at 0600 and moved to 0615, with the price
    // of its second save.
    EXPECT_EQ(stored(kDay), (Rows { { "0615", "7", "3.20", "", "" } }));
    EXPECT_EQ(stored(u"20250313"), (Rows { { "0600", "", "2.99", "", "" } }));
}

TEST_P(GradePricesTest, AnInvalidTimeIsRefusedAndAStoredTimeOfAnotherLengthLoadsWithoutHourAndMinute)
{
    // Three digits, where the panel saves four, so the text cannot be split into an hour and a
    // minute.
    addRows(u"fuel_prices", { { { u"sdate", kDay }, { u"stime", u"615" }, { u"regselfcash", u"3.00" } } });
    Shared_GasStationWizard_GradePrices_Dialog dialog;
    dialog.setDate(kDay);
    Shared_GasStationWizard_GradePrices& panel = dialog.getPanel();
    std::vector<std::string> kept;
    std::vector<std::string> loaded;
    runDialog(dialog, { [&] {
        enter(panel, u"0", u"0", u"3.50", u"");
        panel.getSaveButton().fireAction();
        kept = fields(panel);
        ASSERT_TRUE(panel.getList().selectRow(0));
        panel.getEditButton().fireAction();
        loaded = fields(panel);
        // The loaded change has its price but no hour or minute. Two empty fields count as 0:00,
        // so this save is refused with the same message as the first, and the stored 615 stays
        // untouched.
        panel.getSaveButton().fireAction();
    } });
    EXPECT_EQ(kept, (std::vector<std::string> { "0", "0", "3.50", "" }));
    EXPECT_EQ(loaded, (std::vector<std::string> { "", "", "3.00", "" }));
    // The constructor with a count gives two equal messages, one for each refused save.
    EXPECT_EQ(boxes(),
        std::vector<std::string>(2, "Please enter a valid price change time: The price change time is invalid!"));
    EXPECT_EQ(stored(kDay), (Rows { { "615", "", "3.00", "", "" } }));
}

// The time is typed key by key: an hour or minute that is none of the clock is named, and no
// change is written.
TEST_P(GradePricesTest, ATypedTimeThatIsNoTimeOfTheClockIsNamedAndNothingIsWritten)
{
    const std::string hour = "Invalid entry: The field \"Price Change Hour\" takes an hour from 0 to 23.";
    const std::string minute = "Invalid entry: The field \"Price Change Minute\" takes a minute from 0 to 59.";
    struct Case {
        std::u16string hour;
        std::u16string minute;
        std::string box;
    };
    // Most of these fail on the field that holds them, and the box names that field. 12abc is
    // refused here although computePriceChangeTime alone would read it as 12, and the twenty
    // digits do not fit a signed 64-bit number. The last case passes both fields, as 0 is a valid
    // hour and a valid minute, and is refused only as a time.
    const Case cases[] = {
        { u"25", u"0", hour },
        { u"12abc", u"3", hour },
        { u"7.5", u"0", hour },
        { u"-5", u"0", hour },
        { u"12345678901234567890", u"0", hour },
        { u"7", u"99", minute },
        { u"0", u"0", "Please enter a valid price change time: The price change time is invalid!" },
    };
    Shared_GasStationWizard_GradePrices_Dialog dialog;
    dialog.setDate(kDay);
    Shared_GasStationWizard_GradePrices& panel = dialog.getPanel();
    std::vector<std::string> shown;
    std::vector<std::function<void()>> steps;
    for (const Case& c : cases) {
        // The steps run later, inside runDialog, and capture by reference. That works because c
        // refers to an element of cases, which outlives the call; with a copy made by the loop
        // they would refer to something already gone.
        steps.push_back([&] {
            m_boxes.clear();
            // A refused save keeps its fields, so the hour and minute of the case before have to
            // be emptied or the keys would add to them. The price is a good one, which leaves the
            // time as the sole reason for a refusal.
            enter(panel, u"", u"", u"3.50", u"");
            typeInto(m_driver, panel.getHourField(), c.hour);
            typeInto(m_driver, panel.getMinuteField(), c.minute);
        });
        steps.push_back([&] {
            panel.getSaveButton().fireAction();
            // A placeholder when no box came up, so that every case adds exactly one entry and
            // shown[i] stays in step with cases[i].
            shown.push_back(boxes().empty() ? "(none)" : boxes()[0]);
        });
    }
    runDialog(dialog, steps);
    ASSERT_EQ(shown.size(), std::size(cases));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(utf8(vokString(cases[i].hour.c_str())));
        EXPECT_EQ(shown[i], cases[i].box);
    }
    EXPECT_TRUE(stored(kDay).empty());
}

TEST_P(GradePricesTest, APriceThatIsNoPriceIsNamedAndNothingIsWritten)
{
    // Begins with the quote that closes the field name, since the message is put together as
    // prefix, name and this text.
    const std::string takes = "\" takes an amount of money from 0.0000 to 99999.9999, with at most four decimals.";
    struct Case {
        const char* name;
        int price;
        const char16_t* typed;
        std::string shown;
    };
    const Case cases[] = {
        { "letters", 0, u"ABC2.50", "Regular Self Service Cash Price" },
        { "twenty digits", 19, u"99999999999999999999", "Propane Full Service Credit Price" },
        { "five decimals", 6, u"2.12345", "Plus Full Service Cash Price" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        Shared_GasStationWizard_GradePrices_Dialog dialog;
        dialog.setDate(kDay);
        Shared_GasStationWizard_GradePrices& panel = dialog.getPanel();
        std::vector<std::string> kept;
        runDialog(dialog, { [&] {
            enter(panel, u"7", u"30", u"2.999", u"3.10");
            // Comes after enter, so it replaces one good price with the bad one. For index 6 both
            // prices set by enter stay good, and the box must still name the field in between.
            panel.getPriceField(c.price).setText(c.typed);
            panel.getSaveButton().fireAction();
            kept = { utf8(panel.getHourField().getText()), utf8(panel.getPriceField(c.price).getText()) };
        } });
        EXPECT_EQ(boxes(), (std::vector<std::string> { "Invalid entry: The field \"" + c.shown + takes }));
        EXPECT_EQ(kept, (std::vector<std::string> { "7", utf8(vokString(c.typed)) })) << "the fields keep what was typed";
        EXPECT_TRUE(stored(kDay).empty());
    }
}

TEST_P(GradePricesTest, AFailedWriteShowsTheErrorKeepsTheFieldsAndListsOnlyStoredRows)
{
    addRows(u"fuel_prices", { { { u"sdate", kDay }, { u"stime", u"0700" }, { u"regselfcash", u"3.00" } } });
    Shared_GasStationWizard_GradePrices_Dialog dialog;
    dialog.setDate(kDay);
    Shared_GasStationWizard_GradePrices& panel = dialog.getPanel();
    std::vector<std::string> kept;
    std::vector<Rows> seen;
    runDialog(dialog, { [&] {
        {
            // Saving and deleting both fail as long as this object lives, which is to the end of
            // the block. The save further down then runs against a working table.
            FailingWrites failing(*m_db, "fuel_prices");
            enter(panel, u"8", u"0", u"3.40", u"");
            panel.getSaveButton().fireAction();
            kept = fields(panel);
            seen.push_back(listed(panel));
            m_boxes.pushAnswer(plat::IDYES);
            ASSERT_TRUE(panel.getList().selectRow(rowOf(panel, "0700")));
            panel.getDeleteButton().fireAction();
            seen.push_back(listed(panel));
        }
        // Saves from the fields that the failed attempt kept, 8 and 0 with 3.40, which makes 0800.
        panel.getSaveButton().fireAction();
        seen.push_back(listed(panel));
    } });
    EXPECT_EQ(kept, (std::vector<std::string> { "8", "0", "3.40", "" }));
    EXPECT_EQ(seen,
        (std::vector<Rows> { { { "0700", "3.00" } }, { { "0700", "3.00" } }, { { "0700", "3.00" }, { "0800", "3.40" } } }))
        << "neither the failed change nor the failed delete shows as done";
    std::vector<std::string> shown = boxes();
    // Three boxes in order: the failed save, the delete confirmation and the failed delete. The
    // count is checked fatally because the last one is read by index.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].rfind("Database Error: Error saving the price change.\n\n", 0), 0u) << shown[0];
    EXPECT_EQ(shown[2].rfind("Database Error: Error deleting the price change.\n\n", 0), 0u) << shown[2];
    // The row put in beforehand has no employee number, while the one saved in the dialog carries
    // 7.
    EXPECT_EQ(stored(kDay), (Rows { { "0700", "", "3.00", "", "" }, { "0800", "7", "3.40", "", "" } }));
}

STATION_ENGINES(GradePricesTest);

}
