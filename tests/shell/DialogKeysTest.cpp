// Escape and Enter in every dialog: Escape does what its Cancel button or its close box does
// unless the dialog holds typed work not saved yet, Enter runs its one default action (OK, Save or
// Done) where it has one, and a focused component that uses the key itself (an open list, a text
// area's new line, an editable grid cell) keeps it. The close box asks before it drops typed work.

#include "bank/Shared_BankTransactions.h"
#include "common/SetupDialog.h"
#include "common/SetupListPanel.h"
#include "common/Shared_EmailSetup.h"
#include "customers/Shared_CreditHistory.h"
#include "customers/Shared_CustomerConsentTermsSetup.h"
#include "customers/Shared_CustomerSetup.h"
#include "customers/Shared_IssueCredit.h"
#include "customers/Shared_Marketing.h"
#include "customers/Shared_PaymentHistory.h"
#include "customers/Shared_Refund.h"
#include "customers/Shared_RefundHistory.h"
#include "inventory/Shared_BarcodeLabelMaker.h"
#include "inventory/Shared_Categories.h"
#include "inventory/Shared_Category.h"
#include "inventory/Shared_DepartmentSetup.h"
#include "inventory/Shared_InventorySetup.h"
#include "inventory/Shared_LabelMaker.h"
#include "inventory/Shared_PackageItems.h"
#include "inventory/Shared_PurchaseOrder.h"
#include "inventory/Shared_ReceivedInventory.h"
#include "inventory/Shared_VendorSetup.h"
#include "payroll/Shared_EmployeeSchedule.h"
#include "payroll/Shared_EmployeeSetup.h"
#include "payroll/Shared_EmploymentPositions.h"
#include "payroll/Shared_PayrollCycleReport.h"
#include "payroll/Shared_PayrollCyclesSetup.h"
#include "payroll/Shared_PayrollDeductionDialog.h"
#include "payroll/Shared_PayrollDialog.h"
#include "payroll/Shared_PayrollTaxBracket.h"
#include "payroll/Shared_PayrollTaxBracketsSetup.h"
#include "payroll/Shared_ScheduleHours.h"
#include "reports/vokLanguageSettings.h"
#include "reports/vokMasterDetailReportDialog.h"
#include "sales/Shared_InvoiceDialog.h"
#include "sales/Shared_LoanCalculator.h"
#include "shell/Shared_CashDrawerSetup.h"
#include "shell/Shared_ChangePassword.h"
#include "shell/Shared_ConnectionDialog.h"
#include "shell/Shared_RoleSetup.h"
#include "shell/Shared_StatesSetup.h"
#include "shell/Shared_SystemSetup.h"
#include "shell/Shared_TaxItem.h"
#include "shell/Shared_TaxSetup.h"
#include "station/App_AssetTypes.h"
#include "station/App_AssetsDialog.h"
#include "station/App_DailySummaryReport.h"
#include "station/App_FuelPurchases.h"
#include "station/App_FuelPurchasesReport.h"
#include "station/App_FuelSalesDialog.h"
#include "station/App_FuelSalesReport.h"
#include "station/App_FuelTax.h"
#include "station/App_FuelTaxes.h"
#include "station/App_FuelTaxesReport.h"
#include "station/App_FuelType.h"
#include "station/App_ItemInventory.h"
#include "station/App_ItemSetup.h"
#include "station/App_MonthlyFuelReconReport.h"
#include "station/App_MonthlySummaryReport.h"
#include "station/App_MultiGradeFuelReconReport.h"
#include "station/App_PrinterSetup.h"
#include "station/App_Pump.h"
#include "station/App_PumpsSetup.h"
#include "station/App_ShortOverReport.h"
#include "station/App_StickReadingsReport.h"
#include "station/App_StorePurchases.h"
#include "station/App_StorePurchasesReport.h"
#include "station/App_StoreSales.h"
#include "station/App_StoreSalesByDepartmentReport.h"
#include "station/App_StoreSalesByItemReport.h"
#include "station/App_Tank.h"
#include "station/App_TanksSetup.h"
#include "station/PurchaseInvoiceDialog.h"
#include "station/Shared_GasStationWizard_Adjustments_Dialog.h"
#include "station/Shared_GasStationWizard_GradePrices_Dialog.h"
#include "station/Shared_GasStationWizard_Payouts_Dialog.h"
#include "support/SetupScreenSupport.h"
#include "widgets/vokButton.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokDatabaseExportDialog.h"
#include "widgets/vokGetNoteDialog.h"
#include "widgets/vokTextArea.h"
#include "widgets/vokTextField.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace setup_test;

namespace {

// What Enter does in a dialog just opened.
enum class EnterKey {
    Closes, // its OK, Save or Done ran and closed it
    Checks, // its OK or Save ran and asked for what is missing
    Stays, // it has no default action: nothing happens
};

// Fixture of the tests below, which run once for each database engine through the instantiation at
// the end of the file.
class DialogKeysTest : public SetupScreenTest {
protected:
    // Whether the key closed the dialog (a step queued after it runs only while it is open),
    // and whether a box was shown after the key.
    bool keyCloses(vokDialog& dialog, plat::UINT key, bool* asked = nullptr)
    {
        bool open = false;
        std::size_t boxesBefore = 0;
        runDialog(dialog, {
                              [&] {
                                  // The count is read inside the step, with the dialog already
                                  // open, so a box shown while it was opening is not put down to
                                  // the key.
                                  boxesBefore = m_boxes.asked().size();
                                  m_driver.pressKey(key);
                              },
                              [&] { open = true; },
                          });
        // Compared with the earlier count and not with zero, because m_boxes still holds the boxes
        // of the dialogs tried before in the same test. A caller that does not need the answer
        // leaves the pointer null.
        if (asked)
            *asked = m_boxes.asked().size() > boxesBefore;
        return !open;
    }
};

// One row of the table below. It holds a factory and not a dialog, since the test needs three new
// dialogs for a row, one for each key it presses.
struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<vokDialog>()> make;
    EnterKey enter;
    // Whether Escape closes it just opened: every dialog but the invoice window, whose Enter and
    // Escape do nothing.
    bool escapeCloses { true };
};

// The arguments are taken and captured by value, so the factory can be kept in a table and called
// many times: maker<Shared_VendorSetup>(0) holds an int 0 and builds another setup from it at each
// call. The lambda is not mutable, so the constructor sees its arguments as const and one that
// wants a non-const reference will not compile.
template <class Dialog, class... Arguments>
std::function<std::unique_ptr<vokDialog>()> maker(Arguments... arguments)
{
    return [=] { return std::make_unique<Dialog>(arguments...); };
}

// The day given to the dialogs and written as sdate in the rows added by the tests; the two must
// agree for a dialog to find its rows. It has to stay above kDialogs, which copies it while that
// table is being initialized.
const vokString kDay = u"20250310";

