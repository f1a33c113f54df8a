/*
 * Turns a menu command id into one modal setup screen. The switch picks the dialog class, and the
 * shared template builds and runs it, so control returns to the frame only after the screen
 * closes.
 */
#include "station/StationSetupCommands.h"

#include "station/App_AssetTypes.h"
#include "station/App_FuelTaxes.h"
#include "station/App_FuelType.h"
#include "station/App_ItemInventory.h"
#include "station/App_PrinterSetup.h"
#include "station/App_PumpsSetup.h"
#include "station/App_TanksSetup.h"

namespace {

// Screen needs a default constructor and showModal. The modal result is dropped, so a cancelled
// screen also gives 1.
template <class Screen>
int openScreen(vokWindow* frame)
{
    Screen screen;
    screen.showModal(frame);
    return 1;
}

}

int openStationSetupScreen(vokWindow* frame, int commandId)
{
    switch (commandId) {
    case kFuelTaxSetupCommand:
        return openScreen<App_FuelTaxes>(frame);
    case kFuelTypeSetupCommand:
        return openScreen<App_FuelType>(frame);
    case kFuelPumpsSetupCommand:
        return openScreen<App_PumpsSetup>(frame);
    case kFuelTankSetupCommand:
        return openScreen<App_TanksSetup>(frame);
    case kAssetTypesSetupCommand:
        return openScreen<App_AssetTypes>(frame);
    case kPrinterSetupCommand:
        return openScreen<App_PrinterSetup>(frame);
    case kDepartmentsAndItemsSetupCommand:
        return openScreen<App_ItemInventory>(frame);
    default:
        return 0;
    }
}
