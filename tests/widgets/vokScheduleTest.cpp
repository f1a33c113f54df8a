/*
 * Tests a schedule of named entries, each holding 96 slot letters, first as plain data and then as
 * drawn and operated in a dialog. Names lead to entries through a trimmed, case-blind search that
 * stops at the first match. Drawing fixes the visible range and the rectangles of entries and
 * buttons, so the tests that press or sample pixels take those from the schedule once run() has
 * shown it.
 */
#include "WidgetTestSupport.h"

#include "widgets/vokSchedule.h"

using namespace plat;

namespace {

const char16_t* const kDays[] = { u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday",
    u"Saturday" };

class ScheduleTest : public WidgetTest {
protected:
    // Moves the clock on by 1000 before the click, so that presses following each other are not
    // joined into a double click.
    void pressAt(int x, int y)
    {
        POINT p = point(x, y);
        m_driver.advanceTime(1000);
        m_driver.click(p.x, p.y);
    }

    void pressCentre(const vokRect& rect) { pressAt(rect.x + rect.width / 2, rect.y + rect.height / 2); }
};

TEST_F(ScheduleTest, SlotsAreFoundByTheTrimmedNameInAnyCase)
{
    vokSchedule schedule;
    int index = -1;
    int id = -1;
    vokString name;
    EXPECT_EQ(schedule.getSelectedEntry(index, name, id), 0) << "no entries, though the selected index is 0";
    EXPECT_EQ(schedule.addEntry(u" Monday ", 2), 1);
    EXPECT_EQ(schedule.addEntry(u"Monday", 9), 1);
    struct Case {
        const char16_t* name;
        const char16_t* slots;
        int answer;
        std::string expected;
    };
    const std::string free(96, 'N');
    const std::u16string hundred(100, u'Y');
    // The cases share one schedule and run in order. Short input is filled up with N to 96 slots
    // and replaces what was there, so "y" wipes the 20 slots set before it; 100 letters are cut to
    // 96. The last case finds no entry and so expects Monday as the third left it.
    const Case cases[] = {
        { u"monday", u"YYYYYYYYYYYYYYYYYYYY", 1, std::string(20, 'Y') + std::string(76, 'N') },
        { u"MONDAY  ", u"y", 1, "y" + std::string(95, 'N') },
        { u"Monday", hundred.c_str(), 1, std::string(96, 'Y') },
        { u"Sunday", u"YYYY", 0, std::string(96, 'Y') },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.name));
        EXPECT_EQ(schedule.setSlotsByName(c.name, c.slots), c.answer);
        // Starting from a text no entry holds shows that the call really fills the output.
        vokString slots(u"unchanged");
        EXPECT_EQ(schedule.getSlotsByName(u"Monday", slots), 1);
        EXPECT_EQ(utf8(slots), c.expected);
    }
    vokString slots(u"kept");
    EXPECT_EQ(schedule.getSlotsByName(u"Sunday", slots), 0);
    EXPECT_EQ(utf8(slots), "kept");
    EXPECT_EQ(schedule.clearSlotsByName(u"Sunday"), 0);
    EXPECT_EQ(schedule.getEntry(1, name, id, slots), 1);
    EXPECT_EQ(id, 9);
    EXPECT_EQ(utf8(slots), free) << "only the first entry of a name is ever found";
    EXPECT_EQ(schedule.clearSlotsByName(u"monday"), 1);
    EXPECT_EQ(schedule.getEntry(0, name, id, slots), 1);
    EXPECT_EQ(utf8(name), "Monday");
    EXPECT_EQ(id, 2);
    EXPECT_EQ(utf8(slots), free);
    EXPECT_EQ(schedule.getEntry(2, name, id, slots), 0);
    EXPECT_EQ(schedule.getEntry(-1, name, id, slots), 0);
    int count = 0;
    EXPECT_EQ(schedule.getEntryCount(count), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(schedule.getSelectedEntry(index, name, id), 1);
    EXPECT_EQ(index, 0);
}

