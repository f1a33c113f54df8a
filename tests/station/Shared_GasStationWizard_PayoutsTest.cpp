/*
 * Checks the entry of payments to vendors for one day. The rule for an acceptable payment is
 * tested alone on plain texts, and the panel is tested in its dialog, from choosing the vendor in
 * a list or through the vendors setup to adding and deleting payments. Steps run by runDialog note
 * the fields and the list after the actions of interest, and the tests compare these notes, the
 * boxes shown and the stored rows once the dialog has closed. Payments are written when Add is
 * pressed, not when the dialog is left with Done.
 */
#include "StationTestSupport.h"

#include "inventory/Shared_VendorSetup.h"
#include "station/DayClosingEntries.h"
#include "station/Shared_GasStationWizard_Payouts_Dialog.h"

namespace {

constexpr char16_t kDay[] = u"20250314";

class PayoutsTest : public StationTest {
protected:
    // Stops if the base SetUp failed or skipped, as its early return does not end this function.
    // Of the two vendors the inactive one is added first, so a choice list that forgot to leave it
    // out would not give the expected names.
    void SetUp() override
    {
        StationTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        addRows(u"suppliers",
            { { { u"identitysupplierno", u"31" }, { u"suppliername", u"Closed Bakery" }, { u"isActive", u"N" } },
                { { u"identitysupplierno", u"30" }, { u"suppliername", u"Acme Dairy" }, { u"isActive", u"Y" } } });
    }

    // The list's cell holds the vendor's number, so the name shown for it is looked up through the
    // column's choices. The string is new for each row, so a look-up that finds nothing cannot
    // carry over the name of the row before.
    static Rows listed(Shared_GasStationWizard_Payouts& panel)
    {
        Rows shown;
        vokTable& list = panel.getList();
        for (int row = 0; row < list.getRowCount(); ++row) {
            vokString vendor;
            (void)list.getChoiceText(u"identityvendorno", utf16(cell(list, row, u"identityvendorno")), vendor);
            shown.push_back({ utf8(vendor), cell(list, row, u"description"), cell(list, row, u"amount") });
        }
        return shown;
    }
    // cell gives UTF-8 text while the choice look-up takes a vokString, hence the way back.
    static vokString utf16(const std::string& text) { return vokString::fromUtf8(text); }
    static std::vector<std::string> fields(Shared_GasStationWizard_Payouts& panel)
    {
        vokString name;
        vokString number;
        (void)panel.getVendorField().getValue(name, number);
        return { utf8(name), utf8(number), utf8(panel.getDescriptionField().getText()),
            utf8(panel.getAmountField().getText()) };
    }
    // Sorted by vendor, then description, then amount, so the result does not depend on the order
    // in which rows are read; an empty description comes before a filled one.
    Rows stored(const char16_t* date)
    {
        return sorted(rows(u"paidouts", { u"identityvendorno", u"description", u"amount" }, u"sdate", date));
    }
};

TEST(PaidoutCheckTest, APaidOutNeedsAVendorAndAtLeastFiveCents)
{
    struct Case {
        const char16_t* vendor;
        const char16_t* amount;
        PaidoutProblem expected;
    };
    // The limit lies between 0.04 and 0.05. The amount is read from its leading number, so 12abc
    // passes as 12 and abc counts as no amount; refusing such texts by name is left to the panel,
    // as the next test shows.
    const Case cases[] = {
        { u"", u"20", PaidoutProblem::NoVendor },
        { u"30", u"0.05", PaidoutProblem::None },
        { u"30", u"12abc", PaidoutProblem::None },
        { u"30", u"0.04", PaidoutProblem::NoAmount },
        { u"30", u"", PaidoutProblem::NoAmount },
        { u"30", u"0", PaidoutProblem::NoAmount },
        { u"30", u"-5", PaidoutProblem::NoAmount },
        { u"30", u"abc", PaidoutProblem::NoAmount },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(vokString(c.vendor)) + " " + utf8(vokString(c.amount)));
        EXPECT_EQ(checkPaidout(c.vendor, c.amount), c.expected);
    }
}

