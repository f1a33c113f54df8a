#pragma once

// The texts a screen shows when a database read or write fails.

#include "framework/Status.h"
#include "framework/vokString.h"

class vokDatabase;

// The database's last error as a failure: its last error text, empty without a database.
[[nodiscard]] Status databaseError(vokDatabase* database);
// The application database's.
[[nodiscard]] Status databaseError();
// The failure with its own text, else with the database's last error text.
[[nodiscard]] Status withDatabaseText(const Status& failure, vokDatabase* database);
// The failure of a recordset that the caller holds by its id: the recordset's last error text
// (RecordsetGetLastErrorText), empty where it has none.
[[nodiscard]] Status recordsetError(vokDatabase* database, int recordsetId);
// The box's text when a screen's lines cannot be saved because a value did not reach them or
// cannot be read back from them (vokGridBase::rowsDamaged): nothing is stored.
extern const char16_t* const kDamagedLinesText;
// The text of an error box about a read or write that failed: what failed, then the failure's text
// after an empty line. The text's blanks at its ends are dropped, and a text of blanks alone adds
// nothing. A text that says whether the unit was saved is not known (saysOutcomeNotKnown) is the
// whole box: what failed would say the unit was not saved.
vokString failureText(const vokString& what, const Status& failure);
