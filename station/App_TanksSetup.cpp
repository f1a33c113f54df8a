/*
 * Describes the tank table as a setup list and supplies the function that edits one row. The list
 * calls editTank with the row's cells; it fills the editor from them, runs it, and replaces them
 * only if the entry was accepted.
 */
#include "station/App_TanksSetup.h"

#include "station/App_Tank.h"
#include "station/StationInternal.h"

namespace {

constexpr int kLeftAligned = 0;
constexpr int kTextColumn = 1;

// The columns the editor sets, in the order they are written; identitytankno is drawn once
// and salesadjustments is never written.
constexpr const char16_t* kEditedColumns[] = {
    u"tanknumber",
    u"tankvolume",
    u"tankdepth",
    u"fueltype",
    u"dealerdailyvolume",
    u"dealerdailypercentage",
    u"federalvolume",
    u"federalpercentage",
    u"oilvolume",
    u"oilpercentage",
    u"localvolume",
    u"localpercentage",
    u"maxwater",
    u"tanklocation",
};

bool editTank(SetupFormRun& run)
{
    App_Tank editor;
    // Filled before the run; cells whose column the editor does not know have no effect.
    for (const auto& [column, value] : run.cells)
        editor.setValue(column, value);
    editor.showModal(&run.list);
    if (!editor.isAccepted())
        return false;
    // Rebuilt from nothing, so the result holds exactly the fourteen edited columns in their fixed
    // order, whatever came in. A cancelled run returns earlier and leaves the cells alone.
    run.cells.clear();
    for (const char16_t* column : kEditedColumns)
        run.cells.push_back({ column, editor.getValue(column) });
    return true;
}

// The grid shows five of the edited columns; the daily volumes, percentages and maximum water
// appear only in the editor.
constexpr StationGridColumn kColumns[] = {
    { u"tanknumber", u"Tank#", 100, kLeftAligned, kTextColumn, 20 },
    { u"tankvolume", u"Volume", 100, kLeftAligned, kTextColumn, 20 },
    { u"tankdepth", u"Depth", 100, kLeftAligned, kTextColumn, 20 },
    { u"fueltype", u"Fuel\nGrade", 100, kLeftAligned, kTextColumn, 20 },
    { u"tanklocation", u"Location", 100, kLeftAligned, kTextColumn, 20 },
};

constexpr SetupListDescription kTanks {
    .dialog = { u"LBL_Fuel_Tanks_Setup", 800, 600, u"fueltanks", u"LBL_Tanks_Setup", kColumns },
    .form = { editTank, u"tanknumber", kEditedColumns },
    .rowNumber = SetupRowNumber { u"IDENTITYTANKNO", u"identitytankno", u"Error adding a new record to the database", u"Error" },
};

}

App_TanksSetup::App_TanksSetup()
    : StationSetupList(kTanks)
{
}
