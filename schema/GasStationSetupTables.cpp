// Station setup: tanks, grades, pumps, asset types and fuel taxes.

#include "SchemaInternal.h"

namespace {

// clang-format off
const SchemaColumn kStationsColumns[] = {
    // column            type     size  width  key
    { "stationname",      kText,   80,   100,   kNoKey },
    { "stationaddress",   kText,   60,   100,   kNoKey },
    { "stationcity",      kText,   35,   100,   kNoKey },
    { "stationstate",     kText,   15,   100,   kNoKey },
    { "stationzipcode",   kText,   15,   100,   kNoKey },
    { "stationtelephone", kText,   14,   100,   kNoKey },
    { "stationfax",       kText,   14,   100,   kNoKey },
    { "email",            kText,   80,   100,   kNoKey },
};

const SchemaColumn kFueltanksColumns[] = {
    // column                 type     size  width  key
    { "identitytankno",        kNumber, 0,    100,   kKey },
    { "tanknumber",            kText,   20,   100,   kNoKey },
    { "tankvolume",            kText,   20,   100,   kNoKey },
    { "tankdepth",             kText,   20,   100,   kNoKey },
    { "fueltype",              kText,   20,   100,   kNoKey },
    { "dealerdailyvolume",     kText,   20,   100,   kNoKey },
    { "dealerdailypercentage", kText,   20,   100,   kNoKey },
    { "federalvolume",         kText,   20,   100,   kNoKey },
    { "federalpercentage",     kText,   20,   100,   kNoKey },
    { "oilvolume",             kText,   20,   100,   kNoKey },
    { "oilpercentage",         kText,   20,   100,   kNoKey },
    { "localvolume",           kText,   20,   100,   kNoKey },
    { "localpercentage",       kText,   20,   100,   kNoKey },
    { "maxwater",              kText,   20,   100,   kNoKey },
    { "salesadjustments",      kText,   20,   100,   kNoKey },
    { "tanklocation",          kText,   20,   100,   kNoKey },
};

const SchemaColumn kFueltypesColumns[] = {
    // column                     type     size  width  key
    { "reg_startinginventory",     kText,   15,   100,   kNoKey },
    { "plus_startinginventory",    kText,   15,   100,   kNoKey },
    { "plus_is_blended",           kText,   1,    100,   kNoKey },
    { "plus_lowgradepercent",      kText,   10,   100,   kNoKey },
    { "plus_highgradepercent",     kText,   10,   100,   kNoKey },
    { "super_startinginventory",   kText,   15,   100,   kNoKey },
    { "diesel_startinginventory",  kText,   15,   100,   kNoKey },
    { "propane_startinginventory", kText,   15,   100,   kNoKey },
};

const SchemaColumn kFuelpumpsColumns[] = {
    // column        type     size  width  key
    { "pumpnumber",   kText,   20,   100,   kNoKey },
    { "pumplocation", kText,   20,   100,   kNoKey },
};

const SchemaColumn kAssettypesColumns[] = {
    // column            type     size  width  key
    { "identityassetno",  kNumber, 0,    80,    kNoKey },
    { "assettype",        kText,   40,   100,   kNoKey },
    { "reportseparately", kText,   1,    100,   kNoKey },
};

const SchemaColumn kFuelTaxColumns[] = {
    // column                 type     size  width  key
    { "taxname",               kText,   30,   100,   kKey },
    { "taxrate",               kText,   15,   100,   kNoKey },
    { "taxrate_is_percentage", kText,   1,    100,   kNoKey },
};
// clang-format on

}

const SchemaTable kStationsTable { "stations", kStationsColumns };
const SchemaTable kFueltanksTable { "fueltanks", kFueltanksColumns };
const SchemaTable kFueltypesTable { "fueltypes", kFueltypesColumns };
const SchemaTable kFuelpumpsTable { "fuelpumps", kFuelpumpsColumns };
const SchemaTable kAssettypesTable { "assettypes", kAssettypesColumns };
const SchemaTable kFuelTaxTable { "fuel_tax", kFuelTaxColumns };
