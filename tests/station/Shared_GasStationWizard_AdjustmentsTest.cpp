/*
 * Checks the entry of package sales for one day, first the arithmetic and the entry check on plain
 * texts, then the panel inside its dialog with a database behind it. The panel tests set the
 * dialog's date, then drive the fields and buttons from steps handed to runDialog, which note the
 * fields and the listed rows as they go. Once the dialog has closed, these notes are compared,
 * together with the message boxes shown and the rows stored for the day. That way a change that
 * reached the list but not the table, or the other way round, is noticed.
 */
#include "StationTestSupport.h"

#include "framework/Event.h"
#include "inventory/Shared_InventorySetup.h"
#include "station/DayClosingEntries.h"
#include "station/Shared_GasStationWizard_Adjustments_Dialog.h"

namespace {

constexpr char16_t kDay[] = u"20250314";

class AdjustmentsTest : public StationTest {
protected:
    // A fatal failure or a skip in the base SetUp only returns from that function, so this one has
    // to ask for it and stop before it writes rows.
    void SetUp() override
    {
        StationTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // One inactive and one active item: the choice list must offer Cola Can alone, so row 0 of
        // that list is item 5.
        addRows(u"inventory",
            { { { u"identityitemno", u"4" }, { u"itemdescription", u"Old Gum" }, { u"unitprice", u"0.50" },
                  { u"isActive", u"N" } },
                { { u"identityitemno", u"5" }, { u"itemdescription", u"Cola Can" }, { u"unitprice", u"1.00" },
                    { u"isActive", u"Y" } } });
    }

