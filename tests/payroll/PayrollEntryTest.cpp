/*
 * Checks how a payroll entry for one employee in one cycle is read, written and deleted across
 * four posting tables, and how gross pay is worked out from typed text. The fixture fills the type
 * tables and adds postings of another employee and another cycle that must survive every test.
 * Most tests take an entry from read or typed, change some lines, write it and compare the full
 * contents of the posting tables with an expected table. The last tests make writes fail and
 * expect either the old payroll or the complete new one, never a mixture.
 */
#include "payroll/PayrollEntry.h"

#include "support/FaultSweep.h"
#include "support/SetupScreenSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace setup_test;

namespace {

using Table = std::vector<std::vector<std::string>>;

// Text that is not entirely a number counts as nothing, so "12x" gives 0.00 and is not read as 12,
// while blanks around a number are accepted: " 15.20 " times 2.5 is 38.00. A product too large for
// a double also gives 0.00, and 0.004 rounds down to it. A negative rate is still multiplied out
// here; refusing it is left to the write.
TEST(PayrollGrossPayTest, HoursTimesRateWithTwoDecimals)
{
    struct Case {
        const char16_t* rate;
        const char16_t* hours;
        const char* gross;
    };
    const Case cases[] = {
        { u"12.5", u"8", "100.00" },
        { u"10", u"8", "80.00" },
        { u" 15.20 ", u"2.5", "38.00" },
        { u"abc", u"8", "0.00" },
        { u"12x", u"8", "0.00" },
        { u"", u"", "0.00" },
        { u"-10", u"8", "-80.00" },
        { u"1e300", u"1e300", "0.00" },
        { u"0.004", u"1", "0.00" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.rate) + " x " + utf8(c.hours));
        EXPECT_EQ(utf8(payrollGrossPayText(c.rate, c.hours)), c.gross);
    }
}

class PayrollEntryTest : public SetupScreenTest {
protected:
    void SetUp() override
    {
        SetupScreenTest::SetUp();
        // A skip or a failed ASSERT in the base SetUp returns only from that function, so it has
        // to be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The tests compare whole tables, so a row left over in one of these would make them fail.
        for (const char16_t* table : { u"Payroll_Pay_Type", u"Payroll_Benefit_Types", u"Payroll_Tax_Types",
                 u"Payroll_Deduction_Types", u"Payroll_Detail", u"Payroll_Tax", u"Payroll_Benefits", u"Payroll_Deductions" })
            clearTable(table);
        addRow(u"Payroll_Pay_Type", { { u"PayTypeId", u"1" }, { u"PayTypeName", u"Regular" } });
        addRow(u"Payroll_Pay_Type", { { u"PayTypeId", u"2" }, { u"PayTypeName", u"Overtime" } });
        addRow(u"Payroll_Benefit_Types", { { u"BenefitId", u"3" }, { u"BenefitName", u"Vacation" } });
        addRow(u"Payroll_Tax_Types", { { u"TaxId", u"4" }, { u"TaxName", u"Federal" }, { u"TaxRate", u"10.00" } });
        // The lower-case y is on purpose: this type has to land in the before-tax list just as one
        // marked Y does.
        addRow(u"Payroll_Deduction_Types", { { u"DeductionId", u"5" }, { u"DeductionName", u"Health" }, { u"IsBeforeTax", u"y" } });
        addRow(u"Payroll_Deduction_Types", { { u"DeductionId", u"6" }, { u"DeductionName", u"Uniform" }, { u"IsBeforeTax", u"N" } });
        // Another employee's and another cycle's rows, which nothing here may touch.
        addRow(u"Payroll_Detail", { { u"PayrollCycleId", u"1" }, { u"EmployeeId", u"10" }, { u"PayTypeId", u"1" }, { u"PayRate", u"20" }, { u"PayHours", u"1" }, { u"PayAmount", u"20.00" } });
        addRow(u"Payroll_Deductions",
            { { u"PayrollCycleId", u"2" }, { u"EmployeeId", u"9" }, { u"DeductionId", u"5" }, { u"DeductionAmount", u"7" } });
    }

