/*
 * Decides whether a user name and password may log in and gathers the employee data that goes with
 * the login. The trimmed name picks the path: ADMIN goes to the admin password, other names go
 * through the matching rows of the employee table. The result is handed along by value and starts
 * as UnknownUser, so a blank name is refused without touching the database. The verify functions
 * check a password alone and give a plain yes or no.
 */
#include "shell/LoginCheck.h"

#include "common/DatabaseErrorText.h"
#include "common/UserPasswords.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "platform/Profile.h"
#include "shell/Startup.h"

#include <array>
#include <vector>

namespace {

constexpr char16_t kAdminUser[] = u"ADMIN";
constexpr char16_t kDefaultFallbackPassword[] = u"QUILT";

bool isAdmin(const vokString& userName)
{
    return userName.compare(kAdminUser) == 0;
}

// The columns of one matching employee, copied out so that the recordset can be closed before the
// passwords are checked.
struct EmployeeRow {
    vokString number;
    vokString roleId;
    vokString punchedIn;
    vokString punchTime;
    vokString punchDate;
};

LoginResult checkAdmin(vokDatabase& database, LoginResult result, const vokString& password,
    const vokString& fallbackPassword)
{
    using Outcome = LoginResult::Outcome;
    // ADMIN has no employee row behind it, so the role and punch fields stay empty.
    result.employeeNumber = u"0";
    switch (checkAdminPassword(database, password)) {
    case PasswordCheck::Match:
        result.outcome = Outcome::Accepted;
        break;
    case PasswordCheck::Mismatch:
        result.outcome = Outcome::WrongAdminPassword;
        break;
    case PasswordCheck::NotSet:
        // The length test keeps an empty fallback from matching an empty password; an empty
        // fallback means there is none.
        result.outcome = fallbackPassword.length() > 0 && sameSecret(password, fallbackPassword)
            ? Outcome::AcceptedWithFallback
            : Outcome::WrongAdminPassword;
        break;
    case PasswordCheck::DatabaseError:
        result.outcome = Outcome::DatabaseError;
        result.failure = databaseError(&database);
        break;
    }
    return result;
}

LoginResult checkEmployee(vokDatabase& database, LoginResult result, const vokString& password)
{
    using Outcome = LoginResult::Outcome;
    std::vector<EmployeeRow> rows;
    {
        ScopedRecordset recordset(database);
        if (Status status = recordset.created(); !status) {
            result.outcome = Outcome::DatabaseError;
            result.failure = status;
            return result;
        }
        if (!recordset.addFilter(u"username", u"=", result.userName)
            || !recordset.addFilter(u"isActive", u"<>", u"N") || !recordset.open(u"employee")) {
            result.outcome = Outcome::UnknownUser;
            return result;
        }
        for (bool more = recordset.moveFirst(); more; more = recordset.moveNext()) {
            EmployeeRow row;
            row.number = recordset.field(u"identityemployeeno");
            row.roleId = recordset.field(u"identityroleid");
            row.punchedIn = recordset.field(u"punchedin");
            row.punchTime = recordset.field(u"punchedinTime");
            row.punchDate = recordset.field(u"punchedinDate");
            rows.push_back(row);
        }
    }
    // The password decides between employees who share a user name. If rows 12 and 15 match the
    // name and the password belongs to 15, row 12 is skipped and the result carries the role and
    // punch data of 15.
    for (const EmployeeRow& row : rows) {
        if (checkEmployeePassword(database, row.number, password) != PasswordCheck::Match)
            continue;
        result.outcome = Outcome::Accepted;
        result.employeeNumber = row.number;
        result.roleId = row.roleId;
        result.punchedIn = row.punchedIn;
        result.punchTime = row.punchTime;
        result.punchDate = row.punchDate;
        return result;
    }
    result.outcome = Outcome::UnknownUser;
    return result;
}

}

LoginResult checkCredentials(
    vokDatabase& database, const vokString& userName, const vokString& password, const vokString& fallbackPassword)
{
    LoginResult result;
    result.userName = userName;
    result.userName.trim();
    if (result.userName.length() == 0)
        return result;
    if (isAdmin(result.userName))
        return checkAdmin(database, result, password, fallbackPassword);
    return checkEmployee(database, result, password);
}

vokString getAdminFallbackPassword()
{
    // The buffer holds 127 characters and the terminator; a longer value is cut. The default
    // applies when the key is missing, while a key that is present but empty gives an empty
    // string, which the callers take as no fallback.
    std::array<char16_t, 128> buffer {};
    plat::GetPrivateProfileStringW(u"LOGIN", u"FallbackAdminPassword", kDefaultFallbackPassword, buffer.data(),
        static_cast<plat::DWORD>(buffer.size()), kApplicationIniPath);
    return vokString(buffer.data());
}

bool verifyAdminPassword(vokDatabase& database, const vokString& password)
{
    PasswordCheck check = checkAdminPassword(database, password);
    // The ini file is read only when no password is stored, so a mismatch never falls through to
    // the fallback.
    if (check == PasswordCheck::NotSet) {
        vokString fallback = getAdminFallbackPassword();
        return fallback.length() > 0 && sameSecret(password, fallback);
    }
    return check == PasswordCheck::Match;
}

bool verifyCurrentUserPassword(vokDatabase& database, const vokString& password)
{
    // The name has to be tested first, because ADMIN cannot be looked up by employee number.
    if (isAdmin(theApplication.getUserName()))
        return verifyAdminPassword(database, password);
    return checkEmployeePassword(database, theApplication.getEmployeeNumber(), password) == PasswordCheck::Match;
}