// A row with three values takes escapeCloses from its default, true; the invoice row gives false
// as the fourth. What Enter does is stated for a dialog just opened with the rows that the test
// adds first, so a change to those rows can change the expected value. No dialog is built until
// the test calls make.
const DialogCase kDialogs[] = {
    { "Loan Calculator", maker<Shared_LoanCalculator>(), EnterKey::Closes },
    { "Cash Drawer Setup", maker<Shared_CashDrawerSetup>(), EnterKey::Closes },
    { "E-mail Setup", maker<Shared_EmailSetup>(), EnterKey::Closes },
    { "Tax Item", maker<Shared_TaxItem>(), EnterKey::Checks },
    { "Category", maker<Shared_Category>(), EnterKey::Closes },
    { "Schedule Hours", maker<Shared_ScheduleHours>(), EnterKey::Closes },
    { "Payroll Cycles", maker<Shared_PayrollCyclesSetup>(), EnterKey::Closes },
    { "Bank Register", maker<Shared_BankTransactions>(), EnterKey::Closes },
    // The station's lists and their editors.
    { "Asset Types", maker<App_AssetTypes>(), EnterKey::Closes },
    { "Fuel Taxes", maker<App_FuelTaxes>(), EnterKey::Closes },
    { "Fuel Tax", maker<App_FuelTax>(), EnterKey::Checks },
    { "Fuel Pumps", maker<App_PumpsSetup>(), EnterKey::Closes },
    { "Fuel Pump", maker<App_Pump>(), EnterKey::Checks },
    { "Fuel Tanks", maker<App_TanksSetup>(), EnterKey::Closes },
    { "Fuel Tank", maker<App_Tank>(), EnterKey::Checks },
    { "Fuel Grade", maker<App_FuelType>(), EnterKey::Closes },
    { "Printer Setup", maker<App_PrinterSetup>(), EnterKey::Checks },
    { "Departments and Items", maker<App_ItemInventory>(), EnterKey::Closes },
    { "Product Setup", maker<App_ItemSetup>(), EnterKey::Checks },
    // The day panel's entry dialogs.
    { "Daily Assets", maker<App_AssetsDialog>(kDay), EnterKey::Closes },
    { "Fuel Sales", maker<App_FuelSalesDialog>(kDay), EnterKey::Closes },
    { "Store Sales", maker<App_StoreSales>(), EnterKey::Checks },
    { "Fuel Purchases", maker<App_FuelPurchases>(), EnterKey::Stays },
    { "Store Purchases", maker<App_StorePurchases>(), EnterKey::Stays },
    { "Payouts", maker<Shared_GasStationWizard_Payouts_Dialog>(), EnterKey::Closes },
    { "Price Adjustments", maker<Shared_GasStationWizard_Adjustments_Dialog>(), EnterKey::Closes },
    { "Grade Prices", maker<Shared_GasStationWizard_GradePrices_Dialog>(), EnterKey::Closes },
    { "Short/Over Report", maker<App_ShortOverReport>(), EnterKey::Closes },
    // Reports: several actions and none of them the default.
    { "Fuel Sales History", maker<App_FuelSalesReport>(), EnterKey::Stays },
    { "Fuel Purchases History", maker<App_FuelPurchasesReport>(), EnterKey::Stays },
    { "Fuel Taxes History", maker<App_FuelTaxesReport>(), EnterKey::Stays },
    { "Stick Readings History", maker<App_StickReadingsReport>(), EnterKey::Stays },
    { "Store Purchases History", maker<App_StorePurchasesReport>(), EnterKey::Stays },
    { "Store Sales By Department", maker<App_StoreSalesByDepartmentReport>(), EnterKey::Stays },
    { "Store Sales By Item", maker<App_StoreSalesByItemReport>(), EnterKey::Stays },
    { "Monthly Fuel Recon", maker<App_MonthlyFuelReconReport>(), EnterKey::Stays },
    { "Multi-Grade Fuel Recon", maker<App_MultiGradeFuelReconReport>(), EnterKey::Stays },
    { "Daily Summary", maker<App_DailySummaryReport>(), EnterKey::Stays },
    { "Monthly Summary", maker<App_MonthlySummaryReport>(), EnterKey::Stays },
    { "Payroll Cycle Report", maker<Shared_PayrollCycleReport>(), EnterKey::Stays },
    { "Label Maker", maker<Shared_LabelMaker>(), EnterKey::Stays },
    { "Barcode Label Maker", maker<Shared_BarcodeLabelMaker>(), EnterKey::Stays },
    { "Report Preview", maker<vokMasterDetailReportDialog>(), EnterKey::Stays },
    // The list/form setups show their lists first: Enter is the list's.
    { "Vendors", maker<Shared_VendorSetup>(0), EnterKey::Stays },
    { "Departments", maker<Shared_DepartmentSetup>(0), EnterKey::Stays },
    { "Products and Services", maker<Shared_InventorySetup>(0), EnterKey::Stays },
    { "Customers", maker<Shared_CustomerSetup>(0), EnterKey::Stays },
    { "Employees", maker<Shared_EmployeeSetup>(0), EnterKey::Stays },
    { "User Roles", maker<Shared_RoleSetup>(0), EnterKey::Stays },
    { "States", maker<Shared_StatesSetup>(0), EnterKey::Stays },
    // Inventory, customers, payroll and sales.
    { "Categories", maker<Shared_Categories>(), EnterKey::Stays },
    { "Package Items", maker<Shared_PackageItems>(), EnterKey::Closes },
    { "Purchase Order", maker<Shared_PurchaseOrder>(), EnterKey::Stays },
    { "Received Inventory", maker<Shared_ReceivedInventory>(), EnterKey::Closes },
    { "Customer Labels", maker<Shared_Marketing>(), EnterKey::Closes },
    { "Issue Credit", maker<Shared_IssueCredit>(), EnterKey::Checks },
    { "Refund", maker<Shared_Refund>(), EnterKey::Checks },
    { "Credit History", maker<Shared_CreditHistory>(), EnterKey::Closes },
    { "Payment History", maker<Shared_PaymentHistory>(), EnterKey::Closes },
    { "Refund History", maker<Shared_RefundHistory>(), EnterKey::Closes },
    { "Payroll Deduction", maker<Shared_PayrollDeductionDialog>(), EnterKey::Closes },
    { "Payroll", maker<Shared_PayrollDialog>(), EnterKey::Stays },
    { "Invoice", maker<Shared_InvoiceDialog>(0), EnterKey::Stays, false },
    { "Language Settings", maker<vokLanguageSettings>(vokString(u"c:\\vokgas\\languages")), EnterKey::Closes },
    { "Database Export", maker<vokDatabaseExportDialog>(), EnterKey::Checks },
    { "Note", maker<vokGetNoteDialog>(), EnterKey::Stays },
    // The setups whose lists write each entry at once, and the small editors of their entries.
    { "Tax Setup", maker<Shared_TaxSetup>(), EnterKey::Closes },
    { "Tax and System Setup", maker<Shared_SystemSetup>(), EnterKey::Closes },
    { "Tax Bracket", maker<Shared_PayrollTaxBracket>(vokString(u"0"), vokString(u"100"), vokString(u"5")), EnterKey::Closes },
    { "Tax Brackets Setup", maker<Shared_PayrollTaxBracketsSetup>(), EnterKey::Checks },
    { "Employee Schedule", maker<Shared_EmployeeSchedule>(), EnterKey::Stays },
    { "Consent Terms", maker<Shared_CustomerConsentTermsSetup>(), EnterKey::Closes },
    { "Employment Positions", maker<Shared_EmploymentPositions>(), EnterKey::Closes },
    { "Change Password", maker<Shared_ChangePassword>(), EnterKey::Checks },
};

