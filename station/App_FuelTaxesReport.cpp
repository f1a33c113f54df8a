/*
 * Describes the history of fuel purchase taxes as a column table and a definition for the
 * DateRangeHistoryReport base.
 */
#include "station/App_FuelTaxesReport.h"

#include <iterator>

namespace {

const HistoryColumn kColumns[] = {
    { u"Date", u"sdate", HistoryColumn::Text, 1, 0, 0 },
    { u"Invoice\nNumber", u"identityinvoiceno", HistoryColumn::Text, 1, 0, 0 },
    { u"Tax Name", u"taxName", HistoryColumn::Text, 3, 0, 0 },
    { u"Tax Rate", u"taxRate", HistoryColumn::Text, 1, 2, 0 },
    { u"Tax Amount", u"calculated_taxAmount", HistoryColumn::Text, 1, 2, 0 },
};

// Names identityinvoiceno after the table, although the first column shown is sdate. The column
// count follows the array.
const HistoryReportDefinition kDefinition { u"LBL_Fuel_Taxes_History", u"fuel_purchases_taxes", u"identityinvoiceno", kColumns, static_cast<int>(std::size(kColumns)) };

}

App_FuelTaxesReport::App_FuelTaxesReport()
    : DateRangeHistoryReport(kDefinition)
{
}

App_FuelTaxesReport::~App_FuelTaxesReport() = default;
