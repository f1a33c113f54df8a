/*
 * Shows one day's sales report and rebuilds it when another day is picked. buildUI lays out the
 * window, shows today's report and only then starts listening to the calendar; from then on
 * selectionChanged passes the picked date to showReport. showReport opens the report, has each
 * section method add its part for that date, and closes it. The date travels as a YYYYMMDD text
 * and is turned into a period separately for each section, so the sections share nothing but the
 * grid.
 */
#include "businessreports/Shared_DailySalesReports.h"

#include "framework/DateHelpers.h"
#include "framework/vokTablePanel.h"

Shared_DailySalesReports::Shared_DailySalesReports()
    : SalesReportsDialog(u"LBL_Daily_Report")
{
}

Shared_DailySalesReports::~Shared_DailySalesReports() = default;

void Shared_DailySalesReports::buildUI(WindowEvent&)
{
    // The frame comes first; the pane then gets three columns and four rows: calendar, grid, a gap
    // of 10 and the buttons. Calendar and grid span all three columns, and the buttons sit in the
    // two fixed ones at the right.
    buildFrame();
    if (vokTablePanel* pane = getContentPane()) {
        pane->setInsets(20, 20, 20, 20);
        pane->addColumn(vokTablePanel::kFillSize);
        pane->addColumn(120);
        pane->addColumn(120);
        pane->addRow(110);
        pane->addRow(vokTablePanel::kFillSize);
        pane->addRow(10);
        pane->addRow(30);
        pane->add(&m_dateCalendar, 0, 0, 3, 1, 0);
        pane->add(&m_grid, 0, 1, 3, 1, 0);
        pane->add(&m_printButton, 1, 3, 1, 1, 0);
        pane->add(&m_doneButton, 2, 3, 1, 1, 0);
    }
    // The calendar starts at today as well.
    m_startDate = getTodayDate();
    // m_startDate is set only here, so getStartDate keeps giving the day on which the window was
    // built, whatever day is shown later.
    showReport(m_startDate);
    m_dateCalendar.setSelectionHandler(this);
}

void Shared_DailySalesReports::selectionChanged(SelectionEvent& event)
{
    // Events of other sources are ignored; the calendar's newText is used as the date without
    // conversion.
    if (event.sourceId == m_dateCalendar.getId())
        showReport(event.newText);
}

void Shared_DailySalesReports::showReport(vokString date)
{
    // beginReport turns painting off and endReport turns it on again, so no path may leave between
    // them. The calls in between fix the order of the sections.
    beginReport(dailySalesReportTitle(date));
    addSalesSection(date);
    addPurchasesSection(date);
    addReturnsSection(date);
    addLayawaysSection(date);
    addLayawayPaymentsSection(date);
    addGiftCertificatesSection(date);
    addPaymentsSection(date);
    addCreditsSection(date);
    addRefundsSection(date);
    endReport();
}

void Shared_DailySalesReports::addSalesSection(vokString date)
{
    addSection(computeSalesSection, dailySalesReportPeriod(date));
}

void Shared_DailySalesReports::addPurchasesSection(vokString date)
{
    addSection(computePurchasesSection, dailySalesReportPeriod(date));
}

void Shared_DailySalesReports::addReturnsSection(vokString date)
{
    addSection(computeReturnsSection, dailySalesReportPeriod(date));
}

void Shared_DailySalesReports::addLayawaysSection(vokString date)
{
    addSection(computeLayawaysSection, dailySalesReportPeriod(date));
}

void Shared_DailySalesReports::addLayawayPaymentsSection(vokString date)
{
    addSection(computeLayawayPaymentsSection, dailySalesReportPeriod(date));
}

void Shared_DailySalesReports::addGiftCertificatesSection(vokString date)
{
    addSection(computeGiftCertificatesSection, dailySalesReportPeriod(date));
}

void Shared_DailySalesReports::addPaymentsSection(vokString date)
{
    addSection(computePaymentsSection, dailySalesReportPeriod(date));
}

void Shared_DailySalesReports::addCreditsSection(vokString date)
{
    addSection(computeCreditsSection, dailySalesReportPeriod(date));
}

void Shared_DailySalesReports::addRefundsSection(vokString date)
{
    addSection(computeRefundsSection, dailySalesReportPeriod(date));
}
