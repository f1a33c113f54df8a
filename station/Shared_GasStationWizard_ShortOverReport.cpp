/*
 * Shows what the register should hold on a date beside what it does hold, with the two totals and
 * their short or over figure. computeShortOver empties the report, has computeShortOverFigures
 * work out the result and passes it to showResult, which fills the two lists and the three fields.
 * The figures arrive ready in the ShortOverResult; here they are just formatted and displayed.
 * When the computation fails, the error is shown and the report stays empty.
 */
#include "station/Shared_GasStationWizard_ShortOverReport.h"

#include "framework/DateHelpers.h"
#include "framework/vokApplication.h"
#include "framework/vokFont.h"

namespace {

constexpr int kTextColumn = 1;
const vokColor kTitleColor(53, 102, 158);
const vokColor kFigureLabelColor(255, 0, 0);

void setupList(vokTable& list, const char16_t* title)
{
    list.setTitle(title);
    list.addColumn(u"description", u"Item", 200, 4, 0, kTextColumn, vokString(), 0, 0, vokColor(255, 255, 255),
        vokColor(0, 0, 0), 1, 0, 0, 0, 0, vokString(), vokString(), 60);
    list.addColumn(u"amount", u"Amount", 100, 2, 0, kTextColumn, vokString(), 0, 0, vokColor(255, 255, 255),
        vokColor(0, 0, 0), 1, 0, 0, 0, 0, vokString(), vokString(), 20);
    list.openCacheTable(0);
}

void setupTitle(vokLabel& label)
{
    label.setAlignment(2);
    label.setFont(u"Arial", 14, 1, 0);
    label.setTextColor(kTitleColor);
    label.setUnderline(1);
}

void fillList(vokTable& list, const std::vector<ShortOverListLine>& lines)
{
    for (const ShortOverListLine& line : lines) {
        // The two calls below write to the current row, so going on without a new row could
        // overwrite the line before it.
        if (!list.addRow())
            break;
        list.setCurrentRowValue(u"description", line.description);
        list.setCurrentRowValue(u"amount", line.amount);
    }
}

}

Shared_GasStationWizard_ShortOverReport::Shared_GasStationWizard_ShortOverReport()
{
    setupList(m_shouldHaveList, u"WHAT YOU SHOULD HAVE");
    setupList(m_actuallyHaveList, u"WHAT YOU ACTUALLY HAVE");
    m_titleLabel.setText(u"SHORT OVER REPORT");
    setupTitle(m_titleLabel);
    setupTitle(m_dateLabel);
    m_haveLabel.setText(u"Have:");
    m_shouldHaveLabel.setText(u"Should Have:");
    m_shortOverLabel.setText(u"Short/Over:");
    for (vokLabel* label : { &m_haveLabel, &m_shouldHaveLabel, &m_shortOverLabel }) {
        label->setAlignment(2);
        label->setTextColor(kFigureLabelColor);
    }
    // The figures are results, not input, so the fields are disabled.
    for (vokTextField* field : { &m_shouldHaveField, &m_haveField, &m_shortOverField })
        field->setEnabled(0);

    setInsets(0, 0, 0, 0);
    // Columns 1 and 2 carry the left list and the figures, 4 and 5 the right list, and column 3 is
    // the gap between them. Columns 0 and 6 have no width and hold nothing.
    for (int size : { 0, kFillSize, 120, 10, kFillSize, 120, 0 })
        addColumn(size);
    int formRow = theApplication.getRowHeight();
    // The figures stand in rows 4, 6 and 8 because rows 5 and 7 are gaps of 2.
    for (int size : { 28, 5, kFillSize, 10, formRow, 2, formRow, 2, formRow })
        addRow(size);
    add(&m_titleLabel, 1, 0, 2, 1, 0);
    add(&m_dateLabel, 4, 0, 2, 1, 0);
    add(&m_shouldHaveList, 1, 2, 2, 1, 0);
    add(&m_actuallyHaveList, 4, 2, 2, 1, 0);
    add(&m_shouldHaveLabel, 1, 4, 1, 1, 0);
    add(&m_shouldHaveField, 2, 4, 1, 1, 0);
    add(&m_haveLabel, 1, 6, 1, 1, 0);
    add(&m_haveField, 2, 6, 1, 1, 0);
    add(&m_shortOverLabel, 1, 8, 1, 1, 0);
    add(&m_shortOverField, 2, 8, 1, 1, 0);
}

Shared_GasStationWizard_ShortOverReport::~Shared_GasStationWizard_ShortOverReport() = default;

// The report has no buttons of its own, so there is no command to answer.
void Shared_GasStationWizard_ShortOverReport::actionPerformed(ActionEvent&)
{
}

// The date label is left alone, because computeShortOver sets it just before calling this.
void Shared_GasStationWizard_ShortOverReport::clear()
{
    m_shouldHaveField.setText(vokString());
    m_haveField.setText(vokString());
    m_shortOverField.setText(vokString());
    m_shouldHaveList.deleteAllRows();
    m_actuallyHaveList.deleteAllRows();
}

void Shared_GasStationWizard_ShortOverReport::computeShortOver(vokString date)
{
    m_date = date;
    m_dateLabel.setText(formatDisplayDate(date));
    // Must come before the computation: on a failure, the previous date's figures would otherwise
    // remain under the new date. It also keeps fillList, which only appends, from adding to old
    // lines.
    clear();
    ShortOverResult result;
    if (Status status = computeShortOverFigures(date, result); !status) {
        // Figures that are missing a table would look like a real short or over.
        showError(status.text(), u"Database Error", 0);
        return;
    }
    showResult(result);
}

void Shared_GasStationWizard_ShortOverReport::showResult(const ShortOverResult& result)
{
    // Painting is off while rows are added, so the lists are not redrawn line by line. A return
    // placed before the matching calls below would leave both lists unpainted.
    m_shouldHaveList.setPaintEnabled(0);
    m_actuallyHaveList.setPaintEnabled(0);
    fillList(m_shouldHaveList, result.shouldHaveLines);
    fillList(m_actuallyHaveList, result.actuallyHaveLines);
    m_shouldHaveList.setPaintEnabled(1);
    m_actuallyHaveList.setPaintEnabled(1);
    m_haveField.setText(formatShortOverFigure(result.have));
    m_shouldHaveField.setText(formatShortOverFigure(result.shouldHave));
    m_shortOverField.setText(formatShortOverFigure(result.shortOver));
}
