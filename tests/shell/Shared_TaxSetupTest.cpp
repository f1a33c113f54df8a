/*
 * Drives the tax code dialog and its editor through their buttons, keys and fields, then compares
 * the grid, the message boxes, the number counter and the stored rows with what is expected. A
 * test may first put rows straight into taxcodes, then hands runDialog a list of steps; an
 * inEditor step answers the editor that an earlier step opened, so the steps must stand in the
 * order of the user's actions. The recorded boxes, the write fault, the input driver and the
 * database come from the base fixture and are shared by the steps and the checks after them. Tests
 * that save a code reopen the database before they compare its rows.
 */
#include "shell/Shared_TaxSetup.h"

#include "shell/Shared_TaxItem.h"
#include "support/SetupScreenSupport.h"
#include "support/TypedEntry.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace setup_test;

namespace {

// The order matters twice: stored() sorts by the first column, the key, and the expected rows list
// their texts in this order.
const std::vector<const char16_t*> kColumns = { u"identitysalestaxno", u"taxname", u"taxpercent" };

class Shared_TaxSetupTest : public SetupScreenTest {
protected:
    // Writes the row directly, past the dialog's checks and without touching the counter, so the
    // keys given here do not move the number the next added code gets.
    void storeCode(const char16_t* key, const char16_t* name, const char16_t* rate, const char16_t* active = u"Y")
    {
        addRow(u"taxcodes", { { u"identitysalestaxno", key }, { u"taxname", name }, { u"taxpercent", rate }, { u"isActive", active } });
    }
    // The table's rows in key order: the server does not keep the order of writes.
    std::vector<std::vector<std::string>> stored()
    {
        // The keys are compared as text, not as numbers: "1", "101", "102", "2" is the sorted
        // order.
        auto all = rows(u"taxcodes", kColumns);
        std::sort(all.begin(), all.end());
        return all;
    }
    // The last number given out for tax codes, as text. It is "(none)" when no recordset can be
    // made and empty when the counter row cannot be read; "0" means that no number has been taken
    // yet.
    std::string counter()
    {
        int id = 0;
        if (database().CreateRecordset(&id) != 1)
            return "(none)";
        vokString value;
        // Each call needs the one before it to have succeeded, so the first failure skips the rest
        // and leaves value empty.
        if (database().RecordsetAddFilterColumn(id, u"keyname", u"=", u"IDENTITYSALESTAXNO", 0, 0) == 1
            && database().RecordsetOpen(id, u"identitykeys") == 1 && database().RecordsetMoveFirst(id) == 1)
            (void)database().RecordsetGetFieldValue(id, u"keyvalue", &value);
        (void)database().RecordsetClose(id);
        return value.toUtf8();
    }
    // The grid's rows as name and rate.
    static std::vector<std::vector<std::string>> listed(Shared_TaxSetup& setup)
    {
        // Cells are read by column name and their return codes are ignored: a cell that cannot be
        // read shows up as an empty text in the comparison.
        std::vector<std::vector<std::string>> out;
        vokTable& grid = setup.getPanel().getGrid();
        for (int row = 0; row < grid.getRowCount(); ++row) {
            vokString name;
            vokString rate;
            (void)grid.getCellValue(row, u"taxname", name);
            (void)grid.getCellValue(row, u"taxpercent", rate);
            out.push_back({ name.toUtf8(), rate.toUtf8() });
        }
        return out;
    }
    // The editor that is open: checks what it shows, types the texts (null: keep) and answers.
    static std::function<void()> inEditor(std::vector<std::string> shown, const char16_t* name, const char16_t* rate, bool ok)
    {
        // The step runs long after inEditor has returned, so everything is captured by value. For
        // name and rate that copies only the pointers: the texts behind them must live until
        // runDialog is done.
        return [=] {
            // The editor is looked up when the step runs, because it does not exist yet when the
            // list of steps is built. If it is missing, the ASSERT leaves this step only and the
            // later steps still run.
            Shared_TaxItem* editor = openDialog<Shared_TaxItem>();
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ((std::vector<std::string> { utf8(editor->getName().getText()), utf8(editor->getRate().getText()) }), shown);
            if (name)
                editor->getName().setText(name);
            if (rate)
                editor->getRate().setText(rate);
            (ok ? editor->getOkButton() : editor->getCancelButton()).fireAction();
        };
    }
};

// Codes 101 and 102 were stored past the counter, so the first added code gets 1 and the second
// gets 2. The inactive code 102 is absent from the grid but stays in the table.
TEST_P(Shared_TaxSetupTest, ListsTheActiveCodesAndAddsNewOnesUnderTheNextNumber)
{
    storeCode(u"101", u"City", u"1.25");
    storeCode(u"102", u"Old", u"9.00", u"N");
    Shared_TaxSetup setup;
    runDialog(setup, {
                         [&] {
                             EXPECT_EQ(listed(setup), (std::vector<std::vector<std::string>> { { "City", "1.25" } }));
                             setup.getPanel().getAddButton().fireAction();
                         },
                         inEditor({ "", "" }, u"State", u"7.5", true),
                         [&] {
                             setup.getPanel().getAddButton().fireAction();
                         },
                         // A code without a rate, or with one that is no percentage, is refused: the editor
                         // stays open with what was typed.
                         inEditor({ "", "" }, u"County", nullptr, true),
                         inEditor({ "County", "" }, nullptr, u"123456789012345678901", true),
                         inEditor({ "County", "123456789012345678901" }, nullptr, u"2.25", true),
                         [&] {
                             EXPECT_EQ(listed(setup), (std::vector<std::vector<std::string>> { { "City", "1.25" }, { "State", "7.5" }, { "County", "2.25" } }));
                             setup.getDoneButton().fireAction();
                         },
                     });
    // The start that both messages share: the first box answers the empty rate, the second the
    // rate of 21 digits.
    const std::string takes = "Invalid entry: The field \"Tax Code Rate\" ";
    EXPECT_EQ(boxes(),
        (std::vector<std::string> { takes + "must be filled in: it takes a rate from 0 to 100, with at most six decimals.",
            takes + "takes a rate from 0 to 100, with at most six decimals." }));
    // County was confirmed three times and refused twice, yet only State and County took a number.
    EXPECT_EQ(counter(), "2");
    ASSERT_TRUE(m_database->reopen());
    EXPECT_EQ(stored(),
        (std::vector<std::vector<std::string>> {
            { "1", "State", "7.5" }, { "101", "City", "1.25" }, { "102", "Old", "9.00" }, { "2", "County", "2.25" } }));
}

// The name and rate are typed key by key: a code without a name, or a rate that is no percentage
// as typed, keeps the editor open; a rate of three decimals is stored as typed.
TEST_P(Shared_TaxSetupTest, TypedEntriesAreNamedWhenTheEditorCannotTakeThemAndStoredAsTyped)
{
    // One message serves negative, too large and too finely divided rates; an empty name has its
    // own.
    const std::string rate = "Invalid entry: The field \"Tax Code Rate\" takes a rate from 0 to 100, with at most six decimals.";
    const std::string name
        = "Invalid entry: The field \"Tax Code Name\" must be filled in: it takes a text of at most 50 characters.";
    struct Case {
        std::u16string name;
        std::u16string rate;
        std::string box; // empty: taken
    };
    // The accepted entry must come last. A refused one leaves the editor open for the next case,
    // while the accepted one closes it and a following case would find no editor.
    const Case cases[] = {
        { u"", u"7.5", name },
        { u"   ", u"7.5", name },
        { u"State", u"-5", rate },
        { u"State", u"-1.99", rate },
        { u"State", u"12345678901234567890", rate },
        { u"State", u"8.8751234", rate },
        { u"State", u"8.875", "" },
    };
    Shared_TaxSetup setup;
    std::vector<std::string> shown;
    std::vector<std::function<void()>> steps { [&] { setup.getPanel().getAddButton().fireAction(); } };
    for (const Case& c : cases) {
        // The steps run after this loop has ended. Capturing c by reference still works, because c
        // itself refers to an element of cases, which outlives runDialog.
        steps.push_back([&] {
            Shared_TaxItem* editor = openDialog<Shared_TaxItem>();
            ASSERT_NE(editor, nullptr) << "the editor is open";
            // Drops the box of the case before, so that the next step finds this case's box first.
            m_boxes.clear();
            // The refused entries of the case before are still in the fields, and typing would add
            // to them.
            editor->getName().setText(vokString());
            editor->getRate().setText(vokString());
            typeInto(m_driver, editor->getName(), c.name);
            typeInto(m_driver, editor->getRate(), c.rate);
            clickOn(m_driver, editor->getOkButton());
        });
        // The outcome is read in a step of its own, once the keys and the click have been handled.
        steps.push_back([&] {
            Shared_TaxItem* editor = openDialog<Shared_TaxItem>();
            shown.push_back(boxes().empty() ? "" : boxes()[0]);
            // The editor is gone after the accepted case, so the typed rate is compared only while
            // one is still open.
            if (editor) {
                EXPECT_EQ(utf8(editor->getRate().getText()), utf8(vokString(c.rate.c_str()))) << "the rate stays as typed";
            }
        });
    }
    runDialog(setup, steps);
    // The loop below indexes cases with the positions of shown, so the two must be equally long; a
    // step that did not run shows here too.
    ASSERT_EQ(shown.size(), std::size(cases));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(utf8(vokString(cases[i].rate.c_str())));
        EXPECT_EQ(shown[i], cases[i].box);
    }
    ASSERT_TRUE(m_database->reopen());
    // Typed keys end up in upper case, "State" as "STATE", unlike the texts other tests put in
    // with setText. The code has number 1, so the six refusals before it used none.
    EXPECT_EQ(stored(), (std::vector<std::vector<std::string>> { { "1", "STATE", "8.875" } }));
}

