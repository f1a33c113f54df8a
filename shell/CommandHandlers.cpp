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
#include "common/Shared_RoleSetup.h"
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
    return [arguments...](vokWindow& parent) {
        Screen screen(arguments...);
        (void)screen.showModal(&parent);
    };
}

// The categories of one type under their title.
CommandHandler openCategories(const char16_t* title, const char16_t* type)
{
    return [title, type](vokWindow& parent) {
        Shared_Categories categories;
        (void)categories.run(&parent, title, type);
    };
}

// A report of a period: the range is asked first under the title, and a cancelled prompt shows
// nothing.
template <class Report>
CommandHandler reportOfPeriod(const char16_t* title, Report report)
{
    return [title, report](vokWindow& parent) {
        vokString first;
        vokString last;
        if (promptForDateRange(&parent, first, last, title))
            (void)report(&parent, first, last);
    };
}

void setDebugging(int flag)
{
    if (vokDatabase* database = theApplication.getDatabase())
        (void)database->SetDebugging(flag);
}

}

void dispatchSharedMenuCommand(vokWindow* parent, int commandId)
{
    const CommandRow* row = findCommandRow(commandId);
    if (!parent || !row || row->scope != CommandScope::Shared)
        return;
    (void)commandRegistry().run(commandId, *parent);
}

