#pragma once

#include "framework/vokString.h"

// One row of the locations table, as GetLocations returns it.
class LocationRecord {
public:
    virtual ~LocationRecord() = default;

    vokString locationid;
    vokString locationname;
};
