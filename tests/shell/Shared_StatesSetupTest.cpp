/*
 * Drives the states setup dialog through its list and form cards against a database, once for each
 * engine that allEngines() returns. The fixture starts every test from two rows in table states. A
 * test builds the dialog, acts on buttons, rows and text fields in a lambda that runDialog runs,
 * then compares three things: the grid, the message boxes and the table itself. The constructor
 * argument selects the mode: with 0 a chosen row is edited, with 1 its code is handed back.
 * Answers to message boxes must be queued before the action that raises the box.
 */
#include "shell/Shared_StatesSetup.h"

#include "common/STATEINFO.h"

#include "framework/Event.h"
#include "support/SetupScreenSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace setup_test;

namespace {

// The column order here is the order of the strings in a row read by stored(). The code comes
// first, so sorting rows sorts by code, and listed() pushes its two cells in the same order to
// stay comparable.
const std::vector<const char16_t*> kColumns = { u"abbreviation", u"statename" };
using Rows = std::vector<std::vector<std::string>>;

// Tests compare the whole table, not single rows, so they depend on SetUp leaving exactly IL and
// OH there. The static helpers take the dialog as an argument because one test can hold two of
// them.
class Shared_StatesSetupTest : public SetupScreenTest {
protected:
    void SetUp() override
    {
        SetupScreenTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone. Without this
        // check the lines below would still run and use a database that may not have been set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        clearTable(u"states");
        addRow(u"states", { { u"abbreviation", u"IL" }, { u"statename", u"Illinois" } });
        // OH is inactive, so a list that filtered on isActive would show one row instead of two.
        // IL leaves the column out and takes whatever the table gives it.
        addRow(u"states", { { u"abbreviation", u"OH" }, { u"statename", u"Ohio" }, { u"isActive", u"N" } });
    }
    // Reads the grid in display order and does not sort. A test can therefore check where a new
    // row lands; one that cares just about the content wraps the result in sorted().
    static Rows listed(Shared_StatesSetup& setup)
    {
        Rows out;
        vokTable& grid = setup.getList().getGrid();
        for (int row = 0; row < grid.getRowCount(); ++row) {
            vokString code;
            vokString name;
            (void)grid.getCellValue(row, u"abbreviation", code);
            (void)grid.getCellValue(row, u"statename", name);
            out.push_back({ code.toUtf8(), name.toUtf8() });
        }
        return out;
    }
    // The table's rows in code order: the server does not keep the order of writes.
    Rows stored() { return sorted(rows(u"states", kColumns)); }
    // The rows come in by value, so sorting leaves the caller's copy as it was. Vectors compare
    // element by element: code first, then name for equal codes.
    static Rows sorted(Rows rows)
    {
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    static std::string card(Shared_StatesSetup& setup) { return setup.getController().getCurrentCardName().toUtf8(); }
    static void press(Shared_StatesSetup& setup, int command) { setup.getList().getButton(command).fireAction(); }
    static void fill(Shared_StatesSetup& setup, const char16_t* code, const char16_t* name)
    {
        setup.getForm().getCode().setText(code);
        setup.getForm().getName().setText(name);
    }
};

TEST_P(Shared_StatesSetupTest, NewEditAndSaveWriteTheTableAndReturnToTheList)
{
    {
        Shared_StatesSetup setup(0);
        runDialog(setup, { [&] {
            // Every row is listed, the inactive one too; Select is not offered.
            EXPECT_EQ(card(setup), "ListView");
            // Unsorted on purpose of position: selectRow(0) further down relies on IL being the
            // first row.
            EXPECT_EQ(listed(setup), (Rows { { "IL", "Illinois" }, { "OH", "Ohio" } }));
            EXPECT_FALSE(setup.getList().getButton(Shared_StatesSetupList::kSelectCommand).isVisible());

            press(setup, Shared_StatesSetupList::kNewCommand);
            EXPECT_EQ(card(setup), "FormView");
            fill(setup, u"IN", u"Indiana");
            setup.getForm().getSaveButton().fireAction();
            EXPECT_EQ(card(setup), "ListView");
            // The saved state is appended and not sorted in, although IN comes before OH. That
            // makes it row 2, the index the double click below selects.
            EXPECT_EQ(listed(setup), (Rows { { "IL", "Illinois" }, { "OH", "Ohio" }, { "IN", "Indiana" } }));

            // Edit the first row and change only its name; Select outside selection mode edits too.
            ASSERT_EQ(setup.getList().getGrid().selectRow(0), 1);
            // The Select button is hidden in this mode, so the event goes straight to the list,
            // with the button's command as its source.
            ActionEvent select;
            select.sourceId = Shared_StatesSetupList::kSelectCommand;
            setup.getList().actionPerformed(select);
            EXPECT_EQ(card(setup), "FormView");
            EXPECT_EQ(utf8(setup.getForm().getCode().getText()), "IL");
            EXPECT_EQ(utf8(setup.getForm().getName().getText()), "Illinois");
            setup.getForm().getName().setText(u"Land of Lincoln");
            setup.getForm().getSaveButton().fireAction();
            EXPECT_EQ(card(setup), "ListView");

            // A double click edits the row as well; a changed code moves the same row.
            ASSERT_EQ(setup.getList().getGrid().selectRow(2), 1);
            // The list is handed the click without a position, so the row selected just before is
            // the one that gets edited.
            MouseEvent click;
            click.clickCount = 2;
            setup.getList().mouseClicked(click);
            EXPECT_EQ(card(setup), "FormView");
            // Both fields change, so the save has to find the row by what was loaded and not by
            // the new code. If it searched for IA it would miss the row, or add a fourth one.
            fill(setup, u"IA", u"Iowa");
            setup.getForm().getSaveButton().fireAction();
            press(setup, Shared_StatesSetupList::kDoneCommand);
            EXPECT_TRUE(setup.isClosed());
        } });
        EXPECT_TRUE(boxes().empty());
        // Two rows were chosen in this run, but outside selection mode that leaves no key behind.
        EXPECT_EQ(utf8(setup.getSelectedKey()), "");
    }
    ASSERT_TRUE(m_database->reopen());
    // Three rows prove two updates and one insert: IN became IA, IL kept its code under a new
    // name, and OH was not touched.
    EXPECT_EQ(stored(), (Rows { { "IA", "Iowa" }, { "IL", "Land of Lincoln" }, { "OH", "Ohio" } }));
    Shared_StatesSetup reloaded(0);
    runDialog(reloaded, { [&] {
        // Sorted here, unlike in the first dialog, because a freshly loaded grid follows the order
        // the server returns.
        EXPECT_EQ(sorted(listed(reloaded)), (Rows { { "IA", "Iowa" }, { "IL", "Land of Lincoln" }, { "OH", "Ohio" } }));
    } });
}

TEST_P(Shared_StatesSetupTest, AnEmptyCodeIsRefusedAndCancelWritesNothing)
{
    Shared_StatesSetup setup(0);
    runDialog(setup, { [&] {
        press(setup, Shared_StatesSetupList::kNewCommand);
        fill(setup, u"", u"Nowhere");
        setup.getForm().getSaveButton().fireAction();
        EXPECT_EQ(card(setup), "FormView");
        EXPECT_EQ(utf8(setup.getForm().getName().getText()), "Nowhere");
        // A caller that passes the form by is stopped by the list.
        STATEINFO state;
        state.statename = u"Nowhere";
        EXPECT_EQ(setup.getList().saveRecord(&state), 0);
        // A null record is refused with the same 0 as a record without a code.
        EXPECT_EQ(setup.getList().saveRecord(nullptr), 0);
        setup.getForm().getCancelButton().fireAction();
        EXPECT_EQ(card(setup), "ListView");
    } });
    // Three saves were refused but two boxes appeared, so at least one refusal is silent. The two
    // wordings differ, which shows that form and list check on their own. Cancel adds no box even
    // though a name was typed.
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Error: Please enter at minimum a state code", "Error: Please enter a state code" }));
    EXPECT_EQ(stored(), (Rows { { "IL", "Illinois" }, { "OH", "Ohio" } }));
}

TEST_P(Shared_StatesSetupTest, DeleteAsksAndRemovesTheRowForGood)
{
    Shared_StatesSetup setup(0);
    runDialog(setup, { [&] {
        // A failed ASSERT returns from the lambda, not from the test, so the checks after
        // runDialog still run.
        ASSERT_EQ(setup.getList().getGrid().selectRow(1), 1);
        m_boxes.pushAnswer(plat::IDNO);
        press(setup, Shared_StatesSetupList::kDeleteCommand);
        EXPECT_EQ(listed(setup).size(), 2u);
        m_boxes.pushAnswer(plat::IDYES);
        // The row is not selected again: answering No has to leave both the row and its selection
        // in place, or this second press would have nothing to delete.
        press(setup, Shared_StatesSetupList::kDeleteCommand);
        EXPECT_EQ(listed(setup), (Rows { { "IL", "Illinois" } }));
    } });
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Confirm Deletion: Are you sure you want to delete the selected record?",
                           "Confirm Deletion: Are you sure you want to delete the selected record?" }));
    ASSERT_TRUE(m_database->reopen());
    EXPECT_EQ(stored(), (Rows { { "IL", "Illinois" } }));
}

