#pragma once

// One business day's store sales: the items sold (table store_item_sales, one row per item
// line with the item's tax code and rate) and the sales of the departments that have no items
// of their own (store_department_sales, one row per department line).

#include "framework/vokString.h"
#include "station/StoreLines.h"

#include <vector>

class vokDatabase;

// The date's stored lines: the item rows, then the department rows, each in the order the
// database delivers them. A table that cannot be read gives none.
void readStoreSalesDay(vokDatabase* database, const vokString& date, std::vector<StoredStoreLine>& lines);

// The tax that an item line carries: the code and rate of the active item, or no code and the
// rate "0" when the item cannot be loaded (never the tax of the line its row held before).
struct ItemTax {
    vokString code; // identitysalestaxno
    vokString rate;
};
ItemTax lookupItemTax(const vokString& itemNumber);

// Rewrites the date's rows of both tables from the lines in their order: the rows the date has
// are reused in the order delivered, rows added or the surplus deleted, each stamped with the
// employee number. Both tables form one unit (see DocumentSave). False on failure, with
// the database's error.
bool writeStoreSalesDay(vokDatabase* database, const vokString& date, const vokString& employeeNumber,
    const std::vector<StoreLine>& lines);
