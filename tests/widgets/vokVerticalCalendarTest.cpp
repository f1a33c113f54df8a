/*
 * Presses and types on a vokVerticalCalendar and checks the dates it reports, stores and marks.
 * The fixture rebuilds the calendar's layout on its own: measure fills the shared coordinates, and
 * the press helpers and the pixel count work from them, so measure has to run first, in a step
 * where the calendar has its place. A fixed clock gives each calendar the same starting date, 31
 * January 2025. Reports gather in a SelectionLog as "old>new" texts, which show both the order of
 * the changes and the presses that changed nothing.
 */
#include "CalendarTestSupport.h"
#include "WidgetTestSupport.h"

#include "widgets/vokVerticalCalendar.h"

using namespace plat;

namespace {

using Texts = std::vector<std::string>;

// Where the calendar puts its header, month buttons and grid cells in a 300 x 280 widget.
class VerticalCalendarTest : public WidgetTest {
protected:
    void measure(vokVerticalCalendar& calendar)
    {
        // The month buttons are sized by the height of their text, so the font set here must match
        // the calendar's own, or every row below is aimed at wrongly.
        vokGraphics& graphics = dialog.surface.graphics;
        (void)graphics.setFont(u"Arial", 9, 1, 0, 0);
        x = calendar.getX();
        y = calendar.getY();
        buttonHeight = graphics.getTextHeight(u"MMM") + 6;
        int monthsBottom = y + 37 + 2 * buttonHeight - 1;
        gridTop = monthsBottom + 1;
        // Seven equal rows: the weekday names and six weeks, with the division rounding down. With
        // buttonHeight 20, monthsBottom is y + 76, gridTop y + 77 and cellHeight 197 / 7 = 28.
        cellHeight = (y + 273 - monthsBottom) / 7;
    }
    void press(int px, int py) { m_driver.click(point(px, py).x, point(px, py).y); }
    // Months count from 0, six to a row and 47 apart. Month 3, April, is pressed at x + 9 + 141 +
    // 23 = x + 173 in the first row. The second row starts one pixel early, as the two rows share
    // a border line.
    void pressMonth(int month)
    {
        press(x + 9 + (month % 6) * 47 + 23, y + 37 + (month < 6 ? 0 : buttonHeight - 1) + buttonHeight / 2);
    }
    // The middle of a cell. Row 0 holds the weekday names, so the weeks start at row 1; columns
    // are 40 wide and start with Sunday. Row 3, column 2 has its middle at x + 109.
    POINT cell(int row, int column) { return point(x + 9 + column * 40 + 20, gridTop + row * cellHeight + cellHeight / 2); }
    void pressCell(int row, int column) { m_driver.click(cell(row, column).x, cell(row, column).y); }
    void pressPreviousYear() { press(x + 20, y + 20); }
    void pressNextYear() { press(x + 278, y + 20); }
    // The date as the number YYYYMMDD.
    static int dateNumber(vokVerticalCalendar& calendar)
    {
        int year = 0;
        int month = 0;
        int day = 0;
        calendar.getSelectedDate(year, month, day);
        return year * 10000 + month * 100 + day;
    }

    // Pixels of the selected day's dark red in the grid.
    int darkRedPixels()
    {
        int count = 0;
        for (int py = gridTop; py < y + 273; ++py)
            for (int px = x + 9; px < x + 290; ++px)
                count += dialog.surface.pixel(px, py) == RGB(158, 0, 0) ? 1 : 0;
        return count;
    }

