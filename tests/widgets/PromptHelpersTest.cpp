#include "CalendarTestSupport.h"
#include "DialogTestSupport.h"

#include "widgets/PromptHelpers.h"
#include "widgets/vokButton.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextArea.h"
#include "widgets/vokTextField.h"
#include "widgets/vokVerticalCalendar.h"

using namespace plat;

namespace {

class PromptHelpersTest : public StockDialogTest {
protected:
    void typeInto(int field, const std::u16string& text)
    {
        clickAt(find<vokTextField>(field), 5, 5);
        m_driver.typeText(text);
    }
    std::string labelText(int index)
    {
        vokLabel* label = find<vokLabel>(index);
        return label ? utf8(label->getText()) : "none";
    }

    ScopedClock m_clock { localDate(2025, 3, 15) };
};

TEST_F(PromptHelpersTest, StringsAreTypedUnderTheirPromptsAndCopiedBackOnlyAfterOk)
{
    vokString first = u"one";
    vokString second = u"two";
    std::vector<std::string> labels;
    m_driver.whenIdle([&] {
        labels = { labelText(0), labelText(1), caption() };
        typeInto(1, u"x");
    });
    m_driver.whenIdle([&] { m_driver.pressKey(VK_RETURN); });
    EXPECT_EQ(promptForTwoStrings(nullptr, u"LBL_First_Name", first, u"Last name", second, u"LBL_Customer"), 1);
    EXPECT_EQ(labels, (std::vector<std::string> { "LBL_First_Name", "Last name", "Customer" }));
    EXPECT_EQ(utf8(first), "one");
    EXPECT_EQ(utf8(second), "Xtwo");

    m_driver.whenIdle([&] { typeInto(0, u"a"); });
    m_driver.whenIdle([&] { m_driver.pressKey(VK_ESCAPE); });
    EXPECT_EQ(promptForTwoStrings(nullptr, u"A", first, u"B", second, u""), 0);
    EXPECT_EQ(utf8(first), "one");

    vokString third = u"3";
    m_driver.whenIdle([&] {
        labels = { labelText(0), labelText(1), labelText(2) };
        typeInto(2, u"z");
        clickAt(find<vokButton>(0), 5, 5);
    });
    EXPECT_EQ(promptForThreeStrings(nullptr, u"P1", first, u"P2", second, u"P3", third, u""), 1);
    EXPECT_EQ(labels, (std::vector<std::string> { "P1", "P2", "P3" }));
    EXPECT_EQ(utf8(third), "Z3");
}

TEST_F(PromptHelpersTest, APasswordIsShownAsStarsAndReturnedAsTyped)
{
    vokString value;
    int password = 1;
    std::vector<char16_t> shown;
    m_driver.whenIdle([&] { typeInto(0, u"ab1"); });
    m_driver.whenIdle([&] {
        vokTextField* field = find<vokTextField>();
        drawing_test::Surface typed(200, 24);
        drawing_test::Surface stars(200, 24);
        vokTextField starField;
        starField.setText(u"***");
        vokRect rect(0, 0, 200, 24);
        theApplication.setFocusedComponentId(-1);
        field->draw(&typed.graphics, &rect);
        starField.draw(&stars.graphics, &rect);
        EXPECT_EQ(typed.picture(), stars.picture());
        m_driver.pressKey(VK_RETURN);
    });
    EXPECT_EQ(promptForString(nullptr, u"LBL_Password", value, password, u""), 1);
    EXPECT_EQ(utf8(value), "AB1");
}

TEST_F(PromptHelpersTest, NumbersOutsideTheRangeWarnAndKeepTheDialogOpen)
{
    vokString value;
    std::string range;
    m_driver.whenIdle([&] {
        range = labelText(1);
        typeInto(0, u"0");
        m_driver.pressKey(VK_RETURN);
    });
    m_driver.whenIdle([&] {
        ASSERT_EQ(m_boxes.asked().size(), 1u);
        EXPECT_EQ(m_boxes.asked()[0].text, u"Value is outside of the allowed range.");
        EXPECT_EQ(m_boxes.asked()[0].caption, u"Please enter a new value.");
        m_driver.pressKey(VK_BACK);
        m_driver.typeText(u"x10000");
        m_driver.pressKey(VK_RETURN);
    });
    EXPECT_EQ(promptForNumber(nullptr, 1, 10000, 0, u"LBL_Quantity", value, u""), 1);
    EXPECT_EQ(range, "[Min Value = 1]  [Max Value = 10000]");
    EXPECT_EQ(utf8(value), "10000") << "digits only";
    EXPECT_EQ(m_boxes.asked().size(), 1u);

    // A maximum below the minimum sets no range: the empty field gives 0.0, inside the default.
    m_driver.whenIdle([&] {
        range = labelText(1);
        m_driver.pressKey(VK_RETURN);
    });
    value = vokString();
    EXPECT_EQ(promptForNumber(nullptr, 5, 1, 0, u"P", value, u""), 1);
    EXPECT_EQ(range, "");
    EXPECT_EQ(utf8(value), "");
}

// What is typed is handed back as typed or refused: never without its sign, a digit or a point.
TEST_F(PromptHelpersTest, ANumberIsTakenAsTypedOrRefused)
{
    struct Case {
        const char16_t* given; // the value the prompt is filled with
        const char16_t* typed;
        const char16_t* warning; // null: accepted
    } cases[] = {
        { u"", u"-5", u"Value is outside of the allowed range." },
        { u"", u"12.345", u"Please enter a number with at most 2 decimals." },
        { u"", u"1.2.3", u"Please enter a number with at most 2 decimals." },
        { u"", u"12345678901234567890", u"Value is outside of the allowed range." },
        { u"", u"250.5", nullptr },
        { u"0.00", u"250", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.typed));
        m_boxes.clear();
        vokString value = c.given;
        m_driver.whenIdle([&] {
            typeInto(0, c.typed);
            m_driver.pressKey(VK_RETURN);
        });
        if (c.warning)
            m_driver.whenIdle([&] { m_driver.pressKey(VK_ESCAPE); });
        int answered = promptForNumber(nullptr, 0, 9999999, 2, u"Balance", value, u"");
        if (c.warning) {
            ASSERT_EQ(m_boxes.asked().size(), 1u);
            EXPECT_EQ(m_boxes.asked()[0].text, c.warning);
            EXPECT_EQ(answered, 0);
            EXPECT_EQ(utf8(value), utf8(c.given)) << "the caller's value is kept";
        } else {
            EXPECT_TRUE(m_boxes.asked().empty());
            EXPECT_EQ(answered, 1);
            EXPECT_EQ(utf8(value), utf8(c.typed)) << "what is typed replaces the value given";
        }
    }
}

