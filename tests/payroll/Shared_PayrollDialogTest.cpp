/*
 * Drives the payroll entry dialog through its whole path: choosing a cycle and an employee, typing
 * into the grids, saving, deleting, adding new types and closing. PayrollDialogTest seeds tables
 * with existing types and works mostly through direct calls on the controls; PayrollDoneTest and
 * FirstPayrollTest build on it and use mouse clicks and key presses. The functions passed to
 * runDialog act as successive steps, so an action that opens a prompt ends its step and the next
 * one answers it. Results are compared in the grids, in the message boxes and in the stored rows,
 * and one test carries stored entries on to the cycle report.
 */
#include "payroll/Shared_PayrollDialog.h"

#include "framework/Event.h"
#include "framework/MoneyText.h"
#include "payroll/Shared_PayrollCycleReport.h"
#include "payroll/Shared_PayrollDeductionDialog.h"
#include "support/SetupScreenSupport.h"
#include "widgets/vokGet3StringsDialog.h"
#include "widgets/vokGetStringDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace setup_test;

namespace {

using S = Shared_PayrollDialog;
using Table = std::vector<std::vector<std::string>>;

constexpr int kYes = plat::IDYES;
constexpr int kNo = plat::IDNO;

class PayrollDialogTest : public SetupScreenTest {
protected:
    void SetUp() override
    {
        SetupScreenTest::SetUp();
        // The base SetUp can skip or fail, and returning from it does not stop this function, so
        // nothing is stored in that case.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Has to come before the rows below, as it empties the tables they go into. It also leaves
        // Bob Cruz (9) in place, so Ann alone is added here.
        clearPayrollTables();
        addRow(u"employee", { { u"identityemployeeno", u"10" }, { u"firstname", u"Ann" }, { u"lastname", u"Lee" }, { u"isActive", u"N" } });
        // Stored before cycle 1 although it is the later one; the cycle combo is expected in date
        // order.
        addRow(u"PayrollCycle", { { u"PayrollCycleId", u"2" }, { u"startdate", u"20240316" }, { u"enddate", u"20240331" }, { u"paydate", u"20240405" } });
        addRow(u"PayrollCycle", { { u"PayrollCycleId", u"1" }, { u"startdate", u"20240301" }, { u"enddate", u"20240315" }, { u"paydate", u"20240320" } });
        addRow(u"Payroll_Pay_Type", { { u"PayTypeId", u"1" }, { u"PayTypeName", u"Regular" } });
        addRow(u"Payroll_Pay_Type", { { u"PayTypeId", u"2" }, { u"PayTypeName", u"Overtime" } });
        addRow(u"Payroll_Benefit_Types", { { u"BenefitId", u"3" }, { u"BenefitName", u"Vacation" } });
        addRow(u"Payroll_Tax_Types", { { u"TaxId", u"4" }, { u"TaxName", u"Federal" } });
        // IsBeforeTax decides the grid: Health belongs in the pre-tax list and Uniform in the
        // after-tax list.
        addRow(u"Payroll_Deduction_Types", { { u"DeductionId", u"5" }, { u"DeductionName", u"Health" }, { u"IsBeforeTax", u"Y" } });
        addRow(u"Payroll_Deduction_Types", { { u"DeductionId", u"6" }, { u"DeductionName", u"Uniform" }, { u"IsBeforeTax", u"N" } });
        // The one stored payroll: Bob, cycle 1, Regular, 10 x 8 = 80.00. Overtime has no row, so
        // the tests can tell a type without a posting from one with it.
        addRow(u"Payroll_Detail", { { u"PayrollCycleId", u"1" }, { u"EmployeeId", u"9" }, { u"PayTypeId", u"1" }, { u"PayRate", u"10" }, { u"PayHours", u"8" }, { u"PayAmount", u"80.00" } });
    }

    // Empties the employees, cycles, payroll types and payrolls, then adds the employee Bob Cruz (9).
    void clearPayrollTables()
    {
        for (const char16_t* table : { u"employee", u"PayrollCycle", u"Payroll_Pay_Type", u"Payroll_Benefit_Types",
                 u"Payroll_Tax_Types", u"Payroll_Deduction_Types", u"Payroll_Detail", u"Payroll_Tax", u"Payroll_Benefits",
                 u"Payroll_Deductions" })
            clearTable(table);
        // Added after the loop, since the employee table is among those emptied.
        addRow(u"employee", { { u"identityemployeeno", u"9" }, { u"firstname", u"Bob" }, { u"lastname", u"Cruz" }, { u"isActive", u"Y" } });
    }

