#include "station/FuelGradeSettings.h"

#include "station/StationInternal.h"

bool loadFuelGradeSettings(vokDatabase* database, FuelGradeSettings& settings)
{
    settings = FuelGradeSettings();
    ScopedRecordset row(database);
    if (!row.open(u"fueltypes") || !row.moveFirst())
        return false;
    settings.regularStartingInventory = row.get(u"reg_startinginventory");
    settings.plusStartingInventory = row.get(u"plus_startinginventory");
    settings.superStartingInventory = row.get(u"super_startinginventory");
    settings.dieselStartingInventory = row.get(u"diesel_startinginventory");
    settings.propaneStartingInventory = row.get(u"propane_startinginventory");
    settings.plusIsBlended = isFlagSet(row.get(u"plus_is_blended")) ? 1 : 0;
    settings.plusLowGradePercent = row.get(u"plus_lowgradepercent");
    settings.plusHighGradePercent = row.get(u"plus_highgradepercent");
    return true;
}

bool saveFuelGradeSettings(vokDatabase* database, const FuelGradeSettings& settings)
{
    ScopedRecordset row(database);
    if (!row.open(u"fueltypes"))
        return false;
    if (!row.moveFirst() && !row.addRow())
        return false;
    return row.set(u"reg_startinginventory", settings.regularStartingInventory)
        && row.set(u"plus_startinginventory", settings.plusStartingInventory)
        && row.set(u"plus_is_blended", flagText(settings.plusIsBlended))
        && row.set(u"plus_lowgradepercent", settings.plusLowGradePercent)
        && row.set(u"plus_highgradepercent", settings.plusHighGradePercent)
        && row.set(u"super_startinginventory", settings.superStartingInventory)
        && row.set(u"diesel_startinginventory", settings.dieselStartingInventory)
        && row.set(u"propane_startinginventory", settings.propaneStartingInventory) && row.update();
}

bool blendRatiosAreValid(const FuelGradeSettings& settings)
{
    if (!settings.plusIsBlended)
        return true;
    return settings.plusLowGradePercent.toDouble() + settings.plusHighGradePercent.toDouble() == 100.0;
}
