/*
 * Shows the four fuel grades side by side for a range of dates. buildUI creates the table with its
 * row labels already in place, and these rows stay for the life of the table. Show Report leads to
 * computeReport, which reads both calendars, computes the figures and has showFigures write them
 * into the existing rows. Rows are found by their label and columns by kGradeFields.
 */
#include "station/App_MultiGradeFuelReconReport.h"

#include "framework/MessageBoxes.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"

namespace {

constexpr int kPrintCommand = 1;
constexpr int kDoneCommand = 2;
constexpr int kShowCommand = 3;
constexpr int kTextColumn = 1;

// The position is the grade's index, used for the titles in buildUI and for the second index of
// figures.cells, so the order must agree in all three. Fewer names than kFuelGradeCount would
// still compile and leave null pointers at the end.
const char16_t* const kGradeFields[kFuelGradeCount] = { u"Regular", u"Plus", u"Super", u"Diesel" };

void setupButton(vokButton& button, const char16_t* text, int command, const char16_t* image, vokActionHandler* handler)
{
    button.setText(text);
    button.setCommandId(command);
    button.setImage(theApplication.getImagesDirectory() + vokString(image), 0);
    button.setActionHandler(handler);
}

}

App_MultiGradeFuelReconReport::App_MultiGradeFuelReconReport()
{
    setTitle(u"LBL_Multi-Grade_Fuel_Recon_Report");
}

App_MultiGradeFuelReconReport::~App_MultiGradeFuelReconReport() = default;

void App_MultiGradeFuelReconReport::buildUI(WindowEvent&)
{
    setSize(1024, 768);
    setTitle(u"LBL_Multi-Grade_Fuel_Recon_Report");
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
        for (int size : { vokTablePanel::kFillSize, 10, vokTablePanel::kFillSize, 20, 130 })
            pane->addColumn(size);
        // Each calendar starts at row 1 and covers 4 rows, 2 + 25 + 200 + 25 = 252 high. The
        // buttons use rows 0, 2 and 4 of the last column and so stand beside the calendars. The
        // table has row 6 to itself.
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

    m_table.setTitle(u"LBL_Multi-Grade_Fuel_Recon_Report");
    // The label column. showFigures reads it back to tell which figure a row holds, so its field
    // name must stay the same in both places.
    m_table.addColumn(u"ValueType", vokString(), 2, 2, 0, kTextColumn, vokString(), 0, 0, vokColor(192, 192, 192),
        vokColor(0, 0, 0), 1, 0, 0, 0, 0, vokString(), vokString(), 30);
    const char16_t* const titles[kFuelGradeCount] = { u"Regular\nUnleaded", u"Plus\nUnleaded", u"Super\nUnleaded", u"Diesel" };
    for (int grade = 0; grade < kFuelGradeCount; ++grade)
        m_table.addColumn(kGradeFields[grade], titles[grade], 1, 4, 0, kTextColumn, vokString(), 0, 0,
            vokColor(255, 255, 255), vokColor(0, 0, 0), 1, 0, 0, 0, 0, vokString(), vokString(), 20);
    m_table.openCacheTable(1);
    // The labels are written once, before any figures exist, so the empty report already shows its
    // layout. A row that cannot be added is passed over, and showFigures then finds no place for
    // that figure.
    for (int row = 0; row < kMultiGradeRowCount; ++row)
        if (m_table.addRow())
            m_table.setCurrentRowValue(u"ValueType", multiGradeRowLabel(row));
}

void App_MultiGradeFuelReconReport::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kPrintCommand)
        printReport();
    else if (event.sourceId == kDoneCommand)
        closeWindow();
    else if (event.sourceId == kShowCommand)
        computeReport();
}

void App_MultiGradeFuelReconReport::computeReport()
{
    vokString start;
    vokString end;
    m_startCalendar.getSelectedDate(start);
    m_endCalendar.getSelectedDate(end);
    MultiGradeFuelRecon figures;
    // Computed before the table is touched, so after a failure the table still shows what it
    // showed before.
    if (Status status = computeMultiGradeFuelRecon(start, end, figures); !status) {
        showErrorBox(this, status.text(), u"Database Error");
        return;
    }
    // Painting is off while the cells are written one by one, so the figures appear together.
    m_table.setPaintEnabled(0);
    showFigures(figures);
    m_table.setPaintEnabled(1);
}

void App_MultiGradeFuelReconReport::showFigures(const MultiGradeFuelRecon& figures)
{
    int rows = m_table.getRowCount();
    for (int row = 0; row < rows; ++row) {
        vokString label;
        if (!m_table.getCellValue(row, u"ValueType", label))
            continue;
        for (int figure = 0; figure < kMultiGradeRowCount; ++figure) {
            // Matching by label rather than by position keeps figures and rows together even if
            // the table's order differs from the figures'. For example, figures.cells[0][3] goes
            // to the Diesel column of the row labelled multiGradeRowLabel(0), wherever that row
            // is.
            if (label.compare(multiGradeRowLabel(figure)) != 0)
                continue;
            for (int grade = 0; grade < kFuelGradeCount; ++grade)
                if (figures.cells[figure][grade].length() > 0)
                    m_table.setCellValue(row, kGradeFields[grade], figures.cells[figure][grade]);
        }
    }
}

void App_MultiGradeFuelReconReport::printReport()
{
    // Prints the table as it is now: only the labels before the first Show Report, and afterwards
    // the last computed figures even if other dates have been picked since.
    m_table.print(0, 0);
}
