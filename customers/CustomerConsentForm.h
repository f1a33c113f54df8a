#pragma once

// The consent form that a customer signs: the business's name and address, the customer's
// picture, the acknowledgement, one check line per consent term (table consentterms) and the
// customer's details, printed on the report printer.

#include "framework/vokString.h"

class vokWindow;

// Prints the form of the active customer of that number. A customer that is not there shows
// "Error retrieving customer record", and a term, birth date or business profile that cannot be
// read shows why; then, and without an active term, or when the printer or the job cannot be
// started, nothing is printed.
void printCustomerConsentForm(vokWindow* parent, const vokString& customerNumber);