    // Every posting row as "table cycle employee code values...", numbers without a server's ".0".
    Table postings()
    {
        Table out;
        struct PostingColumns {
            const char16_t* table;
            std::vector<const char16_t*> columns;
        };
        const PostingColumns tables[] = {
            { u"Payroll_Detail", { u"PayrollCycleId", u"EmployeeId", u"PayTypeId", u"PayRate", u"PayHours", u"PayAmount" } },
            { u"Payroll_Tax", { u"PayrollCycleId", u"EmployeeId", u"TaxId", u"TaxAmount" } },
            { u"Payroll_Benefits", { u"PayrollCycleId", u"EmployeeId", u"BenefitId", u"BenefitHours" } },
            { u"Payroll_Deductions", { u"PayrollCycleId", u"EmployeeId", u"DeductionId", u"DeductionAmount" } },
        };
        for (const PostingColumns& posting : tables) {
            for (std::vector<std::string> row : rows(posting.table, posting.columns)) {
                // Only the cycle and employee columns are cut at the dot, so "9.0" becomes "9"
                // while an amount such as "80.00" keeps its decimals. This must come before the
                // table name is inserted, which moves each column one place to the right.
                for (int key = 0; key < 2; ++key) {
                    if (auto dot = row[key].find('.'); dot != std::string::npos)
                        row[key].erase(dot);
                }
                row.insert(row.begin(), utf8(posting.table));
                out.push_back(row);
            }
        }
        // Sorting removes the order in which an engine returns rows. The comparison is by text, so
        // employee "10" comes before "9", and the expected tables must be written in that order.
        std::sort(out.begin(), out.end());
        return out;
    }

    PayrollEntry read(const char16_t* cycle = u"1", const char16_t* employee = u"9")
    {
        PayrollEntry entry;
        PayrollEntryResult result = readPayrollEntry(&database(), cycle, employee, entry);
        // A failed read is reported but does not stop the test; the caller then gets the entry as
        // the read left it.
        EXPECT_TRUE(result.ok()) << utf8(result.message);
        return entry;
    }

    // The entry's rows as "code name rate hours amount" per list.
    static std::vector<std::vector<std::string>> shown(const PayrollEntry& entry)
    {
        // The lists come out in the order pay, benefits, taxes, before-tax and after-tax
        // deductions. Empty values still leave their blanks: an untouched type reads "1 Regular"
        // with three blanks after it, and a line without name, rate and hours has four between
        // code and amount.
        std::vector<std::vector<std::string>> out;
        for (const auto& list : entry.lists) {
            std::vector<std::string> lines;
            for (const PayrollEntryLine& line : list)
                lines.push_back(utf8(line.code) + " " + utf8(line.name) + " " + utf8(line.rate) + " " + utf8(line.hours) + " "
                    + utf8(line.amount));
            out.push_back(lines);
        }
        return out;
    }

    // Regular 10 x 8, Federal 12.50, Health 20 before tax, Uniform 5 after tax, no vacation.
    PayrollEntry typed()
    {
        // Starting from a read gives the lines their codes and names from the type tables. Index 0
        // is the first type of each list, so Overtime at index 1 of the pay list stays empty.
        PayrollEntry entry = read();
        entry.lists[kPayList][0].rate = u"10";
        entry.lists[kPayList][0].hours = u"8";
        // The amount is set separately because changing rate and hours on a line does not work it
        // out: 10 times 8 gives 80.00.
        entry.lists[kPayList][0].amount = payrollGrossPayText(u"10", u"8");
        entry.lists[kBenefitList][0].hours = u"0";
        entry.lists[kTaxList][0].amount = u"12.50";
        entry.lists[kPreTaxList][0].amount = u"20";
        entry.lists[kAfterTaxList][0].amount = u"5";
        return entry;
    }

    // What the four tables hold while employee 9 has nothing in cycle 1. Any change here means
    // that a write or delete reached beyond its own cycle and employee.
    const Table kOthers = {
        { "Payroll_Deductions", "2", "9", "5", "7" },
        { "Payroll_Detail", "1", "10", "1", "20", "1", "20.00" },
    };
    // The two foreign rows plus the four that typed leads to. Overtime was left empty and Vacation
    // has 0 hours, so neither has a row.
    const Table kTyped = {
        { "Payroll_Deductions", "1", "9", "5", "20" },
        { "Payroll_Deductions", "1", "9", "6", "5" },
        { "Payroll_Deductions", "2", "9", "5", "7" },
        { "Payroll_Detail", "1", "10", "1", "20", "1", "20.00" },
        { "Payroll_Detail", "1", "9", "1", "10", "8", "80.00" },
        { "Payroll_Tax", "1", "9", "4", "12.50" },
    };
};