// A list/form setup and its list.
struct SetupCase {
    const char* name;
    // The reference parameter carries the list out beside the setup, because the returned type is
    // the base SetupDialog. The caller must not use the list after it destroys the setup.
    std::function<std::unique_ptr<SetupDialog>(SetupListPanel*& list)> make;
};

template <class Setup>
std::function<std::unique_ptr<SetupDialog>(SetupListPanel*&)> setupMaker()
{
    return [](SetupListPanel*& list) {
        auto setup = std::make_unique<Setup>(0);
        // Taken here, while the concrete type and its getList are at hand. The address outlasts
        // the return, since handing on the unique_ptr moves the pointer and not the dialog.
        list = &setup->getList();
        return setup;
    };
}

// The same seven setups stand in kDialogs, where Enter does nothing in the list they open with.
// Here they are taken on to their form, where Enter is Save.
const SetupCase kSetups[] = {
    { "Vendors", setupMaker<Shared_VendorSetup>() },
    { "Departments", setupMaker<Shared_DepartmentSetup>() },
    { "Products and Services", setupMaker<Shared_InventorySetup>() },
    { "Customers", setupMaker<Shared_CustomerSetup>() },
    { "Employees", setupMaker<Shared_EmployeeSetup>() },
    { "User Roles", setupMaker<Shared_RoleSetup>() },
    { "States", setupMaker<Shared_StatesSetup>() },
};

// Gives words for the expected and the seen value, so that a failure prints "checks" against
// "stays" and not two numbers. The return after the switch is reached only by a value that is none
// of the three enumerators.
const char* enterName(EnterKey enter)
{
    switch (enter) {
    case EnterKey::Closes:
        return "closes";
    case EnterKey::Checks:
        return "checks";
    case EnterKey::Stays:
        return "stays";
    }
    return "";
}
}

// F2 is the control among the three keys. It shows that keyCloses does report a dialog as open
// when a key does nothing, so a closed dialog after Escape or Enter is the work of that key and
// not of the run coming to its end.
TEST_P(DialogKeysTest, EscapeClosesEveryUntouchedDialogAndEnterRunsItsDefaultAction)
{
    // The day's entry dialogs have rows to save.
    addRow(u"assettypes", { { u"identityassetno", u"1" }, { u"assettype", u"CASH" } });
    addRow(u"fuelpumps", { { u"pumpnumber", u"1" } });
    // The dialogs live to the end: a run's steps that its key made needless still look at them.
    std::vector<std::unique_ptr<vokDialog>> dialogs;
    // Puts the new dialog in the vector, which owns it, and returns a reference for the run.
    // Growth of the vector moves the pointers and not the dialogs, so the steps of earlier runs
    // still refer to living objects.
    auto make = [&](const DialogCase& test) -> vokDialog& {
        dialogs.push_back(test.make());
        return *dialogs.back();
    };
    for (const DialogCase& test : kDialogs) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(keyCloses(make(test), plat::VK_ESCAPE), test.escapeCloses) << "Escape";
        EXPECT_FALSE(keyCloses(make(test), plat::VK_F2)) << "a key without an action leaves it open";
        bool asked = false;
        bool closed = keyCloses(make(test), plat::VK_RETURN, &asked);
        // Closing is looked at first: a dialog that shows a box and then closes counts as Closes.
        // Checks needs a dialog still open and a new box, for example 4 boxes before the key and 5
        // after it. An open dialog with no new box is Stays.
        EnterKey seen = closed ? EnterKey::Closes : (asked ? EnterKey::Checks : EnterKey::Stays);
        EXPECT_STREQ(enterName(seen), enterName(test.enter)) << "Enter";
    }
}

namespace {

// Presses the Cancel button of the setup's form, which the dialog names as its cancel button.
void cancelForm(vokDialog& setup)
{
    // Works on what is showing at this moment, so the form has to be in front when the step runs.
    vokVector<vokComponent> showing;
    setup.getContentPane()->getShowingComponents(showing);
    for (int i = 0; i < showing.size(); ++i) {
        auto* button = dynamic_cast<vokButton*>(showing.get(i));
        // Looks for the word anywhere in the caption, so text before or after it does no harm, but
        // the capital C matters. Components that are not buttons give null in the cast and are
        // passed over.
        if (button && button->getText().toUtf8().find("Cancel") != std::string::npos) {
            button->fireAction();
            // Leaves at once, because the action changes the card in front and the pointers
            // collected above describe the card before it.
            return;
        }
    }
    // Records the failure and goes on. The form is then still in front in the next step, so the
    // ListView check of the test fails with it.
    ADD_FAILURE() << "the form shows no Cancel button";
}

}

// Takes each setup through New, a typed character, Enter, Escape, Cancel and a last Escape. What a
// key or a button did is read at the start of the step after it, so the steps cannot be merged or
// put in another order without changing what is seen.
TEST_P(DialogKeysTest, ANewRecordFormTakesWhatIsTypedAndAnswersEnterAsSaveAndCancelDropsIt)
{
    // What each run saw. The runs live to the end: a step that a key made needless still looks
    // at its dialog.
    struct Run {
        SetupListPanel* list { nullptr };
        std::unique_ptr<SetupDialog> setup;
        vokTextField* field { nullptr }; // not owned
        std::string textBefore;
        std::string typedInto;
        std::string cardAfterEnter;
        bool asked { false };
        std::string cardAfterEscape;
        std::string cardAfterCancel;
        bool open { false };
        std::size_t boxesBefore { 0 };
    };
    // Holds pointers and not Run values: the steps capture a Run by reference, and a growing
    // vector of values would move it away from under them.
    std::vector<std::unique_ptr<Run>> runs;
    for (const SetupCase& test : kSetups) {
        SCOPED_TRACE(test.name);
        Run& run = *runs.emplace_back(std::make_unique<Run>());
        // The factory fills run.list through its reference parameter, so the list can be used only
        // after this call.
        run.setup = test.make(run.list);
        runDialog(*run.setup, {
                                  [&] { run.list->getButton(SetupListPanel::kNewCommand).fireAction(); },
                                  // The first key goes to the form's first field (a name, a code or
                                  // a date).
                                  [&] {
                                      // The field is found by the focus because it differs from
                                      // setup to setup. The cast gives null if something else has
                                      // the focus, and the steps below allow for that.
                                      run.field = dynamic_cast<vokTextField*>(
                                          run.setup->getContentPane()->findComponentById(
                                              theApplication.getFocusedComponentId()));
                                      // The text is kept before the key is sent, for a field that
                                      // opens with something in it.
                                      if (run.field)
                                          run.textBefore = utf8(run.field->getText());
                                      m_driver.typeText(u"7");
                                  },
                                  [&] {
                                      // With no field this message takes the place of the text. It
                                      // holds no 7, so the check on the typed character fails and
                                      // prints the reason.
                                      run.typedInto = run.field ? utf8(run.field->getText()) : "no text field has the focus";
                                      // Empties the field again, so that Save meets a form without
                                      // its first entry and has to refuse it. With the 7 left
                                      // there the record might be accepted, and the box that the
                                      // test waits for would not come.
                                      if (run.field)
                                          run.field->setText(vokString());
                                      run.boxesBefore = m_boxes.asked().size();
                                      m_driver.pressKey(plat::VK_RETURN);
                                  },
                                  [&] {
                                      // Save refused the empty form, which stays.
                                      run.asked = m_boxes.asked().size() > run.boxesBefore;
                                      run.cardAfterEnter = utf8(run.setup->getController().getCurrentCardName());
                                      // The field was typed into and is empty again, and the form
                                      // must still count as edited: the card has to be FormView
                                      // after this Escape as it was before it.
                                      m_driver.pressKey(plat::VK_ESCAPE);
                                  },
                                  [&] {
                                      // Escape leaves the edited form as it is; its Cancel drops the edit.
                                      run.cardAfterEscape = utf8(run.setup->getController().getCurrentCardName());
                                      cancelForm(*run.setup);
                                  },
                                  [&] {
                                      run.cardAfterCancel = utf8(run.setup->getController().getCurrentCardName());
                                      // The edit is gone and the list is in front, so this Escape
                                      // closes the dialog. The step after it then does not run and
                                      // open stays false.
                                      m_driver.pressKey(plat::VK_ESCAPE);
                                  },
                                  [&] { run.open = true; },
                              });
        EXPECT_NE(run.typedInto.find('7'), std::string::npos) << run.typedInto;
        // Finding a 7 is not enough by itself: a field that opens with 1975 holds one before any
        // key. The text must also differ from what it was.
        EXPECT_NE(run.typedInto, run.textBefore);
        EXPECT_TRUE(run.asked) << "Enter did not run Save";
        EXPECT_EQ(run.cardAfterEnter, "FormView");
        EXPECT_EQ(run.cardAfterEscape, "FormView") << "Escape dropped the edited form";
        EXPECT_EQ(run.cardAfterCancel, "ListView");
        EXPECT_FALSE(run.open) << "Escape in the list did not close the dialog";
    }
}

