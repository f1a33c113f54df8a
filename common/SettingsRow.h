#pragma once

// The settings tables that hold one row per location (general setup, e-mail setup, company
// profile): their screens read the first row and write it back, adding the row when there is
// none. A failed write gives the database's own error.

#include "framework/Status.h"
#include "framework/vokString.h"

#include <span>

class vokDatabase;

struct SettingsValue {
    const char16_t* column;
    vokString value;
};

enum class SettingsRead {
    Found, // the first row was read
    Missing, // the table holds no row
    Failed, // the table could not be read
};

// Reads the columns of the first row into the values; the values stay as they are unless the
// row is found (a column that cannot be read gives an empty text).
SettingsRead readSettingsRow(vokDatabase* database, const vokString& table, std::span<SettingsValue> values);

// Writes the values into the first row, adding the row when there is none; a failure tells the
// database's error.
[[nodiscard]] Status writeSettingsRow(vokDatabase* database, const vokString& table, std::span<const SettingsValue> values);
