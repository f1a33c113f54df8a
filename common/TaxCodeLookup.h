#pragma once

// The rate of a sales tax code (table taxcodes), as the item loaders and the sales screens use it.

#include "framework/vokString.h"

// The taxpercent of the active rows of that tax code added up, with the decimals of the stored
// rates and at least two: "7.50" for a code of 7.5 percent, "8.875" for one of 8.875, so that a
// tax is worked from the rate as the code holds it. "0.00" for an id that is not a whole number
// above 0 or has no active row; a rate that is no number counts as 0.
vokString lookupTaxCodeRate(vokString taxCodeId);
vokString getTaxCodeRate(vokString taxCodeId);
// The same, telling a code whose rows cannot be read: false then, with rate untouched.
[[nodiscard]] bool readTaxCodeRate(vokString taxCodeId, vokString& rate);
