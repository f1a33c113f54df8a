/*
 * Checks the totals a payroll cycle gives per employee along two paths: as
 * computePayrollCycleTotals returns them and as the report dialog lists them after Retrieve. SetUp
 * stores three cycles, four employees and postings whose sums tell right from nearly right
 * arithmetic. The helpers shown and listed turn both results into the same rows of text, so
 * kCycle1 can stand as the expected table for both. The suite is instantiated over the engines
 * that allEngines gives, so a value that reads back differently per engine is normalised first.
 */
#include "payroll/Shared_PayrollCycleReport.h"

#include "framework/MoneyText.h"
#include "support/SetupScreenSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace setup_test;

namespace {

using S = Shared_PayrollCycleReport;
using Table = std::vector<std::vector<std::string>>;

// Caption and message joined by ": ", the form in which boxes() gives a message box; the first
// test joins the result's two fields the same way.
constexpr char kSelectionMissing[] = "Selection Missing: Please select the payroll cycle you wish to view";

class PayrollCycleReportTest : public SetupScreenTest {
protected:
    void SetUp() override
    {
        SetupScreenTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it is
        // tested here before the tables are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        clearTable(u"employee");
        // The cycles go in as 2, 1, 3 while the combo is expected in date order, so the order
        // cannot come from the insertion.
        addRow(u"PayrollCycle", { { u"PayrollCycleId", u"2" }, { u"startdate", u"20240316" }, { u"enddate", u"20240331" } });
        addRow(u"PayrollCycle", { { u"PayrollCycleId", u"1" }, { u"startdate", u"20240301" }, { u"enddate", u"20240315" } });
        addRow(u"PayrollCycle", { { u"PayrollCycleId", u"3" }, { u"startdate", u"20240401" }, { u"enddate", u"20240415" } });
        storeEmployee(u"10", u"Ann", u"Lee", u"Y");
        storeEmployee(u"9", u"Bob", u"Cruz", u"Y");
        storeEmployee(u"4", u"Cy", u"Old", u"N");
        // Number 0 appears in none of the expected tables, while the inactive employee 4 appears
        // in all that have rows.
        storeEmployee(u"0", u"No", u"Number", u"Y");
        // Cycle 1: employee 9 works 8 h at 10.00 and 2 h at 15.00, two taxes of 1.004 and a
        // deduction; employee 10 has deductions above the pay.
        storePosting(u"Payroll_Detail", u"1", u"9", { { u"PayHours", u"8" }, { u"PayRate", u"10.00" }, { u"PayAmount", u"999" } });
        // This row has no PayAmount and the one before it holds 999, yet the gross expected is 8 x
        // 10.00 + 2 x 15.00 = 110.00. Gross pay therefore comes from hours and rate, not from the
        // stored amount.
        storePosting(u"Payroll_Detail", u"1", u"9", { { u"PayHours", u"2" }, { u"PayRate", u"15.00" } });
        // The two taxes sum to 2.008 and show as 2.01. Rounding each row first would give 2.00, so
        // this pair fixes that rounding comes after the sum.
        storePosting(u"Payroll_Tax", u"1", u"9", { { u"TaxAmount", u"1.004" } });
        storePosting(u"Payroll_Tax", u"1", u"9", { { u"TaxAmount", u"1.004" } });
        storePosting(u"Payroll_Deductions", u"1", u"9", { { u"DeductionAmount", u"5" } });
        storePosting(u"Payroll_Detail", u"1", u"10", { { u"PayHours", u"1" }, { u"PayRate", u"20" } });
        // 20.00 less 25.00 must show as -5.00: a net pay below zero is not cut off at 0.
        storePosting(u"Payroll_Deductions", u"1", u"10", { { u"DeductionAmount", u"25" } });
        // Benefit hours enter no column; employee 10 keeps a gross of 20.00.
        storePosting(u"Payroll_Benefits", u"1", u"10", { { u"BenefitHours", u"40" } });
        // A row of no listed employee, and cycle 2's rows.
        storePosting(u"Payroll_Detail", u"1", u"77", { { u"PayHours", u"1" }, { u"PayRate", u"1" } });
        storePosting(u"Payroll_Detail", u"2", u"9", { { u"PayHours", u"40" }, { u"PayRate", u"10" } });
        storePosting(u"Payroll_Tax", u"2", u"9", { { u"TaxAmount", u"40" } });
        // Empty hours count as 0, so employee 10 has a gross of 0.00 in cycle 2.
        storePosting(u"Payroll_Detail", u"2", u"10", { { u"PayHours", u"" }, { u"PayRate", u"12" } });
        // A tax without any pay: employee 4 ends cycle 2 with a net of -3.50.
        storePosting(u"Payroll_Tax", u"2", u"4", { { u"TaxAmount", u"3.50" } });
    }
    void storeEmployee(const char16_t* number, const char16_t* first, const char16_t* last, const char16_t* active)
    {
        addRow(u"employee",
            { { u"identityemployeeno", number }, { u"firstname", first }, { u"lastname", last }, { u"isActive", active } });
    }
    void storePosting(const char16_t* table, const char16_t* cycle, const char16_t* employee,
        std::vector<std::pair<const char16_t*, vokString>> values)
    {
        // The vector is taken by value, so the two key columns are put in front of this function's
        // own copy.
        values.insert(values.begin(), { { u"PayrollCycleId", cycle }, { u"EmployeeId", employee } });
        addRow(table, values);
    }
    // The column order must stay that of listed, since both are compared with kCycle1.
    static Table shown(const PayrollCycleReportResult& result)
    {
        Table out;
        for (const PayrollCycleTotals& row : result.rows)
            out.push_back({ number(row.employeeNo), utf8(row.firstName), utf8(row.lastName), utf8(moneyText(row.grossPay)),
                utf8(moneyText(row.taxes)), utf8(moneyText(row.deductions)),
                utf8(moneyText(row.netPay())) });
        return out;
    }
    static Table listed(S& report)
    {
        Table out;
        vokTable& grid = report.getGrid();
        for (int row = 0; row < grid.getRowCount(); ++row) {
            std::vector<std::string> line;
            for (const char16_t* column :
                { u"employeeid", u"firstname", u"lastname", u"grosspay", u"taxes", u"deductions", u"netpay" }) {
                vokString value;
                (void)grid.getCellValue(row, column, value);
                line.push_back(utf8(value));
            }
            // The employee number alone is normalised; the money columns are compared exactly as
            // the grid shows them.
            line[0] = number(line[0]);
            out.push_back(line);
        }
        return out;
    }
    // A number column may read back as "9.0" on a server.
    static std::string number(const vokString& text) { return number(utf8(text)); }
    // Cuts from the dot on, so "9.0" becomes "9"; a text without a dot stays as it is.
    static std::string number(std::string text)
    {
        if (auto dot = text.find('.'); dot != std::string::npos)
            text.erase(dot);
        return text;
    }
};

// Rows stand in the text order of the employee number, "10" before "4" before "9", not in numeric
// or name order. Employees 0 and 77 are absent, though 77 has a posting in the cycle.
const Table kCycle1 = {
    { "10", "Ann", "Lee", "20.00", "0.00", "25.00", "-5.00" },
    { "4", "Cy", "Old", "0.00", "0.00", "0.00", "0.00" },
    { "9", "Bob", "Cruz", "110.00", "2.01", "5.00", "102.99" },
};

TEST_P(PayrollCycleReportTest, EachEmployeeGetsTheSumsOfTheCyclesOwnRows)
{
    struct Case {
        const char16_t* cycle;
        Table rows;
        std::string message;
    };
    // Cycle 3 has no postings, yet the employees are still listed with zeros. An empty id, 0 and a
    // text that merely starts with a number are all refused with the same message and no rows.
    const Case cases[] = {
        { u"1", kCycle1, "" },
        { u"2",
            { { "10", "Ann", "Lee", "0.00", "0.00", "0.00", "0.00" }, { "4", "Cy", "Old", "0.00", "3.50", "0.00", "-3.50" },
                { "9", "Bob", "Cruz", "400.00", "40.00", "0.00", "360.00" } },
            "" },
        { u"3",
            { { "10", "Ann", "Lee", "0.00", "0.00", "0.00", "0.00" }, { "4", "Cy", "Old", "0.00", "0.00", "0.00", "0.00" },
                { "9", "Bob", "Cruz", "0.00", "0.00", "0.00", "0.00" } },
            "" },
        { u"", {}, kSelectionMissing },
        { u"0", {}, kSelectionMissing },
        { u"1 OR 1=1", {}, kSelectionMissing },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.cycle));
        PayrollCycleReportResult result = computePayrollCycleTotals(&database(), c.cycle);
        EXPECT_EQ(shown(result), c.rows);
        EXPECT_EQ(result.message.length() == 0 ? "" : utf8(result.caption) + ": " + utf8(result.message), c.message);
    }
}

