/*
 * Connects command ids to the screens, reports and actions they start. At startup
 * registerCommandHandlers fills the registry through five group functions; most entries are
 * closures built by openScreen, openCategories or reportOfPeriod, and nothing opens until the
 * registry runs one with a parent window. dispatchSharedMenuCommand is the way in for menus that
 * may start shared commands only. The system group also installs two callbacks that are not
 * commands, so registration has to be complete before windows rely on them.
 */
#include "shell/CommandHandlers.h"

#include "bank/Shared_BankAccountsList.h"
#include "bank/Shared_BankTransactions.h"
#include "businessreports/CommissionReports.h"
#include "businessreports/CurrentInventoryReport.h"
#include "businessreports/CustomerReports.h"
#include "businessreports/InvoiceReports.h"
#include "businessreports/ProductReports.h"
#include "businessreports/Shared_DailySalesReports.h"
#include "businessreports/Shared_MonthlySalesReports.h"
#include "common/INVENTORYINFO.h"
#include "common/Shared_ChoiceList.h"
#include "common/Shared_EmailSetup.h"
#include "customers/Shared_CreditHistory.h"
#include "customers/Shared_CustomerConsentTermsSetup.h"
#include "customers/Shared_CustomerMailMerge.h"
#include "customers/Shared_CustomerSetup.h"
#include "customers/Shared_EmailCampaign.h"
#include "customers/Shared_Marketing.h"
#include "customers/Shared_NonDetailedAccountPayments.h"
#include "customers/Shared_NonDetailedAccountSales.h"
#include "customers/Shared_PaymentHistory.h"
#include "customers/Shared_RefundHistory.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "inventory/Shared_BarcodeLabelMaker.h"
#include "inventory/Shared_Categories.h"
#include "inventory/Shared_DepartmentSetup.h"
#include "inventory/Shared_InventorySetup.h"
#include "inventory/Shared_LabelMaker.h"
#include "inventory/Shared_PurchaseOrder.h"
#include "inventory/Shared_ReceivedInventory.h"
#include "inventory/Shared_VendorSetup.h"
#include "payroll/Shared_EmployeeSchedule.h"
#include "payroll/Shared_EmployeeSetup.h"
#include "payroll/Shared_EmploymentPositions.h"
#include "payroll/Shared_PayrollCycleReport.h"
#include "payroll/Shared_PayrollDialog.h"
#include "payroll/Shared_PayrollTaxCalculator.h"
#include "platform/Shell.h"
#include "platform/User.h"
#include "reports/vokLanguageSettings.h"
#include "sales/Shared_GiftCertificate.h"
#include "sales/Shared_InvoiceDialog.h"
#include "sales/Shared_InvoiceManager.h"
#include "sales/Shared_Layaway.h"
#include "sales/Shared_LoanCalculator.h"
#include "sales/Shared_ReturnsInvoice.h"
#include "shell/CommandIds.h"
#include "shell/CommandRegistry.h"
#include "shell/Shared_CashDrawerSetup.h"
#include "shell/Shared_ChangePassword.h"
#include "shell/Shared_ConnectionDialog.h"
#include "shell/Shared_RoleSetup.h"
#include "shell/Shared_StatesSetup.h"
#include "shell/Shared_SystemSetup.h"
#include "shell/Startup.h"
#include "station/App_DailySummaryReport.h"
#include "station/App_FuelPurchasesReport.h"
#include "station/App_FuelSalesReport.h"
#include "station/App_FuelTaxesReport.h"
#include "station/App_MonthlyFuelReconReport.h"
#include "station/App_MonthlySummaryReport.h"
#include "station/App_MultiGradeFuelReconReport.h"
#include "station/App_StickReadingsReport.h"
#include "station/App_StorePurchasesReport.h"
#include "station/App_StoreSalesByDepartmentReport.h"
#include "station/App_StoreSalesByItemReport.h"
#include "station/StationSetupCommands.h"
#include "widgets/PromptHelpers.h"

