/*
 * Keeps the list of locations as ordinary rows, reached through a recordset opened on the database
 * passed in. One function makes the table when a database is created; the others look up, list and
 * add rows. No state is held here: the current id and name belong to the caller and are changed
 * through references.
 */
#include "data/LocationsInternal.h"

#include "framework/LocationRecord.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokDatabase.h"

#include <algorithm>

bool isLocationsTable(const vokString& tableName)
{
    return tableName.compare(kLocationsTable) == 0;
}

void appendLocationsTable(vokDatabase& database)
{
    database.AppendTable(kLocationsTable);
    // In vokDb, AppendTable has already added locationid with the same size of 20, so this call
    // answers 0 there as a duplicate and the result is ignored.
    database.AppendColumn(kLocationsTable, u"locationid", 4, 100, 20, 0, 0, 0, 0, 0, vokString());
    database.AppendColumn(kLocationsTable, u"locationname", 4, 100, 100, 0, 0, 0, 0, 0, vokString());
}

int setCurrentLocation(vokDatabase& database, const vokString& locationid, vokString& currentId, vokString& currentName)
{
    // This path leaves currentName as it was.
    if (locationid.toInt() == 0) {
        currentId = locationid;
        return 1;
    }
    ScopedRecordset recordset(database);
    if (!recordset.created())
        return 0;
    // Without its condition the first row of any id would be taken.
    if (!recordset.addFilter(u"locationid", u"=", locationid, ScopedRecordset::Compare::AsNumber))
        return 0;
    // No matching row still ends in the close below, so an answer of 1 does not prove that the
    // location changed.
    if (recordset.open(kLocationsTable) && recordset.moveFirst()) {
        // Read into a local first, so a failed read leaves the caller's id and name a matching
        // pair.
        vokString name;
        if (!recordset.getField(u"locationname", name))
            return 0;
        currentId = locationid;
        currentName = name;
    }
    return recordset.close() ? 1 : 0;
}

int getLocations(vokDatabase& database, std::vector<LocationRecord>* locations)
{
    locations->clear();
    if (!database.IsConnected())
        return 0;
    ScopedRecordset recordset(database);
    if (!recordset.created())
        return 0;
    // A table without rows skips the loop and gives an empty list with the close's result.
    if (recordset.open(kLocationsTable) && recordset.moveFirst()) {
        do {
            LocationRecord location;
            if (!recordset.getField(u"locationid", location.locationid) || !recordset.getField(u"locationname", location.locationname)) {
                locations->clear();
                return 0;
            }
            locations->push_back(location);
        } while (recordset.moveNext());
    }
    return recordset.close() ? 1 : 0;
}

int addLocation(vokDatabase& database, const vokString& locationname)
{
    if (!database.IsConnected())
        return 0;
    ScopedRecordset recordset(database);
    // The first row cannot come from here, as an empty table ends the call.
    if (!recordset.open(kLocationsTable) || !recordset.moveFirst())
        return 0;
    int largest = 0;
    do {
        // An id that cannot be read could be the largest: the new one might repeat it.
        vokString id;
        if (!recordset.getField(u"locationid", id))
            return 0;
        // Compared as numbers, since as text "9" would beat "10". Gaps are not filled: ids 1, 2
        // and 7 give 8.
        largest = std::max(largest, id.toInt());
    } while (recordset.moveNext());
    if (!recordset.addRow())
        return 0;
    // A value that did not go into the new row would leave a row without its id or name.
    if (!recordset.setField(u"locationid", vokString(largest + 1)) || !recordset.setField(u"locationname", locationname))
        return 0;
    return recordset.update() ? 1 : 0;
}
