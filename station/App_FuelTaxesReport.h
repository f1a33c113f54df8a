#pragma once

// The taxes of the fuel purchase invoices of a range of dates, by invoice.

#include "station/DateRangeHistoryReport.h"

class App_FuelTaxesReport : public DateRangeHistoryReport {
public:
    App_FuelTaxesReport();
    ~App_FuelTaxesReport() override;
};
