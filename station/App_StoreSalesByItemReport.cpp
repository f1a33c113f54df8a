/*
 * Describes the history of store sales per item as data and passes it to the date range base
 * class, which runs the report.
 */
#include "station/App_StoreSalesByItemReport.h"

#include <iterator>

namespace {

// The Item column names inventory, identityitemno and itemdescription for its lookup; the Text
// columns need no such names.
const HistoryColumn kColumns[] = {
    { u"Date", u"sdate", HistoryColumn::Date, 1, 4, 0 },
    { u"Item", u"identityitemno", HistoryColumn::Lookup, 2, 4, 0, u"inventory", u"identityitemno", u"itemdescription" },
    { u"Quantity", u"quantity", HistoryColumn::Text, 1, 4, 0 },
    { u"Unit\nPrice", u"unitprice", HistoryColumn::Text, 1, 4, 0 },
    { u"Amount", u"amount", HistoryColumn::Text, 1, 4, 0 },
};

const HistoryReportDefinition kDefinition { u"LBL_Store_Sales_History", u"store_item_sales", u"sdate", kColumns, static_cast<int>(std::size(kColumns)) };

}

App_StoreSalesByItemReport::App_StoreSalesByItemReport()
    : DateRangeHistoryReport(kDefinition)
{
}

App_StoreSalesByItemReport::~App_StoreSalesByItemReport() = default;
