// Locations of the file engine, read and written through its own recordsets.

#include "data/vokDb.h"

#include "framework/LocationRecord.h"

#include <algorithm>

namespace {

constexpr const char16_t* kLocationsTable = u"system_locations_table1234";

}

int vokDb::SetCurrentLocation(vokString locationid)
{
    if (locationid.toInt() == 0) {
        m_currentLocationId = locationid;
        return 1;
    }
    int id = 0;
    if (!CreateRecordset(&id))
        return 0;
    RecordsetAddFilterColumn(id, u"locationid", u"=", locationid, 1, 0);
    if (RecordsetOpen(id, kLocationsTable) && RecordsetMoveFirst(id)) {
        vokString name;
        RecordsetGetFieldValue(id, u"locationname", &name);
        m_currentLocationId = locationid;
        m_currentLocationName = name;
    }
    return RecordsetClose(id);
}

int vokDb::GetLocations(std::vector<LocationRecord>* locations)
{
    locations->clear();
    if (!IsConnected())
        return 0;
    int id = 0;
    if (!CreateRecordset(&id))
        return 0;
    if (RecordsetOpen(id, kLocationsTable) && RecordsetMoveFirst(id)) {
        do {
            LocationRecord location;
            RecordsetGetFieldValue(id, u"locationid", &location.locationid);
            RecordsetGetFieldValue(id, u"locationname", &location.locationname);
            locations->push_back(location);
        } while (RecordsetMoveNext(id));
    }
    return RecordsetClose(id);
}

int vokDb::AddLocation(vokString locationname)
{
    if (!IsConnected())
        return 0;
    int id = 0;
    if (!CreateRecordset(&id))
        return 0;
    if (!RecordsetOpen(id, kLocationsTable) || !RecordsetMoveFirst(id)) {
        RecordsetClose(id);
        return 0;
    }
    int largest = 0;
    do {
        vokString value;
        RecordsetGetFieldValue(id, u"locationid", &value);
        largest = std::max(largest, value.toInt());
    } while (RecordsetMoveNext(id));
    if (!RecordsetAddRow(id, -1)) {
        RecordsetClose(id);
        return 0;
    }
    RecordsetSetFieldValue(id, u"locationid", vokString(largest + 1), -1);
    RecordsetSetFieldValue(id, u"locationname", locationname, -1);
    int updated = RecordsetUpdate(id, -1);
    RecordsetClose(id);
    return updated ? 1 : 0;
}