namespace {

// A screen that the command opens: constructed, run modally over the parent, destroyed.
template <class Screen, class... Arguments>
CommandHandler openScreen(Arguments... arguments)
{
    // The closure outlives this call, so the arguments are captured by copy; a reference would
    // dangle by the time the command runs. Each run builds a new screen from the same arguments,
    // and nothing typed into one run carries over to the next through the screen object.
    return [arguments...](vokWindow& parent) {
        // With no arguments this still defines an object: an empty pack expansion
        // value-initializes the screen and is not read as a function declaration.
        Screen screen(arguments...);
        screen.showModal(&parent);
    };
}

// The categories of one type under their title.
CommandHandler openCategories(const char16_t* title, const char16_t* type)
{
    // Only the two pointers are captured, not the texts, so callers must pass string literals or
    // other text that lives as long as the registry.
    return [title, type](vokWindow& parent) {
        Shared_Categories categories;
        categories.run(&parent, title, type);
    };
}

// A report of a period: the range is asked first under the title, and a cancelled prompt shows
// nothing.
template <class Report>
CommandHandler reportOfPeriod(const char16_t* title, Report report)
{
    // The title is kept as a pointer and must outlive the registry, as a literal does. The report
    // is any callable that takes the parent window and the first and last date as texts; a plain
    // function is kept as a function pointer.
    return [title, report](vokWindow& parent) {
        vokString first;
        vokString last;
        if (promptForDateRange(&parent, first, last, title))
            report(&parent, first, last);
    };
}

// Acts on the database that is current when the command runs, and does nothing when there is none.
void setDebugging(int flag)
{
    if (vokDatabase* database = theApplication.getDatabase())
        database->SetDebugging(flag);
}

// The station's setup screens and reports.
void registerStationCommands(CommandRegistry& registry)
{
    using namespace command;
    // Seven commands share one handler body, and the captured id tells openStationSetupScreen
    // which screen is meant. The capture must be by value, since the loop variable is gone when
    // the command runs. A new station setup command needs its id in this list and a screen for it
    // in that function.
    for (int station : { kFuelTaxSetup, kFuelTypeSetup, kFuelPumpsSetup, kFuelTankSetup, kAssetTypesSetup,
             kDepartmentsAndItemSetup, kPrinterSetup })
        registry.add(station, [station](vokWindow& parent) { openStationSetupScreen(&parent, station); });
    // The station reports.
    registry.add(kMonthlyFuelReconReportByGrade, openScreen<App_MonthlyFuelReconReport>());
    // The empty parentheses call openScreen, which returns the handler; the report screen itself
    // is built when the command runs.
    registry.add(kMultiGradeFuelReconReport, openScreen<App_MultiGradeFuelReconReport>());
    registry.add(kStickReadingsHistory, openScreen<App_StickReadingsReport>());
    registry.add(kStoreSalesByItemHistory, openScreen<App_StoreSalesByItemReport>());
    registry.add(kStoreSalesByDepartmentHistory, openScreen<App_StoreSalesByDepartmentReport>());
    registry.add(kStorePurchasesHistory, openScreen<App_StorePurchasesReport>());
    registry.add(kFuelSalesHistory, openScreen<App_FuelSalesReport>());
    registry.add(kFuelPurchasesHistory, openScreen<App_FuelPurchasesReport>());
    registry.add(kFuelTaxesHistory, openScreen<App_FuelTaxesReport>());
    registry.add(kDailySummaryReport, openScreen<App_DailySummaryReport>());
    registry.add(kMonthlySummaryReport, openScreen<App_MonthlySummaryReport>());
}

// The fixed business reports.
void registerBusinessReportCommands(CommandRegistry& registry)
{
    using namespace command;
    registry.add(kAcquiredCustomersReport, reportOfPeriod(u"Acquired customers", showAcquiredCustomersReport));
    // This report takes no period, so it is called directly and no date prompt comes first. The
    // lambda also fits a function that takes only a window to the handler's type, whatever the
    // function returns.
    registry.add(kInactiveCustomersReport, [](vokWindow& parent) { showInactiveCustomersReport(&parent); });
    registry.add(kCustomerPurchasesReport, reportOfPeriod(u"Acquired customers", showCustomerPurchasesReport));
    // The title belongs to the date prompt, not to the report. Six reports pass this same text, so
    // their prompts look alike.
    registry.add(kSalesSummaryByProductReport, reportOfPeriod(u"Sales History", showSalesSummaryByProductReport));
    registry.add(kProfitsReport, reportOfPeriod(u"Sales History", showProfitsReport));
    registry.add(kProductPopularityReport, reportOfPeriod(u"Sales History", showProductPopularityReport));
    // This report needs a product where others need a period. The product is chosen first, and its
    // item number is passed on as the report's filter.
    registry.add(kProductCostByVendorReport, [](vokWindow& parent) {
        INVENTORYINFO product;
        Shared_ChoiceList chooser;
        // Only a result of 1 means that a product was chosen; on any other result the report is
        // not shown, because product would not hold a choice.
        if (chooser.chooseProduct(&parent, product) == 1)
            showProductCostByVendorReport(&parent, product.itemNumber);
    });
    registry.add(kCurrentInventoryReport, [](vokWindow& parent) { showCurrentInventoryReport(&parent); });
    registry.add(kCommissionsReport, reportOfPeriod(u"Sales History", showCommissionsReport));
    registry.add(kCommissionsSummaryReport, reportOfPeriod(u"Sales History", showCommissionsSummaryReport));
    registry.add(kEmployeeCommissionsReport, reportOfPeriod(u"Sales History", showEmployeeCommissionsReport));
    registry.add(kUnpaidInvoicesReport, [](vokWindow& parent) { showUnpaidInvoicesReport(&parent); });
    registry.add(kCustomerUnpaidInvoicesReport, [](vokWindow& parent) { showCustomerUnpaidInvoicesReport(&parent); });
    registry.add(kCustomerInvoicesReport, [](vokWindow& parent) { showCustomerInvoicesReport(&parent); });
}

// The store's screens: inventory and purchasing, labels, mailings, gift certificates and layaways.
void registerStoreCommands(CommandRegistry& registry)
{
    using namespace command;
    // The 0 is stored in the handler and passed to the screen's constructor on every run. Screens
    // registered with empty parentheses are built without an argument.
    registry.add(kVendorsSetup, openScreen<Shared_VendorSetup>(0));
    registry.add(kDepartmentSetup, openScreen<Shared_DepartmentSetup>(0));
    registry.add(kInventorySetup, openScreen<Shared_InventorySetup>(0));
    // Three commands open the same screen. The first text is only its title; the second is the
    // type that selects the categories, so changing it would bring up a different set, not just a
    // different label.
    registry.add(kProductCategorySetup, openCategories(u"Product Category Setup", u"STOCK"));
    registry.add(kBankTransactionCategoriesSetup, openCategories(u"Bank Transaction Categories Setup", u"BANK"));
    registry.add(kPayoutCategoriesSetup, openCategories(u"Payout Categories Setup", u"PAIDOUT"));
    registry.add(kLabelMaker, openScreen<Shared_LabelMaker>());
    // A second command id for the same screen. The registry looks handlers up by id, so each id
    // needs an entry of its own.
    registry.add(kLabelMakerAgain, openScreen<Shared_LabelMaker>());
    registry.add(kBarcodeLabelMaker, openScreen<Shared_BarcodeLabelMaker>());
    registry.add(kCustomerMailMerge, openScreen<Shared_CustomerMailMerge>());
    registry.add(kMarketing, openScreen<Shared_Marketing>());
    registry.add(kEmailCampaign, openScreen<Shared_EmailCampaign>());
    registry.add(kPurchaseOrder, openScreen<Shared_PurchaseOrder>());
    registry.add(kReceivedInventory, openScreen<Shared_ReceivedInventory>());
    registry.add(kGiftCertificate, openScreen<Shared_GiftCertificate>());
    registry.add(kLayaway, openScreen<Shared_Layaway>());
}

// The setup, customer, invoice and maintenance screens, and the tools.
void registerSystemCommands(CommandRegistry& registry)
{
    using namespace command;
    registry.add(kCashDrawerSetup, openScreen<Shared_CashDrawerSetup>());
    registry.add(kUserRoleSetup, openScreen<Shared_RoleSetup>(0));
    registry.add(kChangePassword, openScreen<Shared_ChangePassword>());
    registry.add(kTaxAndSystemSetup, openScreen<Shared_SystemSetup>());
    // Registered under two ids, as the label maker is.
    registry.add(kStatesSetup, openScreen<Shared_StatesSetup>(0));
    registry.add(kStatesSetupAgain, openScreen<Shared_StatesSetup>(0));
    registry.add(kEmailSetup, openScreen<Shared_EmailSetup>());
    registry.add(kEmployeesSetup, openScreen<Shared_EmployeeSetup>(0));
    registry.add(kEmployeesSchedule, openScreen<Shared_EmployeeSchedule>());
    registry.add(kEmploymentPositions, openScreen<Shared_EmploymentPositions>());
    registry.add(kCustomersSetup, openScreen<Shared_CustomerSetup>(0));
    registry.add(kInvoice, openScreen<Shared_InvoiceDialog>(0));
    // Not a command but a callback for the invoice side, which can then open the payments report
    // without including the business reports itself. It is set here so that it is in place before
    // the invoice command can run.
    setInvoicePaymentsReportOpener(showInvoicePaymentsReport);
    registry.add(kConsentFormTermsSetup, openScreen<Shared_CustomerConsentTermsSetup>());
    registry.add(kPaymentHistory, openScreen<Shared_PaymentHistory>());
    registry.add(kCreditHistory, openScreen<Shared_CreditHistory>());
    registry.add(kRefundHistory, openScreen<Shared_RefundHistory>());
    registry.add(kNonDetailedAccountSales, openScreen<Shared_NonDetailedAccountSales>());
    registry.add(kNonDetailedAccountPayments, openScreen<Shared_NonDetailedAccountPayments>());
    // Written out because the dialog needs its ini path set between construction and showModal, a
    // step that openScreen has no place for.
    registry.add(kDatabaseConnectionSetup, [](vokWindow& parent) {
        Shared_ConnectionDialog dialog;
        dialog.setIniPath(kApplicationIniPath);
        dialog.showModal(&parent);
    });
    // The folder is turned into a vokString at registration, and the handler keeps that copy for
    // every later run.
    registry.add(kLanguageTranslation, openScreen<vokLanguageSettings>(vokString(kDictionaryFolder)));
    registry.add(kRebuildInvoiceTotals, [](vokWindow& parent) { rebuildInvoiceTotals(&parent); });
    // The window parameter has no name because nothing is shown; the handler type still requires
    // it.
    registry.add(kDebuggingOn, [](vokWindow&) { setDebugging(1); });
    registry.add(kDebuggingOff, [](vokWindow&) { setDebugging(0); });
    registry.add(kCalendar, [](vokWindow& parent) {
        vokString date;
        int day = 0;
        int month = 0;
        int year = 0;
        // The calendar is only looked at: the date picked goes nowhere.
        (void)promptForDate(&parent, date, day, month, year, vokString());
    });
    // After every login: the first-run prompts for tax codes and employees.
    setLoginPrompts([](vokWindow&) { promptForMissingSetup(); });
}

// Payroll, the bank, the sales reports, returns and the calculator.
void registerPayrollAndBankCommands(CommandRegistry& registry)
{
    using namespace command;
    registry.add(kLoanPaymentCalculator, openScreen<Shared_LoanCalculator>());
    registry.add(kEstimatePayrollTaxes, openScreen<Shared_PayrollTaxCalculator>());
    registry.add(kPayrollCycleReport, openScreen<Shared_PayrollCycleReport>());
    registry.add(kEnterPayroll, openScreen<Shared_PayrollDialog>());
    registry.add(kBankAccountSetup, openScreen<Shared_BankAccountsList>());
    registry.add(kDailySalesReports, openScreen<Shared_DailySalesReports>());
    registry.add(kMonthlySalesReports, openScreen<Shared_MonthlySalesReports>());
    registry.add(kAccountActivities, openScreen<Shared_BankTransactions>());
    registry.add(kReturnsInvoice, openScreen<Shared_ReturnsInvoice>());
    // Starts the Windows calculator as a separate program, so it has no parent window and does not
    // block this one. The result is not examined: if the program cannot be started, nothing
    // happens and no message appears.
    registry.add(kCalculator, [](vokWindow&) { plat::WinExec("calc", plat::SW_SHOW); });
}

}

// Runs a command for a menu that is not limited to one window. A null parent, an unknown id and a
// command whose scope is not Shared are all ignored without a message, so a menu entry that seems
// dead may simply have the wrong scope in its command row.
void dispatchSharedMenuCommand(vokWindow* parent, int commandId)
{
    const CommandRow* row = findCommandRow(commandId);
    // The order matters: row is tested before its scope is read, and parent before it is
    // dereferenced for the run below.
    if (!parent || !row || row->scope != CommandScope::Shared)
        return;
    commandRegistry().run(commandId, *parent);
}

// Expects an emptied registry: installApplicationHooks clears it just before this call. A new
// command belongs in the group function that fits its subject.
void registerCommandHandlers(CommandRegistry& registry)
{
    registerStationCommands(registry);
    registerBusinessReportCommands(registry);
    registerStoreCommands(registry);
    // This group also sets the invoice payments report opener and the prompts that follow a login,
    // so leaving it out would drop more than its own commands.
    registerSystemCommands(registry);
    registerPayrollAndBankCommands(registry);
}
