#pragma once

// Look-ups made inside a document unit (see DocumentSave). A row that is not there is an answer;
// a table that could not be read is none. A unit that meets a look-up it could not make fails
// with the database's reason instead of going on as if the row were missing.

#include "framework/vokString.h"

#include <functional>

class ScopedRecordset;

enum class RowLookup {
    Found,
    Missing,
    // The look-up could not be made; the database's last error tells why.
    Failed,
};

// Makes the first row of the open recordset current: Missing when it holds none, Failed when
// its rows cannot be counted or the first cannot be reached.
[[nodiscard]] RowLookup firstRow(ScopedRecordset& rows);

// The active row of that number: the filters "key = number" (as numbers) and "isActive <> N",
// the open and the move to the first row. Failed also when the recordset was not created.
[[nodiscard]] RowLookup lookUpActiveRow(
    ScopedRecordset& rows, const vokString& table, const vokString& keyColumn, const vokString& number);

// Visits every row of the open recordset, from the first to the last; false when a row could not
// be reached (as firstRow tells) or a visit answered false, which ends the walk.
[[nodiscard]] bool forEachRow(ScopedRecordset& rows, const std::function<bool()>& visit);
