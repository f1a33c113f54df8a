/*
 * Shows the price adjustments panel in a dialog of 723 by 623; setDate passes the date on for the
 * panel to load.
 */
#include "station/Shared_GasStationWizard_Adjustments_Dialog.h"

Shared_GasStationWizard_Adjustments_Dialog::Shared_GasStationWizard_Adjustments_Dialog()
    : DayClosingDialog(u"Price Adjustments", m_panel, 723, 623)
{
}

Shared_GasStationWizard_Adjustments_Dialog::~Shared_GasStationWizard_Adjustments_Dialog() = default;

void Shared_GasStationWizard_Adjustments_Dialog::setDate(const vokString& date)
{
    m_panel.loadDay(date);
}
