#pragma once

// Whether a record about to be added to a setup (a customer, an employee, a supplier) has the name
// of an active row of its table already, for the setup to ask or warn before it adds a second one.

#include "framework/vokString.h"

class vokDatabase;

// True when an active row of the table holds both names; false also when the table cannot be
// read, which the save that follows then reports.
[[nodiscard]] bool hasActiveNamesake(vokDatabase* database, const vokString& table, const vokString& firstNameColumn,
    const vokString& lastNameColumn, const vokString& firstName, const vokString& lastName);

// True when an active row of the table holds the name in the column; false also when the table
// cannot be read.
[[nodiscard]] bool hasActiveNamesake(
    vokDatabase* database, const vokString& table, const vokString& nameColumn, const vokString& name);
