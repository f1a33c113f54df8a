#pragma once

// The lines of the store's day and invoice grids: the active departments with their active
// items, the values typed into them, and the lines those values make. A department without
// items takes an amount; an item takes a whole quantity and a unit price.

#include "framework/vokString.h"

#include <vector>

struct FieldFailure;
class vokComponent;
class vokDatabase;
class vokGroupItemControl;

// One grid row as its cells read: the texts as they stand.
struct StoreGridRow {
    vokString key; // identitydeptno of a department, identityitemno of an item
    vokString label;
    bool isDepartment { false };
    bool hasItems { false };
    vokString quantity;
    vokString unitPrice;
    vokString amount;
};

// One line to write. A department line carries its amount; an item line its quantity, its unit
// price with two decimals and the amount computed from that stored price, so that every reader
// of the line finds the same money.
struct StoreLine {
    bool isDepartment { false };
    vokString key;
    int quantity { 0 };
    vokString unitPrice; // empty for a department
    vokString amount;
};

enum class StoreLineProblem {
    None,
    QuantityNotWhole, // a quantity that is not a whole number (3.7, 2x)
    UnitPriceMissing, // a quantity above 0 without a unit price above 0
    QuantityMissing, // a unit price above 0 without a quantity above 0
};

struct StoreLines {
    StoreLineProblem problem { StoreLineProblem::None };
    vokString problemLabel; // the label of the first row with a problem
    std::vector<StoreLine> lines; // in grid order; empty when there is a problem
};

// A line's values as stored, texts unchanged.
struct StoredStoreLine {
    bool isDepartment { false };
    vokString key;
    vokString quantity;
    vokString unitPrice;
    vokString amount;
};

// Whether the grid shows the stored stock figures: a department's amount, an item's unit price
// and quantity on hand.
enum class StoreGridValues {
    None,
    Stock,
};

// Adds a group row per active department and under it an item row per active item, in the
// order the database delivers them; an item whose department is not shown is left out. A table
// that cannot be read leaves its part out.
void fillStoreGrid(vokDatabase* database, vokGroupItemControl& grid, StoreGridValues values);

std::vector<StoreGridRow> readStoreGrid(vokGroupItemControl& grid);

// The typed texts of the rows in order: a department's amount and an item's unit price are
// money, an item's quantity a quantity. The first text that is neither fills the failure, which
// names the column and the row's label.
[[nodiscard]] bool checkStoreGridRows(const std::vector<StoreGridRow>& rows, FieldFailure& failure);

// The lines of the rows in order: departments with an amount above 0, items with a quantity
// above 0 and a unit price above 0; a row with neither is skipped. The first row with a
// problem stops the walk.
StoreLines computeStoreLines(const std::vector<StoreGridRow>& rows);

// The message of a problem and its caption.
void describeStoreLineProblem(const StoreLines& lines, vokString& text, vokString& caption);

// Shows the problem, when the lines have one, in an error box over the owner; true when shown.
bool showStoreLineProblem(vokComponent& owner, const StoreLines& lines);

// The grid's lines, once its texts passed checkStoreGridRows and the lines have no problem;
// else the first failure or problem is shown in an error box over the owner, and false.
[[nodiscard]] bool readStoreLines(vokComponent& owner, vokGroupItemControl& grid, StoreLines& lines);

// Shows stored lines in the grid: an item's quantity and unit price, a department's amount; a
// line whose row the grid does not have changes nothing.
void showStoredLines(vokGroupItemControl& grid, const std::vector<StoredStoreLine>& lines);

// A whole number of an item line: a quantity as the field takes it whose decimals are all 0
// ("3", "-2", "4.00"); an empty text is 0. False, with 0, for anything else.
bool readWholeQuantity(const vokString& text, int& quantity);
