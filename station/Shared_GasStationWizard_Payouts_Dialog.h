#pragma once

// The paid-outs editor of one date in a dialog of its own.

#include "station/DayClosingDialog.h"
#include "station/Shared_GasStationWizard_Payouts.h"

class Shared_GasStationWizard_Payouts_Dialog : public DayClosingDialog {
public:
    Shared_GasStationWizard_Payouts_Dialog();
    ~Shared_GasStationWizard_Payouts_Dialog() override;

    void setDate(const vokString& date);

    Shared_GasStationWizard_Payouts& getPanel() { return m_panel; }

private:
    Shared_GasStationWizard_Payouts m_panel;
};
