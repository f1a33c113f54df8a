/*
 * Checks payroll tax estimates in two ways: by calling estimatePayrollTaxes directly with text
 * entries, and by driving the Shared_PayrollTaxCalculator dialog through its fields and buttons.
 * The fixture stores a small set of tax rows before a test body runs, and the expected amounts are
 * worked out from those rows, so changing a rate or a bracket means recalculating figures in
 * several tests. A refusal is compared as a single string, caption and message joined by a colon,
 * both for the returned estimate and for the boxes the dialog raises. The tests repeat for each
 * engine that allEngines() returns.
 */
#include "payroll/Shared_PayrollTaxCalculator.h"

#include "payroll/Shared_PayrollTaxBracketsSetup.h"
#include "support/SetupScreenSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace setup_test;

namespace {

// These texts have the form "caption: message" and are matched exactly, so a changed word or
// punctuation mark in the calculator has to be repeated here.
constexpr char kMissingTableBox[] = "Missing tax table: The tax table required to calculate the payroll taxes for the entered year, "
                                    "marital status, and payroll cycle has not been setup. To do so, click on the Setup Tax Tables "
                                    "button";
// Expected for an empty, zero, negative or non-numeric gross pay alike.
constexpr char kNoPay[] = "No pay is specified: Please enter the gross pay amount!";
constexpr char kBadExemptions[] = "Invalid Exemption Count: Please enter the number of exemptions as a whole number of 0 or more.";
constexpr char kBadYear[] = "Invalid Tax Year Entry: Invalid tax year, please enter a tax year between 1975 and 2100";

// Gives each test the same tax rows: full 2024 weekly data for single filers, only federal
// brackets for married ones, and a single federal bracket for 2023. The gaps are deliberate test
// data, since the cases rely on them for zero taxes and for the missing table refusal.
class PayrollTaxCalculatorTest : public SetupScreenTest {
protected:
    void SetUp() override
    {
        SetupScreenTest::SetUp();
        // A fatal assertion or a skip in the base SetUp returns only from that function, so this
        // override has to check for a usable database itself before it adds rows.
        if (!m_database || !m_database->ok())
            return;
        struct Bracket {
            const char16_t* year;
            const char16_t* type;
            const char16_t* status;
            const char16_t* start;
            const char16_t* end;
            const char16_t* percent;
        };
        // Start and end both belong to the bracket: 0 to 100 taxes 101 units, while 1 to 1000
        // taxes exactly the pay up to 1000. This is why 100 of pay gives 10.10 federal tax but
        // 5.00 state tax.
        const Bracket brackets[] = {
            { u"2024", u"F", u"S", u"0", u"100", u"10" },
            { u"2024", u"F", u"S", u"101", u"500", u"20" },
            { u"2024", u"S", u"S", u"1", u"1000", u"5" },
            { u"2024", u"L", u"S", u"1", u"1000", u"1" },
            { u"2024", u"F", u"M", u"0", u"1000", u"10" },
            { u"2023", u"F", u"S", u"0", u"1000", u"10" },
        };
        // The rows store the frequency as W, while the entries in the tests spell it Weekly.
        for (const Bracket& b : brackets)
            addRow(u"TaxBracketsTable",
                { { u"taxyear", b.year }, { u"payrollfrequency", u"W" }, { u"taxtype", b.type }, { u"marital_status", b.status },
                    { u"IncomeBracketStart", b.start }, { u"IncomeBracketEnd", b.end }, { u"IncomeBracketTaxPercent", b.percent } });
        // One exemption takes 50 off the taxed pay. There is no such row for 2023, so the 2023
        // case gets an allowance of 0 despite its 3 exemptions.
        addRow(u"TaxBracketsPayrollFrequency", { { u"taxyear", u"2024" }, { u"payrollfrequency", u"W" }, { u"one_withholding_allowance", u"50" } });
        // Only the disability ceiling of 100 is low enough to be reached by the 2024 cases; the
        // other ceilings lie well above their taxed pay.
        addRow(u"TaxBracketsOtherTaxes",
            { { u"taxyear", u"2024" }, { u"SocialSecurityPercent", u"6.2" }, { u"SocialSecurityCeiling", u"1000" },
                { u"MedicarePercent", u"1.45" }, { u"MedicareCeiling", u"1000000" }, { u"DisabilityInsurancePercent", u"1" },
                { u"DisabilityInsuranceCeiling", u"100" }, { u"OtherTaxPercent", u"0.5" }, { u"OtherTaxCeiling", u"1000000" } });
    }
};

// Covers entries that are accepted. The net is the gross less the sum of the taxes, not less the
// allowance: in the first case 400 - 93.55 = 306.45.
TEST_P(PayrollTaxCalculatorTest, TheEstimateTakesTheAllowanceOffAndEveryTaxOffTheNetPay)
{
    struct Case {
        PayrollTaxEntry entry;
        double allowance, federal, state, local, socialSecurity, medicare, disability, other, net;
    };
    const Case cases[] = {
        // 300 taxed: 101 at 10 % and 200 at 20 %; state 300 at 5 %; disability up to its ceiling of 100.
        { { u"2024", u"Weekly", u"Single", u"2", u"400" }, 100, 50.1, 15, 3, 18.6, 4.35, 1, 1.5, 306.45 },
        // The pay ends at the first bracket's end: no unit of the second.
        { { u" 2024 ", u"weekly", u"single", u"", u"100" }, 0, 10.1, 5, 1, 6.2, 1.45, 1, 0.5, 74.75 },
        // An allowance above the pay: nothing is taxed and the net pay is the gross.
        { { u"2024", u"Weekly", u"Single", u"10", u"400" }, 500, 0, 0, 0, 0, 0, 0, 0, 400 },
        { { u"2024", u"Weekly", u"Married", u"1", u"200.00" }, 50, 15.1, 0, 0, 9.3, 2.175, 1, 0.75, 171.675 },
        // Federal brackets alone: no allowance, no state, local or flat taxes.
        { { u"2023", u"Weekly", u"Single", u"3", u"500" }, 0, 50.1, 0, 0, 0, 0, 0, 0, 449.9 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.entry.taxYear) + " " + utf8(c.entry.filingStatus) + " " + utf8(c.entry.exemptions) + " " + utf8(c.entry.grossPay));
        PayrollTaxEstimate estimate = estimatePayrollTaxes(&database(), c.entry);
        // Ends the test at the first refused case, since the amounts of a refused estimate say
        // nothing about the calculation.
        ASSERT_TRUE(estimate.ok()) << utf8(estimate.message);
        // The amounts are sums of binary fractions, so they are compared with a tiny tolerance. It
        // is far below a cent because the estimate is not rounded: the married case expects a
        // medicare tax of 2.175.
        EXPECT_NEAR(estimate.allowance, c.allowance, 1e-9);
        EXPECT_NEAR(estimate.federal, c.federal, 1e-9);
        EXPECT_NEAR(estimate.state, c.state, 1e-9);
        EXPECT_NEAR(estimate.local, c.local, 1e-9);
        EXPECT_NEAR(estimate.socialSecurity, c.socialSecurity, 1e-9);
        EXPECT_NEAR(estimate.medicare, c.medicare, 1e-9);
        EXPECT_NEAR(estimate.disability, c.disability, 1e-9);
        EXPECT_NEAR(estimate.otherTax, c.other, 1e-9);
        EXPECT_NEAR(estimate.net, c.net, 1e-9);
    }
}