TEST_F(ScheduleTest, AWorkingRunIsOneBarFromItsFirstSlotToTheSlotAfterIt)
{
    vokSchedule schedule;
    schedule.setTitle(u"LBL_Schedule");
    for (int i = 0; i < 3; ++i)
        schedule.addEntry(kDays[i], i);
    // Slots 0 to 31 are free and 32 to 67 are working, so the bar runs from the edge of slot 32 to
    // that of slot 68.
    EXPECT_EQ(schedule.setSlotsByName(u"Monday", vokString::fromUtf8(std::string(32, 'N') + std::string(36, 'Y'))), 1);
    run({ &schedule }, 280, {});
    const vokRect& row = schedule.getScheduleEntry(1).rect;
    ASSERT_GT(row.width, 0);
    // The width of one slot in whole pixels: a row 478 wide gives 480 / 96 = 5, which puts the bar
    // from 160 to 340. Below 2 the sample at 31 * s + 1 would already fall on the bar's first
    // column, hence the check.
    int s = (row.width + 2) / 96;
    ASSERT_GE(s, 2);
    int middle = row.y + row.height / 2;
    COLORREF white = RGB(255, 255, 255);
    EXPECT_EQ(dialog.surface.pixel(row.x + 31 * s + 1, middle), white);
    EXPECT_NE(dialog.surface.pixel(row.x + 50 * s, middle), white);
    EXPECT_NE(dialog.surface.pixel(row.x + 68 * s, middle), white) << "the bar's closing line";
    EXPECT_EQ(dialog.surface.pixel(row.x + 68 * s + 2, middle), white);
    const vokRect& sunday = schedule.getScheduleEntry(0).rect;
    EXPECT_EQ(dialog.surface.pixel(sunday.x + 50 * s, sunday.y + sunday.height / 2), white) << "a free day has no bar";
}

TEST_F(ScheduleTest, KeysAndPagingButtonsMoveTheSelection)
{
    vokSchedule schedule;
    for (int i = 0; i < 7; ++i)
        schedule.addEntry(kDays[i], i);
    KeyEvent key;
    std::vector<std::string> states;
    auto record = [&] {
        states.push_back(std::to_string(schedule.getFirstVisibleEntry()) + "-"
            + std::to_string(schedule.getLastVisibleEntry()) + ":" + std::to_string(schedule.getSelectedIndex()));
    };
    int last = 0;
    run({ &schedule }, 140,
        {
            [&] {
                last = schedule.getLastVisibleEntry();
                // The test needs some entries out of view, otherwise End and Home would have no
                // page to move.
                ASSERT_GT(last, 0);
                ASSERT_LT(last, 6);
                record();
                pressCentre(schedule.getScheduleEntry(1).rect);
            },
            [&] {
                record();
                pressCentre(schedule.getUpButtonRect());
            },
            [&] {
                record();
                // The button moves the selection by one entry, here from 1 to 2, and not by a
                // page.
                pressCentre(schedule.getDownButtonRect());
            },
            [&] {
                record();
                schedule.leftKeyPressed(key);
                schedule.rightKeyPressed(key);
                EXPECT_EQ(schedule.tabKeyPressed(key), 0);
                record();
                schedule.endKeyPressed(key);
                record();
                schedule.downKeyPressed(key);
                record();
                schedule.homeKeyPressed(key);
                record();
                schedule.upKeyPressed(key);
                record();
            },
        });
    // Entries per page: if entries 0 to 3 show, p is 4 and End leads to 7 - 4 = 3 as first entry,
    // giving "3-6:6".
    int p = last + 1;
    auto state = [](int first, int lastVisible, int selected) {
        return std::to_string(first) + "-" + std::to_string(lastVisible) + ":" + std::to_string(selected);
    };
    EXPECT_EQ(states,
        (std::vector<std::string> { state(0, p - 1, 0), state(0, p - 1, 1), state(0, p - 1, 1),
            state(0, p - 1, 2), state(0, p - 1, 2), state(7 - p, 6, 6), state(7 - p, 6, 6), state(0, p - 1, 0),
            state(0, p - 1, 0) }))
        << "the up button at the top does nothing; Left, Right and Tab change nothing";
    EXPECT_TRUE(schedule.hasFocus());
}

TEST_F(ScheduleTest, FreshEntriesKeepTheOldSelection)
{
    vokSchedule schedule;
    for (int i = 0; i < 7; ++i)
        schedule.addEntry(kDays[i], i);
    KeyEvent key;
    int index = -1;
    int id = -1;
    vokString name;
    int answer = -1;
    run({ &schedule }, 140,
        {
            [&] {
                schedule.endKeyPressed(key);
                // Removing the entries leaves the selected index at 6, which lies past the two new
                // ones, so the query below answers 0.
                schedule.removeAllEntries();
                schedule.addEntry(u"Monday", 1);
                schedule.addEntry(u"Tuesday", 2);
                answer = schedule.getSelectedEntry(index, name, id);
            },
        });
    EXPECT_EQ(schedule.getSelectedIndex(), 6);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(schedule.getFirstVisibleEntry(), 0) << "the page goes back to the top at the next drawing";
    EXPECT_EQ(schedule.getLastVisibleEntry(), 1);
}

}
