#include "common/UserRights.h"

#include "framework/MessageBoxes.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"

const char16_t kInsufficientPrivilegesCaption[] = u"Insufficient Privileges";

namespace {

constexpr char16_t kRightsTable[] = u"userrole_attributes";

bool openRoleRows(ScopedRecordset& recordset, const vokString& roleId)
{
    return recordset.created()
        && recordset.addFilter(u"identityroleid", u"=", roleId, ScopedRecordset::Compare::AsNumber)
        && recordset.open(kRightsTable);
}

}

int loadRoleRights(vokDatabase& database, const vokString& roleId, std::vector<vokString>& rights)
{
    ScopedRecordset recordset(&database);
    if (!openRoleRows(recordset, roleId))
        return 0;
    for (bool more = recordset.moveFirst(); more; more = recordset.moveNext()) {
        vokString task;
        if (!recordset.getField(u"application_task_name", task))
            return 0;
        rights.push_back(task);
    }
    return 1;
}

int saveRoleRights(vokDatabase& database, const vokString& roleId, const std::vector<vokString>& tasks)
{
    ScopedRecordset recordset(&database);
    int count = 0;
    if (!openRoleRows(recordset, roleId) || !recordset.rowCount(count))
        return 0;
    const int wanted = static_cast<int>(tasks.size());
    for (; count < wanted; ++count) {
        if (!recordset.addRow())
            return 0;
    }
    for (; count > wanted; --count) {
        if (!recordset.moveLast() || !recordset.deleteCurrentRow())
            return 0;
    }
    int index = 0;
    for (bool more = recordset.moveFirst(); more && index < wanted; more = recordset.moveNext(), ++index) {
        if (!recordset.setField(u"identityroleid", roleId)
            || !recordset.setField(u"application_task_name", tasks[static_cast<std::size_t>(index)]))
            return 0;
    }
    if (index != wanted)
        return 0;
    return recordset.update() ? 1 : 0;
}

int deleteRoleRights(vokDatabase& database, const vokString& roleId)
{
    ScopedRecordset recordset(&database);
    if (!openRoleRows(recordset, roleId))
        return 0;
    if (database.RecordsetDeleteAll(recordset.id(), ScopedRecordset::kNoTransaction) != 1)
        return 0;
    return recordset.update() ? 1 : 0;
}

bool requireRight(vokWindow* owner, const vokString& task, const vokString& text)
{
    if (theApplication.hasRight(task))
        return true;
    showWarningBox(owner, text, kInsufficientPrivilegesCaption);
    return false;
}