// The fields are filled before Cancel is pressed, so the test shows that complete, valid entries
// are dropped as well.
TEST_P(Shared_TaxSetupTest, CancelInTheEditorTakesNoNumberAndAddsNothing)
{
    Shared_TaxSetup setup;
    runDialog(setup, {
        [&] { setup.getPanel().getAddButton().fireAction(); },
        inEditor({ "", "" }, u"State", u"7.5", false),
    });
    EXPECT_EQ(counter(), "0");
    EXPECT_TRUE(stored().empty());
}

TEST_P(Shared_TaxSetupTest, EditChangesNameAndRateOfTheSameCode)
{
    storeCode(u"5", u"State", u"7.50");
    storeCode(u"6", u"City", u"1.00");
    Shared_TaxSetup setup;
    runDialog(setup, {
        [&] {
            // The 1 expected from selectRow means success and is not the row: selecting row 0
            // below answers 1 too.
            ASSERT_EQ(setup.getPanel().getGrid().selectRow(1), 1);
            setup.getPanel().getEditButton().fireAction();
        },
        inEditor({ "City", "1.00" }, u"Town", u"2.25", true),
        [&] {
            // Without a change nothing is written: not even a database that refuses writes objects.
            ASSERT_EQ(setup.getPanel().getGrid().selectRow(0), 1);
            // From here a write to taxcodes fails. If OK on the unchanged entries tried to write,
            // a box would be recorded and the check for no boxes after the dialog would fail.
            m_fault.emplace(*m_database, "taxcodes");
            setup.getPanel().editTaxCode();
        },
        inEditor({ "State", "7.50" }, nullptr, nullptr, true),
        [&] { m_fault.reset(); },
    });
    EXPECT_TRUE(boxes().empty());
    // Row 0, code 5, was selected last, and the dialog still names it after it has ended.
    EXPECT_EQ(utf8(setup.getSelectedTaxCodeId()), "5");
    ASSERT_TRUE(m_database->reopen());
    EXPECT_EQ(stored(),
        (std::vector<std::vector<std::string>> { { "5", "State", "7.50" }, { "6", "Town", "2.25" } }));
}

