#pragma once

// The station's fuel taxes (table fuel_tax) as a setup list: Add and Modify change the grid
// through the tax editor; OK writes every change at once.

#include "station/StationSetupList.h"

class App_FuelTaxes : public StationSetupList {
public:
    App_FuelTaxes();
};
