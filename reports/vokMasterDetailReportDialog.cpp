#include "reports/vokMasterDetailReportDialog.h"

#include "framework/vokApplication.h"
#include "framework/vokLanguageDictionary.h"
#include "framework/vokPrinter.h"
#include "framework/vokPrinterRecord.h"
#include "framework/vokTablePanel.h"

namespace {

constexpr int kPrintCommand = 1;

}

vokMasterDetailReportDialog::vokMasterDetailReportDialog() = default;

vokMasterDetailReportDialog::~vokMasterDetailReportDialog() = default;

void vokMasterDetailReportDialog::buildUI(WindowEvent&)
{
    setMaximized();
    setTitle(translate(vokString(u"LBL_Report_Preview")));
    m_printButton.setText(u"Print");
    m_printButton.setCommandId(kPrintCommand);
    m_printButton.setActionHandler(this);
    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    pane->addColumn(vokTablePanel::kFillSize);
    pane->addColumn(120);
    pane->addRow(vokTablePanel::kFillSize);
    pane->addRow(10);
    pane->addRow(25);
    pane->add(&m_report, 0, 0, 2, 1, 0);
    pane->add(&m_printButton, 1, 2, 1, 1, 0);
}

void vokMasterDetailReportDialog::actionPerformed(ActionEvent& event)
{
    if (event.secondId != m_printButton.getId())
        return;
    vokPrinterRecord record;
    vokApplication::getReportPrinter(record);
    vokPrinter printer;
    if (printer.open(record.name))
        m_report.print(&printer);
}

void vokMasterDetailReportDialog::addColumn(vokString fieldName, vokString title, int width, int alignment)
{
    m_report.addColumn(fieldName, title, width, alignment);
}

void vokMasterDetailReportDialog::addHeaderLine(
    vokString face, int size, vokString leftText, vokString rightText, vokColor leftColor, vokColor rightColor)
{
    m_report.addHeaderLine(face, size, leftText, rightText, leftColor, rightColor);
}

void vokMasterDetailReportDialog::addTotalLine(
    vokString face, int size, vokString leftText, vokString rightText, vokColor leftColor, vokColor rightColor)
{
    m_report.addTotalLine(face, size, leftText, rightText, leftColor, rightColor);
}

void vokMasterDetailReportDialog::setGrid(vokTable* grid)
{
    m_report.setGrid(grid);
}

void vokMasterDetailReportDialog::setRecordset(vokDatabase* database, int recordsetId)
{
    m_report.setRecordset(database, recordsetId);
}

void vokMasterDetailReportDialog::setReportTitle(vokString text)
{
    m_report.setTitle(text);
}
