/*
 * Gives the summary dialog its title and turns the month picked in the calendar into the period
 * the report covers.
 */
#include "station/App_MonthlySummaryReport.h"

App_MonthlySummaryReport::App_MonthlySummaryReport()
    : SummaryReportDialog(u"LBL_Monthly_Summary_Report", 150)
{
}

App_MonthlySummaryReport::~App_MonthlySummaryReport() = default;

SummaryPeriod App_MonthlySummaryReport::getPeriod()
{
    vokString text;
    int year = 0;
    int month = 0;
    m_calendar.getSelectedMonth(text, year, month);
    return monthlySummaryPeriod(year, month);
}
