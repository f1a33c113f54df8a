#include "shell/RoleSetupRows.h"

#include "common/DatabaseErrorText.h"
#include "common/IdentityKeys.h"
#include "common/UserRights.h"
#include "framework/ScopedRecordset.h"

namespace {

Status noDatabase()
{
    return Status::failure(u"No database is open.");
}

}

Status readApplicationTasks(vokDatabase* database, std::vector<vokString>& tasks)
{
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

Status writeRoleRights(vokDatabase* database, const vokString& roleId, const std::vector<vokString>& tasks)
{
    if (!database)
        return noDatabase();
    if (saveRoleRights(*database, roleId, tasks) != 1)
        return databaseError(database);
    return {};
}

Status removeRoleRights(vokDatabase* database, const vokString& roleId)
{
    if (!database)
        return noDatabase();
    if (deleteRoleRights(*database, roleId) != 1)
        return databaseError(database);
    return {};
}
