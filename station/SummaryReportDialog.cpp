/*
 * Builds the window of the summary dialogs and handles its events: Print goes to the grid, Done
 * closes the window, and a new calendar selection fills the grid again. Each add method hands one
 * compute function to addSection, which turns the derived class's period into a plain section and
 * puts it on the grid. The steps of one showing share m_lastError: showReport clears it,
 * addSection records into it, and showReport reads it at the end.
 */
#include "station/SummaryReportDialog.h"

#include "framework/MessageBoxes.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"

namespace {

constexpr int kPrintCommand = 1;
constexpr int kDoneCommand = 2;

}

SummaryReportDialog::SummaryReportDialog(const char16_t* titleKey, int calendarHeight)
    : m_titleKey(titleKey)
    , m_calendarHeight(calendarHeight)
{
    setTitle(titleKey);
}

SummaryReportDialog::~SummaryReportDialog() = default;

void SummaryReportDialog::buildUI(WindowEvent&)
{
    setSize(1024, 738);
    setTitle(m_titleKey);
    const vokString images = theApplication.getImagesDirectory();
    m_printButton.setText(u"LBL_Print");
    m_printButton.setCommandId(kPrintCommand);
    m_printButton.setImage(images + vokString(u"\\button_print.gif"), 0);
    m_printButton.setActionHandler(this);
    m_doneButton.setText(u"LBL_Done");
    m_doneButton.setCommandId(kDoneCommand);
    m_doneButton.setImage(images + vokString(u"\\button_close.gif"), 0);
    m_doneButton.setActionHandler(this);

    vokTablePanel* pane = getContentPane();
    if (pane) {
        pane->setInsets(20, 20, 20, 20);
        pane->addColumn(vokTablePanel::kFillSize);
        pane->addColumn(100);
        pane->addColumn(100);
        // Rows 0, 2 and 4 hold the calendar, the grid and the buttons; rows 1 and 3 are gaps of 5.
        // The filling first column pushes the two buttons to the right.
        pane->addRow(m_calendarHeight);
        pane->addRow(5);
        pane->addRow(vokTablePanel::kFillSize);
        pane->addRow(5);
        pane->addRow(30);
        pane->add(&getCalendar(), 0, 0, 3, 1, 0);
        pane->add(&m_grid, 0, 2, 3, 1, 0);
        pane->add(&m_printButton, 1, 4, 1, 1, 0);
        pane->add(&m_doneButton, 2, 4, 1, 1, 0);
    }
    getCalendar().setSelectionHandler(this);
    showReport();
}

void SummaryReportDialog::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kPrintCommand)
        printReport();
    else if (event.sourceId == kDoneCommand)
        closeWindow();
}

void SummaryReportDialog::selectionChanged(SelectionEvent& event)
{
    if (event.sourceId == getCalendar().getId())
        showReport();
}

void SummaryReportDialog::showReport()
{
    SummaryPeriod period = getPeriod();
    m_lastError = vokString();
    // Painting stays off while the grid is emptied and refilled, so no half-built report is drawn.
    // It must be on again before the error box comes up over the grid.
    m_grid.setPaintEnabled(0);
    m_grid.removeAll();
    m_grid.setTitle(period.daily ? vokString(u"Daily Summary Report for ") + period.first : vokString(u"MONTH REPORT"));
    addFuelReconSection();
    addItemsSection();
    addDepartmentSection();
    addSalesTaxSection();
    addPaidoutsSection();
    addAssetsSection();
    addAccountSalesSection();
    m_grid.setPaintEnabled(1);
    if (m_lastError.length() > 0)
        showErrorBox(this, m_lastError, u"Database Error");
}

void SummaryReportDialog::printReport()
{
    m_grid.print();
}

void SummaryReportDialog::addSection(Compute compute)
{
    SummarySection section;
    // A Status tests true on success. Only the first failure keeps its text: if items and assets
    // both fail, the box shows the items error and the other five sections still appear.
    if (Status status = compute(getPeriod(), section))
        showSummarySection(m_grid, section);
    else if (m_lastError.length() == 0)
        m_lastError = status.text();
}

void SummaryReportDialog::addFuelReconSection()
{
    addSection(computeFuelReconSection);
}

void SummaryReportDialog::addItemsSection()
{
    addSection(computeItemsSection);
}

void SummaryReportDialog::addDepartmentSection()
{
    addSection(computeDepartmentSection);
}

void SummaryReportDialog::addSalesTaxSection()
{
    addSection(computeSalesTaxSection);
}

void SummaryReportDialog::addPaidoutsSection()
{
    addSection(computePaidoutsSection);
}

void SummaryReportDialog::addAssetsSection()
{
    addSection(computeAssetsSection);
}

void SummaryReportDialog::addAccountSalesSection()
{
    addSection(computeAccountSalesSection);
}
