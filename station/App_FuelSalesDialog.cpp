/*
 * Lets the user enter a day's fuel sales per pump, its propane sales and its stick readings. The
 * constructor builds one grid row per pump and calls loadDay, which shows what is stored for the
 * date; saveDay gathers grid and text fields into a new FuelSalesDay, checks it and writes it. A
 * figure index from 0 to kPumpFigureCount - 1 ties together the column title, the grid field from
 * pumpFigureField and the place in PumpSales::figures. A grade index does the same for the stick
 * fields and the stored readings.
 */
#include "station/App_FuelSalesDialog.h"

#include "common/DatabaseErrorText.h"
#include "common/FieldCheck.h"
#include "framework/DateHelpers.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "station/FuelSalesDay.h"
#include "station/StationInternal.h"

#include <vector>

namespace {

constexpr int kSaveCommand = 1;
constexpr int kCancelCommand = 2;
constexpr int kLeftAligned = 0;
constexpr int kRightAligned = 2;
constexpr int kCentred = 4;
constexpr int kTextColumn = 1;
constexpr int kDecimalColumn = 6;
constexpr char16_t kPumpField[] = u"pumpNo";

const vokColor kHeadingColor(53, 102, 158);

// The position is the figure index: gallons on even places, dollars on odd ones, grade by grade.
// checkDayFigures relies on this alternation, and the order must agree with pumpFigureField.
constexpr const char16_t* kFigureTitles[kPumpFigureCount] = {
    u"Regular\nGallons Sold",
    u"Regular\nDollars Sold",
    u"Plus\nGallons Sold",
    u"Plus\nDollars Sold",
    u"Super\nGallons Sold",
    u"Super\nDollars Sold",
    u"Diesel\nGallons Sold",
    u"Diesel\nDollars Sold",
};

// The grid titles without their line break, as a field check names them.
vokString figureName(int figure)
{
    // Figure 4, for example, gives "Super Gallons Sold".
    vokString name = kFigureTitles[figure];
    name.replaceAll(u"\n", u" ");
    return name;
}

// Gallons at most three decimals, dollars money: the first figure that is neither fails.
bool checkDayFigures(const FuelSalesDay& day, FieldFailure& failure)
{
    for (const PumpSales& pump : day.pumps) {
        for (int figure = 0; figure < kPumpFigureCount; ++figure) {
            // Even figures are gallons and odd ones dollars: figure 5, Super dollars, is checked
            // as money. The pump number is part of the name because each pump has the same
            // columns.
            FieldRule rule(figureName(figure) + u", pump " + pump.pumpNumber,
                figure % 2 == 0 ? FieldKind::Gallons : FieldKind::Money);
            if (!checkField(rule, pump.figures[static_cast<std::size_t>(figure)], failure))
                return false;
        }
    }
    if (!checkField(FieldRule(u"Propane Gallons Sold", FieldKind::Gallons), day.propaneGallons, failure)
        || !checkField(FieldRule(u"Propane Dollars Sold", FieldKind::Money), day.propaneDollars, failure))
        return false;
    // Same order as getStickField and stickReadings, so the message names the reading that failed.
    const char16_t* grades[kFuelGradeCount] = { u"Regular", u"Plus", u"Super", u"Diesel" };
    for (int grade = 0; grade < kFuelGradeCount; ++grade) {
        FieldRule rule(vokString(grades[grade]) + u" Stick Reading", FieldKind::Gallons);
        if (!checkField(rule, day.stickReadings[static_cast<std::size_t>(grade)], failure))
            return false;
    }
    return true;
}

void setUpHeading(vokLabel& label, const vokString& text, int alignment, int italic)
{
    label.setText(text);
    label.setAlignment(alignment);
    label.setFont(u"Arial", 14, 1, italic);
    label.setTextColor(kHeadingColor);
}

}

