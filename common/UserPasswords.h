#pragma once

// The stored passwords of the built-in user ADMIN (the first row of table adminlogin) and of the
// employees (table employee, addressed by identityemployeeno). A password is stored as a salted
// slow hash in column passwordhash. A row that still holds an older scrambled userpassword and
// no hash is checked once through decodeUserPassword and then rewritten: the hash stored, the old
// column emptied. Passwords are compared exactly; nothing here ever hands a password back.
//
// ADMIN is one user for the whole database: its row is read and written across all locations.

#include "framework/vokString.h"

class vokDatabase;

// True when the two texts are the same character for character (text comparisons elsewhere
// ignore case; secrets never do).
bool sameSecret(const vokString& first, const vokString& second);

enum class PasswordCheck {
    Match,
    Mismatch,
    // There is no row, or the row holds no password.
    NotSet,
    // The table could not be read; the database's last error says why.
    DatabaseError,
};

[[nodiscard]] PasswordCheck checkAdminPassword(vokDatabase& database, const vokString& password);
// Stores the hash in the first row of adminlogin (added when there is none) with the user name;
// 1 when written. An empty password is refused.
[[nodiscard]] int storeAdminPassword(vokDatabase& database, const vokString& userName, const vokString& password);

// The active employee with that number.
[[nodiscard]] PasswordCheck checkEmployeePassword(
    vokDatabase& database, const vokString& employeeNumber, const vokString& password);
// Sets or resets the password of the employee with that number; 1 when written. An empty
// password is refused.
[[nodiscard]] int storeEmployeePassword(vokDatabase& database, const vokString& employeeNumber, const vokString& password);

// The columns of a user row that hold its password: the hash, and the older scrambled form.
inline constexpr char16_t kPasswordHashColumn[] = u"passwordhash";
inline constexpr char16_t kOlderPasswordColumn[] = u"userpassword";
// For a screen that writes a user row as one write: the text to store in kPasswordHashColumn for a
// new password, beside an empty kOlderPasswordColumn. 1, or 0 for an empty password or when the
// hash cannot be made (out of memory), with the out text unchanged.
[[nodiscard]] int hashForStorage(const vokString& password, vokString& hash);
