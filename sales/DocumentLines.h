#pragma once

// The arithmetic of one line of a sales document (invoice, layaway, return). Nothing rounds here:
// amounts are rounded once, when they become text with two decimals.

#include "framework/vokString.h"

// The stored-line rule. discount holds the stored discount amount on entry; a positive percent
// on a positive gross replaces it. The tax is taken on the gross before the discount.
void computeLineAmounts(double quantity, double unitPrice, double taxRate, double discountPercent, double& discount,
    double& tax, double& total);

// The on-screen row rule's inputs: the row's cells as typed.
struct RowCells {
    vokString quantity;
    vokString unitPrice;
    vokString taxRate;
    vokString discountPercent;
    vokString discountAmount;
};

// What the row rule gives one row. The screen writes discountPercentText back when
// percentDerived, and the three amounts with two decimals; it adds the unrounded values to its sums.
struct RowAmounts {
    double gross { 0.0 };
    double discount { 0.0 };
    double tax { 0.0 };
    double total { 0.0 };
    bool percentDerived { false };
    vokString discountPercentText;
};

// The on-screen row rule: a discount amount without a percent on a positive gross becomes a
// percent with two decimals, and the discount is always the percent of the gross (a typed amount
// without a percent is dropped otherwise).
RowAmounts rowRecalculation(const RowCells& row);

// The row rule as the screens total it: a row whose figures are no finite numbers (a damaged
// stored line) counts as nothing and keeps its percent text, so it cannot spoil the sums.
RowAmounts screenRowAmounts(const RowCells& row);
