#pragma once

// The station's tanks (table fueltanks) as a setup list: Add and Modify change the grid through
// the tank editor, a new tank taking its number from the counter "IDENTITYTANKNO"; OK writes
// every change at once.

#include "station/StationSetupList.h"

class App_TanksSetup : public StationSetupList {
public:
    App_TanksSetup();
};
