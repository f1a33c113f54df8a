/*
 * Moves departments between the grid and the form. editRecord copies the current row into a
 * DEPARTMENTINFO and has the controller show it; saveRecord takes the edited record back and
 * either adds a row under a fresh number or selects the edited row again. Both ways then meet in
 * one block that writes the cells and saves the grid.
 */
#include "inventory/Shared_DepartmentSetupList.h"

#include "common/DEPARTMENTINFO.h"
#include "common/IdentityKeys.h"
#include "framework/vokApplication.h"
#include "inventory/InventoryInternal.h"
#include "widgets/vokListFormControllerPanel.h"

using namespace inventory_internal;

namespace {

constexpr char16_t kNumber[] = u"identitydeptno";

}

Shared_DepartmentSetupList::Shared_DepartmentSetupList()
    : InventorySetupListPanel(u"department", kNumber)
{
    m_grid.setTitle(u"Departments");
    addGridColumn(m_grid, u"deptdescription", u"Department\nName", 100, kLeft);
    addGridColumn(m_grid, u"location", u"Physical\nLocation", 100, kLeft);
    addGridColumn(m_grid, u"description", u"Note", 100, kLeft);
    // Opened last, once the title and the columns are in place.
    openGrid();
}

Shared_DepartmentSetupList::~Shared_DepartmentSetupList() = default;

void Shared_DepartmentSetupList::editRecord()
{
    int row = 0;
    if (m_grid.getCurrentRow(row) != 1)
        return;
    DEPARTMENTINFO department;
    department.departmentNumber = currentText(kNumber);
    department.manager = currentText(u"manager");
    department.name = currentText(u"deptdescription");
    department.location = currentText(u"location");
    department.remark = currentText(u"description");
    department.reportedSeparately = currentText(u"reportedseparately").equals(u"Y") ? 1 : 0;
    m_editedRow = row;
    // The record is a local variable, so the form must copy what it needs during this call, as its
    // showRecord does.
    if (vokListFormControllerPanel* controller = getControllerPanel())
        controller->showRecordForm(&department);
}

int Shared_DepartmentSetupList::saveRecord(void* record)
{
    auto* department = static_cast<DEPARTMENTINFO*>(record);
    if (!department)
        return 0;
    if (department->name.length() == 0) {
        showWarning(u"Please enter a department name", u"Error", 0);
        return 0;
    }
    // A number of 0 or less marks a new department, such as the empty one that a cleared form
    // hands over; 17 would go to the branch that selects the edited row.
    if (department->departmentNumber.toInt() <= 0) {
        vokString number;
        // The number is drawn before the grid is touched, so a failure here can simply return,
        // while later failures go through failSave.
        if (getNextIdentityKey(theApplication.getDatabase(), u"IDENTITYDEPTNO", number) != 1) {
            showWarning(failureText(u"Error generating a new department", databaseError()), u"Database error", 0);
            return 0;
        }
        if (m_grid.addRow() != 1)
            return failSave(u"The department could not be added.");
        // Written back into the caller's record so that the form can keep the number for its next
        // save.
        department->departmentNumber = number;
        if (m_grid.setCurrentRowValue(kNumber, number) != 1)
            return failSave(u"The department could not be saved.");
    } else if (!selectEditedRow(department->departmentNumber)) {
        showWarning(u"The department is no longer in the list; it may have been deleted.", u"Database Error", 0);
        return 0;
    }
    // The conditions run in order and stop at the first failure, so saveChanges is reached only
    // when all five cells were accepted.
    if (m_grid.setCurrentRowValue(u"deptdescription", department->name) != 1
        || m_grid.setCurrentRowValue(u"manager", department->manager) != 1
        || m_grid.setCurrentRowValue(u"location", department->location) != 1
        || m_grid.setCurrentRowValue(u"description", department->remark) != 1
        || m_grid.setCurrentRowValue(u"reportedseparately", flagText(department->reportedSeparately)) != 1
        || m_grid.saveChanges() != 1)
        return failSave(u"The department could not be saved.");
    rememberCurrentRow();
    return 1;
}
