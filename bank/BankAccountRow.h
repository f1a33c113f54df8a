#pragma once

// A bank account as the register opens it: the active row of table bank of that key, with the
// texts of its header and of its password.

#include "framework/Status.h"
#include "framework/vokString.h"

class vokDatabase;

struct BankAccountRow {
    vokString key; // identityaccountno as stored
    vokString accountNo;
    vokString bankName;
    vokString address;
    vokString city;
    vokString state;
    vokString zipcode;
    vokString telephone;
    vokString accountName;
    vokString accountAddress;
    vokString accountCity;
    vokString accountState;
    vokString accountZip;
    // The password's texts; password tells why not when they cannot be read.
    vokString passwordHash;
    vokString olderPassword;
    Status password;
};

// The active account of that key, with found true; found false when there is none.
[[nodiscard]] Status readActiveBankAccount(vokDatabase* database, const vokString& key, BankAccountRow& account, bool& found);
