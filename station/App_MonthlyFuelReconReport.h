#pragma once

// The monthly reconciliation of one fuel grade, day by day: the grade is picked in the dialog,
// the month in a month picker that Show Report opens; the table prints.

#include "framework/vokDialog.h"
#include "reports/vokTable.h"
#include "station/FuelReconReports.h"
#include "widgets/vokButton.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokLabel.h"

class App_MonthlyFuelReconReport : public vokDialog {
public:
    App_MonthlyFuelReconReport();
    ~App_MonthlyFuelReconReport() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    void showReport();
    void printReport();
    // Fills the table with a computed month.
    void showMonth(const MonthlyFuelRecon& month);

    vokTable& getTable() { return m_table; }
    vokComboBox& getGradeBox() { return m_gradeBox; }

private:
    vokTable m_table;
    vokLabel m_gradeLabel;
    vokComboBox m_gradeBox;
    vokButton m_showButton;
    vokButton m_printButton;
    vokButton m_doneButton;
};
