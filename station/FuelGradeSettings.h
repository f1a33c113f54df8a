#pragma once

// The station's fuel-grade settings, the one row of table fueltypes of the current location:
// the starting inventories of the five products, whether Plus is blended from Regular and
// Super, and the two blend ratios in percent. Every value is the text that was typed.

#include "framework/vokString.h"

class vokDatabase;

struct FuelGradeSettings {
    vokString regularStartingInventory;
    vokString plusStartingInventory;
    vokString superStartingInventory;
    vokString dieselStartingInventory;
    vokString propaneStartingInventory;
    int plusIsBlended { 0 };
    vokString plusLowGradePercent; // percent of a Plus gallon drawn from Regular
    vokString plusHighGradePercent; // percent drawn from Super
};

// The first row; false, with the settings left empty, when there is none or it cannot be read.
bool loadFuelGradeSettings(vokDatabase* database, FuelGradeSettings& settings);

// Overwrites the first row, or adds it when there is none. False on failure.
bool saveFuelGradeSettings(vokDatabase* database, const FuelGradeSettings& settings);

// The blend ratios of a blended Plus must total exactly 100; an unblended Plus has no check.
bool blendRatiosAreValid(const FuelGradeSettings& settings);