TEST_P(PayrollEntryTest, ReadGivesOneRowPerTypeWithTheStoredValues)
{
    EXPECT_EQ(shown(read()), (std::vector<std::vector<std::string>> {
                                 { "1 Regular   ", "2 Overtime   " },
                                 { "3 Vacation   " },
                                 { "4 Federal   " },
                                 { "5 Health   " },
                                 { "6 Uniform   " },
                             }));
    ASSERT_TRUE(writePayrollEntry(&database(), u"1", u"9", typed()).ok());
    // A pay type and a deduction type no longer listed keep their rows.
    addRow(u"Payroll_Detail", { { u"PayrollCycleId", u"1" }, { u"EmployeeId", u"9" }, { u"PayTypeId", u"77" }, { u"PayRate", u"" }, { u"PayHours", u"" }, { u"PayAmount", u"15.00" } });
    addRow(u"Payroll_Deductions",
        { { u"PayrollCycleId", u"1" }, { u"EmployeeId", u"9" }, { u"DeductionId", u"88" }, { u"DeductionAmount", u"3" } });
    PayrollEntry entry = read();
    // Type 77 has no name to show but keeps its amount. Deduction 88 has no type to say whether it
    // comes before tax, and it is listed after tax.
    EXPECT_EQ(shown(entry), (std::vector<std::vector<std::string>> {
                                { "1 Regular 10 8 80.00", "2 Overtime   ", "77    15.00" },
                                { "3 Vacation   " },
                                { "4 Federal   12.50" },
                                { "5 Health   20" },
                                { "6 Uniform   5", "88    3" },
                            }));
    // A write replaces the stored rows, so the lines for 77 and 88 survive only because the read
    // brought them along. Reading, writing and reading again must therefore change nothing.
    ASSERT_TRUE(writePayrollEntry(&database(), u"1", u"9", entry).ok());
    EXPECT_EQ(shown(read()), shown(entry));
}

TEST_P(PayrollEntryTest, ADeductionOfATypeWhoseNameIsSharedComesBackInTheListOfItsType)
{
    // A second before-tax "Health" shows no row of its own; its postings still belong before tax.
    addRow(u"Payroll_Deduction_Types", { { u"DeductionId", u"7" }, { u"DeductionName", u"Health" }, { u"IsBeforeTax", u"Y" } });
    addRow(u"Payroll_Deductions",
        { { u"PayrollCycleId", u"1" }, { u"EmployeeId", u"9" }, { u"DeductionId", u"7" }, { u"DeductionAmount", u"9" } });
    PayrollEntry entry = read();
    // Type 7 gets a line because a posting uses it, and the line keeps code 7 so that the next
    // write does not move the amount to type 5. Its list follows from its own IsBeforeTax, not
    // from the after-tax place given to unknown types.
    EXPECT_EQ(shown(entry)[kPreTaxList], (std::vector<std::string> { "5 Health   ", "7 Health   9" }));
    EXPECT_EQ(shown(entry)[kAfterTaxList], (std::vector<std::string> { "6 Uniform   " }));
    ASSERT_TRUE(writePayrollEntry(&database(), u"1", u"9", entry).ok());
    EXPECT_EQ(shown(read()), shown(entry));
}

TEST_P(PayrollEntryTest, WriteStoresTheRowsWithValuesAndReplacesEarlierOnes)
{
    ASSERT_TRUE(writePayrollEntry(&database(), u"1", u"9", typed()).ok());
    EXPECT_EQ(postings(), kTyped);

    // Regular cleared, Overtime typed, the taxes and deductions emptied or made 0.
    PayrollEntry entry = read();
    // Empty rate and hours with an amount of 0.00 make an empty line, so the stored Regular row
    // has to disappear and not stay behind as zeros.
    entry.lists[kPayList][0].rate = u"";
    entry.lists[kPayList][0].hours = u"";
    entry.lists[kPayList][0].amount = u"0.00";
    entry.lists[kPayList][1].rate = u"15";
    entry.lists[kPayList][1].hours = u"2";
    entry.lists[kPayList][1].amount = u"30.00";
    entry.lists[kBenefitList][0].hours = u"4";
    // "0.00" here and the empty text on the next line are two ways of saying nothing; both must
    // remove the stored row.
    entry.lists[kTaxList][0].amount = u"0.00";
    entry.lists[kPreTaxList][0].amount = u"";
    ASSERT_TRUE(writePayrollEntry(&database(), u"1", u"9", entry).ok());
    EXPECT_EQ(postings(), (Table {
                              { "Payroll_Benefits", "1", "9", "3", "4" },
                              { "Payroll_Deductions", "1", "9", "6", "5" },
                              { "Payroll_Deductions", "2", "9", "5", "7" },
                              { "Payroll_Detail", "1", "10", "1", "20", "1", "20.00" },
                              { "Payroll_Detail", "1", "9", "2", "15", "2", "30.00" },
                          }));

    // Deleting takes the rows of cycle 1 and employee 9 from all four tables and leaves the two
    // foreign ones.
    ASSERT_TRUE(deletePayrollEntry(&database(), u"1", u"9").ok());
    EXPECT_EQ(postings(), kOthers);
}

