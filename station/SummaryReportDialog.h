#pragma once

// The frame that the daily and the monthly summary dialogs share: a calendar over the report
// grid, with Print and Done below. Every showing rebuilds the grid for the calendar's selection,
// section by section; a section whose table could not be read is left out and the database's
// error is shown.

#include "framework/vokDialog.h"
#include "framework/vokSelectionHandler.h"
#include "reports/vokCollapsableGrid.h"
#include "station/SummaryReport.h"
#include "widgets/vokButton.h"

class SummaryReportDialog : public vokDialog, public vokSelectionHandler {
public:
    ~SummaryReportDialog() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void selectionChanged(SelectionEvent& event) override;

    void showReport();
    void printReport();

    void addFuelReconSection();
    void addItemsSection();
    void addDepartmentSection();
    void addSalesTaxSection();
    void addPaidoutsSection();
    void addAssetsSection();
    void addAccountSalesSection();

    vokCollapsableGrid& getGrid() { return m_grid; }
    vokButton& getPrintButton() { return m_printButton; }
    vokButton& getDoneButton() { return m_doneButton; }
    // The error of the last showing; empty when every section was read.
    const vokString& getLastError() const { return m_lastError; }

protected:
    SummaryReportDialog(const char16_t* titleKey, int calendarHeight);

    virtual SummaryPeriod getPeriod() = 0;
    virtual vokComponent& getCalendar() = 0;

private:
    using Compute = Status (*)(const SummaryPeriod&, SummarySection&);
    void addSection(Compute compute);

    vokCollapsableGrid m_grid;
    vokButton m_printButton;
    vokButton m_doneButton;
    const char16_t* m_titleKey;
    int m_calendarHeight;
    vokString m_lastError;
};
