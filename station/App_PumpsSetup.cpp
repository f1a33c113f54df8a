#include "station/App_PumpsSetup.h"

#include "framework/vokTablePanel.h"
#include "station/App_Pump.h"
#include "station/StationInternal.h"

namespace {

constexpr int kOkCommand = 1;
constexpr int kCancelCommand = 2;
constexpr int kAddCommand = 3;
constexpr int kModifyCommand = 4;
constexpr int kLeftAligned = 0;
constexpr int kTextColumn = 1;

vokString comparableNumber(vokString number)
{
    return number.trim().toUpper();
}

// The fuel sales are stored per pump number, so two pumps cannot share one: blanks at the ends
// and case aside, the number may only be that of the row being edited (-1 for a new pump).
bool isPumpNumberTaken(vokTable& grid, const vokString& number, int editedRow)
{
    vokString wanted = comparableNumber(number);
    for (int row = 0; row < grid.getRowCount(); ++row) {
        vokString stored;
        if (row != editedRow && grid.getCellValue(row, u"pumpnumber", stored)
            && comparableNumber(stored).equals(wanted))
            return true;
    }
    return false;
}

// Runs the editor until it is cancelled or holds a number no other pump has; false when
// cancelled. The texts typed come back in number and location.
bool runPumpEditor(vokDialog& owner, vokTable& grid, int editedRow, vokString& number, vokString& location)
{
    for (;;) {
        App_Pump editor;
        editor.getNumberField().setText(number);
        editor.getLocationField().setText(location);
        (void)editor.showModal(&owner);
        if (!editor.isAccepted())
            return false;
        number = editor.getNumberField().getText();
        location = editor.getLocationField().getText();
        if (!isPumpNumberTaken(grid, number, editedRow))
            return true;
        vokString shown = number;
        owner.showWarning(vokString(u"Another pump already has the number ") + shown.trim()
                + u". Please enter a pump number that no other pump has.",
            u"Error", 0);
    }
}
}

App_PumpsSetup::App_PumpsSetup()
{
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    setTitle(u"LBL_Fuel_Pumps_Setup");
}

App_PumpsSetup::~App_PumpsSetup() = default;

void App_PumpsSetup::buildUI(WindowEvent&)
{
    setSize(500, 430);
    setTitle(u"LBL_Fuel_Pumps_Setup");
    setCentered(1);
    m_result = 0;

    layOutSetupList(*getContentPane(), m_grid, m_addButton, m_modifyButton, m_okButton, m_cancelButton, this);

    m_grid.setTitle(u"LBL_Pumps_Setup");
    addGridColumn(m_grid, u"pumpnumber", u"Pump\nNumber", 100, kLeftAligned, 0, kTextColumn, 20);
    addGridColumn(m_grid, u"pumplocation", u"Pump\nLocation", 200, kLeftAligned, 0, kTextColumn, 20);
    m_grid.setMouseHandler(this);
    (void)m_grid.openTable(u"fuelpumps", 1);
}

void App_PumpsSetup::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kOkCommand:
        (void)saveListAndClose();
        break;
    case kCancelCommand:
        (void)closeWindow();
        break;
    case kAddCommand:
        addPump();
        break;
    case kModifyCommand:
        modifyPump();
        break;
    default:
        break;
    }
}

void App_PumpsSetup::mouseClicked(MouseEvent& event)
{
    if (event.clickCount > 1)
        modifyPump();
}

void App_PumpsSetup::addPump()
{
    vokString number;
    vokString location;
    if (!runPumpEditor(*this, m_grid, -1, number, location) || !m_grid.addRow())
        return;
    if (!setCurrentRowValues(*this, m_grid, { { u"pumpnumber", number }, { u"pumplocation", location } }))
        (void)m_grid.deleteCurrentRow();
}

void App_PumpsSetup::modifyPump()
{
    vokString number;
    if (!m_grid.getCurrentRowValue(u"pumpnumber", number))
        return;
    vokString location;
    (void)m_grid.getCurrentRowValue(u"pumplocation", location);
    int row = -1;
    (void)m_grid.getCurrentRow(row);
    if (!runPumpEditor(*this, m_grid, row, number, location))
        return;
    (void)setCurrentRowValues(*this, m_grid, { { u"pumpnumber", number }, { u"pumplocation", location } });
}

int App_PumpsSetup::saveListAndClose()
{
    return saveGridAndClose(*this, m_grid, m_result);
}