TEST_P(PayrollEntryTest, BadValuesAndIdsAreRefusedBeforeAnythingIsWritten)
{
    using Field = vokString PayrollEntryLine::*;
    // One wrong value: the list whose first line gets it, the member of that line to overwrite,
    // and the message expected for it.
    struct BadValue {
        const char* title;
        PayrollEntryList list;
        Field field;
        const char16_t* value;
        std::string shown; // the failure's text after "The field "
    };
    const std::string kMoney = "takes an amount of money from 0.00 to 9999999.99, with at most two decimals.";
    const std::string kHours = "takes a quantity from 0 to 9999999.99, with at most two decimals.";
    // The cases sit just past different limits. 10000000 is above 9999999.99, and "00000000001" is
    // worth only 1 but has 11 characters for a column of 10. "1.0000000000" is too long as well,
    // yet its message speaks of decimals only, so that rule is applied before the length.
    const BadValue cases[] = {
        { "letters", kPayList, &PayrollEntryLine::hours, u"eight", "\"Hours of Regular\" " + kHours },
        { "negative hours", kPayList, &PayrollEntryLine::hours, u"-8", "\"Hours of Regular\" " + kHours },
        { "a huge rate", kPayList, &PayrollEntryLine::rate, u"1e300", "\"Pay Rate of Regular\" " + kMoney },
        { "a rate with letters first", kPayList, &PayrollEntryLine::rate, u"ABC12.50", "\"Pay Rate of Regular\" " + kMoney },
        { "too many digits", kTaxList, &PayrollEntryLine::amount, u"10000000", "\"Tax Amount of Federal\" " + kMoney },
        { "too many decimals", kBenefitList, &PayrollEntryLine::hours, u"1.0000000000",
            "\"Earned Hours of Vacation\" " + kHours },
        { "too long for its column", kBenefitList, &PayrollEntryLine::hours, u"00000000001",
            "\"Earned Hours of Vacation\" takes a quantity from 0 to 9999999.99, with at most two decimals, in at most 10 "
            "characters." },
        { "a negative deduction", kAfterTaxList, &PayrollEntryLine::amount, u"-5",
            "\"Deduction Amount of Uniform\" " + kMoney },
        { "text meant for the database", kPreTaxList, &PayrollEntryLine::amount, u"1'; DROP TABLE x;--",
            "\"Deduction Amount of Health\" " + kMoney },
    };
    for (const BadValue& c : cases) {
        SCOPED_TRACE(c.title);
        PayrollEntry entry = typed();
        // Spoils a single value of an otherwise good entry, so the refusal can come only from that
        // value.
        entry.lists[c.list][0].*c.field = c.value;
        PayrollEntryResult result = writePayrollEntry(&database(), u"1", u"9", entry);
        EXPECT_EQ(utf8(result.caption), "Invalid entry");
        EXPECT_EQ(utf8(result.message), "The field " + c.shown);
        // Even a bad after-tax deduction must leave no pay or tax rows behind, which shows that
        // all lists are checked before the first write.
        EXPECT_EQ(postings(), kOthers);
    }
    // An id has to be a whole number above zero. "1 OR 1=1" and "1.5" begin with a valid digit, so
    // reading only the leading number would let them through.
    for (const char16_t* id : { u"", u"0", u"-1", u"x", u"1 OR 1=1", u"1.5" }) {
        SCOPED_TRACE(utf8(id));
        EXPECT_EQ(utf8(writePayrollEntry(&database(), id, u"9", typed()).caption), "Selection Missing");
        EXPECT_EQ(utf8(writePayrollEntry(&database(), u"1", id, typed()).caption), "Selection Missing");
        // Cycle 2 does hold a posting, that of employee 9, so a delete that ignored the bad
        // employee id would show in the comparison below.
        EXPECT_EQ(utf8(deletePayrollEntry(&database(), u"2", id).caption), "Selection Missing");
        PayrollEntry entry;
        EXPECT_FALSE(readPayrollEntry(&database(), id, u"9", entry).ok());
        EXPECT_EQ(postings(), kOthers);
    }
}