// The order matters: the columns are set up first, then the pump rows, then loadDay, which can
// only fill rows that are already there.
App_FuelSalesDialog::App_FuelSalesDialog(const vokString& date)
{
    setDefaultButton(m_saveButton);
    setCancelButton(m_cancelButton);
    setTitle(u"LBL_Fuel_Sales");
    setUpButton(m_saveButton, u"Save", kSaveCommand, u"\\button_save.gif", this);
    setUpButton(m_cancelButton, u"Cancel", kCancelCommand, u"\\button_cancel.gif", this);

    m_grid.setTitle(u"Fuel Sales");
    addGridColumn(m_grid, kPumpField, u"Pump No.", 1, kCentred, 0, kTextColumn, 20);
    // Adds the columns in figure order, each with its title and its field taken from the same
    // index.
    for (int figure = 0; figure < kPumpFigureCount; ++figure)
        addGridColumn(m_grid, pumpFigureField(figure), kFigureTitles[figure], 1, kCentred, 1, kDecimalColumn, kTypedFigureWidth);
    m_grid.setMouseHandler(this);
    m_grid.openCacheTable(1);

    std::vector<vokString> pumps;
    // A failed read does not raise the missing setup message; that takes a successful read that
    // finds no pumps.
    if (readPumpNumbers(theApplication.getDatabase(), pumps)) {
        for (const vokString& pump : pumps) {
            // The pump number is set only when a row was added; otherwise it would overwrite the
            // number in the current row.
            if (m_grid.addRow())
                m_grid.setCurrentRowValue(kPumpField, pump);
        }
        if (pumps.empty())
            showError(u"You have not setup any pumps, and that is required to enter your fuel sales. You will not be "
                      u"able to enter these sales until you have setup your pumps.",
                u"Missing Setup", 0);
    }
    loadDay(date);
}

App_FuelSalesDialog::~App_FuelSalesDialog() = default;

// Lets the loops treat the four separate members as an array by grade. A number outside 1 to 3,
// not just 0, gives the Regular field.
vokTextField& App_FuelSalesDialog::getStickField(int grade)
{
    switch (grade) {
    case 1:
        return m_plusStick;
    case 2:
        return m_superStick;
    case 3:
        return m_dieselStick;
    default:
        return m_regularStick;
    }
}

void App_FuelSalesDialog::buildUI(WindowEvent&)
{
    setSize(900, 600);
    setTitle(u"LBL_Fuel_Sales");
    setCentered(1);

    m_dateLabel.setAlignment(kCentred);
    m_dateLabel.setFont(u"Arial", 14, 1, 0);
    m_dateLabel.setTextColor(kHeadingColor);
    setUpHeading(m_propaneHeader, u"Propane Sales:", kRightAligned, 1);
    setUpHeading(m_stickHeader, u"Stick Reading:", kLeftAligned, 1);
    m_propaneGallonsLabel.setText(u"Gallons Sold:");
    m_propaneGallonsLabel.setAlignment(kRightAligned);
    m_propaneDollarsLabel.setText(u"Dollars Sold:");
    m_propaneDollarsLabel.setAlignment(kRightAligned);
    vokLabel* gradeLabels[] = { &m_regularLabel, &m_plusLabel, &m_superLabel, &m_dieselLabel };
    const char16_t* gradeTexts[] = { u"Regular:", u"Plus:", u"Super:", u"Diesel:" };

    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    // Nine columns: the propane block uses columns 0 and 1, the four grades 3 to 6 and the buttons
    // 8. Column 2 takes the spare width and keeps the blocks apart.
    for (int width : { 100, 100, vokTablePanel::kFillSize, 100, 100, 100, 100, 20, 100 })
        pane->addColumn(width);
    // Row 2 takes the spare height, so the grid grows with the window while the rows below keep
    // their size.
    for (int height : { 35, 5, vokTablePanel::kFillSize, 15, 35, 25, 25, 20 })
        pane->addRow(height);
    pane->add(&m_dateLabel, 0, 0, 9, 1, 0);
    pane->add(&m_grid, 0, 2, 9, 1, 0);
    pane->add(&m_propaneHeader, 0, 4, 2, 1, 0);
    pane->add(&m_propaneGallonsLabel, 0, 5, 1, 1, 0);
    pane->add(&m_propaneGallons, 1, 5, 1, 1, 0);
    pane->add(&m_propaneDollarsLabel, 0, 6, 1, 1, 0);
    pane->add(&m_propaneDollars, 1, 6, 1, 1, 0);
    pane->add(&m_stickHeader, 3, 4, 4, 1, 0);
    // Puts each caption in row 5 directly above its field in row 6, with grade 0 in column 3 and
    // grade 3 in column 6.
    for (int grade = 0; grade < kFuelGradeCount; ++grade) {
        gradeLabels[grade]->setText(gradeTexts[grade]);
        gradeLabels[grade]->setAlignment(kCentred);
        pane->add(gradeLabels[grade], 3 + grade, 5, 1, 1, 0);
        pane->add(&getStickField(grade), 3 + grade, 6, 1, 1, 0);
    }
    pane->add(&m_saveButton, 8, 5, 1, 1, 0);
    pane->add(&m_cancelButton, 8, 6, 1, 1, 0);
}

