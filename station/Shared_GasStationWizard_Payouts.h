#pragma once

// The paid-outs of one date (table paidouts): money taken from the register to pay a vendor.
// A vendor, a description and an amount are added as one row at once; Delete Payment removes
// the selected row.

#include "station/DayGroupEditor.h"

class Shared_GasStationWizard_Payouts : public DayGroupEditor {
public:
    // The figure fields.
    static constexpr int kDescription = 0;
    static constexpr int kAmount = 1;

    Shared_GasStationWizard_Payouts();
    ~Shared_GasStationWizard_Payouts() override;

    vokLookupField& getVendorField() { return getChoiceField(); }
    vokTextField& getDescriptionField() { return getField(kDescription); }
    vokTextField& getAmountField() { return getField(kAmount); }
};