TEST_P(DialogKeysTest, AnEditableGridCellKeepsEnterAndAFieldGivesItToSave)
{
    // Added before the dialog is built, so that its grid has a row for pump 1 to click and to
    // save.
    addRow(u"fuelpumps", { { u"pumpnumber", u"1" } });
    App_FuelSalesDialog dialog(kDay);
    std::string typed;
    bool openAfterGridEnter = false;
    bool open = false;
    runDialog(dialog, {
                          [&] {
                              vokTable& grid = dialog.getGrid();
                              // The row rectangle gives the height of the click and the column's
                              // cellRect its place across. A row at y 40 of height 20 and a cell
                              // at x 100 of width 60 give the point 130, 50. Column 2 is the one
                              // read back below as regularDollarsSold.
                              const vokRect& row = grid.getRowRectangles().at(0);
                              const vokRect& cell = grid.getColumn(2)->cellRect;
                              m_driver.clickClient(
                                  dialog.getHandle(), cell.x + cell.width / 2, row.y + row.height / 2);
                          },
                          [&] {
                              m_driver.typeText(u"25");
                              m_driver.pressKey(plat::VK_RETURN);
                          },
                          [&] {
                              // Reaching this step is the proof: had Enter in the cell closed the
                              // dialog, it would not have run.
                              openAfterGridEnter = true;
                              // The value is asked of the grid under the column's name, so it
                              // shows that the keys arrived in the cell that was meant, in row 0.
                              vokString value;
                              (void)dialog.getGrid().getCellValue(0, u"regularDollarsSold", value);
                              typed = utf8(value);
                              // The focus has to leave the grid first, or the second Enter would
                              // go to the cell again. From this field the key reaches the dialog,
                              // which saves and closes.
                              dialog.getPropaneGallons().requestFocus();
                              m_driver.pressKey(plat::VK_RETURN);
                          },
                          [&] { open = true; },
                      });
    EXPECT_TRUE(openAfterGridEnter) << "Enter in the cell saved";
    EXPECT_EQ(typed, "25");
    EXPECT_FALSE(open) << "Enter in the propane field did not save";
    // Closing alone does not show a save. The row in the table does, and it shows that the figure
    // typed in the cell went to pump 1.
    EXPECT_EQ(rows(u"fuel_sales", { u"pumpnumber", u"regulardollarssold" }),
        (std::vector<std::vector<std::string>> { { "1", "25" } }));
    // No box at all is expected, so the save neither asked nor refused anything.
    EXPECT_EQ(boxes(), std::vector<std::string> {});
}

TEST_P(DialogKeysTest, AnOpenListTakesEscapeAndEnterBeforeTheDialog)
{
    Shared_ScheduleHours hours;
    vokComboBox* combo = nullptr;
    bool listWasOpen = false;
    bool open = false;
    runDialog(hours, {
                         [&] {
                             vokVector<vokComponent> showing;
                             hours.getContentPane()->getShowingComponents(showing);
                             // The second condition ends the loop at the first combo box, in the
                             // order in which the components are showing.
                             for (int i = 0; i < showing.size() && !combo; ++i)
                                 combo = dynamic_cast<vokComboBox*>(showing.get(i));
                             ASSERT_NE(combo, nullptr);
                             combo->requestFocus();
                             m_driver.pressKey(plat::VK_F4);
                         },
                         [&] {
                             // Kept for the check after the run, so that a list that did not open
                             // can be told from a list that let Escape through to the dialog.
                             listWasOpen = combo->isListOpen() == 1;
                             m_driver.pressKey(plat::VK_ESCAPE);
                         },
                         [&] {
                             // Escape has closed the list and left the dialog. The list is opened
                             // once more, because Enter needs an open list for the same trial.
                             EXPECT_EQ(combo->isListOpen(), 0);
                             m_driver.pressKey(plat::VK_F4);
                         },
                         [&] { m_driver.pressKey(plat::VK_RETURN); },
                         [&] {
                             // Enter closes this dialog when it is just opened, as its row in
                             // kDialogs says. To be still open here means that the list took the
                             // key.
                             EXPECT_EQ(combo->isListOpen(), 0);
                             open = true;
                         },
                     });
    EXPECT_TRUE(listWasOpen);
    EXPECT_TRUE(open) << "Escape and Enter closed the list, not the dialog";
    EXPECT_EQ(boxes(), std::vector<std::string> {});
}