// Besides the refusals, the table holds one accepted entry, the married one with an empty shown
// text, which proves that missing state and local brackets do not count as a missing table. The
// years 1975 and 2100 pass the range check and fail only for want of brackets, which fixes both
// limits as inclusive.
TEST_P(PayrollTaxCalculatorTest, EntriesThatCannotBeEstimatedAreRefusedWithTheirBox)
{
    struct Case {
        PayrollTaxEntry entry;
        const char* shown;
        bool missingTable;
    };
    const Case cases[] = {
        { { u"", u"Weekly", u"Single", u"", u"100" }, "Tax Year Entry is Missing: Please enter the tax year!", false },
        { { u"1974", u"Weekly", u"Single", u"", u"100" }, kBadYear, false },
        { { u"2101", u"Weekly", u"Single", u"", u"100" }, kBadYear, false },
        { { u"1975", u"Weekly", u"Single", u"", u"100" }, kMissingTableBox, true },
        { { u"2100", u"Weekly", u"Single", u"", u"100" }, kMissingTableBox, true },
        { { u"2024", u"Monthly", u"Single", u"", u"100" }, kMissingTableBox, true },
        { { u"2024", u"Weekly", u"Married", u"", u"100" }, "", false },
        { { u"2024", u"", u"Single", u"", u"100" }, "Missing selection: Please select the payroll frequency.", false },
        { { u"2024", u"Weekly", u"", u"", u"100" }, "Missing selection: Please select a filing status.", false },
        { { u"2024", u"Weekly", u"Single", u"", u"0" }, kNoPay, false },
        { { u"2024", u"Weekly", u"Single", u"", u"-5" }, kNoPay, false },
        { { u"2024", u"Weekly", u"Single", u"", u"abc" }, kNoPay, false },
        { { u"2024", u"Weekly", u"Single", u"", u"1e5" }, kNoPay, false },
        { { u"2024", u"Weekly", u"Single", u"", u"" }, kNoPay, false },
        { { u"2024", u"Weekly", u"Single", u"-1", u"100" }, kBadExemptions, false },
        { { u"2024", u"Weekly", u"Single", u"two", u"100" }, kBadExemptions, false },
        { { u"2024", u"Weekly", u"Single", u"1.5", u"100" }, kBadExemptions, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.entry.taxYear) + "/" + utf8(c.entry.frequency) + "/" + utf8(c.entry.filingStatus) + "/"
            + utf8(c.entry.exemptions) + "/" + utf8(c.entry.grossPay));
        PayrollTaxEstimate estimate = estimatePayrollTaxes(&database(), c.entry);
        // An accepted entry becomes an empty string, so accepted and refused cases can share the
        // same comparison.
        std::string shown = estimate.ok() ? std::string() : utf8(estimate.caption) + ": " + utf8(estimate.message);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(estimate.missingTable, c.missingTable);
        if (!estimate.ok()) {
            // Exact equality is right here, because a refused estimate must leave the net at zero
            // and not at a calculated value.
            EXPECT_EQ(estimate.net, 0.0);
        }
    }
}

