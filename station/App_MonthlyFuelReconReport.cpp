/*
 * Shows one fuel grade's reconciliation for a month in a table with a row for each computed row.
 * buildUI sets up the grade choice and the columns. Show Report leads to showReport, which needs a
 * grade, asks for the month, has computeMonthlyFuelRecon work out the figures and passes them to
 * showMonth to fill the table. Printing takes the table as it stands and computes nothing.
 */
#include "station/App_MonthlyFuelReconReport.h"

#include "framework/MessageBoxes.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "widgets/PromptHelpers.h"

namespace {

// Command ids that tie the buttons set up in buildUI to the branches of actionPerformed.
constexpr int kPrintCommand = 1;
constexpr int kDoneCommand = 2;
constexpr int kShowCommand = 3;
constexpr int kCentred = 4;
constexpr int kTextColumn = 1;

struct Column {
    const char16_t* field;
    const char16_t* title;
};

// The table's columns from left to right; a line break in a title splits the heading over two
// lines. A column added here stays blank until showMonth writes a value for it too.
const Column kColumns[] = {
    { u"date", u"Date" },
    { u"Starting", u"Starting\nGallons" },
    { u"Sales", u"Gallons\nSold" },
    { u"BlendedSales", u"Blended\nGallons Sold" },
    { u"Purchases", u"Gallons\nPurchased" },
    { u"Ending", u"Calculated\nEnding" },
    { u"ActualEnding", u"Stick\nReading" },
    { u"diff", u"DIFF+/-" },
    { u"mtddiff", u"MTD\nDIFF" },
};

void setupButton(vokButton& button, const char16_t* text, int command, const char16_t* image, vokActionHandler* handler)
{
    button.setText(text);
    button.setCommandId(command);
    // The directory and the name are joined as they are, which is why the image names passed in
    // begin with a backslash.
    button.setImage(theApplication.getImagesDirectory() + vokString(image), 0);
    button.setActionHandler(handler);
}

}

App_MonthlyFuelReconReport::App_MonthlyFuelReconReport()
{
    setTitle(u"LBL_Single-Grade_Monthly_Recon_Report");
}

App_MonthlyFuelReconReport::~App_MonthlyFuelReconReport() = default;

void App_MonthlyFuelReconReport::buildUI(WindowEvent&)
{
    setSize(1024, 768);
    setTitle(u"LBL_Single-Grade_Monthly_Recon_Report");
    setupButton(m_printButton, u"LBL_Print", kPrintCommand, u"\\button_print.gif", this);
    setupButton(m_doneButton, u"LBL_Done", kDoneCommand, u"\\button_close.gif", this);
    setupButton(m_showButton, u"LBL_Show_Report", kShowCommand, u"\\button_tabularreport.gif", this);
    for (const char16_t* grade : { u"Regular", u"Plus", u"Super", u"Diesel" })
        m_gradeBox.addItem(grade, grade, 1);
    m_gradeLabel.setText(u"Grade:");
    m_gradeLabel.setAlignment(2);

    vokTablePanel* pane = getContentPane();
    // Without a pane only the layout is skipped; the table below still gets its columns.
    if (pane) {
        pane->setInsets(20, 20, 20, 20);
        // Columns 3 and 4 take up the spare width and so push Print and Done, in columns 5 and 6,
        // to the right edge. The table spans all 7.
        for (int size : { 100, 160, 140, vokTablePanel::kFillSize, vokTablePanel::kFillSize, 100, 100 })
            pane->addColumn(size);
        pane->addRow(theApplication.getRowHeight());
        pane->addRow(5);
        pane->addRow(vokTablePanel::kFillSize);
        pane->add(&m_gradeLabel, 0, 0, 1, 1, 0);
        pane->add(&m_gradeBox, 1, 0, 1, 1, 0);
        pane->add(&m_showButton, 2, 0, 1, 1, 0);
        pane->add(&m_printButton, 5, 0, 1, 1, 0);
        pane->add(&m_doneButton, 6, 0, 1, 1, 0);
        pane->add(&m_table, 0, 2, 7, 1, 0);
    }

    m_table.setTitle(u"LBL_Tank_Reconciliation_Report");
    for (const Column& column : kColumns) {
        // Compares pointers, not text. That works because column refers to the array's own
        // elements, so only the first one, the date, matches and gets the grey background.
        vokColor background = column.field == kColumns[0].field ? vokColor(192, 192, 192) : vokColor(255, 255, 255);
        m_table.addColumn(column.field, column.title, 80, kCentred, 0, kTextColumn, vokString(), 0, 0, background,
            vokColor(0, 0, 0), 1, 0, 0, 0, 0, vokString(), vokString(), 20);
    }
    m_table.openCacheTable(1);
}

void App_MonthlyFuelReconReport::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kPrintCommand)
        printReport();
    else if (event.sourceId == kDoneCommand)
        closeWindow();
    else if (event.sourceId == kShowCommand)
        showReport();
}

void App_MonthlyFuelReconReport::showReport()
{
    vokString grade = m_gradeBox.getSelectedText();
    if (grade.length() == 0) {
        showErrorBox(this, u"Please select a fuel grade first!", u"No grade selected");
        return;
    }
    // Painting stays off while the rows are replaced. Every way out of this method from here on
    // has to turn it on again, or the table stops repainting.
    m_table.setPaintEnabled(0);
    m_table.deleteAllRows();
    vokString monthText;
    int month = 0;
    int year = 0;
    // The month comes back before the year, while computeMonthlyFuelRecon takes the year first.
    // Both are int, so a swap would compile: for March 2024 month is 3, year is 2024 and the call
    // below passes 2024, 3.
    if (!promptForMonth(this, monthText, month, year, vokString())) {
        m_table.setPaintEnabled(1);
        return;
    }
    MonthlyFuelRecon result;
    if (Status status = computeMonthlyFuelRecon(grade, year, month, result); !status) {
        // Turned on before the box opens, so the table is not left frozen behind it.
        m_table.setPaintEnabled(1);
        showErrorBox(this, status.text(), u"Database Error");
        return;
    }
    showMonth(result);
    m_table.setPaintEnabled(1);
}

void App_MonthlyFuelReconReport::showMonth(const MonthlyFuelRecon& month)
{
    // showReport has already emptied the table, but this method is public and may be called on its
    // own.
    m_table.deleteAllRows();
    for (const MonthlyFuelReconRow& row : month.rows) {
        // If a row cannot be added the filling stops; the rows before it stay and the title is
        // still set.
        if (!m_table.addRow())
            break;
        m_table.setCurrentRowValue(u"date", row.date);
        m_table.setCurrentRowValue(u"starting", row.starting);
        m_table.setCurrentRowValue(u"sales", row.sales);
        m_table.setCurrentRowValue(u"blendedsales", row.blendedSales);
        m_table.setCurrentRowValue(u"purchases", row.purchases);
        m_table.setCurrentRowValue(u"ending", row.ending);
        m_table.setCurrentRowValue(u"actualending", row.actualEnding);
        m_table.setCurrentRowValue(u"diff", row.diff);
        m_table.setCurrentRowValue(u"mtddiff", row.mtdDiff);
    }
    m_table.setTitle(month.title);
}

void App_MonthlyFuelReconReport::printReport()
{
    m_table.print(0, 0);
}
