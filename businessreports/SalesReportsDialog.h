#pragma once

// The frame that the daily and the monthly sales report dialogs share: the report grid, Print and
// Done. A showing rebuilds the grid section by section; a section whose table could not be read
// is left out and the database's error is shown once the grid is filled.

#include "businessreports/SalesReportSections.h"
#include "framework/vokDialog.h"
#include "framework/vokSelectionHandler.h"
#include "reports/vokCollapsableGrid.h"
#include "widgets/vokButton.h"

class SalesReportsDialog : public vokDialog, public vokSelectionHandler {
public:
    ~SalesReportsDialog() override;

    void actionPerformed(ActionEvent& event) override;

    vokCollapsableGrid& getGrid() { return m_grid; }
    vokButton& getPrintButton() { return m_printButton; }
    vokButton& getDoneButton() { return m_doneButton; }
    // The error of the last showing; empty when every section was read.
    const vokString& getLastError() const { return m_lastError; }

protected:
    using Compute = Status (*)(const SalesReportPeriod&, SalesReportSection&);

    explicit SalesReportsDialog(const char16_t* titleKey);

    // Size, title and the two buttons; the subclass lays out the content pane.
    void buildFrame();
    // Clears the grid under its title with painting off, and paints it once filled.
    void beginReport(const vokString& title);
    void endReport();
    void addSection(Compute compute, const SalesReportPeriod& period);

    vokCollapsableGrid m_grid;
    vokButton m_printButton;
    vokButton m_doneButton;

private:
    const char16_t* m_titleKey;
    vokString m_lastError;
};
