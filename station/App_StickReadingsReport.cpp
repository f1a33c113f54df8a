/*
 * Describes the stick reading history as data, a column table and a definition keyed on sdate, and
 * leaves the running of the report to the date range base class.
 */
#include "station/App_StickReadingsReport.h"

#include <iterator>

namespace {

const HistoryColumn kColumns[] = {
    { u"Date", u"sdate", HistoryColumn::Date, 1, 4, 0 },
    { u"Regular\nUnleaded", u"regularstickreading", HistoryColumn::Text, 1, 4, 0 },
    { u"Plus\nUnleaded", u"plusstickreading", HistoryColumn::Text, 1, 4, 0 },
    { u"Super\nUnleaded", u"superstickreading", HistoryColumn::Text, 1, 4, 0 },
    { u"Diesel", u"dieselstickreading", HistoryColumn::Text, 1, 4, 0 },
};

// The count is taken from the array, so a column added above needs no second edit.
const HistoryReportDefinition kDefinition { u"LBL_Stick_Readings_History", u"stickReading", u"sdate", kColumns, static_cast<int>(std::size(kColumns)) };

}

App_StickReadingsReport::App_StickReadingsReport()
    : DateRangeHistoryReport(kDefinition)
{
}

App_StickReadingsReport::~App_StickReadingsReport() = default;
