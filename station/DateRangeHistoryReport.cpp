/*
 * Builds a window from a report definition and fills its list on demand. buildUI lays out the
 * controls and turns the definition's columns into table columns; the buttons then come back to
 * actionPerformed by their command ids. showReport reads both calendars, filters the definition's
 * table on sdate and sorts it, while printReport prints what the table holds at that moment. The
 * definition is kept by reference and read again in buildUI and showReport, so it has to outlive
 * the window.
 */
#include "station/DateRangeHistoryReport.h"

#include "common/DatabaseErrorText.h"
#include "framework/DateHelpers.h"
#include "framework/MessageBoxes.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"

namespace {

constexpr int kPrintCommand = 1;
constexpr int kDoneCommand = 2;
constexpr int kShowCommand = 3;
constexpr int kTextType = 1;
constexpr int kChoiceListType = 2;
constexpr int kDateType = 7;

// The image name is appended directly to the images directory, so it has to bring its own leading
// backslash.
void setupButton(vokButton& button, const char16_t* text, int command, const char16_t* image, vokActionHandler* handler)
{
    button.setText(text);
    button.setCommandId(command);
    button.setImage(theApplication.getImagesDirectory() + vokString(image), 0);
    button.setActionHandler(handler);
}

}

DateRangeHistoryReport::DateRangeHistoryReport(const HistoryReportDefinition& definition)
    : m_definition(definition)
{
    setTitle(definition.titleKey);
}

DateRangeHistoryReport::~DateRangeHistoryReport() = default;

void DateRangeHistoryReport::buildUI(WindowEvent&)
{
    setSize(1024, 768);
    setTitle(m_definition.titleKey);
    setupButton(m_printButton, u"LBL_Print", kPrintCommand, u"\\button_print.gif", this);
    setupButton(m_doneButton, u"LBL_Done", kDoneCommand, u"\\button_close.gif", this);
    setupButton(m_showButton, u"LBL_Show_Report", kShowCommand, u"\\button_tabularreport.gif", this);
    m_startLabel.setText(u"LBL_Report_Start_Date:");
    m_startLabel.setAlignment(0);
    m_endLabel.setText(u"LBL_Report_End_Date:");
    m_endLabel.setAlignment(0);

    vokTablePanel* pane = getContentPane();
    if (pane) {
        pane->setInsets(20, 20, 20, 20);
        // The calendars span rows 1 to 4, which is 2 + 25 + 200 + 25 = 252 high, so that the three
        // buttons can stand in rows 0, 2 and 4 of the 130 wide column. The list takes the last row
        // across all five columns and gets the height that is left.
        for (int size : { vokTablePanel::kFillSize, 10, vokTablePanel::kFillSize, 20, 130 })
            pane->addColumn(size);
        for (int size : { 25, 2, 25, 200, 25, 5, vokTablePanel::kFillSize })
            pane->addRow(size);
        pane->add(&m_startLabel, 0, 0, 1, 1, 0);
        pane->add(&m_startCalendar, 0, 1, 1, 4, 0);
        pane->add(&m_endLabel, 2, 0, 1, 1, 0);
        pane->add(&m_endCalendar, 2, 1, 1, 4, 0);
        pane->add(&m_showButton, 4, 0, 1, 1, 0);
        pane->add(&m_printButton, 4, 2, 1, 1, 0);
        pane->add(&m_doneButton, 4, 4, 1, 1, 0);
        pane->add(&m_table, 0, 6, 5, 1, 0);
    }

    m_table.setTitle(m_definition.titleKey);
    for (int i = 0; i < m_definition.columnCount; ++i) {
        const HistoryColumn& column = m_definition.columns[i];
        int type = column.kind == HistoryColumn::Date ? kDateType : column.kind == HistoryColumn::Lookup ? kChoiceListType
                                                                                                         : kTextType;
        // The || binds before the ?:, so a Date column is grey whatever its grey value is. A Text
        // column with grey 1 gets 192, 192, 192, and one with grey 0 is white.
        vokColor background = column.kind == HistoryColumn::Date || column.grey ? vokColor(192, 192, 192) : vokColor(255, 255, 255);
        m_table.addColumn(column.field, column.caption, column.share, column.alignment, 0, type, vokString(), 0, 0,
            background, vokColor(0, 0, 0), 1, 0, 0, 0, 0, vokString(), vokString(), 0);
        if (column.kind == HistoryColumn::Lookup)
            m_table.setColumnLookup(column.field, column.lookupTable, column.lookupValue, column.lookupText, 1);
    }
}

void DateRangeHistoryReport::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kPrintCommand)
        printReport();
    else if (event.sourceId == kDoneCommand)
        closeWindow();
    else if (event.sourceId == kShowCommand)
        showReport();
}

void DateRangeHistoryReport::showReport()
{
    vokString start;
    vokString end;
    m_startCalendar.getSelectedDate(start);
    m_endCalendar.getSelectedDate(end);
    // The printout names the period of the rows listed, not the one the calendars show later.
    m_table.setPrintSubtitle(vokString(u"From ") + formatDisplayDate(start) + u" to " + formatDisplayDate(end));
    // Painting stays off while filters and rows change. Both ways out turn it on again, the
    // failing one before its message box opens.
    m_table.setPaintEnabled(0);
    // The filters of the last showing go first, or the new range would be narrowed by the old one.
    // Both ends belong to the range: from the 3rd to the 5th covers three days, and a start after
    // the end matches no row.
    m_table.clearFilters();
    m_table.addFilter(u"sdate", u">=", start, 0, 0);
    m_table.addFilter(u"sdate", u"<=", end, 0, 0);
    if (!m_table.openTable(m_definition.table, 1)) {
        m_table.clearFilters();
        m_table.setPaintEnabled(1);
        showErrorBox(this, databaseError().text(), u"Database Error");
        return;
    }
    m_table.sortByColumn(m_definition.sortColumn, 0);
    m_table.setPaintEnabled(1);
}

void DateRangeHistoryReport::printReport()
{
    m_table.print(0, 0);
}
