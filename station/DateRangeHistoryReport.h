#pragma once

// The design that the seven history reports share: two calendars pick a range of dates, Show
// Report lists the stored rows of one table in that range, sorted by one column (the direction
// turns at every showing), and Print prints the list. Each report only gives its definition.

#include "framework/vokDialog.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokVerticalCalendar.h"

struct HistoryColumn {
    enum Kind {
        Date,
        Text,
        Lookup,
    };
    const char16_t* caption;
    const char16_t* field;
    Kind kind;
    int share { 1 };
    int alignment { 4 };
    int grey { 0 };
    const char16_t* lookupTable { nullptr };
    const char16_t* lookupValue { nullptr };
    const char16_t* lookupText { nullptr };
};

struct HistoryReportDefinition {
    const char16_t* titleKey;
    const char16_t* table;
    const char16_t* sortColumn;
    const HistoryColumn* columns;
    int columnCount;
};

class DateRangeHistoryReport : public vokDialog {
public:
    ~DateRangeHistoryReport() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    void showReport();
    void printReport();

    const HistoryReportDefinition& getDefinition() const { return m_definition; }
    vokTable& getTable() { return m_table; }
    vokVerticalCalendar& getStartCalendar() { return m_startCalendar; }
    vokVerticalCalendar& getEndCalendar() { return m_endCalendar; }
    vokButton& getShowButton() { return m_showButton; }
    vokButton& getPrintButton() { return m_printButton; }

protected:
    explicit DateRangeHistoryReport(const HistoryReportDefinition& definition);

private:
    const HistoryReportDefinition& m_definition;
    vokTable m_table;
    vokLabel m_startLabel;
    vokLabel m_endLabel;
    vokVerticalCalendar m_startCalendar;
    vokVerticalCalendar m_endCalendar;
    vokButton m_showButton;
    vokButton m_printButton;
    vokButton m_doneButton;
};
