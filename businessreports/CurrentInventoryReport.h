#pragma once

// The current inventory: for every active item that is not a package, the units it started with,
// those purchased, sold and returned since, and so the units on hand, worked out from the
// movements rather than read from the item's stored count.

#include "businessreports/Forward.h"
#include "framework/Forward.h"
#include "framework/vokString.h"

// 1 with the report, or 0 with the database's error and no report to show.
int computeCurrentInventoryReport(FixedReport& report, vokString& error);

void showCurrentInventoryReport(vokWindow* parent);