    // Types into a field: the change event that the field sends when it loses the focus (a shown
    // field also reports its new text when it paints it).
    static void typed(Shared_GasStationWizard_Adjustments& panel, vokTextField& field, const char16_t* text)
    {
        // The order matters: the old text has to be read before setText replaces it, and the new
        // text is read back from the field afterwards. The panel is then called directly, so the
        // figures can be checked right after the call.
        ChangeEvent event;
        event.oldText = field.getText();
        field.setText(text);
        event.newText = field.getText();
        event.sourceId = field.getId();
        event.secondId = field.getId();
        panel.dataChanged(event);
    }
    static std::vector<std::string> fields(Shared_GasStationWizard_Adjustments& panel)
    {
        // The expected lists below rely on this order: item name and number, sold units, unit
        // price, units per package, package price, and last the two figured fields, package count
        // and amount.
        vokString name;
        vokString number;
        (void)panel.getItemField().getValue(name, number);
        return { utf8(name), utf8(number), utf8(panel.getSoldUnitsField().getText()),
            utf8(panel.getUnitPriceField().getText()), utf8(panel.getUnitsPerPackageField().getText()),
            utf8(panel.getPackagePriceField().getText()), utf8(panel.getPackageCountField().getText()),
            utf8(panel.getAdjustmentAmountField().getText()) };
    }
    // Rows come in list order, not sorted, so that a test can tell which entry row 0 is before it
    // deletes it.
    static Rows listed(Shared_GasStationWizard_Adjustments& panel)
    {
        Rows shown;
        vokTable& list = panel.getList();
        for (int row = 0; row < list.getRowCount(); ++row)
            shown.push_back({ cell(list, row, u"identityitemno"), cell(list, row, u"soldunits") });
        return shown;
    }
    // Sorted, so that the comparison does not hang on the order in which a database returns the
    // rows. The employee number comes first and is 7 for entries made in the dialog, but empty for
    // rows put in by addRows without one.
    Rows stored(const char16_t* date)
    {
        return sorted(rows(u"price_adjustments",
            { u"identityemployeeno", u"identityitemno", u"soldunits", u"unitprice", u"unitsperpackage", u"packageprice" },
            u"sdate", date));
    }
};

TEST(PackageAdjustmentTest, WholePackagesAtThePackagePriceAgainstEveryUnitAtTheUnitPrice)
{
    struct Case {
        const char16_t* sold;
        const char16_t* perPackage;
        const char16_t* unitPrice;
        const char16_t* packagePrice;
        bool computed;
        int packages;
        double amount;
    };
    // Units left over from the last whole package play no part in the amount: 5 sold by 2 make 2
    // packages, 2 x 1.50 - 4 x 1.00 = -1.00. Fewer units than one package still count as computed,
    // with 0 packages and 0.0, whereas units per package that read as less than 1 give no result
    // at all.
    const Case cases[] = {
        { u"5", u"2", u"1.00", u"1.50", true, 2, -1.0 },
        { u"24", u"12", u"1.00", u"10.00", true, 2, -4.0 },
        { u"7", u"3", u"2", u"5", true, 2, -2.0 },
        { u"2.5", u"2", u"1", u"1.5", true, 1, -0.5 }, // the units read as the whole number 2
        { u"1", u"6", u"1", u"5", true, 0, 0.0 },
        { u"5", u"", u"1", u"1.5", false, 0, 0.0 },
        { u"5", u"0", u"1", u"1.5", false, 0, 0.0 },
        { u"5", u"-2", u"1", u"1.5", false, 0, 0.0 },
        { u"5", u"0.5", u"1", u"1.5", false, 0, 0.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(vokString(c.sold)) + " by " + utf8(vokString(c.perPackage)));
        PackageAdjustment adjustment = computePackageAdjustment(c.sold, c.perPackage, c.unitPrice, c.packagePrice);
        EXPECT_EQ(adjustment.computed, c.computed);
        EXPECT_EQ(adjustment.packages, c.packages);
        EXPECT_DOUBLE_EQ(adjustment.amount, c.amount);
    }

    struct Check {
        const char16_t* item;
        const char16_t* sold;
        const char16_t* perPackage;
        AdjustmentProblem expected;
    };
    // Both counts are read as whole numbers: 2.5 sold units pass as 2, but 0.5 becomes 0 and is
    // refused like a missing count. The first case has good counts, so the empty item is its one
    // problem.
    const Check checks[] = {
        { u"", u"5", u"2", AdjustmentProblem::NoItem },
        { u"5", u"2.5", u"2", AdjustmentProblem::None },
        { u"5", u"0.5", u"2", AdjustmentProblem::NoSoldUnits },
        { u"5", u"-1", u"2", AdjustmentProblem::NoSoldUnits },
        { u"5", u"5", u"", AdjustmentProblem::NoUnitsPerPackage },
        { u"5", u"5", u"0", AdjustmentProblem::NoUnitsPerPackage },
        { u"5", u"5", u"-1", AdjustmentProblem::NoUnitsPerPackage },
        { u"5", u"5", u"0.5", AdjustmentProblem::NoUnitsPerPackage },
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(utf8(vokString(c.sold)) + " by " + utf8(vokString(c.perPackage)));
        EXPECT_EQ(checkPriceAdjustment(c.item, c.sold, c.perPackage), c.expected);
    }
}

// The item field's "+" opens the products setup to choose from: Select puts the chosen product
// and its unit price in the fields, Done leaves them as they were.
TEST_P(AdjustmentsTest, ThePlusButtonChoosesTheItemInTheProductsSetup)
{
    Shared_GasStationWizard_Adjustments_Dialog dialog;
    dialog.setDate(kDay);
    Shared_GasStationWizard_Adjustments& panel = dialog.getPanel();
    // Starts at a value other than the expected 1, so the check below fails if the helper does not
    // set it.
    int selectionMode = -1;
    std::vector<std::vector<std::string>> seen;
    chooseWithPlusButton<Shared_InventorySetup>(dialog, panel.getItemField(), u"identityitemno", u"5",
        dialog.getDoneButton(), selectionMode, [&] { seen.push_back(fields(panel)); });
    EXPECT_EQ(selectionMode, 1);
    // Fatal, because the lines below index both entries; the callback must have run once after
    // Select and once after Done.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(seen[0].begin(), seen[0].begin() + 4),
        (std::vector<std::string> { "Cola Can", "5", "", "1.00" }));
    EXPECT_EQ(seen[1], seen[0]) << "Done chooses nothing";
    EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());
}
TEST_P(AdjustmentsTest, AChosenItemsSaleIsFiguredWhileTypedAddedAtOnceAndDeleted)
{
    Shared_GasStationWizard_Adjustments_Dialog dialog;
    dialog.setDate(kDay);
    Shared_GasStationWizard_Adjustments& panel = dialog.getPanel();
    std::vector<std::string> items;
    std::vector<std::vector<std::string>> seenFields;
    std::vector<Rows> seen;
    // The first step opens the item list, the second takes its row 0 and notes every description
    // offered, and the third works on the panel with the chosen item in place.
    runDialog(dialog, {
                          [&] { panel.lookupButtonPressed(&panel.getItemField()); },
                          choose(0, &items, u"itemdescription"),
                          [&] {
                              seenFields.push_back(fields(panel));
                              typed(panel, panel.getSoldUnitsField(), u"5");
                              typed(panel, panel.getUnitsPerPackageField(), u"2");
                              typed(panel, panel.getPackagePriceField(), u"1.50");
                              // The figures are already there before Add is pressed: 5 units by 2
                              // at 1.50 give 2 packages and -1.00.
                              seenFields.push_back(fields(panel));
                              panel.getAddButton().fireAction();
                              seenFields.push_back(fields(panel));
                              // Without units per package the sale is not taken.
                              typed(panel, panel.getSoldUnitsField(), u"24");
                              // The add before has emptied the unit price along with the other
                              // figures, and since the item stays it is not chosen again, so
                              // nothing fills the price in anew.
                              panel.getUnitPriceField().setText(u"1.00");
                              panel.getPackagePriceField().setText(u"10");
                              panel.getAddButton().fireAction();
                              // The refused add has kept 24, 1.00 and 10, so typing the 12
                              // completes the sale: 24 / 12 = 2 packages, 2 x 10 - 24 x 1.00 =
                              // -4.00.
                              typed(panel, panel.getUnitsPerPackageField(), u"12");
                              seenFields.push_back(fields(panel));
                              panel.getAddButton().fireAction();
                              seen.push_back(listed(panel));
                              // The answer has to be queued before Delete is pressed, since the
                              // confirmation box is asked for during that call.
                              m_boxes.pushAnswer(plat::IDYES);
                              // ASSERT returns from this step only, not from the test, so the
                              // checks after runDialog still run.
                              ASSERT_TRUE(panel.getList().selectRow(0));
                              panel.getDeleteButton().fireAction();
                              seen.push_back(listed(panel));
                              press(dialog.getDoneButton());
                          },
                      });
    EXPECT_TRUE(dialog.isDone());
    EXPECT_EQ(items, (std::vector<std::string> { "Cola Can" })) << "only active items are offered";
    EXPECT_EQ(seenFields,
        (std::vector<std::vector<std::string>> { { "Cola Can", "5", "", "1.00", "", "", "", "" },
            { "Cola Can", "5", "5", "1.00", "2", "1.50", "2", "-1.00" },
            { "Cola Can", "5", "", "", "", "", "", "" },
            { "Cola Can", "5", "24", "1.00", "12", "10", "2", "-4.00" } }))
        << "choosing fills the unit price; an added sale leaves the item, and its figures go with its entry";
    EXPECT_EQ(seen, (std::vector<Rows> { { { "5", "5" }, { "5", "24" } }, { { "5", "24" } } }));
    EXPECT_EQ(boxes(),
        (std::vector<std::string> {
            "Please enter a quantity: Please enter the number of units in a package, 1 or more!",
            "Confirm deletion: Delete selected item?" }));
    // The first sale was deleted, which leaves the second one, with the prices stored as they were
    // typed: 10 and not 10.00.
    EXPECT_EQ(stored(kDay), (Rows { { "7", "5", "24", "1.00", "12", "10" } }));
}

