#pragma once

// The sums of one business date that the day panel shows in its seven groups, read from the
// day tables. Each function reads only the date's rows, in one pass, and fills a summary; it
// writes nothing. A table that cannot be read leaves its part of the summary empty. Item,
// department and vendor names are those of the first active record of each number in the
// application's database, each name table read once per summary.

#include "framework/Status.h"
#include "framework/vokString.h"

#include <cstdint>
#include <vector>

class vokDatabase;

// One row of a group: the entry's key as stored (an item, department, asset or vendor
// number; empty for the fuel rows), its kind ("ITEM" or "DEPARTMENT" in the store purchases,
// else empty), the text of the label column, and its sums. hasQuantity is false where the
// group leaves the quantity cell empty (department lines of the store sales, and the groups
// without a quantity column).
struct DaySummaryLine {
    vokString key;
    vokString kind;
    vokString label;
    double quantity { 0.0 };
    double amount { 0.0 };
    bool hasQuantity { false };
};

struct DaySummary {
    std::vector<DaySummaryLine> lines;
};

// "FUEL": the dollars of the four grades over the date's fuel_sales rows; "PROPANE": the
// dollars of its propane_sales rows. Each line is there when its table could be read.
void computeFuelSalesSummary(vokDatabase* database, const vokString& date, DaySummary& summary);

// The two sums of those lines, in millionths, for every figure of the day's fuel sales to add up
// alike; a failure with the database's error when the table cannot be read.
[[nodiscard]] Status sumFuelDollars(vokDatabase* database, const vokString& date, std::int64_t& dollars);
[[nodiscard]] Status sumPropaneDollars(vokDatabase* database, const vokString& date, std::int64_t& dollars);

// Regular, Plus, Super, Diesel and Propane: net gallons (quantity) and amounts of the date's
// fuel_purchases rows, all five lines whenever the table could be read.
void computeFuelPurchasesSummary(vokDatabase* database, const vokString& date, DaySummary& summary);

// One line per item of store_item_sales (quantity, and price times quantity), then one per
// department of store_department_sales (sales amount, no quantity).
void computeStoreSalesSummary(vokDatabase* database, const vokString& date, DaySummary& summary);

// One line per item or department of the date's store_purchases lines; an item and a
// department of the same number stay apart.
void computeStorePurchasesSummary(vokDatabase* database, const vokString& date, DaySummary& summary);

// One line per asset number; the label is the number as stored.
void computeAssetsSummary(vokDatabase* database, const vokString& date, DaySummary& summary);

// One line per vendor paid; the label is the supplier's name, else the vendor number.
void computePaidoutsSummary(vokDatabase* database, const vokString& date, DaySummary& summary);

// One line per item of price_adjustments with the sum of its adjustments.
void computePriceAdjustmentsSummary(vokDatabase* database, const vokString& date, DaySummary& summary);

// What selling soldUnits in packages of unitsPerPackage changes against selling every unit at
// the unit price: whole packages at the package price and the rest at the unit price, less all
// units at the unit price. 0 when a package holds less than one whole unit.
double computePriceAdjustment(const vokString& soldUnits, const vokString& unitsPerPackage,
    const vokString& unitPrice, const vokString& packagePrice);
