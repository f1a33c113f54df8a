#pragma once

// The reconciliation of all four fuel grades over a range of dates: one column per grade, one
// row per figure; Show Report computes it for the two calendars' dates and the table prints.

#include "framework/vokDialog.h"
#include "reports/vokTable.h"
#include "station/FuelReconReports.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokVerticalCalendar.h"

class App_MultiGradeFuelReconReport : public vokDialog {
public:
    App_MultiGradeFuelReconReport();
    ~App_MultiGradeFuelReconReport() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    void computeReport();
    void printReport();
    // Writes computed figures into the grade cells of the labelled rows.
    void showFigures(const MultiGradeFuelRecon& figures);

    vokTable& getTable() { return m_table; }
    vokVerticalCalendar& getStartCalendar() { return m_startCalendar; }
    vokVerticalCalendar& getEndCalendar() { return m_endCalendar; }

private:
    vokTable m_table;
    vokLabel m_startLabel;
    vokLabel m_endLabel;
    vokVerticalCalendar m_startCalendar;
    vokVerticalCalendar m_endCalendar;
    vokButton m_showButton;
    vokButton m_printButton;
    vokButton m_doneButton;
};
