#include "common/SettingsRow.h"

#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"

namespace {

constexpr int kNoTransaction = -1;

// A recordset that closes on every way out.
class SettingsRecordset {
public:
    explicit SettingsRecordset(vokDatabase& database)
        : m_database(database)
        , m_created(database.CreateRecordset(&m_id) == 1)
    {
    }
    ~SettingsRecordset()
    {
        if (m_created)
            (void)m_database.RecordsetClose(m_id);
    }
    SettingsRecordset(const SettingsRecordset&) = delete;
    SettingsRecordset& operator=(const SettingsRecordset&) = delete;

    bool created() const { return m_created; }
    bool open(const vokString& table) { return m_database.RecordsetOpen(m_id, table) == 1; }
    bool moveFirst() { return m_database.RecordsetMoveFirst(m_id) == 1; }
    bool addRow() { return m_database.RecordsetAddRow(m_id, kNoTransaction) == 1; }
    bool set(const vokString& column, const vokString& value)
    {
        return m_database.RecordsetSetFieldValue(m_id, column, value, kNoTransaction) == 1;
    }
    vokString text(const vokString& column)
    {
        vokString value;
        if (m_database.RecordsetGetFieldValue(m_id, column, &value) != 1)
            return vokString();
        return value;
    }
    bool update() { return m_database.RecordsetUpdate(m_id, kNoTransaction) == 1; }
    // The recordset's error, else the database's.
    vokString lastError()
    {
        vokString error;
        if (m_created)
            (void)m_database.RecordsetGetLastErrorText(m_id, &error);
        if (error.length() == 0)
            (void)m_database.GetLastErrorText(&error);
        return error;
    }

private:
    vokDatabase& m_database;
    int m_id { 0 };
    bool m_created { false };
};

}

SettingsRead readSettingsRow(vokDatabase* database, const vokString& table, std::span<SettingsValue> values)
{
    if (!database)
        return SettingsRead::Failed;
    SettingsRecordset recordset(*database);
    if (!recordset.created() || !recordset.open(table))
        return SettingsRead::Failed;
    if (!recordset.moveFirst())
        return SettingsRead::Missing;
    for (SettingsValue& value : values)
        value.value = recordset.text(value.column);
    return SettingsRead::Found;
}

int writeSettingsRow(vokDatabase* database, const vokString& table, std::span<const SettingsValue> values, vokString& error)
{
    if (!database) {
        error = u"No database is open.";
        return 0;
    }
    SettingsRecordset recordset(*database);
    bool written = recordset.created() && recordset.open(table) && (recordset.moveFirst() || recordset.addRow());
    for (const SettingsValue& value : values) {
        if (!written)
            break;
        written = recordset.set(value.column, value.value);
    }
    if (written)
        written = recordset.update();
    if (written)
        return 1;
    if (recordset.created()) {
        error = recordset.lastError();
    } else {
        (void)database->GetLastErrorText(&error);
    }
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
    return text + vokString(u"\n") + trimmed;
}
