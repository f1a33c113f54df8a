#pragma once

// Reading a customer (table customers).

#include "framework/vokString.h"

class CUSTOMERINFO;

// 1 when the active customer of that number was loaded, else 0 with the record untouched. Every
// field takes its column as stored, the discount level code included, except dateofbirth, which
// keeps what the record held.
int loadCustomer(const vokString& number, CUSTOMERINFO* record);