TEST_P(PayrollCycleReportTest, ATableThatCannotBeReadIsReportedAndTheOthersStillCount)
{
    // The renaming below is done in SQL on the Postgres server, so other engines skip.
    if (GetParam() != Engine::Postgres)
        GTEST_SKIP() << "a table is taken away on the server only";
    (void)m_database->query("ALTER TABLE payroll_tax RENAME TO payroll_tax_away");
    // The table gets its name back right after this call, before the results are looked at, so
    // that later tests find it again.
    PayrollCycleReportResult result = computePayrollCycleTotals(&database(), u"1");
    (void)m_database->query("ALTER TABLE payroll_tax_away RENAME TO payroll_tax");
    // The unreadable taxes count as 0.00, which lifts Bob's net to 110.00 - 5.00 = 105.00; pay and
    // deductions are still summed.
    EXPECT_EQ(shown(result),
        (Table { { "10", "Ann", "Lee", "20.00", "0.00", "25.00", "-5.00" }, { "4", "Cy", "Old", "0.00", "0.00", "0.00", "0.00" },
            { "9", "Bob", "Cruz", "110.00", "0.00", "5.00", "105.00" } }));
    EXPECT_EQ(utf8(result.caption), "Error");
    // rfind with position 0 is a starts-with test. What follows the blank line is left open.
    EXPECT_EQ(utf8(result.message).rfind("Some payroll amounts of the cycle could not be read.\n\n", 0), 0u) << utf8(result.message);
}