TEST_P(Shared_StatesSetupTest, InSelectionModeSelectOrADoubleClickHandsBackTheCode)
{
    {
        Shared_StatesSetup setup(1);
        runDialog(setup, { [&] {
            EXPECT_TRUE(setup.getList().getButton(Shared_StatesSetupList::kSelectCommand).isVisible());
            ASSERT_EQ(setup.getList().getGrid().selectRow(1), 1);
            MouseEvent click;
            click.clickCount = 2;
            // The same double click that opens the form in mode 0 closes the dialog here.
            setup.getList().mouseClicked(click);
            EXPECT_TRUE(setup.isClosed());
        } });
        // Row 1 is the inactive OH, so an inactive state can be picked as well.
        EXPECT_EQ(utf8(setup.getSelectedKey()), "OH");
    }
    clearTable(u"states");
    // Built after the table was cleared, so its grid has no row that could be selected.
    Shared_StatesSetup empty(1);
    runDialog(empty, { [&] {
        press(empty, Shared_StatesSetupList::kSelectCommand);
        EXPECT_FALSE(empty.isClosed());
        press(empty, Shared_StatesSetupList::kDoneCommand);
    } });
    EXPECT_EQ(utf8(empty.getSelectedKey()), "");
    // The single box belongs to the Select press on the empty list; the double click in the first
    // dialog raised none.
    EXPECT_EQ(boxes(), (std::vector<std::string> { "No record selected: Please select a record first!" }));
}

