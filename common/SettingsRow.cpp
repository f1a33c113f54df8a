/*
 * Reads or writes the first row of a settings table through a recordset that lives for one call.
 * Writing runs as a chain of steps sharing one status, so the first failure skips the rest and
 * reaches the caller with the database's text.
 */
#include "common/SettingsRow.h"

#include "common/DatabaseErrorText.h"
#include "framework/ScopedRecordset.h"

SettingsRead readSettingsRow(vokDatabase* database, const vokString& table, std::span<SettingsValue> values)
{
    if (!database)
        return SettingsRead::Failed;
    ScopedRecordset recordset(database);
    if (!recordset.open(table))
        return SettingsRead::Failed;
    if (!recordset.moveFirst())
        return SettingsRead::Missing;
    for (SettingsValue& value : values)
        value.value = recordset.field(value.column);
    return SettingsRead::Found;
}

Status writeSettingsRow(vokDatabase* database, const vokString& table, std::span<const SettingsValue> values)
{
    if (!database)
        return Status::failure(u"No database is open.");
    ScopedRecordset recordset(database);
    Status status = recordset.open(table);
    if (status && !recordset.moveFirst())
        status = recordset.addRow();
    for (const SettingsValue& value : values) {
        // Stops before another setField can overwrite the failed status.
        if (!status)
            break;
        status = recordset.setField(value.column, value.value);
    }
    // The assignment is intended: update's result becomes the status, and a failure falls through
    // to the return below.
    if (status && (status = recordset.update()))
        return status;
    return withDatabaseText(status, database);
}
