#pragma once

// The modal preview of one master-detail report above a "Print" button that prints it on the
// report printer of the printers file, or through the print dialog when none is chosen.

#include "framework/vokDialog.h"
#include "reports/vokMasterDetailReport.h"
#include "widgets/vokButton.h"

class vokMasterDetailReportDialog : public vokDialog {
public:
    vokMasterDetailReportDialog();
    ~vokMasterDetailReportDialog() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    void addColumn(vokString fieldName, vokString title, int width, int alignment);
    void addHeaderLine(vokString face, int size, vokString leftText, vokString rightText, vokColor leftColor,
        vokColor rightColor);
    void addTotalLine(vokString face, int size, vokString leftText, vokString rightText, vokColor leftColor,
        vokColor rightColor);
    void setGrid(vokTable* grid);
    void setRecordset(vokDatabase* database, int recordsetId);
    void setReportTitle(vokString text);

    vokMasterDetailReport& getReport() { return m_report; }
    vokButton& getPrintButton() { return m_printButton; }

private:
    vokMasterDetailReport m_report;
    vokButton m_printButton;
};
