#pragma once

// The fuel sales of a range of dates, pump by pump.

#include "station/DateRangeHistoryReport.h"

class App_FuelSalesReport : public DateRangeHistoryReport {
public:
    App_FuelSalesReport();
    ~App_FuelSalesReport() override;
};
