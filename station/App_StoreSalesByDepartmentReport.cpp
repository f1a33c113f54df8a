/*
 * Describes the history of store sales per department as data and passes it to the date range base
 * class, which runs the report.
 */
#include "station/App_StoreSalesByDepartmentReport.h"

#include <iterator>

namespace {

const HistoryColumn kColumns[] = {
    { u"Date", u"sdate", HistoryColumn::Date, 1, 4, 0 },
    { u"Department", u"identitydeptno", HistoryColumn::Lookup, 3, 4, 0, u"department", u"identitydeptno", u"deptdescription" },
    { u"Amount", u"salesamount", HistoryColumn::Text, 1, 4, 0 },
};

// The range column sdate is also the first column shown; the column count follows the array.
const HistoryReportDefinition kDefinition { u"LBL_Store_Sales_By_Department_History", u"store_department_sales", u"sdate", kColumns, static_cast<int>(std::size(kColumns)) };

}

App_StoreSalesByDepartmentReport::App_StoreSalesByDepartmentReport()
    : DateRangeHistoryReport(kDefinition)
{
}

App_StoreSalesByDepartmentReport::~App_StoreSalesByDepartmentReport() = default;
