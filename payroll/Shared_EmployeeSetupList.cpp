#include "payroll/Shared_EmployeeSetupList.h"

#include "common/DatabaseErrorText.h"
#include "common/EMPLOYEEINFO.h"
#include "common/EmployeeLoader.h"
#include "common/IdentityKeys.h"
#include "common/UserPasswords.h"
#include "framework/vokApplication.h"
#include "payroll/EmployeeSetupRows.h"
#include "widgets/vokListFormControllerPanel.h"

namespace {

constexpr char16_t kNumber[] = u"identityemployeeno";
constexpr int kLeft = 0;

void addGridColumn(vokTable& grid, const char16_t* field, const char16_t* title, int width, int kind)
{
    grid.addColumn(field, title, width, kLeft, 0, kind, vokString(), 0, 0, vokColor::white(), vokColor::black(), 1, 0, 0,
        0, 0, vokString(), vokString(), 0);
}
}

Shared_EmployeeSetupList::Shared_EmployeeSetupList()
    : TableSetupListPanel(u"employee", kNumber)
{
    constexpr int kText = 1;
    constexpr int kDate = 7;
    m_grid.setTitle(u"Employees");
    addGridColumn(m_grid, kNumber, u"Employee\nNo", 100, kText);
    addGridColumn(m_grid, u"firstname", u"Employee\nFirst Name", 200, kText);
    addGridColumn(m_grid, u"lastname", u"Employee\nLast Name", 130, kText);
    addGridColumn(m_grid, u"CreatedDate", u"Created\nDate", 100, kDate);
    openGrid();
}

Shared_EmployeeSetupList::~Shared_EmployeeSetupList() = default;

void Shared_EmployeeSetupList::editRecord()
{
    int row = 0;
    if (m_grid.getCurrentRow(row) != 1)
        return;
    // The password columns stay in the table: the form offers only to set a new password.
    EMPLOYEEINFO employee;
    employee.identityemployeeno = currentText(kNumber);
    for (const EmployeeColumn& column : employeeColumns())
        employee.*column.field = currentText(column.column);
    m_editedRow = row;
    if (vokListFormControllerPanel* controller = getControllerPanel())
        controller->showRecordForm(&employee);
}

int Shared_EmployeeSetupList::saveRecord(void* record)
{
    auto* employee = static_cast<EMPLOYEEINFO*>(record);
    if (!employee)
        return 0;
    if (employee->firstname.length() == 0 || employee->lastname.length() == 0) {
        showWarning(u"Please enter a first and a last name", u"Error", 0);
        return 0;
    }
    // The hash is made before anything is written, so that a password that cannot be stored
    // stops the save as a whole.
    vokString hash;
    if (employee->userpassword.length() > 0 && hashForStorage(employee->userpassword, hash) != 1) {
        showWarning(u"The password could not be stored.", u"Database Error", 0);
        return 0;
    }
    vokString number = employee->identityemployeeno;
    vokString pictureFile = employee->picturefilename;
    if (number.toInt() >= 1) {
        if (!selectEditedRow(number)) {
            showWarning(u"The employee is no longer in the list; it may have been deleted.", u"Database Error", 0);
            return 0;
        }
    } else {
        if (getNextIdentityKey(theApplication.getDatabase(), u"IDENTITYEMPLOYEENO", number) != 1) {
            showWarning(failureText(u"Error generating a new employee#", databaseError()), u"Database error", 0);
            return 0;
        }
        if (m_grid.addRow() != 1)
            return failSave(u"The employee could not be added.");
        pictureFile = vokString(u"emp") + number + u".bmp";
        if (m_grid.setCurrentRowValue(kNumber, number) != 1)
            return failSave(u"The employee could not be saved.");
    }
    for (const EmployeeColumn& column : employeeColumns()) {
        const vokString& value = column.field == &EMPLOYEEINFO::picturefilename ? pictureFile : employee->*column.field;
        if (m_grid.setCurrentRowValue(column.column, value) != 1)
            return failSave(u"The employee could not be saved.");
    }
    if (hash.length() > 0
        && (m_grid.setCurrentRowValue(kPasswordHashColumn, hash) != 1
            || m_grid.setCurrentRowValue(kOlderPasswordColumn, vokString()) != 1))
        return failSave(u"The employee could not be saved.");
    if (m_grid.saveChanges() != 1)
        return failSave(u"The employee could not be saved.");
    // The record tells the caller what was stored; the typed password goes from memory.
    employee->identityemployeeno = number;
    employee->picturefilename = pictureFile;
    employee->userpassword = vokString();
    rememberCurrentRow();
    return 1;
}

void Shared_EmployeeSetupList::deleteRecord()
{
    int row = 0;
    if (m_grid.getCurrentRow(row) != 1 || row < 0)
        return;
    bool paid = false;
    if (!readHasPayrollRows(theApplication.getDatabase(), currentText(kNumber), paid)) {
        showWarning(failureText(u"The payroll of the employee could not be read.", databaseError()),
            u"Database Error", 0);
        return;
    }
    if (!paid) {
        TableSetupListPanel::deleteRecord();
        return;
    }
    if (!confirmDeletion())
        return;
    if (m_grid.setCurrentRowValue(u"isActive", u"N") != 1 || m_grid.saveChanges() != 1) {
        failSave(u"The record could not be deleted.");
        return;
    }
    openGrid();
}
