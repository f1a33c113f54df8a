#pragma once

// What the user role setup reads and writes beside the role: the application tasks its form
// offers, the rights a role holds, the number of a new role, and the rights written or removed
// inside the unit that stores the role's row.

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

// Makes the role's userrole_attributes rows the tasks, in order.
[[nodiscard]] Status writeRoleRights(vokDatabase* database, const vokString& roleId, const std::vector<vokString>& tasks);

// Removes every userrole_attributes row of the role.
[[nodiscard]] Status removeRoleRights(vokDatabase* database, const vokString& roleId);
