#pragma once

// The address fields a typed zip code fills in.

#include "framework/Forward.h"
#include "widgets/Forward.h"

// Puts the city of the zip code in the field and selects its state, when the zip code file
// holds the code; leaves both as they are when it does not.
void fillCityAndState(const vokString& zip, vokTextField& city, vokComboBox& state);
