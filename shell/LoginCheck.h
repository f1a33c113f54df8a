#pragma once

// The check of a user name and password at the Login card, with what the login then stores as
// the current user. ADMIN is checked against adminlogin, with the configured fallback password
// only while no ADMIN password is stored; every other user is an active employee whose stored
// password matches (the first such row when several share the user name).

#include "framework/Status.h"
#include "framework/vokString.h"

class vokDatabase;

struct LoginResult {
    enum class Outcome {
        Accepted,
        // ADMIN with the fallback password: a new ADMIN password must be set before the Main card.
        AcceptedWithFallback,
        WrongAdminPassword,
        UnknownUser, // unknown, inactive, without a password, or a wrong password
        DatabaseError,
    };
    Outcome outcome { Outcome::UnknownUser };
    vokString userName; // trimmed
    vokString employeeNumber; // "0" for ADMIN
    vokString roleId;
    vokString punchedIn;
    vokString punchTime;
    vokString punchDate;
    Status failure; // the database's failure for DatabaseError
};

[[nodiscard]] LoginResult checkCredentials(
    vokDatabase& database, const vokString& userName, const vokString& password, const vokString& fallbackPassword);

// The password that ADMIN may use while no ADMIN password is stored: [LOGIN] FallbackAdminPassword
// of the ini file, "QUILT" when it is not set.
vokString getAdminFallbackPassword();

// Checks a password for ADMIN: the stored one, or the fallback while none is stored.
[[nodiscard]] bool verifyAdminPassword(vokDatabase& database, const vokString& password);

// Checks the password of the logged-in user (ADMIN, or the employee with the current employee
// number) against the stored one; for ADMIN without a stored password, against the fallback.
[[nodiscard]] bool verifyCurrentUserPassword(vokDatabase& database, const vokString& password);
