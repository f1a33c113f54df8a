#pragma once

// What the paid-outs and price adjustments editors check before they add a row, and the
// package figures that the price adjustments editor shows while a sale is typed.

#include "framework/vokString.h"

// A paid-out needs a vendor and an amount of at least 0.05 (the amount's value as the C library
// reads it: "12abc" is 12, a text that is not a number 0).
enum class PaidoutProblem {
    None,
    NoVendor,
    NoAmount,
};
PaidoutProblem checkPaidout(const vokString& vendorNumber, const vokString& amount);

// A price adjustment needs an item, at least one unit sold and at least one unit per package,
// the two counts read as whole numbers (2.5 is 2, 0.5 is 0). Every reader divides by the units
// per package, so a row without a positive one is not taken.
enum class AdjustmentProblem {
    None,
    NoItem,
    NoSoldUnits,
    NoUnitsPerPackage,
};
AdjustmentProblem checkPriceAdjustment(const vokString& itemNumber, const vokString& soldUnits,
    const vokString& unitsPerPackage);

// The sale in whole packages: packages = sold units / units per package (whole numbers, the
// rest sold at the unit price), and the amount by which selling them so differs from selling
// every unit at the unit price (negative when the packages sell for less). Nothing is computed
// when the units per package are not a positive whole number.
struct PackageAdjustment {
    bool computed { false };
    int packages { 0 };
    double amount { 0.0 };
};
PackageAdjustment computePackageAdjustment(const vokString& soldUnits, const vokString& unitsPerPackage,
    const vokString& unitPrice, const vokString& packagePrice);