    // Types the text into the empty cell, key by key, as the user does.
    static void type(vokTable& grid, int row, const char16_t* field, const std::u16string& text)
    {
        // The keys go to the current cell, so it is set first. They are handed straight to the
        // grid and do not pass through the window.
        grid.setCurrentCell(row, grid.findColumn(field));
        for (char16_t character : text) {
            KeyEvent key;
            key.key = character;
            grid.charTyped(key);
        }
    }
    // Reads one column from the top row down, in the order shown, so a comparison also checks the
    // order of the rows.
    static std::vector<std::string> column(vokTable& grid, const char16_t* field)
    {
        std::vector<std::string> out;
        for (int row = 0; row < grid.getRowCount(); ++row) {
            vokString value;
            (void)grid.getCellValue(row, field, value);
            out.push_back(utf8(value));
        }
        return out;
    }
    static std::vector<std::string> items(vokComboBox& combo)
    {
        std::vector<std::string> out;
        for (int index = 0; index < combo.getItemCount(); ++index)
            out.push_back(utf8(combo.getItem(index)->text));
        return out;
    }
    // Pay rows of the cycle as "employee type rate hours gross".
    std::vector<std::string> payRows()
    {
        std::vector<std::string> out;
        // No cycle or employee is filtered out here: the delete test depends on seeing the rows of
        // both cycles.
        for (auto row : rows(u"Payroll_Detail", { u"EmployeeId", u"PayTypeId", u"PayRate", u"PayHours", u"PayAmount" })) {
            // Just the employee number is trimmed; rate, hours and amount are compared as they
            // read back.
            if (auto dot = row[0].find('.'); dot != std::string::npos)
                row[0].erase(dot);
            out.push_back(row[0] + " " + row[1] + " " + row[2] + " " + row[3] + " " + row[4]);
        }
        // Sorting makes the result independent of the order in which the database returns the
        // rows.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_P(PayrollDialogTest, ChangingTheEmployeeSavesTheShownPayrollAndShowsTheNext)
{
    S screen;
    // The grid belongs to the screen, so this reference stays good through all steps as long as
    // screen is declared first.
    vokTable& pay = screen.getGrid(kPayList);
    runDialog(screen, {
                          [&] {
                              // Inactive employees are offered too.
                              EXPECT_EQ(items(screen.getEmployeeCombo()), (std::vector<std::string> { "Ann Lee", "Bob Cruz" }));
                              EXPECT_EQ(items(screen.getCycleCombo()), (std::vector<std::string> { "20240301-20240315", "20240316-20240331" }));
                              EXPECT_EQ(pay.getRowCount(), 0);
                              ASSERT_EQ(screen.getCycleCombo().selectValue(u"1"), 1);
                              // A cycle alone already fills in the pay date, but a payroll needs
                              // an employee as well: the grid stays empty and the current cycle id
                              // unset.
                              EXPECT_EQ(utf8(screen.getPayDateField().getText()), "20240320");
                              EXPECT_EQ(pay.getRowCount(), 0);
                              EXPECT_EQ(utf8(screen.getCurrentCycleId()), "");
                          },
                          [&] {
                              ASSERT_EQ(screen.getEmployeeCombo().selectValue(u"9"), 1);
                              // The grid has one row per pay type, not per stored posting, so
                              // Overtime appears with an empty gross.
                              EXPECT_EQ(column(pay, u"paytype"), (std::vector<std::string> { "Regular", "Overtime" }));
                              EXPECT_EQ(column(pay, u"grosspay"), (std::vector<std::string> { "80.00", "" }));
                              EXPECT_EQ(column(screen.getGrid(kPreTaxList), u"deductiontype"), (std::vector<std::string> { "Health" }));
                              EXPECT_EQ(column(screen.getGrid(kAfterTaxList), u"deductiontype"), (std::vector<std::string> { "Uniform" }));
                              type(pay, 1, u"payrate", u"12.5");
                              type(pay, 1, u"hours", u"8");
                              // Gross follows the typing at once, 12.5 x 8 = 100.00, before
                              // anything is saved.
                              EXPECT_EQ(column(pay, u"grosspay"), (std::vector<std::string> { "80.00", "100.00" }));
                          },
                          [&] {
                              ASSERT_EQ(screen.getEmployeeCombo().selectValue(u"10"), 1);
                              // Choosing Ann has stored Bob's typed Overtime row without a Save
                              // command. If the screen changed first and saved after, the hours
                              // would be lost or land on Ann.
                              EXPECT_EQ(payRows(), (std::vector<std::string> { "9 1 10 8 80.00", "9 2 12.5 8 100.00" }));
                              // Ann has no postings, so both rows are there with nothing in them;
                              // Bob's amounts must not remain.
                              EXPECT_EQ(column(pay, u"grosspay"), (std::vector<std::string> { "", "" }));
                              // Compared by its first two characters, since a number may read back
                              // with a decimal part such as "10.0".
                              EXPECT_EQ(utf8(screen.getCurrentEmployeeId()).substr(0, 2), "10");
                          },
                          [&] {
                              ASSERT_EQ(screen.getEmployeeCombo().selectValue(u"9"), 1);
                              // These rates come from the database again, which shows that the
                              // save made on leaving Bob can be read back.
                              EXPECT_EQ(column(pay, u"payrate"), (std::vector<std::string> { "10", "12.5" }));
                              // A rate that is no number counts as 0; the save refuses it and keeps everything. The
                              // typed "x" replaces the text that the cell opened with.
                              type(pay, 0, u"payrate", u"x");
                              EXPECT_EQ(column(pay, u"grosspay"), (std::vector<std::string> { "0.00", "100.00" }));
                              // selectValue still returns 1 although the change is refused; that
                              // the screen went back to Bob shows in the selected text below.
                              ASSERT_EQ(screen.getEmployeeCombo().selectValue(u"10"), 1);
                              EXPECT_EQ(utf8(screen.getEmployeeCombo().getSelectedText()), "Bob Cruz");
                              // The refused text must stay in the cell to be corrected, while the
                              // stored rows keep the earlier rate of 10.
                              EXPECT_EQ(column(pay, u"payrate"), (std::vector<std::string> { "x", "12.5" }));
                              EXPECT_EQ(payRows(), (std::vector<std::string> { "9 1 10 8 80.00", "9 2 12.5 8 100.00" }));
                          },
                          [&] {
                              // Done drops what was typed since.
                              type(pay, 0, u"hours", u"1");
                              (void)screen.requestClose();
                          },
                      });
    // One box for the refused save and no further one: requestClose goes through without a
    // question, though hours were typed just before.
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Invalid entry: The field \"Pay Rate of Regular\" takes an amount of money from 0.00 to 9999999.99, with at most two decimals." }));
    // The hours typed in the last step are not stored; Regular still has 8.
    EXPECT_EQ(payRows(), (std::vector<std::string> { "9 1 10 8 80.00", "9 2 12.5 8 100.00" }));
}