TEST_P(PayoutsTest, PaymentsToAChosenVendorAreAddedAtOnceAndDeleted)
{
    // A payment of the day before, which must stay out of this day's list and must survive the
    // delete.
    addRows(u"paidouts", { { { u"sdate", u"20250313" }, { u"identityvendorno", u"30" }, { u"amount", u"9" } } });
    Shared_GasStationWizard_Payouts_Dialog dialog;
    dialog.setDate(kDay);
    Shared_GasStationWizard_Payouts& panel = dialog.getPanel();
    EXPECT_EQ(utf8(panel.getDateLabel().getText()), "03/14/2025");
    std::vector<std::string> vendors;
    std::vector<std::vector<std::string>> fieldsSeen;
    std::vector<Rows> seen;
    runDialog(dialog, {
                          [&] {
                              // An amount without a vendor is refused first. The 5 stays in its
                              // field while the vendor is chosen, which the first snapshot
                              // confirms.
                              panel.getAmountField().setText(u"5");
                              panel.getAddButton().fireAction();
                              panel.lookupButtonPressed(&panel.getVendorField());
                          },
                          choose(0, &vendors, u"suppliername"),
                          [&] {
                              fieldsSeen.push_back(fields(panel));
                              // 0.04 is a proper amount of money for the field but below the five
                              // cents a payment needs, so it gets the message for a missing
                              // amount, not the one for an invalid entry.
                              panel.getAmountField().setText(u"0.04");
                              panel.getAddButton().fireAction();
                              fieldsSeen.push_back(fields(panel));
                              panel.getDescriptionField().setText(u"Milk");
                              // Neither text is an amount from 0.00 up with at most two decimals,
                              // so both are stopped by the field's own rule, and the description
                              // typed before has to stay as well.
                              for (const char16_t* refused : { u"12abc", u"-20" }) {
                                  panel.getAmountField().setText(refused);
                                  panel.getAddButton().fireAction();
                                  fieldsSeen.push_back(fields(panel));
                              }
                              panel.getAmountField().setText(u"12.50");
                              panel.getAddButton().fireAction();
                              fieldsSeen.push_back(fields(panel));
                              // The smallest amount that is taken. No vendor is chosen again, so
                              // this add also shows that the vendor kept from the payment before
                              // is really used.
                              panel.getAmountField().setText(u"0.05");
                              panel.getAddButton().fireAction();
                              seen.push_back(listed(panel));
                              // Queued first, because the delete asks for its confirmation before
                              // the call returns.
                              m_boxes.pushAnswer(plat::IDYES);
                              // Row 0 is the Milk payment, as the list keeps the order of adding
                              // here; the 0.05 must be what remains.
                              ASSERT_TRUE(panel.getList().selectRow(0));
                              panel.getDeleteButton().fireAction();
                              seen.push_back(listed(panel));
                              press(dialog.getDoneButton());
                          },
                      });
    EXPECT_TRUE(dialog.isDone());
    EXPECT_EQ(vendors, (std::vector<std::string> { "Acme Dairy" })) << "only active vendors are offered";
    EXPECT_EQ(fieldsSeen,
        (std::vector<std::vector<std::string>> { { "Acme Dairy", "30", "", "5" }, { "Acme Dairy", "30", "", "0.04" },
            { "Acme Dairy", "30", "Milk", "12abc" }, { "Acme Dairy", "30", "Milk", "-20" },
            { "Acme Dairy", "30", "", "" } }))
        << "a refused payment keeps its fields; after an added one the vendor stays";
    EXPECT_EQ(seen,
        (std::vector<Rows> { { { "Acme Dairy", "Milk", "12.50" }, { "Acme Dairy", "", "0.05" } },
            { { "Acme Dairy", "", "0.05" } } }));
    const std::string notMoney = "Invalid entry: The field \"Amount\" takes an amount of money from 0.00 to "
                                 "999999999.99, with at most two decimals.";
    EXPECT_EQ(boxes(),
        (std::vector<std::string> { "Please select a vendor: A vendor must be selected first!",
            "Please enter an amount: An amount must be entered first!", notMoney, notMoney,
            "Confirm deletion: Delete selected item?" }))
        << "too small an amount is refused as the screen says; a text that is no amount names the field";
    EXPECT_EQ(stored(kDay), (Rows { { "30", "", "0.05" } }));
    EXPECT_EQ(stored(u"20250313"), (Rows { { "30", "", "9" } }));
}

TEST_P(PayoutsTest, ADescriptionLongerThanItsColumnIsRefusedByNameAndKeepsTheFields)
{
    // Exactly 50 characters, the most the field takes; one more makes 51 and must be refused.
    const std::u16string fits(50, u'd');
    const std::u16string tooLong = fits + u"x";
    Shared_GasStationWizard_Payouts_Dialog dialog;
    dialog.setDate(kDay);
    Shared_GasStationWizard_Payouts& panel = dialog.getPanel();
    std::vector<std::string> kept;
    runDialog(dialog, {
                          [&] { panel.lookupButtonPressed(&panel.getVendorField()); },
                          choose(0),
                          [&] {
                              panel.getDescriptionField().setText(tooLong.c_str());
                              panel.getAmountField().setText(u"5");
                              panel.getAddButton().fireAction();
                              kept = fields(panel);
                              // Only the description is shortened. The vendor and the 5 are still
                              // there from the refused add, so this press stores the payment.
                              panel.getDescriptionField().setText(fits.c_str());
                              panel.getAddButton().fireAction();
                              press(dialog.getDoneButton());
                          },
                      });
    EXPECT_EQ(boxes(),
        (std::vector<std::string> {
            "Invalid entry: The field \"Description\" takes a text of at most 50 characters." }));
    EXPECT_EQ(kept, (std::vector<std::string> { "Acme Dairy", "30", utf8(tooLong.c_str()), "5" }));
    EXPECT_EQ(stored(kDay), (Rows { { "30", utf8(fits.c_str()), "5" } }));
}