TEST_P(AdjustmentsTest, WithoutAnItemOrSoldUnitsNothingIsAdded)
{
    Shared_GasStationWizard_Adjustments_Dialog dialog;
    dialog.setDate(kDay);
    Shared_GasStationWizard_Adjustments& panel = dialog.getPanel();
    // Three refusals for three reasons. The counts are good at first, so the missing item is
    // named. Then 0 is a valid entry for the field but fails the check for sold units, and 0.5 is
    // refused by the field's own whole-number rule before it could be read as 0.
    runDialog(dialog, { [&] {
        panel.getSoldUnitsField().setText(u"5");
        panel.getUnitsPerPackageField().setText(u"2");
        panel.getAddButton().fireAction();
        panel.getItemField().setValue(u"Cola Can", u"5");
        panel.getSoldUnitsField().setText(u"0");
        panel.getAddButton().fireAction();
        panel.getSoldUnitsField().setText(u"0.5");
        panel.getAddButton().fireAction();
    } });
    EXPECT_EQ(boxes(),
        (std::vector<std::string> { "Please select an item: An item must be selected first!",
            "Please enter a quantity: Please enter the number of sold units!",
            "Invalid entry: The field \"Sold Units\" takes a whole number from 0 to 999999999." }))
        << "no count is refused as the screen says; a fraction is no count at all";
    EXPECT_TRUE(stored(kDay).empty());
}

