#include "CalendarTestSupport.h"
#include "WidgetTestSupport.h"

#include "widgets/vokHorizontalCalendar.h"

using namespace plat;

namespace {

using Texts = std::vector<std::string>;

// Where the calendar puts its month buttons and day cells in a 300 x 120 widget.
class HorizontalCalendarTest : public WidgetTest {
protected:
    void measure(vokHorizontalCalendar& calendar)
    {
        vokGraphics& graphics = dialog.surface.graphics;
        (void)graphics.setFont(u"Arial", 8, 1, 0, 0);
        int areaX = calendar.getX() + 10;
        int areaWidth = 280;
        lineHeight = graphics.getTextHeight(u"M") + 6;
        int labelWidth = graphics.getTextWidth(u" Year: ") + 6;
        int yearWidth = graphics.getTextWidth(u" 9999 ") + 6;
        monthWidth = (areaWidth - yearWidth - labelWidth) / 12;
        yearLineTop = calendar.getY() + 15;
        firstMonthX = areaX + 5 + areaWidth - 10 - 1 - 12 * monthWidth;
        dayWidth = (areaWidth - 10) / 21;
        firstDayX = areaX + ((areaWidth - 10) - 21 * dayWidth) / 2;
    }
    void pressMonth(int month)
    {
        POINT p = point(firstMonthX + month * monthWidth + monthWidth / 2, yearLineTop + lineHeight / 2);
        m_driver.click(p.x, p.y);
    }
    POINT dayCell(int index)
    {
        int line = index / 21;
        return point(firstDayX + (index % 21) * dayWidth + dayWidth / 2,
            yearLineTop + (2 + line) * (lineHeight + 2) + lineHeight / 2);
    }
    void pressDay(int index) { m_driver.click(dayCell(index).x, dayCell(index).y); }
    static std::string dateOf(vokHorizontalCalendar& calendar)
    {
        vokString text;
        (void)calendar.getSelectedDate(text);
        return utf8(text);
    }

    ScopedClock m_clock { localDate(2025, 1, 31) };
    int lineHeight { 0 };
    int monthWidth { 0 };
    int yearLineTop { 0 };
    int firstMonthX { 0 };
    int dayWidth { 0 };
    int firstDayX { 0 };
};

TEST_F(HorizontalCalendarTest, MonthsAndDaysFollowTheFirstWeekdayOfTheShownMonth)
{
    vokHorizontalCalendar calendar;
    SelectionLog log;
    calendar.setSelectionHandler(&log);
    run({ &calendar }, 120,
        {
            [&] {
                measure(calendar);
                pressMonth(3);
            },
            [&] {
                // April 2025 starts on a Tuesday: cell 16 holds the 15th.
                pressDay(16);
                pressMonth(2);
            },
            [&] {
                // March 2025 starts on a Saturday: the 31st is cell 36, cell 37 stays empty.
                pressDay(37);
                pressDay(36);
            },
            [&] {
                // A double click acts only as its first press.
                m_driver.doubleClick(dayCell(10).x, dayCell(10).y);
            },
            [&] {
                // December 2024 starts on a Sunday: the 31st is cell 30, cell 31 stays empty.
                calendar.requestFocus();
                m_driver.pressKey(VK_DELETE);
                m_driver.typeText(u"2024");
                pressMonth(11);
            },
            [&] {
                pressDay(31);
                pressDay(30);
            },
        });
    EXPECT_EQ(log.texts(),
        (Texts { "20250131>20250430", "20250430>20250415", "20250415>20250315", "20250315>20250331",
            "20250331>20250305", "20240305>20241205", "20241205>20241231" }));
    ASSERT_FALSE(log.events.empty());
    EXPECT_EQ(log.events[0].sourceId, calendar.getId());
    EXPECT_EQ(log.events[0].secondId, calendar.getId());
    vokString text;
    EXPECT_EQ(calendar.getSelectedDate(text), 1);
    EXPECT_EQ(utf8(text), "20241231");
}

TEST_F(HorizontalCalendarTest, TheDateNamesADayOfTheShownMonth)
{
    vokHorizontalCalendar calendar;
    SelectionLog log;
    calendar.setSelectionHandler(&log);
    Texts dates;
    auto date = [&] { dates.push_back(dateOf(calendar)); };
    run({ &calendar }, 120,
        {
            [&] {
                measure(calendar);
                pressMonth(1);
            },
            [&] {
                calendar.requestFocus();
                m_driver.pressKey(VK_DELETE);
                m_driver.typeText(u"2024");
            },
            [&] {
                date();
                pressMonth(2);
            },
            [&] {
                date();
                pressMonth(8);
            },
        });
    EXPECT_EQ(log.texts(), (Texts { "20250131>20250228", "20240229>20240331", "20240331>20240930" }))
        << "the 31st kept from January is each month's last day";
    EXPECT_EQ(dates, (Texts { "20240229", "20240331" }));
}

TEST_F(HorizontalCalendarTest, KeysTypeTheYearWithoutEvents)
{
    vokHorizontalCalendar calendar;
    SelectionLog log;
    calendar.setSelectionHandler(&log);
    Texts dates;
    auto date = [&] { dates.push_back(dateOf(calendar)); };
    run({ &calendar }, 120,
        {
            [&] {
                calendar.requestFocus();
                m_driver.pressKey(VK_DELETE);
            },
            [&] {
                date();
                m_driver.typeText(u"19995");
            },
            [&] {
                date();
                m_driver.pressKey(VK_BACK);
            },
            [&] { date(); },
        });
    EXPECT_EQ(dates, (Texts { "00000131", "19990131", "01990131" }));
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(HorizontalCalendarTest, BeforeTheFirstDrawNoPressHitsAnything)
{
    vokHorizontalCalendar calendar;
    SelectionLog log;
    calendar.setSelectionHandler(&log);
    for (int p = 0; p < 300; p += 7) {
        MouseEvent event;
        event.x = p;
        event.y = p / 3;
        calendar.mousePressed(event);
    }
    EXPECT_TRUE(log.texts().empty());
}

}
