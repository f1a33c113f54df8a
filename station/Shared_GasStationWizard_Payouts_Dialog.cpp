/*
 * Shows the paid-outs panel in a dialog of 775 by 596; setDate passes the date on for the panel to
 * load.
 */
#include "station/Shared_GasStationWizard_Payouts_Dialog.h"

Shared_GasStationWizard_Payouts_Dialog::Shared_GasStationWizard_Payouts_Dialog()
    : DayClosingDialog(u"Paidouts", m_panel, 775, 596)
{
}

Shared_GasStationWizard_Payouts_Dialog::~Shared_GasStationWizard_Payouts_Dialog() = default;

void Shared_GasStationWizard_Payouts_Dialog::setDate(const vokString& date)
{
    m_panel.loadDay(date);
}