void App_FuelSalesDialog::actionPerformed(ActionEvent& event)
{
    if (event.secondId == m_saveButton.getId())
        saveDay();
    else if (event.secondId == m_cancelButton.getId())
        closeWindow();
}

void App_FuelSalesDialog::mouseClicked(MouseEvent&)
{
}

// Replaces what is shown with the figures of the date, which also becomes the date the next save
// writes to.
void App_FuelSalesDialog::loadDay(const vokString& date)
{
    m_date = date;
    m_dateLabel.setText(vokString(u"Date of Sales: ") + formatDisplayDate(date));
    // Needed because the steps below set only what the day has: a pump without stored sales, or a
    // day without propane, would otherwise go on showing the earlier figures.
    clearDay();
    FuelSalesDay day;
    readFuelSalesDay(theApplication.getDatabase(), date, day);
    for (const PumpSales& pump : day.pumps) {
        // A stored pump that has no row in the grid is passed over; a match makes its row the
        // current one, which the loop below fills.
        if (!m_grid.findRow(kPumpField, pump.pumpNumber, 1))
            continue;
        for (int figure = 0; figure < kPumpFigureCount; ++figure)
            m_grid.setCurrentRowValue(pumpFigureField(figure), pump.figures[static_cast<std::size_t>(figure)]);
    }
    if (day.hasPropane) {
        m_propaneGallons.setText(day.propaneGallons);
        m_propaneDollars.setText(day.propaneDollars);
    }
    if (day.hasStickReading) {
        for (int grade = 0; grade < kFuelGradeCount; ++grade)
            getStickField(grade).setText(day.stickReadings[static_cast<std::size_t>(grade)]);
    }
    // Both marks are reset after the filling, so that loaded figures are not taken for typed ones.
    m_grid.clearModified();
    setChanged(0);
}

bool App_FuelSalesDialog::holdsUnsavedWork()
{
    // Two marks are asked because the grid keeps its own, apart from the dialog's.
    return m_grid.isModified() || getChanged();
}

// Returns 1 once the day is written and the window closed, 0 when a check or the write fails. Both
// failures leave before closeWindow, so the figures stay on screen to be corrected or saved again.
int App_FuelSalesDialog::saveDay()
{
    FuelSalesDay day;
    // Each grid row goes into the day, including pumps whose figures were left empty.
    int rows = m_grid.getRowCount();
    for (int row = 0; row < rows; ++row) {
        PumpSales pump;
        m_grid.getCellValue(row, kPumpField, pump.pumpNumber);
        for (int figure = 0; figure < kPumpFigureCount; ++figure)
            m_grid.getCellValue(row, pumpFigureField(figure), pump.figures[static_cast<std::size_t>(figure)]);
        day.pumps.push_back(pump);
    }
    day.propaneGallons = m_propaneGallons.getText();
    day.propaneDollars = m_propaneDollars.getText();
    for (int grade = 0; grade < kFuelGradeCount; ++grade)
        day.stickReadings[static_cast<std::size_t>(grade)] = getStickField(grade).getText();

    FieldFailure failure;
    // The whole day is checked before the database is touched, so a bad stick reading also holds
    // back the pump sales.
    if (!checkDayFigures(day, failure)) {
        showFieldFailure(*this, failure);
        return 0;
    }
    vokDatabase* database = theApplication.getDatabase();
    if (!writeFuelSalesDay(database, m_date, theApplication.getEmployeeNumber(), day)) {
        showError(failureText(u"Error saving the changes, try rebuilding the database to resolve this issue if "
                              u"it persists.",
                      databaseError(database)),
            u"Database save error", 0);
        return 0;
    }
    closeWindow();
    return 1;
}

// Empties the figures but keeps the rows and their pump numbers, which loadDay needs to find its
// rows. The date and its label stay as they are.
void App_FuelSalesDialog::clearDay()
{
    int rows = m_grid.getRowCount();
    for (int row = 0; row < rows; ++row) {
        for (int figure = 0; figure < kPumpFigureCount; ++figure)
            m_grid.setCellValue(row, pumpFigureField(figure), vokString());
    }
    m_propaneGallons.setText(vokString());
    m_propaneDollars.setText(vokString());
    for (int grade = 0; grade < kFuelGradeCount; ++grade)
        getStickField(grade).setText(vokString());
}
