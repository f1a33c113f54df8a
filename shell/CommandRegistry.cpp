/*
 * Holds a constant table that pairs each command id with the dispatcher that answers it and the
 * right it needs, and one process-wide map from command ids to the handlers that open the screens.
 * A handler is accepted only for an id with a row, and a run needs both: the row decides whether
 * the user may go on, the handler does the work. Handlers therefore have to be added before their
 * command is first run. The login prompts are one separate handler kept outside the table, so they
 * run without a right check.
 */
#include "shell/CommandRegistry.h"

#include "common/UserRights.h"
#include "framework/vokWindow.h"
#include "shell/CommandIds.h"

#include <algorithm>

namespace {

using namespace command;

constexpr CommandScope kShared = CommandScope::Shared;
constexpr CommandScope kFrame = CommandScope::Frame;

// These two task names recur in many rows, so each is spelled once. The rows keep only the
// pointer, which stays valid because the arrays have static storage.
constexpr char16_t kSystemOptions[] = u"PROCESS_SYSTEMOPTIONS";
constexpr char16_t kReports[] = u"VIEW_REPORTS";

// Every command of both dispatchers and the right it needs.
constexpr CommandRow kCommands[] = {
    // The frame's commands.
    { kDepartmentsAndItemSetup, kFrame, u"PROCESS_INVENTORY" },
    { kFuelTaxSetup, kFrame, u"PROCESS_FUELTAXES" },
    { kFuelTypeSetup, kFrame, u"PROCESS_FUELTYPES" },
    { kFuelPumpsSetup, kFrame, u"PROCESS_FUELPUMPS" },
    { kFuelTankSetup, kFrame, u"PROCESS_FUELTANKS" },
    { kAssetTypesSetup, kFrame, u"PROCESS_ASSETSETUP" },
    { kPrinterSetup, kFrame, kSystemOptions },
    { kMonthlyFuelReconReportByGrade, kFrame, kReports },
    { kMultiGradeFuelReconReport, kFrame, kReports },
    { kStickReadingsHistory, kFrame, kReports },
    { kStoreSalesByItemHistory, kFrame, kReports },
    { kStoreSalesByDepartmentHistory, kFrame, kReports },
    { kStorePurchasesHistory, kFrame, kReports },
    { kFuelSalesHistory, kFrame, kReports },
    { kFuelPurchasesHistory, kFrame, kReports },
    { kFuelTaxesHistory, kFrame, kReports },
    { kDailySummaryReport, kFrame, kReports },
    { kMonthlySummaryReport, kFrame, kReports },
    { kRebuildDatabase, kFrame, u"PROCESS_REBUILDDATABASE" },
    { kBackupDatabase, kFrame, u"PROCESS_BACKUPDATABASE" },
    { kDatabaseConnectionSetup, kFrame, kSystemOptions },
    { kHelpIndex, kFrame, nullptr },
    { kLogout, kFrame, nullptr },
    { kExit, kFrame, nullptr },
    { kLoginExit, kFrame, nullptr },
    { kLogin, kFrame, nullptr },
    { kPunchInOut, kFrame, nullptr },
    { kBankTransactionCategoriesSetup, kFrame, u"PROCESS_BANKACCOUNTS" },
    { kPayoutCategoriesSetup, kFrame, u"PROCESS_CATEGORIES" },
    { kRestoreDatabase, kFrame, u"PROCESS_RESTOREDATABASE" },
    { kNonDetailedAccountSales, kFrame, u"PROCESS_CUSTOMERRECORDS" },
    { kNonDetailedAccountPayments, kFrame, u"PROCESS_PAYMENTS" },

    // The shared commands.
    { kTaxAndSystemSetup, kShared, kSystemOptions },
    { kCashDrawerSetup, kShared, kSystemOptions },
    { kStatesSetup, kShared, kSystemOptions },
    { kStatesSetupAgain, kShared, kSystemOptions },
    { kEmployeesSetup, kShared, u"PROCESS_EMPLOYEERECORDS" },
    { kEmployeesSchedule, kShared, u"PROCESS_EMPLOYEESCHEDULES" },
    { kEmploymentPositions, kShared, u"PROCESS_EMPLOYEERECORDS" },
    { kCustomersSetup, kShared, u"PROCESS_CUSTOMERRECORDS" },
    { kConsentFormTermsSetup, kShared, u"PROCESS_CUSTOMERRECORDS" },
    { kVendorsSetup, kShared, u"PROCESS_VENDORRECORDS" },
    { kUserRoleSetup, kShared, u"PROCESS_USERROLES" },
    { kChangePassword, kShared, nullptr },
    { kEmailSetup, kShared, kSystemOptions },
    { kDepartmentSetup, kShared, u"PROCESS_DEPARTMENTS" },
    { kProductCategorySetup, kShared, u"PROCESS_CATEGORIES" },
    { kInventorySetup, kShared, u"PROCESS_INVENTORY" },
    { kBankAccountSetup, kShared, u"PROCESS_BANKACCOUNTS" },
    { kAccountActivities, kShared, u"PROCESS_BANKACCOUNTS" },
    { kRebuildInvoiceTotals, kShared, u"PROCESS_REBUILDDATABASE" },
    { kDebuggingOn, kShared, kSystemOptions },
    { kDebuggingOff, kShared, kSystemOptions },
    { kEnterPayroll, kShared, u"PROCESS_PAYROLL" },
    { kEstimatePayrollTaxes, kShared, u"PROCESS_PAYROLLTAXESTIMATOR" },
    { kPayrollCycleReport, kShared, u"VIEW_PAYROLL" },
    { kLoanPaymentCalculator, kShared, u"VIEW_LOANPAYMENTCALCULATOR" },
    { kCalendar, kShared, nullptr },
    { kCalculator, kShared, nullptr },
    { kLanguageTranslation, kShared, u"PROCESS_LANGUAGES" },
    { kAcquiredCustomersReport, kShared, kReports },
    { kInactiveCustomersReport, kShared, kReports },
    { kPaymentHistory, kShared, u"VIEW_PAYMENTS" },
    { kCreditHistory, kShared, u"VIEW_CREDITS" },
    { kRefundHistory, kShared, u"VIEW_REFUNDS" },
    { kCustomerPurchasesReport, kShared, kReports },
    { kSalesSummaryByProductReport, kShared, kReports },
    { kDailySalesReports, kShared, kReports },
    { kMonthlySalesReports, kShared, kReports },
    { kProfitsReport, kShared, kReports },
    { kProductPopularityReport, kShared, kReports },
    { kProductCostByVendorReport, kShared, kReports },
    { kCustomerMailMerge, kShared, u"PROCESS_MAILMERGE" },
    { kMarketing, kShared, u"PROCESS_MAILMERGE" },
    { kEmailCampaign, kShared, u"PROCESS_MAILMERGE" },
    { kLabelMaker, kShared, u"PROCESS_GENERICLABELS" },
    { kLabelMakerAgain, kShared, u"PROCESS_GENERICLABELS" },
    { kBarcodeLabelMaker, kShared, u"PROCESS_PRINTINVENTORYLABELS" },
    { kCurrentInventoryReport, kShared, kReports },
    { kCommissionsReport, kShared, kReports },
    { kCommissionsSummaryReport, kShared, kReports },
    { kEmployeeCommissionsReport, kShared, kReports },
    { kUnpaidInvoicesReport, kShared, kReports },
    { kCustomerUnpaidInvoicesReport, kShared, kReports },
    { kCustomerInvoicesReport, kShared, kReports },
    { kInvoice, kShared, u"PROCESS_INVOICES" },
    { kReturnsInvoice, kShared, u"PROCESS_RETURNS" },
    { kPurchaseOrder, kShared, u"PROCESS_PURCHASEORDERS" },
    { kReceivedInventory, kShared, u"PROCESS_PURCHASEORDERS" },
    { kGiftCertificate, kShared, u"PROCESS_GIFTCERTIFICATES" },
    { kLayaway, kShared, u"PROCESS_LAYAWAYS" },
};

}