TEST_P(PayrollDialogTest, AFailedSaveShowsTheErrorAndKeepsTheEdits)
{
    S screen;
    vokTable& pay = screen.getGrid(kPayList);
    runDialog(screen, {
                          [&] {
                              ASSERT_EQ(screen.getCycleCombo().selectValue(u"1"), 1);
                              ASSERT_EQ(screen.getEmployeeCombo().selectValue(u"9"), 1);
                              // Overtime is filled as 3 x 20 = 60.00. Regular is left alone, so
                              // its stored row shows whether a failed save touched other rows.
                              type(pay, 1, u"hours", u"3");
                              type(pay, 1, u"payrate", u"20");
                              // Raised after the payroll has been read and typed into, so that
                              // loading works and saving does not.
                              m_fault.emplace(*m_database, "Payroll_Detail");
                              ActionEvent save;
                              save.sourceId = S::kSaveCommand;
                              // First of two failures: the Save command here, then the save that
                              // the change of employee starts. They account for the two boxes
                              // expected at the end.
                              screen.actionPerformed(save);
                              // Another employee is not shown either.
                              ASSERT_EQ(screen.getEmployeeCombo().selectValue(u"10"), 1);
                              // Lifted before payRows reads the table and before the second try.
                              m_fault.reset();
                              EXPECT_EQ(utf8(screen.getEmployeeCombo().getSelectedText()), "Bob Cruz");
                              // The typed row is still in the grid after both failures, and Bob is
                              // still the employee shown.
                              EXPECT_EQ(column(pay, u"grosspay"), (std::vector<std::string> { "80.00", "60.00" }));
                              EXPECT_EQ(payRows(), (std::vector<std::string> { "9 1 10 8 80.00" }));
                              // The same command without typing anything again: the kept edits are
                              // enough for a complete save.
                              screen.actionPerformed(save);
                              EXPECT_EQ(payRows(), (std::vector<std::string> { "9 1 10 8 80.00", "9 2 20 3 60.00" }));
                          },
                      });
    std::vector<std::string> shown = boxes();
    // Asserted rather than expected, so that the loop does not pass on an empty list.
    ASSERT_EQ(shown.size(), 2u);
    for (const std::string& box : shown)
        EXPECT_EQ(box.rfind("Error: The payroll could not be saved.", 0), 0u) << box;
}

// Done asks before it drops what was typed into the grids, as the close box does: No drops it,
// Yes saves it first. Escape leaves it.
class PayrollDoneTest : public PayrollDialogTest {
protected:
    // Types a rate and hours into the Overtime row, presses Escape, then clicks Done and gives the
    // answer; the payroll rows stored after.
    std::vector<std::string> doneAfterTyping(int answer)
    {
        S screen;
        vokTable& pay = screen.getGrid(kPayList);
        // A cell's middle is put together from two rectangles: the column's gives the horizontal
        // part, the row's the vertical one. The at() call throws for a row that is not there.
        auto clickCell = [&](int row, const char16_t* field) {
            const vokRect& line = pay.getRowRectangles().at(static_cast<std::size_t>(row));
            const vokRect& cell = pay.getColumn(pay.findColumn(field))->cellRect;
            m_driver.clickClient(screen.getHandle(), cell.x + cell.width / 2, line.y + line.height / 2);
        };
        std::size_t boxesBefore = 0;
        // Both flags are raised merely by their step being run, so the test relies on steps not
        // running once the dialog has closed. The first must end up true, the second false.
        bool openAfterEscape = false;
        bool open = false;
        runDialog(screen, {
                              [&] {
                                  ASSERT_EQ(screen.getCycleCombo().selectValue(u"1"), 1);
                                  ASSERT_EQ(screen.getEmployeeCombo().selectValue(u"9"), 1);
                              },
                              [&] { clickCell(1, u"payrate"); },
                              [&] { m_driver.typeText(u"20"); },
                              [&] { clickCell(1, u"hours"); },
                              [&] { m_driver.typeText(u"3"); },
                              [&] {
                                  // Counted before Escape is pressed, so a question raised by
                                  // Escape would show up in the list checked below.
                                  boxesBefore = m_boxes.asked().size();
                                  m_driver.pressKey(plat::VK_ESCAPE);
                              },
                              [&] {
                                  openAfterEscape = true;
                                  // The answer has to be queued before the click, because the
                                  // click itself brings up the question.
                                  m_boxes.pushAnswer(answer);
                                  const vokButton& done = screen.getDoneButton();
                                  m_driver.clickClient(screen.getHandle(), done.getX() + done.getWidth() / 2,
                                      done.getY() + done.getHeight() / 2);
                              },
                              [&] { open = true; },
                          });
        EXPECT_TRUE(openAfterEscape) << "Escape dropped the typed payroll";
        EXPECT_FALSE(open) << "Done did not close";
        std::vector<std::string> asked;
        for (std::size_t i = boxesBefore; i < m_boxes.asked().size(); ++i)
            asked.push_back(vokString(m_boxes.asked()[i].text.c_str()).toUtf8());
        // Exactly one question for Escape and Done together, so Escape asked nothing.
        EXPECT_EQ(asked, std::vector<std::string> { "Do you wish to save the changes?" });
        // Read after the dialog has ended, so the rows reflect what the answer did.
        return payRows();
    }
};

