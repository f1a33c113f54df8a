#pragma once

// What the departments and items setup writes: a new store item, the unit prices, quantities on
// hand and department amounts typed into its tree, and the deletion of a department or item,
// which keeps the row and sets isActive to "N".

#include "framework/vokString.h"
#include "station/StoreLines.h"

#include <vector>

class vokDatabase;

// The entries of a new item, as typed or chosen: the tax code and category are the chosen
// entries' values, empty when none is chosen.
struct NewStoreItem {
    vokString departmentNo;
    vokString sku;
    vokString name;
    vokString taxCode;
    vokString category;
    vokString unitPrice;
    vokString quantity;
};

enum class NewItemOutcome {
    Added,
    NoSku,
    NoName,
    NoUnitPrice,
    SkuInUse, // an active item has the SKU
    NoNumber, // the counter "IDENTITYITEMNO" gave no number
    NotWritten,
};

// Checks the entries in that order, draws the item's number and adds its inventory row with the
// texts as typed. The number is used up once drawn, also when the row is then not written.
NewItemOutcome addStoreItem(vokDatabase* database, const NewStoreItem& item, vokString& itemNumber);

// Writes the values of the tree's rows, once they passed checkStoreGridRows: every active
// inventory row that has an item row of its number takes the row's unit price with two decimals
// and its quantity as typed (an empty cell 0); every active department row that has a group row
// takes the row's amount with two decimals. A table without such rows has nothing to write. Both
// tables form one unit (see DocumentSave). False on failure, with the database's error.
bool writeStoreSetupValues(vokDatabase* database, const std::vector<StoreGridRow>& rows);

// Sets isActive to "N" on the active department or item of that number; true also when there
// is none. False on failure, with the database's error.
bool deactivateStoreSetupRow(vokDatabase* database, bool isDepartment, const vokString& key);

// An entry of the new item's choices: the text shown and the value chosen.
struct StoreSetupChoice {
    vokString text;
    vokString value;
};

// The active stock categories, their names trimmed, in the table's order; none when the table
// cannot be read.
void readStockCategoryChoices(vokDatabase* database, std::vector<StoreSetupChoice>& choices);

// The active tax codes whose number can be read, in the table's order; none when the table cannot
// be read.
void readTaxCodeChoices(vokDatabase* database, std::vector<StoreSetupChoice>& choices);
