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

[[nodiscard]] int loadLanguageSettings(vokString folder);
void saveLanguageSettings(vokString unused);
bool isRightToLeft();
