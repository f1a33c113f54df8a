/*
 * Checks reading whole numbers from text and adding payroll codes through the static Payroll
 * calls. The code tests run once per engine and look past the calls' answers at the tables
 * themselves, comparing new codes with the shared counter as it stood before the first call.
 */
#include "payroll/Payroll.h"

#include "support/SetupScreenSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

using namespace setup_test;

namespace {

using Table = std::vector<std::vector<std::string>>;

// The whole text must be one integer: a zero fraction and outer spaces are accepted, but 7x does
// not yield its leading 7. After a refused text value is still 0, so no partial number leaks out.
TEST(PayrollNumberTest, OnlyAWholeNumberReads)
{
    struct Case {
        const char16_t* text;
        bool read;
        long value;
    };
    const Case cases[] = {
        { u"7", true, 7 },
        { u"7.0", true, 7 },
        { u" 10 ", true, 10 },
        { u"-3", true, -3 },
        { u"", false, 0 },
        { u"1.5", false, 0 },
        { u"7x", false, 0 },
        { u"1 OR 1=1", false, 0 },
        { u"1e999", false, 0 },
        { u"nan", false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.text));
        long value = 0;
        EXPECT_EQ(readWholeNumber(c.text, value), c.read);
        EXPECT_EQ(value, c.value);
    }
}

class PayrollCodesTest : public SetupScreenTest {
protected:
    long counter()
    {
        Table keys = rows(u"identitykeys", { u"keyname", u"keyvalue" });
        for (const auto& key : keys) {
            // Parsing leaves the -1 in place when the text is no number, so an unreadable counter
            // is passed over and the method ends with -1, meaning that none was found.
            long value = -1;
            if (key[0] == "IDENTITYPAYROLLCODENO")
                (void)std::from_chars(key[1].data(), key[1].data() + key[1].size(), value);
            if (value >= 0)
                return value;
        }
        return -1;
    }
    static long number(const std::string& text)
    {
        // Reads the leading digits and ignores what follows, so a code shown as 7.00 would still
        // give 7.
        long value = -1;
        (void)std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }
};

TEST_P(PayrollCodesTest, TheFourListsShareOneCounterAndStoreTheirColumns)
{
    long before = counter();
    ASSERT_GE(before, 0);
    ASSERT_EQ(Payroll::addPayType(u"Regular"), 1);
    ASSERT_EQ(Payroll::addTaxType(u"City tax", 7.25, -1), 1);
    ASSERT_EQ(Payroll::addBenefitType(u"Vacation"), 1);
    ASSERT_EQ(Payroll::addDeductionType(u"Uniform", 0), 1);
    ASSERT_EQ(Payroll::addDeductionType(u"Pension", 3), 1);
    ASSERT_EQ(Payroll::addDeductionType(u"Pension", -1), 1);

    Table pay = rows(u"Payroll_Pay_Type", { u"PayTypeId", u"PayTypeName" });
    Table tax = rows(u"Payroll_Tax_Types", { u"TaxId", u"TaxName", u"TaxRate", u"CapAmount" });
    Table benefit = rows(u"Payroll_Benefit_Types", { u"BenefitId", u"BenefitName" });
    Table deduction = rows(u"Payroll_Deduction_Types", { u"DeductionId", u"DeductionName", u"IsBeforeTax" });
    // The sizes are asserted because the checks below index the rows.
    ASSERT_EQ(pay.size(), 1u);
    ASSERT_EQ(tax.size(), 1u);
    ASSERT_EQ(benefit.size(), 1u);
    ASSERT_EQ(deduction.size(), 3u);
    EXPECT_EQ(number(pay[0][0]), before + 1);
    EXPECT_EQ(number(tax[0][0]), before + 2);
    EXPECT_EQ(number(benefit[0][0]), before + 3);
    EXPECT_EQ(pay[0][1], "Regular");
    EXPECT_EQ((std::vector<std::string> { tax[0][1], tax[0][2], tax[0][3] }), (std::vector<std::string> { "City tax", "7.25", "-1.00" }));
    EXPECT_EQ(benefit[0][1], "Vacation");
    // Same names stay apart under their own codes; any non-zero flag is before tax.
    std::vector<long> codes;
    std::vector<std::string> flags;
    // Codes and flags are collected and sorted separately, so the order in which the rows come
    // back does not matter.
    for (const auto& row : deduction) {
        codes.push_back(number(row[0]));
        flags.push_back(row[1] + "=" + row[2]);
    }
    std::sort(codes.begin(), codes.end());
    std::sort(flags.begin(), flags.end());
    EXPECT_EQ(codes, (std::vector<long> { before + 4, before + 5, before + 6 }));
    EXPECT_EQ(flags, (std::vector<std::string> { "Pension=Y", "Pension=Y", "Uniform=N" }));
    EXPECT_EQ(counter(), before + 6);
}

TEST_P(PayrollCodesTest, AFailedWriteAnswersZeroAndWritesNoRow)
{
    long before = counter();
    {
        // The table refuses writes only inside this block; the same call after it must succeed and
        // leave exactly one row.
        WriteFault fault(*m_database, "Payroll_Pay_Type");
        EXPECT_EQ(Payroll::addPayType(u"Overtime"), 0);
    }
    EXPECT_TRUE(rows(u"Payroll_Pay_Type", { u"PayTypeId" }).empty());
    // On the server only the table refuses: the code drawn before is used up.
    if (GetParam() == Engine::Postgres) {
        EXPECT_EQ(counter(), before + 1);
    }
    ASSERT_EQ(Payroll::addPayType(u"Overtime"), 1);
    EXPECT_EQ(rows(u"Payroll_Pay_Type", { u"PayTypeName" }), (Table { { "Overtime" } }));
}

INSTANTIATE_TEST_SUITE_P(Engines, PayrollCodesTest, testing::ValuesIn(allEngines()), engineName);

}
