#pragma once

// What the user role setup reads and writes beside the role: the application tasks its form
// offers, the rights a role holds, the number of a new role, and the role's row with its rights,
// stored or deleted as one unit.

#include "framework/Status.h"
#include "framework/vokString.h"

#include <vector>

class vokDatabase;

// The name of every row of application_tasks, in the table's order.
[[nodiscard]] Status readApplicationTasks(vokDatabase* database, std::vector<vokString>& tasks);

// The task names that userrole_attributes grants the role, in row order.
[[nodiscard]] Status readRoleRights(vokDatabase* database, const vokString& roleId, std::vector<vokString>& tasks);

// The next "IDENTITYROLEID" number, for a role not stored yet.
[[nodiscard]] Status drawRoleNumber(vokDatabase* database, vokString& number);

// Whether the role's row is there already or is added under its number.
enum class RoleRow {
    Stored,
    New,
};
// The step of a role's save that failed: the unit's start, the role's row or its rights.
enum class RoleSaveStep {
    Unit,
    Row,
    Rights,
};
// Writes the role's row of userroles and makes its userrole_attributes rows the tasks, in order,
// as one unit; failedStep tells which step a failure stopped at.
[[nodiscard]] Status writeRole(vokDatabase* database, const vokString& number, const vokString& name, RoleRow row,
    const std::vector<vokString>& tasks, RoleSaveStep& failedStep);

// Deletes the role's row and every userrole_attributes row of it, as one unit.
[[nodiscard]] Status deleteRole(vokDatabase* database, const vokString& number);
