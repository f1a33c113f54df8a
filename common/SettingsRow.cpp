#include "common/SettingsRow.h"

#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"

namespace {

// The recordset's error, else the database's.
vokString errorOf(ScopedRecordset& recordset, vokDatabase& database)
{
    vokString error = recordset.lastErrorText();
    if (error.length() == 0)
        (void)database.GetLastErrorText(&error);
    return error;
}

}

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
    error = errorOf(recordset, *database);
    return 0;
}

vokString lastDatabaseError()
{
    vokString error;
    if (vokDatabase* database = theApplication.getDatabase())
        (void)database->GetLastErrorText(&error);
    return error;
}

vokString withDatabaseError(const vokString& text, const vokString& error)
{
    vokString trimmed = error;
    trimmed.trim();
    if (trimmed.length() == 0)
        return text;
    return text + vokString(u"\n\n") + trimmed;
}
