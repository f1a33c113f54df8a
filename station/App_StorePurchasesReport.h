#pragma once

// The store purchase lines of a range of dates.

#include "station/DateRangeHistoryReport.h"

class App_StorePurchasesReport : public DateRangeHistoryReport {
public:
    App_StorePurchasesReport();
    ~App_StorePurchasesReport() override;
};