TEST_P(PayrollDoneTest, NoDropsWhatWasTyped)
{
    EXPECT_EQ(doneAfterTyping(kNo), (std::vector<std::string> { "9 1 10 8 80.00" }));
}

TEST_P(PayrollDoneTest, YesSavesWhatWasTypedFirst)
{
    // The typed row arrives as 20 x 3 = 60.00 next to the untouched Regular row.
    EXPECT_EQ(doneAfterTyping(kYes), (std::vector<std::string> { "9 1 10 8 80.00", "9 2 20 3 60.00" }));
}

TEST_P(PayrollDialogTest, DeleteAsksAndRemovesOnlyTheSelectedPayroll)
{
    // A second payroll of the same employee, in cycle 2. It must survive, which shows that the
    // deletion goes by cycle as well as by employee.
    addRow(u"Payroll_Detail", { { u"PayrollCycleId", u"2" }, { u"EmployeeId", u"9" }, { u"PayTypeId", u"1" }, { u"PayRate", u"1" }, { u"PayHours", u"1" }, { u"PayAmount", u"1.00" } });
    S screen;
    ActionEvent remove;
    remove.sourceId = S::kDeleteCommand;
    runDialog(screen, {
                          [&] {
                              // Neither is chosen yet, and the message is about the employee: that
                              // check comes before the one for the cycle.
                              screen.actionPerformed(remove);
                              ASSERT_EQ(screen.getEmployeeCombo().selectValue(u"9"), 1);
                              // Now the employee is known and the cycle is not, so the second
                              // message follows.
                              screen.actionPerformed(remove);
                              ASSERT_EQ(screen.getCycleCombo().selectValue(u"1"), 1);
                              m_boxes.pushAnswer(kNo);
                              screen.actionPerformed(remove);
                              // After No both rows are still stored, the one of cycle 1 and the
                              // one of cycle 2.
                              EXPECT_EQ(payRows().size(), 2u);
                              m_boxes.pushAnswer(kYes);
                              screen.actionPerformed(remove);
                              EXPECT_EQ(payRows(), (std::vector<std::string> { "9 1 1 1 1.00" }));
                              // The grid is not emptied of its rows: the pay types remain, ready
                              // for a new entry, and just their values are gone.
                              EXPECT_EQ(column(screen.getGrid(kPayList), u"paytype"), (std::vector<std::string> { "Regular", "Overtime" }));
                              EXPECT_EQ(column(screen.getGrid(kPayList), u"payrate"), (std::vector<std::string> { "", "" }));
                          },
                      });
    // Two refusals and two questions in the order of the clicks; a finished deletion brings up no
    // box of its own.
    EXPECT_EQ(boxes(), (std::vector<std::string> {
                           "No employee selected: Please select the employee whose payroll you wish to delete.",
                           "No payroll cycle selected: Please select the employee payroll cycle you wish to delete.",
                           "Confirm Deletion: Are you sure you want to delete the selected employee payroll?",
                           "Confirm Deletion: Are you sure you want to delete the selected employee payroll?",
                       }));
}

TEST_P(PayrollDialogTest, ADeductionAddedBeforeTaxShowsInThePreTaxGrid)
{
    S screen;
    runDialog(screen, {
                          [&] {
                              ASSERT_EQ(screen.getCycleCombo().selectValue(u"1"), 1);
                              ASSERT_EQ(screen.getEmployeeCombo().selectValue(u"9"), 1);
                              // An unsaved amount, typed so that the last step can check that
                              // adding a type does not wipe it.
                              type(screen.getGrid(kAfterTaxList), 0, u"amount", u"4");
                              // The "+" of the after-tax grid is used on purpose: where the new
                              // deduction goes is decided by the box ticked in the dialog, not by
                              // the grid that opened it.
                              screen.getGrid(kAfterTaxList).onPlusButton();
                          },
                          [&] {
                              auto* dialog = openDialog<Shared_PayrollDeductionDialog>();
                              // Stops this step if the dialog did not open, before the null
                              // pointer would be used.
                              ASSERT_NE(dialog, nullptr);
                              dialog->getBeforeTaxBox().toggle();
                              dialog->getNameField().setText(u"Dental");
                              ActionEvent ok;
                              ok.sourceId = Shared_PayrollDeductionDialog::kOkCommand;
                              dialog->actionPerformed(ok);
                          },
                          [&] {
                              // The new type is appended after Health, while the after-tax grid
                              // keeps its single row.
                              EXPECT_EQ(column(screen.getGrid(kPreTaxList), u"deductiontype"), (std::vector<std::string> { "Health", "Dental" }));
                              EXPECT_EQ(column(screen.getGrid(kAfterTaxList), u"deductiontype"), (std::vector<std::string> { "Uniform" }));
                              EXPECT_EQ(column(screen.getGrid(kAfterTaxList), u"amount"), (std::vector<std::string> { "4" }));
                          },
                      });
}

