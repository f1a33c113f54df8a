/*
 * Holds the process's one settings record and fills it from the first row of its table.
 * loadLanguageSettings reads the row and then loads the label dictionary from the given folder;
 * its answer speaks for the dictionary alone, so a failed table read does not show in it.
 */
#include "framework/vokLanguageSettingsRecord.h"

#include "framework/PathSeparator.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"
#include "framework/vokLanguageDictionary.h"

namespace {

constexpr const char16_t* kTable = u"language_settings";

vokLanguageSettingsRecord theLanguageSettings;

// A blank folder stays empty, so the dictionary is then opened by its bare file name.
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
            // Reads into a temporary, so a failed getField cannot disturb the kept value.
            auto read = [&](const char16_t* column, vokString& kept) {
                vokString value;
                if (recordset.getField(column, value))
                    kept = value;
            };
            read(u"language_name", theLanguageSettings.language_name);
            read(u"is_right_to_left", theLanguageSettings.is_right_to_left);
            read(u"date_format", theLanguageSettings.date_format);
        }
    }
    return loadDictionary(folder);
}

bool saveLanguageSettings(vokString)
{
    ScopedRecordset recordset(theApplication.getDatabase());
    if (!recordset.open(kTable) || (!recordset.moveFirst() && !recordset.addRow()))
        return false;
    return recordset.setField(u"language_name", theLanguageSettings.language_name)
        && recordset.setField(u"is_right_to_left", theLanguageSettings.is_right_to_left)
        && recordset.setField(u"date_format", theLanguageSettings.date_format) && recordset.update();
}

bool isRightToLeft()
{
    // Text other than "Y", the initial empty one included, means left to right.
    return theLanguageSettings.is_right_to_left.compare(u"Y") == 0;
}
