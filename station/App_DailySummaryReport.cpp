/*
 * Supplies the base report dialog with its calendar and turns the day selected there into the
 * period to report.
 */
#include "station/App_DailySummaryReport.h"

App_DailySummaryReport::App_DailySummaryReport()
    : SummaryReportDialog(u"LBL_Daily_Summary_Report", 130)
{
}

App_DailySummaryReport::~App_DailySummaryReport() = default;

SummaryPeriod App_DailySummaryReport::getPeriod()
{
    vokString day;
    m_calendar.getSelectedDate(day);
    return dailySummaryPeriod(day);
}
