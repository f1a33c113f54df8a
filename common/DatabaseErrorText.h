#pragma once

// The texts a screen shows when a database read or write fails.

#include "framework/vokString.h"

class vokDatabase;

// The database's last error text; empty without a database.
vokString databaseError(vokDatabase* database);
// The application database's last error text.
vokString databaseError();
// The text of an error box about a write that failed: what failed and the database's reason.
vokString failureText(const vokString& what, const vokString& reason);
