#pragma once

// The fuel purchases of a range of dates.

#include "station/DateRangeHistoryReport.h"

class App_FuelPurchasesReport : public DateRangeHistoryReport {
public:
    App_FuelPurchasesReport();
    ~App_FuelPurchasesReport() override;
};
