#include "shell/Shared_RoleSetupList.h"

#include "common/DatabaseErrorText.h"
#include "common/FieldCheck.h"
#include "framework/vokApplication.h"
#include "shell/ROLEINFO.h"
#include "shell/RoleSetupRows.h"
#include "widgets/vokListFormControllerPanel.h"

namespace {

constexpr char16_t kRolesTable[] = u"userroles";
constexpr char16_t kRoleIdField[] = u"identityroleid";
constexpr char16_t kRoleNameField[] = u"rolename";

vokString saveFailureText(RoleSaveStep step, const Status& failure)
{
    switch (step) {
    case RoleSaveStep::Unit:
        return vokString(u"Error saving the role: ") + failure.text();
    case RoleSaveStep::Row:
        return failureText(u"Error saving the role.", failure);
    case RoleSaveStep::Rights:
        break;
    }
    return failureText(u"Error saving the role's permissions.", failure);
}
}

Shared_RoleSetupList::Shared_RoleSetupList()
    : SetupListPanel(kRoleIdField,
          { u"\\button_new.gif", u"\\button_edit.gif", u"\\button_delete.gif", u"\\button_ok.gif", u"\\button_close.gif" })
{
    buildPanel();
}

Shared_RoleSetupList::~Shared_RoleSetupList() = default;

void Shared_RoleSetupList::buildPanel()
{
    m_grid.addColumn(kRoleNameField, u"Role\nName", 200, 0, 0, 1, vokString(), 0, 0, vokColor::white(),
        vokColor::black(), 1, 0, 0, 0, 0, vokString(), vokString(), 255);
    m_grid.openTable(kRolesTable, 1);
}

void Shared_RoleSetupList::editRecord()
{
    int row = 0;
    if (m_grid.getCurrentRow(row) != 1)
        return;
    ROLEINFO role;
    if (m_grid.getCurrentRowValue(kRoleIdField, role.identityroleid) != 1
        || m_grid.getCurrentRowValue(kRoleNameField, role.rolename) != 1)
        return;
    // A form without the role's stored rights would take them all away at its save.
    if (Status status = readRoleRights(theApplication.getDatabase(), role.identityroleid, role.tasks); !status) {
        showWarning(failureText(u"The role's permissions could not be read.", status), u"Database Error", 0);
        return;
    }
    m_editedRow = row;
    if (vokListFormControllerPanel* controller = getControllerPanel())
        controller->showRecordForm(&role);
}

// The role goes with its rights: the userrole_attributes rows are deleted after the role's row.
void Shared_RoleSetupList::deleteRecord()
{
    int row = 0;
    if (m_grid.getCurrentRow(row) != 1)
        return;
    if (!confirmDeletion())
        return;
    // Without its number the role's rights would stay behind it.
    vokString roleId;
    if (m_grid.getCurrentRowValue(kRoleIdField, roleId) != 1 || roleId.length() == 0) {
        showWarning(failureText(u"Error deleting the role.", databaseError()), u"Database Error", 0);
        return;
    }
    if (Status status = deleteRole(theApplication.getDatabase(), roleId); !status) {
        showWarning(failureText(u"Error deleting the role.", status), u"Database Error", 0);
        return;
    }
    // The grid shows the stored roles, without the one deleted.
    m_grid.openTable(kRolesTable, 1);
}

int Shared_RoleSetupList::saveRecord(void* record)
{
    auto* role = static_cast<ROLEINFO*>(record);
    if (!role)
        return 0;
    vokString name = role->rolename;
    if (name.trim().length() == 0) {
        showWarning(u"Please enter a role name", u"Error", 0);
        return 0;
    }
    // Checked before a new role draws its number: a refused name takes none.
    ColumnWidths widths(theApplication.getDatabase(), kRolesTable);
    FieldFailure failure;
    if (!widths.fits(kRoleNameField, role->rolename, captionFieldName(u"LBL_Role_Name:"), failure)) {
        showFieldFailure(*this, failure);
        return 0;
    }
    return saveRole(*role);
}

// A role's row and its rights are written as one unit. A failed save leaves the record as the
// form filled it and the grid as it was; a new role gets its number only once the unit is stored.
int Shared_RoleSetupList::saveRole(ROLEINFO& role)
{
    vokDatabase* database = theApplication.getDatabase();
    if (!database)
        return 0;
    const bool isNew = role.identityroleid.toInt() < 1;
    vokString number = role.identityroleid;
    if (isNew && !drawRoleNumber(database, number)) {
        showWarning(u"Error generating a new role", u"Database error", 0);
        return 0;
    }
    RoleSaveStep failedStep = RoleSaveStep::Unit;
    Status status = writeRole(database, number, role.rolename, isNew ? RoleRow::New : RoleRow::Stored, role.tasks, failedStep);
    if (!status) {
        showWarning(saveFailureText(failedStep, status), u"Database Error", 0);
        return 0;
    }
    // The grid shows the stored roles, the one saved among them.
    m_grid.openTable(kRolesTable, 1);
    role.identityroleid = number;
    int row = 0;
    if (m_grid.findRow(kRoleIdField, number, 1) == 1 && m_grid.getCurrentRow(row) == 1)
        m_editedRow = row;
    return 1;
}