// Calculate shows the amounts with two decimals, the employer rows repeating social security and
// medicare; a refused entry keeps what is shown; Enter closes without calculating.
TEST_P(PayrollTaxCalculatorTest, CalculateShowsTheAmountsAndARefusalKeepsThem)
{
    using R = Shared_PayrollTaxCalculator;
    Shared_PayrollTaxCalculator dialog;
    std::vector<std::string> before;
    std::vector<std::string> shown;
    std::vector<std::string> afterRefusal;
    // Reads the result texts in the order of the Result values, which is the order the expected
    // list has to follow. It refers to the dialog, so it also works after runDialog has returned.
    auto results = [&dialog] {
        std::vector<std::string> out;
        for (int index = 0; index < R::kResultCount; ++index)
            out.push_back(utf8(dialog.getResult(static_cast<R::Result>(index)).getText()));
        return out;
    };
    runDialog(dialog,
        { [&] {
            before = results();
            dialog.getTaxYearField().setText(u"2024");
            // A failed ASSERT leaves only this lambda, so the expectations after runDialog still
            // run.
            ASSERT_EQ(dialog.getFrequencyCombo().selectText(u"Weekly"), 1);
            ASSERT_EQ(dialog.getFilingStatusCombo().selectText(u"Single"), 1);
            dialog.getExemptionsField().setText(u"2");
            dialog.getGrossPayField().setText(u"400");
            dialog.getButton(R::kCalculateCommand).fireAction();
            shown = results();
            dialog.getGrossPayField().setText(u"-400");
            dialog.getButton(R::kCalculateCommand).fireAction();
            afterRefusal = results();
            // A valid pay that differs from 400 is entered on purpose: if Enter calculated, the
            // federal amount would change from 50.10 to 10.10 and the last comparison would fail.
            dialog.getGrossPayField().setText(u"100");
            dialog.onEnterKey();
        } });
    EXPECT_EQ(before, std::vector<std::string>(R::kResultCount, ""));
    // The fifth amount, 2.50, equals the disability tax of 1.00 plus the other tax of 1.50.
    const std::vector<std::string> expected = { "50.10", "18.60", "4.35", "15.00", "2.50", "306.45", "18.60", "4.35", "0.00" };
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(afterRefusal, expected);
    EXPECT_EQ(results(), expected) << "Enter does not calculate";
    // Exactly one box is expected, the one for -400; the valid calculation and Enter add none.
    EXPECT_EQ(boxes(), (std::vector<std::string> { kNoPay }));
    EXPECT_TRUE(dialog.isClosed());
}