namespace {

// A screen that keeps what is typed until it is saved, and how a user types an entry into it:
// a step that readies the screen (a new record or invoice), then keys into the focused field.
struct TypedWorkCase {
    const char* name;
    std::function<std::unique_ptr<vokDialog>()> make;
    // Run as a step of its own ahead of the keys. It must leave the focus in the field that shown
    // reads, since typeText names no field.
    std::function<void(vokDialog&)> ready;
    // Looked for inside the shown text and not compared with the whole of it, so a field may add
    // to what was typed: 12 shown as 12.000 would pass.
    std::u16string typed;
    // The field the keys went into, to see that it still holds them.
    std::function<vokString(vokDialog&)> shown;
};

// Makes the case for any setup built from a list and a form. The casts to Setup are unchecked and
// rest on make in the same case: ready and shown may be given only the dialog that this make
// returned.
template <class Setup>
TypedWorkCase setupFormCase(const char* name)
{
    return { name, [] { return std::make_unique<Setup>(0); },
        [](vokDialog& dialog) { static_cast<Setup&>(dialog).getList().getButton(SetupListPanel::kNewCommand).fireAction(); },
        u"7",
        [](vokDialog& dialog) {
            // Finds the field by the focus each time, so Escape must leave the focus where it was.
            // Otherwise the answer is another field's text or the message, which holds no 7, and
            // the test fails.
            auto* field = dynamic_cast<vokTextField*>(
                dialog.getContentPane()->findComponentById(theApplication.getFocusedComponentId()));
            return field ? field->getText() : vokString(u"no text field has the focus");
        } };
}

template <class Invoice>
TypedWorkCase purchaseCase(const char* name)
{
    return { name, [] { return std::make_unique<Invoice>(); },
        [](vokDialog& dialog) {
            auto& invoice = static_cast<Invoice&>(dialog);
            // New comes before the focus. Whatever New does with the focus, the keys then go to
            // the supplier invoice field.
            invoice.getNewButton().fireAction();
            invoice.getSupplierInvoiceField().requestFocus();
        },
        u"88", [](vokDialog& dialog) { return static_cast<Invoice&>(dialog).getSupplierInvoiceField().getText(); } };
}

std::vector<TypedWorkCase> typedWorkCases()
{
    // In each case ready and shown name the same field. They have to be changed together, or the
    // check reads a field that the keys did not go to.
    return {
        { "Paidouts", [] { return std::make_unique<Shared_GasStationWizard_Payouts_Dialog>(); },
            [](vokDialog& dialog) {
                static_cast<Shared_GasStationWizard_Payouts_Dialog&>(dialog).getPanel().getAmountField().requestFocus();
            },
            u"20",
            [](vokDialog& dialog) {
                return static_cast<Shared_GasStationWizard_Payouts_Dialog&>(dialog).getPanel().getAmountField().getText();
            } },
        { "Fuel Sales", [] { return std::make_unique<App_FuelSalesDialog>(kDay); },
            [](vokDialog& dialog) { static_cast<App_FuelSalesDialog&>(dialog).getPropaneGallons().requestFocus(); }, u"12",
            [](vokDialog& dialog) { return static_cast<App_FuelSalesDialog&>(dialog).getPropaneGallons().getText(); } },
        purchaseCase<App_FuelPurchases>("Fuel Purchases"),
        purchaseCase<App_StorePurchases>("Store Purchases"),
        setupFormCase<Shared_CustomerSetup>("Customers"),
        setupFormCase<Shared_VendorSetup>("Vendors"),
        setupFormCase<Shared_EmployeeSetup>("Employees"),
        setupFormCase<Shared_DepartmentSetup>("Departments"),
        setupFormCase<Shared_InventorySetup>("Products and Services"),
        setupFormCase<Shared_StatesSetup>("States"),
    };
}

}

// Escape in a screen holding an entry typed and not saved keeps the screen and the entry; its
// close box asks whether to save it, and No drops it with the screen. An untouched screen still
// closes on Escape (see the table above).
TEST_P(DialogKeysTest, EscapeKeepsTypedWorkAndTheCloseBoxAsksBeforeDroppingIt)
{
    addRow(u"fuelpumps", { { u"pumpnumber", u"1" } });
    std::vector<std::unique_ptr<vokDialog>> dialogs;
    for (const TypedWorkCase& test : typedWorkCases()) {
        SCOPED_TRACE(test.name);
        vokDialog& dialog = *dialogs.emplace_back(test.make());
        std::string shownAfterEscape;
        bool openAfterEscape = false;
        std::size_t boxesBefore = 0;
        std::vector<std::string> asked;
        bool open = false;
        runDialog(dialog, {
                              [&] { test.ready(dialog); },
                              [&] { m_driver.typeText(test.typed); },
                              [&] {
                                  // Counted before Escape and not before the close request, so a
                                  // question wrongly asked by Escape lands in asked as well and
                                  // breaks the comparison with a single box.
                                  boxesBefore = m_boxes.asked().size();
                                  m_driver.pressKey(plat::VK_ESCAPE);
                              },
                              [&] {
                                  openAfterEscape = true;
                                  shownAfterEscape = utf8(test.shown(dialog));
                                  // The answer has to be waiting before the close request, since
                                  // the question comes up while the request is handled.
                                  m_boxes.pushAnswer(plat::IDNO);
                                  m_driver.requestClose(dialog.getHandle());
                              },
                              [&] { open = true; },
                          });
        // The boxes of the earlier cases are still in m_boxes. With 3 boxes before Escape and 4 at
        // the end, only the one at index 3 belongs to this case.
        for (std::size_t i = boxesBefore; i < m_boxes.asked().size(); ++i)
            asked.push_back(vokString(m_boxes.asked()[i].text.c_str()).toUtf8());
        EXPECT_TRUE(openAfterEscape) << "Escape closed the screen";
        EXPECT_NE(shownAfterEscape.find(utf8(vokString(test.typed.c_str()))), std::string::npos) << shownAfterEscape;
        EXPECT_EQ(asked, std::vector<std::string> { "Do you wish to save the changes?" });
        EXPECT_FALSE(open) << "No did not close the screen";
    }
}

// Yes to the close box's question saves as the screen's Save does: the new record is stored, and
// the screen closes.
TEST_P(DialogKeysTest, YesToTheCloseBoxSavesTheEditedRecordFirst)
{
    Shared_VendorSetup vendors(0);
    bool open = false;
    runDialog(vendors, {
                           [&] { vendors.getList().getButton(SetupListPanel::kNewCommand).fireAction(); },
                           [&] { m_driver.typeText(u"NORTHWIND OIL"); },
                           [&] {
                               // One answer for one question. The form holds a name, so Save has
                               // nothing to refuse and the close goes through in the same request.
                               m_boxes.pushAnswer(plat::IDYES);
                               m_driver.requestClose(vendors.getHandle());
                           },
                           [&] { open = true; },
                       });
    EXPECT_FALSE(open);
    // The question is the only box of the whole run: saving through it adds no message here,
    // unlike the company profile in Tax and System Setup below.
    EXPECT_EQ(boxes(), std::vector<std::string> { ": Do you wish to save the changes?" });
    // The table holds this one row, so the record was stored, and stored once.
    EXPECT_EQ(rows(u"suppliers", { u"suppliername" }), (std::vector<std::vector<std::string>> { { "NORTHWIND OIL" } }));
}

