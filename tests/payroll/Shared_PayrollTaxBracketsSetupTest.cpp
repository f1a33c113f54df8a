/*
 * Tests the payroll tax bracket setup at two levels: the functions that spread, write and read a
 * year's tax tables, and the dialog that calls them from its fields and buttons. The fixture adds
 * rows directly to the database, drives the dialog through a list of steps given to runDialog, and
 * then compares the tables, the grid and the message boxes with expected text. Steps run in list
 * order, so one that opens the bracket editor is followed by one that answers it. Results seen
 * inside a step are copied to locals and checked once the dialog has run. The fixture's tests
 * repeat for each database engine.
 */
#include "payroll/Shared_PayrollTaxBracketsSetup.h"

#include "framework/Event.h"
#include "framework/Status.h"
#include "payroll/Shared_PayrollTaxBracket.h"
#include "platform/MessageBox.h"
#include "support/SetupScreenSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace setup_test;

namespace {

using S = Shared_PayrollTaxBracketsSetup;
using Table = std::vector<std::vector<std::string>>;

// The column lists fix the order of the cells in the rows that stored() returns, so expected
// tables must list their values in the same order.
const std::vector<const char16_t*> kAllowanceColumns = { u"taxyear", u"payrollfrequency", u"one_withholding_allowance" };
const std::vector<const char16_t*> kBracketColumns = { u"taxyear", u"payrollfrequency", u"taxtype", u"marital_status",
    u"IncomeBracketStart", u"IncomeBracketEnd", u"IncomeBracketTaxPercent" };
// After the year and marital status come four pairs of percent and ceiling, in the same order as
// the flatTaxes array: index 0 is SocialSecurityPercent and index 7 is OtherTaxCeiling.
const std::vector<const char16_t*> kOtherTaxColumns = { u"taxyear", u"marital_status", u"SocialSecurityPercent",
    u"SocialSecurityCeiling", u"MedicarePercent", u"MedicareCeiling", u"DisabilityInsurancePercent",
    u"DisabilityInsuranceCeiling", u"OtherTaxPercent", u"OtherTaxCeiling" };

// Rows for an annual amount of 3650, sorted by frequency letter because stored() sorts what it
// reads. Shares are rounded to two decimals: 3650 / 52 = 70.192 gives W 70.19, and 3650 / 12 =
// 304.166 gives M 304.17. The A row holds the amount as typed, without decimals added.
const Table kSpread2024 = {
    { "2024", "A", "3650" },
    { "2024", "B", "140.38" },
    { "2024", "D", "10.00" },
    { "2024", "H", "1825.00" },
    { "2024", "M", "304.17" },
    { "2024", "Q", "912.50" },
    { "2024", "S", "152.08" },
    { "2024", "W", "70.19" },
};

TEST(WithholdingAllowanceSpreadTest, TheAnnualAmountIsSpreadOverTheEightFrequencies)
{
    // One typed annual amount and the eight texts expected from it, in the order in which the
    // function returns its rows, which differs from the sorted order of kSpread2024.
    struct Case {
        const char16_t* annual;
        std::vector<std::string> amounts; // D, W, B, S, M, Q, H, A
    };
    // Divisors for 3650 are 365, 52, 26, 24, 12, 4, 2 and 1. Empty text, letters and 1e999, which
    // is beyond the range of a double, give 0.00 for the seven computed shares, while the annual
    // row still repeats the typed text unchanged.
    const Case cases[] = {
        { u"3650", { "10.00", "70.19", "140.38", "152.08", "304.17", "912.50", "1825.00", "3650" } },
        { u"", { "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "" } },
        { u"abc", { "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "abc" } },
        { u"1e999", { "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "1e999" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.annual));
        std::vector<std::string> codes;
        std::vector<std::string> amounts;
        // Codes and amounts are collected separately, so a wrong order of frequencies is reported
        // apart from a wrong amount.
        for (const AllowanceRow& row : spreadWithholdingAllowance(c.annual)) {
            codes.push_back(utf8(row.frequency));
            amounts.push_back(utf8(row.amount));
        }
        EXPECT_EQ(codes, (std::vector<std::string> { "D", "W", "B", "S", "M", "Q", "H", "A" }));
        EXPECT_EQ(amounts, c.amounts);
    }
}

class PayrollTaxBracketsSetupTest : public SetupScreenTest {
protected:
    // Reads a table as text and sorts it, so comparisons do not depend on the order in which an
    // engine returns rows. The sort is textual and goes column by column: year first, then
    // frequency.
    Table stored(const vokString& table, const std::vector<const char16_t*>& columns)
    {
        Table all = rows(table, columns);
        std::sort(all.begin(), all.end());
        return all;
    }
    void storeAllowance(const char16_t* year, const char16_t* frequency, const char16_t* amount)
    {
        addRow(u"TaxBracketsPayrollFrequency", { { u"taxyear", year }, { u"payrollfrequency", frequency }, { u"one_withholding_allowance", amount } });
    }
    // Year, frequency and marital status are fixed to 2024, W and S, the selection that
    // selectWeeklySingleFederal() makes, so these rows show up after a Retrieve. The type is F for
    // federal or S for state; that S is unrelated to the S in marital_status.
    void storeBracket(const char16_t* type, const char16_t* start, const char16_t* end, const char16_t* rate)
    {
        addRow(u"TaxBracketsTable",
            { { u"taxyear", u"2024" }, { u"payrollfrequency", u"W" }, { u"taxtype", type }, { u"marital_status", u"S" },
                { u"IncomeBracketStart", start }, { u"IncomeBracketEnd", end }, { u"IncomeBracketTaxPercent", rate } });
    }
    // A complete entry whose exemption of 3650 must produce kSpread2024.
    static TaxTablesEntry entry2024()
    {
        TaxTablesEntry entry;
        entry.taxYear = u"2024";
        entry.annualExemption = u"3650";
        // Percents sit at even indexes and ceilings at odd ones. The last pair is left empty to
        // show that blanks are stored and read back as empty text.
        const char16_t* flat[kFlatTaxFieldCount] = { u"6.2", u"168600", u"1.45", u"9999999", u"1", u"100000", u"", u"" };
        for (int index = 0; index < kFlatTaxFieldCount; ++index)
            entry.flatTaxes[index] = flat[index];
        return entry;
    }
    // Picks an option of a radio group as a press on it does.
    static void pick(S& setup, vokRadioButton& group, const char16_t* text, int value)
    {
        // Selecting the text changes the group, and the event then tells the screen about it. The
        // option must be selected first, so that the handler finds the new choice when it looks at
        // the group.
        group.selectText(text);
        ActionEvent event;
        event.sourceId = value;
        setup.actionPerformed(event);
    }
    // Returns void because the ASSERT macros need it. A failed assertion leaves only this helper,
    // and the calling step carries on.
    static void selectWeeklySingleFederal(S& setup)
    {
        setup.getField(S::kTaxYearField).setText(u"2024");
        pick(setup, setup.getFrequencyGroup(), u"Weekly", 62);
        pick(setup, setup.getTaxTypeGroup(), u"Federal Tax Brackets", S::kFederal);
        ASSERT_EQ(setup.getFilingStatusCombo().selectText(u"Single"), 1);
    }
    static bool bracketButtonsEnabled(S& setup)
    {
        return setup.getButton(S::kAddCommand).isEnabled() && setup.getButton(S::kModifyCommand).isEnabled()
            && setup.getButton(S::kDeleteCommand).isEnabled();
    }
    // Not the negation of bracketButtonsEnabled(): if only some of the three buttons are enabled,
    // both functions return false, so a mixed state fails either check.
    static bool bracketButtonsDisabled(S& setup)
    {
        return !setup.getButton(S::kAddCommand).isEnabled() && !setup.getButton(S::kModifyCommand).isEnabled()
            && !setup.getButton(S::kDeleteCommand).isEnabled();
    }
    // Reads the grid as the user sees it, unlike stored(), which reads the database. Each row
    // becomes start, end and percent, and the rows are sorted as text, so "101" comes before
    // "500".
    static Table listed(S& setup)
    {
        Table out;
        vokTable& grid = setup.getGrid();
        for (int row = 0; row < grid.getRowCount(); ++row) {
            std::vector<std::string> line;
            for (const char16_t* column : { u"IncomeBracketStart", u"IncomeBracketEnd", u"IncomeBracketTaxPercent" }) {
                // Declared anew for each cell, so the text of the previous cell cannot carry over
                // when a read gives nothing.
                vokString value;
                (void)grid.getCellValue(row, column, value);
                line.push_back(utf8(value));
            }
            out.push_back(line);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // The bracket editor that is open: types the texts and answers.
    std::function<void()> inEditor(std::vector<std::string> shown, const char16_t* start, const char16_t* end, const char16_t* rate,
        bool ok)
    {
        // Captures by value because the step runs later, inside runDialog, when the parameters of
        // inEditor() are gone. The text pointers stay valid as long as callers pass string
        // literals.
        return [=, this] {
            auto* editor = openDialog<Shared_PayrollTaxBracket>();
            ASSERT_NE(editor, nullptr);
            // Compared before the fields are overwritten: this shows what the editor was opened
            // with, blank for a new bracket, the row's values for Modify, or the refused entries
            // when it comes back.
            EXPECT_EQ((std::vector<std::string> { utf8(editor->getStartField().getText()), utf8(editor->getEndField().getText()),
                          utf8(editor->getRateField().getText()) }),
                shown);
            editor->getStartField().setText(start);
            editor->getEndField().setText(end);
            editor->getRateField().setText(rate);
            (ok ? editor->getOkButton() : editor->getCancelButton()).fireAction();
            // Reached only if an editor was open, since the assertion above returns early. Tests
            // compare the total with the number of editors they expect.
            m_editorRuns++;
        };
    }
    // Number of editors answered by steps from inEditor(), whether with OK or Cancel.
    int m_editorRuns { 0 };
};

TEST_P(PayrollTaxBracketsSetupTest, SavingAYearLeavesExactlyEightAllowanceRowsAndOneFlatTaxRow)
{
    // Ten rows for the same year and frequency must shrink to the single W row of the new spread,
    // so saving has to replace the year's rows rather than update or add to them.
    for (int row = 0; row < 10; ++row)
        storeAllowance(u"2024", u"W", u"1");
    // A row of another year, which the save must leave alone. It sorts before the 2024 rows, hence
    // the insert at the front of the expected table.
    storeAllowance(u"2023", u"W", u"9.99");
    Status written = writeTaxTables(&database(), entry2024());
    ASSERT_TRUE(written) << utf8(written.text());
    Table expected = kSpread2024;
    expected.insert(expected.begin(), { "2023", "W", "9.99" });
    EXPECT_EQ(stored(u"TaxBracketsPayrollFrequency", kAllowanceColumns), expected);

    // A second save of the same year with one changed rate: the flat tax table must still hold one
    // row, now with 6.3, and the allowance rows must not double.
    TaxTablesEntry changed = entry2024();
    changed.flatTaxes[0] = u"6.3";
    written = writeTaxTables(&database(), changed);
    ASSERT_TRUE(written) << utf8(written.text());
    EXPECT_EQ(stored(u"TaxBracketsOtherTaxes", kOtherTaxColumns),
        (Table { { "2024", "S", "6.3", "168600", "1.45", "9999999", "1", "100000", "", "" } }));
    EXPECT_EQ(stored(u"TaxBracketsPayrollFrequency", kAllowanceColumns), expected);

    TaxTablesEntry read;
    // The year is the input of the read; the other members are filled from the database. The
    // annual amount comes back as 3650, the text of the A row.
    read.taxYear = u"2024";
    ASSERT_EQ(readTaxTables(&database(), read), 1);
    EXPECT_EQ(utf8(read.annualExemption), "3650");
    EXPECT_EQ(utf8(read.flatTaxes[0]), "6.3");
    EXPECT_EQ(utf8(read.flatTaxes[7]), "");

    // A year without rows keeps the annual amount and empties the flat taxes.
    TaxTablesEntry other;
    other.taxYear = u"2030";
    other.annualExemption = u"typed";
    other.flatTaxes[2] = u"5";
    // The result is 1 here too, so finding no rows does not count as a failed read.
    ASSERT_EQ(readTaxTables(&database(), other), 1);
    EXPECT_EQ(utf8(other.annualExemption), "typed");
    EXPECT_EQ(utf8(other.flatTaxes[2]), "");
}

TEST_P(PayrollTaxBracketsSetupTest, AFailedSaveWarnsKeepsTheEntriesAndTheDialogAndChangesNoRow)
{
    storeAllowance(u"2024", u"W", u"1");
    Table before = stored(u"TaxBracketsPayrollFrequency", kAllowanceColumns);
    S setup;
    std::vector<std::string> fields;
    bool open = false;
    runDialog(setup,
        { [&] {
            setup.getField(S::kTaxYearField).setText(u"2024");
            setup.getField(S::kExemptionField).setText(u"3650");
            setup.getField(S::kSocialSecurityRateField).setText(u"6.2");
            // The fault is on the flat tax table while the existing row is in the allowance table.
            // That row can stay unchanged only if the writes to both tables succeed or fail
            // together.
            m_fault.emplace(*m_database, "TaxBracketsOtherTaxes");
            setup.getButton(S::kSaveCommand).fireAction();
            // Lifted before the tables are read for the final comparison, so that only the save
            // runs under the fault.
            m_fault.reset();
            open = !setup.isClosed();
            for (int field : { S::kTaxYearField, S::kExemptionField, S::kSocialSecurityRateField })
                fields.push_back(utf8(setup.getField(field).getText()));
        } });
    EXPECT_TRUE(open);
    EXPECT_EQ(fields, (std::vector<std::string> { "2024", "3650", "6.2" }));
    ASSERT_EQ(boxes().size(), 1u);
    // A match at position 0 means the message starts with this text. The empty part before the
    // colon is the box title; the engine's own error follows and differs between engines, so only
    // its presence is checked.
    EXPECT_EQ(boxes()[0].rfind(": Error updating the database\n\n", 0), 0u) << boxes()[0];
    EXPECT_GT(boxes()[0].size(), std::string(": Error updating the database\n\n").size()) << "with the database's error";
    EXPECT_EQ(stored(u"TaxBracketsPayrollFrequency", kAllowanceColumns), before);
    EXPECT_TRUE(stored(u"TaxBracketsOtherTaxes", kOtherTaxColumns).empty());
}

TEST_P(PayrollTaxBracketsSetupTest, SaveChecksTheYearThenWritesAndCloses)
{
    S refused;
    bool openAfterRefusal = false;
    runDialog(refused, { [&] {
        // 1974 is one below the lowest accepted year. The Enter key is used here and the Save
        // button below, which shows that Enter goes through the year check as well.
        refused.getField(S::kTaxYearField).setText(u"1974");
        refused.onEnterKey();
        openAfterRefusal = !refused.isClosed();
    } });
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Invalid Tax Year Entry: Invalid tax year, please enter a tax year between 1975 and 2100" }));
    EXPECT_TRUE(stored(u"TaxBracketsPayrollFrequency", kAllowanceColumns).empty());

    S setup;
    bool closed = false;
    runDialog(setup, { [&] {
        setup.getField(S::kTaxYearField).setText(u"2024");
        setup.getField(S::kExemptionField).setText(u"3650");
        setup.getButton(S::kSaveCommand).fireAction();
        closed = setup.isClosed();
    } });
    EXPECT_TRUE(closed);
    EXPECT_EQ(stored(u"TaxBracketsPayrollFrequency", kAllowanceColumns), kSpread2024);
}

TEST_P(PayrollTaxBracketsSetupTest, RetrieveBindsTheBracketsOfACompleteSelectionAndAnyChangeClearsThem)
{
    // Two federal brackets and one state bracket share year, frequency and status, so only the tax
    // type decides which of them the grid lists.
    storeBracket(u"F", u"0", u"100", u"10");
    storeBracket(u"F", u"101", u"500", u"20");
    storeBracket(u"S", u"1", u"1000", u"5");
    storeAllowance(u"2024", u"A", u"3650");
    addRow(u"TaxBracketsOtherTaxes", { { u"taxyear", u"2024" }, { u"SocialSecurityPercent", u"6.2" } });
    S setup;
    bool disabledAtStart = false;
    std::string missingYearGrid;
    Table federal;
    Table state;
    std::string title;
    bool enabled = false;
    bool clearedByStatus = false;
    bool clearedByType = false;
    std::vector<std::string> loaded;
    runDialog(setup,
        { [&] {
            disabledAtStart = bracketButtonsDisabled(setup);
            // Retrieve without a year must stop at its warning and leave this text in place; a
            // load would have replaced it with 3650.
            setup.getField(S::kExemptionField).setText(u"kept");
            setup.getButton(S::kRetrieveCommand).fireAction();
            missingYearGrid = setup.getGrid().isBound() ? "bound" : "empty";
            loaded.push_back(utf8(setup.getField(S::kExemptionField).getText()));

            selectWeeklySingleFederal(setup);
            setup.getButton(S::kRetrieveCommand).fireAction();
            federal = listed(setup);
            title = utf8(setup.getGrid().getTitle());
            enabled = bracketButtonsEnabled(setup);
            loaded.push_back(utf8(setup.getField(S::kExemptionField).getText()));
            loaded.push_back(utf8(setup.getField(S::kSocialSecurityRateField).getText()));

            // Changing the status alone, without another Retrieve, must unbind the grid and
            // disable the buttons, so that no bracket of the earlier selection can be edited under
            // the new one.
            ASSERT_EQ(setup.getFilingStatusCombo().selectText(u"Married"), 1);
            clearedByStatus = !setup.getGrid().isBound() && bracketButtonsDisabled(setup);
            ASSERT_EQ(setup.getFilingStatusCombo().selectText(u"Single"), 1);
            pick(setup, setup.getTaxTypeGroup(), u"State Tax Brackets", S::kState);
            clearedByType = !setup.getGrid().isBound() && bracketButtonsDisabled(setup);
            setup.getButton(S::kRetrieveCommand).fireAction();
            state = listed(setup);
        } });
    EXPECT_TRUE(disabledAtStart);
    EXPECT_EQ(missingYearGrid, "empty");
    EXPECT_EQ(federal, (Table { { "0", "100", "10" }, { "101", "500", "20" } }));
    EXPECT_EQ(title, "LBL_Federal_Tax_Brackets");
    EXPECT_TRUE(enabled);
    EXPECT_EQ(loaded, (std::vector<std::string> { "kept", "3650", "6.2" }));
    EXPECT_TRUE(clearedByStatus);
    EXPECT_TRUE(clearedByType);
    EXPECT_EQ(state, (Table { { "1", "1000", "5" } }));
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Tax Year Entry is Missing: Please enter the tax year!" }));
}

TEST_P(PayrollTaxBracketsSetupTest, AnIncompleteSelectionIsRefusedWithItsWarning)
{
    // A null pointer means that the control is left untouched, which makes that part of the
    // selection missing.
    struct Case {
        const char16_t* year;
        const char16_t* frequency;
        const char16_t* type;
        const char16_t* status;
        const char* shown;
    };
    const Case cases[] = {
        { u"2024", nullptr, u"Federal Tax Brackets", u"Single", "Missing selection: Please select a payroll period." },
        { u"2024", u"Weekly", nullptr, u"Single", "Missing selection: Please select a tax type." },
        { u"2024", u"Weekly", u"Federal Tax Brackets", nullptr, "Missing selection: Please select a filing status." },
        { u"abc", u"Weekly", u"Federal Tax Brackets", u"Single", "Invalid Tax Year Entry: Invalid tax year, please enter a tax year between 1975 and 2100" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Each case gets an emptied message list and a new dialog, since messages and selections
        // would otherwise carry over from the case before.
        m_boxes.clear();
        S setup;
        // Starts as true, so a step that returns early at its assertion also fails the check
        // below.
        bool bound = true;
        runDialog(setup, { [&] {
            setup.getField(S::kTaxYearField).setText(c.year);
            if (c.frequency)
                pick(setup, setup.getFrequencyGroup(), c.frequency, 62);
            if (c.type)
                pick(setup, setup.getTaxTypeGroup(), c.type, S::kFederal);
            if (c.status) {
                ASSERT_EQ(setup.getFilingStatusCombo().selectText(c.status), 1);
            }
            setup.getButton(S::kRetrieveCommand).fireAction();
            // One flag covers both signs of a wrongly accepted selection: a bound grid, or a
            // button that is not disabled.
            bound = setup.getGrid().isBound() || !bracketButtonsDisabled(setup);
        } });
        EXPECT_FALSE(bound);
        EXPECT_EQ(boxes(), (std::vector<std::string> { c.shown }));
    }
}

TEST_P(PayrollTaxBracketsSetupTest, AnAmountOrRateThatIsNoNumberOrTooWideIsNamedAndNothingIsWritten)
{
    const std::string money = "takes an amount of money from 0.00 to 999999999.99, with at most two decimals";
    const std::string rate = "takes a rate from 0 to 99999, with at most six decimals";
    // The field to spoil, the text typed into it, and the end of the expected message after "The
    // field ".
    struct Case {
        int field;
        const char16_t* typed;
        std::string shown;
    };
    // 00000003650 equals 3650 but has 11 characters, so its message also names the limit of 10.
    // The flat tax fields have consecutive ids from kSocialSecurityRateField on: offset 3 is the
    // Medicare ceiling and offset 7 the ceiling for other taxes. Thousands separators, percent
    // signs and currency signs are refused.
    const Case cases[] = {
        { S::kExemptionField, u"3,650", "\"Exemption Amount\" " + money + "." },
        { S::kExemptionField, u"00000003650", "\"Exemption Amount\" " + money + ", in at most 10 characters." },
        { S::kSocialSecurityRateField, u"6.2%", "\"Social Security Rate\" " + rate + "." },
        { S::kSocialSecurityRateField + 3, u"$200000", "\"Medicare Ceiling\" " + money + "." },
        { S::kSocialSecurityRateField + 7, u"0000000000100000", "\"Other Taxes Ceiling\" " + money + "." },
    };
    S setup;
    std::vector<bool> open;
    std::vector<std::string> kept;
    runDialog(setup, { [&] {
        // All cases share one dialog, which works because a refused save leaves it open. Every
        // field is refilled with a valid value first, so the spoiled field is the only possible
        // reason for the refusal.
        for (const Case& c : cases) {
            SCOPED_TRACE(utf8(c.typed));
            setup.getField(S::kTaxYearField).setText(u"2024");
            setup.getField(S::kExemptionField).setText(u"3650");
            for (int index = 0; index < kFlatTaxFieldCount; ++index)
                setup.getField(S::kSocialSecurityRateField + index).setText(index % 2 == 0 ? u"1.5" : u"100000");
            setup.getField(c.field).setText(c.typed);
            m_boxes.clear();
            setup.getButton(S::kSaveCommand).fireAction();
            EXPECT_EQ(boxes(), std::vector<std::string> { "Invalid entry: The field " + c.shown });
            open.push_back(!setup.isClosed());
            kept.push_back(utf8(setup.getField(c.field).getText()));
        }
    } });
    EXPECT_EQ(open, std::vector<bool>(std::size(cases), true));
    std::vector<std::string> typed;
    for (const Case& c : cases)
        typed.push_back(utf8(c.typed));
    // The refused text must stay exactly as typed, so that the user can correct it.
    EXPECT_EQ(kept, typed);
    EXPECT_TRUE(stored(u"TaxBracketsPayrollFrequency", kAllowanceColumns).empty());
    EXPECT_TRUE(stored(u"TaxBracketsOtherTaxes", kOtherTaxColumns).empty());
}

// Follows a refusal in both directions: the added bracket is corrected from 1,000 to 1000 and
// saved, while the modified one is cancelled after 7.5% is refused and keeps its rate of 10.
TEST_P(PayrollTaxBracketsSetupTest, ABracketThatIsNoNumberIsNamedAndTheEditorComesBackWithIt)
{
    storeBracket(u"F", u"0", u"100", u"10");
    const std::string money = "takes an amount of money from 0.00 to 999999999.99, with at most two decimals.";
    S setup;
    runDialog(setup,
        { [&] {
             selectWeeklySingleFederal(setup);
             setup.getButton(S::kRetrieveCommand).fireAction();
             setup.getButton(S::kAddCommand).fireAction();
         },
            inEditor({ "", "", "" }, u"101", u"1,000", u"20", true),
            inEditor({ "101", "1,000", "20" }, u"101", u"1000", u"20", true),
            [&] {
                // Makes the bracket starting at 0 the current row, the one Modify opens; the next
                // step expects its values 0, 100 and 10 in the editor.
                ASSERT_EQ(setup.getGrid().findRow(u"IncomeBracketStart", u"0", 1), 1);
                setup.getButton(S::kModifyCommand).fireAction();
            },
            inEditor({ "0", "100", "10" }, u"0", u"100", u"7.5%", true),
            inEditor({ "0", "100", "7.5%" }, u"0", u"100", u"7.5%", false) });
    // Two runs for Add and two for Modify: each refusal brings the editor back once.
    EXPECT_EQ(m_editorRuns, 4);
    EXPECT_EQ(boxes(),
        (std::vector<std::string> { "Invalid entry: The field \"Bracket End Amount\" " + money,
            "Invalid entry: The field \"Bracket Tax Rate\" takes a rate from 0 to 99999, with at most six decimals." }));
    EXPECT_EQ(stored(u"TaxBracketsTable", kBracketColumns),
        (Table { { "2024", "W", "F", "S", "0", "100", "10" }, { "2024", "W", "F", "S", "101", "1000", "20" } }));
}

TEST_P(PayrollTaxBracketsSetupTest, AddModifyAndDeleteEditTheBracketsOfTheSelection)
{
    storeBracket(u"F", u"0", u"100", u"10");
    S setup;
    Table afterAdd;
    Table afterModify;
    Table afterDelete;
    runDialog(setup,
        { [&] {
             selectWeeklySingleFederal(setup);
             setup.getButton(S::kRetrieveCommand).fireAction();
             setup.getButton(S::kAddCommand).fireAction();
         },
            inEditor({ "", "", "" }, u"", u"", u"", false),
            [&] { setup.getButton(S::kAddCommand).fireAction(); }, inEditor({ "", "", "" }, u"101", u"500", u"20", true),
            [&] {
                afterAdd = listed(setup);
                ASSERT_EQ(setup.getGrid().findRow(u"IncomeBracketStart", u"101", 1), 1);
                setup.getButton(S::kModifyCommand).fireAction();
            },
            inEditor({ "101", "500", "20" }, u"101", u"600", u"22", true),
            [&] {
                afterModify = listed(setup);
                // The answer must be queued before Delete is fired, because the confirmation is
                // asked while the command runs.
                m_boxes.pushAnswer(plat::IDYES);
                // No row is searched again after Modify, yet the bracket starting at 101 is the
                // one deleted: the modified row has to remain the current one when the grid is
                // refreshed.
                setup.getButton(S::kDeleteCommand).fireAction();
                afterDelete = listed(setup);
            } });
    EXPECT_EQ(m_editorRuns, 3);
    EXPECT_EQ(afterAdd, (Table { { "0", "100", "10" }, { "101", "500", "20" } }));
    EXPECT_EQ(afterModify, (Table { { "0", "100", "10" }, { "101", "600", "22" } }));
    EXPECT_EQ(stored(u"TaxBracketsTable", kBracketColumns), (Table { { "2024", "W", "F", "S", "0", "100", "10" } }));
    EXPECT_EQ(afterDelete, (Table { { "0", "100", "10" } }));
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Confirm Deletion: Are you sure you want to delete the selected tax bracket?" }));
}

TEST_P(PayrollTaxBracketsSetupTest, AFailedAddShowsTheDatabaseErrorAndBringsTheEditorBackWithTheEntries)
{
    S setup;
    // Built in advance so that a later step can lift the fault first and then answer the editor.
    // Its expected texts are the entries of the failed try.
    auto secondTry = inEditor({ "101", "500", "20" }, u"101", u"500", u"20", true);
    Table listedAfter;
    runDialog(setup,
        { [&] {
             selectWeeklySingleFederal(setup);
             setup.getButton(S::kRetrieveCommand).fireAction();
             // Set after Retrieve, so that the selection is loaded normally and the insert is what
             // fails.
             m_fault.emplace(*m_database, "TaxBracketsTable");
             setup.getButton(S::kAddCommand).fireAction();
         },
            inEditor({ "", "", "" }, u"101", u"500", u"20", true),
            [&] {
                // The editor is already open again at this point; the fault has to go before OK is
                // pressed, or the second try would fail like the first.
                m_fault.reset();
                secondTry();
            },
            [&] { listedAfter = listed(setup); } });
    EXPECT_EQ(m_editorRuns, 2);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].rfind(": Error updating the database\n\n", 0), 0u) << boxes()[0];
    EXPECT_EQ(listedAfter, (Table { { "101", "500", "20" } }));
    EXPECT_EQ(stored(u"TaxBracketsTable", kBracketColumns), (Table { { "2024", "W", "F", "S", "101", "500", "20" } }));
}

TEST_P(PayrollTaxBracketsSetupTest, ModifyAndDeleteWithoutABracketDoNothing)
{
    S setup;
    // Starts as true, so the test also fails if the step that looks for the editor does not run.
    bool editorOpened = true;
    runDialog(setup,
        { [&] {
             selectWeeklySingleFederal(setup);
             setup.getButton(S::kRetrieveCommand).fireAction();
             setup.getButton(S::kModifyCommand).fireAction();
         },
            [&] {
                auto* editor = openDialog<Shared_PayrollTaxBracket>();
                editorOpened = editor != nullptr;
                // Closes an editor that should not be there, so that Delete is still tried on the
                // setup screen.
                if (editor)
                    editor->getCancelButton().fireAction();
                setup.getButton(S::kDeleteCommand).fireAction();
            } });
    EXPECT_FALSE(editorOpened);
    // Delete with no current bracket must not even ask for confirmation.
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(stored(u"TaxBracketsTable", kBracketColumns).empty());
}

// Runs each TEST_P above once per engine, with engineName supplying the suffix of the test name.
// The spread test is a plain TEST without a database and runs once.
INSTANTIATE_TEST_SUITE_P(Engines, PayrollTaxBracketsSetupTest, testing::ValuesIn(allEngines()), engineName);

}
