#pragma once

// Rights of the logged-in user: the task names (application_tasks) granted to the user's role
// in userrole_attributes, and the check that screens make before a task.

#include "framework/vokString.h"

#include <vector>

class vokDatabase;
class vokWindow;

extern const char16_t kInsufficientPrivilegesCaption[];

// Appends the task names of the role, in row order: 1, or 0 when the table cannot be read (the
// list then holds what was read).
[[nodiscard]] int loadRoleRights(vokDatabase& database, const vokString& roleId, std::vector<vokString>& rights);

// Makes the role's userrole_attributes rows the tasks, in order: the rows it has are reused,
// missing ones added and the rest removed. 1 when written.
[[nodiscard]] int saveRoleRights(vokDatabase& database, const vokString& roleId, const std::vector<vokString>& tasks);

// Removes every userrole_attributes row of the role; 1 when done.
[[nodiscard]] int deleteRoleRights(vokDatabase& database, const vokString& roleId);

// True when the logged-in user holds the right (ADMIN holds every right); otherwise the text
// shows in a warning box captioned "Insufficient Privileges" over the owner, and the answer is
// false.
[[nodiscard]] bool requireRight(vokWindow* owner, const vokString& task, const vokString& text);
