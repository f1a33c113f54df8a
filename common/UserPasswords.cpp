#include "common/UserPasswords.h"

#include "common/DatabaseErrorText.h"
#include "common/PasswordHash.h"
#include "common/UserPasswordEncoding.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"

#include <string_view>

namespace {

constexpr char16_t kAdminTable[] = u"adminlogin";
constexpr char16_t kEmployeeTable[] = u"employee";

// Clears the database's current location for the length of a scope, so that recordsets reach
// the rows of every location, and puts it back. A location that cannot be read is not cleared
// (the scope then reaches its rows only); one that cannot be put back is logged, as the scope's
// end cannot answer and the next reads and writes would reach every location.
class AllLocations {
public:
    explicit AllLocations(vokDatabase& database)
        : m_database(database)
    {
        vokString name;
        m_cleared = m_database.GetCurrentLocation(&m_location, &name) == 1
            && m_database.SetCurrentLocation(vokString()) == 1;
    }
    ~AllLocations()
    {
        if (m_cleared && m_database.SetCurrentLocation(m_location) != 1)
            vokApplication::log(vokString(u"The current location ") + m_location
                + u" could not be restored after the admin login was reached: " + databaseError(&m_database).text());
    }
    AllLocations(const AllLocations&) = delete;
    AllLocations& operator=(const AllLocations&) = delete;

private:
    vokDatabase& m_database;
    vokString m_location;
    bool m_cleared { false };
};

// Writes the hash of the password into the current row and empties the old column.
Status writeHash(ScopedRecordset& recordset, const vokString& password)
{
    vokString hash;
    if (hashPassword(password, hash) != 1)
        return Status::failure(u"The password could not be hashed.");
    Status status;
    if ((status = recordset.setField(kPasswordHashColumn, hash))
        && (status = recordset.setField(kOlderPasswordColumn, vokString())))
        status = recordset.update();
    return status;
}

// The check of the current row: its hash, or once its old scrambled password, which is then
// replaced by a hash. A failed rewrite is logged; the check still holds.
PasswordCheck checkRow(ScopedRecordset& recordset, const vokString& password)
{
    vokString hash = recordset.field(kPasswordHashColumn);
    if (hash.length() > 0)
        return verifyPasswordHash(hash, password) == 1 ? PasswordCheck::Match : PasswordCheck::Mismatch;
    vokString legacy = recordset.field(kOlderPasswordColumn);
    if (legacy.length() == 0)
        return PasswordCheck::NotSet;
    decodeUserPassword(legacy);
    legacy.trim();
    if (legacy.length() == 0)
        return PasswordCheck::NotSet;
    if (!sameSecret(legacy, password))
        return PasswordCheck::Mismatch;
    if (Status status = writeHash(recordset, password); !status)
        vokApplication::log(vokString(u"The stored password could not be rewritten as a hash: ") + status.text());
    return PasswordCheck::Match;
}

bool openEmployee(ScopedRecordset& recordset, const vokString& employeeNumber, bool activeOnly)
{
    if (employeeNumber.length() == 0)
        return false;
    const ScopedRecordset::Rows rows = activeOnly ? ScopedRecordset::Rows::Active : ScopedRecordset::Rows::All;
    return recordset.openNumbered(kEmployeeTable, u"identityemployeeno", employeeNumber, rows).ok();
}

}

bool sameSecret(const vokString& first, const vokString& second)
{
    return std::u16string_view(first.getBuffer(), static_cast<std::size_t>(first.length()))
        == std::u16string_view(second.getBuffer(), static_cast<std::size_t>(second.length()));
}

PasswordCheck checkAdminPassword(vokDatabase& database, const vokString& password)
{
    AllLocations scope(database);
    ScopedRecordset recordset(&database);
    if (!recordset.created() || !recordset.open(kAdminTable))
        return PasswordCheck::DatabaseError;
    if (!recordset.moveFirst())
        return PasswordCheck::NotSet;
    return checkRow(recordset, password);
}

int storeAdminPassword(vokDatabase& database, const vokString& userName, const vokString& password)
{
    if (password.length() == 0)
        return 0;
    AllLocations scope(database);
    ScopedRecordset recordset(&database);
    if (!recordset.created() || !recordset.open(kAdminTable))
        return 0;
    if (!recordset.moveFirst() && !recordset.addRow())
        return 0;
    if (!recordset.setField(u"username", userName))
        return 0;
    return writeHash(recordset, password) ? 1 : 0;
}

PasswordCheck checkEmployeePassword(vokDatabase& database, const vokString& employeeNumber, const vokString& password)
{
    ScopedRecordset recordset(&database);
    if (!recordset.created() || !openEmployee(recordset, employeeNumber, true))
        return PasswordCheck::DatabaseError;
    if (!recordset.moveFirst())
        return PasswordCheck::NotSet;
    return checkRow(recordset, password);
}

int storeEmployeePassword(vokDatabase& database, const vokString& employeeNumber, const vokString& password)
{
    if (password.length() == 0)
        return 0;
    ScopedRecordset recordset(&database);
    if (!recordset.created() || !openEmployee(recordset, employeeNumber, false) || !recordset.moveFirst())
        return 0;
    return writeHash(recordset, password) ? 1 : 0;
}

int hashForStorage(const vokString& password, vokString& hash)
{
    if (password.length() == 0)
        return 0;
    return hashPassword(password, hash);
}
