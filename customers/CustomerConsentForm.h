#pragma once

// The consent form that a customer signs: the business's name and address, the customer's
// picture, the acknowledgement, one check line per consent term (table consentterms) and the
// customer's details, printed on the report printer.

#include "framework/vokString.h"

#include <vector>

class vokWindow;

// The texts of the active consent terms in the order the database returns them; false when the
// table cannot be read.
bool readConsentTerms(std::vector<vokString>& terms);

// Prints the form of the active customer of that number. A customer that is not there shows
// "Error retrieving customer record"; without an active term, or when the printer or the job
// cannot be started, nothing is printed.
void printCustomerConsentForm(vokWindow* parent, const vokString& customerNumber);