TEST_P(PayrollDialogTest, ANewTypeNameLongerThanItsColumnIsRefusedAndOneThatFitsIsKeptWhole)
{
    // Fifty characters are exactly the limit that the message names; the other name is one
    // character above it, so both sides of the boundary are tried.
    const std::u16string fits(50, u'N');
    const std::u16string tooLong = fits + u"X";
    S screen;
    // Returns a step to be run later. The name is copied into it, so the step does not depend on
    // the parameter of a call that has long returned.
    auto answerPrompt = [this](const std::u16string& name) {
        return [this, name] {
            auto* prompt = openDialog<vokGetStringDialog>();
            ASSERT_NE(prompt, nullptr);
            prompt->getField().setText(name.c_str());
            m_driver.pressKey(plat::VK_RETURN);
        };
    };
    // The same for the deduction dialog, which is confirmed by its OK command instead of the Enter
    // key.
    auto answerDeduction = [this](const std::u16string& name) {
        return [this, name] {
            auto* dialog = openDialog<Shared_PayrollDeductionDialog>();
            ASSERT_NE(dialog, nullptr);
            dialog->getNameField().setText(name.c_str());
            ActionEvent ok;
            ok.sourceId = Shared_PayrollDeductionDialog::kOkCommand;
            dialog->actionPerformed(ok);
        };
    };
    std::vector<std::string> payAfterRefusal;
    runDialog(screen, {
                          [&] {
                              ASSERT_EQ(screen.getCycleCombo().selectValue(u"1"), 1);
                              ASSERT_EQ(screen.getEmployeeCombo().selectValue(u"9"), 1);
                              screen.getGrid(kPayList).onPlusButton();
                          },
                          answerPrompt(tooLong),
                          [&] {
                              // Taken between the refusal and the second try; at the end of the
                              // run the accepted name would be in the column too.
                              payAfterRefusal = column(screen.getGrid(kPayList), u"paytype");
                              // The refused name has closed its prompt, so the "+" has to be used
                              // again for the name that fits.
                              screen.getGrid(kPayList).onPlusButton();
                          },
                          answerPrompt(fits),
                          [&] { screen.getGrid(kAfterTaxList).onPlusButton(); },
                          answerDeduction(tooLong),
                      });
    EXPECT_EQ(payAfterRefusal, (std::vector<std::string> { "Regular", "Overtime" }));
    // Compared in full, so a name cut to fewer characters would fail.
    EXPECT_EQ(column(screen.getGrid(kPayList), u"paytype"), (std::vector<std::string> { "Regular", "Overtime", utf8(fits.c_str()) }));
    EXPECT_EQ(column(screen.getGrid(kAfterTaxList), u"deductiontype"), (std::vector<std::string> { "Uniform" }));
    EXPECT_EQ(boxes(),
        (std::vector<std::string> { "Invalid entry: The field \"Pay Type\" takes a text of at most 50 characters.",
            "Invalid entry: The field \"Deduction Name\" takes a text of at most 50 characters." }));
    Table payTypes = rows(u"Payroll_Pay_Type", { u"PayTypeName" });
    // The expected order is that of the text: the name of N's, then Overtime, then Regular.
    std::sort(payTypes.begin(), payTypes.end());
    EXPECT_EQ(payTypes, (Table { { utf8(fits.c_str()) }, { "Overtime" }, { "Regular" } }));
    // The two seeded deductions are still the whole list, so the refused one was not stored
    // either.
    EXPECT_EQ(rows(u"Payroll_Deduction_Types", { u"DeductionName" }).size(), 2u);
}

TEST_P(PayrollDialogTest, ATypeTheDatabaseDoesNotTakeIsSaidWithItsReason)
{
    S screen;
    runDialog(screen, {
                          [&] {
                              ASSERT_EQ(screen.getCycleCombo().selectValue(u"1"), 1);
                              ASSERT_EQ(screen.getEmployeeCombo().selectValue(u"9"), 1);
                              // Placed after the payroll is shown, because the pay types must be
                              // read before the table starts to fail.
                              m_fault.emplace(*m_database, "Payroll_Pay_Type");
                              screen.getGrid(kPayList).onPlusButton();
                          },
                          [this] {
                              auto* prompt = openDialog<vokGetStringDialog>();
                              ASSERT_NE(prompt, nullptr);
                              prompt->getField().setText(u"Night");
                              m_driver.pressKey(plat::VK_RETURN);
                          },
                          [&] { m_fault.reset(); },
                      });
    const std::vector<std::string> shown = boxes();
    // Asserted because shown[0] is read below.
    ASSERT_EQ(shown.size(), 1u);
    // The fixed part of the message up to the blank line; the reason after it comes from the
    // engine and is checked by length alone.
    const std::string said = "Database Error: The pay type could not be added.\n\n";
    EXPECT_EQ(shown[0].rfind(said, 0), 0u) << shown[0];
    EXPECT_GT(shown[0].size(), said.size()) << "the database's reason is shown";
    // A type that was not stored must not appear as a row in the grid, where hours could be
    // entered for it.
    EXPECT_EQ(column(screen.getGrid(kPayList), u"paytype"), (std::vector<std::string> { "Regular", "Overtime" }));
    EXPECT_EQ(rows(u"Payroll_Pay_Type", { u"PayTypeName" }).size(), 2u);
}

