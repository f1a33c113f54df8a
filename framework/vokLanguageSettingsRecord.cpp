#include "framework/vokLanguageSettingsRecord.h"

#include "framework/PathSeparator.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "framework/vokLanguageDictionary.h"

namespace {

constexpr const char16_t* kTable = u"language_settings";

vokLanguageSettingsRecord theLanguageSettings;

vokString withTrailingSeparator(vokString folder)
{
    folder.trim();
    if (folder.length() > 0 && !folder.endsWith(u"\\", true))
        folder += getPathSeparator();
    return folder;
}

// A recordset of the settings table that is closed on every way out.
class SettingsRecordset {
public:
    explicit SettingsRecordset(vokDatabase* database)
        : m_database(database)
        , m_created(database && database->CreateRecordset(&m_id) == 1)
    {
    }
    ~SettingsRecordset()
    {
        if (m_created)
            (void)m_database->RecordsetClose(m_id);
    }
    SettingsRecordset(const SettingsRecordset&) = delete;
    SettingsRecordset& operator=(const SettingsRecordset&) = delete;

    bool open() { return m_created && m_database->RecordsetOpen(m_id, kTable) == 1; }
    vokDatabase& database() { return *m_database; }
    int id() const { return m_id; }

private:
    vokDatabase* m_database;
    int m_id { 0 };
    bool m_created;
};

}

vokLanguageSettingsRecord& languageSettings()
{
    return theLanguageSettings;
}

int loadLanguageSettings(vokString folder)
{
    folder = withTrailingSeparator(folder);
    {
        SettingsRecordset recordset(theApplication.getDatabase());
        if (recordset.open() && recordset.database().RecordsetMoveFirst(recordset.id()) == 1) {
            vokDatabase& db = recordset.database();
            (void)db.RecordsetGetFieldValue(recordset.id(), u"language_name", &theLanguageSettings.language_name);
            (void)db.RecordsetGetFieldValue(
                recordset.id(), u"is_right_to_left", &theLanguageSettings.is_right_to_left);
            (void)db.RecordsetGetFieldValue(recordset.id(), u"date_format", &theLanguageSettings.date_format);
        }
    }
    return loadDictionary(folder);
}

void saveLanguageSettings(vokString)
{
    SettingsRecordset recordset(theApplication.getDatabase());
    if (!recordset.open())
        return;
    vokDatabase& db = recordset.database();
    int id = recordset.id();
    if (db.RecordsetMoveFirst(id) != 1 && db.RecordsetAddRow(id, -1) != 1)
        return;
    (void)db.RecordsetSetFieldValue(id, u"language_name", theLanguageSettings.language_name, -1);
    (void)db.RecordsetSetFieldValue(id, u"is_right_to_left", theLanguageSettings.is_right_to_left, -1);
    (void)db.RecordsetSetFieldValue(id, u"date_format", theLanguageSettings.date_format, -1);
    (void)db.RecordsetUpdate(id, -1);
}

bool isRightToLeft()
{
    return theLanguageSettings.is_right_to_left.compare(u"Y") == 0;
}
