/*
 * Presses and types on a vokYearMonthCalendar and checks the months it reports and stores. The
 * layout is fixed, so the helpers aim from the calendar's position alone, with nothing to measure
 * first; they do need run to have placed it. The clock stands at March 2025, the month each test
 * starts from, and the SelectionLog lists changes as "old>new" in six digits.
 */
#include "CalendarTestSupport.h"
#include "WidgetTestSupport.h"

#include "widgets/vokYearMonthCalendar.h"

using namespace plat;

namespace {

using Texts = std::vector<std::string>;

class YearMonthCalendarTest : public WidgetTest {
protected:
    // Month buttons of a 300 x 280 widget: three columns of 91 and rows 55 apart from y + 41.
    void pressMonth(vokYearMonthCalendar& calendar, int month)
    {
        // The month counts from 0. November, month 10, is in column 1 of row 3, so its middle is
        // at x + 13 + 91 + 45 = x + 149 and y + 41 + 165 + 28 = y + 234.
        POINT p = point(calendar.getX() + 13 + (month % 3) * 91 + 45, calendar.getY() + 41 + (month / 3) * 55 + 28);
        m_driver.click(p.x, p.y);
    }
    void pressArrow(vokYearMonthCalendar& calendar, int next)
    {
        POINT p = point(calendar.getX() + (next ? 272 : 26), calendar.getY() + 26);
        m_driver.click(p.x, p.y);
    }
    // Joins the three results of getSelectedMonth, so that one comparison checks that they agree,
    // as in "202401 2024 1". The number counts from 1, unlike the month pressMonth takes.
    std::string month(vokYearMonthCalendar& calendar)
    {
        vokString text;
        int year = 0;
        int monthNumber = 0;
        calendar.getSelectedMonth(text, year, monthNumber);
        return utf8(text) + " " + std::to_string(year) + " " + std::to_string(monthNumber);
    }

    ScopedClock m_clock { localDate(2025, 3, 15) };
};

TEST_F(YearMonthCalendarTest, PressesOnMonthsAndArrowsReportTheOldAndNewMonth)
{
    vokYearMonthCalendar calendar;
    SelectionLog log;
    calendar.setSelectionHandler(&log);
    run({ &calendar }, 280,
        {
            [&] {
                // March is already selected, and the press is still reported, as "202503>202503".
                pressMonth(calendar, 2);
                pressMonth(calendar, 10);
                pressArrow(calendar, 1);
                pressArrow(calendar, 0);
                pressArrow(calendar, 0);
            },
            [&] {
                // The middle of the January button, the point pressMonth would use for month 0.
                // Its two presses give two reports, the second with the same month on both sides.
                POINT p = point(calendar.getX() + 13 + 45, calendar.getY() + 41 + 28);
                m_driver.doubleClick(p.x, p.y);
            },
            [&] {
                // Between the arrows and on the border nothing is hit.
                m_driver.click(point(calendar.getX() + 150, calendar.getY() + 26).x,
                    point(calendar.getX() + 150, calendar.getY() + 26).y);
                m_driver.click(point(calendar.getX() + 3, calendar.getY() + 150).x,
                    point(calendar.getX() + 3, calendar.getY() + 150).y);
            },
        });
    EXPECT_EQ(log.texts(),
        (Texts { "202503>202503", "202503>202511", "202511>202611", "202611>202511", "202511>202411",
            "202411>202401", "202401>202401" }));
    EXPECT_EQ(log.events.front().sourceId, calendar.getId());
    EXPECT_EQ(log.events.front().secondId, calendar.getId());
    EXPECT_EQ(month(calendar), "202401 2024 1");
}

TEST_F(YearMonthCalendarTest, KeysTypeTheYearAndTheArrowsStopAt1583And9999)
{
    vokYearMonthCalendar calendar;
    SelectionLog log;
    calendar.setSelectionHandler(&log);
    Texts months;
    run({ &calendar }, 280,
        {
            [&] {
                calendar.requestFocus();
                m_driver.pressKey(VK_DELETE);
            },
            [&] {
                months.push_back(month(calendar));
                // The fifth digit is dropped, so the year is 1584. The arrow then reaches 1583,
                // and its second press is refused without a report.
                m_driver.typeText(u"15845");
            },
            [&] {
                months.push_back(month(calendar));
                pressArrow(calendar, 0);
                pressArrow(calendar, 0);
            },
            [&] {
                months.push_back(month(calendar));
                // Typing may go below the arrow's limit: 1583 becomes 158, shown as 0158 in the
                // text and as 158 in the number.
                m_driver.pressKey(VK_BACK);
            },
            [&] {
                months.push_back(month(calendar));
                m_driver.pressKey(VK_DELETE);
                m_driver.typeText(u"9998");
                pressArrow(calendar, 1);
                pressArrow(calendar, 1);
            },
            [&] { months.push_back(month(calendar)); },
        });
    EXPECT_EQ(months,
        (Texts { "000003 0 3", "158403 1584 3", "158303 1583 3", "015803 158 3", "999903 9999 3" }));
    // Only the two arrow presses that moved the year are here; typed years appear just as the old
    // value of the next report.
    EXPECT_EQ(log.texts(), (Texts { "158403>158303", "999803>999903" })) << "a month text keeps six digits";
}

TEST_F(YearMonthCalendarTest, BeforeTheFirstDrawNoPressHitsAnything)
{
    vokYearMonthCalendar calendar;
    // Without run the calendar has no layout, so handlePress must answer 0 at each point of the
    // diagonal, also where a drawn one has its arrow and months.
    for (int p = 0; p < 300; p += 7) {
        MouseEvent event;
        event.x = p;
        event.y = p;
        EXPECT_EQ(calendar.handlePress(event), 0);
    }
}

}
