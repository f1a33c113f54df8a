#pragma once

// What the sales screens and their storage share: the database's error text. Private to sales/.

#include "common/DatabaseErrorText.h"
#include "framework/vokString.h"

namespace sales_internal {

// The database's error texts, as common/ words them.
using ::databaseError;
using ::failureText;

}
