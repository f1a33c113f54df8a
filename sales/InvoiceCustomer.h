#pragma once

// The customer as the invoice screen shows it: the active row of table customers with its name,
// balance, payment term and its billing and ship-to addresses.

#include "framework/vokString.h"

class vokDatabase;

struct InvoiceCustomer {
    vokString name;
    vokString balance;
    vokString paymentTerm;
    vokString street;
    vokString city;
    vokString state;
    vokString zipcode;
    vokString shipToStreet;
    vokString shipToCity;
    vokString shipToState;
    vokString shipToZipcode;
};

// The active customer of that number; false, with the customer left empty, when there is none or
// it cannot be read (a value that cannot be read stays empty).
[[nodiscard]] bool readInvoiceCustomer(vokDatabase* database, const vokString& customerNo, InvoiceCustomer& customer);
