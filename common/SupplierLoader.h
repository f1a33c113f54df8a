#pragma once

// Reading a vendor (table suppliers).

#include "framework/vokString.h"

class SUPPLIERINFO;

// 1 when the active supplier of that number was loaded, every field of the record included,
// else 0 with the record untouched.
int loadSupplier(vokString number, SUPPLIERINFO& record);
