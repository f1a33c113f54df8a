#pragma once

// The station's asset types (table assettypes) as a setup list: Add asks for a name and numbers
// the type from the counter "IDENTITYASSETNO"; Modify renames the current type. Each change is
// written at once.

#include "station/StationSetupList.h"

class App_AssetTypes : public StationSetupList {
public:
    App_AssetTypes();
};
