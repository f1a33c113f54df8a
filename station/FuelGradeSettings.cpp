/*
 * Loads, saves and checks the single settings row of fueltypes. Loading and saving both open the
 * table unfiltered and take its first row, so they work on the same record. The blend check is
 * separate: saving doesn't call it.
 */
#include "station/FuelGradeSettings.h"

#include "station/StationInternal.h"

bool loadFuelGradeSettings(vokDatabase* database, FuelGradeSettings& settings)
{
    // Cleared first, so that a failed read can't leave the values of an earlier load.
    settings = FuelGradeSettings();
    ScopedRecordset row(database);
    if (!row.open(u"fueltypes") || !row.moveFirst())
        return false;
    settings.regularStartingInventory = row.field(u"reg_startinginventory");
    settings.plusStartingInventory = row.field(u"plus_startinginventory");
    settings.superStartingInventory = row.field(u"super_startinginventory");
    settings.dieselStartingInventory = row.field(u"diesel_startinginventory");
    settings.propaneStartingInventory = row.field(u"propane_startinginventory");
    // The stored flag becomes 1 or 0 here, and flagText turns it back into text on saving.
    settings.plusIsBlended = isFlagSet(row.field(u"plus_is_blended")) ? 1 : 0;
    settings.plusLowGradePercent = row.field(u"plus_lowgradepercent");
    settings.plusHighGradePercent = row.field(u"plus_highgradepercent");
    return true;
}

bool saveFuelGradeSettings(vokDatabase* database, const FuelGradeSettings& settings)
{
    ScopedRecordset row(database);
    if (!row.open(u"fueltypes"))
        return false;
    // A row is added only when there is no first one, which keeps the table at one row.
    if (!row.moveFirst() && !row.addRow())
        return false;
    // The chain stops at the first refused field, so update runs only when all fields were taken.
    return row.setField(u"reg_startinginventory", settings.regularStartingInventory)
        && row.setField(u"plus_startinginventory", settings.plusStartingInventory)
        && row.setField(u"plus_is_blended", flagText(settings.plusIsBlended))
        && row.setField(u"plus_lowgradepercent", settings.plusLowGradePercent)
        && row.setField(u"plus_highgradepercent", settings.plusHighGradePercent)
        && row.setField(u"super_startinginventory", settings.superStartingInventory)
        && row.setField(u"diesel_startinginventory", settings.dieselStartingInventory)
        && row.setField(u"propane_startinginventory", settings.propaneStartingInventory) && row.update();
}

bool blendRatiosAreValid(const FuelGradeSettings& settings)
{
    // Ratios of an unblended Plus are ignored, whatever they hold. For a blended one 60 and 40
    // pass, 60 and 39 don't.
    if (!settings.plusIsBlended)
        return true;
    return settings.plusLowGradePercent.toDouble() + settings.plusHighGradePercent.toDouble() == 100.0;
}