TEST_F(PromptHelpersTest, DateAndMonthOpenOnTodayAndCancelKeepsTheCallersValues)
{
    vokString date = u"19990101";
    int day = 1;
    int month = 1;
    int year = 1999;
    std::string shownCaption;
    m_driver.whenIdle([&] {
        shownCaption = caption();
        m_driver.pressKey(VK_ESCAPE);
    });
    EXPECT_EQ(promptForDate(nullptr, date, day, month, year, u"Pick"), 0);
    EXPECT_EQ(shownCaption, "Calendar");
    EXPECT_EQ(utf8(date) + " " + std::to_string(day) + std::to_string(month) + std::to_string(year), "19990101 111999");

    m_driver.whenIdle([&] { m_driver.pressKey(VK_RETURN); });
    EXPECT_EQ(promptForDate(nullptr, date, day, month, year, u"Pick"), 1);
    EXPECT_EQ(utf8(date) + " " + std::to_string(day) + " " + std::to_string(month) + " " + std::to_string(year),
        "20250315 15 3 2025");

    vokString monthText;
    m_driver.whenIdle([&] { clickAt(find<vokButton>(0), 5, 5); });
    EXPECT_EQ(promptForMonth(nullptr, monthText, month, year, u""), 1);
    EXPECT_EQ(utf8(monthText) + " " + std::to_string(month) + " " + std::to_string(year), "202503 3 2025");
}

