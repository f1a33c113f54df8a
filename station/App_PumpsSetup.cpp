#include "station/App_PumpsSetup.h"

#include "station/App_Pump.h"
#include "station/StationInternal.h"

namespace {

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

// Runs the editor until it is cancelled or holds a number no other pump has.
bool editPump(SetupFormRun& run)
{
    vokString number = cellText(run.cells, u"pumpnumber");
    vokString location = cellText(run.cells, u"pumplocation");
    for (;;) {
        App_Pump editor;
        editor.getNumberField().setText(number);
        editor.getLocationField().setText(location);
        editor.showModal(&run.list);
        if (!editor.isAccepted())
            return false;
        number = editor.getNumberField().getText();
        location = editor.getLocationField().getText();
        if (!isPumpNumberTaken(run.grid, number, run.row))
            break;
        vokString shown = number;
        run.list.showWarning(vokString(u"Another pump already has the number ") + shown.trim()
                + u". Please enter a pump number that no other pump has.",
            u"Error", 0);
    }
    run.cells = { { u"pumpnumber", number }, { u"pumplocation", location } };
    return true;
}

constexpr StationGridColumn kColumns[] = {
    { u"pumpnumber", u"Pump\nNumber", 100, kLeftAligned, kTextColumn, 20 },
    { u"pumplocation", u"Pump\nLocation", 200, kLeftAligned, kTextColumn, 20 },
};
constexpr const char16_t* kFormColumns[] = { u"pumpnumber", u"pumplocation" };

constexpr SetupListDescription kPumps {
    .dialog = { u"LBL_Fuel_Pumps_Setup", 500, 430, u"fuelpumps", u"LBL_Pumps_Setup", kColumns },
    .form = { editPump, u"pumpnumber", kFormColumns },
};

}

App_PumpsSetup::App_PumpsSetup()
    : StationSetupList(kPumps)
{
}