void registerCommandHandlers(CommandRegistry& registry)
{
    using namespace command;
    for (int station : { kFuelTaxSetup, kFuelTypeSetup, kFuelPumpsSetup, kFuelTankSetup, kAssetTypesSetup,
             kDepartmentsAndItemSetup, kPrinterSetup })
        (void)registry.add(station, [station](vokWindow& parent) { (void)openStationSetupScreen(&parent, station); });
    // The station reports.
    (void)registry.add(kMonthlyFuelReconReportByGrade, openScreen<App_MonthlyFuelReconReport>());
    (void)registry.add(kMultiGradeFuelReconReport, openScreen<App_MultiGradeFuelReconReport>());
    (void)registry.add(kStickReadingsHistory, openScreen<App_StickReadingsReport>());
    (void)registry.add(kStoreSalesByItemHistory, openScreen<App_StoreSalesByItemReport>());
    (void)registry.add(kStoreSalesByDepartmentHistory, openScreen<App_StoreSalesByDepartmentReport>());
    (void)registry.add(kStorePurchasesHistory, openScreen<App_StorePurchasesReport>());
    (void)registry.add(kFuelSalesHistory, openScreen<App_FuelSalesReport>());
    (void)registry.add(kFuelPurchasesHistory, openScreen<App_FuelPurchasesReport>());
    (void)registry.add(kFuelTaxesHistory, openScreen<App_FuelTaxesReport>());
    (void)registry.add(kDailySummaryReport, openScreen<App_DailySummaryReport>());
    (void)registry.add(kMonthlySummaryReport, openScreen<App_MonthlySummaryReport>());
    // The fixed business reports.
    (void)registry.add(kAcquiredCustomersReport, reportOfPeriod(u"Acquired customers", showAcquiredCustomersReport));
    (void)registry.add(kInactiveCustomersReport, [](vokWindow& parent) { showInactiveCustomersReport(&parent); });
    (void)registry.add(kCustomerPurchasesReport, reportOfPeriod(u"Acquired customers", showCustomerPurchasesReport));
    (void)registry.add(kSalesSummaryByProductReport, reportOfPeriod(u"Sales History", showSalesSummaryByProductReport));
    (void)registry.add(kProfitsReport, reportOfPeriod(u"Sales History", showProfitsReport));
    (void)registry.add(kProductPopularityReport, reportOfPeriod(u"Sales History", showProductPopularityReport));
    (void)registry.add(kProductCostByVendorReport, [](vokWindow& parent) {
        INVENTORYINFO product;
        Shared_ChoiceList chooser;
        if (chooser.chooseProduct(&parent, product) == 1)
            showProductCostByVendorReport(&parent, product.itemNumber);
    });
    (void)registry.add(kCurrentInventoryReport, [](vokWindow& parent) { showCurrentInventoryReport(&parent); });
    (void)registry.add(kCommissionsReport, reportOfPeriod(u"Sales History", showCommissionsReport));
    (void)registry.add(kCommissionsSummaryReport, reportOfPeriod(u"Sales History", showCommissionsSummaryReport));
    (void)registry.add(kEmployeeCommissionsReport, reportOfPeriod(u"Sales History", showEmployeeCommissionsReport));
    (void)registry.add(kUnpaidInvoicesReport, [](vokWindow& parent) { showUnpaidInvoicesReport(&parent); });
    (void)registry.add(kCustomerUnpaidInvoicesReport, [](vokWindow& parent) { showCustomerUnpaidInvoicesReport(&parent); });
    (void)registry.add(kCustomerInvoicesReport, [](vokWindow& parent) { showCustomerInvoicesReport(&parent); });
    // The inventory and purchasing screens.
    (void)registry.add(kVendorsSetup, openScreen<Shared_VendorSetup>(0));
    (void)registry.add(kDepartmentSetup, openScreen<Shared_DepartmentSetup>(0));
    (void)registry.add(kInventorySetup, openScreen<Shared_InventorySetup>(0));
    (void)registry.add(kProductCategorySetup, openCategories(u"Product Category Setup", u"STOCK"));
    (void)registry.add(kBankTransactionCategoriesSetup, openCategories(u"Bank Transaction Categories Setup", u"BANK"));
    (void)registry.add(kPayoutCategoriesSetup, openCategories(u"Payout Categories Setup", u"PAIDOUT"));
    (void)registry.add(kLabelMaker, openScreen<Shared_LabelMaker>());
    (void)registry.add(kLabelMakerAgain, openScreen<Shared_LabelMaker>());
    (void)registry.add(kBarcodeLabelMaker, openScreen<Shared_BarcodeLabelMaker>());
    (void)registry.add(kCustomerMailMerge, openScreen<Shared_CustomerMailMerge>());
    (void)registry.add(kMarketing, openScreen<Shared_Marketing>());
    (void)registry.add(kEmailCampaign, openScreen<Shared_EmailCampaign>());
    (void)registry.add(kPurchaseOrder, openScreen<Shared_PurchaseOrder>());
    (void)registry.add(kReceivedInventory, openScreen<Shared_ReceivedInventory>());
    (void)registry.add(kGiftCertificate, openScreen<Shared_GiftCertificate>());
    (void)registry.add(kLayaway, openScreen<Shared_Layaway>());
    (void)registry.add(kCashDrawerSetup, openScreen<Shared_CashDrawerSetup>());
    (void)registry.add(kUserRoleSetup, openScreen<Shared_RoleSetup>(0));
    (void)registry.add(kChangePassword, openScreen<Shared_ChangePassword>());
    (void)registry.add(kTaxAndSystemSetup, openScreen<Shared_SystemSetup>());
    (void)registry.add(kStatesSetup, openScreen<Shared_StatesSetup>(0));
    (void)registry.add(kStatesSetupAgain, openScreen<Shared_StatesSetup>(0));
    (void)registry.add(kEmailSetup, openScreen<Shared_EmailSetup>());
    (void)registry.add(kEmployeesSetup, openScreen<Shared_EmployeeSetup>(0));
    (void)registry.add(kEmployeesSchedule, openScreen<Shared_EmployeeSchedule>());
    (void)registry.add(kEmploymentPositions, openScreen<Shared_EmploymentPositions>());
    (void)registry.add(kCustomersSetup, openScreen<Shared_CustomerSetup>(0));
    (void)registry.add(kInvoice, openScreen<Shared_InvoiceDialog>(0));
    setInvoicePaymentsReportOpener(showInvoicePaymentsReport);
    (void)registry.add(kConsentFormTermsSetup, openScreen<Shared_CustomerConsentTermsSetup>());
    (void)registry.add(kPaymentHistory, openScreen<Shared_PaymentHistory>());
    (void)registry.add(kCreditHistory, openScreen<Shared_CreditHistory>());
    (void)registry.add(kRefundHistory, openScreen<Shared_RefundHistory>());
    (void)registry.add(kNonDetailedAccountSales, openScreen<Shared_NonDetailedAccountSales>());
    (void)registry.add(kNonDetailedAccountPayments, openScreen<Shared_NonDetailedAccountPayments>());
    (void)registry.add(kDatabaseConnectionSetup, [](vokWindow& parent) {
        Shared_ConnectionDialog dialog;
        dialog.setIniPath(kApplicationIniPath);
        (void)dialog.showModal(&parent);
    });
    (void)registry.add(kLanguageTranslation, openScreen<vokLanguageSettings>(vokString(kDictionaryFolder)));
    (void)registry.add(kRebuildData, [](vokWindow& parent) { rebuildInvoiceTotals(&parent); });
    (void)registry.add(kDebuggingOn, [](vokWindow&) { setDebugging(1); });
    (void)registry.add(kDebuggingOff, [](vokWindow&) { setDebugging(0); });
    (void)registry.add(kCalendar, [](vokWindow& parent) {
        vokString date;
        int day = 0;
        int month = 0;
        int year = 0;
        (void)promptForDate(&parent, date, day, month, year, vokString());
    });
    // After every login: the first-run prompts for tax codes and employees.
    setLoginPrompts([](vokWindow&) { promptForMissingSetup(); });
    (void)registry.add(kLoanPaymentCalculator, openScreen<Shared_LoanCalculator>());
    (void)registry.add(kEstimatePayrollTaxes, openScreen<Shared_PayrollTaxCalculator>());
    (void)registry.add(kPayrollCycleReport, openScreen<Shared_PayrollCycleReport>());
    (void)registry.add(kEnterPayroll, openScreen<Shared_PayrollDialog>());
    (void)registry.add(kBankAccountSetup, openScreen<Shared_BankAccountsList>());
    (void)registry.add(kDailySalesReports, openScreen<Shared_DailySalesReports>());
    (void)registry.add(kMonthlySalesReports, openScreen<Shared_MonthlySalesReports>());
    (void)registry.add(kAccountActivities, openScreen<Shared_BankTransactions>());
    (void)registry.add(kReturnsInvoice, openScreen<Shared_ReturnsInvoice>());
    (void)registry.add(kCalculator, [](vokWindow&) { (void)plat::WinExec("calc", plat::SW_SHOW); });
}