TEST_P(AdjustmentsTest, AFailedWriteShowsTheErrorKeepsTheFieldsAndListsOnlyStoredRows)
{
    addRows(u"price_adjustments",
        { { { u"sdate", kDay }, { u"identityitemno", u"5" }, { u"soldunits", u"3" }, { u"unitsperpackage", u"3" } } });
    Shared_GasStationWizard_Adjustments_Dialog dialog;
    dialog.setDate(kDay);
    Shared_GasStationWizard_Adjustments& panel = dialog.getPanel();
    std::vector<std::string> kept;
    std::vector<Rows> seen;
    runDialog(dialog, { [&] {
        panel.getItemField().setValue(u"Cola Can", u"5");
        panel.getSoldUnitsField().setText(u"6");
        panel.getUnitsPerPackageField().setText(u"6");
        {
            // Writes to the table fail until this object goes out of scope at the closing brace,
            // so both the add and the delete have to be tried inside the block.
            FailingWrites failing(*m_db, "price_adjustments");
            panel.getAddButton().fireAction();
            kept = fields(panel);
            seen.push_back(listed(panel));
            m_boxes.pushAnswer(plat::IDYES);
            ASSERT_TRUE(panel.getList().selectRow(0));
            panel.getDeleteButton().fireAction();
            seen.push_back(listed(panel));
        }
        // Nothing is typed again: this add works from the fields that the failed one has kept, and
        // the same press now stores the row.
        panel.getAddButton().fireAction();
        seen.push_back(listed(panel));
    } });
    // 6 units by 6 make 1 package, and with both prices empty the amount is figured as 0.00.
    EXPECT_EQ(kept, (std::vector<std::string> { "Cola Can", "5", "6", "", "6", "", "1", "0.00" }));
    EXPECT_EQ(seen, (std::vector<Rows> { { { "5", "3" } }, { { "5", "3" } }, { { "5", "3" }, { "5", "6" } } }));
    std::vector<std::string> shown = boxes();
    // Fatal, because shown[2] is read below. The box between the two errors is the delete
    // confirmation.
    ASSERT_EQ(shown.size(), 3u);
    // rfind with position 0 compares the start of the text only, which leaves open what the
    // message says after the blank line.
    EXPECT_EQ(shown[0].rfind("Database Error: Error saving the price adjustment.\n\n", 0), 0u) << shown[0];
    EXPECT_EQ(shown[2].rfind("Database Error: Error deleting the price adjustment.\n\n", 0), 0u) << shown[2];
    EXPECT_EQ(stored(kDay), (Rows { { "", "5", "3", "", "3", "" }, { "7", "5", "6", "", "6", "" } }));
}

STATION_ENGINES(AdjustmentsTest);

}
