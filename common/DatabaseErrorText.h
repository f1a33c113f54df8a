#pragma once

// The texts a screen shows when a database read or write fails.

#include "framework/vokString.h"

class ScopedRecordset;
class vokDatabase;

// The database's last error text; empty without a database.
vokString databaseError(vokDatabase* database);
// The application database's last error text.
vokString databaseError();
// The recordset's last error text, else its database's.
vokString recordsetError(ScopedRecordset& recordset, vokDatabase* database);
// The box's text when a screen's lines cannot be saved because a value did not reach them or
// cannot be read back from them (vokGridBase::rowsDamaged): nothing is stored.
extern const char16_t* const kDamagedLinesText;
// The text of an error box about a read or write that failed: what failed, then the reason after
// an empty line. The reason's blanks at its ends are dropped, and a reason of blanks alone adds
// nothing. A reason that says whether the unit was saved is not known (saysOutcomeNotKnown) is
// the whole text: what failed would say the unit was not saved.
vokString failureText(const vokString& what, const vokString& reason);
