#pragma once

// The current inventory: for every active item that is not a package, the units it started with,
// those purchased, sold and returned since, and so the units on hand, worked out from the
// movements rather than read from the item's stored count.

#include "businessreports/Forward.h"
#include "framework/Forward.h"
#include "framework/Status.h"
#include "framework/vokString.h"

// The report, or a failure with the database's error and no report to show.
[[nodiscard]] Status computeCurrentInventoryReport(FixedReport& report);

void showCurrentInventoryReport(vokWindow* parent);