// The vendor field's "+" opens the vendors setup to choose from: Select puts the chosen vendor in
// the field, Done leaves the field as it was.
TEST_P(PayoutsTest, ThePlusButtonChoosesTheVendorInTheVendorsSetup)
{
    // A second active vendor, so that taking number 32 is a real choice and not just the one
    // vendor on offer.
    addRows(u"suppliers", { { { u"identitysupplierno", u"32" }, { u"suppliername", u"Bolt Hardware" }, { u"isActive", u"Y" } } });
    Shared_GasStationWizard_Payouts_Dialog dialog;
    dialog.setDate(kDay);
    Shared_GasStationWizard_Payouts& panel = dialog.getPanel();
    int selectionMode = -1;
    std::vector<std::vector<std::string>> seen;
    // The helper goes through the setup twice and calls back after each: once closed with Select
    // and once with Done.
    chooseWithPlusButton<Shared_VendorSetup>(dialog, panel.getVendorField(), u"identitysupplierno", u"32",
        dialog.getDoneButton(), selectionMode, [&] { seen.push_back(fields(panel)); });
    EXPECT_EQ(selectionMode, 1);
    // Both entries are the same, since Done must not empty the field or change the vendor that
    // Select put there.
    EXPECT_EQ(seen, (std::vector<std::vector<std::string>> { { "Bolt Hardware", "32", "", "" }, { "Bolt Hardware", "32", "", "" } }));
    EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());
}

TEST_P(PayoutsTest, AFailedWriteShowsTheErrorKeepsTheFieldsAndListsOnlyStoredRows)
{
    addRows(u"paidouts", { { { u"sdate", kDay }, { u"identityvendorno", u"30" }, { u"amount", u"9" } } });
    Shared_GasStationWizard_Payouts_Dialog dialog;
    dialog.setDate(kDay);
    Shared_GasStationWizard_Payouts& panel = dialog.getPanel();
    std::vector<std::string> kept;
    std::vector<Rows> seen;
    runDialog(dialog, { [&] {
        // Puts the name and number in directly, since choosing a vendor is not what this test is
        // about.
        panel.getVendorField().setValue(u"Acme Dairy", u"30");
        panel.getDescriptionField().setText(u"Eggs");
        panel.getAmountField().setText(u"14.50");
        {
            // Writes to the table fail up to the end of this block, so the list must go on showing
            // the payment of 9 alone, after the failed add as well as after the failed delete.
            FailingWrites failing(*m_db, "paidouts");
            panel.getAddButton().fireAction();
            kept = fields(panel);
            seen.push_back(listed(panel));
            m_boxes.pushAnswer(plat::IDYES);
            ASSERT_TRUE(panel.getList().selectRow(0));
            panel.getDeleteButton().fireAction();
            seen.push_back(listed(panel));
        }
        // The same fields once more, now with a table that can be written: the payment is stored
        // and joins the list.
        panel.getAddButton().fireAction();
        seen.push_back(listed(panel));
    } });
    // No step presses Done, so the dialog must not count as finished, although the payment has
    // been stored.
    EXPECT_FALSE(dialog.isDone()) << "closed without Done";
    EXPECT_EQ(kept, (std::vector<std::string> { "Acme Dairy", "30", "Eggs", "14.50" }));
    EXPECT_EQ(seen,
        (std::vector<Rows> { { { "Acme Dairy", "", "9" } }, { { "Acme Dairy", "", "9" } },
            { { "Acme Dairy", "", "9" }, { "Acme Dairy", "Eggs", "14.50" } } }));
    std::vector<std::string> shown = boxes();
    // The failed add, the confirmation and the failed delete give one box each; shown[2] may be
    // read only when all three are there.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].rfind("Database Error: Error saving the payment.\n\n", 0), 0u) << shown[0];
    EXPECT_EQ(shown[2].rfind("Database Error: Error deleting the payment.\n\n", 0), 0u) << shown[2];
    // The payment of 9 is still stored, so the confirmed delete took nothing away while writes
    // were failing.
    EXPECT_EQ(stored(kDay), (Rows { { "30", "", "9" }, { "30", "Eggs", "14.50" } }));
}

STATION_ENGINES(PayoutsTest);

}
