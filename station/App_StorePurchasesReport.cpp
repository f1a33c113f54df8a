/*
 * Describes the store purchase history as data, with one entry per report column, and passes it to
 * the date range base class, which runs the report.
 */
#include "station/App_StorePurchasesReport.h"

#include <iterator>

namespace {

// The two Lookup columns carry three further names: a table, its key and a description column. For
// the department these are department, identitydeptno and deptdescription.
const HistoryColumn kColumns[] = {
    { u"Date", u"sdate", HistoryColumn::Date, 1, 4, 0 },
    { u"Invoice No", u"identityinvoiceno", HistoryColumn::Text, 1, 4, 1 },
    { u"Department", u"identitydeptno", HistoryColumn::Lookup, 2, 4, 0, u"department", u"identitydeptno", u"deptdescription" },
    { u"Item", u"identityitemno", HistoryColumn::Lookup, 2, 4, 0, u"inventory", u"identityitemno", u"itemdescription" },
    { u"Quantity", u"quantity", HistoryColumn::Text, 1, 4, 0 },
    { u"Unit\nPrice", u"unitprice", HistoryColumn::Text, 1, 4, 0 },
    { u"Amount", u"amount", HistoryColumn::Text, 1, 4, 0 },
};

const HistoryReportDefinition kDefinition { u"LBL_Store_Purchases_History", u"store_purchases", u"sdate", kColumns, static_cast<int>(std::size(kColumns)) };

}

App_StorePurchasesReport::App_StorePurchasesReport()
    : DateRangeHistoryReport(kDefinition)
{
}

App_StorePurchasesReport::~App_StorePurchasesReport() = default;
