#pragma once

// The locations table that every database holds, and the location slots that the back ends
// share. The slots reach the table only through the database's own recordset slots, so the file
// engine (in client mode too) and the server back end answer them alike.

#include "framework/Forward.h"

#include <vector>

inline constexpr const char16_t* kLocationsTable = u"system_locations_table1234";

// The locations table is the one table that the current location does not filter and whose new
// rows do not take the current location's id.
bool isLocationsTable(const vokString& tableName);

// Appends the locations table and its two columns to a database just created. A failure passes
// over: the database works without the table, and the location slots then answer 0.
void appendLocationsTable(vokDatabase& database);

// SetCurrentLocation. Id 0 becomes current without a look-up; any other id reads its row, and id
// and name become current only when the row is found, whichever location was current before. Answers RecordsetClose's result, or 0 when
// no recordset could be created, its condition could not be set or the name could not be read.
int setCurrentLocation(vokDatabase& database, const vokString& locationid, vokString& currentId, vokString& currentName);

// GetLocations: every row of the table, whatever the current location, in table order, after clearing the list. 0 when the
// database is not connected, no recordset could be created or a value could not be read (the list
// then empty), else RecordsetClose's result.
int getLocations(vokDatabase& database, std::vector<LocationRecord>* locations);

// AddLocation: a row whose id is the largest id + 1, with the name. 0 when the database is not
// connected, the table cannot be opened or has no row, an id cannot be read, or the row or one of
// its values cannot be added or written.
int addLocation(vokDatabase& database, const vokString& locationname);
