#pragma once

// The station's pumps (table fuelpumps) as a setup list: Add and Modify change the grid through
// the pump editor, which takes no number another pump has; OK writes every change at once.

#include "station/StationSetupList.h"

class App_PumpsSetup : public StationSetupList {
public:
    App_PumpsSetup();
};
