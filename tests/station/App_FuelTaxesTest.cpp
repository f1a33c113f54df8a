/*
 * Drives the fuel tax list and its single-tax editor the way a user would, then compares the
 * fuel_tax rows with what was typed. The list tests hand runDialog an ordered set of steps: one
 * opens the editor, the next finds it, fills it and presses OK, so the order of steps must follow
 * the order in which windows open. Accepted edits stay in the list dialog until its own OK writes
 * them. Two tests use the editor alone and queue their actions with whenIdle before runNew, which
 * returns after the editor closes. Message boxes take answers queued beforehand in m_boxes and are
 * read back through boxes().
 */
#include "StationTestSupport.h"

#include "station/App_FuelTax.h"
#include "station/App_FuelTaxes.h"

namespace {

// Compared whole with an entry of boxes(), line break included, so a change of wording in the
// editor must be repeated here.
constexpr char kPercentageQuestion[] = "Confirm selection: Warning: Fuel Tax is usually applied per gallon.\nAre you "
                                       "sure you want this tax to be applied by percentage?";

class App_FuelTaxesTest : public StationTest {
protected:
    // A step that fills the open tax editor and presses OK.
    std::function<void()> fillEditor(const char16_t* name, const char16_t* rate, int percentage,
        std::vector<std::string>* shown = nullptr)
    {
        // The step runs after fillEditor has returned, hence the capture by value. The pointers
        // are copied, not what they point to: the texts are literals, and shown must outlive the
        // runDialog call.
        return [this, name, rate, percentage, shown] {
            // Looked up when the step runs, because the editor does not exist yet while the list
            // of steps is being built. A failed ASSERT leaves this step only, not the whole test.
            App_FuelTax* editor = openWindow<App_FuelTax>();
            ASSERT_NE(editor, nullptr) << "no tax editor is open";
            // Read before the setters below overwrite the fields, so shown holds what the editor
            // opened with. The check state becomes "0" or "1".
            if (shown)
                *shown = { utf8(editor->getNameField().getText()), utf8(editor->getRateField().getText()),
                    std::to_string(editor->getPercentCheck().isChecked()) };
            editor->getNameField().setText(name);
            editor->getRateField().setText(rate);
            editor->getPercentCheck().setChecked(percentage);
            press(editor->getOkButton());
        };
    }

