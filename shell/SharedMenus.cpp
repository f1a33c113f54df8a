#include "shell/SharedMenus.h"

#include "framework/vokMenu.h"
#include "framework/vokMenuItem.h"
#include "shell/CommandIds.h"
#include "shell/CommandRegistry.h"

#include <initializer_list>

namespace {

// One entry of a menu table; a zero id is a separator.
struct Entry {
    const char16_t* label;
    int commandId;
};

constexpr Entry kSeparator { nullptr, 0 };

void addEntries(vokMenu& menu, std::initializer_list<Entry> entries)
{
    for (const Entry& entry : entries) {
        if (entry.commandId == 0)
            menu.addSeparator();
        else
            addMenuCommand(menu, entry.label, entry.commandId, commandRegistry().contains(entry.commandId));
    }
}

}

void addMenuCommand(vokMenu& menu, const vokString& label, int commandId, bool available)
{
    if (available)
        menu.addItem(vokMenuItem(label, commandId));
    else
        menu.addGrayedItem(vokMenuItem(label, commandId));
}

void buildSharedSetupMenu(vokMenu& menu)
{
    using namespace command;
    addEntries(menu,
        {
            { u"Tax and System Setup", kTaxAndSystemSetup },
            { u"Cash Drawer Setup", kCashDrawerSetup },
            { u"States/Provinces Setup", kStatesSetup },
            kSeparator,
            { u"Employees Setup", kEmployeesSetup },
            { u"Employees Schedule", kEmployeesSchedule },
            kSeparator,
            { u"Customers Setup", kCustomersSetup },
            { u"Consent Form Terms Setup", kConsentFormTermsSetup },
            kSeparator,
            { u"Vendors Setup", kVendorsSetup },
            kSeparator,
            { u"User Role Setup", kUserRoleSetup },
            { u"Change Password", kChangePassword },
            kSeparator,
            { u"Email Setup", kEmailSetup },
        });
}

void buildSharedBankMenu(vokMenu& menu)
{
    addEntries(menu, { { u"Bank Account Setup", command::kBankAccountSetup },
                         { u"Account Activities", command::kAccountActivities } });
}

void buildSharedMaintenanceMenu(vokMenu& menu)
{
    addEntries(menu, { { u"Rebuild Data", command::kRebuildInvoiceTotals } });
}

void buildSharedPayrollMenu(vokMenu& menu)
{
    addEntries(menu, { { u"Enter Payroll", command::kEnterPayroll },
                         { u"Estimate Payroll Taxes", command::kEstimatePayrollTaxes }, kSeparator,
                         { u"Payroll Cycle Report", command::kPayrollCycleReport } });
}

void buildSharedToolsMenu(vokMenu& menu)
{
    addEntries(menu, { { u"Loan Payment Calculator", command::kLoanPaymentCalculator },
                         { u"Calendar", command::kCalendar }, { u"Calculator", command::kCalculator } });
}

void buildSharedLanguageMenu(vokMenu& menu)
{
    addEntries(menu, { { u"Language Translation", command::kLanguageTranslation } });
}
