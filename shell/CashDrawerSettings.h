#pragma once

// The cash drawer's settings as the setup keeps them: the first row of table cashdrawer, its port,
// port type and device string as texts.

#include "framework/vokString.h"

class vokDatabase;

struct CashDrawerSettings {
    vokString port;
    vokString portType;
    vokString deviceString;
};

// The first row; false, with the settings left empty, when there is none or it cannot be read.
[[nodiscard]] bool loadCashDrawerSettings(vokDatabase* database, CashDrawerSettings& settings);

// Overwrites the first row, or adds it when there is none; the device type is stored empty.
// False on failure.
[[nodiscard]] bool saveCashDrawerSettings(vokDatabase* database, const CashDrawerSettings& settings);
