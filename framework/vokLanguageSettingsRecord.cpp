#include "framework/vokLanguageSettingsRecord.h"

#include "framework/PathSeparator.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"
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

}

vokLanguageSettingsRecord& languageSettings()
{
    return theLanguageSettings;
}

int loadLanguageSettings(vokString folder)
{
    folder = withTrailingSeparator(folder);
    {
        // A value that cannot be read keeps the one the record has.
        ScopedRecordset recordset(theApplication.getDatabase());
        if (recordset.open(kTable) && recordset.moveFirst()) {
            (void)recordset.getField(u"language_name", theLanguageSettings.language_name);
            (void)recordset.getField(u"is_right_to_left", theLanguageSettings.is_right_to_left);
            (void)recordset.getField(u"date_format", theLanguageSettings.date_format);
        }
    }
    return loadDictionary(folder);
}

// Failures are silent: a write that fails leaves the table as it was.
void saveLanguageSettings(vokString)
{
    ScopedRecordset recordset(theApplication.getDatabase());
    if (!recordset.open(kTable))
        return;
    if (!recordset.moveFirst() && !recordset.addRow())
        return;
    (void)recordset.setField(u"language_name", theLanguageSettings.language_name);
    (void)recordset.setField(u"is_right_to_left", theLanguageSettings.is_right_to_left);
    (void)recordset.setField(u"date_format", theLanguageSettings.date_format);
    (void)recordset.update();
}

bool isRightToLeft()
{
    return theLanguageSettings.is_right_to_left.compare(u"Y") == 0;
}
