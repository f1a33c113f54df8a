#include "shell/CommandHandlers.h"

#include "common/Shared_RoleSetup.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "platform/Shell.h"
#include "platform/User.h"
#include "reports/vokLanguageSettings.h"
#include "shell/CommandIds.h"
#include "shell/CommandRegistry.h"
#include "shell/Shared_CashDrawerSetup.h"
#include "shell/Shared_ChangePassword.h"
#include "shell/Startup.h"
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
    for (int station : { kFuelTaxSetup, kFuelTypeSetup, kFuelPumpsSetup, kFuelTankSetup, kAssetTypesSetup })
        (void)registry.add(station, [station](vokWindow& parent) { (void)openStationSetupScreen(&parent, station); });
    (void)registry.add(kCashDrawerSetup, openScreen<Shared_CashDrawerSetup>());
    (void)registry.add(kUserRoleSetup, openScreen<Shared_RoleSetup>(0));
    (void)registry.add(kChangePassword, openScreen<Shared_ChangePassword>());
    (void)registry.add(kLanguageTranslation, openScreen<vokLanguageSettings>(vokString(kDictionaryFolder)));
    (void)registry.add(kDebuggingOn, [](vokWindow&) { setDebugging(1); });
    (void)registry.add(kDebuggingOff, [](vokWindow&) { setDebugging(0); });
    (void)registry.add(kCalendar, [](vokWindow& parent) {
        vokString date;
        int day = 0;
        int month = 0;
        int year = 0;
        (void)promptForDate(&parent, date, day, month, year, vokString());
    });
    (void)registry.add(kCalculator, [](vokWindow&) { (void)plat::WinExec("calc", plat::SW_SHOW); });
}
