/*
 * Reads the application's tasks and a role's rights, and writes or deletes a role together with
 * its rights. The role row and the rights are stored by separate calls, so a DocumentSave unit
 * spans both: a failure after begin goes through unit.fail, and commit comes last. A new role
 * needs a number from drawRoleNumber first, since writeRole stores the number it is given.
 */
#include "shell/RoleSetupRows.h"

#include "common/DatabaseErrorText.h"
#include "common/DocumentSave.h"
#include "common/IdentityKeys.h"
#include "common/UserRights.h"
#include "framework/ScopedRecordset.h"

namespace {

constexpr char16_t kRolesTable[] = u"userroles";
constexpr char16_t kRoleIdField[] = u"identityroleid";

Status noDatabase()
{
    return Status::failure(u"No database is open.");
}

// A new role starts from an empty recordset and gets its key set; an existing one is opened by its
// number and keeps its key. Both then share the name and the update. Each chain stops at the first
// failing step, with status holding that failure.
Status writeRoleRow(vokDatabase* database, const vokString& number, const vokString& name, RoleRow row)
{
    ScopedRecordset roles(database);
    Status status;
    if (row == RoleRow::New) {
        if (!(status = roles.openEmpty(kRolesTable)) || !(status = roles.addRow())
            || !(status = roles.setField(kRoleIdField, number)))
            return status;
    } else {
        if (!(status = roles.openNumbered(kRolesTable, kRoleIdField, number, ScopedRecordset::Rows::All)))
            return status;
        // Another user may have deleted the role since the list showed it.
        if (!roles.moveFirst())
            return roles.moveFailure();
    }
    if (!(status = roles.setField(u"rolename", name)) || !(status = roles.update()))
        return status;
    return {};
}

Status writeRoleRights(vokDatabase* database, const vokString& roleId, const std::vector<vokString>& tasks)
{
    // The rights functions answer 1 for success; any other value becomes the database's error.
    if (saveRoleRights(*database, roleId, tasks) != 1)
        return databaseError(database);
    return {};
}

}

Status readApplicationTasks(vokDatabase* database, std::vector<vokString>& tasks)
{
    // Cleared first so that no entries of an earlier read survive. A failure midway leaves the
    // tasks read so far, so the list counts only when the status is good.
    tasks.clear();
    ScopedRecordset rows(database);
    if (Status status = rows.open(u"application_tasks"); !status)
        return status;
    for (bool more = rows.moveFirst(); more; more = rows.moveNext()) {
        vokString task;
        if (Status status = rows.getField(u"application_task_name", task); !status)
            return status;
        tasks.push_back(task);
    }
    return {};
}

Status readRoleRights(vokDatabase* database, const vokString& roleId, std::vector<vokString>& tasks)
{
    tasks.clear();
    if (!database)
        return noDatabase();
    if (loadRoleRights(*database, roleId, tasks) != 1)
        return databaseError(database);
    return {};
}

Status drawRoleNumber(vokDatabase* database, vokString& number)
{
    if (getNextIdentityKey(database, u"IDENTITYROLEID", number) != 1)
        return databaseError(database);
    return {};
}

Status writeRole(vokDatabase* database, const vokString& number, const vokString& name, RoleRow row,
    const std::vector<vokString>& tasks, RoleSaveStep& failedStep)
{
    // Set ahead of each step, so a failed return names the step that was under way. It is still
    // Rights after a success or a failed commit, so read it only together with the status.
    failedStep = RoleSaveStep::Unit;
    if (!database)
        return noDatabase();
    DocumentSave unit(database);
    if (Status status = unit.begin(); !status)
        return status;
    failedStep = RoleSaveStep::Row;
    if (Status status = writeRoleRow(database, number, name, row); !status)
        return unit.fail(status);
    failedStep = RoleSaveStep::Rights;
    if (Status status = writeRoleRights(database, number, tasks); !status)
        return unit.fail(status);
    return unit.commit();
}

Status deleteRole(vokDatabase* database, const vokString& number)
{
    if (!database)
        return noDatabase();
    DocumentSave unit(database);
    if (Status status = unit.begin(); !status)
        return status;
    {
        // The inner block closes the recordset before the rights are deleted and the unit commits.
        ScopedRecordset roles(database);
        Status status;
        if (!(status = roles.openNumbered(kRolesTable, kRoleIdField, number, ScopedRecordset::Rows::All)))
            return unit.fail(status);
        // A role another user deleted already leaves only its rights to remove.
        if (roles.moveFirst() && (!(status = roles.deleteCurrentRow()) || !(status = roles.update())))
            return unit.fail(status);
    }
    if (deleteRoleRights(*database, number) != 1)
        return unit.fail();
    return unit.commit();
}