// A code cut to its column could fall on a stored code and would stop matching the rows that name
// the state.
TEST_P(Shared_StatesSetupTest, ATextLongerThanItsColumnIsNamedAndNothingIsWrittenOneThatFitsIsKeptWhole)
{
    struct Case {
        bool code; // the code field, else the name field
        int width; // of the column in table states
        std::string shown;
    };
    const Case cases[] = {
        { true, 20, "\"State Code\"" },
        { false, 60, "\"State Name\"" },
    };
    // Grows by one row per case, so each later comparison also covers what earlier cases stored.
    Rows expected = stored();
    Shared_StatesSetup setup(0);
    runDialog(setup, { [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.shown);
            m_boxes.clear();
            // A code that starts as a stored one: cut, it would be that one again.
            std::u16string fits = c.code ? u"IL" : u"Illinois";
            // For the code, IL is filled with 18 z to 20 characters and tooLong has 21. For the
            // name, Illinois is filled with 52 z to 60 and tooLong has 61. Cutting tooLong to the
            // width gives exactly fits.
            fits.resize(static_cast<std::size_t>(c.width), u'z');
            const std::u16string tooLong = fits + u"z";
            // A new state, and the stored IL edited under a longer text.
            for (int row : { -1, 0 }) {
                if (row < 0) {
                    press(setup, Shared_StatesSetupList::kNewCommand);
                    // Both fields get valid entries first, so the one overwritten below is the
                    // sole reason for the refusal.
                    fill(setup, u"IN", u"Indiana");
                } else {
                    // The value 0 of row just picks this branch; the state is looked up by its
                    // code. Edit follows at once, so findRow must leave the found row selected.
                    ASSERT_EQ(setup.getList().getGrid().findRow(u"abbreviation", u"IL", 1), 1);
                    press(setup, Shared_StatesSetupList::kEditCommand);
                }
                vokTextField& field = c.code ? setup.getForm().getCode() : setup.getForm().getName();
                field.setText(tooLong.c_str());
                setup.getForm().getSaveButton().fireAction();
                EXPECT_EQ(card(setup), "FormView") << "the form stays with the entries";
                // The field itself must not shorten the text, otherwise the check on saving would
                // see one that fits.
                EXPECT_EQ(utf8(field.getText()), utf8(tooLong.c_str()));
                EXPECT_EQ(boxes(),
                    std::vector<std::string> { "Invalid entry: The field " + c.shown + " takes a text of at most "
                        + std::to_string(c.width) + " characters." });
                EXPECT_EQ(stored(), expected) << "nothing is written";
                m_boxes.clear();
                // Returns to the list, where the next round presses New or Edit.
                setup.getForm().getCancelButton().fireAction();
            }
            // Exactly as long as the column, it is stored whole.
            press(setup, Shared_StatesSetupList::kNewCommand);
            // The code case stores the filled code with Indiana, the name case stores IN with the
            // filled name. The codes differ, so the second insert does not meet the first.
            fill(setup, c.code ? fits.c_str() : u"IN", c.code ? u"Indiana" : fits.c_str());
            setup.getForm().getSaveButton().fireAction();
            EXPECT_EQ(card(setup), "ListView");
            EXPECT_TRUE(boxes().empty());
            expected.push_back(c.code ? std::vector<std::string> { utf8(fits.c_str()), "Indiana" }
                                      : std::vector<std::string> { "IN", utf8(fits.c_str()) });
            expected = sorted(expected);
        }
    } });
    ASSERT_TRUE(m_database->reopen());
    EXPECT_EQ(stored(), expected);
}

