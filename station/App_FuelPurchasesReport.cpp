/*
 * Describes the fuel purchase history as data, a column table and a report definition, and passes
 * it to the date range report that does the work.
 */
#include "station/App_FuelPurchasesReport.h"

#include <iterator>

namespace {

// Pairs each heading with its field in fuel_purchases, in the order listed. Only net gallons and
// cost are listed for a grade; a line break splits the longer headings in two.
const HistoryColumn kColumns[] = {
    { u"Date", u"sdate", HistoryColumn::Date, 1, 4, 0 },
    { u"Invoice\nNo.", u"identityinvoiceno", HistoryColumn::Text, 1, 4, 0 },
    { u"Regular\nNet Gallons", u"regnetgallons", HistoryColumn::Text, 1, 4, 0 },
    { u"Regular\nCost/Gallon", u"regcostpergallon", HistoryColumn::Text, 1, 4, 0 },
    { u"Plus\nNet Gallons", u"plusnetgallons", HistoryColumn::Text, 1, 4, 0 },
    { u"Plus\nCost/Gallon", u"pluscostpergallon", HistoryColumn::Text, 1, 4, 0 },
    { u"Super\nNet Gallons", u"supernetgallons", HistoryColumn::Text, 1, 4, 0 },
    { u"Super\nCost/Gallon", u"supercostpergallon", HistoryColumn::Text, 1, 4, 0 },
    { u"Diesel\nNet Gallons", u"dieselnetgallons", HistoryColumn::Text, 1, 4, 0 },
    { u"Diesel\nCost/Gallon", u"dieselcostpergallon", HistoryColumn::Text, 1, 4, 0 },
};

// The count is taken from the array, so a column added above is included without a change here.
const HistoryReportDefinition kDefinition { u"LBL_Fuel_Purchases_History", u"fuel_purchases", u"sdate", kColumns, static_cast<int>(std::size(kColumns)) };

}

App_FuelPurchasesReport::App_FuelPurchasesReport()
    : DateRangeHistoryReport(kDefinition)
{
}

App_FuelPurchasesReport::~App_FuelPurchasesReport() = default;
