#pragma once

// What the inventory screens need from the layer above, and what they serve the layers below.
// Start-up installs both; a screen whose service is missing shows the control that needs it
// disabled (or without its plus button) rather than as one that does nothing.

#include "framework/vokString.h"

#include <functional>

class vokWindow;

// The sales tax codes setup, run over the parent; it answers the tax code selected in it when it
// closed, empty when none.
using TaxCodeSetupRunner = std::function<vokString(vokWindow& parent)>;
void setTaxCodeSetupRunner(TaxCodeSetupRunner runner);
const TaxCodeSetupRunner& taxCodeSetupRunner();

// Gives the item entry dialog of common/ its Add New Product: the products setup.
void installInventoryServices();
