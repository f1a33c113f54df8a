/*
 * Shows the sales report of the month selected on a year/month calendar. The calendar itself holds
 * the state: the title and each section ask it for the month through selectedMonth instead of
 * being handed a date. showReport opens the report, the section methods each pass their compute
 * function to addMonthSection, and that one turns the month into a period and adds the section.
 * buildUI shows the first report before it starts listening to the calendar.
 */
#include "businessreports/Shared_MonthlySalesReports.h"

#include "framework/vokTablePanel.h"

namespace {

vokString selectedMonth(vokYearMonthCalendar& calendar)
{
    vokString text;
    int year = 0;
    int month = 0;
    // The call fills three outputs; just the text is used here, and it is the form that the title
    // and the period are made from.
    calendar.getSelectedMonth(text, year, month);
    return text;
}

}

Shared_MonthlySalesReports::Shared_MonthlySalesReports()
    : SalesReportsDialog(u"LBL_Monthly_Report")
{
}

Shared_MonthlySalesReports::~Shared_MonthlySalesReports() = default;

void Shared_MonthlySalesReports::buildUI(WindowEvent&)
{
    buildFrame();
    if (vokTablePanel* pane = getContentPane()) {
        pane->setInsets(20, 20, 20, 20);
        // Six columns: the calendar, a gap of 5, then four columns that the grid spans. Print and
        // Done stand under the grid in columns 3 and 5, with column 4 as the gap between them.
        pane->addColumn(150);
        pane->addColumn(5);
        pane->addColumn(vokTablePanel::kFillSize);
        pane->addColumn(100);
        pane->addColumn(5);
        pane->addColumn(100);
        pane->addRow(vokTablePanel::kFillSize);
        pane->addRow(10);
        pane->addRow(30);
        pane->add(&m_monthCalendar, 0, 0, 1, 1, 0);
        pane->add(&m_grid, 2, 0, 4, 1, 0);
        pane->add(&m_printButton, 3, 2, 1, 1, 0);
        pane->add(&m_doneButton, 5, 2, 1, 1, 0);
    }
    showReport();
    m_monthCalendar.setSelectionHandler(this);
}

void Shared_MonthlySalesReports::selectionChanged(SelectionEvent& event)
{
    if (event.sourceId == m_monthCalendar.getId())
        showReport();
}

void Shared_MonthlySalesReports::showReport()
{
    // The month is read again for the title and for each section, so the calendar's selection must
    // not change before endReport, or the sections would not match the title.
    beginReport(monthlySalesReportTitle(selectedMonth(m_monthCalendar)));
    addSalesSection();
    addPurchasesSection();
    addReturnsSection();
    addLayawaysSection();
    addLayawayPaymentsSection();
    addGiftCertificatesSection();
    addPaymentsSection();
    addCreditsSection();
    addRefundsSection();
    endReport();
}

int Shared_MonthlySalesReports::getMonthRange(vokString& first, vokString& last)
{
    // A local period takes the result first, which keeps first and last untouched on failure. The
    // last day is 31 in short months too: 202402 gives 20240201 and 20240231, a bound for
    // comparing dates rather than a real day.
    SalesReportPeriod period;
    if (!monthlySalesReportPeriod(selectedMonth(m_monthCalendar), period))
        return 0;
    first = period.first;
    last = period.last;
    return 1;
}

void Shared_MonthlySalesReports::addMonthSection(Compute compute)
{
    SalesReportPeriod period;
    // Without a usable month no section is added, which leaves the grid with just its title.
    if (getMonthRange(period.first, period.last) != 1)
        return;
    // getMonthRange hands back the two dates alone, so the mark for a monthly period has to be set
    // here before the compute function gets it.
    period.daily = 0;
    addSection(compute, period);
}

void Shared_MonthlySalesReports::addSalesSection()
{
    addMonthSection(computeSalesSection);
}

void Shared_MonthlySalesReports::addPurchasesSection()
{
    addMonthSection(computePurchasesSection);
}

void Shared_MonthlySalesReports::addReturnsSection()
{
    addMonthSection(computeReturnsSection);
}

void Shared_MonthlySalesReports::addLayawaysSection()
{
    addMonthSection(computeLayawaysSection);
}

void Shared_MonthlySalesReports::addLayawayPaymentsSection()
{
    addMonthSection(computeLayawayPaymentsSection);
}

void Shared_MonthlySalesReports::addGiftCertificatesSection()
{
    addMonthSection(computeGiftCertificatesSection);
}

void Shared_MonthlySalesReports::addPaymentsSection()
{
    addMonthSection(computePaymentsSection);
}

void Shared_MonthlySalesReports::addCreditsSection()
{
    addMonthSection(computeCreditsSection);
}

void Shared_MonthlySalesReports::addRefundsSection()
{
    addMonthSection(computeRefundsSection);
}
