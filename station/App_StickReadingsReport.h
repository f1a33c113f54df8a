#pragma once

// The stick readings of a range of dates.

#include "station/DateRangeHistoryReport.h"

class App_StickReadingsReport : public DateRangeHistoryReport {
public:
    App_StickReadingsReport();
    ~App_StickReadingsReport() override;
};