namespace {

// The showing components of the dialog of that kind, in the order of its layout.
template <class Component>
std::vector<Component*> showingOf(vokDialog& dialog)
{
    // The cast also lets through classes derived from Component. Callers pick from the result by
    // index, so a field added to a dialog, or moved in its layout, shifts the numbers used in the
    // cases below.
    std::vector<Component*> found;
    vokVector<vokComponent> showing;
    dialog.getContentPane()->getShowingComponents(showing);
    for (int i = 0; i < showing.size(); ++i)
        if (auto* component = dynamic_cast<Component*>(showing.get(i)))
            found.push_back(component);
    return found;
}

// A user's click on the middle of the component.
void clickOn(plat::HeadlessDriver& driver, vokDialog& dialog, vokComponent& component)
{
    // The component's position is used as client coordinates of the dialog's window. A button at x
    // 10 with width 80 is clicked at x 50.
    driver.clickClient(dialog.getHandle(), component.getX() + component.getWidth() / 2,
        component.getY() + component.getHeight() / 2);
}

using Step = std::function<void(vokDialog&, plat::HeadlessDriver&)>;

// A click on the dialog's n-th text field, then the keys.
Step inField(std::size_t field, std::function<void(plat::HeadlessDriver&)> keys)
{
    // Both values are copied into the step, because it runs long after inField has returned.
    return [field, keys](vokDialog& dialog, plat::HeadlessDriver& driver) {
        // The fields are gathered when the step runs, not when it is made. After a change of tab,
        // number 0 is therefore the first text field showing on the new tab.
        std::vector<vokTextField*> fields = showingOf<vokTextField>(dialog);
        // A number too high ends this step with a failure before anything is clicked or typed. The
        // macro returns from the lambda and not from the test.
        ASSERT_LT(field, fields.size());
        clickOn(driver, dialog, *fields[field]);
        keys(driver);
    };
}

Step typing(std::size_t field, std::u16string text)
{
    return inField(field, [text](plat::HeadlessDriver& driver) { driver.typeText(text); });
}

// The last character of the field deleted: End, then Backspace.
Step deletingLast(std::size_t field)
{
    // The click in the middle of the field may leave the caret anywhere in the text, so End comes
    // first. FRUIT then becomes FRUI.
    return inField(field, [](plat::HeadlessDriver& driver) {
        driver.pressKey(plat::VK_END);
        driver.pressKey(plat::VK_BACK);
    });
}

// The first character of the field deleted: Home, then Delete.
Step deletingFirst(std::size_t field)
{
    // Home puts the caret ahead of the text, where Backspace would find nothing to delete; Delete
    // takes the character after it, so 100 becomes 00.
    return inField(field, [](plat::HeadlessDriver& driver) {
        driver.pressKey(plat::VK_HOME);
        driver.pressKey(plat::VK_DELETE);
    });
}

// A screen and the user's edit of it, in steps (a step that opens a nested run has the next step
// run inside it).
struct EditCase {
    const char* name;
    std::function<std::unique_ptr<vokDialog>()> make;
    // Each entry becomes one queued step of the run. The test puts its own steps behind them:
    // Escape, the close request and the mark that the dialog is still open.
    std::vector<Step> edit;
};

// The name is set from code before the dialog opens, so the deletion that follows is the user's
// only edit.
std::unique_ptr<vokDialog> categoryNamed(const char16_t* name)
{
    auto category = std::make_unique<Shared_Category>();
    category->getNameField().setText(name);
    return category;
}

// Starts a note with text in it, for the cases that delete from it or break its line.
std::unique_ptr<vokDialog> noteHolding(const char16_t* text)
{
    auto note = std::make_unique<vokGetNoteDialog>();
    note->setNoteText(text);
    return note;
}

// Reaches the text through getNoteArea and not by a field number. The cast is unchecked, so the
// step belongs only in a case whose make returns a vokGetNoteDialog.
Step inNote(std::function<void(plat::HeadlessDriver&)> keys)
{
    return [keys](vokDialog& dialog, plat::HeadlessDriver& driver) {
        clickOn(driver, dialog, static_cast<vokGetNoteDialog&>(dialog).getNoteArea());
        keys(driver);
    };
}

// Tabs count from 0; the cases use 1 for System Setup and 2 for Company Profile. The step has to
// stand before the typing in a case, because it decides which fields are showing and so what a
// field number means. It works on a Shared_SystemSetup and on no other dialog.
Step systemSetupTab(int tab)
{
    return [tab](vokDialog& dialog, plat::HeadlessDriver&) { static_cast<Shared_SystemSetup&>(dialog).getTabs().getTabBar().selectTab(tab); };
}

// Covers the ways in which a user can change a screen: typing, deleting on either side of the
// caret, a choice in a list, a new line, an entry made through a prompt and a grid cell. The
// numbers given to typing, deletingLast and deletingFirst count the showing text fields from 0.
std::vector<EditCase> editCases()
{
    return {
        { "Tax Item", maker<Shared_TaxItem>(), { typing(0, u"STATE") } },
        { "Category", maker<Shared_Category>(), { typing(0, u"FRUIT") } },
        { "Category, a letter deleted", [] { return categoryNamed(u"FRUIT"); }, { deletingLast(0) } },
        { "Payroll Deduction", maker<Shared_PayrollDeductionDialog>(), { typing(0, u"UNION") } },
        { "Tax Bracket", maker<Shared_PayrollTaxBracket>(vokString(), vokString(), vokString()), { typing(0, u"100") } },
        { "Tax Bracket, a digit deleted", maker<Shared_PayrollTaxBracket>(vokString(u"100"), vokString(u"200"), vokString(u"5")),
            { deletingLast(1) } },
        { "Tax Bracket, a digit deleted ahead of the caret",
            maker<Shared_PayrollTaxBracket>(vokString(u"100"), vokString(u"200"), vokString(u"5")), { deletingFirst(2) } },
        { "E-mail Setup", maker<Shared_EmailSetup>(), { typing(0, u"MAIL.EXAMPLE.COM") } },
        { "Cash Drawer Setup", maker<Shared_CashDrawerSetup>(), { typing(0, u"27") } },
        { "Connection Setup", maker<Shared_ConnectionDialog>(), { typing(0, u"5432") } },
        { "Change Password", maker<Shared_ChangePassword>(), { typing(0, u"SECRET") } },
        { "Schedule Hours",
            maker<Shared_ScheduleHours>(),
            { [](vokDialog& dialog, plat::HeadlessDriver& driver) {
                std::vector<vokComboBox*> combos = showingOf<vokComboBox>(dialog);
                ASSERT_FALSE(combos.empty());
                // The focus is given without a click, so the list stays closed and Down changes
                // the choice in the box itself.
                combos[0]->requestFocus();
                driver.pressKey(plat::VK_DOWN);
            } } },
        { "Tax Brackets Setup",
            maker<Shared_PayrollTaxBracketsSetup>(),
            { [](vokDialog& dialog, plat::HeadlessDriver& driver) {
                // This field is named by its constant, so the case does not depend on the order of
                // the fields.
                clickOn(driver, dialog,
                    static_cast<Shared_PayrollTaxBracketsSetup&>(dialog).getField(Shared_PayrollTaxBracketsSetup::kExemptionField));
                driver.typeText(u"4300");
            } } },
        { "Note", maker<vokGetNoteDialog>(), { inNote([](plat::HeadlessDriver& driver) { driver.typeText(u"CALL BACK"); }) } },
        { "Note, a new line", [] { return noteHolding(u"CALL"); },
            { inNote([](plat::HeadlessDriver& driver) { driver.pressKey(plat::VK_RETURN); }) } },
        { "Note, a letter deleted", [] { return noteHolding(u"CALL"); },
            { inNote([](plat::HeadlessDriver& driver) {
                driver.pressKey(plat::VK_END);
                driver.pressKey(plat::VK_BACK);
            }) } },
        { "Tax and System Setup, System Setup tab", maker<Shared_SystemSetup>(), { systemSetupTab(1), typing(0, u"9") } },
        { "Tax and System Setup, Company Profile tab", maker<Shared_SystemSetup>(), { systemSetupTab(2), typing(0, u"TANKMERE") } },
        { "Consent Terms",
            maker<Shared_CustomerConsentTermsSetup>(),
            {
                [](vokDialog& dialog, plat::HeadlessDriver& driver) {
                    // The prompt opens as a run nested in this click, and the two steps that
                    // follow are run inside it. They still receive the outer dialog as their
                    // argument, which is why they ignore it.
                    clickOn(driver, dialog,
                        static_cast<Shared_CustomerConsentTermsSetup&>(dialog).getButton(Shared_CustomerConsentTermsSetup::kAddCommand));
                },
                // In the prompt for the term's text: its OK.
                [](vokDialog&, plat::HeadlessDriver& driver) { driver.typeText(u"NO REFUNDS"); },
                [](vokDialog&, plat::HeadlessDriver& driver) {
                    vokGetNoteDialog* prompt = nullptr;
                    // Nobody hands the prompt to the step, so it is looked for among the open
                    // windows. The user data of each is read as a vokWindow pointer; a window of
                    // another class, or one with no user data, gives null in the cast. The first
                    // prompt found is kept and the rest of the loop changes nothing.
                    for (plat::HWND handle : plat::windowsInZOrder())
                        if (!prompt)
                            prompt = dynamic_cast<vokGetNoteDialog*>(
                                reinterpret_cast<vokWindow*>(plat::GetWindowLongW(handle, plat::GWL_USERDATA)));
                    ASSERT_NE(prompt, nullptr) << "no prompt for the term";
                    // The click goes to the prompt's own window, with its first button in layout
                    // order. It ends the nested run, and the steps after the edit work on the
                    // outer dialog again.
                    clickOn(driver, *prompt, *showingOf<vokButton>(*prompt).at(0));
                },
            } },
        { "Fuel Sales, a figure deleted in its cell",
            [] { return std::make_unique<App_FuelSalesDialog>(kDay); },
            { [](vokDialog& dialog, plat::HeadlessDriver& driver) {
                // The same cell as in the grid test above, here with the figure from the
                // fuel_sales row that the test adds. The cell is not left after Backspace, so
                // Escape comes while it is still being edited.
                vokTable& grid = static_cast<App_FuelSalesDialog&>(dialog).getGrid();
                const vokRect& row = grid.getRowRectangles().at(0);
                const vokRect& cell = grid.getColumn(2)->cellRect;
                driver.clickClient(dialog.getHandle(), cell.x + cell.width / 2, row.y + row.height / 2);
                driver.pressKey(plat::VK_END);
                driver.pressKey(plat::VK_BACK);
            } } },
    };
}

}