TEST_P(Shared_TaxSetupTest, TheSelectedCodeIsTheCurrentRowsOrTheOneKeptBefore)
{
    {
        // This dialog runs and goes before any code is stored, so it has no row to select and
        // answers an empty id.
        Shared_TaxSetup setup;
        runDialog(setup, { [&] { setup.getDoneButton().fireAction(); } });
        EXPECT_EQ(utf8(setup.getSelectedTaxCodeId()), "");
    }
    storeCode(u"5", u"State", u"7.50");
    storeCode(u"6", u"City", u"1.00");
    Shared_TaxSetup setup;
    runDialog(setup, { [&] {
        ASSERT_EQ(setup.getPanel().getGrid().selectRow(1), 1);
        EXPECT_EQ(utf8(setup.getSelectedTaxCodeId()), "6");
        setup.onCancelKey();
    } });
    // The dialog has ended, so this is the id kept from row 1 and no longer a question to an open
    // grid.
    EXPECT_EQ(utf8(setup.getSelectedTaxCodeId()), "6");
}

// A tax name cut to its column could become another code's name; the editor keeps what was typed.
TEST_P(Shared_TaxSetupTest, ATextLongerThanItsColumnIsNamedAndNothingIsWrittenOneThatFitsIsKeptWhole)
{
    const std::u16string name(50, u'n'); // the width of taxname
    // Seven places before the point, the point and two decimals make 10 characters, while the
    // value is only 7.5. One more leading zero breaks the length alone and not the range from 0 to
    // 100.
    const std::u16string rate = u"0000007.50"; // the width of taxpercent
    struct Case {
        std::u16string name;
        std::u16string rate;
        std::string box;
    };
    // Each case is one character too long in one field, 51 for the name or 11 for the rate, and
    // valid in the other, so the box can only come from that field.
    const Case cases[] = {
        { name + u"n", u"7.5", "Invalid entry: The field \"Tax Code Name\" takes a text of at most 50 characters." },
        { u"State", u"0" + rate, "Invalid entry: The field \"Tax Code Rate\" takes a rate from 0 to 100, with at most six decimals, in at "
                                 "most 10 characters." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        m_boxes.clear();
        std::vector<std::string> stillShown;
        Shared_TaxSetup setup;
        runDialog(setup, {
                             [&] { setup.getPanel().getAddButton().fireAction(); },
                             inEditor({ "", "" }, c.name.c_str(), c.rate.c_str(), true),
                             // The editor stays open with the entries, and nothing is written.
                             [&] {
                                 Shared_TaxItem* editor = openDialog<Shared_TaxItem>();
                                 ASSERT_NE(editor, nullptr);
                                 // The texts are copied before Cancel closes the editor, and
                                 // compared once the dialog has ended.
                                 stillShown = { utf8(editor->getName().getText()), utf8(editor->getRate().getText()) };
                                 EXPECT_TRUE(stored().empty());
                                 EXPECT_EQ(boxes(), std::vector<std::string> { c.box });
                                 // The box has been checked. Without this the last one would still
                                 // be recorded when the accepted code below expects no boxes at
                                 // all.
                                 m_boxes.clear();
                                 editor->getCancelButton().fireAction();
                             },
                         });
        EXPECT_EQ(stillShown, (std::vector<std::string> { utf8(c.name.c_str()), utf8(c.rate.c_str()) }));
        EXPECT_TRUE(stored().empty());
    }
    // Texts exactly as long as their columns are stored whole.
    Shared_TaxSetup setup;
    runDialog(setup, {
                         [&] { setup.getPanel().getAddButton().fireAction(); },
                         inEditor({ "", "" }, name.c_str(), rate.c_str(), true),
                     });
    EXPECT_TRUE(boxes().empty());
    ASSERT_TRUE(m_database->reopen());
    // The rate keeps its leading zeros: it is stored as text, not as a number turned back into
    // text.
    EXPECT_EQ(stored(), (std::vector<std::vector<std::string>> { { "1", utf8(name.c_str()), utf8(rate.c_str()) } }));
    EXPECT_EQ(counter(), "1") << "a refused code takes no number";
}

TEST_P(Shared_TaxSetupTest, AFailedAddShowsTheDatabaseErrorAndBringsTheEditorBackWithTheEntries)
{
    Shared_TaxSetup setup;
    runDialog(setup, {
        [&] {
            // The fault is set before the editor opens and stays until the step after OK, so it is
            // the save itself that fails.
            m_fault.emplace(*m_database, "taxcodes");
            setup.getPanel().getAddButton().fireAction();
        },
        inEditor({ "", "" }, u"State", u"7.5", true),
        // The write failed: the editor is back with what was typed, and the list is as stored.
        [&] {
            // The failed code must not appear in the grid although the editor still holds its
            // entries.
            EXPECT_TRUE(listed(setup).empty());
            m_fault.reset();
        },
        inEditor({ "State", "7.5" }, nullptr, nullptr, true),
        [&] { EXPECT_EQ(listed(setup), (std::vector<std::vector<std::string>> { { "State", "7.5" } })); },
    });
    // Two saves were tried, and only the one under the fault may show a box.
    ASSERT_EQ(m_boxes.asked().size(), 1u);
    EXPECT_EQ(vokString(m_boxes.asked()[0].caption.c_str()).toUtf8(), "Database Error");
    std::string text = vokString(m_boxes.asked()[0].text.c_str()).toUtf8();
    // A match at position 0 means that the text starts with this line. The next check asks for
    // more text after it, which is where the database's own error stands.
    EXPECT_EQ(text.rfind("Unable to add a new tax code\n", 0), 0u) << text;
    EXPECT_GT(text.size(), std::string("Unable to add a new tax code\n").size());
    ASSERT_TRUE(m_database->reopen());
    // One row, under the one number taken.
    EXPECT_EQ(stored(), (std::vector<std::vector<std::string>> { { "1", "State", "7.5" } }));
    // OK was pressed twice, but the failed try leaves no gap in the numbers.
    EXPECT_EQ(counter(), "1");
}

TEST_P(Shared_TaxSetupTest, AFailedEditShowsTheDatabaseErrorAndKeepsTheStoredCode)
{
    storeCode(u"5", u"State", u"7.50");
    Shared_TaxSetup setup;
    runDialog(setup, {
        [&] {
            ASSERT_EQ(setup.getPanel().getGrid().selectRow(0), 1);
            m_fault.emplace(*m_database, "taxcodes");
            // A double click on the row edits it too.
            MouseEvent click;
            // Only the click count is set; the row to edit is the one selected above.
            click.clickCount = 2;
            setup.getPanel().mouseClicked(click);
        },
        inEditor({ "State", "7.50" }, u"Statewide", u"8", true),
        [&] {
            // The grid shows the stored values again while the editor still holds "Statewide" and
            // "8".
            EXPECT_EQ(listed(setup), (std::vector<std::vector<std::string>> { { "State", "7.50" } }));
            m_fault.reset();
        },
        inEditor({ "Statewide", "8" }, nullptr, nullptr, false),
        [&] { EXPECT_EQ(listed(setup), (std::vector<std::vector<std::string>> { { "State", "7.50" } })); },
    });
    ASSERT_EQ(m_boxes.asked().size(), 1u);
    // A failed edit has a caption of its own; a failed add says "Database Error".
    EXPECT_EQ(vokString(m_boxes.asked()[0].caption.c_str()).toUtf8(), "Fatal Error");
    std::string text = vokString(m_boxes.asked()[0].text.c_str()).toUtf8();
    EXPECT_EQ(text.rfind("Error saving changes\n", 0), 0u) << text;
    ASSERT_TRUE(m_database->reopen());
    EXPECT_EQ(stored(), (std::vector<std::vector<std::string>> { { "5", "State", "7.50" } }));
}

// Runs each test above once for every engine that allEngines names, with engineName making the
// suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, Shared_TaxSetupTest, testing::ValuesIn(allEngines()), engineName);

}