TEST_F(PromptHelpersTest, ADateRangeStartingAfterItsEndIsRefused)
{
    vokString start = u"s";
    vokString end = u"e";
    std::string shownCaption;
    m_driver.whenIdle([&] {
        shownCaption = caption();
        // The start calendar's next-year arrow.
        vokVerticalCalendar* startCalendar = find<vokVerticalCalendar>(0);
        clickAt(startCalendar, startCalendar->getWidth() - 20, 20);
    });
    m_driver.whenIdle([&] { m_driver.pressKey(VK_RETURN); });
    m_driver.whenIdle([&] {
        ASSERT_EQ(m_boxes.asked().size(), 1u);
        EXPECT_EQ(m_boxes.asked()[0].text, u"Start date cannot be after the end date");
        EXPECT_EQ(m_boxes.asked()[0].caption, u"Invalid date range");
        m_driver.pressKey(VK_ESCAPE);
    });
    EXPECT_EQ(promptForDateRange(nullptr, start, end, u"Range"), 0);
    EXPECT_EQ(shownCaption, "Please select the start and end dates");
    EXPECT_EQ(utf8(start) + utf8(end), "se");

    m_driver.whenIdle([&] { m_driver.pressKey(VK_RETURN); });
    EXPECT_EQ(promptForDateRange(nullptr, start, end, u"Range"), 1);
    EXPECT_EQ(utf8(start) + " " + utf8(end), "20250315 20250315");
}

TEST_F(PromptHelpersTest, ANoteTakesEnterAndEscapeCancelsIt)
{
    vokString note = u"Call";
    std::string prompt;
    m_driver.whenIdle([&] {
        prompt = labelText(0);
        clickAt(find<vokTextArea>(), 50, 50);
        m_driver.pressKey(VK_END);
        m_driver.typeText(u" back");
        m_driver.pressKey(VK_RETURN);
        m_driver.typeText(u"x");
    });
    m_driver.whenIdle([&] { clickAt(find<vokButton>(0), 5, 5); });
    EXPECT_EQ(promptForNote(nullptr, u"LBL_Note", note, u""), 1);
    EXPECT_EQ(prompt, "LBL_Note");
    // The area ends its text with a line feed.
    EXPECT_EQ(utf8(note), "Call back\nx\n");

    m_driver.whenIdle([&] {
        clickAt(find<vokTextArea>(), 50, 50);
        m_driver.typeText(u"lost");
        clickAt(find<vokButton>(1), 5, 5);
    });
    EXPECT_EQ(promptForNote(nullptr, u"LBL_Note", note, u""), 0);
    EXPECT_EQ(utf8(note), "Call back\nx\n");

    // Escape cancels the note as the Cancel button does while nothing is typed into it; what is
    // typed it leaves, and only the Cancel button drops it.
    int stalls = m_driver.stallCount();
    m_driver.whenIdle([&] { m_driver.pressKey(VK_ESCAPE); });
    EXPECT_EQ(promptForNote(nullptr, u"LBL_Note", note, u""), 0);
    EXPECT_EQ(m_driver.stallCount(), stalls) << "Escape did not end the untouched note";
    EXPECT_EQ(utf8(note), "Call back\nx\n");

    bool openAfterEscape = false;
    m_driver.whenIdle([&] {
        clickAt(find<vokTextArea>(), 50, 50);
        m_driver.typeText(u"lost");
        m_driver.pressKey(VK_ESCAPE);
    });
    m_driver.whenIdle([&] {
        openAfterEscape = true;
        clickAt(find<vokButton>(1), 5, 5);
    });
    EXPECT_EQ(promptForNote(nullptr, u"LBL_Note", note, u""), 0);
    EXPECT_TRUE(openAfterEscape) << "Escape dropped the typed note";
    EXPECT_EQ(utf8(note), "Call back\nx\n");
}

TEST_F(PromptHelpersTest, ADriveMustBeChosenBeforeOk)
{
    vokString drive = u"keep";
    m_driver.whenIdle([&] { m_driver.pressKey(VK_RETURN); });
    m_driver.whenIdle([&] {
        ASSERT_EQ(m_boxes.asked().size(), 1u);
        EXPECT_EQ(m_boxes.asked()[0].text, u"Please select a drive");
        EXPECT_EQ(m_boxes.asked()[0].caption, u"No drive selected");
        m_driver.pressKey(VK_ESCAPE);
    });
    EXPECT_EQ(promptForDrive(nullptr, drive, u""), 0);
    EXPECT_EQ(utf8(drive), "keep");

    m_driver.whenIdle([&] {
        find<vokComboBox>()->requestFocus();
        m_driver.pressKey(VK_END);
        m_driver.pressKey(VK_RETURN);
    });
    EXPECT_EQ(promptForDrive(nullptr, drive, u""), 1);
    EXPECT_EQ(utf8(drive), "Z");
}

}
