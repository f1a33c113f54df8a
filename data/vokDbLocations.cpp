// Locations of the file engine, read and written through its own recordsets.

#include "data/vokDb.h"

#include "data/LocationsInternal.h"

int vokDb::SetCurrentLocation(vokString locationid)
{
    return setCurrentLocation(*this, locationid, m_currentLocationId, m_currentLocationName);
}

int vokDb::GetLocations(std::vector<LocationRecord>* locations)
{
    return getLocations(*this, locations);
}

int vokDb::AddLocation(vokString locationname)
{
    return addLocation(*this, locationname);
}
