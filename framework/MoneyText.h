#pragma once

// The one text of an amount of money on every screen and printout.

#include "framework/vokString.h"

// Two decimals with a minus sign for negatives; an amount that rounds to zero is "0.00", never
// "-0.00", and one that is no finite number shows as "0.00".
vokString moneyText(double amount);
// The same text made in the one given, in the memory it holds already.
vokString& setMoneyText(vokString& text, double amount);