// What the screen stores is what the cycle report sums.
TEST_P(PayrollDialogTest, TheCycleReportSumsWhatTheEntryStored)
{
    PayrollEntry bob;
    // Reading first fills the lists with one item per type, which is what makes the indexes below
    // valid. A failed read ends the test here.
    ASSERT_TRUE(readPayrollEntry(&database(), u"1", u"9", bob).ok());
    // Index 1 is Overtime. Index 0, Regular, keeps its stored 10 x 8.
    bob.lists[kPayList][1].rate = u"15.50";
    bob.lists[kPayList][1].hours = u"2.5";
    // The entry carries its amount as text beside rate and hours and is not worked out by the
    // assignments, so it is set here: 15.50 x 2.5 = 38.75.
    bob.lists[kPayList][1].amount = payrollGrossPayText(u"15.50", u"2.5");
    // Benefit hours are stored too but must leave all four sums as they are.
    bob.lists[kBenefitList][0].hours = u"8";
    bob.lists[kTaxList][0].amount = u"11.23";
    bob.lists[kPreTaxList][0].amount = u"20";
    // With the 20 before tax this makes 24.50: the report adds both deduction lists into one
    // column.
    bob.lists[kAfterTaxList][0].amount = u"4.5";
    ASSERT_TRUE(writePayrollEntry(&database(), u"1", u"9", bob).ok());
    PayrollEntry ann;
    ASSERT_TRUE(readPayrollEntry(&database(), u"1", u"10", ann).ok());
    ann.lists[kPayList][0].rate = u"12";
    ann.lists[kPayList][0].hours = u"0.5";
    // 12 x 0.5 = 6.00, a fraction of an hour.
    ann.lists[kPayList][0].amount = payrollGrossPayText(u"12", u"0.5");
    ASSERT_TRUE(writePayrollEntry(&database(), u"1", u"10", ann).ok());

    PayrollCycleReportResult report = computePayrollCycleTotals(&database(), u"1");
    // The loop uses the row number as an index into the two expected entries, so the count must
    // hold before it starts.
    ASSERT_EQ(report.rows.size(), 2u);
    // Bob: 10 x 8 + 15.50 x 2.5 = 118.75 gross, 11.23 tax, 24.50 deductions.
    struct Expected {
        const char* first;
        const char* gross;
        const char* taxes;
        const char* deductions;
        const char* net;
    };
    // Ann comes first because the report orders employee numbers as text, "10" before "9". Bob's
    // net is 118.75 - 11.23 - 24.50 = 83.02.
    const Expected expected[] = {
        { "Ann", "6.00", "0.00", "0.00", "6.00" },
        { "Bob", "118.75", "11.23", "24.50", "83.02" },
    };
    for (std::size_t row = 0; row < report.rows.size(); ++row) {
        const PayrollCycleTotals& totals = report.rows[row];
        SCOPED_TRACE(expected[row].first);
        EXPECT_EQ(utf8(totals.firstName), expected[row].first);
        EXPECT_EQ(utf8(moneyText(totals.grossPay)), expected[row].gross);
        EXPECT_EQ(utf8(moneyText(totals.taxes)), expected[row].taxes);
        EXPECT_EQ(utf8(moneyText(totals.deductions)), expected[row].deductions);
        EXPECT_EQ(utf8(moneyText(totals.netPay())), expected[row].net);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PayrollDialogTest, testing::ValuesIn(allEngines()), engineName);
// The derived fixture is a suite of its own for GoogleTest, so it needs its own instantiation. It
// does not run the tests of PayrollDialogTest again.
INSTANTIATE_TEST_SUITE_P(Engines, PayrollDoneTest, testing::ValuesIn(allEngines()), engineName);

// A first payroll on a database that has an employee and a cycle but no pay or tax types yet,
// entered with the mouse and the keyboard only.
class FirstPayrollTest : public PayrollDialogTest {
protected:
    void SetUp() override
    {
        // Calls the base of the base directly: PayrollDialogTest::SetUp would store the very types
        // that must be lacking here.
        SetupScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Leaves Bob as the one employee, without an hourly rate.
        clearPayrollTables();
        addRow(u"PayrollCycle", { { u"PayrollCycleId", u"1" }, { u"startdate", u"20240301" }, { u"enddate", u"20240315" }, { u"paydate", u"20240320" } });
    }

    void clickAt(vokDialog& dialog, const vokRect& rect)
    {
        // A width of 0 would mean that the target has no place on the screen and the click would
        // land elsewhere. The assertion leaves this helper alone; the calling step goes on.
        ASSERT_GT(rect.width, 0);
        m_driver.clickClient(dialog.getHandle(), rect.x + rect.width / 2, rect.y + rect.height / 2);
    }
    void clickCell(vokDialog& dialog, vokTable& grid, int row, const char16_t* field)
    {
        // Checked before the row number is used as an index, which operator[] does not check.
        ASSERT_LT(static_cast<std::size_t>(row), grid.getRowRectangles().size());
        const vokRect& rowRect = grid.getRowRectangles()[static_cast<std::size_t>(row)];
        const vokRect& cell = grid.getColumn(grid.findColumn(field))->cellRect;
        // The column gives x and width, the row gives y and height; together they are the cell to
        // click.
        clickAt(dialog, vokRect(cell.x, rowRect.y, cell.width, rowRect.height));
    }
    void clickButton(vokDialog& dialog, vokComponent& button)
    {
        clickAt(dialog, vokRect(button.getX(), button.getY(), button.getWidth(), button.getHeight()));
    }
};

TEST_P(FirstPayrollTest, TheFirstPayAndTaxTypesAreAddedUnderTheEmptyGridsAndSaved)
{
    S screen;
    vokTable& pay = screen.getGrid(kPayList);
    vokTable& taxes = screen.getGrid(kTaxList);
    runDialog(screen, {
                          [&] {
                              ASSERT_EQ(screen.getCycleCombo().selectValue(u"1"), 1);
                              ASSERT_EQ(screen.getEmployeeCombo().selectValue(u"9"), 1);
                              EXPECT_EQ(pay.getRowCount(), 0);
                              // The button sits in the scroll bar, so it must be there to click
                              // even though the grid has no rows.
                              clickAt(screen, pay.getScrollBar().getPlusButton());
                          },
                          [&] {
                              ASSERT_NE(openDialog<vokGetStringDialog>(), nullptr) << "the \"+\" of the empty pay grid asks for a pay type";
                              m_driver.typeText(u"Regular");
                              m_driver.pressKey(plat::VK_RETURN);
                          },
                          [&] {
                              // The name typed as "Regular" arrives in capitals, in the grid as
                              // well as in the table.
                              EXPECT_EQ(column(pay, u"paytype"), (std::vector<std::string> { "REGULAR" }));
                              // Cells are clicked in one step and typed into in the next.
                              clickCell(screen, pay, 0, u"payrate");
                          },
                          [&] { m_driver.typeText(u"12.50"); },
                          [&] { clickCell(screen, pay, 0, u"hours"); },
                          [&] { m_driver.typeText(u"8"); },
                          [&] {
                              // 12.50 x 8 = 100.00.
                              EXPECT_EQ(column(pay, u"grosspay"), (std::vector<std::string> { "100.00" }));
                              const vokTabBar& tabs = screen.getTabs().getTabBar();
                              // The list's number is used as the tab's number as well. The label
                              // is checked first, so a change in the order of the tabs fails here
                              // instead of clicking the wrong one.
                              ASSERT_EQ(tabs.getTab(kTaxList).label.toUtf8(), "Taxes");
                              clickAt(screen, tabs.getTab(kTaxList).rect);
                          },
                          [&] {
                              EXPECT_EQ(taxes.getRowCount(), 0);
                              clickAt(screen, taxes.getScrollBar().getPlusButton());
                          },
                          [&] {
                              ASSERT_NE(openDialog<vokGet3StringsDialog>(), nullptr) << "the \"+\" of the empty tax grid asks for a tax";
                              m_driver.typeText(u"Federal");
                              // Tab moves on through the prompt's three fields, which take name,
                              // rate and cap in this order.
                              m_driver.pressKey(plat::VK_TAB);
                              m_driver.typeText(u"10");
                              m_driver.pressKey(plat::VK_TAB);
                              m_driver.typeText(u"-1");
                              m_driver.pressKey(plat::VK_RETURN);
                          },
                          [&] {
                              EXPECT_EQ(column(taxes, u"taxtype"), (std::vector<std::string> { "FEDERAL" }));
                              clickCell(screen, taxes, 0, u"amount");
                          },
                          [&] { m_driver.typeText(u"10"); },
                          [&] { clickButton(screen, screen.getButton(S::kSaveCommand)); },
                      });
    EXPECT_EQ(boxes(), std::vector<std::string> {});
    EXPECT_EQ(rows(u"Payroll_Pay_Type", { u"PayTypeName" }), (Table { { "REGULAR" } }));
    EXPECT_EQ(rows(u"Payroll_Tax_Types", { u"TaxName" }), (Table { { "FEDERAL" } }));
    // The id of the new type was given when it was stored, so it is read back and not written down
    // as a fixed number.
    EXPECT_EQ(payRows(), (std::vector<std::string> { "9 " + rows(u"Payroll_Pay_Type", { u"PayTypeId" })[0][0] + " 12.50 8 100.00" }));
    // One tax row with the amount as typed, without decimals added.
    auto tax = rows(u"Payroll_Tax", { u"EmployeeId", u"TaxAmount" });
    ASSERT_EQ(tax.size(), 1u);
    EXPECT_EQ(tax[0][1], "10");
}

// Hours typed into a pay row whose rate is empty are paid at the employee's hourly rate, which the
// row then shows and stores: 40 x 15.50 = 620.00. A rate typed in a row is kept: 2 x 23.25 =
// 46.50. The column says what it takes: the rate, not a ratio.
TEST_P(FirstPayrollTest, HoursWithoutARateArePaidAtTheEmployeesHourlyRate)
{
    // Replaces the Bob stored by SetUp, who has no hourly rate, with one who has 15.50.
    clearTable(u"employee");
    addRow(u"employee", { { u"identityemployeeno", u"9" }, { u"firstname", u"Bob" }, { u"lastname", u"Cruz" },
                            { u"payrate", u"15.50" }, { u"isActive", u"Y" } });
    addRow(u"Payroll_Pay_Type", { { u"PayTypeId", u"1" }, { u"PayTypeName", u"Regular" } });
    addRow(u"Payroll_Pay_Type", { { u"PayTypeId", u"2" }, { u"PayTypeName", u"Overtime" } });
    S screen;
    vokTable& pay = screen.getGrid(kPayList);
    runDialog(screen, {
                          [&] {
                              // The employee first: the rate comes with the payroll the cycle then shows.
                              ASSERT_EQ(screen.getEmployeeCombo().selectValue(u"9"), 1);
                              // An employee without a cycle shows no payroll, the counterpart of
                              // choosing the cycle alone.
                              EXPECT_EQ(pay.getRowCount(), 0);
                              ASSERT_EQ(screen.getCycleCombo().selectValue(u"1"), 1);
                              EXPECT_EQ(utf8(pay.getColumn(pay.findColumn(u"payrate"))->title), "Pay\nRate");
                              // Hours go in while the rate is still empty, the case in which the
                              // employee's rate has to step in.
                              clickCell(screen, pay, 0, u"hours");
                          },
                          [&] { m_driver.typeText(u"40"); },
                          [&] { clickCell(screen, pay, 1, u"payrate"); },
                          [&] { m_driver.typeText(u"23.25"); },
                          [&] { clickCell(screen, pay, 1, u"hours"); },
                          [&] { m_driver.typeText(u"2"); },
                          [&] {
                              // The first rate was filled in by the screen, the second typed;
                              // typing hours after it must not replace 23.25 by 15.50.
                              EXPECT_EQ(column(pay, u"payrate"), (std::vector<std::string> { "15.50", "23.25" }));
                              EXPECT_EQ(column(pay, u"grosspay"), (std::vector<std::string> { "620.00", "46.50" }));
                              clickButton(screen, screen.getButton(S::kSaveCommand));
                          },
                      });
    EXPECT_EQ(boxes(), std::vector<std::string> {});
    // The filled-in rate is stored with the row, not just shown in the grid.
    EXPECT_EQ(payRows(), (std::vector<std::string> { "9 1 15.50 40 620.00", "9 2 23.25 2 46.50" }));
}

// A new tax is typed into its prompt key by key; a rate or cap that the code list cannot store
// as typed is named and no tax is added, while the grid's "+" stays ready for the next try.
TEST_P(FirstPayrollTest, ATaxWhoseRateOrCapCannotBeStoredAsTypedIsNamedAndNotAdded)
{
    const std::string rate = "Invalid entry: The field \"Tax Rate\" takes a percentage from 0 to 100, with at most two decimals.";
    const std::string cap
        = "Invalid entry: The field \"Cap Amount\" takes an amount of money from -1.00 to 999999999.99, with at most two "
          "decimals.";
    // An empty box stands for a tax that is accepted without a message.
    struct Case {
        std::u16string rate;
        std::u16string cap;
        std::string box;
    };
    // The rates fail by a third decimal, by being below 0, by not being a number and by size; the
    // caps by being below -1.00 and by having two points. The accepted case must stay last,
    // because the refused ones check that the table holds no tax at all.
    const Case cases[] = {
        { u"7.875", u"-1", rate },
        { u"-5", u"-1", rate },
        { u"ten", u"-1", rate },
        { u"12345678901234567890", u"-1", rate },
        { u"10", u"-500", cap },
        { u"10", u"1.2.3", cap },
        { u"7.65", u"-1", "" },
    };
    S screen;
    vokTable& taxes = screen.getGrid(kTaxList);
    std::vector<std::string> shown;
    // The list is built in full before the dialog starts; its first step opens the payroll and the
    // Taxes tab, followed by three steps per case.
    std::vector<std::function<void()>> steps { [&] {
        ASSERT_EQ(screen.getCycleCombo().selectValue(u"1"), 1);
        ASSERT_EQ(screen.getEmployeeCombo().selectValue(u"9"), 1);
        clickAt(screen, screen.getTabs().getTabBar().getTab(kTaxList).rect);
    } };
    for (const Case& c : cases) {
        // The steps run after this loop has ended. Their references still hold because they lead
        // to the elements of cases, which lives until the end of the test.
        steps.push_back([&] {
            // Drops the boxes of the case before, so that the first box found in the third step
            // belongs to this one.
            m_boxes.clear();
            clickAt(screen, taxes.getScrollBar().getPlusButton());
        });
        steps.push_back([&] {
            // The prompt must open again even after a refusal, which is how the test sees that the
            // "+" still works.
            ASSERT_NE(openDialog<vokGet3StringsDialog>(), nullptr);
            m_driver.typeText(u"Federal");
            m_driver.pressKey(plat::VK_TAB);
            m_driver.typeText(c.rate);
            m_driver.pressKey(plat::VK_TAB);
            m_driver.typeText(c.cap);
            m_driver.pressKey(plat::VK_RETURN);
        });
        steps.push_back([&] {
            // Records one entry per case, with "" for no box, so the list stays in step with
            // cases.
            shown.push_back(boxes().empty() ? "" : boxes()[0]);
            if (!c.box.empty()) {
                EXPECT_TRUE(rows(u"Payroll_Tax_Types", { u"TaxName" }).empty()) << "no tax is added";
            }
        });
    }
    runDialog(screen, steps);
    // If a step did not run, the list would be shorter; the count is settled before the two are
    // compared by index.
    ASSERT_EQ(shown.size(), std::size(cases));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(utf8(vokString(cases[i].rate.c_str())) + " " + utf8(vokString(cases[i].cap.c_str())));
        EXPECT_EQ(shown[i], cases[i].box);
    }
    // One row in all, from the last case: the rate reads back as typed, and the cap "-1" reads
    // back with two decimals.
    EXPECT_EQ(rows(u"Payroll_Tax_Types", { u"TaxName", u"TaxRate", u"CapAmount" }), (Table { { "FEDERAL", "7.65", "-1.00" } }));
}

INSTANTIATE_TEST_SUITE_P(Engines, FirstPayrollTest, testing::ValuesIn(allEngines()), engineName);
}
