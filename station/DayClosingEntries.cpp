/*
 * Checks typed texts in a fixed order, reporting the first problem found, and works out package
 * figures, all without touching a table or a window.
 */
#include "station/DayClosingEntries.h"

namespace {

constexpr double kSmallestPaidout = 0.05;

}

PaidoutProblem checkPaidout(const vokString& vendorNumber, const vokString& amount)
{
    if (vendorNumber.length() == 0)
        return PaidoutProblem::NoVendor;
    if (amount.toDouble() < kSmallestPaidout)
        return PaidoutProblem::NoAmount;
    return PaidoutProblem::None;
}

AdjustmentProblem checkPriceAdjustment(const vokString& itemNumber, const vokString& soldUnits,
    const vokString& unitsPerPackage)
{
    if (itemNumber.length() == 0)
        return AdjustmentProblem::NoItem;
    if (soldUnits.toInt() <= 0)
        return AdjustmentProblem::NoSoldUnits;
    if (unitsPerPackage.toInt() <= 0)
        return AdjustmentProblem::NoUnitsPerPackage;
    return AdjustmentProblem::None;
}

PackageAdjustment computePackageAdjustment(const vokString& soldUnits, const vokString& unitsPerPackage,
    const vokString& unitPrice, const vokString& packagePrice)
{
    PackageAdjustment adjustment;
    int perPackage = unitsPerPackage.toInt();
    // This keeps the division below from a zero divisor; the caller gets computed false and an
    // amount of 0.
    if (perPackage <= 0)
        return adjustment;
    int sold = soldUnits.toInt();
    adjustment.computed = true;
    adjustment.packages = sold / perPackage;
    int rest = sold % perPackage;
    double price = unitPrice.toDouble();
    // With 7 sold, 3 per package, a unit price of 2.00 and a package price of 5.00 there are 2
    // packages and a rest of 1: 10.00 + 2.00 - 14.00 = -2.00.
    adjustment.amount = packagePrice.toDouble() * adjustment.packages + price * rest - price * sold;
    return adjustment;
}
