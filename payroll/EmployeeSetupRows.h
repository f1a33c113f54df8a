#pragma once

// What the employee setup reads and writes beside the employee: the user roles and the employment
// positions its form's choices offer, a new user role, and whether the payroll tables name an
// employee (its list's check before a deletion).

#include "framework/Status.h"
#include "payroll/PayrollChoice.h"

#include <vector>

class vokDatabase;

// The name of every row of userroles, standing for its number, in the table's order; false when the table cannot be read or holds none.
[[nodiscard]] bool readRoleChoices(vokDatabase* database, std::vector<PayrollChoice>& roles);

// The position of every row of employment_positions that can be read, in the table's order;
// false when the table cannot be read or holds none.
[[nodiscard]] bool readPositionTitles(vokDatabase* database, std::vector<vokString>& titles);

enum class RoleAdd {
    Added,
    Exists, // a role of that name is there already
    Unread, // the roles cannot be read
    Failed, // the row or its number could not be written
};
// Adds a user role of that name under the next "IDENTITYROLEID" number, unless one of that name
// is there; outcome tells which. Failed answers the database's failure.
[[nodiscard]] Status addUserRoleRow(vokDatabase* database, const vokString& name, vokString& number, RoleAdd& outcome);

// Whether a row of the payroll tables names the employee; false when one cannot be read.
[[nodiscard]] bool readHasPayrollRows(vokDatabase* database, const vokString& number, bool& paid);