// A write that fails at any step leaves the four tables as they were.
TEST_P(PayrollEntryTest, AFailedWriteChangesNothing)
{
    // A payroll is stored first so that the failing save and the failing delete both have
    // something to lose.
    ASSERT_TRUE(writePayrollEntry(&database(), u"1", u"9", typed()).ok());
    PayrollEntry entry = read();
    entry.lists[kPayList][1].rate = u"15";
    entry.lists[kPayList][1].hours = u"2";
    entry.lists[kPayList][1].amount = u"30.00";
    entry.lists[kBenefitList][0].hours = u"4";
    entry.lists[kAfterTaxList][0].amount = u"";
    {
        // The server refuses the deductions after the pay rows went in; the file engine every write.
        WriteFault fault(*m_database, "Payroll_Deductions");
        PayrollEntryResult result = writePayrollEntry(&database(), u"1", u"9", entry);
        EXPECT_EQ(utf8(result.caption), "Error");
        // rfind with position 0 finds the text only at the very start, so this checks the opening
        // sentence and leaves the rest of the message free to differ between engines.
        EXPECT_EQ(utf8(result.message).rfind("The payroll could not be saved.", 0), 0u) << utf8(result.message);
        EXPECT_EQ(postings(), kTyped);
        result = deletePayrollEntry(&database(), u"1", u"9");
        EXPECT_EQ(utf8(result.caption), "Error");
        EXPECT_EQ(utf8(result.message).rfind("The payroll could not be deleted.", 0), 0u) << utf8(result.message);
        // The delete must be undone as a whole too: rows already removed from other tables have to
        // be back.
        EXPECT_EQ(postings(), kTyped);
    }
    // The fault ended with the block above, and the same entry now goes through. This shows that
    // the earlier refusal came from the fault and that the failed attempts left nothing blocking a
    // later save.
    ASSERT_TRUE(writePayrollEntry(&database(), u"1", u"9", entry).ok());
    EXPECT_EQ(postings(), (Table {
                              { "Payroll_Benefits", "1", "9", "3", "4" },
                              { "Payroll_Deductions", "1", "9", "5", "20" },
                              { "Payroll_Deductions", "2", "9", "5", "7" },
                              { "Payroll_Detail", "1", "10", "1", "20", "1", "20.00" },
                              { "Payroll_Detail", "1", "9", "1", "10", "8", "80.00" },
                              { "Payroll_Detail", "1", "9", "2", "15", "2", "30.00" },
                              { "Payroll_Tax", "1", "9", "4", "12.50" },
                          }));
}

// A save that fails at any write of the file engine leaves the stored payroll as it was, and one
// that answers success has stored all of it.
TEST_P(PayrollEntryTest, AFailureAtAnyWriteLeavesThePayrollWholeOrAsItWas)
{
    if (GetParam() != Engine::File)
        GTEST_SKIP() << "the server's transaction is tested with a refused write";
    const PayrollEntry before = typed();
    ASSERT_TRUE(writePayrollEntry(&database(), u"1", u"9", before).ok());
    PayrollEntry entry = read();
    entry.lists[kPayList][1].rate = u"15";
    entry.lists[kPayList][1].hours = u"2";
    entry.lists[kPayList][1].amount = u"30.00";
    entry.lists[kBenefitList][0].hours = u"4";
    entry.lists[kAfterTaxList][0].amount = u"";
    // A first save without faults gives the exact rows that a successful run has to produce later.
    ASSERT_TRUE(writePayrollEntry(&database(), u"1", u"9", entry).ok());
    const Table saved = postings();
    int failures = 0;
    testing_support::sweepFaults(testing_support::kFailOnce, plat::FaultOperations::Write, [&](testing_support::FaultRun& run) {
        // Each run begins by storing the old payroll again, since the run before may have
        // succeeded and left the new one.
        ASSERT_TRUE(writePayrollEntry(&database(), u"1", u"9", before).ok());
        ASSERT_EQ(postings(), kTyped);
        // Only this write is under the fault; the preparation above and the reading of the result
        // below are not.
        PayrollEntryResult result = run.underFault([&] { return writePayrollEntry(&database(), u"1", u"9", entry); });
        failures += result.ok() ? 0 : 1;
        // Just two outcomes are accepted, and the answer must match the one found: success with
        // all new rows, or failure with all old ones.
        EXPECT_EQ(postings(), result.ok() ? saved : kTyped) << utf8(result.message);
    });
    // Without this the test would also pass if no fault ever made a save fail.
    EXPECT_GT(failures, 0);
}

// Runs the fixture's tests once per engine. The gross pay test is a plain TEST and needs no
// database, so it runs only once.
INSTANTIATE_TEST_SUITE_P(Engines, PayrollEntryTest, testing::ValuesIn(allEngines()), engineName);

}