    // A fixture member, so the clock already stands still when a test body builds its calendar.
    ScopedClock m_clock { localDate(2025, 1, 31) };
    int x { 0 };
    int y { 0 };
    int buttonHeight { 0 };
    int gridTop { 0 };
    int cellHeight { 0 };
};

TEST_F(VerticalCalendarTest, PressesOnMonthsDaysAndArrowsChangeTheDateAndReportIt)
{
    vokVerticalCalendar calendar;
    SelectionLog log;
    calendar.setSelectionHandler(&log);
    int redAfterApril = -1;
    int redAfterDay = -1;
    run({ &calendar }, 280,
        {
            [&] {
                measure(calendar);
                pressMonth(3);
            },
            [&] {
                // April has no 31st: its 30th is marked.
                redAfterApril = darkRedPixels();
                // April 2025 starts on a Tuesday: the 15th is in week row 3, column 2.
                pressCell(3, 2);
            },
            [&] {
                // Read at the start of a new step, when the press of the step before has been
                // painted.
                redAfterDay = darkRedPixels();
                pressPreviousYear();
                pressNextYear();
                pressNextYear();
            },
            [&] {
                // April 2026 starts on a Wednesday: the first week cell, the weekday row, the
                // header between the arrows and the border hit nothing.
                pressCell(1, 0);
                pressCell(0, 3);
                press(x + 150, y + 20);
                press(x + 2, y + 150);
            },
            [&] {
                // The 10th, double-clicked: two presses.
                m_driver.doubleClick(cell(2, 5).x, cell(2, 5).y);
            },
        });
    // Seven reports: the four presses that hit nothing add none, while the second press of the
    // double click adds one although the date stays the same.
    EXPECT_EQ(log.texts(),
        (Texts { "20250131>20250430", "20250430>20250415", "20250415>20240415", "20240415>20250415",
            "20250415>20260415", "20260415>20260410", "20260410>20260410" }));
    EXPECT_EQ(log.events.front().sourceId, calendar.getId());
    EXPECT_EQ(log.events.front().secondId, calendar.getId());
    EXPECT_GT(redAfterApril, 0);
    EXPECT_GT(redAfterDay, 0);
    EXPECT_EQ(dateNumber(calendar), 20260410);
}

TEST_F(VerticalCalendarTest, TheDateNamesADayOfTheShownMonthUpToTheYear9999)
{
    vokVerticalCalendar calendar;
    SelectionLog log;
    calendar.setSelectionHandler(&log);
    MouseEvent nextYear;
    int answer = -1;
    run({ &calendar }, 280,
        {
            [&] {
                measure(calendar);
                // The chosen day stays 31 and is cut to the length of the shown month: 28 in
                // February 2025, 29 in February 2024, and 31 again in March.
                pressMonth(1);
                pressPreviousYear();
                pressMonth(2);
                pressMonth(1);
                pressNextYear();
            },
            [&] {
                calendar.requestFocus();
                // Delete empties the year, and the typed one replaces it without a report. That is
                // why the log jumps from 20250228 to 99990228.
                m_driver.pressKey(VK_DELETE);
                m_driver.typeText(u"9999");
            },
            [&] {
                pressMonth(11);
                pressNextYear();
                nextYear.x = x + 278;
                nextYear.y = y + 20;
                // The press at the limit is repeated as a direct call, because a click through the
                // driver does not hand back the answer, 0 for a press that changes nothing.
                answer = calendar.selectAt(nextYear);
            },
        });
    EXPECT_EQ(log.texts(),
        (Texts { "20250131>20250228", "20250228>20240229", "20240229>20240331", "20240331>20240229",
            "20240229>20250228", "99990228>99991231" }))
        << "the 31st kept from January is each month's last day; the year stops at 9999";
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(dateNumber(calendar), 99991231);
}

TEST_F(VerticalCalendarTest, KeysTypeTheYearWithoutEventsAndTheLeftArrowStopsAt1583)
{
    vokVerticalCalendar calendar;
    SelectionLog log;
    calendar.setSelectionHandler(&log);
    Texts dates;
    run({ &calendar }, 280,
        {
            [&] {
                measure(calendar);
                calendar.requestFocus();
                m_driver.pressKey(VK_DELETE);
            },
            [&] {
                dates.push_back(utf8(calendar.getSelectedDate()));
                // The year takes four digits: the 7 is dropped and 2025 stays. Backspace then
                // leaves 202, which the date text pads to 0202.
                m_driver.typeText(u"20257");
            },
            [&] {
                dates.push_back(utf8(calendar.getSelectedDate()));
                m_driver.pressKey(VK_BACK);
            },
            [&] {
                dates.push_back(utf8(calendar.getSelectedDate()));
                m_driver.pressKey(VK_DELETE);
                // Backspace on a year that is already empty must do no harm to the digits typed
                // next.
                m_driver.pressKey(VK_BACK);
                m_driver.typeText(u"1584");
            },
            [&] {
                // The first press goes from 1584 to 1583, the second is refused. The limit binds
                // the arrow only: the year 12 typed later is kept as 0012.
                pressPreviousYear();
                pressPreviousYear();
            },
            [&] {
                dates.push_back(utf8(calendar.getSelectedDate()));
                m_driver.pressKey(VK_DELETE);
                m_driver.typeText(u"12");
            },
        });
    EXPECT_EQ(dates, (Texts { "00000131", "20250131", "02020131", "15830131" }));
    EXPECT_EQ(utf8(calendar.getSelectedDate()), "00120131");
    EXPECT_EQ(log.texts(), (Texts { "15840131>15830131" }));
}

TEST_F(VerticalCalendarTest, BeforeTheFirstDrawNoPressHitsAnything)
{
    vokVerticalCalendar calendar;
    SelectionLog log;
    calendar.setSelectionHandler(&log);
    // The calendar was never run, so it has no layout yet. The points walk down the diagonal from
    // 0 to 294, past spots such as (21, 21), where a drawn calendar has its left arrow.
    for (int py = 0; py < 300; py += 7) {
        MouseEvent event;
        event.x = py;
        event.y = py;
        EXPECT_EQ(calendar.selectAt(event), 0);
    }
    EXPECT_TRUE(log.texts().empty());
    // The date does not wait for a draw: it comes from the clock as soon as the calendar exists.
    vokString text;
    calendar.getSelectedDate(text);
    EXPECT_EQ(utf8(text), "20250131");
}

}
