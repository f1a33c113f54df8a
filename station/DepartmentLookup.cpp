/*
 * Finds a department by number and creates one from a bare name, both on the department table
 * through a ScopedRecordset. Creation checks the name against active departments, then adds its
 * row to that same filtered recordset and numbers it from the identity counter.
 */
#include "station/DepartmentLookup.h"

#include "common/DEPARTMENTINFO.h"
#include "common/IdentityKeys.h"
#include "framework/MessageBoxes.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"

namespace {

constexpr char16_t kDepartmentTable[] = u"department";

}

int loadDepartment(vokString number, DEPARTMENTINFO& record)
{
    // The record is filled only after the row was found, so a miss leaves it untouched.
    ScopedRecordset row(theApplication.getDatabase());
    if (!row.openActiveRow(kDepartmentTable, u"identitydeptno", number))
        return 0;
    record.departmentNumber = number;
    record.name = row.field(u"deptdescription");
    record.reportedSeparately = row.flag(u"reportedseparately") ? 1 : 0;
    record.manager = row.field(u"manager");
    record.location = row.field(u"location");
    // The column description holds the remark; the name comes from deptdescription.
    record.remark = row.field(u"description");
    return 1;
}

int addDepartmentByName(vokWindow* parent, vokString name, vokString& number)
{
    // Only the blank test uses the trimmed copy; the search and the new row take the name as
    // passed.
    vokString trimmed = name;
    if (trimmed.trim().length() == 0)
        return 0;
    vokDatabase* database = theApplication.getDatabase();
    ScopedRecordset departments(database);
    if (!departments.addFilter(u"deptdescription", u"=", name) || !departments.addFilter(u"isActive", u"<>", u"N")
        || !departments.open(kDepartmentTable)) {
        showErrorBox(parent, u"Error adding the new department", u"Database Error");
        return 0;
    }
    if (departments.moveFirst()) {
        showErrorBox(parent, u"Department name already exists", u"Duplicate department name");
        return 0;
    }
    // The number is handed out only for a department that was written.
    vokString drawn;
    // The row is added before the number is drawn, so a refused row uses up no number.
    if (!departments.addRow() || getNextIdentityKey(database, u"IDENTITYDEPTNO", drawn) != 1
        || !departments.setField(u"deptdescription", name) || !departments.setField(u"identitydeptno", drawn)
        || !departments.update()) {
        showErrorBox(parent, u"Error adding the new department", u"Database Error");
        return 0;
    }
    number = drawn;
    return 1;
}
