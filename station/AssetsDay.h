#pragma once

// The station's asset types (table assettypes) and one business day's asset amounts (table
// assets, one row per asset type and date). Amounts are the texts entered.

#include "framework/vokString.h"

#include <vector>

class vokDatabase;

struct AssetType {
    vokString number; // identityassetno
    vokString name; // assettype
};

struct AssetAmount {
    vokString assetNumber; // identityassetno
    vokString amount;
};

// Every asset type of the current location, in the order the database delivers them; false
// when the table cannot be read.
bool readAssetTypes(vokDatabase* database, std::vector<AssetType>& types);

// The date's stored rows, in the order the database delivers them; empty when the table
// cannot be read.
void readAssetsDay(vokDatabase* database, const vokString& date, std::vector<AssetAmount>& amounts);

// Writes one row per amount: the date's rows are reused in the order the database delivers
// them, rows added or the surplus removed. False on failure, with the database's error; a day
// without amounts cannot be written.
bool writeAssetsDay(vokDatabase* database, const vokString& date, const std::vector<AssetAmount>& amounts);
