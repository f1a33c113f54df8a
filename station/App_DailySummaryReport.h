#pragma once

// The daily summary report: the station's business of the day picked in a one-line calendar.

#include "station/SummaryReportDialog.h"
#include "widgets/vokHorizontalCalendar.h"

class App_DailySummaryReport : public SummaryReportDialog {
public:
    App_DailySummaryReport();
    ~App_DailySummaryReport() override;

    vokHorizontalCalendar& getDayCalendar() { return m_calendar; }

protected:
    SummaryPeriod getPeriod() override;
    vokComponent& getCalendar() override { return m_calendar; }

private:
    vokHorizontalCalendar m_calendar;
};
