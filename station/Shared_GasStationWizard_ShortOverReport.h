#pragma once

// The short/over panel of one business day: what the station should have and what it actually
// has, side by side, with the three figures under them. It only reads; its host recomputes it
// each time it is shown.

#include "framework/vokActionHandler.h"
#include "framework/vokTablePanel.h"
#include "reports/vokTable.h"
#include "station/ShortOver.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class Shared_GasStationWizard_ShortOverReport : public vokTablePanel, public vokActionHandler {
public:
    Shared_GasStationWizard_ShortOverReport();
    ~Shared_GasStationWizard_ShortOverReport() override;

    void actionPerformed(ActionEvent& event) override;

    void computeShortOver(vokString date);
    void clear();

    // Shows computed figures.
    void showResult(const ShortOverResult& result);

    vokTable& getShouldHaveList() { return m_shouldHaveList; }
    vokTable& getActuallyHaveList() { return m_actuallyHaveList; }
    vokTextField& getShouldHaveField() { return m_shouldHaveField; }
    vokTextField& getHaveField() { return m_haveField; }
    vokTextField& getShortOverField() { return m_shortOverField; }
    const vokString& getDate() const { return m_date; }

private:
    vokTable m_shouldHaveList;
    vokTable m_actuallyHaveList;
    vokLabel m_haveLabel;
    vokLabel m_shouldHaveLabel;
    vokLabel m_shortOverLabel;
    vokString m_date;
    vokLabel m_titleLabel;
    vokLabel m_dateLabel;
    vokTextField m_shouldHaveField;
    vokTextField m_haveField;
    vokTextField m_shortOverField;
};
