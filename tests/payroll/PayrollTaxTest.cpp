/*
 * Checks the payroll tax calculations against rows written as text into a test database, and the
 * tax year check without one. The fixture stores brackets and calls the bracket tax with year,
 * frequency and status held fixed, so a case varies the brackets and the amount. Results come back
 * through reference arguments that the tests first fill with a value no case expects, which tells
 * a written 0 from an untouched variable.
 */
#include "payroll/PayrollTax.h"

#include "support/SetupScreenSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace setup_test;

namespace {

constexpr char kMissingYear[] = "Tax Year Entry is Missing: Please enter the tax year!";
constexpr char kBadYear[] = "Invalid Tax Year Entry: Invalid tax year, please enter a tax year between 1975 and 2100";

// Text, as the table is filled with it, so a case can store letters, an empty end or a number too
// large to read.
struct Bracket {
    const char16_t* start;
    const char16_t* end;
    const char16_t* percent;
};

class PayrollTaxTest : public SetupScreenTest {
protected:
    // Takes frequency before type, while the calculations take type before frequency. Both are
    // strings, so a swapped pair compiles and stores a row under another key.
    void storeBracket(const char16_t* year, const char16_t* frequency, const char16_t* type, const char16_t* status, const Bracket& bracket)
    {
        addRow(u"TaxBracketsTable",
            { { u"taxyear", year }, { u"payrollfrequency", frequency }, { u"taxtype", type }, { u"marital_status", status },
                { u"IncomeBracketStart", bracket.start }, { u"IncomeBracketEnd", bracket.end },
                { u"IncomeBracketTaxPercent", bracket.percent } });
    }
    // Brackets of other years, frequencies, types and statuses, which no weekly single federal
    // bracket tax of 2024 may count.
    void storeOtherKeys()
    {
        // Steep enough to show when counted by mistake: at 50 one such row would add 50 units at
        // 50 percent, 25.0.
        const Bracket wide { u"1", u"100000", u"50" };
        storeBracket(u"2023", u"W", u"F", u"S", wide);
        storeBracket(u"2024", u"B", u"F", u"S", wide);
        storeBracket(u"2024", u"W", u"S", u"S", wide);
        storeBracket(u"2024", u"W", u"F", u"M", wide);
    }
    double bracketTax(double amount, const char16_t* type = u"F")
    {
        double tax = -1.0;
        computeBracketTax(&database(), tax, u"2024", amount, type, u"W", u"S");
        return tax;
    }
};

// The tax sums, over the matching brackets, the units from the start to the lower of end and
// amount, both included, times the percent. For 150 the first case takes 100 units at 10 percent
// and 50 units at 20 percent, 10.0 each. A start of 0 therefore counts 51 units for 50 and gives
// 5.1.
TEST_P(PayrollTaxTest, BracketTaxCountsBothEndsOfEachBracketThatStartsAtOrBelowTheAmount)
{
    struct Case {
        const char* name;
        std::vector<Bracket> brackets;
        double amount;
        double tax;
    };
    // Some cases break the plain count. An end equal to its start adds nothing although one unit
    // would fit, and an amount of 0 is untaxed even by a bracket from 0. Letters read as 0, so abc
    // works as a start of 0 and a percent of x charges nothing.
    const std::vector<Case> cases = {
        { "into the second bracket", { { u"1", u"100", u"10" }, { u"101", u"200", u"20" } }, 150, 20.0 },
        { "a bracket from 0 is one wider", { { u"0", u"100", u"10" } }, 50, 5.1 },
        { "the start of a bracket taxes one unit", { { u"1", u"100", u"10" }, { u"101", u"200", u"20" } }, 101, 10.2 },
        { "above every end: full widths, the rest untaxed", { { u"1", u"100", u"10" }, { u"101", u"200", u"20" } }, 500, 30.0 },
        { "an end at its start or empty adds nothing", { { u"50", u"50", u"10" }, { u"1", u"", u"10" } }, 100, 0.0 },
        { "overlapping brackets both tax", { { u"1", u"100", u"10" }, { u"51", u"150", u"10" } }, 100, 15.0 },
        { "no pay", { { u"0", u"100", u"10" } }, 0, 0.0 },
        { "negative pay", { { u"0", u"100", u"10" } }, -40, 0.0 },
        { "letters read as 0", { { u"abc", u"100", u"10" }, { u"1", u"100", u"x" } }, 50, 5.1 },
        { "a rate beyond any number adds nothing", { { u"1", u"100", u"1e999" } }, 50, 0.0 },
        { "no bracket", {}, 50, 0.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Matching rows add up, so brackets left from the previous case would be taxed again. The
        // other keys are stored afterwards because this removes them too.
        clearTable(u"TaxBracketsTable");
        storeOtherKeys();
        for (const Bracket& bracket : c.brackets)
            storeBracket(u"2024", u"W", u"F", u"S", bracket);
        EXPECT_DOUBLE_EQ(bracketTax(c.amount), c.tax);
        // A bracket is found when its key matches, even if it adds no tax, as with an empty end.
        EXPECT_EQ(hasTaxBrackets(&database(), u"2024", u"F", u"W", u"S"), c.brackets.empty() ? 0 : 1);
    }
}

TEST_P(PayrollTaxTest, BracketsAreFoundByYearTypeFrequencyAndStatus)
{
    storeOtherKeys();
    struct Case {
        const char16_t* year;
        const char16_t* type;
        const char16_t* frequency;
        const char16_t* status;
        int found;
    };
    // The four values must match in one row: 2024, F, W and S all occur in storeOtherKeys, but not
    // together, so that lookup finds nothing. Spaces around the year do not prevent a match.
    const Case cases[] = {
        { u"2023", u"F", u"W", u"S", 1 },
        { u" 2024 ", u"F", u"B", u"S", 1 },
        { u"2024", u"S", u"W", u"S", 1 },
        { u"2024", u"F", u"W", u"M", 1 },
        { u"2024", u"F", u"W", u"S", 0 },
        { u"2024", u"L", u"W", u"S", 0 },
        { u"2025", u"F", u"W", u"M", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vokString(c.year).toUtf8() + vokString(c.type).toUtf8() + vokString(c.frequency).toUtf8() + vokString(c.status).toUtf8());
        EXPECT_EQ(hasTaxBrackets(&database(), c.year, c.type, c.frequency, c.status), c.found);
    }
    EXPECT_DOUBLE_EQ(bracketTax(1000), 0.0) << "the weekly single federal brackets of 2024 are none of the others";
    EXPECT_DOUBLE_EQ(bracketTax(1000, u"S"), 500.0);
}

TEST_P(PayrollTaxTest, AllowanceIsTheFirstAmountOfTheYearAndFrequencyTimesTheCount)
{
    // The D amount is not a number and counts as 0. M is stored for 2023 only, so asking for it in
    // 2024 gives 0.0 and does not borrow the other year's amount.
    const std::pair<const char16_t*, const char16_t*> stored[] = { { u"W", u"70.19" }, { u"B", u"140.38" }, { u"D", u"ten" } };
    for (const auto& [frequency, amount] : stored)
        addRow(u"TaxBracketsPayrollFrequency", { { u"taxyear", u"2024" }, { u"payrollfrequency", frequency }, { u"one_withholding_allowance", amount } });
    addRow(u"TaxBracketsPayrollFrequency", { { u"taxyear", u"2023" }, { u"payrollfrequency", u"M" }, { u"one_withholding_allowance", u"300" } });
    struct Case {
        const char16_t* year;
        int count;
        const char16_t* frequency;
        double amount;
    };
    const Case cases[] = {
        { u"2024", 5, u"W", 5 * 70.19 },
        { u"2024", 1, u"B", 140.38 },
        { u"2024", 0, u"W", 0.0 },
        { u"2024", -2, u"W", 0.0 },
        { u"2024", 3, u"D", 0.0 },
        { u"2024", 3, u"M", 0.0 },
        { u"2023", 2, u"M", 600.0 },
        { u"2025", 5, u"W", 0.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vokString(c.year).toUtf8() + " " + std::to_string(c.count) + " " + vokString(c.frequency).toUtf8());
        double amount = -1.0;
        getWithholdingAllowanceAmount(&database(), amount, c.year, c.count, c.frequency);
        EXPECT_DOUBLE_EQ(amount, c.amount);
    }
}

TEST_P(PayrollTaxTest, FlatTaxesStopAtTheirYearlyCeilings)
{
    // The ceilings limit the pay that is taxed, not the tax. With 450 already paid against 500,
    // only 50 of the next 300 is charged, and 6.2 percent of that is 3.1. Disability behaves the
    // same at 99950, where 50 at 1 percent gives 0.5.
    addRow(u"TaxBracketsOtherTaxes",
        { { u"taxyear", u"2024" }, { u"marital_status", u"S" }, { u"SocialSecurityPercent", u"6.2" }, { u"SocialSecurityCeiling", u"500" },
            { u"MedicarePercent", u"1.45" }, { u"MedicareCeiling", u"" }, { u"DisabilityInsurancePercent", u"1" },
            { u"DisabilityInsuranceCeiling", u"100000" }, { u"OtherTaxPercent", u"0.5" }, { u"OtherTaxCeiling", u"0" } });
    struct Case {
        const char16_t* year;
        double pay;
        double yearToDate;
        double socialSecurity;
        double disability;
    };
    const Case cases[] = {
        { u"2024", 300, 0, 18.6, 3.0 },
        { u"2024", 300, 450, 3.1, 3.0 },
        { u"2024", 300, 500, 0.0, 3.0 },
        { u"2024", 300, 600, 0.0, 3.0 },
        { u"2024", 300, 99950, 0.0, 0.5 },
        { u"2024", 0, 0, 0.0, 0.0 },
        { u"2024", -10, 0, 0.0, 0.0 },
        { u"2025", 300, 0, 0.0, 0.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vokString(c.year).toUtf8() + " " + std::to_string(c.pay) + " " + std::to_string(c.yearToDate));
        double socialSecurity = -1, medicare = -1, disability = -1, other = -1;
        computeOtherPayrollTaxes(&database(), socialSecurity, medicare, disability, other, c.year, c.pay, c.yearToDate);
        EXPECT_DOUBLE_EQ(socialSecurity, c.socialSecurity);
        EXPECT_DOUBLE_EQ(medicare, 0.0) << "an empty ceiling never charges";
        EXPECT_DOUBLE_EQ(disability, c.disability);
        EXPECT_DOUBLE_EQ(other, 0.0) << "a ceiling of 0 never charges";
    }
}

TEST_P(PayrollTaxTest, WithoutADatabaseNothingIsFoundAndTheResultsStayAsTheyWere)
{
    storeBracket(u"2024", u"W", u"F", u"S", { u"1", u"100", u"10" });
    // The stored bracket would tax 50 at 10 percent, 5.0, so 7 cannot be a computed result. A
    // missing row sets the results to 0, whereas a null database leaves them alone.
    double tax = 7, allowance = 7, socialSecurity = 7, medicare = 7, disability = 7, other = 7;
    EXPECT_EQ(hasTaxBrackets(nullptr, u"2024", u"F", u"W", u"S"), 0);
    computeBracketTax(nullptr, tax, u"2024", 50, u"F", u"W", u"S");
    getWithholdingAllowanceAmount(nullptr, allowance, u"2024", 1, u"W");
    computeOtherPayrollTaxes(nullptr, socialSecurity, medicare, disability, other, u"2024", 50, 0);
    for (double value : { tax, allowance, socialSecurity, medicare, disability, other })
        EXPECT_EQ(value, 7.0);
}

INSTANTIATE_TEST_SUITE_P(Engines, PayrollTaxTest, testing::ValuesIn(allEngines()), engineName);

// Once outer spaces are dropped, only digits are accepted: a sign, a decimal point or a trailing
// letter is refused even if the value is in range, as in +2024 or 2024.0. Spaces alone count as
// missing, not invalid, and eleven digits must not wrap into the range.
TEST(TaxYearCheckTest, AWholeYearFrom1975To2100IsTaken)
{
    const std::pair<const char16_t*, const char*> cases[] = {
        { u"", kMissingYear },
        { u"   ", kMissingYear },
        { u"1974", kBadYear },
        { u"1975", "" },
        { u"2100", "" },
        { u" 2024 ", "" },
        { u"2101", kBadYear },
        { u"-2024", kBadYear },
        { u"abc", kBadYear },
        { u"2024x", kBadYear },
        { u"2024.5", kBadYear },
        { u"2024.0", kBadYear },
        { u"2024.", kBadYear },
        { u"+2024", kBadYear },
        { u"99999999999", kBadYear },
    };
    for (const auto& [year, shown] : cases) {
        SCOPED_TRACE(vokString(year).toUtf8());
        TaxYearCheck check = checkTaxYear(year);
        EXPECT_EQ(check.ok(), *shown == '\0');
        EXPECT_EQ(check.ok() ? std::string() : check.caption.toUtf8() + ": " + check.warning.toUtf8(), shown);
    }
}

}
