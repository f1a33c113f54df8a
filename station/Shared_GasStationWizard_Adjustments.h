#pragma once

// The price adjustments of one date (table price_adjustments): store items that the register
// rang up one unit at a time at the unit price but that were sold by the package. An item, the
// units sold, the unit price, the units per package and the package price are added as one row
// at once; while they are typed the form shows the package count and the adjustment amount
// (see computePackageAdjustment). Delete Item removes the selected row.

#include "station/DayGroupEditor.h"

class Shared_GasStationWizard_Adjustments : public DayGroupEditor {
public:
    // The figure fields.
    static constexpr int kSoldUnits = 0;
    static constexpr int kUnitsPerPackage = 1;
    static constexpr int kPackageCount = 2;
    static constexpr int kUnitPrice = 3;
    static constexpr int kPackagePrice = 4;
    static constexpr int kAdjustmentAmount = 5;

    Shared_GasStationWizard_Adjustments();
    ~Shared_GasStationWizard_Adjustments() override;

    vokLookupField& getItemField() { return getChoiceField(); }
    vokTextField& getSoldUnitsField() { return getField(kSoldUnits); }
    vokTextField& getUnitPriceField() { return getField(kUnitPrice); }
    vokTextField& getUnitsPerPackageField() { return getField(kUnitsPerPackage); }
    vokTextField& getPackagePriceField() { return getField(kPackagePrice); }
    vokTextField& getPackageCountField() { return getField(kPackageCount); }
    vokTextField& getAdjustmentAmountField() { return getField(kAdjustmentAmount); }
};