// The steps hand over to each other: the first ends by firing the tax tables button, the second
// finds the setup dialog and closes it with Done, and the third cancels the calculator.
TEST_P(PayrollTaxCalculatorTest, AMissingFederalTableIsAnErrorAndTaxTablesOpensTheSetup)
{
    using R = Shared_PayrollTaxCalculator;
    Shared_PayrollTaxCalculator dialog;
    bool setupOpened = false;
    // Starts with a text the dialog does not show, so an empty result proves that the label was
    // read.
    std::string shownNet = "unset";
    runDialog(dialog,
        { [&] {
             dialog.getTaxYearField().setText(u"2024");
             // No annual brackets are stored, so the calculation is refused for want of a table.
             ASSERT_EQ(dialog.getFrequencyCombo().selectText(u"Annually"), 1);
             ASSERT_EQ(dialog.getFilingStatusCombo().selectText(u"Married"), 1);
             dialog.getGrossPayField().setText(u"100");
             dialog.getButton(R::kCalculateCommand).fireAction();
             shownNet = utf8(dialog.getResult(R::kNet).getText());
             dialog.getButton(R::kTaxTablesCommand).fireAction();
         },
            [&] {
                auto* setup = openDialog<Shared_PayrollTaxBracketsSetup>();
                setupOpened = setup != nullptr;
                // If the setup did not open, the test fails through setupOpened below instead of
                // crashing on a null pointer.
                if (setup)
                    setup->getButton(Shared_PayrollTaxBracketsSetup::kDoneCommand).fireAction();
            },
            [&] { dialog.getButton(R::kCancelCommand).fireAction(); } });
    EXPECT_EQ(shownNet, "");
    EXPECT_EQ(boxes(), (std::vector<std::string> { kMissingTableBox }));
    // The size is tested first so that asked()[0] is not read from an empty list. The mask
    // isolates the icon, since the type also carries the button flags.
    EXPECT_TRUE(m_boxes.asked().size() == 1 && (m_boxes.asked()[0].type & plat::MB_ICONMASK) == plat::MB_ICONERROR) << "an error box";
    EXPECT_TRUE(setupOpened);
    EXPECT_TRUE(dialog.isClosed());
}

// TEST_P bodies run only through an instantiation; engineName supplies the suffix that tells the
// engines apart in the test names.
INSTANTIATE_TEST_SUITE_P(Engines, PayrollTaxCalculatorTest, testing::ValuesIn(allEngines()), engineName);

}