TEST_P(Shared_StatesSetupTest, AFailedWriteShowsTheDatabaseErrorAndKeepsTheFormWithTheEntries)
{
    Shared_StatesSetup setup(0);
    runDialog(setup, { [&] {
        struct Case {
            const char* name;
            int row; // -1: a new state
            const char16_t* code;
            const char16_t* statename;
            Rows listedMeanwhile; // the grid while the form shows the failed entries
        };
        const Case cases[] = {
            { "a new state", -1, u"IN", u"Indiana", { { "IL", "Illinois" }, { "OH", "Ohio" } } },
            { "an edited state", 0, u"IL", u"Prairie State", { { "IL", "Illinois" }, { "OH", "Ohio" }, { "IN", "Indiana" } } },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            m_boxes.clear();
            if (c.row < 0) {
                press(setup, Shared_StatesSetupList::kNewCommand);
            } else {
                ASSERT_EQ(setup.getList().getGrid().selectRow(c.row), 1);
                press(setup, Shared_StatesSetupList::kEditCommand);
            }
            fill(setup, c.code, c.statename);
            {
                // The fault lasts until the closing brace, so it covers this one save and is gone
                // before the retry below.
                WriteFault fault(*m_database, "states");
                setup.getForm().getSaveButton().fireAction();
            }
            EXPECT_EQ(card(setup), "FormView");
            EXPECT_EQ(utf8(setup.getForm().getCode().getText()), utf8(c.code));
            EXPECT_EQ(utf8(setup.getForm().getName().getText()), utf8(c.statename));
            // A failed save must leave the grid as it was: no new row in the first case, still
            // Illinois in the second.
            EXPECT_EQ(sorted(listed(setup)), sorted(c.listedMeanwhile));
            // Fatal, because the next lines index the first box. The boxes were cleared at the
            // start of the case, so it is the one from this save.
            ASSERT_EQ(m_boxes.asked().size(), 1u);
            EXPECT_EQ(vokString(m_boxes.asked()[0].caption.c_str()).toUtf8(), "Database Error");
            std::string text = vokString(m_boxes.asked()[0].text.c_str()).toUtf8();
            // rfind with position 0 matches at the start of the text or not at all, so it tests
            // the prefix. The size check after it requires further text behind that line.
            EXPECT_EQ(text.rfind("The state could not be saved\n", 0), 0u) << text;
            EXPECT_GT(text.size(), std::string("The state could not be saved\n").size());
            // Saved again once the database takes writes, the state is written once.
            setup.getForm().getSaveButton().fireAction();
            EXPECT_EQ(card(setup), "ListView");
        }
    } });
    ASSERT_TRUE(m_database->reopen());
    EXPECT_EQ(stored(), (Rows { { "IL", "Prairie State" }, { "IN", "Indiana" }, { "OH", "Ohio" } }));
}

TEST_P(Shared_StatesSetupTest, AFailedDeleteShowsTheDatabaseErrorAndKeepsTheRow)
{
    Shared_StatesSetup setup(0);
    runDialog(setup, { [&] {
        ASSERT_EQ(setup.getList().getGrid().selectRow(0), 1);
        m_boxes.pushAnswer(plat::IDYES);
        // Declared after the selection and alive until the lambda ends, so the delete fails while
        // the confirmation was already answered Yes.
        WriteFault fault(*m_database, "states");
        press(setup, Shared_StatesSetupList::kDeleteCommand);
        EXPECT_EQ(listed(setup), (Rows { { "IL", "Illinois" }, { "OH", "Ohio" } }));
    } });
    // The confirmation is box 0 and the database error box 1.
    ASSERT_EQ(m_boxes.asked().size(), 2u);
    EXPECT_EQ(vokString(m_boxes.asked()[1].caption.c_str()).toUtf8(), "Database Error");
    EXPECT_EQ(vokString(m_boxes.asked()[1].text.c_str()).toUtf8().rfind("The state could not be deleted\n", 0), 0u);
    ASSERT_TRUE(m_database->reopen());
    EXPECT_EQ(stored(), (Rows { { "IL", "Illinois" }, { "OH", "Ohio" } }));
}

INSTANTIATE_TEST_SUITE_P(Engines, Shared_StatesSetupTest, testing::ValuesIn(allEngines()), engineName);

}
