#pragma once

// Whether a person about to be added to a setup (a customer, an employee) has the first and last
// name of an active row of its table already, for the setup to ask before it adds a second one.

#include "framework/vokString.h"

class vokDatabase;

// True when an active row of the table holds both names; false also when the table cannot be
// read, which the save that follows then reports.
[[nodiscard]] bool hasActiveNamesake(vokDatabase* database, const vokString& table, const vokString& firstNameColumn,
    const vokString& lastNameColumn, const vokString& firstName, const vokString& lastName);
