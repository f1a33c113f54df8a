#pragma once

// The price adjustments editor of one date in a dialog of its own.

#include "station/DayClosingDialog.h"
#include "station/Shared_GasStationWizard_Adjustments.h"

class Shared_GasStationWizard_Adjustments_Dialog : public DayClosingDialog {
public:
    Shared_GasStationWizard_Adjustments_Dialog();
    ~Shared_GasStationWizard_Adjustments_Dialog() override;

    void setDate(const vokString& date);

    Shared_GasStationWizard_Adjustments& getPanel() { return m_panel; }

private:
    Shared_GasStationWizard_Adjustments m_panel;
};
