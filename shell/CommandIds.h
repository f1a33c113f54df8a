#pragma once

// The command ids that the main window's menus, toolbar and login panel send. The frame's own
// commands are 1001-1021 and 10050-10057, the login panel's 55000-55002; the rest are the
// commands the shared dispatcher answers for the whole product family.

namespace command {

// The frame's own commands.
constexpr int kBankTransactionCategoriesSetup = 1001;
// A free id of the frame's range for the payout categories, which the frame's Setup menu offers.
constexpr int kPayoutCategoriesSetup = 1002;
constexpr int kMonthlyFuelReconReportByGrade = 1003;
constexpr int kHelpIndex = 1005;
constexpr int kFuelTypeSetup = 1006;
constexpr int kFuelTankSetup = 1007;
constexpr int kAssetTypesSetup = 1008;
constexpr int kFuelPumpsSetup = 1009;
constexpr int kPunchInOut = 1010;
constexpr int kDailySummaryReport = 1011;
constexpr int kMonthlySummaryReport = 1012;
constexpr int kMultiGradeFuelReconReport = 1013;
constexpr int kStickReadingsHistory = 1014;
constexpr int kDepartmentsAndItemSetup = 1015;
constexpr int kStoreSalesByItemHistory = 1016;
constexpr int kStoreSalesByDepartmentHistory = 1017;
constexpr int kStorePurchasesHistory = 1018;
constexpr int kFuelSalesHistory = 1019;
constexpr int kFuelPurchasesHistory = 1020;
constexpr int kFuelTaxesHistory = 1021;
constexpr int kFuelTaxSetup = 10050;
constexpr int kPrinterSetup = 10051;
constexpr int kRebuildDatabase = 10052;
constexpr int kBackupDatabase = 10053;
constexpr int kRestoreDatabase = 10054;
constexpr int kDatabaseConnectionSetup = 10055;
constexpr int kLogout = 10056;
constexpr int kExit = 10057;
constexpr int kNonDetailedAccountSales = 9008;
constexpr int kNonDetailedAccountPayments = 9009;

// The login panel's buttons.
constexpr int kLogin = 55000;
constexpr int kLoginExit = 55001;
constexpr int kLoginRebuildDatabase = 55002;

// The shared commands.
constexpr int kAcquiredCustomersReport = 2002;
constexpr int kInactiveCustomersReport = 2004;
constexpr int kPaymentHistory = 2005;
constexpr int kCreditHistory = 2006;
constexpr int kRefundHistory = 2007;
constexpr int kCustomerPurchasesReport = 2008;
constexpr int kSalesSummaryByProductReport = 2201;
constexpr int kDailySalesReports = 2202;
constexpr int kMonthlySalesReports = 2203;
constexpr int kProfitsReport = 2205;
constexpr int kProductPopularityReport = 2206;
constexpr int kProductCostByVendorReport = 2207;
constexpr int kCustomerMailMerge = 2301;
constexpr int kMarketing = 2302;
constexpr int kEmailCampaign = 2303;
constexpr int kLabelMaker = 2304;
constexpr int kBarcodeLabelMaker = 2305;
constexpr int kCurrentInventoryReport = 2401;
constexpr int kCommissionsReport = 2503;
constexpr int kCommissionsSummaryReport = 2504;
constexpr int kEmployeeCommissionsReport = 2505;
constexpr int kUnpaidInvoicesReport = 2601;
constexpr int kCustomerUnpaidInvoicesReport = 2602;
constexpr int kCustomerInvoicesReport = 2603;
constexpr int kLabelMakerAgain = 2701;
constexpr int kTaxAndSystemSetup = 2801;
constexpr int kCashDrawerSetup = 2802;
constexpr int kEmployeesSetup = 2804;
constexpr int kVendorsSetup = 2805;
constexpr int kDepartmentSetup = 2806;
constexpr int kProductCategorySetup = 2807;
constexpr int kInventorySetup = 2808;
constexpr int kUserRoleSetup = 2809;
constexpr int kStatesSetupAgain = 2810;
constexpr int kChangePassword = 2812;
constexpr int kEmployeesSchedule = 2813;
constexpr int kEmailSetup = 2814;
constexpr int kEmploymentPositions = 2818;
constexpr int kCustomersSetup = 2819;
constexpr int kConsentFormTermsSetup = 2820;
constexpr int kStatesSetup = 2821;
constexpr int kBankAccountSetup = 2901;
constexpr int kAccountActivities = 2902;
constexpr int kDebuggingOn = 3004;
constexpr int kDebuggingOff = 3005;
// The menu's "Rebuild Data": the invoices' totals computed again from their lines.
constexpr int kRebuildInvoiceTotals = 3006;
constexpr int kInvoice = 3101;
constexpr int kReturnsInvoice = 3102;
constexpr int kPurchaseOrder = 3103;
constexpr int kReceivedInventory = 3104;
constexpr int kGiftCertificate = 3105;
constexpr int kLayaway = 3106;
constexpr int kPayrollCycleReport = 3201;
constexpr int kEnterPayroll = 3202;
constexpr int kEstimatePayrollTaxes = 3203;
constexpr int kLanguageTranslation = 3301;
constexpr int kLoanPaymentCalculator = 3401;
constexpr int kCalendar = 3402;
constexpr int kCalculator = 3403;

}
