/*
 * Shows report sections on one grid with Print and Done buttons. A report is built by calling
 * beginReport, then addSection once per section, then endReport; the sections appear in the order
 * of those calls, and m_lastError carries a failure from addSection to endReport.
 */
#include "businessreports/SalesReportsDialog.h"

#include "framework/MessageBoxes.h"
#include "framework/vokApplication.h"

namespace {

constexpr int kPrintCommand = 1;
constexpr int kDoneCommand = 2;

}

SalesReportsDialog::SalesReportsDialog(const char16_t* titleKey)
    : m_titleKey(titleKey)
{
    setDefaultButton(m_doneButton);
    setCancelButton(m_doneButton);
    setTitle(titleKey);
}

SalesReportsDialog::~SalesReportsDialog() = default;

void SalesReportsDialog::buildFrame()
{
    setSize(1000, 700);
    setTitle(m_titleKey);
    const vokString images = theApplication.getImagesDirectory();
    m_printButton.setText(u"LBL_Print");
    m_printButton.setCommandId(kPrintCommand);
    m_printButton.setActionHandler(this);
    m_doneButton.setText(u"LBL_Done");
    m_doneButton.setCommandId(kDoneCommand);
    m_doneButton.setActionHandler(this);
    m_printButton.setImage(images + vokString(u"\\button_print.gif"), 0);
    m_doneButton.setImage(images + vokString(u"\\button_close.gif"), 0);
}

void SalesReportsDialog::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kPrintCommand)
        m_grid.print();
    else if (event.sourceId == kDoneCommand)
        requestClose();
}

void SalesReportsDialog::beginReport(const vokString& title)
{
    m_lastError = vokString();
    // Painting stays off until endReport turns it on again, so each beginReport needs its
    // endReport.
    m_grid.setPaintEnabled(0);
    m_grid.removeAll();
    m_grid.setTitle(title);
}

void SalesReportsDialog::endReport()
{
    // Painting is restored before the error box opens, and also when sections failed.
    m_grid.setPaintEnabled(1);
    if (m_lastError.length() > 0)
        showErrorBox(this, m_lastError, u"Database Error");
}

void SalesReportsDialog::addSection(Compute compute, const SalesReportPeriod& period)
{
    SalesReportSection section;
    // A failed section is left out while later ones are still added; only the first error text is
    // kept, so endReport shows at most one box.
    if (Status status = compute(period, section))
        showSalesReportSection(m_grid, section);
    else if (m_lastError.length() == 0)
        m_lastError = status.text();
}
