/*
 * Tests a dialog that picks a start and an end time from quarter-hour lists bounded by the stored
 * business hours. A test writes a generalsetup row, queues the user's steps and lets chooseTimes
 * run them; then it checks the answer, the four hour and minute values and the boxes shown. An
 * answer of 1 comes with new values, while 0 leaves the caller's values alone. The row has to be
 * in place before the dialog runs, because the lists and the business hours line depend on it.
 */
#include "payroll/Shared_ScheduleHours.h"

#include "support/SetupScreenSupport.h"

#include <gtest/gtest.h>

using namespace setup_test;

namespace {

class Shared_ScheduleHoursTest : public SetupScreenTest {
protected:
    // Takes text rather than numbers so that tests can store empty and out-of-range values. It
    // adds a row without removing an earlier one, so a test that stores hours twice calls
    // clearTable in between.
    void storeHours(const char16_t* startHour, const char16_t* startMinute, const char16_t* endHour, const char16_t* endMinute)
    {
        addRow(u"generalsetup",
            { { u"starthour", startHour }, { u"startminute", startMinute }, { u"endhour", endHour }, { u"endminute", endMinute } });
    }
    // Runs chooseTimes with the steps; the four values start at -1.
    int choose(Shared_ScheduleHours& chooser, std::vector<std::function<void()>> steps, int (&times)[4])
    {
        // The steps have to be queued first, because chooseTimes returns only when the dialog has
        // its answer.
        queue(chooser, std::move(steps));
        return chooser.chooseTimes(nullptr, times[0], times[1], times[2], times[3]);
    }
};

// Joins the item texts with spaces, so two lists can be compared at once and a mismatch shows both
// in full.
std::string items(vokComboBox& box)
{
    std::string out;
    for (int i = 0; i < box.getItemCount(); ++i)
        out += (i ? " " : "") + box.getItem(i)->text.toUtf8();
    return out;
}

// The count includes both ends: 08:00 to 17:30 is 38 quarters and so 39 items. A start of 08:10 is
// rounded down for the list but matches no item, which leaves the start unselected. An empty end
// hour counts as 0, giving 00:45, which lies before the start and empties both lists. In the last
// case 99:75 becomes 23:59, so the list stops at 23:45 and no end is selected.
TEST_P(Shared_ScheduleHoursTest, TheListsRunInQuarterHoursThroughTheBusinessHours)
{
    struct Case {
        const char* name;
        std::vector<const char16_t*> stored; // start hour, start minute, end hour, end minute; empty: no row
        int count;
        std::string first;
        std::string last;
        std::string start; // selected, "" for none
        std::string end;
        std::string line;
    };
    const Case cases[] = {
        { "no row", {}, 96, "00:00", "23:45", "00:00", "23:45", "00:00 - 23:45" },
        { "eight to half past five", { u"8", u"0", u"17", u"30" }, 39, "08:00", "17:30", "08:00", "17:30", "08:00 - 17:30" },
        { "a start between quarters", { u"8", u"10", u"17", u"30" }, 39, "08:00", "17:30", "", "17:30", "08:10 - 17:30" },
        { "the start after the end", { u"18", u"0", u"8", u"0" }, 0, "", "", "", "", "18:00 - 08:00" },
        { "an empty end hour", { u"8", u"0", u"", u"45" }, 0, "", "", "", "", "08:00 - 00:45" },
        { "hours beyond the clock are held to it", { u"-3", u"0", u"99", u"75" }, 96, "00:00", "23:45", "00:00", "", "00:00 - 23:59" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's row; the first case needs the table to be empty.
        clearTable(u"generalsetup");
        if (!c.stored.empty())
            storeHours(c.stored[0], c.stored[1], c.stored[2], c.stored[3]);
        Shared_ScheduleHours chooser;
        runDialog(chooser, { [&] {
            vokComboBox& start = chooser.getStartTimes();
            vokComboBox& end = chooser.getEndTimes();
            // Must stop the step on a mismatch, because the item reads below use this count as
            // their index range.
            ASSERT_EQ(start.getItemCount(), c.count);
            EXPECT_EQ(items(end), items(start));
            if (c.count > 0) {
                EXPECT_EQ(utf8(start.getItem(0)->text), c.first);
                EXPECT_EQ(utf8(start.getItem(c.count - 1)->text), c.last);
            }
            EXPECT_EQ(utf8(start.getSelectedText()), c.start);
            EXPECT_EQ(utf8(end.getSelectedText()), c.end);
            EXPECT_EQ(utf8(chooser.getBusinessHoursLine().getText()), c.line);
        } });
    }
}

// Tries an equal end through OK and an earlier end through Enter, so both ways of accepting are
// shown to make the check. The dialog stays open after each refusal, and 09:15 is then accepted.
TEST_P(Shared_ScheduleHoursTest, AnEndNotAfterTheStartIsRefusedUntilALaterOneIsChosen)
{
    storeHours(u"8", u"0", u"17", u"30");
    Shared_ScheduleHours chooser;
    int times[4] = { -1, -1, -1, -1 };
    int answer = choose(chooser,
        {
            [&] {
                (void)chooser.getStartTimes().selectText(u"09:00");
                (void)chooser.getEndTimes().selectText(u"09:00");
                chooser.getOkButton().fireAction();
                EXPECT_FALSE(chooser.isClosed());
                (void)chooser.getEndTimes().selectText(u"08:45");
                chooser.onEnterKey();
                EXPECT_FALSE(chooser.isClosed());
            },
            [&] {
                (void)chooser.getEndTimes().selectText(u"09:15");
                chooser.getOkButton().fireAction();
            },
        },
        times);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(std::vector<int>(times, times + 4), (std::vector<int> { 9, 0, 9, 15 }));
    // One box for each of the two refusals, and none for the accepted time.
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Error: Ending time cannot be prior to starting time.", "Error: Ending time cannot be prior to starting time." }));
}

TEST_P(Shared_ScheduleHoursTest, WithoutASelectionOkTakesMidnight)
{
    storeHours(u"8", u"10", u"17", u"30");
    Shared_ScheduleHours chooser;
    int times[4] = { -1, -1, -1, -1 };
    EXPECT_EQ(choose(chooser, { [&] { chooser.getOkButton().fireAction(); } }, times), 1);
    // The start of 08:10 is not in the list, so nothing is selected and the start is taken as
    // 0:00; the end keeps its selected 17:30.
    EXPECT_EQ(std::vector<int>(times, times + 4), (std::vector<int> { 0, 0, 17, 30 }));

    // Both lists empty: midnight to midnight is refused.
    clearTable(u"generalsetup");
    storeHours(u"18", u"0", u"8", u"0");
    // Keeps the box check at the end to what the second chooser shows.
    m_boxes.clear();
    Shared_ScheduleHours empty;
    // Four different values, so a write to one of them would be noticed.
    int unchanged[4] = { 1, 2, 3, 4 };
    EXPECT_EQ(choose(empty, { [&] { empty.getOkButton().fireAction(); } }, unchanged), 0);
    EXPECT_EQ(std::vector<int>(unchanged, unchanged + 4), (std::vector<int> { 1, 2, 3, 4 }));
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Error: Ending time cannot be prior to starting time." }));
}

// Runs once with the Cancel button and once with the cancel key. A start of 10:00 is chosen first,
// so a dialog that stored its selection on cancelling would overwrite the 7:15 passed in.
TEST_P(Shared_ScheduleHoursTest, CancelAnswers0AndLeavesTheValues)
{
    for (bool escape : { false, true }) {
        Shared_ScheduleHours chooser;
        int times[4] = { 7, 15, 8, 30 };
        EXPECT_EQ(choose(chooser, { [&] {
            (void)chooser.getStartTimes().selectText(u"10:00");
            if (escape)
                chooser.onCancelKey();
            else
                chooser.getCancelButton().fireAction();
        } },
                      times),
            0);
        EXPECT_EQ(std::vector<int>(times, times + 4), (std::vector<int> { 7, 15, 8, 30 }));
    }
}

// Runs the tests above once for each engine, as the expected times do not depend on the database
// used.
INSTANTIATE_TEST_SUITE_P(Engines, Shared_ScheduleHoursTest, testing::ValuesIn(allEngines()), engineName);

}
