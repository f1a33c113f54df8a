#pragma once

// The store sales by item of a range of dates.

#include "station/DateRangeHistoryReport.h"

class App_StoreSalesByItemReport : public DateRangeHistoryReport {
public:
    App_StoreSalesByItemReport();
    ~App_StoreSalesByItemReport() override;
};
