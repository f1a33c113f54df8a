/*
 * Runs the general setup panel against the generalsetup table, once for each engine that
 * allEngines() supplies. A test seeds the row with storeRow before it builds a panel, because the
 * fields are expected to show stored values as soon as the panel exists. It then acts inside
 * runPanel steps and compares three sides: the screen through shown, the message boxes through
 * boxes, and the table through rows. Row values and screen values share the order of kColumns, so
 * whole lists can be compared. Most tests end with a read after a reopen or through a second
 * panel.
 */
#include "shell/Shared_GeneralSetupPanel.h"

#include "support/SetupScreenSupport.h"
#include "support/TypedEntry.h"

#include <gtest/gtest.h>

using namespace setup_test;

namespace {

// The order is a contract: storeRow pairs values with these names by index, and shown returns its
// nine texts in the same order. A column added here shifts the expected lists in the tests that
// compare whole rows.
const std::vector<const char16_t*> kColumns = { u"starthour", u"startminute", u"endhour", u"endminute", u"autoshipinvoices",
    u"dateformatpart1", u"dateformatpart2", u"dateformatpart3", u"telephoneformat" };

// What the panel shows: the four times, the auto-ship box, the three date parts and the mask.
std::vector<std::string> shown(Shared_GeneralSetupPanel& panel)
{
    // The check box has two states, so it is turned into the Y or N that the column holds. A
    // stored small y therefore reads "Y" here and a stored X reads "N".
    return { utf8(panel.getStartHour().getText()), utf8(panel.getStartMinute().getText()), utf8(panel.getEndHour().getText()),
        utf8(panel.getEndMinute().getText()), panel.getAutoShip().isChecked() ? "Y" : "N",
        utf8(panel.getDatePart(0).getSelectedValue()), utf8(panel.getDatePart(1).getSelectedValue()),
        utf8(panel.getDatePart(2).getSelectedValue()), utf8(panel.getTelephoneFormat().getText()) };
}

// Takes eight values, one fewer than kColumns, because the auto-ship flag is left out. After the
// times the indexes are thus one lower than the column's: the mask is values[7] here but column 8
// there. The list is read without a size check, so a shorter one must not be passed.
void enter(Shared_GeneralSetupPanel& panel, const std::vector<const char16_t*>& values)
{
    panel.getStartHour().setText(values[0]);
    panel.getStartMinute().setText(values[1]);
    panel.getEndHour().setText(values[2]);
    panel.getEndMinute().setText(values[3]);
    // Parts 0, 1 and 2 come from values[4], values[5] and values[6]. The result of selectValue is
    // dropped, so a value the box does not offer shows up only in a later comparison.
    for (int part = 0; part < 3; ++part)
        (void)panel.getDatePart(part).selectValue(values[4 + part]);
    panel.getTelephoneFormat().setText(values[7]);
}

// Adds only the seeding of the one table. The driver, the database, the recorded boxes and
// runPanel come from the base fixture.
class Shared_GeneralSetupPanelTest : public SetupScreenTest {
protected:
    // Needs a value for each of the nine columns, as values[i] is read up to the size of kColumns.
    // It adds a row and replaces none, so a test that seeds repeatedly has to clear the table in
    // between.
    void storeRow(const std::vector<const char16_t*>& values)
    {
        std::vector<std::pair<const char16_t*, vokString>> row;
        for (std::size_t i = 0; i < kColumns.size(); ++i)
            row.push_back({ kColumns[i], values[i] });
        addRow(u"generalsetup", row);
    }
};

// The table starts without a row, so the first texts are the panel's own defaults. The two saves
// cover both paths: the first has to insert the row and the second has to find it again.
TEST_P(Shared_GeneralSetupPanelTest, AFreshDatabaseShowsTheDefaultsAndSaveAddsTheOneRow)
{
    {
        Shared_GeneralSetupPanel panel;
        EXPECT_EQ(shown(panel), (std::vector<std::string> { "", "", "", "", "N", "MONTH", "DAY", "YEAR", "(###) ###-####" }));
        // The list reads Day, Month, Year.
        EXPECT_EQ(utf8(panel.getDatePart(0).getItem(0)->text), "Day");
        // Items carry a label for display, such as "Year", while the selected value is the
        // upper-case word that goes to the column.
        EXPECT_EQ(utf8(panel.getDatePart(0).getItem(2)->text), "Year");
        runPanel(panel, { [&] {
            enter(panel, { u"7", u"30", u"22", u"0", u"DAY", u"MONTH", u"YEAR", u"###-####" });
            EXPECT_EQ(panel.save(), 1);
            // A save that inserted each time would leave two rows here, and the comparison with
            // exactly one row below would fail.
            EXPECT_EQ(panel.save(), 1);
        } });
    }
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Saved: Information Saved!", "Saved: Information Saved!" }));
    EXPECT_EQ(rows(u"generalsetup", kColumns),
        (std::vector<std::vector<std::string>> { { "7", "30", "22", "0", "N", "DAY", "MONTH", "YEAR", "###-####" } }));
    ASSERT_TRUE(m_database->reopen());
    // This panel is built after the reopen and nothing is typed into it, so its texts can only
    // come from the stored row.
    Shared_GeneralSetupPanel reloaded;
    EXPECT_EQ(shown(reloaded), (std::vector<std::string> { "7", "30", "22", "0", "N", "DAY", "MONTH", "YEAR", "###-####" }));
}

// Each case goes full circle: seed, load, optionally type, save, read the table, load again.
// Loading may normalise a value, and the save then writes the normalised form back even when
// nothing was typed.
TEST_P(Shared_GeneralSetupPanelTest, LoadEditSaveReload)
{
    // The flag appears in stored, loaded and saved but not in typed, so its saved value follows
    // from how the box was loaded.
    struct Case {
        const char* name;
        std::vector<const char16_t*> stored; // the columns in kColumns order
        std::vector<std::string> loaded;
        std::vector<const char16_t*> typed; // times, date parts, mask; null: keep what loaded
        std::vector<std::string> saved;
    };
    // The second case shows that the date parts fall back together: DAY, empty, MONTH loads as
    // MONTH, DAY, YEAR, not with just the gap filled. Its empty mask becomes (###) ###-#### too,
    // and the save stores both defaults.
    const Case cases[] = {
        { "every field",
            { u"8", u"15", u"17", u"45", u"Y", u"YEAR", u"MONTH", u"DAY", u"##-##" },
            { "8", "15", "17", "45", "Y", "YEAR", "MONTH", "DAY", "##-##" },
            { u"6", u"0", u"23", u"30", u"DAY", u"YEAR", u"MONTH", u"(###) ###-####" },
            { "6", "0", "23", "30", "Y", "DAY", "YEAR", "MONTH", "(###) ###-####" } },
        { "one empty date part gives the default order",
            { u"8", u"0", u"17", u"0", u"N", u"DAY", u"", u"MONTH", u"" },
            { "8", "0", "17", "0", "N", "MONTH", "DAY", "YEAR", "(###) ###-####" },
            {},
            { "8", "0", "17", "0", "N", "MONTH", "DAY", "YEAR", "(###) ###-####" } },
        { "a small y is saved back as Y",
            { u"1", u"2", u"3", u"4", u"y", u"MONTH", u"DAY", u"YEAR", u"#" },
            { "1", "2", "3", "4", "Y", "MONTH", "DAY", "YEAR", "#" },
            {},
            { "1", "2", "3", "4", "Y", "MONTH", "DAY", "YEAR", "#" } },
        { "any other flag is saved back as N",
            { u"1", u"2", u"3", u"4", u"X", u"MONTH", u"DAY", u"YEAR", u"#" },
            { "1", "2", "3", "4", "N", "MONTH", "DAY", "YEAR", "#" },
            {},
            { "1", "2", "3", "4", "N", "MONTH", "DAY", "YEAR", "#" } },
        { "empty times",
            { u"8", u"0", u"17", u"0", u"N", u"MONTH", u"DAY", u"YEAR", u"#" },
            { "8", "0", "17", "0", "N", "MONTH", "DAY", "YEAR", "#" },
            { u"", u"", u"", u"", u"MONTH", u"DAY", u"YEAR", u"#" },
            { "", "", "", "", "N", "MONTH", "DAY", "YEAR", "#" } },
        { "the ends of the clock and a mask without digits are kept",
            { u"8", u"0", u"17", u"0", u"N", u"MONTH", u"DAY", u"YEAR", u"#" },
            { "8", "0", "17", "0", "N", "MONTH", "DAY", "YEAR", "#" },
            { u"0", u"0", u"23", u"59", u"MONTH", u"DAY", u"YEAR", u"no digits" },
            { "0", "0", "23", "59", "N", "MONTH", "DAY", "YEAR", "no digits" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes and table outlive one turn of the loop. A box or row left by the case before would
        // break the comparisons with exactly one of each.
        m_boxes.clear();
        clearTable(u"generalsetup");
        storeRow(c.stored);
        {
            Shared_GeneralSetupPanel panel;
            EXPECT_EQ(shown(panel), c.loaded);
            runPanel(panel, { [&] {
                // An empty list means nothing is typed. It must not reach enter, which would read
                // values[0] of it.
                if (!c.typed.empty())
                    enter(panel, c.typed);
                // Saves through the button's action here, where other tests call save() directly,
                // so the wiring of the button is covered as well.
                panel.getSaveButton().fireAction();
            } });
        }
        EXPECT_EQ(boxes(), (std::vector<std::string> { "Saved: Information Saved!" }));
        // Stops at a wrong row, because the reloaded panel below is compared with the same
        // expected values.
        ASSERT_EQ(rows(u"generalsetup", kColumns), (std::vector<std::vector<std::string>> { c.saved }));
        Shared_GeneralSetupPanel reloaded;
        std::vector<std::string> expected = c.saved;
        EXPECT_EQ(shown(reloaded), expected);
    }
}

TEST_P(Shared_GeneralSetupPanelTest, SaveRefusesDuplicateOrMissingDatePartsAndAnEmptyMask)
{
    // BOGUS is not empty, so the default order does not step in as it does for an empty part. Just
    // the third box is left without a selection.
    storeRow({ u"8", u"0", u"17", u"0", u"N", u"MONTH", u"DAY", u"BOGUS", u"#" });
    struct Case {
        std::vector<const char16_t*> parts; // null: leave the box as loaded
        const char16_t* mask;
        const char* box;
    };
    // The first case has to stay first. It relies on the third box being unselected as loaded, and
    // the cases after it select a value in all three boxes.
    const Case cases[] = {
        { { nullptr, nullptr, nullptr }, u"#", "Missing date format: Please select a valid date format" },
        { { u"DAY", u"DAY", u"YEAR" }, u"#", "invalid date format: Date part1 cannot be the same as date part 2" },
        { { u"DAY", u"YEAR", u"DAY" }, u"#", "invalid date format: Date part1 cannot be the same as date part 3" },
        { { u"MONTH", u"YEAR", u"YEAR" }, u"#", "invalid date format: Date part2 cannot be the same as date part 3" },
        { { u"MONTH", u"DAY", u"YEAR" }, u"", "invalid telephone format: Telephone format is not specified" },
    };
    Shared_GeneralSetupPanel panel;
    // A stored part that is none of the three leaves its box without a selection.
    EXPECT_EQ(panel.getDatePart(2).getSelectedIndex(), -1);
    // One panel serves all the cases, so a refused save has to leave it usable for the next
    // attempt.
    runPanel(panel, { [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.box);
            m_boxes.clear();
            for (int part = 0; part < 3; ++part) {
                if (c.parts[part])
                    (void)panel.getDatePart(part).selectValue(c.parts[part]);
            }
            panel.getTelephoneFormat().setText(c.mask);
            EXPECT_EQ(panel.save(), 0);
            EXPECT_EQ(boxes(), (std::vector<std::string> { c.box }));
        }
    } });
    // After five refusals the row still holds the seeded BOGUS and #, so no attempt wrote even a
    // part of its values.
    EXPECT_EQ(rows(u"generalsetup", { u"dateformatpart3", u"telephoneformat" }),
        (std::vector<std::vector<std::string>> { { "BOGUS", "#" } }));
}

// The mask formats every telephone number: one cut to its column would drop digits from all.
TEST_P(Shared_GeneralSetupPanelTest, AMaskLongerThanItsColumnIsNamedAndNothingIsWrittenOneThatFitsIsKeptWhole)
{
    storeRow({ u"8", u"0", u"17", u"0", u"N", u"MONTH", u"DAY", u"YEAR", u"(###) ###-####" });
    const std::u16string fits = u"+## (###) ###-####-#"; // 20 characters, the column's width
    ASSERT_EQ(fits.size(), 20u);
    Shared_GeneralSetupPanel panel;
    runPanel(panel, { [&] {
        // A valid edit beside the bad mask shows whether a refusal holds back the whole save: the
        // column must still read 8 after it, and 6 after the accepted one.
        panel.getStartHour().setText(u"6");
        // One more # makes 21 characters, the shortest text that must be refused.
        panel.getTelephoneFormat().setText((fits + u"#").c_str());
        EXPECT_EQ(panel.save(), 0);
        EXPECT_EQ(boxes(),
            (std::vector<std::string> { "Invalid entry: The field \"Telephone Format\" takes a text of at most 20 characters." }));
        EXPECT_EQ(utf8(panel.getTelephoneFormat().getText()), utf8((fits + u"#").c_str())) << "the entry stays on screen";
        EXPECT_EQ(rows(u"generalsetup", { u"starthour", u"telephoneformat" }),
            (std::vector<std::vector<std::string>> { { "8", "(###) ###-####" } }))
            << "nothing of the save is written";

        m_boxes.clear();
        // Only the mask is corrected. The 6 typed before the refusal is still in its field and is
        // written by this save.
        panel.getTelephoneFormat().setText(fits.c_str());
        EXPECT_EQ(panel.save(), 1);
        EXPECT_EQ(boxes(), (std::vector<std::string> { "Saved: Information Saved!" }));
    } });
    ASSERT_TRUE(m_database->reopen());
    EXPECT_EQ(rows(u"generalsetup", { u"starthour", u"telephoneformat" }),
        (std::vector<std::vector<std::string>> { { "6", utf8(fits.c_str()) } }));
}

// The four times go to number columns and bound the hours of a day: each is typed key by key,
// and one that is no hour or minute of the clock is named with what it takes.
TEST_P(Shared_GeneralSetupPanelTest, ATypedTimeThatIsNoTimeOfTheDayIsNamedAndNothingIsWritten)
{
    storeRow({ u"8", u"0", u"17", u"0", u"N", u"MONTH", u"DAY", u"YEAR", u"#" });
    const std::string hour = "takes an hour from 0 to 23.";
    const std::string minute = "takes a minute from 0 to 59.";
    struct Case {
        std::vector<std::u16string> times; // start hour, start minute, end hour, end minute
        std::string box; // empty: saved
    };
    // In the first case both end fields are wrong but one box naming End Hour is expected, so
    // checking stops at the first bad field. The twenty-digit hour does not fit a signed 64-bit
    // integer and must be refused like 25. The accepted case stands last, which the loop over
    // storedAfter relies on; its empty minute is allowed.
    const Case cases[] = {
        { { u"8", u"0", u"25", u"99" }, "Invalid entry: The field \"End Hour\" " + hour },
        { { u"8", u"0", u"17", u"99" }, "Invalid entry: The field \"End Minute\" " + minute },
        { { u"ab", u"0", u"17", u"0" }, "Invalid entry: The field \"Start Hour\" " + hour },
        { { u"9", u"-5", u"17", u"0" }, "Invalid entry: The field \"Start Minute\" " + minute },
        { { u"9", u"0", u"5pm", u"0" }, "Invalid entry: The field \"End Hour\" " + hour },
        { { u"9", u"0", u"12345678901234567890", u"0" }, "Invalid entry: The field \"End Hour\" " + hour },
        { { u"9", u"0", u"17", u"7.5" }, "Invalid entry: The field \"End Minute\" " + minute },
        { { u"0", u"", u"23", u"59" }, "" },
    };
    Shared_GeneralSetupPanel panel;
    // Same order as Case::times, so one index picks both the field and its text.
    vokTextField* fields[] = { &panel.getStartHour(), &panel.getStartMinute(), &panel.getEndHour(), &panel.getEndMinute() };
    std::vector<std::function<void()>> steps;
    std::vector<std::vector<std::vector<std::string>>> storedAfter;
    for (const Case& c : cases) {
        // Each case gives two steps, one to type and click and one to check, so the outcome is
        // read in a later step than the click. The lambdas refer to cases, fields and panel, which
        // must live until runPanel has run them.
        steps.push_back([&] {
            m_boxes.clear();
            for (int field = 0; field < 4; ++field) {
                // Emptied first, as the keys would otherwise be added to what the case before left
                // in the field.
                fields[field]->setText(vokString());
                typeInto(m_driver, *fields[field], c.times[static_cast<std::size_t>(field)]);
            }
            clickOn(m_driver, panel.getSaveButton());
        });
        steps.push_back([&] {
            SCOPED_TRACE(c.box);
            EXPECT_EQ(boxes(), (std::vector<std::string> { c.box.empty() ? "Saved: Information Saved!" : c.box }));
            // The field holds letters in upper case: "5pm" is expected back as "5PM".
            EXPECT_EQ(utf8(panel.getEndHour().getText()), utf8(vokString(c.times[2].c_str()).toUpper()))
                << "the entry stays on screen as typed";
            storedAfter.push_back(rows(u"generalsetup", { u"starthour", u"startminute", u"endhour", u"endminute" }));
        });
    }
    runPanel(panel, steps);
    // Eight entries for eight cases show that each check step ran. With an empty list the loop
    // below would pass without comparing anything.
    ASSERT_EQ(storedAfter.size(), std::size(cases));
    // The bound i + 1 leaves out the last entry, the accepted case. The seven before it must still
    // show the seeded times.
    for (std::size_t i = 0; i + 1 < storedAfter.size(); ++i)
        EXPECT_EQ(storedAfter[i], (std::vector<std::vector<std::string>> { { "8", "0", "17", "0" } })) << "nothing is written";
    ASSERT_TRUE(m_database->reopen());
    EXPECT_EQ(rows(u"generalsetup", { u"starthour", u"startminute", u"endhour", u"endminute" }),
        (std::vector<std::vector<std::string>> { { "0", "", "23", "59" } }));
}

TEST_P(Shared_GeneralSetupPanelTest, AFailedWriteShowsTheDatabaseErrorAndKeepsTheEdits)
{
    storeRow({ u"8", u"0", u"17", u"0", u"N", u"MONTH", u"DAY", u"YEAR", u"#" });
    const std::vector<const char16_t*> typed = { u"9", u"15", u"18", u"30", u"YEAR", u"MONTH", u"DAY", u"##" };
    Shared_GeneralSetupPanel panel;
    runPanel(panel, { [&] {
        enter(panel, typed);
        {
            // The fault lasts for this block only, so the reads after it work on a database that
            // answers normally.
            WriteFault fault(*m_database, "generalsetup");
            EXPECT_EQ(panel.save(), 0);
        }
        // The typed values stay in the fields after the failure, so the user can save again
        // without entering them a second time.
        EXPECT_EQ(shown(panel), (std::vector<std::string> { "9", "15", "18", "30", "N", "YEAR", "MONTH", "DAY", "##" }));
    } });
    // The text ends in the engine's own error, which differs between engines, so the box is taken
    // apart here instead of being compared whole.
    ASSERT_EQ(m_boxes.asked().size(), 1u);
    std::string text = vokString(m_boxes.asked()[0].text.c_str()).toUtf8();
    EXPECT_EQ(vokString(m_boxes.asked()[0].caption.c_str()).toUtf8(), "Error");
    // rfind with position 0 can match only at the start, which makes this a test for the prefix.
    EXPECT_EQ(text.rfind("Error saving information\n", 0), 0u) << text;
    EXPECT_GT(text.size(), std::string("Error saving information\n").size()) << "the database's error follows";
    ASSERT_TRUE(m_database->reopen());
    EXPECT_EQ(rows(u"generalsetup", kColumns),
        (std::vector<std::vector<std::string>> { { "8", "0", "17", "0", "N", "MONTH", "DAY", "YEAR", "#" } }));
}

// The TEST_P bodies run only through this line, once per engine, with engineName supplying the
// suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, Shared_GeneralSetupPanelTest, testing::ValuesIn(allEngines()), engineName);

}
