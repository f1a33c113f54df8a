#pragma once

// The monthly summary report: the station's business of the calendar month picked in a month
// calendar, from its first to its last day.

#include "station/SummaryReportDialog.h"
#include "widgets/vokYearMonthCalendar.h"

class App_MonthlySummaryReport : public SummaryReportDialog {
public:
    App_MonthlySummaryReport();
    ~App_MonthlySummaryReport() override;

    vokYearMonthCalendar& getMonthCalendar() { return m_calendar; }

protected:
    SummaryPeriod getPeriod() override;
    vokComponent& getCalendar() override { return m_calendar; }

private:
    vokYearMonthCalendar m_calendar;
};