    // Values are compared as text, so a rate has to match down to its trailing zeros: 0.184 is
    // expected as "0.184000".
    Rows stored() { return rows(u"fuel_tax", { u"taxname", u"taxrate", u"taxrate_is_percentage" }); }
};

TEST_P(App_FuelTaxesTest, TaxesAreAddedWithSixDecimalsAndWrittenByOk)
{
    App_FuelTaxes dialog;
    Rows storedBeforeOk;
    // One answer is enough for three editors, since only State sales is entered with the
    // percentage box checked.
    m_boxes.pushAnswer(plat::IDYES);
    runDialog(dialog, {
                          [&] { dialog.getAddButton().fireAction(); },
                          fillEditor(u"Federal excise", u"0.184", 0),
                          [&] { dialog.getAddButton().fireAction(); },
                          fillEditor(u"State sales", u"1.5", 1),
                          [&] { dialog.getAddButton().fireAction(); },
                          fillEditor(u"Federal excise", u"0.0001", 0),
                          [&] {
                              // Taken in the last step before OK fires: three taxes have been
                              // accepted by then, and the table must still be empty.
                              storedBeforeOk = stored();
                              dialog.getOkButton().fireAction();
                          },
                      });
    EXPECT_EQ(boxes(), (std::vector<std::string> { kPercentageQuestion }));
    EXPECT_TRUE(storedBeforeOk.empty());
    EXPECT_TRUE(dialog.isClosed());
    EXPECT_EQ(dialog.getResult(), 1);
    EXPECT_EQ(stored(),
        (Rows { { "Federal excise", "0.184000", "N" }, { "State sales", "1.500000", "Y" },
            { "Federal excise", "0.000100", "N" } }))
        << "a repeated name is a second tax";
}

TEST_P(App_FuelTaxesTest, TheEditorRefusesEmptyEntriesAndAsksBeforeAPercentage)
{
    App_FuelTax editor;
    // Starting values that differ from anything typed below, so that a write to the outputs on
    // Cancel would show.
    vokString name = u"kept";
    double rate = 9.0;
    int percentage = 0;
    std::vector<std::string> boxesWhileOpen;
    bool checkedAfterNo = false;
    // Every box takes the next answer: three warnings, then the question.
    for (int answer : { plat::IDOK, plat::IDOK, plat::IDOK, plat::IDNO })
        m_boxes.pushAnswer(answer);
    // Queued before runNew is called, because the test gets no control back until the editor is
    // closed.
    m_driver.whenIdle([&] {
        // Nothing has been typed yet, and the expected warning is about the name, so the "kept"
        // passed to runNew is not offered as the field's text.
        editor.getOkButton().fireAction();
        // Blanks alone count as no entry, for the name here and for the rate below.
        editor.getNameField().setText(u"  ");
        editor.getOkButton().fireAction();
        editor.getNameField().setText(u"City");
        editor.getRateField().setText(u" ");
        editor.getOkButton().fireAction();
        editor.getRateField().setText(u"2");
        editor.getPercentCheck().setChecked(1);
        editor.getOkButton().fireAction();
        // Both halves matter: answering No must neither uncheck the box nor close the editor.
        checkedAfterNo = editor.getPercentCheck().isChecked() && !editor.isClosed();
        boxesWhileOpen = boxes();
        press(editor.getCancelButton());
    });
    // runNew returns 0 for a cancelled editor and 1 for an accepted one, as the next test shows.
    EXPECT_EQ(editor.runNew(nullptr, name, rate, percentage), 0);
    EXPECT_EQ(boxesWhileOpen,
        (std::vector<std::string> { "Error: Please enter a tax name.", "Error: Please enter a tax name.",
            "Error: Please enter a tax rate.", kPercentageQuestion }));
    EXPECT_TRUE(checkedAfterNo) << "No keeps the editor open with the box checked";
    EXPECT_EQ(utf8(name), "kept") << "a cancelled editor leaves the outputs alone";
    EXPECT_EQ(rate, 9.0);
}

TEST_P(App_FuelTaxesTest, TheEditorRefusesANameOrRateItsColumnCannotHoldAndNamesTheField)
{
    // Expected twice, once for each of the two rates typed in the loop.
    const std::string refused = "Invalid entry: The field \"Tax Rate\" takes a rate from 0 to 99999, with at most six "
                                "decimals.";
    App_FuelTax editor;
    vokString name;
    double rate = 0;
    int percentage = 0;
    std::vector<std::string> boxesWhileOpen;
    bool openAfterRefusal = false;
    m_driver.whenIdle([&] {
        // Invoices' tax rows find their tax by name: a name is kept whole or refused.
        editor.getNameField().setText(u"Federal excise tax on motor fuel");
        // The name above has 32 characters, two over the limit of 30. The rate is valid, so the
        // first box can only concern the name.
        editor.getRateField().setText(u"0.184");
        editor.getOkButton().fireAction();
        editor.getNameField().setText(u"Federal");
        // The field itself keeps digits and six decimals; what it lets through must still be a rate.
        for (const char16_t* typed : { u"123456789012345678901", u"100000" }) {
            // One number has 21 digits, the other is just one above the upper limit of 99999. Both
            // must be refused with the same text.
            editor.getRateField().setText(typed);
            editor.getOkButton().fireAction();
        }
        openAfterRefusal = !editor.isClosed();
        boxesWhileOpen = boxes();
        // Only the rate is typed again: "Federal" has stayed in its field through both refusals
        // and is what runNew hands back.
        editor.getRateField().setText(u"0.184");
        editor.getOkButton().fireAction();
    });
    EXPECT_EQ(editor.runNew(nullptr, name, rate, percentage), 1);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(boxesWhileOpen,
        (std::vector<std::string> { "Invalid entry: The field \"Tax Name\" takes a text of at most 30 characters.",
            refused, refused }));
    EXPECT_EQ(utf8(name), "Federal");
    EXPECT_DOUBLE_EQ(rate, 0.184);
}

TEST_P(App_FuelTaxesTest, ModifyStartsFromTheRowAndCancelLeavesTheTableAsItWas)
{
    // The flag is a lower-case y, and the editor is expected to open with the box checked. Saving
    // writes an upper-case Y or N.
    addRows(u"fuel_tax", { { { u"taxname", u"Excise" }, { u"taxrate", u"0.184000" }, { u"taxrate_is_percentage", u"y" } } });
    {
        App_FuelTaxes dialog;
        std::vector<std::string> shown;
        runDialog(dialog, {
                              [&] {
                                  (void)dialog.getGrid().selectRow(0);
                                  // The event goes straight to the dialog with nothing but its
                                  // click count set, so the row to edit is the one selected
                                  // beforehand.
                                  MouseEvent click;
                                  click.clickCount = 1;
                                  dialog.mouseClicked(click);
                                  EXPECT_EQ(openWindow<App_FuelTax>(), nullptr) << "a single click opens nothing";
                                  click.clickCount = 2;
                                  dialog.mouseClicked(click);
                              },
                              fillEditor(u"Excise", u"0.2", 0, &shown),
                              [&] { dialog.getOkButton().fireAction(); },
                          });
        EXPECT_EQ(shown, (std::vector<std::string> { "Excise", "0.184000", "1" }));
        EXPECT_EQ(stored(), (Rows { { "Excise", "0.200000", "N" } }));
    }
    {
        // A new dialog on the same table gets one added and one changed tax; Cancel has to drop
        // both, leaving the 0.200000 written by the first block.
        App_FuelTaxes dialog;
        runDialog(dialog, {
                              [&] { dialog.getAddButton().fireAction(); },
                              fillEditor(u"Local", u"0.01", 0),
                              [&] {
                                  (void)dialog.getGrid().selectRow(0);
                                  dialog.getModifyButton().fireAction();
                              },
                              fillEditor(u"Renamed", u"3", 0),
                              [&] { dialog.getCancelButton().fireAction(); },
                          });
        EXPECT_EQ(dialog.getResult(), 0);
        EXPECT_EQ(stored(), (Rows { { "Excise", "0.200000", "N" } }));
    }
}

TEST_P(App_FuelTaxesTest, AFailedWriteOnOkShowsTheErrorAndKeepsTheEdits)
{
    App_FuelTaxes dialog;
    // Declared outside the steps so that it can be created once the editor has closed and still be
    // at hand for stop().
    std::unique_ptr<FailingWrites> failing;
    bool openAfterOk = false;
    std::vector<std::string> kept;
    runDialog(dialog, {
                          [&] { dialog.getAddButton().fireAction(); },
                          fillEditor(u"Excise", u"0.184", 0),
                          [&] {
                              failing = std::make_unique<FailingWrites>(*m_db, "fuel_tax");
                              dialog.getOkButton().fireAction();
                              openAfterOk = !dialog.isClosed();
                              // The grid must still show the unsaved tax after the failed write.
                              kept = { cell(dialog.getGrid(), 0, u"taxname"), cell(dialog.getGrid(), 0, u"taxrate") };
                              failing->stop();
                              EXPECT_TRUE(stored().empty());
                              // With writes working again, the same edits are saved without being
                              // typed a second time.
                              dialog.getOkButton().fireAction();
                          },
                      });
    ASSERT_EQ(boxes().size(), 1u);
    // rfind with position 0 tests for a prefix, so the text after the blank line is not compared.
    EXPECT_EQ(boxes()[0].rfind("Database Error: Error saving the changes to the database.\n\n", 0), 0u) << boxes()[0];
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(kept, (std::vector<std::string> { "Excise", "0.184000" }));
    EXPECT_EQ(dialog.getResult(), 1);
    EXPECT_EQ(stored(), (Rows { { "Excise", "0.184000", "N" } }));
}

STATION_ENGINES(App_FuelTaxesTest);

}
