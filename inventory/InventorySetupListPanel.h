#pragma once

// The setup lists of this folder are common's lists over the active rows of one table.

#include "common/TableSetupListPanel.h"

using InventorySetupListPanel = TableSetupListPanel;