TEST_P(PayrollCycleReportTest, RetrieveShowsTheSelectedCycleOnceAndAsksForACycleFirst)
{
    S report;
    // Results are collected while the dialog runs and checked after it has ended.
    std::vector<std::string> choices;
    Table first;
    Table again;
    Table afterMissing;
    runDialog(report, { [&] {
        for (int index = 0; index < report.getCycleCombo().getItemCount(); ++index)
            choices.push_back(utf8(report.getCycleCombo().getItem(index)->text));
        // Nothing is selected yet, so this Retrieve must bring up the message and leave the grid
        // empty.
        report.getButton(S::kRetrieveCommand).fireAction();
        afterMissing = listed(report);
        ASSERT_EQ(report.getCycleCombo().selectText(u"20240301-20240315"), 1);
        report.getButton(S::kRetrieveCommand).fireAction();
        first = listed(report);
        // A second Retrieve has to replace the rows; appending would list six instead of three.
        report.getButton(S::kRetrieveCommand).fireAction();
        again = listed(report);
    } });
    EXPECT_EQ(choices, (std::vector<std::string> { "20240301-20240315", "20240316-20240331", "20240401-20240415" }));
    EXPECT_EQ(first, kCycle1);
    EXPECT_EQ(again, kCycle1);
    EXPECT_TRUE(afterMissing.empty());
    // One box in all: neither Retrieve with a cycle selected may add another.
    EXPECT_EQ(boxes(), (std::vector<std::string> { kSelectionMissing }));
}

INSTANTIATE_TEST_SUITE_P(Engines, PayrollCycleReportTest, testing::ValuesIn(allEngines()), engineName);

}
