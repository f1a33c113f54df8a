/*
 * Describes the fuel sales history as data, a column table and a report definition, and passes the
 * definition to the DateRangeHistoryReport constructor; the class adds no behaviour of its own to
 * that base.
 */
#include "station/App_FuelSalesReport.h"

#include <iterator>

namespace {

const HistoryColumn kColumns[] = {
    { u"Date", u"sdate", HistoryColumn::Date, 1, 4, 0 },
    { u"Pump\nNo.", u"pumpnumber", HistoryColumn::Text, 1, 4, 0 },
    { u"Regular\nGallons Sold", u"regulargallonssold", HistoryColumn::Text, 1, 4, 0 },
    { u"Regular\nDollars Sold", u"regulardollarssold", HistoryColumn::Text, 1, 4, 0 },
    { u"Plus\nGallons Sold", u"plusgallonssold", HistoryColumn::Text, 1, 4, 0 },
    { u"Plus\nDollars Sold", u"plusdollarssold", HistoryColumn::Text, 1, 4, 0 },
    { u"Super\nGallons Sold", u"supergallonssold", HistoryColumn::Text, 1, 4, 0 },
    { u"Super\nDollars Sold", u"superdollarssold", HistoryColumn::Text, 1, 4, 0 },
    { u"Diesel\nGallons Sold", u"dieselgallonssold", HistoryColumn::Text, 1, 4, 0 },
    { u"Diesel\nDollars Sold", u"dieseldollarssold", HistoryColumn::Text, 1, 4, 0 },
};

// std::size takes the column count from the array, so a column added to kColumns is counted
// without a second edit. Both constants live as long as the program.
const HistoryReportDefinition kDefinition { u"LBL_Fuel_Sales_History", u"fuel_sales", u"sdate", kColumns, static_cast<int>(std::size(kColumns)) };

}

App_FuelSalesReport::App_FuelSalesReport()
    : DateRangeHistoryReport(kDefinition)
{
}

App_FuelSalesReport::~App_FuelSalesReport() = default;
