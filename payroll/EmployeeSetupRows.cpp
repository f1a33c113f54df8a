/*
 * Reads the role and position choices, adds a user role and looks an employee up in the payroll
 * tables. Each function opens its own recordset, which lasts no longer than the call or the loop
 * pass. The read functions empty their list first, so a false answer leaves no old entries behind.
 */
#include "payroll/EmployeeSetupRows.h"

#include "common/DatabaseErrorText.h"
#include "common/IdentityKeys.h"
#include "framework/ScopedRecordset.h"

bool readRoleChoices(vokDatabase* database, std::vector<PayrollChoice>& choices)
{
    choices.clear();
    ScopedRecordset roles(database);
    if (!roles.open(u"userroles") || !roles.moveFirst())
        return false;
    do {
        choices.push_back({ roles.field(u"rolename"), roles.field(u"identityroleid") });
    } while (roles.moveNext());
    return true;
}

bool readPositionTitles(vokDatabase* database, std::vector<vokString>& positions)
{
    positions.clear();
    ScopedRecordset titles(database);
    if (!titles.open(u"employment_positions") || !titles.moveFirst())
        return false;
    do {
        vokString title;
        if (titles.getField(u"position", title))
            positions.push_back(title);
    } while (titles.moveNext());
    return true;
}

Status addUserRoleRow(vokDatabase* database, const vokString& name, vokString& number, RoleAdd& outcome)
{
    // Set ahead so that the later error returns need not name it; only the other outcomes are
    // assigned.
    outcome = RoleAdd::Failed;
    ScopedRecordset roles(database);
    if (!roles.created() || !roles.addFilter(u"rolename", u"=", name) || !roles.open(u"userroles")) {
        outcome = RoleAdd::Unread;
        return databaseError();
    }
    // A match ends the call before a number is drawn, so number stays as passed.
    if (roles.moveFirst()) {
        outcome = RoleAdd::Exists;
        return Status();
    }
    // The errors are taken while the recordset is open: its closing may replace them.
    if (!roles.addRow() || getNextIdentityKey(database, u"IDENTITYROLEID", number) != 1)
        return databaseError();
    if (!roles.setField(u"identityroleid", number) || !roles.setField(u"rolename", name) || !roles.update())
        return roles.moveFailure();
    outcome = RoleAdd::Added;
    return Status();
}

// Stops at the first table with a match: a row in Payroll_Summary leaves the other four unopened.
// When the answer is false, paid has not been set and must not be read as "no rows".
bool readHasPayrollRows(vokDatabase* database, const vokString& number, bool& paid)
{
    for (const char16_t* table :
        { u"Payroll_Summary", u"Payroll_Detail", u"Payroll_Tax", u"Payroll_Deductions", u"Payroll_Benefits" }) {
        ScopedRecordset rows(database);
        if (!rows.addFilter(u"EmployeeId", u"=", number, ScopedRecordset::Compare::AsNumber) || !rows.open(table))
            return false;
        if (rows.moveFirst()) {
            paid = true;
            return true;
        }
    }
    // Reached only after all five tables were read without a match.
    paid = false;
    return true;
}
