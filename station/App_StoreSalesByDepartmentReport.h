#pragma once

// The store sales by department of a range of dates.

#include "station/DateRangeHistoryReport.h"

class App_StoreSalesByDepartmentReport : public DateRangeHistoryReport {
public:
    App_StoreSalesByDepartmentReport();
    ~App_StoreSalesByDepartmentReport() override;
};
