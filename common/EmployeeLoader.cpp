/*
 * Fills an EMPLOYEEINFO from the active row of table employee that carries the given number, and
 * hands out the column table it uses. Loader and callers of employeeColumns share that one table,
 * so an entry added or moved there changes both.
 */
#include "common/EmployeeLoader.h"

#include "common/EMPLOYEEINFO.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"

namespace {

// The number is read apart from this table, and userpassword must stay out of it, since each
// column listed here is copied from the row into the record.
constexpr EmployeeColumn kColumns[] = {
    { u"employeeid", &EMPLOYEEINFO::employeeid },
    { u"firstname", &EMPLOYEEINFO::firstname },
    { u"lastname", &EMPLOYEEINFO::lastname },
    { u"ssn", &EMPLOYEEINFO::ssn },
    { u"dob", &EMPLOYEEINFO::dob },
    { u"gender", &EMPLOYEEINFO::gender },
    { u"address", &EMPLOYEEINFO::address },
    { u"city", &EMPLOYEEINFO::city },
    { u"state", &EMPLOYEEINFO::state },
    { u"zipcode", &EMPLOYEEINFO::zipcode },
    { u"telephone", &EMPLOYEEINFO::telephone },
    { u"cellphone", &EMPLOYEEINFO::cellphone },
    { u"workposition", &EMPLOYEEINFO::workposition },
    { u"manager", &EMPLOYEEINFO::manager },
    { u"hiredate", &EMPLOYEEINFO::hiredate },
    { u"terminationdate", &EMPLOYEEINFO::terminationdate },
    { u"username", &EMPLOYEEINFO::username },
    { u"employeestanding", &EMPLOYEEINFO::employeestanding },
    { u"identityroleid", &EMPLOYEEINFO::identityroleid },
    { u"contactname", &EMPLOYEEINFO::contactname },
    { u"contactaddress", &EMPLOYEEINFO::contactaddress },
    { u"contactcity", &EMPLOYEEINFO::contactcity },
    { u"contactstate", &EMPLOYEEINFO::contactstate },
    { u"contactzipcode", &EMPLOYEEINFO::contactzipcode },
    { u"contactphone", &EMPLOYEEINFO::contactphone },
    { u"contactcellphone", &EMPLOYEEINFO::contactcellphone },
    { u"relationtoemployee", &EMPLOYEEINFO::relationtoemployee },
    { u"worksoncommission", &EMPLOYEEINFO::worksoncommission },
    { u"overrideitemcommission", &EMPLOYEEINFO::overrideitemcommission },
    { u"commissionrate", &EMPLOYEEINFO::commissionrate },
    { u"commissionMethod", &EMPLOYEEINFO::commissionMethod },
    { u"picturefilename", &EMPLOYEEINFO::picturefilename },
    { u"number_of_allowances", &EMPLOYEEINFO::number_of_allowances },
    { u"additional_withholding", &EMPLOYEEINFO::additional_withholding },
    { u"marital_status", &EMPLOYEEINFO::marital_status },
    { u"payrate", &EMPLOYEEINFO::payrate },
};

}

// The span views a constant table that lasts as long as the program, so callers may keep it.
std::span<const EmployeeColumn> employeeColumns()
{
    return kColumns;
}

int loadEmployee(const vokString& number, EMPLOYEEINFO* record)
{
    if (!record)
        return 0;
    ScopedRecordset row(theApplication.getDatabase());
    if (!row.openActiveRow(u"employee", u"identityemployeeno", number))
        return 0;
    // Taken from the row and not from the argument, so the record holds the number as stored. From
    // here on the record changes; the exits above leave it as it was.
    record->identityemployeeno = row.field(u"identityemployeeno");
    for (const EmployeeColumn& column : kColumns)
        record->*column.field = row.field(column.column);
    // A reused record may still hold a password typed for another employee; clearing it keeps that
    // from passing to the one just loaded.
    record->userpassword = vokString();
    return 1;
}
