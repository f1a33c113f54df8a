#pragma once

// What the customer consent form reads: the active consent terms (table consentterms) and the
// customer's date of birth.

#include "framework/Status.h"
#include "framework/vokString.h"

#include <vector>

class vokDatabase;

// The texts of the active consent terms in the order the database returns them; none, and the
// failure, when the table cannot be read.
[[nodiscard]] Status readConsentTerms(vokDatabase* database, std::vector<vokString>& terms);

// The dateofbirth of the active customer of that number (compared as a number), as stored; empty
// when there is no such customer.
[[nodiscard]] Status readCustomerBirthDate(vokDatabase* database, const vokString& customerNumber, vokString& birthDate);