// Whatever the user changed, by typing, by deleting, by a new line or a choice, keeps the dialog
// on Escape, and its close box asks before it drops the change.
TEST_P(DialogKeysTest, EveryKindOfEditKeepsTheDialogOnEscapeAndTheCloseBoxAsks)
{
    addRow(u"fuelpumps", { { u"pumpnumber", u"1" } });
    // The date must be the one given to App_FuelSalesDialog. On another day the cell would have no
    // figure, Backspace would change nothing and the case would fail.
    addRow(u"fuel_sales", { { u"sdate", kDay }, { u"pumpnumber", u"1" }, { u"regulardollarssold", u"25" } });
    addRow(u"generalsetup", { { u"starthour", u"6" }, { u"endhour", u"22" }, { u"startminute", u"0" }, { u"endminute", u"0" } });
    std::vector<std::unique_ptr<vokDialog>> dialogs;
    for (const EditCase& test : editCases()) {
        SCOPED_TRACE(test.name);
        vokDialog& dialog = *dialogs.emplace_back(test.make());
        std::vector<std::function<void()>> steps;
        // The lambda holds step by reference. This works because step is itself a reference to an
        // element of test.edit, which lives until the run is over; a loop variable taken by value
        // would be gone before its step ran.
        for (const Step& step : test.edit)
            steps.push_back([&] { step(dialog, m_driver); });
        std::size_t boxesBefore = 0;
        bool openAfterEscape = false;
        bool open = false;
        // Queued behind the edit, however many steps that has, so the count leaves out any box
        // that the edit itself brought up.
        steps.push_back([&] {
            boxesBefore = m_boxes.asked().size();
            m_driver.pressKey(plat::VK_ESCAPE);
        });
        steps.push_back([&] {
            // Set only if Escape left the dialog open. The No is queued in this step and not
            // earlier, so that a question coming from the edit or from Escape cannot use it up.
            openAfterEscape = true;
            m_boxes.pushAnswer(plat::IDNO);
            m_driver.requestClose(dialog.getHandle());
        });
        steps.push_back([&] { open = true; });
        runDialog(dialog, steps);
        std::vector<std::string> asked;
        for (std::size_t i = boxesBefore; i < m_boxes.asked().size(); ++i)
            asked.push_back(vokString(m_boxes.asked()[i].text.c_str()).toUtf8());
        EXPECT_TRUE(openAfterEscape) << "Escape dropped the edit";
        EXPECT_EQ(asked, std::vector<std::string> { "Do you wish to save the changes?" });
        EXPECT_FALSE(open) << "No did not close the dialog";
    }
}

// Keys and commands that change nothing the screen stores leave the dialog as untouched: Escape
// closes it and the close box asks nothing.
TEST_P(DialogKeysTest, WhatChangesNothingAsksNothing)
{
    // Needed by the Grade Prices case: it puts a change for that day in the list, to be selected
    // and loaded.
    addRow(u"fuel_prices", { { u"sdate", kDay }, { u"stime", u"0600" }, { u"regselfcash", u"2.99" } });
    const EditCase cases[] = {
        { "Tax Bracket, Backspace in an empty field", maker<Shared_PayrollTaxBracket>(vokString(), vokString(), vokString()),
            { inField(0, [](plat::HeadlessDriver& driver) { driver.pressKey(plat::VK_BACK); }) } },
        { "Tax and System Setup, a letter typed and deleted", maker<Shared_SystemSetup>(),
            { systemSetupTab(2), inField(7, [](plat::HeadlessDriver& driver) {
                 // The field ends with the text it began with, so the dialog must judge by what
                 // the field holds and not by the keys it received.
                 driver.typeText(u"7");
                 driver.pressKey(plat::VK_BACK);
             }) } },
        { "Grade Prices, a change loaded with Edit Selection",
            [] {
                auto prices = std::make_unique<Shared_GasStationWizard_GradePrices_Dialog>();
                // The date is set before the dialog runs, so its list shows the price row added
                // for that day when the first step selects from it.
                prices->setDate(kDay);
                return prices;
            },
            {
                [](vokDialog& dialog, plat::HeadlessDriver& driver) {
                    auto& panel = static_cast<Shared_GasStationWizard_GradePrices_Dialog&>(dialog).getPanel();
                    // The button acts on the selected row, so the selection has to succeed first;
                    // the step stops here if it does not.
                    ASSERT_EQ(panel.getList().selectRow(0), 1);
                    clickOn(driver, dialog, panel.getEditButton());
                },
                [](vokDialog& dialog, plat::HeadlessDriver&) {
                    auto& panel = static_cast<Shared_GasStationWizard_GradePrices_Dialog&>(dialog).getPanel();
                    // Without this check the case could pass for the wrong reason: a button that
                    // loaded nothing would leave an untouched dialog, which closes without a
                    // question anyway.
                    EXPECT_EQ(utf8(panel.getPriceField(0).getText()), "2.99") << "Edit Selection loaded nothing";
                },
            } },
    };
    std::vector<std::unique_ptr<vokDialog>> dialogs;
    for (const EditCase& test : cases) {
        // Escape and the close request each end the dialog, so the edit is made twice, in a new
        // dialog each time.
        for (bool escape : { true, false }) {
            SCOPED_TRACE(std::string(test.name) + (escape ? ", Escape" : ", the close box"));
            vokDialog& dialog = *dialogs.emplace_back(test.make());
            std::vector<std::function<void()>> steps;
            for (const Step& step : test.edit)
                steps.push_back([&] { step(dialog, m_driver); });
            std::size_t boxesBefore = 0;
            bool open = false;
            // No answer is queued for either way of closing, because no question may come. The
            // count is taken after the edit, so equality at the end speaks for the closing alone.
            steps.push_back([&] {
                boxesBefore = m_boxes.asked().size();
                if (escape)
                    m_driver.pressKey(plat::VK_ESCAPE);
                else
                    m_driver.requestClose(dialog.getHandle());
            });
            steps.push_back([&] { open = true; });
            runDialog(dialog, steps);
            EXPECT_FALSE(open);
            EXPECT_EQ(m_boxes.asked().size(), boxesBefore) << "a question was asked";
        }
    }
}

