#pragma once

#include "framework/vokString.h"

// One saved printer assignment: which printer serves the reports (type 10) or the station
// (type 11).
class vokPrinterRecord {
public:
    vokString name;
    int active { 0 };
    int receipt { 0 };
    int type { 0 };
    vokString port;
};
