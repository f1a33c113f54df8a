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
    (void)database.AppendTable(kLocationsTable);
    (void)database.AppendColumn(kLocationsTable, u"locationid", 4, 100, 20, 0, 0, 0, 0, 0, vokString());
    (void)database.AppendColumn(kLocationsTable, u"locationname", 4, 100, 100, 0, 0, 0, 0, 0, vokString());
}

int setCurrentLocation(vokDatabase& database, const vokString& locationid, vokString& currentId, vokString& currentName)
{
    if (locationid.toInt() == 0) {
        currentId = locationid;
        return 1;
    }
    ScopedRecordset recordset(database);
    if (!recordset.created())
        return 0;
    // A failed condition shows as a failed open below.
    (void)recordset.addFilter(u"locationid", u"=", locationid, ScopedRecordset::Compare::AsNumber);
    if (recordset.open(kLocationsTable) && recordset.moveFirst()) {
        vokString name;
        (void)recordset.getField(u"locationname", name);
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
    if (recordset.open(kLocationsTable) && recordset.moveFirst()) {
        do {
            LocationRecord location;
            (void)recordset.getField(u"locationid", location.locationid);
            (void)recordset.getField(u"locationname", location.locationname);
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
    if (!recordset.open(kLocationsTable) || !recordset.moveFirst())
        return 0;
    int largest = 0;
    do {
        largest = std::max(largest, recordset.field(u"locationid").toInt());
    } while (recordset.moveNext());
    if (!recordset.addRow())
        return 0;
    // A value that did not go into the new row would leave a row without its id or name.
    if (!recordset.setField(u"locationid", vokString(largest + 1)) || !recordset.setField(u"locationname", locationname))
        return 0;
    return recordset.update() ? 1 : 0;
}
