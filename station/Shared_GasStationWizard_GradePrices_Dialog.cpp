/*
 * Shows the fuel prices panel in a dialog of 900 by 700; setDate passes the date on for the panel
 * to load.
 */
#include "station/Shared_GasStationWizard_GradePrices_Dialog.h"

Shared_GasStationWizard_GradePrices_Dialog::Shared_GasStationWizard_GradePrices_Dialog()
    : DayClosingDialog(u"Grade Prices", m_panel, 900, 700)
{
}

Shared_GasStationWizard_GradePrices_Dialog::~Shared_GasStationWizard_GradePrices_Dialog() = default;

void Shared_GasStationWizard_GradePrices_Dialog::setDate(const vokString& date)
{
    m_panel.loadDay(date);
}