// The close box of Tax and System Setup asks for each tab holding typing not saved, showing that
// tab: Yes saves it as its Save does, a save refused keeps the dialog, No drops the typing.
TEST_P(DialogKeysTest, TheSystemSetupCloseBoxAsksForEachTabThatHoldsTyping)
{
    // Empties the table first, so the single row expected at the end can only be the one saved
    // here.
    clearTable(u"companyprofile");
    Shared_SystemSetup setup;
    std::string tabAsked;
    bool openAfterRefusal = false;
    bool open = false;
    // Here the helpers are used directly: the first pair of brackets makes a Step, and the second
    // runs it at once on this dialog. Each call still sits in a queued step of its own, so a tab
    // is in front before its field is looked for.
    runDialog(setup, {
                         [&] { systemSetupTab(1)(setup, m_driver); },
                         // The start hour: 99 is no hour.
                         [&] { typing(0, u"99")(setup, m_driver); },
                         [&] { systemSetupTab(2)(setup, m_driver); },
                         // The e-mail address.
                         [&] { typing(7, u"12345")(setup, m_driver); },
                         [&] { systemSetupTab(0)(setup, m_driver); },
                         [&] {
                             // The dialog stands on tab 0, which holds no typing, so the tab in
                             // front afterwards was chosen by the close. One answer is enough: Yes
                             // to System Setup leads to the refusal of 99, and the close stops
                             // there without asking for Company Profile.
                             m_boxes.pushAnswer(plat::IDYES);
                             m_driver.requestClose(setup.getHandle());
                         },
                         [&] {
                             openAfterRefusal = true;
                             vokString label;
                             // Read before the second close request, which changes the tab again.
                             tabAsked = utf8(setup.getTabs().getTabBar().getSelectedLabel(label));
                             // The answers are used in the order they are queued: No for System
                             // Setup, which drops the 99, then Yes for Company Profile, which
                             // saves it.
                             m_boxes.pushAnswer(plat::IDNO);
                             m_boxes.pushAnswer(plat::IDYES);
                             m_driver.requestClose(setup.getHandle());
                         },
                         [&] { open = true; },
                     });
    EXPECT_TRUE(openAfterRefusal) << "a refused save closed the dialog";
    EXPECT_EQ(tabAsked, "System Setup");
    EXPECT_FALSE(open);
    std::vector<std::string> shown = boxes();
    // Stops the test on any other number of boxes, because the entries are read by index below.
    // The first two come from the refused close and the other three from the second one.
    ASSERT_EQ(shown.size(), 5u) << testing::PrintToString(shown);
    EXPECT_EQ(shown[0], "System Setup: Do you wish to save the changes?");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the message begins with these words. The rest of its text is left open.
    EXPECT_EQ(shown[1].rfind("Invalid entry: The field \"Start Hour\"", 0), 0u) << shown[1];
    EXPECT_EQ(shown[2], "System Setup: Do you wish to save the changes?");
    EXPECT_EQ(shown[3], "Company Profile: Do you wish to save the changes?");
    EXPECT_EQ(shown[4], "Saved: Information saved successfully");
    // The second tab was saved although the typing of the first was dropped, so the answer for one
    // tab does not decide for the other.
    EXPECT_EQ(rows(u"companyprofile", { u"companyemail" }), (std::vector<std::vector<std::string>> { { "12345" } }));
}

// New Invoice and Edit Invoice in a purchase screen drop the invoice on screen only after the
// close box's question; with nothing typed they ask nothing.
TEST_P(DialogKeysTest, ANewInvoiceAsksBeforeItDropsTheFiguresTyped)
{
    // Both screens are held as their common base, and one loop drives them with the same calls.
    std::vector<std::unique_ptr<PurchaseInvoiceDialog>> screens;
    screens.push_back(std::make_unique<App_FuelPurchases>());
    screens.push_back(std::make_unique<App_StorePurchases>());
    for (auto& screen : screens) {
        SCOPED_TRACE(utf8(screen->getTitle()));
        PurchaseInvoiceDialog& invoice = *screen;
        // Taken before the run, so that a box from opening the screen would count against the
        // first New as well.
        std::size_t boxesBefore = m_boxes.asked().size();
        std::size_t boxesAfterFirstNew = 0;
        std::string shownAfterNo;
        bool openAfterNo = false;
        runDialog(invoice, {
                               [&] { clickOn(m_driver, invoice, invoice.getNewButton()); },
                               [&] {
                                   // Read one step after the click, when the first New has been
                                   // handled. It serves twice: it must equal the count before the
                                   // run, and it marks where the boxes of the second New begin.
                                   boxesAfterFirstNew = m_boxes.asked().size();
                                   clickOn(m_driver, invoice, invoice.getSupplierInvoiceField());
                                   m_driver.typeText(u"88");
                               },
                               [&] {
                                   // The second New finds 88 in the invoice and asks. No drops the
                                   // figure and goes on to the new invoice, so the field must be
                                   // empty in the next step with the screen still open.
                                   m_boxes.pushAnswer(plat::IDNO);
                                   clickOn(m_driver, invoice, invoice.getNewButton());
                               },
                               [&] {
                                   openAfterNo = true;
                                   shownAfterNo = utf8(invoice.getSupplierInvoiceField().getText());
                               },
                           });
        EXPECT_EQ(boxesAfterFirstNew, boxesBefore) << "the first New asked";
        EXPECT_TRUE(openAfterNo);
        EXPECT_EQ(shownAfterNo, "") << "No kept the typed invoice";
        std::vector<std::string> asked;
        for (std::size_t i = boxesAfterFirstNew; i < m_boxes.asked().size(); ++i)
            asked.push_back(vokString(m_boxes.asked()[i].text.c_str()).toUtf8());
        EXPECT_EQ(asked, std::vector<std::string> { "Do you wish to save the changes?" });
    }
}

// Gives the tests above their engines; a TEST_P does not run without it. It stands outside the
// unnamed namespaces after the tests, and engineName forms the ending of each test's name, so a
// failure shows which engine it came from.
INSTANTIATE_TEST_SUITE_P(Engines, DialogKeysTest, testing::ValuesIn(allEngines()), engineName);
