#pragma once

// The grade prices editor of one date in a dialog of its own.

#include "station/DayClosingDialog.h"
#include "station/Shared_GasStationWizard_GradePrices.h"

class Shared_GasStationWizard_GradePrices_Dialog : public DayClosingDialog {
public:
    Shared_GasStationWizard_GradePrices_Dialog();
    ~Shared_GasStationWizard_GradePrices_Dialog() override;

    void setDate(const vokString& date);

    Shared_GasStationWizard_GradePrices& getPanel() { return m_panel; }

private:
    Shared_GasStationWizard_GradePrices m_panel;
};