// The span views the static table without copying it, so it stays valid for the life of the
// process. The rows come in table order, the frame's before the shared ones, and are not sorted by
// id.
std::span<const CommandRow> commandRows()
{
    return kCommands;
}

const CommandRow* findCommandRow(int commandId)
{
    // Since the rows are not in id order, a binary search would miss some; this goes row by row
    // and the first match wins. An id therefore needs exactly one row. Two ids may lead to the
    // same right: 2810 and 2821 have a row each and both need kSystemOptions.
    auto found = std::find_if(
        std::begin(kCommands), std::end(kCommands), [commandId](const CommandRow& row) { return row.commandId == commandId; });
    return found == std::end(kCommands) ? nullptr : &*found;
}

bool mayRunCommand(const CommandRow& row, vokWindow* parent)
{
    // A null task, as in the row of kCalendar, passes at once, so requireRight is never given a
    // null name.
    if (!row.task)
        return true;
    return requireRight(parent, row.task, u"You do not have sufficient rights to use this function.");
}

bool CommandRegistry::add(int commandId, CommandHandler handler)
{
    // An empty handler is refused here because calling an empty std::function throws. On a refusal
    // an earlier handler of the id stays in place.
    if (!findCommandRow(commandId) || !handler)
        return false;
    m_handlers[commandId] = std::move(handler);
    return true;
}

void CommandRegistry::remove(int commandId)
{
    // Removing an id that has no handler does nothing.
    m_handlers.erase(commandId);
}

bool CommandRegistry::contains(int commandId) const
{
    return m_handlers.find(commandId) != m_handlers.end();
}

// The answer tells whether the command is wired here, not whether its screen opened.
bool CommandRegistry::run(int commandId, vokWindow& parent) const
{
    auto handler = m_handlers.find(commandId);
    const CommandRow* row = findCommandRow(commandId);
    // Both lookups are tested before either result is dereferenced. As add demands a row, a
    // missing handler is what normally ends here.
    if (handler == m_handlers.end() || !row)
        return false;
    // A refused right still gives true: a user without PROCESS_FUELTAXES who picks 10050 is turned
    // away by mayRunCommand, and the caller must not treat the command as unwired. The handler
    // runs from inside the map, so it must not remove or replace its own command while it runs.
    if (mayRunCommand(*row, &parent))
        handler->second(parent);
    return true;
}

CommandRegistry& commandRegistry()
{
    // Built on the first call, so code that runs early can use it without depending on the order
    // in which static objects are initialised.
    static CommandRegistry s_registry;
    return s_registry;
}

namespace {

// Returns a reference so that setLoginPrompts and runLoginPrompts work on the same stored handler.
CommandHandler& loginPrompts()
{
    static CommandHandler s_prompts;
    return s_prompts;
}

}

void setLoginPrompts(CommandHandler prompts)
{
    // Replaces the earlier prompts; an empty handler switches them off.
    loginPrompts() = std::move(prompts);
}

void runLoginPrompts(vokWindow& frame)
{
    // Without this test, a login before anything is installed would call an empty std::function,
    // which throws.
    if (loginPrompts())
        loginPrompts()(frame);
}
