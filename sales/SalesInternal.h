#pragma once

// Helpers that the sales screens and their storage share: a recordset of their own and the
// database's error text. Private to sales/.

#include "common/DatabaseErrorText.h"
#include "common/RecordRows.h"
#include "framework/vokString.h"

namespace sales_internal {

// A recordset for one read or write, closed on every way out.
using Rows = RecordRows;

// The database's error texts, as common/ words them.
using ::databaseError;
using ::failureText;

}
