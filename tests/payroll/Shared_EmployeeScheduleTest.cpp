/*
 * Tests the weekly schedule screen from the text of a single day up to the stored rows. A day is a
 * string of 96 characters, Y for a working quarter hour and N otherwise, and a week is seven of
 * them from Monday. The first tests check the span functions directly; the others open the screen
 * through runDialog with a list of steps that run while the dialog is open. They then compare the
 * week shown, the rows stored and the message boxes seen.
 */
#include "payroll/Shared_EmployeeSchedule.h"

#include "framework/Event.h"
#include "payroll/Shared_ScheduleHours.h"
#include "support/SetupScreenSupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace setup_test;

namespace {

constexpr int kMonday = 0;
constexpr int kTuesday = 1;
constexpr int kWednesday = 2;
constexpr int kSunday = 6;

// 24 hours of four quarters; position 0 is midnight.
const std::string kEmptyDay(96, 'N');

// Takes exactly HH:MM, since the digits are read at fixed positions: 09:30 gives 9 * 4 + 2 = 38.
// Minutes between quarters are rounded down.
int quarterOf(const char* time)
{
    return ((time[0] - '0') * 10 + (time[1] - '0')) * 4 + ((time[3] - '0') * 10 + (time[4] - '0')) / 15;
}

// A day working the spans "HH:MM"-"HH:MM", each end excluded.
std::string day(std::initializer_list<std::pair<const char*, const char*>> spans)
{
    // 09:00 to 17:00 sets positions 36 to 67; 68 is the excluded end. Overlapping spans merge, and
    // an end at or before its start marks nothing.
    std::string text = kEmptyDay;
    for (auto [from, to] : spans)
        for (int quarter = quarterOf(from); quarter < quarterOf(to); ++quarter)
            text[static_cast<std::size_t>(quarter)] = 'Y';
    return text;
}

using Week = std::vector<std::string>;

// Days left out are full texts of N, so week({}) is seven free days and differs from a Week with
// no entries. An index must be 0 to 6, as nothing checks it.
Week week(std::initializer_list<std::pair<int, std::string>> days)
{
    Week out(7, kEmptyDay);
    for (const auto& [index, text] : days)
        out[static_cast<std::size_t>(index)] = text;
    return out;
}

// A shift is an unbroken run of Y. If the new span shares a quarter hour with one, the whole run
// goes: setting 10:00 to 10:15 inside 08:00 to 12:00 leaves only that quarter. Merely touching is
// not sharing, so 06:00 to 09:00 survives a span from 09:00. The two then form one run, which a
// later overlapping span would replace as a whole.
TEST(EmployeeScheduleSpans, ASpanReplacesTheShiftsItTouchesAndKeepsTheOthers)
{
    struct Case {
        const char* name;
        std::string before;
        const char* from;
        const char* to;
        std::string after;
    };
    const Case cases[] = {
        { "an empty day", kEmptyDay, "09:00", "17:00", day({ { "09:00", "17:00" } }) },
        { "a shift holding the start goes", day({ { "08:00", "10:00" } }), "09:00", "17:00", day({ { "09:00", "17:00" } }) },
        { "a shift holding the end goes", day({ { "16:00", "20:00" } }), "09:00", "17:00", day({ { "09:00", "17:00" } }) },
        { "a shift around the span goes", day({ { "08:00", "17:00" } }), "12:00", "13:00", day({ { "12:00", "13:00" } }) },
        { "a shift elsewhere stays", day({ { "08:00", "12:00" } }), "18:00", "20:00",
            day({ { "08:00", "12:00" }, { "18:00", "20:00" } }) },
        { "shifts inside merge", day({ { "09:00", "10:00" }, { "13:00", "14:00" } }), "08:00", "17:00",
            day({ { "08:00", "17:00" } }) },
        { "a shift ending where the span starts stays", day({ { "06:00", "09:00" } }), "09:00", "12:00",
            day({ { "06:00", "12:00" } }) },
        { "two quarter hours", kEmptyDay, "09:00", "09:30", day({ { "09:00", "09:30" } }) },
        { "one quarter hour", kEmptyDay, "09:00", "09:15", day({ { "09:00", "09:15" } }) },
        { "one quarter hour inside a shift replaces all of it", day({ { "08:00", "12:00" } }), "10:00", "10:15",
            day({ { "10:00", "10:15" } }) },
        { "up to the last time offered", day({ { "23:00", "23:45" } }), "22:00", "23:45", day({ { "22:00", "23:45" } }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int first = -1;
        int last = -1;
        // The quarter numbers are split back into hours and minutes, 38 becoming 9 and 30, because
        // scheduleSpan takes those.
        ASSERT_TRUE(scheduleSpan(quarterOf(c.from) / 4, quarterOf(c.from) % 4 * 15, quarterOf(c.to) / 4,
            quarterOf(c.to) % 4 * 15, first, last));
        std::string text = c.before;
        markScheduleSpan(text, first, last);
        EXPECT_EQ(text, c.after);
    }

    // Spans that hold no quarter hour of the day change nothing.
    struct Empty {
        int startHour, startMinute, endHour, endMinute;
    };
    for (Empty e : { Empty { 0, 0, 0, 0 }, Empty { 10, 0, 9, 0 }, Empty { 9, 15, 9, 15 }, Empty { 23, 0, 24, 15 } }) {
        SCOPED_TRACE(testing::Message() << e.startHour << ":" << e.startMinute << "-" << e.endHour << ":" << e.endMinute);
        int first = 0;
        int last = 0;
        EXPECT_FALSE(scheduleSpan(e.startHour, e.startMinute, e.endHour, e.endMinute, first, last));
    }
    std::string text = day({ { "08:00", "12:00" } });
    // Bad positions must leave the text alone: -1 lies before the first quarter, 96 is one past
    // the last, and 40 to 39 runs backwards.
    for (auto [first, last] : { std::pair { -1, 3 }, std::pair { 90, 96 }, std::pair { 40, 39 } }) {
        markScheduleSpan(text, first, last);
        EXPECT_EQ(text, day({ { "08:00", "12:00" } }));
    }
}

// Reading brings a stored text to the fixed length: a short one is filled with N, a long one is
// cut. Small y counts as Y and other characters become N in their own place, so yX Y1 begins YNNYN
// and later quarters do not shift.
TEST(EmployeeScheduleSpans, StoredDayTextsAreReadAsAtMost96QuarterHours)
{
    struct Case {
        const char* name;
        vokString stored;
        std::string shown;
    };
    const Case cases[] = {
        { "empty", u"", kEmptyDay },
        { "short", u"YYN", "YY" + std::string(94, 'N') },
        { "lower case and other characters", u"yX Y1", "YNNYN" + std::string(91, 'N') },
        { "too long", vokString::fromUtf8(std::string(120, 'Y')), std::string(96, 'Y') },
        { "a full day", vokString::fromUtf8(day({ { "09:00", "17:00" } })), day({ { "09:00", "17:00" } }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scheduleDayText(c.stored), c.shown);
    }
}

class Shared_EmployeeScheduleTest : public SetupScreenTest {
protected:
    void SetUp() override
    {
        SetupScreenTest::SetUp();
        // A skip or a fatal failure in the base only returns from that method, so it must be
        // checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char16_t* table : { u"employee", u"employee_schedule", u"generalsetup" })
            clearTable(table);
        // Sam and Lee are stored without an isActive value and count as active; the N of employee
        // 8 keeps it off the list.
        addRow(u"employee",
            { { u"identityemployeeno", u"7" }, { u"firstname", u"Sam" }, { u"lastname", u"Stone" }, { u"workposition", u"Clerk" } });
        addRow(u"employee", { { u"identityemployeeno", u"8" }, { u"firstname", u"Gone" }, { u"lastname", u"Away" }, { u"isActive", u"N" } });
        addRow(u"employee", { { u"identityemployeeno", u"9" }, { u"firstname", u"Lee" }, { u"lastname", u"Park" } });
    }

    // Days not named get no value from here. The vector is taken by value, so adding the employee
    // number leaves the caller's list as it was.
    void storeWeek(const char16_t* number, std::vector<std::pair<const char16_t*, vokString>> days)
    {
        days.insert(days.begin(), { u"identityemployeeno", number });
        addRow(u"employee_schedule", days);
    }
    // The stored weeks by employee number, with the description last.
    std::map<std::string, Week> stored()
    {
        // The number becomes the key, so a stored week holds eight entries: seven days, then the
        // description.
        std::map<std::string, Week> out;
        for (auto& row : rows(u"employee_schedule",
                 { u"identityemployeeno", u"monhours", u"tuehours", u"wedhours", u"thuhours", u"frihours", u"sathours",
                     u"sunhours", u"description" }))
            out[row[0]] = Week(row.begin() + 1, row.end());
        return out;
    }
    // Adds the eighth entry, so that a seven-day week can be compared with one from stored().
    static Week withDescription(Week days)
    {
        days.push_back("");
        return days;
    }
    static Week shown(Shared_EmployeeSchedule& screen)
    {
        Week out;
        vokSchedule& view = screen.getWeekView();
        int count = 0;
        (void)view.getEntryCount(count);
        for (int index = 0; index < count; ++index) {
            const auto& slots = view.getScheduleEntry(index).slots;
            out.emplace_back(slots.begin(), slots.end());
        }
        return out;
    }
    static std::vector<std::string> listed(Shared_EmployeeSchedule& screen)
    {
        std::vector<std::string> out;
        for (int row = 0; row < screen.getGrid().getRowCount(); ++row) {
            vokString name;
            (void)screen.getGrid().getCellValue(row, u"firstname", name);
            out.push_back(name.toUtf8());
        }
        return out;
    }
    // Seven steps up reach Monday from any day, given that up has no effect there; index steps
    // down then lead to the wanted day. The final check catches a view that moves differently.
    static void selectDay(Shared_EmployeeSchedule& screen, int index)
    {
        KeyEvent key;
        for (int step = 0; step < 7; ++step)
            screen.getWeekView().upKeyPressed(key);
        for (int step = 0; step < index; ++step)
            screen.getWeekView().downKeyPressed(key);
        ASSERT_EQ(screen.getWeekView().getSelectedIndex(), index);
    }
    // Finding the row also selects it, and the screen then loads that employee's week.
    static void selectEmployee(Shared_EmployeeSchedule& screen, const char16_t* firstName)
    {
        ASSERT_EQ(screen.getGrid().findRow(u"firstname", firstName, 1), 1);
    }
    // Steps that press Set Schedule and choose the times in the chooser (null: Cancel).
    std::vector<std::function<void()>> setSpan(Shared_EmployeeSchedule& screen, const char16_t* from, const char16_t* to)
    {
        // The press and the choice are separate steps because the chooser exists only once the
        // button has fired. The steps run later, so the screen is held by reference and must
        // outlive them.
        return { [&screen] { screen.getSetButton().fireAction(); },
            [from, to] {
                Shared_ScheduleHours* chooser = openDialog<Shared_ScheduleHours>();
                ASSERT_NE(chooser, nullptr) << "no time chooser is open";
                if (!from) {
                    chooser->getCancelButton().fireAction();
                    return;
                }
                // The times are picked by their text, so they must be among those offered;
                // otherwise the step stops before OK is pressed.
                ASSERT_EQ(chooser->getStartTimes().selectText(from), 1);
                ASSERT_EQ(chooser->getEndTimes().selectText(to), 1);
                chooser->getOkButton().fireAction();
            } };
    }
    // Builds one flat list, so that groups from setSpan can be mixed with single steps. Nothing
    // runs until runDialog gets the list.
    static std::vector<std::function<void()>> then(
        std::vector<std::function<void()>> steps, std::initializer_list<std::vector<std::function<void()>>> more)
    {
        for (const auto& part : more)
            steps.insert(steps.end(), part.begin(), part.end());
        return steps;
    }
};

// Sam has no row at first, so the first span must add one and later ones update it. On Tuesday
// 09:00 to 17:00 replaces the overlapping 08:00 to 10:00; on Sunday the two separate spans both
// stay, and the cancelled chooser changes nothing.
TEST_P(Shared_EmployeeScheduleTest, SettingSpansAddsTheRowAndStoresEveryDayAs96QuarterHours)
{
    Shared_EmployeeSchedule screen;
    runDialog(screen,
        then({ [&] {
            EXPECT_EQ(utf8(screen.getTitle()), "LBL_Employee_Schedule");
            EXPECT_EQ(listed(screen), (std::vector<std::string> { "Sam", "Lee" })) << "inactive employees are not listed";
            EXPECT_EQ(utf8(screen.getWeekTitle()), "Schedule of employee: Sam Stone");
            EXPECT_EQ(shown(screen), week({})) << "no row: an empty week";
            EXPECT_EQ(utf8(screen.getWeekView().getScheduleEntry(5).name), "saturday");
            EXPECT_EQ(screen.getWeekView().getScheduleEntry(0).id, 7);
            // Spans go to the selected day. Two follow this selection, so a save must keep it on
            // Tuesday.
            selectDay(screen, kTuesday);
        } },
            { setSpan(screen, u"08:00", u"10:00"), setSpan(screen, u"09:00", u"17:00"),
                { [&] { selectDay(screen, kSunday); } }, setSpan(screen, u"18:00", u"19:00"),
                setSpan(screen, u"06:00", u"07:00"), setSpan(screen, nullptr, nullptr),
                { [&] {
                    EXPECT_EQ(shown(screen),
                        week({ { kTuesday, day({ { "09:00", "17:00" } }) },
                            { kSunday, day({ { "06:00", "07:00" }, { "18:00", "19:00" } }) } }));
                } } }));
    const Week expected = withDescription(week(
        { { kTuesday, day({ { "09:00", "17:00" } }) }, { kSunday, day({ { "06:00", "07:00" }, { "18:00", "19:00" } }) } }));
    // Comparing the whole map also proves that Lee got no row and that the untouched days were
    // stored as 96 times N.
    EXPECT_EQ(stored(), (std::map<std::string, Week> { { "7", expected } }));
    EXPECT_EQ(boxes(), std::vector<std::string> {});

    // The stored texts read back as they were written, after a new start too.
    ASSERT_TRUE(m_database->reopen());
    Shared_EmployeeSchedule again;
    Week seen;
    runDialog(again, { [&] { seen = shown(again); } });
    EXPECT_EQ(withDescription(seen), expected);
}

TEST_P(Shared_EmployeeScheduleTest, SwitchingEmployeesShowsEachOnesWeekAndWritesOnlyItsRow)
{
    const std::string samMonday = day({ { "08:00", "12:00" } });
    const std::string leeWednesday = day({ { "14:00", "22:00" } });
    storeWeek(u"7", { { u"monhours", vokString::fromUtf8(samMonday) } });
    storeWeek(u"9", { { u"wedhours", vokString::fromUtf8(leeWednesday) } });
    Shared_EmployeeSchedule screen;
    std::vector<std::string> titles;
    std::vector<Week> weeks;
    auto note = [&] {
        titles.push_back(utf8(screen.getWeekTitle()));
        weeks.push_back(shown(screen));
    };
    runDialog(screen,
        then({ [&] {
            note();
            selectEmployee(screen, u"Lee");
            note();
            EXPECT_EQ(screen.getWeekView().getScheduleEntry(6).id, 9);
            // Monday is free for Lee but taken for Sam, so a span written to the wrong row would
            // show.
            selectDay(screen, kMonday);
        } },
            { setSpan(screen, u"07:00", u"09:00"), { [&] {
                 note();
                 selectEmployee(screen, u"Sam");
                 note();
             } } }));
    EXPECT_EQ(titles, (std::vector<std::string> { "Schedule of employee: Sam Stone", "Schedule of employee: Lee Park", "Schedule of employee: Lee Park", "Schedule of employee: Sam Stone" }));
    const Week lee = week({ { kMonday, day({ { "07:00", "09:00" } }) }, { kWednesday, leeWednesday } });
    EXPECT_EQ(weeks, (std::vector<Week> { week({ { kMonday, samMonday } }), week({ { kWednesday, leeWednesday } }), lee, week({ { kMonday, samMonday } }) }));
    auto rows = stored();
    // Counted before the lookups, because operator[] would add a missing employee.
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows["9"], withDescription(lee));
    EXPECT_EQ(rows["7"][kMonday], samMonday) << "the other employee's row is left alone";
}

TEST_P(Shared_EmployeeScheduleTest, DeleteScheduleClearsTheDayAfterYesAndKeepsTheOthers)
{
    const std::string monday = day({ { "08:00", "12:00" } });
    const std::string wednesday = day({ { "13:00", "17:00" } });
    storeWeek(u"7", { { u"monhours", vokString::fromUtf8(monday) }, { u"wedhours", vokString::fromUtf8(wednesday) } });
    // Answers are used in the order pushed: No for the first press, Yes for the second.
    m_boxes.pushAnswer(plat::IDNO);
    m_boxes.pushAnswer(plat::IDYES);
    Shared_EmployeeSchedule screen;
    Week afterNo;
    runDialog(screen, { [&] {
        selectDay(screen, kWednesday);
        screen.getDeleteButton().fireAction();
        afterNo = shown(screen);
        EXPECT_EQ(stored()["7"][kWednesday], wednesday);
        screen.getDeleteButton().fireAction();
    } });
    EXPECT_EQ(afterNo, week({ { kMonday, monday }, { kWednesday, wednesday } }));
    EXPECT_EQ(stored()["7"], withDescription(week({ { kMonday, monday } })));
    const std::string asked = "Confirm Deletion: Are you sure you want to delete the selected day schedule?";
    EXPECT_EQ(boxes(), (std::vector<std::string> { asked, asked }));
}

TEST_P(Shared_EmployeeScheduleTest, AFailedWriteShowsTheDatabaseErrorAndTheStoredWeek)
{
    const std::string monday = day({ { "08:00", "12:00" } });
    storeWeek(u"7", { { u"monhours", vokString::fromUtf8(monday) } });
    // Meant for the deletion; setting a span asks nothing.
    m_boxes.pushAnswer(plat::IDYES);
    Shared_EmployeeSchedule screen;
    std::vector<Week> weeks;
    runDialog(screen,
        then({ [&] {
            // Set inside the first step, when the screen has already read the week, so the refused
            // writes are the screen's own.
            m_fault.emplace(*m_database, "employee_schedule");
            selectDay(screen, kMonday);
        } },
            { setSpan(screen, u"13:00", u"15:00"), { [&] {
                 weeks.push_back(shown(screen));
                 screen.getDeleteButton().fireAction();
                 weeks.push_back(shown(screen));
                 // Lifted before the last span, which must then succeed on the same screen and
                 // keep the old shift beside the new one.
                 m_fault.reset();
             } },
                setSpan(screen, u"13:00", u"15:00"), { [&] { weeks.push_back(shown(screen)); } } }));
    const Week before = week({ { kMonday, monday } });
    const Week after = week({ { kMonday, day({ { "08:00", "12:00" }, { "13:00", "15:00" } }) } });
    EXPECT_EQ(weeks, (std::vector<Week> { before, before, after }));
    EXPECT_EQ(stored()["7"], withDescription(after));
    std::vector<std::string> seen = boxes();
    ASSERT_EQ(seen.size(), 3u);
    const std::string failed = "Save error: Error saving the selected employee schedule.\n\n";
    EXPECT_EQ(seen[0].substr(0, failed.size()), failed) << seen[0];
    EXPECT_GT(seen[0].size(), failed.size()) << "the database's error is shown";
    EXPECT_EQ(seen[1], "Confirm Deletion: Are you sure you want to delete the selected day schedule?");
    EXPECT_EQ(seen[2].substr(0, failed.size()), failed) << seen[2];
}

TEST_P(Shared_EmployeeScheduleTest, AWeekThatCannotBeReadIsShownEmptyWithTheErrorAndCannotBeWrittenOver)
{
    const std::string monday = day({ { "08:00", "12:00" } });
    storeWeek(u"9", { { u"monhours", vokString::fromUtf8(monday) } });
    // The file engine holds its tables once read, so only the server's table can be taken away.
    if (GetParam() == Engine::File)
        GTEST_SKIP() << "a read of the file engine cannot be made to fail here";
    auto breakReads = [&] { (void)m_database->query("ALTER TABLE employee_schedule RENAME TO employee_schedule_away"); };
    auto mendReads = [&] { (void)m_database->query("ALTER TABLE employee_schedule_away RENAME TO employee_schedule"); };
    Shared_EmployeeSchedule screen;
    Week unread;
    // Starts as true so that the check fails if the steps never ran.
    bool editable = true;
    Week mended;
    runDialog(screen, { [&] {
        breakReads();
        selectEmployee(screen, u"Lee");
        unread = shown(screen);
        // Both buttons must be off, because a save stores all seven days and would replace the
        // unread week with the empty one shown.
        editable = screen.getSetButton().isEnabled() || screen.getDeleteButton().isEnabled();
        mendReads();
        // The way back to Lee goes over Sam, so the selection changes and the week is read again.
        selectEmployee(screen, u"Sam");
        selectEmployee(screen, u"Lee");
        mended = shown(screen);
        EXPECT_TRUE(screen.getSetButton().isEnabled());
        EXPECT_TRUE(screen.getDeleteButton().isEnabled());
    } });
    EXPECT_EQ(unread, week({}));
    EXPECT_FALSE(editable) << "an unread week must not be written over";
    EXPECT_EQ(mended, week({ { kMonday, monday } }));
    std::vector<std::string> seen = boxes();
    // The server's back end shows its own box before the screen's.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().rfind("Database Error: The schedule of the selected employee could not be read.\n\n", 0), 0u)
        << testing::PrintToString(seen);
    EXPECT_GT(seen.back().size(), std::string("Database Error: The schedule of the selected employee could not be read.\n\n").size())
        << "the database's error is shown";
    EXPECT_EQ(stored()["9"][kMonday], monday);
}

TEST_P(Shared_EmployeeScheduleTest, DamagedStoredTextsShowWhatIsValidAndAreWrittenBackWhole)
{
    storeWeek(u"7",
        { { u"monhours", u"YYYY" }, { u"tuehours", u"xxYYyy??" }, { u"wedhours", vokString::fromUtf8(std::string(96, 'Y')) },
            { u"thuhours", u"" } });
    Shared_EmployeeSchedule screen;
    Week seen;
    runDialog(screen, then({ [&] {
        seen = shown(screen);
        selectDay(screen, kSunday);
    } },
                          { setSpan(screen, u"10:00", u"11:00") }));
    const Week expected = week({ { kMonday, "YYYY" + std::string(92, 'N') }, { kTuesday, "NNYYYY" + std::string(90, 'N') },
        { kWednesday, std::string(96, 'Y') } });
    EXPECT_EQ(seen, expected);
    Week written = expected;
    written[kSunday] = day({ { "10:00", "11:00" } });
    EXPECT_EQ(stored()["7"], withDescription(written));
    EXPECT_EQ(boxes(), std::vector<std::string> {});
}

TEST_P(Shared_EmployeeScheduleTest, WithoutAnActiveEmployeeThereIsNoDayToChange)
{
    // SetUp has already added active employees, so the table is emptied again and left with only
    // an inactive one.
    clearTable(u"employee");
    addRow(u"employee", { { u"identityemployeeno", u"8" }, { u"firstname", u"Gone" }, { u"lastname", u"Away" }, { u"isActive", u"N" } });
    Shared_EmployeeSchedule screen;
    runDialog(screen, { [&] {
        EXPECT_EQ(listed(screen), std::vector<std::string> {});
        // No entries at all, unlike the seven free days of an employee without a row.
        EXPECT_EQ(shown(screen), Week {});
        EXPECT_EQ(utf8(screen.getWeekTitle()), "LBL_Selected_Employee_Schedule");
        // Either press shows its box and goes no further: no chooser opens and no row is added,
        // and Done still closes the screen.
        screen.getSetButton().fireAction();
        screen.getDeleteButton().fireAction();
        EXPECT_EQ(openDialog<Shared_ScheduleHours>(), nullptr);
        screen.getDoneButton().fireAction();
    } });
    EXPECT_TRUE(screen.isClosed());
    EXPECT_EQ(boxes(), (std::vector<std::string> { "No day is selected: Please select a day", "No day is selected: Please select a day" }));
    EXPECT_EQ(stored(), (std::map<std::string, Week> {}));
}

INSTANTIATE_TEST_SUITE_P(Engines, Shared_EmployeeScheduleTest, testing::ValuesIn(allEngines()), engineName);

}
