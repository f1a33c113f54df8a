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

int writeSettingsRow(vokDatabase* database, const vokString& table, std::span<const SettingsValue> values, vokString& error)
{
    if (!database) {
        error = u"No database is open.";
        return 0;
    }
    ScopedRecordset recordset(database);
    bool written = recordset.open(table) && (recordset.moveFirst() || recordset.addRow());
    for (const SettingsValue& value : values) {
        if (!written)
            break;
        written = recordset.setField(value.column, value.value);
    }
    if (written && recordset.update())
        return 1;
    error = recordsetError(recordset, database);
    return 0;
}
