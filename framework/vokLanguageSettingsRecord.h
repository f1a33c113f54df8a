#pragma once

// The language settings (language name, date format, right-to-left flag), kept in the one row of
// the table "language_settings".

#include "framework/vokString.h"

struct vokLanguageSettingsRecord {
    vokString language_name;
    vokString date_format;
    vokString is_right_to_left;
};

// The process's language settings.
vokLanguageSettingsRecord& languageSettings();

// 0 when the dictionary cannot be read: the texts are then shown as they are, untranslated,
// which is all a caller could do, so callers may ignore the answer.
int loadLanguageSettings(vokString folder);
void saveLanguageSettings(vokString unused);
bool isRightToLeft();
