#pragma once

// The customers that the mailing labels are chosen from: the active rows of table customers, with
// the columns a label and the customer filter read.

#include "customers/CustomerFilter.h"
#include "framework/Status.h"
#include "framework/vokString.h"

#include <vector>

class vokDatabase;

struct LabelCustomer {
    vokString name;
    vokString address;
    vokString city;
    vokString mailingListFlag; // includeinmailinglist as stored
    CustomerFilterRow filterRow;
};

// Every active customer in the table's order; the database's failure, the list empty, when the
// table cannot be read.
[[nodiscard]] Status readLabelCustomers(vokDatabase* database, std::vector<LabelCustomer>& customers);
